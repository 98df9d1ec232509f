/*
 * Undoes the archive's block transform on 8-byte blocks, using DES permutations and S-boxes that
 * are expanded into lookup tables at compile time. The mixed decoder asks pakformat::MixedBlockOp
 * what to do with each block in turn and sends it through the DES round, a plain copy or the
 * unshuffle. The leading-blocks decoder copies the whole run first and then rewrites its first
 * blocks with the round. Nothing is kept between calls, so each run must be decoded from its first
 * block.
 */
#include "base/pakdecode.h"

#include <array>
#include <cstring>

#include "base/pakformat.h"

namespace {

// The bit tables of the DES block cipher. Bit 1 is the most significant bit
// of the first byte.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};
// Inverse of kInitialPermutation: entry 1 there is 58, and entry 58 here is 1. DesRoundDecode
// relies on this to cancel itself when applied twice.
constexpr uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25,
};
constexpr uint8_t kPermutationP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};
// Indexed by box, then row, then column; MakeSpTables splits a 6-bit group into the last two.
constexpr uint8_t kSBoxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

// A 64-bit permutation as eight lookups, one per input byte.
using ByteTables = std::array<std::array<uint64_t, 256>, 8>;

// Each output bit comes from exactly one input bit, so the contribution of each input byte can be
// computed alone and the eight results ORed together. For kInitialPermutation, table[0] is 58:
// source 57 is byte 7, mask 0x40, so out[7][0x40] has just bit 63 set.
constexpr ByteTables MakeByteTables(const uint8_t (&table)[64]) {
    ByteTables out{};
    for (int pos = 0; pos < 8; ++pos)
        for (int value = 0; value < 256; ++value) {
            uint64_t bits = 0;
            for (int i = 0; i < 64; ++i) {
                const int source = table[i] - 1;  // 0-based input bit, 0 = most significant
                if (source / 8 != pos) continue;
                if (value & (0x80 >> (source % 8))) bits |= uint64_t{1} << (63 - i);
            }
            out[pos][value] = bits;
        }
    return out;
}

// S-box j and then P, for each 6-bit group value.
using SpTables = std::array<std::array<uint32_t, 64>, 8>;

constexpr SpTables MakeSpTables() {
    SpTables out{};
    for (int j = 0; j < 8; ++j)
        for (int v = 0; v < 64; ++v) {
            // The outer two bits of the group pick the row and the middle four the column. For j =
            // 0 and v = 37 (100101) that is row 3, column 2, which holds 8; shifted to the top it
            // is 0x80000000, and P moves that bit to 0x00800000.
            const int row = ((v >> 4) & 2) | (v & 1);
            const int col = (v >> 1) & 15;
            const uint32_t s = static_cast<uint32_t>(kSBoxes[j][row][col]) << (28 - 4 * j);
            uint32_t p = 0;
            for (int i = 0; i < 32; ++i)
                if (s & (0x80000000u >> (kPermutationP[i] - 1))) p |= 0x80000000u >> i;
            out[j][v] = p;
        }
    return out;
}

// Being constexpr, the tables are ready before any code runs, so decoding does not depend on the
// order of static initialisation.
constexpr ByteTables kIpTables = MakeByteTables(kInitialPermutation);
constexpr ByteTables kFpTables = MakeByteTables(kFinalPermutation);
constexpr SpTables kSpTables = MakeSpTables();

uint64_t Permute(const ByteTables& tables, const uint8_t* bytes) {
    uint64_t out = 0;
    for (int i = 0; i < 8; ++i) out |= tables[i][bytes[i]];
    return out;
}

// The test for 0 avoids a right shift by 32, which is undefined for a 32-bit value.
constexpr uint32_t RotateLeft(uint32_t x, unsigned n) { return n == 0 ? x : (x << n) | (x >> (32 - n)); }

// The round key is zero, so the expanded groups index the tables directly with no XOR. For j = 0
// the rotation by 31 brings bit 32 to the front, followed by bits 1 to 5. The boxes fill separate
// output bits, so OR joins them without loss.
uint32_t RoundFunction(uint32_t r) {
    uint32_t f = 0;
    // Expansion group j is R's bits 4j to 4j + 5 (1-based, wrapping at both ends).
    for (unsigned j = 0; j < 8; ++j) f |= kSpTables[j][(RotateLeft(r, (4 * j + 31) % 32) >> 26) & 63];
    return f;
}

// Copies the bytes after the last whole block: with length 21, whole is 16 and 5 bytes are copied.
// The offsets are the same in both buffers, which must not overlap here.
void CopyTail(const uint8_t* src, uint32_t length, uint8_t* dst) {
    const uint32_t whole = length - length % pakformat::kBlockSize;
    if (whole < length) std::memcpy(dst + whole, src + whole, length - whole);
}

}  // namespace

void DesRoundDecode(const uint8_t src[8], uint8_t dst[8]) {
    const uint64_t block = Permute(kIpTables, src);
    const uint32_t left = static_cast<uint32_t>(block >> 32);
    const uint32_t right = static_cast<uint32_t>(block);
    // Only the left half changes and the halves are not swapped. A second pass therefore sees the
    // same right half, computes the same round value and XORs it away.
    const uint32_t newLeft = left ^ RoundFunction(right);
    uint8_t joined[8];
    for (int i = 0; i < 4; ++i) {
        // The halves are written out most significant byte first, the bit order that the byte
        // tables expect.
        joined[i] = static_cast<uint8_t>(newLeft >> (24 - 8 * i));
        joined[4 + i] = static_cast<uint8_t>(right >> (24 - 8 * i));
    }
    const uint64_t out = Permute(kFpTables, joined);
    for (int i = 0; i < 8; ++i) dst[i] = static_cast<uint8_t>(out >> (56 - 8 * i));
}

void UnshuffleBlock(const uint8_t src[8], uint8_t dst[8]) {
    // Collecting the result in a local block lets src and dst be the same.
    uint8_t out[8];
    for (int i = 0; i < 7; ++i) out[i] = src[pakformat::kShuffleSource[i]];
    out[7] = pakformat::Substitute(src[7]);
    std::memcpy(dst, out, 8);
}

void ShuffleBlock(const uint8_t src[8], uint8_t dst[8]) {
    uint8_t out[8];
    // The index is on the destination side here and on the source side in UnshuffleBlock, which
    // makes the two inverse; Substitute undoes itself, so both call it alike.
    for (int i = 0; i < 7; ++i) out[pakformat::kShuffleSource[i]] = src[i];
    out[7] = pakformat::Substitute(src[7]);
    std::memcpy(dst, out, 8);
}

bool DecodeMixedBlocks(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* lengthOut, int32_t digits) {
    if (!src || !dst || !lengthOut) return false;
    *lengthOut = length;
    // The cycle is at least 1, so the modulo in MixedBlockOp never divides by zero. Fewer than 3
    // digits give cycle 1, which puts every block through the round.
    const uint32_t cycle = pakformat::MixedCycle(digits);
    const uint32_t blocks = length / pakformat::kBlockSize;
    uint32_t counter = 0;
    for (uint32_t i = 0; i < blocks; ++i) {
        const uint8_t* in = src + i * 8;
        uint8_t* out = dst + i * 8;
        // MixedBlockOp also advances counter, so it must be called once per block, in order. With
        // 5 digits the cycle is 14: blocks 0 to 19 take the round, 20 to 26 are copied, 27 is
        // shuffled, 28 takes the round, 29 to 34 are copied and 35 is shuffled.
        switch (pakformat::MixedBlockOp(i, cycle, counter)) {
            case pakformat::BlockOp::Round: DesRoundDecode(in, out); break;
            case pakformat::BlockOp::Copy: std::memcpy(out, in, 8); break;
            case pakformat::BlockOp::Shuffle: UnshuffleBlock(in, out); break;
        }
    }
    CopyTail(src, length, dst);
    return true;
}

bool DecodeLeadingBlocks(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* lengthOut) {
    *lengthOut = length;
    // This copy already places the later blocks and the partial tail, so the loop handles only the
    // leading ones. For 200 bytes, the first 160 are then decoded and the last 40 stay as copied.
    if (length) std::memmove(dst, src, length);
    const uint32_t blocks = length / pakformat::kBlockSize;
    for (uint32_t i = 0; i < blocks && i < pakformat::kLeadingBlocks; ++i) DesRoundDecode(src + i * 8, dst + i * 8);
    return true;
}
