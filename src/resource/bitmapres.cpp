/*
 * Turns picture files into a block of 0xAARRGGBB words and can derive a recoloured copy from it.
 * Load fetches the bytes, and LoadFromMemory picks a decoder by the name's extension. The decoder
 * gets its block from AllocatePixels, which sets pointer and size together. The recoloured copy is
 * separate memory and must be freed before another can be made.
 */
#include "resource/bitmapres.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "base/errormsg.h"
#include "resource/resfile.h"

CBitmapRes::CBitmapRes() = default;
CBitmapRes::~CBitmapRes() = default;

// Gives a new, empty bitmap; no pixels are copied.
std::unique_ptr<CRes> CBitmapRes::Clone() { return std::make_unique<CBitmapRes>(); }

bool CBitmapRes::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) return false;
    return LoadFromMemory(path, bytes.data(), bytes.size(), false);
}

void CBitmapRes::Reset() {
    FreeOwnPixels();
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    FreeTintedCopy();
}

// The last dot counts and case does not: "a.b.TGA" goes to the TGA decoder.
bool CBitmapRes::LoadFromMemory(const char* name, const void* bytes, size_t size, bool require24x24) {
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    if (!dot) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    // No decoder is handed a length without data.
    if (!data) size = 0;
    bool ok;
    if (strcasecmp(dot, ".bmp") == 0) {
        ok = DecodeBmp(data, size, require24x24);
    } else if (strcasecmp(dot, ".tga") == 0) {
        ok = DecodeTga(data, size);
    } else if (strcasecmp(dot, ".jpg") == 0) {
        ok = DecodeJpg(data, size);
    } else if (strcasecmp(dot, ".png") == 0) {
        ok = DecodePng(data, size);
    } else {
        LoadErrorMsg("Unsupport fileformat!");
        return false;
    }
    // A decode that stopped half-way leaves no half-written pixels behind.
    if (!ok) FreeOwnPixels();
    return ok;
}

uint32_t* CBitmapRes::AllocatePixels(int width, int height) {
    // Every decoder writes each pixel, so the block is not cleared first.
    m_ownPixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
    m_width = width;
    m_height = height;
    m_pixels = m_ownPixels.get();
    return m_pixels;
}

void CBitmapRes::FreeOwnPixels() {
    // Compared before the reset, while the address is still known; otherwise m_pixels would be
    // left pointing at freed memory. The size is not changed.
    if (m_pixels == m_ownPixels.get()) m_pixels = nullptr;
    m_ownPixels.reset();
}

uint32_t CBitmapRes::GetPixel(int x, int y) const {
    // Outside the picture the answer is red with alpha 0.
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0x00FF0000;
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

bool CBitmapRes::MakeTintedCopy(int kind) {
    if (!m_pixels || !m_tinted.empty() || m_width <= 0 || m_height <= 0) return false;
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_tinted.assign(count, 0xFFFFFFFFu);
    m_tintedKind = kind;
    const uint32_t floor = kind == 0 ? 120 : 100;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = m_pixels[i];
        const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Pure magenta is copied unchanged, so it can still be told apart in the copy.
        if (r == 255 && b == 255 && g == 0) {
            m_tinted[i] = p;
            continue;
        }
        // With kind 1, 0xFF302010 averages 32, is raised to 100, and becomes 0xFFC86464 once red
        // is set to 200. Kinds other than 1 to 3 stay grey.
        const uint32_t grey = std::max((r + g + b) / 3, floor);
        uint32_t nr = grey, ng = grey, nb = grey;
        if (kind == 1) nr = 200;
        if (kind == 2) ng = 200;
        if (kind == 3) nb = 200;
        m_tinted[i] = a << 24 | nr << 16 | ng << 8 | nb;
    }
    return true;
}

void CBitmapRes::FreeTintedCopy() {
    // The swap gives the memory back, which clear() need not do.
    std::vector<uint32_t>().swap(m_tinted);
    m_tintedKind = -1;
}
