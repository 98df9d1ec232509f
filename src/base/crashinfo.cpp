/*
 * Fixed storage for values the crash report reads.
 */
#include "base/crashinfo.h"

volatile uint32_t g_effectLaunchHistory[kEffectLaunchHistorySize] = {};
volatile int32_t g_mapEntryX = 0;
volatile int32_t g_mapEntryY = 0;

void RecordEffectLaunch(uint32_t effectId) {
    // Works from the back, so each id moves before its slot is overwritten.
    for (int i = 7; i > 0; --i) g_effectLaunchHistory[i] = g_effectLaunchHistory[i - 1];
    g_effectLaunchHistory[0] = effectId;
}
