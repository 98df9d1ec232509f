// The effects an actor wears: the spinning blade, hat effects, the
// maximum-level aura, property auras, elemental balls and ranged attacks.
#include <lua5.1/lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/arroweffect.h"
#include "actor/gameactor.h"
#include "base/luabridge.h"
#include "effect/effect.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/orbitingeffects.h"
#include "effect/tetraballeffect.h"
#include "effect/teveffect.h"
#include "support/data_script.h"
#include "support/effect_allocators.h"

namespace {

// An effect owner that is no CPc, used to show that the spin itself does the turning while the
// counting belongs to actors. Its empty OnProcess leaves the facing to the effect alone.
class SpinCarrier : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
};

// Replaces the actor's own frame step with nothing, so a facing read after Frames() has been
// changed only by the effects under test.
class SpinningActor : public CPc {
public:
    bool OnProcess() override { return true; }
    // Every message the actor sends itself, in order.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override {
        // Recorded before the base class handles it, so messages the actor sends from inside a
        // handler are listed after the one that caused them.
        messages.push_back({message, arg1});
        CPc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    }
    // Holds the message number and its first argument; the other three arguments are passed on but
    // not kept.
    std::vector<std::pair<int64_t, int64_t>> messages;
};

// Puts one SpinningActor into a world that has both the effect manager and the particle pools.
// Effects reach the actor in two ways: worn by the actor itself (HasEffect) or held by the manager
// under the actor's server id. The tests check whichever of the two applies.
class ActorEffectsTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // As at start-up: the effect manager, then the particle pools.
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
        // The world owns the actor; actor_ only borrows it and is valid while the world keeps the
        // object.
        actor_ = static_cast<SpinningActor*>(world_.AddGameObject(std::make_unique<SpinningActor>()));
        actor_->m_serverId = 7001;
    }
    void TearDown() override {
        // One test destroys the pools in its own body, so this call also runs when no instance is
        // left.
        CEffectMemoryMgr::DestroyInstance();
        CEffectMgr::DestroyInstance();
        ActorTest::TearDown();
    }
    // What the skill handler does when it launches the blade.
    CTevEffect* LaunchSpin() {
        CTevEffect* spin = actor_->LaunchEffect(CAbleToMakeEffect::kRollingCutterEffect, C3dVector{}, 0.0f);
        if (!spin) return nullptr;
        // Instant value 1 counts the running spins and value 0 holds the facing to return to. The
        // facing is saved only when no spin is counted, so a second launch during a spin can't
        // overwrite it with a half-turned angle.
        if (actor_->GetInstantValue(1) <= 0) {
            actor_->m_instantVar.SetValue(1, 0);
            // The slot holds integers, so the angle is kept in thousandths of a degree: 90.0 is
            // stored as 90000.
            actor_->m_instantVar.SetValue(0, static_cast<int64_t>(actor_->m_dirAngle * 1000.0f));
        }
        actor_->m_instantVar.SetValue(1, actor_->GetInstantValue(1) + 1);
        return spin;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_.ProcessActors();
    }
    void Scripts(const std::string& code) {
        // A failed ASSERT leaves only this helper, so the calling test goes on with whatever
        // script was there before.
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), code), "");
    }
    std::vector<int64_t> MessageNumbers() const {
        std::vector<int64_t> numbers;
        for (const auto& m : actor_->messages) numbers.push_back(m.first);
        return numbers;
    }

    SpinningActor* actor_ = nullptr;
};

// Two full turns over 60 frames make 720 / 60 = 12 degrees a frame, the step behind the angles
// expected here.
TEST_F(ActorEffectsTest, OneSpinTurnsTwiceAndRestoresTheFacing) {
    actor_->m_dirAngle = 90.0f;
    CTevEffect* spin = LaunchSpin();
    ASSERT_NE(dynamic_cast<CRollingCutterTevEffect*>(spin), nullptr);
    EXPECT_EQ(actor_->GetInstantValue(0), 90000);
    EXPECT_EQ(actor_->GetInstantValue(1), 1);
    spin->SetDuration(200);  // the spin's length stays 60 frames
    Frames(1);
    EXPECT_FLOAT_EQ(actor_->m_dirAngle, 102.0f);
    // One frame has already run, so this brings the spin to frame 59, the last on which it is
    // still attached. The next frame is its 60th and ends it, in spite of the duration of 200 set
    // above.
    Frames(58);
    EXPECT_TRUE(actor_->IsAttached(spin));
    Frames(1);
    EXPECT_TRUE(actor_->GetAttachedEffects().empty());
    EXPECT_EQ(actor_->GetInstantValue(1), 0);
    // The last spin to end brings the count to 0 and writes the saved 90000 back as 90 degrees.
    EXPECT_FLOAT_EQ(actor_->m_dirAngle, 90.0f);

    actor_->m_dirAngle = 350.0f;
    LaunchSpin();
    Frames(1);
    // 350 + 12 = 362, which wraps to 2: the facing stays within one turn.
    EXPECT_FLOAT_EQ(actor_->m_dirAngle, 2.0f);
}

TEST_F(ActorEffectsTest, OverlappingSpinsRestoreTheFirstFacingWhenTheLastEnds) {
    actor_->m_dirAngle = 30.0f;
    LaunchSpin();
    Frames(30);
    LaunchSpin();
    // The count was 1 at the second launch, so the facing saved by the first spin is left alone
    // and only the count rises.
    EXPECT_EQ(actor_->GetInstantValue(0), 30000);
    EXPECT_EQ(actor_->GetInstantValue(1), 2);
    // The first spin has now had its 60 frames and the second only 30, so one ends and the count
    // drops from 2 to 1. The facing is due back only after the other 30 frames.
    Frames(30);
    EXPECT_EQ(actor_->GetInstantValue(1), 1);
    Frames(30);
    EXPECT_EQ(actor_->GetInstantValue(1), 0);
    EXPECT_FLOAT_EQ(actor_->m_dirAngle, 30.0f);
}

// The count goes down only when a spin runs its full length. Removing the effect by message skips
// that step, and this test fixes what the leftover count then does to later spins.
TEST_F(ActorEffectsTest, ASpinRemovedEarlyNeitherCountsDownNorRestoresTheFacing) {
    actor_->m_dirAngle = 45.0f;
    LaunchSpin();
    Frames(5);
    actor_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, CAbleToMakeEffect::kRollingCutterEffect);
    Frames(1);  // the released spin ends without touching the values
    EXPECT_EQ(actor_->GetInstantValue(1), 1);
    EXPECT_EQ(actor_->GetInstantValue(0), 45000);
    // Five frames of 12 degrees take 45 to 105. The frame after the removal adds nothing, and the
    // tolerance allows for rounding in the repeated float additions.
    EXPECT_NEAR(actor_->m_dirAngle, 105.0f, 1e-3f);

    // The count left behind keeps the first facing for the next spin, whose
    // end then restores nothing.
    actor_->m_dirAngle = 200.0f;
    LaunchSpin();
    EXPECT_EQ(actor_->GetInstantValue(1), 2);
    // The count left at 1 makes the launch treat this spin as an overlapping one, so the old 45000
    // stays although the actor now faces 200.
    EXPECT_EQ(actor_->GetInstantValue(0), 45000);
    Frames(60);
    EXPECT_EQ(actor_->GetInstantValue(1), 1);
    // The count fell from 2 to 1 and not to 0, so no saved facing is written. The actor is back at
    // 200 only because 720 degrees are two whole turns; writing value 0 back would have given 45.
    EXPECT_NEAR(actor_->m_dirAngle, 200.0f, 1e-2f);

    // A spin on an object that is no actor turns it 720 degrees and touches
    // no instant value.
    auto* carrier = static_cast<SpinCarrier*>(world_.AddGameObject(std::make_unique<SpinCarrier>()));
    carrier->m_dirAngle = 10.0f;
    // A value put here beforehand shows whether the spin's end counts down on this owner: it would
    // turn 5 into 4.
    carrier->m_instantVar.SetValue(1, 5);
    carrier->LaunchEffect(CAbleToMakeEffect::kRollingCutterEffect, C3dVector{}, 0.0f);
    Frames(60);
    EXPECT_TRUE(carrier->GetAttachedEffects().empty());
    EXPECT_NEAR(carrier->m_dirAngle, 10.0f, 1e-3f);
    EXPECT_EQ(carrier->m_instantVar.GetValue(1), 5);

    // An owner that goes while it spins tells the spin, which then ends.
    auto going = std::make_unique<SpinningActor>();
    // This actor is not in the world, so resetting the pointer destroys it at once while its spin
    // is still unfinished. The frame that follows has no expectation; it must simply run without
    // reaching for the owner that is gone.
    going->LaunchEffect(CAbleToMakeEffect::kRollingCutterEffect, C3dVector{}, 0.0f);
    going.reset();
    Frames(1);
}

// The script's answer selects the path: -1 uses the manager effect with the hat's own id, and
// another number is an effect worn by the actor. The results fit a script argument of 1 for hat
// 1862 and 2 for 1863, the id less 1861; 1900 falls through to 300.
TEST_F(ActorEffectsTest, TheScriptsChooseForceRenderedEffectsAndHatEffects) {
    Scripts(
        "function IsForceRenderEffect(id) return id == 77 end\n"
        "function GetHatEffectID(h) if h == 1 then return -1 elseif h == 2 then return 254 end return 300 end\n");
    EXPECT_TRUE(actor_->LaunchEffect(77, C3dVector{}, 0.0f)->m_forceRender);
    EXPECT_FALSE(actor_->LaunchEffect(78, C3dVector{}, 0.0f)->m_forceRender);

    // Gives the manager something to build for id 1862: a plain CEffect, enough for HasEffect to
    // find it under owner 7001.
    testsupport::PlaceEffectClass(*g_effectMgr, 1862, [] { return std::make_unique<CEffect>(); });
    actor_->m_job = 1002;  // a monster
    actor_->ShowHatEffect(1862, 1);  // -1: the hat id's own manager effect
    EXPECT_TRUE(g_effectMgr->HasEffect(7001, 1862));
    actor_->ShowHatEffect(1862, 0);
    EXPECT_FALSE(g_effectMgr->HasEffect(7001, 1862));

    actor_->ShowHatEffect(1900, 1);  // 300, launched on the actor
    EXPECT_TRUE(actor_->HasEffect(300));
    actor_->ShowHatEffect(1900, 0);
    EXPECT_FALSE(actor_->HasEffect(300));

    // Effect 254 of a player character toggles with the visibility word.
    actor_->m_job = 7;
    actor_->ShowHatEffect(1863, 1);
    EXPECT_TRUE(actor_->HasEffect(254));
    EXPECT_EQ(actor_->m_effectVisibility, 0x10);
    actor_->ShowHatEffect(1863, 0);
    EXPECT_FALSE(actor_->HasEffect(254));
    EXPECT_EQ(actor_->m_effectVisibility, 0);
    actor_->m_effectMask = 0x10;
    actor_->ShowHatEffect(1863, 0);  // shown by the mask while the word toggles
    EXPECT_TRUE(actor_->HasEffect(254));

    // The call looks the actor up by server id and returns the one it changed. 4242 belongs to no
    // actor here, so the result is null.
    EXPECT_EQ(actor_->ShowHatEffectOf(7001, 1900, 1), actor_);
    EXPECT_EQ(actor_->ShowHatEffectOf(4242, 1900, 1), nullptr);
}

TEST_F(ActorEffectsTest, TheAuraMessageFollowsTheJobGroupAndItsCap) {
    // The caps all differ, so a job measured against another group's cap gives a wrong answer in
    // at least one of the cases below.
    LevelCaps& caps = InstanceCClientData()->Tables().levelCaps;
    caps.baseLevel = 99;
    caps.baseLevel3rd = 175;
    caps.baseLevelExtend2 = 160;
    caps.baseLevelUpperJob = 98;
    caps.baseLevelHomun = 150;
    caps.baseLevelDoram = 170;
    // The job picks the cap and the message. Job 4060 is measured against 175, so 175 sends 150
    // and 174 sends nothing. Job 6001 has two steps: 147 at level 150 and 125 at level 99, while
    // 6049 gets nothing at 99.
    struct Case {
        int32_t job;
        int16_t level;
        int64_t message;  // 0: none, the pending flag cleared
    } cases[] = {{4060, 175, 150}, {4060, 174, 0}, {4190, 160, 146}, {4211, 98, 146}, {6001, 150, 147},
                 {6001, 99, 125},  {6049, 99, 0},  {4218, 170, 146}, {7, 99, 125},     {7, 98, 0}};
    for (const Case& c : cases) {
        actor_->messages.clear();
        actor_->m_job = c.job;
        actor_->m_baseLevel = c.level;
        // Set beforehand so that a case below its cap can be seen clearing the flag.
        actor_->m_auraPending = 1;
        actor_->UpdateMaxLevelAura();
        if (c.message == 0) {
            EXPECT_TRUE(actor_->messages.empty()) << c.job;
            EXPECT_EQ(actor_->m_auraPending, 0) << c.job;
        } else {
            // ASSERT rather than EXPECT, because the next line reads messages[0] and an empty list
            // must stop the test first.
            ASSERT_EQ(actor_->messages.size(), 1u) << c.job;
            EXPECT_EQ(actor_->messages[0].first, c.message) << c.job << " " << c.level;
        }
    }
    // With /aura2 answered by 1, level 99 meets the cap of job 7 and still no message goes out.
    // The script stays in force until the next Scripts() call replaces it.
    Scripts("function l_GetOptionValue(key) if key == '/aura2' then return 1 end return -1 end");
    actor_->messages.clear();
    actor_->m_job = 7;
    actor_->m_baseLevel = 99;
    actor_->UpdateMaxLevelAura();
    EXPECT_TRUE(actor_->messages.empty());

    // SetJob removes the state effects (19 messages in order) before asking.
    Scripts("function l_GetOptionValue(key) return -1 end");
    actor_->messages.clear();
    // The level is still 99 from above, so once the state effects are removed the new job
    // qualifies and message 125 follows as the twentieth.
    actor_->SetJob(7);
    const std::vector<int64_t> expected(19, CAbleToMakeEffect::EFFECT_MSG_REMOVE);
    ASSERT_EQ(actor_->messages.size(), 20u);
    const std::vector<int64_t> numbers = MessageNumbers();
    EXPECT_EQ(std::vector<int64_t>(numbers.begin(), numbers.begin() + 19), expected);
    EXPECT_EQ(actor_->messages[19].first, 125);
}

TEST_F(ActorEffectsTest, PropertyAurasReplaceEachOtherAndHidingShowsNone) {
    // Without the effect manager the actor wears the classic effects.
    CEffectMgr::DestroyInstance();
    // The kind chooses the effect and the second argument is its value: kind 2 wears 738 and kind
    // 1 would wear 737. A value of 0 or bit 0x4 of the option word shows none.
    actor_->ShowPropertyAura(2, 5);
    EXPECT_TRUE(actor_->HasEffect(738));
    EXPECT_EQ(actor_->GetPropertyAuraKind(), 2);
    actor_->ShowPropertyAura(9, 3);  // other kinds: effect 228
    EXPECT_FALSE(actor_->HasEffect(738));
    EXPECT_TRUE(actor_->HasEffect(228));
    // The worn effect receives the value through the x of its target position.
    EXPECT_FLOAT_EQ(actor_->FindEffect(228)->m_targetPos.x, 3.0f);
    actor_->ShowPropertyAura(1, 0);
    EXPECT_FALSE(actor_->HasEffect(737));
    actor_->m_optionWord = 0x4;
    actor_->ShowPropertyAura(1, 5);
    EXPECT_FALSE(actor_->HasEffect(737));

    // The manager makes them with its own aura class.
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    actor_->m_optionWord = 0;
    // The option word had to be cleared first, or its 0x4 bit would suppress this aura as it did
    // the last one. Kind 3 becomes manager effect 735.
    actor_->ShowPropertyAura(3, 4);
    // Its ring has one orb for each unit of the value.
    auto* orbs = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->FindEffect(7001, 735));
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(orbs->m_orbCount, 4);
    EXPECT_EQ(actor_->m_counterCount, 4) << "the orb throw reads the value";
    actor_->ShowPropertyAura(6, 4);  // no effect for this kind
    // The old aura is taken away before the new kind is looked up, so a kind with no effect leaves
    // the actor with none.
    EXPECT_EQ(g_effectMgr->OwnerEffectCount(7001), 0u);
}

TEST_F(ActorEffectsTest, TetraBallsComeAndGoOneByOne) {
    // The arguments are the slot, whether the ball is on, and the kind. The effect is filed under
    // the id of its first ball, which is why it is found as 1264.
    actor_->UpdateTetraBall(2, 1, 5);  // 5 % 4 = 1: wind
    auto* balls = dynamic_cast<CTetraBallEffect*>(g_effectMgr->FindEffect(7001, 1264));
    ASSERT_NE(balls, nullptr);
    EXPECT_EQ(balls->GetBall(2), 1264);
    EXPECT_EQ(balls->GetBall(0), 0);
    // The actor keeps the kind as it was given, 5, while the effect keeps the id made from the
    // remainder.
    EXPECT_EQ(actor_->GetTetraBall(2), 5);
    actor_->UpdateTetraBall(2, 1, 5);  // the same kind: nothing
    actor_->UpdateTetraBall(0, 1, 4);
    EXPECT_EQ(balls->GetBallCount(), 2);
    // 4 % 4 = 0 gives 1262. The ids don't rise with the remainder: 1 gives 1264 and 2 gives 1263.
    EXPECT_EQ(balls->GetBall(0), 1262);
    actor_->UpdateTetraBall(2, 0, 0);
    EXPECT_EQ(balls->GetBallCount(), 1);
    EXPECT_EQ(actor_->GetTetraBall(2), 0);
    // The last ball takes the whole effect with it.
    actor_->UpdateTetraBall(0, 0, 0);
    EXPECT_EQ(g_effectMgr->OwnerEffectCount(7001), 0u);
    // The effect leaves its owner at once but is only queued for deletion. Once FlushDeleted()
    // runs, the balls pointer must not be used.
    EXPECT_EQ(g_effectMgr->PendingDeletes(), 1u);
    actor_->UpdateTetraBall(7, 1, 1);  // no such index
    EXPECT_EQ(g_effectMgr->OwnerEffectCount(7001), 0u);

    // Pools that yield no particle leave the slot empty.
    g_effectMgr->FlushDeleted();
    CEffectMemoryMgr::DestroyInstance();
    actor_->UpdateTetraBall(1, 1, 2);  // water
    auto* empty = dynamic_cast<CTetraBallEffect*>(g_effectMgr->FindEffect(7001, 1263));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetBall(1), 0);
    EXPECT_EQ(empty->GetBallCount(), 0);
    EXPECT_EQ(actor_->GetTetraBall(1), 2) << "the actor keeps its slot's value";
}

TEST_F(ActorEffectsTest, RangedAttacksByJob) {
    actor_->m_pos = {1.0f, 2.0f, 3.0f};
    // Each group aims at its own target id, so the arrows can be told from the other attacks:
    // these four jobs shoot arrows, the next three make plant attacks and the last four launch
    // neither.
    for (int32_t job : {1016, 1665, 6020, 20585}) {
        actor_->m_job = job;
        actor_->LaunchRangedAttack(55, 28.0f);
    }
    for (int32_t job : {1068, 1959, 20491}) {
        actor_->m_job = job;
        actor_->LaunchRangedAttack(56, 28.0f);
    }
    for (int32_t job : {1017, 1663, 6027, 7}) {
        actor_->m_job = job;
        actor_->LaunchRangedAttack(57, 28.0f);
    }
    // Scans the world anew on each call, because the state change at the end adds a fifth arrow.
    // The list keeps launch order, so index 0 is job 1016's.
    auto arrows = [this] {
        std::vector<CArrowEffect*> found;
        for (auto& object : world_.m_gameObjectList)
            if (auto* arrow = dynamic_cast<CArrowEffect*>(object.get())) found.push_back(arrow);
        return found;
    };
    size_t plantAttacks = 0;
    for (auto& object : world_.m_gameObjectList) plantAttacks += dynamic_cast<CMandraAttackEffect*>(object.get()) != nullptr;
    ASSERT_EQ(arrows().size(), 4u);
    EXPECT_EQ(arrows()[0]->m_targetId, 55);
    EXPECT_FLOAT_EQ(arrows()[0]->m_start.z, 3.0f);
    // The arrow starts above the actor's position; up is the negative y direction, so the raise is
    // subtracted.
    EXPECT_FLOAT_EQ(arrows()[0]->m_start.y, 2.0f - CArrowEffect::kHeightRaise);
    EXPECT_EQ(plantAttacks, 3u);

    // Job 1285 shoots as its attack begins.
    actor_->m_job = 1285;
    actor_->m_attackTargetId = 99;
    actor_->SetState(2, 1);
    ASSERT_EQ(arrows().size(), 5u);
    EXPECT_EQ(arrows()[4]->m_targetId, 99);
    // Nobody passed this delay: entering state 2 launched the arrow with it, at the target kept in
    // m_attackTargetId.
    EXPECT_FLOAT_EQ(arrows()[4]->m_delay, 28.0f);
}

}  // namespace
