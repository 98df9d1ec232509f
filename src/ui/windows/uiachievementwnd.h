#pragma once
// The achievement window (270) and its parts: the top bar with the player's
// score, level and the list filter; the category column of seven tabs, five
// with sub-tabs; the list of a category's achievements with the detail view
// of the one selected; and the overview page of tab 0. Definitions come from
// the achievement manager, the player's progress from the client data,
// which the achievement packets keep; the detail view's claim button sends
// the reward request (0x0A25).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "contents/achievement/achievementmgr.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/windows/uiframewnd.h"

class CBitmapRes;
class UIBitmapButton;
class UIButton;
class UIRadioBtn;
class UITextButton;
class UIAchievementWnd;

using AchievementCategory = std::map<int32_t, AchievementInfo>;

namespace achievementui {
// Messages among the window's parts.
inline constexpr int32_t kTabSelectedMsg = 22;
inline constexpr int32_t kRefreshMsg = 60;
inline constexpr int32_t kSelectedMsg = 135;
inline constexpr int32_t kLinkMsg = 145;
// A picture of the achievement folder, or null when it does not load.
CBitmapRes* Picture(const std::string& name);
// Draws a picture of the achievement folder when it loads.
void DrawPicture(UIWindow& window, int32_t x, int32_t y, const std::string& name);
// A text colour (0x00BBGGRR) of a (red, green, blue) triple.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return b << 16 | g << 8 | r; }
}  // namespace achievementui

// A flat gauge with two border lines; nothing is drawn until both numbers
// are set, or when the value is outside 0..maximum.
class UICustomGageBar : public UIWindow {
public:
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void SetValues(int32_t value, int32_t maximum);
    void SetColours(uint32_t fill, uint32_t background, uint32_t outer, uint32_t inner);
    int32_t GetValue() const { return m_value; }
    int32_t GetMaximum() const { return m_maximum; }
    // The width of the fill inside the borders; 0 when there is none.
    int32_t FillWidth() const;

    std::string m_label;

private:
    int32_t m_value = -1, m_maximum = -1;
    uint32_t m_fill = achievementui::Rgb(82, 123, 206), m_background = achievementui::Rgb(255, 255, 255);
    uint32_t m_outer = achievementui::Rgb(231, 231, 239), m_inner = achievementui::Rgb(173, 173, 173);
};

// A vertical scroll bar of 11-pixel arrows drawn from the achievement pictures.
class UIAchScrollBar : public UIScrollBar {
public:
    static constexpr int32_t kSize = 11;
    void CreateVertical(int32_t x, int32_t y, int32_t length);
    void OnDraw() override;
};

// The category column: tab headers and, under the selected tab, three of its
// sub-tab rows at a time.
class UIAchTab : public UIWindow {
public:
    static constexpr int32_t kWidth = 102, kHeaderHeight = 40, kRowHeight = 26, kVisibleRows = 3;
    struct Tab {
        std::string name;
        std::map<int32_t, std::string> subTabs;
    };

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void ClearTabs() { m_tabs.clear(); }
    // Sub-tab -1 names the tab itself.
    void AddTab(int32_t tab, int32_t subTab, const std::string& name);
    void MakeScrollBar();
    void UpdateSize();
    void UpdateScroll();
    void Select(int32_t tab, int32_t subTab);
    bool FindTabAt(int32_t x, int32_t y, int32_t& tab, int32_t& subTab) const;
    std::string GetCategoryName(int32_t tab, int32_t subTab) const;
    int32_t GetFirstRow() const { return m_firstRow; }
    UIAchScrollBar* GetScrollBar() const { return m_scroll; }

private:
    int32_t SubTabCount(int32_t tab) const;
    int32_t VisibleRows() const;
    int32_t HeaderY(int32_t tab) const;
    intptr_t ScrollRows(int32_t rows);

    std::map<int32_t, Tab> m_tabs;
    int32_t m_tab = 0, m_subTab = -1;
    int32_t m_hoverTab = 0, m_hoverSubTab = 0;
    UIAchScrollBar* m_scroll = nullptr;
    int32_t m_firstRow = 0;
    bool m_canScroll = false;
};

// The top bar: score, level and level gauge; on a category page also the
// category's counts and gauge and the list filter's two radio buttons.
class UIAchUpperWnd : public UIWindow {
public:
    static constexpr int32_t kFilterAll = 0, kFilterRewards = 1;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetCounts(int32_t completed, int32_t total);
    void SetLevelGauge(int32_t value, int32_t maximum);
    bool OnOverview() const;

    std::string m_label;
    int32_t m_filter = kFilterAll;
    UICustomGageBar* m_levelGauge = nullptr;
    UICustomGageBar* m_categoryGauge = nullptr;
    std::array<UIRadioBtn*, 2> m_radios{};

private:
    int32_t m_levelValue = 0, m_levelMax = 0;
    int32_t m_completed = 0, m_total = 0;
};

// A text line viewer that can strike itself through and reports a click
// with its link id.
class UIAchTV : public UIWindow {
public:
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void ClearItems();
    // The text cut into lines of at most `lineBytes` bytes, at spaces where
    // it can, never inside a character.
    void AddText(const std::string& text, size_t lineBytes);
    const std::vector<std::string>& Lines() const { return m_lines; }

    static constexpr int32_t kLineHeight = 18;
    bool m_transparent = true;
    uint32_t m_textColour = 0, m_outlineColour = 0, m_backgroundColour = 0xFFFFFF;
    bool m_strike = false;
    int32_t m_linkId = -1;

private:
    std::vector<std::string> m_lines;
};

// A reward icon: its picture, a hover text and, for an item, the item's icon.
class UIToolTipBitmapWnd : public UIWindow {
public:
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    // A null hover text keeps the one there is.
    void SetBitmap(const std::string& path, const char* hoverText, int32_t itemId);
    const std::string& GetHoverText() const { return m_hoverText; }
    const std::string& GetPath() const { return m_path; }
    int32_t GetItemId() const { return m_itemId; }

private:
    std::string m_hoverText;
    std::string m_path;
    int32_t m_itemId = 0;
};

// The list of a category's achievements, five rows at a time, with an
// invisible trace button over each row's icon.
class UIAchListWnd : public UIWindow {
public:
    void CreateList(int32_t w, int32_t h, int32_t rows);
    void SetList(const AchievementCategory& category, int32_t filter);
    void Select(int32_t index);
    void UpdateScroll();
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Puts an index into view as the achievement window's link does.
    void ShowIndex(int32_t index);

    const std::vector<int32_t>& Ids() const { return m_ids; }
    int32_t GetSelected() const { return m_selected; }
    int32_t GetFirstRow() const { return m_firstRow; }
    int32_t GetRowCount() const { return m_rows; }
    UIAchScrollBar* GetScrollBar() const { return m_scroll; }
    UIButton* GetTraceButton(int32_t row) const { return m_traceButtons[static_cast<size_t>(row)]; }

private:
    intptr_t ScrollRows(int32_t rows);
    int32_t Count() const { return static_cast<int32_t>(m_ids.size()); }

    UIAchScrollBar* m_scroll = nullptr;
    std::vector<UIButton*> m_traceButtons;
    int32_t m_rowHeight = 0, m_rows = 0;
    int32_t m_firstRow = 0, m_selected = 0;
    bool m_canScroll = false;
    std::vector<int32_t> m_ids;
    const AchievementCategory* m_category = nullptr;
};

// The detail view of the selected achievement.
class UIAchViewWnd : public UIWindow {
public:
    static constexpr int32_t kClaimButtonId = 458;
    static constexpr uint16_t kClaimRequest = 0x0A25;
    static constexpr int32_t kObjectiveLines = 10;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The id and definition shown (null and -1: nothing).
    void SetShown(int32_t id, const AchievementInfo* info);
    void Refresh();

    int32_t GetShownId() const { return m_shownId; }
    UIBitmapButton* GetClaimButton() const { return m_claim; }
    UIAchTV* GetDescription() const { return m_description; }
    UIAchTV* GetObjective(int32_t k) const { return m_objectives[static_cast<size_t>(k)]; }
    UICustomGageBar* GetObjectiveGauge(int32_t k) const { return m_gauges[static_cast<size_t>(k)]; }
    UIToolTipBitmapWnd* GetRewardIcon(int32_t k) const { return m_rewards[static_cast<size_t>(k)]; }

private:
    UIBitmapButton* m_claim = nullptr;
    UIAchTV* m_description = nullptr;
    std::array<UIAchTV*, kObjectiveLines> m_objectives{};
    std::array<UICustomGageBar*, kObjectiveLines> m_gauges{};
    std::array<UIToolTipBitmapWnd*, 3> m_rewards{};
    int32_t m_shownId = -1;
    const AchievementInfo* m_shown = nullptr;
};

// The overview page of tab 0: counts over all achievements and per tab, and
// the two latest completed achievements.
class UIAchSummaryWnd : public UIWindow {
public:
    static constexpr int32_t kGauges = 7;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetShow(int32_t show) override;
    void Refresh();

    const std::vector<std::pair<int32_t, AchievementInfo>>& Recent() const { return m_recent; }
    UICustomGageBar* GetGauge(int32_t i) const { return m_gauges[static_cast<size_t>(i)]; }
    UITextButton* GetNameButton(int32_t i) const { return m_names[static_cast<size_t>(i)]; }

private:
    std::array<UICustomGageBar*, kGauges> m_gauges{};
    std::vector<std::pair<int32_t, AchievementInfo>> m_recent;
    std::array<UITextButton*, 2> m_names{};
};

class UIAchievementWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 270;
    static constexpr int32_t kWidth = 750, kHeight = 468;
    static constexpr int32_t kListRows = 5;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SelectCategory(int32_t tab, int32_t subTab);
    void ShowAchievement(int32_t id);

    int32_t GetTab() const { return m_tab; }
    int32_t GetSubTab() const { return m_subTab; }
    const AchievementCategory& GetCategory() const { return m_category; }
    UIAchUpperWnd* GetUpper() const { return m_upper; }
    UIAchTab* GetTabColumn() const { return m_tabs; }
    UIAchListWnd* GetList() const { return m_list; }
    UIAchViewWnd* GetView() const { return m_view; }
    UIAchSummaryWnd* GetSummary() const { return m_summary; }

private:
    void Refresh();

    UIAchUpperWnd* m_upper = nullptr;
    UIAchTab* m_tabs = nullptr;
    UIAchListWnd* m_list = nullptr;
    UIAchViewWnd* m_view = nullptr;
    UIAchSummaryWnd* m_summary = nullptr;
    int32_t m_tab = 0, m_subTab = -1;
    AchievementCategory m_category;
};

void RegisterAchievementWindows();
