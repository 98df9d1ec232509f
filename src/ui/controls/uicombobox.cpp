/*
 * Implements the drop-down lists: how they find the row under the mouse, scroll, draw and hand
 * over a choice. UIDropDownList holds the shared behaviour over three list-box bases; the concrete
 * classes add their way of storing an added item, their drawing and, for some, their own scroll
 * bars or report. Mouse moves and select messages both change m_selected, and UpdateScrollBar then
 * brings m_topRow in line where it is called. A release of the button or a confirm message sends
 * the selection on and closes the frame window, except in the item store list, which only tells
 * its parent.
 */
#include "ui/controls/uicombobox.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uilistbox_navisearch.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace dropdown {

void CloseDropDownFrame() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->GetWindow(kDropDownFrameId)) windows->DeleteWindow(kDropDownFrameId);
}

// A missing window manager counts as a missing target, so the choice then goes to the fallback,
// which may itself be null.
UIWindow* ChoiceReceiver(int32_t targetId, UIWindow* fallback) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* target = windows ? windows->GetWindow(targetId) : nullptr;
    return target ? target : fallback;
}

// Packs the colour as 0xAABBGGRR with full alpha: red 0x10, green 0x20 and blue 0x30 give
// 0xFF302010. Without a skin manager the result is opaque black.
uint32_t ChipColour(int32_t column, int32_t row) {
    int32_t red = 0, green = 0, blue = 0;
    if (CSkinMgr* skins = InstanceCSkinMgr()) skins->GetChipColor(column, row, red, green, blue);
    return 0xFF000000u | static_cast<uint32_t>(blue & 0xFF) << 16 | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(red & 0xFF);
}

void DrawFrame(UIWindow& list) {
    const int32_t w = list.GetWidth(), h = list.GetHeight();
    list.ClearDC(ChipColour(6, 6));
    // The box is inset by one pixel, which leaves the clearing colour as the border.
    list.FillBox(1, 1, w - 2, h - 2, ChipColour(2, 2));
    auto corner = [](const char* name) {
        return controls::LoadUIBitmap(controls::UIPath("basic_interface\\") + name);
    };
    CBitmapRes* lu = corner("sysboxs_lu.bmp");
    CBitmapRes* ld = corner("sysboxs_ld.bmp");
    CBitmapRes* ru = corner("sysboxs_ru.bmp");
    CBitmapRes* rd = corner("sysboxs_rd.bmp");
    list.DrawBitmap(0, 0, lu, false);
    // These three corners are placed by their own size, so each is tested before its width or
    // height is read.
    if (ld) list.DrawBitmap(0, h - ld->m_height, ld, false);
    if (ru) list.DrawBitmap(w - ru->m_width, 0, ru, false);
    if (rd) list.DrawBitmap(w - rd->m_width, h - rd->m_height, rd, false);
}

}  // namespace dropdown

// The row height is tested before the division. With row height 16 and top row 3, y = 40 gives 40
// / 16 + 3 = row 5; in a list of five items that lies past the end and gives -1.
template <typename Base>
int32_t UIDropDownList<Base>::RowAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= this->m_w || y >= this->m_h || this->m_rowHeight <= 0) return -1;
    const int32_t row = y / this->m_rowHeight + this->m_topRow;
    return row >= 0 && row < this->GetItemCount() ? row : -1;
}

template <typename Base>
void UIDropDownList<Base>::OnMouseMove(int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    // Redraws only when the row changes. Moving below the last item makes the row -1 and so takes
    // the highlight away.
    if (row == this->m_selected) return;
    this->m_selected = row;
    this->Invalidate();
}

// The selection goes out as it is, -1 included, so a receiver has to expect a choice without a
// row.
template <typename Base>
void UIDropDownList<Base>::ReportChoice(UIWindow* receiver) {
    if (receiver) receiver->SendMsg(nullptr, dropdown::MSG_CHOSEN, this->m_selected, 0, 0, 0);
}

// The row is taken afresh from the release point and not from the last mouse move. The close comes
// last and no member is used after it, so the order also holds for a list that goes away with the
// frame.
template <typename Base>
void UIDropDownList<Base>::OnLBtnUp(int32_t x, int32_t y) {
    this->m_selected = RowAt(x, y);
    ReportChoice(dropdown::ChoiceReceiver(m_targetId, this->m_parent));
    dropdown::CloseDropDownFrame();
}

// Brings the bar in line with the item count and the selection. m_scrolling is set before the test
// for a bar, so drawing can rely on it in a list without one.
template <typename Base>
void UIDropDownList<Base>::UpdateScrollBar() {
    const int32_t count = this->GetItemCount();
    const int32_t visible = this->GetVisibleRows();
    const int32_t excess = count - visible;
    this->m_scrolling = excess > 0 ? 1 : 0;
    UIScrollBar* bar = this->m_vBar;
    if (!bar) return;
    if (excess <= 0) {
        bar->SetRange(0, visible, count);
    } else {
        bar->SetRange(excess + this->m_extraRows, visible, count);
        // The first visible row follows the selection.
        int32_t& top = this->m_topRow;
        const int32_t selected = this->m_selected;
        if (selected < top) top = selected;
        // Scrolls just far enough to show the selection as the last row: with 4 visible rows, top
        // row 2 and selection 8, the top becomes 8 - 4 + 1 = 5.
        if (selected >= top + visible) top = selected - visible + 1;
        // With nothing selected the lines above have set the top row to -1; the clamp brings it
        // back to 0. excess is above 0 in this branch, so the bounds are in order.
        top = std::clamp(top, 0, excess);
        bar->SetPos(top);
    }
    bar->SetRange(bar->GetRangeMax(), visible, count);  // lowers the position to the range
    bar->Invalidate();
}

template <typename Base>
void UIDropDownList<Base>::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    if (UIScrollBar* bar = this->m_vBar) {
        bar->Resize(bar->GetWidth(), h);
        bar->Move(w - dropdown::kBarWidth, 0);
    }
    if (UIScrollBar* bar = this->m_hBar) {
        // The horizontal bar stops short of the vertical one, leaving it the corner.
        bar->Resize(w - dropdown::kBarWidth, bar->GetHeight());
        bar->Move(0, h - dropdown::kBarWidth);
    }
    UpdateScrollBar();
    // UpdateScrollBar may just have moved the top row to the selection, so the return to the first
    // row has to follow it, for the row and the bar alike.
    this->m_topRow = 0;
    if (this->m_vBar) {
        this->m_vBar->SetPos(0);
        if (this->m_scrolling) this->m_vBar->Invalidate();
    }
}

template <typename Base>
intptr_t UIDropDownList<Base>::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    const int32_t count = this->GetItemCount();
    switch (message) {
        case dropdown::MSG_CONFIRM: {
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // Only the target window hears a confirmed choice: unlike a mouse release there is no
            // fallback to the parent. The frame closes in either case.
            if (UIWindow* target = windows ? windows->GetWindow(m_targetId) : nullptr) ReportChoice(target);
            dropdown::CloseDropDownFrame();
            return 0;
        }
        case UIListBoxCore::MSG_SELECT_UP:
            if (count == 0) return 0;
            // Stops at the first row; from no selection (-1) it also arrives at row 0.
            this->m_selected = std::max(this->m_selected - 1, 0);
            if (this->m_selected < this->m_topRow) this->m_topRow = this->m_selected;
            UpdateScrollBar();
            this->Invalidate();
            return 0;
        case UIListBoxCore::MSG_SELECT_DOWN: {
            if (count == 0) return 0;
            this->m_selected = std::min(this->m_selected + 1, count - 1);
            // Scrolls down once the selection passes the last visible row. With 4 visible rows, no
            // extra rows, top row 2 and selection 6, reach is 2, so the top becomes 3 and rows 3
            // to 6 show.
            const int32_t reach = this->m_selected + this->m_extraRows - this->GetVisibleRows();
            if (reach >= this->m_topRow) this->m_topRow = reach + 1;
            UpdateScrollBar();
            this->Invalidate();
            return 0;
        }
        case dropdown::MSG_ADD_ITEM:
            // The text pointer travels in wparam, the value in lparam and the extra data in x.
            // Each subclass decides which of the two numbers it uses.
            AddFromMessage(reinterpret_cast<const char*>(wparam), lparam, x);
            this->Invalidate();
            return 0;
        case UIListBoxCore::MSG_SELECT_INDEX:
            // Clamps in 64 bits, before the value is narrowed. With five rows, 9 selects row 4 and
            // -3 selects row 0; an empty list also ends at 0, so this message cannot clear the
            // selection.
            this->m_selected =
                static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(wparam, count - 1), 0));
            UpdateScrollBar();
            this->Invalidate();
            return 0;
        case dropdown::MSG_SET_TARGET:
            m_targetId = static_cast<int32_t>(wparam);
            return 0;
        default: return Base::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// The template's members are defined in this source file, so each base needs its instantiation
// here; a list over a further base would not link without one.
template class UIDropDownList<UIListBox>;
template class UIDropDownList<UIListBoxEx>;
template class UIDropDownList<UIListBoxID>;

namespace {

// The rows of a drop-down list in the frame look: the selected row boxed in
// chip colour (6, 2), texts from the first visible row.
template <typename List, typename RowText>
void DrawDropDownRows(List& list, int32_t top, int32_t selected, int32_t rowHeight, int32_t extraRows,
                      int32_t hOffset, bool scrolling, RowText&& rowText) {
    const int32_t w = list.GetWidth(), h = list.GetHeight();
    if (rowHeight > 0) {
        // Ends at the last item or the last row that fits. A height of 100 with row height 16, top
        // row 3 and no extra rows gives 6 + 3 = 9, so rows 3 to 8 are drawn.
        const int32_t end = std::min(list.GetItemCount(), h / rowHeight + top - extraRows);
        for (int32_t i = top; i < end; ++i) {
            const int32_t r = i - top;
            if (i == selected) list.FillBox(3, r * rowHeight + 1, w - 6, rowHeight - 2, dropdown::ChipColour(6, 2));
            uint32_t colour = 0;
            // rowText may set the colour, which is otherwise 0. A null text leaves the row empty,
            // though its selection box is already drawn.
            const std::string* text = rowText(i, colour);
            if (text)
                list.TextOut(3 - hOffset, r * rowHeight + 2, text->c_str(), static_cast<int32_t>(text->size()), 0, 12,
                             colour);
        }
    }
    // Comes after the rows so that it covers any long text that ran into the strip of the scroll
    // bar.
    if (scrolling) list.FillBox(w - 16, 0, 16, h, dropdown::ChipColour(2, 2));
    if (UIWindow* parent = list.GetParent()) parent->Invalidate();
}

}  // namespace

// Goes straight to UIListBox::Resize and past the shared version, so the bar is only moved here,
// not given a new height, and the horizontal bar is not touched.
void UIComboBox::Resize(int32_t w, int32_t h) {
    UIListBox::Resize(w, h);
    m_topRow = 0;
    if (m_vBar) {
        m_vBar->SetPos(0);
        m_vBar->Move(w - dropdown::kBarWidth, 0);
        if (m_scrolling) m_vBar->Invalidate();
    }
}

// These rows are text alone, so both numbers of the message are dropped.
void UIComboBox::AddFromMessage(const char* text, intptr_t, intptr_t) { AddItem(text); }

void UIComboBox::OnDraw() {
    dropdown::DrawFrame(*this);
    DrawDropDownRows(*this, m_topRow, m_selected, m_rowHeight, m_extraRows, m_hOffset, m_scrolling != 0,
                     [this](int32_t i, uint32_t&) { return &m_items[static_cast<size_t>(i)]; });
}

// The value of the message is the colour in which OnDraw writes the row; the extra data is not
// used.
void UIComboBoxEx::AddFromMessage(const char* text, intptr_t value, intptr_t) {
    AddItem(text, static_cast<uint32_t>(value));
}

void UIComboBoxEx::UpdateScrollBar() {
    UIDropDownList<UIListBoxEx>::UpdateScrollBar();
    if (UIWindow* root = GetRootWindow()) root->Invalidate();
}

void UIComboBoxEx::OnDraw() {
    dropdown::DrawFrame(*this);
    DrawDropDownRows(*this, m_topRow, m_selected, m_rowHeight, m_extraRows, m_hOffset, m_scrolling != 0,
                     [this](int32_t i, uint32_t& colour) -> const std::string* {
                         const Row* row = GetRow(i);
                         if (!row) return nullptr;
                         colour = row->colour;
                         return &row->text;
                     });
}

// The row height is set after the base call so that the value of this class is the one that stays.
void UIItemStoreComboBox::OnCreate(int32_t w, int32_t h) {
    UIComboBoxEx::OnCreate(w, h);
    m_rowHeight = kRowHeight;
}

// A release outside the items is reported as -1, and the parent decides what to do with it.
void UIItemStoreComboBox::OnLBtnUp(int32_t x, int32_t y) {
    m_selected = RowAt(x, y);
    if (m_parent) m_parent->SendMsg(nullptr, dropdown::MSG_CHOSEN, m_selected, 0, 0, 0);
}

void UIItemStoreComboBox::OnDraw() {
    // The picture of the whole list with the selected row lit; nothing is cleared.
    if (m_selected >= 0) {
        // The row number is part of the file name: the pink style with row 2 loads
        // basic_interface\combobox_pink2.bmp, so every selectable row needs a picture in both
        // styles.
        const std::string name = std::string(m_colorStyle == STYLE_PINK ? "basic_interface\\combobox_pink"
                                                                        : "basic_interface\\combobox_blue") +
                                 std::to_string(m_selected) + ".bmp";
        DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(name.c_str())), false);
    }
    if (m_rowHeight > 0) {
        const int32_t end = std::min(GetItemCount(), m_h / m_rowHeight + m_topRow - m_extraRows);
        for (int32_t i = m_topRow; i < end; ++i) {
            const Row* row = GetRow(i);
            if (!row) continue;
            TextOut(3 - m_hOffset, (i - m_topRow) * m_rowHeight + 2, row->text.c_str(),
                    static_cast<int32_t>(row->text.size()), 0, 12, row->colour);
        }
    }
    // Redrawn every frame.
    Invalidate();
}

// Builds both bars itself and does not call the base version. Each plain pointer is taken before
// the move into AddChild, since the local owner is empty afterwards.
void UIComboBoxEx2::OnCreate(int32_t w, int32_t h) {
    auto vertical = std::make_unique<UIScrollBar_Navi>();
    vertical->CreateAtWithSize(w - kNaviBarSize, 0, h, UIScrollBar::ORIENT_VERTICAL, kNaviBarSize, kNaviBarSize);
    m_vBar = vertical.get();
    AddChild(std::move(vertical));
    auto horizontal = std::make_unique<UIScrollBar>();
    horizontal->CreateAt(0, h - kNaviBarSize, UIScrollBar::ORIENT_HORIZONTAL, w - kNaviBarSize);
    m_hBar = horizontal.get();
    AddChild(std::move(horizontal));
    m_rowHeight = kRowHeight;
}

void UIComboBoxEx2::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    // Sets m_scrolling, which the branch below reads, so it has to run first. Unlike the shared
    // Resize, this one does not go back to the first row.
    UpdateScrollBar();
    if (!m_vBar) return;
    m_vBar->Move(w - kNaviBarSize, 0);
    if (m_scrolling) {
        m_vBar->Invalidate();
    } else {
        m_vBar->Resize(m_vBar->GetWidth(), h);
        // With nothing to scroll the bar stands one pixel further right than in the scrolling
        // case.
        m_vBar->Move(w - 6, 0);
    }
}

// Uses fixed colours and draws no corner bitmaps, so the look does not follow the skin's chip
// colours.
void UIComboBoxEx2::OnDraw() {
    ClearDC(0xFFC59582u);
    FillBox(1, 1, m_w - 2, m_h - 2, 0xFFFCF4F0u);
    if (m_rowHeight > 0) {
        const int32_t end = std::min(GetItemCount(), m_h / m_rowHeight + m_topRow - m_extraRows);
        for (int32_t i = m_topRow; i < end; ++i) {
            const int32_t r = i - m_topRow;
            if (i == m_selected) FillBox(3, r * m_rowHeight + 1, m_w - 6, m_rowHeight - 2, 0xFFF8D5C4u);
            const Row* row = GetRow(i);
            if (!row) continue;
            const auto len = static_cast<int32_t>(row->text.size());
            int32_t x = 3 - m_hOffset;
            // A centred text ignores the horizontal offset: in a list 120 wide, a text of 50
            // starts at 60 - 25 = 35.
            if (m_alignment == 1)
                x = static_cast<int32_t>(m_w * 0.5 - GetTextWidth(row->text.c_str(), len, 0, 12, false) * 0.5);
            TextOut(x, r * m_rowHeight + 2, row->text.c_str(), len, 0, 12, row->colour);
        }
    }
    if (m_parent) m_parent->Invalidate();
}

int32_t UIComboBoxID::GetItemData(int32_t index) const {
    auto it = m_data.find(index);
    return it == m_data.end() ? 0 : it->second;
}

// The count before AddItem is the index of the new row, so it must be read first. Data is kept by
// row position, not by id, and 0 is not stored because GetItemData gives 0 for a missing entry
// anyway.
void UIComboBoxID::AddFromMessage(const char* text, intptr_t value, intptr_t data) {
    const int32_t index = GetItemCount();
    AddItem(text, static_cast<int32_t>(value));
    if (data != 0) m_data[index] = static_cast<int32_t>(data);
}

// Sends the id of the row and its data number instead of the row index. Without a selected row
// both are 0, not -1 as in the shared version.
void UIComboBoxID::ReportChoice(UIWindow* receiver) {
    if (!receiver) return;
    const Row* row = GetRow(m_selected);
    receiver->SendMsg(nullptr, dropdown::MSG_CHOSEN, row ? row->id : 0, row ? GetItemData(m_selected) : 0, 0, 0);
}

void UIComboBoxID::UpdateScrollBar() {
    UIDropDownList<UIListBoxID>::UpdateScrollBar();
    if (UIWindow* root = GetRootWindow()) root->Invalidate();
}

void UIComboBoxID::OnDraw() {
    dropdown::DrawFrame(*this);
    DrawDropDownRows(*this, m_topRow, m_selected, m_rowHeight, m_extraRows, m_hOffset, m_scrolling != 0,
                     [this](int32_t i, uint32_t&) -> const std::string* {
                         const Row* row = GetRow(i);
                         return row ? &row->text : nullptr;
                     });
}
