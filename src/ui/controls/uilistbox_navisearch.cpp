/*
 * Draws the navigation lists and their narrow scroll bar from bitmaps. The list creates that bar
 * itself, so the core's scrolling works through it. Each row's number, kept in a vector parallel
 * to the texts, picks the icon and the indent. A click or a turn of the wheel ends in a message:
 * the click goes to the parent, the wheel to the list's own scroll handling.
 */
#include "ui/controls/uilistbox_navisearch.h"

#include <memory>
#include <string>

#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"

namespace {

CBitmapRes* NaviControlBitmap(const char* name) {
    return controls::LoadUIBitmap(controls::UIPath((std::string("navigation_interface3\\") + name).c_str()));
}

}  // namespace

UIScrollBar_Navi::UIScrollBar_Navi() {
    m_arrowSize = kArrowLength;
    m_thickness = kArrowLength;
}

void UIScrollBar_Navi::OnDraw() {
    ClearDC(controls::kColorKey);
    // Only a vertical bar with something to scroll shows.
    if (m_rangeMax != 0 && m_orientation == ORIENT_VERTICAL) {
        const int32_t a = m_arrowSize;
        if (a > 0) {
            const int32_t track = m_h - 2 * a;
            // Rounds up so that no strip stays bare: height 100 and arrow 7 give a track of 86 and
            // 13 tiles. These reach down to 98, past the lower arrow's top at 93, which is why the
            // arrows are drawn afterwards.
            const int32_t tiles = track > 0 ? (track + a - 1) / a : 0;
            CBitmapRes* middle = NaviControlBitmap("Navi_scroll_mid.bmp");
            for (int32_t i = 1; i <= tiles; ++i) DrawBitmap(0, a * i, middle, true);
        }
        DrawBitmap(0, 0, NaviControlBitmap("Navi_scroll_up.bmp"), true);
        DrawBitmap(0, m_h - a, NaviControlBitmap("Navi_scroll_down.bmp"), true);
        const int32_t top = GetThumbPos() + a;
        const int32_t size = GetThumbSize();
        CBitmapRes* up = NaviControlBitmap("Navi_bar_up.bmp");
        // A missing bitmap counts as height 0, and the thumb's body then starts right at its top.
        const int32_t upHeight = up ? up->m_height : 0;
        DrawBitmap(0, top, up, true);
        // The body repeats this piece over the thumb size. The height test matters because a step
        // of 0 would never end the loop. The last piece may overrun, so the closing bitmap is
        // drawn after it.
        if (CBitmapRes* piece = NaviControlBitmap("Navi_bar_down.bmp"); piece && piece->m_height > 0)
            for (int32_t y = top + upHeight; y < top + upHeight + size; y += piece->m_height)
                DrawBitmap(0, y, piece, true);
        DrawBitmap(0, top + upHeight + size, NaviControlBitmap("Navi_bar_mid.bmp"), true);
    }
    m_isDirty = 0;
    if (m_parent) m_parent->Invalidate();
}

// ---------------------------------------------------------------------------

const char* UIListBox_NaviSearch::IconName(int32_t value) {
    switch (value) {
        case VALUE_MAP: return "icon_list_map.bmp";
        case VALUE_NPC: return "icon_list_npc.bmp";
        case VALUE_MOB: return "icon_list_mob.bmp";
        case VALUE_ROUTE_START: return "icon_list_Start.bmp";
        case VALUE_ROUTE_STEP: return "icon_list_Riute.bmp";
        case VALUE_ROUTE_TARGET: return "icon_list_Target.bmp";
        default: return nullptr;
    }
}

void UIListBox_NaviSearch::OnCreate(int32_t w, int32_t h) {
    auto vertical = std::make_unique<UIScrollBar_Navi>();
    vertical->CreateAt(w - UIScrollBar_Navi::kArrowLength, 0, UIScrollBar::ORIENT_VERTICAL, h);
    // The pointer is kept before ownership passes to the child list; the wheel handler later names
    // this bar as the sender.
    m_vBar = vertical.get();
    AddChild(std::move(vertical));
    AddHorizontalBar(w, h);
}

// The plain list box goes back to its first row on a resize; the navigation
// lists keep the row the player scrolled to.
void UIListBox_NaviSearch::Resize(int32_t w, int32_t h) { UIListBoxCore::Resize(w, h); }

void UIListBox_NaviSearch::ClearItems() {
    UIListBox::ClearItems();
    // The numbers go with the rows; otherwise new lines would pick up the icons of old ones.
    m_values.clear();
}

int32_t UIListBox_NaviSearch::GetValue(int32_t index) const {
    // The fallback 0 draws the row without icon or indent, so a line with no number is still
    // shown.
    return index >= 0 && static_cast<size_t>(index) < m_values.size() ? m_values[static_cast<size_t>(index)] : 0;
}

void UIListBox_NaviSearch::OnLBtnDown(int32_t x, int32_t y) {
    m_selected = HitTestItem(x, y);
    // Only a hit is reported: a click below the lines changes nothing outside.
    if (m_selected != -1 && m_parent)
        m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), m_selected, 0, 0);
    Invalidate();
}

void UIListBox_NaviSearch::OnWheel(int32_t delta) {
    // Acts as if the bar itself had reported a scroll: a negative delta moves 6 rows forward, any
    // other 6 back. Nothing happens while the list has nothing to scroll.
    if (m_scrolling) SendMsg(m_vBar, UIScrollBar::MSG_VSCROLL, delta < 0 ? kWheelRows : -kWheelRows);
}

void UIListBox_NaviSearch::OnDraw() {
    int32_t first = 0, last = 0;
    const bool any = BeginDraw(first, last);
    // Drawn before the early return, so an empty list has its right edge too.
    FillBox(m_w - 1, 0, 1, m_h, kEdgeColour);
    if (!any) return;
    uint32_t colour = m_textColor;
    for (int32_t i = first; i < last; ++i) {
        const int32_t y = (i - first) * m_rowHeight;
        if (i == m_selected) FillBox(0, y, m_w, m_rowHeight - 1, m_selectionColor);
        int32_t x = 3 - m_hOffset;
        const int32_t value = GetValue(i);
        if (value > 0) {
            if (const char* icon = IconName(value)) DrawBitmap(x, y, NaviControlBitmap(icon), true);
            // The indent depends on the number alone, so texts line up even where IconName gives
            // null: unscrolled, they start at 14 instead of 3.
            x += kIconAdvance;
        }
        const std::string& item = m_items[static_cast<size_t>(i)];
        TextOutWithColorCodesBk(x, y, item.c_str(), static_cast<int32_t>(item.size()), colour, 0, 12, false);
    }
}
