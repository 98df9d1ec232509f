// The frame windows' shared painting: the nine-piece system box, item icons
// with their counts, and the small marks and boxes of item windows.
#include <cstdio>
#include <string>

#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/skinmgr.h"
#include "ui/windows/uiframewnd.h"

namespace {

// The grid on which the border pieces are laid, whatever size their bitmaps have. A box loses one
// such tile on each side, 28 pixels in all, before its inside is counted.
constexpr int32_t kSysBoxTile = 14;
constexpr int32_t kSysBoxBorders = 2 * kSysBoxTile;
// "sysbox_" under the user-interface folder.
constexpr const char* kSysBoxStem = "sysbox_";
constexpr const char* kItemWinMidPath = "basic_interface\\itemwin_mid.bmp";
constexpr const char* kNewItemMarkPath = "basic_interface\\new_item.bmp";
constexpr int32_t kCountFontHeight = 11;
constexpr uint32_t kCountBlack = 0x000000u;
constexpr uint32_t kCountOutline = 0xFFFFFFu;
constexpr int32_t kLabelBoxWidth = 70, kLabelBoxHeight = 16;
constexpr int32_t kLabelFontHeight = 12;

// Whole tiles over a length, a started tile counting as one.
int32_t FrameTileCount(int32_t length) {
    // For a length of 213 the inside is 185, which is 13 whole tiles and 3 pixels over, so 14
    // tiles. They reach 11 pixels past the inside, into the space of the far border.
    const int32_t inner = length - kSysBoxBorders;
    return inner / kSysBoxTile + (inner % kSysBoxTile != 0 ? 1 : 0);
}

// A skin chip colour as an opaque fill colour (red in the low byte).
uint32_t FrameChipFill(int32_t chipX, int32_t chipY) {
    // The zeros stay in place when there is no skin manager, which gives opaque black. Otherwise
    // red 0x10, green 0x20 and blue 0x30 become 0xFF302010.
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(chipX, chipY, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

// The eight border pieces of a frame box, in their drawing order: the
// corners go over the top and side pieces, the bottom corners over the
// bottom pieces. `draw` puts one bitmap without blending.
template <class LoadPiece, class Draw>
void DrawFrameBorder(int32_t x, int32_t y, int32_t w, int32_t h, LoadPiece piece, Draw draw) {
    const int32_t cols = FrameTileCount(w), rows = FrameTileCount(h);
    CBitmapRes* top = piece("mu.bmp");
    for (int32_t k = 0; k < cols; ++k) draw(x + kSysBoxTile + kSysBoxTile * k, y, top);
    draw(x, y, piece("lu.bmp"));
    // Pieces set against the right or bottom edge are placed by their own width or height, so each
    // must be present before its size is read. A missing one is left out and the rest of the frame
    // is still drawn.
    if (CBitmapRes* ru = piece("ru.bmp")) draw(x + w - ru->m_width, y, ru);
    CBitmapRes* left = piece("lm.bmp");
    for (int32_t k = 0; k < rows; ++k) draw(x, y + kSysBoxTile + kSysBoxTile * k, left);
    if (CBitmapRes* right = piece("rm.bmp"))
        for (int32_t k = 0; k < rows; ++k) draw(x + w - right->m_width, y + kSysBoxTile + kSysBoxTile * k, right);
    if (CBitmapRes* bottom = piece("md.bmp"))
        for (int32_t k = 0; k < cols; ++k) draw(x + kSysBoxTile + kSysBoxTile * k, y + h - bottom->m_height, bottom);
    if (CBitmapRes* ld = piece("ld.bmp")) draw(x, y + h - ld->m_height, ld);
    if (CBitmapRes* rd = piece("rd.bmp")) draw(x + w - rd->m_width, y + h - rd->m_height, rd);
}

}  // namespace

// The system box puts its border first and fills the inside over it; a
// prefixed frame box (below) lays its inside first.
void UIFrameWnd::DrawSysBox(int32_t x, int32_t y, int32_t w, int32_t h) {
    // A size of 0 means the window's own, taken separately for width and height.
    if (w == 0) w = m_w;
    if (h == 0) h = m_h;
    const std::string stem = controls::UIPath(kSysBoxStem);
    DrawFrameBorder(
        x, y, w, h, [&stem](const char* suffix) { return controls::LoadUIBitmap(stem + suffix); },
        [this](int32_t px, int32_t py, CBitmapRes* bitmap) { DrawBitmap(px, py, bitmap, false); });
    // Drawn last, so it also covers whatever border pieces reach further in than one 14-pixel
    // tile.
    FillBox(x + kSysBoxTile, y + kSysBoxTile, w - kSysBoxBorders, h - kSysBoxBorders, FrameChipFill(2, 2));
}

// A given prefix is used as it stands, without the user-interface folder, and null takes the
// system box's pieces. Here a negative size also means the window's own, where DrawSysBox accepts
// just 0 for that.
void UIFrameWnd::DrawFrameBox(const char* prefix, int32_t x, int32_t y, int32_t w, int32_t h, int32_t tiled) {
    if (w <= 0) w = m_w;
    if (h <= 0) h = m_h;
    const std::string stem = prefix ? std::string(prefix) : controls::UIPath(kSysBoxStem);
    auto piece = [&stem](const char* suffix) { return controls::LoadUIBitmap(stem + suffix); };
    const int32_t cols = FrameTileCount(w), rows = FrameTileCount(h);

    // Exactly 1 selects background tiles, and other values give the plain skin colour. The tiles
    // are rounded up to whole ones: at a width of 213 they end at 210 while the inside ends at
    // 199. The border must therefore come afterwards to cover the excess.
    if (tiled == 1) {
        CBitmapRes* tile = piece("bg.bmp");
        for (int32_t i = 0; i < rows; ++i)
            for (int32_t j = 0; j < cols; ++j)
                DrawBitmap(x + kSysBoxTile + kSysBoxTile * j, y + kSysBoxTile + kSysBoxTile * i, tile, false);
    } else {
        FillBox(x + kSysBoxTile, y + kSysBoxTile, w - kSysBoxBorders, h - kSysBoxBorders, FrameChipFill(2, 2));
    }
    DrawFrameBorder(x, y, w, h, piece,
                    [this](int32_t px, int32_t py, CBitmapRes* bitmap) { DrawBitmap(px, py, bitmap, false); });
}

// Either the record's own flag or the argument is enough to show the identified picture, so a
// caller can force it but cannot hide it.
void UIFrameWnd::DrawItemIcon(int32_t x, int32_t y, const ITEM_RECORD& item, bool identified) {
    DrawItemIconByName(x, y, item.itemIdText, item.isIdentified != 0 || identified);
}

void UIFrameWnd::DrawItemIconByName(int32_t x, int32_t y, const std::string& itemIdText, bool identified) {
    DrawBitmap(x, y, controls::LoadUIBitmap(CClientData::GetItemBmpName(itemIdText, identified)), true);
}

void UIFrameWnd::DrawItemIconWithCount(int32_t x, int32_t y, const ITEM_RECORD& item, bool identified, bool small) {
    DrawItemIcon(x, y, item, identified);
    // Counts of 0 and -1 show the icon with no number.
    if (item.count != 0 && item.count != -1) DrawItemCount(x, y, item.count, small);
}

void UIFrameWnd::DrawItemIconTinted(int32_t tint, int32_t x, int32_t y, const ITEM_RECORD& item, bool identified,
                                    bool small) {
    // The argument alone chooses the picture here. Unlike in DrawItemIcon, the record's own flag
    // is not consulted, so a caller that wants it honoured has to pass it in.
    CBitmapRes* icon = controls::LoadUIBitmap(CClientData::GetItemBmpName(item.itemIdText, identified));
    DrawTintedBitmap(tint, x, y, icon, true, false);
    if (item.count != 0) DrawItemCount(x, y, item.count, small);
}

void UIFrameWnd::DrawItemCount(int32_t x, int32_t y, int32_t count, bool small) {
    char text[16];
    // The longest 32-bit number takes 11 characters with its sign, so the text always fits and n
    // is its true length.
    const int n = std::snprintf(text, sizeof text, "%d", count);
    if (small) {
        TextOut(x + 16, y + 20, text, n, 0, kCountFontHeight, kCountBlack);
        return;
    }
    // Numbers below 1000 start 14 pixels in, towards the icon's right side. From 1000 on they need
    // the room and start at its left edge.
    const int32_t left = count < 1000 ? x + 14 : x;
    // Four white copies, each shifted by one pixel to a different side, make an outline. The black
    // copy has to be the last, or the white ones would cover it. The small form above does without
    // the outline.
    TextOut(left + 1, y + 15, text, n, 0, kCountFontHeight, kCountOutline);
    TextOut(left - 1, y + 15, text, n, 0, kCountFontHeight, kCountOutline);
    TextOut(left, y + 16, text, n, 0, kCountFontHeight, kCountOutline);
    TextOut(left, y + 14, text, n, 0, kCountFontHeight, kCountOutline);
    TextOut(left, y + 15, text, n, 0, kCountFontHeight, kCountBlack);
}

void UIFrameWnd::DrawItemWinMid(int32_t x, int32_t y) {
    DrawBitmap(x, y, controls::LoadUIBitmap(controls::UIPath(kItemWinMidPath)), false);
}

void UIFrameWnd::DrawNewItemMark(int32_t x, int32_t y) {
    DrawBitmap(x, y, controls::LoadUIBitmap(controls::UIPath(kNewItemMarkPath)), false);
}

void UIFrameWnd::DrawLabelValueBox(int32_t x, int32_t y, const char* label, int32_t value, uint32_t outerColour,
                                   uint32_t innerColour) {
    FillBox(x, y, kLabelBoxWidth, kLabelBoxHeight, outerColour);
    // One pixel smaller on each side, which leaves the outer colour as a thin border.
    FillBox(x + 1, y + 1, kLabelBoxWidth - 2, kLabelBoxHeight - 2, innerColour);
    char text[128];
    int n = std::snprintf(text, sizeof text, "%s:%d", label ? label : "", value);
    if (n < 0) return;
    // snprintf returns the length the full text would have had. A label of 200 characters is cut
    // to 127 in the buffer, and without this limit the calls below would read past its end.
    if (n >= static_cast<int>(sizeof text)) n = static_cast<int>(sizeof text) - 1;
    const int32_t width = GetTextWidth(text, n, 0, kLabelFontHeight, false);
    // Centres the text: 40 pixels wide, it starts (70 - 40) / 2 = 15 pixels in, and text wider
    // than the box sticks out on both sides. The mask removes the opaque top byte that
    // FrameChipFill adds for fills, as the text colours here carry none.
    TextOut(x + (kLabelBoxWidth - width) / 2, y + 2, text, n, 0, kLabelFontHeight, FrameChipFill(22, 2) & 0xFFFFFFu);
}
