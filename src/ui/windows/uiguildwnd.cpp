/*
 * Holds what the guild window's tabs share: helpers for messages, menus and row scrolling, and the
 * base class with the tab strip, frame and common controls. Each tab is a window of its own, so
 * changing tabs deletes the guild window and makes another by id. A click on the strip goes
 * through SendMsg to SwitchTab, which asks TabAllowed first. Derived tabs call CreateTabs when
 * they are created and hand unhandled messages down to this SendMsg.
 */
#include "ui/windows/uiguildwnd.h"

#include <algorithm>
#include <memory>

#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/guildinfo.h"

namespace guildwnd {
namespace {

constexpr int32_t kGuildModeMenuBitsMsg = 105, kGuildModePageMsg = 107;
constexpr int32_t kGuildOpenChatMsg = 3, kGuildChatLineMsg = 1;
// "메시지"
constexpr const char* kGuildBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kGuildBoxWidth = 280, kGuildBoxHeight = 120;

}  // namespace

std::string UiPicture(const char* rest) { return controls::UIPath(rest); }

// Packs the skin colour as 0xFFBBGGRR, red in the lowest byte: r 10, g 20, b 30 give 0xFF1E140A.
// Without a skin manager the result is opaque black.
uint32_t Chip(int32_t column, int32_t row) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(column, row, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b & 0xFF) << 16 | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(r & 0xFF);
}

intptr_t SendModeMsg(int32_t message, intptr_t wparam, intptr_t lparam) {
    return controls::SendModeMsg(message, wparam, lparam);
}

// Marks the page as requested before sending. A page past the array is sent but not marked.
void RequestPage(size_t page) {
    if (page < g_guildInfo.pageRequested.size()) g_guildInfo.pageRequested[page] = 1;
    SendModeMsg(kGuildModePageMsg, static_cast<intptr_t>(page));
}

// Sends the chat-opening message before the line itself; without a window manager neither is sent.
void ChatRefusal(const std::string& text) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(kGuildOpenChatMsg, 0, 0, 0, 0);
    ChatLine(text);
}

void ChatLine(const std::string& text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(kGuildChatLineMsg, reinterpret_cast<intptr_t>(text.c_str()), kRed, 0, 0);
}

// Returns the box's result, or 0 when there is no window manager to show it. A null title selects
// the default one.
int32_t MessageBox(const std::string& text, int32_t kind, const char* title) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(text, kind, 1, 1, 0, title ? title : kGuildBoxTitle, kGuildBoxWidth,
                                                  kGuildBoxHeight, 0)
                   : 0;
}

// Any menu already open is removed first, so an empty list simply closes it. The owner's id is
// handed to the menu after its entries. Callers must keep the entries, as the choice is later
// looked up by index with EntryAt.
void OpenContextMenu(const std::vector<MenuEntry>& entries, int32_t ownerId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kMenuWindow)) windows->DeleteWindow(kMenuWindow);
    if (entries.empty()) return;
    UIWindow* menu = windows->MakeWindow(kMenuWindow);
    if (!menu) return;
    for (const MenuEntry& entry : entries)
        menu->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(entry.text.c_str()));
    menu->SendMsg(nullptr, 83, ownerId);
    menu->SendMsg(nullptr, 30);
    // Placed last, from the filled menu's size: one pixel right of and below the pointer, but
    // pulled back at the screen edge. On a screen 800 wide, a menu 100 wide with the pointer at
    // 750 goes to min(700, 751) = 700.
    const int32_t x = std::min(windows->GetScreenWidth() - menu->GetWidth(), std::max(1, g_mouse.GetXPos() + 1));
    const int32_t y = std::min(windows->GetScreenHeight() - menu->GetHeight(), std::max(1, g_mouse.GetYPos() + 1));
    menu->Move(x, y);
}

const MenuEntry* EntryAt(const std::vector<MenuEntry>& entries, intptr_t index) {
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? &entries[static_cast<size_t>(index)] : nullptr;
}

// scrollPos counts steps of rowsPerStep rows, rounded up: 7 rows at 2 per step make 4 steps. Call
// it whenever the count changes, so that the position stays within the list; bar may be null.
void RowScroll::Update(int32_t count, UIScrollBar* bar) {
    const int32_t steps = (count + rowsPerStep - 1) / rowsPerStep;
    const int32_t max = std::max(0, steps - visibleRows);
    canScroll = max > 0 ? 1 : 0;
    if (canScroll) {
        // The upper bound is above 0 here, as canScroll was just derived from it, so clamp gets a
        // valid range.
        scrollPos = std::clamp(scrollPos, 0, steps - visibleRows);
        if (bar) bar->SetRange(max, visibleRows, steps);
    } else {
        scrollPos = 0;
        if (bar) bar->SetRange(0, visibleRows, steps);
    }
    if (bar) {
        bar->SetPos(scrollPos);
        bar->Invalidate();
    }
}

// Message 7 moves by the given amount, 9 and 10 by a page less one step, which keeps one step in
// view. The result is the movement after clamping: from 2 with a maximum of 3 and 7 visible, a
// page down aims at 8, stops at 3 and returns 1.
int32_t RowScroll::Scroll(int32_t message, intptr_t amount, int32_t count, UIScrollBar* bar) {
    const int32_t old = scrollPos;
    switch (message) {
        case 7: scrollPos += static_cast<int32_t>(amount); break;
        case 9: scrollPos -= visibleRows - 1; break;
        case 10: scrollPos += visibleRows - 1; break;
        default: return 0;
    }
    Update(count, bar);
    return scrollPos - old;
}

// A positive delta scrolls up. The usual step is 3, reduced to visibleRows - 1 in short lists so
// that one step stays in view.
int32_t RowScroll::WheelStep(int32_t delta) const {
    const int32_t step = visibleRows < 4 ? visibleRows - 1 : 3;
    return delta > 0 ? -step : step;
}

// Turns a visible row into a list index: position 3 at 2 rows per step and row 1 give 7. Returns
// -1 for a negative row or one past the list.
int32_t RowScroll::IndexOfRow(int32_t row, int32_t count) const {
    const int32_t index = scrollPos * rowsPerStep + row;
    return row >= 0 && index < count ? index : -1;
}

}  // namespace guildwnd

using namespace guildwnd;

// Cuts from the tag to the end of the name, including whatever follows the tag.
std::string UIGuildWnd::StripNamelessTag(const std::string& name) {
    const size_t tag = name.find("<NAMELESS>");
    return tag == std::string::npos ? name : name.substr(0, tag);
}

// Tabs 0 and 3 are open to every member; 1, 2, 4 and 5 depend on the guild's menu bits, and any
// other number is refused.
bool UIGuildWnd::TabAllowed(int32_t tab) {
    switch (tab) {
        case 0: case 3: return true;
        case 1: return g_guildInfo.AllowsMenu(CGuildInfo::kMenuMembers);
        case 2: return g_guildInfo.AllowsMenu(CGuildInfo::kMenuPositions);
        case 4: return g_guildInfo.AllowsMenu(CGuildInfo::kMenuExpelled);
        case 5: return g_guildInfo.AllowsMenu(CGuildInfo::kMenuNotice);
        default: return false;
    }
}

void UIGuildWnd::CreateTabs() {
    // The first label shows whether the strip exists, so a second call adds nothing.
    if (m_tabLabels[0]) return;
    // -1 stands for menu bits not yet received, and they are asked for here because TabAllowed
    // needs them.
    if (g_guildInfo.menuBits == -1) SendModeMsg(kGuildModeMenuBitsMsg);
    for (int32_t i = 0; i < kTabCount; ++i) {
        UIStaticText* label = MakeText(62, 15);
        label->SetTextEllipsis(MsgStr(340 + i));
        label->Move(3 + kTabWidth * i, 22);
        m_tabLabels[static_cast<size_t>(i)] = label;
    }
    MakeCloseButton("Alt+G", m_w);
}

// The button starts at kParked, so the caller has to Move it into view. The disabled picture is
// loaded only on request, and the button is then resized to fit the largest of its pictures.
UIBitmapButton* UIGuildWnd::MakeStateButton(int32_t id, const std::string& folderAndStem, bool disabled) {
    const std::string base = UiPicture(folderAndStem.c_str());
    UIBitmapButton* button = AddBitmapButton(*this, id, base + ".bmp", base + "_a.bmp", base + "_b.bmp", nullptr);
    if (disabled) {
        button->SetBitmapName((base + "_dis.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
        button->Resize(button->GetLargestWidth(), button->GetLargestHeight());
    }
    button->Move(kParked, kParked);
    return button;
}

UIScrollBar* UIGuildWnd::MakeScrollBar(int32_t x, int32_t y, int32_t length) {
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(x, y, UIScrollBar::ORIENT_VERTICAL, length);
    // The plain pointer is taken before AddChild receives ownership; the window keeps the bar, and
    // callers must not delete it.
    UIScrollBar* raw = bar.get();
    AddChild(std::move(bar));
    return raw;
}

UIStaticText* UIGuildWnd::MakeText(int32_t w, int32_t h) {
    auto text = std::make_unique<UIStaticText>();
    text->Create(w, h);
    UIStaticText* raw = text.get();
    AddChild(std::move(text));
    return raw;
}

// Writes position, size and tab into the record received with LAYOUT_RECORD; without one nothing
// is saved. A record lacking a "TAB" field still gets the rest.
void UIGuildWnd::StoreInfo() {
    if (!m_savedRecord) return;
    m_savedRecord->X() = m_x;
    m_savedRecord->Y() = m_y;
    m_savedRecord->W() = m_w;
    m_savedRecord->H() = m_h;
    if (int32_t* tab = m_savedRecord->Field("TAB")) *tab = GetTabIndex();
}

void UIGuildWnd::SwitchTab(int32_t tab) {
    // Tested before anything is deleted, so a refused tab leaves the current one open.
    if ((tab >= 1 && tab <= 6) && !TabAllowed(tab)) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // This may remove the very window the method runs in, so only locals are used afterwards. The
    // new window's id is kFirstTab plus the number its GetTabIndex returns.
    windows->DeleteWindow(kGuildWindow);
    // Above the last tab the guild window only closes.
    if (tab >= 0 && tab <= 6) windows->MakeWindow(kFirstTab + tab);
}

intptr_t UIGuildWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    switch (message) {
        case windowmsg::LAYOUT_RECORD:
            m_savedRecord = reinterpret_cast<LayoutRecord*>(wparam);
            if (m_savedRecord) {
                // The record is checked against the present screen layout before its position is
                // used. A null record leaves the window where it is.
                m_savedRecord->Check(ScreenLayoutContext());
                Move(m_savedRecord->X(), m_savedRecord->Y());
            }
            return 0;
        case kRefreshMsg: InvalidateAll(); return 0;
        case kSwitchTabMsg: SwitchTab(static_cast<int32_t>(wparam)); return 0;
        case controls::kMsgCommand:
            // Every tab's close button closes the whole guild window.
            if (wparam != kCloseId) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kGuildWindow);
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// For tabs whose rows are only drawn: repaints when the position really changed and returns the
// change.
intptr_t UIGuildWnd::ScrollRows(guildwnd::RowScroll& scroll, int32_t message, intptr_t amount, int32_t count,
                               UIScrollBar* bar) {
    const int32_t change = scroll.Scroll(message, amount, count, bar);
    if (change != 0) Invalidate();
    return change;
}

void UIGuildWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Below the title bar only the strip down to y 41 counts. Negative x is ruled out first,
    // because -1 / kTabWidth is 0 and would pass for the first tab.
    if (y > 41 || x < 0) return;
    const int32_t tab = x / kTabWidth;
    if (tab < kTabCount && tab != GetTabIndex()) SendMsg(this, kSwitchTabMsg, tab);
}

// Derived tabs call this before drawing their own content, which the fills would otherwise cover.
// The current tab has the same colour as the body, so the two run together. The second body fill
// is one pixel narrower on each side, leaving the first visible as a border.
void UIGuildWnd::OnDraw() {
    FillBox(0, 17, m_w, 24, Chip(10, 2));
    for (int32_t i = 0; i < kTabCount; ++i)
        FillBox(1 + kTabWidth * i, 18, 64, 23, i == GetTabIndex() ? Chip(2, 2) : Chip(14, 6));
    DrawTitleBar(false, "", m_w);
    FillBox(0, 41, m_w, m_h - 41, Chip(14, 6));
    FillBox(1, 41, m_w - 2, m_h - 41, Chip(2, 2));
    DrawButtonBar(2, m_w, 1);
}
