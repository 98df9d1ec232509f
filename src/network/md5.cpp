/*
 * Computes an MD5 digest incrementally. MD5Init sets the start state, MD5Update feeds whole
 * 64-byte blocks to MD5Transform and keeps the rest in the context buffer, and MD5Final pads
 * through MD5Update before writing out the state. The bit count doubles as the buffer's fill
 * level, so no separate index is stored.
 */
#include "network/md5.h"

#include <cstring>

namespace {

constexpr uint32_t kInit[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// Per step: the additive constant (the integer part of 2^32 * |sin(i + 1)|).
constexpr uint32_t kSine[64] = {
    0xd76aa478u, 0xe8c7b756u, 0x242070dbu, 0xc1bdceeeu, 0xf57c0fafu, 0x4787c62au, 0xa8304613u, 0xfd469501u,
    0x698098d8u, 0x8b44f7afu, 0xffff5bb1u, 0x895cd7beu, 0x6b901122u, 0xfd987193u, 0xa679438eu, 0x49b40821u,
    0xf61e2562u, 0xc040b340u, 0x265e5a51u, 0xe9b6c7aau, 0xd62f105du, 0x02441453u, 0xd8a1e681u, 0xe7d3fbc8u,
    0x21e1cde6u, 0xc33707d6u, 0xf4d50d87u, 0x455a14edu, 0xa9e3e905u, 0xfcefa3f8u, 0x676f02d9u, 0x8d2a4c8au,
    0xfffa3942u, 0x8771f681u, 0x6d9d6122u, 0xfde5380cu, 0xa4beea44u, 0x4bdecfa9u, 0xf6bb4b60u, 0xbebfbc70u,
    0x289b7ec6u, 0xeaa127fau, 0xd4ef3085u, 0x04881d05u, 0xd9d4d039u, 0xe6db99e5u, 0x1fa27cf8u, 0xc4ac5665u,
    0xf4292244u, 0x432aff97u, 0xab9423a7u, 0xfc93a039u, 0x655b59c3u, 0x8f0ccc92u, 0xffeff47du, 0x85845dd1u,
    0x6fa87e4fu, 0xfe2ce6e0u, 0xa3014314u, 0x4e0811a1u, 0xf7537e82u, 0xbd3af235u, 0x2ad7d2bbu, 0xeb86d391u,
};

// Rotation amounts: four per pass, repeated four times within the pass.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be 1 to 31; the shift by 32 that n = 0 would need is undefined.
inline uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void MD5Init(MD5Context* context) {
    context->bits[0] = context->bits[1] = 0;
    std::memcpy(context->state, kInit, sizeof(kInit));
}

void MD5Transform(MD5Context* context, const uint8_t block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        const uint8_t* p = block + 4 * i;
        // Assembled byte by byte, so the word is little-endian on any host and the block needs no
        // alignment: 01 02 03 04 gives 0x04030201.
        x[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    uint32_t a = context->state[0], b = context->state[1], c = context->state[2], d = context->state[3];
    for (int i = 0; i < 64; ++i) {
        const int pass = i / 16;
        uint32_t f;
        int k;
        switch (pass) {
            case 0: f = (b & c) | (~b & d); k = i; break;
            // k picks the message word; each pass visits all 16 in another order. Here i = 16, 17,
            // 18 give 1, 6, 11.
            case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) & 15; break;
            case 2: f = b ^ c ^ d; k = (3 * i + 5) & 15; break;
            default: f = c ^ (b | ~d); k = (7 * i) & 15; break;
        }
        const uint32_t t = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + x[k], kShift[pass][i & 3]);
        a = t;
    }
    context->state[0] += a;
    context->state[1] += b;
    context->state[2] += c;
    context->state[3] += d;
}

void MD5Update(MD5Context* context, const void* bytes, int32_t length) {
    if (length <= 0 || bytes == nullptr) return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    uint32_t n = static_cast<uint32_t>(length);
    // Must be read before the count is advanced below.
    uint32_t buffered = (context->bits[0] >> 3) & 63;

    const uint32_t low = context->bits[0] + (n << 3);
    // A wrapped sum is smaller than the old value, which signals the carry; n >> 29 then adds the
    // bits that n << 3 pushed out.
    if (low < context->bits[0]) ++context->bits[1];
    context->bits[0] = low;
    context->bits[1] += n >> 29;

    if (buffered > 0) {
        const uint32_t room = 64 - buffered;
        const uint32_t take = n < room ? n : room;
        std::memcpy(context->buffer + buffered, in, take);
        if (take < room) return;
        MD5Transform(context, context->buffer);
        in += take;
        n -= take;
    }
    while (n >= 64) {
        MD5Transform(context, in);
        in += 64;
        n -= 64;
    }
    if (n > 0) std::memcpy(context->buffer, in, n);
}

void MD5Final(MD5Context* context, uint8_t digest[16]) {
    uint8_t count[8];
    // Saved first, because the padding also goes through MD5Update and changes the count.
    for (int i = 0; i < 8; ++i) count[i] = static_cast<uint8_t>(context->bits[i / 4] >> (8 * (i % 4)));

    static constexpr uint8_t kPad[64] = {0x80};
    const uint32_t buffered = (context->bits[0] >> 3) & 63;
    // Padding is 1 to 64 bytes and ends at offset 56 of a block: 3 buffered bytes take 53, while
    // 56 take 64 and spill into another block.
    const uint32_t padLength = ((55 - buffered) & 63) + 1;
    MD5Update(context, kPad, static_cast<int32_t>(padLength));
    // These 8 bytes complete the block, so the last transform runs here.
    MD5Update(context, count, 8);

    for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(context->state[i / 4] >> (8 * (i % 4)));
}
