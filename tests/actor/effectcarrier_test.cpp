// Classic effects on the object that launched them: launching, the carrier's
// messages, and letting them go.
#include <algorithm>
#include <memory>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/renderobject.h"
#include "base/crashinfo.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "support/effect_allocators.h"

namespace {

// Launches numbered effects from a carrier object and drives it with messages, checking its list
// of attached effects, its primary and secondary slots and the global launch history. The world
// owns the effects, while a carrier and its effects point at each other, so either end may go
// first and must be struck from the other. The tests watch both sides, the carrier's list and the
// world's object list. ProcessActors is the step that removes ended or ownerless effects. Effects
// held by the effect manager are a separate store, which a message reaches through its sender.
class StayingCarrier : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
};

class EffectCarrierTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // The history is a global and would carry ids over from an earlier test.
        for (auto& v : g_effectLaunchHistory) v = 0;
        // The world owns the carrier; carrier_ is a plain pointer, good for as long as the world
        // keeps the object.
        carrier_ = static_cast<StayingCarrier*>(world_.AddGameObject(std::make_unique<StayingCarrier>()));
        carrier_->m_pos = {5.0f, -1.0f, 7.0f};
    }
    void TearDown() override {
        // Runs after every test, also when no manager was made, and comes before the base fixture
        // takes down the rest.
        CEffectMgr::DestroyInstance();
        ActorTest::TearDown();
    }
    std::vector<uint32_t> History() const {
        return std::vector<uint32_t>(g_effectLaunchHistory, g_effectLaunchHistory + 8);
    }
    // Compares addresses and does not read the object, so it can be asked about an effect the
    // world has already destroyed.
    bool InWorld(const CGameObject* object) const {
        return std::any_of(world_.m_gameObjectList.begin(), world_.m_gameObjectList.end(),
                           [object](const auto& o) { return o.get() == object; });
    }
    // Keeps the order of the carrier's list, so a test can tell which of several equal copies has
    // gone.
    std::vector<int32_t> AttachedIds() const {
        std::vector<int32_t> ids;
        for (const CTevEffect* e : carrier_->GetAttachedEffects()) ids.push_back(e->GetEffectId());
        return ids;
    }

    StayingCarrier* carrier_ = nullptr;
};

TEST_F(EffectCarrierTest, LaunchChecksTheRangeKeepsTheHistoryAndTurnsTheOffset) {
    EXPECT_EQ(carrier_->LaunchEffect(60001, C3dVector{}, 0.0f), nullptr);
    EXPECT_EQ(carrier_->LaunchEffect(-1, C3dVector{}, 0.0f), nullptr);
    EXPECT_EQ(History(), std::vector<uint32_t>(8, 0));

    CTevEffect* marked = carrier_->LaunchEffect(127, C3dVector{}, 0.0f);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(carrier_->m_markedEffectLaunched, 1);
    // Eight launches fill the eight entries, newest first, so nothing of 127 is left in the
    // history, while the attached list keeps all nine in launch order.
    for (int32_t id = 1; id <= 8; ++id) carrier_->LaunchEffect(id, C3dVector{}, 0.0f);
    EXPECT_EQ(History(), (std::vector<uint32_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(carrier_->GetAttachedEffects().size(), 9u);
    EXPECT_EQ(carrier_->GetAttachedEffects().front(), marked);

    // (10, 0, 0) at 90 degrees lies at (0, 0, 10) from the owner; the angle
    // counts in whole degrees.
    struct Case {
        float angle;
        C3dVector offset, expected;
    } cases[] = {
        {90.0f, {10, 0, 0}, {0, 0, 10}},
        {90.9f, {10, 3, 0}, {0, 3, 10}},
        {180.0f, {10, 0, 5}, {-10, 0, -5}},
        {-90.0f, {10, 0, 0}, {0, 0, -10}},
        {450.0f, {10, 0, 0}, {0, 0, 10}},
    };
    // 90.9 counts as 90, and 450 as 450 - 360 = 90; y passes through unturned. The target is
    // relative to the owner: with the carrier at (5, -1, 7) the first case gives (0, 0, 10) and
    // not (5, -1, 17).
    for (const Case& c : cases) {
        CTevEffect* e = carrier_->LaunchEffect(50, c.offset, c.angle);
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(e->m_targetPos.x, c.expected.x, 1e-4f) << c.angle;
        EXPECT_NEAR(e->m_targetPos.y, c.expected.y, 1e-4f) << c.angle;
        EXPECT_NEAR(e->m_targetPos.z, c.expected.z, 1e-4f) << c.angle;
        EXPECT_EQ(e->m_pos, carrier_->m_pos) << "at its owner; the turned offset is its target";
    }
    // A spinning blade is its own kind of effect.
    EXPECT_NE(dynamic_cast<CRollingCutterTevEffect*>(carrier_->LaunchEffect(837, C3dVector{}, 0.0f)), nullptr);
}

TEST_F(EffectCarrierTest, TheSpecialEffectNeedsThePermitAndNothingIsMadeWithoutIt) {
    // The size of the world's list proves that the refused launch made no object, which the null
    // result alone would not tell.
    const size_t before = world_.m_gameObjectList.size();
    EXPECT_EQ(carrier_->LaunchEffect(166, C3dVector{}, 0.0f), nullptr);
    EXPECT_EQ(world_.m_gameObjectList.size(), before);
    EXPECT_TRUE(carrier_->GetAttachedEffects().empty());
    carrier_->m_effect166Permit = 1;
    EXPECT_NE(carrier_->LaunchEffect(166, C3dVector{}, 0.0f), nullptr);
    EXPECT_EQ(world_.m_gameObjectList.size(), before + 1);
}

TEST_F(EffectCarrierTest, AGoingOwnerLetsItsEffectsGoAndTheWorldEndsThem) {
    // This owner is kept out of the world, so that reset() destroys it while its effects live on.
    auto owner = std::make_unique<StayingCarrier>();
    std::vector<CTevEffect*> effects;
    for (int32_t id : {10, 11, 12}) effects.push_back(owner->LaunchEffect(id, C3dVector{}, 0.0f));
    EXPECT_TRUE(owner->IsAttached(effects[1]));
    EXPECT_FALSE(carrier_->IsAttached(effects[1]));
    EXPECT_FALSE(owner->IsAttached(nullptr));
    owner.reset();
    for (CTevEffect* e : effects) {
        EXPECT_TRUE(InWorld(e));
        EXPECT_EQ(e->GetOwner(), nullptr);
    }
    world_.ProcessActors();  // ownerless effects answer false
    for (CTevEffect* e : effects) EXPECT_FALSE(InWorld(e));

    // An effect the world ends leaves its owner's list and slots.
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_PRIMARY, 30, 7);
    CTevEffect* primary = carrier_->m_primaryEffect;
    ASSERT_NE(primary, nullptr);
    // The single ProcessActors call that follows uses up a duration of 1. The end of the effect
    // must clear both the slot and the list, or the carrier would keep a pointer to a destroyed
    // object.
    primary->SetDuration(1);
    world_.ProcessActors();
    EXPECT_FALSE(InWorld(primary));
    EXPECT_EQ(carrier_->m_primaryEffect, nullptr);
    EXPECT_TRUE(carrier_->GetAttachedEffects().empty());

    // Clearing the world in any order leaves nothing dangling.
    carrier_->LaunchEffect(31, C3dVector{}, 0.0f);
    // Destroys the carrier together with effect 31, so carrier_ must not be used after this call.
    world_.ClearObjects();
    carrier_ = nullptr;
}

TEST_F(EffectCarrierTest, CarrierMessagesShowRemoveQueryAndForward) {
    for (int32_t id : {40, 41, 40, 40}) carrier_->LaunchEffect(id, C3dVector{}, 0.0f);
    // One removal takes exactly one copy, the first.
    CTevEffect* firstCopy = carrier_->FindEffect(40);
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, 40);
    EXPECT_EQ(AttachedIds(), (std::vector<int32_t>{41, 40, 40}));
    // Removed means detached: the effect has lost its owner but still exists in the world until
    // the next ProcessActors, so it can be read here.
    EXPECT_EQ(firstCopy->GetOwner(), nullptr);
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, 99);  // nothing to remove
    EXPECT_EQ(AttachedIds().size(), 3u);

    // The query answers in the caller's own variable: an attached id is overwritten with -1,
    // another is left as it was, so 41 becomes -1 and 42 stays 42.
    int32_t query = 41;
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_QUERY, reinterpret_cast<intptr_t>(&query));
    EXPECT_EQ(query, -1);
    query = 42;
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_QUERY, reinterpret_cast<intptr_t>(&query));
    EXPECT_EQ(query, 42);
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_QUERY, 0);  // a null record is ignored

    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_FORWARD, 40, 77);
    for (const CTevEffect* e : carrier_->GetAttachedEffects())
        EXPECT_EQ(e->m_forwardValue, e->GetEffectId() == 40 ? 77 : 0);

    // The primary slot: a positive id replaces one attached copy with a fresh
    // one and gives it the value.
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_PRIMARY, 41, 5);
    ASSERT_NE(carrier_->m_primaryEffect, nullptr);
    EXPECT_EQ(carrier_->m_primaryEffect->GetDuration(), 5);
    EXPECT_EQ(AttachedIds(), (std::vector<int32_t>{40, 40, 41, 41}));  // the first 41 went
    CTevEffect* fresh = carrier_->m_primaryEffect;
    // Id 0 launches nothing new and still hands the slot's effect the value.
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_PRIMARY, 0, 9);
    EXPECT_EQ(carrier_->m_primaryEffect, fresh);
    EXPECT_EQ(fresh->GetDuration(), 9);
    EXPECT_EQ(AttachedIds(), (std::vector<int32_t>{40, 40, 41, 41}));
    // Takes away the effect in the slot itself, not the first one with its id, so the other 41
    // stays attached.
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_PRIMARY);
    EXPECT_EQ(carrier_->m_primaryEffect, nullptr);
    EXPECT_FALSE(carrier_->IsAttached(fresh));
    EXPECT_EQ(AttachedIds(), (std::vector<int32_t>{40, 40, 41}));
    // An out-of-range id launches nothing: the slot stays empty.
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_PRIMARY, 70000, 5);
    EXPECT_EQ(carrier_->m_primaryEffect, nullptr);

    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_SECONDARY, 45, 3);
    CTevEffect* secondary = carrier_->m_secondaryEffect;
    ASSERT_NE(secondary, nullptr);
    // The same id again keeps the running effect and changes its duration from 3 to 4.
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_SET_SECONDARY, 45, 4);
    EXPECT_EQ(carrier_->m_secondaryEffect, secondary);
    EXPECT_EQ(secondary->GetDuration(), 4);
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_SECONDARY);
    EXPECT_FALSE(carrier_->IsAttached(secondary));

    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_ALL);
    EXPECT_TRUE(carrier_->GetAttachedEffects().empty());
    carrier_->SendMsg(nullptr, 1);  // unknown numbers are ignored
}

TEST_F(EffectCarrierTest, ManagerEffectsAreRemovedForTheSenderOnly) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    // Binds id 228 to a plain CEffect, so that CreateEffect below has a class to make.
    testsupport::PlaceEffectClass(*g_effectMgr, 228, [] { return std::make_unique<CEffect>(); });
    // The manager files effects under an owner's server id, so the carrier must carry the 5001
    // used in CreateEffect for its messages to find the effect.
    carrier_->m_serverId = 5001;
    ASSERT_NE(g_effectMgr->CreateEffect(5001, 228, 0, 0, 0), nullptr);
    // From here on both stores hold a 228, so the removals below show which one a message reaches.
    CTevEffect* own = carrier_->LaunchEffect(228, C3dVector{}, 0.0f);

    int32_t query = 228;
    carrier_->SendMsg(carrier_, CAbleToMakeEffect::EFFECT_MSG_QUERY, reinterpret_cast<intptr_t>(&query));
    EXPECT_EQ(query, -1);
    // Without a sender the carrier's own copy goes, never the manager's.
    carrier_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, 228);
    EXPECT_FALSE(carrier_->IsAttached(own));
    EXPECT_TRUE(g_effectMgr->HasEffect(5001, 228));
    carrier_->SendMsg(carrier_, CAbleToMakeEffect::EFFECT_MSG_REMOVE, 228);
    EXPECT_FALSE(g_effectMgr->HasEffect(5001, 228));
    // HasEffect already says no, but the effect itself still waits in the manager to be deleted.
    EXPECT_EQ(g_effectMgr->PendingDeletes(), 1u);
}

}  // namespace
