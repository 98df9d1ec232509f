#pragma once
// Embedded font files (EOT): a header naming the font, then the font itself,
// possibly XOR-obscured or compressed (the MicroType form, expanded in
// memory). The font embedding call of the client reads them here and hands
// the font to AddFontMemResourceEx.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Unexpandable: compressed data that does not expand to a font; FaceLoaded:
// the font's face (family and style) was added already, from this file or
// another.
enum class EotResult { Ok, Truncated, BadMagic, Unexpandable, BadSizes, FaceLoaded };

// The font data of an EOT file (de-obscured), or the reason it cannot be had.
EotResult ReadEmbeddedFont(std::span<const uint8_t> eot, std::vector<uint8_t>& fontData);

// Loads an EOT file's font for this process only (as AddFontMemResourceEx);
// null when the file is no usable EOT, its face is loaded already or its font
// cannot be read. `count` gets the number of faces.
void* AddEmbeddedFontResource(std::span<const uint8_t> eot, uint32_t* count, EotResult* why = nullptr);

}  // namespace platform
