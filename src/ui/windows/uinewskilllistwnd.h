#pragma once
// The skill window (37): the skills of the player's job line in tabs, as a
// tree of icons on a 7-column grid or as a simple list. The player plans
// raises with skill points on the client (a click plans the skill with its
// missing prerequisites), then Apply asks the server one level at a time;
// arrows choose the level a skill is cast at; a press picks a skill up, a
// double click uses it, hovering shows its description. The skill data and
// planning, the controls and input, and the drawing are in three files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/skillinfo.h"
#include "ui/windows/uiframewnd.h"

class CPlayerSkillBundle;
class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;
class UITabControl;

class UINewSkillListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 37;
    enum : int32_t {
        ID_FIRST_ARROW = 0, ID_LAST_ARROW = 83, ID_NEXT_TAB = 200, ID_FIRST_LEVEL_UP = 223, ID_APPLY = 255,
        ID_RESET = 347, ID_SHOW_INFO = 197,
    };
    enum : int32_t {
        MSG_SCROLL = 7, MSG_PAGE_BACK = 9, MSG_PAGE_FORWARD = 10, MSG_RESIZE = 14, MSG_TAB = 22, MSG_REFRESH = 23,
        MSG_LAYOUT = 34, MSG_USE_SKILL = 58, MSG_JOB_CHANGED = 60, MSG_EXTRA_CHANGED = 161,
    };
    // Mode messages: one skill level up, use a skill.
    static constexpr int32_t kModeMsgLevelUp = 67, kModeMsgUseSkill = 113;
    static constexpr int32_t kTreeColumns = 7, kTreeRows = 6, kTreeCells = 42;
    static constexpr int32_t kTreeW = 560, kTreeH = 400;

    UINewSkillListWnd();
    ~UINewSkillListWnd() override;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // --- Skill data and planning. ---
    const std::vector<CSkillInfo>& GetTabList(int32_t tab, bool fromBundle) const;
    bool IsExtraTab(int32_t tab) const;
    CSkillInfo GetSkillAtCell(int32_t cell, bool fromBundle) const;
    CSkillInfo GetSkillInRow(int32_t row) const;
    int32_t GetPendingLevel(int32_t id) const;
    void SetPendingLevel(int32_t id, int32_t level);
    int32_t GetPendingIncrease(int32_t id) const;
    std::string GetRequiredLevelText(int32_t id) const;
    bool IsHighlighted(int32_t id) const;
    CSkillInfo FindSkillAnyTab(int32_t id, bool fromBundle) const;
    void SetSkillLevelAnyTab(int32_t id, int32_t level);
    bool IsLearnedInTab(int32_t id) const;
    void ResetPlan();
    bool RaiseSkill(int32_t id);
    void ApplyPlan();
    void BuildHighlights();
    void BuildTabs();
    void ChangeUseLevel(int32_t controlId);
    // The tab (0, 1, 2) a skill id belongs to, for marking other tabs.
    static int32_t SkillTabOf(int32_t id);
    // The job whose tab names the script gives for a job id.
    static int32_t TabNameJob(int32_t job);

    // --- Controls and input. ---
    int32_t CellAt(int32_t x, int32_t y) const;
    bool IsInGrid(int32_t x, int32_t y) const;
    void UpdateScroll();
    void PlaceControls();

    // --- Drawing. ---
    void DrawTree();
    void DrawSimpleList();
    void DrawCharacterPreview();
    // The points line of the tree (with its colour escapes).
    std::string TreePointsText() const;

    bool IsSimple() const;
    int32_t GetPointsLeft() const { return m_pointsLeft; }
    bool HasPending() const { return m_hasPending; }
    bool IsPinned() const { return m_pinned; }
    int32_t GetHoverCell() const { return m_hoverCell; }
    int32_t GetCurrentTab() const { return m_currentTab; }
    int32_t GetScrollRow() const { return m_scrollRow; }
    int32_t GetRows() const { return m_rows; }
    int32_t GetPreviewFrame() const { return m_previewFrame; }
    const std::vector<std::pair<int32_t, int32_t>>& GetHighlights() const { return m_highlights; }
    const std::vector<std::pair<int32_t, int32_t>>& GetPending() const { return m_pending; }
    UITabControl* GetTabControl() const { return m_tabControl; }
    UIBitmapButton* GetApplyButton() const { return m_applyButton; }
    UIBitmapButton* GetResetButton() const { return m_resetButton; }
    UIBitmapButton* GetLevelUpButton(int32_t i) const { return m_levelUpButtons[static_cast<size_t>(i)]; }
    UIBitmapButton* GetUseLevelArrow(bool up, int32_t i) const {
        return (up ? m_useLevelUpArrows : m_useLevelDownArrows)[static_cast<size_t>(i)];
    }
    // Test access: the hover as the mouse would set it.
    void SetHoverCell(int32_t cell) { m_hoverCell = cell; }

private:
    CPlayerSkillBundle* Bundle() const;
    void ResizeTo(int32_t w, int32_t h);
    void ApplyLayoutSize();
    void SelectTabIndex(int32_t tab);
    void ShowDescription(int32_t x, int32_t y);
    void PlanClick(const CSkillInfo& skill);
    void Redraw();

    UITabControl* m_tabControl = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_modeButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_levelUpButtons[10] = {};
    UIBitmapButton* m_useLevelDownArrows[kTreeCells] = {};
    UIBitmapButton* m_useLevelUpArrows[kTreeCells] = {};
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UICheckBox* m_showInfoCheckBox = nullptr;
    UIResizer* m_resizer = nullptr;
    LayoutRecord* m_layoutInfo = nullptr;
    int32_t m_hoverCell = -1;
    int32_t m_currentTab = 0;
    int32_t m_scrollRow = 0, m_columns = 1, m_rows = 1;
    int32_t m_topMargin = 20, m_bottomMargin = 32;
    int32_t m_pointsLeft = 0;
    bool m_canScroll = false;
    bool m_needsRedraw = true;
    bool m_hasPending = false;
    uint32_t m_previewClock = 0;
    int32_t m_previewFrame = 0;
    std::vector<CSkillInfo> m_tabSkills[3];
    // The window's copy of the extra list: its raises and highlights never
    // change the client data.
    std::vector<CSkillInfo> m_extraSkills;
    // The tab number (0 to 2) of each job tab of the tab control, in order.
    std::vector<int32_t> m_tabNumbers;
    std::vector<std::pair<int32_t, int32_t>> m_highlights;
    std::vector<std::pair<int32_t, int32_t>> m_pending;
    bool m_pinned = false;
    int32_t m_pinnedCell = -1;
    // Set while the window puts the tab control back to the shown tab.
    bool m_quietTabChange = false;
};

void RegisterSkillListWindow();
