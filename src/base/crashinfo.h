#pragma once
// What the crash report tells about the moment of a crash, kept up to date by
// the code that knows it. Plain values: the report reads them from a signal
// handler without locks.
#include <cstdint>

// The source file and line of the last trace point the frame drawing passed.
extern const char* volatile g_errorTraceFile;
extern volatile int32_t g_errorTraceLine;
// Marks a trace point: the report names the last one passed.
#define ERROR_TRACE()                \
    do {                             \
        g_errorTraceFile = __FILE__; \
        g_errorTraceLine = __LINE__; \
    } while (0)

// The last eight effect ids launched, newest first, in the first eight of 32
// entries (the report prints all 32).
constexpr int kEffectLaunchHistorySize = 32;
extern volatile uint32_t g_effectLaunchHistory[kEffectLaunchHistorySize];
// Puts an effect id at the front of the first eight entries.
void RecordEffectLaunch(uint32_t effectId);

// The player's cell position given by the last map change.
extern volatile int32_t g_mapEntryX;
extern volatile int32_t g_mapEntryY;
