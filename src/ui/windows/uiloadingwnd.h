#pragma once
// The progress bar of a map load (window 7). Making it chooses the loading
// picture and hands it to the window manager as the wallpaper; message 17
// moves the bar.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIBarGraph2;

class UILoadingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 7;
    static constexpr int32_t kSetPercentMsg = 17;

    UILoadingWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UIBarGraph2* GetBar() const { return m_bar; }

private:
    UIBarGraph2* m_bar = nullptr;
};

void RegisterLoadingWindow();
