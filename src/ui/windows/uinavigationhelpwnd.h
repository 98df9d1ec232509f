#pragma once
// The navigation help window (window 229): a fixed frame that explains the
// navigation window in lines of the message table. The navigation window's
// help button opens and closes it; only its own close button closes it
// otherwise (Enter and Escape do nothing).
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UITextViewer;

class UINavigationHelpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 229;
    static constexpr int32_t kWidth = 310, kHeight = 200;
    // The help lines by message number; 0 stands for a blank line.
    static constexpr int32_t kHelpLines[] = {2241, 0,    2242, 2243, 2244, 0, 2245, 2246, 2247, 0,    2248,
                                             0,    2249, 0,    2250, 0,    2251, 0, 2252, 0,    2253, 2254,
                                             0,    2255, 2256, 0,    3216, 0,    3217, 3218};

    UINavigationHelpWnd();
    ~UINavigationHelpWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UITextViewer* GetTextViewer() const { return m_viewer; }

private:
    UITextViewer* m_viewer = nullptr;
};

void RegisterNavigationHelpWindow();
