// The trade between two players as the map server drives it: another
// player's request, the answer to the player's own request (the trade
// opens), the answers to an item or money put into the trade, the partner's
// items, the locks, and the trade's end (cancelled, done or undone).
#include <algorithm>
#include <climits>
#include <string>

#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "gamemode/packets/tradeitems.h"

// The handler operations of this file (the packet id table reaches them
// through the routines at the end).
void RecvTradeReply(CGameMode& mode, std::span<const uint8_t> packet);
void RecvTradeReply2(CGameMode& mode, std::span<const uint8_t> packet);
void RecvTradeItemAddResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvTradeItemAdded(CGameMode& mode, std::span<const uint8_t> packet);

namespace {

constexpr int32_t kTradeWnd = 31, kTradeRequestWnd = 32;
// Messages of the trade windows.
enum : int32_t { kTradeSetupMsg = 50, kTradeOwnLockMsg = 51, kTradePartnerLockMsg = 52 };
// The game mode's own messages: end the drag, close the NPC windows, answer
// a request (4: refused).
enum : int32_t { kTradeEndDragMsg = 18, kTradeEndTalkMsg = 40, kTradeAnswerMsg = 50 };
constexpr intptr_t kTradeRefusal = 4;
constexpr size_t kTradeNameBytes = 24;

UIWindowMgr* TradeWindows() { return InstanceUIWindowMgr(); }

int32_t ClampedMoney(int64_t amount) { return static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX)); }

void ClearTradeLists() {
    if (CClientData* data = InstanceCClientData()) {
        data->ClearExchangeOffer();
        data->ClearPartnerExchangeOffer();
    }
}

// Another player asks to trade: the player's refusal answers at once;
// otherwise the request box asks and the name is kept for the trade.
void TradeRequested(CGameMode& mode, const std::string& name, uint32_t charId, int32_t level) {
    if (mode.m_refuseTrade != 0) {
        mode.SendMsg(kTradeAnswerMsg, kTradeRefusal);
        return;
    }
    UIWindowMgr* windows = TradeWindows();
    if (UIWindow* box = windows ? windows->MakeWindow(kTradeRequestWnd) : nullptr)
        box->SendMsg(nullptr, kTradeSetupMsg, reinterpret_cast<intptr_t>(name.c_str()), charId, level);
    mode.m_tradePartnerName = name;
}

// 0x00E5: a trade request by name.
void RecvTradeRequest(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const std::string name = reader.FixedString(kTradeNameBytes);
    if (reader.Failed()) return;
    TradeRequested(mode, name, 0, 0);
}

// 0x01F4: a trade request with the requester's character id and level.
void RecvTradeRequest2(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const std::string name = reader.FixedString(kTradeNameBytes);
    const uint32_t charId = reader.U32();
    const int16_t level = reader.I16();
    if (reader.Failed()) return;
    TradeRequested(mode, name, charId, level);
}

// 0x00EC: the player's own offer (0) or the partner's (1) is locked.
void RecvTradeLocked(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    UIWindow* trade = TradeWindows() ? TradeWindows()->GetWindow(kTradeWnd) : nullptr;
    if (reader.Failed() || !trade) return;
    if (result == 0) trade->SendMsg(nullptr, kTradeOwnLockMsg);
    if (result == 1) trade->SendMsg(nullptr, kTradePartnerLockMsg);
}

// 0x00EE: the trade was cancelled. The add request that may still wait is
// over too, or the next trade could never add an item.
void RecvTradeCancelled(CGameMode& mode, const GamePacketArgs&) {
    mode.m_trading = 0;
    mode.m_tradeItemPending = 0;
    mode.SendMsg(kTradeEndDragMsg);
    if (UIWindowMgr* windows = TradeWindows()) {
        windows->DeleteWindow(kTradeWnd);
        windows->DeleteWindow(kTradeRequestWnd);
    }
    mode.m_exchangeOpen = 0;
    ClearTradeLists();
    itempackets::ChatLineMsg(74, itempackets::kRed, 0, true);
}

// 0x00F0: the trade was carried out (0) or failed (1); the trade window
// goes either way.
void RecvTradeDone(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    if (reader.Failed()) return;
    mode.SendMsg(kTradeEndDragMsg);
    if (UIWindowMgr* windows = TradeWindows()) {
        windows->DeleteWindow(kTradeWnd);
        windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
    }
    if (result == 0) {
        itempackets::ChatLineMsg(75, itempackets::kCyan, 0);
    } else if (result == 1) {
        mode.m_exchangeOpen = 0;
        ClearTradeLists();
        itempackets::ChatLineMsg(76, itempackets::kRed, 0);
    }
}

// 0x00F1: the trade was undone; the offer goes back.
void RecvTradeUndone(CGameMode& mode, const GamePacketArgs&) {
    mode.m_exchangeOpen = 0;
    if (CClientData* data = InstanceCClientData()) data->ReturnExchangeItems();
}

// The answer to the player's own request. 3 opens the trade; 5 (only the
// later form) names the partner.
void TradeReplied(CGameMode& mode, uint8_t result, uint32_t charId, int32_t level, bool later) {
    switch (result) {
        case 0: itempackets::ChatLineMsg(70, itempackets::kRed, 0, true); return;
        case 1: itempackets::ChatLineMsg(71, itempackets::kRed, 0, true); return;
        case 2: itempackets::ChatLineMsg(72, itempackets::kRed, 0, true); return;
        case 4: itempackets::ChatLineMsg(69, itempackets::kRed, 0, true); return;
        case 3: {
            mode.SendMsg(kTradeEndTalkMsg);
            mode.m_trading = 1;
            ClearTradeLists();
            UIWindowMgr* windows = TradeWindows();
            if (!windows) return;
            windows->DeleteWindow(kTradeWnd);
            if (UIWindow* trade = windows->MakeWindow(kTradeWnd))
                trade->SendMsg(nullptr, kTradeSetupMsg, reinterpret_cast<intptr_t>(mode.m_tradePartnerName.c_str()),
                               charId, level);
            return;
        }
        case 5:
            if (later)
                itempackets::ChatLine(FormatMsg(MsgStr(1708), mode.m_tradePartnerName.c_str()), itempackets::kRed, 0,
                                      true);
            return;
        default: return;
    }
}

constexpr GameInlineRow kTradeInlineRows[] = {
    {0x00E5, RecvTradeRequest}, {0x01F4, RecvTradeRequest2}, {0x00EC, RecvTradeLocked},
    {0x00EE, RecvTradeCancelled}, {0x00F0, RecvTradeDone},   {0x00F1, RecvTradeUndone},
};

template <void (*Handler)(CGameMode&, std::span<const uint8_t>)>
void TradePacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    Handler(mode, args.packet);
}

constexpr GameHandlerRoutine kTradeHandlers[] = {
    {"RecvTradeReply", TradePacketRoutine<&RecvTradeReply>},
    {"RecvTradeReply2", TradePacketRoutine<&RecvTradeReply2>},
    {"RecvTradeItemAddResult", TradePacketRoutine<&RecvTradeItemAddResult>},
    {"RecvTradeItemAdded", TradePacketRoutine<&RecvTradeItemAdded>},
};

}  // namespace

// 0x00E7.
void RecvTradeReply(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    if (!reader.Failed()) TradeReplied(mode, result, 0, 0, false);
}

// 0x01F5: the answer with the partner's character id and level.
void RecvTradeReply2(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    const uint32_t charId = reader.U32();
    const uint16_t level = reader.U16();
    if (!reader.Failed()) TradeReplied(mode, result, charId, level, true);
}

// 0x00EA: the answer to the add request; index 0 is money. The amount is
// the one the request carried.
void RecvTradeItemAddResult(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t index = reader.U16();
    const uint8_t result = reader.U8();
    if (reader.Failed()) return;
    mode.m_tradeItemPending = 0;
    mode.m_tradeChanged = 1;
    // The answer to an Alt + right-click move into the trade: the next quick
    // move may go (nothing else answers a move into the trade).
    mode.m_itemMoveReady = 1;
    CClientData* data = InstanceCClientData();
    switch (result) {
        case 0:
            if (!data) return;
            if (index != 0) {
                // An index the bag does not hold gives the empty record.
                ITEM_RECORD item = data->GetInventoryItemByIndex(index);
                item.count = mode.m_tradeItemAmount;
                data->AddMyExchangeItem(item);
            } else {
                // Summed wide: the money and the amount are the server's and the player's.
                data->m_dude = ClampedMoney(int64_t{data->m_dude} - mode.m_tradeItemAmount);
                data->UpdateAllWindows();
                data->SetMyExchangeMoney(ClampedMoney(int64_t{mode.m_tradeItemAmount} + data->m_myExchangeDude));
            }
            return;
        case 1: itempackets::ChatLineMsg(73, itempackets::kRed, 0, true); return;
        case 3: itempackets::ChatLineMsg(1938, itempackets::kRed, 0, true); return;
        case 4: itempackets::ChatLineMsg(1939, itempackets::kRed, 0, true); return;
        default: return;
    }
}

// 0x0A96: the partner's item, with its options, place and look.
void RecvTradeItemAdded(CGameMode& mode, std::span<const uint8_t> packet) {
    AddPartnerTradeItem(mode, packet, PartnerItemForm::kWithLook);
}

std::span<const GameHandlerRoutine> TradeHandlerRoutines() { return kTradeHandlers; }
std::span<const GameInlineRow> TradeInlineRows() { return kTradeInlineRows; }
