#pragma once
// The social posting window (window 282), as far as the screen rectangle
// picker needs it: the capture rectangle the picker writes and the capture
// that follows. The posting itself comes with the posting window.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIConnectTwitterWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 282;
    struct CaptureRect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    // Takes the capture rectangle; an empty one only shows the window again.
    virtual void TakeScreenShot() { SetShow(1); }

    CaptureRect m_captureRect;
};
