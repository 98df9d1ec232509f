#pragma once
// The MD5 message digest, as a small incremental context: the login mode
// digests the server's login key together with the typed password.
#include <cstdint>

struct MD5Context {
    uint32_t bits[2];     // message length in bits, low word first (mod 2^64)
    uint32_t state[4];    // chaining words A, B, C, D
    uint8_t buffer[64];   // the current partial block
};

void MD5Init(MD5Context* context);
// Adds `length` bytes; a length of 0 or less adds nothing.
void MD5Update(MD5Context* context, const void* bytes, int32_t length);
// Pads, adds the bit count and writes the 16-byte digest. The context is left
// as it is; start a new digest with MD5Init.
void MD5Final(MD5Context* context, uint8_t digest[16]);
// The compression function over one 64-byte block at any address.
void MD5Transform(MD5Context* context, const uint8_t block[64]);
