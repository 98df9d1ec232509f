// The look most frame windows share: title bar, body and button bar drawn
// from the skin's pieces, the title bar's small system buttons, and text
// wrapped to a width in the standard font.
#include <cstdio>
#include <memory>
#include <string>

#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/windows/uiframewnd.h"

namespace {

// Under the user-interface folder.
constexpr const char* kDecorFolder = "basic_interface\\";
constexpr int32_t kDecorFontHeight = 12;
constexpr uint32_t kDecorWhite = 0xFFFFFFu, kDecorBlack = 0x000000u;
constexpr int32_t kBodyStripHeight = 5;

// Loads one piece by its file name inside the decor folder. The result may be null, so callers
// test it, or go through DecorWidth, before they read its size.
CBitmapRes* DecorPiece(const std::string& name) {
    return controls::LoadUIBitmap(controls::UIPath((std::string(kDecorFolder) + name).c_str()));
}

// Middle tiles between a left and a right piece, the last one raised to a
// whole tile (it may run under the right piece).
int32_t DecorMidTiles(int32_t width, int32_t leftWidth, int32_t rightWidth, int32_t midWidth) {
    // A missing middle piece arrives here as width 0. Returning no tiles avoids a division by zero
    // and also keeps the callers' loops from touching the null bitmap.
    if (midWidth <= 0) return 0;
    const int32_t span = width - rightWidth - leftWidth;
    if (span <= 0) return 0;
    // Rounds up: width 280 with ends of 12 and 12 leaves a span of 256, and middle tiles of 10
    // give (256 + 9) / 10 = 26 tiles. They cover 260 pixels, 4 more than the span.
    return (span + midWidth - 1) / midWidth;
}

// The width of a bitmap that may be missing.
int32_t DecorWidth(const CBitmapRes* bitmap) { return bitmap ? bitmap->m_width : 0; }

}  // namespace

// Returns the height of the middle piece, or 0 without one. Callers pass that height to DrawBody
// as its top, so that the body starts right below the bar.
int32_t UIFrameWnd::DrawTitleBar(bool drawIcon, const char* title, int32_t width) {
    // Width 0 stands for the window's own width, here and in the other methods that take a width.
    if (width == 0) width = m_w;
    CBitmapRes* left = DecorPiece("titlebar_left.bmp");
    CBitmapRes* right = DecorPiece("titlebar_right.bmp");
    CBitmapRes* mid = DecorPiece("titlebar_mid.bmp");
    DrawBitmap(0, 0, left, false);
    if (right) DrawBitmap(width - right->m_width, 0, right, false);
    const int32_t leftWidth = DecorWidth(left);
    const int32_t tiles = DecorMidTiles(width, leftWidth, DecorWidth(right), DecorWidth(mid));
    // mid needs no test of its own: when it is null its width counts as 0 and tiles is 0.
    for (int32_t k = 0; k < tiles; ++k) DrawBitmap(leftWidth + k * mid->m_width, 0, mid, false);
    const int32_t barHeight = mid ? mid->m_height : 0;
    if (title && *title) {
        const int32_t length = static_cast<int32_t>(std::char_traits<char>::length(title));
        // The white copy lies one pixel right of and below the black one and must come first, so
        // that it shows only as a light edge. Both are placed from the bar's lower edge: a bar 17
        // high puts the black text at y 3 and the white at y 4.
        TextOut(19, barHeight - 13, title, length, 0, kDecorFontHeight, kDecorWhite);
        TextOut(18, barHeight - 14, title, length, 0, kDecorFontHeight, kDecorBlack);
    }
    // Paints the picture alone, at the place and with the normal bitmap that MakeBaseButton uses
    // for its real button. Nothing here can be clicked.
    if (drawIcon) DrawBitmap(3, 3, DecorPiece("sys_base_off.bmp"), true);
    return barHeight;
}

void UIFrameWnd::DrawBody(int32_t top, int32_t width, const char* bitmapPath) {
    if (width == 0) width = m_w;
    // A given bitmap replaces the whole skin-coloured body. It is drawn once at the left edge, and
    // width plays no part in it.
    if (bitmapPath && *bitmapPath) {
        DrawBitmap(0, top, controls::LoadUIBitmap(bitmapPath), false);
        return;
    }
    const uint32_t edge = SkinChipFill(14, 6);
    DrawRoundRect(0, top, width, m_h - top, edge);
    // Fills the top rows over the full width, corners included, so that the rounded outline meets
    // the title bar with a straight edge.
    FillBox(0, top, width, kBodyStripHeight, edge);
    const uint32_t inside = SkinChipFill(2, 2);
    // Leaves one column of the edge colour on each side and the last two rows for the next step.
    // With a window height of 90 and top 17, the fill covers rows 17 to 87.
    FillBox(1, top, width - 2, m_h - top - 2, inside);
    // One more row, a pixel shorter at each end, follows the rounded lower corners. In a window 90
    // high it is row 88, and row 89 keeps the edge colour.
    FillBox(2, m_h - 2, width - 4, 1, inside);
}

// Returns the height of one middle piece however many rows are drawn, so a caller that stacks rows
// cannot take the result as the height of them all.
int32_t UIFrameWnd::DrawButtonBar(int32_t variant, int32_t width, int32_t rows) {
    if (width == 0) width = m_w;
    // Variant 0 is the plain name and any other number is appended to the stem: btnbar_left.bmp,
    // or btnbar_left2.bmp for variant 2.
    auto name = [variant](const char* stem) {
        if (variant == 0) return std::string(stem) + ".bmp";
        char text[48];
        std::snprintf(text, sizeof text, "%s%d.bmp", stem, variant);
        return std::string(text);
    };
    CBitmapRes* left = DecorPiece(name("btnbar_left"));
    CBitmapRes* right = DecorPiece(name("btnbar_right"));
    CBitmapRes* mid = DecorPiece(name("btnbar_mid"));
    // Without a middle piece no part of the bar is drawn and its height is 0. The code below
    // relies on mid being present.
    if (!mid) return 0;
    const int32_t rowHeight = left ? left->m_height : 0;
    const int32_t leftWidth = DecorWidth(left);
    const int32_t tiles = DecorMidTiles(width, leftWidth, DecorWidth(right), mid->m_width);
    for (int32_t k = 1; k <= rows; ++k) {
        // Rows are stacked upwards from the window's bottom: with a height of 200 and pieces 21
        // high, the first row starts at 179 and the second at 158.
        const int32_t y = m_h - k * rowHeight;
        DrawBitmap(0, y, left, false);
        if (right) DrawBitmap(width - right->m_width, y, right, false);
        for (int32_t t = 0; t < tiles; ++t) DrawBitmap(leftWidth + t * mid->m_width, y, mid, false);
    }
    return mid->m_height;
}

namespace {

// A bitmap button of a normal look and one for hover and press, sized to
// its largest bitmap.
std::unique_ptr<UIBitmapButton> MakeDecorButton(const std::string& normal, const std::string& active) {
    auto button = std::make_unique<UIBitmapButton>();
    // The names must be set before Create, because the button's size is worked out from the
    // bitmaps they name. Taking the largest leaves room for an active picture bigger than the
    // normal one.
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(active.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(active.c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    return button;
}

// The same path rule as DecorPiece, but it stops at the name, since a button is given bitmap names
// and not loaded bitmaps.
std::string DecorPath(const char* name) { return controls::UIPath((std::string(kDecorFolder) + name).c_str()); }

// Places the button and hands it over to the window. The returned pointer does not own it and
// holds only as long as the window keeps the child. A null tool tip leaves the button without one.
UIBitmapButton* AdoptDecorButton(UIFrameWnd& window, std::unique_ptr<UIBitmapButton> button, int32_t x, int32_t y,
                                 int32_t id, const char* toolTip) {
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    if (toolTip) button->SetToolTip(toolTip);
    // Taken before the move, which leaves the unique_ptr empty.
    UIBitmapButton* raw = button.get();
    window.AddChild(std::move(button));
    return raw;
}

}  // namespace

UIBitmapButton* UIFrameWnd::MakeBaseButton() {
    auto button = MakeDecorButton(DecorPath("sys_base_off.bmp"), DecorPath("sys_base_on.bmp"));
    return AdoptDecorButton(*this, std::move(button), 3, 3, static_cast<int32_t>(kNoId), nullptr);
}

UIBitmapButton* UIFrameWnd::MakeCloseButton(const char* toolTip, int32_t width) {
    if (width == 0) width = m_w;
    auto button = MakeDecorButton(DecorPath("sys_close_off.bmp"), DecorPath("sys_close_on.bmp"));
    // Counted from the right edge: in a width of 280 the close button sits at x 266 and the mini
    // button at 252, 14 pixels to its left. A press can be told by kCloseButtonId, which the big
    // close button shares.
    return AdoptDecorButton(*this, std::move(button), width - 14, 3, kCloseButtonId, toolTip);
}

UIBitmapButton* UIFrameWnd::MakeMiniButton(const char* toolTip, int32_t width) {
    if (width == 0) width = m_w;
    auto button = MakeDecorButton(DecorPath("sys_mini_off.bmp"), DecorPath("sys_mini_on.bmp"));
    return AdoptDecorButton(*this, std::move(button), width - 28, 3, kMiniButtonId, toolTip);
}

UIBitmapButton* UIFrameWnd::MakeBigCloseButton(const char* toolTip, int32_t width) {
    if (width == 0) width = m_w;
    auto button = MakeDecorButton(DecorPath("big_sys_close_off.bmp"), DecorPath("big_sys_close_on.bmp"));
    // Read into a local first, because the next call moves the button away and the order in which
    // its arguments are evaluated is not fixed.
    const int32_t x = width - button->GetWidth();
    return AdoptDecorButton(*this, std::move(button), x, 0, kCloseButtonId, toolTip);
}

// The stem is a path under the user-interface folder without state suffix or extension. A null
// stem creates nothing and returns null.
UIBitmapButton* UIFrameWnd::MakeImageButton(int32_t controlId, int32_t x, int32_t y, const char* stem,
                                            const char* toolTip) {
    if (!stem) return nullptr;
    const std::string base = controls::UIPath(stem);
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName((base + "_out.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName((base + "_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName((base + "_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    return AdoptDecorButton(*this, std::move(button), x, y, controlId, toolTip);
}

// Differs from MakeImageButton in its suffixes, _1, _2 and _3, and in that base may be a full
// path: the user-interface folder is put in front only when inInterfaceFolder is set.
UIBitmapButton* UIFrameWnd::MakeBitmapButton(int32_t controlId, int32_t x, int32_t y, const char* base,
                                             const char* toolTip, bool inInterfaceFolder) {
    if (!base) return nullptr;
    const std::string stem = inInterfaceFolder ? controls::UIPath(base) : std::string(base);
    UIBitmapButton* button = AddBitmapButton(*this, controlId, stem + "_1.bmp", stem + "_2.bmp", stem + "_3.bmp", toolTip);
    button->Move(x, y);
    return button;
}

// Measures in the font height that DrawTitleBar writes with. Null text or a length of 0 or less
// counts as width 0.
int32_t UIFrameWnd::GetStdStringWidth(const char* text, int32_t length) {
    if (!text || length <= 0) return 0;
    return GetTextWidth(text, length, 0, kDecorFontHeight, false);
}

// Appends to lines without clearing them, so earlier entries stay. Returns false when the text
// fitted and went in unchanged as one line, and true when it went through the splitting loop.
// Lines break between characters, not at spaces.
bool UIFrameWnd::WrapTextToWidth(const std::string& text, int32_t width, std::vector<std::string>& lines) {
    const char* base = text.c_str();
    const int32_t size = static_cast<int32_t>(text.size());
    if (GetStdStringWidth(base, size) <= width) {
        lines.push_back(text);
        return false;
    }
    int32_t start = 0, i = 0;
    while (i < size) {
        // The newline itself is dropped, and two in a row give an empty line.
        if (base[i] == '\n') {
            lines.emplace_back(base + start, static_cast<size_t>(i - start));
            start = ++i;
            continue;
        }
        // Two neighbouring bytes with the high bit set are taken as one double-byte character, so
        // a break never falls between them. A high byte at the very end of the text counts as a
        // single one.
        const bool wide = (base[i] & 0x80) != 0 && i + 1 < size && (base[i + 1] & 0x80) != 0;
        const int32_t next = i + (wide ? 2 : 1);
        // A character wider than the width by itself ends an empty line first.
        if (GetStdStringWidth(base + start, next - start) > width) {
            // The character that did not fit opens the next line. With a width of 60 and
            // characters 7 wide, eight take 56 and the ninth would make 63, so the line ends after
            // eight. Since i still advances below, the loop ends even if one character is too
            // wide.
            lines.emplace_back(base + start, static_cast<size_t>(i - start));
            start = i;
        }
        i = next;
    }
    // The rest after the last break. Text that ends in a newline leaves nothing here, so no empty
    // line is added for it.
    if (start < size) lines.emplace_back(base + start, static_cast<size_t>(size - start));
    return true;
}
