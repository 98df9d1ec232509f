#pragma once
// The drawing contexts the client draws its text into: memory contexts over
// 32-bit pixel buffers (device-independent bitmaps, or a locked surface's
// pixels), fonts selected into them, and the wide-text calls that measure and
// draw with those fonts. Pixels are 0xAARRGGBB, rows top-down. As on the
// system the client was made for, every pixel that text drawing touches gets
// alpha byte 0; callers that need opaque pixels set the alpha afterwards.
// Colours given to the calls are COLORREF values, 0x00BBGGRR.
#include <cstdint>
#include <vector>

namespace platform {

class GdiObject;
class Font;
class Bitmap;
class DeviceContext;

using HGDIOBJ = GdiObject*;
using HFONT = Font*;
using HBITMAP = Bitmap*;
using HDC = DeviceContext*;
using COLORREF = uint32_t;

struct SIZE {
    int32_t cx = 0, cy = 0;
};

// Advance parts of one character: A before the black box, B the box, C after
// it (negative when the glyph overhangs its advance, as slanted glyphs do).
struct ABC {
    int32_t abcA = 0;
    uint32_t abcB = 0;
    int32_t abcC = 0;
};

struct TEXTMETRICA {
    int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0;
    int32_t tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 0;
    uint8_t tmItalic = 0, tmCharSet = 0;
};

// Only the 32-bit, uncompressed form is supported; a negative height means
// rows top-down (the only order the client uses).
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 32;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

enum : uint32_t { BI_RGB = 0, DIB_RGB_COLORS = 0 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : uint32_t { OBJ_FONT = 6, OBJ_BITMAP = 7 };

inline constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}

// The base of the objects a context can hold; DeleteObject frees them.
class GdiObject {
public:
    explicit GdiObject(uint32_t type) : type_(type) {}
    virtual ~GdiObject();
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    uint32_t Type() const { return type_; }

private:
    uint32_t type_;
};

// A DIB section's pixels (made by CreateDIBSection).
class Bitmap : public GdiObject {
public:
    Bitmap(int width, int height);
    ~Bitmap() override;
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    DeviceContext* selectedInto_ = nullptr;  // the context it is selected into
};

// A memory context (the reference context is not used: every context draws
// into 32-bit pixels). It starts with a 1 x 1 stock bitmap and the default
// font selected, text colour black, background white and opaque.
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);
// A context that draws into pixels it does not own (a locked surface's):
// width x height 32-bit pixels, rows pitchBytes apart. Delete it with DeleteDC
// before the pixels go away.
HDC CreateBufferDC(void* pixels, int width, int height, int pitchBytes);

// A DIB section of 32-bit pixels; *bits gets its pixel memory (zeroed). Null
// (and *bits null) for anything but 32 bits BI_RGB or a size outside 1..16384.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFOHEADER* header, uint32_t usage, void** bits,
                         void* section, uint32_t offset);

// Selects a font or bitmap and returns the one of that kind it replaces
// (null on failure). A bitmap can be selected into one context at a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Frees a font or bitmap; false for a bitmap that is still selected.
bool DeleteObject(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, uint32_t type);

int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);

// Draws count UTF-16 units with the selected font; (x, y) is the top left of
// the character cell. Writes outside the pixels are dropped.
bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count);
// Width (sum of advances) and cell height of a text in the selected font.
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size);
bool GetCharABCWidthsW(HDC dc, uint32_t first, uint32_t last, ABC* widths);
bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);

}  // namespace platform
