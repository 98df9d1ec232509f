#pragma once
// The rebirth menu (window 129): revival by item, restart, back to the
// character selection, leaving the game and closing, all five shown at once.
// Every button closes the menu.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIRebirthWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 129;
    enum : int32_t { ID_REVIVAL_ITEM = 337, ID_RESTART = 204, ID_CHAR_SELECT = 236, ID_LEAVE = 235, ID_CLOSE = 169 };

    UIRebirthWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};
