// The bank's balance and the answers to deposits and withdrawals, the
// bargain-sale tool's notices, the storage's access state and its closing,
// a cash-shop item's count, the guild storage log in parts, the service
// windows the server opens and the position markers of the map windows.
#include <algorithm>
#include <string>

#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/gamerequest.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

// The handler operations of this file (the packet id table reaches them
// through the routines at the end).
void RecvBankBalance(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBankDepositResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBankWithdrawResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBargainSaleReply(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBargainSaleNotice(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBargainSaleNotice2(CGameMode& mode, std::span<const uint8_t> packet);
void RecvStorageStateResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvStorageClose(CGameMode& mode, std::span<const uint8_t> packet);
void RecvCashShopItemValue(CGameMode& mode, std::span<const uint8_t> packet);
void RecvGuildStorageLog(CGameMode& mode, std::span<const uint8_t> packet);
void RecvPositionMarker(CGameMode& mode, std::span<const uint8_t> packet);

namespace {

// Window ids as the window manager knows them. The enum is unscoped so that they pass as plain
// integers to GetWindow, MakeWindow and DeleteWindow.
enum : int32_t {
    kBankStorageWnd = 33,
    kBankBargainWnd = 252,
    kBankStorageLogWnd = 253,
    kBankWnd = 275,
    kBankCashShopWnd = 318,
};
// Message codes for UIWindow::SendMsg; the values that follow a code depend on it, as with the
// command number sent along with kBankCommandMsg.
enum : int32_t { kBankCommandMsg = 6, kBankRefreshMsg = 23, kBankBargainMsg = 64 };
constexpr intptr_t kBankStorageCloseCommand = 185;
constexpr int32_t kBankCashShopTab = 8;
// Given to a marker each time its packet arrives, so a repeated packet for the same id starts the
// time again from 120.
constexpr uint32_t kBankMarkerTime = 120;
// The sum of what LogRecord reads: 4+4+4+1+4, 8 skipped, 1+2, four cards of 4, two texts of 24 and
// 1 make 93. A change to the fields there must change this number too.
constexpr size_t kBankLogEntrySize = 93;
// A red notice is a message string formatted without arguments into at
// most 249 bytes.
constexpr size_t kBankNoticeBytes = 249;
// "메시지", the caption of the storage's box.
constexpr const char* kBankBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

void RedNotice(int32_t msgId) {
    itempackets::ChatLine(FormatMsgCut(kBankNoticeBytes, MsgStr(msgId)), itempackets::kRed, 0);
}

// May be null, so callers test the result before using it.
UIWindowMgr* BankWindows() { return InstanceUIWindowMgr(); }

// 0x09A8 and 0x09AA: result 0 carries the new balance and money.
bool TakeBankAnswer(std::span<const uint8_t> packet, int16_t& result) {
    // After the id come the result at byte 2, the balance at 4 and the money at 12, so a full
    // answer takes 16 bytes.
    ByteReader reader(packet);
    reader.Skip(2);
    result = reader.I16();
    const int64_t balance = reader.I64();
    const uint32_t money = reader.U32();
    CClientData* data = InstanceCClientData();
    // False means the answer can't be used at all, and the callers then stay silent. A refusal by
    // the server is not a failure here: it returns true with a result other than 0, so that the
    // caller can print the reason.
    if (reader.Failed() || !data) return false;
    if (result != 0) return true;
    // Both values are stored before UpdateAllWindows, so a window refreshed by it finds the new
    // balance and money together.
    data->m_bankBalance = balance;
    data->m_dude = static_cast<int32_t>(money);
    data->UpdateAllWindows();
    return true;
}

// The first value tells the tool which packet the message comes from: 0 for the reply, 1 and 2 for
// the two notices. When the tool's window is not open the message is dropped and nothing is kept
// for later.
void TellBargainTool(intptr_t a, intptr_t b, intptr_t c) {
    if (UIWindow* tool = BankWindows() ? BankWindows()->GetWindow(kBankBargainWnd) : nullptr)
        tool->SendMsg(nullptr, kBankBargainMsg, a, b, c);
}

// The notices' single value stands in bytes 2 and 3. Callers must look at ok before using it,
// since 0 is also a valid value.
uint16_t BargainValue(std::span<const uint8_t> packet, bool& ok) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t value = reader.U16();
    ok = !reader.Failed();
    return value;
}

// Reads one entry strictly in packet order; each read moves the reader on, so no line may be moved
// or left out.
GuildStorageLogRecord LogRecord(ByteReader& entry) {
    GuildStorageLogRecord record;
    record.entry = entry.U32();
    const uint32_t itemId = entry.U32();
    record.amount = entry.U32();
    record.action = entry.U8();
    record.refine = entry.U32();
    // These eight bytes are not used, but must be stepped over for the identified flag and all
    // later fields to be read from their right places.
    entry.Skip(8);
    record.identified = entry.U8();
    record.itemType = entry.I16();
    for (uint32_t& card : record.cards) card = entry.U32();
    record.name = entry.FixedString(24);
    record.time = entry.FixedString(24);
    record.attribute = entry.U8();
    // A temporary item serves only to build the display name. Its id, identified flag, type,
    // refining level and cards are all filled in before MakeFullName, which works on the item as
    // it stands at that moment.
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.isIdentified = record.identified;
    item.type = record.itemType;
    item.refiningLevel = static_cast<int32_t>(record.refine);
    for (int i = 0; i < 4; ++i) item.slot[i] = static_cast<int32_t>(record.cards[i]);
    item.MakeFullName(record.itemName);
    return record;
}

}  // namespace

// 0x09A6: the balance; result 0 opens the bank window, or closes it when open.
void RecvBankBalance(CGameMode& mode, std::span<const uint8_t> packet) {
    // Here the balance comes first, at byte 2, and the result after it, at byte 10, the reverse of
    // the order in the deposit and withdrawal answers.
    ByteReader reader(packet);
    reader.Skip(2);
    const int64_t balance = reader.I64();
    const int16_t result = reader.I16();
    if (reader.Failed()) return;
    if (result == 0) {
        // The balance is stored before the window is made, so a newly opened bank window can show
        // it at once.
        if (CClientData* data = InstanceCClientData()) data->m_bankBalance = balance;
        if (UIWindowMgr* windows = BankWindows()) {
            if (windows->GetWindow(kBankWnd))
                windows->DeleteWindow(kBankWnd);
            else
                windows->MakeWindow(kBankWnd);
        }
    } else if (result == 2) {
        itempackets::ChatLineMsg(3031, itempackets::kRed, 0);
    } else {
        RedNotice(2454);
    }
}

void RecvBankDepositResult(CGameMode& mode, std::span<const uint8_t> packet) {
    int16_t result = 0;
    // Success prints nothing, because TakeBankAnswer has already stored the values and refreshed
    // the windows. With result 3 the balance stays as it was and message 2465 is printed.
    if (!TakeBankAnswer(packet, result) || result == 0) return;
    RedNotice(result == 2 ? 2456 : result == 3 ? 2465 : result == 4 ? 2489 : 2454);
}

void RecvBankWithdrawResult(CGameMode& mode, std::span<const uint8_t> packet) {
    int16_t result = 0;
    if (!TakeBankAnswer(packet, result) || result == 0) return;
    // The codes are not those of the deposit answer: message 2489 belongs to result 3 here but to
    // result 4 there, so the two mappings can't be shared.
    RedNotice(result == 1 ? 2455 : result == 3 ? 2489 : 2454);
}

void RecvBargainSaleReply(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t result = reader.I16();
    const uint32_t first = reader.U32();
    const uint32_t second = reader.U32();
    // Result 1 sends 0 in place of the first value; the second goes through unchanged. With result
    // 1 and the values 500 and 7 the tool gets 0, 0, 7; with any other result it gets 0, 500, 7.
    if (!reader.Failed()) TellBargainTool(0, result == 1 ? 0 : first, second);
}

void RecvBargainSaleNotice(CGameMode& mode, std::span<const uint8_t> packet) {
    bool ok = false;
    const uint16_t value = BargainValue(packet, ok);
    // Differs from the second notice only in the leading 1, by which the tool can tell them apart.
    if (ok) TellBargainTool(1, value, 0);
}

void RecvBargainSaleNotice2(CGameMode& mode, std::span<const uint8_t> packet) {
    bool ok = false;
    const uint16_t value = BargainValue(packet, ok);
    if (ok) TellBargainTool(2, value, 0);
}

// 0x09BB: whether the storage may be opened.
void RecvStorageStateResult(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t result = reader.I16();
    const int16_t counter = reader.I16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    // Only results 1 and 3 set an access flag, each its own, and neither clears the other's.
    // Refusals leave earlier flags as they are; RecvStorageClose resets both.
    switch (result) {
        case 0: RedNotice(2496); return;
        case 1:
            data->m_storageAccess[0] = 1;
            // The counter is kept for result 1 only; a counter of 0 also prints a notice.
            data->m_storageCounter = counter;
            if (counter == 0) RedNotice(2501);
            return;
        case 2: RedNotice(2497); return;
        case 3:
            data->m_storageAccess[1] = 1;
            RedNotice(2498);
            return;
        default: return;
    }
}

// 0x09BF: the storage closes; kind 2 says why first.
void RecvStorageClose(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t kind = reader.I16();
    if (reader.Failed()) return;
    UIWindowMgr* windows = BankWindows();
    if (kind == 2 && windows) windows->ShowModalMessageBox(MsgStr(2549), 0, 1, 1, 0, kBankBoxCaption, 280, 120, 0);
    if (UIWindow* storage = windows ? windows->GetWindow(kBankStorageWnd) : nullptr) {
        // The close command must go out while the window still exists. After DeleteWindow the
        // pointer must not be used again.
        storage->SendMsg(nullptr, kBankCommandMsg, kBankStorageCloseCommand);
        windows->DeleteWindow(kBankStorageWnd);
    }
    // Runs even when no storage window was open, so the items, both access flags and the counter
    // never outlast the closing.
    if (CClientData* data = InstanceCClientData()) {
        data->ClearStorageItems();
        data->m_storageAccess[0] = data->m_storageAccess[1] = 0;
        data->m_storageCounter = 0;
    }
}

void RecvCashShopItemValue(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t itemId = reader.U32();
    const uint32_t count = reader.U32();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    // Only the items of this one tab are searched. An id not found there is ignored, and the shop
    // window is not refreshed.
    ITEM_RECORD* item = data->FindCashShopItem(kBankCashShopTab, static_cast<int32_t>(itemId));
    if (!item) return;
    item->count = static_cast<int32_t>(count);
    if (UIWindow* shop = BankWindows() ? BankWindows()->GetWindow(kBankCashShopWnd) : nullptr)
        shop->SendMsg(nullptr, kBankRefreshMsg);
}

// 0x09DA: a part of the guild storage log (0), its last part (1: sorted
// once, newest first, then split by action), or a failure. The entry
// count never reaches past the packet.
void RecvGuildStorageLog(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    // Steps over the id and two more bytes; with the result and the count the head is 8 bytes
    // long, which is where the entries start.
    reader.Skip(4);
    const int16_t result = reader.I16();
    const int16_t count = reader.I16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    GuildStorageLog& log = data->m_guildStorageLog;
    if (result != 0 && result != 1) {
        RedNotice(result == 2 ? 2543 : 1816);
        // A failure drops the parts gathered so far, so they can't mix with a later log.
        log.Clear();
        return;
    }
    const size_t whole = packet.size() > 8 ? (packet.size() - 8) / kBankLogEntrySize : 0;
    // The smaller of what fits and what is announced. A packet of 200 bytes holds (200 - 8) / 93 =
    // 2 whole entries, so a count of 5 reads 2, and a count of -1 is raised to 0 and reads none.
    const size_t entries = std::min(whole, static_cast<size_t>(std::max<int16_t>(count, 0)));
    for (size_t i = 0; i < entries; ++i) {
        // Each entry gets a reader over its own 93 bytes, so reading one can't run into the next.
        ByteReader entry(packet.subspan(8 + i * kBankLogEntrySize, kBankLogEntrySize));
        log.all.push_back(LogRecord(entry));
    }
    // A middle part only adds to log.all; sorting and showing wait for the last part.
    if (result == 0) return;
    // The times are compared as they were read, as text, so the order is by date only as far as
    // the text sorts that way. Entries with equal times keep their order of arrival.
    std::stable_sort(log.all.begin(), log.all.end(),
                     [](const GuildStorageLogRecord& a, const GuildStorageLogRecord& b) { return a.time > b.time; });
    // Both lists are rebuilt from the full sorted log, so each is newest first as well. Action 1
    // goes to taken, every other action to other.
    log.taken.clear();
    log.other.clear();
    for (const GuildStorageLogRecord& record : log.all) (record.action == 1 ? log.taken : log.other).push_back(record);
    // Comes last, so that the window finds all three lists ready.
    if (BankWindows()) BankWindows()->MakeWindow(kBankStorageLogWnd);
}

void RecvPositionMarker(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t id = reader.U32();
    const int16_t x = reader.I16();
    const int16_t y = reader.I16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    // When the table is full a new id is ignored, but one already in it can still move, since that
    // adds no entry.
    if (data->m_positionMarkers.size() >= kMaxPositionMarkers && !data->m_positionMarkers.contains(id)) return;
    data->m_positionMarkers[id] = {x, y, kBankMarkerTime};
}

namespace {

// Adapts a free function to the table's signature; the function is a template argument, so each
// handler gets its own plain routine.
template <void (*Handler)(CGameMode&, std::span<const uint8_t>)>
void BankPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    Handler(mode, args.packet);
}

// The strings must match the handler names in the packet id table, which is how these routines are
// reached.
constexpr GameHandlerRoutine kBankHandlers[] = {
    {"RecvBankBalance", BankPacketRoutine<&RecvBankBalance>},
    {"RecvBankDepositResult", BankPacketRoutine<&RecvBankDepositResult>},
    {"RecvBankWithdrawResult", BankPacketRoutine<&RecvBankWithdrawResult>},
    {"RecvBargainSaleReply", BankPacketRoutine<&RecvBargainSaleReply>},
    {"RecvBargainSaleNotice", BankPacketRoutine<&RecvBargainSaleNotice>},
    {"RecvBargainSaleNotice2", BankPacketRoutine<&RecvBargainSaleNotice2>},
    {"RecvStorageStateResult", BankPacketRoutine<&RecvStorageStateResult>},
    {"RecvStorageClose", BankPacketRoutine<&RecvStorageClose>},
    {"RecvCashShopItemValue", BankPacketRoutine<&RecvCashShopItemValue>},
    {"RecvGuildStorageLog", BankPacketRoutine<&RecvGuildStorageLog>},
    {"RecvPositionMarker", BankPacketRoutine<&RecvPositionMarker>},
};

}  // namespace

std::span<const GameHandlerRoutine> BankHandlerRoutines() { return kBankHandlers; }
