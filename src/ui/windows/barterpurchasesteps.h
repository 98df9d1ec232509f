#pragma once
// The steps both barter purchase windows (335 and 342) take alike: the buy
// (the inventory check may cancel; the game mode is asked to send the list,
// the talk closes and the list empties), the cancel, the end of the
// inventory check, and the weight an offer dragged in may not pass.
#include <cstdint>
#include <map>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/barter/barterrecords.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uibartermarketwnd.h"
#include "ui/windows/uiframewnd.h"

namespace barterwindows {

// What a purchase window asks of the game mode.
struct PurchaseMessages {
    int32_t buy;        // send the purchase list
    int32_t closeTalk;  // end the talk with the NPC
};
// The cancel button of both purchase windows.
inline constexpr int32_t kPurchaseCancelId = 169;

// `instance` answers the window's list manager (Clear); `inventoryTakesIt`
// is the window's inventory check, which cancels the trade itself when it
// fails. The game mode sends no request for an empty list, one too long for
// a request or a dead character; the market closes all the same.
template <class Manager, class Check>
void BuyPurchaseList(Manager* (*instance)(), const PurchaseMessages& messages, Check&& inventoryTakesIt) {
    Manager* barter = instance();
    if (!barter || !itemwindows::CurrentGameMode()) return;
    if (!inventoryTakesIt()) return;
    shopwindows::ModeMsg(messages.buy);
    shopwindows::ModeMsg(messages.closeTalk);
    barter->Clear();
}

template <class Manager>
void CancelPurchaseList(Manager* (*instance)(), const PurchaseMessages& messages) {
    if (!itemwindows::CurrentGameMode()) return;
    shopwindows::ModeMsg(messages.closeTalk);
    if (Manager* barter = instance()) barter->Clear();
}

// Whether an item's first inventory stack and the pieces of it in the
// purchase (item id text -> pieces) together pass the piece cap.
inline bool AnyPastPieceCap(const std::map<std::string, int64_t>& piecesPerItem) {
    for (const auto& [idText, total] : piecesPerItem)
        if (FirstStackCount(static_cast<int32_t>(BarterItemIdOf(idText))) + total > kPieceCap) return true;
    return false;
}

// The end of an inventory check: true without a failure; otherwise the
// chat opens with the failure's text (the over-cap text names the cap) and
// the window cancels the trade.
inline bool PurchaseCheckPasses(UIWindow& window, int32_t failure, int32_t overCapText) {
    if (!failure) return true;
    OpenChat();
    RefuseText(failure == overCapText ? FormatMsg(MsgStr(failure), kPieceCap) : std::string(MsgStr(failure)), false);
    window.SendMsg(&window, UIFrameWnd::kCommandMsg, kPurchaseCancelId);
    return false;
}

// Refuses an offer of an unknown weight (gone from the market) or one the
// player could not carry `count` of beside the purchase list; true when it
// refused.
inline bool RefuseByWeight(int32_t weight, int32_t count, float purchaseWeight, int32_t goneText, int32_t heavyText) {
    if (weight < 0) {
        Refuse(goneText, false);
        return true;
    }
    if (weight == 0) return false;
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    const float free = static_cast<float>(data->m_maxWeight - data->m_weight) - purchaseWeight;
    if (static_cast<int64_t>(free) / weight >= count) return false;
    Refuse(heavyText, false);
    return true;
}

}  // namespace barterwindows
