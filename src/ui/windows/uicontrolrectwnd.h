#pragma once
// The screen rectangle picker (window 283): a half-dark layer over the whole
// screen in which the user drags a rectangle (a clear hole, its width a whole
// multiple of 12 pixels) that goes to the social posting window on release;
// or, in the second mode, the whole client area at the next mouse movement.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIControlRectWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 283;
    enum : int32_t { MODE_DRAG = 1, MODE_CLIENT_AREA = 2 };
    static constexpr uint32_t kLayerColour = 0x80000000u;
    static constexpr int32_t kWidthStep = 12;
    static constexpr int32_t kCursorPicker = 9;

    void OnCreate(int32_t, int32_t) override {}
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    void Start();
    void Refresh();
    void SetMode(int32_t mode) { m_mode = mode; }
    int32_t GetMode() const { return m_mode; }
    bool IsDragging() const { return m_dragging != 0; }

private:
    // Hands the rectangle to the posting window (when it exists), closing this one first.
    void HandOver(int32_t left, int32_t top, int32_t right, int32_t bottom);

    uint8_t m_dragging = 0;
    float m_startX = 0.0f, m_startY = 0.0f;
    float m_endX = 0.0f, m_endY = 0.0f;
    int32_t m_mode = MODE_DRAG;
    // The last mouse position: the hole follows it.
    int32_t m_mouseX = 0, m_mouseY = 0;
};

// Makes window 283 through the window factory.
void RegisterControlRectWindow();
