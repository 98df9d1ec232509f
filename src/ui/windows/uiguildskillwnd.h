#pragma once
// The guild window's skill tab: the guild's skills with their levels and
// costs and the guild's unspent points. The master raises a skill's level;
// members use an active skill (click, drag or the use button) or open its
// description from a context menu.
#include <array>
#include <cstdint>
#include <vector>

#include "clientdata/skillinfo.h"
#include "ui/windows/uiguildwnd.h"

class UIGuildSkillWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 63;
    static constexpr int32_t kRows = 7, kRowPitch = 34;
    static constexpr int32_t kFirstLevelUpId = 223;
    static constexpr int32_t kUseSkillMsg = 58;
    static constexpr int32_t kDescriptionCommand = 3;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 3; }

    // The skill index of a point (rows drawn 34 pixels apart from y 41); -1 for none.
    int32_t HitTest(int32_t x, int32_t y) const;
    const std::vector<CSkillInfo>& Skills() const { return m_skills; }
    int32_t Selected() const { return m_selected; }
    UIBitmapButton* LevelUpButton(int32_t row) const;

private:
    void Rebuild();
    void LayOutRows();
    void UpdateScrollBar();
    void OpenMenu();
    const CSkillInfo* SkillAt(int32_t index) const;

    std::vector<CSkillInfo> m_skills;
    int32_t m_selected = -1;
    guildwnd::RowScroll m_scroll{0, 1, 0, 0};
    std::vector<guildwnd::MenuEntry> m_menuEntries;
    UIScrollBar* m_scrollBar = nullptr;
    std::array<UIBitmapButton*, kRows> m_levelUpButtons{};
};
