/*
 * Shows the current game mode's on/off commands as a scrolling grid and turns clicks and hovering
 * into commands and help balloons. The list is not kept here: drawing, hit testing and scrolling
 * fetch it anew through CmdListEntries, so without a game mode the grid is simply empty. Wheel,
 * scroll bar and page messages meet in ScrollBy, where UpdateScroll brings m_firstRow back into
 * range. Drawing and HitTest both start from m_firstRow, which keeps the entry under the pointer
 * in step with the rows on screen.
 */
#include "ui/windows/uicommandlistwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kCmdListTabStyle = 1, kCmdListPages = 2;
constexpr int32_t kCmdListTabW = 20, kCmdListTabH = 89;
constexpr int32_t kCmdListTitleStrip = 16;
constexpr uint32_t kCmdListWhite = 0xFFFFFFFFu, kCmdListBlack = 0x000000, kCmdListTitleColour = 0xFFFFFF;
constexpr int32_t kCmdListFontHeight = 12;
constexpr int32_t kCmdListCursorHand = 2;
constexpr int32_t kCmdListServiceSpanish = 12;
constexpr const char* kCmdListHelpFunction = "l_GetCmdHelpMsg";

// Null when there is no mode manager, no current mode, or a current mode of another kind; callers
// have to check.
CGameMode* CmdListGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return dynamic_cast<CGameMode*>(modes ? modes->GetCurrentMode() : nullptr);
}

// The pointer leads into the mode's own list, so use it within the call and do not store it across
// a change of mode.
const std::vector<CGameMode::CmdOnOffEntry>* CmdListEntries() {
    const CGameMode* mode = CmdListGameMode();
    return mode ? &mode->GetCmdOnOffList() : nullptr;
}

std::string CmdListUi(const char* name) { return controls::UIPath((std::string("basic_interface\\") + name).c_str()); }

}  // namespace

int32_t UICommandListWnd::CurrentPage() const { return m_page; }

int32_t UICommandListWnd::EntryCount() const {
    const auto* entries = CmdListEntries();
    return CurrentPage() == 0 && entries ? static_cast<int32_t>(entries->size()) : 0;
}

void UICommandListWnd::OnCreate(int32_t w, int32_t h) {
    auto tabs = std::make_unique<UITab>();
    tabs->Create(kCmdListTabW, kCmdListTabH);
    tabs->Move(0, kTop);
    tabs->SetTabs(kCmdListPages, kCmdListTabStyle);
    tabs->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
    // AddChild takes ownership of the control, so m_tabs, like m_bar below, is a plain pointer
    // that must not be deleted here.
    m_tabs = tabs.get();
    AddChild(std::move(tabs));
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(w - 15, 14, UIScrollBar::ORIENT_VERTICAL, h - 38);
    m_bar = bar.get();
    AddChild(std::move(bar));
    MakeBaseButton();
    MakeCloseButton("Alt+Y", w);
    // At the height of 200 this is 162 / 20 = 8 full rows. UpdateScroll computes the hidden rows
    // from it and therefore comes after.
    m_visibleRows = (h - 38) / kRowHeight;
    UpdateScroll();
}

void UICommandListWnd::UpdateScroll() {
    const int32_t entries = EntryCount();
    // Rounds up to whole rows, which this sum does only for two columns: 17 entries give 8 + 1 = 9
    // rows. With 8 visible, one row is hidden and m_firstRow may be 0 or 1.
    const int32_t totalRows = entries / kColumns + entries % kColumns;
    const int32_t hidden = std::max(totalRows - m_visibleRows, 0);
    m_scrolling = hidden > 0;
    if (!m_bar) return;
    if (m_scrolling) {
        m_bar->SetRange(hidden, m_visibleRows, totalRows);
        m_firstRow = std::clamp(m_firstRow, 0, totalRows - m_visibleRows);
        m_bar->SetPos(m_firstRow);
    } else {
        m_firstRow = 0;
        m_bar->SetRange(0, m_visibleRows, totalRows);
    }
    m_bar->Invalidate();
}

// Adds first and lets UpdateScroll clamp, then returns the rows really moved: asking for 3 at row
// 0 with one hidden row returns 1.
int32_t UICommandListWnd::ScrollBy(int32_t rows) {
    const int32_t before = m_firstRow;
    m_firstRow += rows;
    UpdateScroll();
    Invalidate();
    return m_firstRow - before;
}

// Works in window coordinates and returns an index into the whole list, not the visible part. With
// a width of 250 and m_firstRow 1, the point (130, 40) is column 130 / 125 = 1 and row 23 / 20 =
// 1, so entry 2 + 2 + 1 = 5. Points in the title strip, below the last visible row or past the
// last entry give -1.
int32_t UICommandListWnd::HitTest(int32_t x, int32_t y) const {
    if (x < 0 || y <= kCmdListTitleStrip || y >= m_visibleRows * kRowHeight + kTop) return -1;
    // The minimum of 1 prevents a division by zero in a window narrower than two pixels.
    const int32_t column = x / std::max(1, m_w / kColumns);
    const int32_t row = (y - kTop) / kRowHeight;
    const int32_t entry = m_firstRow * kColumns + row * kColumns + column;
    return entry < EntryCount() ? entry : -1;
}

void UICommandListWnd::OnDraw() {
    const int32_t w = m_w, h = m_h;
    DrawTitleBar(false, nullptr, w);
    DrawBody(kTop, w, nullptr);
    CBitmapRes* left = controls::LoadUIBitmap(CmdListUi("itemwin_left.bmp"));
    CBitmapRes* right = controls::LoadUIBitmap(CmdListUi("itemwin_right.bmp"));
    for (int32_t y = kTop; y < h; y += 8) {
        if (left) DrawBitmap(0, y, left, false);
        if (right) DrawBitmap(w - (right ? right->m_width : 0), y, right, false);
    }
    FillRectColor(dropdown::ChipColour(14, 6), 18, kTop, 19, kTop + h - 21);
    DrawButtonBar(0, w, 1);
    const char* title = g_serviceType == kCmdListServiceSpanish ? "Lista de Comandos" : "Command List";
    TextOutWithShadow(17, 2, title, 0, kCmdListTitleColour, 0, 0, kCmdListFontHeight);
    const auto* entries = CmdListEntries();
    if (CurrentPage() != 0 || !entries) return;
    const int32_t cell = (w - 40) / kColumns;
    const int32_t first = m_firstRow * kColumns;
    // k counts cells on the screen and first + k entries in the list, left to right and then down.
    // With a width of 250 a cell is 105 wide, so k = 3 lands in row 1, column 1, with its text at
    // (155, 42).
    for (int32_t k = 0; first + k < static_cast<int32_t>(entries->size()) && k < m_visibleRows * kColumns; ++k) {
        const auto& entry = (*entries)[static_cast<size_t>(first + k)];
        const int32_t row = k / kColumns, column = k % kColumns;
        const int32_t x = cell * column, y = row * kRowHeight;
        if (first + k == m_hovered) {
            FillRectColor(dropdown::ChipColour(6, 2), x + 25, y + 19, x + 25 + cell, y + 19 + kRowHeight);
            // The white fill is one pixel smaller on each side, leaving the colour beneath it as a
            // thin frame around the hovered entry.
            FillRectColor(kCmdListWhite, x + 26, y + 20, x + 26 + cell - 2, y + 20 + kRowHeight - 2);
        }
        TextOut(x + 50, y + 22, entry.command.c_str(), 0, 0, kCmdListFontHeight, kCmdListBlack);
        // The value is a pointer to the switch itself, so the icon follows its state at each draw;
        // an entry without one shows as off.
        const bool on = entry.value && *entry.value != 0;
        if (CBitmapRes* icon = controls::LoadUIBitmap(CmdListUi(on ? "grp_online.bmp" : "grp_offline.bmp")))
            DrawBitmap(x + 27, y + 22, icon, true);
    }
}

// Repaints only when the entry changes, as hovering calls this for each mouse event; -1 removes
// the highlight.
void UICommandListWnd::Hover(int32_t entry) {
    if (entry == m_hovered) return;
    m_hovered = entry;
    Invalidate();
}

void UICommandListWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kCmdListTitleStrip) return UIFrameWnd::OnLBtnDown(x, y);
    const int32_t entry = HitTest(x, y);
    Hover(entry);
    const auto* entries = CmdListEntries();
    if (entry < 0 || CurrentPage() != 0 || !entries) return;
    // The mode gets the entry's own command id, not its position in the list. The graphics window
    // is told afterwards, so that its refresh follows the command.
    if (CGameMode* mode = CmdListGameMode())
        mode->SendMsg(kModeMsgRunCommand, (*entries)[static_cast<size_t>(entry)].index);
    Invalidate();
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* graphics = windows->GetWindow(kGraphicsWndId)) graphics->SendMsg(this, kMsgRefresh);
}

void UICommandListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // The first click of a double click ran the command already.
    if (y <= kCmdListTitleStrip) UIFrameWnd::OnLBtnDown(x, y);
}

void UICommandListWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t entry = HitTest(x, y);
    Hover(entry);
    const auto* entries = CmdListEntries();
    if (entry < 0 || CurrentPage() != 0 || !entries) return;
    CGameMode* mode = CmdListGameMode();
    if (!mode) return;
    mode->SetCursorType(kCmdListCursorHand);
    const auto& command = (*entries)[static_cast<size_t>(entry)];
    // The script receives -1 as the state for commands other than 105, and for 105 as well when it
    // has no value.
    const int32_t state = command.index == kStatefulHelpCommand && command.value ? *command.value : -1;
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const char* help = nullptr;
    if (!lua || !lua->Call(kCmdListHelpFunction, "sd>s", command.command.c_str(), state, &help) || !help || !*help)
        return;
    // Snaps the balloon to a 20-pixel grid so that it does not follow each small mouse movement:
    // the point (75, 58) gives (60, 41). GetScreenPos then turns the pair into screen coordinates
    // in place.
    int32_t sx = (x - 40) / kRowHeight * kRowHeight + 40, sy = (y - kTop) / kRowHeight * kRowHeight + 1;
    GetScreenPos(sx, sy);
    mode->ShowBalloonText(help, sx, sy, 0xFFFFFF, 0);
}

void UICommandListWnd::OnWheel(int32_t delta) {
    if (!m_scrolling) return;
    // Three rows a notch, or fewer in a short window so that one row stays in view: 3 visible rows
    // scroll by 2. A positive delta moves towards the start of the list.
    const int32_t rows = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UIScrollBar::MSG_VSCROLL, delta > 0 ? -rows : rows);
}

intptr_t UICommandListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            break;
        case UIScrollBar::MSG_VSCROLL: return ScrollBy(static_cast<int32_t>(wparam));
        // A page is one row less than the visible rows, 7 of 8, so one row of the old view remains
        // as a guide.
        case UIScrollBar::MSG_VPAGE_BACK: return ScrollBy(-(m_visibleRows - 1));
        case UIScrollBar::MSG_VPAGE_FORWARD: return ScrollBy(m_visibleRows - 1);
        case UITab::kMsgTabChanged:
            // The page follows the tab; the scroll state waits for the next scroll.
            m_page = static_cast<int32_t>(wparam);
            Invalidate();
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterCommandListWindow() {
    UIWindowMgr::RegisterWindow(UICommandListWnd::kWindowId, [] { return std::make_unique<UICommandListWnd>(); });
}
