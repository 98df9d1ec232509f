#pragma once
// The whole-screen effect a status can start: while the counter is above 0
// and the mode is 1 the frame is drawn with its rows shifted sideways; mode 2
// is the upside-down view, which the sprite drawing mirrors itself.
#include <cstdint>

extern int32_t g_screenEffectCounter;
extern uint8_t g_screenEffectMode;
