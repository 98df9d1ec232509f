/*
 * Runs a stopwatch whose state, start time, elapsed time and laps sit in the client data, while
 * the window holds only the controls. Button clicks arrive as command messages, Command changes
 * the shared state, and UpdateButtons then shows the pair of buttons that fits it. While the watch
 * runs, drawing recomputes the elapsed time and refreshes the text. OnCreate must build the
 * buttons, the text and the list before it first calls Command, which does nothing without the
 * list.
 */
#include "ui/windows/uistopwatchwnd.h"

#include <memory>
#include <string>

#include "base/format.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"

namespace {

using W = UIStopWatchWnd;

// Buttons that don't belong to the current state are moved to this negative position, outside the
// window, instead of being destroyed.
constexpr int32_t kWatchParked = -100;
constexpr const char* kWatchZero = "00:00:00:00";
constexpr int32_t kWatchListId = 178;

struct WatchButton {
    int32_t id;
    const char* stem;  // below "replay_interface\": stem + "a.bmp" (normal, hover), "b.bmp" (pressed)
    const char* toolTip;
};
// The order here is also the order of m_buttons: GetButton finds an id in this table and uses the
// same index there.
constexpr WatchButton kWatchButtons[8] = {
    {W::ID_START, "btn_start_", "Start"},          {W::ID_STOP, "btn_stop_", "Stop"},
    {W::ID_RESTART, "btn_start_", "ReStart"},      {W::ID_LAP, "btn_save_", "Record"},
    {W::ID_RESET, "btn_setup_", "Init"},           {W::ID_EXIT, "btn_close_", "Exit"},
    {W::ID_LIST_ON, "btn_ListOn_", "Record Time List On"}, {W::ID_LIST_OFF, "btn_ListOff_", "Record Time List Off"},
};

// The two buttons each state shows, at (83, 5) and (109, 5).
struct WatchStateButtons {
    int32_t first, second;
};
// Indexed by the state in the client data, so the order of the rows has to match the values 0, 1
// and 2 that Command stores.
constexpr WatchStateButtons kWatchStateButtons[3] = {
    {W::ID_START, W::ID_LAP},     // stopped
    {W::ID_STOP, W::ID_LAP},      // running
    {W::ID_RESTART, W::ID_RESET}, // paused
};

// The rounded boxes: fill, then four outlines inset by one pixel each.
constexpr uint32_t kWatchFill = 0xF5B899;
constexpr uint32_t kWatchOutlines[4] = {0x945A63, 0xF7C6AD, 0xFFFFFF, 0xAD7B84};

CClientData* WatchData() { return InstanceCClientData(); }

uint32_t WatchNow() { return platform::timeGetTime(); }

}  // namespace

UIStopWatchWnd::UIStopWatchWnd() : UIFrameWnd(false) {
    // A stopped stopwatch starts afresh; a running or paused one keeps its values.
    CClientData* data = WatchData();
    if (data && data->m_stopWatchState == 0) {
        data->m_stopWatchStart = 0;
        data->m_stopWatchElapsed = 0;
        data->m_stopWatchListShown = 0;
        data->m_stopWatchLaps.clear();
    }
}

// A negative lap gives the total alone: 3723450 ms becomes "01:02:03:45". With laps {5000}, lap 1
// at 8250 ms has a split of 3250 and gives "00:00:08:25 -00:03:25". The split has no hour field,
// so its minutes start again from 0 after an hour.
std::string UIStopWatchWnd::FormatTime(uint32_t ms, int32_t lap, const std::vector<uint32_t>& laps) {
    const auto part = [](uint32_t value) { return static_cast<int32_t>(value); };
    const int32_t h = part(ms / 3600000), m = part(ms / 60000 % 60), s = part(ms / 1000 % 60), c = part(ms % 1000 / 10);
    if (lap < 0) return FormatStdString("%02d:%02d:%02d:%02d", h, m, s, c);
    const size_t before = static_cast<size_t>(lap) - 1;
    // For lap 0 the subtraction above wraps to a huge index, so lap 0 is tested by itself; it and
    // any index past the end use the whole time as the split.
    const uint32_t split = lap == 0 || before >= laps.size() ? ms : ms - laps[before];
    return FormatStdString("%02d:%02d:%02d:%02d -%02d:%02d:%02d", h, m, s, c, part(split / 60000 % 60),
                           part(split / 1000 % 60), part(split % 1000 / 10));
}

// Returns null for an id that is not in the table; the callers here pass only ids from it and use
// the result unchecked.
UIBitmapButton* UIStopWatchWnd::GetButton(int32_t controlId) const {
    for (size_t i = 0; i < std::size(kWatchButtons); ++i)
        if (kWatchButtons[i].id == controlId) return m_buttons[i];
    return nullptr;
}

void UIStopWatchWnd::OnCreate(int32_t, int32_t) {
    for (size_t i = 0; i < std::size(kWatchButtons); ++i) {
        const std::string stem = std::string("replay_interface\\") + kWatchButtons[i].stem;
        const std::string normal = controls::UIPath((stem + "a.bmp").c_str());
        m_buttons[i] = AddBitmapButton(*this, kWatchButtons[i].id, normal, normal,
                                       controls::UIPath((stem + "b.bmp").c_str()), kWatchButtons[i].toolTip);
        // Each button starts parked, and the ones that are needed are moved into view afterwards.
        m_buttons[i]->Move(kWatchParked, kWatchParked);
    }
    GetButton(ID_EXIT)->Move(135, 5);
    GetButton(ID_LIST_ON)->Move(11, 19);

    const CClientData* data = WatchData();
    auto text = std::make_unique<UIStaticText>();
    text->Create(70, 12);
    text->Move(10, 7);
    text->SetTextColor(255, 255, 255);
    const uint32_t elapsed = data ? data->m_stopWatchElapsed : 0;
    // Only fills the parameter: with lap -1 FormatTime returns before it reads the laps.
    static const std::vector<uint32_t> kNoLaps;
    text->SetText(elapsed != 0 ? FormatTime(elapsed, -1, kNoLaps).c_str() : kWatchZero, 0);
    m_timeText = text.get();
    AddChild(std::move(text));

    auto list = std::make_unique<UIListBox>();
    list->Create(155, 48);
    list->Move(6, 40);
    list->SetBackground(240, 240, 240);
    list->SetId(kWatchListId);
    list->SetShow(0);
    // Must be set before the Command call below, which returns at once while the list is null.
    m_lapList = list.get();
    AddChild(std::move(list));
    // Laps kept from before carry no number.
    if (data)
        for (size_t i = 0; i < data->m_stopWatchLaps.size(); ++i)
            m_lapList->AddItem(FormatTime(data->m_stopWatchLaps[i], static_cast<int32_t>(i), data->m_stopWatchLaps).c_str());
    // Replaying the list command sets the height, the list and the fold buttons in one go, so a
    // reopened window has the same fold as before.
    Command(data && data->m_stopWatchListShown != 0 ? ID_LIST_ON : ID_LIST_OFF);
    UpdateButtons();
    Invalidate();
}

// Parks all five state buttons first, so nothing from the previous state remains, then places two.
// State 2, for example, puts ID_RESTART at (83, 5) and ID_RESET at (109, 5).
void UIStopWatchWnd::UpdateButtons() {
    for (int32_t id : {ID_START, ID_STOP, ID_RESTART, ID_LAP, ID_RESET}) GetButton(id)->Move(kWatchParked, kWatchParked);
    const CClientData* data = WatchData();
    const int32_t state = data ? data->m_stopWatchState : 0;
    // A state outside 0 to 2 is treated as stopped, which keeps the index within the table.
    const WatchStateButtons& shown = kWatchStateButtons[state >= 0 && state <= 2 ? state : 0];
    GetButton(shown.first)->Move(83, 5);
    GetButton(shown.second)->Move(109, 5);
    SendMsg(this, MSG_REDRAW);
}

intptr_t UIStopWatchWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    switch (message) {
        case kCommandMsg: Command(static_cast<int32_t>(wparam)); return 0;
        case MSG_ADD_LAP:
            if (m_lapList && wparam) {
                // The number continues from the lines already listed: with two laps kept from
                // before, the next line starts with "(03)".
                const std::string line = FormatStdString("(%02d)%s", m_lapList->GetItemCount() + 1,
                                                         reinterpret_cast<const char*>(wparam));
                m_lapList->AddItem(line.c_str());
            }
            return 0;
        case MSG_REDRAW: InvalidateAll(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Handles both the clicks and the fold call made by OnCreate. Each change of state is stored
// before UpdateButtons runs, because that method reads the state back from the client data.
void UIStopWatchWnd::Command(int32_t controlId) {
    CClientData* data = WatchData();
    if (!data || !m_lapList) return;
    const uint32_t now = WatchNow();
    switch (controlId) {
        case ID_START:
            data->m_stopWatchElapsed = 0;
            data->m_stopWatchStart = now;
            data->m_stopWatchState = 1;
            UpdateButtons();
            break;
        case ID_STOP:
            // The elapsed time keeps the value last written by drawing or by a lap, and ID_RESTART
            // continues from it.
            data->m_stopWatchState = 2;
            UpdateButtons();
            break;
        case ID_RESTART:
            // Moves the start back by the time already measured, so the pause doesn't count. With
            // now 50000 and 8000 elapsed, the start becomes 42000 and the next reading continues
            // from 8000.
            data->m_stopWatchStart = now - data->m_stopWatchElapsed;
            data->m_stopWatchState = 1;
            UpdateButtons();
            break;
        case ID_LAP: {
            data->m_stopWatchElapsed = now - data->m_stopWatchStart;
            // Formatted before the new time is stored: the current count is then the new lap's
            // index, and the last stored entry is the lap to subtract.
            const std::string line = FormatTime(data->m_stopWatchElapsed,
                                                static_cast<int32_t>(data->m_stopWatchLaps.size()), data->m_stopWatchLaps);
            data->m_stopWatchLaps.push_back(data->m_stopWatchElapsed);
            // The message carries a pointer into the local string, which works because SendMsg
            // handles it before returning and builds its own line from it.
            SendMsg(this, MSG_ADD_LAP, reinterpret_cast<intptr_t>(line.c_str()));
            break;
        }
        case ID_RESET:
            // Only the text is zeroed here; the stored elapsed time is cleared by ID_START or by
            // the constructor of the next window.
            m_timeText->SetText(kWatchZero, 0);
            m_lapList->ClearItems();
            data->m_stopWatchLaps.clear();
            data->m_stopWatchState = 0;
            UpdateButtons();
            break;
        case ID_EXIT:
            // The open flag stays: the next map entry opens the stopped watch again.
            data->m_stopWatchState = 0;
            data->m_stopWatchLaps.clear();
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            break;
        case ID_LIST_ON:
            Resize(kWidth, kUnfoldedHeight);
            data->m_stopWatchListShown = 1;
            m_lapList->Move(6, 40);
            m_lapList->SetShow(1);
            GetButton(ID_LIST_ON)->SetShow(0);
            GetButton(ID_LIST_OFF)->SetShow(1);
            // This button may still be at its parked place from OnCreate, so it is moved as well
            // as shown.
            GetButton(ID_LIST_OFF)->Move(11, 19);
            break;
        case ID_LIST_OFF:
            Resize(kWidth, kFoldedHeight);
            data->m_stopWatchListShown = 0;
            m_lapList->SetShow(0);
            GetButton(ID_LIST_ON)->SetShow(1);
            GetButton(ID_LIST_ON)->Move(11, 19);
            GetButton(ID_LIST_OFF)->SetShow(0);
            break;
        default: break;
    }
}

void UIStopWatchWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    const auto box = [this](int32_t top, int32_t height) {
        // Each outline moves in by one pixel on every side. For a box 167 wide and 34 high, the
        // fourth starts 3 pixels in and measures 161 by 28.
        FillRoundRect(0, top, m_w, height, kWatchFill);
        for (int32_t inset = 0; inset < 4; ++inset)
            DrawRoundRect(inset, top + inset, m_w - 2 * inset, height - 2 * inset, kWatchOutlines[inset]);
    };
    box(0, kFoldedHeight);
    const CClientData* data = WatchData();
    // The list's box takes the height left under the folded part: 93 - 34 = 59 when unfolded.
    if (data && data->m_stopWatchListShown != 0) box(kFoldedHeight, m_h - kFoldedHeight);
    if (data && data->m_stopWatchState == 1) {
        CClientData* running = WatchData();
        // The time is always taken from the clock and the start, never added up per frame, so slow
        // or skipped drawing doesn't make the watch lag.
        running->m_stopWatchElapsed = WatchNow() - running->m_stopWatchStart;
        m_timeText->SetText(FormatTime(running->m_stopWatchElapsed, -1, running->m_stopWatchLaps).c_str(), 0);
    }
}

void RegisterStopWatchWindow() {
    UIWindowMgr::RegisterWindow(UIStopWatchWnd::kWindowId, [] { return std::make_unique<UIStopWatchWnd>(); });
}
