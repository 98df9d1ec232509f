/*
 * Stores rows in maps keyed by their position and draws the visible ones over the shared list box
 * core. Adding a row stores it first, then widens the text measure and refreshes the scroll range,
 * since both depend on the stored row. Drawing asks the core for the range, paints the selection
 * bar and then the text above it.
 */
#include "ui/controls/uilistboxkeyed.h"

namespace {
template <typename Rows>
const typename Rows::mapped_type* FindKeyedRow(const Rows& rows, int32_t index) {
    // Uses find rather than the index operator, which would insert an empty row for a missing key
    // such as -1.
    auto it = rows.find(index);
    return it == rows.end() ? nullptr : &it->second;
}
}  // namespace

const UIListBoxEx::Row* UIListBoxEx::GetRow(int32_t index) const { return FindKeyedRow(m_rows, index); }

void UIListBoxEx::AddItem(const char* text, uint32_t colour) {
    // The size before insertion is the next free key, so rows are numbered from 0 without gaps.
    const auto index = static_cast<int32_t>(m_rows.size());
    m_rows[index] = Row{text ? text : "", colour};
    MeasureAdded(m_rows[index].text.c_str());
    UpdateScrollBar();
}

void UIListBoxEx::ClearItems() {
    m_selected = -1;
    // The extra rows are reset as well, so a caller that needs them sets them again after
    // clearing.
    m_topRow = m_hOffset = m_widestText = m_scrolling = m_extraRows = 0;
    m_rows.clear();
}

void UIListBoxEx::OnDraw() {
    int32_t first = 0, last = 0;
    if (!BeginDraw(first, last)) return;
    for (int32_t i = first; i < last; ++i) {
        const int32_t y = m_rowHeight * (i - first);
        if (i == m_selected) FillBox(0, y, m_w, m_rowHeight - 1, m_selectionColor);
        const Row* row = GetRow(i);
        if (!row) continue;
        uint32_t colour = row->colour;  // every row starts in its own colour
        // The offset shifts the text left: scrolled by 20, it starts at x -17.
        TextOutWithColorCodesBk(3 - m_hOffset, y, row->text.c_str(), static_cast<int32_t>(row->text.size()), colour, 0,
                                12, false);
    }
}

// ---------------------------------------------------------------------------

const UIListBoxID::Row* UIListBoxID::GetRow(int32_t index) const { return FindKeyedRow(m_rows, index); }

void UIListBoxID::AddItem(const char* text, int32_t id) {
    const auto index = static_cast<int32_t>(m_rows.size());
    m_rows[index] = Row{id, text ? text : ""};
    MeasureAdded(m_rows[index].text.c_str());
    UpdateScrollBar();
}

void UIListBoxID::ClearItems() {
    m_selected = -1;
    m_topRow = m_hOffset = m_widestText = m_scrolling = m_extraRows = 0;
    m_rows.clear();
}

intptr_t UIListBoxID::DoubleClickValue() const {
    const Row* row = GetRow(m_selected);
    // With nothing selected the lookup fails and 0 is reported.
    return row ? row->id : 0;
}

void UIListBoxID::OnDraw() {
    int32_t first = 0, last = 0;
    if (!BeginDraw(first, last)) return;
    uint32_t colour = 0;  // escapes carry over to the rows after
    for (int32_t i = first; i < last; ++i) {
        const int32_t y = m_rowHeight * (i - first);
        if (i == m_selected) FillBox(0, y, m_w, m_rowHeight - 1, m_selectionColor);
        const Row* row = GetRow(i);
        if (!row) continue;
        TextOutWithColorCodesBk(3 - m_hOffset, y, row->text.c_str(), static_cast<int32_t>(row->text.size()), colour, 0,
                                12, false);
    }
}
