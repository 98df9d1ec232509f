// The players' own shops as the map server reports them: the item lists of
// another player's vending shop or buying store, the player's own lists,
// the openings of a set-up (with the lines allowed), the failures, and the
// sales made while the shop stands. Each keeps the client data's shop
// lists and tells the merchant windows what changed.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/priceditementry.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/itemidranges.h"
#include "gamemode/itemrecordlayouts.h"
#include "gamemode/packets/itempacketlines.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimerchantitemshopwnd.h"
#include "ui/windows/uimerchantshopmakewnd.h"

// The handler operations of this file (the packet id table reaches them
// through the routines at the end).
void RecvVendingItemList(CGameMode& mode, std::span<const uint8_t> packet);
void RecvVendingItemList2(CGameMode& mode, uint32_t accountId, uint32_t shopId, int32_t own, uint32_t timeValue, int32_t count, std::span<const uint8_t> records);
void RecvOwnVendingList(CGameMode& mode, std::span<const uint8_t> packet);
void RecvVendingBuyFailed(CGameMode& mode, std::span<const uint8_t> packet);
void RecvVendingSetupOpen(CGameMode& mode, int32_t lines, int32_t count, std::span<const uint8_t> values);
void RecvBuyingStoreSetupOpen(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBuyingStoreSetupOpen2(CGameMode& mode, int32_t lines);
void RecvShopOpenFailed(CGameMode& mode, int32_t kind, int32_t result);
void RecvBuyingStoreOpenFailed(CGameMode& mode, std::span<const uint8_t> packet);
void RecvOwnBuyingStoreList(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBuyingStoreList(CGameMode& mode, uint32_t accountId, uint32_t shopId, int32_t own, uint32_t timeValue, uint32_t budget, int32_t count, std::span<const uint8_t> records);
void RecvBuyingStoreTradeFailed(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBuyingStoreItemSold(CGameMode& mode, std::span<const uint8_t> packet);
void RecvBuyingStoreSellFailed(CGameMode& mode, std::span<const uint8_t> packet);
void RecvVendingItemSold(CGameMode& mode, uint32_t time, int32_t index, int32_t amount, int32_t kept, uint32_t buyer);
void RecvVendingItemSold2(CGameMode& mode, std::span<const uint8_t> packet);
void RecvShopSaleReport(CGameMode& mode, std::span<const uint8_t> packet);
void RecvVendingItemList4(CGameMode& mode, std::span<const uint8_t> packet);
void RecvActorTalk(CGameMode& mode, std::span<const uint8_t> packet);
void RecvSellListFromInventory(CGameMode& mode, std::span<const uint8_t> packet);

namespace {

// The merchant windows.
enum : int32_t {
    kVendItemWnd = 8,
    kVendInfoWnd = 12,
    kVendChatRoomSetupWnd = 27,
    kVendChatRoomWnd = 28,
    kVendCartWnd = 40,
    kVendSetupWnd = 41,
    kVendBrowseWnd = 43,
    kVendBrowsePurchaseWnd = 44,
    kVendMyShopWnd = 45,
    kVendSellWnd2 = 160,
    kVendShopWnd2 = 161,
    kBuySetupWnd = 174,
    kBuyMirrorWnd = 175,
    kBuyMyStoreWnd = 176,
    kBuyBrowseWnd = 177,
    kBuyBrowsePurchaseWnd = 178,
    kBuyBrowseMirrorWnd = 179,
    kVendSalesLogWnd = 257,
    kVendSalesLogWnd2 = 258,
};
// Their messages: refresh, the shop's identity, the budget, a command.
enum : int32_t { kVendRefreshMsg = 23, kVendIdentityMsg = 28, kVendModeMsg = 36, kVendBudgetMsg = 119, kVendCommandMsg = 6 };
// The own shop window's close command.
constexpr intptr_t kVendCloseCommand = 185;
// The game mode's own messages.
enum : int32_t { kVendEndTalkMsg = 40, kVendShopCloseMsg = 81, kVendOpenMsg = 82, kVendBuyingCloseMsg = 270, kVendPlaceCancelMsg = 297,
                 kVendBuyingPlaceCancelMsg = 299 };
// Shop kinds of a failed opening.
enum : int32_t { kVendKindShop = 100, kVendKindBuying = 101 };
constexpr uint32_t kVendRed = 0x0000FF, kVendSoldColour = 0xFFFF64, kVendBuyColour = 0x6464FF, kVendEmptyColour = 0xFF00;
// "메시지", the caption of the shop boxes.
constexpr const char* kVendBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kVendVendingLinesMin = 3, kVendVendingLinesMax = 13, kVendBuyingLinesMin = 2,
                  kVendBuyingLinesMax = 5;
constexpr size_t kVendTalkBytes = 80;

// The shop records: Vending-63 (another player's or a placed own shop),
// Own-vending-57 (the own shop) and Buying-11 (a buying store's lines). The
// price leads every record; a buying line's index is its place from 1.
// The fields both vending records share from offset 8 on.
constexpr ItemRecordLayout VendingRecord(uint16_t size) {
    ItemRecordLayout l;
    l.size = size;
    l.type = itemfield::U8(8);
    l.itemId = itemfield::U32(9);
    l.identified = itemfield::U8(13);
    l.damaged = itemfield::U8(14);
    l.refine = itemfield::U8(15);
    l.cards = itemfield::Block(16);
    l.options = itemfield::Block(32);
    return l;
}
constexpr ItemRecordLayout Vending63() {
    ItemRecordLayout l = VendingRecord(63);
    l.count = itemfield::I16(4);
    l.index = itemfield::I16(6);
    l.wearLocation = itemfield::U32(57);
    l.look = itemfield::U16(61);
    return l;
}
constexpr ItemRecordLayout OwnVending57() {
    ItemRecordLayout l = VendingRecord(57);
    l.index = itemfield::U16(4);
    l.count = itemfield::U16(6);
    return l;
}
constexpr ItemRecordLayout Buying11() {
    ItemRecordLayout l;
    l.size = 11;
    l.count = itemfield::I16(4);
    l.type = itemfield::U8(6);
    l.itemId = itemfield::U32(7);
    return l;
}
constexpr ItemRecordLayout kVending63 = Vending63(), kOwnVending57 = OwnVending57(), kBuying11 = Buying11();

// Every whole record of the bytes (at most `limit`, a remainder dropped),
// with its price in both price fields.
std::vector<ITEM_RECORD> ShopRecords(std::span<const uint8_t> bytes, const ItemRecordLayout& layout,
                                     size_t limit = SIZE_MAX) {
    std::vector<ITEM_RECORD> records;
    const size_t count = std::min(bytes.size() / layout.size, limit);
    records.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = bytes.subspan(i * layout.size, layout.size);
        ITEM_RECORD item;
        DecodeItemRecord(record, layout, item);
        ByteReader reader(record);
        item.price = item.secondAmount = static_cast<int32_t>(reader.U32());
        if (&layout == &kBuying11) {
            item.index = static_cast<int32_t>(i) + 1;
            item.isIdentified = 1;
        }
        records.push_back(std::move(item));
    }
    return records;
}

std::span<const uint8_t> From(std::span<const uint8_t> packet, size_t offset) {
    return packet.size() > offset ? packet.subspan(offset) : std::span<const uint8_t>();
}

UIWindowMgr* VendWindows() { return InstanceUIWindowMgr(); }

bool Dragging(const CGameMode& mode) { return mode.m_drag && mode.m_drag->kind != DRAG_INFO::KIND_NONE; }

// Makes (or finds) a window and tells it the messages in order.
UIWindow* Tell(int32_t id, std::initializer_list<std::pair<int32_t, std::pair<intptr_t, intptr_t>>> messages) {
    UIWindow* window = VendWindows() ? VendWindows()->MakeWindow(id) : nullptr;
    if (window)
        for (const auto& [message, values] : messages) window->SendMsg(nullptr, message, values.first, values.second);
    return window;
}

void RefreshIfOpen(int32_t id) {
    if (UIWindow* window = VendWindows() ? VendWindows()->GetWindow(id) : nullptr)
        window->SendMsg(nullptr, kVendRefreshMsg);
}

// The own shop window of a shop on a chosen cell.
void PlacedOwnShop(int32_t id) {
    UIWindow* window = VendWindows() ? VendWindows()->MakeWindow(id) : nullptr;
    if (auto* shop = dynamic_cast<UIMerchantItemMyShopWnd*>(window)) shop->UsePlacedShopButton();
}

// The time a shop has left (milliseconds), for the list windows that show it.
void SetTimeLeft(UIWindow* window, uint32_t ms) {
    if (auto* list = dynamic_cast<UIMerchantListWnd*>(window)) list->SetRemainingTime(ms);
}

void CloseWindows(std::initializer_list<int32_t> ids) {
    if (UIWindowMgr* windows = VendWindows())
        for (int32_t id : ids) windows->DeleteWindow(id);
}

void OpenChat() {
    if (UIWindowMgr* windows = VendWindows()) windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
}

void ShopBox(const std::string& text) {
    if (UIWindowMgr* windows = VendWindows())
        windows->ShowModalMessageBox(text, 0, 1, 0, 0, kVendBoxCaption, 280, 120, 0);
}

// Only when the player asked for it in the own shop's window.
void PlaySaleSound() {
    CSoundMgr* sound = InstanceCSoundMgr();
    if (sound && sound->m_effectsOn && UIMerchantItemMyShopWnd::SaleSoundOn()) sound->PlayWave("effect\\ef_steal.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

void ReplaceBrowsedShop(const std::vector<ITEM_RECORD>& records) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearMerchantShopItems();
    for (const ITEM_RECORD& item : records) data->AddMerchantShopItem(item);
}

void ReplaceOwnShop(const std::vector<ITEM_RECORD>& records) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearMyShopItems();
    for (const ITEM_RECORD& item : records) data->AddMyShopItem(item);
}

void ClearSetUpList() {
    if (CClientData* data = InstanceCClientData()) data->ClearShopMakeList();
}

bool ChatRoomOpen() {
    UIWindowMgr* windows = VendWindows();
    return windows && (windows->GetWindow(kVendChatRoomWnd) || windows->GetWindow(kVendChatRoomSetupWnd));
}

// The item's full name, empty for a record without an item.
std::string NameOf(const ITEM_RECORD& item) {
    return item.itemIdText.empty() ? std::string() : itempackets::FullName(item);
}

}  // namespace

// 0x0133, 0x0800: another player's vending shop. A list too short for the
// shop id has none and no records.
void RecvVendingItemList(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    const uint32_t accountId = reader.U32();
    if (reader.Failed()) return;
    const uint32_t shopId = packet.size() >= 12 ? reader.U32() : 0;
    ReplaceBrowsedShop(ShopRecords(From(packet, 12), kVending63));
    Tell(kVendBrowseWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {accountId, 0}}});
    Tell(kVendBrowsePurchaseWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {accountId, shopId}}});
    mode.m_interactionBlock = 1;
}

// 0x0A8D: a shop on a chosen cell, the player's own (own 1) or another's.
void RecvVendingItemList2(CGameMode& mode, uint32_t accountId, uint32_t shopId, int32_t own, uint32_t timeValue,
                                     int32_t count, std::span<const uint8_t> records) {
    const std::vector<ITEM_RECORD> items = ShopRecords(records, kVending63, static_cast<size_t>(std::max(count, 0)));
    if (own == 1) {
        ReplaceOwnShop(items);
        PlacedOwnShop(kVendMyShopWnd);
        UIWindow* shop = Tell(kVendMyShopWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {accountId, 0}}});
        SetTimeLeft(shop, timeValue);
    } else {
        ReplaceBrowsedShop(items);
        SetTimeLeft(Tell(kVendBrowseWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {accountId, 0}}}),
                    timeValue);
        Tell(kVendBrowsePurchaseWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {accountId, shopId}}});
    }
    mode.m_interactionBlock = 1;
}

// 0x0136: the own vending shop's list; an empty one means the shop closed.
void RecvOwnVendingList(CGameMode& mode, std::span<const uint8_t> packet) {
    if (ReplayPlaybackFlag) mode.SendMsg(kVendOpenMsg);
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearMyShopItems();
    const std::vector<ITEM_RECORD> items = ShopRecords(From(packet, 8), kOwnVending57);
    if (items.empty()) {
        mode.SendMsg(kVendEndTalkMsg);
        CloseWindows({kVendBrowseWnd, kVendBrowsePurchaseWnd});
        data->ClearMerchantShopLists();
        return;
    }
    for (const ITEM_RECORD& item : items) data->AddMyShopItem(item);
}

// 0x0135: a purchase from another player's shop failed; the line names the
// item the player asked for.
void RecvVendingBuyFailed(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t index = reader.U16();
    const int16_t amount = reader.I16();
    const uint8_t result = reader.U8();
    if (reader.Failed()) return;
    OpenChat();
    switch (result) {
        case 6: itempackets::ChatLineMsg(1695, kVendBuyColour, 0); return;
        case 7: itempackets::ChatLineMsg(1797, kVendRed, 0); return;
        case 15: itempackets::ChatLineMsg(3701, kVendRed, 0); return;
        default: break;
    }
    const CClientData* data = InstanceCClientData();
    const ITEM_RECORD item = data ? data->GetMerchantBuySnapshotItem(index) : ITEM_RECORD{};
    if (item.index == 0) return;
    const std::string name = NameOf(item);
    std::string line;
    switch (result) {
        case 1: line = FormatMsg(MsgStr(229), name, MsgStr(55)); break;
        case 2: line = FormatMsg(MsgStr(229), name, MsgStr(56)); break;
        case 4: line = FormatMsg(MsgStr(240), name, amount); break;
        case 5: line = FormatMsg(MsgStr(281), name, amount); break;
        case 8: line = FormatMsg(MsgStr(229), name, MsgStr(1878)); break;
        default: return;
    }
    itempackets::ChatLine(line, kVendBuyColour, 0);
}

// 0x0A7E: a vending set-up of this many lines on a cell the player
// chooses, selling only the cart items named.
void RecvVendingSetupOpen(CGameMode& mode, int32_t lines, int32_t count, std::span<const uint8_t> values) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (!Dragging(mode)) {
        data->m_vendingRowCount = std::clamp(lines, kVendVendingLinesMin, kVendVendingLinesMax);
        data->ClearShopMakeList();
        // A chat room refuses the set-up with the box alone.
        if (ChatRoomOpen()) {
            ShopBox(MsgStr(587));
            return;
        }
        UIWindow* window = VendWindows() ? VendWindows()->MakeWindow(kVendSetupWnd) : nullptr;
        if (auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(window)) {
            std::vector<uint16_t> allowed;
            for (size_t at = 0; at + 2 <= values.size(); at += 2)
                allowed.push_back(static_cast<uint16_t>(values[at] | values[at + 1] << 8));
            setUp->EnablePlaceMode(count, allowed);
        }
        return;
    }
    mode.SendMsg(kVendPlaceCancelMsg);
}

namespace {

// 0x0810 and 0x0A93: a buying store set-up may start with this many lines
// (0x0A93: on a cell the player chooses). A drag in progress, a chat room
// or an open vending set-up refuses it: the drag with a game mode message
// of its own, the others with the box (the older opening then also closes
// the buying store).
void BuyingStoreSetupOpens(CGameMode& mode, int32_t lines, bool older) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (Dragging(mode)) {
        mode.SendMsg(older ? kVendShopCloseMsg : kVendBuyingPlaceCancelMsg);
        return;
    }
    data->m_buyingRowCount = std::clamp(lines, kVendBuyingLinesMin, kVendBuyingLinesMax);
    data->ClearShopMakeList();
    if (ChatRoomOpen() || (VendWindows() && VendWindows()->GetWindow(kVendSetupWnd))) {
        ShopBox(MsgStr(587));
        if (older) mode.SendMsg(kVendBuyingCloseMsg);
        return;
    }
    UIWindow* window = VendWindows() ? VendWindows()->MakeWindow(kBuySetupWnd) : nullptr;
    if (auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(window)) {
        if (older)
            setUp->AddLoadButton();
        else
            setUp->EnablePlaceMode(0, {});
    }
}

}  // namespace

void RecvBuyingStoreSetupOpen(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t lines = reader.U8();
    if (!reader.Failed()) BuyingStoreSetupOpens(mode, lines, true);
}

void RecvBuyingStoreSetupOpen2(CGameMode& mode, int32_t lines) { BuyingStoreSetupOpens(mode, lines, false); }

// 0x0A81: opening a shop (100) or a buying store (101) failed.
void RecvShopOpenFailed(CGameMode& mode, int32_t kind, int32_t result) {
    if (kind != kVendKindShop && kind != kVendKindBuying) return;
    const bool shop = kind == kVendKindShop;
    const int32_t setUp = shop ? kVendSetupWnd : kBuySetupWnd;
    if (result == 0) {
        CloseWindows({setUp});
        ClearSetUpList();
    } else if (result == 1 || result == 2 || result == 3 || (!shop && result == 8)) {
        // The set-up waits for another cell.
        UIWindow* window = VendWindows() ? VendWindows()->GetWindow(setUp) : nullptr;
        if (auto* make = dynamic_cast<UIMerchantShopMakeWnd*>(window)) make->SetPlaceMode(false);
    } else if (result == 4 || result == 6 || result == 7) {
        ClearSetUpList();
        if (shop)
            CloseWindows({kVendSetupWnd});
        else
            CloseWindows({kBuySetupWnd, kBuyMirrorWnd});
    }
    switch (result) {
        case 2: itempackets::ChatLineMsg(2983, kVendRed, 0); break;
        case 3: itempackets::ChatLineMsg(1954, kVendRed, 0); break;
        case 8: itempackets::ChatLineMsg(56, kVendRed, 0); break;
        default: break;
    }
}

// 0x0812: a buying store did not open.
void RecvBuyingStoreOpenFailed(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t result = reader.U16();
    const uint32_t value = reader.U32();
    if (reader.Failed()) return;
    const CClientData* data = InstanceCClientData();
    switch (result) {
        case 1:
        case 10:
            itempackets::ChatLineMsg(result == 1 ? 1741 : 3229, kVendRed, 0, true);
            ClearSetUpList();
            CloseWindows({kBuySetupWnd, kBuyMirrorWnd});
            return;
        case 2: {
            // The weight over nine tenths of the most the player may carry;
            // the server's value counts tenths, of which only whole units count.
            const float weight = data ? static_cast<float>(data->m_weight) : 0.0f;
            const float most = data ? static_cast<float>(data->m_maxWeight) : 0.0f;
            const float over = static_cast<float>(value / 10) + weight - 0.9f * most;
            ShopBox(FormatMsg(MsgStr(1742), static_cast<int32_t>(over)));
            return;
        }
        case 9: itempackets::ChatLineMsg(1797, kVendRed, 0, true); return;
        default: return;
    }
}

// 0x0813: the own buying store opened with its budget.
void RecvOwnBuyingStoreList(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(8);
    const uint32_t budget = reader.U32();
    if (reader.Failed()) return;
    if (!ReplayPlaybackFlag)
        if (auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(VendWindows() ? VendWindows()->GetWindow(kBuySetupWnd)
                                                                               : nullptr))
            setUp->PrintBuyList();
    ClearSetUpList();
    CloseWindows({kBuySetupWnd, kBuyMirrorWnd});
    ReplaceOwnShop(ShopRecords(From(packet, 12), kBuying11));
    Tell(kBuyMyStoreWnd, {{kVendRefreshMsg, {0, 0}}, {kVendBudgetMsg, {budget, 0}}});
    mode.m_interactionBlock = 1;
}

// 0x0A91: a buying store on a chosen cell, the player's own (own 1) or another's.
void RecvBuyingStoreList(CGameMode& mode, uint32_t accountId, uint32_t shopId, int32_t own, uint32_t timeValue,
                                    uint32_t budget, int32_t count, std::span<const uint8_t> records) {
    const std::vector<ITEM_RECORD> items = ShopRecords(records, kBuying11, static_cast<size_t>(std::max(count, 0)));
    if (own == 1) {
        ReplaceOwnShop(items);
        PlacedOwnShop(kBuyMyStoreWnd);
        SetTimeLeft(Tell(kBuyMyStoreWnd, {{kVendRefreshMsg, {0, 0}},
                                          {kVendBudgetMsg, {budget, 0}},
                                          {kVendIdentityMsg, {accountId, 0}}}),
                    timeValue);
    } else {
        ReplaceBrowsedShop(items);
        SetTimeLeft(Tell(kBuyBrowseWnd, {{kVendRefreshMsg, {0, 0}},
                                         {kVendIdentityMsg, {accountId, 0}},
                                         {kVendBudgetMsg, {budget, 0}}}),
                    timeValue);
        Tell(kBuyBrowsePurchaseWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {accountId, shopId}}});
        Tell(kBuyBrowseMirrorWnd, {{kVendRefreshMsg, {0, 0}}});
    }
    mode.m_interactionBlock = 1;
}

// 0x081A: a sale to a buying store failed; the store's windows close.
void RecvBuyingStoreTradeFailed(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t result = reader.U16();
    if (reader.Failed()) return;
    if (result == 3) itempackets::ChatLineMsg(1743, kVendRed, 0, true);
    if (result == 4) itempackets::ChatLineMsg(1744, kVendRed, 0, true);
    mode.SendMsg(kVendEndTalkMsg);
    CloseWindows({kBuyMyStoreWnd});
}

// 0x081C: the own buying store bought items of the inventory.
void RecvBuyingStoreItemSold(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t index = reader.U16();
    const int16_t amount = reader.I16();
    const int32_t unitPrice = reader.I32();
    if (reader.Failed()) return;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    const int64_t total = static_cast<int64_t>(amount) * unitPrice;
    itempackets::ChatLine(FormatMsg(MsgStr(1746), NameOf(item), amount, total), kVendSoldColour, 0, true);
    data->RemoveInventoryItem(index, amount);
}

// 0x0824: a sale to another player's buying store failed.
void RecvBuyingStoreSellFailed(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t result = reader.U16();
    const uint32_t itemId = reader.U32();
    if (reader.Failed()) return;
    const CClientData* data = InstanceCClientData();
    switch (result) {
        case 5: itempackets::ChatLineMsg(57, kVendRed, 0); break;
        case 6: {
            const ITEM_RECORD item =
                data ? data->FindInventoryItemByItemId(static_cast<int32_t>(itemId), false) : ITEM_RECORD{};
            itempackets::ChatLine(FormatMsg(MsgStr(1747), NameOf(item)), kVendRed, 0, true);
            break;
        }
        case 7: itempackets::ChatLineMsg(1745, kVendRed, 0); break;
        default: break;
    }
    CloseWindows({kBuyBrowseWnd, kBuyBrowsePurchaseWnd, kBuyBrowseMirrorWnd});
}

// 0x0137, 0x09E5: an item of the own vending shop was sold. An index the
// shop does not hold still reaches the sales log, with an empty name.
void RecvVendingItemSold(CGameMode& mode, uint32_t time, int32_t index, int32_t amount, int32_t kept, uint32_t buyer) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    ITEM_RECORD sold = data->GetMyShopItemByIndex(index);
    sold.count = amount;
    sold.value1 = kept;
    sold.price = kept;
    if (UIWindow* log = VendWindows() ? VendWindows()->MakeWindow(kVendSalesLogWnd) : nullptr)
        log->SendMsg(nullptr, kVendRefreshMsg, reinterpret_cast<intptr_t>(&sold), buyer, time);
    ITEM_RECORD taken;
    taken.index = index;
    taken.count = amount;
    data->RemoveMyShopItem(taken);
    itempackets::ChatLine(FormatMsg(MsgStr(231), NameOf(sold), amount), kVendSoldColour, 0, true);
    RefreshIfOpen(kVendCartWnd);
    UIWindow* myShop = VendWindows() ? VendWindows()->GetWindow(kVendMyShopWnd) : nullptr;
    if (data->GetMyShopItemCount() == 0) {
        itempackets::ChatLineMsg(311, kVendEmptyColour, 0);
        if (!myShop) return;
        myShop->SendMsg(nullptr, kVendRefreshMsg);
        myShop->SendMsg(nullptr, kVendCommandMsg, kVendCloseCommand);
        PlaySaleSound();
    } else if (myShop) {
        myShop->SendMsg(nullptr, kVendRefreshMsg);
        PlaySaleSound();
    }
}

namespace {

// The own buying store bought an item, named by its item id: the buying log
// records it, the wanted list loses the amount and the store shows its new
// limit. `kept` (the log's value) is absent from the shorter report.
void BuyingStoreBought(uint32_t itemId, int32_t amount, const int32_t* kept, uint32_t windowValue, uint32_t buyer,
                       uint32_t time) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    ITEM_RECORD sold = data->GetMyShopItemById(static_cast<int32_t>(itemId));
    sold.SetItemId(static_cast<int32_t>(itemId));
    sold.count = amount;
    if (kept) {
        sold.value1 = *kept;
        sold.price = *kept;
    }
    if (UIWindow* log = VendWindows() ? VendWindows()->MakeWindow(kVendSalesLogWnd2) : nullptr)
        log->SendMsg(nullptr, kVendRefreshMsg, reinterpret_cast<intptr_t>(&sold), buyer, time);
    ITEM_RECORD taken;
    taken.SetItemId(static_cast<int32_t>(itemId));
    taken.count = amount;
    data->RemoveMyShopItemById(taken);
    RefreshIfOpen(kVendItemWnd);
    if (UIWindow* store = VendWindows() ? VendWindows()->GetWindow(kBuyMyStoreWnd) : nullptr) {
        store->SendMsg(nullptr, kVendBudgetMsg, windowValue);
        store->SendMsg(nullptr, kVendRefreshMsg);
        PlaySaleSound();
        if (data->GetMyShopItemCount() == 0) store->SendMsg(nullptr, kVendCommandMsg, kVendCloseCommand);
    }
}

}  // namespace

// 0x09E6: an item bought by the own buying store, with the log's value, the
// store's new limit, the seller and the time.
void RecvVendingItemSold2(CGameMode&, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t itemId = reader.U32();
    const uint16_t amount = reader.U16();
    const int32_t kept = reader.I32();
    const uint32_t windowValue = reader.U32();
    const uint32_t buyer = reader.U32();
    const uint32_t time = reader.U32();
    if (reader.Failed()) return;
    BuyingStoreBought(itemId, amount, &kept, windowValue, buyer, time);
}

// 0x081B: the shorter report of an item bought by the own buying store: the
// item id, the amount and the store's new limit, at the time it arrives.
void RecvShopSaleReport(CGameMode&, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t itemId = reader.U32();
    const int16_t amount = reader.I16();
    const uint32_t limit = reader.U32();
    if (reader.Failed()) return;
    BuyingStoreBought(itemId, amount, nullptr, limit, 0, static_cast<uint32_t>(platform::CalendarTimeNow()));
}

// 0x0818: a buying store's lines, numbered from 1 in packet order.
void RecvVendingItemList4(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    const uint32_t first = reader.U32();
    const uint32_t second = reader.U32();
    const uint32_t third = reader.U32();
    if (reader.Failed()) return;
    std::vector<ITEM_RECORD> items;
    const std::span<const uint8_t> entries = From(packet, 16);
    for (size_t i = 0; i + 11 <= entries.size(); i += 11) {
        ByteReader entry(entries.subspan(i, 11));
        ITEM_RECORD item;
        item.price = item.secondAmount = static_cast<int32_t>(entry.U32());
        item.count = entry.U16();
        item.type = entry.U8();
        item.SetItemId(static_cast<int32_t>(entry.U32()));
        item.index = static_cast<int32_t>(items.size()) + 1;
        item.isIdentified = 1;
        items.push_back(std::move(item));
    }
    ReplaceBrowsedShop(items);
    Tell(kBuyBrowseWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {first, 0}}, {kVendBudgetMsg, {third, 0}}});
    Tell(kBuyBrowsePurchaseWnd, {{kVendRefreshMsg, {0, 0}}, {kVendIdentityMsg, {first, second}}});
    Tell(kBuyBrowseMirrorWnd, {{kVendRefreshMsg, {0, 0}}});
    mode.m_interactionBlock = 1;
}

// 0x0814: the title over an actor's buying store.
void RecvActorTalk(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const std::string text = reader.FixedString(kVendTalkBytes);
    if (reader.Failed() || !mode.m_world) return;
    if (CGameActor* actor = mode.m_world->GetGameActorByAID(actorId))
        actor->SendMsg(nullptr, ACTOR_MSG_SHOW_SHOP_TITLE2, reinterpret_cast<intptr_t>(text.c_str()));
}

// 0x07E3: the server asks for items to hand in, picked from the inventory:
// kind 1 only items 994 to 997, kind 2 only 990 to 993, other kinds
// everything; never the worn ammunition. The exchange's two windows open.
void RecvSellListFromInventory(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t kind = reader.U32();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    data->ClearNpcShopLists();
    for (int32_t i = 0; i < data->GetInventoryItemCount(); ++i) {
        const ITEM_RECORD item = data->GetInventoryItemAt(i);
        if (item.index == 0 || item.index == data->m_ammoIndex) continue;
        const int32_t id = item.GetItemId();
        if (kind == 1 && !IsItemId994To997(id)) continue;
        if (kind == 2 && !IsItemId990To993(id)) continue;
        // The exchange's source list is the NPC shop list, filled as a sell
        // list from the inventory's copy with the prices 1 and 2.
        PRICED_ITEM_ENTRY entry;
        entry.index = item.index;
        entry.price = 1;
        entry.secondPrice = 2;
        entry.type = item.type;
        entry.isIdentified = item.isIdentified;
        std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%d", id);
        data->AddShopEntryFromInventory(entry, true);
    }
    Tell(kVendSellWnd2, {{kVendModeMsg, {1, 0}}, {kVendRefreshMsg, {0, 0}}});
    Tell(kVendShopWnd2, {{kVendRefreshMsg, {kind, 0}}});
}

namespace {

template <void (*Handler)(CGameMode&, std::span<const uint8_t>)>
void VendPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    Handler(mode, args.packet);
}

uint32_t ArgU32(const GamePacketArgs& a, int32_t i) { return static_cast<uint32_t>(a[i].value); }
int32_t ArgI32(const GamePacketArgs& a, int32_t i) { return static_cast<int32_t>(a[i].value); }

// 0x09E5: time, index, amount, kept value, buyer. 0x0137 (whose row reads
// nothing): index and amount; the time is now, no buyer and no kept value.
void VendSoldRoutine(CGameMode& mode, const GamePacketArgs& a) {
    if (a.count >= 5) {
        RecvVendingItemSold(mode, ArgU32(a, 0), ArgI32(a, 1), ArgI32(a, 2), ArgI32(a, 3), ArgU32(a, 4));
        return;
    }
    ByteReader reader(a.packet);
    reader.Skip(2);
    const uint16_t index = reader.U16();
    const uint16_t amount = reader.U16();
    if (!reader.Failed())
        RecvVendingItemSold(mode, static_cast<uint32_t>(platform::CalendarTimeNow()), index, amount, 0, 0);
}
// 0x0A8D: account, shop, own flag, record count, time, records.
void VendPlacedListRoutine(CGameMode& mode, const GamePacketArgs& a) {
    RecvVendingItemList2(mode, ArgU32(a, 0), ArgU32(a, 1), ArgI32(a, 2), ArgU32(a, 4), ArgI32(a, 3), a[5].bytes);
}
// 0x0A91: account, shop, own flag, record count, time, records, budget.
void BuyPlacedListRoutine(CGameMode& mode, const GamePacketArgs& a) {
    RecvBuyingStoreList(mode, ArgU32(a, 0), ArgU32(a, 1), ArgI32(a, 2), ArgU32(a, 4), ArgU32(a, 6), ArgI32(a, 3),
                             a[5].bytes);
}
// 0x0A7E: lines, the number of allowed values and the values.
void VendSetupRoutine(CGameMode& mode, const GamePacketArgs& a) {
    RecvVendingSetupOpen(mode, ArgI32(a, 0), ArgI32(a, 1), a[2].bytes);
}
void BuySetupRoutine(CGameMode& mode, const GamePacketArgs& a) { RecvBuyingStoreSetupOpen2(mode, ArgI32(a, 0)); }
void ShopFailedRoutine(CGameMode& mode, const GamePacketArgs& a) {
    RecvShopOpenFailed(mode, ArgI32(a, 0), ArgI32(a, 1));
}

constexpr GameHandlerRoutine kVendingHandlers[] = {
    {"RecvVendingItemList", VendPacketRoutine<&RecvVendingItemList>},
    {"RecvVendingItemList2", VendPlacedListRoutine},
    {"RecvOwnVendingList", VendPacketRoutine<&RecvOwnVendingList>},
    {"RecvVendingBuyFailed", VendPacketRoutine<&RecvVendingBuyFailed>},
    {"RecvVendingSetupOpen", VendSetupRoutine},
    {"RecvBuyingStoreSetupOpen", VendPacketRoutine<&RecvBuyingStoreSetupOpen>},
    {"RecvBuyingStoreSetupOpen2", BuySetupRoutine},
    {"RecvShopOpenFailed", ShopFailedRoutine},
    {"RecvBuyingStoreOpenFailed", VendPacketRoutine<&RecvBuyingStoreOpenFailed>},
    {"RecvOwnBuyingStoreList", VendPacketRoutine<&RecvOwnBuyingStoreList>},
    {"RecvBuyingStoreList", BuyPlacedListRoutine},
    {"RecvBuyingStoreTradeFailed", VendPacketRoutine<&RecvBuyingStoreTradeFailed>},
    {"RecvBuyingStoreItemSold", VendPacketRoutine<&RecvBuyingStoreItemSold>},
    {"RecvBuyingStoreSellFailed", VendPacketRoutine<&RecvBuyingStoreSellFailed>},
    {"RecvVendingItemSold", VendSoldRoutine},
    {"RecvShopSaleReport", VendPacketRoutine<&RecvShopSaleReport>},
    {"RecvVendingItemSold2", VendPacketRoutine<&RecvVendingItemSold2>},
    {"RecvVendingItemList4", VendPacketRoutine<&RecvVendingItemList4>},
    {"RecvActorTalk", VendPacketRoutine<&RecvActorTalk>},
    {"RecvSellListFromInventory", VendPacketRoutine<&RecvSellListFromInventory>},
};

}  // namespace

std::span<const GameHandlerRoutine> VendingHandlerRoutines() { return kVendingHandlers; }
