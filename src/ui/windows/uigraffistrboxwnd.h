#pragma once
// The text of the ground-writing skill (window 101): the player object opens
// it once the skill's cell is chosen and hands it the skill request; OK asks
// the game mode to use the skill there with the text typed.
#include <cstdint>

#include "gamemode/gamemodemsgs.h"
#include "ui/windows/uiframewnd.h"

class UIEditCtrl;

class UIGraffiStrboxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 101;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    // The skill request (wparam: skill id, x, y, level as four integers).
    static constexpr int32_t kMsgRequest = 68;
    // The game mode's skill use on a cell with a text.
    static constexpr int32_t kModeMsgUseWithText = 131;
    static constexpr int32_t kTextBytes = 20;

    UIGraffiStrboxWnd() : UIFrameWnd(false) {}

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetTextEdit() const { return m_edit; }
    const GroundSkillTextRecord& GetRequest() const { return m_request; }

private:
    GroundSkillTextRecord m_request;
    UIEditCtrl* m_edit = nullptr;
};

// The automatic whisper reply's text (window 116), opened when the player
// turns the automatic reply on.
class UIAutoMessageWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 116;
    static constexpr int32_t kOkId = 168;
    static constexpr int32_t kReplyBytes = 100;

    UIAutoMessageWnd() : UIFrameWnd(false) {}

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetTextEdit() const { return m_edit; }

private:
    UIEditCtrl* m_edit = nullptr;
};

void RegisterGraffitiAndAutoMessageWindows();
