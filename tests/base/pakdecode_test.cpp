/*
 * Checks the decoding of data that is handled in 8-byte blocks, each of which is put through a
 * cipher round, unshuffled or copied. The map tests decode numbered blocks, let Classify work out
 * from the output which treatment each block got, and compare the positions with expected sets.
 * The others check the round and the shuffle by themselves, the rules that depend on the digit
 * count, unusual lengths and null pointers, and that the decoder undoes the test writer's
 * encoding.
 */
#include "base/pakdecode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "base/pakformat.h"
#include "support/archive_writer.h"

namespace {

std::vector<uint8_t> NumberedBlocks(uint32_t blocks) {
    std::vector<uint8_t> v(blocks * 8);
    // Since 37 is odd, the bytes go through all 256 values before they repeat, so the bytes of a
    // block differ and a move shows. The first block is 11, 48, 85, 122, 159, 196, 233, 14.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

enum class Seen { Round, Copy, Shuffle };

// What the decoder did to each block, told apart by its output.
std::vector<Seen> Classify(const std::vector<uint8_t>& src, const std::vector<uint8_t>& dst) {
    std::vector<Seen> out;
    // The division leaves out a trailing partial block.
    for (size_t i = 0; i < src.size() / 8; ++i) {
        uint8_t round[8], unshuffled[8];
        DesRoundDecode(&src[i * 8], round);
        UnshuffleBlock(&src[i * 8], unshuffled);
        // The first match wins if two treatments give the same bytes. A block that matches none
        // fails the test and adds no entry, which moves the later ones down by one.
        if (std::memcmp(&dst[i * 8], round, 8) == 0)
            out.push_back(Seen::Round);
        else if (std::memcmp(&dst[i * 8], &src[i * 8], 8) == 0)
            out.push_back(Seen::Copy);
        else if (std::memcmp(&dst[i * 8], unshuffled, 8) == 0)
            out.push_back(Seen::Shuffle);
        else
            ADD_FAILURE() << "block " << i << " is none of the three";
    }
    return out;
}

std::set<size_t> Where(const std::vector<Seen>& seen, Seen kind) {
    std::set<size_t> s;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] == kind) s.insert(i);
    return s;
}

// Both ends are included, so Range(0, 59) holds 60 blocks.
std::set<size_t> Range(size_t from, size_t to) {
    std::set<size_t> s;
    for (size_t i = from; i <= to; ++i) s.insert(i);
    return s;
}

}  // namespace

TEST(PakDecode, RoundIsItsOwnInverseAndMatchesKnownValue) {
    const uint8_t plain[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    uint8_t once[8], twice[8];
    DesRoundDecode(plain, once);
    DesRoundDecode(once, twice);
    EXPECT_EQ(std::memcmp(plain, twice, 8), 0);
    // One round of the standard cipher's tables with a zero round key.
    const uint8_t expected[8] = {0x51, 0x76, 0x05, 0x76, 0x98, 0xEA, 0xD9, 0xEB};
    EXPECT_EQ(std::memcmp(once, expected, 8), 0);
    const uint8_t zero[8] = {};
    const uint8_t zeroExpected[8] = {0x04, 0x04, 0x01, 0x55, 0x55, 0x01, 0x54, 0x55};
    DesRoundDecode(zero, once);
    EXPECT_EQ(std::memcmp(once, zeroExpected, 8), 0);
    auto blocks = NumberedBlocks(64);
    for (size_t i = 0; i < 64; ++i) {
        DesRoundDecode(&blocks[i * 8], once);
        DesRoundDecode(once, twice);
        EXPECT_EQ(std::memcmp(&blocks[i * 8], twice, 8), 0);
    }
}

TEST(PakDecode, ShuffleAndSubstitution) {
    // The substitution exchanges pairs: it is its own inverse and moves only
    // the values it names.
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(pakformat::Substitute(pakformat::Substitute(static_cast<uint8_t>(v))), v);
    EXPECT_EQ(pakformat::Substitute(0x2B), 0x00);
    EXPECT_EQ(pakformat::Substitute(0x41), 0x41);
    // The letters are 0x61 to 0x67 and the last byte is 0, so the 0x2B expected in the output can
    // only come from the substitution, which exchanges 0x00 and 0x2B.
    const uint8_t block[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x00};
    uint8_t shuffled[8], back[8];
    ShuffleBlock(block, shuffled);
    UnshuffleBlock(shuffled, back);
    EXPECT_EQ(std::memcmp(block, back, 8), 0);
    EXPECT_EQ(shuffled[7], 0x2B);
}

TEST(PakDecode, MixedBlockMapsForTheDigitCases) {
    struct Case {
        int32_t digits;
        std::set<size_t> round, shuffle;
    };
    std::set<size_t> round3 = Range(0, 20);
    // Past the leading 20 blocks, multiples of 4 get the round. Block 20 is one of them, so the
    // range above ends at 20.
    for (size_t b : {24, 28, 32, 36, 40, 44, 48, 52, 56}) round3.insert(b);
    std::set<size_t> round5 = Range(0, 19);
    // Here the step is 14, and 20 is no multiple of it, so the range ends at 19.
    for (size_t b : {28, 42, 56}) round5.insert(b);
    // The shuffle sets follow from counting the blocks after the leading ones that do not get the
    // round: the 8th is shuffled, then every 7th. With 3 digits, 21, 22, 23, 25, 26, 27 and 29 are
    // copied and 30 is shuffled; then come 39, 49 and 58.
    const Case cases[] = {
        {1, Range(0, 59), {}},
        {2, Range(0, 59), {}},
        {3, round3, {30, 39, 49, 58}},
        {5, round5, {27, 35, 43, 50, 58}},
    };
    const auto src = NumberedBlocks(60);
    for (const Case& c : cases) {
        std::vector<uint8_t> dst(src.size());
        uint32_t len = 0;
        ASSERT_TRUE(DecodeMixedBlocks(src.data(), 480, dst.data(), &len, c.digits));
        EXPECT_EQ(len, 480u);
        auto seen = Classify(src, dst);
        EXPECT_EQ(Where(seen, Seen::Round), c.round) << "digits " << c.digits;
        EXPECT_EQ(Where(seen, Seen::Shuffle), c.shuffle) << "digits " << c.digits;
    }
}

TEST(PakDecode, CycleAndDigitRules) {
    // A cycle of 1 makes every block a multiple of it, which is why the map for 2 digits above has
    // the round everywhere.
    EXPECT_EQ(pakformat::MixedCycle(2), 1u);
    EXPECT_EQ(pakformat::MixedCycle(4), 5u);
    EXPECT_EQ(pakformat::MixedCycle(6), 15u);
    EXPECT_EQ(pakformat::MixedCycle(7), 22u);
    // Zero still counts as one digit, and the largest 32-bit value has ten.
    EXPECT_EQ(pakformat::DecimalDigits(0), 1);
    EXPECT_EQ(pakformat::DecimalDigits(9), 1);
    EXPECT_EQ(pakformat::DecimalDigits(10), 2);
    EXPECT_EQ(pakformat::DecimalDigits(4294967295u), 10);
}

TEST(PakDecode, LeadingBlocks) {
    for (uint32_t blocks : {3u, 25u}) {
        const auto src = NumberedBlocks(blocks);
        std::vector<uint8_t> dst(src.size());
        uint32_t len = 0;
        ASSERT_TRUE(DecodeLeadingBlocks(src.data(), blocks * 8, dst.data(), &len));
        auto seen = Classify(src, dst);
        EXPECT_EQ(Where(seen, Seen::Round), Range(0, std::min(blocks, 20u) - 1));
        // With 25 blocks, 0 to 19 get the round and 5 are copied. The comparison keeps the
        // unsigned subtraction from wrapping when there are only 3.
        EXPECT_EQ(Where(seen, Seen::Copy).size(), blocks > 20 ? blocks - 20 : 0);
    }
}

TEST(PakDecode, EmptyPartialAndNullInputs) {
    uint8_t src[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    uint8_t dst[12] = {};
    // Starts at 99 to show that the length is written even for empty input.
    uint32_t len = 99;
    EXPECT_TRUE(DecodeMixedBlocks(src, 0, dst, &len, 1));
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(dst[0], 0);
    EXPECT_FALSE(DecodeMixedBlocks(nullptr, 8, dst, &len, 1));
    EXPECT_FALSE(DecodeMixedBlocks(src, 8, nullptr, &len, 1));
    EXPECT_FALSE(DecodeMixedBlocks(src, 8, dst, nullptr, 1));
    // A trailing partial block is copied, never read or written past the length.
    EXPECT_TRUE(DecodeMixedBlocks(src, 12, dst, &len, 1));
    EXPECT_EQ(std::memcmp(src + 8, dst + 8, 4), 0);
}

TEST(PakDecode, WriterEncodingRoundTrips) {
    std::string plain;
    // The 800 bytes are exactly 100 blocks, so the part after the leading 20 is long enough for
    // several cycles.
    for (int i = 0; i < 800; ++i) plain.push_back(static_cast<char>(i * 7));
    for (int32_t digits : {1, 3, 4, 5, 6, 7, 9}) {
        // Both directions must be given the same digit count, because it decides which blocks get
        // which treatment.
        std::string enc = EncodeMixedBlocks(plain, digits);
        std::string dec(plain.size(), '\0');
        uint32_t len = 0;
        DecodeMixedBlocks(reinterpret_cast<const uint8_t*>(enc.data()), 800, reinterpret_cast<uint8_t*>(dec.data()),
                          &len, digits);
        EXPECT_EQ(dec, plain) << digits;
    }
}
