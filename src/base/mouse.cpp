#include "base/mouse.h"

#include "platform/capture.h"
#include "platform/clock.h"
#include "platform/window.h"

constinit CMouse g_mouse;

void CMouse::ResetButtons() {
    buttons_[kLeft] = buttons_[kRight] = kUp;
    downLastFrame_[kLeft] = downLastFrame_[kRight] = false;
    downNow_[kLeft] = downNow_[kRight] = false;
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
            downNow_[kLeft] = true;
            platform::SetCapture(window);
            break;
        case platform::WM_LBUTTONUP:
            downNow_[kLeft] = false;
            platform::ReleaseCapture();
            break;
        case platform::WM_RBUTTONDOWN:
            downNow_[kRight] = true;
            break;
        case platform::WM_RBUTTONUP:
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
        // Only the button as the messages left it counts: a press and its
        // release between two frames are not seen.
        if (!downNow_[b]) {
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
    }
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
    downLastFrame_[kLeft] = downNow_[kLeft];
    downLastFrame_[kRight] = downNow_[kRight];
}
