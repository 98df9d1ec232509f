/*
 * Gives 16-bit texels and their decoded colours from a texture, whichever way that texture stores
 * its pixels. Open checks the texture and remembers it, At fetches or derives a texel, and Decode
 * splits it by the format Open recorded. At follows the remembered pointer unchecked, so it needs
 * a successful Open first.
 */
#include "3dlib/dctexel.h"

#include "3dlib/texture.h"

namespace {

// Textures either keep their texels in their own format (read them as they
// are) or keep 32-bit pixels (derive the texel the format would store, with
// the colour-key and black rules of the upload).
template <typename Texture>
bool HasTexels(const Texture& t) {
    // The choice is made at compile time. It has to sit in a template, since only there is the
    // branch that does not fit the texture type dropped uncompiled.
    if constexpr (requires { t.TexelAt(0, 0); })
        return t.Surface() != nullptr;
    else
        return t.m_pixels.size() >= static_cast<size_t>(t.m_width) * static_cast<size_t>(t.m_height);
}

template <typename Texture>
uint16_t TexelOf(const Texture& t, int x, int y) {
    if constexpr (requires { t.TexelAt(x, y); }) {
        return static_cast<uint16_t>(t.TexelAt(x, y));
    } else {
        const uint32_t p = t.m_pixels[static_cast<size_t>(y) * t.m_width + x];
        const uint32_t a = p >> 24, r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        const bool black = t.m_blackTransparent != 0;
        if (t.m_format == TEXFMT_A1R5G5B5) {
            // Opaque red 0xFFFF0000 packs to 0xFC00. Opaque magenta packs to 0xFC1F and becomes 0,
            // which decodes as transparent. The tests run after packing, so with
            // m_blackTransparent set, channels below 8 also count as black.
            const uint32_t v = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
            if (v == 0xFC1F || (black && (v & 0x7FFF) == 0)) return 0;
            return static_cast<uint16_t>(v);
        }
        // Here the key and black tests mask out the alpha, so magenta of any alpha becomes 0.
        const uint32_t v = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
        if ((v & 0xFFF) == 0xF0F || (black && (v & 0xFFF) == 0)) return 0;
        return static_cast<uint16_t>(v);
    }
}

}  // namespace

bool TexelReader::Open(const CTexture* texture) {
    // Cleared first, so a failed Open does not leave the previous texture attached.
    m_texture = nullptr;
    if (!texture || (texture->m_format != TEXFMT_A1R5G5B5 && texture->m_format != TEXFMT_A4R4G4B4)) return false;
    if (texture->m_width <= 0 || texture->m_height <= 0 || !HasTexels(*texture)) return false;
    m_texture = texture;
    m_width = texture->m_width;
    m_height = texture->m_height;
    m_format = texture->m_format;
    return true;
}

uint16_t TexelReader::At(int x, int y) const { return TexelOf(*m_texture, x, y); }

DecodedTexel TexelReader::Decode(uint16_t t) const {
    DecodedTexel d;
    if (m_format == TEXFMT_A1R5G5B5) {
        d.opaque = (t & 0x8000) != 0;
        // Each 5-bit channel lands in the top bits of a byte with the low three zero: 0xFC00 gives
        // red 0xF8, and full intensity is 248, not 255.
        d.red = (t >> 7) & 0xF8u;
        d.green = (t >> 2) & 0xF8u;
        d.blue = (t << 3) & 0xF8u;
        return d;
    }
    d.alpha4 = t >> 12;
    // Any alpha above zero counts as opaque: 0x8F00 gives alpha4 8 and red 0xF0, and the strength
    // is left to the caller to apply.
    d.opaque = d.alpha4 != 0;
    d.red = (t >> 4) & 0xF0u;
    d.green = t & 0xF0u;
    d.blue = (t & 0xFu) << 4;
    return d;
}
