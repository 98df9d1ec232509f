// The mail packets of the game mode: the list pages of the three mail boxes,
// a mail's contents, the results of deleting a mail and of taking its Dude
// and items, the answers of the compose window (opening, the recipient,
// an attachment taken back, the send result) and the new-mail notice. They
// fill the mail store and the client data's five mail item slots, then tell
// the mail windows.
#include <cstdint>
#include <span>
#include <string>

#include "base/bytereader.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/itemrecordlayouts.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uivumalwnds.h"

namespace {

// Turns mail packets into changes of the mail store and of the client data's attachment slots,
// then lets the open mail windows show them. Handlers that parse the packet themselves read their
// fields first and test the reader once before acting, so a packet that is too short changes
// nothing. The refresh and redraw messages carry no data, so the store and slots must be up to
// date before they are sent. An inbox that is closed is skipped, while the store still takes the
// change.
constexpr uint32_t kMailChatColour = 0x64FFFF;
constexpr int32_t kMailRefreshMsg = 23, kMailRedrawMsg = 60;
constexpr int32_t kNewMailNoticeWnd = 262;
constexpr int32_t kMenuIconWnd = 307, kMenuMarkCommand = 270, kMenuMailIcon = 460;
// The game mode's cancel of a mail being written (request 0x0A03).
constexpr int32_t kCancelWritingMsg = 293;

// The text's pointer travels as an integer message parameter. Without a window manager the line is
// dropped.
void MailChatLine(int32_t message) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), kMailChatColour, 0);
}

// Finds an open window and never makes one. The result is null without a window manager, when the
// window is closed, or when the id belongs to a window of another class, so callers must test it.
template <typename Window>
Window* MailWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<Window*>(windows->GetWindow(Window::kWindowId)) : nullptr;
}

// The item block of a mail as an item record.
const ItemRecordLayout& MailItemLayout() {
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const ItemRecordLayout layout = [] {
        ItemRecordLayout mail;
        mail.size = MAIL_ITEM_ENTRY::kSize;
        // Offsets count from the start of the item's entry, and the fields follow each other
        // without padding: the count fills bytes 0-1, so the item id starts at 2, and the cards at
        // 9 have 16 bytes before the wear location at 25. A changed width moves every field behind
        // it.
        mail.count = itemfield::U16(0);
        mail.itemId = itemfield::U32(2);
        mail.identified = itemfield::U8(6);
        mail.damaged = itemfield::U8(7);
        mail.refine = itemfield::U8(8);
        mail.cards = itemfield::Block(9);
        mail.wearLocation = itemfield::U32(25);
        mail.type = itemfield::U8(29);
        mail.look = itemfield::U16(30);
        mail.bindType = itemfield::U16(32);
        mail.options = itemfield::Block(34);
        return mail;
    }();
    return layout;
}

// 0x09F0 and 0x0A7D: a page of one box, added to it or replacing it.
void ReadMailPage(std::span<const uint8_t> packet, bool replacesBox) {
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    if (!store) return;
    // The store is filled even with the inbox closed, and before the inbox is told, since the
    // calls below pass it no mails.
    store->ReadListPage(packet, replacesBox, platform::CalendarTimeNow());
    UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>();
    if (!inbox) return;
    // A replaced box starts its list again, while an added page moves the inbox on to the page
    // just stored. Both ways end the inbox's wait for the answer.
    if (replacesBox) {
        inbox->ResetList();
        inbox->SetWaiting(0);
    } else {
        inbox->SetWaiting(0);
        inbox->NextPage();
    }
}

void RecvMailList(CGameMode&, const GamePacketArgs& args) { ReadMailPage(args.packet, false); }

void RecvMailListRefresh(CGameMode&, const GamePacketArgs& args) { ReadMailPage(args.packet, true); }

void RecvMailListAllBoxes(CGameMode&, const GamePacketArgs& args) {
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    // When the store reports failure the inbox is not refreshed.
    if (!store || !store->ReadAllBoxesList(args.packet, platform::CalendarTimeNow())) return;
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRefreshMsg);
}

void RecvMailContents(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    // Emptied before the contents are read, so items of the mail shown before cannot remain in the
    // slots, even if this reading fails.
    if (data) data->ClearMailAttachItems();
    MAIL_RECORD* mail = store ? store->ReadContents(args.packet) : nullptr;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!mail || !windows) return;
    // Without client data the loop is skipped but the mail is still shown. An item that cannot be
    // decoded is left out and the rest still go in. The slots are filled before the window is
    // updated or made below.
    for (uint8_t i = 0; i < mail->itemCount && data; ++i) {
        ITEM_RECORD item;
        if (DecodeItemRecord(mail->items[i].bytes, MailItemLayout(), item)) data->AddMailAttachmentToFreeSlot(item);
    }
    // A reply while a mail is shown shows the new mail in the same window.
    if (auto* shown = MailWindow<UIVumalContentsWnd>()) {
        shown->ShowMail();
        return;
    }
    if (UIWindow* contents = windows->MakeWindow(UIVumalContentsWnd::kWindowId))
        contents->SendMsg(nullptr, kMailRefreshMsg);
}

void RecvMailDeleted(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    // Skips the packet id. The box type is at byte 2 and the mail id at 3-10; the take results
    // carry these two in the opposite order.
    reader.Seek(2);
    const uint8_t boxType = reader.U8();
    const int64_t id = reader.I64();
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    if (!reader.Ok() || !store) return;
    // The record is marked and stays in the store. An unknown mail is no error, and the inbox is
    // redrawn all the same.
    if (MAIL_RECORD* mail = store->FindMail(boxType, id)) mail->isDeleted = 1;
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRedrawMsg);
}

// 0x09F4 and 0x09F2: mail id, box, result.
struct TakeResult {
    int64_t id = 0;
    uint8_t boxType = 0;
    uint8_t result = 0;
};

// The id is at bytes 2-9, the box at 10 and the result at 11. On false, out may be partly filled
// and must not be used.
bool ReadTakeResult(std::span<const uint8_t> packet, TakeResult& out) {
    ByteReader reader(packet);
    reader.Seek(2);
    out.id = reader.I64();
    out.boxType = reader.U8();
    out.result = reader.U8();
    return reader.Ok();
}

void RecvMailItemsTaken(CGameMode&, const GamePacketArgs& args) {
    TakeResult taken;
    if (!ReadTakeResult(args.packet, taken)) return;
    UIVumalContentsWnd* shown = MailWindow<UIVumalContentsWnd>();
    // Done before the result is looked at, so a refusal also ends the button's wait.
    if (shown) shown->SetItemButtonWaiting(0);
    // Result 1 shows text 2589 and 2 shows 2590; any other nonzero result ends below without a
    // line.
    if (taken.result == 1 || taken.result == 2) MailChatLine(taken.result == 1 ? 2589 : 2590);
    if (taken.result != 0) return;
    MailChatLine(2588);
    if (CClientData* data = InstanceCClientData()) data->ClearMailAttachItems();
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    // Clears the items bit alone; a Dude flag on the same mail stays set.
    if (MAIL_RECORD* mail = store ? store->FindMail(taken.boxType, taken.id) : nullptr)
        mail->flags &= static_cast<uint8_t>(~CVumalSystemMgr::MAIL_FLAG_ITEMS);
    if (shown) {
        shown->SendMsg(nullptr, kMailRefreshMsg);
        // Comes after the refresh, so nothing the refresh does to the button can undo it.
        shown->DisableItemButton();
    }
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRedrawMsg);
}

// Follows the same steps as taking the items, but leaves the attachment slots alone and updates
// the contents window by direct calls instead of a refresh message.
void RecvMailDudeTaken(CGameMode&, const GamePacketArgs& args) {
    TakeResult taken;
    if (!ReadTakeResult(args.packet, taken)) return;
    UIVumalContentsWnd* shown = MailWindow<UIVumalContentsWnd>();
    if (shown) shown->SetDudeButtonWaiting(0);
    if (taken.result == 1 || taken.result == 2) MailChatLine(taken.result == 1 ? 2592 : 2593);
    if (taken.result != 0) return;
    MailChatLine(2591);
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    if (MAIL_RECORD* mail = store ? store->FindMail(taken.boxType, taken.id) : nullptr)
        mail->flags &= static_cast<uint8_t>(~CVumalSystemMgr::MAIL_FLAG_DUDE);
    if (shown) {
        shown->DisableDudeButton();
        shown->ClearDude();
    }
}

void RecvMailComposeOpen(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const std::string name = reader.FixedString(24);
    const uint8_t result = reader.U8();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!reader.Ok() || !windows) return;
    if (result != 1) {
        MailChatLine(2604);
        return;
    }
    // A compose window already open is kept with its receiver, and leaving here also spares the
    // attachments of the mail being written.
    if (windows->GetWindow(UIVumalComposeWnd::kWindowId)) return;
    if (CClientData* data = InstanceCClientData()) {
        // Returning must come before clearing, because cleared slots would have nothing left to
        // give back.
        data->ReturnMailAttachItems();
        data->ClearMailAttachItems();
    }
    if (auto* compose = dynamic_cast<UIVumalComposeWnd*>(windows->MakeWindow(UIVumalComposeWnd::kWindowId)))
        compose->SetReceiverName(name);
}

// 0x0A51: character id, job, level, then the 24-byte name.
void RecvMailReceiverInfo(CGameMode&, const GamePacketArgs& args) {
    const auto charId = static_cast<uint32_t>(args[0].value);
    // A character id of 0 means no recipient was found: the player gets a line and the compose
    // window keeps what it had.
    if (charId == 0) {
        MailChatLine(2615);
        return;
    }
    // The name's length is limited to the bytes the field really has, so a field shorter than 24
    // is not read past its end.
    ByteReader name(args[3].bytes);
    if (UIVumalComposeWnd* compose = MailWindow<UIVumalComposeWnd>())
        compose->SetReceiverInfo(charId, static_cast<int32_t>(args[1].value), static_cast<int32_t>(args[2].value),
                                 name.FixedString(std::min<size_t>(24, args[3].bytes.size())));
}

void RecvMailNotice(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const uint8_t notice = reader.U8();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!reader.Ok() || !windows) return;
    if (notice != 1) {
        windows->DeleteWindow(kNewMailNoticeWnd);
        return;
    }
    // A repeated notice does not make a second window, but the menu icon is marked again each
    // time.
    if (!windows->GetWindow(kNewMailNoticeWnd)) windows->MakeWindow(kNewMailNoticeWnd);
    if (UIWindow* menu = windows->GetWindow(kMenuIconWnd))
        menu->SendMsg(nullptr, UIFrameWnd::kCommandMsg, kMenuMarkCommand, kMenuMailIcon, 1);
}

void RecvMailSendResult(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const uint8_t result = reader.U8();
    if (!reader.Ok()) return;
    // Indexed by result - 1, so result 2 gives 2603 and result 4 gives 2599. The bound of 4 below
    // must change together with this list.
    constexpr int32_t kRefusals[] = {2597, 2603, 2598, 2599};
    if (result == 0) {
        MailChatLine(2587);
    } else if (result <= 4) {
        // A refusal cancels the mail being written before its reason is shown. Results above 4 do
        // neither, though the inbox is redrawn for them too.
        mode.SendMsg(kCancelWritingMsg);
        MailChatLine(kRefusals[result - 1]);
    }
    if (UIVumalInboxWnd* inbox = MailWindow<UIVumalInboxWnd>()) inbox->SendMsg(nullptr, kMailRedrawMsg);
}

void RecvMailAttachmentRemoved(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(2);
    const uint8_t result = reader.U8();
    const int16_t index = reader.I16();
    const uint16_t count = reader.U16();
    const int16_t weight = reader.I16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    // A refusal leaves the slots and the attached weight as they were.
    if (result != 1) {
        MailChatLine(2602);
        return;
    }
    data->TakeBackMailAttachment(index, count);
    // The weight is the one the server sent, not a sum made here from the slots.
    data->m_mailAttachWeight = weight;
}

// The strings are the keys that join these functions to the packet id table, so renaming one here
// alone would break its link.
constexpr GameHandlerRoutine kMailHandlers[] = {
    {"RecvMailList", RecvMailList},
    {"RecvMailListRefresh", RecvMailListRefresh},
    {"RecvMailListAllBoxes", RecvMailListAllBoxes},
    {"RecvMailContents", RecvMailContents},
    {"RecvMailDeleted", RecvMailDeleted},
    {"RecvMailItemsTaken", RecvMailItemsTaken},
    {"RecvMailDudeTaken", RecvMailDudeTaken},
    {"RecvMailComposeOpen", RecvMailComposeOpen},
    {"RecvMailReceiverInfo", RecvMailReceiverInfo},
    {"RecvMailNotice", RecvMailNotice},
    {"RecvMailSendResult", RecvMailSendResult},
    {"RecvMailAttachmentRemoved", RecvMailAttachmentRemoved},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const GameHandlerRoutine> MailHandlerRoutines() { return kMailHandlers; }
