/*
 * Checks the packet length table, first the shared one as a whole and by sample ids, then how Add
 * treats ids on a table of its own. An entry holds a length, a minimum and an extra value, which
 * GetLength and GetExtra turn into answers for known and unknown ids alike.
 */
#include "network/packetlengthtable.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

TEST(PacketLengthTable, HoldsEveryIdByRange) {
    const CPacketLengthTable& table = PacketLengthTable();
    EXPECT_EQ(table.Size(), 1535u);
    std::map<int, int> perHundred;  // id >> 8 -> count
    for (const auto& [id, entry] : table.Entries()) {
        ++perHundred[id >> 8];
        // A length of -1 marks a packet that carries its own length, so its minimum must cover the
        // 4 bytes of id and length field.
        if (entry.length == -1) {
            EXPECT_GE(entry.minimum, 4) << std::hex << id;
        } else {
            EXPECT_GE(entry.length, 2) << std::hex << id;
            EXPECT_EQ(entry.length, entry.minimum) << std::hex << id;
        }
    }
    // The counts add up to the 1535 above. Ranges without ids, such as 0x05, must be absent from
    // the map for it to be equal.
    const std::map<int, int> expected = {{0x00, 154}, {0x01, 254}, {0x02, 230}, {0x03, 16},  {0x04, 19},
                                         {0x07, 40},  {0x08, 222}, {0x09, 252}, {0x0A, 240}, {0x0B, 108}};
    EXPECT_EQ(perHundred, expected);
}

TEST(PacketLengthTable, SpecialAndSampleEntries) {
    const CPacketLengthTable& table = PacketLengthTable();
    using P = std::pair<int, int>;
    const struct {
        int id;
        // First 1 for a fixed length, 0 for a variable one with its minimum second, -1 for an id
        // without an entry.
        P length;
        int record;
    } cases[] = {
        {0x0064, P(1, 55), 0},    {0x0069, P(0, 47), 0},    {0x0073, P(1, 11), 1},    {0x0075, P(0, 11), 1},
        {0x007D, P(1, 2), 0},     {0x0821, P(1, 2), 0},     {0x0B12, P(1, 2), -1},    {0x0B1C, P(1, 2), 0},
        {0x0B36, P(0, 14), 1},    {0x09C5, P(1, 1042), 0},  {0x085A, P(1, 2), 0},     {0x08AD, P(1, 2), 0},
        {0x0917, P(1, 2), 0},     {0x096A, P(1, 2), 0},     {0x035C, P(1, 2), 0},     {0x03DE, P(1, 18), 0},
        {0x044B, P(1, 2), 0},     {0x07D7, P(1, 8), 0},     {0x07FE, P(1, 26), 1},    {0x0B72, P(1, 4), 0},
        {0x0A00, P(1, 269), 1},   {0x0AFF, P(0, 8), 1},     {0x01FF, P(1, 10), 1},    {0x0282, P(1, 284), 1},
        // Not in the table: framed by the length field, sized 4.
        {0x02BF, P(-1, 4), 0},    {0x02C0, P(-1, 4), 0},    {0x0000, P(-1, 4), 0},    {0x0063, P(-1, 4), 0},
        {0x008F, P(-1, 4), 0},    {0x0B73, P(-1, 4), 0},    {0xFFFF, P(-1, 4), 0},    {-1, P(-1, 4), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.GetLength(c.id), c.length) << std::hex << c.id;
        EXPECT_EQ(table.GetExtra(c.id), c.record) << std::hex << c.id;
    }
}

TEST(PacketLengthTable, AddKeepsTheFirstEntry) {
    CPacketLengthTable table;
    // A new table already has entries, so sizes are compared with this count.
    const size_t before = table.Size();
    // Ignored: 0x0821 already has length 2.
    table.Add(0x0821, 102, 102, 0);
    EXPECT_EQ(table.GetLength(0x0821), std::make_pair(1, 2));
    table.Add(0x7000, -1, 6, 1);
    table.Add(0x7000, 10, 10, 0);
    // Stored and counted in the size, yet GetLength answers as for an unknown id.
    table.Add(0x7001, -5, 0, 0);
    EXPECT_EQ(table.Size(), before + 2);
    EXPECT_EQ(table.GetLength(0x7000), std::make_pair(0, 6));
    EXPECT_EQ(table.GetExtra(0x7000), 1);
    EXPECT_EQ(table.GetLength(0x7001), std::make_pair(-1, 4));  // a stored length below -1
}

}  // namespace
