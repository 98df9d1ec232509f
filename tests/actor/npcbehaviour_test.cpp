// The sprite NPC's own rules: the timed-effect NPC, the portal, the actions
// of monsters and homunculi, the overhead icon and the companion gauge.
#include <algorithm>
#include <memory>

#include "actor/actor_fixture.h"
#include "actor/actorrecords.h"
#include "actor/msgeffect.h"
#include "actor/npc.h"
#include "effect/teveffect.h"
#include "ui/controls/uigage.h"
#include "ui/uiwindowmgr.h"

namespace {

class NpcBehaviourTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        old_ = UIWindowMgr::ReplaceInstance(&windows_);
    }
    void TearDown() override {
        world_.ClearObjects();
        UIWindowMgr::ReplaceInstance(old_);
        ActorTest::TearDown();
    }
    CNpc* AddNpc(int32_t id, int32_t job) {
        auto* npc = static_cast<CNpc*>(world_.AddActor(std::make_unique<CNpc>()));
        npc->SetAID(id);
        npc->SetJob(job);
        return npc;
    }
    static size_t CountEffects(const CNpc& npc, int32_t id) {
        const auto& effects = npc.GetAttachedEffects();
        return static_cast<size_t>(
            std::count_if(effects.begin(), effects.end(), [id](const CTevEffect* e) { return e && e->GetEffectId() == id; }));
    }

    UIWindowMgr windows_;
    UIWindowMgr* old_ = nullptr;
};

TEST_F(NpcBehaviourTest, TheTimedEffectNpcLaunchesEveryPeriod) {
    CNpc* npc = AddNpc(501, CNpc::kTimedEffectJob);
    ACTOR_ENTRY record;
    record.id = 501;
    record.job = CNpc::kTimedEffectJob;
    record.cellX = record.cellY = 3;
    record.xSize = 3;
    record.ySize = 2;
    record.bodyState2Value2 = 300;
    const float before = npc->m_pos.y;
    npc->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&record), 0);
    EXPECT_EQ(npc->m_isVisible, 0);
    npc->SetState(0, 1);
    EXPECT_FLOAT_EQ(npc->m_pos.y, before - 10.0f) << "raised by 5 times the second size";
    const uint32_t start = npc->m_effectTimer;
    clock_.Set(start + 2999);
    npc->OnProcess();
    EXPECT_EQ(CountEffects(*npc, 300), 0u);
    clock_.Set(start + 3000);
    npc->OnProcess();
    EXPECT_EQ(CountEffects(*npc, 300), 1u);
    clock_.Set(start + 5999);
    npc->OnProcess();
    EXPECT_EQ(CountEffects(*npc, 300), 1u);
    // A size of 0 launches at most once a second.
    CNpc* fast = AddNpc(502, CNpc::kTimedEffectJob);
    fast->m_effectValue = 301;
    clock_.Set(fast->m_effectTimer + 999);
    fast->OnProcess();
    EXPECT_EQ(CountEffects(*fast, 301), 0u);
    clock_.Set(fast->m_effectTimer + 1000);
    fast->OnProcess();
    EXPECT_EQ(CountEffects(*fast, 301), 1u);
}

TEST_F(NpcBehaviourTest, ThePortalLaunchesItsEffectOnceOnScreen) {
    CNpc* portal = AddNpc(503, CNpc::kPortalJob);
    portal->SetState(0, 1);
    EXPECT_EQ(CountEffects(*portal, CNpc::kPortalEffect), 0u) << "not on screen yet";
    portal->m_onScreen = 1;
    portal->SetState(0, 1);
    portal->SetState(1, 1);
    EXPECT_EQ(CountEffects(*portal, CNpc::kPortalEffect), 1u);
    EXPECT_EQ(portal->m_portalLaunched, 1);
}

TEST_F(NpcBehaviourTest, MonsterAndHomunculusActions) {
    CNpc* monster = AddNpc(504, 1002);
    monster->m_state = 1;
    monster->SetState(4, 1);
    EXPECT_EQ(monster->m_state, 1) << "a walking monster keeps walking";
    monster->m_state = 0;
    monster->SetState(2, 1);
    EXPECT_EQ(monster->m_baseAction, 16);
    monster->m_curAction = 48;
    monster->SetState(4, 1);
    EXPECT_EQ(monster->m_state, 2) << "an action from 40 on is not interrupted";
    monster->m_curAction = 16;
    monster->SetState(4, 1);
    EXPECT_EQ(monster->m_state, 4);
    EXPECT_EQ(monster->m_baseAction, 24);
    CNpc* homunculus = AddNpc(505, 6052);
    homunculus->m_objectType = 8;
    for (int i = 0; i < 8; ++i) {
        homunculus->m_state = 0;
        homunculus->SetState(2, 1);
        EXPECT_EQ(homunculus->m_baseAction, 16);
    }
    CNpc* npc = AddNpc(506, 50);
    npc->SetState(2, 1);
    EXPECT_EQ(npc->m_baseAction, 0) << "NPCs always stand";
}

TEST_F(NpcBehaviourTest, IconsByKind) {
    CNpc* npc = AddNpc(507, 50);
    auto icon = [&](int32_t kind, int32_t value) {
        mode_.m_mapMarks[507] = MapMark{1, 2, kind, static_cast<uint32_t>(value), {}};
        npc->OnProcess();
    };
    icon(3, 0);
    ASSERT_NE(npc->m_iconEffect, nullptr);
    EXPECT_EQ(npc->m_iconEffect->m_kind, 29);
    EXPECT_EQ(npc->m_iconEffect->m_baseAction, 83);
    CMsgEffect* first = npc->m_iconEffect;
    icon(3, 0);
    EXPECT_EQ(npc->m_iconEffect, first);
    icon(6, 0);
    ASSERT_NE(npc->m_iconEffect, nullptr);
    EXPECT_EQ(npc->m_iconEffect->m_kind, 34);
    EXPECT_EQ(first->m_finished, 1);
    icon(9999, 0);
    EXPECT_EQ(npc->m_iconEffect, nullptr);
    EXPECT_EQ(npc->m_iconKind, CNpc::kNoIcon);
}

TEST_F(NpcBehaviourTest, ThePetGaugeOnItsFirstFrame) {
    InstanceCClientData()->m_petActorId = 508;
    CNpc* pet = AddNpc(508, 1002);
    pet->m_objectType = 7;
    EXPECT_EQ(pet->m_companionGauge, nullptr);
    pet->OnProcess();
    EXPECT_NE(pet->m_companionGauge, nullptr);
    CNpc* monster = AddNpc(509, 1002);
    monster->SendMsg(nullptr, CNpc::kMsgGauge, 30, 90);
    ASSERT_NE(monster->m_monsterGauge, nullptr);
    EXPECT_EQ(monster->m_monsterGauge->GetValue(), 30);
    EXPECT_EQ(monster->m_companionGauge, nullptr);
}

}  // namespace
