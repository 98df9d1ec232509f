/*
 * Lists the chat bans recorded for one account and offers three ban commands for it. The account
 * arrives by message; at each drawing the lines are built anew from the client data's log, so the
 * window keeps no copy of the records, and OnProcess asks for a redraw when the log's size
 * changes. The command button opens the shared drop-down frame, which is told this window's id,
 * and the chosen row comes back as a message that RunCommand turns into a count box or a direct
 * message to the current mode.
 */
#include "ui/windows/uiprohibitlistwnd.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatatypes.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uilistboxcore.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicntwnd.h"

namespace {

constexpr int32_t kBanTitle = 714;
// The order has to match the Command values, because the chosen row's index is used directly as
// the command.
constexpr int32_t kBanCommandTexts[] = {719, 720, 721};
// The count boxes' captions: the logged ban, the plain timed ban.
constexpr int32_t kBanLoggedCaption = 390, kBanTimedCaption = 389;
constexpr int32_t kBanListW = 130, kBanListH = 48, kBanListX = 160, kBanListY = 44;
constexpr int32_t kBanLineX = 10, kBanFirstRecordY = 65, kBanRecordStep = 18;
// "분" (minutes), "년 월 일" (year, month, day), "시 분 초" (hour, minute, second).
constexpr const char* kBanRecordFormat =
    "ProhibitTime : %d\xba\xd0   LogTime : %d\xb3\xe2 %d\xbf\xf9 %d\xc0\xcf   %d\xbd\xc3 %d\xba\xd0 %d\xc3\xca";

// A field may fill all 32 bytes with no ending zero, so the length is bounded by the array and not
// left to the string constructor.
std::string BanField(const char (&field)[32]) { return std::string(field, strnlen(field, sizeof field)); }

// Matches both the account and the server name, so bans logged under another server stay out. The
// pointers lead into the log itself and hold only until it changes; callers use them at once and
// do not store them.
std::vector<const CHAT_BAN_RECORD*> BansOf(int32_t account) {
    std::vector<const CHAT_BAN_RECORD*> found;
    const CClientData* data = InstanceCClientData();
    if (!data) return found;
    for (const CHAT_BAN_RECORD& record : data->m_chatBanLog)
        if (record.targetAid == account && BanField(record.serverName) == data->m_serverName)
            found.push_back(&record);
    return found;
}

// With no mode manager or no current mode the message is dropped.
void BanModeMsg(int32_t message, intptr_t minutes) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, minutes);
}

// Account 0 stands in when there is no client data; RunCommand tests it against the moderator
// lists like any other.
int32_t OwnAccount() {
    const CClientData* data = InstanceCClientData();
    return data ? static_cast<int32_t>(data->m_accountId) : 0;
}

}  // namespace

void UIProhibitListWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton("", 0);
    // The wide invisible target in front of the command button.
    auto wide = std::make_unique<UIButton>();
    wide->Create(120, 18);
    wide->Move(350, 59);
    // This target and the bitmap button carry the same id, so a press on either opens the command
    // list.
    wide->SetId(kCommandListId);
    AddChild(std::move(wide));
    const std::string drop = "basic_interface\\txtbox_btn_";
    UIBitmapButton* button = AddBitmapButton(*this, kCommandListId, controls::UIPath((drop + "a.bmp").c_str()),
                                             controls::UIPath((drop + "b.bmp").c_str()),
                                             controls::UIPath((drop + "c.bmp").c_str()), "Command");
    // The right edge stays at x = 270 whatever the picture's width; a 12 pixel wide button starts
    // at 258.
    if (button) button->Move(270 - button->GetWidth(), 44);
    (void)w;
}

void UIProhibitListWnd::OnProcess() {
    const CClientData* data = InstanceCClientData();
    const size_t records = data ? data->m_chatBanLog.size() : 0;
    // Only the number of records is compared, which spares building the lines at every step and
    // redraws only after the log has grown or shrunk.
    if (records == m_seenRecords) return;
    m_seenRecords = records;
    Invalidate();
}

std::vector<std::string> UIProhibitListWnd::ShownLines() const {
    std::vector<std::string> lines;
    const std::vector<const CHAT_BAN_RECORD*> bans = BansOf(m_account);
    // An account without bans gives no lines at all, so OnDraw shows just the frame; this also
    // guards the front() calls below.
    if (bans.empty()) return lines;
    lines.push_back(FormatMsg("AID : %d        CharacterName : %s", bans.front()->targetAid,
                              BanField(bans.front()->targetName).c_str()));
    lines.push_back(FormatMsg("ServerName : %s", BanField(bans.front()->serverName).c_str()));
    // Date and time are packed by bytes, with the year in the date's upper half: 0x07E8030F reads
    // as 2024, 3, 15, and a time of 0x0E1E05 as 14, 30, 5. The shifts bind tighter than the masks.
    for (const CHAT_BAN_RECORD* ban : bans)
        lines.push_back(FormatMsg(kBanRecordFormat, static_cast<int32_t>(ban->minutes),
                                  static_cast<int32_t>(ban->date >> 16), static_cast<int32_t>(ban->date >> 8 & 0xFF),
                                  static_cast<int32_t>(ban->date & 0xFF), static_cast<int32_t>(ban->time >> 16 & 0xFF),
                                  static_cast<int32_t>(ban->time >> 8 & 0xFF), static_cast<int32_t>(ban->time & 0xFF)));
    return lines;
}

void UIProhibitListWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, MsgStr(kBanTitle), m_w);
    DrawBody(top, m_w, nullptr);
    // The bottom corners are placed by their own heights, and a picture that fails to load is
    // skipped.
    if (CBitmapRes* left = controls::LoadUIBitmap(controls::UIPath("sysboxs_ld.bmp")))
        DrawBitmap(0, m_h - left->m_height, left, false);
    if (CBitmapRes* right = controls::LoadUIBitmap(controls::UIPath("sysboxs_rd.bmp")))
        DrawBitmap(m_w - right->m_width, m_h - right->m_height, right, false);
    const std::vector<std::string> lines = ShownLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t y = i == 0 ? 25 : i == 1 ? 41 : kBanFirstRecordY + kBanRecordStep * static_cast<int32_t>(i - 2);
        TextOut(kBanLineX, y, lines[i].c_str(), 0, 0, 12, 0);
    }
}

void UIProhibitListWnd::OpenCommandList() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The drop-down frame is a single window id that other windows use too, so an open one is
    // closed before this list is filled.
    dropdown::CloseDropDownFrame();
    UIWindow* list = windows->MakeWindow(dropdown::kDropDownFrameId);
    if (!list) return;
    for (int32_t text : kBanCommandTexts)
        list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(MsgStr(text)));
    list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, 0);
    list->Resize(kBanListW, kBanListH);
    list->SendMsg(this, dropdown::MSG_SET_TARGET, kWindowId);
    // The offsets are relative to this window; GetScreenPos changes them in place to the screen
    // position that the list is moved to.
    int32_t x = kBanListX, y = kBanListY;
    GetScreenPos(x, y);
    list->Move(x, y);
}

// The logged ban asks for the yellow list and the other two for the admin list, each tested
// against the player's own account and not the shown one. A failed test or an unknown index does
// nothing. The longest ban needs no count box, so it goes to the mode without the window manager.
void UIProhibitListWnd::RunCommand(int32_t index) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const int32_t own = OwnAccount();
    switch (index) {
        case kTimedLoggedBan:
            if (windows && IsYellowAid(own)) OpenModeCountBox(*windows, kModeMsgLoggedBan, kBanLoggedCaption);
            break;
        case kLongestBanNow:
            if (IsAdminAid(own)) BanModeMsg(kModeMsgBan, kLongestBan);
            break;
        case kTimedBan:
            if (windows && IsAdminAid(own)) OpenModeCountBox(*windows, kModeMsgBan, kBanTimedCaption);
            break;
        default: break;
    }
}

intptr_t UIProhibitListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    if (message == kCommandMsg && wparam == kCommandListId) {
        OpenCommandList();
        return 0;
    }
    // The redraw is asked for here because OnProcess watches the log's size and would not notice
    // another account.
    if (message == kMsgAccount) {
        m_account = static_cast<int32_t>(wparam);
        Invalidate();
        return 0;
    }
    if (message == kMsgChoice) {
        RunCommand(static_cast<int32_t>(wparam));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterProhibitListWindow() {
    UIWindowMgr::RegisterWindow(UIProhibitListWnd::kWindowId, [] { return std::make_unique<UIProhibitListWnd>(); });
}
