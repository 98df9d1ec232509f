#pragma once
// The expanded barter market: offers paid with money and material items
// (window 341) and the purchase list put together from them (window 342).
// Both keep a copy of the manager's list and show one offer per row of 64
// pixels: the item, its name and money price above, its materials below.
// Sold-out offers stay listed, greyed, and cannot be dragged.
#include <cstdint>
#include <string>
#include <vector>

#include "contents/barter/expandedbartermarketitemmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/uiframewnd.h"

class UIResizer;
class UIScrollBar;

// What the two windows share: the copied list, the rows, the scroll bar and
// the hit tests.
class UIExpandedBarterRowsWnd : public UIFrameWnd {
public:
    static constexpr int32_t kRowHeight = 64;

    void OnWheel(int32_t delta) override;
    void OnRBtnDown(int32_t x, int32_t y) override;

    // The entry of the row under the point; false and an empty entry when none.
    bool GetItemAt(int32_t x, int32_t y, CExpandedBarterItemInfo& out) const;
    // Over a material cell of the row's lower half, a record standing for
    // the material (the purchase list keeps the entry's count); over the
    // icon cell the entry itself.
    bool GetItemOrMaterialAt(int32_t x, int32_t y, CExpandedBarterItemInfo& out) const;
    void UpdateScrollBar();

    const std::vector<CExpandedBarterItemInfo>& GetEntries() const { return m_entries; }
    int32_t GetSelection() const { return m_selection; }
    int32_t GetVisibleRows() const { return m_visibleRows; }
    int32_t GetFirstRow() const { return m_firstRow; }

protected:
    // `purchase`: the entries are chosen pieces, not stock.
    explicit UIExpandedBarterRowsWnd(bool purchase) : m_purchase(purchase) {}
    void MakeGripAndBar(int32_t direction, int32_t w, int32_t h);
    // The list index of the row under the point; -1 outside the grid or past the end.
    int32_t RowIndexAt(int32_t x, int32_t y) const;
    void SelectAt(int32_t x, int32_t y);
    // The side borders down the rows.
    void DrawGridBorders();
    // The frame, the rows and the entries; the title by message number.
    void DrawRows(int32_t title);
    // The balloon of the entry's materials over its icon column.
    void ShowMaterials(int32_t x, int32_t y);
    // Scroll messages 7, 9 and 10: the change of the first row.
    intptr_t Scroll(int32_t message, intptr_t wparam);
    // A resize by the grip (the width kept unless `widthToo`); false when
    // the size stayed.
    bool ResizeRows(int32_t w, int32_t h, bool widthToo);
    void Rebuild(const std::vector<CExpandedBarterItemInfo>& from);

    std::vector<CExpandedBarterItemInfo> m_entries;
    UIResizer* m_grip = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_firstRow = 0;
    int32_t m_visibleRows = 0;
    // The first entry is highlighted until the first click.
    int32_t m_selection = 0;
    bool m_scrollActive = false;
    bool m_purchase = false;
};

// Window 341: the market's offers.
class UIExpandedBartermarketWnd : public UIExpandedBarterRowsWnd {
public:
    static constexpr int32_t kWindowId = 341;

    UIExpandedBartermarketWnd() : UIExpandedBarterRowsWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    void TakeBack();
};

// The buy button of window 342: its balloon lists the material totals and
// the money the purchase costs.
class UIExpandedBarterPurchaseButton : public UIBitmapButton {
public:
    void OnMouseHover(int32_t x, int32_t y) override;
    // "+7 " before a refined material, then its name and amount.
    static std::string FormatMaterialLine(const BarterMaterial& material, int64_t amount);
    // The balloon's text; `lines` the material lines it stands above the button.
    static std::string TotalsText(int32_t& lines);
};

// Window 342: the offers the player chose.
class UIExpandedBarterItemPurchaseWnd : public UIExpandedBarterRowsWnd {
public:
    static constexpr int32_t kWindowId = 342;
    static constexpr int32_t kBuyId = 168, kCancelId = 169;

    UIExpandedBarterItemPurchaseWnd() : UIExpandedBarterRowsWnd(true) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Whether the inventory takes the purchase; a failure cancels the trade.
    bool CheckPurchase();

private:
    void PlaceButtons();
    void TakeOffer();
    void Buy();
    void Cancel();

    UIWindow* m_buyButton = nullptr;
    UIWindow* m_cancelButton = nullptr;
};

void RegisterExpandedBarterWindows();
