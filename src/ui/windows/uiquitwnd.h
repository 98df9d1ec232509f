#pragma once
// The exit menus of the game: the quit menu (window 48: back to the character
// selection, leave the game, close) and the restart menu (window 19: the same
// with a restart button). Each command closes the menu.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIQuitWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 48;
    enum : int32_t { ID_CHAR_SELECT = 204, ID_LEAVE = 205, ID_CLOSE = 169 };

    UIQuitWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};

class UIRestartWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 19;
    enum : int32_t { ID_RESTART = 204, ID_CHAR_SELECT = 236, ID_LEAVE = 235, ID_CLOSE = 169 };

    UIRestartWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};

// The game-mode messages of the exit menus.
namespace exitmenus {
inline constexpr int32_t kModeRestartMsg = 25;  // with 0: restart; with 1: character selection
inline constexpr int32_t kModeLeaveMsg = 88;
inline constexpr int32_t kModeRevivalItemMsg = 250;
// Closed with the menu that goes back to the character selection.
inline constexpr int32_t kRouletteWnd = 269;
}  // namespace exitmenus

void RegisterExitMenuWindows();
