#pragma once
// The character the player follows (set by the input pass): its character id
// (0: none), the time it was last aimed at and the time it was first missed
// from the view (0: seen).
#include <cstdint>

extern uint32_t g_traceTargetId;
extern uint32_t g_traceRetryTime;
extern uint32_t g_traceMissTime;
