// A player character's messages and states: the entries that place it with
// its looks and posture, the appearance effect, the small messages, the HP
// gauge, the look reloads by weapon, the attack kinds and the poses.
#include <memory>
#include <string>

#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "actor/attach_fixture.h"
#include "base/random.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "resource/attr.h"
#include "ui/controls/uigage.h"

namespace {

// Fixture for the message and state tests: it lays a flat 20 by 20 terrain under the world and
// makes the look path builders if none exist. Tests send messages to actor_, or to actors the
// world owns, and then read the fields and effects left behind.
class PcStatesTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        attr_.width = 20;
        attr_.height = 20;
        attr_.cellSize = 10;
        // The cell count has to equal width times height, 20 * 20 = 400. Change all three
        // together.
        attr_.cells.assign(400, CAttrCell{});
        world_.m_attr = &attr_;
        // The path builders of the looks.
        if (!InstanceCUIResourceMgr()) {
            ASSERT_TRUE(CUIResourceMgr::CreateInstance());
            madeBuilder_ = true;
        }
        InstanceCClientData()->InitJobResourceNameTables();
    }
    void TearDown() override {
        // The order counts: the actors go first, while terrain and path builders still exist. Then
        // the world lets go of attr_, which belongs to this fixture and not to the world.
        world_.ClearObjects();
        world_.m_attr = nullptr;
        if (madeBuilder_) CUIResourceMgr::DestroyInstance();
        AttachTest::TearDown();
    }
    bool madeBuilder_ = false;
    // Passes the record's address as the integer argument. The cast drops the type, so the caller
    // must match record and message: ACTOR_ENTRY for the standing messages, ACTOR_MOVE_ENTRY for
    // the moving ones. The record must live until the call returns.
    template <typename Record>
    void Send(CGameActor* actor, int64_t message, Record& record, int64_t arg2 = 0) {
        actor->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(&record), arg2);
    }

    C3dAttr attr_;
};

TEST_F(PcStatesTest, StandingEntriesPlaceTheCharacterWithItsLooksPostureAndHeadDirection) {
    ACTOR_ENTRY entry;
    entry.id = 7001;
    entry.job = 7;
    entry.sex = 1;
    entry.cellX = 4;
    entry.cellY = 6;
    entry.bodyPose = 2;  // seated
    entry.headDirection = 2;
    entry.robe = 12;
    entry.ownerId = 55;
    entry.bodyStyle = 1;
    entry.guildId = 9;
    // One record fills everything checked below. Pose 2 becomes state 6 with base action 16, and
    // the head direction doubles as the motion number of the seated action.
    Send(actor_, ACTOR_MSG_PLACE_STANDING_124, entry);
    float x = 0.0f, z = 0.0f;
    // The expected place comes from the mode's own conversion of cell (4, 6), so the test stays
    // valid if the terrain's size or origin changes.
    mode_.CellToWorld(4, 6, x, z);
    EXPECT_FLOAT_EQ(actor_->m_pos.x, x);
    EXPECT_FLOAT_EQ(actor_->m_pos.z, z);
    EXPECT_EQ(actor_->m_state, 6);
    EXPECT_EQ(actor_->m_baseAction, 16);
    EXPECT_EQ(actor_->m_curMotion, 2);  // the head direction
    EXPECT_EQ(actor_->m_headDirection, 2);
    EXPECT_EQ(actor_->m_garmentId, 12);
    // The entry's ownerId ends up in m_extendedEntryValue, a field whose name does not show the
    // link.
    EXPECT_EQ(actor_->m_extendedEntryValue, 55);
    EXPECT_EQ(actor_->m_bodyStyle, 1);
    EXPECT_EQ(actor_->GetGuildId(), 9);
    EXPECT_EQ(actor_->GetSex(), 1);

    // The dead posture; a dead character refuses every later state.
    entry.bodyPose = 1;
    Send(actor_, ACTOR_MSG_PLACE_STANDING, entry);
    EXPECT_EQ(actor_->m_state, 3);
    // State 0 would normally stand the character up. State 3 has to refuse it, or a late message
    // could raise a dead character.
    actor_->SetState(0, 1);
    EXPECT_EQ(actor_->m_state, 3);

    // A null record is ignored.
    actor_->SendMsg(nullptr, ACTOR_MSG_APPEAR_STANDING_121, 0);
    EXPECT_EQ(actor_->m_state, 3);
}

TEST_F(PcStatesTest, TheAppearanceEffectComesOnlyWithTheSpawnOfAnAppearingCharacter) {
    struct Case {
        int64_t message;
        int32_t option;
        bool effect;
    };
    // The last argument of Send below is 2 for all rows, so only message and option differ. The
    // placing messages give no effect, and neither does an appearing one with option bit 6 (64).
    const Case cases[] = {
        {ACTOR_MSG_APPEAR_STANDING, 0, true},
        {ACTOR_MSG_APPEAR_STANDING_121, 0, true},
        {ACTOR_MSG_APPEAR_STANDING, 1 << 6, false},
        {ACTOR_MSG_PLACE_STANDING, 0, false},
        {ACTOR_MSG_PLACE_STANDING_124, 0, false},
    };
    for (const Case& c : cases) {
        // The world owns the new actor and returns a base pointer. The cast is valid because the
        // object was made as a RecordingActor on this very line. A fresh actor per case keeps an
        // earlier effect from counting again.
        auto* pc = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
        pc->m_serverId = 7100 + static_cast<int32_t>(c.message);
        ACTOR_ENTRY entry;
        entry.id = pc->m_serverId;
        entry.cellX = 3;
        entry.cellY = 3;
        entry.option = c.option;
        Send(pc, c.message, entry, 2);
        EXPECT_EQ(pc->HasEffect(344), c.effect) << c.message << " " << c.option;
    }
}

TEST_F(PcStatesTest, AnAppearingCharacterIsNeverSeeThroughAndSpawnsAfterItsPosture) {
    auto* pc = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
    ACTOR_ENTRY entry;
    entry.id = 7201;
    entry.cellX = entry.cellY = 3;
    entry.bodyPose = 1;  // dead: the spawn still shows
    // The final argument is the appearance kind. Kind 1 must leave this character's colour at full
    // opaque white.
    Send(pc, ACTOR_MSG_APPEAR_STANDING, entry, 1);
    EXPECT_EQ(pc->m_color, 0xFFFFFFFFu) << "appearance kind 1 makes only other actors see-through";
    auto* spawned = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
    entry.id = 7202;
    // The record is used again with pose 1 still set, so kind 2 must give both results: the dead
    // state 3 and the spawn effect 344.
    Send(spawned, ACTOR_MSG_APPEAR_STANDING, entry, 2);
    EXPECT_EQ(spawned->m_state, 3);
    EXPECT_TRUE(spawned->HasEffect(344));
}

TEST_F(PcStatesTest, EntriesMarkPartyMembersOnMarkerMaps) {
    CPartyMemberInfo member;
    member.state = 1;
    member.accountId = 7300;
    member.charName = "Arlen";
    InstanceCClientData()->AddPartyMember(member);
    // The marker needs this map flag as well as a party entry whose account id equals the actor's
    // id, 7300. The flag is cleared at the end of the test.
    world_.m_mapModeFlags[0] = 1;
    const int64_t messages[] = {ACTOR_MSG_APPEAR_STANDING, ACTOR_MSG_APPEAR_STANDING_121, ACTOR_MSG_REPATH,
                                ACTOR_MSG_APPEAR_WALKING, ACTOR_MSG_APPEAR_WALKING_122, ACTOR_MSG_REPATH_123};
    for (const int64_t message : messages) {
        auto* pc = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
        // Two of the six messages read a standing record and the other four a moving one, so the
        // record type is chosen by message before its address is passed on.
        if (message == ACTOR_MSG_APPEAR_STANDING || message == ACTOR_MSG_APPEAR_STANDING_121) {
            ACTOR_ENTRY entry;
            entry.id = 7300;
            entry.cellX = entry.cellY = 3;
            Send(pc, message, entry);
        } else {
            ACTOR_MOVE_ENTRY entry;
            entry.id = 7300;
            entry.sourceX = entry.sourceY = 3;
            entry.destX = entry.destY = 5;
            entry.walkSpeed = 150;
            Send(pc, message, entry);
        }
        EXPECT_TRUE(pc->HasEffect(160)) << message;
    }
    // A character who is not in the party, and the placing entries, show none.
    auto* stranger = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
    // The two counter-cases change one condition each: id 7301 is not in the party, and the placed
    // actor has the member's id 7300 but arrives by a placing message.
    ACTOR_ENTRY entry;
    entry.id = 7301;
    entry.cellX = entry.cellY = 3;
    Send(stranger, ACTOR_MSG_APPEAR_STANDING, entry);
    EXPECT_FALSE(stranger->HasEffect(160));
    auto* placed = static_cast<RecordingActor*>(world_.AddActor(std::make_unique<RecordingActor>()));
    entry.id = 7300;
    Send(placed, ACTOR_MSG_PLACE_STANDING, entry);
    EXPECT_FALSE(placed->HasEffect(160));
    world_.m_mapModeFlags[0] = 0;
}

TEST_F(PcStatesTest, SmallMessagesOfTheCharacter) {
    // Message 100 sets the motion only in a fitting state. In state 1 the motion stays 2, while in
    // state 6 the same message sets it to 3.
    actor_->m_state = 1;
    actor_->m_curMotion = 2;
    actor_->SendMsg(nullptr, 100, 3);
    EXPECT_EQ(actor_->m_curMotion, 2);  // walking: ignored
    actor_->m_state = 6;
    actor_->SendMsg(nullptr, 100, 3);
    EXPECT_EQ(actor_->m_curMotion, 3);
    // Mind the argument order: the first value, 4, is the count and the second, 9, is the rank.
    actor_->SendMsg(nullptr, 114, 4, 9);
    EXPECT_EQ(actor_->m_rank, 9);
    EXPECT_EQ(actor_->m_rankCount, 4);
    // 77 is swallowed: not even the attachments see it.
    const size_t attached = actor_->GetAttachedObjects().size();
    actor_->SendMsg(nullptr, 77);
    EXPECT_EQ(actor_->GetAttachedObjects().size(), attached);
    EXPECT_TRUE(recMode_.kinds.empty());
}

TEST_F(PcStatesTest, TheHpGaugeIsMadeOnceFollowsTheCharacterAndGoesWithMessage35) {
    RecordingWindows& windows = windows_;
    windows.SetScreenSize(640, 480);
    actor_->m_screenAnchorX = 100;
    actor_->m_screenAnchorY = 200;
    // Message 34 carries the value and then the maximum. The first one makes the gauge, and later
    // ones must update that same gauge, so the pointer is kept for comparison.
    actor_->SendMsg(nullptr, 34, 40, 80);
    UIPcGage* gauge = actor_->m_pcGauge;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetValue(), 40);
    EXPECT_EQ(gauge->GetMaximum(), 80);
    // The gauge sits 30 to the left of the anchor and 12 below it: 100 - 30 = 70 and 200 + 12 =
    // 212.
    EXPECT_EQ(gauge->GetX(), 70);
    EXPECT_EQ(gauge->GetY(), 212);
    actor_->SendMsg(nullptr, 34, 30, 80);
    EXPECT_EQ(actor_->m_pcGauge, gauge);
    EXPECT_EQ(gauge->GetValue(), 30);
    actor_->m_screenAnchorX = 150;
    // Moving the anchor does not move the gauge by itself. OnProcess places it again, at 150 - 30
    // = 120.
    actor_->OnProcess();
    EXPECT_EQ(gauge->GetX(), 120);
    // Message 35 must both clear the actor's pointer and hand the gauge to the window manager for
    // deletion. Clearing it alone would leave the window behind, and deleting it alone would leave
    // a dangling pointer.
    actor_->SendMsg(nullptr, 35);
    EXPECT_EQ(actor_->m_pcGauge, nullptr);
    ASSERT_EQ(windows.deleted.size(), 1u);
    EXPECT_EQ(windows.deleted[0], gauge);
    windows.ProcessPostDeletes();
}

TEST_F(PcStatesTest, ReloadDrawsASmallWeaponByItsType) {
    const CClientData& data = *InstanceCClientData();
    // Type 2: one the novice has a sprite for.
    const std::string byType = data.GetResPathA0(0, 1, 2, -1);
    ASSERT_FALSE(byType.empty());
    WriteLayerPair(byType.substr(0, byType.size() - 4));
    actor_->SetSex(1);
    // m_weapon holds either a type or an item id. The reload reads 2 as a type and draws that
    // type's file, while 1201 further down is treated as an item.
    actor_->m_weapon = 2;
    actor_->SendMsg(nullptr, 105);
    EXPECT_NE(actor_->GetLayerAct(5), nullptr);
    CPc::LayerNames names;
    actor_->GetLayerActNames(names);
    EXPECT_NE(names[5].find(byType), std::string::npos) << names[5];
    // An item id goes through the item's own file (none here): the reload
    // keeps the character whole.
    actor_->m_weapon = 1201;
    actor_->SendMsg(nullptr, 136);
    EXPECT_EQ(actor_->m_weapon, 1201);
}

TEST_F(PcStatesTest, PosesSittingAndTheBattleStance) {
    actor_->SetState(6, 1);
    EXPECT_EQ(actor_->m_state, 6);
    EXPECT_EQ(actor_->m_baseAction, 16);
    actor_->SetState(7, 1);
    EXPECT_EQ(actor_->m_state, 6);  // seated: ignored

    // The stand depends on the state being left: from sitting the base action is 0, after an
    // attack it is 32. The steps therefore cannot be reordered without changing the expected
    // numbers.
    actor_->SetState(0, 1);
    EXPECT_EQ(actor_->m_baseAction, 0);  // from sitting: the plain stand
    actor_->SetState(2, 1);
    EXPECT_EQ(actor_->m_state, 2);
    actor_->SetState(0, 1);
    EXPECT_EQ(actor_->m_state, 0);
    EXPECT_EQ(actor_->m_baseAction, 32);  // after an attack: the battle stance

    // Pose 7 of display job 25 plays motions 2 to 5 of action 96 for a second.
    actor_->m_job = 25;
    // State 7 was refused while seated. It is taken here because the character now stands in state
    // 0.
    actor_->SetState(7, 1);
    EXPECT_EQ(actor_->m_state, 7);
    EXPECT_EQ(actor_->m_baseAction, 96);
    EXPECT_FLOAT_EQ(actor_->m_attackFrame, 6.0f);
    // GetStateAction looks up an action for the current m_job without entering the state, so the
    // remaining jobs are checked by changing the field alone. State 7, for example, gives 80 for
    // job 4218 and 32 for job 20.
    EXPECT_EQ(actor_->GetStateAction(8), 96);
    actor_->m_job = 4218;
    EXPECT_EQ(actor_->GetStateAction(7), 80);
    EXPECT_EQ(actor_->GetStateAction(8), 40);
    actor_->m_job = 20;
    EXPECT_EQ(actor_->GetStateAction(7), 32);
    EXPECT_EQ(actor_->GetStateAction(1), 0);
}

TEST_F(PcStatesTest, MountedJobsPickTheSecondAttackSevenTimesInTen) {
    actor_->m_job = 4046;
    // A fixed seed makes the count the same on every run. At seven in ten, 1000 attacks should
    // give about 700, with a standard deviation near 14.5, so the bounds of 640 and 760 lie about
    // four deviations away.
    ClientSrand(12345);
    int second = 0;
    for (int i = 0; i < 1000; ++i) {
        // Puts the actor back to standing so that each round begins a new attack and draws the
        // motion anew.
        actor_->m_state = 0;
        actor_->SetState(2, 1);
        EXPECT_EQ(actor_->m_state, 2);
        if (actor_->m_baseAction == 88) ++second;
    }
    EXPECT_GT(second, 640);
    EXPECT_LT(second, 760);
}

// The blow of an attack falls at the job's attack frame for the motion the
// attack chose (5.85 / 5.75 for two jobs' first motion, 5.85 for the novices'
// second motion of sex 1, 3.0 for the katar jobs' second, else 6.0), not at
// the frame the action file marks.
TEST_F(PcStatesTest, AnAttackTakesItsBlowFrameFromTheJobTable) {
    struct Case {
        int32_t job, sex, weapon, kind;
        int32_t action;  // 80 the first motion, 88 the second
        float frame;
    };
    // The frame depends on job and chosen motion together. Job 5 with weapon 1 swings the second
    // motion and gets 6.0, while weapon 4 swings the first and gets 5.85. Job 4013 gets 3.0 with
    // weapon 16 but 6.0 with weapon 1.
    const Case cases[] = {
        {5, 0, 1, 2, 88, 6.0f},      // the second motion of job 5's type 1
        {5, 0, 4, 2, 80, 5.85f},
        {6, 0, 1, 2, 80, 5.75f},
        {0, 1, 2, 2, 88, 5.85f},     // sex 1 swings type 2 the second way
        {0, 0, 2, 2, 80, 6.0f},
        {4013, 0, 16, 2, 88, 3.0f},  // the katar
        {4013, 0, 1, 2, 80, 6.0f},
        {4013, 0, 27, 9, 88, 3.0f},  // asked for the second motion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "job " << c.job << " sex " << c.sex << " weapon " << c.weapon);
        // All inputs are set before SetState, which picks motion and frame at once. The state is
        // reset, and the left hand emptied, so nothing carries over from the row before.
        actor_->m_state = 0;
        actor_->m_job = c.job;
        actor_->SetSex(c.sex);
        actor_->m_weapon = c.weapon;
        actor_->m_leftHand = 0;
        actor_->SetState(c.kind, 1);
        EXPECT_EQ(actor_->m_baseAction, c.action);
        EXPECT_FLOAT_EQ(actor_->m_attackFrame, c.frame);
    }
}

TEST_F(PcStatesTest, FrameRulesOfThePoses) {
    // A finished pose stands the character; pose 51 turns into an attack.
    actor_->SetState(8, 1);
    EXPECT_EQ(actor_->m_state, 8);
    EXPECT_TRUE(actor_->OnProcess());
    EXPECT_EQ(actor_->m_state, 8);  // pose 8 holds
    // The state is written straight into the field, past the rules of SetState, and the motion is
    // marked as finished, so a single ProcessState call shows what follows pose 51.
    actor_->m_state = 51;
    actor_->m_motionFinished = 1;
    actor_->m_playMode = 2;
    EXPECT_TRUE(actor_->ProcessState());
    EXPECT_EQ(actor_->m_state, 2);
    // Marked as finished again by hand, so the attack ends without its frames being played and the
    // character returns to state 0.
    actor_->m_motionFinished = 1;
    EXPECT_TRUE(actor_->ProcessState());
    EXPECT_EQ(actor_->m_state, 0);

    // The fade-out's end removes the character.
    actor_->SendMsg(nullptr, ACTOR_MSG_VANISH);
    clock_.Advance(600);
    // A false answer from OnProcess is how an actor asks to be removed. It is expected once the
    // clock has moved 600 past the vanish message.
    EXPECT_FALSE(actor_->OnProcess());
}

}  // namespace

namespace {

TEST_F(PcStatesTest, ThePlayersSetUpTakesItsLooksFromTheClientData) {
    CClientData& data = *InstanceCClientData();
    data.m_sex = 1;
    data.m_hairStyle = 2;
    data.m_headTop = 5;
    int32_t hair = 2;
    const std::string body = data.GetBodyActName(0, 1, 0, 0);
    // The head is named before the headgear on purpose: the builder may replace the hair style it
    // gets by reference, and the headgear's name must use the style really drawn.
    const std::string head = data.GetHeadActName(0, 1, hair);
    const std::string top = data.GetAccessoryActName(0, 1, 5, hair);
    for (const std::string* name : {&body, &head, &top}) {
        ASSERT_GT(name->size(), 4u);
        WriteLayerPair(name->substr(0, name->size() - 4));
    }
    RecordingPlayer* player = MakePlayer();
    // Init has to read sex, hair and headgear from the client data, as the test sets none of them
    // on the player. The lower accessory has no file written for it, so its layer must stay empty.
    player->Init(&recMode_);
    EXPECT_NE(player->GetLayerAct(static_cast<int32_t>(PcLayer::Body)), nullptr);
    EXPECT_NE(player->GetLayerAct(static_cast<int32_t>(PcLayer::Head)), nullptr);
    EXPECT_NE(player->GetLayerAct(static_cast<int32_t>(PcLayer::AccessoryTop)), nullptr);
    EXPECT_EQ(player->GetLayerAct(static_cast<int32_t>(PcLayer::AccessoryBottom)), nullptr);
    EXPECT_EQ(player->m_accessoryTop, 5);
    // The world's player pointer is cleared before the fixture's TearDown takes the world's
    // objects apart.
    world_.m_player = nullptr;
}

}  // namespace
