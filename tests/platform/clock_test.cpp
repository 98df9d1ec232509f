/*
 * Checks that ScopedFakeClock drives timeGetTime and Sleep while it is in scope, and that time
 * still advances after it.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

TEST(Clock, FakeClockDrivesTimeAndSleep) {
    {
        platform::ScopedFakeClock clock(0xFFFFFFF0u);
        EXPECT_EQ(platform::timeGetTime(), 0xFFFFFFF0u);
        platform::Sleep(0x20);
        EXPECT_EQ(platform::timeGetTime(), 0x10u) << "the millisecond counter wraps at 32 bits";
    }
    uint32_t a = platform::timeGetTime();
    platform::Sleep(2);
    EXPECT_GE(platform::timeGetTime() - a, 2u);
}
