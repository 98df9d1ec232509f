// The messages that each send one request filled from their arguments:
// pet, homunculus and mercenary commands, mail, the shortcut bar, item and
// arrow making, and the windows that pass one or two values. Most are rows
// of a table; the few with checks or derived fields are written out below.
#include "gamemode/gamemodemsgs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "ui/controls/tagmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

namespace {

// How one field of a table request is filled.
enum class ReqFieldKind : uint8_t {
    ArgU8,      // the argument's low byte
    ArgU16,     // the argument's low 16 bits
    ArgU32,     // the argument's low 32 bits
    ArgI64,     // the whole 64-bit argument (a mail id)
    ArgName24,  // the argument's text in a zero-filled 24-byte field
    ConstU16,
    ConstU32,
    OwnAid,     // the player's account id
};

// Offsets count from the start of the request, so a row's first field sits at 2, behind the 16-bit
// id.
struct ReqField {
    ReqFieldKind kind;
    uint8_t offset;
    // One byte wide, so a constant can only be 0 to 255: message 306 stores 3 here and sends it as
    // a 32-bit value.
    uint8_t arg;  // 0: first argument; the constant for Const kinds
};

// A row holds at most three fields, and fieldCount says how many are used. It must match the
// entries given, since SendTableRequest never looks past it.
struct ReqRow {
    int32_t message;
    uint16_t id;
    ReqField fields[3];
    uint8_t fieldCount;
};

// The order is kind, offset, argument. In the row of message 256, the second argument goes to byte
// 2 and the first to byte 6, so the fields need not follow the argument order.
constexpr ReqField ReqArg(ReqFieldKind kind, uint8_t offset, uint8_t arg) { return {kind, offset, arg}; }

using ReqKind = ReqFieldKind;
// Requests filled from their arguments alone (first argument = 0).
constexpr ReqRow kOtherRequestRows[] = {
    {14, 0x00CC, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {15, 0x00CE, {}, 0},
    {25, 0x00B2, {ReqArg(ReqKind::ArgU8, 2, 0)}, 1},
    {73, 0x0118, {}, 0},
    {75, 0x011D, {}, 0},
    {80, 0x0B35, {ReqArg(ReqKind::ArgU8, 2, 0)}, 1},
    {125, 0x0180, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {128, 0x018A, {ReqArg(ReqKind::ConstU16, 2, 0)}, 1},
    {136, 0x0362, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {144, 0x019D, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {146, 0x01A7, {ReqArg(ReqKind::ArgU16, 2, 0)}, 1},
    {147, 0x01A8, {ReqArg(ReqKind::ArgU16, 2, 0)}, 1},
    {149, 0x019F, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {153, 0x01AE, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {156, 0x01BB, {ReqArg(ReqKind::ArgName24, 2, 0)}, 1},
    {158, 0x01BD, {ReqArg(ReqKind::ArgName24, 2, 0)}, 1},
    {161, 0x01C0, {}, 0},
    {163, 0x01CE, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {169, 0x01E7, {}, 0},
    {178, 0x0212, {ReqArg(ReqKind::ArgName24, 2, 0)}, 1},
    {179, 0x01F9, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {184, 0x022D, {ReqArg(ReqKind::ConstU16, 2, 0), ReqArg(ReqKind::ArgU8, 4, 0)}, 2},
    {186, 0x029F, {ReqArg(ReqKind::ArgU8, 2, 0)}, 1},
    {190, 0x0254, {ReqArg(ReqKind::ArgU8, 2, 0)}, 1},
    {191, 0x023F, {}, 0},
    {193, 0x0246, {ReqArg(ReqKind::ArgU16, 2, 0)}, 1},
    {194, 0x09EA, {ReqArg(ReqKind::ArgU8, 2, 1), ReqArg(ReqKind::ArgI64, 3, 0)}, 2},
    {196, 0x09F5, {ReqArg(ReqKind::ArgU8, 2, 1), ReqArg(ReqKind::ArgI64, 3, 0)}, 2},
    {197, 0x0273, {ReqArg(ReqKind::ArgU32, 2, 0), ReqArg(ReqKind::ArgName24, 6, 1)}, 2},
    {198, 0x0244, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {207, 0x025B, {ReqArg(ReqKind::ArgU16, 2, 1), ReqArg(ReqKind::ArgU32, 4, 0)}, 2},
    {246, 0x0279, {}, 0},
    {250, 0x0292, {}, 0},
    {253, 0x02D8, {ReqArg(ReqKind::ConstU32, 2, 0), ReqArg(ReqKind::ArgU32, 6, 0)}, 2},
    {256, 0x0443, {ReqArg(ReqKind::ArgU32, 2, 1), ReqArg(ReqKind::ArgU16, 6, 0)}, 2},
    {282, 0x08B5, {ReqArg(ReqKind::ArgU32, 2, 0)}, 1},
    {287, 0x097C, {ReqArg(ReqKind::ArgU16, 2, 0)}, 1},
    {290, 0x09B4, {ReqArg(ReqKind::OwnAid, 2, 0)}, 1},
    {291, 0x09D4, {}, 0},
    {294, 0x0A06, {ReqArg(ReqKind::ArgU16, 2, 0), ReqArg(ReqKind::ArgU16, 4, 1)}, 2},
    {306, 0x02CF, {ReqArg(ReqKind::ConstU32, 2, 3)}, 1},
    {310, 0x0B14, {}, 0},
    {311, 0x0B16, {}, 0},
    {312, 0x0B19, {}, 0},
};

// The chat colour of the missing pet food line.
constexpr uint32_t kOtherReqPetFoodColour = 0x001E1EF5;
// Shop views and chat-room joins wait this long for each other.
constexpr uint32_t kOtherReqViewGapMs = 1000;
// An open window of the first two kinds blocks viewing another player's shop or buying store, and
// one of the third kind blocks joining a chat room.
constexpr int32_t kOtherReqVendingItemWnd = 43, kOtherReqBuyingItemWnd = 177, kOtherReqChatRoomWnd = 28;

// Turns a message argument back into the text it points to. A zero argument becomes an empty text,
// so callers can measure or cut the result without a null check.
const char* OtherReqArgText(intptr_t value) { return value ? reinterpret_cast<const char*>(value) : ""; }

// Fills the request field by field as the row says and sends it. It checks nothing about the
// values, so messages that need a check belong in the switch of HandleOtherRequestMsg.
void SendTableRequest(const ReqRow& row, const intptr_t (&args)[4]) {
    GameRequest request(row.id);
    const CClientData* data = InstanceCClientData();
    for (uint8_t i = 0; i < row.fieldCount; ++i) {
        const ReqField& f = row.fields[i];
        // For the Const kinds arg is the value itself and may lie beyond the four arguments; the
        // test keeps it from being used as an index past the array.
        const intptr_t a = f.arg < 4 ? args[f.arg] : 0;
        switch (f.kind) {
            case ReqKind::ArgU8: request.U8(f.offset, static_cast<uint8_t>(a)); break;
            case ReqKind::ArgU16: request.U16(f.offset, static_cast<uint16_t>(a)); break;
            case ReqKind::ArgU32: request.U32(f.offset, static_cast<uint32_t>(a)); break;
            case ReqKind::ArgI64: request.I64(f.offset, static_cast<int64_t>(a)); break;
            case ReqKind::ArgName24: request.Text(f.offset, OtherReqArgText(a), 24); break;
            case ReqKind::ConstU16: request.U16(f.offset, f.arg); break;
            case ReqKind::ConstU32: request.U32(f.offset, f.arg); break;
            case ReqKind::OwnAid: request.U32(f.offset, data ? data->m_accountId : 0); break;
        }
    }
    request.Send();
}

// A name of 24 bytes or more keeps its first 23 bytes and a zero.
std::string_view OtherReqName23(const char* text) {
    // The result is a view into the caller's text, not a copy, so that text must outlive it and
    // must not be null.
    std::string_view name(text);
    return name.substr(0, std::min<size_t>(name.size(), 23));
}

void OtherReqChatLine(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

// A zero argument gives 0, and so does text that does not start with a number.
int32_t OtherReqDecimal(intptr_t text) { return text ? std::atoi(reinterpret_cast<const char*>(text)) : 0; }

// The request names a slot and carries what that slot holds now. Tables 0 and 1 are the two
// shortcut arrays; slots 36 and 37 are the two quick slots, tried only when the first condition
// fails.
void SendShortcutSlotRequest(int32_t slot, int32_t table) {
    GameRequest request(0x0B21);
    request.U16(4, static_cast<uint16_t>(slot));
    const CClientData* data = InstanceCClientData();
    const SHORTCUT_SLOT* record = nullptr;
    if (data && slot >= 0 && slot < CClientData::kShortcutSlotCount && (table == 0 || table == 1)) {
        record = &(table == 0 ? data->m_shortcutSlots : data->m_shortcutSlots2)[static_cast<size_t>(slot)];
        // The table number is written only for the shortcut arrays; a quick slot leaves this field
        // alone.
        request.U16(2, static_cast<uint16_t>(table));
    } else if (data && (slot == 36 || slot == 37)) {
        // Slot 36 is quick slot 0 and slot 37 is quick slot 1.
        record = &data->m_quickSlots[static_cast<size_t>(slot - 36)];
    }
    // Without a matching record the request still goes out, with the slot number but no id, count
    // or type.
    if (record) request.U32(6, record->id).U16(10, record->count).U8(12, record->type);
    request.Send();
}

// The argument is a pointer to a GameMailRecord. All refusals come before any change of state: a
// null record, a forbidden word in the title or text, or a mail that is too long returns false.
bool SendMailRequest(intptr_t recordValue) {
    if (!recordValue) return false;
    const auto* mail = reinterpret_cast<const GameMailRecord*>(recordValue);
    const std::string& title = mail->title;
    const std::string& text = mail->text;
    if (g_wordFilter.HasForbiddenWord(title.c_str()) || g_wordFilter.HasForbiddenWord(text.c_str())) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->ShowModalMessageBox(MsgStr(3028), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
        return false;
    }
    // The fixed part takes 68 bytes, and title and text each add a closing zero. A 5-byte title
    // and a 10-byte text give 68 + 6 + 11 = 85.
    const size_t size = 68 + title.size() + 1 + text.size() + 1;
    if (size > GameRequest::kMaxVariableRequest) return false;
    CClientData* data = InstanceCClientData();
    // Done only once the mail is sure to go out, so a refused mail leaves the attached items as
    // they are.
    if (data) {
        data->ReturnMailAttachItems();
        data->ClearMailAttachItems();
    }
    GameRequest request = GameRequest::Variable(0x0A6E, size);
    request.Text(4, OtherReqName23(mail->receiver.c_str()), 24);
    request.Text(28, OtherReqName23(data ? data->GetCharName() : ""), 24);
    request.I64(52, mail->money);
    // Both lengths count the closing zero, matching the sizes written at the end of the request.
    request.U16(60, static_cast<uint16_t>(title.size() + 1));
    request.U16(62, static_cast<uint16_t>(text.size() + 1));
    request.U32(64, static_cast<uint32_t>(mail->value));
    request.Text(68, title, title.size() + 1);
    // The text follows directly on the title's zero: with a 5-byte title it starts at 68 + 6 = 74.
    request.Text(68 + title.size() + 1, text, text.size() + 1);
    request.Send();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // Only a sent mail closes the compose window; after a refusal it stays open with what was
        // written.
        if (windows->GetWindow(kGameMailComposeWnd)) windows->DeleteWindow(kGameMailComposeWnd);
    }
    return true;
}

// Item making: the three material records' item ids (0 for an empty id
// text); cancelling (item id 0) sends no materials.
void SendItemMakingRequest(int32_t itemId, intptr_t materials) {
    GameRequest request(0x018E);
    request.U32(2, static_cast<uint32_t>(itemId));
    // The materials argument must point to three records in a row. Their ids go to bytes 6, 10 and
    // 14.
    if (itemId != 0 && materials) {
        const auto* records = reinterpret_cast<const ITEM_RECORD*>(materials);
        for (int i = 0; i < 3; ++i)
            request.U32(6 + 4 * i, static_cast<uint32_t>(std::atoi(records[i].itemIdText.c_str())));
    }
    request.Send();
}

// Values ending in 0 or 1 need privilege 3 while the pet's intimacy is below 900.
bool OtherReqMayUseValue148(int32_t value) {
    // -1 is refused outright, before its last digit is looked at.
    if (value == -1) return false;
    const CClientData* data = InstanceCClientData();
    // The remainder of a negative number is negative in C++, so abs is needed: -11 % 10 is -1 and
    // counts as the digit 1.
    const int32_t lastDigit = std::abs(value % 10);
    // The integer division puts the limit at exactly 900: 899 / 10 is 89 and needs the privilege,
    // 900 / 10 is 90 and does not. A value such as 122 ends in 2 and passes at any intimacy.
    // Without client data this test is skipped.
    if (data && (lastDigit == 0 || lastDigit == 1) && data->m_petIntimacy / 10 < 90)
        return data->HasAccountPrivilege(3);
    return true;
}

// Feeding needs the current pet's food in the inventory; without it the
// player is told which food is missing.
bool OtherReqHasPetFood() {
    CClientData* data = InstanceCClientData();
    if (!data) return false;
    const int32_t food = data->GetPetFood(data->m_petJob);
    // The lookup hands back a record in any case; an empty id text in it means the food is not in
    // the inventory.
    if (!data->FindInventoryItemByItemId(food, false).itemIdText.empty()) return true;
    // A temporary record, made only to get the food's display name for the message.
    ITEM_RECORD record;
    record.SetItemId(food);
    const std::string line = FormatMsg(MsgStr(591), record.GetItemName().c_str());
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // Both the chat window's line and its second line list.
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()), kOtherReqPetFoodColour, 0);
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE_ALT, reinterpret_cast<intptr_t>(line.c_str()), kOtherReqPetFoodColour,
                         0);
    }
    return false;
}

}  // namespace

// Tries the table first, then the switch. True means the message belongs here, even when a check
// kept its request from being sent; false means it is none of these messages. A message given a
// table row never reaches the switch.
bool HandleOtherRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4) {
    const intptr_t args[4] = {v1, v2, v3, v4};
    for (const ReqRow& row : kOtherRequestRows) {
        if (row.message != message) continue;
        SendTableRequest(row, args);
        return true;
    }
    // Either pointer may be null, so the cases below test them before use.
    CClientData* data = InstanceCClientData();
    UIWindowMgr* openWindows = InstanceUIWindowMgr();
    // The clock is read only by the requests kept a second apart: every
    // message of the game mode passes here, many per frame.
    switch (message) {
        case 84:
        case 272: {
            // Another player's shop or buying store: one view a second
            // (the two share the time), none while the own list is open.
            const uint32_t now = platform::timeGetTime();
            const uint32_t owner = static_cast<uint32_t>(v1);
            const int32_t listWnd = message == 84 ? kOtherReqVendingItemWnd : kOtherReqBuyingItemWnd;
            // A view sent at 5000 ms blocks the next one up to 5999; at 6000 the difference is
            // 1000 and it goes out.
            if ((data && owner == static_cast<uint32_t>(data->m_accountId)) ||
                (openWindows && openWindows->GetWindow(listWnd)) || now - mode.m_lastShopViewTime < kOtherReqViewGapMs)
                return true;
            // Set only when a request is really sent, so ignored clicks do not lengthen the wait.
            mode.m_lastShopViewTime = now;
            GameRequest(message == 84 ? 0x0130 : 0x0817).U32(2, owner).Send();
            return true;
        }
        case 45: {
            // Joining a chat room: one request at a time, a second apart.
            if (openWindows && openWindows->GetWindow(kOtherReqChatRoomWnd)) return true;
            const uint32_t now = platform::timeGetTime();
            // The pending flag expires by itself, so a join that gets no answer does not block
            // later ones for good. The gap must be exceeded: after a join at 5000 ms, one at 6000
            // is still dropped and one at 6001 is sent.
            if (now - mode.m_chatRoomJoinTime > kOtherReqViewGapMs) mode.m_chatRoomJoinPending = 0;
            if (mode.m_chatRoomJoinPending != 0) return true;
            mode.m_chatRoomJoinPending = 1;
            mode.m_chatRoomJoinTime = now;
            GameRequest(0x00D9).U32(2, static_cast<uint32_t>(v1)).Text(6, OtherReqArgText(v2), 8).Send();
            return true;
        }
        case 29:
        case 30:
            // Once until the answer's handler clears the pending flag; a
            // locked input sends nothing and so leaves the flag clear (no
            // answer would ever clear it).
            if (mode.m_statusGuard != 0 || mode.m_inputLocked != 0) return true;
            mode.m_statusGuard = 1;
            if (message == 29) {
                GameRequest(0x00BA).Send();
            } else {
                GameRequest(0x00BB).U16(2, static_cast<uint16_t>(v1)).U8(4, static_cast<uint8_t>(v2)).Send();
            }
            return true;
        case 32:
            // On these three service types the message counts as handled but sends nothing.
            if (g_serviceType != 3 && g_serviceType != 8 && g_serviceType != 9) GameRequest(0x00C1).Send();
            return true;
        case 88:
            // Passed on as message 128, which has its own row in the table.
            mode.SendMsg(128);
            return true;
        case 91:
            // Cut to 99 bytes so that the 100-byte field keeps a closing zero. Without a text
            // nothing is sent.
            if (v1) GameRequest(0x09CE).Text(2, std::string_view(OtherReqArgText(v1)).substr(0, 99), 100).Send();
            return true;
        case 92:
            GameRequest(0x0140)
                .Text(2, OtherReqArgText(v1), 16)
                .U16(18, static_cast<uint16_t>(v2))
                .U16(20, static_cast<uint16_t>(v3))
                .Send();
            return true;
        case 123:
            // Remembers the whole 32-bit value, while the request carries only its low 16 bits.
            mode.m_lastRequestValue = static_cast<int32_t>(v1);
            GameRequest(0x017A).U16(2, static_cast<uint16_t>(v1)).Send();
            return true;
        case 130:
            SendItemMakingRequest(static_cast<int32_t>(v1), v2);
            return true;
        case 142:
            // Only 1 is sent as 1; any other value, such as 2, is sent as 0.
            GameRequest(0x0197).U16(2, v1 == 1 ? 1 : 0).Send();
            return true;
        case 143:
            // Here any third argument other than 0 is sent as 1.
            GameRequest(0x0198)
                .U16(2, static_cast<uint16_t>(v1))
                .U16(4, static_cast<uint16_t>(v2))
                .U16(6, v3 != 0 ? 1 : 0)
                .Send();
            return true;
        case 145:
        case 185:
            GameRequest(message == 145 ? 0x01A5 : 0x0231).Text(2, OtherReqName23(OtherReqArgText(v1)), 24).Send();
            return true;
        case 148:
            if (OtherReqMayUseValue148(static_cast<int32_t>(v1)))
                GameRequest(0x01A9).U32(2, static_cast<uint32_t>(v1)).Send();
            return true;
        case 150:
            // The food is checked only when the third argument is 1; other values send the first
            // argument straight away.
            if (v3 == 1 && !OtherReqHasPetFood()) return true;
            GameRequest(0x01A1).U8(2, static_cast<uint8_t>(v1)).Send();
            return true;
        case 154:
            // The second argument picks the request: when it is not 0, it goes along as 32 bits
            // with the first argument as a byte; when it is 0, the first argument goes alone as 16
            // bits.
            if (v2 != 0)
                GameRequest(0x0980).U32(2, static_cast<uint32_t>(v2)).U8(6, static_cast<uint8_t>(v1)).Send();
            else
                GameRequest(0x01AF).U16(2, static_cast<uint16_t>(v1)).Send();
            return true;
        case 155:
        case 157:
            // The argument is a number written as decimal text, not the number itself.
            GameRequest(message == 155 ? 0x0843 : 0x0842).U32(2, static_cast<uint32_t>(OtherReqDecimal(v1))).Send();
            return true;
        case 164:
            // A missing third argument stays null here instead of becoming an empty text, so the
            // two remain distinct for SendNpcInputText.
            mode.SendNpcInputText(static_cast<uint32_t>(v1), OtherReqArgText(v2), v3 ? OtherReqArgText(v3) : nullptr);
            return true;
        case 177:
            GameRequest(0x0213).Text(2, OtherReqArgText(v1), 24).Send();
            // The name is also echoed in the chat. The cut view has no closing zero of its own, so
            // it is copied into a string before being formatted with %s.
            OtherReqChatLine(FormatMsg("[ %s ]", std::string(std::string_view(OtherReqArgText(v1)).substr(0, 24)).c_str()),
                     0x006EFA9B);
            return true;
        case 192:
            SendMailRequest(v1);
            return true;
        case 167:
        case 173:
            // Both ids come from the mode's stored offer; of the message's arguments only the
            // second is used.
            GameRequest(message == 167 ? 0x01E3 : 0x01F7)
                .U32(2, mode.m_offerIds[0])
                .U32(6, mode.m_offerIds[1])
                .U32(10, static_cast<uint32_t>(v2))
                .Send();
            return true;
        case 195:
            // Keeps the same low 16 bits that the request carries at byte 4.
            if (CClientData* data = InstanceCClientData()) data->m_mailComposeValue = static_cast<uint16_t>(v2);
            GameRequest(0x0A04).U16(2, static_cast<uint16_t>(v1)).U16(4, static_cast<uint16_t>(v2)).Send();
            return true;
        case 268:
            // A text of 24 bytes or more is refused with a message box, not cut as for messages
            // 145 and 185, so a sent text is at most 23 bytes.
            if (v1 && std::strlen(OtherReqArgText(v1)) >= 24) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    windows->ShowModalMessageBox(MsgStr(531), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
                return true;
            }
            GameRequest(0x0A08).Text(2, OtherReqArgText(v1), 24).Send();
            return true;
        case 293:
            // The request goes out even without client data; the attached items are then handled
            // with the same two calls as in SendMailRequest.
            GameRequest(0x0A03).Send();
            if (data) {
                data->ReturnMailAttachItems();
                data->ClearMailAttachItems();
            }
            return true;
        case 313:
            SendShortcutSlotRequest(static_cast<int32_t>(v1), static_cast<int32_t>(v2));
            return true;
        case 315:
        case 316:
            // A first argument of 0 sends nothing, yet the message still counts as handled.
            if (v1 != 0)
                GameRequest(message == 315 ? 0x0B28 : 0x0B2C).U8(2, static_cast<uint8_t>(v1)).Send();
            return true;
        case 317: {
            const int32_t aid = data ? static_cast<int32_t>(data->m_accountId) : 0;
            const size_t length = std::strlen(OtherReqArgText(v1));
            // Only admin and yellow accounts may send this, and the text must have 1 to 23 bytes,
            // which leaves room for a zero in its 24-byte field. Without client data the account
            // id tested is 0.
            if (!(IsAdminAid(aid) || IsYellowAid(aid)) || length < 1 || length > 23) return true;
            GameRequest(0x0B34).Text(2, data ? data->GetCharName() : "", 24).Text(26, OtherReqArgText(v1), 24).Send();
            return true;
        }
        default:
            return false;
    }
}
