#pragma once
// Decoders and job mappings that several packet families share.
#include <cstdint>

// A packed move of 6 bytes (bits taken from the high end of each byte):
// source cell, destination cell (10 bits each) and the sub-cell (4 bits each).
void DecodeMoveData(const uint8_t* packed, int32_t& sourceX, int32_t& sourceY, int32_t& destX, int32_t& destY,
                    int32_t& subX, int32_t& subY);
// A packed cell and direction of 3 bytes (the first half of a packed move
// with the direction in the low bits of the third byte).
void DecodeCellAndDirection(const uint8_t* packed, int32_t& x, int32_t& y, int32_t& direction);
// The job an advanced, baby or third job derives from; others unchanged.
int32_t GetBaseJobId(int32_t job);
bool IsParenOrStar(char ch);
