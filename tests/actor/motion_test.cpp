// Motion of render objects: frames by time, play-once, scripted poses, the
// attack frame and motion sounds, driven by the fake clock over action files.
#include <optional>
#include <string>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/gameactor.h"
#include "app/setupsettings.h"
#include "contents/replay/replaymgr.h"
#include "resource/actres.h"
#include "support/recording_sound.h"

namespace {

// Processing does nothing, so the motion moves only when a test calls for it.
class Walker : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// An action of `count` motions; motion i carries event events[i] (-1 none).
std::vector<ActMotion> Motions(int count, std::vector<int32_t> events = {}) {
    std::vector<ActMotion> motions(static_cast<size_t>(count));
    // Stops at the shorter of the two lists: {1, 1} for six motions sets the first two and leaves
    // the rest at their default.
    for (size_t i = 0; i < events.size() && i < motions.size(); ++i) motions[i].eventId = events[i];
    return motions;
}

// Gives the actor an action file of 24 actions, mostly of 8 motions with a delay of 4.0, and lets
// tests set the clock relative to the motion's start.
class MotionTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        ActFile act;
        // The valid actions are 0 to 23, so the tests use 24 and 999 as numbers beyond the file.
        act.actions.assign(24, Motions(8));
        act.actions[16] = Motions(6);
        // Action 1: "atk" at motion 3 of 6; action 2: 6 motions without it;
        // action 3: a single motion; action 4: "a.wav" on motion 1, a text
        // event on motion 2, "b.wav" on motion 5.
        act.actions[1] = Motions(6, {-1, -1, -1, 0});
        act.actions[2] = Motions(6, {1, 1});
        act.actions[3] = Motions(1);
        act.actions[4] = Motions(6, {-1, 2, 1, -1, -1, 3});
        act.sounds = {"atk", "step.txt", "a.wav", "b.wav"};
        // One unit of delay is 24 ms, so a delay of 4.0 shows each motion for 96 ms.
        act.delays.assign(24, 4.0f);
        act.delays[5] = 2.0f;
        WriteSprite("walker.act", WriteAct(act));
        actor_.SetActName("walker.act");
        ASSERT_NE(actor_.GetActRes(), nullptr);
        actor_.m_motionStartTime = clock_.Now();
    }
    void TearDown() override {
        // The actor is a member and outlives TearDown, so it lets go of its file before the base
        // fixture is taken down.
        actor_.SetActName(nullptr);
        ActorTest::TearDown();
    }
    // The motion shown this long after the start.
    int32_t MotionAt(uint32_t ms) {
        // The time is counted from the motion's start and not from the previous call, so tests
        // pass rising totals and not steps.
        clock_.Set(actor_.m_motionStartTime + ms);
        actor_.ProcessMotion();
        return actor_.m_curMotion;
    }

    Walker actor_;
};

// Eight motions of 96 ms make a pass of 768 ms: at 767 the last one still shows, and at 768 the
// first is back.
TEST_F(MotionTest, LoopingFramesFollowTheClock) {
    actor_.UpdateMotionSpeed(0, 0, 0);
    EXPECT_FLOAT_EQ(actor_.m_frameDelay, 4.0f);
    struct Case {
        uint32_t ms;
        int32_t motion;
    } cases[] = {{0, 0}, {95, 0}, {96, 1}, {191, 1}, {192, 2}, {767, 7}, {768, 0}};
    for (const Case& c : cases) EXPECT_EQ(MotionAt(c.ms), c.motion) << c.ms;
    EXPECT_EQ(actor_.m_curAction, 0);
}

TEST_F(MotionTest, PlayOnceHoldsTheLastFrameAndFinishes) {
    actor_.UpdateMotionSpeed(8, 0, 1);
    EXPECT_EQ(MotionAt(767), 7);
    // The last motion appears at 672 ms, but the motion counts as finished only when its full 96
    // ms are over.
    EXPECT_FALSE(actor_.m_motionFinished);
    EXPECT_EQ(MotionAt(768), 7);
    EXPECT_TRUE(actor_.m_motionFinished);
    EXPECT_EQ(MotionAt(5000), 7);
    // With two passes allowed it holds the frame but is not yet finished.
    actor_.UpdateMotionSpeed(8, 0, 1);
    // Two passes end at 2 * 768 = 1536 ms. At 800 a looping motion would be back at 0, while this
    // one stays at 7.
    actor_.m_repeatLimit = 2.0f;
    EXPECT_EQ(MotionAt(800), 7);
    EXPECT_FALSE(actor_.m_motionFinished);
    MotionAt(1536);
    EXPECT_TRUE(actor_.m_motionFinished);
}

TEST_F(MotionTest, DelaysSpeedsAndTheFallbacksOfBadIndexes) {
    actor_.m_speedMultiplier = 0.5f;
    actor_.UpdateMotionSpeed(5, 0, 0);
    EXPECT_FLOAT_EQ(actor_.m_frameDelay, 1.0f);  // 2.0 halved once
    // The multiplier is used up by the one selection, so the next action is not sped up again.
    EXPECT_FLOAT_EQ(actor_.m_speedMultiplier, 1.0f);
    actor_.UpdateMotionSpeed(999, 0, 0);  // beyond the file: delay 4.0
    EXPECT_FLOAT_EQ(actor_.m_frameDelay, 4.0f);
    // At 96 ms a motion an ordinary action would show motion 5 here.
    EXPECT_EQ(MotionAt(500), 0);  // one motion only
    actor_.m_curMotion = 50;
    // A frozen motion ignores the clock, but its number must still fit the action.
    actor_.m_motionFrozen = 1;
    EXPECT_EQ(MotionAt(900), 0);  // clamped into the action
    actor_.m_motionFrozen = 0;
    actor_.SetMotionSpeed(-1.0f);
    EXPECT_FLOAT_EQ(actor_.m_frameDelay, 4.0f);
    actor_.m_baseAction = 5;
    actor_.ScaleFrameDelay(3.0f);
    // The scale applies to the delay in the file for the base action, 2.0 * 3, and not to the
    // current delay of 4.0.
    EXPECT_FLOAT_EQ(actor_.m_frameDelay, 6.0f);
    // A replay at double speed makes the frames shorter.
    InstanceCReplayMgr()->SpeedUp();
    ReplayPlaybackFlag = true;
    actor_.SetMotionSpeed(5.0f);
    // The flag and the replay speed are global and outlive this test, so both are put back before
    // anything else runs.
    ReplayPlaybackFlag = false;
    InstanceCReplayMgr()->SlowDown();
    EXPECT_FLOAT_EQ(actor_.m_frameDelay, 4.0f);
    // The borrowed action file of state 45 is missing here: nothing moves.
    actor_.m_state = 45;
    actor_.m_curMotion = 3;
    EXPECT_EQ(MotionAt(100), 3);
}

TEST_F(MotionTest, ASequenceStartedWithoutRunningHoldsItsFirstPose) {
    actor_.SetFramesPerStep(1);
    // Five pairs of action and motion come first, then whether the sequence runs, then its time in
    // milliseconds. With 0 for running, the first pair (16, 2) holds, even long after the 1000 ms.
    actor_.SetActionSequence(16, 2, 8, 1, 8, 2, 8, 3, 0, 4, 0, 1000, 0);
    for (uint32_t ms : {0u, 100u, 5000u, 100000u}) {
        EXPECT_EQ(MotionAt(ms), 2);
        EXPECT_EQ(actor_.m_baseAction, 16);
    }
    EXPECT_TRUE(actor_.m_override.sequenceActive);
}

TEST_F(MotionTest, ARunningSequenceStepsThenHoldsItsLastStepUntilItsTime) {
    // Steps advance by process calls and not by time: each pose lasts two calls, though the calls
    // are only 1 ms apart.
    actor_.SetFramesPerStep(2);
    actor_.SetActionSequence(16, 0, 16, 1, 16, 2, 16, 3, 8, 5, 1, 1000, 0);
    std::vector<int32_t> shown;
    for (int i = 0; i < 12; ++i) shown.push_back(MotionAt(static_cast<uint32_t>(i)));
    // Five poses take ten calls, and the last two calls still show the final pose (8, 5).
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 5, 5, 5, 5}));
    EXPECT_EQ(actor_.m_baseAction, 8);
    MotionAt(1000);
    EXPECT_FALSE(actor_.m_override.Active());
    EXPECT_TRUE(actor_.m_motionFinished);
    EXPECT_EQ(actor_.m_playMode, 1);
}

TEST_F(MotionTest, ALoopingOverrideStepsBackOnLaterPasses) {
    actor_.SetFramesPerStep(1);
    // Plays motions 2 to 4 of action 16; the last argument makes it loop.
    actor_.SetActionOverride(16, 2, 4, 0, 0, 1, 100000, 1);
    std::vector<int32_t> shown;
    for (int i = 0; i < 10; ++i) shown.push_back(MotionAt(static_cast<uint32_t>(i)));
    // The end motions are not shown twice at the turn, so the pattern repeats every four calls.
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 3, 4, 3, 2, 3, 4, 3, 2, 3}));
    EXPECT_EQ(actor_.m_curAction, 16);
    // Selecting an action cancels the override at once.
    actor_.UpdateMotionSpeed(0, 0, 0);
    EXPECT_FALSE(actor_.m_override.Active());
    // The clock decides again: 96 ms is one frame of action 0.
    EXPECT_EQ(MotionAt(96), 1);
    EXPECT_EQ(actor_.m_attackFrame, -1.0f);
}

TEST_F(MotionTest, AFinishedSingleOverrideShowsItsFinalPose) {
    actor_.SetFramesPerStep(1);
    // Here the fourth and fifth arguments matter: after motions 0 to 2 of action 16 the actor
    // holds motion 6 of action 8 until 10 ms are up.
    actor_.SetActionOverride(16, 0, 2, 8, 6, 1, 10, 0);
    std::vector<int32_t> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(MotionAt(static_cast<uint32_t>(i)));
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 6, 6}));
    EXPECT_EQ(actor_.m_baseAction, 8);
    MotionAt(10);
    EXPECT_FALSE(actor_.m_override.Active());
}

TEST_F(MotionTest, AttackFramesAndTheWalkingFrame) {
    struct Case {
        int32_t action, frame;
    } cases[] = {{1, 3}, {2, 4}, {3, 0}, {999, 0}};
    for (const Case& c : cases) {
        actor_.m_curAction = c.action;
        EXPECT_EQ(actor_.FindAttackFrame(), c.frame) << c.action;
    }
    actor_.m_curAction = 8;
    actor_.m_frameDelay = 4.0f;
    actor_.m_distanceWalked = 30.0f;  // 30 x 0.37 = 11.1 frames
    // The distance picks the motion, not the clock: 11.1 drops to 11, which wraps round the 8
    // motions to 3.
    actor_.UpdateWalkFrame();
    EXPECT_EQ(actor_.m_curMotion, 3);
}

TEST_F(MotionTest, PetsIgnoreActionsTheirFileLacks) {
    actor_.m_objectType = CGameActor::OBJECT_KIND_PET;
    actor_.UpdateMotionSpeed(8, 0, 0);
    EXPECT_EQ(actor_.m_baseAction, 8);
    // The whole request is dropped, so the play mode stays 0 as well. Other actors accept a number
    // beyond the file and use fallback values.
    actor_.UpdateMotionSpeed(24, 0, 1);
    EXPECT_EQ(actor_.m_baseAction, 8);
    EXPECT_EQ(actor_.m_playMode, 0);
}

// Adds a sound recorder to the motion fixture; it closes before the action file is let go.
class MotionSoundTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        ASSERT_TRUE(sound_.emplace().ok());
    }
    void TearDown() override {
        sound_.reset();
        MotionTest::TearDown();
    }
    // Returns only what this step played. The motion must move first, because the sounds come from
    // the motions passed since the last call.
    std::vector<std::string> Sounds(uint32_t ms) {
        sound_->played.clear();
        MotionAt(ms);
        actor_.PlayMotionSounds();
        return sound_->played;
    }

    std::optional<RecordingSound> sound_;
};

TEST_F(MotionSoundTest, EachPassedFrameSoundsOnce) {
    using Names = std::vector<std::string>;
    actor_.UpdateMotionSpeed(4, 0, 0);
    EXPECT_EQ(Sounds(0), Names{});
    EXPECT_EQ(Sounds(96), Names{"a.wav"});   // motion 1
    EXPECT_EQ(Sounds(100), Names{});         // still motion 1
    EXPECT_EQ(Sounds(500), Names{"b.wav"});  // motions 2 to 5: the text event is no sound
    // A pass of action 4 is 6 * 96 = 576 ms, so 700 is 124 ms into the second pass, which is
    // motion 1.
    EXPECT_EQ(Sounds(700), Names{"a.wav"});  // wrapped round to motion 1
    // 1100 - 576 = 524 ms, which is motion 5.
    EXPECT_EQ(Sounds(1100), Names{"b.wav"});
}

}  // namespace
