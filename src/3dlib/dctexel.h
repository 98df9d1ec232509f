#pragma once
// Reading a texture's texels in software, for the drawing surfaces that copy
// textures into their pixels. Only the two 16-bit formats with alpha are read
// this way; any other format reads as nothing.
#include <cstdint>

class CTexture;

// One texel decoded by the rules of its format.
struct DecodedTexel {
    bool opaque = false;  // false: transparent, not drawn
    uint32_t red = 0, green = 0, blue = 0;
    uint32_t alpha4 = 15;  // the 4-bit alpha of format 1 (15 for format 0)
};

class TexelReader {
public:
    // False (and nothing to read) when the texture is missing, has no pixels
    // or is of another format.
    bool Open(const CTexture* texture);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Format() const { return m_format; }
    // The 16-bit texel at (x, y); the caller keeps x and y inside.
    uint16_t At(int x, int y) const;
    DecodedTexel Decode(uint16_t texel) const;

private:
    const CTexture* m_texture = nullptr;
    int m_width = 0, m_height = 0, m_format = -1;
};
