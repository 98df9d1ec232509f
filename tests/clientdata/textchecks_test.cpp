// Display codes, typed-text checks and the skill and item list writers.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "base/bytereader.h"
#include "clientdata/clientdata.h"

// The code for zero is an empty string. A dash appears only from four digits on, so 999 has none,
// while 1005 becomes one image, the dash and then three images.
TEST(DisplayCode, DigitsThroughOnePermutationWithADashBeforeTheLastThree) {
    EXPECT_EQ(CClientData::MakeDisplayCode(0), "");
    EXPECT_EQ(CClientData::MakeDisplayCode(7).size(), 1u);
    EXPECT_EQ(CClientData::MakeDisplayCode(999).find('-'), std::string::npos);
    const std::string code = CClientData::MakeDisplayCode(1005);
    ASSERT_EQ(code.size(), 5u);
    EXPECT_EQ(code[1], '-');
    EXPECT_EQ(code[2], code[3]);  // the two zeros look alike
    // The largest 32-bit value has ten digits and still gets a single dash, which makes 11
    // characters.
    EXPECT_EQ(CClientData::MakeDisplayCode(4294967295u).size(), 11u);
    // Each digit has its own image.
    std::set<std::string> images;
    // Zero alone has no code, so its image is taken from the second character of the code for 10.
    // Ten different strings in the set mean that no two digits share an image.
    for (uint32_t d = 1; d <= 9; ++d) images.insert(CClientData::MakeDisplayCode(d));
    images.insert(CClientData::MakeDisplayCode(10).substr(1));
    EXPECT_EQ(images.size(), 10u);
}

TEST(TextChecks, NumbersWithCommasAndControlBytes) {
    // A null after means the text left by a refused check is not compared. In "1,000" the comma is
    // closed up and the freed place at the end becomes a space, so the length stays five.
    const struct {
        const char* text;
        bool ok;
        const char* after;
    } cases[] = {
        {"1,000", true, "1000 "},
        {"1,,000", false, nullptr},
        {"12a", false, nullptr},
        {" 5 0", true, " 5 0"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        // The check edits its argument in place, so each literal is first copied into a writable
        // buffer.
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_EQ(CClientData::CheckNumberText(text), c.ok) << c.text;
        if (c.after) {
            EXPECT_STREQ(text, c.after);
        }
    }
    EXPECT_TRUE(CClientData::HasControlChars("a\tb"));
    EXPECT_TRUE(CClientData::HasControlChars("a\x7f"));
    // Bytes from 0x80 up are negative where char is signed. They belong to double-byte names and
    // must not be taken for values below a space.
    EXPECT_FALSE(CClientData::HasControlChars("\x81\xad name"));
    int32_t flags = 0x41;
    EXPECT_EQ(CClientData::ClearBit0x40(&flags), &flags);
    EXPECT_EQ(flags, 1);
}

TEST(ListWriters, SkillRecordsOfThirtySevenBytesAndItemBlocks) {
    CSkillInfo first;
    first.id = 28;
    first.type = 16;
    first.level = 10;
    first.spCost = 40;
    first.range = 9;
    first.upgradable = 5;
    // Thirty letters are more than the 24-byte name field holds. Reading the field back gives 23,
    // because the last byte is never name text.
    first.name = std::string(30, 'H');
    CSkillInfo second;
    second.id = 0x1234;
    second.name = "Strike";
    std::vector<uint8_t> block;
    CClientData::WriteSkillListBlock(block, 271, {first, second});
    // A record is 2 + 4 + 2 + 2 + 2 + 24 + 1 = 37 bytes. Two of them and the 4-byte header give
    // the 78 that the length field repeats, so that length counts the header too.
    ASSERT_EQ(block.size(), 4u + 2 * 37);
    ByteReader r(block);
    EXPECT_EQ(r.U16(), 271);
    EXPECT_EQ(r.U16(), 78);
    EXPECT_EQ(r.U16(), 28);
    EXPECT_EQ(r.I32(), 16);
    EXPECT_EQ(r.U16(), 10);
    EXPECT_EQ(r.U16(), 40);
    EXPECT_EQ(r.U16(), 9);
    EXPECT_EQ(r.FixedString(24), std::string(23, 'H'));
    // The flag is written as 0 or 1: the 5 set above comes back as 1.
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.U16(), 0x1234);
    // Type, level, cost and range take 4 + 2 + 2 + 2 = 10 bytes between the id and the name.
    r.Skip(10);
    EXPECT_EQ(r.FixedString(24), "Strike");
    EXPECT_EQ(r.U8(), 0);

    ITEM_RECORD item;
    item.index = 7;
    item.count = 3;
    std::vector<uint8_t> one;
    item.WriteTlv(one);
    // Item blocks simply follow one another. With no header or count in front, an empty list gives
    // no bytes at all.
    EXPECT_EQ(CClientData::WriteItemListTlv({item, item}).size(), 2 * one.size());
    EXPECT_TRUE(CClientData::WriteItemListTlv({}).empty());
}
