#pragma once
// Process-wide settings made once at start-up: the precision of the x87
// floating-point unit and the period of the system timer.
#include <cstdint>

namespace platform {

// 24-bit precision for the x87 unit (where the machine has one). The
// compiler's SSE code for float and double arithmetic is not affected.
void SetFloatingPointPrecision24();

struct TIMECAPS {
    uint32_t periodMin = 0;  // milliseconds
    uint32_t periodMax = 0;
};
enum : uint32_t { TIMERR_NOERROR = 0, TIMERR_NOCANDO = 97 };
// The periods the timer offers: the clock's resolution rounded up to whole
// milliseconds, at most a million.
uint32_t timeGetDevCaps(TIMECAPS* caps);
// The system timer here runs at its finest resolution always: the period is
// only checked against the offered range.
uint32_t timeBeginPeriod(uint32_t period);
uint32_t timeEndPeriod(uint32_t period);

}  // namespace platform
