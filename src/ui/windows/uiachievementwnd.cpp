// The achievement window's frame, its category column, its top bar and the
// gauge and scroll bar its parts share.
#include "ui/windows/uiachievementwnd.h"

#include <algorithm>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/achievementsummary.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"


namespace {

constexpr int32_t kAchTitleMsg = 2646, kAchOverviewMsg = 2679;
constexpr int32_t kAchLevelLabelMsg = 3105, kAchFilterAllMsg = 3106, kAchFilterRewardMsg = 3107;
constexpr int32_t kAchFontHeight = 12;
constexpr uint32_t kAchWhite = 0xFFFFFF, kAchBlack = 0x000000;

// The tab table: each tab's name and its sub-tabs' names (message numbers).
struct AchTabNames {
    // The tab number is also the tab's place in the column, since HeaderY and FindTabAt compute
    // with it directly. The numbers must therefore run from 0 without gaps.
    int32_t tab;
    int32_t name;
    // A sub-tab's number is its position in this list, and that number goes on to the achievement
    // manager as part of the category. A name inserted in the middle renumbers all the sub-tabs
    // after it.
    std::vector<int32_t> subTabs;
};
const std::vector<AchTabNames>& AchTabTable() {
    static const std::vector<AchTabNames> names = {
        {0, 2656, {}},
        {1, 2657, {2658, 2659, 2660}},
        {2, 2661, {2662, 2663, 2664, 2665, 2666, 2667}},
        {3, 2668, {2669, 2670}},
        {4, 2671, {2672, 2673}},
        {5, 2674, {2675, 2676, 2677}},
        {6, 2678, {}},
    };
    return names;
}

}  // namespace

namespace achievementui {

CBitmapRes* Picture(const std::string& name) {
    return controls::LoadUIBitmap(controls::UIPath(("achievement_qx\\" + name).c_str()));
}

// A picture that fails to load is skipped, so the caller's remaining drawing still goes ahead.
void DrawPicture(UIWindow& window, int32_t x, int32_t y, const std::string& name) {
    if (CBitmapRes* bitmap = Picture(name)) window.DrawBitmap(x, y, bitmap, true);
}

}  // namespace achievementui

// ---- UICustomGageBar ----

void UICustomGageBar::SetValues(int32_t value, int32_t maximum) {
    m_value = value;
    m_maximum = maximum;
    Invalidate();
}

void UICustomGageBar::SetColours(uint32_t fill, uint32_t background, uint32_t outer, uint32_t inner) {
    m_fill = fill;
    m_background = background;
    m_outer = outer;
    m_inner = inner;
}

// The share is cut to a whole percent before it is scaled to the inner width, which is the gauge
// less two border pixels on each side. For a gauge 84 wide at 1 of 3, 33.3 becomes 33 and 33 * 80
// / 100 gives 26 pixels. Below one percent the bar stays empty. The first test also keeps a
// maximum of 0 out of the division.
int32_t UICustomGageBar::FillWidth() const {
    if (m_value < 0 || m_maximum <= 0 || m_value > m_maximum) return 0;
    const double percent = static_cast<double>(m_value) * 100.0 / m_maximum;
    if (percent <= 0) return 0;
    return static_cast<int32_t>(percent) * (m_w - 4) / 100;
}

void UICustomGageBar::OnDraw() {
    ClearDC(controls::kColorKey);
    // Values out of range leave the gauge blank, without even a frame. A value of 0 with a maximum
    // of 0 passes, and draws the frame and background with no fill.
    if (m_value < 0 || m_maximum < 0 || m_value > m_maximum) return;
    // The two frames take one pixel each, which is why the boxes below start at 2 and are 4
    // smaller. The colours get their top byte set here, so SetColours can be given plain RGB
    // values.
    DrawRect(0, 0, m_w, m_h, 0xFF000000u | m_outer);
    DrawRect(1, 1, m_w - 2, m_h - 2, 0xFF000000u | m_inner);
    FillBox(2, 2, m_w - 4, m_h - 4, 0xFF000000u | m_background);
    if (const int32_t fill = FillWidth(); fill > 0) FillBox(2, 2, fill, m_h - 4, 0xFF000000u | m_fill);
}

void UICustomGageBar::OnMouseHover(int32_t, int32_t) {
    controls::ShowBalloonAt(*this, FormatMsg("%s( %d / %d )", m_label, m_value, m_maximum), 0, -20);
}

// ---- UIAchScrollBar ----

void UIAchScrollBar::CreateVertical(int32_t x, int32_t y, int32_t length) {
    CreateAtWithSize(x, y, length, ORIENT_VERTICAL, kSize, kSize);
}

void UIAchScrollBar::OnDraw() {
        ClearDC(controls::kColorKey);
    // A range of 0 means there is nothing to scroll. The bar then stays cleared instead of being
    // hidden, and UpdateScroll relies on this for tabs whose rows all fit.
    if (m_rangeMax == 0) return;
    for (int32_t i = 0; i < m_h / kSize; ++i) achievementui::DrawPicture(*this, 0, i * kSize, "scroll_v_bg_mid.bmp");
    achievementui::DrawPicture(*this, 0, m_h - kSize, "scroll_v_bg_down.bmp");
    achievementui::DrawPicture(*this, 0, 0, "scroll_v_arrow_up.bmp");
    achievementui::DrawPicture(*this, 0, m_h - kSize, "scroll_v_arrow_down.bmp");
    // The thumb's position is counted from below the up arrow, hence the added kSize. Its two caps
    // are 4 pixels high and the middle picture repeats between them: with a start of 20 and a size
    // of 40, the caps lie at 20 and 56 and the middle pieces at 24 to 52.
    const int32_t start = GetThumbPos() + kSize;
    const int32_t end = start + GetThumbSize() - 4;
    achievementui::DrawPicture(*this, 0, start, "scroll_v_thumb_up.bmp");
    for (int32_t y = start + 4; y < end; y += 4) achievementui::DrawPicture(*this, 0, y, "scroll_v_thumb_mid.bmp");
    achievementui::DrawPicture(*this, 0, end, "scroll_v_thumb_down.bmp");
}

// ---- UIAchTab ----

void UIAchTab::AddTab(int32_t tab, int32_t subTab, const std::string& name) {
    if (subTab == -1)
        m_tabs[tab].name = name;
    else
        m_tabs[tab].subTabs[subTab] = name;
    m_tab = 0;
    m_subTab = -1;
    UpdateSize();
}

void UIAchTab::MakeScrollBar() {
    auto bar = std::make_unique<UIAchScrollBar>();
    bar->CreateVertical(13, 0, kVisibleRows * kRowHeight);
    // The raw pointer is taken before the move, because AddChild receives the ownership and leaves
    // the local pointer empty. The other child windows in this file are kept the same way.
    m_scroll = bar.get();
    AddChild(std::move(bar));
}

void UIAchTab::UpdateSize() {
    int32_t subTabs = 0;
    for (const auto& [number, tab] : m_tabs) subTabs += static_cast<int32_t>(tab.subTabs.size());
    // The height allows for the rows of all tabs together, though only one tab is open at a time.
    // The window thus need not change size when the selection changes.
    Resize(kWidth, static_cast<int32_t>(m_tabs.size()) * kHeaderHeight + subTabs * kRowHeight + 1);
    Invalidate();
}

int32_t UIAchTab::SubTabCount(int32_t tab) const {
    const auto found = m_tabs.find(tab);
    return found == m_tabs.end() ? 0 : static_cast<int32_t>(found->second.subTabs.size());
}

int32_t UIAchTab::VisibleRows() const { return std::min(SubTabCount(m_tab), kVisibleRows); }

// Headers below the open tab move down by the height of its visible rows. With tab 1 open and
// showing three rows, tab 2 lies at two header heights plus three row heights, while tabs 0 and 1
// stay where they are.
int32_t UIAchTab::HeaderY(int32_t tab) const { return tab * kHeaderHeight + (tab > m_tab ? VisibleRows() * kRowHeight : 0); }

void UIAchTab::Select(int32_t tab, int32_t subTab) {
    m_tab = tab;
    m_subTab = subTab;
    // A selected sub-tab out of view comes into view.
    if (subTab >= 0) {
        if (subTab < m_firstRow) m_firstRow = subTab;
        if (subTab >= m_firstRow + kVisibleRows) m_firstRow = subTab - kVisibleRows + 1;
    }
    UpdateScroll();
    Invalidate();
}

// Brings the first row, the scroll bar's range and its place in line with the open tab. It has to
// run after each change of m_tab or m_firstRow, as the drawing and the hit test use m_firstRow
// unchecked.
void UIAchTab::UpdateScroll() {
    const int32_t count = SubTabCount(m_tab);
    m_canScroll = count > kVisibleRows;
    if (m_canScroll) {
        // std::clamp needs its upper bound to be no less than the lower one. The test of
        // m_canScroll guarantees this, since the count is then above kVisibleRows.
        m_firstRow = std::clamp(m_firstRow, 0, count - kVisibleRows);
        if (m_scroll) {
            m_scroll->SetRange(count - kVisibleRows, kVisibleRows, count);
            m_scroll->SetPos(m_firstRow);
        }
    } else {
        m_firstRow = 0;
        if (m_scroll) m_scroll->SetRange(0, kVisibleRows, count);
    }
    if (m_scroll) {
        // The bar sits right below the open tab's header, beside the rows it scrolls.
        m_scroll->Move(0, (m_tab + 1) * kHeaderHeight);
        m_scroll->Invalidate();
    }
}

// Turns a point into a tab and sub-tab, with -1 as the sub-tab for a header. The two results are
// written only when it returns true, so callers must give them values of their own for a miss.
bool UIAchTab::FindTabAt(int32_t x, int32_t y, int32_t& tab, int32_t& subTab) const {
    if (x < 0 || x > kWidth || y < 0) return false;
    const int32_t rows = VisibleRows();
    const int32_t e = (m_tab + 1) * kHeaderHeight;
    if (e < y && y < e + rows * kRowHeight) {
        tab = m_tab;
        // The row under the point is relative to the view; adding m_firstRow makes it the
        // sub-tab's number. This holds because the sub-tabs are numbered from 0 without gaps.
        subTab = (y - e) / kRowHeight + m_firstRow;
        return true;
    }
    // Below the open rows, their height is taken off, as if the tab were closed. The headers then
    // lie evenly spaced and a plain division gives the tab number; contains turns down points past
    // the last header.
    if (y >= e) y -= rows * kRowHeight;
    if (!m_tabs.contains(y / kHeaderHeight)) return false;
    tab = y / kHeaderHeight;
    subTab = -1;
    return true;
}

// Looks names up with find, because operator[] would add an empty tab for an unknown number.
// Unknown tabs and sub-tabs give an empty string.
std::string UIAchTab::GetCategoryName(int32_t tab, int32_t subTab) const {
    const auto found = m_tabs.find(tab);
    if (found == m_tabs.end()) return {};
    if (subTab == -1) return found->second.name;
    const auto sub = found->second.subTabs.find(subTab);
    return sub == found->second.subTabs.end() ? std::string() : sub->second;
}

void UIAchTab::OnDraw() {
        ClearDC(controls::kColorKey);
    achievementui::DrawPicture(*this, 0, 0, "bg_tab.bmp");
    for (const auto& [number, tab] : m_tabs) {
        const int32_t y = HeaderY(number);
        const int32_t nameHeight = GetTextHeight(tab.name.c_str(), 0, 0, kAchFontHeight, true);
        if (number != m_tab) {
            achievementui::DrawPicture(*this, 0, y, number == m_hoverTab ? "tab_over.bmp" : "tab_out.bmp");
            TextOut(11, y + (kHeaderHeight - nameHeight) / 2, tab.name.c_str(), 0, 0, kAchFontHeight, achievementui::Rgb(90, 107, 156), true);
            continue;
        }
        achievementui::DrawPicture(*this, 0, y, "tab_press.bmp");
        TextOut(11, y + (kHeaderHeight - nameHeight) / 2, tab.name.c_str(), 0, 0, kAchFontHeight, achievementui::Rgb(16, 24, 156), true);
        // The sub-tabs go into a vector so that the scrolled rows can be picked by index. It
        // points at the names in m_tabs instead of copying them, so it is good for this draw only.
        std::vector<std::pair<int32_t, const std::string*>> subTabs;
        for (const auto& [subNumber, name] : tab.subTabs) subTabs.emplace_back(subNumber, &name);
        for (int32_t r = 0; r < VisibleRows(); ++r) {
            const size_t index = static_cast<size_t>(m_firstRow + r);
            if (index >= subTabs.size()) break;
            const auto& [subNumber, name] = subTabs[index];
            const int32_t rowY = (m_tab + 1) * kHeaderHeight + r * kRowHeight;
            if (subNumber == m_subTab) {
                achievementui::DrawPicture(*this, 0, rowY, "tab_sub_press.bmp");
                achievementui::DrawPicture(*this, 12, rowY + 7, "tab_subarrow.bmp");
            } else {
                const bool hovered = m_hoverTab == m_tab && m_hoverSubTab == subNumber;
                achievementui::DrawPicture(*this, 0, rowY, hovered ? "tab_sub_over.bmp" : "tab_sub_out.bmp");
            }
            const int32_t height = GetTextHeight(name->c_str(), 0, 0, kAchFontHeight, false);
            TextOut(26, rowY + (kRowHeight - height) / 2, name->c_str(), 0, 0, kAchFontHeight, achievementui::Rgb(89, 106, 155));
        }
    }
}

void UIAchTab::OnLBtnDown(int32_t x, int32_t y) {
    int32_t tab = 0, subTab = -1;
    if (!FindTabAt(x, y, tab, subTab)) return;
    m_tab = tab;
    m_subTab = subTab;
    if (m_parent) {
        // The parent answers before this call returns: its SelectCategory calls back into Select
        // on this same object. The tab and sub-tab are passed on as they were found, so a header
        // click arrives with -1 in the second value alone.
        m_parent->SendMsg(this, achievementui::kTabSelectedMsg, tab, subTab);
        m_parent->Invalidate();
    }
    UpdateScroll();
    Invalidate();
    controls::TakeCapture(this);
}

void UIAchTab::OnLBtnUp(int32_t, int32_t) { controls::ReleaseCapture(); }

void UIAchTab::OnMouseMove(int32_t x, int32_t y) {
    int32_t tab = 0, subTab = 0;
    if (!FindTabAt(x, y, tab, subTab)) tab = 0, subTab = 0;
    m_hoverTab = tab;
    m_hoverSubTab = subTab;
    Invalidate();
}

void UIAchTab::OnWheel(int32_t delta) {
    if (m_canScroll) ScrollRows(delta > 0 ? -1 : 1);
}

// Returns how many rows the view really moved after clamping, not how many were asked for. At the
// top, a request for -1 gives 0.
intptr_t UIAchTab::ScrollRows(int32_t rows) {
    const int32_t before = m_firstRow;
    m_firstRow += rows;
    UpdateScroll();
    Invalidate();
    return m_firstRow - before;
}

intptr_t UIAchTab::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                           intptr_t y) {
    switch (message) {
        case UIScrollBar::MSG_VSCROLL: return ScrollRows(static_cast<int32_t>(wparam));
        // A page is one row less than the view, so one row of the old page stays visible.
        case UIScrollBar::MSG_VPAGE_BACK: return ScrollRows(-(kVisibleRows - 1));
        case UIScrollBar::MSG_VPAGE_FORWARD: return ScrollRows(kVisibleRows - 1);
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// ---- UIAchUpperWnd ----

void UIAchUpperWnd::OnCreate(int32_t, int32_t) {
    auto level = std::make_unique<UICustomGageBar>();
    level->Create(84, 10);
    level->Move(47, 24);
    level->SetValues(0, 100);
    level->m_label = MsgStr(kAchLevelLabelMsg);
    m_levelGauge = level.get();
    AddChild(std::move(level));
    auto category = std::make_unique<UICustomGageBar>();
    category->Create(124, 8);
    category->Move(613, 29);
    category->SetValues(0, 100);
    m_categoryGauge = category.get();
    AddChild(std::move(category));
    for (int32_t i = 0; i < 2; ++i) {
        auto radio = std::make_unique<UIRadioBtn>();
        radio->Create(12, 12);
        radio->Move(150, 10 + 15 * i);
        radio->SetValue(i);
        m_radios[static_cast<size_t>(i)] = radio.get();
        AddChild(std::move(radio));
        // The message goes through the stored pointer, since radio is empty after the move. The
        // button whose index equals m_filter starts out set.
        m_radios[static_cast<size_t>(i)]->SendMsg(this, UIRadioBtn::kMsgSetState, i == m_filter ? 1 : 0);
    }
}

// The bar knows the overview by its label text alone. SelectCategory must therefore set exactly
// this message for tab 0, and no other category may bear the same name.
bool UIAchUpperWnd::OnOverview() const { return m_label == MsgStr(kAchOverviewMsg); }

void UIAchUpperWnd::SetCounts(int32_t completed, int32_t total) {
    m_completed = completed;
    m_total = total;
    if (m_categoryGauge) m_categoryGauge->SetValues(completed, total);
}

void UIAchUpperWnd::SetLevelGauge(int32_t value, int32_t maximum) {
    m_levelValue = value;
    m_levelMax = maximum;
    if (m_levelGauge) m_levelGauge->SetValues(value, maximum);
}

void UIAchUpperWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    achievementui::DrawPicture(*this, 0, 0, "bg_upper.bmp");
    const std::string gauge = FormatMsg("%d/%d", m_levelValue, m_levelMax);
    TextOutRightAligned(130, 13, gauge.c_str(), 0, 0, 11, kAchBlack);
    // Score and level are read from the global summary at draw time, while the gauge figures are
    // copies handed over by SetLevelGauge. New summary data thus needs a Refresh of the window to
    // show in full.
    TextOutCentered(353, 6, FormatMsg("%d", g_achievementSummary.totalScore).c_str(), 46, 0, kAchFontHeight,
                    achievementui::Rgb(8, 39, 88), true);
    TextOutCentered(16, 19, FormatMsg("%d", static_cast<int32_t>(g_achievementSummary.level)).c_str(), 15, 0,
                    kAchFontHeight, achievementui::Rgb(88, 76, 4), true);
    const bool overview = OnOverview();
    // The category controls are shown or hidden while drawing, so a changed label takes effect
    // only at the next draw. This must come before the early return, or they would stay visible on
    // the overview.
    for (UIRadioBtn* radio : m_radios)
        if (radio) radio->SetShow(overview ? 0 : 1);
    if (m_categoryGauge) m_categoryGauge->SetShow(overview ? 0 : 1);
    if (overview) return;
    achievementui::DrawPicture(*this, 575, 3, "upper_trophy.bmp");
    TextOut(169, 11, MsgStr(kAchFilterAllMsg), 0, 0, kAchFontHeight, kAchBlack);
    TextOut(169, 26, MsgStr(kAchFilterRewardMsg), 0, 0, kAchFontHeight, kAchBlack);
    TextOut(614, 15, m_label.c_str(), 0, 0, 11, achievementui::Rgb(8, 39, 88));
    TextOutRightAligned(737, 15, FormatMsg("(%d/%d)", m_completed, m_total).c_str(), 0, 0, 11, achievementui::Rgb(8, 39, 88));
}

intptr_t UIAchUpperWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    if (message == controls::kMsgCommand && wparam == UIRadioBtn::kDefaultId) {
        for (size_t i = 0; i < m_radios.size(); ++i) {
            if (!m_radios[i]) continue;
            m_radios[i]->Invalidate();
            const bool chosen = m_radios[i] == sender;
            m_radios[i]->SendMsg(this, UIRadioBtn::kMsgSetState, chosen ? 1 : 0);
            // The filter has to be stored before the parent is told below, because SelectCategory
            // reads m_filter to build the list.
            if (chosen) m_filter = static_cast<int32_t>(i);
        }
        // The pair -1, -1 asks the parent to select its current category again, this time with the
        // new filter.
        if (m_parent) m_parent->SendMsg(this, achievementui::kTabSelectedMsg, -1, -1);
    } else {
        UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
    Invalidate();
    return 0;
}

// ---- UIAchievementWnd ----

void UIAchievementWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton("", 0);
    auto upper = std::make_unique<UIAchUpperWnd>();
    upper->Create(w, 46);
    upper->Move(0, 17);
    m_upper = upper.get();
    AddChild(std::move(upper));

    auto tabs = std::make_unique<UIAchTab>();
    tabs->ClearTabs();
    tabs->UpdateSize();
    tabs->MakeScrollBar();
    tabs->Move(0, 63);
    for (const AchTabNames& names : AchTabTable()) {
        tabs->AddTab(names.tab, -1, MsgStr(names.name));
        for (size_t s = 0; s < names.subTabs.size(); ++s)
            tabs->AddTab(names.tab, static_cast<int32_t>(s), MsgStr(names.subTabs[s]));
    }
    m_tabs = tabs.get();
    AddChild(std::move(tabs));

    // The list and the view fill the area right of the tabs side by side: 102 + 320 = 422, and 422
    // + 328 = 750. The summary covers the same 648 pixels, and SelectCategory shows either the
    // pair or the summary.
    auto list = std::make_unique<UIAchListWnd>();
    m_list = list.get();
    AddChild(std::move(list));
    m_list->CreateList(320, 405, kListRows);
    m_list->Move(102, 63);

    auto view = std::make_unique<UIAchViewWnd>();
    view->Create(328, 405);
    view->Move(422, 63);
    m_view = view.get();
    AddChild(std::move(view));

    auto summary = std::make_unique<UIAchSummaryWnd>();
    summary->Create(648, 404);
    summary->Move(102, 63);
    m_summary = summary.get();
    AddChild(std::move(summary));

    // Must come last: SelectCategory uses all five child windows without testing their pointers.
    // It also fills the counts and gauges for the first time.
    SelectCategory(0, -1);
}

void UIAchievementWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawTitleBar(false, MsgStr(kAchTitleMsg), 0);
}

// Switches all parts to one category. The order matters: the label and the selection are set
// first, then m_category is refilled, the list is built from it, and the refresh at the end reads
// m_tab and m_subTab for the counts.
void UIAchievementWnd::SelectCategory(int32_t tab, int32_t subTab) {
    const bool overview = tab == 0;
    m_view->SetShow(overview ? 0 : 1);
    m_list->SetShow(overview ? 0 : 1);
    m_summary->SetShow(overview ? 1 : 0);
    m_tab = tab;
    m_subTab = subTab;
    m_tabs->Select(tab, subTab);
    m_upper->m_label = overview ? std::string(MsgStr(kAchOverviewMsg)) : m_tabs->GetCategoryName(tab, subTab);
    m_upper->Invalidate();
    // The list and the view refer into the map: they drop it before it changes.
    m_view->SetShown(-1, nullptr);
    m_category.clear();
    // A tab that files an id twice still lists what was copied before it.
    if (CAchievementMgr* achievements = InstanceCAchievementMgr())
        achievements->GetAchievementsByTab(m_category, tab, subTab);
    m_list->SetList(m_category, m_upper->m_filter);
    SendMsg(this, achievementui::kRefreshMsg);
}

void UIAchievementWnd::Refresh() {
    m_view->Refresh();
    m_summary->Refresh();
    CAchievementMgr* achievements = InstanceCAchievementMgr();
    // The counts depend on the tab and sub-tab alone, so the radio filter changes the list but not
    // these numbers. Without a manager both are 0 and the gauge is drawn empty.
    const int32_t completed = achievements ? achievements->CountCompleted(m_tab, m_subTab) : 0;
    const int32_t total = achievements ? achievements->CountAchievements(m_tab, m_subTab) : 0;
    m_upper->SetCounts(completed, total);
    m_upper->SetLevelGauge(g_achievementSummary.gaugeValue, g_achievementSummary.gaugeMax);
    m_upper->Invalidate();
    Invalidate();
}

void UIAchievementWnd::ShowAchievement(int32_t id) {
    const CAchievementMgr* achievements = InstanceCAchievementMgr();
    int32_t tab = 0, subTab = -1;
    if (!achievements || !achievements->FindTab(id, tab, subTab)) return;
    // The category is selected first because the index looked up next is a position in the list
    // built for it. An id the manager cannot place leaves the window as it was.
    SelectCategory(tab, subTab);
    const std::vector<int32_t>& ids = m_list->Ids();
    m_list->ShowIndex(static_cast<int32_t>(std::find(ids.begin(), ids.end(), id) - ids.begin()));
}

intptr_t UIAchievementWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                // Returns at once, since this object may no longer exist after DeleteWindow and no
                // member may be touched.
                return 0;
            }
            break;
        case achievementui::kTabSelectedMsg:
            if (wparam == -1 && lparam == -1)
                SelectCategory(m_tab, m_subTab);
            else
                SelectCategory(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
            return 0;
        case achievementui::kRefreshMsg: Refresh(); return 0;
        case achievementui::kSelectedMsg: {
            // The view gets a pointer to the entry inside m_category, not a copy, which is why
            // SelectCategory resets the view before clearing the map. An id of -1, or one not in
            // the current category, empties the view.
            const auto found = m_category.find(static_cast<int32_t>(wparam));
            if (wparam != -1 && found != m_category.end())
                m_view->SetShown(found->first, &found->second);
            else
                m_view->SetShown(-1, nullptr);
            m_view->Refresh();
            Invalidate();
            return 0;
        }
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Hands the window manager a maker for the window's id; the window itself is built only when that
// maker is called.
void RegisterAchievementWindows() {
    UIWindowMgr::RegisterWindow(UIAchievementWnd::kWindowId, [] { return std::make_unique<UIAchievementWnd>(); });
}
