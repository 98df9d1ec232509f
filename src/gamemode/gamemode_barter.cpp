// The barter markets' requests: buying what the purchase list holds (one
// request per market kind) and telling the server the expanded market closed.
#include <vector>

#include "clientdata/clientdata.h"
#include "contents/barter/barterpackets.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "network/connection.h"

namespace {

constexpr int32_t kBarterBuyMsg = 308;
constexpr int32_t kExpandedBarterBuyMsg = 321;
constexpr int32_t kExpandedBarterClosedMsg = 322;

void SendBarterRequest(std::vector<uint8_t> bytes) {
    if (!bytes.empty()) InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
}

// The inventory index of the first item of the currency (0xFFFF: none).
uint16_t CurrencyIndexOf(int32_t currencyItemId) {
    const CClientData* data = InstanceCClientData();
    return data ? data->FindInventoryIndexByItemId(currencyItemId) : 0xFFFF;
}

// A dead character buys nothing: the death handler sets the input lock.
bool BarterBuyAllowed(const CGameMode& mode) { return mode.m_inputLocked == 0; }

}  // namespace

bool HandleBarterRequestMsg(CGameMode& mode, int32_t message) {
    switch (message) {
        case kBarterBuyMsg:
            if (const CBarterMarketItemMgr* barter = InstanceCBarterMarketItemMgr(); barter && BarterBuyAllowed(mode))
                SendBarterRequest(BuildBarterPurchase(barter->GetPurchaseList(), CurrencyIndexOf));
            return true;
        case kExpandedBarterBuyMsg:
            if (const CExpandedBarterMarketItemMgr* barter = InstanceCBarterMarketItem2Mgr(); barter && BarterBuyAllowed(mode))
                SendBarterRequest(BuildExpandedBarterPurchase(barter->GetItemList()));
            return true;
        case kExpandedBarterClosedMsg:
            SendBarterRequest(BuildExpandedBarterClose());
            return true;
        default:
            return false;
    }
}
