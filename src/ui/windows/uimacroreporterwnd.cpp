/*
 * Runs the windows around macro reports and captcha checks. The reporter window gathers players by
 * account id, shows them as scrolling rows and sends one packet for each after a confirmation; its
 * state is kept in a MacroReporterState that Restore reads and StoreInfo writes. The list of users
 * and the list of rows are separate and have to be changed together. Captcha pictures come in
 * chunks: CaptchaPictureTransfer needs Begin first, then collects and unpacks what Append gets,
 * and serves both the preview and the challenge window. The challenge window also counts down and
 * sends the typed answer.
 */
#include "ui/windows/uimacroreporterwnd.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "resource/bitmapres.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/language.h"
#include "ui/windowmessages.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicaptcharegisterwnd.h"

namespace {

// Packet headers are 16-bit values and go out low byte first, so this one is sent as 6C 0A.
constexpr uint16_t kMacroAreaReport = 0x0A6C;
constexpr int32_t kMacroCommandMsg = 6;
// The window turns half transparent while it picks.
constexpr uint32_t kMacroPickAlpha = 128;
constexpr uint32_t kMacroPlainAlpha = 255;

// Gives null when there is no mode manager, so callers have a single pointer to test.
CGameMode* MacroGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

}  // namespace

UIMacroReporterWnd::~UIMacroReporterWnd() = default;

namespace {
constexpr int32_t kReportConfirmMsg = 2876;
// The index is the value of m_kind: 0 reports the listed users, while 1 opens the radius field for
// an area.
constexpr int32_t kKindLabelMsgs[2] = {2887, 2888};
constexpr int32_t kKindTipMsgs[2] = {2889, 2890};
constexpr int32_t kRadiusTipMsg = 2891;
constexpr uint16_t kMacroUserReport = 0x0A56;
// The grey row boxes are drawn from these: row k starts at 56 + 22 * k, so the third one is at
// 100.
constexpr int32_t kRowsX = 14, kRowsY = 56, kRowStep = 22;
constexpr int32_t kNameWidth = 142;
constexpr int32_t kNameFontHeight = 13;
constexpr int32_t kScrollLineMsg = 7, kScrollPageUpMsg = 9, kScrollPageDownMsg = 10;
constexpr int32_t kWheelRows = 3;
// A press below the title bar while picking picks; it does not drag.
constexpr int32_t kPickDragBand = 17;
constexpr int32_t kSelectRadioMsg = 13;
// "메시지"
constexpr const char* kReportCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
}  // namespace

// Builds the fixed controls; the name rows come later from AddRow. The pointers kept in members do
// not own anything, since each control is moved into the child list.
void UIMacroReporterWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("", w);
    auto scroll = std::make_unique<UIScrollBar>();
    scroll->CreateAt(186, kRowsY, UIScrollBar::ORIENT_VERTICAL, 216);
    m_scroll = scroll.get();
    AddChild(std::move(scroll));

    auto pick = std::make_unique<UICheckBox>();
    pick->Create(42, 20);
    pick->Move(157, 27);
    pick->SetBitmap(controls::UIPath("btn_q_active_a.bmp").c_str(), controls::UIPath("btn_q_active.bmp").c_str());
    pick->SetCheckNoNotify(0);
    m_pickBox = pick.get();
    AddChild(std::move(pick));

    m_ok = AddBitmapButton(*this, kOkButton, controls::UIPath("btn_ok.bmp"), controls::UIPath("btn_ok_a.bmp"),
                           controls::UIPath("btn_ok_b.bmp"), nullptr);
    // The fourth picture is for the disabled state, which OnDraw gives the button while no user is
    // listed.
    m_ok->SetBitmapName(controls::UIPath("btn_ok_c.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    m_ok->Move(157, 285);

    for (int32_t i = 0; i < 2; ++i) {
        auto kind = std::make_unique<UIRadioBtn>();
        kind->Create(50, 12);
        kind->Move(14 + 55 * i, 31);
        // Both radio buttons share one id. They are told apart by their value, 0 or 1, which
        // SendMsg reads from lparam.
        kind->SetId(kKindButton);
        kind->SetValue(i);
        kind->SetText(MsgStr(kKindLabelMsgs[i]));
        kind->SetToolTip(MsgStr(kKindTipMsgs[i]));
        // Sets the starting mark from m_kind, so exactly one of the two is selected when the
        // window opens.
        kind->SendMsg(nullptr, kSelectRadioMsg, i == m_kind ? 1 : 0);
        m_kindButtons[i] = kind.get();
        AddChild(std::move(kind));
    }

    const char* areaLabel = MsgStr(kKindLabelMsgs[1]);
    auto radius = std::make_unique<UIEditCtrl>();
    radius->Create(15, 14);
    // The field is put behind the area label, whose width depends on the message text: a label 40
    // pixels wide places it at x = 123.
    radius->Move(83 + GetTextWidth(areaLabel, static_cast<int32_t>(std::strlen(areaLabel)), 0, 12, false), 30);
    radius->SetFrameColor(125, 125, 125);
    radius->m_noFrame = 0;
    // One character is enough, because SetRadiusText takes a single digit.
    radius->m_maxLength = 1;
    radius->m_keepInput = true;
    radius->m_parentRefresh = 1;
    radius->SetText(std::to_string(m_radius).c_str());
    radius->m_tooltip = MsgStr(kRadiusTipMsg);
    // The radius has a meaning only for an area report, so the field is locked for the other kind.
    // SendMsg repeats this rule when the kind changes.
    radius->m_disabled = m_kind != 1;
    m_radiusEdit = radius.get();
    AddChild(std::move(radius));
    m_users.clear();
}

// Takes over a saved layout and its users. The record is not copied: m_state keeps pointing to it
// and StoreInfo writes back through it, so it has to outlive that use. A null record turns
// StoreInfo into a no-op.
void UIMacroReporterWnd::Restore(MacroReporterState* state) {
    m_state = state;
    if (!m_state) return;
    // A record that does not fit the present screen is reset to defaults before its size and
    // position are used.
    if (!m_state->IsValid(ScreenLayoutContext())) m_state->SetDefault(ScreenLayoutContext());
    Resize(m_state->width, m_state->height);
    Move(m_state->x, m_state->y);
    // The box tells this window (message 6), which takes the pick mode from it.
    if (m_pickBox) m_pickBox->SetCheck(m_state->pick ? 1 : 0);
    m_users.clear();
    for (const ReportedUser& user : m_state->users) {
        m_users.push_back(user);
        // AddRow skips an account id that has a row already, so a repeated user in the record
        // still gets one row.
        AddRow(user.accountId, user.name);
    }
    UpdateScroll();
}

// Copies geometry, pick mode and users into the record given to Restore. The rows are not stored,
// since Restore can build them again from the users.
void UIMacroReporterWnd::StoreInfo() {
    if (!m_state) return;
    m_state->width = m_w;
    m_state->height = m_h;
    m_state->x = m_x;
    m_state->y = m_y;
    m_state->pick = m_pick ? 1 : 0;
    m_state->users = m_users;
}

void UIMacroReporterWnd::AddUser(int32_t accountId) {
    CGameMode* mode = MacroGameMode();
    CGameActor* actor = mode && mode->m_world ? mode->m_world->GetGameActorByAID(static_cast<uint32_t>(accountId)) : nullptr;
    // An account that is not present in the current world, or whose displayed job is not a player
    // job, is ignored.
    if (!actor || !CClientData::IsPcJob(actor->GetDisplayJob())) return;
    std::string name;
    mode->GetActorName(accountId, name);
    const bool listed = std::any_of(m_users.begin(), m_users.end(),
                                    [accountId](const ReportedUser& user) { return user.accountId == accountId; });
    // A user is stored once however often he is picked. AddRow is called in either case and makes
    // its own check for a row.
    if (!listed) m_users.push_back({name, accountId, static_cast<uint16_t>(actor->GetDisplayJob())});
    AddRow(accountId, name);
    UpdateScroll();
}

// Adds the remove button and the name button of one user. The account id travels with both: as the
// value of the remove button, which comes back in lparam, and as the control id of the name
// button, which the duplicate check compares.
void UIMacroReporterWnd::AddRow(int32_t accountId, const std::string& name) {
    const bool shown = std::any_of(m_rows.begin(), m_rows.end(), [accountId](const Row& row) {
        return static_cast<int32_t>(row.name->GetId()) == accountId;
    });
    if (shown) return;
    Row row;
    row.remove = AddBitmapButton(*this, kRemoveButton, controls::UIPath("basic_interface\\que_close_on.bmp"),
                                 controls::UIPath("basic_interface\\que_close_off.bmp"),
                                 controls::UIPath("basic_interface\\que_close_off.bmp"), nullptr);
    row.remove->SetValue(accountId);
    row.remove->Enable(false);
    auto nameButton = std::make_unique<UITextButton>();
    nameButton->SetText(name.c_str(), 0x000000, 0, kNameFontHeight, false, true);
    nameButton->SetColors(0x000000, 0x2D2D2D);
    nameButton->FitToWidth(kNameWidth, kNameFontHeight + 2);
    nameButton->SetToolTip(name.c_str());
    nameButton->SetId(static_cast<uint32_t>(accountId));
    nameButton->Enable(false);
    row.name = nameButton.get();
    AddChild(std::move(nameButton));
    m_rows.push_back(row);
}

// Takes the row out of the list at once but leaves its two buttons alive for OnProcess to remove.
// A click on the remove button leads here while that button is still the sender of the message, so
// destroying it now would pull it away from under its own call.
void UIMacroReporterWnd::DropRow(size_t index) {
    if (index >= m_rows.size()) return;
    for (UIButton* button : {static_cast<UIButton*>(m_rows[index].remove), static_cast<UIButton*>(m_rows[index].name)}) {
        // OnProcess removes a waiting button only if it is disabled, so this has to go with the
        // queueing.
        button->Enable(false);
        m_pendingDeletions.push_back(button);
    }
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
}

void UIMacroReporterWnd::UpdateScroll() {
    if (m_rows.empty() || !m_scroll) return;
    const int32_t rows = static_cast<int32_t>(m_rows.size());
    // The number of rows that do not fit, which is also the highest first row. With 3 too many,
    // the first row can be 0 to 3.
    const int32_t excess = rows - kVisibleRows;
    if (excess <= 0) {
        m_scrollable = false;
        m_firstRow = 0;
        m_scroll->SetRange(0, kVisibleRows, rows);
    } else {
        m_scrollable = true;
        m_scroll->SetRange(excess, kVisibleRows, rows);
        // The list may have become shorter. If the first row was 3 and only 2 rows are now in
        // excess, it moves back to 2 and the last row sits at the bottom.
        m_firstRow = std::clamp(m_firstRow, 0, excess);
        m_scroll->SetPos(m_firstRow);
    }
    m_scroll->Invalidate();
    Invalidate();
}

// Moves the view and returns how many rows it really moved. From first row 1, a step of -3 stops
// at 0 and returns -1; at the end of the list a further step down returns 0.
int32_t UIMacroReporterWnd::ScrollBy(int32_t by) {
    const int32_t before = m_firstRow;
    const int32_t excess = std::max(0, static_cast<int32_t>(m_rows.size()) - kVisibleRows);
    // The sum is made in 64 bits, so a large step cannot overflow before it is clamped.
    m_firstRow = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(m_firstRow) + by, 0, excess));
    if (m_firstRow != before) UpdateScroll();
    return m_firstRow - before;
}

void UIMacroReporterWnd::OnWheel(int32_t delta) {
    if (!m_scrollable) return;
    // A positive delta scrolls towards the top by three rows. The window names itself as sender,
    // which SendMsg accepts just like the scroll bar.
    SendMsg(this, kScrollLineMsg, delta > 0 ? -kWheelRows : kWheelRows);
}

void UIMacroReporterWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The press is swallowed before the frame class sees it. At y = 17 the window can still be
    // dragged, at y = 18 it cannot while picking.
    if (m_pick && y > kPickDragBand) return;
    UIFrameWnd::OnLBtnDown(x, y);
}

void UIMacroReporterWnd::OnDraw() {
    // The button changes only when its state disagrees with the list: it is enabled once the first
    // user is added and disabled again when the last one goes.
    if (m_ok && m_ok->IsDisabled() != m_users.empty()) {
        m_ok->Enable(!m_users.empty());
        m_ok->SetShow(1);
    }
    FillRoundRect(0, 0, m_w, m_h, 0xFFFFFFFFu);
    DrawTitleBar(false, "", 0);
    DrawButtonBar(0, 0, 1);
    for (int32_t i = 0; i < kVisibleRows; ++i) FillBox(kRowsX, kRowsY + kRowStep * i, 169, 18, 0xFFE6E6E6u);
    // Everything is hidden first and just the rows in view are shown again; otherwise a row
    // scrolled out of view would stay at its last position.
    for (const Row& row : m_rows) {
        row.remove->SetShow(0);
        row.name->SetShow(0);
    }
    // k counts places on screen and m_firstRow + k counts rows. With m_firstRow = 2, row 2 has its
    // remove button at y = 59 and row 3 at y = 81.
    for (int32_t k = 0; k < kVisibleRows && m_firstRow + k < static_cast<int32_t>(m_rows.size()); ++k) {
        const Row& row = m_rows[static_cast<size_t>(m_firstRow + k)];
        row.remove->Move(15, 59 + kRowStep * k);
        row.remove->SetShow(1);
        row.name->Move(36, 57 + kRowStep * k);
        row.name->SetShow(1);
    }
}

void UIMacroReporterWnd::OnProcess() {
    // Finishes what DropRow began, outside the message that caused it. erase returns the next
    // element, so the iterator is advanced only when a button stays.
    for (auto it = m_pendingDeletions.begin(); it != m_pendingDeletions.end();) {
        if ((*it)->IsDisabled()) {
            RemoveChild(*it, true);
            it = m_pendingDeletions.erase(it);
        } else {
            ++it;
        }
    }
    Invalidate();
}

// The packet has 7 bytes: header, x and y with 16 bits each, and the radius in one byte. Values go
// low byte first, so x = 300 is sent as 2C 01, and higher bits are cut off.
void UIMacroReporterWnd::SendAreaReport(int32_t x, int32_t y, int32_t radius) {
    uint8_t packet[7] = {static_cast<uint8_t>(kMacroAreaReport & 0xFF), static_cast<uint8_t>(kMacroAreaReport >> 8),
                         static_cast<uint8_t>(x),  static_cast<uint8_t>(x >> 8),
                         static_cast<uint8_t>(y),  static_cast<uint8_t>(y >> 8),
                         static_cast<uint8_t>(radius)};
    InstanceCTevConnection().SendPacket(sizeof packet, packet);
}

// Accepts exactly one digit and caps it at kRadiusLimit. Text such as "12", "a" or nothing leaves
// m_radius alone, and the field is then rewritten from m_radius, so it again shows the value in
// force.
void UIMacroReporterWnd::SetRadiusText(const std::string& text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') m_radius = std::min(text[0] - '0', kRadiusLimit);
    if (m_radiusEdit) m_radiusEdit->SetText(std::to_string(m_radius).c_str());
}

// Asks once for the whole list, then sends one packet for each account and empties the window.
void UIMacroReporterWnd::ReportUsers() {
    std::vector<int32_t> ids;
    // Repeated ids are dropped, so the number in the question equals the number of packets sent.
    for (const ReportedUser& user : m_users)
        if (std::find(ids.begin(), ids.end(), user.accountId) == ids.end()) ids.push_back(user.accountId);
    if (ids.empty()) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    constexpr int32_t kYesNoBox = 2, kNoAnswer = 172;
    const std::string question = FormatMsg(MsgStr(kReportConfirmMsg), static_cast<int32_t>(ids.size()));
    // Only the No answer stops here, and the list is then kept for another try.
    if (windows->ShowModalMessageBox(question, kYesNoBox, 1, 1, 0, kReportCaption, 280, 120, 0) == kNoAnswer) return;
    for (int32_t id : ids) {
        uint8_t packet[6] = {static_cast<uint8_t>(kMacroUserReport & 0xFF), static_cast<uint8_t>(kMacroUserReport >> 8)};
        // The id is made unsigned before shifting and sent low byte first: 2000001, which is
        // 0x1E8481, goes out as 81 84 1E 00.
        for (int i = 0; i < 4; ++i) packet[2 + i] = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * i));
        InstanceCTevConnection().SendPacket(sizeof packet, packet);
    }
    // The users go first and the rows follow from the end, so the list of users and the list of
    // rows are empty together.
    m_users.clear();
    while (!m_rows.empty()) DropRow(m_rows.size() - 1);
    Invalidate();
}

void UIMacroReporterWnd::ShowUserInfo(UIWindow* nameButton, int32_t accountId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const auto user = std::find_if(m_users.begin(), m_users.end(),
                                   [accountId](const ReportedUser& u) { return u.accountId == accountId; });
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [nameButton](const Row& r) { return r.name == nameButton; });
    // The user is looked up by account id and the row by the clicked button. Both are needed: one
    // gives the name and job, the other the place.
    if (user == m_users.end() || row == m_rows.end()) return;
    // A second click on a name closes the window again.
    if (windows->GetWindow(UIMacroUserInfoWnd::kWindowId)) {
        windows->DeleteWindow(UIMacroUserInfoWnd::kWindowId);
        return;
    }
    auto* info = dynamic_cast<UIMacroUserInfoWnd*>(windows->MakeWindow(UIMacroUserInfoWnd::kWindowId));
    if (!info) return;
    // Placed by the row's place in the whole list.
    const int32_t rowIndex = static_cast<int32_t>(row - m_rows.begin());
    // The fourth row has index 3 and puts the window 78 + 66 = 144 pixels below the top of this
    // one.
    info->Move(m_x + 15, m_y + 78 + kRowStep * rowIndex);
    info->m_name = user->name;
    const CClientData* data = InstanceCClientData();
    // A missing table or an unknown job gives an empty line rather than a null text.
    const char* job = data ? data->LookupJobSpriteName(user->job, data->GetCharSex()) : nullptr;
    info->m_jobText = job ? job : "";
    info->Invalidate();
}

// Handles what the controls report and then hands the message on to the frame class as well. A
// scroll message from the scroll bar or from this window is the exception: it returns the rows
// moved.
intptr_t UIMacroReporterWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    switch (message) {
        case windowmsg::LAYOUT_RECORD:
            Restore(reinterpret_cast<MacroReporterState*>(wparam));
            break;
        case 0:
            // Enter in the radius field (the window has no default control).
            if (sender && sender == m_radiusEdit) SetRadiusText(m_radiusEdit->GetText());
            break;
        case kScrollLineMsg:
        case kScrollPageUpMsg:
        case kScrollPageDownMsg:
            if (sender == m_scroll || sender == this) {
                // A line step is limited to 1000 rows either way. A page moves one row less than
                // is visible, so one row of the former page stays in view.
                const int32_t by = message == kScrollLineMsg     ? static_cast<int32_t>(std::clamp<intptr_t>(wparam, -1000, 1000))
                                   : message == kScrollPageUpMsg ? -(kVisibleRows - 1)
                                                                 : kVisibleRows - 1;
                return ScrollBy(by);
            }
            break;
        case UITextButton::kMsgLinkClicked:
            ShowUserInfo(sender, static_cast<int32_t>(wparam));
            break;
        case kMacroCommandMsg:
            switch (wparam) {
                case kPickBox:
                    m_pick = lparam != 0;
                    // The alpha of the window shows the mode: 128 while picking, 255 otherwise.
                    // Restore gets the same effect by setting the box.
                    StartFade(m_pick ? kMacroPickAlpha : kMacroPlainAlpha);
                    break;
                case kKindButton: {
                    m_kind = lparam == 1 ? 1 : 0;
                    // Both marks are cleared before the chosen one is set, so two kinds are not
                    // left selected together.
                    for (UIRadioBtn* kind : m_kindButtons)
                        if (kind) kind->SendMsg(nullptr, kSelectRadioMsg, 0);
                    if (m_kindButtons[m_kind]) m_kindButtons[m_kind]->SendMsg(nullptr, kSelectRadioMsg, 1);
                    if (m_radiusEdit) m_radiusEdit->m_disabled = m_kind != 1;
                    break;
                }
                case kCloseButton:
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                    break;
                case kOkButton:
                    ReportUsers();
                    break;
                case kRemoveButton: {
                    const int32_t id = static_cast<int32_t>(lparam);
                    // The user goes by the account id that AddRow stored in the button, the row by
                    // the button itself. Removing just one of them would leave a row without a
                    // user or a user without a row.
                    std::erase_if(m_users, [id](const ReportedUser& user) { return user.accountId == id; });
                    const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                                  [sender](const Row& r) { return r.remove == sender; });
                    if (row != m_rows.end()) DropRow(static_cast<size_t>(row - m_rows.begin()));
                    UpdateScroll();
                    Invalidate();
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIMacroUserInfoWnd::OnCreate(int32_t w, int32_t h) { MakeCloseButton("", w); }

void UIMacroUserInfoWnd::OnDraw() {
    ClearDC(0xFFFAFAFAu);
    TextOut(5, 5, m_name.c_str(), static_cast<int32_t>(m_name.size()), 0, 12, 0x000000);
    TextOut(5, 20, m_jobText.c_str(), static_cast<int32_t>(m_jobText.size()), 0, 12, 0x000000);
}

// Closes on the close button and returns at once; the frame class gets the remaining messages.
intptr_t UIMacroUserInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    if (message == kMacroCommandMsg && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Both windows are made by id through the window manager, so ShowUserInfo depends on the second
// registration.
void RegisterMacroReporterWindow() {
    UIWindowMgr::RegisterWindow(UIMacroReporterWnd::kWindowId, [] { return std::make_unique<UIMacroReporterWnd>(); });
    UIWindowMgr::RegisterWindow(UIMacroUserInfoWnd::kWindowId, [] { return std::make_unique<UIMacroUserInfoWnd>(); });
}

// ---------------------------------------------------------------- captcha pictures

void CaptchaPictureTransfer::Reset() {
    m_buffer.clear();
    // With both counts at 0 there is no room left, so Append refuses a chunk with data in it until
    // Begin is called.
    m_expected = m_received = 0;
    key = {};
}

// Starts a new transfer and discards a half-finished one. The buffer gets its full size now, so
// Append can copy straight into it; a 16-bit size limits it to 65535 bytes.
void CaptchaPictureTransfer::Begin(uint16_t size) {
    m_expected = size;
    m_buffer.assign(size, 0);
    m_received = 0;
}

// Adds one chunk and tells how far the transfer is. Waiting means bytes are missing, Failed that
// the chunk did not fit and all was dropped, Undecoded that all bytes came but made no picture,
// Complete that the picture is ready. After the last byte another chunk with data fails until
// Begin is called again.
CaptchaPictureTransfer::Step CaptchaPictureTransfer::Append(std::span<const uint8_t> chunk, CBitmapRes& picture) {
    // m_received never passes m_expected, so the subtraction cannot wrap. With 1000 bytes
    // announced and 900 received, a chunk of 200 ends the transfer instead of writing past the
    // buffer.
    if (chunk.size() > kChunkLimit || chunk.size() > m_expected - m_received) {
        m_buffer.clear();
        m_expected = m_received = 0;
        return Step::Failed;
    }
    std::copy(chunk.begin(), chunk.end(), m_buffer.begin() + m_received);
    m_received += static_cast<uint32_t>(chunk.size());
    if (m_received != m_expected) return Step::Waiting;
    if (m_expected == 0) return Step::Undecoded;
    std::vector<uint8_t> bitmap(kInflatedLimit);
    uLongf inflated = static_cast<uLongf>(bitmap.size());
    // inflated goes in as the room available and comes back as the real length. Data that would
    // unpack to more than kInflatedLimit makes uncompress fail, so the announced data cannot ask
    // for more memory.
    if (uncompress(bitmap.data(), &inflated, m_buffer.data(), static_cast<uLong>(m_buffer.size())) != Z_OK)
        return Step::Undecoded;
    // Only the palette and true-colour bitmaps a captcha is made of.
    constexpr size_t kBitsAt = 28;
    // The two bytes at 28 and 29 are read next, so at least 30 bytes must have been unpacked. The
    // rest of the buffer is just zeros.
    if (inflated < kBitsAt + 2) return Step::Undecoded;
    const uint16_t bits = static_cast<uint16_t>(bitmap[kBitsAt] | bitmap[kBitsAt + 1] << 8);
    if (bits != 8 && bits != 24) return Step::Undecoded;
    // The old picture is given up only here, after the size and depth tests; the earlier exits
    // leave it untouched.
    picture.Reset();
    return picture.DecodeBmp(bitmap.data(), inflated, false) ? Step::Complete : Step::Undecoded;
}

void UICaptchaPreviewWnd::OnCreate(int32_t w, int32_t h) {
    auto picture = std::make_unique<UICaptchaImage>();
    // The picture covers the whole window, so the caller's window size decides how much room the
    // captcha gets.
    picture->Create(w, h);
    picture->Move(0, 0);
    m_picture = picture.get();
    AddChild(std::move(picture));
    MakeCloseButton("", w);
}

void UICaptchaPreviewWnd::OnDraw() { ClearDC(0xFFFFFFFFu); }

intptr_t UICaptchaPreviewWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    if (message == kMacroCommandMsg && wparam == UIMacroReporterWnd::kCloseButton) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UICaptchaPreviewWnd::AppendImageData(std::span<const uint8_t> chunk) {
    if (!m_picture) return;
    // The transfer decodes straight into the picture control, so a null control has to be ruled
    // out before this call.
    const CaptchaPictureTransfer::Step step = m_transfer.Append(chunk, m_picture->Picture());
    if (step == CaptchaPictureTransfer::Step::Waiting || step == CaptchaPictureTransfer::Step::Failed) return;
    // Nothing was announced: there is no picture to show.
    if (m_transfer.Expected() == 0) return;
    // Every announced byte came: the window shows whether or not they made a
    // picture, as the player asked to see one.
    if (step == CaptchaPictureTransfer::Step::Complete) m_picture->Invalidate();
    // Reached with a picture or without one, but not while chunks are still missing or after a
    // refused chunk.
    SetShow(1);
    Invalidate();
}

// ---------------------------------------------------------------- captcha challenge

namespace {
constexpr uint32_t kChallengeAlpha = 187;
constexpr int32_t kWrongAnswerMsg = 2875;
constexpr int32_t kTriesMsg = 2886;
constexpr int32_t kInstructionMsgs[] = {2883, 2884, 2885};
constexpr int32_t kGaugeX = 60, kGaugeY = 97, kGaugeW = 220, kGaugeH = 30;
}  // namespace

void UIMacroDetectorWnd::OnCreate(int32_t w, int32_t h) {
    // Both values are set alike, so the window appears at its final alpha and no fade is started.
    m_alpha = m_targetAlpha = kChallengeAlpha;
    auto picture = std::make_unique<UICaptchaImage>();
    picture->Create(220, 90);
    picture->Move(60, 159);
    m_picture = picture.get();
    AddChild(std::move(picture));
    auto answer = std::make_unique<UIEditCtrl>();
    answer->Create(200, 16);
    answer->Move(45, 262);
    // The field takes as many characters as the answer part of the packet has bytes, so Submit can
    // send a full field whole.
    answer->m_maxLength = static_cast<int32_t>(kAnswerBytes);
    answer->m_noFrame = 0;
    answer->SetFrameColor(125, 125, 125);
    answer->SetBackColor(255, 255, 255);
    answer->m_keepInput = true;
    m_answer = answer.get();
    AddChild(std::move(answer));
    m_get = AddBitmapButton(*this, kGetButton, controls::UIPath("btn_get.bmp"), controls::UIPath("btn_get_a.bmp"),
                            controls::UIPath("btn_get_b.bmp"), nullptr);
    m_get->Move(253, 261);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->SetFocus(m_answer);
        // A macro must type the word: the clipboard is never pasted into it.
        windows->m_macroDetectorAnswer = m_answer;
    }
}

// Withdraws the answer field from the window manager, which would otherwise keep a pointer to a
// destroyed control. If another field has been entered there meanwhile, it is left alone.
UIMacroDetectorWnd::~UIMacroDetectorWnd() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && m_answer && windows->m_macroDetectorAnswer == m_answer) windows->m_macroDetectorAnswer = nullptr;
}

void UIMacroDetectorWnd::AppendImageData(std::span<const uint8_t> chunk) {
    if (!m_picture) return;
    const CaptchaPictureTransfer::Step step = m_transfer.Append(chunk, m_picture->Picture());
    if (step == CaptchaPictureTransfer::Step::Waiting || step == CaptchaPictureTransfer::Step::Failed) return;
    if (step == CaptchaPictureTransfer::Step::Complete) m_picture->Invalidate();
    Invalidate();
    // Every announced byte came: the server hears so whether or not they
    // made a picture.
    uint8_t received[2] = {0x5A, 0x0A};
    // Only the 2-byte header 0x0A5A is sent, low byte first. Waiting and Failed have returned
    // above, so a transfer that is incomplete or broken is not confirmed.
    InstanceCTevConnection().SendPacket(sizeof received, received);
}

// Called for each status from the server. The first one opens the challenge; a later one means the
// answer was wrong, so only then is the line with the tries left written.
void UIMacroDetectorWnd::SetStatus(uint8_t triesLeft, uint32_t timeLeftMs) {
    const uint32_t now = platform::timeGetTime();
    if (m_statusSeen != 0) m_statusLine = FormatMsg(MsgStr(kWrongAnswerMsg), static_cast<int32_t>(triesLeft));
    m_triesLeft = triesLeft;
    m_statusSeen = m_statusTime = now;
    // The first limit stays the full length of the gauge. If 60000 is followed by a status with
    // 30000, the gauge shows half instead of starting full again.
    if (m_timeLimit == 0) m_timeLimit = timeLeftMs;
    m_timeLeft = timeLeftMs;
    Invalidate();
}

void UIMacroDetectorWnd::OnProcess() {
    // The unsigned difference stays right when the millisecond clock wraps around to 0.
    if (!m_statusLine.empty() && platform::timeGetTime() - m_statusTime > kStatusDuration) m_statusLine.clear();
    Invalidate();
}

// Counts from the last status. It can become negative: status at 1000 with 5000 left gives -1000
// at 7000, which OnDraw takes as time up.
int64_t UIMacroDetectorWnd::TimeRemaining(uint32_t now) const {
    return static_cast<int64_t>(m_statusTime) + m_timeLeft - now;
}

std::string UIMacroDetectorWnd::TimeText(int64_t remainingMs) {
    // Negative time counts as 0 and part seconds are dropped: 125500 becomes 125 seconds and is
    // shown as " 2 :  5".
    const int64_t seconds = std::max<int64_t>(0, remainingMs) / 1000;
    return FormatMsg("%2d : %2d", static_cast<int32_t>(std::min<int64_t>(seconds / 60, INT32_MAX)),
                     static_cast<int32_t>(seconds % 60));
}

void UIMacroDetectorWnd::Submit() {
    if (!m_answer) return;
    const std::string answer = m_answer->GetText();
    // An empty answer, or the one sent last, is not sent, so pressing Enter twice on the same word
    // sends it once.
    if (answer.empty() || answer == m_lastAnswer) return;
    uint8_t packet[2 + kAnswerBytes] = {0x5C, 0x0A};
    // The packet is zeroed beforehand, so a short answer is padded. One that fills all
    // kAnswerBytes has no zero behind it.
    std::copy_n(answer.begin(), std::min(answer.size(), kAnswerBytes), packet + 2);
    InstanceCTevConnection().SendPacket(sizeof packet, packet);
    m_lastAnswer = answer;
    if (g_language) g_language->ClearInput();
}

intptr_t UIMacroDetectorWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    // Enter in the answer field is turned into a press of the button, so both ways end in Submit.
    // The inner call and this one each pass their message on to the frame class.
    if (message == 0 && sender == m_answer) SendMsg(this, kMacroCommandMsg, kGetButton);
    if (message == kMacroCommandMsg && wparam == kGetButton) Submit();
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIMacroDetectorWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawTitleBar(false, "", 0);
    DrawButtonBar(0, 0, 1);
    FillBox(0, 16, m_w, m_h - 36, 0xFFFFFFFFu);
    DrawRect(0, 16, m_w, m_h - 36, 0xFFC6C6C6u);
    for (int32_t i = 0; i < 3; ++i) {
        const char* line = MsgStr(kInstructionMsgs[i]);
        TextOut(25, 28 + 17 * i, line, static_cast<int32_t>(std::strlen(line)), 0, 12, 0x000000);
    }
    TextOut(25, 82, m_statusLine.c_str(), static_cast<int32_t>(m_statusLine.size()), 0, 12, 0x2323FF);
    // Drawn one pixel larger on every side than the 220 by 90 picture at 60, 159, which leaves a
    // thin grey frame around it.
    FillBox(59, 158, 222, 92, 0xFFC6C6C6u);
    FillBox(kGaugeX, kGaugeY, kGaugeW, kGaugeH, 0xFFC6C6C6u);
    const int64_t remaining = TimeRemaining(platform::timeGetTime());
    // When time is up the grey gauge stays empty, and neither the time nor the tries are drawn.
    if (remaining <= 0) return;
    // A limit of 0 has no gauge to fill.
    const int32_t filled = m_timeLimit == 0 ? 0
                                            : static_cast<int32_t>(std::min<double>(
                                                  static_cast<double>(remaining) / m_timeLimit * kGaugeW, kGaugeW));
    // With 15000 of 60000 left, a quarter of 220 is filled, 55 pixels. The cap matters when a
    // later status grants more time than the first one did.
    FillBox(kGaugeX, kGaugeY, filled, kGaugeH, 0xFF0000FFu);
    const std::string time = TimeText(remaining);
    // The text ends at 280, the right edge of the gauge, 60 + 220.
    TextOutRightAligned(280, 138, time.c_str(), static_cast<int32_t>(time.size()), 0, 13, 0xFF2323);
    const std::string tries = FormatMsg(MsgStr(kTriesMsg), static_cast<int32_t>(m_triesLeft));
    TextOut(60, 138, tries.c_str(), static_cast<int32_t>(tries.size()), 0, 13, 0x2323FF);
}

void RegisterCaptchaWindows() {
    UIWindowMgr::RegisterWindow(UIMacroDetectorWnd::kWindowId, [] { return std::make_unique<UIMacroDetectorWnd>(); });
    UIWindowMgr::RegisterWindow(UICaptchaRegisterWnd::kWindowId, [] { return std::make_unique<UICaptchaRegisterWnd>(); });
    UIWindowMgr::RegisterWindow(UICaptchaPreviewWnd::kWindowId, [] { return std::make_unique<UICaptchaPreviewWnd>(); });
}
