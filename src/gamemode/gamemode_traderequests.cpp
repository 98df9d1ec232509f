// The trade's requests: asking another player to trade, answering a
// request, putting an item or money into the trade (one at a time, each
// item once, ten at most), locking the offer, cancelling and carrying out
// the trade. Then the player's own shops: opening a vending shop or a
// buying store (in place or on a chosen cell) from the set-up list, buying
// from another player's shop and selling to a buying store from the
// selection, and closing them.
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamerequest.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiactionrecord.h"
#include "ui/uiwindowmgr.h"
#include "gamemode/gamemodemsgs.h"

namespace {

enum : int32_t {
    kTradeAskMsg = 49,
    kTradeReplyMsg = 50,
    kTradeAddMsg = 51,
    kTradeLockMsg = 52,
    kTradeCancelMsg = 53,
    kTradeExecuteMsg = 54,
    kTradeCloseNpcMsg = 40,
};
enum : int32_t {
    kShopCloseMsg = 81,
    kShopOpenMsg = 82,
    kShopBuyFromMsg = 83,
    kShopWindowsCloseMsg = 245,
    kBuyingStoreCloseMsg = 270,
    kBuyingStoreOpenMsg = 271,
    kBuyingStoreSellMsg = 273,
    kShopPlacedOpenMsg = 296,
    kShopPlaceCancelMsg = 297,
    kBuyingStorePlacedOpenMsg = 298,
    kBuyingStorePlaceCancelMsg = 299,
    kShopPlaceMsg = 301,
};
constexpr int32_t kTradeRequestBoxWnd = 32;
constexpr int32_t kShopSetupWnd = 41, kBuyingSetupWnd = 174;
// The windows of another player's shop that message 245 closes.
constexpr int32_t kShopBrowseWnds[] = {43, 44, 12, 177, 178, 179};
constexpr size_t kShopTitleBytes = 80;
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
    mode.SendMsg(kTradeCloseNpcMsg);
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

const char* ShopArgText(intptr_t value) { return value ? reinterpret_cast<const char*>(value) : ""; }

// At most 79 bytes of the title; the field's last byte stays zero.
std::string_view ShopTitle(intptr_t text) {
    std::string_view title(ShopArgText(text));
    return title.substr(0, kShopTitleBytes - 1);
}

uint32_t ShopItemId(const ITEM_RECORD& item) {
    return static_cast<uint32_t>(std::strtoul(item.itemIdText.c_str(), nullptr, 10));
}

enum class ShopSource { SetUp, Selection };
using ShopEntryWriter = std::function<void(GameRequest&, size_t, const ITEM_RECORD&)>;

// A list request: the header, then one entry per list item in list order.
// An item of inventory index 0 keeps its place with zero bytes. Nothing
// above the request limit.
bool SendShopList(uint16_t id, size_t header, size_t entry, ShopSource list,
                  const std::function<void(GameRequest&)>& head, const ShopEntryWriter& write) {
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    const int32_t count = list == ShopSource::SetUp ? data->GetShopMakeItemCount() : data->GetMerchantBuyItemCount();
    const size_t size = header + entry * static_cast<size_t>(count);
    if (size > GameRequest::kMaxVariableRequest) return false;
    GameRequest request = GameRequest::Variable(id, size);
    head(request);
    for (int32_t i = 0; i < count; ++i) {
        const ITEM_RECORD item = list == ShopSource::SetUp ? data->GetShopMakeItemAt(i) : data->GetMerchantBuyItemAt(i);
        if (item.index != 0) write(request, header + entry * static_cast<size_t>(i), item);
    }
    return request.Send();
}

void IndexAmountPrice(GameRequest& r, size_t at, const ITEM_RECORD& item) {
    r.U16(at, static_cast<uint16_t>(item.index)).U16(at + 2, static_cast<uint16_t>(item.count));
    r.U32(at + 4, static_cast<uint32_t>(item.price));
}
void IdAmountPrice(GameRequest& r, size_t at, const ITEM_RECORD& item) {
    r.U32(at, ShopItemId(item)).U16(at + 4, static_cast<uint16_t>(item.count));
    r.U32(at + 6, static_cast<uint32_t>(item.price));
}

bool SetUpListEmpty() {
    const CClientData* data = InstanceCClientData();
    return !data || data->GetShopMakeItemCount() == 0;
}

void KeepShopTitle(intptr_t title) {
    if (ReplayPlaybackFlag) return;
    if (CClientData* data = InstanceCClientData()) data->m_myShopTitle = std::string(ShopTitle(title));
}

// The chosen cell of an open set-up window (0, 0 without one).
std::pair<uint16_t, uint16_t> SetUpCell(int32_t windowId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData* data = InstanceCClientData();
    if (!data || !windows || !windows->GetWindow(windowId)) return {0, 0};
    return {static_cast<uint16_t>(data->m_vendingSetupValues[0]), static_cast<uint16_t>(data->m_vendingSetupValues[1])};
}

// 82: a vending shop opens (1) or the set-up is given up (0).
void OpenVendingShop(intptr_t title, intptr_t open) {
    KeepShopTitle(title);
    const bool opens = open == 1;
    const uint8_t flag = opens && !SetUpListEmpty() ? 1 : 0;
    SendShopList(0x01B2, 85, 8, ShopSource::SetUp,
                 [&](GameRequest& r) {
                     if (opens) r.Text(4, ShopTitle(title), kShopTitleBytes);
                     r.U8(84, flag);
                 },
                 IndexAmountPrice);
    if (CClientData* data = InstanceCClientData()) data->ClearShopMakeList();
}

// 271: a buying store with its budget opens (1) or is given up (0).
void OpenBuyingStore(intptr_t title, intptr_t open, intptr_t budget) {
    KeepShopTitle(title);
    const bool opens = open == 1;
    const uint8_t flag = opens && !SetUpListEmpty() ? 1 : 0;
    SendShopList(0x0811, 89, 10, ShopSource::SetUp,
                 [&](GameRequest& r) {
                     r.U32(4, opens ? static_cast<uint32_t>(budget) : 0).U8(8, flag);
                     r.Text(9, ShopTitle(title), kShopTitleBytes);
                 },
                 IdAmountPrice);
}

// 296 and 298: the shops on the cell chosen in their set-up window.
void OpenPlacedVendingShop(intptr_t title) {
    const auto [x, y] = SetUpCell(kShopSetupWnd);
    SendShopList(0x0A7F, 88, 8, ShopSource::SetUp,
                 [&, x = x, y = y](GameRequest& r) { r.Text(4, ShopTitle(title), kShopTitleBytes).U16(84, x).U16(86, y); },
                 IndexAmountPrice);
}
void OpenPlacedBuyingStore(intptr_t title, intptr_t budget) {
    KeepShopTitle(title);
    const auto [x, y] = SetUpCell(kBuyingSetupWnd);
    SendShopList(0x0A92, 96, 10, ShopSource::SetUp,
                 [&, x = x, y = y](GameRequest& r) {
                     r.U32(4, static_cast<uint32_t>(budget)).Text(12, ShopTitle(title), kShopTitleBytes);
                     r.U16(92, x).U16(94, y);
                 },
                 IdAmountPrice);
}

// 83 and 273: buying from another player's shop, selling to a buying
// store: the selection, copied first, in its order.
void TradeWithShop(bool selling, intptr_t first, intptr_t second) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->SnapshotMerchantBuyItems();
    if (data->GetMerchantBuyItemCount() == 0) return;
    auto head = [&](GameRequest& r) { r.U32(4, static_cast<uint32_t>(first)).U32(8, static_cast<uint32_t>(second)); };
    if (selling) {
        SendShopList(0x0819, 12, 8, ShopSource::Selection, head, [](GameRequest& r, size_t at, const ITEM_RECORD& item) {
            r.U16(at, static_cast<uint16_t>(item.index)).U32(at + 2, ShopItemId(item));
            r.U16(at + 6, static_cast<uint16_t>(item.count));
        });
    } else {
        SendShopList(0x0801, 12, 4, ShopSource::Selection, head, [](GameRequest& r, size_t at, const ITEM_RECORD& item) {
            r.U16(at, static_cast<uint16_t>(item.count)).U16(at + 2, static_cast<uint16_t>(item.index));
        });
    }
}

}  // namespace

bool HandleShopRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3) {
    switch (message) {
        case kShopCloseMsg: GameRequest(0x012E).Send(); return true;
        case kShopOpenMsg: OpenVendingShop(v1, v2); return true;
        case kShopBuyFromMsg: TradeWithShop(false, v1, v2); return true;
        case kShopWindowsCloseMsg:
            mode.m_interactionBlock = 0;
            if (UIWindowMgr* windows = InstanceUIWindowMgr())
                for (int32_t id : kShopBrowseWnds) windows->DeleteWindow(id);
            return true;
        case kBuyingStoreCloseMsg: GameRequest(0x0815).Send(); return true;
        case kBuyingStoreOpenMsg: OpenBuyingStore(v1, v2, v3); return true;
        case kBuyingStoreSellMsg: TradeWithShop(true, v1, v2); return true;
        case kShopPlacedOpenMsg: OpenPlacedVendingShop(v1); return true;
        case kShopPlaceCancelMsg: GameRequest(0x0A8C).Send(); return true;
        case kBuyingStorePlacedOpenMsg: OpenPlacedBuyingStore(v1, v2); return true;
        case kBuyingStorePlaceCancelMsg: GameRequest(0x0A94).Send(); return true;
        case kShopPlaceMsg: GameRequest(0x0A80).U32(2, static_cast<uint32_t>(v1)).Send(); return true;
        default: return false;
    }
}

bool HandleTradeRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2) {
    switch (message) {
        case kTradeAskMsg: AskToTrade(mode, static_cast<uint32_t>(v1)); return true;
        case kTradeReplyMsg:
            mode.SendMsg(kTradeCloseNpcMsg);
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
