#include "base/mouse.h"

#include "platform/capture.h"
#include "platform/clock.h"
#include "platform/window.h"

constinit CMouse g_mouse;

void CMouse::ResetButtons() {
    buttons_[kLeft] = buttons_[kRight] = kUp;
    downLastFrame_[kLeft] = downLastFrame_[kRight] = false;
    downNow_[kLeft] = downNow_[kRight] = false;
    changes_[kLeft] = changes_[kRight] = Changes{};
}

// Sampling only the button as the messages left it at each frame (as the
// snapshot was first made) loses a press and release that both arrive
// between two frames: a tap on a touch pad, a fast click, a remote desktop's
// or an input tool's click, or any click during a slow frame, never reached
// the windows. Each change waits here and the frames take one at a time.
void CMouse::QueueChange(int button, bool down) {
    Changes& c = changes_[button];
    const bool last = c.count > 0 ? c.down[c.count - 1] : downNow_[button];
    if (last == down) return;  // a repeated message changes nothing
    if (c.count < kQueuedChanges) {
        c.down[c.count++] = down;
    } else {
        // Full: the last change pairs off with the one before it, so the
        // queue still ends in the button's state.
        --c.count;
    }
}

bool CMouse::TakeChange(int button) {
    Changes& c = changes_[button];
    if (c.count == 0) return downNow_[button];
    const bool down = c.down[0];
    for (int i = 1; i < c.count; ++i) c.down[i - 1] = c.down[i];
    --c.count;
    return down;
}

void CMouse::OnActivate(platform::WPARAM wparam) {
    // Only a change of the focus resets the buttons: a press already made in
    // an active window stays.
    const uint32_t state = platform::LOWORD(wparam);
    if (state == platform::WA_INACTIVE) {
        if (!enabled_) return;
        ResetButtons();
        enabled_ = false;
    } else if (state == platform::WA_ACTIVE || state == platform::WA_CLICKACTIVE) {
        if (enabled_) return;
        ResetButtons();
        enabled_ = true;
    }
}

void CMouse::CenterPosition(int32_t screenWidth, int32_t screenHeight) {
    SetXPos(screenWidth / 2);
    SetYPos(screenHeight / 2);
}

void CMouse::OnWindowMessage(platform::HWND window, uint32_t message, platform::WPARAM wparam,
                             platform::LPARAM lparam) {
    if (!enabled_) {
        ResetButtons();
        enabled_ = true;
    }
    switch (message) {
        case platform::WM_MOUSEMOVE: {
            // The system cursor where it is now (it may have moved on since
            // the message was made), in the receiving main window's client
            // coordinates.
            platform::POINT at{};
            if (platform::GetCursorPos(&at) && platform::ScreenToClient(window, &at)) {
                pendingX_ = at.x;
                pendingY_ = at.y;
            } else {
                // Handed in without one of the system's windows: there is no
                // window to convert the cursor to, only the message's point.
                pendingX_ = platform::GET_X_LPARAM(lparam);
                pendingY_ = platform::GET_Y_LPARAM(lparam);
            }
            break;
        }
        case platform::WM_LBUTTONDOWN:
            QueueChange(kLeft, true);
            downNow_[kLeft] = true;
            platform::SetCapture(window);
            break;
        case platform::WM_LBUTTONUP:
            QueueChange(kLeft, false);
            downNow_[kLeft] = false;
            platform::ReleaseCapture();
            break;
        case platform::WM_RBUTTONDOWN:
            QueueChange(kRight, true);
            downNow_[kRight] = true;
            break;
        case platform::WM_RBUTTONUP:
            QueueChange(kRight, false);
            downNow_[kRight] = false;
            break;
        case platform::WM_MOUSEWHEEL:
            pendingWheel_ = platform::GET_WHEEL_DELTA_WPARAM(wparam);
            break;
        default:
            break;  // double-clicks are detected in ReadState
    }
}

void CMouse::ReadState() {
    if (!enabled_) return;
    moveX_ = pendingX_ - x_;
    moveY_ = pendingY_ - y_;
    x_ = pendingX_;
    y_ = pendingY_;
    uint32_t now = platform::timeGetTime();
    for (int b = kLeft; b <= kRight; ++b) {
        // Any movement cancels a double-click for this frame and later ones.
        if (moveX_ != 0 || moveY_ != 0) lastPressTime_[b] = now - doubleClickTime_;
        // One waiting change a frame: a press and its release between two
        // frames show as a press in this frame and a release in the next.
        const bool down = TakeChange(b);
        if (!down) {
            buttons_[b] = downLastFrame_[b] ? kReleased : kUp;
        } else if (downLastFrame_[b]) {
            buttons_[b] = kHeld;
        } else if (now - lastPressTime_[b] < doubleClickTime_) {
            // (A difference, so the test holds when the counter wraps: a sum
            // that wraps past zero would refuse a quick second press.)
            buttons_[b] = kDoubleClick;
            lastPressTime_[b] = now - doubleClickTime_;  // a third quick press is an ordinary one
        } else {
            buttons_[b] = kPressed;
            lastPressTime_[b] = now;
        }
        downLastFrame_[b] = down;
    }
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
}
