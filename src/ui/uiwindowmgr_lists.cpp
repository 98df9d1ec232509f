// The window manager's lists: stacking order, the open-window id list, the
// replay flags of each window id, pending redraws and the operations that
// reach particular windows.
#include <algorithm>
#include <memory>

#include "contents/replay/replaymgr.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiroulettewnd.h"

namespace {

// Ids Escape never closes: they stay out of the open-window id list.
bool IsAlwaysUnlistedWindowId(int32_t id) {
    // Each range includes both ends, and ids between ranges fall through to the switch: 18 returns
    // true here, while 19 matches neither test and comes out false.
    if ((id >= 14 && id <= 18) || (id >= 20 && id <= 24) || (id >= 31 && id <= 36) || (id >= 60 && id <= 67) ||
        (id >= 78 && id <= 81) || (id >= 158 && id <= 161) || (id >= 174 && id <= 180))
        return true;
    // Single ids outside the ranges above. kNoWindowId is among them, so a window carrying that id
    // stays out of the list as well.
    switch (id) {
        case 0: case 1: case 2: case 3: case 4: case 6: case 7: case 9: case 26: case 28: case 29: case 39:
        case 42: case 45: case 49: case 50: case 56: case 70: case 73: case 74: case 90: case 91: case 94:
        case 95: case 99: case 100: case 101: case 104: case 105: case 107: case 109: case 111: case 115:
        case 116: case 123: case 124: case 127: case 128: case 130: case 131: case 133: case 136: case 137:
        case 138: case 144: case 154: case 156: case 164: case 182: case 183: case 186: case 187: case 189:
        case 190: case 196: case 198: case 199: case 200: case 202: case 203: case 204: case 227: case 253:
        case 257: case 258: case 262: case 267: case 268: case 269: case 271: case 277: case 278: case 284:
        case 285: case 286: case 289: case 295: case 307: case 325: case 332: case UIWindowMgr::kNoWindowId:
            return true;
        default: return false;
    }
}

// The replay settings of the windows that differ from "works during playback, records nothing".
struct ReplayFlagRow {
    // Used unchecked as an index into m_replayFlags by ResetReplayFlags, so it must lie between 0
    // and kLastWindowId.
    int16_t id;
    int8_t worksInPlayback;  // flag 3
    int8_t recordsDrops;     // flag 5
    int8_t recordsTexts;     // flag 6
    int8_t keepsState;       // flag 7
};
// A row replaces all four flags, not just the ones that differ, so flag 3 has to be written out
// even when it keeps its default of 1. {8, 1, 1, 0, 0} keeps playback on and adds drops; {90, 0,
// 0, 0, 0} is there only to turn playback off.
constexpr ReplayFlagRow kReplayFlagRows[] = {
    {1, 1, 0, 1, 0},   {4, 1, 0, 1, 0},   {8, 1, 1, 0, 0},   {15, 0, 0, 1, 0},  {16, 0, 0, 0, 1},
    {17, 0, 0, 0, 1},  {22, 0, 1, 0, 0},  {23, 0, 1, 0, 1},  {24, 0, 1, 0, 1},  {25, 0, 0, 0, 1},
    {27, 0, 0, 1, 0},  {28, 0, 0, 1, 1},  {31, 0, 1, 1, 1},  {32, 0, 0, 0, 1},  {33, 1, 1, 0, 1},
    {35, 0, 0, 0, 1},  {36, 1, 1, 0, 0},  {39, 0, 0, 0, 1},  {40, 1, 1, 0, 0},  {41, 0, 1, 1, 1},
    {42, 1, 1, 0, 0},  {43, 1, 1, 0, 1},  {44, 0, 1, 0, 1},  {45, 0, 0, 0, 1},  {55, 1, 0, 1, 0},
    {56, 0, 0, 1, 0},  {70, 0, 0, 0, 1},  {73, 0, 0, 0, 1},  {74, 0, 0, 0, 1},  {79, 0, 0, 0, 1},
    {80, 0, 1, 0, 1},  {84, 1, 0, 1, 0},  {88, 0, 0, 1, 0},  {90, 0, 0, 0, 0},  {94, 0, 0, 0, 1},
    {99, 0, 0, 0, 0},  {100, 0, 0, 1, 0}, {101, 1, 0, 1, 0}, {105, 0, 0, 0, 1}, {107, 0, 0, 0, 1},
    {109, 0, 0, 0, 1}, {110, 0, 0, 0, 1}, {111, 0, 0, 0, 1}, {113, 0, 0, 1, 0}, {116, 1, 0, 1, 0},
    {119, 0, 0, 0, 1}, {120, 1, 0, 1, 0}, {121, 1, 0, 1, 0}, {125, 0, 0, 1, 0}, {128, 1, 0, 1, 0},
    {130, 1, 0, 1, 0}, {145, 1, 0, 1, 0}, {157, 0, 0, 0, 1}, {159, 1, 1, 0, 0}, {160, 1, 1, 0, 0},
    {161, 1, 1, 0, 1}, {168, 1, 0, 1, 0}, {169, 1, 0, 1, 0}, {174, 0, 1, 1, 1}, {175, 1, 1, 0, 0},
    {176, 0, 0, 0, 1}, {177, 0, 0, 0, 1}, {178, 0, 1, 0, 1}, {179, 0, 0, 0, 1}, {181, 1, 0, 1, 0},
    {191, 1, 0, 1, 0}, {203, 0, 0, 1, 1}, {209, 0, 0, 0, 1}, {210, 0, 0, 0, 1}, {247, 1, 0, 0, 1},
    {275, 0, 0, 0, 0}, {307, 1, 0, 0, 1}, {315, 0, 0, 0, 0}, {316, 1, 0, 0, 1}, {321, 1, 0, 0, 1},
    {322, 1, 0, 0, 1},
};

constexpr int32_t kWorldMapWindowId = 140;
constexpr int32_t kNavigationWindow = 203;
constexpr int32_t kShopTitleWindow = 189;
constexpr int32_t kFirstGuildWindow = 60, kLastGuildWindow = 66;

}  // namespace

// Takes ownership and puts the window at the end of m_windows, which is the top of the stack. The
// result is the window count after the call; a null window leaves the count unchanged.
int32_t UIWindowMgr::AddWindow(std::unique_ptr<UIWindow> window) {
    if (window) m_windows.push_back(std::move(window));
    return static_cast<int32_t>(m_windows.size());
}

int32_t UIWindowMgr::AddWindowAtBottom(std::unique_ptr<UIWindow> window) {
    // Inserting at the front shifts the index of the windows already there, but their addresses
    // stay the same because the vector holds pointers.
    if (window) m_windows.insert(m_windows.begin(), std::move(window));
    return static_cast<int32_t>(m_windows.size());
}

UITransBalloonText* UIWindowMgr::AddBalloonAtBottom() {
    auto balloon = std::make_unique<UITransBalloonText>();
    balloon->Create(8, 8);
    // The raw pointer is read before the move, since balloon is empty afterwards. The manager owns
    // the window, so the caller must not delete it.
    UITransBalloonText* made = balloon.get();
    AddWindowAtBottom(std::move(balloon));
    return made;
}

void UIWindowMgr::BringToTop(UIWindow* window) {
    if (!window) return;
    // The world map holds the front while it is open; only its navigation moves.
    if (GetWindow(kWorldMapWindowId) && window->GetId() != static_cast<uint32_t>(kNavigationWindow)) return;
    // Character creation and the second password entry keep the order as it is.
    for (int32_t id : {278, 4, 199, 200})
        if (GetWindow(id)) return;
    // Moves one window to the top and keeps the others in their relative order. A pointer that is
    // not in m_windows changes nothing.
    auto moveToEnd = [this](UIWindow* moved) {
        auto it = std::find_if(m_windows.begin(), m_windows.end(),
                               [moved](const std::unique_ptr<UIWindow>& w) { return w.get() == moved; });
        if (it == m_windows.end()) return;
        // Ownership leaves the slot before the erase; erasing a slot that still held the window
        // would destroy it.
        std::unique_ptr<UIWindow> owned = std::move(*it);
        m_windows.erase(it);
        m_windows.push_back(std::move(owned));
    };
    // The item collection windows keep their comparison window right under them.
    if (window->GetId() == 82) {
        // The comparison window goes up first so that the final move lands above it: ids 250, 5,
        // 82 become 5, 82, 250 and then 5, 250, 82.
        if (UIWindow* compare = GetWindow(250)) moveToEnd(compare);
    } else if (window->GetId() == 12) {
        if (UIWindow* compare = GetWindow(234)) moveToEnd(compare);
    }
    moveToEnd(window);
}

int32_t UIWindowMgr::GetWindowIds(int32_t* ids) const {
    // Pass null to learn the count alone. Otherwise the buffer needs room for one id per window,
    // filled from bottom to top.
    if (ids)
        for (size_t i = 0; i < m_windows.size(); ++i) ids[i] = static_cast<int32_t>(m_windows[i]->GetId());
    return static_cast<int32_t>(m_windows.size());
}

bool UIWindowMgr::IsUnlistedWindowId(int32_t id) {
    // Window 145 is judged by its current state: absent or hidden it counts as unlisted, so
    // TouchWindowId adds it only while it is shown.
    if (id == 145) {
        UIWindow* window = GetWindow(145);
        return !window || window->GetShow() == 0;
    }
    return IsAlwaysUnlistedWindowId(id);
}

// Keeps the list ordered by latest use, without duplicates, by removing the old entry before
// adding the new one in front: touching 12 in 8, 10, 12 gives 12, 8, 10.
void UIWindowMgr::TouchWindowId(int32_t id) {
    if (IsUnlistedWindowId(id)) return;
    auto it = std::find(m_openWindowIds.begin(), m_openWindowIds.end(), id);
    if (it != m_openWindowIds.end()) m_openWindowIds.erase(it);
    m_openWindowIds.push_front(id);
}

void UIWindowMgr::RemoveWindowId(int32_t id) {
    if (IsUnlistedWindowId(id)) return;
    auto it = std::find(m_openWindowIds.begin(), m_openWindowIds.end(), id);
    if (it != m_openWindowIds.end()) m_openWindowIds.erase(it);
}

int32_t UIWindowMgr::GetReplayFlag(int32_t flag, int32_t id) const {
    // kLastWindowId itself is a valid index. Anything outside the table reads as 0 instead of
    // reaching the array.
    if (flag < 0 || flag >= kReplayFlagCount || id < 0 || id > kLastWindowId) return 0;
    // The stored flag 3 counts only during playback. Window 15 has it at 0, yet gets 1 here while
    // no replay is playing.
    if (flag == 3 && !ReplayPlaybackFlag) return 1;
    return m_replayFlags[static_cast<size_t>(id)][static_cast<size_t>(flag)];
}

void UIWindowMgr::ResetReplayFlags() {
    for (auto& row : m_replayFlags) {
        row.fill(0);
        // Default for ids without a row in the table; the loop below must run after this one, or
        // its values would be overwritten.
        row[3] = 1;
    }
    for (const ReplayFlagRow& r : kReplayFlagRows) {
        auto& row = m_replayFlags[static_cast<size_t>(r.id)];
        row[3] = r.worksInPlayback;
        row[5] = r.recordsDrops;
        row[6] = r.recordsTexts;
        row[7] = r.keepsState;
    }
}

const UIWindowMgr::WindowRect* UIWindowMgr::GetLastRect(int32_t id) const {
    // Uses find, not operator[], so asking about an id with no stored rectangle returns null
    // without adding an empty entry.
    auto it = m_lastRects.find(id);
    return it == m_lastRects.end() ? nullptr : it->second.get();
}

void UIWindowMgr::StoreLastRect(int32_t id, const UIWindow& window) {
    // operator[] creates an empty pointer the first time an id is stored. Later calls overwrite
    // the same WindowRect, so a pointer obtained from GetLastRect then shows the new values.
    auto& rect = m_lastRects[id];
    if (!rect) rect = std::make_unique<WindowRect>();
    *rect = {window.GetX(), window.GetY(), window.GetWidth(), window.GetHeight()};
}

// Queues a window at most once, however often it is posted before the flush. The queue does not
// own its windows, so each must still exist when FlushInvalidates runs.
void UIWindowMgr::PostInvalidate(UIWindow* window) {
    if (window && std::find(m_invalidates.begin(), m_invalidates.end(), window) == m_invalidates.end())
        m_invalidates.push_back(window);
}

void UIWindowMgr::FlushInvalidates() {
    std::vector<UIWindow*> pending;
    // Swapping empties the member before any window is called. A redraw posted from inside
    // Invalidate waits for the next flush and cannot disturb the loop.
    pending.swap(m_invalidates);
    for (UIWindow* window : pending) window->Invalidate();
}

void UIWindowMgr::RefreshMarkedWindows() {
    if (m_refreshDone) return;
    // Set before the loop, so a nested call returns at once. Later calls do nothing until the flag
    // is cleared again.
    m_refreshDone = true;
    // Indexing rechecks the size on each pass, so a window appended during InvalidateAll does not
    // break the loop as it could with iterators.
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->NeedsRefresh()) m_windows[i]->InvalidateAll();
}

void UIWindowMgr::RefreshGuildWindows() {
    for (int32_t id = kFirstGuildWindow; id <= kLastGuildWindow; ++id)
        if (UIWindow* window = GetWindow(id)) window->SendMsg(nullptr, windowmsg::REFRESH);
}

void UIWindowMgr::RefreshClanWindow() {
    if (UIWindow* window = GetWindow(237)) window->SendMsg(nullptr, windowmsg::REFRESH);
}

void UIWindowMgr::SetRoulletteWndReady() {
    // dynamic_cast of null gives null, so a closed window and a window of another type are both
    // skipped.
    if (auto* roulette = dynamic_cast<UIRoulletteWnd*>(GetWindow(UIRoulletteWnd::kWindowId)))
        roulette->SetStartAllowed(true);
}

void UIWindowMgr::RefreshRoulletteWnd() {
    if (UIWindow* window = GetWindow(269)) window->SendMsg(nullptr, windowmsg::REFRESH);
}

UIWindow* UIWindowMgr::GetOpenGuildWindow() {
    // The lowest open id wins: with 62 and 65 open, the result is window 62.
    for (int32_t id = kFirstGuildWindow; id <= kLastGuildWindow; ++id)
        if (UIWindow* window = GetWindow(id)) return window;
    return nullptr;
}

void UIWindowMgr::HideChatWindow() {
    // Only hides the window; it stays in m_windows and keeps its place in the stacking order.
    if (UIWindow* chat = GetWindow(1)) chat->SetShow(0);
}

bool UIWindowMgr::IsBarterWindowOpen() {
    for (int32_t id : {334, 335, 341, 342})
        if (GetWindow(id)) return true;
    return false;
}

void UIWindowMgr::ShowShopTitles(int32_t flag) {
    // Titles show only if flag is exactly 1 and m_shopTitlesShown is set; a flag of 2 hides them
    // just as 0 does.
    const int32_t show = flag == 1 && m_shopTitlesShown ? 1 : 0;
    // Walks the whole list because several windows can share this id, while GetWindow returns a
    // single one.
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (m_windows[i]->GetId() == static_cast<uint32_t>(kShopTitleWindow)) m_windows[i]->SetShow(show);
}
