#pragma once
// The guild window: seven tab windows that look like one framed window with
// a row of tabs. Each tab is a window of its own (ids 60 to 66); switching
// closes the open tab and makes the chosen one at the same place, and the
// shared place and last tab live in the window manager's guild record
// (window 59 stands for whichever tab is open).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIScrollBar;
class UIStaticText;

namespace guildwnd {

// Window ids of the guild window and its neighbours.
inline constexpr int32_t kGuildWindow = 59, kFirstTab = 60, kLastTab = 66;
inline constexpr int32_t kMenuWindow = 18, kDropDownWindow = 26;
inline constexpr int32_t kWidth = 400, kHeight = 317;
// Messages of the tabs.
inline constexpr int32_t kRefreshMsg = 60, kSwitchTabMsg = 69, kOpenMenuMsg = 49, kMenuChosenMsg = 48,
                         kDropDownChosenMsg = 39, kRebuildMsg = 23;
// Control ids the tabs share.
inline constexpr int32_t kOkId = 168, kCancelId = 169, kCloseId = 185, kCheckBoxId = 197;
// Off-screen place of the controls a player may not use.
inline constexpr int32_t kParked = -200;
// The refusal colour of the chat lines.
inline constexpr uint32_t kRed = 255;

// "유저인터페이스\" + rest.
std::string UiPicture(const char* rest);
// The skin's chip colour as the drawing routines take it.
uint32_t Chip(int32_t column, int32_t row);
// The current mode's message.
intptr_t SendModeMsg(int32_t message, intptr_t wparam = 0, intptr_t lparam = 0);
// Marks the page as asked for and asks for it (game-mode message 107).
void RequestPage(size_t page);
// A red line in the chat window, opened first.
void ChatRefusal(const std::string& text);
// A red line in the chat window as it stands (a closed one is not opened).
void ChatLine(const std::string& text);
// A modal box titled "메시지" of 280 x 120; the answer (0 without a window manager).
int32_t MessageBox(const std::string& text, int32_t kind = 0, const char* title = nullptr);
// The entries of a context menu: text and the command the owner runs.
struct MenuEntry {
    std::string text;
    int32_t command = 0;
};
// Opens the menu window for the entries (closing an open one first) beside
// the mouse, kept on the screen; the choice comes back as message 48 to the
// window of `ownerId`.
void OpenContextMenu(const std::vector<MenuEntry>& entries, int32_t ownerId);
// The menu's entry at the index, null outside the list.
const MenuEntry* EntryAt(const std::vector<MenuEntry>& entries, intptr_t index);

// Rows of a scrolled table: the first row shown, how many rows one step
// holds and how many show at once.
struct RowScroll {
    int32_t scrollPos = 0;
    int32_t rowsPerStep = 1;
    int32_t visibleRows = 0;
    int32_t canScroll = 0;

    // Fits the first row to a table of `count` rows and hands the bar its range.
    void Update(int32_t count, UIScrollBar* bar);
    // Messages 7 (by the amount), 9 (a page up) and 10 (a page down); the change.
    int32_t Scroll(int32_t message, intptr_t amount, int32_t count, UIScrollBar* bar);
    // The wheel's step for a delta: 3 rows, fewer when fewer show.
    int32_t WheelStep(int32_t delta) const;
    // The index of the table row of the visible row, -1 past the end.
    int32_t IndexOfRow(int32_t row, int32_t count) const;
};

}  // namespace guildwnd

class UIGuildWnd : public UIFrameWnd {
public:
    static constexpr int32_t kTabCount = 6, kTabWidth = 66;
    static constexpr int32_t kRefreshMsg = guildwnd::kRefreshMsg;

    void StoreInfo() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    virtual int32_t GetTabIndex() const = 0;

    // A name as the tabs show it: cut before the placeholder's tag.
    static std::string StripNamelessTag(const std::string& name);
    // Whether the server lets tab k open through the tab row.
    static bool TabAllowed(int32_t tab);
    const std::array<UIStaticText*, kTabCount>& TabLabels() const { return m_tabLabels; }

protected:
    // The tab row's labels and the close button, made once; asks for the
    // menu permissions while they are unknown.
    void CreateTabs();
    void SwitchTab(int32_t tab);
    // A button of the stem's pictures under the interface folder ("" + "_a",
    // "_b" and, with `disabled`, "_dis"), parked until placed.
    UIBitmapButton* MakeStateButton(int32_t id, const std::string& folderAndStem, bool disabled = false);
    // A vertical scroll bar at (x, y) of the length.
    UIScrollBar* MakeScrollBar(int32_t x, int32_t y, int32_t length);
    UIStaticText* MakeText(int32_t w, int32_t h);
    // Messages 7, 9 and 10 on a tab's row table of `count` rows: scrolls,
    // redraws when the first row changed, and answers the change.
    intptr_t ScrollRows(guildwnd::RowScroll& scroll, int32_t message, intptr_t amount, int32_t count,
                        UIScrollBar* bar);

    LayoutRecord* m_savedRecord = nullptr;
    std::array<UIStaticText*, kTabCount> m_tabLabels{};
};

void RegisterGuildWindows();
