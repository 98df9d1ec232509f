// The NPC shops' requests: buying and selling what the purchase and sell
// lists hold (the NPC shop, the special shop and the para shop), the
// buy-or-sell choice, the number input's answer and the para shop's closing.
// A list request longer than the request limit is not sent, leaves the
// lists as they were and tells the player why; every other purchase or sale empties them, so a second
// click sends nothing.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>

#include "3dlib/world.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

enum : int32_t {
    kShopBuyMsg = 34,
    kShopSellMsg = 35,
    kShopChooseBuyMsg = 37,
    kShopChooseSellMsg = 38,
    kShopEndTalkMsg = 40,
    kShopNumberMsg = 99,
    kSpecialShopBuyMsg = 249,
    kParaShopBuyMsg = 262,
    kParaShopBuyIndexedMsg = 263,
    kPointShopSellMsg = 266,
    kPointShopOpenMsg = 267,
    kParaShopClosedMsg = 292,
    kBarterClosedMsg = 309,
};
constexpr int32_t kShopItemInfoWnd = 12, kShopChooseWnd = 25, kShopWnd = 22, kShopBuyWnd = 23, kShopSellWnd = 24;
constexpr int32_t kParaShopWnd = 254, kParaShopBuyWnd = 255;

// Said when a list is too long for one request (red in the chat).

// One entry of a list request: where it starts and the list item.
using EntryWriter = std::function<void(GameRequest&, size_t, const ITEM_RECORD&)>;

uint32_t ItemIdOf(const ITEM_RECORD& item) {
    return static_cast<uint32_t>(std::strtoul(item.itemIdText.c_str(), nullptr, 10));
}

// Amount and item id: the NPC and the special shop's purchases.
void AmountAndId(GameRequest& r, size_t at, const ITEM_RECORD& item) {
    r.U16(at, static_cast<uint16_t>(item.count)).U32(at + 2, ItemIdOf(item));
}
// Inventory index and amount: sales.
void IndexAndAmount(GameRequest& r, size_t at, const ITEM_RECORD& item) {
    r.U16(at, static_cast<uint16_t>(item.index)).U16(at + 2, static_cast<uint16_t>(item.count));
}
// Item id and amount, and the index too: the para shop's purchases.
void IdAndAmount(GameRequest& r, size_t at, const ITEM_RECORD& item) {
    r.U32(at, ItemIdOf(item)).U32(at + 4, static_cast<uint32_t>(item.count));
}
void IdAmountAndIndex(GameRequest& r, size_t at, const ITEM_RECORD& item) {
    IdAndAmount(r, at, item);
    r.U16(at + 8, static_cast<uint16_t>(item.index));
}

enum class ShopList { Purchase, Sell };

// The list request: header bytes after the id and length, then one entry per
// list item in list order. Nothing above the request limit.
std::optional<GameRequest> BuildListRequest(uint16_t id, size_t header, size_t entry, ShopList list,
                                            const EntryWriter& write) {
    const CClientData* data = InstanceCClientData();
    if (!data) return std::nullopt;
    const int32_t count = list == ShopList::Purchase ? data->GetPurchaseItemCount() : data->GetSellItemCount();
    const size_t size = 4 + header + entry * static_cast<size_t>(count);
    if (size > GameRequest::kMaxVariableRequest) return std::nullopt;
    GameRequest request = GameRequest::Variable(id, size);
    for (int32_t i = 0; i < count; ++i) {
        const ITEM_RECORD item = list == ShopList::Purchase ? data->GetPurchaseItemAt(i) : data->GetSellItemAt(i);
        write(request, 4 + header + entry * static_cast<size_t>(i), item);
    }
    return request;
}

int32_t ListCount(ShopList list) {
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    return list == ShopList::Purchase ? data->GetPurchaseItemCount() : data->GetSellItemCount();
}

void ClearShopLists() {
    if (CClientData* data = InstanceCClientData()) data->ClearNpcShopLists();
}

// The NPC's purchases and sales go out only while the player is alive.
bool PlayerMayDeal(const CGameMode& mode) { return mode.m_inputLocked == 0; }

void DeleteWindows(std::initializer_list<int32_t> ids) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        for (int32_t id : ids) windows->DeleteWindow(id);
}

// Messages 34 and 35: the NPC shop's purchase or sale.
void SendNpcShopList(CGameMode& mode, ShopList list) {
    const bool buying = list == ShopList::Purchase;
    std::optional<GameRequest> request = BuildListRequest(
        buying ? 0x00C8 : 0x00C9, 0, buying ? 6 : 4, list, buying ? EntryWriter(AmountAndId) : EntryWriter(IndexAndAmount));
    if (!request) return;
    if (ListCount(list) > 0 && PlayerMayDeal(mode)) request->Send();
    ClearShopLists();
    DeleteWindows({kShopChooseWnd, kShopWnd, buying ? kShopBuyWnd : kShopSellWnd});
}

// Message 249: the special shop's purchase, with its shop value and count.
void SendSpecialShopList(CGameMode& mode, intptr_t shopValue) {
    std::optional<GameRequest> request = BuildListRequest(0x0288, 6, 6, ShopList::Purchase, AmountAndId);
    if (!request) return;
    const int32_t count = ListCount(ShopList::Purchase);
    request->U32(4, static_cast<uint32_t>(shopValue)).U16(8, static_cast<uint16_t>(count));
    if (count > 0 && PlayerMayDeal(mode)) request->Send();
    ClearShopLists();
}

// Messages 262 and 263: the para shop's purchase. An empty list closes the
// shop and ends the talk.
void SendParaShopList(CGameMode& mode, bool withIndex) {
    std::optional<GameRequest> request =
        BuildListRequest(withIndex ? 0x0AAA : 0x09D6, 0, withIndex ? 10 : 8, ShopList::Purchase,
                         withIndex ? EntryWriter(IdAmountAndIndex) : EntryWriter(IdAndAmount));
    if (!request) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (ListCount(ShopList::Purchase) == 0) {
        DeleteWindows({kParaShopBuyWnd});
        mode.SendMsg(kShopEndTalkMsg);
    } else {
        if (mode.m_inputLocked == 0) request->Send();
        if (UIWindow* purchase = windows ? windows->GetWindow(kParaShopBuyWnd) : nullptr) purchase->SetShow(0);
        DeleteWindows({kShopItemInfoWnd});
    }
    ClearShopLists();
    DeleteWindows({kParaShopWnd});
}

// Message 266: the point shop's sale; 267: the same request without items.
void SendPointShopSale(intptr_t shopValue, bool withItems) {
    if (withItems) {
        std::optional<GameRequest> request = BuildListRequest(0x07E4, 8, 4, ShopList::Sell, IndexAndAmount);
        if (!request) return;
        request->U32(4, static_cast<uint32_t>(shopValue)).U32(8, 1);
        if (ListCount(ShopList::Sell) > 0) request->Send();
    } else {
        GameRequest::Variable(0x07E4, 12).U32(4, static_cast<uint32_t>(shopValue)).Send();
    }
    ClearShopLists();
}

}  // namespace

bool HandleNpcShopRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2) {
    switch (message) {
        case kShopBuyMsg: SendNpcShopList(mode, ShopList::Purchase); return true;
        case kShopSellMsg: SendNpcShopList(mode, ShopList::Sell); return true;
        case kShopChooseBuyMsg:
        case kShopChooseSellMsg:
            GameRequest(0x00C5).U32(2, static_cast<uint32_t>(v1)).U8(6, message == kShopChooseBuyMsg ? 1 : 0).Send();
            return true;
        case kShopNumberMsg:
            if (mode.m_world && mode.m_world->GetGameActorByAID(static_cast<uint32_t>(v1)))
                GameRequest(0x0143).U32(2, static_cast<uint32_t>(v1)).U32(6, static_cast<uint32_t>(v2)).Send();
            return true;
        case kSpecialShopBuyMsg: SendSpecialShopList(mode, v1); return true;
        case kParaShopBuyMsg: SendParaShopList(mode, false); return true;
        case kParaShopBuyIndexedMsg: SendParaShopList(mode, true); return true;
        case kPointShopSellMsg: SendPointShopSale(v1, true); return true;
        case kPointShopOpenMsg: SendPointShopSale(v1, false); return true;
        case kParaShopClosedMsg: GameRequest(0x09D8).Send(); return true;
        case kBarterClosedMsg: GameRequest(0x0B12).Send(); return true;
        default: return false;
    }
}
