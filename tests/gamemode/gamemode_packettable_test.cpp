// The packet id table as data: its ids by kind, the handler rows' argument
// layouts, and how the dispatcher reads them (short packets dropped, counts
// of short lists 0).
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "base/bytewriter.h"
#include "gamemode_fixture.h"

namespace gamemodetest {
namespace {

// The ids of the handler operations, as the protocol's table lists them.
constexpr uint16_t kExpectedHandlerIds[] = {
    0x0078, 0x0079, 0x007B, 0x007C, 0x0080, 0x0081, 0x0088, 0x008A, 0x008D, 0x0091, 0x009A, 0x009D,
    0x009E, 0x00A0, 0x00B0, 0x00BC, 0x00BD, 0x00C3, 0x00C7, 0x00CA, 0x00D1, 0x00DA, 0x00DB, 0x00E7,
    0x00EA, 0x00FB, 0x00FD, 0x0104, 0x0105, 0x0109, 0x010E, 0x0110, 0x0111, 0x0114, 0x0115, 0x0117,
    0x011A, 0x011F, 0x0133, 0x0135, 0x0136, 0x0137, 0x013B, 0x013D, 0x013E, 0x014C, 0x0154, 0x015A,
    0x0160, 0x0162, 0x0163, 0x0166, 0x016F, 0x0174, 0x017D, 0x0182, 0x0188, 0x018F, 0x0195, 0x0196,
    0x019A, 0x019B, 0x019E, 0x01A0, 0x01A3, 0x01A4, 0x01B6, 0x01C1, 0x01C3, 0x01C4, 0x01C5, 0x01C8,
    0x01C9, 0x01CD, 0x01CF, 0x01D0, 0x01D1, 0x01D2, 0x01D3, 0x01D4, 0x01D6, 0x01D7, 0x01D8, 0x01D9,
    0x01DA, 0x01DE, 0x01E1, 0x01E4, 0x01E6, 0x01EA, 0x01F3, 0x01F5, 0x01F8, 0x0201, 0x0205, 0x0206,
    0x0207, 0x0209, 0x020A, 0x020E, 0x0210, 0x0214, 0x0215, 0x021F, 0x0220, 0x0223, 0x022A, 0x022B,
    0x022C, 0x022E, 0x022F, 0x0230, 0x0239, 0x027A, 0x027B, 0x0284, 0x0287, 0x0289, 0x028A, 0x0291,
    0x0293, 0x0294, 0x0295, 0x0296, 0x0297, 0x0298, 0x0299, 0x029A, 0x029B, 0x029E, 0x02A2, 0x02B4,
    0x02B8, 0x02BB, 0x02C1, 0x02C2, 0x02C5, 0x02C9, 0x02CB, 0x02CC, 0x02CD, 0x02CE, 0x02D0, 0x02D1,
    0x02D2, 0x02D4, 0x02D5, 0x02D7, 0x02D9, 0x02DA, 0x02DC, 0x02E1, 0x02EB, 0x02EC, 0x02ED, 0x02EE,
    0x043D, 0x043E, 0x043F, 0x0440, 0x0442, 0x0446, 0x07D8, 0x07DB, 0x07E1, 0x07E2, 0x07E3, 0x07F6,
    0x07F7, 0x07F8, 0x07F9, 0x07FA, 0x07FB, 0x07FC, 0x07FD, 0x07FE, 0x0800, 0x0803, 0x0805, 0x0807,
    0x0809, 0x080A, 0x080B, 0x080F, 0x0810, 0x0812, 0x0813, 0x0814, 0x0816, 0x0818, 0x081A, 0x081B,
    0x081C, 0x081D, 0x081E, 0x081F, 0x0824, 0x0836, 0x0837, 0x0839, 0x083A, 0x0849, 0x084B, 0x0856,
    0x0857, 0x0858, 0x0859, 0x08B1, 0x08B3, 0x08B4, 0x08B6, 0x08C7, 0x08C8, 0x08CB, 0x08CD, 0x08CE,
    0x08CF, 0x08D2, 0x08D6, 0x08E2, 0x08FE, 0x08FF, 0x0901, 0x0906, 0x0908, 0x090F, 0x0914, 0x0915,
    0x096B, 0x096D, 0x096F, 0x0976, 0x0977, 0x097B, 0x097D, 0x097E, 0x097F, 0x0983, 0x0984, 0x0985,
    0x0988, 0x0989, 0x098A, 0x098E, 0x0990, 0x0991, 0x0992, 0x0993, 0x0994, 0x0995, 0x0996, 0x0997,
    0x0999, 0x099A, 0x099B, 0x099F, 0x09A6, 0x09A8, 0x09AA, 0x09AD, 0x09AF, 0x09B1, 0x09B2, 0x09B3,
    0x09B5, 0x09BB, 0x09BF, 0x09C1, 0x09C4, 0x09CA, 0x09CB, 0x09CD, 0x09D2, 0x09D3, 0x09DA, 0x09DB,
    0x09DC, 0x09DD, 0x09DF, 0x09E5, 0x09E6, 0x09E7, 0x09EB, 0x09ED, 0x09F0, 0x09F2, 0x09F4, 0x09F6,
    0x09F8, 0x09F9, 0x09FA, 0x09FC, 0x09FD, 0x09FE, 0x09FF, 0x0A02, 0x0A05, 0x0A07, 0x0A09, 0x0A0A,
    0x0A0B, 0x0A0C, 0x0A0D, 0x0A0F, 0x0A10, 0x0A11, 0x0A12, 0x0A15, 0x0A17, 0x0A1A, 0x0A1C, 0x0A1E,
    0x0A20, 0x0A22, 0x0A23, 0x0A24, 0x0A26, 0x0A27, 0x0A29, 0x0A2D, 0x0A2F, 0x0A30, 0x0A31, 0x0A33,
    0x0A36, 0x0A37, 0x0A38, 0x0A3A, 0x0A3B, 0x0A3F, 0x0A41, 0x0A43, 0x0A44, 0x0A47, 0x0A4A, 0x0A4B,
    0x0A4C, 0x0A4E, 0x0A50, 0x0A51, 0x0A53, 0x0A55, 0x0A57, 0x0A58, 0x0A59, 0x0A5B, 0x0A5D, 0x0A6A,
    0x0A6B, 0x0A6D, 0x0A6F, 0x0A7D, 0x0A7E, 0x0A81, 0x0A82, 0x0A83, 0x0A84, 0x0A85, 0x0A86, 0x0A87,
    0x0A89, 0x0A8A, 0x0A8D, 0x0A91, 0x0A93, 0x0A95, 0x0A96, 0x0A98, 0x0A9A, 0x0A9B, 0x0A9D, 0x0AA2,
    0x0AA5, 0x0AA6, 0x0AA7, 0x0AA8, 0x0AA9, 0x0AAB, 0x0AB2, 0x0AB4, 0x0AB7, 0x0AB8, 0x0AB9, 0x0ABD,
    0x0ABE, 0x0ABF, 0x0AC2, 0x0AC3, 0x0AC7, 0x0AC8, 0x0ACB, 0x0ACC, 0x0ADA, 0x0ADC, 0x0ADD, 0x0ADE,
    0x0ADF, 0x0AE1, 0x0AE2, 0x0AE4, 0x0AE5, 0x0AF0, 0x0AF5, 0x0AF6, 0x0AF7, 0x0AFA, 0x0AFB, 0x0AFD,
    0x0AFE, 0x0AFF, 0x0B03, 0x0B05, 0x0B08, 0x0B09, 0x0B0A, 0x0B0B, 0x0B0C, 0x0B0D, 0x0B13, 0x0B15,
    0x0B17, 0x0B18, 0x0B1A, 0x0B1B, 0x0B20, 0x0B27, 0x0B2B, 0x0B2D, 0x0B2E, 0x0B2F, 0x0B30, 0x0B31,
    0x0B33, 0x0B36, 0x0B47, 0x0B4E, 0x0B56, 0x0B69,
};

// Gives a table id's handler row for the tests to read. An id of another kind, or one with no row,
// still yields a usable reference: the kind check only records a failure, and an empty row with
// the name "" and no arguments stands in, so callers needn't test for null.
const GameHandlerRow& RowOf(uint16_t id) {
    const GamePacketEntry& entry = GetGamePacketEntry(id);
    EXPECT_EQ(entry.kind, GamePacketKind::Handler) << std::hex << id;
    // Static because the function returns a reference, which must outlive the call.
    static const GameHandlerRow none{0, "", {}};
    return entry.row ? *entry.row : none;
}

// A packet of `size` bytes whose byte i is i (the id left as given).
Bytes CountingPacket(uint16_t id, size_t size) {
    // The size must be at least 2, since the id is written over bytes 0 and 1 without a check.
    Bytes bytes(size);
    // A field's expected value follows from its offset: a uint32 at offset 2 covers 02 03 04 05
    // and reads 0x05040302. Values would repeat from offset 256 on, but the longest packet built
    // here has 153 bytes.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i);
    // The id goes in low byte first: 0x0A8D is stored as 8D 0A.
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
    return bytes;
}

// Walks the whole 16-bit id space once, tallying kinds and collecting the handler ids and names,
// then compares the tallies with fixed totals. Adding an id to the table or changing its kind
// means changing the totals here, and for handler ids the expected list too.
TEST(GamePacketTable, EveryIdOfTheProtocolHasItsKind) {
    // Indexed by the kind's numeric value, so each kind must stay below 5; a further kind needs a
    // larger array.
    int counts[5] = {};
    std::set<std::string> handlers;
    std::vector<uint16_t> handlerIds;
    // The counter is wider than an id on purpose: a uint16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        const GamePacketEntry& entry = GetGamePacketEntry(static_cast<uint16_t>(id));
        ++counts[static_cast<int>(entry.kind)];
        if (entry.kind == GamePacketKind::Handler) {
            // Fatal, because the next lines read through the pointer.
            ASSERT_NE(entry.row, nullptr);
            // The row repeats its own id, so a row attached to the wrong entry shows up here.
            EXPECT_EQ(entry.row->id, id);
            // Stored as std::string so that the set tells names apart by their text and not by
            // pointer.
            handlers.insert(entry.row->handler);
            handlerIds.push_back(static_cast<uint16_t>(id));
        }
    }
    EXPECT_EQ(counts[static_cast<int>(GamePacketKind::Handler)], 438);
    // 438 ids over 396 names leaves 42 ids that reuse a name already counted.
    EXPECT_EQ(handlers.size(), 396u);  // 0x0104 and 0x0AE4 share one, so do 0x01CD and 0x0442
    EXPECT_EQ(counts[static_cast<int>(GamePacketKind::Echo)], 84);
    EXPECT_EQ(counts[static_cast<int>(GamePacketKind::Ignored)], 40);
    EXPECT_EQ(counts[static_cast<int>(GamePacketKind::Inline)], 197);
    // The ids were gathered in ascending order, so the expected list must be ascending as well.
    // Passing both ends makes a difference in length fail too, where the three-iterator form could
    // read past the shorter list.
    EXPECT_TRUE(std::equal(handlerIds.begin(), handlerIds.end(), std::begin(kExpectedHandlerIds),
                           std::end(kExpectedHandlerIds)));
    // First and last ids of two runs, 0x085A to 0x0883 and 0x0917 to 0x0940. Each spans 42 ids,
    // which together make the 84 echo ids counted above.
    for (uint16_t id : {0x085A, 0x0883, 0x0917, 0x0940})
        EXPECT_EQ(GetGamePacketEntry(id).kind, GamePacketKind::Echo) << std::hex << id;
    // The neighbours just outside the two runs, which catch a range that is one too wide at either
    // end.
    for (uint16_t id : {0x0859, 0x0884, 0x0916, 0x0941})
        EXPECT_NE(GetGamePacketEntry(id).kind, GamePacketKind::Echo) << std::hex << id;
    // The map-entry family is done in place, its handlers joined by name.
    for (uint16_t id : {0x0073, 0x007F, 0x0092, 0x0093, 0x00B3, 0x018B, 0x01C7, 0x08AE, 0x0A78}) {
        EXPECT_EQ(GetGamePacketEntry(id).kind, GamePacketKind::Inline);
        EXPECT_NE(GetGamePacketEntry(id).routine, nullptr);
    }
    // These five are handler ids, so they have a row as well. Row and routine are separate fields:
    // the row describes the arguments, and its presence doesn't show that a routine is joined.
    for (uint16_t id : {0x0078, 0x0081, 0x02EB, 0x099B, 0x0AC7}) EXPECT_NE(GetGamePacketEntry(id).routine, nullptr);
    for (uint16_t id : {0x00D2, 0x00FA, 0x016C, 0x0150, 0x01A2, 0x01AA, 0x0AE7})
        EXPECT_NE(GetGamePacketEntry(id).routine, nullptr) << std::hex << id;
    EXPECT_NE(GetGamePacketEntry(0x0086).routine, nullptr);
    // The chat family: the dispatcher's own cases and the handlers joined by name.
    for (uint16_t id : {0x008E, 0x0097, 0x09DE, 0x017F, 0x01C2, 0x008D, 0x0109, 0x009A, 0x0AF7, 0x09DF, 0x00DB})
        EXPECT_NE(GetGamePacketEntry(id).routine, nullptr) << std::hex << id;
}

// Several ids may name one handler while their packets differ, so the layout belongs to the id's
// row and not to the handler. Each packet is read through its own row, and the arguments must come
// out in the same positions.
TEST(GamePacketTable, SharedHandlersReadEachIdsOwnLayout) {
    // 0x008A, 0x02E1 and 0x08C8 reach one operation; the last argument is
    // the constant 0 for the first two and the byte at 26 for the third.
    struct Case {
        uint16_t id;
        size_t size;
        // Expected values of arguments 4, 5 and 9, counted from 0. They are 64 bits wide so that
        // unsigned 32-bit and negative values both fit.
        int64_t fifth, sixth, last;
    };
    // The values follow from the offsets: bytes 18 to 21 are 12 13 14 15, giving 0x15141312. At 22
    // an int16 takes 16 17 and gives 0x1716, while a uint32 takes 16 17 18 19 and gives
    // 0x19181716.
    const Case cases[] = {
        {0x008A, 29, 0x15141312, 0x1716, 0},          // int16 at 22
        {0x02E1, 33, 0x15141312, 0x19181716, 0},      // uint32 at 22
        {0x08C8, 34, 0x15141312, 0x19181716, 26},     // byte at 26 last
    };
    for (const Case& c : cases) {
        const GameHandlerRow& row = RowOf(c.id);
        EXPECT_STREQ(row.handler, "RecvActorAction");
        const Bytes packet = CountingPacket(c.id, c.size);
        GamePacketArgs args;
        ASSERT_TRUE(ReadGamePacketArgs(row.args, packet, args)) << std::hex << c.id;
        // Fatal, since the checks below index up to argument 9.
        ASSERT_EQ(args.count, 10);
        EXPECT_EQ(args[0].value, 0x05040302);
        EXPECT_EQ(args[4].value, c.fifth);
        EXPECT_EQ(args[5].value, c.sixth);
        EXPECT_EQ(args[9].value, c.last) << std::hex << c.id;
    }
    // Layout selectors: 0 and 1.
    for (auto [id, selector] : {std::pair{0x013D, 0}, {0x0A27, 1}, {0x013E, 0}, {0x07FB, 1}}) {
        // Twelve bytes, of which 0 and 1 hold the id. For 0x0A27 they are 27 0A 02 to 0B, with no
        // byte equal to 1, so the selector expected below can't be a byte copied from the packet.
        const Bytes packet = CountingPacket(static_cast<uint16_t>(id), 12);
        GamePacketArgs args;
        ASSERT_TRUE(ReadGamePacketArgs(RowOf(static_cast<uint16_t>(id)).args, packet, args));
        ASSERT_EQ(args.count, 2);
        // The first argument is the whole packet, id included, so the handler finds its fields by
        // their packet offsets.
        EXPECT_EQ(args[0].bytes.size(), packet.size());
        EXPECT_EQ(args[1].value, selector) << std::hex << id;
    }
    // The ids of a pair reach the same handler, which leaves the selector to tell their layouts
    // apart.
    EXPECT_STREQ(RowOf(0x0A27).handler, RowOf(0x013D).handler);
    EXPECT_STREQ(RowOf(0x07FB).handler, RowOf(0x013E).handler);
}

// Covers the edges of the argument reader: a list with a remainder, an empty list, a packet one
// byte too short, a tail that runs to the end, and a negative field. One args object serves every
// read, so a successful read must replace what the last one left.
TEST(GamePacketTable, ListsCountWholeElementsAndShortPacketsAreDropped) {
    // 0x0A8D: (length - 17) / 63 elements, the remainder dropped.
    const GameHandlerRow& vending = RowOf(0x0A8D);
    GamePacketArgs args;
    // 153 bytes in all: 136 follow the fixed 17, and 136 / 63 is 2 with 10 left over.
    const Bytes two = CountingPacket(0x0A8D, 17 + 2 * 63 + 10);
    ASSERT_TRUE(ReadGamePacketArgs(vending.args, two, args));
    EXPECT_EQ(args[3].value, 2);
    // The byte argument still includes the 10 leftover bytes, 136 in all, so the element count and
    // not this size says how many elements to walk.
    EXPECT_EQ(args[5].bytes.size(), two.size() - 17);
    // Exactly the fixed part: an empty list is a valid packet, and one byte less is refused
    // further down.
    const Bytes none = CountingPacket(0x0A8D, 17);
    ASSERT_TRUE(ReadGamePacketArgs(vending.args, none, args));
    EXPECT_EQ(args[3].value, 0);
    // A list shorter than one element counts none.
    const GameHandlerRow& ids = RowOf(0x0B30);
    for (size_t size : {4u, 7u}) {
        // The packet is a temporary that is gone after this statement, so only the count is
        // examined afterwards. Where the byte argument itself is checked, the packet is a named
        // variable that outlives the check.
        ASSERT_TRUE(ReadGamePacketArgs(ids.args, CountingPacket(0x0B30, size), args));
        EXPECT_EQ(args[0].value, 0);
    }
    // Shorter than its fixed fields: dropped.
    EXPECT_FALSE(ReadGamePacketArgs(vending.args, CountingPacket(0x0A8D, 16), args));
    // The item change carries its cards and options to the packet's end.
    EXPECT_FALSE(ReadGamePacketArgs(RowOf(0x0AB9).args, CountingPacket(0x0AB9, 46), args));
    // 47 is the shortest length accepted. The tail starts at offset 6, so it has 47 - 6 = 41 bytes
    // and its first byte is 6.
    const Bytes item = CountingPacket(0x0AB9, 47);
    ASSERT_TRUE(ReadGamePacketArgs(RowOf(0x0AB9).args, item, args));
    EXPECT_EQ(args[2].bytes.size(), 41u);
    EXPECT_EQ(args[2].bytes[0], 6);
    // 0x0B05 reads as 0x0A89 and one field more; 0x0A55 is given nothing.
    EXPECT_EQ(RowOf(0x0B05).args.size(), RowOf(0x0A89).args.size() + 1);
    EXPECT_TRUE(RowOf(0x0A55).args.empty());
    // int16 fields are sign-extended.
    Bytes negative = CountingPacket(0x011A, 15);
    // FE FF at offset 4 is 0xFFFE, which is -2 as an int16; without sign extension it would read
    // 65534.
    negative[4] = 0xFE;
    negative[5] = 0xFF;
    ASSERT_TRUE(ReadGamePacketArgs(RowOf(0x011A).args, negative, args));
    EXPECT_EQ(args[1].value, -2);
}

// Being of the handler kind only shows that an id has its place in the table, so the routine is
// checked as well for each id listed.
TEST(GamePacketTable, NoticeWindowMailRouletteCaptchaAndAchievementIdsReachABuiltHandler) {
    // The server's notices and options, memorial dungeon, marks, windows,
    // rates, player and connection packets, mail, roulette, captcha and
    // achievements: every one is joined to a built operation. The item box
    // ids (0x0A4E, 0x0A50, 0x0AB4, 0x0AB7) wait for their boxes' windows.
    constexpr uint16_t kIds[] = {
        0x02C2, 0x0291, 0x09CD, 0x0215, 0x013B, 0x0205, 0x027A, 0x07F6, 0x027B, 0x020E, 0x0849, 0x09FC,
        0x07D8, 0x02D9, 0x02DA, 0x02C9, 0x02CB, 0x02CC, 0x02CD, 0x02CE, 0x02D5, 0x09B5, 0x01D4, 0x083A,
        0x0442, 0x0B4E, 0x0446, 0x0220, 0x021F, 0x081B, 0x0B20, 0x09F0, 0x0A7D, 0x0AC2, 0x09EB, 0x09F6,
        0x09F4, 0x09F2, 0x0A12, 0x0A51, 0x09E7, 0x09ED, 0x0A07, 0x0A1A, 0x0A1C, 0x0A1E, 0x0A20, 0x0A22,
        0x0A33, 0x0A6A, 0x0A6B, 0x0A58, 0x0A59, 0x0A5B, 0x0A53, 0x0A55, 0x0A6D, 0x0A5D, 0x0A57, 0x0A23,
        0x0A24, 0x0A26, 0x0A15, 0x0A02, 0x097F, 0x0AE2, 0x0AF0, 0x096D, 0x096F, 0x0AFB, 0x08D6, 0x0ABE,
        0x0ABF, 0x0AA2, 0x0A47, 0x0A4A, 0x01A0, 0x08B6, 0x08E2, 0x0A17, 0x0B17, 0x08CE, 0x0B2E, 0x0A6F,
        0x0ACC, 0x08CB, 0x0A95, 0x0AA8, 0x0ADC, 0x0B18, 0x0ADE, 0x0988, 0x019E, 0x01E4, 0x01F8, 0x08B4,
        0x01E6, 0x0AB8, 0x0A9D, 0x0AF5, 0x0B1B, 0x0A29, 0x0AC3, 0x096B,
    };
    // The checks don't stop the loop, so one run reports every id that fails, in hex.
    for (uint16_t id : kIds) {
        const GamePacketEntry& entry = GetGamePacketEntry(id);
        EXPECT_EQ(entry.kind, GamePacketKind::Handler) << std::hex << id;
        EXPECT_NE(entry.routine, nullptr) << std::hex << id;
    }
    // Names are compared for a few ids because kind and routine alone would still pass if two of
    // these rows were swapped.
    EXPECT_STREQ(RowOf(0x0446).handler, "RecvNpcMark");
    EXPECT_STREQ(RowOf(0x0220).handler, "RecvActorMark");
    EXPECT_STREQ(RowOf(0x021F).handler, "RecvRelationInfo");
}

// Pins ids to handler names, so renaming a handler or moving an id to another one has to be
// repeated here. Two ids, 0x0442 and 0x01CD, expect the same name, while 0x0AFB has a handler of
// its own.
TEST(GamePacketTable, RowsGoByTheNamesOfTheHandlersTheyReach) {
    const std::pair<uint16_t, const char*> rows[] = {
        {0x01A0, "RecvPetTamingResult"},     {0x01D4, "RecvNpcTextInput"},
        {0x02CB, "RecvDungeonReserved"},     {0x02CC, "RecvDungeonWaiting"},
        {0x02CD, "RecvDungeonInfo"},         {0x02CE, "RecvDungeonNotice"},
        {0x02D5, "RecvDungeonDisconnect"},   {0x0442, "RecvSpellList"},
        {0x01CD, "RecvSpellList"},           {0x083A, "RecvOpenStoreSearch"},
        {0x08B4, "RecvStartCollection"},     {0x08B6, "RecvCollectionResult"},
        {0x096B, "RecvIgnoredFlag"},         {0x096D, "RecvItemMergeList"},
        {0x096F, "RecvItemMergeResult"},     {0x097F, "RecvCartTypeChoice"},
        {0x0A53, "RecvCaptchaRegisterAccepted"}, {0x0A55, "RecvCaptchaRegistered"},
        {0x0A58, "RecvMacroDetectorStart"},  {0x0A59, "RecvMacroDetectorData"},
        {0x0A5B, "RecvMacroDetectorQuestion"}, {0x0A5D, "RecvMacroDetectorVerdict"},
        {0x0A6A, "RecvCaptchaPreviewStart"}, {0x0A6B, "RecvCaptchaPreviewData"},
        {0x0A6D, "RecvMacroReportCandidates"}, {0x0AA2, "RecvRefineMaterials"},
        {0x0AFB, "RecvSpellListWide"},       {0x0B20, "RecvShortcutSet"},
        {0x01C1, "RecvBillingInfo"},
    };
    for (const auto& [id, name] : rows) {
        // An id without a row compares as "" and fails here by name instead of crashing, and the
        // loop goes on to the next pair.
        EXPECT_STREQ(RowOf(id).handler, name) << std::hex << id;
        EXPECT_NE(GetGamePacketEntry(id).routine, nullptr) << std::hex << id;
    }
}

}  // namespace
}  // namespace gamemodetest
