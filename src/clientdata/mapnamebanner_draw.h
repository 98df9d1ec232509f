#pragma once
// The drawing of the map-name banner: its text bitmap and its screen quads.
#include <cstdint>
#include <memory>
#include <string>

class CTexture;
class CDCBitmap;

// Deletes a banner text bitmap where its type is known.
struct BannerBitmapDeleter {
    void operator()(CDCBitmap* bitmap) const;
};
using BannerBitmapPtr = std::unique_ptr<CDCBitmap, BannerBitmapDeleter>;

// A transparent bitmap of width x height with the two lines drawn in white
// (upper small, lower large, both centred, sizes and places scaled), whose
// alpha follows the brightness; null when it cannot be made.
BannerBitmapPtr MakeBannerTextBitmap(int width, int height, float scale, const std::string& upperText,
                                                const std::string& lowerText);
void QueueBannerPicture(CTexture* image, int x, int y, int width, int height, uint32_t colour);
void QueueBannerText(CDCBitmap* bitmap, int y, int width, int height, uint32_t colour);
