#pragma once
// Undoing the block transform of archive entries and layout-1 table names.
// Blocks are 8 bytes; a trailing partial block is copied unchanged.
#include <cstdint>

// One DES round with a zero round key; applying it twice gives the block back.
void DesRoundDecode(const uint8_t src[8], uint8_t dst[8]);

// Mixed mode: the leading blocks and every cycle-th block through the round,
// and one in a few of the others shuffled. False (nothing written) when a
// buffer is null.
bool DecodeMixedBlocks(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* lengthOut, int32_t digits);

// Leading-blocks mode: the first blocks through the round, the rest copied.
// Always true; the buffers are the caller's and must be given.
bool DecodeLeadingBlocks(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* lengthOut);

// The shuffle of mixed mode and its inverse (used by archive writers).
void UnshuffleBlock(const uint8_t src[8], uint8_t dst[8]);
void ShuffleBlock(const uint8_t src[8], uint8_t dst[8]);
