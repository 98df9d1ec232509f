/*
 * Holds the menu as a flat list of half rows 7 pixels high and derives size, hit testing and
 * painting from it. The owner fills the list and sends kFitMsg before it moves the menu, because
 * Move needs the final size. A released click turns its half row into an entry index, which goes
 * to the target or the mode before the menu is deleted.
 */
#include "ui/windows/uimenuwnd.h"

#include <algorithm>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "ui/controls/uicombobox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiminipartywnd.h"

namespace {

// Rows are told apart by text alone, so no entry may itself read "-".
constexpr const char* kSeparator = "-";
constexpr int32_t kMenuFont = 0, kMenuFontHeight = 12, kMenuMinWidth = 20, kMenuMargin = 6;
constexpr uint32_t kMenuTextColour = 0x000000;

}  // namespace

intptr_t UIMenuWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                            intptr_t y) {
    switch (message) {
        case kClearMsg:
            m_rows.clear();
            m_hovered = -1;
            return 0;
        case kAddEntryMsg: {
            // The text is copied, so the caller's buffer need not outlive the call. A null pointer
            // adds an empty entry that still takes two half rows.
            const std::string text = wparam ? reinterpret_cast<const char*>(wparam) : "";
            m_rows.push_back(text);
            m_rows.push_back(text);
            Invalidate();
            return 0;
        }
        case kAddSeparatorMsg:
            m_rows.emplace_back(kSeparator);
            Invalidate();
            return 0;
        case kSetTargetMsg:
            m_target = static_cast<int32_t>(wparam);
            m_key = static_cast<int32_t>(lparam);
            return 0;
        case kFitMsg: {
            int32_t widest = 0;
            for (const std::string& row : m_rows)
                widest = std::max(widest, GetTextWidth(row.c_str(), static_cast<int32_t>(row.size()), kMenuFont,
                                                       kMenuFontHeight, false));
            // Two entries with a separator between them make 5 half rows, so 35 pixels; a widest
            // text of 50 gives a width of 56, with 3 pixels free on each side.
            Resize(std::max(kMenuMinWidth, widest + kMenuMargin), static_cast<int32_t>(m_rows.size()) * kHalfRow);
            Invalidate();
            return 0;
        }
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UIMenuWnd::Move(int32_t x, int32_t y) {
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // On a screen 800 wide, a menu of width 100 asked to open at 750 is past 700 and goes to
        // 750 - 100 - 2 = 648.
        if (x > windows->GetScreenWidth() - GetWidth()) x = x - GetWidth() - 2;
        if (y > windows->GetScreenHeight() - GetHeight()) y = y - GetHeight() - 2;
    }
    UIWindow::Move(x, y);
}

int32_t UIMenuWnd::HitTestRow(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || m_rows.empty()) return -1;
    return std::clamp(y / kHalfRow, 0, static_cast<int32_t>(m_rows.size()) - 1);
}

int32_t UIMenuWnd::EntryOfRow(int32_t row) const {
    if (row < 0 || row >= static_cast<int32_t>(m_rows.size()) || m_rows[static_cast<size_t>(row)] == kSeparator)
        return -1;
    // With rows A, A, -, B, B, row 4 has one separator above it and gives (4 - 1) / 2 = 1, as row
    // 3 does.
    const auto separators = std::count(m_rows.begin(), m_rows.begin() + row, std::string(kSeparator));
    return static_cast<int32_t>((row - separators) / 2);
}

std::vector<std::string> UIMenuWnd::GetEntries() const {
    std::vector<std::string> entries;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] != kSeparator && EntryOfRow(static_cast<int32_t>(i)) == static_cast<int32_t>(entries.size()))
            entries.push_back(m_rows[i]);
    return entries;
}

void UIMenuWnd::OnLBtnUp(int32_t x, int32_t y) {
    const int32_t entry = EntryOfRow(HitTestRow(x, y));
    if (entry < 0) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    UIWindow* target = m_target == kMiniPartyTarget ? windows->FindMiniPartyWnd(m_key) : windows->GetWindow(m_target);
    if (target) {
        target->SendMsg(this, kChosenMsg, entry);
    } else if (m_target == kNoTarget) {
        if (CModeMgr* modes = InstanceCModeMgr())
            if (CMode* mode = modes->GetCurrentMode()) mode->SendMsg(kModeChosenMsg, entry);
    }
    // Deletion comes last because the target is handed this menu as the sender. If a named target
    // is no longer found the choice is dropped, and the menu closes all the same.
    windows->DeleteWindow(kWindowId);
}

void UIMenuWnd::OnMouseMove(int32_t x, int32_t y) {
    const int32_t row = HitTestRow(x, y);
    if (row == m_hovered) return;
    m_hovered = row;
    Invalidate();
}

void UIMenuWnd::OnDraw() {
    dropdown::DrawFrame(*this);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const auto row = static_cast<int32_t>(i);
        if (m_rows[i] == kSeparator) {
            FillBox(0, kHalfRow * row + 2, m_w, 1, dropdown::ChipColour(14, 6));
            continue;
        }
        // Both halves of an entry draw at the same top, so when the second half is hovered its
        // fill covers the text, which is then drawn again. With rows A, A, -, B, B, both halves of
        // B use 7 * 3 + 1 = 22.
        const bool first = i == 0 || m_rows[i] != m_rows[i - 1];
        const int32_t top = kHalfRow * (first ? row : row - 1) + 1;
        if (row == m_hovered) FillBox(3, top, m_w - 6, 12, dropdown::ChipColour(6, 2));
        TextOut(3, top, m_rows[i].c_str(), static_cast<int32_t>(m_rows[i].size()), kMenuFont, kMenuFontHeight,
                kMenuTextColour);
    }
}

void RegisterMenuWindow() {
    UIWindowMgr::RegisterWindow(UIMenuWnd::kWindowId, [] { return std::make_unique<UIMenuWnd>(); });
}
