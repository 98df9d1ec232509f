/*
 * Keeps both sides of a barter deal in step: units go from the offers to the chosen purchases and
 * back, matched by marketIndex. Both moves change the purchase list first, then the offer, and end
 * by rebuilding the currency totals. When a move takes the last units of a row, the row goes and
 * its window, if open, is told to rebuild.
 */
#include "contents/barter/bartermarketitemmgr.h"

#include <algorithm>

#include "contents/barter/barterrecords.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// A list changed under an open window: it rebuilds itself from the manager.
void RefreshOpenBarterWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(id) : nullptr)
        window->SendMsg(nullptr, kBarterRefreshMsg, 0, 0, 0, 0);
}

}  // namespace

void CBarterMarketItemMgr::Clear() {
    marketItems.clear();
    purchaseItems.clear();
    currencyTotals.clear();
}

// The unlimited flag is kept as the caller set it. A repeated marketIndex adds a second record,
// and lookups by index stop at the first.
void CBarterMarketItemMgr::AddMarketItem(const CBarterItemInfo& record) { marketItems.push_back(record); }

// With 5 units offered, moving 3 leaves 2 offered and 3 chosen; moving 2 more merges into the same
// purchase and drops the offer.
void CBarterMarketItemMgr::MoveToPurchase(const CBarterItemInfo& record) {
    const int32_t n = record.count;
    if (auto chosen = FindBarterRecord(purchaseItems, record.marketIndex); chosen != purchaseItems.end())
        chosen->count = AddBarterCount(chosen->count, n);
    else
        purchaseItems.push_back(record);
    auto offer = FindBarterRecord(marketItems, record.marketIndex);
    if (offer != marketItems.end() && !offer->unlimited) {
        // Widened before the sign is turned, since the lowest 32-bit value has no positive
        // counterpart.
        offer->count = AddBarterCount(offer->count, -static_cast<int64_t>(n));
        if (offer->count < 1) {
            marketItems.erase(offer);
            RefreshOpenBarterWindow(kBarterMarketWnd);
        }
    }
    UpdateCurrencyTotals();
}

void CBarterMarketItemMgr::ReturnToMarket(const CBarterItemInfo& record) {
    const int32_t n = record.count;
    if (auto chosen = FindBarterRecord(purchaseItems, record.marketIndex); chosen != purchaseItems.end()) {
        chosen->count = AddBarterCount(chosen->count, -static_cast<int64_t>(n));
        if (chosen->count <= 0) {
            purchaseItems.erase(chosen);
            RefreshOpenBarterWindow(kBarterPurchaseWnd);
        }
    }
    auto offer = FindBarterRecord(marketItems, record.marketIndex);
    if (offer == marketItems.end())
        marketItems.push_back(record);
    else if (!offer->unlimited)
        offer->count = AddBarterCount(offer->count, n);
    UpdateCurrencyTotals();
}

void CBarterMarketItemMgr::UpdateCurrencyTotals() {
    // Starting from nothing drops currencies that no purchase needs any longer. Purchases of 3
    // units at 50 and 2 at 20 in one currency give 190.
    currencyTotals.clear();
    for (const CBarterItemInfo& chosen : purchaseItems)
        currencyTotals[chosen.currencyItemId] += static_cast<int64_t>(chosen.currencyAmount) * chosen.count;
}

bool CBarterMarketItemMgr::FindMarketItem(int32_t index, CBarterItemInfo& out) const {
    return CopyBarterRecord(marketItems, index, out);
}

bool CBarterMarketItemMgr::FindPurchaseItem(int32_t index, CBarterItemInfo& out) const {
    return CopyBarterRecord(purchaseItems, index, out);
}

int32_t CBarterMarketItemMgr::GetMarketCount(int32_t index) const { return BarterRecordCount(marketItems, index); }

int32_t CBarterMarketItemMgr::GetPurchaseCount(int32_t index) const {
    return BarterRecordCount(purchaseItems, index);
}

int32_t CBarterMarketItemMgr::GetMarketWeight(int32_t index) const {
    const auto found = FindBarterRecord(marketItems, index);
    return found == marketItems.end() ? -1 : found->weight;
}

bool CBarterMarketItemMgr::IsInPurchaseList(const std::string& itemIdText) const {
    return HoldsBarterItem(purchaseItems, itemIdText);
}

// Several offers may sell one item, each with its own purchase record, so the counts are summed
// over all matches.
int64_t CBarterMarketItemMgr::GetPurchaseCountByItem(const std::string& itemIdText) const {
    int64_t total = 0;
    for (const CBarterItemInfo& chosen : purchaseItems)
        if (chosen.itemIdText == itemIdText) total += chosen.count;
    return total;
}

float CBarterMarketItemMgr::GetPurchaseWeight() const {
    float total = 0.0f;
    // The product is formed in 64 bits and only then turned into a float, so weight times count
    // does not wrap.
    for (const CBarterItemInfo& chosen : purchaseItems)
        total += static_cast<float>(static_cast<int64_t>(chosen.weight) * chosen.count);
    return total;
}
