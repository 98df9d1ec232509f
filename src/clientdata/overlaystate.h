#pragma once
// Values of the client data that the overlays after the scene read.
#include <cstdint>

// The two-team scoreboard of special maps (team A, team B); a negative score
// hides the board. Packet handlers set them; a new world resets them to -1.
extern int32_t g_scoreboardScoreA;
extern int32_t g_scoreboardScoreB;
// The screen-effects option: non-zero lets the distortion effect run.
extern int32_t g_screenEffectsOption;
