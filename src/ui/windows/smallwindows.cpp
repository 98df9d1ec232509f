/*
 * Implements small windows: icons with a single button, a list of warp targets and a pop-up menu.
 * An icon's button reports through kCommandMsg, and its window's SendMsg then toggles another
 * window or sends a two-byte request to the server. The warp list fills row by row from messages
 * that each bring one map name. The menu lays its rows out from its entries and its own height,
 * and OnMouseMove records the row in m_hover, which both drawing and clicking rely on.
 */
#include "ui/windows/smallwindows.h"

#include <algorithm>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/launcherwindowsupport.h"

namespace {

constexpr int32_t kSmallRouletteWnd = 269;
constexpr uint16_t kSmallRouletteRequest = 0x0A19;
constexpr uint32_t kSmallMenuKey = 0xFFFF00FF;
constexpr uint32_t kSmallMenuHover = 0xFFC8C8C8u, kSmallMenuHoverText = 0x282828, kSmallMenuText = 0xFFFFFF,
                   kSmallMenuDisabledText = 0x646464;
constexpr int32_t kSmallWarpRandomText = 212, kSmallWarpCancelText = 218;

// An icon window's one button: the same picture in all three looks.
void AddIconButton(UIWindow& window, const char* picture) {
    // No change of look is wanted on hover or press, so one path serves three times.
    const std::string path = controls::UIPath(picture);
    if (UIBitmapButton* button = AddBitmapButton(window, 176, path, path, path, nullptr)) button->Move(0, 0);
}

}  // namespace

// ---- The new-mail icon ----

void UIOpenMailBoxWnd::OnCreate(int32_t, int32_t) {
    AddIconButton(*this, "basic_interface\\vumalsystem\\vessara\\icon_noti_gotmail.bmp");
}

intptr_t UIOpenMailBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    // Commands end here even when they come from another control; everything else goes to the base
    // class.
    if (message != kCommandMsg) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam == kIconButton) launcherwindows::ToggleMailWindow();
    return 0;
}

// ---- The roulette icon ----

bool UIOpenRoulletteWnd::IsIconShown() {
    // Missing client data counts as hidden.
    const CClientData* data = InstanceCClientData();
    return data && data->m_showRouletteIcon != 0;
}

void UIOpenRoulletteWnd::SetIconShown(bool shown) {
    // The flag is kept in the client data and not in a window, so it does not depend on the icon
    // window being there.
    if (CClientData* data = InstanceCClientData()) data->m_showRouletteIcon = shown ? 1 : 0;
}

void UIOpenRoulletteWnd::OnCreate(int32_t, int32_t) {
    AddIconButton(*this, "basic_interface\\roullette\\RoulletteIcon.bmp");
}

intptr_t UIOpenRoulletteWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    if (message != kCommandMsg) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // With the roulette window already open, a click sends nothing.
    if (wparam == kIconButton && windows && !windows->GetWindow(kSmallRouletteWnd)) {
        // The id goes out low byte first: 0x0A19 becomes the bytes 19 0A.
        uint8_t request[2] = {static_cast<uint8_t>(kSmallRouletteRequest),
                              static_cast<uint8_t>(kSmallRouletteRequest >> 8)};
        InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kSmallRouletteRequest), request);
    }
    return 0;
}

// ---- The cash shop call button ----

namespace {
// The NPC shop and the cash shop: while either is open the button asks nothing.
constexpr int32_t kSmallNpcShopWnd = 22, kSmallCashShopWnd = 184;
}  // namespace

void UILCash_CallWnd::OnCreate(int32_t, int32_t) { AddIconButton(*this, kPicture); }

intptr_t UILCash_CallWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    if (message != kCommandMsg) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (wparam != kIconButton || !windows) return 0;
    // Any one of the three shop windows being open is enough to drop the click.
    if (windows->GetWindow(kSmallNpcShopWnd) || windows->IsBarterWindowOpen() || windows->GetWindow(kSmallCashShopWnd))
        return 0;
    uint8_t request[2] = {static_cast<uint8_t>(kCashShopRequest), static_cast<uint8_t>(kCashShopRequest >> 8)};
    // The request is just the id, so it is sent only if the packet table also gives that id a
    // length of 2 bytes.
    if (CTevConnection::GetPacketSize(kCashShopRequest) == static_cast<int>(sizeof request))
        InstanceCTevConnection().SendPacket(sizeof request, request);
    return 0;
}

// ---- The warp list ----

void UIShowWarpWnd::OnCreate(int32_t w, int32_t h) {
    auto list = std::make_unique<UIListBox>();
    // The list leaves 12 pixels at each side and 30 below for the button: a window of 280 by 120
    // gets a list of 256 by 70. The lower bounds hold for very small windows.
    list->CreateAt(12, 20, std::max(w - 24, 20), std::max(h - 50, 30), 0);
    list->SetBackground(240, 240, 240);
    // No row is selected at the start.
    list->SetCurSel(-1);
    m_list = list.get();
    AddChild(std::move(list));
    if (UIBitmapButton* close =
            AddBitmapButton(*this, kCloseButtonId, controls::UIPath("btn_close.bmp"), controls::UIPath("btn_close_a.bmp"),
                            controls::UIPath("btn_close_b.bmp"), nullptr))
        close->Move(w - 46, h - 24);
    m_defaultControlId = 168;
}

void UIShowWarpWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

intptr_t UIShowWarpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg:
            RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                          static_cast<int32_t>(y));
            if (wparam == kCloseButtonId)
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            return 0;
        // Both messages are passed to the list unchanged, with this window as the sender.
        case 18:
        case 19: return m_list ? m_list->SendMsg(this, message, wparam, lparam, x, y) : 0;
        // The wparam is a pointer to the map's name. A null or empty name adds no row, and the
        // other rows keep the order in which the names arrive.
        case kAddMapMsg: {
            const char* name = reinterpret_cast<const char*>(wparam);
            if (!m_list || !name || !*name) return 0;
            const std::string map = name;
            // The two special words are matched exactly, capitals included; any other spelling is
            // treated as a map name.
            if (map == "Random") {
                m_list->AddItem(MsgStr(kSmallWarpRandomText));
            } else if (map == "cancel") {
                m_list->AddItem(MsgStr(kSmallWarpCancelText));
            } else {
                const CClientData* data = InstanceCClientData();
                // Without client data the raw map name is shown.
                const std::string shown = data ? data->GetMapDisplayName(CClientData::GetRswName(map)) : map;
                m_list->AddItem(shown.c_str());
            }
            return 0;
        }
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// ---- The small menu ----

void UITransMenuWnd::OnCreate(int32_t w, int32_t h) { m_box = BOXINFO{m_x, m_y, w, h, 0, 0x66000000u, 0}; }

// m_box is a second record of the window's place, so it has to follow each move. It is read back
// from m_x and m_y after the base call, so that it holds what the base class settled on.
void UITransMenuWnd::Move(int32_t x, int32_t y) {
    UIFrameWnd::Move(x, y);
    m_box.x = m_x;
    m_box.y = m_y;
}

// The size in m_box follows in the same way; FitToEntries relies on this as well.
void UITransMenuWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    m_box.width = m_w;
    m_box.height = m_h;
}

// The answer is true even for a null `box`, so a caller can ask whether there is a box without
// fetching it.
bool UITransMenuWnd::GetBoxInfo(BOXINFO* box) {
    if (box) *box = m_box;
    return true;
}

int32_t UITransMenuWnd::RowHeight() const {
    // An empty menu divides by nothing: it shows only its box.
    if (m_entries.empty()) return 0;
    // The height between the margins is shared out in whole pixels. After FitToEntries a row is
    // exactly m_margin / 2 + m_fontHeight: margin 10, font 12 and three entries give (71 - 20) / 3
    // = 17.
    return (m_h - 2 * m_margin) / static_cast<int32_t>(m_entries.size());
}

void UITransMenuWnd::OnDraw() {
    ClearDC(kSmallMenuKey);
    const int32_t row = RowHeight();
    for (size_t e = 0; e < m_entries.size(); ++e) {
        const auto i = static_cast<int32_t>(e);
        uint32_t colour = m_entries[e].enabled ? kSmallMenuText : kSmallMenuDisabledText;
        if (i == m_hover) {
            // The bar begins half a margin above the text of its row. With margin 10 and row 17,
            // entry 1 has its bar at 27, 22 pixels high, and its text at 32.
            FillBox(0, m_margin + (i - 1) * (m_margin / 2) + i * row, m_w, row + m_margin / 2, kSmallMenuHover);
            colour = kSmallMenuHoverText;
        }
        TextOut(m_margin, m_margin + i * (m_margin / 2 + row), m_entries[e].text.c_str(), 0, 0, m_fontHeight, colour);
    }
}

void UITransMenuWnd::OnMouseMove(int32_t, int32_t y) {
    const auto n = static_cast<int32_t>(m_entries.size());
    const int32_t row = RowHeight();
    int32_t hover = -1;
    // The row > 0 test guards the division below for a window too low for its entries. The lower
    // edge counts as inside, hence the clamp: with margin 10, font 12 and three rows of 17, y 61
    // gives 51 / 17 = 3, which becomes 2.
    if (n > 0 && row > 0 && y >= m_margin && y <= m_margin + n * (m_margin / 2 + m_fontHeight))
        hover = std::min((y - m_margin) / row, n - 1);
    const bool changed = hover != m_hover;
    m_hover = hover;
    // A move within the same row asks for no redraw.
    if (changed && hover != -1) Invalidate();
}

void UITransMenuWnd::OnLBtnDown(int32_t, int32_t) {
    // The click's own position is ignored: what counts is the row the last mouse move found. The
    // upper bound keeps an outdated m_hover from reaching past the entries.
    if (m_hover < 0 || m_hover >= static_cast<int32_t>(m_entries.size())) return;
    const Entry& entry = m_entries[static_cast<size_t>(m_hover)];
    // The menu sends the choice to itself, with the entry's command as wparam. A disabled entry
    // sends nothing.
    if (entry.enabled) SendMsg(this, kChosenMsg, entry.command);
}

intptr_t UITransMenuWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    // The choice ends here with 0 and does not reach the base class.
    if (message == kChosenMsg) return 0;
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

// The window keeps its size, so each new entry makes the rows lower until FitToEntries is called;
// call it after the last entry.
void UITransMenuWnd::AddEntry(const std::string& text, int32_t command, bool enabled) {
    m_entries.push_back({CutTextToBytes(text.c_str(), static_cast<int32_t>(kTextBytes)), command, enabled});
    // A first character longer than the room is dropped too.
    if (m_entries.back().text.size() > kTextBytes) m_entries.back().text.clear();
    Invalidate();
}

// Entries that share a command are switched together, and an unknown command changes none.
void UITransMenuWnd::EnableCommand(int32_t command, bool enabled) {
    for (Entry& entry : m_entries)
        if (entry.command == command) entry.enabled = enabled;
    Invalidate();
}

void UITransMenuWnd::FitToEntries() {
    int32_t widest = 0;
    for (const Entry& entry : m_entries)
        widest = std::max(widest, GetTextWidth(entry.text.c_str(), 0, 0, m_fontHeight, false));
    const auto n = static_cast<int32_t>(m_entries.size());
    // Each entry takes a text line and half a margin, with a full margin above and below: margin
    // 10, font 12 and three entries give 3 * 17 + 20 = 71.
    Resize(m_margin + widest, n * (m_margin / 2 + m_fontHeight) + 2 * m_margin);
}

// Each window id is tied to a factory, and no window is made yet.
void RegisterSmallWindows() {
    UIWindowMgr::RegisterWindow(UIOpenMailBoxWnd::kWindowId, [] { return std::make_unique<UIOpenMailBoxWnd>(); });
    UIWindowMgr::RegisterWindow(UIOpenRoulletteWnd::kWindowId, [] { return std::make_unique<UIOpenRoulletteWnd>(); });
    UIWindowMgr::RegisterWindow(UILCash_CallWnd::kWindowId, [] { return std::make_unique<UILCash_CallWnd>(); });
    UIWindowMgr::RegisterWindow(UIShowWarpWnd::kWindowId, [] { return std::make_unique<UIShowWarpWnd>(); });
    UIWindowMgr::RegisterWindow(UITransMenuWnd::kWindowId, [] { return std::make_unique<UITransMenuWnd>(); });
}
