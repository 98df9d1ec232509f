// Every appearance layout against its wire description: each packet is
// written field after field in the order the server sends them, without the
// offset tables, and the tables must read every field back (and no other).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "gamemode/actorappearlayouts.h"

namespace {

// A field in wire order, with the value written and what the reader gives.
void GoldenPut(const std::string& token, ByteWriter& w, ActorAppearFields& want) {
    // Fills position from the front and leaves the rest as it was. A three-byte "pos" therefore
    // expects the last three bytes at their default, which also catches a reader that copies six
    // bytes for a standing actor.
    const auto move = [&want](std::initializer_list<uint8_t> bytes) {
        int i = 0;
        for (uint8_t b : bytes) want.position[i++] = b;
    };
    // Each branch writes a value and records in `want` what the reader must return, mostly through
    // one nested assignment so the two cannot drift apart. Neighbouring words differ (speed 101,
    // bodyState 102, healthState 103), so an offset that slips by one field reads a wrong number.
    // The narrow forms need two values: 0x8104 must come back as 0xFFFF8104, and the 16-bit weapon
    // -107 as 0xFFFFFF95. "wpn16" also expects a shield of all ones, although its layouts carry no
    // such field.
    if (token == "type") w.U8(want.objectType = 6);
    else if (token == "aid") w.U32(want.actorId = 0x01020304);
    else if (token == "char") w.U32(want.charId = 0x0A0B0C0D);
    else if (token == "spd") w.I16(static_cast<int16_t>(want.speed = 101));
    else if (token == "bst") w.I16(static_cast<int16_t>(want.bodyState = 102));
    else if (token == "hst") w.I16(static_cast<int16_t>(want.healthState = 103));
    else if (token == "opt16") w.U16(0x8104), want.option = 0xFFFF8104u;  // widened with its sign
    else if (token == "opt32") w.U32(want.option = 0x00018104u);
    else if (token == "job") w.I16(static_cast<int16_t>(want.job = 105));
    else if (token == "head") w.I16(static_cast<int16_t>(want.head = 106));
    else if (token == "wpn16") w.I16(-107), want.weapon = 0xFFFFFF95u, want.shield = 0xFFFFFFFFu;
    else if (token == "wpn32") w.U32(want.weapon = 0x11223344u);
    else if (token == "shd") w.U32(want.shield = 0x55667788u);
    else if (token == "accb") w.I16(static_cast<int16_t>(want.accessoryBottom = 109));
    else if (token == "oldsh") w.I16(static_cast<int16_t>(want.oldShield = 110));
    else if (token == "mst") w.U32(want.moveStartTime = 0x0BADF00Du);
    else if (token == "acct") w.I16(static_cast<int16_t>(want.accessoryTop = 111));
    else if (token == "accm") w.I16(static_cast<int16_t>(want.accessoryMid = -112));
    else if (token == "hpal") w.I16(static_cast<int16_t>(want.headPalette = 113));
    else if (token == "bpal") w.I16(static_cast<int16_t>(want.bodyPalette = 114));
    else if (token == "hdir") w.I16(static_cast<int16_t>(want.headDirection = 115));
    else if (token == "robe") w.I16(static_cast<int16_t>(want.robe = 116));
    else if (token == "guild") w.U32(want.guildId = 0x00C0FFEEu);
    else if (token == "emb") w.I16(static_cast<int16_t>(want.emblemVersion = 118));
    else if (token == "emo") w.I16(static_cast<int16_t>(want.emotionMark = -119));
    else if (token == "eff16") w.U16(0x8120), want.effectState = 0xFFFF8120u;
    else if (token == "eff32") w.U32(want.effectState = 0x00028120u);
    else if (token == "mode") w.U8(static_cast<uint8_t>(want.modeFlag = 1));
    else if (token == "sex") w.U8(static_cast<uint8_t>(want.sexByte = 1));
    else if (token == "pos") w.U8(0x25).U8(0x87).U8(0x84), move({0x25, 0x87, 0x84});
    else if (token == "move") w.U8(0x25).U8(0x87).U8(0x82).U8(0x6C).U8(0x7A).U8(0x88), move({0x25, 0x87, 0x82, 0x6C, 0x7A, 0x88});
    else if (token == "xs") w.U8(static_cast<uint8_t>(want.xSize = 5));
    else if (token == "ys") w.U8(static_cast<uint8_t>(want.ySize = 6));
    else if (token == "st") w.U8(static_cast<uint8_t>(want.state = 2));
    else if (token == "jst") w.I16(static_cast<int16_t>(want.jobState = 121));
    else if (token == "bal") w.I16(static_cast<int16_t>(want.balloonStyle = 122));
    else if (token == "mhp") w.I32(want.maxHp = 123456);
    else if (token == "hp") w.I32(want.hp = -1);
    else if (token == "gm") w.U8(static_cast<uint8_t>(want.gaugeMark = 7));
    else if (token == "bsy") w.I16(static_cast<int16_t>(want.bodyStyle = 124));
    else ADD_FAILURE() << "unknown field " << token;
}

// Flattens the numeric fields so that one comparison covers them all and a mismatch shows up by
// its position in the list. int64_t holds signed and unsigned 32-bit values alike without change:
// an hp of -1 stays -1 and an option of 0xFFFF8104 stays positive. The name is not in here and is
// compared separately.
std::array<int64_t, 41> GoldenAll(const ActorAppearFields& f) {
    // A field added to ActorAppearFields goes unchecked until it is listed here and the array size
    // raised. Too many entries do not compile, while too few leave equal zeros at the end of both
    // arrays.
    return {f.objectType,  f.actorId,       f.charId,       f.speed,        f.bodyState,   f.healthState,
            f.option,      f.job,           f.head,         f.weapon,       f.shield,      f.accessoryBottom,
            f.oldShield,   f.moveStartTime, f.accessoryTop, f.accessoryMid, f.headPalette, f.bodyPalette,
            f.headDirection, f.robe,        f.guildId,      f.emblemVersion, f.emotionMark, f.effectState,
            f.modeFlag,    f.sexByte,       f.position[0],  f.position[1],  f.position[2], f.position[3],
            f.position[4], f.position[5],   f.xSize,        f.ySize,        f.state,       f.jobState,
            f.balloonStyle, f.maxHp,        f.hp,           f.gaugeMark,    f.bodyStyle};
}

// One packet as blank-separated tokens. GoldenPut knows each token except "len", which the test
// loop handles itself because its value depends on the finished packet.
struct GoldenCase {
    // Serves both as the first two bytes of the built packet and as the key that finds the layout
    // under test.
    uint16_t id;
    const char* wire;  // the fields after the packet id (and the length of variable packets)
};

// Joined to its neighbours as adjacent string literals, so the blanks at the ends of those
// literals matter. Without them "accb" and "acct" would merge into one token, which GoldenPut
// reports as unknown.
#define OLD_LOOKS "acct accm hpal bpal hdir"
// clang-format off
constexpr GoldenCase kGoldenCases[] = {
    {0x0078, "type aid spd bst hst opt16 job head wpn16 accb oldsh " OLD_LOOKS " guild emb emo eff16 mode sex pos xs ys st jst"},
    {0x0079, "aid spd bst hst opt16 job head wpn16 accb oldsh " OLD_LOOKS " guild emb emo eff16 mode sex pos xs ys jst"},
    {0x007B, "aid spd bst hst opt16 job head wpn16 accb mst oldsh " OLD_LOOKS " guild emb emo eff16 mode sex move xs ys jst"},
    {0x007C, "type aid spd bst hst opt16 head wpn16 accb job oldsh " OLD_LOOKS " mode sex pos xs ys jst"},
    {0x01D8, "aid spd bst hst opt16 job head wpn32 shd accb " OLD_LOOKS " guild emb emo eff16 mode sex pos xs ys st jst"},
    {0x01D9, "aid spd bst hst opt16 job head wpn32 shd accb " OLD_LOOKS " guild emb emo eff16 mode sex pos xs ys jst"},
    {0x01DA, "aid spd bst hst opt16 job head wpn32 shd accb mst " OLD_LOOKS " guild emb emo eff16 mode sex move xs ys jst"},
    {0x022A, "aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " guild emb emo eff32 mode sex pos xs ys st jst"},
    {0x022B, "aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " guild emb emo eff32 mode sex pos xs ys jst"},
    {0x022C, "type aid spd bst hst opt32 job head wpn32 shd accb mst " OLD_LOOKS " guild emb emo eff32 mode sex move xs ys jst"},
    {0x02EE, "aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " guild emb emo eff32 mode sex pos xs ys st jst bal"},
    {0x02ED, "aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " guild emb emo eff32 mode sex pos xs ys jst bal"},
    {0x0856, "len type aid spd bst hst opt32 job head wpn32 shd accb mst " OLD_LOOKS " robe guild emb emo eff32 mode sex move xs ys jst bal"},
    {0x02EC, "len type aid spd bst hst opt32 job head wpn32 shd accb mst " OLD_LOOKS " robe guild emb emo eff32 mode sex move xs ys jst bal"},
    {0x07F7, "len type aid spd bst hst opt32 job head wpn32 shd accb mst " OLD_LOOKS " robe guild emb emo eff32 mode sex move xs ys jst bal"},
    {0x0857, "len type aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys st jst bal"},
    {0x07F9, "len type aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys st jst bal"},
    {0x0858, "len type aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys jst bal"},
    {0x07F8, "len type aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys jst bal"},
    {0x090F, "len type aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys jst bal mhp hp gm"},
    {0x0915, "len type aid spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys st jst bal mhp hp gm"},
    {0x0914, "len type aid spd bst hst opt32 job head wpn32 shd accb mst " OLD_LOOKS " robe guild emb emo eff32 mode sex move xs ys jst bal mhp hp gm"},
    {0x09DB, "len type aid char spd bst hst opt32 job head wpn32 shd accb mst " OLD_LOOKS " robe guild emb emo eff32 mode sex move xs ys jst bal mhp hp gm"},
    {0x09DC, "len type aid char spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys jst bal mhp hp gm"},
    {0x09DD, "len type aid char spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys st jst bal mhp hp gm"},
    {0x09FD, "len type aid char spd bst hst opt32 job head wpn32 shd accb mst " OLD_LOOKS " robe guild emb emo eff32 mode sex move xs ys jst bal mhp hp gm bsy"},
    {0x09FE, "len type aid char spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys jst bal mhp hp gm bsy"},
    {0x09FF, "len type aid char spd bst hst opt32 job head wpn32 shd accb " OLD_LOOKS " robe guild emb emo eff32 mode sex pos xs ys st jst bal mhp hp gm bsy"},
};
// clang-format on
#undef OLD_LOOKS

// Builds each packet from its tokens, reads it back through the layout table and compares all
// fields. `want` and `got` both start from defaults, so a field that the wire lacks must come back
// untouched; a table entry that reads a field its packet does not have fails as well.
TEST(ActorAppearGolden, EveryLayoutReadsItsWireDescription) {
    // The loop below only visits ids listed here, so a layout added to the tables without a row
    // would pass unnoticed but for this count.
    ASSERT_EQ(ActorAppearLayouts().size(), std::size(kGoldenCases));
    for (const GoldenCase& c : kGoldenCases) {
        // Puts the packet id in hex on any failure inside this pass, as the checks themselves look
        // the same for each row.
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        const ActorAppearLayout* layout = FindActorAppearLayout(c.id);
        // The layout is dereferenced below, so a missing one has to stop the test here.
        ASSERT_NE(layout, nullptr);
        ByteWriter w;
        ActorAppearFields want;
        w.U16(c.id);
        std::istringstream fields(c.wire);
        std::string token;
        bool variable = false;
        while (fields >> token) {
            if (token == "len") {
                variable = true;
                // Although its value is not known yet, the length must take up its two bytes now,
                // or the fields after it would all sit two bytes too early.
                w.U16(0);  // patched below
            } else {
                GoldenPut(token, w, want);
            }
        }
        // Only variable packets carry a name, which runs to the end of the packet. For a fixed one
        // the reader has to leave the name empty.
        const std::string name = variable ? "Name" : "";
        want.name = name;
        std::vector<uint8_t> packet = w.Take();
        // The fixed part: the whole of a fixed packet, the name's start of a variable one.
        EXPECT_EQ(variable, layout->nameFrom >= 0);
        // Ties the table's size to the sum of the field widths. The tokens of 0x0078 add up to 55
        // bytes with the id, which must be its minimumSize; those of 0x09FF add up to 84, where
        // its name must start. The check comes before the name is appended, since the size would
        // no longer match afterwards.
        EXPECT_EQ(packet.size(), static_cast<size_t>(variable ? layout->nameFrom : layout->minimumSize));
        packet.insert(packet.end(), name.begin(), name.end());
        // Runs after the name is in, because the length counts it. One byte is enough: 0x09FF
        // gives 84 + 4 = 88, and the longest packet here, 0x09FD, gives 94, so the high byte stays
        // zero.
        if (variable) packet[2] = static_cast<uint8_t>(packet.size());
        ActorAppearFields got;
        ASSERT_TRUE(ReadActorAppearFields(*layout, packet, got));
        EXPECT_EQ(GoldenAll(got), GoldenAll(want));
        EXPECT_EQ(got.name, want.name);
    }
}

}  // namespace
