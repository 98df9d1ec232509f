#pragma once
// Still images (BMP, TGA, JPEG, PNG) decoded into one form: width x height
// pixels of 0xAARRGGBB, row 0 at the top, rows packed without gaps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "resource/res.h"

class CBitmapRes : public CRes {
public:
    // Decoded images never exceed this many pixels (sizes come from files).
    static constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;
    // JPEG rows decoded per library call, keyed while still in the cache.
    static constexpr int kJpegRowsPerRead = 16;

    CBitmapRes();
    ~CBitmapRes() override;

    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override;
    // Decodes bytes in memory by the extension of `name`.
    virtual bool LoadFromMemory(const char* name, const void* bytes, size_t size, bool require24x24);

    // The pixel at (x, y); 0x00FF0000 outside the image.
    uint32_t GetPixel(int x, int y) const;
    // Builds the greyed (0) or red, green, blue (1, 2, 3) tinted copy once.
    bool MakeTintedCopy(int kind);
    void FreeTintedCopy();

    bool DecodeBmp(const uint8_t* bytes, size_t size, bool require24x24);
    bool DecodeTga(const uint8_t* bytes, size_t size);
    bool DecodeJpg(const uint8_t* bytes, size_t size);
    bool DecodePng(const uint8_t* bytes, size_t size);
    // A decoded JPEG sample as a pixel: near-magenta becomes transparent 0x000A0A0A.
    static uint32_t KeyedJpegPixel(uint8_t red, uint8_t green, uint8_t blue);

    int32_t m_hasAlpha = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    // The current pixels: this image's own storage, or (for animated images)
    // the storage of the current frame; null when nothing is decoded.
    uint32_t* m_pixels = nullptr;
    std::vector<uint32_t> m_tinted;  // empty until MakeTintedCopy
    int32_t m_tintedKind = -1;       // the kind m_tinted was made in; -1 while there is none

protected:
    // Gives the image its own pixels (width x height, already checked).
    uint32_t* AllocatePixels(int width, int height);
    void FreeOwnPixels();

    std::unique_ptr<uint32_t[]> m_ownPixels;
};
