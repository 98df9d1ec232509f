/*
 * Draws the guild's members as a scrollable, sortable table and lets the master change positions.
 * CopyMembers fills m_rows from g_guildInfo, and sorting, selecting, editing and drawing then work
 * on those copies. The selection is held as a character id, so it follows a member when the rows
 * change order. A position edit changes the row and is collected in m_pendingChanges until PressOk
 * hands the batch to g_guildInfo and sends the mode message. Buttons, the scroll bar, the
 * drop-down and the context menu report back through SendMsg, and OnDraw places the row controls
 * afresh on each draw.
 */
#include "ui/windows/uiguildmembermanagewnd.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/playername/playernamedictionary.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"

using namespace guildwnd;

namespace {

// Column spans: each starts one pixel after the last one ends.
constexpr std::array<int32_t, UIGuildMemberManageWnd::kColumns> kMembersColumnWidths = {98, 65, 53, 39, 39, 76};
// The header band ends at y 66, where the rows begin. That pixel row lies in both ranges, and
// OnLBtnDown tests the header first, so a left press there sorts.
constexpr int32_t kMembersFirstColumnX = 6, kMembersListLeft = 5, kMembersListRight = 382, kMembersHeaderTop = 47, kMembersRowsTop = 66;
constexpr int32_t kMembersListBottom = 283;
constexpr uint32_t kMembersOnlineRowColour = 0xE4FFE2, kMembersSortedHeaderColour = 0xEBD8CE, kMembersLastLoginColour = 0x404040;
// The largest int32_t value; a contribution that has reached it is drawn in red.
constexpr int32_t kMembersMaxContribution = 2147483647;
constexpr size_t kMembersSortKeyChars = 260;
constexpr size_t kMembersLineBytes = 1023;
constexpr int32_t kMembersModeMemberPositionsMsg = 103, kMembersModePartyInviteMsg = 59, kMembersModeReportMsg = 268;
constexpr int32_t kMembersLeaveWindow = 75, kMembersExpelWindow = 76;
constexpr int32_t kMembersNoMenuActionMsg = 3041, kMembersHandOverAskMsg = 2924;
constexpr int32_t kMembersAnswerNo = 172;

// Kept outside the window object, so the choice outlives a closed window, and OnCreate puts it
// back into the check box.
bool g_onlineFirstOption = false;

// Adds up the widths before the column plus one separator pixel for each. Column 2 starts at 6 +
// (98 + 1) + (65 + 1) = 171.
int32_t MemberColumnStart(int32_t column) {
    int32_t x = kMembersFirstColumnX;
    for (int32_t c = 0; c < column; ++c) x += kMembersColumnWidths[static_cast<size_t>(c)] + 1;
    return x;
}

// A column also owns the separator pixel on its right, so the header has no dead gaps: x 104 is
// still column 0 and x 105 is column 1. Left of 6 or from 382 on, the result is -1.
int32_t MemberColumnAt(int32_t x) {
    for (int32_t c = 0; c < UIGuildMemberManageWnd::kColumns; ++c)
        if (x >= MemberColumnStart(c) && x < MemberColumnStart(c) + kMembersColumnWidths[static_cast<size_t>(c)] + 1) return c;
    return -1;
}

// Falls back to an empty string when the client data or the job's name is absent, so callers need
// no null check.
std::string MemberJobName(int32_t job, int32_t sex) {
    const CClientData* data = InstanceCClientData();
    const char* name = data ? data->LookupJobSpriteName(job, sex) : nullptr;
    return name ? name : "";
}

const CClientData* MemberOwnData() { return InstanceCClientData(); }

// Compares character ids, not names. Without client data no member counts as the player's own.
bool MemberIsOwnCharacter(const GUILD_MEMBER_RECORD& member) {
    const CClientData* data = MemberOwnData();
    return data && static_cast<int32_t>(data->m_charId) == member.charId;
}

// Whether the member is the master: by character id once the master's is
// known, else by name.
bool MemberIsMasterMember(const GUILD_MEMBER_RECORD& member) {
    if (g_guildInfo.masterCharId != 0) return member.charId == g_guildInfo.masterCharId;
    return member.name == g_guildInfo.masterName;
}

// Applies the same id-before-name rule to the player. The context menu relies on this, while the
// position buttons and the OK button go by g_guildInfo.isMaster.
bool MemberPlayerIsMaster() {
    const CClientData* data = MemberOwnData();
    if (!data) return false;
    if (g_guildInfo.masterCharId != 0) return static_cast<int32_t>(data->m_charId) == g_guildInfo.masterCharId;
    return g_guildInfo.masterName == data->GetCharName();
}

}  // namespace

bool UIGuildMemberManageWnd::OnlineFirst() { return g_onlineFirstOption; }
void UIGuildMemberManageWnd::SetOnlineFirst(bool on) { g_onlineFirstOption = on; }

// Turns the text into UTF-16 so that sorting compares UTF-16 units instead of code page bytes. The
// key is cut to 260 units, so texts that differ only beyond that count as equal.
std::u16string UIGuildMemberManageWnd::SortKey(const std::string& text) {
    std::u16string key = platform::MultiByteToUtf16(platform::kSystemAnsiCodePage, text);
    if (key.size() > kMembersSortKeyChars) key.resize(kMembersSortKeyChars);
    return key;
}

// Looks the column up without inserting it: 0 means not sorted yet, 1 ascending and 2 descending.
int32_t UIGuildMemberManageWnd::SortDirection(int32_t column) const {
    auto it = m_sortDirection.find(column);
    return it == m_sortDirection.end() ? 0 : it->second;
}

// Can return null for a valid row too, since the buttons are made only once the player is master.
UIBitmapButton* UIGuildMemberManageWnd::PositionButton(int32_t row) const {
    return row >= 0 && row < kRowControls ? m_positionButtons[static_cast<size_t>(row)] : nullptr;
}

// Rebuilds the rows in g_guildInfo's order and works out both text keys once, so that a sort need
// not convert strings at each comparison. It replaces all records, so edits held only in the rows
// are lost and pointers from SelectedMember become invalid.
void UIGuildMemberManageWnd::CopyMembers() {
    m_rows.clear();
    m_rows.reserve(g_guildInfo.members.size());
    for (const GUILD_MEMBER_RECORD& member : g_guildInfo.members)
        m_rows.push_back({member, SortKey(member.name), SortKey(MemberJobName(member.job, member.sex - 1))});
}

// Builds the controls around the members already in g_guildInfo. The page requested here is not
// waited for; a later kRefreshMsg copies the members again.
void UIGuildMemberManageWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CreateTabs();
    if (g_guildInfo.masterName.empty()) SendModeMsg(107, CGuildInfo::kInfoPage);
    RequestPage(CGuildInfo::kMemberPage);
    CopyMembers();
    // The tab starts on its eleventh member (nothing in a smaller guild).
    constexpr size_t kFirstSelectedRow = 10;
    m_hasSelection = m_rows.size() > kFirstSelectedRow;
    m_selectedCharId = m_hasSelection ? m_rows[kFirstSelectedRow].member.charId : 0;
    // Must come before the scroll bar is made and before UpdateScrollBar, as both compute with the
    // enlarged value.
    m_extraRowHeight += 8;
    const bool master = g_guildInfo.isMaster != 0;
    for (int32_t i = 0; i < kRowControls; ++i) {
        const size_t at = static_cast<size_t>(i);
        m_nameTexts[at] = MakeText(51, 15);
        m_positionTexts[at] = MakeText(49, 15);
        m_jobTexts[at] = MakeText(39, 15);
        // The texts start parked; OnDraw moves the ones it needs to their rows.
        for (UIStaticText* text : {m_nameTexts[at], m_positionTexts[at], m_jobTexts[at]}) text->Move(kParked, 44 * i + 63);
        if (master) m_positionButtons[at] = MakeStateButton(kPositionButtonId, "basic_interface\\txtbox_btn");
    }
    m_scrollBar = MakeScrollBar(m_w - 16, 43, m_extraRowHeight + 241);
    m_okButton = MakeStateButton(kOkId, "btn_ok", true);
    m_defaultControlId = kOkId;
    auto check = std::make_unique<UICheckBox>();
    const char* label = MsgStr(2864);
    check->Create(240, 12);
    check->SetBitmapAndText(UiPicture("checkbox_1.bmp").c_str(), UiPicture("checkbox_0.bmp").c_str(), label);
    check->SetId(kCheckBoxId);
    // Set without notifying, because a command from the check box would reach SendMsg and flip the
    // option that is only being shown here.
    check->SetCheckNoNotify(g_onlineFirstOption ? 1 : 0);
    check->Move(12, m_h - 18);
    m_onlineCheck = check.get();
    AddChild(std::move(check));
    UpdateScrollBar();
}

// Has to run whenever the number of rows may have changed, and needs m_scrollBar to exist already.
void UIGuildMemberManageWnd::UpdateScrollBar() {
    // Taller rows leave room for fewer of them. The integer division drops the remainder: an extra
    // height of 8 gives 8 * 6 / 36 = 1, so 5 rows are visible.
    m_scroll.visibleRows = 6 - m_extraRowHeight * 6 / 36;
    m_scroll.Update(static_cast<int32_t>(m_rows.size()), m_scrollBar);
}

// Ends the pause that PressOk began by enabling the OK button again once more than kOkPause has
// passed. A stored time of 0 means that no pause is running.
void UIGuildMemberManageWnd::OnProcess() {
    if (m_okPressedAt == 0 || platform::timeGetTime() - m_okPressedAt <= kOkPause) return;
    m_okPressedAt = 0;
    if (m_okButton) {
        m_okButton->SetDisabledFlag(false);
        m_okButton->Invalidate();
    }
}

// Searches by character id each time instead of keeping an index, which sorting would make stale.
// Returns -1 when nothing is selected or the member has left the list.
int32_t UIGuildMemberManageWnd::SelectedIndex() const {
    if (!m_hasSelection) return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].member.charId == m_selectedCharId) return static_cast<int32_t>(i);
    return -1;
}

// The pointer leads into m_rows, so it must not be kept across a sort or CopyMembers.
GUILD_MEMBER_RECORD* UIGuildMemberManageWnd::SelectedMember() {
    const int32_t index = SelectedIndex();
    return index < 0 ? nullptr : &m_rows[static_cast<size_t>(index)].member;
}

// Turns a point into a visible row and then, with the scroll position, into an index in m_rows. A
// point outside the list or on a row without a member clears the selection.
void UIGuildMemberManageWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t old = SelectedIndex();
    int32_t index = -1;
    if (x >= kMembersListLeft && x <= kMembersListRight && y >= kMembersRowsTop && y <= kMembersListBottom)
        index = m_scroll.IndexOfRow((y - kMembersRowsTop) / Pitch(), static_cast<int32_t>(m_rows.size()));
    m_hasSelection = index >= 0;
    m_selectedCharId = index >= 0 ? m_rows[static_cast<size_t>(index)].member.charId : 0;
    if (index != old) Invalidate();
}

void UIGuildMemberManageWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    if (x >= kMembersFirstColumnX && x <= 381 && y >= kMembersHeaderTop && y <= kMembersRowsTop) {
        if (const int32_t column = MemberColumnAt(x); column >= 0) SortBy(column);
        // A press in the header ends here even when it hits no column, so it leaves the selection
        // as it was.
        return;
    }
    SelectAt(x, y);
}

// Selects on the press, so that the menu opened on release already applies to the member under the
// cursor.
void UIGuildMemberManageWnd::OnRBtnDown(int32_t x, int32_t y) { SelectAt(x, y); }

void UIGuildMemberManageWnd::OnRBtnUp(int32_t, int32_t) { SendMsg(this, kOpenMenuMsg); }

// Goes through message 7 so that the wheel takes the same path through ScrollRows as the other
// scroll messages.
void UIGuildMemberManageWnd::OnWheel(int32_t delta) {
    if (m_scroll.canScroll) SendMsg(this, 7, m_scroll.WheelStep(delta));
}

// Sorts m_rows in place; a direction of 2 is descending and any other value ascending. Text
// columns compare the prepared keys, the others a number. The sorts are stable, so equal numbers
// keep their earlier order in both directions.
void UIGuildMemberManageWnd::SortRows(int32_t column, int32_t direction) {
    // A double holds each int32_t exactly, so integer columns and the share can pass through one
    // comparison without losing precision.
    auto numeric = [column](const Row& row) -> double {
        switch (column) {
            case 1: return row.member.positionId;
            case 3: return row.member.value408;
            case 4: return row.member.share;
            default: return row.member.contribution;
        }
    };
    if (column == 0 || column == 2) {
        auto key = [column](const Row& row) -> const std::u16string& { return column == 0 ? row.nameKey : row.jobKey; };
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
        // Descending puts each row before every row whose key is not greater,
        // so rows of equal names come out reversed.
        if (direction == 2) std::reverse(m_rows.begin(), m_rows.end());
        return;
    }
    if (direction == 2)
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) { return numeric(a) > numeric(b); });
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) { return numeric(a) < numeric(b); });
}

// Choosing the current column again swaps its direction, while a different column starts ascending
// whatever it was before. Pressing column 3, 3 and then 5 gives ascending, descending, then
// ascending by contribution.
void UIGuildMemberManageWnd::SortBy(int32_t column) {
    if (column == m_sortColumn) {
        m_sortDirection[column] = m_sortDirection[column] == 1 ? 2 : 1;
    } else {
        m_sortColumn = column;
        m_sortDirection[column] = 1;
    }
    SortRows(column, m_sortDirection[column]);
    Invalidate();
}

// The button is visible only to a master with unsent changes and is otherwise parked. Call this
// after each change to m_pendingChanges that should show.
void UIGuildMemberManageWnd::PlaceOkButton() {
    if (!m_okButton) return;
    const bool shown = g_guildInfo.isMaster && !m_pendingChanges.empty();
    m_okButton->Move(shown ? m_w - 61 : kParked, shown ? m_h - 23 : kParked);
}

// Selects the member whose button was pressed before the list opens, because the choice comes back
// later as a bare position id and ChangePosition applies it to the selection.
void UIGuildMemberManageWnd::OpenPositionList(UIWindow* sender) {
    if (!g_guildInfo.isMaster) return;
    // The sender is matched against the row buttons by pointer; a sender that is none of them
    // counts as row 0.
    int32_t row = 0;
    for (int32_t i = 0; i < kRowControls; ++i)
        if (sender && sender == m_positionButtons[static_cast<size_t>(i)]) row = i;
    // The button belongs to a visible row, so the scroll position has to be added to reach the
    // member.
    const int32_t index = m_scroll.IndexOfRow(row, static_cast<int32_t>(m_rows.size()));
    m_hasSelection = index >= 0;
    m_selectedCharId = index >= 0 ? m_rows[static_cast<size_t>(index)].member.charId : 0;
    Invalidate();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kDropDownWindow)) windows->DeleteWindow(kDropDownWindow);
    UIWindow* list = windows->MakeWindow(kDropDownWindow);
    if (!list) return;
    // The drop-down's rows are the position ids 0, 1, ...
    const int32_t count = static_cast<int32_t>(g_guildInfo.positionNames.size());
    for (int32_t id = 0; id < count; ++id) {
        // An id without a name still adds an empty row. Skipping it would shift the later rows,
        // and a row number would no longer equal its position id.
        auto name = g_guildInfo.positionNames.find(id);
        const std::string text = FormatMsg("%s", name == g_guildInfo.positionNames.end() ? "" : name->second);
        list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(text.c_str()));
    }
    list->SendMsg(nullptr, 40);
    // The list grows by 16 for each position up to four and then stays at 80: four positions give
    // 64, five or more give 80.
    list->Resize(150, 16 * count <= 64 ? 16 * count : 80);
    list->SendMsg(nullptr, 83, kWindowId);
    int32_t x = 88, y = Pitch() * row + m_extraRowHeight + 101;
    GetScreenPos(x, y);
    list->Move(x + 1, y + 1);
}

// Changes only the row's copy and notes the change for PressOk; nothing is sent yet. Choosing the
// position the member already has is ignored.
void UIGuildMemberManageWnd::ChangePosition(int32_t positionId) {
    if (GUILD_MEMBER_RECORD* member = SelectedMember()) {
        // The master's position is neither given nor taken here.
        if (positionId != member->positionId && positionId != 0 && member->positionId != 0) {
            member->positionId = positionId;
            member->positionName = g_guildInfo.PositionName(positionId);
            // Keyed by character id, so a second change to the same member replaces the first and
            // only the last position is sent.
            m_pendingChanges[member->charId] = {member->accountId, member->charId, positionId};
        }
    }
    PlaceOkButton();
    Invalidate();
}

// Sends all collected changes as one batch. The map is emptied at once, so pressing again before
// another edit does nothing.
void UIGuildMemberManageWnd::PressOk() {
    if (m_pendingChanges.empty()) return;
    // Must be stored before the message goes out, since the message itself carries no list.
    g_guildInfo.pendingMemberPositions = m_pendingChanges;
    SendModeMsg(kMembersModeMemberPositionsMsg);
    m_pendingChanges.clear();
    // Greyed where it stands (its disabled picture) until the pause is over.
    if (m_okButton) m_okButton->SetDisabledFlag(true);
    m_okPressedAt = platform::timeGetTime();
    // A clock reading of exactly 0 would look like no pause to OnProcess and leave the button
    // greyed, so it is stored as 1.
    if (m_okPressedAt == 0) m_okPressedAt = 1;
}

// Collects the commands that fit the selected member. The entries stay in m_menuEntries because
// the choice comes back as an index into them. With no selection, or for the master's own row, the
// list is empty.
void UIGuildMemberManageWnd::OpenMenu() {
    m_menuEntries.clear();
    const GUILD_MEMBER_RECORD* member = SelectedMember();
    if (member) {
        if (MemberIsOwnCharacter(*member)) {
            if (!MemberIsMasterMember(*member)) m_menuEntries.push_back({MsgStr(508), kLeaveCommand});
        } else {
            // The master may expel or hand over to another member. A member with canExpel may
            // expel too, but not the master.
            if (MemberPlayerIsMaster()) {
                m_menuEntries.push_back({MsgStr(509), kExpelCommand});
                m_menuEntries.push_back({MsgStr(2923), kHandOverCommand});
            } else if (g_guildInfo.canExpel && !MemberIsMasterMember(*member)) {
                m_menuEntries.push_back({MsgStr(509), kExpelCommand});
            }
            // Invitation and whisper are offered only for a member who is online, while reporting
            // is offered for other members either way.
            if (member->online) {
                const CClientData* data = MemberOwnData();
                // The invitation's text names the member ("%s" in the message), as
                // the friends list's invitation does: unformatted it would show "%s".
                if (data && data->m_partyValue != 0 && data->GetPartyMemberByName(member->name).state == 0)
                    m_menuEntries.push_back({FormatMsg(MsgStr(1330), member->name), kInviteCommand});
                m_menuEntries.push_back({MsgStr(2043), kWhisperCommand});
            }
            m_menuEntries.push_back({MsgStr(2808), kReportCommand});
        }
    }
    OpenContextMenu(m_menuEntries, kWindowId);
}

// Carries out the chosen entry for the member selected now, looked up afresh, as rows may have
// changed while the menu was open.
void UIGuildMemberManageWnd::RunMenuCommand(intptr_t index) {
    const GUILD_MEMBER_RECORD* found = SelectedMember();
    const MenuEntry* entry = EntryAt(m_menuEntries, index);
    // A member or menu entry gone since the menu opened sends nothing.
    if (!found || !entry) return;
    // Works on a copy, so the commands below, including the wait for the message box, do not
    // depend on a pointer into m_rows.
    const GUILD_MEMBER_RECORD member = *found;
    CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    // All commands, leaving included, are refused with a chat line while the member has only the
    // placeholder name or the dictionary does not know the character id.
    if (member.name.find("<NAMELESS>") != std::string::npos || !names ||
        !names->HasName(static_cast<uint32_t>(member.charId))) {
        ChatRefusal(MsgStr(kMembersNoMenuActionMsg));
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData* data = MemberOwnData();
    switch (entry->command) {
        case kInviteCommand: SendModeMsg(kMembersModePartyInviteMsg, reinterpret_cast<intptr_t>(member.name.c_str())); break;
        case kExpelCommand:
            if (UIWindow* box = windows ? windows->MakeWindow(kMembersExpelWindow) : nullptr) {
                // The order is guild, account, character. The array lives only in this block, so
                // the pointer is valid just for the duration of the call.
                const int32_t ids[3] = {g_guildInfo.guildId, member.accountId, member.charId};
                box->SendMsg(this, 34, reinterpret_cast<intptr_t>(ids));
            }
            break;
        case kLeaveCommand:
            // The leave window opens only if the row's account is the player's own.
            if (windows && data && static_cast<int32_t>(data->m_accountId) == member.accountId)
                windows->MakeWindow(kMembersLeaveWindow);
            break;
        case kWhisperCommand: {
            if (!windows) break;
            // A friend gets the friend label even when also in the guild. Someone in neither list
            // leaves the tag empty, and a null pointer is passed in its place.
            std::string tag;
            if (data && data->IsFriendName(member.name)) tag = MsgStr(102);
            else if (std::any_of(g_guildInfo.members.begin(), g_guildInfo.members.end(),
                                 [&](const GUILD_MEMBER_RECORD& m) { return m.charId == member.charId; }))
                tag = "GuildMember";
            const std::string code = CClientData::MakeDisplayCode(static_cast<uint32_t>(member.charId));
            windows->SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(member.name.c_str()),
                             reinterpret_cast<intptr_t>(tag.empty() ? nullptr : tag.c_str()),
                             reinterpret_cast<intptr_t>(code.c_str()), 0);
            break;
        }
        case kReportCommand: SendModeMsg(kMembersModeReportMsg, reinterpret_cast<intptr_t>(member.name.c_str())); break;
        case kHandOverCommand:
            // The guild is handed over only after this question; the answer 172 stops before
            // anything is recorded.
            if (MessageBox(FormatMsg(MsgStr(kMembersHandOverAskMsg), member.name, member.name), 2) == kMembersAnswerNo) break;
            // Handing over is a position change to 0, the position ChangePosition refuses to give.
            // It goes out together with any changes still waiting in the map.
            m_pendingChanges[member.charId] = {member.accountId, member.charId, 0};
            g_guildInfo.pendingMemberPositions = m_pendingChanges;
            SendModeMsg(kMembersModeMemberPositionsMsg);
            break;
        default: break;
    }
}

// Takes in new position data, adapts the position buttons to the player's present standing and
// leaves the members ordered by position, both here and in g_guildInfo.
void UIGuildMemberManageWnd::PositionsChanged() {
    CopyMembers();
    const bool master = g_guildInfo.isMaster != 0;
    // A player who became master after the window opened has no buttons yet, so they are made
    // here. One who is no longer master keeps them, but disabled.
    for (int32_t i = 0; i < kRowControls; ++i) {
        UIBitmapButton*& button = m_positionButtons[static_cast<size_t>(i)];
        if (!button && master) {
            button = MakeStateButton(kPositionButtonId, "basic_interface\\txtbox_btn");
            button->Move(142, 44 * i + 90);
        }
        if (button) button->Enable(master);
    }
    // Sorting the position column again keeps its direction; any other
    // sort becomes ascending by position.
    if (m_sortColumn >= 0) m_sortDirection[m_sortColumn] = m_sortDirection[m_sortColumn] == 1 ? 2 : 1;
    // If positions were descending, the flip above made the direction 1 and this call turns it
    // back to 2.
    SortBy(1);
    // The rows are copies, so the shared list can be emptied and refilled from them in sorted
    // order.
    g_guildInfo.ClearMembers();
    for (const Row& row : m_rows) g_guildInfo.AddMember(row.member);
}

// Receives the events of the child controls, the drop-down, the context menu and the guild data;
// what is not handled here goes on to UIGuildWnd.
intptr_t UIGuildMemberManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    switch (message) {
        case controls::kMsgCommand:
            switch (wparam) {
                case kOkId: PressOk(); return 0;
                case kCheckBoxId:
                    // Only the flag changes here; the redraw that follows does the reordering.
                    g_onlineFirstOption = !g_onlineFirstOption;
                    Invalidate();
                    return 0;
                case kPositionButtonId: OpenPositionList(sender); return 0;
                default: break;
            }
            break;
        case 7: case 9: case 10:
            return ScrollRows(m_scroll, message, wparam, static_cast<int32_t>(m_rows.size()), m_scrollBar);
        case kDropDownChosenMsg: ChangePosition(static_cast<int32_t>(wparam)); return 0;
        case kMenuChosenMsg: RunMenuCommand(wparam); return 0;
        case kOpenMenuMsg: OpenMenu(); return 0;
        case kRefreshMsg:
            // Fresh data replaces the edited rows, so unsent changes are dropped with them.
            // PlaceOkButton must come after this to park the button, and UpdateScrollBar after the
            // copy to see the new row count.
            m_pendingChanges.clear();
            CopyMembers();
            InvalidateAll();
            PlaceOkButton();
            UpdateScrollBar();
            return 0;
        case kPositionsMsg: PositionsChanged(); return 0;
        default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Besides painting, this reorders m_rows when online members come first, updates names from the
// dictionary and moves the row controls. Code that depends on row order or control positions has
// to allow for that.
void UIGuildMemberManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Controls keep their place from the last draw, so all are parked first; otherwise rows that
    // no longer hold a member would still show old texts and buttons.
    for (int32_t i = 0; i < kRowControls; ++i) {
        const size_t at = static_cast<size_t>(i);
        for (UIWindow* control : {static_cast<UIWindow*>(m_nameTexts[at]), static_cast<UIWindow*>(m_positionTexts[at]),
                                  static_cast<UIWindow*>(m_jobTexts[at]), static_cast<UIWindow*>(m_positionButtons[at])})
            if (control) control->Move(kParked, kParked);
    }
    // Being stable, this keeps the chosen column's order within each group: A offline, B online, C
    // online becomes B, C, A. It reorders m_rows itself, so a click finds the member that was
    // drawn there.
    if (g_onlineFirstOption)
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.member.online > b.member.online; });
    const int32_t extra = m_extraRowHeight, pitch = Pitch();
    const uint32_t line = Chip(14, 6);
    DrawRect(kMembersListLeft, 46, 377, extra / 2 + 237, line);
    FillBox(kMembersListLeft, kMembersRowsTop, 377, 1, line);
    for (int32_t i = 1; i <= m_scroll.visibleRows; ++i) FillBox(kMembersListLeft, kMembersRowsTop + i * pitch, 377, 1, line);
    for (int32_t c = 0; c < kColumns; ++c)
        FillBox(MemberColumnStart(c) + kMembersColumnWidths[static_cast<size_t>(c)], 46, 1, extra / 2 + 237, line);
    if (m_sortColumn >= 0) FillBox(MemberColumnStart(m_sortColumn), 47, kMembersColumnWidths[static_cast<size_t>(m_sortColumn)], 19, kMembersSortedHeaderColour);
    static constexpr int32_t kHeaders[kColumns] = {407, 503, 504, 408, 506, 507};
    for (int32_t c = 0; c < kColumns; ++c) {
        const char* header = MsgStr(kHeaders[c]);
        const int32_t x = MemberColumnStart(c) + 4;
        TextOut(x, 51, header, 0, 0, 12, 0);
        if (c == m_sortColumn) {
            const int32_t direction = SortDirection(c);
            const char* arrow = direction == 2 ? "guild\\guild_arrow_down.bmp" : "guild\\guild_arrow_up.bmp";
            if (CBitmapRes* picture = controls::LoadUIBitmap(UiPicture(arrow)))
                DrawBitmap(x + GetTextWidth(header, 0, 0, 12, false), 53, picture, true);
        }
    }
    CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    // Looked up after the reordering above, because an earlier index could point at another
    // member.
    const int32_t selected = SelectedIndex();
    const int32_t first = m_scroll.scrollPos * m_scroll.rowsPerStep;
    for (int32_t r = 0; r < m_scroll.visibleRows && first + r < static_cast<int32_t>(m_rows.size()); ++r) {
        Row& row = m_rows[static_cast<size_t>(first + r)];
        GUILD_MEMBER_RECORD& member = row.member;
        // A name from the dictionary replaces the row's own, and its sort key is renewed with it
        // so that a later sort by name follows the name on screen.
        if (names && names->HasName(static_cast<uint32_t>(member.charId))) {
            const std::string known = names->GetName(static_cast<uint32_t>(member.charId));
            if (!known.empty() && known != member.name) {
                member.name = known;
                row.nameKey = SortKey(known);
            }
        }
        // The tag marks a name that is still unknown. It is stripped for display, while
        // RunMenuCommand looks for it to refuse commands.
        if (member.name.empty()) member.name = std::string(MsgStr(581)) + "<NAMELESS>";
        // With an extra height of 8 the first row has its middle line at 8 / 2 + 79 = 83, and its
        // name goes 4 pixels higher, at 79.
        const int32_t top = pitch * r + 67, middle = extra / 2 + r * pitch + 79;
        if (member.online) FillBox(6, top, 375, pitch - 1, kMembersOnlineRowColour);
        // Painted after the online colour, so a selected member who is online shows the selection.
        if (first + r == selected) FillBox(6, top, 375, pitch - 1, Chip(6, 2));
        if (member.online) DrawHead(member, (extra + 36) / 2 - 18 + 6, pitch * r + 70);
        const size_t at = static_cast<size_t>(r);
        // Only as many rows as there are text controls can show name, position and job; the drawn
        // columns below do not need them.
        if (at < m_nameTexts.size()) {
            m_nameTexts[at]->SetTextEllipsis(StripNamelessTag(member.name).c_str());
            m_nameTexts[at]->Move(43, middle - extra / 2);
            m_positionTexts[at]->SetText(member.positionName.c_str(), 0);
            m_positionTexts[at]->Move(109, middle);
            m_jobTexts[at]->SetText(MemberJobName(member.job, member.sex).c_str(), 0);
            m_jobTexts[at]->Move(175, middle);
            if (m_positionButtons[at]) m_positionButtons[at]->Move(150, middle - 4);
        }
        const std::string level = FormatMsg("%d", member.value408);
        const std::string share = FormatMsg("%3.0f%%", static_cast<double>(member.share));
        const std::string contribution = FormatMsg("%d", member.contribution);
        TextOutRightAligned(260, middle, level.c_str(), 0, 0, 12, 0);
        TextOutRightAligned(300, middle, share.c_str(), 0, 0, 12, 0);
        TextOutRightAligned(377, middle, contribution.c_str(), 0, 0, 12,
                            member.contribution == kMembersMaxContribution ? kRed : 0);
        // Only the newest member lists carry a last login; the older ones
        // leave 0, which is no time at all rather than the first of 1970.
        const std::time_t when = member.lastLogin;
        std::tm local{};
        char stamp[128] = {};
        // The line is left out if the time cannot be converted or strftime returns 0, which it
        // does when the result does not fit the buffer.
        if (when > 0 && localtime_r(&when, &local) && std::strftime(stamp, sizeof stamp, MsgStr(3011), &local) > 0) {
            const std::string seen = FormatMsgCut(kMembersLineBytes, MsgStr(3012), std::string(stamp));
            TextOut(8, middle + 17, seen.c_str(), 0, 0, 11, kMembersLastLoginColour);
        }
    }
}

// Draws the member's head from an action file and a sprite file, and draws nothing unless both
// load.
void UIGuildMemberManageWnd::DrawHead(const GUILD_MEMBER_RECORD& member, int32_t x, int32_t y) {
    const CClientData* data = MemberOwnData();
    CResMgr* resources = InstanceCResMgr();
    if (!data || !resources) return;
    int32_t hair = member.hairStyle;
    const std::string actName = data->GetHeadActName(member.job, member.sex, hair);
    const std::string sprName = data->GetHeadSprName(member.job, member.sex, hair);
    // Yields null for an empty or unknown path, and dynamic_cast passes null through, so a missing
    // file and one of the wrong type end up the same below.
    auto load = [resources](const std::string& path) {
        return !path.empty() && resources->IsExistString(path) ? resources->Get(path) : nullptr;
    };
    auto* actions = dynamic_cast<CActRes*>(load(actName));
    auto* sprite = dynamic_cast<CSprRes*>(load(sprName));
    // A dyed head keeps its sprite and swaps the colours; a missing palette
    // file leaves the sprite's own.
    const uint32_t* palette = nullptr;
    if (member.hairColor != 0) {
        const std::string paletteName = data->GetHeadPaletteName(hair, member.job, member.sex, member.hairColor);
        if (auto* own = dynamic_cast<CPaletteRes*>(load(paletteName))) palette = own->m_palette;
    }
    if (actions && sprite) DrawSpriteFrame(sprite, actions, x, y, 36, 36, 0, false, nullptr, palette);
}
