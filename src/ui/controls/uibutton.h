#pragma once
// A push button: it shows whether the pointer is over it and, when clicked,
// reports its control id to its parent as a command (message 6).
#include <cstdint>

#include "ui/uiwindow.h"

class UIButton : public UIWindow {
public:
    // Pointer states, kept in the window's state word.
    enum : int32_t { STATE_NORMAL = 0, STATE_OVER = 1, STATE_PRESSED = 2 };
    // The command message a parent receives, with the control id as value1.
    static constexpr int32_t kCommandMsg = 6;

    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    // Reports the click to the parent; the parent may delete the button.
    void OnLBtnUp(int32_t x, int32_t y) override;
    // The pointer left the button: back to normal.
    void UpdateHover(int32_t x, int32_t y) override;
};
