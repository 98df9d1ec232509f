/*
 * Keeps the rows as strings and paints the visible ones; scrolling state, hit testing and bars
 * come from the core class. Each change to the rows refreshes the scroll bar, and drawing asks
 * BeginDraw for the half-open range of rows to paint. The navigation variant holds a number per
 * row in a second vector that must grow and empty together with the texts. The server list
 * remembers its balloon by serial alone, because the window manager owns that window.
 */
#include "ui/controls/uilistbox.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/mouse.h"
#include "clientdata/itemrecord.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/iteminfowindows.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"

UIListBox::UIListBox() = default;
UIListBox::~UIListBox() = default;

void UIListBox::AddItem(const char* text) {
    // A null text becomes an empty row, so the row count still rises by one.
    m_items.emplace_back(text ? text : "");
    MeasureAdded(m_items.back().c_str());
    UpdateScrollBar();
}

void UIListBox::ClearItems() {
    m_selected = -1;
    // Scroll position and widest width describe the old rows, so they go back to zero before the
    // bar is updated.
    m_topRow = m_hOffset = m_widestText = m_scrolling = m_extraRows = 0;
    m_items.clear();
    UpdateScrollBar();
    Invalidate();
}

void UIListBox::Resize(int32_t w, int32_t h) {
    UIListBoxCore::Resize(w, h);
    m_topRow = 0;
}

const std::string& UIListBox::GetItem(int32_t index) const {
    // The function returns a reference, so an index out of range needs a string that outlives the
    // call.
    static const std::string kNone;
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)] : kNone;
}

int32_t UIListBox::GetTotalTextLength() const {
    size_t total = 0;
    for (const std::string& item : m_items) total += item.size();
    return static_cast<int32_t>(std::min<size_t>(total, INT32_MAX));
}

bool UIListBox::CopyAllText(char* buffer, int32_t maxLen) const {
    if (!buffer) return false;
    // With maxLen zero or less the buffer must hold GetTotalTextLength() bytes. With rows "abc"
    // and "de" and maxLen 4, the copy is "abcd": the last row is cut.
    size_t left = maxLen > 0 ? static_cast<size_t>(maxLen) : static_cast<size_t>(GetTotalTextLength());
    for (const std::string& item : m_items) {
        if (left == 0) break;
        const size_t n = std::min(left, item.size());
        std::memcpy(buffer, item.data(), n);
        buffer += n;
        left -= n;
    }
    return true;
}

void UIListBox::OnDraw() {
    int32_t first = 0, last = 0;
    if (!BeginDraw(first, last)) return;
    // An escape colours the rest of its row and the rows after it.
    uint32_t colour = m_textColor;
    for (int32_t i = first; i < last; ++i) {
        const int32_t e = i - first;
        // One pixel less than the row height leaves a gap between the bar and the next row.
        if (i == m_selected) FillBox(0, e * m_rowHeight, m_w, m_rowHeight - 1, m_selectionColor);
        const std::string& item = m_items[static_cast<size_t>(i)];
        int32_t y = e * m_rowHeight;
        if (m_centreVertically == 1) {
            const int32_t textHeight = GetTextHeight(item.c_str(), static_cast<int32_t>(item.size()), 0, 12, false);
            // Half the spare height goes above the text: row height 18, text height 12 and e = 2
            // give 3 + 36 = 39.
            y = static_cast<int32_t>((m_rowHeight - textHeight) * 0.5 + e * m_rowHeight);
        }
        TextOutWithColorCodesBk(3 - m_hOffset, y, item.c_str(), static_cast<int32_t>(item.size()), colour, 0, 12,
                                false);
    }
}

intptr_t UIListBox::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                            intptr_t y) {
    if (message != kMsgItemDropped) return UIListBoxCore::SendMsg(sender, message, wparam, lparam, x, y);
    // For this message x carries a pointer to the item record and y a flag, not coordinates; a
    // null pointer is ignored.
    if (x != 0) iteminfo::ShowItemInformation(this, *reinterpret_cast<const ITEM_RECORD*>(x), y != 0);
    return 0;
}

// ---------------------------------------------------------------------------

void UIListBoxNavi::AddItem(const char* text) {
    UIListBox::AddItem(text);
    // Every new row gets the value 0, which keeps both vectors the same length.
    m_values.push_back(0);
}

void UIListBoxNavi::ClearItems() {
    m_selected = -1;
    m_topRow = m_hOffset = m_widestText = m_scrolling = m_extraRows = 0;
    m_items.clear();
    m_values.clear();
    m_indexOffset = -1;
    UpdateScrollBar();
}

void UIListBoxNavi::SetItemValue(int32_t index, int32_t value) {
    // The offset is added here but not in GetItemValue. With the initial offset -1, index 1 sets
    // the value of row 0 and index 0 is rejected. The sum is 64-bit so that it cannot overflow.
    const int64_t at = static_cast<int64_t>(index) + m_indexOffset;
    if (at < 0 || at >= static_cast<int64_t>(m_values.size())) return;
    m_values[static_cast<size_t>(at)] = value;
    Invalidate();
}

int32_t UIListBoxNavi::GetItemValue(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_values.size() ? m_values[static_cast<size_t>(index)] : 0;
}

void UIListBoxNavi::ClearItemValues() {
    std::fill(m_values.begin(), m_values.end(), 0);
    Invalidate();
}

void UIListBoxNavi::SetDimColor(uint32_t colour) {
    m_dimColor = colour;
    Invalidate();
}

void UIListBoxNavi::OnDraw() {
    int32_t first = 0, last = 0;
    if (!BeginDraw(first, last)) return;
    uint32_t colour = 0;
    for (int32_t i = first; i < last; ++i) {
        const int32_t e = i - first;
        if (i == m_selected) FillBox(0, e * m_rowHeight, m_w, m_rowHeight - 1, m_selectionColor);
        const std::string& item = m_items[static_cast<size_t>(i)];
        // The value 1 marks a dimmed row; other values draw normally.
        const bool dim = GetItemValue(i) == 1;
        if (dim) colour = m_dimColor;
        TextOutWithColorCodesBk(3 - m_hOffset, e * m_rowHeight, item.c_str(), static_cast<int32_t>(item.size()),
                                colour, 0, 12, false);
        // Without this reset the dim colour would carry over to the following rows.
        if (dim) colour = 0;
    }
}

void UIListBoxNavi::OnLBtnDown(int32_t x, int32_t y) {
    if (controls::IsReplayPlaying()) return;
    // A click that hits no row clears the selection and sends the parent nothing.
    m_selected = HitTestItem(x, y);
    if (m_selected != -1 && m_parent)
        m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), m_selected, 0, 0);
    Invalidate();
}

// ---------------------------------------------------------------------------

UIServerListBox::~UIServerListBox() { DropBalloon(); }

UIWindow* UIServerListBox::GetHoverBalloon() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && m_balloonSerial ? windows->FindWindowBySerial(m_balloonSerial) : nullptr;
}

void UIServerListBox::DropBalloon() {
    // The lookup by serial yields null if the manager no longer has the window, so nothing is
    // posted twice for a balloon already gone.
    if (UIWindow* balloon = GetHoverBalloon()) InstanceUIWindowMgr()->PostDelete(balloon);
    m_balloonSerial = 0;
}

void UIServerListBox::OnMouseHover(int32_t x, int32_t y) {
    if (m_hoverTexts.empty()) return;
    const int32_t row = HitTestItem(x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (row < 0 || static_cast<size_t>(row) >= m_hoverTexts.size() || m_hoverTexts[static_cast<size_t>(row)].empty() ||
        !windows) {
        DropBalloon();
        return;
    }
    // The balloon is rebuilt on each hover call over a row with text, so its text and height on
    // screen follow the mouse.
    DropBalloon();
    auto balloon = std::make_unique<UIColorTransBalloonText>();
    balloon->Create(8, 8);
    int32_t screenX = 0, screenY = 0;
    GetScreenPos(screenX, screenY);
    balloon->Move(screenX + kBalloonX, g_mouse.GetYPos() + kBalloonY);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; the manager
    // owns the balloon from then on.
    UIColorTransBalloonText* shown = balloon.get();
    windows->AddWindow(std::move(balloon));
    m_balloonSerial = shown->GetSerial();
    shown->SetText(m_hoverTexts[static_cast<size_t>(row)].c_str(), kBalloonLineBytes);
}
