#pragma once
// Sprites (.spr): palette pictures kept run-length encoded, 32-bit pictures
// kept as textures, and the sprite's own palette. Palettes (.pal): a 256-colour
// palette alone, used in place of a sprite's own.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "resource/res.h"

class CTexture;

struct CSprImage {
    CSprImage();
    ~CSprImage();
    int16_t m_width = 0;   // after halving
    int16_t m_height = 0;
    int16_t m_halvedWidth = 0;   // 1 when the width was halved at load
    int16_t m_halvedHeight = 0;
    std::unique_ptr<CTexture> m_texture;  // 32-bit pictures; null for palette pictures
    std::vector<uint8_t> m_encoded;       // run-length palette indices, rows from the top
};

class CSprRes : public CRes {
public:
    enum { PALETTE_IMAGE = 0, ARGB_IMAGE = 1 };
    static constexpr uint16_t kMaxVersion = 0x201;

    CSprRes();
    ~CSprRes() override;

    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override;

    // Parses a whole sprite file held in memory; `path` only names it in messages.
    bool LoadFromMemory(const char* path, std::span<const uint8_t> bytes);

    // The picture of a type and number, or null.
    const CSprImage* GetImage(int type, int index) const;

    // Keeps every second column and/or row (truncating the size).
    static std::vector<uint8_t> HalveImage(const uint8_t* pixels, int width, int height,
                                           bool halveWidth, bool halveHeight);
    // Run-length encodes palette indices: a non-zero byte is one pixel; a zero
    // byte and a count byte (1..255) are that many pixels of index 0.
    static std::vector<uint8_t> EncodeImage(const uint8_t* pixels, int width, int height);
    // Decodes into exactly width x height indices: a count byte of 0 gives one
    // pixel, runs continue across rows, data past the picture is ignored and a
    // picture the data does not fill keeps index 0. False when the data ended
    // before the picture was complete.
    static bool DecodeImage(std::span<const uint8_t> encoded, int width, int height,
                            std::vector<uint8_t>& out);

    uint32_t m_palette[256] = {};
    std::vector<std::unique_ptr<CSprImage>> m_images[2];
    int32_t m_paletteImageCount = 0;
};

class CPaletteRes : public CRes {
public:
    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override {}

    // Takes the first 1024 bytes (all zero when fewer are given).
    void LoadFromMemory(std::span<const uint8_t> bytes);

    uint8_t m_rawPalette[256 * 4] = {};
    uint32_t m_palette[256] = {};
};
