/*
 * Draws the guild's main page and handles what can be done from it: picking and uploading an
 * emblem, starting a disband, ending a relation and opening the guild house menu. What it shows
 * comes from g_guildInfo, and the refresh message brings the buttons, the list and the emblem's
 * guild id back in line with it. Choices come back later as messages holding an index, so
 * m_emblemFiles and m_menuEntries must stay in the order in which they were shown. A right click
 * selects a relation row, and the menu command then acts on that selection.
 */
#include "ui/windows/uiguildinfomanagewnd.h"

#include <algorithm>
#include <optional>
#include <memory>
#include <system_error>

#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/guild/guildmgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "platform/plainfile.h"
#include "resource/emblemres.h"
#include "resource/gifres.h"
#include "resource/resmgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uilistboxagit.h"

using namespace guildwnd;

namespace {

constexpr int32_t kInfoNoEmblemFileMsg = 3037, kInfoBadEmblemMsg = 3587, kInfoUploadRefusedMsg = 3586, kInfoDisbandAskMsg = 2564;
constexpr int32_t kInfoEndRelationMsg = 351, kInfoFirstAgitItemMsg = 3629, kInfoSecondAgitItemMsg = 3630;
constexpr int32_t kInfoDisbandWindow = 215;
constexpr int32_t kInfoModeEndRelationMsg = 127;
// An emblem must be exactly this wide and high; UploadEmblem refuses other sizes.
constexpr int32_t kInfoEmblemPixels = 24;
constexpr int32_t kInfoDropDownRowHeight = 16, kInfoDropDownMaxHeight = 160, kInfoDropDownWidth = 160;
constexpr int32_t kInfoAgitRowHeight = 13;
constexpr size_t kInfoLineBytes = 1023;
constexpr int32_t kInfoRelationRows = 3, kInfoRelationRowHeight = 16;
// These are the tops of the first relation rows and must agree with OnDraw, which places them 18
// below each area: 139 + 18 = 157 and 213 + 18 = 231. If only one side changes, clicks land on the
// wrong row.
constexpr int32_t kInfoAllyTop = 157, kInfoEnemyTop = 231;

std::string InfoLabelText(int32_t label, const std::string& value) {
    return FormatMsgCut(kInfoLineBytes, "%s : %s", MsgStr(label), value);
}

std::string InfoLabelNumber(int32_t label, int32_t value) {
    return FormatMsgCut(kInfoLineBytes, "%s : %d", MsgStr(label), value);
}

// Null means there is nothing to draw yet, be it no guild, no emblem name or a picture without
// pixels. Callers can simply try again later.
CEmblemRes* InfoDrawnEmblem(int32_t guildId) {
    CResMgr* resources = InstanceCResMgr();
    if (!resources || !g_guildMgr || guildId == 0) return nullptr;
    const std::string name = g_guildMgr->GetEmblemName(guildId);
    if (name.empty()) return nullptr;
    // The cast gives null when the name leads to no resource or to one of another kind, so the
    // pixel test below runs only on a real emblem.
    auto* emblem = dynamic_cast<CEmblemRes*>(resources->GetFromString(name));
    return emblem && emblem->m_image.m_pixels ? emblem : nullptr;
}

bool InfoHasExtension(const std::filesystem::path& path, const char* extension) {
    std::string ext = path.extension().string();
    // The letters go through unsigned char because tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char. MARK.BMP thus counts as ".bmp".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == extension;
}

// The emblem file's bytes, at most one more than the largest emblem (enough
// to tell it is too large); false when it cannot be read.
bool InfoReadEmblemFile(const std::filesystem::path& path, size_t limit, std::vector<uint8_t>& bytes) {
    const std::optional<std::string> read = platform::ReadPlainFile(path.string(), limit + 1);
    if (!read) return false;
    bytes.assign(read->begin(), read->end());
    return true;
}

}  // namespace

// The path is relative, so it depends on the program's current directory.
std::filesystem::path UIGuildInfoManageWnd::EmblemFolder() { return std::filesystem::path("emblem"); }

void UIGuildInfoManageWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CreateTabs();
    m_selectedAlly = m_selectedEnemy = -1;
    if (g_guildInfo.masterName.empty()) SendModeMsg(107, CGuildInfo::kInfoPage);
    RequestPage(CGuildInfo::kExpelledPage);
    RequestPage(CGuildInfo::kInfoPage);
    RequestPage(CGuildInfo::kMemberPage);
    // The id is kept apart from g_guildInfo and taken anew on refresh; both drawing and uploading
    // the emblem use it.
    m_emblemGuildId = g_guildInfo.guildId;
    m_editEmblemButton = MakeStateButton(kEmblemId, "btn_edit");
    m_disbandButton = MakeStateButton(kDisbandId, "btn_disBand");
    // This must follow the creation of both buttons, as it skips the ones that do not exist.
    PlaceMasterButtons();

    auto list = std::make_unique<UIListBoxAgit>();
    const char* label = MsgStr(333);
    // The list starts to the right of its label, whose width depends on the message text: a label
    // of 60 pixels puts it at x 79.
    list->CreateAt(GetTextWidth(label, 0, 0, 12, false) + 19, 129, 95, 158, 0);
    list->SetRowHeight(kInfoAgitRowHeight);
    list->SetId(kAgitListId);
    m_agitList = list.get();
    AddChild(std::move(list));
    auto menu = std::make_unique<UIListBoxAgitMenu>();
    menu->CreateAt(0, 0, 120, 35, 0);
    menu->SetRowHeight(UIListBoxAgitMenu::kRowHeight);
    menu->SetId(kAgitMenuId);
    menu->AddItem(MsgStr(kInfoFirstAgitItemMsg));
    menu->AddItem(MsgStr(kInfoSecondAgitItemMsg));
    // The menu is made once and kept hidden; the show message moves it into place and reveals it.
    menu->SetShow(0);
    m_agitMenu = menu.get();
    AddChild(std::move(menu));
    m_agitList->Fill();
}

// Buttons are parked for members who are not the master, not removed, so a later refresh can bring
// them back when the master changes. In a window 400 wide, an edit button of 40 stands at 400 - 40
// - 8 = 352.
void UIGuildInfoManageWnd::PlaceMasterButtons() {
    const bool master = g_guildInfo.isMaster != 0;
    if (m_editEmblemButton)
        m_editEmblemButton->Move(master ? m_w - m_editEmblemButton->GetWidth() - 8 : kParked, master ? 69 : kParked);
    if (m_disbandButton)
        m_disbandButton->Move(master ? m_w - m_disbandButton->GetWidth() - 15 : kParked,
                              master ? m_h - m_disbandButton->GetHeight() - 5 : kParked);
}

void UIGuildInfoManageWnd::OnProcess() {
    // Redrawn once an emblem that was still on its way can be drawn.
    if (InfoDrawnEmblem(m_emblemGuildId)) Invalidate();
}

void UIGuildInfoManageWnd::HideAgitMenu() {
    // Leaving early when the menu is already hidden spares a redraw on every ordinary click.
    if (!m_agitMenu || !m_agitMenu->GetShow()) return;
    m_agitMenu->SetShow(0);
    m_agitMenu->ClearSelection();
    Invalidate();
}

void UIGuildInfoManageWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    HideAgitMenu();
}

void UIGuildInfoManageWnd::OnRBtnDown(int32_t, int32_t) { HideAgitMenu(); }

void UIGuildInfoManageWnd::OnRBtnUp(int32_t x, int32_t y) {
    // Only the name column counts, x from 201 to 287.
    if (x <= 200 || x >= 288) return;
    int32_t relation = 0, row = 0;
    if (y >= 158 && y <= 204) {
        relation = 0;
        // With rows 16 high from 157, y 172 gives 15 / 16 = 0, y 173 gives row 1 and y 204 gives
        // 47 / 16 = 2. The range test above thus keeps the row between 0 and 2.
        row = (y - kInfoAllyTop) / kInfoRelationRowHeight;
    } else if (y >= 232 && y <= 278) {
        relation = 1;
        row = (y - kInfoEnemyTop) / kInfoRelationRowHeight;
    } else {
        return;
    }
    const int32_t count = g_guildInfo.CountRelations(relation);
    // Both selections are cleared first, so at most one of them is set. EndRelation relies on this
    // to tell an ally from an enemy.
    m_selectedAlly = m_selectedEnemy = -1;
    if (count > 0) {
        (relation == 0 ? m_selectedAlly : m_selectedEnemy) = row;
        // An empty row in a list that has entries can be marked but opens no menu.
        if (row < count) SendMsg(this, kOpenMenuMsg);
    }
    Invalidate();
}

// Finds the guild in a visible row by counting only records of the wanted kind, in the order
// OnDraw uses. With records ally, enemy, ally, row 1 of relation 0 is the third record. The result
// 0 means the row is empty, and EndRelation then sends nothing.
int32_t UIGuildInfoManageWnd::RelationGuildAt(int32_t relation, int32_t row) {
    int32_t seen = 0;
    for (const GUILD_RELATION_RECORD& other : g_guildInfo.relations) {
        if (other.relation != relation) continue;
        if (seen >= kInfoRelationRows) break;
        if (seen++ == row) return other.guildId;
    }
    return 0;
}

void UIGuildInfoManageWnd::OpenRelationMenu() {
    // The entries are kept in a member because the choice comes back in a later message as an
    // index into them.
    m_menuEntries.clear();
    // Only the master is offered the command; for others the list of entries is empty.
    if (g_guildInfo.isMaster) m_menuEntries.push_back({MsgStr(kInfoEndRelationMsg), kEndRelationCommand});
    OpenContextMenu(m_menuEntries, kWindowId);
}

// The last argument tells the kind of relation, 0 for an ally and 1 for an enemy, the same values
// as in the records.
void UIGuildInfoManageWnd::EndRelation() {
    if (m_selectedAlly >= 0) {
        if (const int32_t guild = RelationGuildAt(0, m_selectedAlly)) SendModeMsg(kInfoModeEndRelationMsg, guild, 0);
    } else if (m_selectedEnemy >= 0) {
        if (const int32_t guild = RelationGuildAt(1, m_selectedEnemy)) SendModeMsg(kInfoModeEndRelationMsg, guild, 1);
    }
}

void UIGuildInfoManageWnd::ChooseEmblem() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // A list left open from an earlier press is closed first, since the file names behind its rows
    // are about to be replaced.
    if (windows->GetWindow(kDropDownWindow)) windows->DeleteWindow(kDropDownWindow);
    m_emblemFiles.clear();
    std::vector<std::string> bmp, gif;
    std::error_code error;
    // The error_code forms make a missing folder end the loop instead of throwing, so the player
    // gets the same message as for an empty folder.
    for (std::filesystem::directory_iterator it(EmblemFolder(), error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (InfoHasExtension(it->path(), ".bmp")) bmp.push_back(it->path().filename().string());
        else if (InfoHasExtension(it->path(), ".gif")) gif.push_back(it->path().filename().string());
    }
    // A directory is read in no fixed order, so each group is sorted. The files b.bmp, a.gif and
    // a.bmp are shown as a.bmp, b.bmp, a.gif.
    std::sort(bmp.begin(), bmp.end());
    std::sort(gif.begin(), gif.end());
    m_emblemFiles = bmp;
    m_emblemFiles.insert(m_emblemFiles.end(), gif.begin(), gif.end());
    if (m_emblemFiles.empty()) {
        MessageBox(MsgStr(kInfoNoEmblemFileMsg), 0, "Caution");
        return;
    }
    UIWindow* list = windows->MakeWindow(kDropDownWindow);
    if (!list) return;
    // Rows are added in the order of m_emblemFiles, because the chosen row number is used directly
    // as an index into it.
    for (const std::string& name : m_emblemFiles) list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(name.c_str()));
    list->SendMsg(nullptr, 40);
    const int32_t count = static_cast<int32_t>(m_emblemFiles.size());
    // The list grows with its rows up to a limit: 3 files give 48 pixels, while 12 would need 192
    // and are held at 160.
    list->Resize(kInfoDropDownWidth, std::min(kInfoDropDownRowHeight * count, kInfoDropDownMaxHeight));
    // The list is given this window's id; the choice arrives in SendMsg as kDropDownChosenMsg.
    list->SendMsg(nullptr, 83, kWindowId);
    int32_t x = m_w - 163, y = 86;
    // The offset inside the window goes in and screen coordinates come out, which the separate
    // list window needs for its Move.
    GetScreenPos(x, y);
    list->Move(x + 1, y + 1);
}

void UIGuildInfoManageWnd::UploadEmblem(intptr_t index) {
    // The index comes from a message, so it is checked against the current file list; a bad one is
    // dropped without a word to the player.
    if (m_emblemFiles.empty() || index < 0 || static_cast<size_t>(index) >= m_emblemFiles.size()) return;
    const std::string& name = m_emblemFiles[static_cast<size_t>(index)];
    if (name.empty()) return;
    // The manager's own limit is preferred, and the constant serves only while there is no
    // manager.
    const size_t limit = g_guildMgr ? g_guildMgr->maxEmblemSize : CGuildMgr::kMaxEmblemSize;
    std::vector<uint8_t> bytes;
    // The picture is read once for both checks: a file that cannot be read
    // has no picture to load, which is the wrong-emblem answer.
    const bool read = InfoReadEmblemFile(EmblemFolder() / name, limit, bytes);
    CGifRes image;
    // The order matters: a failed read stops the test before the loader is called. Since at most
    // limit + 1 bytes are read, a file too large shows up as bytes.size() > limit: with a limit of
    // 100, a file of 500 bytes gives 101 and is refused.
    if (!read || !image.LoadFromMemory(name.c_str(), bytes.data(), bytes.size(), false) || image.m_width != kInfoEmblemPixels ||
        image.m_height != kInfoEmblemPixels || bytes.size() > limit) {
        MessageBox(MsgStr(kInfoBadEmblemMsg));
        return;
    }
    CEmblemDataMgr* emblems = CEmblemDataMgr::Instance();
    // A missing emblem manager and a refused upload give the player the same message.
    if (!emblems || !emblems->Upload(static_cast<uint32_t>(m_emblemGuildId), "emblem\\" + name))
        MessageBox(MsgStr(kInfoUploadRefusedMsg));
}

intptr_t UIGuildInfoManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case controls::kMsgCommand:
            switch (wparam) {
                case kEmblemId: ChooseEmblem(); return 0;
                case kDisbandId:
                    // No disband request goes out from here. Window 215 opens next, and the
                    // request is sent from there with the typed guild name.
                    MessageBox(MsgStr(kInfoDisbandAskMsg));
                    if (windows) windows->MakeWindow(kInfoDisbandWindow);
                    return 0;
                default: break;
            }
            break;
        case kDropDownChosenMsg: UploadEmblem(wparam); return 0;
        case kMenuChosenMsg:
            // The index is turned into an entry first and the command is compared, so entries
            // could be added or reordered without changing this test. A missing entry does
            // nothing.
            if (const MenuEntry* entry = EntryAt(m_menuEntries, wparam); entry && entry->command == kEndRelationCommand)
                EndRelation();
            return 0;
        case kOpenMenuMsg: OpenRelationMenu(); return 0;
        case kRefreshMsg:
            // The new guild id is taken before the redraw, so that the emblem drawn belongs to the
            // current guild.
            m_emblemGuildId = g_guildInfo.guildId;
            PlaceMasterButtons();
            if (m_agitList) m_agitList->Fill();
            InvalidateAll();
            return 0;
        case agit::kShowMenuMsg:
            if (!m_agitMenu) return 0;
            m_agitMenu->Move(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
            m_agitMenu->SetShow(1);
            // The menu is tied to the row selected at this moment; without a list its id is 0.
            m_agitMenu->SetAgitId(m_agitList ? m_agitList->IdOfRow(m_agitList->GetCurSel()) : 0);
            Invalidate();
            return 0;
        case agit::kHideMenuMsg: HideAgitMenu(); return 0;
        default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGuildInfoManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const CGuildInfo& guild = g_guildInfo;
    auto text = [this](int32_t x, int32_t y, const std::string& line, uint32_t colour = 0) {
        TextOut(x, y, line.c_str(), static_cast<int32_t>(line.size()), 0, 12, colour);
    };
    text(8, 49, InfoLabelText(328, guild.guildName));
    text(8, 65, InfoLabelNumber(329, guild.value329));
    text(8, 81, InfoLabelText(330, StripNamelessTag(guild.masterName)));
    // This line is kept in a variable because its width also places the online count in the second
    // layout below.
    const std::string members = FormatMsgCut(kInfoLineBytes, "%s : %d / %d", MsgStr(331), guild.memberCount, guild.maxMembers);
    text(8, 97, members);
    CBitmapRes* online = controls::LoadUIBitmap(UiPicture("basic_interface\\grp_online.bmp"));
    // For service type 0 the online mark has a fixed place. Otherwise it follows the member text:
    // a text 100 wide puts the mark at 116 and the number 16 past the mark's right edge.
    if (g_serviceType == 0) {
        if (online) DrawBitmap(128, 95, online, true);
        text(138, 97, FormatMsgCut(kInfoLineBytes, "   %d", guild.onlineCount));
    } else {
        const int32_t at = GetTextWidth(members.c_str(), 0, 0, 12, false) + 16;
        if (online) DrawBitmap(at, 95, online, true);
        text(at + (online ? online->m_width : 0) + 16, 97, FormatMsgCut(kInfoLineBytes, " %d", guild.onlineCount));
    }
    text(8, 113, InfoLabelNumber(332, guild.value332));
    text(8, 129, InfoLabelText(333, guild.agitText));
    // The colour depends on value329 and not on the number shown: at 49 the line is plain, from 50
    // on it is red.
    text(200, 49, InfoLabelNumber(335, guild.value335), guild.value329 >= 50 ? kRed : 0);
    text(200, 73, MsgStr(336));
    // The box is 26 wide and the emblem 24, drawn one pixel further in, so a border of one pixel
    // stays visible.
    FillBox(299, 64, 26, 26, Chip(6, 2));
    if (CEmblemRes* emblem = InfoDrawnEmblem(m_emblemGuildId)) DrawBitmap(300, 65, &emblem->m_image, true);
    const struct {
        int32_t label, top, relation, selected;
    } areas[] = {{338, 139, 0, m_selectedAlly}, {339, 213, 1, m_selectedEnemy}};
    for (const auto& area : areas) {
        text(200, area.top, MsgStr(area.label));
        FillBox(200, area.top + 16, 168, 48, Chip(14, 6));
        int32_t row = 0;
        for (const GUILD_RELATION_RECORD& other : guild.relations) {
            if (other.relation != area.relation) continue;
            // The row limit and the filter must match RelationGuildAt, or a click would act on
            // another guild than the one drawn there.
            if (row >= kInfoRelationRows) break;
            const int32_t rowY = area.top + 18 + kInfoRelationRowHeight * row;
            if (row == area.selected) FillBox(204, rowY, 80, 16, Chip(6, 2));
            text(204, rowY, other.name);
            ++row;
        }
    }
}
