// The character selection window's messages: playing, creating, deleting,
// moving and renaming characters, paging and the arrow keys.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/loginmode.h"
#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/timestamp.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uinewselectcharwnd.h"

namespace {

// Windows that hold the input while they are open: the two second-password
// windows and the character creation.
constexpr int32_t kSelectMsgPinInputWnd = 199, kSelectMsgPinMakeWnd = 200, kSelectMsgMakeCharWnd = 278;
constexpr int32_t kSelectMsgRenameWnd = 128;
constexpr int32_t kSelectMsgRecordMsg = 34;
// Mode messages.
constexpr int32_t kSelectMsgModeCommand = 0;
// These two travel as the argument of mode message 0, while the billing text and back-to-login
// numbers below are mode messages in their own right.
constexpr intptr_t kSelectMsgModePlay = 10002, kSelectMsgModeDelete = 10010;
constexpr int32_t kSelectMsgModeBillingText = 10020;
constexpr int32_t kSelectMsgModeBackToLogin = 10011;
// Message strings.
constexpr int32_t kSelectMsgDeleteQuestion = 19, kSelectMsgBlocked = 823;
constexpr int32_t kSelectMsgMoveQuestion = 2016;
constexpr int32_t kSelectMsgBackToLoginQuestion = 3432;
// The second-password window's commands that open it for making a PIN.
constexpr intptr_t kSelectMsgPinMakeCommand = 276, kSelectMsgPinConfirmCommand = 168;
// The action menu's entries (the login mode's codes).
constexpr int32_t kSelectMsgMenuMoveThis = '-', kSelectMsgMenuMoveHere = '.', kSelectMsgMenuRename = '/';
// The login mode receives only the buffer's address, not this size, so the two sides must agree on
// it: shrinking it here alone could let the mode write past the end.
constexpr size_t kSelectMsgBillingTextSize = 260;

// Sends a finished packet only if its size matches the size registered for its id. The id is read
// back from the first two bytes, low byte first, so 0x0827 must start with 27 08. An unknown id or
// a differing length returns false and nothing goes out, so a packet whose fields change also
// needs its registered size changed.
bool SendSelectPacket(ByteWriter& packet) {
    std::vector<uint8_t> bytes = packet.Take();
    const int id = bytes[0] | bytes[1] << 8;
    const int length = CTevConnection::GetPacketSize(id);
    if (length <= 0 || static_cast<size_t>(length) != bytes.size()) return false;
    return InstanceCTevConnection().SendPacket(length, bytes.data());
}

// Answers null when there is no mode manager or when the current mode is not the login mode, so
// callers have to test the result.
CLoginMode* CurrentLoginMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? dynamic_cast<CLoginMode*>(modes->GetCurrentMode()) : nullptr;
}

}  // namespace

// Without a window manager nothing can hold the input, so the answer is false. SendMsg asks this
// before anything else.
bool UINewSelectCharWnd::InputHeldElsewhere() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && (windows->GetWindow(kSelectMsgPinInputWnd) || windows->GetWindow(kSelectMsgPinMakeWnd) ||
                       windows->GetWindow(kSelectMsgMakeCharWnd));
}

bool UINewSelectCharWnd::ModalOpen() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->m_modalWindow != nullptr;
}

// Searches the blocked list by character id. The count is capped at kMaxCharacters so that a
// larger stored count cannot run past the array. The returned pointer refers into g_login and the
// date may fill its field without a terminating zero, so callers copy it with a length limit. An
// entry with an empty date still counts as blocked, because only null means free to play.
const char* UINewSelectCharWnd::BlockedText(uint32_t charId) const {
    const int32_t count = std::min(g_login.blockedCount, kMaxCharacters);
    for (int32_t i = 0; i < count; ++i) {
        const BlockedCharacter& entry = g_login.blocked[i];
        if (entry.charId == charId) return entry.date;
    }
    return nullptr;
}

intptr_t UINewSelectCharWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    // This also drops the messages the window sends to itself, such as ID_CREATE from Start or
    // ID_MOVE_SOURCE after a slot press, once one of those windows is open.
    if (InputHeldElsewhere()) return 0;
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case ID_START: Start(); return 0;
                case ID_CLOSE: Close(); return 0;
                case ID_CREATE: CreateOnSlot(lparam); return 0;
                case ID_SLOT: ClickSlot(sender, lparam); return 0;
                case ID_DELETE_NOW: DeleteNow(); return 0;
                case ID_BILLING_INFO_OLD:
                case ID_BILLING_INFO: ShowBillingInfo(); return 0;
                case ID_PAGE_LEFT: TurnPage(-1); return 0;
                case ID_PAGE_RIGHT: TurnPage(1); return 0;
                case ID_RENAME: Rename(); return 0;
                case ID_RENAME_DONE: RenameDone(); return 0;
                case ID_RESERVE_DELETE: ReserveDeletion(); return 0;
                case ID_CANCEL_DELETE: CancelDeletion(); return 0;
                case ID_MAKE: OpenSecondPassword(true); return 0;
                case ID_DELETE: OpenSecondPassword(false); return 0;
                // Asks the server with the account id alone; without client data the id goes out
                // as 0.
                case ID_PIN_CHECK: {
                    const CClientData* data = InstanceCClientData();
                    ByteWriter packet;
                    packet.U16(0x08C5).U32(data ? data->m_accountId : 0);
                    SendSelectPacket(packet);
                    return 0;
                }
                // Only remembers the slot. The move itself happens when ID_MOVE arrives later with
                // another slot selected.
                case ID_MOVE_SOURCE: m_moveSource = SelectedSlotNumber(); return 0;
                case ID_MOVE: AskMove(); return 0;
                // Ids 418 to 420 stand for the first three slots of the current page, so 419
                // presses slot 1. The press comes before ID_MOVE_SOURCE because that command
                // records whichever slot is selected at that moment.
                case ID_PRESS_SLOT0:
                case ID_PRESS_SLOT0 + 1:
                case ID_PRESS_SLOT0 + 2:
                    PressSlot(static_cast<int32_t>(wparam - ID_PRESS_SLOT0));
                    SendMsg(this, kCommandMsg, ID_MOVE_SOURCE);
                    return 0;
                default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
            }
        // Stores the index within the page and nothing more: button marks, information and
        // "CURSLOT" are not refreshed here, unlike with the arrow messages.
        case MSG_SELECT: m_selected = static_cast<int32_t>(wparam); return 0;
        case MSG_UP:
        case MSG_DOWN:
        case MSG_LEFT:
        case MSG_RIGHT: MoveSelection(message); return 0;
        case MSG_DELETE_NOW: DeleteNow(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Enters the game with the selected character, or turns into a creation request when the slot has
// none. A character with a positive deletion date is silently refused.
void UINewSelectCharWnd::Start() {
    const CHARACTER_INFO* c = SelectedCharacter();
    if (!c) {
        SendMsg(this, kCommandMsg, ID_CREATE, SelectedSlotNumber());
        return;
    }
    if (static_cast<int32_t>(c->deleteDate) > 0) return;
    if (CClientData* data = InstanceCClientData()) {
        data->SetCharName(c->name, sizeof c->name);
        // One sex value means that the character follows the account, and it is replaced by the
        // default before being stored.
        data->SetCharSex(c->sex == kCharSexOfAccount ? DefaultSex() : c->sex);
    }
    // Stays 1 after a successful start, which keeps the arrow keys from changing the selection
    // while the game is being entered. The blocked path has to clear it again, or the keys would
    // stay dead.
    m_busy = 1;
    if (const char* blocked = BlockedText(c->charId)) {
        // The copy stops at the field's size, since the date need not end in a zero; the string
        // then supplies the terminator that the format call needs.
        const std::string text(blocked, strnlen(blocked, sizeof g_login.blocked[0].date));
        loginwindows::ShowBox(FormatMsg(MsgStr(kSelectMsgBlocked), text.c_str()), loginwindows::kKindOk);
        m_busy = 0;
        return;
    }
    loginwindows::PlayButtonSound();
    loginwindows::SendModeMsg(kSelectMsgModeCommand, kSelectMsgModePlay);
    if (m_startButton) {
        const std::string on = controls::UIPath("select_character_ver3\\bt_gameStart_on.bmp");
        // All three button states get the same picture, so the button keeps its lit look whatever
        // the mouse does.
        for (int32_t state = 0; state < 3; ++state) m_startButton->SetBitmapName(on.c_str(), state);
        m_startButton->Invalidate();
    }
}

void UINewSelectCharWnd::Close() {
    // Saving comes before the questions, so the settings are kept even if the player answers no
    // and stays.
    if (CAccountLinkedUserDataMgr* settings = CAccountLinkedUserDataMgr::Instance()) settings->Save();
    if (g_login.loginAgain == 1) {
        if (loginwindows::ShowBox(MsgStr(kSelectMsgBackToLoginQuestion), loginwindows::kKindYesNo) ==
            loginwindows::kAnswerYes)
            loginwindows::SendModeMsg(kSelectMsgModeBackToLogin);
        return;
    }
    loginwindows::ConfirmQuit(*this);
}

// Opens the creation window for a slot. If the number is not the selected one but lies on the
// current page, that slot is clicked first: on page 1, number 17 gives j = 2. The click updates
// the selection before it may send ID_CREATE itself, so the nested call finds matching numbers and
// does not click again.
void UINewSelectCharWnd::CreateOnSlot(intptr_t slotNumber) {
    if (slotNumber != SelectedSlotNumber()) {
        const intptr_t j = slotNumber - m_page * kSlotsPerPage;
        if (j >= 0 && j < kSlotsPerPage) SendMsg(m_slotButtons[static_cast<size_t>(j)], kCommandMsg, ID_SLOT, 0);
    }
    const int32_t n = SelectedSlotNumber();
    // Both conditions are checked again here because the command can come from callers that did
    // not look at the slot, such as Start.
    if (!IsEmpty(n) || n >= UsableSlotCount()) return;
    // The creation window takes the slot from the pending new character.
    CLoginMode::CurrentCharacter().slot = static_cast<uint8_t>(n);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // This window is given up only if the creation window was really made; otherwise the player
    // keeps the selection.
    if (windows && windows->MakeWindow(kSelectMsgMakeCharWnd)) windows->PostDelete(this);
}

// Makes the sending button the selected one and clears the mark on the others. A left click on an
// empty slot with look 0 goes on to creation, while a right click builds the action menu instead.
void UINewSelectCharWnd::ClickSlot(UIWindow* sender, intptr_t lparam) {
    if (ModalOpen()) return;
    for (int32_t j = 0; j < kSlotsPerPage; ++j) {
        UISlotBmpButton* button = m_slotButtons[static_cast<size_t>(j)];
        if (button != sender) {
            button->SendMsg(this, MSG_SELECT, 0);
            continue;
        }
        // The index has to be set before the calls below, since SelectedSlotNumber is computed
        // from it.
        m_selected = j;
        SetSelectedSlotNumber();
        button->SendMsg(this, MSG_SELECT, 1);
        if (lparam != UISlotBmpButton::kRightPressValue && IsEmpty(SelectedSlotNumber()) && button->GetLook() == 0)
            SendMsg(this, kCommandMsg, ID_CREATE, SelectedSlotNumber());
    }
    if (lparam == UISlotBmpButton::kRightPressValue) {
        const int32_t n = SelectedSlotNumber();
        const CHARACTER_INFO* c = IsEmpty(n) ? nullptr : Character(n);
        CLoginMode* login = CurrentLoginMode();
        bool menuOpen = false;
        // The first entry is passed with false and later ones with true, which tells the login
        // mode whether the menu has already been started.
        auto add = [&](int32_t entry) {
            if (login) login->OpenCharActionMenu(entry, menuOpen);
            menuOpen = true;
        };
        // The move entries are left out on the slot already picked as source. An empty slot must
        // lie below m_slotCount, but an occupied one beyond it still qualifies. Example: with
        // source 3, a right click on slot 7 holding a character with one slot change and no rename
        // left adds "move here", then "move this".
        if (m_moveSource != n && (n < m_slotCount || c)) {
            if (m_moveSource != -1) add(kSelectMsgMenuMoveHere);
            if (c && c->slotChangeCount > 0) add(kSelectMsgMenuMoveThis);
        }
        if (c && c->renameCount > 0) add(kSelectMsgMenuRename);
    }
    UpdateInfo();
    SaveSlot();
    Invalidate();
}

// Takes two confirmations, the yes/no question and then the e-mail dialog, before the login mode
// is told to delete. A blocked character gets the notice instead.
void UINewSelectCharWnd::DeleteNow() {
    const CHARACTER_INFO* c = SelectedCharacter();
    if (!c) return;
    if (const char* blocked = BlockedText(c->charId)) {
        const std::string text(blocked, strnlen(blocked, sizeof g_login.blocked[0].date));
        loginwindows::ShowBox(FormatMsg(MsgStr(kSelectMsgBlocked), text.c_str()), loginwindows::kKindOk);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->ShowModalMessageBox(MsgStr(kSelectMsgDeleteQuestion), loginwindows::kKindYesNo, 0, 0, 0,
                                     loginwindows::kBoxTitle, loginwindows::kBoxWidth, loginwindows::kBoxHeight,
                                     0) != loginwindows::kAnswerYes)
        return;
    // Keeps the arrow keys from moving the selection to another character while the dialog is
    // open.
    m_busy = 1;
    // The dialog's OK answers 168; so does a quit during it, which must
    // never delete the character.
    if (windows->ShowEmailAddressBox() == UIWindowMgr::MODAL_QUIT && !QuitRequested) {
        loginwindows::SendModeMsg(kSelectMsgModeCommand, kSelectMsgModeDelete);
        windows->PostDelete(this);
    }
    // Runs after PostDelete as well, so it relies on the window still existing until the manager
    // carries out the deletion.
    m_busy = 0;
}

// The login mode fills the local buffer through the address in the message. The buffer starts
// zeroed, so an unanswered message shows an empty text, and the last byte is forced to zero to end
// a text that fills it.
void UINewSelectCharWnd::ShowBillingInfo() {
    char text[kSelectMsgBillingTextSize] = {};
    loginwindows::SendModeMsg(kSelectMsgModeBillingText, reinterpret_cast<intptr_t>(text));
    text[sizeof text - 1] = '\0';
    loginwindows::ShowBox(text, loginwindows::kKindOk);
}

void UINewSelectCharWnd::Rename() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // An open rename window is removed first, so the new one starts fresh with the record of the
    // character selected now.
    windows->DeleteWindow(kSelectMsgRenameWnd);
    UIWindow* rename = windows->MakeWindow(kSelectMsgRenameWnd);
    const CHARACTER_INFO* c = SelectedCharacter();
    if (rename && c) rename->SendMsg(this, kSelectMsgRecordMsg, reinterpret_cast<intptr_t>(c));
}

// Writes the accepted name into the character's record in place. The id comparison guards against
// the selection having moved to another character since the rename was requested.
void UINewSelectCharWnd::RenameDone() {
    const CLoginMode* login = CurrentLoginMode();
    const int32_t n = SelectedSlotNumber();
    auto* c = const_cast<CHARACTER_INFO*>(IsEmpty(n) ? nullptr : Character(n));
    if (!login || !c || c->charId != login->GetRenameCharId()) return;
    // The name field and the 8 bytes after it take the new name.
    std::memset(c->name, 0, sizeof c->name);
    const std::string& name = login->GetRenameName();
    // At most one byte less than the field is copied, so the zeroing above leaves a terminator
    // even for a name that is too long.
    std::memcpy(c->name, name.data(), std::min(name.size(), sizeof c->name - 1));
    PlaceNameLabel(m_selected);
}

void UINewSelectCharWnd::ReserveDeletion() {
    const CHARACTER_INFO* c = SelectedCharacter();
    if (!c) return;
    ByteWriter packet;
    packet.U16(0x0827).U32(c->charId);
    SendSelectPacket(packet);
}

// The id comes from the window's own slot map rather than from the character record. A slot
// missing from the map sends id 0.
void UINewSelectCharWnd::CancelDeletion() {
    const auto found = m_charIdBySlot.find(SelectedSlotNumber());
    ByteWriter packet;
    packet.U16(0x082B).U32(found == m_charIdBySlot.end() ? 0u : static_cast<uint32_t>(found->second));
    SendSelectPacket(packet);
}

// For deletion the window is merely opened. For making a PIN it also receives two commands, in
// this order: the one that selects making, then the confirmation.
void UINewSelectCharWnd::OpenSecondPassword(bool make) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* pin = windows ? windows->MakeWindow(kSelectMsgPinMakeWnd) : nullptr;
    if (!pin || !make) return;
    pin->SendMsg(this, kCommandMsg, kSelectMsgPinMakeCommand);
    pin->SendMsg(this, kCommandMsg, kSelectMsgPinConfirmCommand, 1);
}

// Asks for confirmation, then sends the source slot, the target slot and the source character's
// remaining slot changes. The target is the slot selected at the time of the answer.
void UINewSelectCharWnd::AskMove() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const int32_t answer = windows ? windows->ShowModalMessageBox(MsgStr(kSelectMsgMoveQuestion),
                                                                  loginwindows::kKindYesNo, 0, 0, 0,
                                                                  loginwindows::kBoxTitle, loginwindows::kBoxWidth,
                                                                  loginwindows::kBoxHeight, 0)
                                   : 0;
    if (answer == loginwindows::kAnswerYes) {
        const CHARACTER_INFO* source = IsEmpty(m_moveSource) ? nullptr : Character(m_moveSource);
        if (source) {
            ByteWriter packet;
            packet.U16(0x08D4)
                .U16(static_cast<uint16_t>(m_moveSource))
                .U16(static_cast<uint16_t>(SelectedSlotNumber()))
                .U16(static_cast<uint16_t>(source->slotChangeCount));
            SendSelectPacket(packet);
        }
    }
    // Cleared whatever the answer, so a refused move needs a new source. It must stay after the
    // packet, which still reads the source.
    m_moveSource = -1;
}

void UINewSelectCharWnd::PressSlot(int32_t j) {
    if (UISlotBmpButton* slot = m_slotButtons[static_cast<size_t>(j)]) slot->OnLBtnDown(0, 0);
}

// Pages outside 0 to m_pageCount - 1 are ignored. The index within the page is kept, so index 4 on
// page 0 (slot 4) becomes slot 19 on page 1. SaveSlot is not called here; MoveSelection gets there
// through SelectionChanged.
void UINewSelectCharWnd::TurnPage(int32_t delta) {
    const int32_t page = m_page + delta;
    if (page < 0 || page >= m_pageCount) return;
    m_page = page;
    SetArrowLooks();
    SetPageText();
    for (int32_t j = 0; j < kSlotsPerPage; ++j) {
        PlaceNameLabel(j);
        m_slotButtons[static_cast<size_t>(j)]->SetSlotCharacter(m_page * kSlotsPerPage + j);
    }
    SetSelectedSlotNumber();
    Invalidate();
    UpdateInfo();
}

// Moves by one slot or by a row of five, crossing pages at the edges, and finishes with
// SelectionChanged so that marks and information match the final index.
void UINewSelectCharWnd::MoveSelection(int32_t message) {
    if (ModalOpen() || m_busy == 1) return;
    const int32_t base = m_page * kSlotsPerPage;
    switch (message) {
        case MSG_UP:
            if (m_selected - 5 >= 0) {
                m_selected -= 5;
            } else {
                if (m_page == 0) return;
                TurnPage(-1);
                // Landing in the bottom row of the previous page keeps the column: slot 17 is page
                // 1, index 2, and becomes page 0, index 12, which is five less.
                m_selected += kSlotsPerPage - 5;
            }
            break;
        case MSG_LEFT:
            if (m_selected - 1 >= 0) {
                --m_selected;
            } else if (m_page == 0) {
                m_selected = 0;
            } else {
                TurnPage(-1);
                m_selected = kSlotsPerPage - 1;
            }
            break;
        case MSG_DOWN:
        case MSG_RIGHT: {
            const int32_t step = message == MSG_DOWN ? 5 : 1;
            // The limit is the total slot count, not the page, so the keys stop at the last slot
            // even on a partly used page.
            if (base + m_selected + step >= m_slotCount) return;
            m_selected += step;
            if (m_selected >= kSlotsPerPage) {
                TurnPage(1);
                // Takes off the page just crossed: down from index 12 gives 17, which becomes
                // index 2 on the next page.
                m_selected -= kSlotsPerPage;
            }
            break;
        }
        default: return;
    }
    SelectionChanged();
}

// Expects m_page and m_selected to be final, since the marks, the information and the saved slot
// all follow from them.
void UINewSelectCharWnd::SelectionChanged() {
    for (int32_t j = 0; j < kSlotsPerPage; ++j)
        m_slotButtons[static_cast<size_t>(j)]->SendMsg(this, MSG_SELECT, j == m_selected ? 1 : 0);
    SetSelectedSlotNumber();
    UpdateInfo();
    SaveSlot();
}
