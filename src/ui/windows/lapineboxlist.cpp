/*
 * Keeps the candidate lists of the Lapine boxes: rows that draw and select themselves, and a
 * scrolling list that stacks them. A fill message walks the wanted item types and hands each
 * matching inventory stack to the box's own AddRow, for which NewRow and AppendRow stand ready. A
 * selected row marks itself first and then tells the list, which unmarks the rest. The scroll
 * window owns the rows; m_rows holds plain pointers to those in the layout.
 */
#include "ui/windows/lapineboxlist.h"

#include <utility>

#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/uilapineboxwnd.h"
#include "ui/windows/uilapineupgradeboxwnd.h"

namespace {

constexpr int32_t kLapineWheelPixels = 15, kLapineNameWidth = 100;
constexpr uint32_t kLapineNameShadow = 0xE0E0E0;

}  // namespace

// ---- A row ----

void UILapineRowWnd::Move(int32_t x, int32_t y) { UIWindow::Move(x, y); }

// The balloon stands 20 pixels above the row's top left corner, wherever the mouse is in the row.
void UILapineRowWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    lapinebox::ShowBalloon(*this, m_nameText, 0, -20);
}

void UILapineRowWnd::OnRBtnDown(int32_t, int32_t) {
    if (m_item.index != 0) lapinebox::ShowItemInfo(m_item);
}

void UILapineRowWnd::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

// The mark is set before the message goes out, and the list skips the sender when it clears marks,
// so this row keeps its own.
void UILapineRowWnd::Select() {
    m_selected = true;
    Invalidate();
    if (m_parent) m_parent->SendMsg(this, lapinebox::MSG_COMMAND);
}

void UILapineRowWnd::DrawBackground() {
    ClearDC(lapinebox::kListColour);
    // The mark starts at x 32, so the icon's place on the left keeps the plain list colour.
    if (m_selected) DrawBitmap(32, 0, controls::LoadUIBitmap(lapinebox::Picture("list_selected_item.bmp")), false);
}

void UILapineRowWnd::DrawName(uint32_t colour) {
    // The name is cut before drawing; the 0 and 12 must match those of the drawing call, or the
    // fitted width would not hold.
    const std::string shown = GetShortenedString(m_nameText.c_str(), kLapineNameWidth, 0, 12, false);
    TextOutWithShadow(36, 9, shown.c_str(), static_cast<int32_t>(shown.size()), colour, kLapineNameShadow, 0, 12);
}

// ---- The list ----

template <class Row>
UILapineRowList<Row>::UILapineRowList() : UIScrollWnd(lapinebox::kListW, lapinebox::kListH, false) {
    ReplaceVerticalBar(std::make_unique<UILapineScrollBar>(), lapinebox::kBarWidth);
}

template <class Row>
UILapineRowList<Row>::~UILapineRowList() = default;

template <class Row>
void UILapineRowList<Row>::OnDraw() {
    ClearDC(lapinebox::kListColour);
}

template <class Row>
void UILapineRowList<Row>::OnWheel(int32_t delta) {
    // Only the sign of delta counts: -120 and -1 both scroll 15 pixels on.
    if (IsVerticalNeeded()) SendMsg(this, lapinebox::MSG_SCROLL, delta < 0 ? kLapineWheelPixels : -kLapineWheelPixels);
}

template <class Row>
Row* UILapineRowList<Row>::GetSelectedRow() const {
    for (Row* row : m_rows)
        if (row->m_selected) return row;
    return nullptr;
}

template <class Row>
Row* UILapineRowList<Row>::FindRow(int32_t inventoryIndex) const {
    for (Row* row : m_rows)
        if (row->m_item.index == inventoryIndex) return row;
    return nullptr;
}

template <class Row>
intptr_t UILapineRowList<Row>::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    switch (message) {
        case lapinebox::MSG_COMMAND:
            for (Row* row : m_rows) {
                if (row == sender) continue;
                row->m_selected = false;
                row->Invalidate();
            }
            Invalidate();
            return 0;
        case lapinebox::MSG_FILL: Fill(); return 0;
        case lapinebox::MSG_LAYOUT: Layout(); return 0;
        default: return UIScrollWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

template <class Row>
void UILapineRowList<Row>::Fill() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    for (const ITEM_RECORD& type : m_types)
        for (int32_t index : data->GetInventoryIndexesByItemId(type.GetItemId(), true)) AddRow(index);
    // Earlier rows are not cleared by a fill, so those whose stack has gone are hidden here, and
    // Layout then drops them.
    for (Row* row : m_rows)
        if (lapinebox::InventoryItem(row->m_item.index).index == 0) row->SetShow(0);
    Layout();
}

template <class Row>
std::unique_ptr<Row> UILapineRowList<Row>::NewRow(const ITEM_RECORD& item) {
    auto made = std::make_unique<Row>();
    // The row must exist as a window first, because ShownText takes it to make the name.
    made->Create(lapinebox::kRowW, lapinebox::kRowH);
    made->m_item = item;
    made->m_item.SetDisplayText(lapinebox::ShownText(*made, item).c_str());
    made->m_nameText = made->m_item.displayText;
    return made;
}

template <class Row>
void UILapineRowList<Row>::AppendRow(std::unique_ptr<Row> made) {
    // The plain pointer is taken before the move, which leaves made empty.
    Row* row = made.get();
    AddScrollChild(std::move(made));
    m_rows.push_back(row);
    Layout();
}

template <class Row>
void UILapineRowList<Row>::Layout() {
    int32_t y = lapinebox::kRowTop;
    std::vector<Row*> shown;
    for (Row* row : m_rows) {
        row->Invalidate();
        // Hidden rows take no space: with the second of three hidden, the others stand at 7 and
        // 37. They leave m_rows, so FindRow no longer finds them, but they are not destroyed here.
        if (row->GetShow() == 0) continue;
        MoveScrollChild(row, 0, y);
        y += lapinebox::kRowH;
        shown.push_back(row);
    }
    m_rows = std::move(shown);
    UpdateScrollBars();
    Invalidate();
}

// The member templates are defined in this source file, so each row type needs its line here, or
// its list fails to link.
template class UILapineRowList<UIIngredientInfoWnd>;
template class UILapineRowList<UILapineUpgradeBox_IngredientInfoWnd>;
