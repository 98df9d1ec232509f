/*
 * Shows which kinds of battle message one chat tab receives and lets the player switch them.
 * ShowTab, reached through SendMsg, picks the tab and copies its options into m_flags. Drawing
 * reads that copy, while a click or the "all on" box changes both the copy and the tab's record at
 * once, so there is no separate saving step. Painting and hit testing share ListedKinds and
 * m_firstListed, which keeps the row under the mouse and the row drawn the same.
 */
#include "ui/windows/uibattlemsgoptionwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/msgstringtable.h"
#include "ui/chatsubwndlist.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// The label of each message kind, in kind order.
constexpr int32_t kOptionWndLabels[UIBattleMsgOptionWnd::kKindCount] = {
    1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286,
    1287, 1288, 1331, 1549, 1618, 1619, 1620, 1622, 1623, 2365, 2980};
// The kind whose label is this is never listed (its flag is still set by
// "all on").
constexpr int32_t kOptionWndUnlistedLabel = 1549;
constexpr int32_t kOptionWndTitleSuffix = 1777;
constexpr int32_t kOptionWndTitleNone = 1289;
constexpr int32_t kOptionWndFontHeight = 12;
// Fill colours carry 0xFF in the top byte, as OptionWndSkinFill builds them; the text colour
// leaves it zero.
constexpr uint32_t kOptionWndWhite = 0xFFFFFFFFu;
constexpr uint32_t kOptionWndText = 0x000000;

uint32_t OptionWndSkinFill() {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(2, 2, r, g, b);
    // Red goes into the lowest byte: r 1, g 2, b 3 give 0xFF030201. Without a skin manager the
    // result is opaque black.
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

std::string OptionWndUi(const char* rest) { return controls::UIPath((std::string("basic_interface\\") + rest).c_str()); }

// Only the kind of that label itself: comparing label texts would hide every
// row of a message table whose labels are all alike (or missing).
bool OptionWndListed(int32_t kind) { return kOptionWndLabels[kind] != kOptionWndUnlistedLabel; }

}  // namespace

void UIBattleMsgOptionWnd::OnCreate(int32_t w, int32_t h) {
    // The same h - 38 is the scroll bar's length. A window lower than that gets 0 rows, not a
    // negative number.
    m_visibleRows = std::max(0, (h - 38) / kRowHeight);
    auto box = std::make_unique<UICheckBox>();
    box->Create(70, 12);
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          " all on");
    box->SetId(kAllOnId);
    box->Move(20, h - 16);
    m_allOnBox = box.get();
    AddChild(std::move(box));
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(w - 15, 14, UIScrollBar::ORIENT_VERTICAL, h - 38);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
    const char* none = MsgStr(kOptionWndTitleNone);
    m_title = none ? none : "";
    // Needs both the row count and the scroll bar set above.
    UpdateScrollBar();
}

// The record is looked up at each use instead of being kept as a pointer, so callers must expect
// null. An index names a tab only together with m_mainTab, which chooses the list.
ChatSubWndInfo* UIBattleMsgOptionWnd::ShownRecord() const {
    if (m_tabIndex < 0) return nullptr;
    return m_mainTab ? g_chatSubWndOnList.Find(m_tabIndex) : g_chatSubWndOffList.Find(m_tabIndex);
}

// Row and kind differ after the gap: kind 14 is left out, so entry 14 holds kind 15 and count is
// 21. Entries from count on are 0, itself a valid kind, so callers must stay below count.
std::array<int32_t, UIBattleMsgOptionWnd::kKindCount> UIBattleMsgOptionWnd::ListedKinds(int32_t& count) const {
    std::array<int32_t, kKindCount> kinds{};
    count = 0;
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        if (OptionWndListed(kind)) kinds[static_cast<size_t>(count++)] = kind;
    return kinds;
}

void UIBattleMsgOptionWnd::ShowTab(int32_t index, bool mainTab, int32_t mode) {
    const bool other = index != m_tabIndex || mainTab != m_mainTab;
    if (!other && mode != MODE_REFRESH) {
        // The options button again on the same tab, or that tab deleted.
        Close();
        return;
    }
    // Another tab was deleted, which does not concern the one shown.
    if (mode == MODE_DELETED) return;
    m_tabIndex = index;
    m_mainTab = mainTab;
    if (const ChatSubWndInfo* record = ShownRecord(); record && !record->tabName.empty()) {
        std::copy(std::begin(record->options), std::end(record->options), m_flags.begin());
        RecomputeAllOn();
        const char* suffix = MsgStr(kOptionWndTitleSuffix);
        m_title = record->tabName + (suffix ? suffix : "");
        Invalidate();
    }
    UpdateScrollBar();
}

void UIBattleMsgOptionWnd::RecomputeAllOn() {
    m_allOn = std::all_of(m_flags.begin(), m_flags.end(), [](uint8_t f) { return f != 0; });
    // Set without notifying: a notification would reach SetAll, and switching off one kind would
    // then clear every other.
    if (m_allOnBox) m_allOnBox->SetCheckNoNotify(m_allOn ? 1 : 0);
}

void UIBattleMsgOptionWnd::SetAll(bool on) {
    m_allOn = on;
    // This covers the unlisted kind too, and RecomputeAllOn likewise counts its flag.
    m_flags.fill(on ? 1 : 0);
    if (ChatSubWndInfo* record = ShownRecord())
        std::fill(std::begin(record->options), std::end(record->options), static_cast<uint8_t>(on ? 1 : 0));
    Invalidate();
}

void UIBattleMsgOptionWnd::Close() {
    // Asks for this very window to be deleted, so callers return without touching its members
    // afterwards.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UIBattleMsgOptionWnd::UpdateScrollBar() {
    // The range counts every label, the unlisted one too: the list can
    // scroll one row past its last option.
    const int32_t total = kKindCount;
    m_scrolls = total > m_visibleRows;
    if (m_scrolls) {
        if (m_scrollBar) m_scrollBar->SetRange(total - m_visibleRows, m_visibleRows, total);
        // With 10 visible rows the first row may be 0 to 12. The clamp is valid because total
        // exceeds m_visibleRows in this branch.
        m_firstListed = std::clamp(m_firstListed, 0, total - m_visibleRows);
        if (m_scrollBar) m_scrollBar->SetPos(m_firstListed);
    } else {
        m_firstListed = 0;
    }
}

int32_t UIBattleMsgOptionWnd::HitTestRow(int32_t x, int32_t y) const {
    if (x < 0 || y <= 16 || y >= m_visibleRows * kRowHeight + kListTop) return -1;
    int32_t count = 0;
    const auto kinds = ListedKinds(count);
    // For x inside the window, x / m_w is 0, so y and the scroll position decide the row. What is
    // returned is a kind, not a row, or -1 for a place without an option.
    const int32_t row = (y - kListTop) / kRowHeight + (m_w > 0 ? x / m_w : 0) + m_firstListed;
    return row >= 0 && row < count ? kinds[static_cast<size_t>(row)] : -1;
}

void UIBattleMsgOptionWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t kind = HitTestRow(x, y);
    if (kind != m_markedRow) {
        // Holds a kind despite its name, so the mark stays with its option when the list scrolls.
        m_markedRow = kind;
        Invalidate();
    }
    if (kind < 0) return;
    m_flags[static_cast<size_t>(kind)] = m_flags[static_cast<size_t>(kind)] ? 0 : 1;
    if (ChatSubWndInfo* record = ShownRecord()) record->options[kind] = m_flags[static_cast<size_t>(kind)];
    RecomputeAllOn();
    Invalidate();
}

void UIBattleMsgOptionWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // Handled as a single press on the title; a double click on the list is dropped and switches
    // nothing.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBattleMsgOptionWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t kind = HitTestRow(x, y);
    if (kind == m_markedRow) return;
    m_markedRow = kind;
    Invalidate();
}

int32_t UIBattleMsgOptionWnd::Scroll(int32_t rows) {
    const int32_t before = m_firstListed;
    m_firstListed += rows;
    UpdateScrollBar();
    Invalidate();
    // Returns the rows really moved: from row 11 with 10 visible, a request for 3 stops at 12 and
    // returns 1.
    return m_firstListed - before;
}

void UIBattleMsgOptionWnd::OnWheel(int32_t delta) {
    if (!m_scrolls) return;
    // At most 3 rows, and fewer in a short list so that one row stays in view. A negative delta
    // moves down the list.
    const int32_t step = std::min(m_visibleRows - 1, 3);
    Scroll(delta < 0 ? step : -step);
}

void UIBattleMsgOptionWnd::OnDraw() {
    const int32_t w = GetWidth(), h = GetHeight();
    DrawTitleBar(false, m_title.c_str(), 0);
    CBitmapRes* left = controls::LoadUIBitmap(OptionWndUi("itemwin_left.bmp"));
    CBitmapRes* right = controls::LoadUIBitmap(OptionWndUi("itemwin_right.bmp"));
    const uint32_t skin = OptionWndSkinFill();
    FillBox(0, kListTop, w, h - kListTop, kOptionWndWhite);
    for (int32_t y = kListTop; y < h; y += 8) {
        if (left) DrawBitmap(0, y + 2, left, true);
        if (right) DrawBitmap(w - 8, y, right, true);
    }
    FillBox(18, kListTop, 1, h - 21, skin);
    int32_t count = 0;
    const auto kinds = ListedKinds(count);
    CBitmapRes* online = controls::LoadUIBitmap(OptionWndUi("grp_online.bmp"));
    CBitmapRes* offline = controls::LoadUIBitmap(OptionWndUi("grp_offline.bmp"));
    // The test against count is needed because the scroll range counts 22 labels for 21 options:
    // with 10 visible rows and the first at 12, the last row stays blank.
    for (int32_t r = 0; r < m_visibleRows && m_firstListed + r < count; ++r) {
        const int32_t kind = kinds[static_cast<size_t>(m_firstListed + r)];
        const int32_t y = 22 + kRowHeight * r;
        if (kind == m_markedRow) {
            // A skin-coloured box with a white one laid a pixel inside it leaves a thin frame, so
            // this must precede the label and the mark.
            FillBox(25, y - 3, w - 40, 20, skin);
            FillBox(26, y - 2, w - 42, 18, kOptionWndWhite);
        }
        if (const char* label = MsgStr(kOptionWndLabels[kind]))
            TextOut(50, y, label, static_cast<int32_t>(std::strlen(label)), 0, kOptionWndFontHeight, kOptionWndText);
        if (CBitmapRes* mark = m_flags[static_cast<size_t>(kind)] ? online : offline) DrawBitmap(27, y, mark, true);
    }
}

intptr_t UIBattleMsgOptionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kShowTabId) {
                // The tab's index travels in lparam, its list in x and the mode in y.
                ShowTab(static_cast<int32_t>(lparam), x != 0, static_cast<int32_t>(y));
            } else if (wparam == kCloseButtonId) {
                Close();
            } else if (wparam == kAllOnId) {
                SetAll(lparam != 0);
            }
            return 0;
        case UIScrollBar::MSG_VSCROLL: return Scroll(static_cast<int32_t>(wparam));
        // A page is one row less than the visible rows, so one stays in view as a guide.
        case UIScrollBar::MSG_VPAGE_BACK: return Scroll(-(m_visibleRows - 1));
        case UIScrollBar::MSG_VPAGE_FORWARD: return Scroll(m_visibleRows - 1);
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterBattleMsgOptionWindow() {
    UIWindowMgr::RegisterWindow(UIBattleMsgOptionWnd::kWindowId, [] { return std::make_unique<UIBattleMsgOptionWnd>(); });
}
