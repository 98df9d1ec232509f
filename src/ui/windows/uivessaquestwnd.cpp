/*
 * Lists the quests in three tabs and opens the detail window for the one picked. RebuildLists
 * sorts quest ids from the quest manager into one list per tab; OnDraw, the row controls and
 * clicks then reach a quest as m_firstRow plus the row on screen. A change of tab, list or first
 * row therefore has to be followed by UpdateScrollState, which limits the first row and brings the
 * row controls into line. Input arrives through SendMsg, which hands it to SelectTab, Refresh,
 * Scroll or RowBoxClicked. The thin scroll bar drawn here also serves the detail panes.
 */
#include "ui/windows/uivessaquestwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/msgstringtable.h"
#include "contents/quest/vessaquestmgr.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uivessadetailquestinfownd.h"

namespace {

using Q = UIVessaQuestWnd;

constexpr uint32_t kQuestWndKey = 0xFFFF00FF;
// The second id has to equal UIVessaDetailQuestInfoWnd::kWindowId, as ShowDetail casts the window
// it finds under it to that class.
constexpr int32_t kQuestDisplayWnd = 204, kQuestDetailWnd = 322;
// The area in which a press picks a row, edges included. The top is also where row 0 starts, so
// the hit test and the row pictures drawn from y 24 must move together.
constexpr int32_t kQuestListLeft = 38, kQuestListRight = 368, kQuestListTop = 24, kQuestListBottom = 438;
constexpr int32_t kQuestTitleBar = 16, kQuestWheelRows = 3, kQuestPageRows = 8;
constexpr uint32_t kQuestTitleColour = 0x955322, kQuestSelectedTitleColour = 0xE47B2E, kQuestSubtitleColour = 0x38302E;
constexpr uint16_t kQuestActiveRequest = 0x02B6;
// "not found quest info": a quest asked for that no tab lists.
constexpr const char* kQuestNotFoundText = "not found quest info";

std::string QuestPicture(const std::string& name) { return controls::UIPath(("vessa_questui\\" + name).c_str()); }

void DrawQuestBitmap(UIWindow& window, int32_t x, int32_t y, const std::string& name) {
    window.DrawBitmap(x, y, controls::LoadUIBitmap(QuestPicture(name)), false);
}

// Asks the server to switch an ongoing quest on or off. The 7 bytes are the packet id, low byte
// first (B6 02), the quest id, low byte first, and a flag of 0 or 1; quest 0x1234 goes out as 34
// 12 00 00. Writing byte by byte keeps the layout free of padding and of the machine's byte order.
// The array must hold at least the length GetPacketSize gives.
void SendQuestActive(uint32_t questId, bool active) {
    uint8_t request[7] = {static_cast<uint8_t>(kQuestActiveRequest), static_cast<uint8_t>(kQuestActiveRequest >> 8)};
    for (int i = 0; i < 4; ++i) request[2 + i] = static_cast<uint8_t>(questId >> (8 * i));
    request[6] = active ? 1 : 0;
    InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kQuestActiveRequest), request);
}

// Makes a box hidden; UpdateRowControls shows it once its row has a quest. The view and lock boxes
// of a row get the same id, so RowBoxClicked has to tell them apart by the sender, not by the id.
UICheckBox* AddRowBox(UIWindow& parent, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, const char* on,
                      const char* off) {
    auto box = std::make_unique<UICheckBox>();
    box->Create(w, h);
    box->SetBitmap(QuestPicture(on).c_str(), QuestPicture(off).c_str());
    box->Move(x, y);
    box->SetId(static_cast<uint32_t>(id));
    box->SetHidden(true);
    UICheckBox* raw = box.get();
    parent.AddChild(std::move(box));
    return raw;
}

}  // namespace

UIVessaQuestScrollBar::~UIVessaQuestScrollBar() = default;

void UIVessaQuestScrollBar::OnDraw() {
    ClearDC(kQuestWndKey);
    // With nothing to scroll the bar is left blank, arrows included.
    if (GetRangeMax() == 0) return;
    const int32_t h = m_h;
    DrawQuestBitmap(*this, 1, 0, "bt_scrollbar_arrow_upper.bmp");
    DrawQuestBitmap(*this, 1, h - 4, "bt_scrollbar_arrow_down.bmp");
    // The thumb is built from pieces set 4 pixels apart and closed by an end piece. At position 20
    // and size 30 the top is 23, the pieces start at 23, 27 and so on to 47, and the end piece
    // goes to 49, drawn last so that it covers the overlap.
    const int32_t top = GetThumbPos() + 3, size = GetThumbSize();
    for (int32_t y = top; y < top + size - 4; y += 4) DrawQuestBitmap(*this, 0, y, "bt_scrollBar_up.bmp");
    DrawQuestBitmap(*this, 0, top + size - 4, "bt_scrollBar_down.bmp");
}

// The detail window is opened from this list and goes away with it.
Q::~UIVessaQuestWnd() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kQuestDetailWnd);
}

void Q::OnCreate(int32_t, int32_t) {
    auto tabs = std::make_unique<UITab>();
    tabs->Create(29, 342);
    tabs->Move(0, 17);
    tabs->SetTabs(3, -1);
    tabs->SendMsg(nullptr, UIRadioBtn::kMsgSetState, m_tab);
    m_tabStrip = tabs.get();
    AddChild(std::move(tabs));

    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* display = windows ? windows->GetWindow(kQuestDisplayWnd) : nullptr;
    // The display window is made if it isn't there yet, so that the box has something to switch.
    // The box starts ticked only if that window is showing.
    if (!display && windows) display = windows->MakeWindow(kQuestDisplayWnd);
    const int32_t shown = display && display->GetShow() ? 1 : 0;
    m_displayBox = MakeCheckBoxEx(kDisplayBox, 10, 12, MsgStr(2019), 38, 447, shown, nullptr, 12, 0x212121,
                                  QuestPicture("checkbox_on.bmp").c_str(), QuestPicture("checkbox_off.bmp").c_str());
    m_closeButton = AddBitmapButton(*this, kCloseButtonId, controls::UIPath("basic_interface\\btn_close.bmp"),
                                    controls::UIPath("basic_interface\\btn_close_a.bmp"),
                                    controls::UIPath("basic_interface\\btn_close_b.bmp"), nullptr);
    if (m_closeButton) m_closeButton->Move(327, 442);

    auto bar = std::make_unique<UIVessaQuestScrollBar>();
    bar->CreateAtWithSize(374, 17, 422, UIScrollBar::ORIENT_VERTICAL, 3, 7);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));

    // The controls belong to rows on screen, not to quests: they are made once, hidden, and
    // UpdateRowControls gives them the quest that scrolling brings to their row.
    for (int32_t r = 0; r < kRows; ++r) {
        const auto row = static_cast<size_t>(r);
        m_viewBoxes[row] = AddRowBox(*this, kFirstRowBox + r, 350, 27 + kRowHeight * r, 14, 14, "bt_check_on.bmp",
                                     "bt_check_off.bmp");
        m_viewBoxes[row]->SetToolTip(MsgStr(3409));
        m_lockBoxes[row] = AddRowBox(*this, kFirstRowBox + r, 344, 46 + kRowHeight * r, 20, 17, "bt_lock_open.bmp",
                                     "bt_lock.bmp");
        auto icon = std::make_unique<UIStaticBitmap>();
        icon->SetBitmap(QuestPicture("ico_nq.bmp").c_str());
        icon->Create(std::max(icon->GetWidth(), 1), std::max(icon->GetHeight(), 1));
        icon->Move(46, 31 + kRowHeight * r);
        icon->SetShow(0);
        m_icons[row] = icon.get();
        AddChild(std::move(icon));
    }
    // Sent last, because the refresh fills the lists and then sets up the bar and row controls
    // made above. The zeros ask for every list to be rebuilt, with no particular quest.
    SendMsg(nullptr, kRefreshMsg, 0, 0);
}

void Q::OnDraw() {
    ClearDC(kQuestWndKey);
    // The tab index counts from 0 and the pictures from 1, so tab 0 uses bg_quest1.bmp.
    const std::string body = "vessa_questui\\bg_quest" + std::to_string(m_tab + 1) + ".bmp";
    DrawBody(0, 0, controls::UIPath(body.c_str()).c_str());
    TextOut(45, 2, MsgStr(3400), 0, 0, 13, 0);
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    const std::vector<uint32_t>& list = CurrentList();
    for (int32_t r = 0; r < kRows; ++r) {
        const auto index = static_cast<size_t>(m_firstRow + r);
        // Past the end of a short list there are no more rows to draw. An id without a record
        // below also ends the drawing, not just its own row.
        if (index >= list.size()) break;
        const uint32_t id = list[index];
        const CQuestInfoBase* quest = nullptr;
        if (m_tab == TAB_RECOMMENDED)
            quest = quests->FindRecommendedQuest(id);
        else
            quest = quests->FindOngoingQuest(id);
        if (!quest) break;
        const int32_t y = kRowHeight * r;
        const bool selected = static_cast<int32_t>(index) == m_selected;
        // While the button is down the selected row is drawn one pixel lower, to look pushed in.
        const int32_t p = selected && m_pressed ? 1 : 0;
        DrawQuestBitmap(*this, kQuestListLeft, y + 24 + p,
                        !selected ? "bg_questList.bmp" : m_pressed ? "bg_questList_press.bmp" : "bg_questList_check.bmp");
        // The icon is a control of its own and would not follow the row's drawing, so it is moved
        // here, and moved back by the redraw after release.
        if (UIStaticBitmap* icon = m_icons[static_cast<size_t>(r)]) icon->Move(46, y + 31 + p);
        TextOut(80, y + 30 + p, quest->title.c_str(), 0, 0, 12, selected ? kQuestSelectedTitleColour : kQuestTitleColour,
                true);
        TextOut(80, y + 48 + p, quest->subtitle.c_str(), 0, 0, 12, kQuestSubtitleColour);
    }
}

void Q::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kQuestTitleBar) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (x < kQuestListLeft || x > kQuestListRight || y < kQuestListTop || y > kQuestListBottom) return;
    // Whole rows below the top edge plus the rows scrolled away: a press at y 24 with m_firstRow 3
    // picks entry 3. The tests above keep the difference from going negative; a press below the
    // last quest is ignored and leaves the selection alone.
    const int32_t index = (y - kQuestListTop) / kRowHeight + m_firstRow;
    if (index < 0 || index >= static_cast<int32_t>(CurrentList().size())) return;
    m_pressed = true;
    m_selected = index;
    Invalidate();
    ShowDetail(CurrentList()[static_cast<size_t>(index)], m_tab == TAB_RECOMMENDED);
}

// The pressed look ends with any release, wherever the pointer is by then.
void Q::OnLBtnUp(int32_t x, int32_t y) {
    m_pressed = false;
    Invalidate();
    UIFrameWnd::OnLBtnUp(x, y);
}

// A negative delta moves three rows down the list, any other three rows up. A list short enough to
// fit ignores the wheel.
void Q::OnWheel(int32_t delta) {
    if (!m_scrolling) return;
    SendMsg(m_scrollBar, UIScrollBar::MSG_VSCROLL, delta < 0 ? kQuestWheelRows : -kQuestWheelRows);
}

// The window is made before it is looked up, so it is there to be filled. With id 0 ShowQuest
// returns at once, which opens the window without giving it a quest.
void Q::ShowDetail(uint32_t questId, bool recommended) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->MakeWindow(kQuestDetailWnd);
    if (auto* detail = dynamic_cast<UIVessaDetailQuestInfoWnd*>(windows->GetWindow(kQuestDetailWnd)))
        detail->ShowQuest(questId, recommended);
}

// Moves first and lets UpdateScrollState pull the row back into range, then returns the rows
// really moved. From row 2 with a last first row of 4, a step of 3 gives 5, is cut to 4 and
// returns 2.
int32_t Q::Scroll(int32_t rows) {
    const int32_t before = m_firstRow;
    m_firstRow += rows;
    if (m_firstRow != before) {
        UpdateScrollState();
        Invalidate();
    }
    return m_firstRow - before;
}

// Sets the bar and m_scrolling from the length of the current tab's list, and must run after that
// list or m_firstRow changes. Lists of fewer than 10 quests don't scroll and start at row 0.
void Q::UpdateScrollState() {
    const auto count = static_cast<int32_t>(CurrentList().size());
    if (count > 0 && m_scrollBar) {
        m_scrolling = count >= 10;
        if (!m_scrolling) {
            m_firstRow = 0;
            m_scrollBar->SetRange(0, kRows, count);
        } else {
            // The highest first row that still fills the page. Clamping to it also rescues a
            // position left over from a longer list, and has to come before SetPos so that bar and
            // rows agree.
            const int32_t most = count - kRows;
            m_scrollBar->SetRange(most, kRows, count);
            m_firstRow = std::clamp(m_firstRow, 0, most);
            m_scrollBar->SetPos(m_firstRow);
        }
        m_scrollBar->Invalidate();
    } else {
        // An empty tab neither scrolls nor keeps a first row.
        m_scrolling = false;
        m_firstRow = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, kRows, 0);
    }
    // Runs for an empty tab too, as that is what hides the controls of the tab shown before.
    UpdateRowControls();
}

// Gives each row's boxes and icon the quest now at that row, and hides them where the list has
// ended. OnDraw paints the texts, so a change of rows needs both this and a redraw.
void Q::UpdateRowControls() {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    const std::vector<uint32_t>& list = CurrentList();
    for (int32_t r = 0; r < kRows; ++r) {
        const auto row = static_cast<size_t>(r);
        const auto index = static_cast<size_t>(m_firstRow + r);
        UICheckBox* lock = m_lockBoxes[row];
        UICheckBox* view = m_viewBoxes[row];
        UIStaticBitmap* icon = m_icons[row];
        if (!quests || index >= list.size() || !lock || !view || !icon) {
            if (lock) lock->SetHidden(true);
            if (view) view->SetHidden(true);
            if (icon) icon->SetShow(0);
            continue;
        }
        const CQuestInfoBase* quest;
        if (m_tab == TAB_RECOMMENDED) {
            const CRecommendedQuestInfo& recommended = quests->GetRecommendedQuest(list[index]);
            quest = &recommended;
            lock->SetToolTip(MsgStr(3408));
            // The simple view setting belongs to ongoing quests, so the recommended tab shows the
            // lock box alone.
            view->SetHidden(true);
        } else {
            const COngoingQuestInfo& ongoing = quests->GetOngoingQuest(list[index]);
            quest = &ongoing;
            lock->SetToolTip(MsgStr(3407));
            // Set without notice, so that filling in a row isn't taken for a click, which would
            // save the list again or, for the lock, send a request.
            view->SetCheckNoNotify(ongoing.simpleView);
            view->SetHidden(false);
        }
        lock->SetCheckNoNotify(quest->active);
        lock->SetHidden(false);
        icon->SetBitmap(QuestPicture(quest->iconName.empty() ? "ico_nq.bmp" : quest->iconName).c_str());
        icon->SetToolTip(quest->category.c_str());
        icon->SetShow(1);
        icon->Invalidate();
    }
}

// Choosing the tab already open does nothing, so its selection and scroll position stay. Another
// tab starts at the top with its first quest selected; numbers outside 0 to 2 are brought to the
// nearest end.
void Q::SelectTab(int32_t tab) {
    if (tab == m_tab) return;
    m_tab = std::clamp(tab, 0, 2);
    // Keeps the strip in step when the change comes from code, as from Refresh, and not from a
    // click on it.
    if (m_tabStrip) m_tabStrip->SendMsg(nullptr, UIRadioBtn::kMsgSetState, m_tab);
    // On the first visit the detail of the first recommended quest not yet active is opened, and
    // titles and subtitles are shortened. The short texts replace those in the records, so once is
    // enough. From x 80 a width of 250 ends at 330, clear of the lock boxes at 344.
    if (m_tab == TAB_RECOMMENDED && s_firstRecommendedVisit) {
        CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
        const std::vector<uint32_t>& list = GetList(TAB_RECOMMENDED);
        if (quests && !list.empty()) {
            const auto locked = std::find_if(list.begin(), list.end(), [quests](uint32_t id) {
                return quests->GetRecommendedQuest(id).active == 0;
            });
            if (locked != list.end()) ShowDetail(*locked, true);
        }
        if (quests)
            for (const auto& [id, quest] : quests->Recommended()) {
                CRecommendedQuestInfo& record = quests->ListedRecommendedQuest(id);
                record.title = GetShortenedString(record.title.c_str(), 250, 0, 12, true);
                record.subtitle = GetShortenedString(record.subtitle.c_str(), 250, 0, 12, false);
            }
        s_firstRecommendedVisit = false;
    }
    m_selected = 0;
    m_firstRow = 0;
    UpdateScrollState();
    Invalidate();
}

// A which of 0 rebuilds all three lists, 1 the two ongoing ones, 2 the recommended one. With a
// quest id it also selects that quest in the current tab and opens its detail, so the right tab
// has to be chosen beforehand.
void Q::RebuildLists(int32_t which, uint32_t questId) {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (quests && (which == 0 || which == 1)) {
        m_lists[TAB_ACTIVE].clear();
        m_lists[TAB_RESTING].clear();
        for (const auto& [id, quest] : quests->Ongoing()) m_lists[quest.active == 1 ? TAB_ACTIVE : TAB_RESTING].push_back(id);
    }
    if (quests && (which == 0 || which == 2)) {
        std::vector<uint32_t>& recommended = m_lists[TAB_RECOMMENDED];
        recommended.clear();
        // Two passes put the active quests first and keep the manager's order within each group: 1
        // (off), 2 (on), 3 (on) become 2, 3, 1.
        for (const auto& [id, quest] : quests->Recommended())
            if (quest.active == 1) recommended.push_back(id);
        for (const auto& [id, quest] : quests->Recommended())
            if (quest.active != 1) recommended.push_back(id);
    }
    if (questId == 0) {
        m_selected = 0;
        m_firstRow = 0;
        return;
    }
    const std::vector<uint32_t>& list = CurrentList();
    m_selected = static_cast<int32_t>(std::find(list.begin(), list.end(), questId) - list.begin());
    // A quest below the first page is scrolled to the bottom row: entry kRows + 2 gives a first
    // row of 3.
    if (m_selected > kRows - 1) {
        m_firstRow = m_selected - (kRows - 1);
        UpdateScrollState();
        Invalidate();
    }
    // A quest that is not there after all shows the empty detail (id 0).
    const uint32_t shown = m_selected < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(m_selected)] : 0;
    ShowDetail(shown, m_tab == TAB_RECOMMENDED);
}

// Without a quest id the lists are rebuilt and the view returns to the top. With one, the lists as
// they stand are searched for its tab; if none has it, a message box says so and the lists are
// left as they are.
void Q::Refresh(int32_t which, uint32_t questId) {
    if (questId == 0) {
        RebuildLists(which, 0);
        UpdateScrollState();
        Invalidate();
        return;
    }
    for (int32_t tab = 0; tab < 3; ++tab) {
        const std::vector<uint32_t>& list = GetList(tab);
        if (std::find(list.begin(), list.end(), questId) == list.end()) continue;
        // The tab changes before the rebuild, because RebuildLists looks the quest up in the
        // current tab. Going through the message also has the change recorded by SendMsg.
        SendMsg(nullptr, kTabMsg, tab);
        RebuildLists(which, questId);
        UpdateScrollState();
        Invalidate();
        return;
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(kQuestNotFoundText, loginwindows::kKindOk, 1, 0, 0, loginwindows::kBoxTitle,
                                     loginwindows::kBoxWidth, loginwindows::kBoxHeight, 0);
}

// What a box does depends on the tab and on which of the row's two boxes sent the command. A row
// without a quest is ignored.
void Q::RowBoxClicked(UIWindow* sender, int32_t row, bool on) {
    const auto index = static_cast<size_t>(m_firstRow + row);
    const std::vector<uint32_t>& list = CurrentList();
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!sender || !quests || index >= list.size()) return;
    const uint32_t id = list[index];
    const bool lock = sender == m_lockBoxes[static_cast<size_t>(row)];
    if (m_tab == TAB_RECOMMENDED) {
        if (!lock) return;
        // Recommended quests are switched on this side, with no request sent. The state is set
        // before the refresh, which sorts by it and so may move the quest to another row and puts
        // the selection back to the top.
        quests->SetRecommendedActive(id, on ? 1 : 0);
        SendMsg(nullptr, kRefreshMsg, 2, 0);
        quests->SaveRecommendedActiveList();
        return;
    }
    if (lock) {
        // For an ongoing quest the lock only sends a request; the record and the lists are not
        // changed here.
        SendQuestActive(id, on);
        return;
    }
    quests->SetOngoingSimpleView(id, on ? 1 : 0);
    quests->SaveOngoingSimpleViewList();
    // The quest display is redrawn if it exists, so that the new view setting shows at once.
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* display = windows->GetWindow(kQuestDisplayWnd)) display->Invalidate();
}

intptr_t Q::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x, intptr_t y) {
    if (message == kTabMsg || wparam == kDisplayBox)
        RecordQuestCommand(message, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                           static_cast<int32_t>(y));
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            if (wparam == kDisplayBox) {
                UIWindowMgr* windows = InstanceUIWindowMgr();
                if (UIWindow* display = windows ? windows->GetWindow(kQuestDisplayWnd) : nullptr)
                    display->SetShow(static_cast<int32_t>(lparam));
                return 0;
            }
            // The id's distance from kFirstRowBox is the row on screen, and lparam carries the
            // box's new state.
            if (wparam >= kFirstRowBox && wparam < kFirstRowBox + kRows) {
                RowBoxClicked(sender, static_cast<int32_t>(wparam - kFirstRowBox), lparam != 0);
                return 0;
            }
            break;
        // The sender gets the number of rows really moved, which is less than it asked for at
        // either end of the list.
        case UIScrollBar::MSG_VSCROLL: return Scroll(static_cast<int32_t>(wparam));
        case UIScrollBar::MSG_VPAGE_BACK: return Scroll(-kQuestPageRows);
        case UIScrollBar::MSG_VPAGE_FORWARD: return Scroll(kQuestPageRows);
        case kTabMsg: SelectTab(static_cast<int32_t>(wparam)); return 0;
        case kRefreshMsg: Refresh(static_cast<int32_t>(wparam), static_cast<uint32_t>(lparam)); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// The factory makes a fresh window each time it is called, so tab and scroll position don't
// outlive a closed list.
void RegisterVessaQuestWindow() {
    UIWindowMgr::RegisterWindow(Q::kWindowId, [] { return std::make_unique<UIVessaQuestWnd>(); });
}
