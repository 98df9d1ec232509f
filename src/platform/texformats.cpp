/*
 * Builds the list afresh on each call, four 16-bit formats before two 32-bit ones; the masks run
 * red, green, blue, alpha, and an alpha mask of 0 marks a format without alpha.
 */
#include "platform/texformats.h"

#include "platform/d3dsurface.h"

namespace platform {

std::vector<DDPIXELFORMAT> EnumTextureFormats() {
    return {
        RgbPixelFormat(16, 0x7C00u, 0x03E0u, 0x001Fu, 0),        // X1R5G5B5
        RgbPixelFormat(16, 0x7C00u, 0x03E0u, 0x001Fu, 0x8000u),  // A1R5G5B5
        RgbPixelFormat(16, 0x0F00u, 0x00F0u, 0x000Fu, 0xF000u),  // A4R4G4B4
        RgbPixelFormat(16, 0xF800u, 0x07E0u, 0x001Fu, 0),        // R5G6B5
        RgbPixelFormat(32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0),  // X8R8G8B8
        ArgbPixelFormat(),                                        // A8R8G8B8
    };
}

}  // namespace platform
