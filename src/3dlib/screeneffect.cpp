/*
 * Defines the state of the whole-screen effect; both values start at 0.
 */
#include "3dlib/screeneffect.h"

int32_t g_screenEffectCounter = 0;
uint8_t g_screenEffectMode = 0;
