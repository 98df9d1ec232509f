#include <gtest/gtest.h>

#include "platform/processsetup.h"

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

using namespace platform;

// The timer offers whole milliseconds from at least 1; a period outside the
// range is refused, as the period start-up computes never is.
TEST(ProcessSetup, TimerPeriodsLieInTheOfferedRange) {
    TIMECAPS caps;
    ASSERT_EQ(timeGetDevCaps(&caps), TIMERR_NOERROR);
    EXPECT_GE(caps.periodMin, 1u);
    EXPECT_GE(caps.periodMax, caps.periodMin);
    EXPECT_EQ(timeBeginPeriod(caps.periodMin), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(caps.periodMin), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    EXPECT_EQ(timeGetDevCaps(nullptr), TIMERR_NOCANDO);
}

#if defined(__i386__) || defined(__x86_64__)
TEST(ProcessSetup, TheFloatingPointUnitCountsTwentyFourBits) {
    fpu_control_t before = 0;
    _FPU_GETCW(before);
    SetFloatingPointPrecision24();
    fpu_control_t after = 0;
    _FPU_GETCW(after);
    EXPECT_EQ(after & _FPU_EXTENDED, _FPU_SINGLE);
    EXPECT_EQ(after & ~_FPU_EXTENDED, before & ~_FPU_EXTENDED);  // nothing else changes
    _FPU_SETCW(before);
}
#endif
