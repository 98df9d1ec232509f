#pragma once
// The base of the item windows that list their items in cells of 32 pixels:
// the window's own copy of the items, the scroll row, the hit tests from a
// point to an item, the scroll bar's bookkeeping and the grip's snapping to
// whole cells. The inventory and the cart draw the grid as it is; the shop
// windows add one column of named and priced rows on top of it. The kinds a
// drag may start from are the drag record's (gamemode/draginfo.h).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIResizer;
class UIScrollBar;
class UIStaticText;

class UIItemBaseWnd : public UIFrameWnd {
public:
    // Grid geometry: the title bar's height, the first cell's corner and the
    // height of the title bar and the button bar together.
    static constexpr int32_t kGridX = 40, kGridY = 17, kFrameHeight = 38;
    enum : int32_t {
        MSG_PAGE_UP_KEY = 3,
        MSG_PAGE_DOWN_KEY = 4,
        MSG_COMMAND = 6,
        MSG_SCROLL_BY = 7,
        MSG_PAGE_UP = 9,
        MSG_PAGE_DOWN = 10,
        MSG_GRIP = 14,
        MSG_REFILL = 23,
    };
    // The grip's corner direction that resizes the grid.
    static constexpr int32_t kGripCorner = 7;

    UIItemBaseWnd();
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    // The saved layout record takes the window's place and size.
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The list index of the shown item in the cell under the point (a point
    // right of the last column counts as the last column); -1 for none.
    int32_t GetItemIndexAt(int32_t x, int32_t y) const;
    // The item in the cell under the point, within the columns only; an
    // empty record (index 0) for none.
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const;
    // The n-th entry of the list (hidden ones count); empty past the end.
    ITEM_RECORD GetItemByListIndex(int32_t n) const;
    // The scroll bar follows the list's rows; the scroll row is kept in range.
    void UpdateScrollBar();
    // The wanted size snapped to whole cells: width 248, 280 or 312, height
    // 38 plus whole rows between 102 and 230.
    static void SnapGridSize(int32_t& width, int32_t& height);

    const std::vector<ITEM_RECORD>& GetItems() const { return m_items; }
    UIStaticText* GetTotalLabel() const { return m_total; }
    int32_t GetScrollRow() const { return m_scrollRow; }
    int32_t GetVisibleRows() const { return m_visibleRows; }
    int32_t GetColumns() const { return m_columns; }
    UIScrollBar* GetScrollBar() const { return m_scrollBar; }

protected:
    // Walks the shown items from the scroll row on: the item, its list index
    // and its cell number; stops after the visible cells.
    void ForEachShown(const std::function<void(const ITEM_RECORD&, int32_t, int32_t)>& visit) const;
    static bool IsHidden(const ITEM_RECORD& item);
    UIScrollBar* MakeScrollBar(int32_t x, int32_t y, int32_t length);
    UIResizer* MakeGrip(int32_t direction, int32_t x, int32_t y);
    // A new grid size: the window, its columns and rows, the grip and the
    // scroll bar (at `barTop`) follow; false when the size stayed.
    bool ResizeGrid(int32_t width, int32_t height, int32_t barTop);
    // The left and right border pieces down the grid's side (the left ones
    // only with `left`).
    void DrawGridBorders(bool left);
    // The same down a body of the given height below the title bar.
    void DrawGridBorders(bool left, int32_t bodyHeight);
    // The grid's background strips right of and below whole cells.
    void FillGridBackground();
    // The frame of a list window: the title bar, the body and the button bar
    // of the bar flag's variant.
    void DrawListFrame();
    // The shop windows' frame and rows: one column of cells, each with the
    // icon, the name wrapped within `nameWidth` and the price right-aligned
    // in `unit`; the selected entry highlighted.
    void DrawPricedRows(int32_t nameWidth, const std::string& unit, int32_t selection);
    // The item exchange's rows: as the shop windows', with the name in one
    // row of coloured pieces and no price.
    void DrawExchangeRows(int32_t selection);
    // The frame and each shown row's cell, highlight and icon; drawText adds
    // the row's texts (given the row's top).
    void DrawRows(int32_t selection, const std::function<void(const ITEM_RECORD&, int32_t)>& drawText);
    // The selection follows a press; the window is redrawn when it changed.
    void SelectAt(int32_t& selection, int32_t x, int32_t y);
    // A press on a list window: the title bar drags the window, a press
    // below it selects; true when the press may start an item's drag (not
    // on the title bar, not while a replay plays back).
    bool PressSelects(int32_t& selection, int32_t x, int32_t y, int32_t titleBottom);
    // A right click: the selection follows, and the item information window
    // shows the selected entry.
    void ShowInfoAt(int32_t& selection, int32_t x, int32_t y);
    // The item's balloon over the cell under the point (white unless a colour is given).
    void ShowCellBalloon(int32_t x, int32_t y, const std::string& text, uint32_t colour = 0xFFFFFFFFu);
    // The layout record checked against the screen, then the window sized
    // (ResizeTo) and placed by it.
    void ApplyLayout(LayoutRecord* record);
    virtual void ResizeTo(int32_t w, int32_t h) = 0;
    // A new size of one column: the rows of `listHeight`, the grip and the
    // scroll bar along the right edge.
    void ResizeColumn(int32_t width, int32_t height, int32_t listHeight);
    // The carts' controls: the total label, the title, the bottom grip, the
    // scroll bar along the list and the two buttons (the first one's stem and
    // id, Cancel 169).
    void MakeCartControls(int32_t w, int32_t h, int32_t listHeight, int32_t titleText, int32_t titleWidth,
                          const char* firstStem, int32_t firstId);
    // The total label and the carts' buttons along the bottom edge.
    void PlaceCartBottom();
    // The list becomes the entries of a client data list that have an index.
    void RefillFrom(int32_t count, const std::function<ITEM_RECORD(int32_t)>& entryAt);
    // What the listed amounts cost at the prices charged, in 64 bits (30000
    // pieces of a dear item pass the 32-bit range).
    int64_t ItemsTotal() const;

    int32_t m_countFlag = 1;
    int32_t m_barFlag = 0;
    UIResizer* m_grip = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_scrollRow = 0;
    int32_t m_visibleRows = 0;
    int32_t m_columns = 1;
    int32_t m_scrollActive = 0;
    std::vector<ITEM_RECORD> m_items;
    LayoutRecord* m_layout = nullptr;
    UIStaticText* m_total = nullptr;
    UIWindow* m_firstButton = nullptr;
    UIWindow* m_cancelButton = nullptr;
};
