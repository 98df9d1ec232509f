#pragma once
// Palette conversion shared by the sprite and palette readers and the sprite
// texture cache.
#include <cstddef>
#include <cstdint>

// Converts `count` four-byte entries (red, green, blue, reserved) into 32-bit
// slots holding A1R5G5B5 colours; magenta (R >= 254, G <= 3, B >= 254) becomes
// the transparent value 0x0421.
void ConvertPaletteTo16Bit(uint32_t* dst, const uint8_t* src, size_t count);
