#pragma once
// The mouse as a per-frame snapshot: position and movement, the frame's wheel
// delta and, for the left and right buttons, one of five states, double-clicks
// detected here. The window procedure feeds it messages; once per frame
// ReadState makes the snapshot the readers look at. A button's presses and
// releases wait in order, one taken per frame, so that a click quicker than
// a frame is seen as a press and then a release.
#include <cstdint>

#include "platform/winmsg.h"

class CMouse {
public:
    enum ButtonState : int32_t {
        kUp = 0,
        kPressed = 1,      // went down in this frame
        kHeld = 2,         // down in this frame and the last
        kReleased = 3,     // went up in this frame
        kDoubleClick = 4,  // pressed soon after the last press, without moving
    };
    enum Button { kLeft = 0, kRight = 1 };

    static constexpr uint32_t kDoubleClickTime = 500;
    // Where the position is parked when the pointer is over the window frame,
    // so no window counts as hovered.
    static constexpr int32_t kParkedPosition = -100;

    constexpr CMouse() = default;

    // Every mouse message of the main window (WM_MOUSEMOVE to
    // WM_RBUTTONDBLCLK and WM_MOUSEWHEEL).
    void OnWindowMessage(platform::HWND window, uint32_t message, platform::WPARAM wparam, platform::LPARAM lparam);
    // The window procedure's WM_ACTIVATE: wparam's low word 0 deactivates.
    void OnActivate(platform::WPARAM wparam);
    // Once per frame, before the readers.
    void ReadState();
    void ResetButtons();
    // Centre of the screen the renderer draws at.
    void CenterPosition(int32_t screenWidth, int32_t screenHeight);
    void SetXPos(int32_t x) { x_ = pendingX_ = x; }
    void SetYPos(int32_t y) { y_ = pendingY_ = y; }

    int32_t GetXPos() const { return x_; }
    int32_t GetYPos() const { return y_; }
    int32_t GetXDelta() const { return moveX_; }
    int32_t GetYDelta() const { return moveY_; }
    int32_t GetWheel() const { return wheel_; }
    int32_t GetLBtn() const { return buttons_[kLeft]; }
    int32_t GetRBtn() const { return buttons_[kRight]; }
    int32_t GetButton(Button b) const { return buttons_[b]; }
    bool IsEnabled() const { return enabled_; }

private:
    int32_t x_ = 0, y_ = 0;
    int32_t moveX_ = 0, moveY_ = 0;
    int32_t buttons_[2] = {kUp, kUp};
    int32_t wheel_ = 0;
    int32_t pendingX_ = 0, pendingY_ = 0;
    int32_t pendingWheel_ = 0;
    bool downLastFrame_[2] = {false, false};
    bool downNow_[2] = {false, false};
    uint32_t lastPressTime_[2] = {0, 0};
    uint32_t doubleClickTime_ = kDoubleClickTime;
    bool enabled_ = true;

    // A button's changes not read yet, oldest first (true: went down). Bounded:
    // a flood of clicks within one frame keeps its first changes and the
    // button's last state.
    static constexpr int kQueuedChanges = 8;
    struct Changes {
        bool down[kQueuedChanges] = {};
        int count = 0;
    };
    void QueueChange(int button, bool down);
    // The button as this frame sees it: its oldest change not read yet, else
    // as the messages left it.
    bool TakeChange(int button);
    Changes changes_[2] = {};
};

// The one mouse of the program; its initial values are constants, so it is
// ready before any code runs.
extern constinit CMouse g_mouse;
