// The appearance packets of the current generation on the handler bench:
// the offset tables against golden records, actors made, placed, named and
// updated through the real dispatcher, and the edge cases of each rule.
#include <array>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/npc.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/packetdecoders.h"
#include "support/handlerbench.h"
#include "ui/controls/uigage.h"
#include "ui/windows/uiemblemwnd.h"

namespace {

using testsupport::Bytes;
using testsupport::BuildAppearPacket;
using testsupport::PlayerAppearFields;

// Several values as one comparable value.
template <typename... T>
auto Arr(T... values) {
    // Every value is converted to one common type, so narrow fields and int literals compare
    // directly. The element types of both sides must still agree: two uint32_t fields give an
    // unsigned array, which is why the expected side needs literals such as 1201u.
    return std::array<std::common_type_t<T...>, sizeof...(T)>{values...};
}

// Cell (150, 120) facing 4, ten bits for each coordinate and four for the direction. 150 is 37 * 4
// + 2, giving 0x25 and 2 << 6; 120 is 7 * 16 + 8, giving 0x80 | 7 = 0x87 and then 8 << 4 | 4 =
// 0x84.
constexpr uint8_t kPosition150x120Dir4[3] = {0x25, 0x87, 0x84};
// The first 20 bits are the start cell as above. 155 is 2 * 64 + 27, so the third byte is 8 << 4 |
// 2 = 0x82 and the fourth is 27 << 2 = 0x6C; 122 fits in the fifth as 0x7A. The last byte holds
// the two sub-cell halves, 8 and 8.
constexpr uint8_t kMove150x120To155x122[6] = {0x25, 0x87, 0x82, 0x6C, 0x7A, 0x88};

// Packs a cell and direction as the server does.
void PackPosition(ActorAppearFields& f, int32_t x, int32_t y, int32_t dir) {
    // Nothing is masked at the top, so x and y must stay within 0 to 1023 and dir within 0 to 15;
    // a larger y would run into the bits of x, and a larger dir into those of y. Bytes 3 to 5 are
    // left as they were, which a record packed earlier as a move would notice.
    f.position[0] = static_cast<uint8_t>(x >> 2);
    f.position[1] = static_cast<uint8_t>((x & 3) << 6 | (y >> 4));
    f.position[2] = static_cast<uint8_t>((y & 15) << 4 | dir);
}

// Four coordinates of ten bits take the first five bytes, so the same 0 to 1023 range holds for
// each. The destination starts in the low half of the third byte, where PackPosition puts the
// direction.
void PackMove(ActorAppearFields& f, int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
    f.position[0] = static_cast<uint8_t>(sx >> 2);
    f.position[1] = static_cast<uint8_t>((sx & 3) << 6 | (sy >> 4));
    f.position[2] = static_cast<uint8_t>((sy & 15) << 4 | (dx >> 6));
    f.position[3] = static_cast<uint8_t>((dx & 63) << 2 | (dy >> 8));
    f.position[4] = static_cast<uint8_t>(dy & 255);
    // Both sub-cell halves are fixed at 8, the values DecodeMoveData hands back as subX and subY.
    f.position[5] = 0x88;
}

// Gives a full-health record that is complete except for its position. Callers that check a cell
// must pack one themselves, with PackPosition for a standing record or PackMove for a walking one.
ActorAppearFields Monster(uint32_t aid, int32_t job, uint8_t objectType = 5) {
    ActorAppearFields f;
    f.objectType = objectType;
    f.actorId = aid;
    f.job = job;
    f.speed = 200;
    f.maxHp = 100;
    f.hp = 100;
    f.name = "Grell";
    return f;
}

TEST(ActorAppearLayouts, PackedPositionsDecodeAsTheServerPacksThem) {
    int32_t x = 0, y = 0, dir = 0;
    DecodeCellAndDirection(kPosition150x120Dir4, x, y, dir);
    EXPECT_EQ(Arr(x, y, dir), Arr(150, 120, 4));
    int32_t sx = 0, sy = 0, dx = 0, dy = 0, subX = 0, subY = 0;
    DecodeMoveData(kMove150x120To155x122, sx, sy, dx, dy, subX, subY);
    EXPECT_EQ(Arr(sx, sy, dx, dy, subX, subY), Arr(150, 120, 155, 122, 8, 8));
}

// 0x09FF written field by field in the order of its wire description; the
// offset table must read every field back.
TEST(ActorAppearLayouts, TheNewestStandPacketReadsItsGoldenRecord) {
    ByteWriter w;
    // The second word is the packet's whole length, 88, written ahead of the fields and so counted
    // by hand. It must change with any field added below.
    w.U16(0x09FF).U16(88).U8(0).U32(110001).U32(220002).I16(150).I16(3).I16(4).U32(0x10020);
    w.I16(4008).I16(12).U32(1201).U32(2102).I16(5).I16(6).I16(7).I16(8).I16(9).I16(10).I16(11);
    w.U32(0xABCD).I16(13).I16(-1).U32(0x30).U8(1).U8(1);
    for (uint8_t b : kPosition150x120Dir4) w.U8(b);
    w.U8(5).U8(5).U8(2).I16(77).I16(3).I32(900).I32(800).U8(1).I16(14);
    w.FixedString("Ilsa", 4);
    const Bytes packet = w.Take();
    // 84 bytes of fixed fields and the four letters of the name. This catches a slip in the
    // hand-written record before the offsets are blamed for it.
    ASSERT_EQ(packet.size(), 88u);
    ActorAppearFields f;
    ASSERT_TRUE(ReadActorAppearFields(*FindActorAppearLayout(0x09FF), packet, f));
    EXPECT_EQ(f.actorId, 110001u);
    EXPECT_EQ(f.charId, 220002u);
    EXPECT_EQ(Arr(f.speed, f.bodyState, f.healthState, f.job, f.head), Arr(150, 3, 4, 4008, 12));
    EXPECT_EQ(f.option, 0x10020u);
    EXPECT_EQ(Arr(f.weapon, f.shield), Arr(1201u, 2102u));
    EXPECT_EQ(Arr(f.accessoryBottom, f.accessoryTop, f.accessoryMid, f.headPalette, f.bodyPalette,
                          f.headDirection, f.robe),
              Arr(5, 6, 7, 8, 9, 10, 11));
    EXPECT_EQ(f.guildId, 0xABCDu);
    EXPECT_EQ(Arr(f.emblemVersion, f.emotionMark), Arr(13, -1));
    EXPECT_EQ(f.effectState, 0x30u);
    EXPECT_EQ(Arr(f.modeFlag, f.sexByte, f.xSize, f.ySize, f.state, f.jobState, f.balloonStyle),
              Arr(1, 1, 5, 5, 2, 77, 3));
    EXPECT_EQ(Arr(f.maxHp, f.hp, f.gaugeMark, f.bodyStyle), Arr(900, 800, 1, 14));
    EXPECT_EQ(f.name, "Ilsa");
}

// Every layout: a record with a distinct value in every field it carries
// comes back whole; fields it does not carry stay 0.
TEST(ActorAppearLayouts, EveryLayoutReadsBackItsOwnFieldsAndNoOthers) {
    // Walking the table itself means that a new layout is checked as soon as it has a row,
    // provided that BuildAppearPacket can write it.
    for (const ActorAppearLayout& layout : ActorAppearLayouts()) {
        // The trace shows the id in decimal, so a failure in 0x09FF is reported under 2559.
        SCOPED_TRACE(layout.id);
        ActorAppearFields in;
        in.objectType = 5;
        // Four different bytes in each id, so a wrong offset or byte order changes the value read
        // instead of passing by chance.
        in.actorId = 0x01020304;
        in.charId = 0x0A0B0C0D;
        in.speed = 101, in.bodyState = 102, in.healthState = 103, in.option = 0x104;
        in.job = 105, in.head = 106, in.weapon = 107, in.shield = 108, in.accessoryBottom = 109;
        // The negative values here and below check the sign. Read as unsigned 16 bits, -112 would
        // come back as 65424.
        in.moveStartTime = 110, in.accessoryTop = 111, in.accessoryMid = -112, in.headPalette = 113;
        in.bodyPalette = 114, in.headDirection = 115, in.robe = 116, in.guildId = 117, in.emblemVersion = 118;
        in.emotionMark = -119, in.effectState = 120, in.modeFlag = 1, in.sexByte = 1;
        // Raw bytes, not a packed cell: this test compares the position as it was carried and
        // leaves decoding to the other tests.
        for (uint8_t i = 0; i < 6; ++i) in.position[i] = static_cast<uint8_t>(0x40 + i);
        in.xSize = 5, in.ySize = 6, in.state = 2, in.jobState = 121, in.balloonStyle = 122;
        in.maxHp = 123456, in.hp = -1, in.gaugeMark = 7, in.bodyStyle = 124;
        in.name = "Name";
        in.oldShield = 125;
        const Bytes packet = BuildAppearPacket(layout, in);
        const bool named = layout.nameFrom >= 0;
        // The name has no terminator and runs to the end of the packet, so a layout with a name
        // ends four bytes after nameFrom for "Name". A layout without one is exactly its minimum
        // size.
        ASSERT_EQ(packet.size(), named ? static_cast<size_t>(layout.nameFrom) + 4 : static_cast<size_t>(layout.minimumSize));
        ActorAppearFields out;
        ASSERT_TRUE(ReadActorAppearFields(layout, packet, out));
        // A negative offset marks a field the layout does not carry. The expected value is then
        // the zero of the field's own type, so both sides of the comparison keep one type.
        const auto carried = [](int16_t offset, auto value) { return offset >= 0 ? value : decltype(value){}; };
        const auto expect = [&carried](int16_t offset, auto got, auto sent, const char* what) {
            EXPECT_EQ(got, carried(offset, sent)) << what;
        };
        expect(layout.objectType, out.objectType, in.objectType, "object type");
        expect(layout.actorId, out.actorId, in.actorId, "actor id");
        expect(layout.charId, out.charId, in.charId, "character id");
        expect(layout.moveStartTime, out.moveStartTime, in.moveStartTime, "move start");
        expect(layout.state, out.state, in.state, "state");
        expect(layout.maxHp, out.maxHp, in.maxHp, "max hp");
        expect(layout.hp, out.hp, in.hp, "hp");
        expect(layout.gaugeMark, out.gaugeMark, in.gaugeMark, "gauge mark");
        expect(layout.bodyStyle, out.bodyStyle, in.bodyStyle, "body style");
        expect(layout.speed, out.speed, in.speed, "speed");
        expect(layout.bodyState, out.bodyState, in.bodyState, "body state");
        expect(layout.healthState, out.healthState, in.healthState, "health state");
        expect(layout.job, out.job, in.job, "job");
        expect(layout.head, out.head, in.head, "head");
        expect(layout.accessoryBottom, out.accessoryBottom, in.accessoryBottom, "accessory bottom");
        expect(layout.oldShield, out.oldShield, in.oldShield, "old shield");
        expect(layout.accessoryTop, out.accessoryTop, in.accessoryTop, "accessory top");
        expect(layout.accessoryMid, out.accessoryMid, in.accessoryMid, "accessory mid");
        expect(layout.headPalette, out.headPalette, in.headPalette, "head palette");
        expect(layout.bodyPalette, out.bodyPalette, in.bodyPalette, "body palette");
        expect(layout.headDirection, out.headDirection, in.headDirection, "head direction");
        expect(layout.robe, out.robe, in.robe, "robe");
        expect(layout.emblemVersion, out.emblemVersion, in.emblemVersion, "emblem version");
        expect(layout.emotionMark, out.emotionMark, in.emotionMark, "emotion mark");
        expect(layout.modeFlag, out.modeFlag, in.modeFlag, "mode flag");
        expect(layout.sexByte, out.sexByte, in.sexByte, "sex");
        expect(layout.xSize, out.xSize, in.xSize, "x size");
        expect(layout.ySize, out.ySize, in.ySize, "y size");
        expect(layout.jobState, out.jobState, in.jobState, "job state");
        expect(layout.balloonStyle, out.balloonStyle, in.balloonStyle, "balloon style");
        expect(layout.option, out.option, in.option, "option");
        expect(layout.weapon, out.weapon, in.weapon, "weapon");
        // A 16-bit weapon's shield half is its sign.
        expect(layout.weaponBytes == 2 ? -1 : layout.shield, out.shield, in.shield, "shield");
        expect(layout.guildId, out.guildId, in.guildId, "guild");
        expect(layout.effectState, out.effectState, in.effectState, "effect state");
        // A move fills all six bytes and the other kinds only three. The loop below still visits
        // all six, to show that a standing or spawning layout does not read past its position into
        // the fields behind it.
        const int n = layout.kind == ActorAppearKind::Move ? 6 : 3;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(out.position[i], i < n ? in.position[i] : 0) << i;
        EXPECT_EQ(out.name, named ? "Name" : "");
    }
}

TEST(ActorAppearLayouts, ShortPacketsAndLongNamesStayInsideTheirBytes) {
    // The two oldest ids of this generation may come 2 bytes short: the
    // missing balloon style reads as 0.
    ActorAppearFields in = Monster(7, 1002);
    // A value other than 0 is sent, so the 0 read back below can only come from the missing bytes.
    in.balloonStyle = 9;
    in.jobState = 4;
    // Without a name the packet ends with its fixed part, so the bytes cut off below are field
    // bytes and not letters.
    in.name.clear();
    for (uint16_t id : {0x07F8, 0x07F9}) {
        Bytes packet = BuildAppearPacket(id, in);
        packet.resize(packet.size() - 2);
        ActorAppearFields out;
        ASSERT_TRUE(ReadActorAppearFields(*FindActorAppearLayout(id), packet, out)) << id;
        EXPECT_EQ(out.jobState, 4);
        EXPECT_EQ(out.balloonStyle, 0);
        // Now three bytes short in all, one more than the allowance, and the same layout must
        // refuse it.
        packet.resize(packet.size() - 1);
        EXPECT_FALSE(ReadActorAppearFields(*FindActorAppearLayout(id), packet, out)) << id;
    }
    // Any other id one byte short of its fixed part is refused.
    Bytes packet = BuildAppearPacket(0x09FF, in);
    // The name is still empty here, so this removes the last byte of the fixed part and leaves 83
    // of 84.
    packet.pop_back();
    ActorAppearFields out;
    EXPECT_FALSE(ReadActorAppearFields(*FindActorAppearLayout(0x09FF), packet, out));
    // Names end within their 24 bytes, and at their first zero.
    in.name = std::string(30, 'n');
    ASSERT_TRUE(ReadActorAppearFields(*FindActorAppearLayout(0x09FF), BuildAppearPacket(0x09FF, in), out));
    EXPECT_EQ(out.name, std::string(24, 'n'));
    // The length 5 is given because a string built from the literal alone would stop at the zero
    // and never put "cd" into the packet.
    in.name = std::string("Ab\0cd", 5);
    ASSERT_TRUE(ReadActorAppearFields(*FindActorAppearLayout(0x09FF), BuildAppearPacket(0x09FF, in), out));
    EXPECT_EQ(out.name, "Ab");
}

// Tests that need the dispatcher use this fixture and the pure table tests use the plain suite
// above. Googletest does not let TEST and TEST_F share one suite name.
class ActorAppearTest : public testsupport::HandlerBench {};

TEST_F(ActorAppearTest, APlayerAndAWalkingMonsterComeIntoViewAndComeBackFromTheirOwnPackets) {
    ActorAppearFields pc = PlayerAppearFields(110001, 220002, 44, 45, "Ilsa");
    ActorAppearFields walker = Monster(330003, 1002);
    PackMove(walker, 50, 50, 55, 52);
    // The walk starts at the current server time, so the monster is still under way when its state
    // is checked below.
    walker.moveStartTime = data_->GetServerTime();
    Feed({BuildAppearPacket(0x09FF, pc), BuildAppearPacket(0x09FD, walker)});

    CGameActor* player = Actor(110001);
    ASSERT_NE(player, nullptr);
    EXPECT_NE(dynamic_cast<CPc*>(player), nullptr);
    int32_t x = 0, y = 0;
    CellOf(*player, x, y);
    EXPECT_EQ(Arr(x, y), Arr(44, 45));
    EXPECT_EQ(player->GetJob(), 4);
    EXPECT_EQ(player->m_gid, 220002);
    // The player can be found by two keys, its actor id and its character id, and both must lead
    // to the same object. Its name is likewise kept twice: in the dictionary under 220002 and on
    // the name card under 110001.
    EXPECT_EQ(World().GetPcByGID(220002), player);
    EXPECT_TRUE(CPlayerNameDictionary::GetInstance()->HasName(220002));
    EXPECT_EQ(CPlayerNameDictionary::GetInstance()->GetName(220002), "Ilsa");
    EXPECT_EQ(mode_.GetNameCards().GetName(110001), "Ilsa");
    ASSERT_NE(player->m_hpGauge, nullptr);

    CGameActor* monster = Actor(330003);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(dynamic_cast<CPc*>(monster), nullptr);
    EXPECT_EQ(monster->m_objectType, 5);
    EXPECT_EQ(monster->m_state, 1) << "walking";
    // The server cell of a walker is where it is going, (55, 52), and not the (50, 50) it started
    // from.
    EXPECT_EQ(Arr(monster->m_serverCellX, monster->m_serverCellY), Arr(55, 52));

    // Each actor's own appearance packet, fed back once it has left, makes
    // the same actor again.
    const Bytes again = mode_.BuildActorPacket(*player, 0x09FF);
    // The packet is built before this, while the actor still exists. From here on the old pointer
    // is not used again and the actor is looked up anew.
    ASSERT_TRUE(World().RemoveActor(110001));
    Feed(again);
    CGameActor* back = Actor(110001);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(dynamic_cast<CPc*>(back), nullptr);
    CellOf(*back, x, y);
    EXPECT_EQ(Arr(x, y), Arr(44, 45));
    EXPECT_EQ(back->GetJob(), 4);
    EXPECT_EQ(mode_.GetNameCards().GetName(110001), "Ilsa");

    const Bytes walkAgain = mode_.BuildActorPacket(*monster, 0x09FD);
    ASSERT_TRUE(World().RemoveActor(330003));
    Feed(walkAgain);
    CGameActor* walking = Actor(330003);
    ASSERT_NE(walking, nullptr);
    EXPECT_EQ(walking->m_objectType, 5);
    EXPECT_EQ(walking->m_state, 1);
    EXPECT_EQ(Arr(walking->m_serverCellX, walking->m_serverCellY), Arr(55, 52));
}

TEST_F(ActorAppearTest, GuildWarMapsGiveCharactersOneEmblemWindow) {
    // Counts afresh at each call, over the windows of all actors, so the numbers expected below
    // are running totals.
    auto emblems = [this] {
        size_t n = 0;
        for (UIWindow* w : mode_.m_actorWindows) n += dynamic_cast<UIEmblemWnd*>(w) != nullptr;
        return n;
    };
    Feed(BuildAppearPacket(0x09FF, PlayerAppearFields(110011, 220011, 44, 45, "Dorn")));
    EXPECT_EQ(emblems(), 0u);  // not a guild-war map
    // The actor already exists when the flag is set, so its next appearance packet must give it
    // the window. Sending that packet twice and adding a monster must still leave the total at
    // one.
    World().m_isGuildWarMap = 1;
    Feed({BuildAppearPacket(0x09FF, PlayerAppearFields(110011, 220011, 44, 45, "Dorn")),
          BuildAppearPacket(0x09FF, PlayerAppearFields(110011, 220011, 44, 45, "Dorn")),
          BuildAppearPacket(0x09FF, Monster(330011, 1002))});
    EXPECT_EQ(emblems(), 1u);
    // The older current ids follow the rule of the layouts they share.
    Feed({BuildAppearPacket(0x07F9, PlayerAppearFields(110012, 220012, 44, 45, "Wren")),
          BuildAppearPacket(0x07F8, PlayerAppearFields(110013, 220013, 44, 45, "Hale"))});
    // One window from before and one for each of the two new characters.
    EXPECT_EQ(emblems(), 3u);
    World().m_isGuildWarMap = 0;
}

TEST_F(ActorAppearTest, ANameSentEmptyStoresACardOnlyForTheOlderIds) {
    ActorAppearFields pc = PlayerAppearFields(110021, 220021, 44, 45, "");
    Bytes packet = BuildAppearPacket(0x0857, pc);
    packet.push_back(0);  // a name field of zeros
    // The added byte makes the packet longer than the length written in it, so bytes 2 and 3 are
    // set again, low byte first.
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    Feed(packet);
    EXPECT_TRUE(mode_.GetNameCards().HasCard(110021));
    // A new actor id, so the card stored by the first packet cannot answer for the second.
    pc.actorId = 110022;
    Bytes newest = BuildAppearPacket(0x09FF, pc);
    newest.push_back(0);
    newest[2] = static_cast<uint8_t>(newest.size());
    newest[3] = static_cast<uint8_t>(newest.size() >> 8);
    Feed(newest);
    // The actor itself must exist; otherwise a refused packet would also leave no card and the
    // next check would prove nothing.
    ASSERT_NE(Actor(110022), nullptr);
    EXPECT_FALSE(mode_.GetNameCards().HasCard(110022));
}

TEST_F(ActorAppearTest, AKnownIdIsPlacedAgainAndNothingIsMade) {
    ActorAppearFields pc = PlayerAppearFields(110001, 220002, 44, 45, "Ilsa");
    ActorAppearFields mob = Monster(330003, 1002);
    PackPosition(mob, 30, 30, 0);
    Feed({BuildAppearPacket(0x09FF, pc), BuildAppearPacket(0x0915, mob)});
    CGameActor* player = Actor(110001);
    CGameActor* monster = Actor(330003);
    ASSERT_TRUE(player && monster);
    // The unchanged count and the unchanged pointers below work together: an actor removed and
    // made again would keep the count but could change the pointer.
    const size_t actors = World().m_actorList.size();
    PackPosition(pc, 47, 48, 0);
    PackPosition(mob, 33, 31, 0);
    Feed({BuildAppearPacket(0x09FF, pc), BuildAppearPacket(0x0915, mob)});
    EXPECT_EQ(World().m_actorList.size(), actors);
    EXPECT_EQ(Actor(110001), player);
    EXPECT_EQ(Actor(330003), monster);
    int32_t x = 0, y = 0;
    CellOf(*player, x, y);
    EXPECT_EQ(Arr(x, y), Arr(47, 48));
    CellOf(*monster, x, y);
    EXPECT_EQ(Arr(x, y), Arr(33, 31));
}

// Object types the client does not know are made by the NPC maker, even with
// a player's job; only type 0 makes a player character.
TEST_F(ActorAppearTest, AnUnknownObjectTypeTakesTheNpcClass) {
    // Types 200 and 17 come once with a stand packet and job 4, and once with a move packet and a
    // monster's job, so neither the packet's kind nor the job may decide the class.
    Feed({BuildAppearPacket(0x09FF, Monster(330021, 4, 200)), BuildAppearPacket(0x09FD, Monster(330022, 1002, 17))});
    for (uint32_t id : {330021u, 330022u}) {
        ASSERT_NE(Actor(id), nullptr) << id;
        EXPECT_NE(dynamic_cast<CNpc*>(Actor(id)), nullptr) << id;
        EXPECT_EQ(dynamic_cast<CPc*>(Actor(id)), nullptr) << id;
    }
}

TEST_F(ActorAppearTest, GuildIdsOfTheAccessoriesAndTheEmblemOfJob722) {
    struct Case {
        uint32_t aid;
        uint16_t id;
        int32_t job, top, mid;
        // recordGuild is what the packet carries in its guild field, guild is what the actor must
        // report afterwards.
        uint32_t recordGuild, guild;
    };
    const Case cases[] = {
        {400001, 0x0915, 1002, 2, 0x1234, 0u, 0x00021234u},
        {400002, 0x0915, 1002, 2, 0x1234, 0x5555u, 0x5555u},  // the record's guild comes first
        {400003, 0x0915, 1002, 0, 0, 0u, 0u},
        {400004, 0x09FF, 1002, 2, 0x1234, 0u, 0u},           // the newest stand carries no guild in the accessories
        {400005, 0x09FF, 722, 2, 0x1234, 0x5555u, 0x5555u},  // job 722 takes the record's guild
        {400006, 0x09FF, 1286, 0, 0, 0x5555u, 0x5555u},      // so does every sprite actor, a guild guardian among them
    };
    // The top accessory is the high half and the middle one the low half: 2 << 16 | 0x1234.
    EXPECT_EQ(GuildIdOfAccessories(2, 0x1234), 0x00021234u);
    // The middle value keeps its sign when widened: -5 is 0xFFFFFFFB, whose set high bits swallow
    // the 1 << 16 of the top accessory. Masking it to 16 bits would give 0x0001FFFB instead.
    EXPECT_EQ(GuildIdOfAccessories(1, -5), 0xFFFFFFFBu);
    for (const Case& c : cases) {
        ActorAppearFields f = Monster(c.aid, c.job);
        f.accessoryTop = c.top;
        f.accessoryMid = c.mid;
        f.guildId = c.recordGuild;
        PackPosition(f, 20, 20, 0);
        Feed(BuildAppearPacket(c.id, f));
        CGameActor* actor = Actor(c.aid);
        ASSERT_NE(actor, nullptr) << c.aid;
        EXPECT_EQ(static_cast<uint32_t>(actor->GetGuildId()), c.guild) << c.aid;
    }
}

TEST_F(ActorAppearTest, TheGaugeMarkRebuildsOnceAndHpOfMinusOneRemovesTheGauge) {
    ActorAppearFields f = Monster(500001, 1002);
    PackPosition(f, 20, 20, 0);
    f.gaugeMark = 2;
    Feed(BuildAppearPacket(0x09FF, f));
    CGameActor* actor = Actor(500001);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->m_gaugeFlag, 2);
    ASSERT_NE(actor->m_hpGauge, nullptr);
    f.gaugeMark = 3;  // a later mark does not replace the first
    Feed(BuildAppearPacket(0x09FF, f));
    EXPECT_EQ(actor->m_gaugeFlag, 2);
    // Sent for an actor that already has a gauge, so the update path has to take it away. The
    // pointer stays usable because a known id is placed again and not remade.
    f.hp = -1;
    Feed(BuildAppearPacket(0x09FF, f));
    EXPECT_EQ(actor->m_hpGauge, nullptr);
    // Object types without a gauge get none.
    ActorAppearFields npc = Monster(500002, 1002, 6);
    PackPosition(npc, 21, 21, 0);
    Feed(BuildAppearPacket(0x09FF, npc));
    ASSERT_NE(Actor(500002), nullptr);
    EXPECT_EQ(Actor(500002)->m_hpGauge, nullptr);
}

TEST_F(ActorAppearTest, ASpawningPlayerShowsItsArrivalUnlessBit0x40IsSet) {
    ActorAppearFields shown = PlayerAppearFields(600001, 0, 30, 30, "Tam");
    ActorAppearFields quiet = PlayerAppearFields(600002, 0, 31, 30, "Vor");
    // The two records share character id 0 and differ in option, besides id, cell and name, so the
    // missing effect is put down to this bit.
    quiet.option = 0x40;
    Feed({BuildAppearPacket(0x09FE, shown), BuildAppearPacket(0x09FE, quiet)});
    ASSERT_TRUE(Actor(600001) && Actor(600002));
    EXPECT_TRUE(Actor(600001)->HasEffect(344));
    EXPECT_FALSE(Actor(600002)->HasEffect(344));
    // Character id 0 stores no player name; the name card is kept.
    EXPECT_FALSE(CPlayerNameDictionary::GetInstance()->HasName(0));
    EXPECT_EQ(mode_.GetNameCards().GetName(600001), "Tam");
}

TEST(ActorAppearLayouts, NpcClassActorsKeepTheirSexOnlyInTheNewestVersions) {
    struct Case {
        uint16_t id;
        uint8_t objectType;
        // The sex expected when the packet's sex byte is 1. A 0 therefore means that the rule
        // dropped it, by layout, object type or job: type 6 with job 4 keeps it under 0x09FF but
        // loses it under 0x0915, and job 1002 loses it even under 0x09FF.
        int32_t job, sex;
    };
    const Case cases[] = {
        {0x09FF, 6, 4, 1}, {0x0915, 6, 4, 0}, {0x09FF, 6, 1002, 0}, {0x09FF, 12, 4, 1}, {0x09FE, 12, 4, 0},
        {0x09FE, 5, 4, 1}, {0x09FF, 5, 4, 0},  {0x09FD, 1, 4, 1},    {0x0914, 1, 4, 0},  {0x0915, 0, 4, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActorAppearSex(*FindActorAppearLayout(c.id), c.objectType, c.job, 1), c.sex)
            << std::hex << c.id << " type " << int{c.objectType};
}

TEST_F(ActorAppearTest, ReplayWalkersWithoutANameAndShortPacketsMakeNothing) {
    ActorAppearFields f = Monster(800001, 1002);
    f.name.clear();
    PackMove(f, 20, 20, 22, 20);
    const Bytes packet = BuildAppearPacket(0x09FD, f);
    // The flag is global, so it is raised for this one dispatch and lowered before the other
    // packets, which must be handled as live ones.
    ReplayPlaybackFlag = true;
    mode_.DispatchPacket(0x09FD, packet);
    ReplayPlaybackFlag = false;
    EXPECT_EQ(Actor(800001), nullptr);
    Bytes shortPacket = BuildAppearPacket(0x09FF, f);
    // 60 bytes is well below the 84 of the fixed part. The length byte is set to match, so the
    // packet is refused for missing fields and not for a length that disagrees with its size.
    shortPacket.resize(60);
    shortPacket[2] = 60;
    mode_.DispatchPacket(0x09FF, shortPacket);
    EXPECT_EQ(Actor(800001), nullptr);
    // Live, the same walker comes into view.
    Feed(packet);
    // The same bytes that made nothing during replay now make an actor, which shows that the
    // playback flag was the reason and not a malformed packet.
    EXPECT_NE(Actor(800001), nullptr);
}

}  // namespace

// A look with every field at its extreme asks for many files the data does
// not have (status sprites and their actions, each with a loader's text and
// the manager's report). Each cause opens its box once; every other failure
// goes to the log. A box was opened for every file.
TEST_F(ActorAppearTest, ExtremeLooksOpenOneBoxACauseAndLogTheRest) {
    ActorAppearFields f = PlayerAppearFields(7001, 8001, 40, 40, "Edge");
    // 0x7FFF is the largest value a signed 16-bit field can hold; the 32-bit fields below have
    // every bit set.
    f.job = f.head = f.accessoryBottom = f.accessoryTop = f.accessoryMid = 0x7FFF;
    f.headPalette = f.bodyPalette = f.robe = f.bodyStyle = f.headDirection = 0x7FFF;
    f.bodyState = f.healthState = 0x7FFF;
    f.weapon = f.shield = f.effectState = f.option = 0xFFFFFFFFu;
    // Boxes opened before this point are dropped, so the counts below belong to this look alone.
    boxes_.Clear();
    testing::internal::CaptureStderr();
    Feed(BuildAppearPacket(0x09FF, f));
    // Sixteen look changes follow the appearance, one for each type from 0 to 15, each with both
    // values at the largest signed 32-bit number.
    for (uint8_t type = 0; type < 16; ++type) {
        ByteWriter w;
        w.U16(0x01D7).U32(7001).U8(type).I32(0x7FFFFFFF).I32(0x7FFFFFFF);
        Feed(w.Take());
    }
    // Some frames are run before the capture ends, so that failures met while updating are counted
    // along with those met while handling the packets.
    for (int frame = 0; frame < 5; ++frame) mode_.OnUpdate();
    const std::string log = testing::internal::GetCapturedStderr();
    // The manager's report and the loaders' texts, by the file's extension.
    std::map<std::string, int> reportBoxes;
    std::set<std::string> loaderCauses;
    for (const auto& box : boxes_.Boxes()) {
        const std::string& text = box.text;
        // The extension runs from the last dot to the end of the text; a text without a dot gets
        // an empty one and forms a group of its own.
        const size_t dot = text.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : text.substr(dot);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the text begins with the manager's report.
        if (text.rfind("Resource File Loading fail\n", 0) == 0) {
            ++reportBoxes[extension];
        } else {
            const size_t colon = text.rfind(" : ");
            // The key is the text before the last " : " plus the extension, so "cause : a.spr" and
            // "cause : b.spr" both become "cause.spr" and the second insert fails. Without a
            // separator the whole text is used.
            EXPECT_TRUE(loaderCauses.insert(text.substr(0, colon) + extension).second) << text;
        }
    }
    // With no report box at all, the loop below would pass without checking anything.
    ASSERT_FALSE(reportBoxes.empty());
    for (const auto& [extension, count] : reportBoxes) EXPECT_EQ(count, 1) << extension;
    // Counts the manager's reports in the captured log. Each search starts one character past the
    // last match, so none is counted twice.
    size_t logged = 0;
    for (size_t at = log.find("Resource File Loading fail\n"); at != std::string::npos;
         at = log.find("Resource File Loading fail\n", at + 1))
        ++logged;
    EXPECT_GT(logged, 0u) << "the failures after the first of each cause are in the log";
}
