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

// Walks the opaque texels of the source rectangle (sourceX, sourceY, width,
// height) of a texture, each as a block of scaleX x scaleY target pixels with
// the first block at (x, y), columns taken right to left with mirror. Calls
// put(px, py, texel) for every block pixel inside targetWidth x targetHeight.
template <typename Put>
void ForEachTexelBlock(const TexelReader& reader, int x, int y, int sourceX, int sourceY, int width, int height,
                       bool mirror, int scaleX, int scaleY, int targetWidth, int targetHeight, Put put) {
    for (int j = 0; j < height; ++j) {
        const int ty = sourceY + j;
        if (ty < 0 || ty >= reader.Height()) continue;
        for (int i = 0; i < width; ++i) {
            const int tx = mirror ? sourceX + width - 1 - i : sourceX + i;
            if (tx < 0 || tx >= reader.Width()) continue;
            const DecodedTexel t = reader.Decode(reader.At(tx, ty));
            if (!t.opaque) continue;
            for (int by = 0; by < scaleY; ++by) {
                const int py = y + j * scaleY + by;
                if (py < 0 || py >= targetHeight) continue;
                for (int bx = 0; bx < scaleX; ++bx) {
                    const int px = x + i * scaleX + bx;
                    if (px >= 0 && px < targetWidth) put(px, py, t);
                }
            }
        }
    }
}
