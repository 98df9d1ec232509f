/*
 * Compares MD5Init, MD5Update and MD5Final with fixed digests. Digest takes a byte vector through
 * the three calls in that order, whole or in pieces, and Hex turns the 16 result bytes into text
 * to compare. The tests vary the message, its length and the way it is split, and check that
 * updates without a positive length leave the context alone.
 */
#include "network/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Hex(const uint8_t* bytes, size_t n) {
    std::string s;
    // Two digits and the terminating zero; a byte such as 0x0c keeps its leading zero and gives
    // "0c".
    char buf[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof(buf), "%02x", bytes[i]);
        s += buf;
    }
    return s;
}

// Digest of `data`, added in pieces of the given sizes (cycled), or whole.
std::string Digest(const std::vector<uint8_t>& data, const std::vector<int>& pieces = {}) {
    MD5Context ctx;
    MD5Init(&ctx);
    if (pieces.empty()) {
        MD5Update(&ctx, data.data(), static_cast<int32_t>(data.size()));
    } else {
        size_t at = 0;
        // Runs until the bytes are used up, not the sizes. At least one size must be nonzero, or
        // `at` would stand still and the loop never end.
        for (size_t i = 0; at < data.size(); ++i) {
            // The last piece is cut to what is left: 700 bytes in pieces of 7, 120 and 3 end with
            // 7 and then 43 of the 120.
            size_t n = std::min<size_t>(static_cast<size_t>(pieces[i % pieces.size()]), data.size() - at);
            MD5Update(&ctx, data.data() + at, static_cast<int32_t>(n));
            at += n;
        }
    }
    uint8_t out[16];
    MD5Final(&ctx, out);
    return Hex(out, 16);
}

std::vector<uint8_t> BytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i);
    return v;
}

TEST(MD5, ReferenceSuite) {
    const struct {
        const char* message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digest(BytesOf(c.message)), c.digest) << c.message;
}

// Lengths around the block (64) and the padding (56) boundaries.
TEST(MD5, LengthsAroundBlockAndPadBoundaries) {
    // The padding adds one byte and an 8-byte length: 55 + 1 + 8 fills one block of 64 exactly,
    // while 56 needs a second. 119 and 120 are the same edge one block later.
    const struct {
        size_t length;
        const char* digest;
    } cases[] = {
        {55, "6912ee65fff2d9f9ce2508cddf8bcda0"},  {56, "51fdd1acda72405dfdfa03fcb85896d7"},
        {63, "48a6295221902e8e0938f773a7185e72"},  {64, "b2d3f56bc197fd985d5965079b5e7148"},
        {65, "8bd7053801c768420faf816fadba971c"},  {119, "1c772251899a7ff007400b888d6b2042"},
        {120, "b7ba1efc6022e9ed272f00b8831e26e6"}, {128, "37eff01866ba3f538421b30b7cbefcac"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digest(Pattern(c.length)), c.digest) << c.length;
}

TEST(MD5, PiecewiseUpdatesMatchOneUpdate) {
    const std::vector<uint8_t> data = Pattern(700);
    const std::string whole = "49344cf669d6486c8a0ee1426e72f10a";
    ASSERT_EQ(Digest(data), whole);
    const std::vector<std::vector<int>> splits = {{1}, {63}, {64}, {65}, {1, 63, 64, 65}, {7, 120, 3}, {56, 8}};
    for (const auto& split : splits) EXPECT_EQ(Digest(data, split), whole) << split[0];
}

TEST(MD5, EmptyOrNegativeUpdateChangesNothing) {
    MD5Context ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, "abc", 3);
    // A copy with three bytes pending, so the comparison also covers the buffered bytes and the
    // count.
    MD5Context before = ctx;
    MD5Update(&ctx, "xyz", 0);
    MD5Update(&ctx, "xyz", -5);
    EXPECT_EQ(0, std::memcmp(&before, &ctx, sizeof(ctx)));
    uint8_t out[16];
    MD5Final(&ctx, out);
    EXPECT_EQ(Hex(out, 16), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
