#pragma once
// The talkie-box text window (window 84): the player placed a talkie-box trap
// and types the line it will say. OK hands the placement and the line to the
// game mode, which decides whether it goes to the server; Cancel drops it.
// Escape does not close it: a trap once placed waits for its answer.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;

class UITalkboxTrapInputWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 84;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    // The placement: wparam a record of four ints (skill id, cell x, cell y,
    // skill level).
    static constexpr int32_t kMsgPlacement = 68;
    // The game mode's message that sends the line.
    static constexpr int32_t kModeMsgText = 131;
    static constexpr int32_t kTextMaxBytes = 78;

    UITalkboxTrapInputWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetTextField() const { return m_text; }

private:
    int32_t m_skillId = 0, m_x = 0, m_y = 0, m_skillLevel = 0;
    UIEditCtrl* m_text = nullptr;
};

void RegisterTalkboxTrapInputWindow();
