/*
 * Draws and measures UTF-16 text in 32-bit pixel memory through device contexts that hold the
 * selected font, bitmap, colours and background mode. A context targets either a bitmap or a
 * borrowed pixel buffer, and the drawing code sees both through the same accessors. Text calls
 * resolve the font, decode code points and take glyphs from it, so measuring and drawing advance
 * the pen by the same amounts. Bitmaps and contexts point at each other: selection, deletion and
 * context destruction must keep both ends in step.
 */
#include "platform/gdi.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/font.h"

namespace platform {

GdiObject::~GdiObject() = default;

Bitmap::Bitmap(int width, int height) : GdiObject(OBJ_BITMAP), width_(width), height_(height) {
    // Each factor is widened before multiplying, so the pixel count is not computed in int. The
    // zero fill gives black pixels with alpha 0.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}
Bitmap::~Bitmap() = default;

// Target and drawing state of one context. A non-null bitmap takes precedence over the buffer
// fields; a null font means the stock font.
class DeviceContext {
public:
    // The pixels drawn into: the selected bitmap's, or a buffer's.
    uint32_t* Pixels() const { return bitmap ? bitmap->pixels_.data() : buffer; }
    int Width() const { return bitmap ? bitmap->width_ : bufferWidth; }
    int Height() const { return bitmap ? bitmap->height_ : bufferHeight; }
    // Row distance in pixels, not bytes. Bitmap rows are packed, while buffer rows may have
    // padding after the visible width.
    size_t PitchPixels() const { return bitmap ? static_cast<size_t>(bitmap->width_) : bufferPitch; }

    Bitmap* bitmap = nullptr;
    // Owned by the context and kept while another bitmap is selected, so the pointer SelectObject
    // returned for it stays valid until the context is deleted.
    std::unique_ptr<Bitmap> stockBitmap;
    uint32_t* buffer = nullptr;
    int bufferWidth = 0, bufferHeight = 0;
    size_t bufferPitch = 0;
    Font* font = nullptr;
    int bkMode = OPAQUE;
    COLORREF textColour = 0;
    COLORREF bkColour = 0xFFFFFF;
    ~DeviceContext() {
        // Runs before the members are destroyed, so the stock bitmap is still alive if it is the
        // selected one. Without this reset, a caller's bitmap would keep a dangling pointer and
        // DeleteObject would go on refusing it.
        if (bitmap) bitmap->selectedInto_ = nullptr;
    }
};

namespace {

// The font of contexts that have none selected: made once, never deleted.
Font* StockFont() {
    // Initialised once on first use; if creation yields null, that null stays for the process,
    // which is why the text calls check the font.
    static const std::unique_ptr<Font> stock(
        CreateFontA(0, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, ""));
    return stock.get();
}

// The font text is drawn with: the selected one, else the stock font.
Font* FontOf(HDC dc) { return dc->font ? dc->font : StockFont(); }

// The next code point of a UTF-16 text; unpaired surrogates become U+FFFD.
char32_t NextCodePoint(const char16_t* text, int count, int* i) {
    const char32_t c = text[(*i)++];
    if (c >= 0xD800 && c <= 0xDBFF) {
        // A valid pair consumes two units: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        // Otherwise only the high surrogate is consumed, and the following unit is decoded on its
        // own next time.
        if (*i < count && text[*i] >= 0xDC00 && text[*i] <= 0xDFFF)
            return 0x10000 + ((c - 0xD800) << 10) + (text[(*i)++] - 0xDC00);
        return 0xFFFD;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) return 0xFFFD;
    return c;
}

uint32_t PixelOf(COLORREF colour) {
    // Swaps red and blue and leaves alpha 0: COLORREF 0x00112233 becomes pixel 0x00332211.
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

int TextWidth(Font* font, const char16_t* text, int count) {
    int width = 0;
    for (int i = 0; i < count;) width += font->GetGlyph(NextCodePoint(text, count, &i)).advance;
    return width;
}

}  // namespace

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    dc->stockBitmap = std::make_unique<Bitmap>(1, 1);
    dc->bitmap = dc->stockBitmap.get();
    dc->bitmap->selectedInto_ = dc.get();
    return dc.release();
}

HDC CreateBufferDC(void* pixels, int width, int height, int pitchBytes) {
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 4) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->buffer = static_cast<uint32_t*>(pixels);
    dc->bufferWidth = width;
    dc->bufferHeight = height;
    // Stored in pixels because rows are addressed through a uint32_t pointer. The bitmap stays
    // null, which is what makes the accessors use the buffer.
    dc->bufferPitch = static_cast<size_t>(pitchBytes) / 4;
    return dc.release();
}

bool DeleteDC(HDC dc) {
    if (!dc) return false;
    delete dc;
    return true;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFOHEADER* header, uint32_t usage, void** bits, void*, uint32_t) {
    if (bits) *bits = nullptr;
    if (!header || usage != DIB_RGB_COLORS || header->biBitCount != 32 || header->biCompression != BI_RGB) return nullptr;
    const int width = header->biWidth;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) return nullptr;
    auto* bitmap = new Bitmap(width, height);
    // The pointer refers to the bitmap's own storage, so it is valid only until the bitmap is
    // deleted.
    if (bits) *bits = bitmap->pixels_.data();
    return bitmap;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc || !object) return nullptr;
    if (object->Type() == OBJ_FONT) {
        HGDIOBJ previous = dc->font;
        dc->font = static_cast<Font*>(object);
        // The default font stands for "none selected" when handed back.
        return previous ? previous : FontOf(dc);
    }
    if (object->Type() == OBJ_BITMAP) {
        auto* bitmap = static_cast<Bitmap*>(object);
        if (!dc->bitmap && dc->buffer) return nullptr;  // a buffer context holds no bitmap
        if (bitmap->selectedInto_ && bitmap->selectedInto_ != dc) return nullptr;
        Bitmap* previous = dc->bitmap;
        // Cleared before the new link is set, so selecting the bitmap already held here ends with
        // it still marked as selected.
        if (previous) previous->selectedInto_ = nullptr;
        dc->bitmap = bitmap;
        bitmap->selectedInto_ = dc;
        return previous;
    }
    return nullptr;
}

bool DeleteObject(HGDIOBJ object) {
    if (!object || object == StockFont()) return false;
    // A selected bitmap must first be replaced in its context, which would otherwise draw into
    // freed pixels.
    if (object->Type() == OBJ_BITMAP && static_cast<Bitmap*>(object)->selectedInto_) return false;
    delete object;
    return true;
}

HGDIOBJ GetCurrentObject(HDC dc, uint32_t type) {
    if (!dc) return nullptr;
    if (type == OBJ_FONT) return FontOf(dc);
    if (type == OBJ_BITMAP) return dc->bitmap;
    return nullptr;
}

int SetBkMode(HDC dc, int mode) {
    // Zero can signal failure because the valid modes are 1 and 2.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    if (!dc) return 0xFFFFFFFFu;
    const COLORREF previous = dc->textColour;
    // Dropping the top byte also keeps a stored colour from ever equalling the failure value
    // 0xFFFFFFFF.
    dc->textColour = colour & 0xFFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    if (!dc) return 0xFFFFFFFFu;
    const COLORREF previous = dc->bkColour;
    dc->bkColour = colour & 0xFFFFFF;
    return previous;
}

bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size) {
    if (!dc || !size || count < 0 || (count > 0 && !text)) return false;
    Font* font = FontOf(dc);
    if (!font) return false;
    size->cx = TextWidth(font, text, count);
    size->cy = font->Height();
    return true;
}

// The caller's array must hold last - first + 1 entries. Values are looked up directly as code
// points, without surrogate decoding.
bool GetCharABCWidthsW(HDC dc, uint32_t first, uint32_t last, ABC* widths) {
    if (!dc || !widths || last < first) return false;
    Font* font = FontOf(dc);
    if (!font) return false;
    for (uint32_t c = first; c <= last; ++c) {
        const Glyph& g = font->GetGlyph(c);
        ABC& abc = widths[c - first];
        abc.abcA = g.width > 0 ? g.left : 0;
        abc.abcB = static_cast<uint32_t>(g.width);
        // A + B + C equals the advance: advance 8, left 1 and width 9 give 1, 9 and -2. A glyph
        // without a box puts its whole advance in C.
        abc.abcC = g.advance - abc.abcA - g.width;
        if (c == last) break;  // last may be the largest value
    }
    return true;
}

bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    if (!dc || !metrics) return false;
    Font* font = FontOf(dc);
    if (!font) return false;
    metrics->tmHeight = font->Height();
    metrics->tmAscent = font->Ascent();
    metrics->tmDescent = font->Descent();
    metrics->tmInternalLeading = font->InternalLeading();
    metrics->tmAveCharWidth = font->GetGlyph(U'x').advance;
    // Taken from two sample glyphs, a Latin W and a Hangul syllable, not from a scan of the font.
    metrics->tmMaxCharWidth = std::max(font->GetGlyph(U'W').advance, font->GetGlyph(U'\uAC00').advance);
    metrics->tmWeight = font->Desc().lfWeight;
    metrics->tmItalic = font->Desc().lfItalic;
    metrics->tmCharSet = font->Desc().lfCharSet;
    return true;
}

bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count) {
    if (!dc || count < 0 || (count > 0 && !text)) return false;
    Font* font = FontOf(dc);
    uint32_t* pixels = dc->Pixels();
    if (!font || !pixels) return false;
    const int width = dc->Width(), height = dc->Height();
    const size_t pitch = dc->PitchPixels();
    // The whole cell is filled before any glyph is drawn, so a glyph overhanging its neighbour is
    // not erased.
    if (dc->bkMode == OPAQUE) {
        const uint32_t bk = PixelOf(dc->bkColour);  // alpha 0, as text pixels
        const int right = std::min(width, x + TextWidth(font, text, count));
        const int bottom = std::min(height, y + font->Height());
        for (int py = std::max(0, y); py < bottom; ++py)
            for (int px = std::max(0, x); px < right; ++px) pixels[py * pitch + px] = bk;
    }
    const uint32_t colour = PixelOf(dc->textColour);
    const uint32_t cr = colour >> 16 & 0xFF, cg = colour >> 8 & 0xFF, cb = colour & 0xFF;
    const int baseline = y + font->Ascent();
    int pen = x;
    for (int i = 0; i < count;) {
        const Glyph& g = font->GetGlyph(NextCodePoint(text, count, &i));
        const int left = pen + g.left, top = baseline - g.top;
        for (int gy = 0; gy < g.rows; ++gy) {
            const int py = top + gy;
            // Rows outside the target are skipped before a row pointer is formed from py.
            if (py < 0 || py >= height) continue;
            const uint8_t* cover = g.coverage.data() + static_cast<size_t>(gy) * g.width;
            uint32_t* row = pixels + static_cast<size_t>(py) * pitch;
            for (int gx = 0; gx < g.width; ++gx) {
                const int px = left + gx;
                const uint32_t a = cover[gx];
                if (a == 0 || px < 0 || px >= width) continue;
                const uint32_t d = row[px];
                // Coverage weights text against the existing pixel: text 0 over 200 at coverage 51
                // gives 200 * 204 / 255 = 160. Coverage 255 yields the text colour exactly.
                const uint32_t r = (cr * a + (d >> 16 & 0xFF) * (255 - a)) / 255;
                const uint32_t gg = (cg * a + (d >> 8 & 0xFF) * (255 - a)) / 255;
                const uint32_t b = (cb * a + (d & 0xFF) * (255 - a)) / 255;
                row[px] = r << 16 | gg << 8 | b;
            }
        }
        // Advances even when the glyph was clipped away, so later glyphs keep their positions.
        pen += g.advance;
    }
    return true;
}

}  // namespace platform
