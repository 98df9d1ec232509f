#pragma once
// State of the overlays the game mode draws after the scene: the game-grade
// notice at the full hour and the screen distortion effect.
#include <cstdint>
#include <vector>

#include "3dlib/screeneffect.h"

// Notice phase (0 idle, 1 showing, 2 fading out) and its alpha (0..220).
extern uint8_t g_gameGradePhase;
extern int g_gameGradeAlpha;
// Distortion effect: its cycles left and style are the screen effect counter
// and mode that status messages and packet handlers set (screeneffect.h);
// the step (2..16) is the renderer's own.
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
