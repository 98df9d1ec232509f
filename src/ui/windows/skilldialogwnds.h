#pragma once
// Two small dialogs of the skill windows: the box that offers a new name for
// a skill (window 55, opened from the older skill list's menu) and a plain
// list dialog (window 9: a list and OK and Cancel, both of which close it).
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;
class UIListBox;

class UISkillNameChangeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 55;
    // Message: the skill to rename (its id).
    static constexpr int32_t kMsgSetSkill = 68;
    static constexpr int32_t kOkControl = 168;
    // The current mode's message with the new name (skill id, text).
    static constexpr int32_t kModeRenameMsg = 98;
    static constexpr int32_t kMaxNameBytes = 29;

    UISkillNameChangeWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetEdit() const { return m_edit; }
    const std::string& GetCurrentName() const { return m_currentName; }

private:
    UIEditCtrl* m_edit = nullptr;
    int32_t m_skillId = -1;
    std::string m_currentName;
};

class UIToolTipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 9;
    static constexpr int32_t kOkControl = 168, kCancelControl = 169;

    UIToolTipWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIListBox* GetList() const { return m_list; }

private:
    UIListBox* m_list = nullptr;
};

void RegisterSkillDialogWindows();
