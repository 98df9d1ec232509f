#pragma once
// The small window that shows the game camera's distance, rotation and
// latitude as three lines; the mouse passes through it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class CView;

class UIViewCameraInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 289;

    ~UIViewCameraInfoWnd() override;
    // The three lines: distance, rotation, latitude.
    static std::array<std::string, 3> CameraLines(const CView& view);
    bool IsPassThrough() override { return true; }
    void OnCreate(int32_t w, int32_t h) override {}
    void OnDraw() override;
    // Every message as a plain window takes it (no frame-window handling).
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};

// Makes window 289 through the window factory.
void RegisterViewCameraInfoWindow();
