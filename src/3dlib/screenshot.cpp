// Screenshots: the back buffer (or a rectangle of it) as a JPEG file.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "platform/codepage.h"
#include "platform/d3dsurface.h"
#include "platform/jpegwriter.h"
#include "platform/plainfile.h"
#include "resource/bitmapres.h"

namespace {

// Right and bottom are exclusive: {0, 0, 640, 480} covers columns 0 to 639 and rows 0 to 479.
struct Rect {
    int left, top, right, bottom;
};

// Blue, green and red of a screen pixel.
void ScreenPixelBgr(const C3dDevice& device, const uint8_t* row, int x, int bpp, uint8_t* out) {
    // Any depth but 16 is read as four bytes a pixel, with blue, green and red as the first three.
    if (bpp == 16) {
        uint16_t p;
        std::memcpy(&p, row + static_cast<size_t>(x) * 2, 2);
        auto channel = [p](uint32_t mask, int32_t shift, int32_t loss) -> uint8_t {
            if (shift < 0 || shift > 31 || loss < 0 || loss > 8) return 0;
            // The channel is moved down to bit 0, then up towards the top of the byte. With mask
            // 0x07E0, shift 5 and loss 2, a full green gives 63, then 252: the lost low bits stay
            // 0. Values outside the tested ranges give 0 instead of an undefined or overflowing
            // shift.
            return static_cast<uint8_t>(((p & mask) >> shift) << loss);
        };
        out[0] = channel(device.m_blueMask, device.m_blueShift, device.m_blueLoss);
        out[1] = channel(device.m_greenMask, device.m_greenShift, device.m_greenLoss);
        out[2] = channel(device.m_redMask, device.m_redShift, device.m_redLoss);
    } else {
        std::memcpy(out, row + static_cast<size_t>(x) * 4, 3);
    }
}

// At 16 bits both colours are first turned into screen pixels, so a colour close enough to magenta
// to end as the same pixel counts as the key too. Alpha plays no part at either depth.
bool WatermarkIsKey(const C3dDevice& device, uint32_t argb, int bpp) {
    if (bpp == 16)
        return device.MakePixel16(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF) == device.MakePixel16(255, 0, 255);
    return (argb & 0xFFFFFFu) == 0xFF00FFu;
}

bool WriteFile(const char* fileName, const std::vector<uint8_t>& bytes) {
    std::string onDisk = fileName;
    // The swap can run on the CP949 bytes: no second byte of a two-byte character there has the
    // value of a backslash, so no character is broken.
    std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
    return platform::WritePlainFile(platform::Cp949ToUtf8(onDisk),
                                    {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                                    platform::PlainWrite::kReplace);
}

}  // namespace

// Copies a rectangle of the locked back buffer as blue-green-red rows, with
// the watermark (when given) in the bottom-right corner of the screen.
// The rectangle is clipped to the screen first (and left so for the caller).
static bool CaptureBackBuffer(CRenderer& renderer, const C3dDevice& device, platform::Surface& back, Rect& rect,
                              const CBitmapRes* watermark, std::vector<uint8_t>* image) {
    const int screenW = static_cast<int>(back.Width()), screenH = static_cast<int>(back.Height());
    // The rectangle never reaches past the screen.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, screenW);
    rect.bottom = std::min(rect.bottom, screenH);
    // Tested before the lock, so this return leaves nothing to unlock.
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    if (!renderer.LockBackBuffer()) return false;
    const int bpp = renderer.m_backBufferBpp;
    const auto* pixels = static_cast<const uint8_t*>(renderer.m_backBufferPixels);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    image->assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
    const bool marked = watermark && watermark->m_pixels && watermark->m_width > 0 && watermark->m_height > 0;
    // The mark is placed by the screen, not the rectangle: on a screen 800 wide, a mark 100 wide
    // starts at column 700, and a rectangle ending before that shows none of it.
    const int markX = marked ? screenW - watermark->m_width : screenW;
    const int markY = marked ? screenH - watermark->m_height : screenH;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(renderer.m_backBufferPitch);
        // Output rows are packed without padding and count from the rectangle's top; only the
        // source rows are a pitch apart.
        uint8_t* out = image->data() + (static_cast<size_t>(y - rect.top) * w) * 3;
        for (int x = rect.left; x < rect.right; ++x, out += 3) {
            if (marked && x >= markX && y >= markY && x - markX < watermark->m_width && y - markY < watermark->m_height) {
                const uint32_t m = watermark->m_pixels[static_cast<size_t>(y - markY) * watermark->m_width + (x - markX)];
                // A key pixel falls through to the screen pixel below, which makes that spot of
                // the mark transparent.
                if (!WatermarkIsKey(device, m, bpp)) {
                    out[0] = static_cast<uint8_t>(m);
                    out[1] = static_cast<uint8_t>(m >> 8);
                    out[2] = static_cast<uint8_t>(m >> 16);
                    continue;
                }
            }
            ScreenPixelBgr(device, row, x, bpp, out);
        }
    }
    // Each path after a successful lock ends here; a return added in between would leave the
    // surface locked.
    back.Unlock();
    return true;
}

// The rectangle is a copy, which the capture clips; the JPEG's size must be taken from it
// afterwards. On a larger screen, (-10, 0, 100, 50) becomes an image of 100 by 50. The file is
// written only after capture and encoding have both succeeded.
static bool SaveBackBuffer(CRenderer& renderer, C3dDevice* device, const char* fileName, Rect rect,
                           const CBitmapRes* watermark) {
    if (!device || !device->m_backBuffer || !fileName) return false;
    std::vector<uint8_t> image;
    if (!CaptureBackBuffer(renderer, *device, *device->m_backBuffer, rect, watermark, &image)) return false;
    std::vector<uint8_t> jpeg;
    const auto w = static_cast<uint32_t>(rect.right - rect.left), h = static_cast<uint32_t>(rect.bottom - rect.top);
    if (!platform::EncodeJpegBgr(image.data(), w, h, &jpeg)) return false;
    return WriteFile(fileName, jpeg);
}

bool CRenderer::SaveScreenshot(const char* fileName, const CBitmapRes* watermark) {
    // Tested here as well as in SaveBackBuffer, because the size is read from the back buffer
    // before that call.
    if (!m_owner || !m_owner->m_backBuffer) return false;
    const Rect all{0, 0, static_cast<int>(m_owner->m_backBuffer->Width()),
                   static_cast<int>(m_owner->m_backBuffer->Height())};
    return SaveBackBuffer(*this, m_owner, fileName, all, watermark);
}

bool CRenderer::SaveScreenRect(const char* fileName, int left, int top, int right, int bottom) {
    // An empty rectangle writes no file.
    return SaveBackBuffer(*this, m_owner, fileName, Rect{left, top, right, bottom}, nullptr);
}
