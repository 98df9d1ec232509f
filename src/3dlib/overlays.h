#pragma once
// State of the overlays the game mode draws after the scene: the game-grade
// notice at the full hour and the screen distortion effect.
#include <cstdint>
#include <vector>

// Notice phase (0 idle, 1 showing, 2 fading out) and its alpha (0..220).
extern uint8_t g_gameGradePhase;
extern int g_gameGradeAlpha;
// Distortion effect: cycles left, style (0 rows repeated, 1 rows shifted,
// 2 off) and step (2..16). Game messages and packet handlers set them.
extern int g_screenDistortCycles;
extern uint8_t g_screenDistortStyle;
extern uint16_t g_screenDistortStep;

// Advances the notice for this frame at the local time's minute and second;
// true when the notice is drawn this frame (with g_gameGradeAlpha).
bool StepGameGradeNotice(int minute, int second);

// One pass of the distortion over locked pixels (rows `pitch` bytes apart),
// then the step moves on and, after a cycle, the cycles left go down.
void DistortScreenRows(uint8_t* pixels, int pitch, int height);

// The scoreboard's digits: which digit goes where.
struct ScoreDigit {
    int digit;
    int x;
    int y;
};
std::vector<ScoreDigit> ScoreboardDigits(int scoreA, int scoreB, int screenWidth);
