#pragma once
// The packed bitmap layout made by the client's own image tool. It starts with
// the signature below; the width and height are kept in a disguised size word
// and the colour bytes are split over two planes. Reader and writer share these
// rules.
//
//   offset 0   12 bytes  signature
//   offset 12  4 bytes   size word (see EncodePackedBmpSize)
//   offset 16  1 byte    depth code: 0 = 24 bits, 1 = 8 bits
//   8 bits:  entry count n (u32, 0 = 256); plane A: n x (blue, green);
//            plane B: n x (red, unused); then index rows, bottom row first,
//            each padded to a multiple of 4 bytes
//   24 bits: plane A: height rows of width x (blue, green); plane B: height
//            rows of width x red; top row first, rows not padded
#include <cstdint>

inline constexpr char kPackedBmpSignature[12] = {'Z', 'O', 'R', 'V', 'A', 'K', 'I', 'N', 'T', 'E', 'L', 'P'};
inline constexpr uint32_t kPackedBmpSizeKey = 0x6D2B79F5u;

// Size word: (width << 16 | (height + 1)), rotated left by 13 bits, XOR the key.
inline uint32_t EncodePackedBmpSize(uint32_t width, uint32_t height) {
    const uint32_t v = (width << 16) | ((height + 1) & 0xFFFFu);
    return ((v << 13) | (v >> 19)) ^ kPackedBmpSizeKey;
}

inline void DecodePackedBmpSize(uint32_t word, uint32_t& width, uint32_t& height) {
    const uint32_t x = word ^ kPackedBmpSizeKey;
    const uint32_t v = (x >> 13) | (x << 19);
    width = v >> 16;
    height = (v & 0xFFFFu) - 1;  // a stored 0 wraps to a huge height and is refused
}
