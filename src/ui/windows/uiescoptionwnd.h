#pragma once
// The Esc menu (window 155): while the character lives, the character
// selection, the graphic and hot-key settings, leaving the game and closing;
// while it is dead, the restart (after a question), the revival by item when
// one is at hand, and closing. Which of the two is fixed when the menu is made.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIEscOptionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 155;
    enum : int32_t {
        ID_CHAR_SELECT = 355,
        ID_GRAPHICS = 442,
        ID_HOTKEYS = 354,
        ID_LEAVE = 235,
        ID_CLOSE = 169,
        ID_REVIVAL_ITEM = 337,
        ID_RESTART = 356,
        ID_OTHER_SETTINGS = 441,
    };
    // The menu's modes: alive, dead, dead with a way back by item or status.
    enum Mode : int32_t { MODE_ALIVE = 0, MODE_DEAD = 1, MODE_DEAD_REVIVABLE = 2 };
    // The title bar's height until the first draw measures it.
    static constexpr int32_t kFirstTitleHeight = 17;

    UIEscOptionWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    Mode GetMode() const { return m_mode; }
    // The mode of a menu made now: by the game mode's character-dead flag,
    // the revival items at hand and the revival status.
    static Mode CurrentMode();

private:
    Mode m_mode;
    int32_t m_titleHeight = kFirstTitleHeight;
};

void RegisterEscOptionWindow();
