/*
 * Sets the x87 control word and answers timer period requests from the monotonic clock's
 * resolution; beginning and ending a period share one range check and change no state.
 */
#include "platform/processsetup.h"

#include <time.h>

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

namespace platform {

namespace {
constexpr uint32_t kTimerLongestPeriod = 1000000;

bool TimerPeriodOffered(uint32_t period) {
    TIMECAPS caps;
    return timeGetDevCaps(&caps) == TIMERR_NOERROR && period >= caps.periodMin && period <= caps.periodMax;
}
}  // namespace

void SetFloatingPointPrecision24() {
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t word = 0;
    _FPU_GETCW(word);
    // _FPU_EXTENDED has both precision bits set, so masking it out clears the whole field;
    // rounding and exception bits stay.
    word = static_cast<fpu_control_t>((word & ~_FPU_EXTENDED) | _FPU_SINGLE);
    _FPU_SETCW(word);
#endif
}

uint32_t timeGetDevCaps(TIMECAPS* caps) {
    if (!caps) return TIMERR_NOCANDO;
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return TIMERR_NOCANDO;
    const uint64_t nanoseconds = static_cast<uint64_t>(resolution.tv_sec) * 1000000000u +
                                 static_cast<uint64_t>(resolution.tv_nsec);
    // Rounded up: 1 ns gives (1 + 999999) / 1000000 = 1 ms, and 4000000 ns stays 4.
    const uint64_t milliseconds = (nanoseconds + 999999u) / 1000000u;
    caps->periodMin = static_cast<uint32_t>(milliseconds < kTimerLongestPeriod ? milliseconds : kTimerLongestPeriod);
    caps->periodMax = kTimerLongestPeriod;
    return TIMERR_NOERROR;
}

uint32_t timeBeginPeriod(uint32_t period) { return TimerPeriodOffered(period) ? TIMERR_NOERROR : TIMERR_NOCANDO; }

uint32_t timeEndPeriod(uint32_t period) { return TimerPeriodOffered(period) ? TIMERR_NOERROR : TIMERR_NOCANDO; }

}  // namespace platform
