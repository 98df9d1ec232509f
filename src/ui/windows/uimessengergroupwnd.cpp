/*
 * Shows the party or the friends as rows in one window with tabs, a scroll bar, a button bar and a
 * row menu. Rebuild copies the current tab's members from the client data into m_rows, and gauges,
 * icons, clicks and drawing index into that copy, so it must run again when the lists change.
 * SendMsg routes commands to OnCommand, which handles the window's own controls first and the
 * party and friend actions only while unlocked. Size changes go through Relayout, which fixes the
 * width, snaps the height to whole rows and places the controls.
 */
#include "ui/windows/uimessengergroupwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/gamemode.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uiminipartywnd.h"

// The lock is static, so it belongs to the class and not to one window: it keeps its value when
// the window is closed and made again.
uint8_t UIMessengerGroupWnd::s_locked = 0;

namespace {

// kMgListMargin is the height not used by rows, so a window 296 high has 238 for its list.
// kMgHidden is the coordinate at which controls are parked out of sight. Gauges are also tested
// for it, so no visible gauge may stand at that x.
constexpr int32_t kMgRowsTop = 17, kMgBarOffset = 40, kMgListMargin = 58, kMgHidden = -100;
constexpr int32_t kMgGaugeW = 60, kMgGaugeH = 5, kMgGaugeX = 47, kMgIconSize = 50;
constexpr uint32_t kMgOfflineColour = 0xA38A86, kMgLevelColour = 0x493A37, kMgMiniRowColour = 0xFFE8DD;
constexpr uint32_t kMgFrameLineColour = 0xC0C0C0, kMgGripColour = 0xFFFF00FFu, kMgFooterTextColour = 0xFFFFFF;
constexpr int32_t kMgPartyMax = 12;
// Companion and neighbouring windows.
constexpr int32_t kMgMenuWnd = 18, kMgPartySettingWnd = 53, kMgNewPartyWnd = 207, kMgInviteWnd = 208,
                  kMgFriendOptionWnd = 68, kMgBoardWnd = 324, kMgWorldMapWnd = 140, kMgWorldMapRefreshMsg = 60;
constexpr int32_t kMgDragKindPartyRow = 29;
// This marker is put behind the waiting text of a friend whose name is not known yet. OnDraw cuts
// it off before drawing, and OnMenuChosen refuses a row that holds it.
constexpr const char* kMgNameless = "<NAMELESS>";
constexpr uint32_t kMgCompanionFadeAlpha = 128, kMgOpaque = 255;
// Game-mode messages the window sends.
constexpr int32_t kMgModeInvite = 59, kMgModeLeave = 61, kMgModeExpel = 62, kMgModeDeleteFriend = 176, kMgModeReport = 268;

struct MgButtonLook {
    int32_t id;
    int32_t friendsTip, partyTip;
};
// The bar's buttons in order; their pictures are "mesbtn_0<n>" by index + 1.
constexpr MgButtonLook kMgButtons[10] = {
    {UIMessengerGroupWnd::kBoard, 98, 3514},       {UIMessengerGroupWnd::kWhisper, 99, 99},
    {UIMessengerGroupWnd::kUnused, 100, 100},      {UIMessengerGroupWnd::kOptions, 355, 101},
    {UIMessengerGroupWnd::kRemove, 351, 97},       {UIMessengerGroupWnd::kLockPair, 1626, 1626},
    {UIMessengerGroupWnd::kLockPair, 1627, 1627},  {UIMessengerGroupWnd::kCreateParty, 2054, 2054},
    {UIMessengerGroupWnd::kLeaveParty, 2055, 2055}, {UIMessengerGroupWnd::kInvite, 2056, 2056}};
// These are positions in kMgButtons and m_buttons, so they must change together with the table's
// order. Entries 5 and 6 carry the same control id, and only their pointers tell the two lock
// buttons apart.
constexpr size_t kMgUnlockButton = 5, kMgLockButton = 6, kMgCreateButton = 7, kMgLeaveButton = 8, kMgInviteButton = 9;

// The zero in the name is fixed text: index 0 gives "mesbtn_01" and index 9 gives "mesbtn_010".
std::string MgButtonPicture(size_t index, const char* ending) {
    return controls::UIPath(("basic_interface\\mesbtn_0" + std::to_string(index + 1) + ending).c_str());
}

// Null means that no game mode is there; callers use that as their test before touching the world,
// the gauges or a drag.
CGameMode* MgGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// A friend's row takes the name the name dictionary holds now (names come
// later than the list, and change); one the dictionary does not hold yet is
// asked for by the lookup and shows the waiting text meanwhile. A row still
// without a name (or with the waiting text) is marked nameless, which the row
// menu refuses; a fresh name goes back into the friend list. A row already
// marked nameless is not written back: the marker is no name.
void MgRefreshFriendName(CPartyMemberInfo& row) {
    const auto charId = static_cast<uint32_t>(row.charId);
    // The lookup runs only with a game mode and for a filled row; otherwise the row keeps the name
    // it had.
    if (MgGameMode() && row.state != 0) row.charName = GetPlayerName(charId);
    const std::string waiting = MsgStr(581);
    if (row.charName.empty() || row.charName == waiting) {
        // The marked text no longer equals the waiting text, so a later pass without a fresh
        // lookup leaves at the marker check below and does not add the marker twice.
        row.charName = waiting + kMgNameless;
        return;
    }
    if (row.charName.find(kMgNameless) != std::string::npos) return;
    CClientData* data = InstanceCClientData();
    // The name is written back only when the friend list does not hold it yet. This runs for each
    // friend row drawn, so an unconditional write would repeat at every paint.
    if (data && !data->IsFriendName(row.charName)) data->SetFriendName(row.charId, row.charName);
}

void MgSetButtonPictures(UIBitmapButton& button, const std::string& normal, const std::string& over,
                       const std::string& pressed, const std::string& disabled) {
    button.SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button.SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button.SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    // An empty disabled name leaves that picture of the button untouched.
    if (!disabled.empty()) button.SetBitmapName(disabled.c_str(), UIBitmapButton::BITMAP_DISABLED);
}

bool MgOpen(UIWindowMgr& windows, int32_t id) { return windows.GetWindow(id) != nullptr; }

}  // namespace

UIMessengerGroupWnd::UIMessengerGroupWnd() : UIFrameWnd(false) {}

// Makes every control once; later code only moves, enables or repaints them. AddChild takes the
// ownership, and the members keep plain pointers for that later work. Rebuild comes near the end
// because it works on the gauges, icons, scroll bar, title and buttons made before it.
void UIMessengerGroupWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    m_layouts = {RowLayout{5, 5, 34}, RowLayout{4, 1, 27}};
    m_miniButton = MakeMiniButton("", w);
    {
        auto button = std::make_unique<UIBitmapButton>();
        MgSetButtonPictures(*button, controls::UIPath("vessaraparty\\btn_titlebar_maximum_out.bmp"),
                          controls::UIPath("vessaraparty\\btn_titlebar_maximum_over.bmp"),
                          controls::UIPath("vessaraparty\\btn_titlebar_maximum_press.bmp"), "");
        button->Create(button->GetLargestWidth(), button->GetLargestHeight());
        button->Move(w - 28, 3);
        button->SetId(kFullSize);
        m_maxButton = button.get();
        AddChild(std::move(button));
        // Both size buttons share one place in the title bar, so one at most may be enabled; the
        // one that enlarges starts disabled.
        m_maxButton->Enable(false);
    }
    const std::string placeholder = controls::UIPath("vessaraparty\\icon_jobs_4046.bmp");
    // One gauge and one icon are made for each possible row, parked out of sight. Entry i belongs
    // to m_rows[i] and not to the i-th visible line, so scrolling moves them without giving them
    // to another member.
    for (int32_t i = 0; i < kMaxRows; ++i) {
        auto gauge = std::make_unique<UIPcGage>();
        gauge->Create(kMgGaugeW, kMgGaugeH);
        gauge->Move(kMgHidden, kMgHidden);
        m_gauges[static_cast<size_t>(i)] = gauge.get();
        AddChild(std::move(gauge));
        auto icon = std::make_unique<UIJobIconButton>();
        MgSetButtonPictures(*icon, placeholder, placeholder, placeholder, "");
        icon->Create(kMgIconSize, kMgIconSize);
        icon->Move(kMgHidden, kMgHidden);
        icon->SetOffline(0);
        m_jobIcons[static_cast<size_t>(i)] = icon.get();
        AddChild(std::move(icon));
    }
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAtWithSize(w - 15, kMgRowsTop, h - kMgListMargin, UIScrollBar::ORIENT_VERTICAL,
                          UIScrollBar::kDefaultArrowSize, UIScrollBar::kDefaultThickness);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));

    // The tab must be set before the radio buttons are made, as their first state and the tooltips
    // of the bar are taken from it.
    m_tab = kPartyTab;
    for (int32_t tab = 0; tab < 2; ++tab) {
        auto radio = std::make_unique<UIRadioBtn>();
        const char* label = MsgStr(tab == kFriendsTab ? 102 : 103);
        // The friends tab has a fixed width, while the party tab is measured from its label, so it
        // grows with a longer text.
        const int32_t width =
            tab == kFriendsTab ? 48 : GetTextWidth(label, static_cast<int32_t>(std::strlen(label)), 0, 12, false) + 13;
        radio->Create(width, 12);
        radio->SetText(label);
        // The values are 1 and 2, the same numbers SelectTab accepts to name a tab without a
        // button press.
        radio->SetValue(tab + 1);
        radio->Move(tab == kFriendsTab ? 4 : 64, h - 16);
        radio->SetId(kTab);
        radio->SendMsg(nullptr, UIRadioBtn::kMsgSetState, tab == m_tab ? 1 : 0);
        m_tabButtons[static_cast<size_t>(tab)] = radio.get();
        AddChild(std::move(radio));
    }
    auto title = std::make_unique<UIStaticText>();
    title->Create(w - 57, 15);
    title->Move(16, 2);
    m_titleText = title.get();
    AddChild(std::move(title));
    m_closeButton = MakeCloseButton("Alt+Z", w);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto button = std::make_unique<UIBitmapButton>();
        // Buttons 0 and 2 start with the disabled picture in all their states. Button 0 gets its
        // pictures again from UpdateBoardButton whenever the rows are rebuilt; button 2 stays as
        // it is here.
        const bool disabled = i == 0 || i == 2;
        if (disabled) {
            const std::string off = MgButtonPicture(i, "_disable.bmp");
            MgSetButtonPictures(*button, off, off, off, off);
        } else {
            MgSetButtonPictures(*button, MgButtonPicture(i, ".bmp"), MgButtonPicture(i, "_a.bmp"), MgButtonPicture(i, "_b.bmp"),
                              "");
        }
        button->Create(button->GetLargestWidth(), button->GetLargestHeight());
        // The buttons stand 26 pixels apart, so button 3 is at 5 + 78 = 83. Relayout and
        // PlaceBarButtons later set the places of the lock, create, leave and invite buttons.
        button->Move(5 + 26 * static_cast<int32_t>(i), h - kMgBarOffset);
        button->SetId(static_cast<uint32_t>(kMgButtons[i].id));
        button->SetToolTip(MsgStr(m_tab == kFriendsTab ? kMgButtons[i].friendsTip : kMgButtons[i].partyTip));
        m_buttons[i] = button.get();
        AddChild(std::move(button));
        // Disabled buttons are hidden; the board button comes back in the party tab.
        if (i == 2) m_buttons[i]->Enable(false);
    }
    auto grip = std::make_unique<UIResizer>();
    grip->Create(16, 16);
    grip->Move(w - 15, h - 15);
    grip->SetDirection(UIResizer::DIR_RIGHT_BOTTOM);
    grip->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    grip->SetColors(kMgGripColour, kMgGripColour);
    m_resizer = grip.get();
    AddChild(std::move(grip));
    Rebuild();
    PlaceBarButtons();
}

void UIMessengerGroupWnd::TakeLayoutRecord(LayoutRecord* record) {
    // The pointer is kept, because StoreInfo writes the window's final state into the same record;
    // the record must outlive that call. A null record leaves the window as it is.
    m_record = record;
    if (!m_record) return;
    m_record->Check(ScreenLayoutContext());
    const int32_t* mode = m_record->Field("SIZEMODE");
    // The layout table holds the full and the compact layout only: a saved
    // mode of 2, which the record's check lets through, would read past it
    // and is taken as the full layout.
    m_layoutMode = mode && *mode == kCompactLayout ? kCompactLayout : kFullLayout;
    m_maxButton->Enable(m_layoutMode == kCompactLayout);
    m_miniButton->Enable(m_layoutMode == kFullLayout);
    // The layout mode has to be set before this message, since Relayout takes the width, the least
    // height and the row height from it. The saved width is passed along but replaced by the
    // layout's own.
    SendMsg(this, kResizeMsg, UIResizer::DIR_RIGHT_BOTTOM, m_record->W(), m_record->H());
    Move(m_record->X(), m_record->Y());
}

void UIMessengerGroupWnd::StoreInfo() {
    // Without a record there is nowhere to save to. The two named fields are written only if the
    // record has them.
    if (!m_record) return;
    m_record->W() = m_w;
    m_record->H() = m_h;
    m_record->X() = m_x;
    m_record->Y() = m_y;
    if (int32_t* radio = m_record->Field("RADIO")) *radio = m_tab;
    if (int32_t* mode = m_record->Field("SIZEMODE")) *mode = m_layoutMode;
}

// ---- Rows ----

void UIMessengerGroupWnd::Rebuild() {
    m_rows.clear();
    // All gauges are parked first, so a member who has left does not leave a gauge behind.
    // PlaceGauges, reached through UpdateScrollBar below, brings back the ones that are needed.
    for (UIPcGage* gauge : m_gauges)
        if (gauge) gauge->Move(kMgHidden, kMgHidden);
    const CClientData* data = InstanceCClientData();
    const bool party = m_tab == kPartyTab;
    if (data) {
        const int32_t count = party ? data->GetPartyMemberCount() : data->GetFriendCount();
        // One HP gauge and job icon stand for each row index: rows past them
        // (a list longer than the server's forty friends or its party) would
        // reach beyond them, so the list stops there.
        for (int32_t i = 0; i < count && static_cast<int32_t>(m_rows.size()) < kMaxRows; ++i) {
            const CPartyMemberInfo row = party ? data->GetPartyMemberAt(i) : data->GetFriendAt(i);
            // Records with state 0 are empty and skipped, so there can be fewer rows than the
            // count says: five entries with one empty give four rows. The limit in the loop counts
            // kept rows for the same reason.
            if (row.state != 0) m_rows.push_back(row);
        }
    }
    // The row height must be right before UpdateScrollBar runs, because the gauges are placed with
    // it.
    m_rowHeight = party ? m_layouts[static_cast<size_t>(m_layoutMode)].rowHeight : kFriendRowHeight;
    // The selection follows its member to the row it now stands in.
    m_selected = -1;
    // Both ids have to match. If the member is not in the list, the index stays -1 but the ids are
    // kept, so the selection returns when a later rebuild finds the member again.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_selectedAid != 0 && m_rows[i].accountId == m_selectedAid && m_rows[i].charId == m_selectedCharId)
            m_selected = static_cast<int32_t>(i);
    // The first icon stands for all of them, since they are made in one loop; the check keeps this
    // block away from a window without its controls.
    if (party && MgGameMode() && m_jobIcons[0]) {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const CPartyMemberInfo& row = m_rows[i];
            UIJobIconButton* icon = m_jobIcons[i];
            // Only a member who is online gets a new gauge value, and only if MemberHp has one;
            // otherwise the gauge keeps its old numbers. An offline member's icon is switched to
            // its offline state.
            if (row.state != 0 && row.offline == 0) {
                int32_t current = 0, maximum = 0;
                if (miniparty::MemberHp(row, current, maximum)) m_gauges[i]->SetValue(current, maximum);
                icon->SetOffline(0);
            } else {
                icon->SetOffline(1);
            }
            const std::string path = miniparty::JobIconPath(row.jobId, miniparty::DrawsDead(row));
            MgSetButtonPictures(*icon, path, path, path, "");
            icon->Invalidate();
        }
    }
    UpdateScrollBar();
    Invalidate();
    UpdateTitle();
    // An open world map window is told to refresh as well, whichever tab is shown.
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* map = windows->GetWindow(kMgWorldMapWnd)) map->SendMsg(this, kMgWorldMapRefreshMsg);
    UpdateBoardButton();
    if (m_buttons[kMgCreateButton]) PlaceBarButtons();
}

// An index outside the rows gives an empty record instead of reading past the list. Callers test
// its state for 0.
CPartyMemberInfo UIMessengerGroupWnd::GetRowAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_rows.size())) return {};
    return m_rows[static_cast<size_t>(index)];
}

void UIMessengerGroupWnd::Select(int32_t index) {
    const CPartyMemberInfo row = GetRowAt(index);
    // An index outside the rows becomes -1 and clears both ids, so the next rebuild cannot bring
    // the old selection back.
    m_selected = row.state != 0 || (index >= 0 && index < static_cast<int32_t>(m_rows.size())) ? index : -1;
    m_selectedAid = m_selected >= 0 ? row.accountId : 0;
    m_selectedCharId = m_selected >= 0 ? row.charId : 0;
}

// This does more than test: a hit selects the row, and a miss at any point clears the selection.
// Callers that compare the old and new index do so to know whether to repaint.
CPartyMemberInfo UIMessengerGroupWnd::HitTestRow(int32_t x, int32_t y) {
    if (x < 2 || x > m_w - 2) {
        Select(-1);
        return {};
    }
    if (y > 16 && y < m_visibleRows * m_rowHeight + kMgRowsTop && m_rowHeight > 0) {
        // The line under the pointer is counted from the first row shown. With rows 34 high and
        // m_firstRow at 2, a y of 90 gives 73 / 34 = 2, and so row 4. The test for a positive
        // height guards this division.
        const int32_t index = (y - kMgRowsTop) / m_rowHeight + m_firstRow;
        if (index < static_cast<int32_t>(m_rows.size())) {
            Select(index);
            return m_rows[static_cast<size_t>(index)];
        }
    }
    Select(-1);
    return {};
}

// Searches by the two ids and not by the index, and returns a copy. Callers can therefore go on
// using it after a question box, even if the rows were rebuilt meanwhile.
CPartyMemberInfo UIMessengerGroupWnd::SelectedMember() const {
    if (m_selected < 0) return {};
    for (const CPartyMemberInfo& row : m_rows)
        if (row.accountId == m_selectedAid && row.charId == m_selectedCharId) return row;
    return {};
}

bool UIMessengerGroupWnd::IsOwnRow(const CPartyMemberInfo& row) const {
    const CClientData* data = InstanceCClientData();
    // The own row is recognised by the character name, not by the ids. Without client data no row
    // counts as the player's own.
    return data && row.state != 0 && row.charName == data->GetCharName();
}

std::string UIMessengerGroupWnd::PartyNameText(const CPartyMemberInfo& row) const {
    const CClientData* data = InstanceCClientData();
    // The map is added only for a member who is online and whose map is known. Without client data
    // the raw map name is used in place of the display name.
    if (row.mapName.empty() || row.offline != 0) return row.charName;
    return row.charName + "(" + (data ? data->GetMapDisplayName(row.mapName) : row.mapName) + ")";
}

std::string UIMessengerGroupWnd::RowText(const CPartyMemberInfo& row) const {
    if (m_tab == kFriendsTab) return row.charName.empty() ? std::string(MsgStr(581)) : row.charName;
    return "Lv." + std::to_string(row.baseLevel) + " " + PartyNameText(row);
}

void UIMessengerGroupWnd::UpdateTitle() {
    const CClientData* data = InstanceCClientData();
    char buffer[64] = {};
    if (m_tab == kPartyTab) {
        // The text is cut to the 64-byte buffer, so a very long party name loses its end but the
        // title stays properly closed. The friends title gives the rows and the limit, as in "(7/"
        // followed by kMaxRows.
        if (!data || data->m_partyName.empty())
            std::snprintf(buffer, sizeof buffer, "%s", MsgStr(103));
        else
            std::snprintf(buffer, sizeof buffer, "%s(%s)", MsgStr(103), data->m_partyName.c_str());
    } else {
        std::snprintf(buffer, sizeof buffer, "%s(%d/%d)", MsgStr(102), static_cast<int>(m_rows.size()), kMaxRows);
    }
    m_title = buffer;
    if (m_titleText) m_titleText->SetTextEllipsis(buffer);
}

void UIMessengerGroupWnd::UpdateBoardButton() {
    UIBitmapButton* board = m_buttons[0];
    if (!board) return;
    // The same button serves both tabs: in the party tab it gets its own pictures and works, in
    // the friends tab it shows the disabled picture and cannot be pressed. Its tooltip changes
    // here too, which is why SelectTab leaves it out.
    if (m_tab == kPartyTab) {
        MgSetButtonPictures(*board, controls::UIPath("basic_interface\\mesbtn_partymaster_01.bmp"),
                          controls::UIPath("basic_interface\\mesbtn_partymaster_01_a.bmp"),
                          controls::UIPath("basic_interface\\mesbtn_partymaster_01_b.bmp"), "");
        board->SetToolTip(MsgStr(3514));
        board->Enable(true);
    } else {
        const std::string off = controls::UIPath("basic_interface\\mesbtn_01_disable.bmp");
        MgSetButtonPictures(*board, off, off, off, off);
        board->SetToolTip(MsgStr(98));
        board->Enable(false);
    }
}

// ---- Scrolling and gauges ----

void UIMessengerGroupWnd::UpdateScrollBar() {
    const int32_t rows = static_cast<int32_t>(m_rows.size());
    // Rounds up to whole lines: 7 rows in 2 columns make 4 lines. With 3 lines visible the first
    // line can then be 0 or 1, and the window counts as scrollable.
    const int32_t lines = (rows + m_columns - 1) / m_columns;
    const int32_t most = std::max(lines - m_visibleRows, 0);
    m_scrollable = most > 0 ? 1 : 0;
    if (m_scrollable) {
        if (m_scrollBar) m_scrollBar->SetRange(most, m_visibleRows, lines);
        // The clamp lets Scroll and the page messages ask for any line, even a negative one. The
        // range is set before the position so that the bar gets a position that fits it.
        m_firstRow = std::clamp(m_firstRow, 0, lines - m_visibleRows);
        if (m_scrollBar) m_scrollBar->SetPos(m_firstRow);
    } else {
        m_firstRow = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, m_visibleRows, lines);
    }
    if (m_scrollBar) m_scrollBar->Invalidate();
    // The gauges are controls and do not move with the painted rows, so they have to be placed
    // again whenever the first line may have changed.
    PlaceGauges();
}

// Puts the gauge of each visible party member under its row and parks the others. A gauge shows
// only for a member who is online and has an actor in the world; the player's own actor is taken
// directly, others are found by account id.
void UIMessengerGroupWnd::PlaceGauges() {
    CGameMode* mode = MgGameMode();
    if (m_tab != kPartyTab || !mode) return;
    auto hide = [](UIPcGage* gauge) {
        if (gauge->GetX() != kMgHidden) gauge->Move(kMgHidden, kMgHidden);
    };
    int32_t shown = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        UIPcGage* gauge = m_gauges[i];
        // Rows above the first visible line are parked and not counted in shown, so the line of
        // each later gauge is counted from the top of the list.
        if (static_cast<int32_t>(i) < m_firstRow * m_columns) {
            hide(gauge);
            continue;
        }
        const CPartyMemberInfo& row = m_rows[i];
        if (row.state != 0) {
            CGameActor* actor = nullptr;
            if (mode->m_world) {
                if (miniparty::IsPlayer(row))
                    actor = reinterpret_cast<CGameActor*>(mode->m_world->m_player);
                else if (CGameActor* other = mode->m_world->GetGameActorByAID(static_cast<uint32_t>(row.accountId));
                         other && other->m_objectType == 0)
                    actor = other;
            }
            // The gauge sits at 76 percent of the row height. With rows 34 high and one column,
            // the second visible row gets 25 + 34 + 17 = 76.
            gauge->Move(kMgGaugeX, static_cast<int32_t>(static_cast<float>(m_rowHeight) * 0.76f) +
                                     (shown / m_columns) * m_rowHeight + kMgRowsTop);
            if (!actor || row.offline != 0)
                hide(gauge);
            else
                gauge->SetBackgroundColor(0x444444);
        }
        ++shown;
        // The gauge was already moved to a line below the list, so it is parked again here. The
        // loop goes on, since gauges further down may still stand at an earlier place.
        if (shown > m_visibleRows * m_columns) hide(gauge);
    }
}

int32_t UIMessengerGroupWnd::Scroll(int32_t newFirst) {
    const int32_t old = m_firstRow;
    m_firstRow = newFirst;
    if (m_firstRow != old) {
        UpdateScrollBar();
        Invalidate();
    }
    return m_firstRow - old;
}

void UIMessengerGroupWnd::OnWheel(int32_t delta) {
    if (!m_scrollable) return;
    // One notch moves three lines, or one less than the visible lines when fewer than four fit, so
    // that a line seen before stays in view.
    const int32_t step = m_visibleRows < 4 ? m_visibleRows - 1 : 3;
    SendMsg(this, kScrollMsg, delta < 0 ? step : -step);
}

// ---- Layout ----

void UIMessengerGroupWnd::Relayout(int32_t w, int32_t h) {
    if (m_layoutMode == kCompactLayout) {
        w = kCompactWidth;
        h = std::max(h, kCompactHeight);
    } else {
        w = kFullWidth;
        h = std::max(h, kFullHeight);
    }
    m_rowHeight = m_tab == kFriendsTab ? kFriendRowHeight : m_layouts[static_cast<size_t>(m_layoutMode)].rowHeight;
    // The cap on the number of rows comes first, then the height is cut to whole rows. With rows
    // 34 high, a height of 300 leaves 242 for the list; 242 % 34 is 4, so the window becomes 296
    // high with 7 rows.
    if ((h - kMgListMargin) / m_rowHeight > kMaxVisibleRows) h = m_rowHeight * kMaxVisibleRows + kMgListMargin;
    h -= (h - kMgListMargin) % m_rowHeight;
    if (w != m_w || h != m_h) {
        // A real change of size takes the list back to its top, while a relayout at the same size
        // keeps the scroll place.
        m_firstRow = 0;
        Resize(w, h);
    }
    const int32_t length = m_h - kMgListMargin;
    const bool fixedRows = g_serviceType == 10 || g_serviceType == 12 || g_serviceType == 15 || g_serviceType == 18;
    // The friends tab mostly counts its lines differently. At height 298 with rows 20 high the
    // first formula gives 118 / 20 + 5 = 10 lines, where the plain one gives 240 / 20 = 12. The
    // service types listed above use the plain one in both tabs.
    m_visibleRows = m_tab == kFriendsTab && !fixedRows ? (m_h - 180) / m_rowHeight + 5 : length / m_rowHeight;
    if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
    if (m_scrollBar) {
        m_scrollBar->Move(m_w - 15, kMgRowsTop);
        m_scrollBar->Resize(m_scrollBar->GetWidth(), length);
    }
    if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
    m_miniButton->Move(m_w - 28, 3);
    m_maxButton->Move(m_w - 28, 3);
    m_maxButton->Enable(m_layoutMode == kCompactLayout);
    m_miniButton->Enable(m_layoutMode == kFullLayout);
    m_tabButtons[0]->Move(4, m_h - 16);
    m_tabButtons[1]->Move(64, m_h - 16);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const auto n = static_cast<int32_t>(i);
        // The two lock buttons share one place, so the buttons behind them move up by one: button
        // 7 stands at 5 + 26 * 6 = 161, the place PlaceBarButtons uses too.
        m_buttons[i]->Move(5 + 26 * (i < 7 ? n : n - 1), m_h - kMgBarOffset);
    }
    // While locked, the button that unlocks is shown, and the other way round. 135 is the place of
    // button 5, which the loop above has just given to only one of the pair.
    m_buttons[s_locked ? kMgUnlockButton : kMgLockButton]->Move(135, m_h - kMgBarOffset);
    m_buttons[s_locked ? kMgLockButton : kMgUnlockButton]->Move(kMgHidden, kMgHidden);
    if (m_titleText) {
        m_titleText->Resize(m_w - 57, 12);
        m_titleText->Move(16, 3);
    }
    UpdateTitle();
    // This needs the new m_visibleRows, and PlaceBarButtons must come after the loop above, which
    // has put the create, leave and invite buttons side by side whatever the party state.
    UpdateScrollBar();
    PlaceBarButtons();
    // A resize glues the tab's settings window only; the invitation window
    // follows the window as it is dragged.
    GlueWindow(SettingsWindow());
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// Create and invite share the place at 161: outside a party only create is shown, inside one
// invite and leave are. OnDraw calls this as well, so the bar follows a change of party at the
// next paint.
void UIMessengerGroupWnd::PlaceBarButtons() {
    const CClientData* data = InstanceCClientData();
    const bool inParty = data && data->GetPartyMemberCount() != 0;
    const int32_t y = m_h - kMgBarOffset;
    if (m_tab == kPartyTab && inParty) {
        m_buttons[kMgInviteButton]->Move(161, y);
        m_buttons[kMgLeaveButton]->Move(187, y);
        m_buttons[kMgCreateButton]->Move(kMgHidden, kMgHidden);
    } else if (m_tab == kPartyTab) {
        m_buttons[kMgCreateButton]->Move(161, y);
        m_buttons[kMgLeaveButton]->Move(kMgHidden, kMgHidden);
        m_buttons[kMgInviteButton]->Move(kMgHidden, kMgHidden);
    } else {
        for (size_t i : {kMgCreateButton, kMgLeaveButton, kMgInviteButton}) m_buttons[i]->Move(kMgHidden, kMgHidden);
    }
}

UIWindow* UIMessengerGroupWnd::SettingsWindow() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return nullptr;
    if (m_tab == kFriendsTab) return windows->GetWindow(kMgFriendOptionWnd);
    // In the party tab the settings window is looked for first and the new-party window only when
    // it is not open.
    if (UIWindow* settings = windows->GetWindow(kMgPartySettingWnd)) return settings;
    return windows->GetWindow(kMgNewPartyWnd);
}

// The settings window of the tab goes before the invitation window, which counts only in the party
// tab. Null means that no window has to follow this one.
UIWindow* UIMessengerGroupWnd::CompanionWindow() const {
    if (UIWindow* settings = SettingsWindow()) return settings;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && m_tab == kPartyTab ? windows->GetWindow(kMgInviteWnd) : nullptr;
}

void UIMessengerGroupWnd::GlueCompanion(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // An id of 0 stands for whichever companion is open now. A window that is not open gives null,
    // which GlueWindow ignores, so callers need not check.
    GlueWindow(id != 0 ? (windows ? windows->GetWindow(id) : nullptr) : CompanionWindow());
}

void UIMessengerGroupWnd::GlueWindow(UIWindow* window) {
    if (!window) return;
    int32_t x = 0, y = 0;
    GetScreenPos(x, y);
    // The companion is placed two pixels right of this window, level with its top.
    window->Move(x + m_w + 2, y);
}

void UIMessengerGroupWnd::SelectTab(UIWindow* sender, intptr_t value) {
    // A value of 1 or 2 picks the tab's button itself, so a tab can be chosen without a press.
    // With any other value the sender decides, and a sender that is neither tab button changes
    // nothing.
    if (value == 1 || value == 2) sender = m_tabButtons[static_cast<size_t>(value - 1)];
    const int32_t tab = sender == m_tabButtons[0] ? kFriendsTab : sender == m_tabButtons[1] ? kPartyTab : -1;
    if (tab < 0) return;
    for (UIRadioBtn* radio : m_tabButtons) {
        radio->Invalidate();
        radio->SendMsg(this, UIRadioBtn::kMsgSetState, radio == sender ? 1 : 0);
    }
    const bool changed = tab != m_tab;
    m_tab = tab;
    // Apart from the board button, these are the two whose tooltips differ between the tabs.
    for (size_t i : {size_t{3}, size_t{4}})
        m_buttons[i]->SetToolTip(MsgStr(m_tab == kFriendsTab ? kMgButtons[i].friendsTip : kMgButtons[i].partyTip));
    // The rows are rebuilt before the resize below, which runs Relayout with the current size.
    // That second step is needed because the tabs may differ in row height, so the height has to
    // be snapped again.
    if (changed) Rebuild();
    SendMsg(this, kResizeMsg, UIResizer::DIR_RIGHT_BOTTOM, m_w, m_h);
}

// ---- Messages and commands ----

intptr_t UIMessengerGroupWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg: return OnCommand(sender, static_cast<int32_t>(wparam), lparam, x, y);
        case kScrollMsg: return Scroll(m_firstRow + static_cast<int32_t>(wparam));
        case kPageUpMsg: return Scroll(m_firstRow - m_visibleRows + 1);
        case kPageDownMsg: return Scroll(m_firstRow + m_visibleRows - 1);
        case kResizeMsg:
            // In this message lparam holds the width and x the height.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) Relayout(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case kRefreshMsg: Rebuild(); return 0;
        case kLayoutRecordMsg: TakeLayoutRecord(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case kMenuChosenMsg: OnMenuChosen(static_cast<int32_t>(wparam)); return 0;
        case kMenuMsg: ShowMenu(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

intptr_t UIMessengerGroupWnd::OnHpUpdate(int32_t accountId, int32_t current, int32_t maximum) {
    if (m_tab != kPartyTab || !MgGameMode()) return 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CPartyMemberInfo& row = m_rows[i];
        if (row.state == 0 || row.offline != 0 || row.accountId != accountId) continue;
        const CClientData* data = InstanceCClientData();
        // For the player's own row the numbers in the message are replaced by those in the client
        // data.
        if (miniparty::IsPlayer(row) && data) {
            current = data->m_hp;
            maximum = data->m_maxHp;
        }
        int32_t now = 0, most = 0;
        // MemberHp serves only as a test here; the numbers it fetches are not used, and the gauge
        // gets the ones from the message. The gauges are then placed again, as the member's actor
        // may have appeared or gone.
        if (miniparty::MemberHp(row, now, most)) m_gauges[i]->SetValue(current, maximum);
        PlaceGauges();
        Invalidate();
        return 1;
    }
    return 0;
}

// Handles commands in two steps. The first switch holds those that work at any time: HP news,
// closing, the size buttons, the tabs, the board and the lock itself. The party and friend actions
// in the second switch are reached only while unlocked and with a window manager.
intptr_t UIMessengerGroupWnd::OnCommand(UIWindow* sender, int32_t control, intptr_t lparam, intptr_t x, intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    switch (control) {
        case kHpUpdate:
            return OnHpUpdate(static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
        case kClose:
            if (windows) windows->DeleteWindow(kOpenerId);
            return 0;
        case kCompact:
            // The mode is changed before the message is sent, because Relayout chooses its
            // measures by it.
            m_layoutMode = kCompactLayout;
            m_maxButton->Enable(true);
            m_miniButton->Enable(false);
            SendMsg(this, kResizeMsg, UIResizer::DIR_RIGHT_BOTTOM, kCompactWidth, kCompactHeight);
            return 0;
        case kFullSize:
            m_layoutMode = kFullLayout;
            m_maxButton->Enable(false);
            m_miniButton->Enable(true);
            SendMsg(this, kResizeMsg, UIResizer::DIR_RIGHT_BOTTOM, kFullWidth, kFullHeight);
            return 0;
        case kTab: SelectTab(sender, lparam); return 0;
        case kBoard:
            if (!windows) return 0;
            if (MgOpen(*windows, kMgBoardWnd))
                windows->DeleteWindow(kMgBoardWnd);
            else
                windows->MakeWindow(kMgBoardWnd);
            return 0;
        case kLockPair: {
            // The two lock buttons send the same id, so the sender decides what happens; a command
            // from elsewhere is dropped.
            if (sender != m_buttons[kMgUnlockButton] && sender != m_buttons[kMgLockButton]) return 0;
            const bool unlock = sender == m_buttons[kMgUnlockButton];
            s_locked = unlock ? 0 : 1;
            UIBitmapButton* other = m_buttons[unlock ? kMgLockButton : kMgUnlockButton];
            // The other button must take over the place before the pressed one is parked; in the
            // reverse order it would be sent to the hidden spot as well.
            other->Move(sender->GetX(), sender->GetY());
            sender->Move(kMgHidden, kMgHidden);
            Invalidate();
            return 0;
        }
        default: break;
    }
    // The party and friend actions wait while the messenger is locked.
    if (s_locked || !windows) return 0;
    const bool inParty = data && data->GetPartyMemberCount() != 0;
    switch (control) {
        case kWhisper: miniparty::WhisperTo(SelectedMember()); return 0;
        case kOptions: {
            // The settings and invitation windows are both glued to the right side of this one, so
            // the invitation window is closed before a settings window can open there.
            if (MgOpen(*windows, kMgInviteWnd)) windows->DeleteWindow(kMgInviteWnd);
            const int32_t own = m_tab == kPartyTab ? kMgPartySettingWnd : kMgFriendOptionWnd;
            const int32_t other = m_tab == kPartyTab ? kMgFriendOptionWnd : kMgPartySettingWnd;
            // The button toggles the window of the current tab. The party settings open only for a
            // player in a party, the friend options at any time. The other tab's window is closed
            // in either case.
            if (MgOpen(*windows, own))
                windows->DeleteWindow(own);
            else if (m_tab == kFriendsTab || inParty)
                windows->MakeWindow(own);
            if (MgOpen(*windows, other)) windows->DeleteWindow(other);
            GlueCompanion(own);
            return 0;
        }
        case kRemove: {
            const CPartyMemberInfo row = SelectedMember();
            if (row.state == 0) return 0;
            if (m_tab == kPartyTab) {
                // The player's own row is turned away before the question is asked. The name goes
                // out as a pointer into the local copy, so it is valid only while the call runs.
                if (IsOwnRow(row) || !miniparty::Ask(363)) return 0;
                miniparty::SendGameMsg(kMgModeExpel, reinterpret_cast<intptr_t>(row.charName.c_str()));
            } else if (miniparty::Ask(356)) {
                miniparty::SendGameMsg(kMgModeDeleteFriend, row.accountId, row.charId);
            }
            return 0;
        }
        case kLeave: {
            const CPartyMemberInfo row = SelectedMember();
            // The menu's way of leaving needs the player's own row to be selected; kLeaveParty
            // below, the bar's button, asks the same question without looking at the selection.
            if (row.state != 0 && IsOwnRow(row) && miniparty::Ask(357)) miniparty::SendGameMsg(kMgModeLeave);
            return 0;
        }
        case kCreateParty: {
            if (MgOpen(*windows, kMgFriendOptionWnd)) windows->DeleteWindow(kMgFriendOptionWnd);
            // If the party settings are open, this press only closes them. The new-party window is
            // made only outside a party and in the party tab.
            if (MgOpen(*windows, kMgPartySettingWnd)) {
                windows->DeleteWindow(kMgPartySettingWnd);
                return 0;
            }
            if (inParty || m_tab != kPartyTab) return 0;
            windows->MakeWindow(kMgNewPartyWnd);
            GlueCompanion(kMgNewPartyWnd);
            return 0;
        }
        case kLeaveParty:
            if (!miniparty::Ask(357)) return 0;
            miniparty::SendGameMsg(kMgModeLeave);
            if (MgOpen(*windows, kMgInviteWnd)) windows->DeleteWindow(kMgInviteWnd);
            return 0;
        case kInvite:
            for (int32_t id : {kMgFriendOptionWnd, kMgPartySettingWnd})
                if (MgOpen(*windows, id)) windows->DeleteWindow(id);
            // An open invitation window is closed whatever the party state. Opening one needs a
            // nonzero m_partyValue, which ShowMenu takes as the sign of the leader; otherwise a
            // message box appears.
            if (MgOpen(*windows, kMgInviteWnd)) {
                windows->DeleteWindow(kMgInviteWnd);
            } else if (data && data->m_partyValue != 0) {
                windows->MakeWindow(kMgInviteWnd);
            } else {
                windows->ShowModalMessageBox(MsgStr(2070), 4, 1, 0, 0, loginwindows::kBoxTitle, 280, 120, 0);
                return 0;
            }
            if (m_tab == kPartyTab) GlueCompanion(kMgInviteWnd);
            return 0;
        default: return 0;
    }
}

// ---- The row menu ----

void UIMessengerGroupWnd::ShowMenu() {
    // m_menu pairs each text with its action. The menu answers with an entry number, so the list
    // must stay unchanged until OnMenuChosen has read it.
    m_menu.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->GetWindow(kMgMenuWnd)) windows->DeleteWindow(kMgMenuWnd);
    const CClientData* data = InstanceCClientData();
    const bool leader = data && data->m_partyValue != 0;
    if (m_selected >= 0) {
        const CPartyMemberInfo row = SelectedMember();
        if (m_tab == kPartyTab && row.state != 0) {
            m_menu.emplace_back(MsgStr(2808), kActReport);
            if (IsOwnRow(row)) {
                m_menu.emplace_back(MsgStr(96), kActLeave);
            } else {
                m_menu.emplace_back(MsgStr(360), kActWhisper);
                if (leader) {
                    m_menu.emplace_back(MsgStr(97), kActExpel);
                    m_menu.emplace_back(MsgStr(1532), kActHandOver);
                }
            }
            // The entries for the small party windows are offered for an online member only, the
            // player's own row included.
            if (row.offline == 0) {
                m_menu.emplace_back(MsgStr(3101), kActOpenMini);
                m_menu.emplace_back(MsgStr(3102), kActCloseMini);
            }
        } else if (m_tab == kFriendsTab) {
            m_menu.emplace_back(MsgStr(360), kActWhisper);
            m_menu.emplace_back(MsgStr(2808), kActReport);
            m_menu.emplace_back(MsgStr(351), kActDeleteFriend);
            // A friend can be invited only if he is online, the player leads a party and no party
            // member has that name. The leader test also guarantees that data is not null here.
            if (row.state != 0 && row.offline == 0 && leader && data->GetPartyMemberByName(row.charName).state == 0)
                m_menu.emplace_back(FormatMsg(MsgStr(1330), row.charName.c_str()), kActInvite);
        }
    }
    if (!m_menu.empty()) miniparty::ShowMenu(m_menu, kWindowId, 0);
}

void UIMessengerGroupWnd::OnMenuChosen(int32_t entry) {
    // The entry number comes in by message, so it is checked against the menu kept from ShowMenu
    // before it is used as an index.
    if (m_menu.empty() || entry < 0 || entry >= static_cast<int32_t>(m_menu.size())) return;
    const CPartyMemberInfo row = SelectedMember();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The name check comes before the actions because several of them send the name, and the
    // waiting text is no name.
    if (row.charName.find(kMgNameless) != std::string::npos) {
        if (windows) windows->ShowModalMessageBox(MsgStr(3041), 0, 1, 0, 0, loginwindows::kBoxTitle, 280, 120, 0);
        return;
    }
    if (row.state == 0) return;
    const CClientData* data = InstanceCClientData();
    switch (m_menu[static_cast<size_t>(entry)].second) {
        // Both entries use the bar's remove command, which chooses between expelling and deleting
        // a friend by the tab, asks the question and respects the lock.
        case kActExpel:
        case kActDeleteFriend: SendMsg(this, kCommandMsg, kRemove); return;
        case kActInvite: miniparty::SendGameMsg(kMgModeInvite, reinterpret_cast<intptr_t>(row.charName.c_str())); return;
        case kActWhisper: SendMsg(this, kCommandMsg, kWhisper); return;
        case kActLeave: SendMsg(this, kCommandMsg, kLeave); return;
        case kActReport: miniparty::SendGameMsg(kMgModeReport, reinterpret_cast<intptr_t>(row.charName.c_str())); return;
        case kActOpenMini:
            // A new small window is opened only if the member has none, which the slot's flag of 0
            // shows.
            if (windows && data && data->GetMiniPartySlot(row.accountId).flag == 0)
                OpenMiniPartyWnd(windows->GetFreeMiniPartySlot(), row);
            return;
        case kActCloseMini:
            if (windows) windows->RemoveMiniPartyWnd(row.accountId);
            return;
        case kActHandOver: miniparty::HandOverTo(row); return;
        default: return;
    }
}

void UIMessengerGroupWnd::OpenMiniPartyWnd(int32_t slot, const CPartyMemberInfo& member) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || member.state == 0) return;
    auto window = std::make_unique<UIMiniPartyWnd>();
    // The plain pointer is taken before the window manager becomes the owner, since the member
    // record is sent after the move. The slot is then noted in the client data, where OnDraw and
    // the menu look for it.
    UIMiniPartyWnd* raw = window.get();
    raw->Create(UIMiniPartyWnd::kWidth, UIMiniPartyWnd::kHeight);
    raw->SetSlot(slot);
    windows->AddMiniPartyWnd(std::move(window));
    raw->SendMsg(this, UIMiniPartyWnd::MSG_MEMBER_RECORD, reinterpret_cast<intptr_t>(&member));
    if (CClientData* data = InstanceCClientData()) data->AddMiniPartySlot(member.accountId, slot);
    Invalidate();
}

// ---- Mouse ----

void UIMessengerGroupWnd::StartDrag(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CGameMode* mode = MgGameMode();
    const CPartyMemberInfo row = GetRowAt(m_selected);
    if (!windows || !mode || m_tab != kPartyTab || s_locked || windows->HasMiniPartyWnd(row.accountId)) return;
    mode->SetDragSource(kMgDragKindPartyRow, m_selected);
    if (windows->IsDraggingPartyWnd()) return;
    auto drag = std::make_unique<UIDragMiniPartyWnd>();
    UIDragMiniPartyWnd* raw = drag.get();
    raw->Create(m_w, m_rowHeight);
    // The message carries the address of a local copy, which is gone when this method returns.
    raw->SendMsg(this, UIMiniPartyWnd::MSG_MEMBER_RECORD, reinterpret_cast<intptr_t>(&row));
    // The copy is made far outside the screen, so it does not show before it is moved to the
    // pointer.
    raw->Move(-1000, -1000);
    raw->SetRowIndex(m_selected);
    raw->SetLayoutMode(m_layoutMode);
    raw->SetGrab(x, y - ((m_selected - m_columns * m_firstRow) / m_columns) * m_rowHeight - kMgRowsTop);
    if (UIPcGage* gauge = raw->GetGauge()) {
        gauge->Move(kMgGaugeX, static_cast<int32_t>(static_cast<float>(m_rowHeight) * 0.76f));
        int32_t current = 0, maximum = 0;
        if (miniparty::MemberHp(row, current, maximum)) {
            UIPcGage* own = m_gauges[static_cast<size_t>(m_selected)];
            // The values are copied from the list's gauge, so both show the same HP. MemberHp is
            // only asked whether there is a value at all; if not, the copy loses its gauge.
            gauge->SetValue(own->GetValue(), own->GetMaximum());
        } else {
            raw->RemoveGauge();
        }
    }
    windows->SetDraggedPartyWnd(std::move(drag));
}

void UIMessengerGroupWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press in the title bar belongs to the frame, and the companion window is made half
    // transparent until OnLBtnUp restores it.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        if (UIWindow* companion = CompanionWindow()) companion->StartFade(kMgCompanionFadeAlpha);
        return;
    }
    const int32_t before = m_selected;
    const CPartyMemberInfo row = HitTestRow(x, y);
    if (m_selected != before) Invalidate();
    CGameMode* mode = MgGameMode();
    // An offline member can be selected by a click but is neither a target nor something to drag.
    if (row.state == 0 || row.offline != 0 || !mode) return;
    // The game mode's click rules: a skill waiting for a target is used on
    // the member clicked; the lock does not stop it, only the drag.
    mode->ActOnActorId(static_cast<uint32_t>(row.accountId));
    StartDrag(x, y);
}

void UIMessengerGroupWnd::OnLBtnDblClk(int32_t, int32_t) {
    // The command whispers to the selected member, so it relies on the row selected by a click
    // before.
    if (!s_locked) SendMsg(this, kCommandMsg, kWhisper);
}

void UIMessengerGroupWnd::OnMouseMove(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    // The frame's own handling runs first, as it may have moved the window; the open companion is
    // then put beside the new place.
    GlueCompanion(0);
}

void UIMessengerGroupWnd::OnMouseHover(int32_t x, int32_t y) {
    if (y <= 16) {
        UIFrameWnd::OnMouseHover(x, y);
        return;
    }
    CModeMgr* modes = InstanceCModeMgr();
    if (m_tab != kPartyTab || !MgGameMode() || !modes) return;
    const int32_t before = m_selected;
    // Hovering selects the row under the pointer, just as a click does, and moving off the rows
    // clears the selection.
    const CPartyMemberInfo row = HitTestRow(x, y);
    if (m_selected != before) Invalidate();
    if (row.state == 0) return;
    const std::string full = PartyNameText(row);
    // The width must be the same as the one OnDraw uses for names: a window 300 wide allows 240 -
    // 80 = 160. If the shortened text still holds the full name, nothing was cut and no balloon is
    // needed.
    const std::string shortened = GetShortenedString(full.c_str(), static_cast<int32_t>(m_w * 0.8f) - 80, 0, 12, true);
    if (shortened.find(full) != std::string::npos) return;
    const std::string level = "Lv." + std::to_string(row.baseLevel);
    int32_t sx = 0, sy = 0;
    GetScreenPos(sx, sy);
    const RowLayout& layout = m_layouts[static_cast<size_t>(m_layoutMode)];
    const int32_t levelWidth = GetTextWidth(level.c_str(), static_cast<int32_t>(level.size()), 0, 12, true);
    if (CMode* mode = modes->GetCurrentMode())
        mode->ShowBalloonText(full, sx + layout.x + 33 + levelWidth, sy + m_selected / m_columns * m_rowHeight + 22,
                              0xFFFFFFFFu, 0);
}

void UIMessengerGroupWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    // Runs at each release of the button, also when nothing was faded or dragged.
    if (UIWindow* companion = CompanionWindow()) companion->StartFade(kMgOpaque);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->ReleaseDraggedPartyWnd();
}

void UIMessengerGroupWnd::OnRBtnUp(int32_t x, int32_t y) {
    if (s_locked) return;
    const int32_t before = m_selected;
    // The returned record is not needed; the call is made for the selection it sets, which the
    // menu then works on.
    HitTestRow(x, y);
    if (m_selected != before) Invalidate();
    if (m_selected >= 0) SendMsg(this, kMenuMsg);
}

// ---- Drawing ----

void UIMessengerGroupWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    FillBox(0, kMgRowsTop, m_w, m_h - 38, dropdown::ChipColour(2, 2));
    DrawRect(0, kMgRowsTop, m_w, m_h - 38, kMgFrameLineColour);
    DrawButtonBar(0, m_w, 1);
    const int32_t barY = m_h - kMgBarOffset;
    DrawBitmap(0, barY, controls::LoadUIBitmap(controls::UIPath("basic_interface\\mesbtn_left.bmp")), true);
    // The right end needs the null check because its width is read to place it.
    if (CBitmapRes* right = controls::LoadUIBitmap(controls::UIPath("basic_interface\\mesbtn_right.bmp")))
        DrawBitmap(m_w - right->m_width, barY, right, true);
    CBitmapRes* mid = controls::LoadUIBitmap(controls::UIPath("basic_interface\\mesbtn_mid.bmp"));
    // Adding 6 rounds the number of tiles up, so that no gap is left: a width of 300 gives 292 / 7
    // = 41 tiles between the ends of 7 pixels each.
    for (int32_t i = 0, n = (m_w - 14 + 6) / 7; i < n; ++i) DrawBitmap(7 + 7 * i, barY, mid, true);
    if (m_tab == kFriendsTab && m_layoutMode == kFullLayout) {
        DrawBitmap(147, 36, controls::LoadUIBitmap(miniparty::PartyPicture("img_friend1.bmp")), true);
        DrawBitmap(99, 193, controls::LoadUIBitmap(miniparty::PartyPicture("img_friend2.bmp")), true);
    }
    // Icons are controls and keep their place, so all are parked at each paint and only those of
    // the visible party rows come back below. This also clears them from the friends tab.
    for (UIJobIconButton* icon : m_jobIcons) icon->Move(kMgHidden, kMgHidden);
    const RowLayout& layout = m_layouts[static_cast<size_t>(m_layoutMode)];
    const CClientData* data = InstanceCClientData();
    int32_t n = 0;
    // i runs over the rows and n over the places on the screen. Icons and gauges are taken by i,
    // coordinates are worked out from n.
    for (size_t i = 0; i < m_rows.size() && n < m_visibleRows * m_columns; ++i) {
        if (static_cast<int32_t>(i) < m_firstRow * m_columns) continue;
        const CPartyMemberInfo& row = m_rows[i];
        const int32_t x = (n % m_columns) * 32 + layout.x;
        const int32_t y = (n / m_columns) * m_rowHeight + kMgRowsTop;
        ++n;
        // The record's colour with its red and blue exchanged.
        const uint32_t colour = (row.color & 0xFF00FF00u) | ((row.color & 0xFF) << 16) | ((row.color >> 16) & 0xFF);
        const bool selected = static_cast<int32_t>(i) == m_selected;
        if (m_tab == kPartyTab) {
            // A row whose member has a small window of its own is tinted. The selection is painted
            // after it, so it wins when both apply.
            if (data && data->GetMiniPartySlot(row.accountId).flag == 1) FillBox(0, y + 2, m_w, m_rowHeight, kMgMiniRowColour);
            if (selected) FillBox(0, y + 2, m_w, m_rowHeight, dropdown::ChipColour(6, 2));
            UIJobIconButton* icon = m_jobIcons[i];
            if (data) icon->SetToolTip(data->LookupJobSpriteName(row.jobId, -1));
            icon->Move(x, layout.y + y);
            if (row.role == 0)
                DrawBitmap(x + 2, layout.y + y - 8, controls::LoadUIBitmap(miniparty::PartyPicture("ico_partyCrown.bmp")),
                           true);
            const std::string level = "Lv." + std::to_string(row.baseLevel);
            const std::string name =
                GetShortenedString(PartyNameText(row).c_str(), static_cast<int32_t>(m_w * 0.8f) - 80, 0, 12, true);
            const bool away = row.offline != 0;
            TextOut(x + 28, layout.y + y + 3, level.c_str(), static_cast<int32_t>(level.size()), 0, 12,
                    away ? kMgOfflineColour : kMgLevelColour, true);
            const int32_t levelWidth = GetTextWidth(level.c_str(), static_cast<int32_t>(level.size()), 0, 12, true);
            TextOut(x + 33 + levelWidth, layout.y + y + 3, name.c_str(), static_cast<int32_t>(name.size()), 0, 12,
                    away ? kMgOfflineColour : colour, true);
            const UIPcGage* gauge = m_gauges[i];
            // The parked place also tells that the gauge has nothing to show, so the numbers are
            // left out with it. A visible gauge has them at x 47 + 66 = 113.
            if (!away && gauge->GetX() != kMgHidden) {
                const std::string hp = std::to_string(gauge->GetValue()) + "/" + std::to_string(gauge->GetMaximum());
                TextOut(gauge->GetX() + 66, gauge->GetY() - 2, hp.c_str(), static_cast<int32_t>(hp.size()), 0, 10, 0);
            }
            const char* state = away ? "icon_party_off.bmp" : IsOwnRow(row) ? "icon_party_me.bmp" : "icon_party_on.bmp";
            DrawBitmap(static_cast<int32_t>(m_w * 0.8f), static_cast<int32_t>(m_rowHeight * 0.65f) + y,
                       controls::LoadUIBitmap(miniparty::PartyPicture(state)), true);
        } else {
            // This changes the stored row in place. row refers to the same element, so the lines
            // below already see the new name.
            MgRefreshFriendName(m_rows[i]);
            // Without a marker find gives npos, and substr then keeps the whole name.
            std::string name = row.charName.substr(0, row.charName.find(kMgNameless));
            if (name.size() > 79) name.resize(79);
            const int32_t width = GetTextWidth(name.c_str(), static_cast<int32_t>(name.size()), 0, 12, false);
            if (selected) FillBox(x + 17, y + 4, width + 3, 16, dropdown::ChipColour(6, 2));
            TextOut(x + 19, y + 6, name.c_str(), static_cast<int32_t>(name.size()), 0, 12, colour);
            if (row.offline == 0)
                DrawBitmap(x + 2, y + 4, controls::LoadUIBitmap(controls::UIPath("basic_interface\\grp_online.bmp")),
                           true);
        }
    }
    PlaceBarButtons();
    // The member count belongs to the drawn party rows: an empty list (no
    // party) shows no footer.
    if (m_tab == kPartyTab && n > 0) {
        const std::string members = MsgStr(3231);
        TextOut(m_w - 96, m_h - 16, members.c_str(), static_cast<int32_t>(members.size()), 0, 12, 0);
        DrawBitmap(m_w - 58, m_h - 18, controls::LoadUIBitmap(miniparty::PartyPicture("bg_partymember.bmp")), true);
        // The count is read from the client data and not from the rows, and is 0 when there is no
        // client data.
        const std::string count = std::to_string(data ? data->GetPartyMemberCount() : 0) + "/" + std::to_string(kMgPartyMax);
        TextOut(m_w - 51, m_h - 16, count.c_str(), static_cast<int32_t>(count.size()), 0, 12, kMgFooterTextColour);
    }
}

void RegisterMessengerGroupWindow() {
    // The window manager gets a function that makes the window and hands over its ownership; this
    // registration must have run before the window can be made by its number.
    UIWindowMgr::RegisterWindow(UIMessengerGroupWnd::kWindowId, [] { return std::make_unique<UIMessengerGroupWnd>(); });
}
