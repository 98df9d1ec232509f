#pragma once
// The quest window (window 321): three tabs of quests, nine rows at a time,
// the running ongoing quests, the recommended ones and the resting ongoing
// ones. A row shows the quest's category icon, title and subtitle, a lock
// that switches the quest on or off (at the server, or as a saved choice for
// a recommended quest) and, for an ongoing quest, whether the quest display
// keeps it in view. A click on a row shows the quest in the detail window.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/controls/uiscrollbar.h"
#include "ui/windows/uiframewnd.h"

class UICheckBox;
class UIStaticBitmap;
class UITab;
class UIBitmapButton;

// The quest window's thin scroll bar.
class UIVessaQuestScrollBar : public UIScrollBar {
public:
    ~UIVessaQuestScrollBar() override;
    void OnDraw() override;
};

class UIVessaQuestWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 321;
    static constexpr int32_t kWidth = 381, kHeight = 466;
    static constexpr int32_t kRows = 9, kRowHeight = 46;
    static constexpr int32_t kDisplayBox = 197, kFirstRowBox = 373;
    static constexpr int32_t kTabMsg = 22, kRefreshMsg = 23;
    enum : int32_t { TAB_ACTIVE = 0, TAB_RECOMMENDED = 1, TAB_RESTING = 2 };

    ~UIVessaQuestWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetTab() const { return m_tab; }
    int32_t GetFirstRow() const { return m_firstRow; }
    int32_t GetSelected() const { return m_selected; }
    bool IsScrolling() const { return m_scrolling; }
    const std::vector<uint32_t>& GetList(int32_t tab) const { return m_lists[static_cast<size_t>(tab)]; }
    UICheckBox* GetLockBox(int32_t row) const { return m_lockBoxes[static_cast<size_t>(row)]; }
    UICheckBox* GetViewBox(int32_t row) const { return m_viewBoxes[static_cast<size_t>(row)]; }
    UICheckBox* GetDisplayBox() const { return m_displayBox; }
    UIVessaQuestScrollBar* GetScrollBar() const { return m_scrollBar; }
    // The first visit of the recommended tab in this program run has not happened yet.
    static void ResetFirstRecommendedVisit() { s_firstRecommendedVisit = true; }

private:
    const std::vector<uint32_t>& CurrentList() const { return GetList(m_tab); }
    int32_t Scroll(int32_t rows);
    void SelectTab(int32_t tab);
    void Refresh(int32_t which, uint32_t questId);
    void RebuildLists(int32_t which, uint32_t questId);
    void UpdateScrollState();
    void UpdateRowControls();
    void RowBoxClicked(UIWindow* sender, int32_t row, bool on);
    // Makes the detail window and shows the quest in it.
    void ShowDetail(uint32_t questId, bool recommended);

    static inline bool s_firstRecommendedVisit = true;
    UITab* m_tabStrip = nullptr;
    UIVessaQuestScrollBar* m_scrollBar = nullptr;
    UICheckBox* m_displayBox = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UICheckBox*, kRows> m_viewBoxes{};
    std::array<UICheckBox*, kRows> m_lockBoxes{};
    std::array<UIStaticBitmap*, kRows> m_icons{};
    int32_t m_tab = TAB_ACTIVE;
    int32_t m_firstRow = 0;
    int32_t m_selected = 0;
    bool m_scrolling = false;
    bool m_pressed = false;
    std::array<std::vector<uint32_t>, 3> m_lists;
};

void RegisterVessaQuestWindow();
