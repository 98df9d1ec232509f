#pragma once
// An item's shown name as a row of pieces (refine level, card words, the
// name, the slot count; for crafted items the element, the strength and the
// creator's name), each painted on its own so that the creator's name can
// stand out in its colour. Every window that lists items paints names
// through these, so that all show them alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class UIWindow;
struct ITEM_RECORD;

struct ItemNameSegments {
    static constexpr size_t kNoHighlight = static_cast<size_t>(-1);

    // The pieces one after another; each entry of ends is where one piece
    // ends (the first starts at 0, each next at the previous end). An end
    // equal to the previous one is an empty piece, which painting skips.
    std::string text;
    std::vector<size_t> ends;
    // The piece that starts at this offset is painted in the highlight colour.
    size_t highlightStart = kNoHighlight;
    uint32_t highlightColour = 0;  // 0x00BBGGRR

    void Clear();
    // Appends a piece's text, then closes the piece.
    void Write(const std::string& piece) { text += piece; }
    void Cut() { ends.push_back(text.size()); }
    size_t StartOf(size_t index) const { return index == 0 ? 0 : ends[index - 1]; }
};

namespace itemname {

// 0x00BBGGRR of (red, green, blue).
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
constexpr uint32_t kCreatorColour = Rgb(64, 64, 224);
constexpr uint32_t kHighlightShadow = Rgb(224, 224, 224);
constexpr uint32_t kDamagedShadow = Rgb(250, 80, 80);
constexpr uint32_t kPlainShadow = Rgb(255, 255, 255);
// The item's name colour as painted: the card-name colour, with the light
// green drawn darker so that it reads on the light windows.
uint32_t NameColour(const ITEM_RECORD& item);

}  // namespace itemname

// Builds the pieces of the item's name into out (emptied first). While the
// creator of a crafted item is not yet known by name, its placeholder text is
// written and the window is put on the manager's pending-repaint list, so that
// it repaints when the name arrives. With forgeBreak an empty piece follows
// the creator of forged items; withSlots adds the slot count. Returns 1.
int32_t MakeItemNameSegments(UIWindow& window, const ITEM_RECORD& item, ItemNameSegments& out, bool forgeBreak,
                             bool withSlots);
// Paints the item's name in one row from (x, y) in font type 0 height 12; the
// total width.
int32_t DrawItemNameSegments(UIWindow& window, int32_t x, int32_t y, const ITEM_RECORD& item, uint32_t colour,
                             bool withSlots);
// Paints the item's name (without slot count) within width, on two lines
// ending in "..." when it does not fit one; returns x.
int32_t DrawItemName(UIWindow& window, int32_t x, int32_t y, int32_t width, const ITEM_RECORD& item,
                     int32_t lineStep);
// Paints the pieces: in one row when the whole text is narrower than width,
// else wrapped from half a line step higher, the second line ending in "..."
// where the rest would not fit. Font switches ("|" and two hex digits) are
// skipped when the font-escape setting is on. Returns x.
int32_t DrawTextSegments(UIWindow& window, int32_t x, int32_t y, int32_t width, const ItemNameSegments& segments,
                         uint32_t normalColour, int32_t lineStep);
