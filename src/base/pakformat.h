#pragma once
// The packed archive format's own constants. The archive reader and every
// tool that writes archives take them from here, so both always agree.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pakformat {

inline constexpr char kSignature[16] = "Zeriri ru Vazor";  // 15 characters and a zero byte
inline constexpr uint32_t kHeaderSize = 46;
inline constexpr uint32_t kTableOffsetField = 30;
inline constexpr uint32_t kCountBaseField = 34;
inline constexpr uint32_t kCountEndField = 38;
inline constexpr uint32_t kVersionField = 42;
// The entry count is count end - count base - this.
inline constexpr uint32_t kCountBias = 7;

// Layout-1 tables store the compressed size plus the real size plus the first
// addend, and the aligned size plus the second addend (modulo 2^32).
inline constexpr uint32_t kV1CompressedSizeAddend = 0x2E5B71A9u;
inline constexpr uint32_t kV1AlignedSizeAddend = 0x0A3C57E3u;

// Entry flags.
inline constexpr uint8_t kFlagCompressed = 1;
inline constexpr uint8_t kFlagMixed = 2;
inline constexpr uint8_t kFlagLeadingBlocks = 4;

inline constexpr uint32_t kBlockSize = 8;
// Blocks transformed at the start of every encoded run.
inline constexpr uint32_t kLeadingBlocks = 20;
// Mixed mode: copied blocks between shuffled ones (the first shuffle comes
// after this many, every later one after one fewer).
inline constexpr uint32_t kShuffleCounterLimit = 7;

// Shuffled blocks: decoded byte i (0 to 6) is stored byte kShuffleSource[i].
inline constexpr uint8_t kShuffleSource[7] = {3, 6, 0, 5, 1, 4, 2};
// Byte 7 of a shuffled block goes through this substitution: each pair of
// values is exchanged, every other value stays. It is its own inverse.
inline constexpr uint8_t kSubstitutionPairs[][2] = {
    {0x00, 0x2B}, {0x6C, 0x80}, {0x01, 0x68}, {0x48, 0x77}, {0x60, 0xFF}, {0xB9, 0xC0}, {0xFE, 0xEB},
};

// Byte 7 of a shuffled block, mapped through the substitution.
constexpr uint8_t Substitute(uint8_t value) {
    for (const auto& pair : kSubstitutionPairs) {
        if (value == pair[0]) return pair[1];
        if (value == pair[1]) return pair[0];
    }
    return value;
}

// Mixed mode: every cycle-th block (after the leading ones) goes through the
// round; the cycle follows from the decimal digits of the compressed size.
constexpr uint32_t MixedCycle(int32_t digits) {
    if (digits < 3) return 1;
    if (digits < 5) return static_cast<uint32_t>(digits) + 1;
    if (digits < 7) return static_cast<uint32_t>(digits) + 9;
    return static_cast<uint32_t>(digits) + 15;
}

// What mixed mode does to block i: through the round, copied, or shuffled.
// `counter` counts the blocks not sent through the round since the last
// shuffle; it starts at 0 for each run.
enum class BlockOp { Round, Copy, Shuffle };

constexpr BlockOp MixedBlockOp(uint32_t i, uint32_t cycle, uint32_t& counter) {
    if (i < kLeadingBlocks || i % cycle == 0) return BlockOp::Round;
    if (counter != kShuffleCounterLimit) {
        ++counter;
        return BlockOp::Copy;
    }
    counter = 1;
    return BlockOp::Shuffle;
}

// Layout-1 tables do not state an entry's encoding: names whose extension
// (from the last dot, any case) is ".gnd", ".gat", ".act" or ".str" take the
// leading-blocks mode, every other name the mixed mode.
constexpr bool UsesLeadingBlocks(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot != 4) return false;
    char ext[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char c = name[dot + 1 + static_cast<size_t>(i)];
        ext[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view e(ext, 3);
    return e == "gnd" || e == "gat" || e == "act" || e == "str";
}

// Decimal digits of a number (0 has one).
constexpr int32_t DecimalDigits(uint32_t value) {
    int32_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace pakformat
