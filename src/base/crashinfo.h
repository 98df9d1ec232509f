#pragma once
// What the crash report tells about the moment of a crash, kept up to date by
// the code that knows it. Plain values: the report reads them from a signal
// handler without locks.
#include <cstdint>

// The last error-trace point (g_errorTraceFile, g_errorTraceLine).
#include "base/errortrace.h"

// The last eight effect ids launched, newest first, in the first eight of 32
// entries (the report prints all 32).
constexpr int kEffectLaunchHistorySize = 32;
extern volatile uint32_t g_effectLaunchHistory[kEffectLaunchHistorySize];
// Puts an effect id at the front of the first eight entries.
void RecordEffectLaunch(uint32_t effectId);

// The player's cell position given by the last map change.
extern volatile int32_t g_mapEntryX;
extern volatile int32_t g_mapEntryY;
