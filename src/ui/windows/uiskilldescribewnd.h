#pragma once
// The skill description window (46): the description text of one skill from
// the data script, sized to its lines. The skill windows open it on a right
// click on a skill and the skill tree while the mouse rests on one.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UITextViewer;
class UIBitmapButton;

class UISkillDescribeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 46;
    // Show a skill: (skill id, two values, 1 from the tree's hover).
    static constexpr int32_t kMsgShow = 61;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    bool HasCustomBox(BOXINFO*) override { return true; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetSkillId() const { return m_skillId; }
    UITextViewer* GetViewer() const { return m_viewer; }

private:
    void Show(int32_t skillId, intptr_t a, intptr_t b, intptr_t hover);

    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_close = nullptr;
    int32_t m_skillId = -1;
};

void RegisterSkillDescribeWindow();
