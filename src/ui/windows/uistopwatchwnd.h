#pragma once
// The stopwatch (window 202), opened and closed by the chat command
// "/stopwatch": a time display with start, stop, restart, lap, reset and exit
// buttons and a list of lap times that folds away. Its state lives in the
// client data, so it keeps running while the window is closed and across map
// changes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIListBox;
class UIStaticText;

class UIStopWatchWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 202;
    enum : int32_t {
        ID_START = 404,
        ID_STOP = 405,
        ID_RESTART = 406,
        ID_LAP = 407,
        ID_RESET = 408,
        ID_EXIT = 409,
        ID_LIST_ON = 341,
        ID_LIST_OFF = 342,
    };
    // Messages: a lap line for the list, redraw with the children.
    enum : int32_t { MSG_ADD_LAP = 31, MSG_REDRAW = 60 };
    static constexpr int32_t kWidth = 167, kFoldedHeight = 34, kUnfoldedHeight = 93;

    UIStopWatchWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    bool NeedsRefresh() override { return true; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // "HH:MM:SS:CC" of ms; for lap i also " -MM:SS:CC" of its split from lap
    // i - 1 (of the whole time for lap 0).
    static std::string FormatTime(uint32_t ms, int32_t lap, const std::vector<uint32_t>& laps);
    UIBitmapButton* GetButton(int32_t controlId) const;
    const UIStaticText* GetTimeText() const { return m_timeText; }
    const UIListBox* GetLapList() const { return m_lapList; }

private:
    void UpdateButtons();
    void Command(int32_t controlId);

    UIBitmapButton* m_buttons[8] = {};
    UIStaticText* m_timeText = nullptr;
    UIListBox* m_lapList = nullptr;
};

void RegisterStopWatchWindow();
