/*
 * Packs palette entries into 16-bit colours with the top bit set: (255, 128, 0) becomes 0x8000 +
 * 31744 + 512 = 0xFE00.
 */
#include "3dlib/palette.h"

void ConvertPaletteTo16Bit(uint32_t* dst, const uint8_t* src, size_t count) {
    for (size_t i = 0; i < count; ++i, src += 4) {
        const uint32_t r = src[0], g = src[1], b = src[2];
        if (r >= 254 && g <= 3 && b >= 254)
            dst[i] = 0x0421;
        else
            dst[i] = 0x8000 + (r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3);
    }
}
