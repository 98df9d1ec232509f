#pragma once
// A control that hands its mouse events on to its parent, moved into the
// parent's coordinates, so a click on a label or a piece of text acts as a
// click on the window that owns it. Hovering is left to each control.
#include <cstdint>

#include "ui/uiwindow.h"

class UIPassThroughWnd : public UIWindow {
public:
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;

private:
    using PointHandler = void (UIWindow::*)(int32_t, int32_t);
    // The parent's handler hears the event at the parent's coordinates.
    template <PointHandler handler>
    void ToParent(int32_t x, int32_t y);
};
