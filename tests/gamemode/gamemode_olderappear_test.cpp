// The older generations of the appearance packets on the handler bench: the
// class of a new actor by its job, pets by their head, the oldest versions'
// 16-bit weapon, stand and move messages and guild in the accessories, the
// handler's own arrival effect, and packets shorter than their layout.
#include <algorithm>
#include <array>
#include <vector>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "gamemode/actorappearlayouts.h"
#include "support/handlerbench.h"
#include "ui/windows/uiemblemwnd.h"

namespace {

using testsupport::Bytes;
using testsupport::BuildAppearPacket;

ActorAppearFields OlderActor(uint32_t aid, int32_t job, int32_t x, int32_t y) {
    ActorAppearFields f;
    f.actorId = aid;
    f.job = job;
    f.speed = 150;
    f.sexByte = 1;
    testsupport::PackCell(f.position, x, y, 2);
    return f;
}

ActorAppearFields OlderWalker(uint32_t aid, int32_t job, int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
    ActorAppearFields f = OlderActor(aid, job, 0, 0);
    testsupport::PackMove(f.position, sx, sy, dx, dy);
    return f;
}

int OlderAppearEffectCount(CGameActor& actor, int32_t effectId) {
    const auto& effects = actor.GetAttachedEffects();
    return static_cast<int>(std::count_if(effects.begin(), effects.end(), [effectId](const CTevEffect* e) {
        return e && e->GetEffectId() == effectId;
    }));
}

class OlderAppearTest : public testsupport::HandlerBench {
protected:
    size_t EmblemWindows() {
        size_t n = 0;
        for (UIWindow* w : mode_.m_actorWindows) n += dynamic_cast<UIEmblemWnd*>(w) != nullptr;
        return n;
    }
};

// Every id of the older generations reaches its handler through the packet
// table and makes its actor of the class its job asks for.
TEST_F(OlderAppearTest, EveryOlderIdMakesItsActorByTheJobRanges) {
    struct Case {
        uint16_t id;
        int32_t job;
        bool character;
    };
    const Case cases[] = {
        {0x0078, 4, true},    {0x0079, 4, true},    {0x007B, 4, true},    {0x01D8, 4, true},
        {0x01D9, 1002, false}, {0x01DA, 4, true},   {0x022A, 1002, false}, {0x022B, 4, true},
        {0x022C, 1002, false}, {0x02EE, 4, true},   {0x02ED, 1002, false}, {0x0856, 6001, false},
        {0x02EC, 4, true},    {0x07F7, 20021, false}, {0x0078, 45, false}, {0x0079, 44, true},
        {0x0856, 999, false}, {0x0856, 1000, true}, {0x0856, 3999, true},  {0x0856, 31999, false},
    };
    uint32_t aid = 700000;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id << std::dec << " job " << c.job);
        const ActorAppearLayout* layout = FindActorAppearLayout(c.id);
        ASSERT_NE(layout, nullptr);
        ActorAppearFields f = layout->kind == ActorAppearKind::Move ? OlderWalker(++aid, c.job, 20, 20, 23, 21)
                                                                      : OlderActor(++aid, c.job, 20, 21);
        Bytes packet = BuildAppearPacket(*layout, f);
        if (c.id == 0x02EC) packet.resize(71);  // a fixed packet
        Feed(packet);
        CGameActor* actor = Actor(aid);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(dynamic_cast<CPc*>(actor) != nullptr, c.character);
        // NPC-class actors do not read the character messages 121 and 124.
        const bool read = c.character || layout->kind == ActorAppearKind::Move || layout->era == ActorAppearEra::Oldest;
        if (read) {
            EXPECT_EQ(actor->GetDisplayJob(), c.job);
        }
    }
    // The object type 9 makes an NPC-class actor whatever the job.
    ActorAppearFields merc = OlderWalker(++aid, 4, 20, 20, 21, 20);
    merc.objectType = 9;
    Feed(BuildAppearPacket(0x0856, merc));
    ASSERT_NE(Actor(aid), nullptr);
    EXPECT_EQ(dynamic_cast<CPc*>(Actor(aid)), nullptr);
    EXPECT_EQ(Actor(aid)->m_objectType, 9);
}

// The oldest versions: a 16-bit weapon widened with its sign, the shield of
// the old shield field, the stand message to place and the move message to
// walk a character, and the record's name card of 0x0856.
TEST_F(OlderAppearTest, TheOldestVersionsWidenTheWeaponAndPlaceAndWalkTheirActors) {
    ActorAppearFields pc = OlderActor(710001, 4, 30, 31);
    pc.weapon = 0xFFFFFFFFu;  // -1 on the wire's 16 bits
    pc.oldShield = 3;
    Feed(BuildAppearPacket(0x0078, pc));
    auto* character = dynamic_cast<CPc*>(Actor(710001));
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetWeapon(), -1) << "weapon -1 and shield -1";
    EXPECT_EQ(character->m_shieldView, 3);
    int32_t x = 0, y = 0;
    CellOf(*character, x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 31);

    pc.weapon = 5;
    Feed(BuildAppearPacket(0x0078, pc));
    EXPECT_EQ(Actor(710001), character);
    EXPECT_EQ(character->GetWeapon(), 5) << "shield half 0";

    ActorAppearFields walk = OlderWalker(710001, 4, 30, 31, 34, 31);
    walk.moveStartTime = data_->GetServerTime();
    Feed(BuildAppearPacket(0x007B, walk));
    EXPECT_EQ(Actor(710001), character);
    EXPECT_EQ(character->m_state, 1) << "walking";
    EXPECT_EQ(character->m_serverCellX, 34);

    ActorAppearFields named = OlderWalker(710002, 1002, 40, 40, 42, 40);
    named.name = "Orrin";
    Feed(BuildAppearPacket(0x0856, named));
    ASSERT_NE(Actor(710002), nullptr);
    EXPECT_EQ(Actor(710002)->m_state, 1);
    EXPECT_EQ(mode_.GetNameCards().GetName(710002), "Orrin");
    // A packet one zero byte longer than its fixed part names the actor with
    // an empty name, which replaces the one it had.
    named.name.clear();
    Bytes unnamed = BuildAppearPacket(0x0856, named);
    ASSERT_EQ(unnamed.size(), 75u);
    unnamed.push_back(0);
    unnamed[2] = static_cast<uint8_t>(unnamed.size());
    Feed(unnamed);
    EXPECT_EQ(mode_.GetNameCards().GetName(710002), "");
}

// A character spawning through an older spawn packet gets the arrival
// effect from its message and again from the handler; an administrator
// only from the message; bit 0x40 of the option word shows none.
TEST_F(OlderAppearTest, SpawningCharactersGetTheArrivalEffectTwiceOnceOrNot) {
    const std::vector<int32_t> savedAdmins = g_adminAids;
    g_adminAids = {720002};
    ActorAppearFields shown = OlderActor(720001, 4, 30, 30);
    ActorAppearFields admin = OlderActor(720002, 4, 31, 30);
    ActorAppearFields quiet = OlderActor(720003, 4, 32, 30);
    quiet.option = 0x40;
    ActorAppearFields later = OlderActor(720004, 4, 33, 30);
    Feed({BuildAppearPacket(0x0079, shown), BuildAppearPacket(0x0079, admin), BuildAppearPacket(0x0079, quiet),
          BuildAppearPacket(0x02ED, later)});
    g_adminAids = savedAdmins;
    ASSERT_TRUE(Actor(720001) && Actor(720002) && Actor(720003) && Actor(720004));
    EXPECT_EQ(OlderAppearEffectCount(*Actor(720001), 344), 2);
    EXPECT_EQ(OlderAppearEffectCount(*Actor(720002), 344), 1);
    EXPECT_EQ(OlderAppearEffectCount(*Actor(720003), 344), 0);
    EXPECT_EQ(OlderAppearEffectCount(*Actor(720004), 344), 2);
    // A stand packet shows none.
    Feed(BuildAppearPacket(0x01D8, OlderActor(720005, 4, 34, 30)));
    ASSERT_NE(Actor(720005), nullptr);
    EXPECT_EQ(OlderAppearEffectCount(*Actor(720005), 344), 0);
}

// The newer stand versions send messages 121 and 124, which NPC-class
// actors do not read: an NPC job gets its actor but no cell from them.
TEST_F(OlderAppearTest, NpcClassActorsTakeNoCellFromTheCharacterMessages) {
    for (uint16_t id : {0x01D8, 0x01D9, 0x022A, 0x022B, 0x02ED, 0x02EE}) {
        SCOPED_TRACE(::testing::Message() << std::hex << id);
        const uint32_t aid = 730000u + id;
        Feed(BuildAppearPacket(id, OlderActor(aid, 1002, 25, 26)));
        CGameActor* npc = Actor(aid);
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(dynamic_cast<CPc*>(npc), nullptr);
        EXPECT_NE(npc->m_serverCellX, 25);
    }
    // The character of the same packet stands on its cell.
    Feed(BuildAppearPacket(0x022A, OlderActor(731000, 4, 25, 26)));
    ASSERT_NE(Actor(731000), nullptr);
    EXPECT_EQ(Actor(731000)->m_serverCellX, 25);
    EXPECT_EQ(Actor(731000)->m_serverCellY, 26);
}

// Head 33 makes a pet where no object type is sent: the player's pet keeps
// its accessory; no emblem window.
TEST_F(OlderAppearTest, AHeadOf33IsAPetWithItsAccessoryAndNoEmblem) {
    World().m_isGuildWarMap = 1;
    data_->m_petAccessory = 0;
    // Another head: a character, not the pet, though the id is the pet's.
    data_->m_petActorId = 740002;
    ActorAppearFields other = OlderActor(740002, 4, 21, 20);
    other.accessoryBottom = 10013;
    Feed(BuildAppearPacket(0x01D8, other));
    ASSERT_NE(Actor(740002), nullptr);
    EXPECT_EQ(data_->m_petAccessory, 0);
    EXPECT_EQ(EmblemWindows(), 1u);
    data_->m_petActorId = 740001;
    ActorAppearFields pet = OlderActor(740001, 4, 20, 20);
    pet.head = 33;
    pet.accessoryBottom = 10013;
    Feed(BuildAppearPacket(0x01D8, pet));
    ASSERT_NE(Actor(740001), nullptr);
    EXPECT_EQ(data_->m_petAccessory, 0) << "a new pet of a stand packet shows its job's look";
    Feed(BuildAppearPacket(0x01D8, pet));
    EXPECT_EQ(data_->m_petAccessory, 10013) << "the known pet takes its accessory";
    EXPECT_EQ(EmblemWindows(), 1u) << "none for the pet";
    World().m_isGuildWarMap = 0;
    data_->m_petActorId = -1;
}

// A new pet takes its accessory only from the walks of the later versions;
// a known pet takes it from every version.
TEST_F(OlderAppearTest, ANewPetTakesItsAccessoryOnlyFromTheLaterWalks) {
    struct Case {
        uint16_t id;
        bool newTakes;
    };
    const Case cases[] = {{0x0078, false}, {0x0079, false}, {0x007B, false}, {0x01D8, false}, {0x022A, false},
                          {0x02EE, false}, {0x01D9, false}, {0x022B, false}, {0x02ED, false}, {0x01DA, true},
                          {0x022C, true},  {0x0856, true}};
    uint32_t aid = 745000;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        const ActorAppearLayout* layout = FindActorAppearLayout(c.id);
        ASSERT_NE(layout, nullptr);
        ActorAppearFields pet = layout->kind == ActorAppearKind::Move ? OlderWalker(++aid, 1002, 20, 20, 21, 20)
                                                                        : OlderActor(++aid, 1002, 20, 20);
        // The pet by its object type where the version has one, else by its head.
        if (layout->objectType >= 0)
            pet.objectType = 7;
        else
            pet.head = 33;
        pet.accessoryBottom = 10013;
        data_->m_petActorId = static_cast<int32_t>(aid);
        data_->m_petAccessory = 0;
        Feed(BuildAppearPacket(*layout, pet));
        ASSERT_NE(Actor(aid), nullptr);
        EXPECT_EQ(data_->m_petAccessory, c.newTakes ? 10013 : 0);
        data_->m_petAccessory = 0;
        Feed(BuildAppearPacket(*layout, pet));
        EXPECT_EQ(data_->m_petAccessory, 10013) << "known";
    }
    data_->m_petActorId = -1;
}

// The oldest versions give an NPC the guild of its accessories (a known
// one only while it has none), with the old shield field as the emblem.
TEST_F(OlderAppearTest, TheOldestVersionsGiveNpcsTheGuildOfTheirAccessories) {
    ActorAppearFields npc = OlderActor(750001, 1002, 20, 20);
    npc.accessoryTop = 2;
    npc.accessoryMid = 0x1234;
    npc.oldShield = 4;
    Feed(BuildAppearPacket(0x0079, npc));
    ASSERT_NE(Actor(750001), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(Actor(750001)->GetGuildId()), 0x00021234u);
    npc.accessoryTop = 1;
    npc.accessoryMid = -5;
    Feed(BuildAppearPacket(0x0078, npc));
    EXPECT_EQ(static_cast<uint32_t>(Actor(750001)->GetGuildId()), 0x00021234u) << "kept";
    ActorAppearFields other = OlderActor(750002, 1002, 21, 20);
    other.accessoryTop = 3;
    other.accessoryMid = 0x10;
    Feed(BuildAppearPacket(0x0078, other));
    ASSERT_NE(Actor(750002), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(Actor(750002)->GetGuildId()), 0x00030010u);
    // The newer versions leave the accessories alone.
    ActorAppearFields newer = OlderActor(750003, 1002, 22, 20);
    newer.accessoryTop = 2;
    newer.accessoryMid = 0x1234;
    Feed(BuildAppearPacket(0x022A, newer));
    ASSERT_NE(Actor(750003), nullptr);
    EXPECT_EQ(Actor(750003)->GetGuildId(), 0);
}

// Party members: a new actor listed in a member position map is marked; a
// marked one walking moves its entries in both maps.
TEST_F(OlderAppearTest, PartyMembersAreMarkedAndTheirMapEntriesFollowTheirWalk) {
    mode_.m_memberMarks[760001] = {};
    mode_.m_memberMarks2[760001] = {};
    Feed(BuildAppearPacket(0x022A, OlderActor(760001, 4, 20, 20)));
    ASSERT_NE(Actor(760001), nullptr);
    EXPECT_EQ(Actor(760001)->m_partyMember, 1);
    Feed(BuildAppearPacket(0x01DA, OlderWalker(760001, 4, 20, 20, 24, 22)));
    EXPECT_EQ(mode_.m_memberMarks[760001].x, 24);
    EXPECT_EQ(mode_.m_memberMarks2[760001].y, 22);
    // The oldest versions keep no party maps.
    mode_.m_memberMarks[760002] = {};
    Feed(BuildAppearPacket(0x0078, OlderActor(760002, 4, 21, 20)));
    ASSERT_NE(Actor(760002), nullptr);
    EXPECT_EQ(Actor(760002)->m_partyMember, 0);
    // The party code marks and unmarks an actor in view by its id; an id
    // not in view changes nothing.
    mode_.SetActorPartyFlag(760002, 1);
    EXPECT_EQ(Actor(760002)->m_partyMember, 1);
    mode_.SetActorPartyFlag(760001, 0);
    EXPECT_EQ(Actor(760001)->m_partyMember, 0);
    mode_.SetActorPartyFlag(769999, 1);
    EXPECT_EQ(Actor(760002)->m_partyMember, 1);
}

// The player's homunculus coming into view sets the present flag; the job
// state and balloon style of the versions that carry them reach the actor.
TEST_F(OlderAppearTest, OwnCompanionsAndTheJobStateValue) {
    data_->m_homun.actorId = 770001;
    ActorAppearFields homun = OlderWalker(770001, 6001, 20, 20, 21, 20);
    homun.jobState = 12;
    homun.balloonStyle = 3;
    mode_.m_ownHomunPresent = 0;
    Feed(BuildAppearPacket(0x0856, homun));
    ASSERT_NE(Actor(770001), nullptr);
    EXPECT_EQ(mode_.m_ownHomunPresent, 1);
    EXPECT_EQ(Actor(770001)->m_baseLevel, 12);
    EXPECT_EQ(Actor(770001)->m_balloonStyle, 3);
    data_->m_homun.actorId = 0;
}

// Packets shorter than their layout: 0x02EC (71 bytes) and 0x07F7 (73)
// read their missing fields as 0 and nothing past their end; 0x07F8 and
// 0x07F9 two bytes short likewise; one byte less is dropped.
TEST_F(OlderAppearTest, ShortPacketsReadNothingPastTheirEnd) {
    struct Case {
        uint16_t id;
        size_t size;
        bool made;
    };
    const Case cases[] = {{0x02EC, 71, true}, {0x07F7, 73, true}, {0x07F7, 72, false},
                          {0x07F8, 66, true}, {0x07F9, 67, true}, {0x07F9, 66, false}};
    uint32_t aid = 780000;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id << std::dec << " of " << c.size);
        const ActorAppearLayout* layout = FindActorAppearLayout(c.id);
        ASSERT_NE(layout, nullptr);
        ActorAppearFields f = layout->kind == ActorAppearKind::Move ? OlderWalker(++aid, 1002, 20, 20, 22, 20)
                                                                      : OlderActor(++aid, 1002, 20, 20);
        f.objectType = 5;
        f.jobState = 9;
        f.balloonStyle = 4;
        f.name = "Tail";
        Bytes packet = BuildAppearPacket(*layout, f);
        packet.resize(c.size);  // exactly the bytes that arrived
        if (layout->nameFrom >= 0) packet[2] = static_cast<uint8_t>(c.size);
        const bool moving = layout->kind == ActorAppearKind::Move;
        if (moving)
            mode_.RecvActorMove(packet);
        else if (layout->kind == ActorAppearKind::Spawn)
            mode_.RecvActorSpawn(packet);
        else
            mode_.RecvActorStand(packet);
        CGameActor* actor = Actor(aid);
        EXPECT_EQ(actor != nullptr, c.made);
        if (!actor) continue;
        EXPECT_EQ(actor->m_balloonStyle, 0);
        EXPECT_EQ(mode_.GetNameCards().GetName(aid), "");
        EXPECT_EQ(actor->m_baseLevel, c.id == 0x02EC ? 0 : 9) << "0x02EC's job state lies past its end";
    }
}

}  // namespace
