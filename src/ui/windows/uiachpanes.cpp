// The achievement window's content panes: the list, the detail view, the
// overview page, and the text line and reward icon they are built from.
#include <algorithm>
#include <memory>

#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/achievementsummary.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "network/connection.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextbutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiachievementwnd.h"
#include "ui/windows/uiframewnd.h"


namespace {

// Paints the panes and turns clicks on them into messages to their parent window. The list orders
// a category's ids and reports each selection upward by id, while the detail view is handed an id
// and a definition through SetShown and shows them on the next Refresh. The overview page gathers
// its counts and latest entries in its own Refresh, and its drawing reads them back from there.
// Progress records are fetched again at each use and not stored, but texts, gauges and button
// states stay as the last Refresh left them. Links in the detail view and names on the overview
// page both end in ShowAchievement of the achievement window.
constexpr int32_t kPaneFont = 12;
constexpr uint32_t kPaneName = achievementui::Rgb(57, 82, 165), kPaneDate = achievementui::Rgb(165, 90, 99), kPaneSummary = achievementui::Rgb(125, 151, 201);
constexpr uint32_t kPaneWhite = 0xFFFFFF;
constexpr int32_t kAchTraceWindowId = 271;
constexpr int32_t kRecentHeadingMsg = 2651, kOverviewHeadingMsg = 2679;
// Message ids of the tab names in gauge order: entry i labels gauge i + 1, because gauge 0 holds
// the overall count and has its own heading.
constexpr int32_t kSummaryTabNames[] = {2657, 2661, 2668, 2671, 2674, 2678};
// Limits in bytes, not characters: 50 bytes hold 25 double-byte characters.
constexpr size_t kDescriptionWrap = 50, kObjectiveWrap = 56;

bool AchHasReward(int32_t id) {
    const CAchievementMgr* achievements = InstanceCAchievementMgr();
    return achievements && achievements->HasReward(id);
}

// Without client data the result is a value-initialised record, which the panes read as not
// completed.
ACHIEVEMENT_RECORD AchProgress(int32_t id) {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetAchievementData(id) : ACHIEVEMENT_RECORD{};
}

// Month and day are padded with a blank, not a zero, so 7 March 2024 gives "2024. 3. 7".
std::string AchCompletionDate(const ACHIEVEMENT_RECORD& record) {
    return FormatMsg("%4d.%2d.%2d", static_cast<int32_t>(record.year), static_cast<int32_t>(record.month),
                     static_cast<int32_t>(record.day));
}

// Starts at 0 of 100, a valid pair, because a gauge whose numbers are unset draws nothing at all.
// The real numbers come with the owning pane's Refresh.
std::unique_ptr<UICustomGageBar> AchObjectiveGauge(int32_t w) {
    auto gauge = std::make_unique<UICustomGageBar>();
    gauge->Create(w, 10);
    gauge->SetValues(0, 100);
    gauge->SetColours(achievementui::Rgb(113, 138, 199), achievementui::Rgb(255, 255, 255), achievementui::Rgb(255, 255, 255), achievementui::Rgb(150, 168, 218));
    return gauge;
}

// The width of a code-page 949 character at a byte.
size_t AchCharWidth(const std::string& text, size_t at) {
    return static_cast<uint8_t>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

// ---- UIAchTV ----

void UIAchTV::ClearItems() {
    m_lines.clear();
    m_strike = false;
}

// Appends to the lines already there, so call ClearItems first to replace them. Empty text adds no
// line. With a limit of 5, "ab cd ef" becomes "ab " and "cd ef": the first pass stops after "ab
// cd", then falls back to just behind the space.
void UIAchTV::AddText(const std::string& text, size_t lineBytes) {
    size_t start = 0;
    // At least 2, so that a double-byte character fits on a line; with a limit of 1 such a
    // character would leave end at start and the loop would not finish.
    lineBytes = std::max<size_t>(lineBytes, 2);
    while (start < text.size()) {
        size_t end = start, lastSpace = std::string::npos;
        while (end < text.size()) {
            const size_t width = AchCharWidth(text, end);
            if (end + width - start > lineBytes) break;
            if (text[end] == ' ') lastSpace = end;
            end += width;
        }
        // Falls back to the last space only when text is left over; the space stays at the end of
        // the cut line. A space at the very start is ignored, as cutting there would give a line
        // of nothing but that space. A word longer than the limit is cut at a character boundary.
        if (end < text.size() && lastSpace != std::string::npos && lastSpace > start) end = lastSpace + 1;
        m_lines.push_back(text.substr(start, end - start));
        start = end;
    }
    Invalidate();
}

void UIAchTV::OnDraw() {
    if (m_transparent) {
        ClearDC(controls::kColorKey);
        // The area behind the text belongs to the parent, so it is asked to repaint as well.
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(0xFF000000u | m_backgroundColour);
    }
    for (size_t k = 0; k < m_lines.size(); ++k) {
        const int32_t y = 4 + static_cast<int32_t>(k) * kLineHeight;
        const char* line = m_lines[k].c_str();
        if (m_outlineColour != 0)
            TextOutWithOutline(3, y, line, 0, m_textColour, m_outlineColour, 0, kPaneFont);
        else
            TextOut(3, y, line, 0, 0, kPaneFont, m_textColour);
        // The rule is measured with the same font size as the text, so it covers the drawn width
        // of each line, and it takes the text's colour with the top byte set.
        if (m_strike) {
            const int32_t width = GetTextWidth(line, 0, 0, kPaneFont, false);
            FillBox(2, static_cast<int32_t>(k) * kLineHeight + 10, width + 1, 1, 0xFF000000u | m_textColour);
        }
    }
}

// The parent receives the link id as wparam; -1 marks a line without a link.
void UIAchTV::OnLBtnDown(int32_t, int32_t) {
    if (m_linkId != -1 && m_parent) m_parent->SendMsg(this, achievementui::kLinkMsg, m_linkId);
}

// ---- UIToolTipBitmapWnd ----

void UIToolTipBitmapWnd::SetBitmap(const std::string& path, const char* hoverText, int32_t itemId) {
    if (hoverText) m_hoverText = hoverText;
    m_path = path;
    if (const CBitmapRes* bitmap = achievementui::Picture(path); bitmap && bitmap->m_width > 0 && bitmap->m_height > 0)
        Resize(bitmap->m_width, bitmap->m_height);
    m_itemId = itemId;
    Invalidate();
}

void UIToolTipBitmapWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    achievementui::DrawPicture(*this, 0, 0, m_path);
    if (m_itemId <= 0) return;
    ITEM_RECORD item;
    item.SetItemId(m_itemId);
    if (CBitmapRes* icon = controls::LoadUIBitmap(CClientData::GetItemBmpName(item.itemIdText, true)))
        DrawBitmap(20, 15, icon, true);
}

void UIToolTipBitmapWnd::OnMouseHover(int32_t, int32_t) {
    if (!m_hoverText.empty()) controls::ShowBalloonAt(*this, m_hoverText, 0, -20);
}

// Reacts only inside the 25 by 25 pixel square at (20, 15), where OnDraw puts the item icon; the
// rest of the reward picture ignores the click.
void UIToolTipBitmapWnd::OnRBtnDown(int32_t x, int32_t y) {
    if (m_itemId < 1 || x < 20 || x > 44 || y < 15 || y > 39) return;
    ITEM_RECORD item;
    item.SetItemId(m_itemId);
    item.isIdentified = 1;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* info = windows->MakeWindow(UIFrameWnd::kItemInfoWndId))
            info->SendMsg(this, UIFrameWnd::kItemInfoShowMsg, reinterpret_cast<intptr_t>(&item), 0);
}

// ---- UIAchListWnd ----

void UIAchListWnd::CreateList(int32_t w, int32_t h, int32_t rows) {
    m_rows = std::max(rows, 1);
    m_rowHeight = h / m_rows;
    auto bar = std::make_unique<UIAchScrollBar>();
    bar->CreateVertical(w - UIAchScrollBar::kSize, 0, h);
    m_scroll = bar.get();
    AddChild(std::move(bar));
    for (int32_t r = 0; r < m_rows; ++r) {
        auto button = std::make_unique<UINoneVisibleButton>();
        button->Create(30, 30);
        button->Move(5, r * m_rowHeight + 5);
        // The id is the visible row, not an achievement; SendMsg adds the first row to find the
        // entry that was clicked.
        button->SetId(static_cast<uint32_t>(r));
        m_traceButtons.push_back(button.get());
        AddChild(std::move(button));
    }
    Create(w, h);
}

// Puts completed achievements first, oldest completion leading, then the open ones in id order.
// With 3 completed at time 100, 5 at time 200 and 4 still open, the list is 3, 5, 4. The rewards
// filter thins out only the completed part, keeping those whose reward is unclaimed. The selection
// and scroll position go back to the top, and the parent is told the first id, or -1 for an empty
// list.
void UIAchListWnd::SetList(const AchievementCategory& category, int32_t filter) {
    m_ids.clear();
    std::vector<std::pair<int32_t, int32_t>> completed;  // (completion time, id)
    std::vector<int32_t> open;
    for (const auto& [id, info] : category) {
        const ACHIEVEMENT_RECORD record = AchProgress(id);
        if (record.completed == 0)
            open.push_back(id);
        else if (filter == UIAchUpperWnd::kFilterAll || (AchHasReward(id) && record.flag == 0))
            completed.emplace_back(record.completionTime, id);
    }
    if (filter == UIAchUpperWnd::kFilterAll || filter == UIAchUpperWnd::kFilterRewards) {
        // The map is walked in ascending id order, so a stable sort keeps entries with equal times
        // in id order.
        std::stable_sort(completed.begin(), completed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [time, id] : completed) m_ids.push_back(id);
        m_ids.insert(m_ids.end(), open.begin(), open.end());
    }
    // Holds the caller's map by address, not a copy: it must outlive its use here, and after it is
    // refilled SetList has to run again so that the ids match it.
    m_category = &category;
    m_selected = 0;
    m_firstRow = 0;
    UpdateScroll();
    if (m_parent) m_parent->SendMsg(this, achievementui::kSelectedMsg, m_ids.empty() ? -1 : m_ids.front());
    Invalidate();
}

// An index outside the list is stored as it is, but the parent gets -1, which clears the detail
// view's choice. The list does not scroll; ShowIndex does that.
void UIAchListWnd::Select(int32_t index) {
    m_selected = index;
    const bool listed = index >= 0 && index < Count();
    if (m_parent) m_parent->SendMsg(this, achievementui::kSelectedMsg, listed ? m_ids[static_cast<size_t>(index)] : -1);
    Invalidate();
}

void UIAchListWnd::ShowIndex(int32_t index) {
    m_selected = index;
    // With 12 entries and 5 rows, index 3 leaves the list at the top, index 6 becomes the first
    // row, and index 10 gives first row 7, the last full page. In a list too short to scroll,
    // UpdateScroll sets the row back to 0.
    m_firstRow = index < m_rows ? 0 : std::min(index, Count() - m_rows);
    if (m_scroll) m_scroll->SetPos(m_firstRow);
    UpdateScroll();
    Select(index);
}

// Brings the first row back into range, so callers may change m_firstRow freely and then call
// this. With 12 entries and 5 rows it lies in 0..7. The scroll bar and the trace buttons are
// brought into line here too, so this must follow any change to the ids or the first row.
void UIAchListWnd::UpdateScroll() {
    const int32_t n = Count();
    m_canScroll = n > m_rows;
    if (m_canScroll) {
        m_firstRow = std::clamp(m_firstRow, 0, n - m_rows);
        if (m_scroll) {
            m_scroll->SetRange(n - m_rows, m_rows, n);
            m_scroll->SetPos(m_firstRow);
        }
    } else {
        m_firstRow = 0;
        if (m_scroll) m_scroll->SetRange(0, m_rows, n);
    }
    if (m_scroll) m_scroll->Invalidate();
    for (int32_t r = 0; r < static_cast<int32_t>(m_traceButtons.size()); ++r) {
        UIButton* button = m_traceButtons[static_cast<size_t>(r)];
        // Rows below the last entry have no achievement to trace, so their buttons are switched
        // off.
        button->Enable(r + m_firstRow < n);
        button->Invalidate();
    }
}

void UIAchListWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    achievementui::DrawPicture(*this, 0, 0, "bg_list.bmp");
    if (!m_category) return;
    const CClientData* data = InstanceCClientData();
    const CAchievementMgr* achievements = InstanceCAchievementMgr();
    for (int32_t r = 0; r < m_rows; ++r) {
        const int32_t i = r + m_firstRow;
        if (i >= Count()) break;
        const int32_t id = m_ids[static_cast<size_t>(i)];
        const auto found = m_category->find(id);
        // An id that the map no longer holds leaves its row blank.
        if (found == m_category->end()) continue;
        const AchievementInfo& info = found->second;
        const int32_t y = r * m_rowHeight;
        const ACHIEVEMENT_RECORD d = AchProgress(id);
        const bool completed = d.completed != 0;
        if (i == m_selected)
            achievementui::DrawPicture(*this, 0, y, completed ? "list_complete_press.bmp" : "list_press.bmp");
        else
            achievementui::DrawPicture(*this, 0, y, completed ? "list_complete_out.bmp" : "list_out.bmp");
        achievementui::DrawPicture(*this, 8, y + 3, "icon_" + info.iconName + ".bmp");
        if (data && data->IsAchievementTraced(id)) achievementui::DrawPicture(*this, 8, y + 3, "list_pin.bmp");
        TextOut(53, y + 14, info.title.c_str(), 0, 0, kPaneFont, kPaneName, true);
        TextOutCentered(258, y + 14, FormatMsg("%3d", info.score).c_str(), 40, 0, kPaneFont, kPaneName, true);
        TextOut(10, y + 54, info.summary.c_str(), 0, 0, kPaneFont, kPaneName);
        if (completed) achievementui::DrawPicture(*this, 250, y + 5, "badge_complete.bmp");
        // The reward box goes away once the flag is set; until then its picture tells a waiting
        // reward from one not yet earned.
        if (achievements && achievements->HasReward(id) && d.flag == 0)
            achievementui::DrawPicture(*this, 263, y + 49, completed ? "list_rewardbox_not_receive.bmp" : "list_rewardbox_default.bmp");
        if (completed) {
            const std::string date = AchCompletionDate(d);
            // Half the measured width is taken off so that the date is centred on x 276, under the
            // badge.
            const int32_t width = GetTextWidth(date.c_str(), 0, 0, 10, false);
            TextOutWithOutline(276 - width / 2, y + 55, date.c_str(), 0, kPaneDate, kPaneWhite, 0, 10);
        }
    }
}

void UIAchListWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Leaves the scroll bar's strip alone, and the row height test prevents a division by zero
    // before CreateList has run.
    if (x < 0 || x > m_w - UIAchScrollBar::kSize || y < 0 || m_rowHeight <= 0) return;
    const int32_t row = y / m_rowHeight;
    if (row >= m_rows || row + m_firstRow >= Count()) return;
    Select(row + m_firstRow);
    controls::TakeCapture(this);
}

void UIAchListWnd::OnLBtnUp(int32_t, int32_t) { controls::ReleaseCapture(); }

void UIAchListWnd::OnWheel(int32_t delta) {
    // A positive delta moves three rows up, through the same path as the scroll bar's own
    // messages.
    if (m_canScroll) SendMsg(this, UIScrollBar::MSG_VSCROLL, delta > 0 ? -3 : 3);
}

// Returns the rows really moved, after clamping: with 12 entries and 5 rows, a step of 3 from row
// 6 stops at row 7 and returns 1.
intptr_t UIAchListWnd::ScrollRows(int32_t rows) {
    const int32_t before = m_firstRow;
    m_firstRow += rows;
    UpdateScroll();
    if (m_firstRow != before) Invalidate();
    return m_firstRow - before;
}

intptr_t UIAchListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    switch (message) {
        case controls::kMsgCommand: {
            // wparam is the trace button's row, so the scroll offset has to be added; the range
            // check covers a row without an entry.
            const int32_t index = static_cast<int32_t>(wparam) + m_firstRow;
            CClientData* data = InstanceCClientData();
            if (data && wparam >= 0 && index < Count() &&
                data->ToggleAchievementTrace(m_ids[static_cast<size_t>(index)]))
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    if (UIWindow* tracing = windows->MakeWindow(kAchTraceWindowId)) tracing->Invalidate();
            Invalidate();
            return 0;
        }
        case UIScrollBar::MSG_VSCROLL: return ScrollRows(static_cast<int32_t>(wparam));
        // A page is one row less than is visible, so one row of the old page stays in sight.
        case UIScrollBar::MSG_VPAGE_BACK: return ScrollRows(-(m_rows - 1));
        case UIScrollBar::MSG_VPAGE_FORWARD: return ScrollRows(m_rows - 1);
        default:
            UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
            Invalidate();
            return 0;
    }
}

// ---- UIAchViewWnd ----

void UIAchViewWnd::OnCreate(int32_t, int32_t) {
    auto claim = std::make_unique<UIBitmapButton>();
    const std::string stem = controls::UIPath("achievement_qx\\btn_receive");
    claim->SetBitmapName((stem + "_out.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    claim->SetBitmapName((stem + "_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    claim->SetBitmapName((stem + "_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    claim->SetBitmapName((stem + "_disable.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    // The button takes its size from its pictures, so they must be named before this. The minimum
    // of 1 covers pictures that give no size.
    claim->Create(std::max(1, claim->GetLargestWidth()), std::max(1, claim->GetLargestHeight()));
    claim->Move(90, 372);
    claim->SetId(kClaimButtonId);
    claim->SetInvalidateParent(true);
    claim->Enable(false);
    m_claim = claim.get();
    AddChild(std::move(claim));

    auto description = std::make_unique<UIAchTV>();
    description->Create(300, 60);
    description->Move(12, 34);
    description->m_textColour = achievementui::Rgb(125, 151, 201);
    description->m_outlineColour = kPaneWhite;
    m_description = description.get();
    AddChild(std::move(description));
    for (int32_t k = 0; k < kObjectiveLines; ++k) {
        auto viewer = std::make_unique<UIAchTV>();
        viewer->Create(280, 40);
        viewer->Move(28, 99 + 19 * k);
        viewer->SetShow(0);
        m_objectives[static_cast<size_t>(k)] = viewer.get();
        AddChild(std::move(viewer));
    }
    for (int32_t k = 0; k < kObjectiveLines; ++k) {
        auto gauge = AchObjectiveGauge(254);
        gauge->SetShow(0);
        m_gauges[static_cast<size_t>(k)] = gauge.get();
        AddChild(std::move(gauge));
    }
    for (auto& icon : m_rewards) {
        auto reward = std::make_unique<UIToolTipBitmapWnd>();
        reward->Create(1, 1);
        reward->SetShow(0);
        icon = reward.get();
        AddChild(std::move(reward));
    }
}

// Only records what to show; Refresh must follow to update the children. The definition is kept by
// pointer and has to stay alive until the next SetShown. A null definition forces the id to -1, so
// the two agree.
void UIAchViewWnd::SetShown(int32_t id, const AchievementInfo* info) {
    m_shownId = info ? id : -1;
    m_shown = info;
}

// Clears and hides everything first, so nothing of the previous achievement remains when the new
// one has fewer lines or rewards, or when there is none to show.
void UIAchViewWnd::Refresh() {
    m_description->ClearItems();
    m_description->Invalidate();
    for (int32_t k = 0; k < kObjectiveLines; ++k) {
        m_objectives[static_cast<size_t>(k)]->ClearItems();
        m_objectives[static_cast<size_t>(k)]->SetShow(0);
        m_gauges[static_cast<size_t>(k)]->SetShow(0);
    }
    for (UIToolTipBitmapWnd* icon : m_rewards) icon->SetShow(0);
    // Switched off before the early return, so it also stays off when nothing is shown or the
    // reward flag is already set.
    m_claim->Enable(false);
    Invalidate();
    if (!m_shown) return;

    const ACHIEVEMENT_RECORD d = AchProgress(m_shownId);
    m_description->AddText(m_shown->details, kDescriptionWrap);
    const bool reward = AchHasReward(m_shownId);
    if (reward && d.flag == 0) {
        // Shown but drawn disabled until the achievement is completed.
        m_claim->Enable(d.completed != 0);
        m_claim->SetShow(1);
    }
    // The viewers and gauges are fixed arrays, so objectives past the tenth are not shown.
    const size_t lines = std::min(m_shown->resources.size(), static_cast<size_t>(kObjectiveLines));
    for (size_t k = 0; k < lines; ++k) {
        const AchievementResource& line = m_shown->resources[k];
        const int32_t p = AchievementProgress(d, k), t = line.goal;
        UIAchTV* viewer = m_objectives[k];
        const auto row = static_cast<int32_t>(k);
        viewer->SetShow(1);
        viewer->m_linkId = line.refId;
        // Type 1 counts towards a goal and gets a gauge under each text, 36 pixels per row; other
        // types are done or not done, 19 pixels per row without a gauge. At a goal of 10, progress
        // 0 is dark blue, 3 is orange, and 10 is pale blue and struck through.
        if (m_shown->uiType == 1) {
            viewer->AddText(FormatMsg("%s ( %d / %d )", line.text, p, t), kObjectiveWrap);
            m_gauges[k]->SetShow(1);
            m_gauges[k]->SetValues(p, t);
            viewer->Move(28, 105 + 36 * row);
            m_gauges[k]->Move(28, 123 + 36 * row);
            viewer->m_strike = p == t;
            viewer->m_textColour = p == t ? achievementui::Rgb(125, 151, 201) : p != 0 ? achievementui::Rgb(230, 137, 65) : achievementui::Rgb(54, 87, 153);
        } else {
            viewer->AddText(line.text, kObjectiveWrap);
            viewer->Move(28, 97 + 19 * row);
            viewer->m_strike = p >= 1;
            viewer->m_textColour = p < 1 ? achievementui::Rgb(54, 87, 153) : achievementui::Rgb(125, 151, 201);
        }
        viewer->Invalidate();
    }
    if (reward) {
        if (m_shown->rewardTitle > 0) {
            CClientData* data = InstanceCClientData();
            const std::string title = data ? data->GetTitleString(m_shown->rewardTitle) : std::string();
            // Passes a non-null string even when no title was found, so the hover text of the
            // previous achievement is replaced.
            m_rewards[0]->SetBitmap("reward_title.bmp", title.c_str(), 0);
            m_rewards[0]->SetShow(1);
        }
        if (m_shown->rewardBuff > 0) {
            std::string text;
            const CClientData* data = InstanceCClientData();
            // The format stands for two integers in and one string out; without a Lua bridge the
            // text stays empty and the icon shows no balloon.
            if (CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr)
                lua->Call("GetStateIconDescript", "dd>s", m_shown->rewardBuff, 1, &text);
            m_rewards[1]->SetBitmap("reward_buff.bmp", text.c_str(), 0);
            m_rewards[1]->SetShow(1);
        }
        if (m_shown->rewardItem > 0) {
            m_rewards[2]->SetBitmap("reward_item.bmp", nullptr, m_shown->rewardItem);
            m_rewards[2]->SetShow(1);
        }
    }
    Invalidate();
}

void UIAchViewWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    achievementui::DrawPicture(*this, 0, 0, "bg_detail.bmp");
    if (m_shownId == -1 || !m_shown) return;
    if (AchProgress(m_shownId).completed != 0) achievementui::DrawPicture(*this, 264, 3, "detail_stamp.bmp");
    TextOut(15, 14, m_shown->title.c_str(), 0, 0, kPaneFont, kPaneName, true);
    const size_t lines = std::min(m_shown->resources.size(), static_cast<size_t>(kObjectiveLines));
    for (size_t k = 0; k < lines; ++k) {
        const auto row = static_cast<int32_t>(k);
        // These offsets follow the text positions set in Refresh, 6 pixels lower in both layouts;
        // change them together.
        achievementui::DrawPicture(*this, 20, m_shown->uiType == 1 ? 111 + 36 * row : 103 + 19 * row, "detail_bullet.bmp");
    }
    if (!AchHasReward(m_shownId)) return;
    int32_t shown = 0, width = 0;
    for (const UIToolTipBitmapWnd* icon : m_rewards)
        if (icon->GetShow()) ++shown, width += icon->GetWidth();
    // Centres the visible icons with gaps of 8 pixels. In a width of 330, two icons 62 wide start
    // at (330 - 16 - 124 + 8) / 2 = 99 and the second at 169, leaving 99 on the right. The step of
    // 70 fits that icon width, so wider pictures would need another step.
    int32_t x = (m_w - 8 * shown - width + 8) / 2;
    for (UIToolTipBitmapWnd* icon : m_rewards) {
        if (!icon->GetShow()) continue;
        icon->Move(x, 304);
        x += 70;
    }
}

intptr_t UIAchViewWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message == controls::kMsgCommand && wparam == kClaimButtonId) {
        // The claim goes out only for a completed achievement whose reward waits.
        const ACHIEVEMENT_RECORD d = AchProgress(m_shownId);
        // Checked against the current record, because the button's state dates from the last
        // Refresh.
        if (!m_shown || d.completed == 0 || d.flag != 0 || !AchHasReward(m_shownId)) return 0;
        // Two bytes of request number and four of id, low byte first: id 0x12345 goes out as 25 0A
        // 45 23 01 00. The length sent comes from GetPacketSize, so it must agree with this
        // buffer. Nothing is marked as claimed here.
        uint8_t request[6] = {static_cast<uint8_t>(kClaimRequest), static_cast<uint8_t>(kClaimRequest >> 8)};
        const auto id = static_cast<uint32_t>(m_shownId);
        for (int i = 0; i < 4; ++i) request[2 + i] = static_cast<uint8_t>(id >> (8 * i));
        InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kClaimRequest), request);
    } else if (message == achievementui::kLinkMsg && wparam != -1) {
        // Under any other kind of parent the cast gives null and the link does nothing.
        if (auto* window = dynamic_cast<UIAchievementWnd*>(m_parent))
            window->ShowAchievement(static_cast<int32_t>(wparam));
    }
    return 0;
}

// ---- UIAchSummaryWnd ----

void UIAchSummaryWnd::OnCreate(int32_t, int32_t) {
    for (int32_t i = 0; i < kGauges; ++i) {
        auto gauge = AchObjectiveGauge(i == 0 ? 558 : 254);
        if (i == 0)
            gauge->Move(43, 49);
        else
            gauge->Move(43 + 304 * ((i - 1) % 2), 123 + 50 * ((i - 1) / 2));
        m_gauges[static_cast<size_t>(i)] = gauge.get();
        AddChild(std::move(gauge));
    }
    const int32_t xs[] = {62, 378};
    for (size_t i = 0; i < m_names.size(); ++i) {
        auto name = std::make_unique<UITextButton>();
        name->SetText("", achievementui::Rgb(54, 120, 153), 0, kPaneFont, true, false);
        name->SetColors(achievementui::Rgb(54, 120, 153), achievementui::Rgb(165, 90, 99));
        name->Move(xs[i], 325);
        // An id of -1 marks a name without an achievement; SendMsg ignores clicks from it.
        name->SetId(static_cast<uint32_t>(-1));
        m_names[i] = name.get();
        AddChild(std::move(name));
    }
}

void UIAchSummaryWnd::SetShow(int32_t show) {
    UIWindow::SetShow(show);
    // Gives each name a pointer position outside itself, since the page can change while the mouse
    // is over one. The null test covers a call before OnCreate has made the buttons.
    for (UITextButton* name : m_names)
        if (name) name->OnMouseMove(-1, -1);
}

void UIAchSummaryWnd::Refresh() {
    m_recent.clear();
    // Zero stands for no achievement, so without client data the recent list stays empty.
    int32_t before = 0, latest = 0;
    if (const CClientData* data = InstanceCClientData()) data->GetRecentAchievements(before, latest);
    CAchievementMgr* achievements = InstanceCAchievementMgr();
    // Stored oldest first, as copies of the definitions; OnDraw therefore walks the list
    // backwards.
    for (const int32_t id : {before, latest}) {
        AchievementInfo info;
        if (id != 0 && achievements && achievements->GetAchievementInfo(id, info)) m_recent.emplace_back(id, info);
    }
    // The first button shows the latest, the second the one before it.
    for (size_t i = 0; i < m_names.size(); ++i) {
        // With two entries the buttons take 1 and 0; with one they take 0 and then the list size,
        // which marks a blank button and avoids going below zero in unsigned arithmetic.
        const size_t entry = m_recent.size() > i ? m_recent.size() - 1 - i : m_recent.size();
        UITextButton* name = m_names[i];
        if (entry < m_recent.size()) {
            name->SetText(m_recent[entry].second.title.c_str(), achievementui::Rgb(54, 120, 153), 0, kPaneFont, true, false);
            name->SetColors(achievementui::Rgb(54, 120, 153), achievementui::Rgb(165, 90, 99));
            name->SetId(static_cast<uint32_t>(m_recent[entry].first));
            name->FitToText();
        } else {
            name->SetText("", achievementui::Rgb(54, 120, 153), 0, kPaneFont, true, false);
            name->SetId(static_cast<uint32_t>(-1));
        }
    }
    for (int32_t i = 0; i < kGauges; ++i) {
        const int32_t tab = i;
        const int32_t completed = achievements ? achievements->CountCompleted(tab, -1) : 0;
        const int32_t total = achievements ? achievements->CountAchievements(tab, -1) : 0;
        // OnDraw prints its counts from the gauges, so these values feed both the bars and the
        // texts. Without the manager they read 0/0.
        m_gauges[static_cast<size_t>(i)]->SetValues(completed, total);
    }
    Invalidate();
}

void UIAchSummaryWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    achievementui::DrawPicture(*this, 0, 0, "bg_summary.bmp");
    TextOut(82, 27, MsgStr(kOverviewHeadingMsg), 0, 0, kPaneFont, kPaneName, true);
    const auto counts = [this](int32_t i) {
        const UICustomGageBar* gauge = m_gauges[static_cast<size_t>(i)];
        return FormatMsg("%d/%d", gauge->GetValue(), gauge->GetMaximum());
    };
    TextOutRightAligned(600, 28, counts(0).c_str(), 0, 0, 11, kPaneDate);
    for (int32_t i = 0; i < 6; ++i) {
        TextOut(82 + 302 * (i % 2), 107 + 50 * (i / 2), MsgStr(kSummaryTabNames[i]), 0, 0, kPaneFont, kPaneName, true);
        TextOutRightAligned(296 + 304 * (i % 2), 108 + 50 * (i / 2), counts(i + 1).c_str(), 0, 0, 11, kPaneDate);
    }
    TextOut(9, 292, MsgStr(kRecentHeadingMsg), 0, 0, kPaneFont, achievementui::Rgb(90, 107, 156), true);
    const CAchievementMgr* achievements = InstanceCAchievementMgr();
    int32_t x0 = 260;
    // The latest entry goes on the left at 260, the other at 576. That distance of 316 equals the
    // one between the name buttons in OnCreate (62 and 378), so the two must be moved together.
    for (auto entry = m_recent.rbegin(); entry != m_recent.rend(); ++entry, x0 = 576) {
        const int32_t id = entry->first;
        const ACHIEVEMENT_RECORD d = AchProgress(id);
        achievementui::DrawPicture(*this, x0 - 242, 314, "icon_" + (achievements ? achievements->GetIconName(id) : "") + ".bmp");
        achievementui::DrawPicture(*this, x0, 316, "badge_complete.bmp");
        TextOut(x0 + 23, 325, FormatMsg("%d", achievements ? achievements->GetScore(id) : 0).c_str(), 0, 0, kPaneFont,
                kPaneName, true);
        TextOut(x0 - 241, 365, (achievements ? achievements->GetSummary(id) : std::string()).c_str(), 0, 0, kPaneFont,
                kPaneSummary);
        if (AchHasReward(id) && d.flag == 0) achievementui::DrawPicture(*this, x0 + 12, 360, "list_rewardbox_not_receive.bmp");
        TextOutWithOutline(x0 - 3, 366, AchCompletionDate(d).c_str(), 0, kPaneDate, kPaneWhite, 0, 10);
    }
}

intptr_t UIAchSummaryWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    // The sender's id tells whether the name is in use, while wparam supplies the achievement to
    // open.
    if (message == UITextButton::kMsgLinkClicked && sender && sender->GetId() != static_cast<uint32_t>(-1))
        if (auto* window = dynamic_cast<UIAchievementWnd*>(m_parent))
            window->ShowAchievement(static_cast<int32_t>(wparam));
    Invalidate();
    return 0;
}
