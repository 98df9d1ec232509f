/*
 * Keeps a sliding view over a list of rows and holds the first visible row, the pixel offset and
 * the selection in step with two scroll bars. Bar messages, wheel steps and keyboard selection
 * meet in SendMsg, which hands them to ScrollRows, ScrollPixels or SelectRow; these clamp the new
 * position before storing it. Derived boxes supply the rows through GetItemCount, report changes
 * with MeasureAdded and UpdateScrollBar, and draw the range that BeginDraw returns.
 */
#include "ui/controls/uilistboxcore.h"

#include <algorithm>
#include <memory>

#include "ui/controls/controlservices.h"
#include "ui/controls/uiscrollbar.h"

UIListBoxCore::UIListBoxCore() = default;
UIListBoxCore::~UIListBoxCore() = default;

void UIListBoxCore::CreateAt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) {
    // Only the low byte counts: a style of 0x100 gives 0, an opaque box.
    m_transparent = style & 0xFF;
    // The base version is named so that the size is set without the bar layout, as the bars are
    // only made in OnCreate below.
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnCreated(w, h);
}

void UIListBoxCore::OnCreate(int32_t w, int32_t h) {
    // Both bars start with range 0: invisible, handing the mouse to the box.
    auto vertical = std::make_unique<UIScrollBar>();
    vertical->CreateAt(w - kBarThickness, 0, UIScrollBar::ORIENT_VERTICAL, h);
    // The plain pointer is taken before the move, which empties the unique_ptr; ownership goes to
    // AddChild.
    m_vBar = vertical.get();
    AddChild(std::move(vertical));
    AddHorizontalBar(w, h);
}

void UIListBoxCore::AddHorizontalBar(int32_t w, int32_t h) {
    auto horizontal = std::make_unique<UIScrollBar>();
    // The width stops short of the right edge, leaving the corner to the vertical bar.
    horizontal->CreateAt(0, h - kBarThickness, UIScrollBar::ORIENT_HORIZONTAL, w - kBarThickness);
    m_hBar = horizontal.get();
    AddChild(std::move(horizontal));
}

void UIListBoxCore::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    if (m_vBar) {
        m_vBar->Resize(12, h);
        m_vBar->Move(w - kBarThickness, 0);
    }
    if (m_hBar) {
        m_hBar->Resize(w - kBarThickness, 12);
        m_hBar->Move(0, h - kBarThickness);
    }
    // The number of visible rows follows from m_h, so the range is worked out again after each
    // change of size.
    UpdateScrollBar();
}

void UIListBoxCore::UpdateScrollBar() {
    const int32_t count = GetItemCount();
    const int32_t visible = GetVisibleRows();
    // With 30 rows and 10 visible the overflow is 20, and 2 extra rows make the range 22. With 8
    // rows it is 0, and the extra rows are left out too.
    const int32_t overflow = std::max(count - visible, 0);
    m_scrolling = overflow > 0 ? 1 : 0;
    if (!m_vBar) return;
    m_vBar->SetRange(overflow > 0 ? overflow + m_extraRows : 0, visible, count);
    m_vBar->Invalidate();
}

int32_t UIListBoxCore::HitTestItem(int32_t x, int32_t y) {
    // The row height test also guards the division below. For y 40, rows 16 high and top row 5,
    // the result is 40 / 16 + 5 = 7.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || !m_hitTestable || m_rowHeight <= 0) return -1;
    const int32_t row = y / m_rowHeight + m_topRow;
    return row >= 0 && row < GetItemCount() ? row : -1;
}

void UIListBoxCore::OnLBtnDown(int32_t x, int32_t y) {
    // A click below the last row gives -1 and so clears the selection.
    m_selected = HitTestItem(x, y);
    Invalidate();
}

void UIListBoxCore::OnLBtnDblClk(int32_t, int32_t) {
    // The point is ignored: what is reported is the row already selected.
    if (m_selected != -1 && m_parent)
        m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), DoubleClickValue(), 0, 0);
}

void UIListBoxCore::OnWheel(int32_t delta) {
    // Only the sign of the delta matters; its size does not change the three-row step.
    if (m_scrolling) SendMsg(m_vBar, UIScrollBar::MSG_VSCROLL, delta >= 0 ? -kWheelRows : kWheelRows);
}

intptr_t UIListBoxCore::ScrollRows(int32_t message, intptr_t wparam) {
    const int32_t old = m_topRow;
    const int32_t visible = GetVisibleRows();
    // Counted in 64 bits, so that a large wparam cannot overflow before the clamp.
    int64_t next = old;
    if (message == UIScrollBar::MSG_VSCROLL) next = old + static_cast<int64_t>(wparam);
    // A page keeps one row of overlap: from top row 20 with 10 visible, back gives 11 and forward
    // gives 29.
    if (message == UIScrollBar::MSG_VPAGE_BACK) next = old - visible + 1;
    if (message == UIScrollBar::MSG_VPAGE_FORWARD) next = old + visible - 1;
    // A list shorter than its view stays at its first row.
    const int64_t last = static_cast<int64_t>(GetItemCount()) + m_extraRows - visible;
    // The lower bound is applied last because the upper one can be negative: 5 rows in a view of
    // 10 give -5, which becomes 0.
    next = std::max<int64_t>(std::min(next, last), 0);
    m_topRow = static_cast<int32_t>(next);
    if (m_vBar) {
        m_vBar->SetPos(m_topRow);
        m_vBar->Invalidate();
    }
    Invalidate();
    if (m_transparent && m_parent) m_parent->Invalidate();
    if (InvalidatesRootOnScroll())
        if (UIWindow* root = GetRootWindow()) root->Invalidate();
    // The amount really moved, after clamping: from 18 with a last position of 20, a step of 3
    // answers 2.
    return m_topRow - old;
}

intptr_t UIListBoxCore::ScrollPixels(int32_t message, intptr_t wparam) {
    const int32_t old = m_hOffset;
    int64_t delta = 0;
    if (message == UIScrollBar::MSG_HSCROLL) delta = wparam;
    if (message == UIScrollBar::MSG_HPAGE_BACK) delta = -kHorizontalPageStep;
    if (message == UIScrollBar::MSG_HPAGE_FORWARD) delta = kHorizontalPageStep;
    // Overflowing rows add 16 pixels of travel: text 300 wide in a box of 200 scrolls up to 116,
    // otherwise up to 100.
    const int64_t last = static_cast<int64_t>(m_widestText) + 16 * m_scrolling - m_w;
    const int64_t next = std::max<int64_t>(std::min(old + delta, last), 0);
    m_hOffset = static_cast<int32_t>(next);
    if (m_hBar) {
        m_hBar->SetPos(m_hOffset);
        m_hBar->Invalidate();
    }
    Invalidate();
    if (m_transparent && m_parent) m_parent->Invalidate();
    return m_hOffset - old;
}

intptr_t UIListBoxCore::SelectRow(int32_t message, intptr_t wparam) {
    const int32_t count = GetItemCount();
    const int32_t visible = GetVisibleRows();
    if (message == MSG_SELECT_UP) {
        m_selected = std::max(m_selected - 1, 0);
        if (m_selected < m_topRow) SendMsg(this, UIScrollBar::MSG_VSCROLL, -1);
    } else if (message == MSG_SELECT_DOWN) {
        // On an empty list count - 1 is -1, so moving down leaves nothing selected.
        m_selected = std::min(m_selected + 1, count - 1);
        if (m_selected > m_topRow + visible - 1) SendMsg(this, UIScrollBar::MSG_VSCROLL, 1);
    } else {
        // Clamped before narrowing to 32 bits: in a list of 10 rows, 100 selects row 9 and -5
        // selects row 0.
        const int64_t wanted = std::min<int64_t>(wparam, count - 1);
        m_selected = static_cast<int32_t>(std::max<int64_t>(wanted, 0));
        // Only one row of scrolling either way: a far selection is not brought into view.
        if (m_selected < m_topRow) SendMsg(this, UIScrollBar::MSG_VSCROLL, -1);
        if (m_selected > m_topRow + visible - 1) SendMsg(this, UIScrollBar::MSG_VSCROLL, 1);
    }
    Invalidate();
    UpdateScrollBar();
    return 0;
}

intptr_t UIListBoxCore::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case UIScrollBar::MSG_VSCROLL:
        case UIScrollBar::MSG_VPAGE_BACK:
        case UIScrollBar::MSG_VPAGE_FORWARD: return ScrollRows(message, wparam);
        case UIScrollBar::MSG_HSCROLL:
        case UIScrollBar::MSG_HPAGE_BACK:
        case UIScrollBar::MSG_HPAGE_FORWARD: return ScrollPixels(message, wparam);
        case MSG_SELECT_UP:
        case MSG_SELECT_DOWN:
        case MSG_SELECT_INDEX: return SelectRow(message, wparam);
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

bool UIListBoxCore::BeginDraw(int32_t& first, int32_t& last) {
    if (m_transparent) {
        ClearDC(controls::kColorKey);
        if (m_parent) m_parent->Invalidate();  // what shows through is the parent's
    } else {
        // Red sits in the lowest byte and the alpha byte is full; pure red gives 0xFF0000FF.
        ClearDC(0xFF000000u | static_cast<uint32_t>(m_blue & 0xFF) << 16 | static_cast<uint32_t>(m_green & 0xFF) << 8 |
                static_cast<uint32_t>(m_red & 0xFF));
    }
    first = m_topRow;
    // Extra rows are held back from the view here and added to the scroll limit in ScrollRows, so
    // the last row stays reachable: 30 rows, 10 visible and 2 extra stop at top row 22, which
    // draws rows 22 to 29.
    last = std::min(m_topRow + GetVisibleRows() - m_extraRows, GetItemCount());
    return first < last;
}

void UIListBoxCore::MeasureAdded(const char* text) {
    // The measure only grows here; the boxes reset it when they are cleared.
    m_widestText = std::max(m_widestText, GetTextWidth(text, 0, 0, 12, false));
}
