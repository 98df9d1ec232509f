/*
 * Renders the banner's two lines into an alpha bitmap and queues the quads that show picture and
 * text. The bitmap is made once per banner, while the queue functions run for each frame and carry
 * the fade in the alpha of their colour.
 */
#include "clientdata/mapnamebanner_draw.h"

#include <cstring>

#include "3dlib/3ddevice.h"
#include "3dlib/dc.h"
#include "3dlib/screenquads.h"
#include "3dlib/textdc.h"
#include "platform/gdi.h"

namespace {

// The font face of the banner's lines and their heights and tops at scale 1.
constexpr int kBannerFace = 29;
// Multiplied by the scale and cut to whole pixels: at 0.84375 the upper line is 13 high at 60, the
// lower 37 high at 80.
constexpr float kUpperHeight = 16.0f, kUpperTop = 72.0f;
constexpr float kLowerHeight = 44.0f, kLowerTop = 95.0f;

void DrawCentredLine(CTextDC& text, int width, float scale, float height, float top, const std::string& line) {
    // The font has to be set before measuring, since the extent depends on it. A line wider than
    // the bitmap gets a negative x and loses both ends evenly.
    text.SetFont(kBannerFace, static_cast<int>(scale * height), true, false);
    platform::SIZE size;
    text.GetTextExtent(line.c_str(), static_cast<int>(line.size()), &size);
    const int x = static_cast<int>(static_cast<float>(width - size.cx) * 0.5f);
    text.TextOut(x, static_cast<int>(scale * top), line.c_str(), static_cast<int>(line.size()));
}

}  // namespace

void BannerBitmapDeleter::operator()(CDCBitmap* bitmap) const { delete bitmap; }

BannerBitmapPtr MakeBannerTextBitmap(int width, int height, float scale, const std::string& upperText,
                                     const std::string& lowerText) {
    if (width <= 0 || height <= 0) return nullptr;
    // Ownership moves from the device's pointer to one with the banner's own deleter, so the early
    // return below frees a bitmap that has no pixels.
    BannerBitmapPtr bitmap(g_3dDevice.CreateDCBitmap(width, height).release());
    if (!bitmap || !bitmap->Pixels()) return nullptr;
    bitmap->Clear(nullptr, 0);
    // One stretched texture with its own alpha, not 256 x 256 tiles.
    bitmap->m_alphaBitmap = 1;
    {
        // The inner block ends the text context before the alpha is computed from the finished
        // pixels.
        CTextDC text(bitmap.get());
        text.SetTextColor(0xFFFFFF);
        DrawCentredLine(text, width, scale, kUpperHeight, kUpperTop, upperText);
        DrawCentredLine(text, width, scale, kLowerHeight, kLowerTop, lowerText);
    }
    // White text opaque, the cleared background transparent.
    bitmap->SetAlphaFromBrightness(255);
    return bitmap;
}

void QueueBannerPicture(CTexture* image, int x, int y, int width, int height, uint32_t colour) {
    DrawTexture2D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                  static_cast<float>(height), colour, image);
}

void QueueBannerText(CDCBitmap* bitmap, int y, int width, int height, uint32_t colour) {
    // The bitmap is null when it could not be made; the picture is then shown without text.
    if (bitmap) bitmap->Draw(0, y, width, height, colour);
}
