/*
 * Checks frame pacing with a fake clock, so that every duration is exact. CConfigMgr supplies the
 * counter and its frequency, and CFrameCtrl measures the time between BeginFrame and EndFrame
 * against a budget of 1000/60 ms. A fast frame sleeps the remainder, while a slow one adds to an
 * overrun that GetSkipFrames later turns into whole frames to skip. The CConfigMgr instance has to
 * exist before a frame begins.
 */
#include "base/framectrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/configmgr.h"
#include "platform/clock.h"

namespace {

// A fake clock whose sleeps are recorded as well as advancing the time.
class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetSleepFunction([this](uint32_t ms) {
            sleeps.push_back(ms);
            clock.Advance(ms);
        });
        // Fixture members are built before SetUp runs, so frames already exists when this instance
        // is created.
        ASSERT_TRUE(CConfigMgr::CreateInstance());
    }
    void TearDown() override { CConfigMgr::DestroyInstance(); }

    // One frame whose work takes `ms` milliseconds.
    void Frame(uint32_t ms) {
        frames.BeginFrame();
        clock.Advance(ms);
        frames.EndFrame();
    }

    platform::ScopedFakeClock clock{5000};
    std::vector<uint32_t> sleeps;
    CFrameCtrl frames;
};

}  // namespace

TEST_F(FrameTest, ClockOwner) {
    EXPECT_FALSE(CConfigMgr::CreateInstance());
    EXPECT_TRUE(InstanceCConfigMgr->HasPerformanceCounter());
    EXPECT_EQ(InstanceCConfigMgr->GetTicksPerSixtieth(), InstanceCConfigMgr->GetFrequency() / 60);
}

TEST_F(FrameTest, SleepsTheRestOfAFastFrame) {
    Frame(10);
    EXPECT_EQ(sleeps, std::vector<uint32_t>{6}) << "16.666 - 10, truncated";
    Frame(0);
    EXPECT_EQ(sleeps.back(), 16u);
    Frame(16);
    // 0.666 ms remain, which truncates to 0, yet the sleep function is still called.
    EXPECT_EQ(sleeps.back(), 0u);
    EXPECT_EQ(frames.GetOverrun(), 0.0);
}

TEST_F(FrameTest, SlowFramesBecomeSkippedFrames) {
    Frame(60);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_NEAR(frames.GetOverrun(), 43.333, 0.001);
    // This call changes state: it takes the whole frames out of the overrun. 43.333 / 16.667 gives
    // 2, and 43.333 - 33.333 leaves the 10.0 checked next.
    EXPECT_EQ(frames.GetSkipFrames(), 2);
    EXPECT_NEAR(frames.GetOverrun(), 10.0, 0.001);

    frames.Reset();
    Frame(20);
    // One frame of 20 ms runs over by 3.333, less than a whole frame, so nothing is taken and the
    // rest stays to add up.
    EXPECT_EQ(frames.GetSkipFrames(), 0);
    for (int i = 0; i < 5; ++i) Frame(20);
    EXPECT_EQ(frames.GetSkipFrames(), 1) << "6 x 3.333 passes one frame";

    // 50 - 1000/60 divided by 1000/60 lands just below 2 in double precision.
    frames.Reset();
    Frame(50);
    EXPECT_EQ(frames.GetSkipFrames(), 1);
    EXPECT_NEAR(frames.GetOverrun(), 1000.0 / 60, 1e-9);
}

TEST_F(FrameTest, CountsFramesPerSecond) {
    frames.BeginFrame();
    EXPECT_EQ(frames.GetFrameRate(), 1) << "the first window is older than a second";
    clock.Advance(16);
    frames.EndFrame();
    // Frames of 16 ms (5 of work, 11 asleep): the 63rd after the first starts
    // 1008 ms into the window and takes the count.
    for (int i = 0; i < 62; ++i) Frame(5);
    // The last of the 62 frames began at 62 x 16 = 992 ms, still inside the window, so the earlier
    // count stands.
    EXPECT_EQ(frames.GetFrameRate(), 1);
    Frame(5);
    EXPECT_EQ(frames.GetFrameRate(), 63);

    frames.Reset();
    EXPECT_EQ(frames.GetFrameRate(), 0);
    frames.BeginFrame();
    EXPECT_EQ(frames.GetFrameRate(), 1);
}

TEST(FrameFallback, MillisecondClockInMicroseconds) {
    platform::ScopedFakeClock clock(7000);
    // Must come before CreateInstance so that the new instance settles on the millisecond clock.
    platform::SetPerformanceCounterAvailable(false);
    ASSERT_TRUE(CConfigMgr::CreateInstance());
    EXPECT_FALSE(InstanceCConfigMgr->HasPerformanceCounter());
    EXPECT_EQ(InstanceCConfigMgr->GetFrequency(), CConfigMgr::kFallbackFrequency);
    EXPECT_EQ(InstanceCConfigMgr->GetTicksPerSixtieth(), 16666);
    int64_t a = 0, b = 0;
    EXPECT_NE(InstanceCConfigMgr->GetCounter(&a), 0);
    clock.Advance(3);
    InstanceCConfigMgr->GetCounter(&b);
    EXPECT_EQ(a, 7000000);
    EXPECT_EQ(b - a, 3000);

    std::vector<uint32_t> sleeps;
    platform::SetSleepFunction([&](uint32_t ms) { sleeps.push_back(ms); });
    CFrameCtrl frames;
    frames.BeginFrame();
    clock.Advance(7);
    frames.EndFrame();
    // This sleep function does not advance the clock. 16.666 - 7 leaves 9.666, cut to 9.
    EXPECT_EQ(sleeps, std::vector<uint32_t>{9});

    CConfigMgr::DestroyInstance();
    // The setting is global, so it is switched back for tests that run later.
    platform::SetPerformanceCounterAvailable(true);
}
