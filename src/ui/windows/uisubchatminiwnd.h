#pragma once
// The pair of 32 x 32 toggle icons docked at the chat window's lower right
// corner (window 133). Each press flips its icon; the window manager keeps
// the two states, which nothing else reads.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UISubChatMiniWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 133;
    static constexpr int32_t kIconSize = 32;
    // Message 6 ids: dock at (x, y) as the chat window's corner; press an icon.
    static constexpr int32_t kDockId = 181;
    static constexpr int32_t kPressId = 186;

    UISubChatMiniWnd() : UIFrameWnd(false) {}

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool GetState(int32_t icon) const;

private:
    void Press(int32_t icon);
};

void RegisterSubChatMiniWindow();
