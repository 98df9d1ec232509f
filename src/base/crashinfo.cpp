#include "base/crashinfo.h"

const char* volatile g_errorTraceFile = "";
volatile int32_t g_errorTraceLine = 0;
volatile uint32_t g_effectLaunchHistory[kEffectLaunchHistorySize] = {};
volatile int32_t g_mapEntryX = 0;
volatile int32_t g_mapEntryY = 0;

void RecordEffectLaunch(uint32_t effectId) {
    for (int i = 7; i > 0; --i) g_effectLaunchHistory[i] = g_effectLaunchHistory[i - 1];
    g_effectLaunchHistory[0] = effectId;
}
