#include "contents/barter/bartermarketitemmgr.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

template <class List>
auto FindBarterOffer(List& list, int32_t index) {
    return std::find_if(list.begin(), list.end(), [index](const CBarterItemInfo& r) { return r.marketIndex == index; });
}

// A list changed under an open window: it rebuilds itself from the manager.
void RefreshOpenWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(id) : nullptr)
        window->SendMsg(nullptr, kBarterRefreshMsg, 0, 0, 0, 0);
}

}  // namespace

int32_t AddBarterCount(int32_t count, int64_t n) {
    const int64_t sum = static_cast<int64_t>(count) + n;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

uint32_t BarterItemIdOf(const std::string& itemIdText) {
    const char* first = itemIdText.data();
    const char* last = first + itemIdText.size();
    uint32_t id = 0;
    if (std::from_chars(first, last, id).ec == std::errc()) return id;
    int32_t negative = 0;
    std::from_chars(first, last, negative);
    return static_cast<uint32_t>(negative);
}

void CBarterMarketItemMgr::Clear() {
    marketItems.clear();
    purchaseItems.clear();
    currencyTotals.clear();
}

void CBarterMarketItemMgr::AddMarketItem(const CBarterItemInfo& record) { marketItems.push_back(record); }

void CBarterMarketItemMgr::MoveToPurchase(const CBarterItemInfo& record) {
    const int32_t n = record.count;
    if (auto chosen = FindBarterOffer(purchaseItems, record.marketIndex); chosen != purchaseItems.end())
        chosen->count = AddBarterCount(chosen->count, n);
    else
        purchaseItems.push_back(record);
    auto offer = FindBarterOffer(marketItems, record.marketIndex);
    if (offer != marketItems.end() && !offer->unlimited) {
        offer->count = AddBarterCount(offer->count, -static_cast<int64_t>(n));
        if (offer->count < 1) {
            marketItems.erase(offer);
            RefreshOpenWindow(kBarterMarketWnd);
        }
    }
    UpdateCurrencyTotals();
}

void CBarterMarketItemMgr::ReturnToMarket(const CBarterItemInfo& record) {
    const int32_t n = record.count;
    if (auto chosen = FindBarterOffer(purchaseItems, record.marketIndex); chosen != purchaseItems.end()) {
        chosen->count = AddBarterCount(chosen->count, -static_cast<int64_t>(n));
        if (chosen->count <= 0) {
            purchaseItems.erase(chosen);
            RefreshOpenWindow(kBarterPurchaseWnd);
        }
    }
    auto offer = FindBarterOffer(marketItems, record.marketIndex);
    if (offer == marketItems.end())
        marketItems.push_back(record);
    else if (!offer->unlimited)
        offer->count = AddBarterCount(offer->count, n);
    UpdateCurrencyTotals();
}

void CBarterMarketItemMgr::UpdateCurrencyTotals() {
    currencyTotals.clear();
    for (const CBarterItemInfo& chosen : purchaseItems)
        currencyTotals[chosen.currencyItemId] += static_cast<int64_t>(chosen.currencyAmount) * chosen.count;
}

bool CBarterMarketItemMgr::FindMarketItem(int32_t index, CBarterItemInfo& out) const {
    const auto found = FindBarterOffer(marketItems, index);
    out = found == marketItems.end() ? CBarterItemInfo{} : *found;
    return found != marketItems.end();
}

bool CBarterMarketItemMgr::FindPurchaseItem(int32_t index, CBarterItemInfo& out) const {
    const auto found = FindBarterOffer(purchaseItems, index);
    out = found == purchaseItems.end() ? CBarterItemInfo{} : *found;
    return found != purchaseItems.end();
}

int32_t CBarterMarketItemMgr::GetMarketCount(int32_t index) const {
    const auto found = FindBarterOffer(marketItems, index);
    return found == marketItems.end() ? 0 : found->count;
}

int32_t CBarterMarketItemMgr::GetPurchaseCount(int32_t index) const {
    const auto found = FindBarterOffer(purchaseItems, index);
    return found == purchaseItems.end() ? 0 : found->count;
}

int32_t CBarterMarketItemMgr::GetMarketWeight(int32_t index) const {
    const auto found = FindBarterOffer(marketItems, index);
    return found == marketItems.end() ? -1 : found->weight;
}

bool CBarterMarketItemMgr::IsInPurchaseList(const std::string& itemIdText) const {
    return std::any_of(purchaseItems.begin(), purchaseItems.end(),
                       [&](const CBarterItemInfo& r) { return r.itemIdText == itemIdText; });
}

int64_t CBarterMarketItemMgr::GetPurchaseCountByItem(const std::string& itemIdText) const {
    int64_t total = 0;
    for (const CBarterItemInfo& chosen : purchaseItems)
        if (chosen.itemIdText == itemIdText) total += chosen.count;
    return total;
}

float CBarterMarketItemMgr::GetPurchaseWeight() const {
    float total = 0.0f;
    for (const CBarterItemInfo& chosen : purchaseItems)
        total += static_cast<float>(static_cast<int64_t>(chosen.weight) * chosen.count);
    return total;
}
