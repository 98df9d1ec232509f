/*
 * Lets the player type a new name for one character and turns it into a rename request. The record
 * arrives by message after the window exists and is copied; until then the OK command does
 * nothing. OK and the default action both run the same chain of checks, which stops at the first
 * failed rule. A name that passes needs a yes from the player, is noted in the login mode, goes
 * out as a packet, and the window is then queued for deletion.
 */
#include "ui/windows/uichangenamewnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/loginmode.h"
#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "platform/codepage.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/msgboxwindowsupport.h"
#include "ui/wordfilter.h"

namespace {

constexpr const char* kNameEditPicture = "login_interface\\name-edit.bmp";
constexpr const char* kChangeNamePicture = "login_interface\\change_name.bmp";
constexpr int32_t kEditX = 60, kEditY = 44;
// Distances from the window's right and bottom edges: in a 280 x 120 window the OK button would
// lie at (187, 96).
constexpr int32_t kOkFromRight = 93, kCancelFromRight = 46, kButtonsFromBottom = 24;
// Counted in bytes, so two double-byte characters are enough.
constexpr int32_t kNameMin = 4;
constexpr int32_t kMsgLinkTag = 2812, kMsgLineFeed = 3334, kMsgNotAscii = 2018, kMsgShort = 21;
constexpr int32_t kMsgForbidden = 20, kMsgBlankEdged = 199, kMsgLong = 531, kMsgQuestion = 1213;
constexpr int32_t kAsciiOnlyService = 1;
constexpr uint16_t kRenamePacket = 0x08FC;

void ShowRefusal(int32_t msg) { loginwindows::ShowBox(MsgStr(msg), loginwindows::kKindOk); }

}  // namespace

UIChangeNameWnd::UIChangeNameWnd() : UIFrameWnd(false) {}

void UIChangeNameWnd::OnCreate(int32_t w, int32_t h) {
    msgboxwindows::AddButton(*this, msgboxwindows::kOkLooks, ID_OK, w - kOkFromRight, h - kButtonsFromBottom);
    msgboxwindows::AddButton(*this, msgboxwindows::kCancelLooks, ID_CANCEL, w - kCancelFromRight,
                             h - kButtonsFromBottom);
    // The field takes its size from its picture, or 1 x 1 when the picture can't be loaded.
    auto edit = std::make_unique<UIBitmapEditCtrl>();
    const CBitmapRes* picture = controls::LoadUIBitmap(controls::UIPath(kNameEditPicture));
    edit->Create(picture ? picture->m_width : 1, picture ? picture->m_height : 1);
    edit->SetBitmap(controls::UIPath(kNameEditPicture).c_str());
    edit->Move(kEditX, kEditY);
    // One more than Confirm accepts: 24 bytes are refused there, since the record's name needs a
    // closing zero.
    edit->m_maxLength = static_cast<int32_t>(kNameSize);
    edit->SetId(ID_OK);
    // The plain pointer must be taken before the move below, which empties the unique_ptr; the
    // window's children then own the field.
    m_edit = edit.get();
    AddChild(std::move(edit));
    m_defaultControlId = ID_OK;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_edit);
}

void UIChangeNameWnd::OnDraw() { msgboxwindows::DrawPicture(*this, kChangeNamePicture); }

bool UIChangeNameWnd::IsNameShortEnough(const std::string& name, int32_t limit) {
    int32_t measure = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // 0x80 and 0xFF are neither a character nor a lead byte here.
        if (byte == 0x80 || byte == 0xFF) continue;
        if (!platform::IsCp949LeadByte(byte)) {
            ++measure;
        } else if (i + 1 < name.size()) {
            measure += 2;
            // Steps over the trail byte, which could otherwise be counted again as a character of
            // its own. "A", one double-byte character and "B" measure 1 + 2 + 1 = 4.
            ++i;
        }
    }
    return measure < limit;
}

void UIChangeNameWnd::Confirm() {
    if (!m_edit) return;
    const std::string name = m_edit->GetText();
    // The first three refusals also clear the field; the later ones leave the text so the player
    // can correct it.
    if (CTagMgr::HasLinkTag(name.c_str())) {
        ShowRefusal(kMsgLinkTag);
        m_edit->SetText("");
        return;
    }
    if (name.find('\n') != std::string::npos) {
        ShowRefusal(kMsgLineFeed);
        m_edit->SetText("");
        return;
    }
    if (g_serviceType == kAsciiOnlyService && !CClientData::IsAsciiOnly(name)) {
        ShowRefusal(kMsgNotAscii);
        m_edit->SetText("");
        return;
    }
    if (name.size() < static_cast<size_t>(kNameMin)) {
        ShowRefusal(kMsgShort);
        return;
    }
    // Worked out before the word filter because a name that breaks both rules gets both boxes, one
    // after the other.
    const bool blankEdged = CClientData::IsBlankEdgedName(name);
    if (g_wordFilter.HasForbiddenWord(name.c_str())) {
        ShowRefusal(kMsgForbidden);
        if (blankEdged) ShowRefusal(kMsgBlankEdged);
        return;
    }
    if (blankEdged) {
        ShowRefusal(kMsgBlankEdged);
        return;
    }
    if (name.size() >= kNameSize || !IsNameShortEnough(name, static_cast<int32_t>(kNameSize))) {
        ShowRefusal(kMsgLong);
        return;
    }
    // Works on a copy, so answering no leaves m_record as it was handed over. Clearing the name
    // first keeps remnants of a longer old name out of the packet.
    CHARACTER_INFO working = m_record;
    std::memset(working.name, 0, sizeof working.name);
    std::memcpy(working.name, name.data(), std::min(name.size(), sizeof working.name));
    if (loginwindows::IsReservedCharacterName(name)) return;
    if (loginwindows::ShowBox(FormatMsg(MsgStr(kMsgQuestion), name.c_str()), loginwindows::kKindYesNo) !=
        loginwindows::kAnswerYes)
        return;
    // Remembered for the server's answer, which renames the character in the list.
    if (CModeMgr* modes = InstanceCModeMgr())
        if (auto* login = dynamic_cast<CLoginMode*>(modes->GetCurrentMode())) login->SetRename(working.charId, name);
    ByteWriter packet;
    // 2 bytes of packet id, 4 of character id and 24 of zero-padded name make 30; the packet is
    // sent only if that equals the size registered for this id.
    packet.U16(kRenamePacket).U32(working.charId).FixedString(std::string_view(working.name, kNameSize), kNameSize);
    std::vector<uint8_t> bytes = packet.Take();
    if (static_cast<int>(bytes.size()) == CTevConnection::GetPacketSize(kRenamePacket))
        InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
}

intptr_t UIChangeNameWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        // Goes through the command path so that the check for a received record applies here too.
        case MSG_DEFAULT_ACTION: return SendMsg(this, kCommandMsg, ID_OK);
        case kRecordMsg:
            if (const auto* record = reinterpret_cast<const CHARACTER_INFO*>(wparam)) {
                m_record = *record;
                m_haveRecord = true;
                // strnlen keeps the read inside the array even if the name fills it without a
                // closing zero.
                const std::string name(record->name, strnlen(record->name, sizeof record->name));
                if (m_edit) m_edit->SetText(name.c_str());
            }
            return 0;
        case kCommandMsg:
            if (wparam == ID_OK && m_haveRecord) {
                Confirm();
            } else if (wparam == ID_CANCEL) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
            }
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterChangeNameWindow() {
    UIWindowMgr::RegisterWindow(UIChangeNameWnd::kWindowId, [] { return std::make_unique<UIChangeNameWnd>(); });
}
