/*
 * Starts the scoreboard hidden and the screen effects switched on.
 */
#include "clientdata/overlaystate.h"

int32_t g_scoreboardScoreA = -1;
int32_t g_scoreboardScoreB = -1;
int32_t g_screenEffectsOption = 1;
