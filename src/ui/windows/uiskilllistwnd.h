#pragma once
// The skill lists of the player's companions: the homunculus (window 114)
// and the mercenary (window 126). One skill a row with its icon, name,
// level, chosen use level and SP cost; a button a row raises the skill with
// a skill point, arrows choose the level a level-selectable skill is used at.
// Skills are used by double-click, the Use button or by dragging the icon to
// a shortcut bar; a right-click offers the skill description.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/skillinfo.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UIResizer;
class UIScrollBar;

class UISkillListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kHomunWindowId = 114, kMercWindowId = 126;
    static constexpr int32_t kRowHeight = 32, kTop = 17, kMaxRows = 7;
    enum : int32_t { ID_USE = 168, ID_CLOSE = 185, ID_SKILL_UP = 223, ID_LEVEL_DOWN = 237, ID_LEVEL_UP = 244 };
    enum : int32_t {
        MSG_SCROLL_BY = 7, MSG_PAGE_UP = 9, MSG_PAGE_DOWN = 10, MSG_RESIZE = 14, MSG_REFILL = 23, MSG_LAYOUT = 34,
        MSG_MENU_CHOSEN = 48, MSG_MENU = 49, MSG_USE = 58
    };
    // Buttons out of sight stand here.
    static constexpr int32_t kParkedX = -200;
    static constexpr uint32_t kHighlightMs = 1000;

    // The title highlight both lists share: on when the number of skills
    // changed, for a second; the skill raised last may be raised meanwhile.
    struct Highlight {
        bool on = false;
        bool timeSet = false;
        uint32_t since = 0;
        int32_t skillCount = 0;
        int32_t lastRaised = 0;
    };
    static Highlight& SharedHighlight();

    explicit UISkillListWnd(int32_t owner);
    ~UISkillListWnd() override;
    bool NeedsRefresh() override { return true; }
    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetRowIndexAt(int32_t x, int32_t y) const;
    CSkillInfo GetSkillAt(int32_t x, int32_t y) const;
    CSkillInfo GetSkillByListIndex(int32_t n) const;
    CSkillInfo GetVisibleSkill(int32_t row) const;
    void UpdateScrollBar();
    void PlaceRowButtons();

    int32_t GetOwner() const { return m_owner; }
    int32_t GetVisibleRows() const { return m_visibleRows; }
    int32_t GetSelected() const { return m_selected; }
    int32_t GetScrollRow() const { return m_scrollRow; }
    const std::vector<CSkillInfo>& GetSkills() const { return m_skills; }
    UIBitmapButton* GetSkillUpButton(int32_t row) const { return m_skillUp[static_cast<size_t>(row)]; }
    UIBitmapButton* GetLevelDownButton(int32_t row) const { return m_levelDown[static_cast<size_t>(row)]; }
    UIBitmapButton* GetLevelUpButton(int32_t row) const { return m_levelUp[static_cast<size_t>(row)]; }
    // The chosen use level of a skill id (homunculus or mercenary by the owner).
    int32_t UseLevel(int32_t skillId) const;
    // The owner's skill points (the mercenary has none to spend).
    int32_t SkillPoints() const;

private:
    int32_t WindowId() const { return m_owner == 0 ? kHomunWindowId : kMercWindowId; }
    void Refill();
    void SetUseLevel(int32_t skillId, int32_t level, bool chosen);
    void RaiseRow(int32_t row);
    void StepUseLevel(int32_t row, bool up);
    void ResizeTo(int32_t width, int32_t height);
    void OpenMenu();
    // The highlight goes off a second after it came on (or when the clock went back).
    void CheckHighlight();
    int32_t Scroll(int32_t wanted);
    bool IsLevelSelectable(const CSkillInfo& skill) const;

    UIResizer* m_grip = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_use = nullptr;
    UIBitmapButton* m_close = nullptr;
    UIBitmapButton* m_skillUp[kMaxRows] = {};
    UIBitmapButton* m_levelDown[kMaxRows] = {};
    UIBitmapButton* m_levelUp[kMaxRows] = {};
    int32_t m_selected = -1;
    int32_t m_scrollRow = 0;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 2;
    int32_t m_scrollActive = 0;
    std::vector<CSkillInfo> m_skills;
    LayoutRecord* m_layout = nullptr;
    std::vector<std::pair<std::string, int32_t>> m_menu;
    int32_t m_owner = 0;
};

void RegisterCompanionSkillListWindows();
