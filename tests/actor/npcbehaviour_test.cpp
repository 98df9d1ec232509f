// The sprite NPC's own rules: the timed-effect NPC, the portal, the actions
// of monsters and homunculi, the overhead icon and the companion gauge.
#include <algorithm>
#include <memory>

#include <optional>

#include "actor/actor_fixture.h"
#include "actor/actorrecords.h"
#include "actor/arroweffect.h"
#include "gamemode/trackedactor.h"
#include "support/recording_sound.h"
#include "actor/msgeffect.h"
#include "actor/npc.h"
#include "effect/teveffect.h"
#include "ui/controls/uigage.h"
#include "ui/uiwindowmgr.h"
#include "gamemode/statuslists.h"

namespace {

// Puts real NPCs into the fixture's world and checks how they react to states, messages and
// frames. A test adds an actor, sets the fields its case needs, calls SetState, SendMsg or
// OnProcess directly, and reads the results from the actor, the world or the game mode. Time moves
// only when a test moves the clock. A window manager owned by the fixture stands in for the shared
// one while a test runs.
class NpcBehaviourTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        old_ = UIWindowMgr::ReplaceInstance(&windows_);
    }
    void TearDown() override {
        // The actors go first, while the window manager their gauges were made under is still
        // installed; only then is the former one put back.
        world_.ClearObjects();
        UIWindowMgr::ReplaceInstance(old_);
        ActorTest::TearDown();
    }
    // The world takes ownership, so the returned pointer is borrowed and holds until the world
    // drops the actor. The cast is valid because AddActor hands back the object just given to it.
    CNpc* AddNpc(int32_t id, int32_t job) {
        auto* npc = static_cast<CNpc*>(world_.AddActor(std::make_unique<CNpc>()));
        npc->SetAID(id);
        npc->SetJob(job);
        return npc;
    }
    static size_t CountEffects(const CNpc& npc, int32_t id) {
        const auto& effects = npc.GetAttachedEffects();
        // The attached list may hold null entries, so the predicate tests the pointer before
        // asking for the effect's id.
        return static_cast<size_t>(
            std::count_if(effects.begin(), effects.end(), [id](const CTevEffect* e) { return e && e->GetEffectId() == id; }));
    }

    // Asks the game mode whether it holds a cell for this id; the coordinates themselves are
    // dropped.
    bool Placed(int32_t id) const {
        int32_t x = 0, y = 0;
        return mode_.GetActorCell(id, x, y);
    }
    // Counts over the whole world, so arrows from earlier steps of the same test are included.
    size_t CountArrows() const {
        size_t n = 0;
        for (const auto& object : world_.m_gameObjectList)
            if (dynamic_cast<const CArrowEffect*>(object.get())) ++n;
        return n;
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
    // The first size is the period in seconds, here 3000 ms, and bodyState2Value2 carries the id
    // of the effect to launch.
    record.xSize = 3;
    record.ySize = 2;
    record.bodyState2Value2 = 300;
    const float before = npc->m_pos.y;
    // Message 4 carries the address of the record as an integer, so the record must stay alive
    // during the call.
    npc->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&record), 0);
    EXPECT_EQ(npc->m_isVisible, 0);
    npc->SetState(0, 1);
    EXPECT_FLOAT_EQ(npc->m_pos.y, before - 10.0f) << "raised by 5 times the second size";
    // Times are taken from the NPC's own timer: nothing at 2999 ms, the first launch at 3000, and
    // no second one by 5999.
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
    // A size of 0 launches on every frame.
    CNpc* fast = AddNpc(502, CNpc::kTimedEffectJob);
    // This NPC gets no record, so its effect id is set by hand and its period stays 0. The clock
    // stands still between the two frames, yet both launch.
    fast->m_effectValue = 301;
    fast->OnProcess();
    EXPECT_EQ(CountEffects(*fast, 301), 1u);
    fast->OnProcess();
    EXPECT_EQ(CountEffects(*fast, 301), 2u);
}

TEST_F(NpcBehaviourTest, ThePortalLaunchesItsEffectOnceOnScreen) {
    CNpc* portal = AddNpc(503, CNpc::kPortalJob);
    portal->SetState(0, 1);
    EXPECT_EQ(CountEffects(*portal, CNpc::kPortalEffect), 0u) << "not on screen yet";
    // Nothing is rendered here, so the on-screen mark is set by hand. The earlier SetState must
    // not have used up the single launch, or the count would stay 0.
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
    // 48 lies in the range that blocks the change to state 4; putting the action back to 16 below
    // lets the same call through.
    monster->m_curAction = 48;
    monster->SetState(4, 1);
    EXPECT_EQ(monster->m_state, 2) << "an action from 40 on is not interrupted";
    monster->m_curAction = 16;
    monster->SetState(4, 1);
    EXPECT_EQ(monster->m_state, 4);
    EXPECT_EQ(monster->m_baseAction, 24);
    CNpc* homunculus = AddNpc(505, 6052);
    homunculus->m_objectType = 8;
    // The state is put back to 0 before each attack, and eight rounds give an attack action that
    // varied a chance to show.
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
    // Replaces the map mark filed under the NPC's id, then runs one frame, in which the NPC picks
    // up the mark's kind.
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
    // The replaced effect is still read through first, so changing the icon must mark it finished
    // rather than delete it on the spot.
    EXPECT_EQ(first->m_finished, 1);
    // A kind without an icon also takes down the one that was showing.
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
    // The gauge message gives an ordinary monster a gauge in a separate member from the
    // companions' one; the first number is its value.
    monster->SendMsg(nullptr, CNpc::kMsgGauge, 30, 90);
    ASSERT_NE(monster->m_monsterGauge, nullptr);
    EXPECT_EQ(monster->m_monsterGauge->GetValue(), 30);
    EXPECT_EQ(monster->m_companionGauge, nullptr);
}

TEST_F(NpcBehaviourTest, ArchersShootWhenTheyAttack) {
    CNpc* archer = AddNpc(510, 1016);
    // No actor 511 is added in this test, so the arrow is made from the target id alone.
    archer->m_attackTargetId = 511;
    archer->SetState(2, 1);
    EXPECT_EQ(archer->m_state, 2);
    EXPECT_EQ(CountArrows(), 1u);
    CNpc* melee = AddNpc(512, 1002);
    melee->m_attackTargetId = 511;
    melee->SetState(2, 1);
    EXPECT_EQ(CountArrows(), 1u) << "a monster that strikes shoots nothing";
}

TEST_F(NpcBehaviourTest, TheFramesSoundAsTheyPassExceptForPets) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    ActFile act;
    act.actions.assign(8, std::vector<ActMotion>(4));
    // Event 0 selects the first entry of act.sounds. The other motions name no sound here, so a
    // played sound points to motion 1 of action 0.
    act.actions[0][1].eventId = 0;
    act.sounds = {"growl.wav"};
    act.delays.assign(8, 4.0f);
    WriteSprite("growler.act", WriteAct(act));
    for (const uint8_t type : {uint8_t{5}, uint8_t{7}}) {
        sound.played.clear();
        CNpc* monster = AddNpc(513 + type, 1002);
        monster->m_objectType = type;
        monster->SetActName("growler.act");
        ASSERT_NE(monster->GetActRes(), nullptr);
        monster->SetState(0, 1);
        // A delay of 4.0 at 24 ms a tick makes 96 ms, just enough to reach motion 1.
        clock_.Advance(96);
        monster->OnProcess();
        EXPECT_EQ(monster->m_curMotion, 1);
        EXPECT_EQ(sound.played, type == 7 ? std::vector<std::string>{} : std::vector<std::string>{"growl.wav"})
            << int{type};
        monster->SetActName(nullptr);
    }
}

TEST_F(NpcBehaviourTest, GaugesFollowTheActorEveryFrame) {
    InstanceCClientData()->m_homun.actorId = 520;
    CNpc* homunculus = AddNpc(520, 6001);
    homunculus->m_objectType = 8;
    homunculus->SendMsg(nullptr, CNpc::kMsgGauge, 0, 0);
    CNpc* monster = AddNpc(521, 1002);
    monster->SendMsg(nullptr, CNpc::kMsgGauge, 10, 20);
    ASSERT_NE(homunculus->m_companionGauge, nullptr);
    ASSERT_NE(monster->m_monsterGauge, nullptr);
    for (CNpc* actor : {homunculus, monster}) {
        actor->SetScreenAnchor(300.0f, 200.0f);
        actor->m_projectedScale = 2.0f;
        actor->OnProcess();
    }
    // 12 / 480 of the screen's height below the anchor, at the actor's scale.
    EXPECT_EQ(homunculus->m_companionGauge->GetX(), 270);
    // On a screen 480 high this is 200 + 12 x 2 = 224. Both kinds of gauge also start 30 to the
    // left of the anchor's 300.
    EXPECT_EQ(homunculus->m_companionGauge->GetY(), 224);
    EXPECT_EQ(monster->m_monsterGauge->GetX(), 270);
    EXPECT_EQ(monster->m_monsterGauge->GetY(), 224);
}

TEST_F(NpcBehaviourTest, AHitFlashEndsAfterATenthOfASecond) {
    CNpc* monster = AddNpc(522, 1002);
    monster->m_overrideColorActive = 1;
    monster->m_overrideColor = 0xFF042BA4u;
    monster->m_overrideTime = clock_.Now();
    // The end is inclusive: at 99 ms the flash still holds, at exactly 100 ms it is cleared and
    // the colour goes back to its neutral value.
    clock_.Advance(99);
    monster->OnProcess();
    EXPECT_EQ(monster->m_overrideColorActive, 1);
    EXPECT_EQ(monster->m_overrideColor, 0xFF042BA4u);
    clock_.Advance(1);
    monster->OnProcess();
    EXPECT_EQ(monster->m_overrideColorActive, 0);
    EXPECT_EQ(monster->m_overrideColor, CRenderObject::kNoOverrideColor);
}

TEST_F(NpcBehaviourTest, TheSummonedCompanionsGaugeShowsItsOwnValues) {
    CNpc* summon = AddNpc(523, 2100);
    summon->m_objectType = 10;
    // 0x081D: id, HP, maximum HP, SP, maximum SP.
    std::vector<uint8_t> packet = {0x1D, 0x08};
    // Each number goes out as four bytes, lowest first: 523 is 0x020B, so 0B 02 00 00. With the
    // two-byte id the packet is 22 bytes long.
    for (const uint32_t v : {523u, 40u, 80u, 5u, 10u})
        for (int i = 0; i < 4; ++i) packet.push_back(static_cast<uint8_t>(v >> (8 * i)));
    mode_.RecvTrackedActorStats(packet);
    ASSERT_NE(summon->m_companionGauge, nullptr);
    EXPECT_EQ(summon->m_monsterGauge, nullptr);
    const UIPlayerGage& gauge = *summon->m_companionGauge;
    // The gauge keeps pointers to its four numbers, so they are checked for null before being read
    // through.
    ASSERT_TRUE(gauge.m_firstValue && gauge.m_firstMaximum && gauge.m_secondValue && gauge.m_secondMaximum);
    EXPECT_EQ(*gauge.m_firstValue, 40);
    EXPECT_EQ(*gauge.m_firstMaximum, 80);
    EXPECT_EQ(*gauge.m_secondValue, 5);
    EXPECT_EQ(*gauge.m_secondMaximum, 10);
    EXPECT_EQ(gauge.GetHeight(), 9);
    // This record is global and outlives the fixture, so it is reset to keep this test's numbers
    // from the next one.
    g_trackedActor = TrackedActorRecord{};
}

TEST_F(NpcBehaviourTest, UnderStatus184HiddenActorsOfType5ShowBlack) {
    struct Case {
        bool status;
        uint8_t type;
        uint8_t notHidden;
        uint32_t colour;
    } cases[] = {
        {true, 5, 0, 0xFF000000u},
        {true, 5, 1, 0xFFFFFFFFu},   // seen: drawn as it is
        {true, 7, 0, 0xFFFFFFFFu},   // another object type
        {false, 5, 0, 0xFFFFFFFFu},  // without the status
    };
    int32_t id = 530;
    for (const Case& c : cases) {
        // The status list is global too; clearing it first keeps one case's status out of the
        // next.
        g_statusIconList.clear();
        if (c.status) g_statusIconList.push_back({184, StatusIconEntry::kNoEnd, 0, 0, 0});
        CNpc* monster = AddNpc(id++, 1002);
        monster->m_objectType = c.type;
        monster->m_notHidden = c.notHidden;
        monster->Render(C3dMatrix{});
        EXPECT_EQ(monster->m_color, c.colour) << id;
    }
    g_statusIconList.clear();
}

TEST_F(NpcBehaviourTest, StatesOfMonstersAndCompanions) {
    CNpc* monster = AddNpc(540, 1002);
    monster->m_motionFrozen = 1;
    monster->SetState(1, 1);
    EXPECT_EQ(monster->m_motionFrozen, 0) << "a walk thaws";
    EXPECT_EQ(monster->m_baseAction, 8);
    // Walking gives the monster no cell; the stand below files it and also makes it pickable.
    EXPECT_FALSE(Placed(540));
    monster->SetState(0, 1);
    EXPECT_EQ(monster->m_pickable, 1);
    EXPECT_TRUE(Placed(540));
    monster->SetState(3, 1);
    EXPECT_FALSE(Placed(540)) << "the dead hold no cell";
    EXPECT_EQ(monster->m_state, 3);
    EXPECT_EQ(monster->m_baseAction, 32);
    EXPECT_EQ(monster->m_pickable, 0);
    EXPECT_EQ(monster->m_isLying, 1);
    CNpc* held = AddNpc(541, 1002);
    // State 10 keeps the standing action but freezes the motion and reports it as finished.
    held->SetState(10, 1);
    EXPECT_EQ(held->m_state, 10);
    EXPECT_EQ(held->m_baseAction, 0);
    EXPECT_EQ(held->m_motionFrozen, 1);
    EXPECT_EQ(held->m_motionFinished, 1);
    // A walking mercenary keeps walking when struck; standing, it flinches.
    CNpc* mercenary = AddNpc(542, 6020);
    mercenary->SetState(1, 1);
    mercenary->SetState(4, 1);
    EXPECT_EQ(mercenary->m_state, 1);
    mercenary->SetState(0, 1);
    mercenary->SetState(4, 1);
    EXPECT_EQ(mercenary->m_state, 4);
    // The same state 4 maps to action 48 for a mercenary, where the monster of the earlier test
    // got 24.
    EXPECT_EQ(mercenary->m_baseAction, 48);
}

TEST_F(NpcBehaviourTest, ThePositionMapSkipsTheSpecialJobs) {
    struct Case {
        int32_t job;
        bool added;
        bool removed;
    } cases[] = {{CNpc::kPortalJob, false, false}, {CNpc::kTimedEffectJob, true, false},
                 {CNpc::kClickAreaJob, false, false}, {CNpc::kHiddenJob, false, false}, {1002, true, true}};
    int32_t id = 550;
    for (const Case& c : cases) {
        CNpc* npc = AddNpc(id, c.job);
        npc->AddToPositionMap();
        EXPECT_EQ(Placed(id), c.added) << c.job;
        // Placed by hand through the game mode, so removal is tested even for jobs that
        // AddToPositionMap skips. The timed-effect job shows the two rules differ: it is added but
        // not removed.
        mode_.SendMsg(CGameMode::MSG_PLACE_ACTOR, id, 1, 1);
        npc->RemoveFromPositionMap();
        EXPECT_EQ(Placed(id), !c.removed) << c.job;
        ++id;
    }
}

TEST_F(NpcBehaviourTest, NpcsAndMonstersAreTheirOwnRenderJob) {
    // Jobs 6001 and 6020 stand for the companions, whose m_monsterJob stays 0.
    for (const auto& [job, renderJob] : {std::pair{50, 50}, std::pair{1002, 1002}, std::pair{6001, 0}, std::pair{6020, 0}}) {
        CNpc* npc = AddNpc(560 + job, job);
        EXPECT_EQ(npc->m_monsterJob, renderJob) << job;
    }
}

}  // namespace

namespace {

// Coming to stand starts the pet's idle-talk clock (a stand after a stand
// keeps it), and the frame spends it once it is more than three seconds old.
TEST_F(NpcBehaviourTest, StandingStartsThePetsIdleTalkClock) {
    CNpc* pet = AddNpc(7001, 1002);
    pet->m_objectType = CGameActor::OBJECT_KIND_PET;
    InstanceCClientData()->m_petActorId = 7001;
    // Walking first makes the next stand a real change of state; a talk time of 0 means the clock
    // is not running.
    pet->SetState(1, 1);
    EXPECT_EQ(pet->m_petTalkTime, 0u);
    pet->SetState(0, 1);
    const uint32_t stood = clock_.Now();
    EXPECT_EQ(pet->m_petTalkTime, stood);
    clock_.Advance(500);
    pet->SetState(0, 1);
    EXPECT_EQ(pet->m_petTalkTime, stood) << "already standing";

    clock_.Advance(2500);
    // The qualified call runs CGameActor's own version, whatever CNpc overrides. 500 + 2500 is
    // exactly 3000 ms, which is not enough; one more millisecond is.
    pet->CGameActor::ProcessState();
    EXPECT_EQ(pet->m_petTalkTime, stood) << "three seconds are not yet past";
    clock_.Advance(1);
    pet->CGameActor::ProcessState();
    EXPECT_EQ(pet->m_petTalkTime, 0u) << "the talk is tried and the clock spent";
}

}  // namespace
