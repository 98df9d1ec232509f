#include "base/mouse.h"

#include "platform/capture.h"
#include "platform/clock.h"

constinit CMouse g_mouse;

void CMouse::ResetButtons() {
    buttons_[kLeft] = buttons_[kRight] = kUp;
    downLastFrame_[kLeft] = downLastFrame_[kRight] = false;
    downNow_[kLeft] = downNow_[kRight] = false;
    pressedSinceRead_[kLeft] = pressedSinceRead_[kRight] = false;
}

void CMouse::OnActivate(platform::WPARAM wparam) {
    ResetButtons();
    enabled_ = platform::LOWORD(wparam) != platform::WA_INACTIVE;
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
        case platform::WM_MOUSEMOVE:
            // The message carries the pointer in the window's client
            // coordinates, which is what the system cursor converted to the
            // main window would give.
            pendingX_ = platform::GET_X_LPARAM(lparam);
            pendingY_ = platform::GET_Y_LPARAM(lparam);
            break;
        case platform::WM_LBUTTONDOWN:
            downNow_[kLeft] = pressedSinceRead_[kLeft] = true;
            platform::SetCapture(window);
            break;
        case platform::WM_LBUTTONUP:
            downNow_[kLeft] = false;
            platform::ReleaseCapture();
            break;
        case platform::WM_RBUTTONDOWN:
            downNow_[kRight] = pressedSinceRead_[kRight] = true;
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
    bool down[2] = {};
    for (int b = kLeft; b <= kRight; ++b) {
        // Any movement cancels a double-click for this frame and later ones.
        if (moveX_ != 0 || moveY_ != 0) lastPressTime_[b] = now - doubleClickTime_;
        if (downLastFrame_[b] && pressedSinceRead_[b]) {
            // The button went up and down again since the last frame: this
            // frame shows the release, the next one the new press, so no
            // click is lost however quickly it follows the last one.
            down[b] = false;
        } else {
            // A press whose release already came counts as down for this
            // frame; the release then shows in the next one.
            down[b] = downNow_[b] || pressedSinceRead_[b];
            pressedSinceRead_[b] = false;
        }
        if (!down[b]) {
            buttons_[b] = downLastFrame_[b] ? kReleased : kUp;
        } else if (downLastFrame_[b]) {
            buttons_[b] = kHeld;
        } else if (now - lastPressTime_[b] < doubleClickTime_) {
            // (A difference, so the test holds when the counter wraps.)
            buttons_[b] = kDoubleClick;
            lastPressTime_[b] = now - doubleClickTime_;  // a third quick press is an ordinary one
        } else {
            buttons_[b] = kPressed;
            lastPressTime_[b] = now;
        }
    }
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
    downLastFrame_[kLeft] = down[kLeft];
    downLastFrame_[kRight] = down[kRight];
}
