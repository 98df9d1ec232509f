// The trade's requests: asking another player to trade, answering a
// request, putting an item or money into the trade (one at a time, each
// item once, ten at most), locking the offer, cancelling and carrying out
// the trade.
#include <string>

#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiactionrecord.h"
#include "ui/uiwindowmgr.h"

namespace {

enum : int32_t {
    kTradeAskMsg = 49,
    kTradeAnswerMsg = 50,
    kTradeAddMsg = 51,
    kTradeLockMsg = 52,
    kTradeCancelMsg = 53,
    kTradeExecuteMsg = 54,
    kTradeEndTalkMsg = 40,
};
constexpr int32_t kTradeRequestBoxWnd = 32;
// The replay's record of the amount an add request carried.
constexpr uint16_t kTradeAmountRecord = 903;
constexpr size_t kTradeAmountRecordLength = 10;

void TradeClearNpcShopLists() {
    if (CClientData* data = InstanceCClientData()) data->ClearNpcShopLists();
}

void AskToTrade(CGameMode& mode, uint32_t accountId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (g_serviceType == kServiceIndonesia && windows && windows->GetWindow(kTradeRequestBoxWnd)) {
        itempackets::ChatLineMsg(72, itempackets::kRed, 0, true);
        return;
    }
    mode.SendMsg(kTradeEndTalkMsg);
    TradeClearNpcShopLists();
    std::string name;
    mode.GetActorName(static_cast<int32_t>(accountId), name);
    if (name.empty()) return;
    mode.m_tradePartnerName = name;
    GameRequest(0x00E4).U32(2, accountId).Send();
}

// Index 0 is money. The answer (0x00EA) clears the pending flag.
void AddToTrade(CGameMode& mode, int32_t index, int32_t amount) {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    if (index != 0 && data->IsInMyExchange(index)) {
        itempackets::ChatLineMsg(51, itempackets::kRed, 0, true);
        return;
    }
    if (index != 0 && data->IsMyExchangeFull()) {
        itempackets::ChatLineMsg(297, itempackets::kRed, 0, true);
        return;
    }
    if (mode.m_tradeItemPending != 0) return;
    mode.m_tradeItemPending = 1;
    mode.m_tradeItemAmount = amount;
    GameRequest(0x00E8).U16(2, static_cast<uint16_t>(index)).U32(4, static_cast<uint32_t>(amount)).Send();
    if (UiActionRecord::IsRecording()) {
        UiActionRecord record(kTradeAmountRecord, kTradeAmountRecordLength);
        record.PutI32(6, amount);
        record.Write(UiActionRecord::kTimed);
    }
}

}  // namespace

bool HandleTradeRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2) {
    switch (message) {
        case kTradeAskMsg: AskToTrade(mode, static_cast<uint32_t>(v1)); return true;
        case kTradeAnswerMsg:
            mode.SendMsg(kTradeEndTalkMsg);
            TradeClearNpcShopLists();
            GameRequest(0x00E6).U8(2, static_cast<uint8_t>(v1)).Send();
            return true;
        case kTradeAddMsg: AddToTrade(mode, static_cast<int32_t>(v1), static_cast<int32_t>(v2)); return true;
        case kTradeLockMsg: GameRequest(0x00EB).Send(); return true;
        case kTradeCancelMsg: GameRequest(0x00ED).Send(); return true;
        case kTradeExecuteMsg: GameRequest(0x00EF).Send(); return true;
        default: return false;
    }
}
