#pragma once
// The whole-screen effect a status can start: while the counter is above 0
// and the mode is not 2 the finished frame is distorted (mode 0 rows
// repeated, mode 1 rows shifted sideways) and the counter falls by one after
// each full cycle; mode 2 is the upside-down view, which the renderer leaves
// alone and the sprite drawing mirrors itself.
#include <cstdint>

extern int32_t g_screenEffectCounter;
extern uint8_t g_screenEffectMode;
