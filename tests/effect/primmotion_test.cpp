// The primitives' movers on the handler bench: the steerer standing until
// its start, the beam mover's scheduled values, arrival and ground stop, the
// coin's bounce, the pulsing speed, and the countdown of the clock sprites.
#include <cmath>
#include <string>
#include <vector>

#include "contents/replay/replaymgr.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "gamemode/countdowntimers.h"
#include "platform/clock.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

// Runs single primitives by hand and checks the fields each update leaves behind, without drawing
// anything. A test launches a primitive by id, sets its speeds, flags and schedule, then calls
// OnProcess once per simulated frame and reads position, speed or counter back. The launched
// primitives share the bench's effect, whose target and counter the beam test uses. The clock test
// also changes the global timer list, the clock and the replay state, and puts them back in order
// before it ends.
class PrimMotionTest : public PrimBench {};

TEST_F(PrimMotionTest, TheSteererStandsUntilItsStartFrameUnlessItMovesAtOnce) {
    CEffectPrim* steerer = Launch(5);
    steerer->m_moveSpeed = 1.0f;
    steerer->m_rollSpeed = 2.0f;
    steerer->m_sizeSpeed = 0.5f;
    steerer->m_moveStartFrame = 3;
    steerer->m_lifeFrames = 1000;
    steerer->m_primFrameDelay = 0;  // no sprite to run out
    std::vector<C3dVector> places;
    for (int update = 0; update < 6; ++update) {
        ASSERT_TRUE(steerer->OnProcess());
        places.push_back(steerer->m_pos);
    }
    EXPECT_EQ(places[0], places[3]) << "standing while the counter is at most 3";
    // The first four updates see the counter at 0 to 3 and stand; the fifth and sixth add 2 each,
    // which makes 4.
    EXPECT_FLOAT_EQ(steerer->m_roll, 4.0f) << "rolling only while moving";
    EXPECT_NEAR(places[5].z - places[4].z, 1.0f, 1e-4f) << "one unit along the heading";

    CEffectPrim* eager = Launch(5);
    eager->m_flags = 1;
    eager->m_moveSpeed = 1.0f;
    eager->m_moveStartFrame = 3;
    eager->m_primFrameDelay = 0;
    const C3dVector start = eager->m_pos;
    eager->OnProcess();
    EXPECT_NE(eager->m_pos, start) << "flag 1 moves from the first update";

    // A steering period of 0 has no steps (and no division by it).
    CEffectPrim* wanderer = Launch(21);
    wanderer->m_flags = 2 | 4 | 8;
    wanderer->m_stopFrame = 0;
    wanderer->m_primFrameDelay = 0;
    EXPECT_TRUE(wanderer->OnProcess());
    EXPECT_EQ(wanderer->m_stopFrame, 0);
}

TEST_F(PrimMotionTest, BeamMoversTakeOnlyTheScheduledValuesThatAreSetAndStopOnArrivalOrGround) {
    for (int32_t id : {15, 22}) {
        CEffectPrim* beam = Launch(id);
        // A change frame of 0 makes the schedule due in the first update. The new width speed is
        // taken before the width grows, so the width is already 0.5 after that one update.
        beam->m_changeFrame = 0;
        beam->m_moveSpeed = 2.0f;
        beam->m_nextWidthSpeed = 0.5f;
        beam->m_nextAcceleration.x = 0.25f;
        beam->OnProcess();
        EXPECT_FLOAT_EQ(beam->m_moveSpeed, 2.0f) << id << ": the unset speed is kept";
        EXPECT_FLOAT_EQ(beam->m_widthSpeed, 0.5f) << id;
        EXPECT_FLOAT_EQ(beam->m_width, 0.5f) << id;
        if (id == 15) {
            EXPECT_EQ(beam->m_changeDone, 1);
            EXPECT_FLOAT_EQ(beam->m_nextWidthSpeed, CEffectPrim::kUnset) << "the schedule is spent";
            EXPECT_FLOAT_EQ(beam->m_acceleration.x, 0.0f);
        } else {
            EXPECT_EQ(beam->m_changeDone, 0);
            EXPECT_FLOAT_EQ(beam->m_acceleration.x, 0.25f) << "22 also takes the acceleration";
        }
    }

    // Arrival at the effect's target: 22 ends at once, 15 lives on.
    effect_->m_targetPos = effect_->m_pos;
    CEffectPrim* homing15 = Launch(15);
    CEffectPrim* homing22 = Launch(22);
    // The effect's target lies on its own position, so a beam launched there has arrived by its
    // first update.
    for (CEffectPrim* beam : {homing15, homing22}) beam->m_flags = 0x400;
    EXPECT_TRUE(homing15->OnProcess());
    EXPECT_EQ(homing15->m_arrived, 1);
    EXPECT_FALSE(homing22->OnProcess());

    // Below the ground the beam stops and ends 25 updates later.
    CEffectPrim* falling = Launch(16);
    falling->m_flags = 4;
    // A life of 70 is far more than the 26 updates run here, so the end seen below comes from the
    // landing and not from old age.
    falling->m_lifeFrames = 70;
    falling->m_moveSpeed = 1.0f;
    falling->m_anchorOffset.y = 500.0f;  // y grows downwards
    falling->OnProcess();
    EXPECT_EQ(falling->m_flags & 4u, 0u);
    EXPECT_FLOAT_EQ(falling->m_moveSpeed, 0.0f);
    EXPECT_EQ(effect_->m_counter, 1) << "the effect learns of the landing";
    // Counts only the updates that return true, so 24 here means that the 25th returned false. The
    // limit of 100 keeps a beam that never ends from hanging the test.
    int32_t more = 0;
    while (falling->OnProcess() && more < 100) ++more;
    EXPECT_EQ(more, 24) << "the 25th update after the stop ends it";

    // A flip period of 0 has no flips.
    CEffectPrim* flipper = Launch(15);
    flipper->m_flags = 0x20;
    flipper->m_flipPeriod = 0;
    flipper->m_lengthSpeed = 1.0f;
    flipper->OnProcess();
    EXPECT_FLOAT_EQ(flipper->m_lengthSpeed, 1.0f);
}

TEST_F(PrimMotionTest, CoinsBounceOnlyWhileFallingAndRingOnlyInTheirSoundMode) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    // With y growing downwards, a positive rise speed is a fall: 1.5 turns into -1.0. The coin at
    // -1.5 is below the ground too, but already on its way up, so it keeps its speed and stays
    // silent even in sound mode 1.
    struct Case {
        float riseSpeed;
        int32_t subMode;
        float afterwards;
        size_t sounds;
    } cases[] = {{1.5f, 1, -1.0f, 1}, {1.5f, 0, -1.0f, 0}, {-1.5f, 1, -1.5f, 0}};
    for (const Case& c : cases) {
        sound.played.clear();
        CEffectPrim* coin = Launch(6);
        coin->m_riseSpeed = c.riseSpeed;
        coin->m_subMode = c.subMode;
        coin->m_anchorOffset.y = 500.0f;  // found below the ground
        coin->m_primFrameDelay = 0;
        coin->OnProcess();
        EXPECT_FLOAT_EQ(coin->m_riseSpeed, c.afterwards) << c.riseSpeed << " " << c.subMode;
        EXPECT_EQ(sound.played.size(), c.sounds);
        if (c.sounds == 1) {
            // rfind from position 0 can only match at the start, so this is a prefix test.
            EXPECT_EQ(sound.played[0].rfind("effect\\EF_Coin", 0), 0u);
        }
    }
}

TEST_F(PrimMotionTest, TheSpeedPulsesEveryThreeUpdatesUntilUpdate550) {
    CEffectPrim* pulse = Launch(117);
    pulse->m_nextMoveSpeed = 0.5f;
    pulse->m_nextMoveAccel = 0.0f;
    pulse->m_lifeFrames = 1000;
    std::vector<float> speeds;
    for (int update = 0; update < 560; ++update) {
        pulse->OnProcess();
        speeds.push_back(pulse->m_moveSpeed);
    }
    EXPECT_FLOAT_EQ(speeds[2], 0.5f);
    EXPECT_FLOAT_EQ(speeds[5], 1.19f);
    EXPECT_FLOAT_EQ(speeds[8], 0.5f);
    EXPECT_FLOAT_EQ(speeds[550], 0.5f) << "the schedule once more at 550";
    // Pulses fall on indices 2, 5, 8 and so on, giving 0.5 and 1.19 in turn. Index 551 would be
    // pulse 183 counted from 0, an odd one, and would read 1.19 if the pulsing went on.
    EXPECT_FLOAT_EQ(speeds[551], 0.5f) << "then no more pulses";
}

TEST_F(PrimMotionTest, TheClockSpriteCountsTheSecondsOfItsTimerOr999) {
    std::vector<CountdownTimer>& timers = CountdownTimerList();
    timers.clear();
    const uint32_t now = platform::timeGetTime();
    // A missing timer, one without an end, an end of 0 and an end already passed all show 999. In
    // the last case the timer of id 8 comes first, so the 5 seconds expected prove that the entry
    // is found by id and not by place.
    struct Case {
        std::vector<CountdownTimer> list;
        int32_t counter;
    } cases[] = {
        {{}, 999},
        {{{7, CountdownTimer::kNoEnd}}, 999},
        {{{7, 0}}, 999},
        {{{7, now - 1000}}, 999},
        {{{8, now + 60000}, {7, now + 5000}}, static_cast<int32_t>((now + 5000) / 1000 - now / 1000)},
    };
    // Replaces the whole shared list and launches a new clock each time, so no case sees the
    // timers or the counter of the one before.
    const auto counted = [&](const std::vector<CountdownTimer>& list) {
        timers = list;
        CEffectPrim* clock = Launch(0);
        clock->m_images[0].active = 'b';
        clock->m_images[0].value = 7;
        clock->m_primFrameDelay = 0;
        clock->OnProcess();
        return clock->m_images[0].counter;
    };
    for (const Case& c : cases) EXPECT_EQ(counted(c.list), c.counter) << c.list.size();
    // Across the wrap of the millisecond clock an end just past it still
    // lies ahead, and the seconds count on from before the wrap.
    clock_.Set(0xFFFFF000u);
    // In 32 bits, 0x1000 minus 0xFFFFF000 is 0x2000, or 8192 ms, hence 8 whole seconds. Compared
    // as plain numbers, the end would seem long past and give 999.
    EXPECT_EQ(counted({{7, 0x00001000u}}), 8);
    clock_.Set(now);

    // While a replay plays, the replay's own clock counts, also for an end
    // that the wall clock has passed.
    CReplayMgr* replay = InstanceCReplayMgr();
    ASSERT_NE(replay, nullptr);
    replay->SetPlayState(CReplayMgr::STATE_PLAYING);
    replay->ResetCounters();
    // The seek puts the replay's clock at 20000 ms, which leaves 30 seconds to an end at 50000.
    replay->SetSeekTarget(20000);
    replay->ApplySeek();
    EXPECT_EQ(counted({{7, 50000}}), 30);
    // The play state outlives this test; left on playing, later countdowns would go by the
    // replay's clock.
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
    EXPECT_FALSE(ReplayPlaybackFlag);
    timers.clear();
}

TEST_F(PrimMotionTest, AZeroOrbitAxisKeepsTheOrbiterWhereItCanBeDrawn) {
    CEffectPrim* orbiter = Launch(8);
    // A zero vector has no direction, and scaling it to unit length would divide zero by zero. A
    // NaN from that would carry over from one update to the next, so checking after the last of
    // the five is enough.
    orbiter->m_primTargetPos = {};
    orbiter->m_pitchSpeed = 2.0f;
    orbiter->m_rollSpeed = 30.0f;
    orbiter->m_roll = 45.0f;
    orbiter->m_primFrameDelay = 0;
    for (int update = 0; update < 5; ++update) orbiter->OnProcess();
    for (const float value : {orbiter->m_pos.x, orbiter->m_pos.y, orbiter->m_pos.z})
        EXPECT_TRUE(std::isfinite(value));
}

}  // namespace
}  // namespace effecttest
