#pragma once
// The barter market's offers and the purchases the player chose, paid in
// items: the market list as the server sent it, the purchase list the
// player put together, and per currency item the units the purchase list
// costs. Moving units between the two lists is all the barter windows do.
// Made by the client data object's constructor, destroyed by its destructor.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "base/singleton.h"

// The window message that makes a barter window rebuild its list.
inline constexpr int32_t kBarterRefreshMsg = 23;
// The barter market window (offers) and the barter purchase window (chosen units).
inline constexpr int32_t kBarterMarketWnd = 334;
inline constexpr int32_t kBarterPurchaseWnd = 335;

struct ITEM_RECORD;

// One offer, or one chosen purchase. Copied whole.
class CBarterItemInfo {
public:
    // The record the barter windows draw: type, count, price and id text,
    // identified; every other field as an empty record has it.
    ITEM_RECORD& ToItemInfo(ITEM_RECORD& out) const;

    std::string itemIdText;  // the item id as decimal text
    int32_t count = 0;       // units offered (-1: without limit) or chosen
    int32_t itemType = 0;
    int32_t price = 0;    // money per unit; the market list leaves it 0
    uint8_t listed = 1;   // always 1; nothing reads it
    int32_t currencyAmount = 0;  // currency units per unit
    int32_t currencyItemId = 0;
    int32_t weight = 0;  // of one unit, as the server sent it divided by 10
    int32_t reserved = 0;
    bool unlimited = false;
    int32_t marketIndex = -1;  // the server's key of the offer
};

class CBarterMarketItemMgr : public CSingleton<CBarterMarketItemMgr> {
public:
    // Currency item id -> units the purchase list costs. The products and
    // sums are 64-bit: a large price times a large count must not wrap.
    using CurrencyTotals = std::map<int32_t, int64_t>;

    void Clear();
    void AddMarketItem(const CBarterItemInfo& record);
    // Moves record.count units of the offer with record.marketIndex into the
    // purchase list; a limited offer whose last units go leaves the market list.
    void MoveToPurchase(const CBarterItemInfo& record);
    // Moves record.count units back; an offer no longer listed comes back
    // as a copy of the record.
    void ReturnToMarket(const CBarterItemInfo& record);

    const std::list<CBarterItemInfo>& GetMarketItems() const { return marketItems; }
    const std::list<CBarterItemInfo>& GetPurchaseList() const { return purchaseItems; }
    const CurrencyTotals& GetCurrencyTotals() const { return currencyTotals; }
    int32_t GetPurchaseListSize() const { return static_cast<int32_t>(purchaseItems.size()); }

    // The first record with the index; a new record and false when none.
    bool FindMarketItem(int32_t index, CBarterItemInfo& out) const;
    bool FindPurchaseItem(int32_t index, CBarterItemInfo& out) const;
    // 0 when there is no such offer (-1 stays -1 for an offer without limit).
    int32_t GetMarketCount(int32_t index) const;
    int32_t GetPurchaseCount(int32_t index) const;
    // -1 when there is no such offer.
    int32_t GetMarketWeight(int32_t index) const;
    bool IsInPurchaseList(const std::string& itemIdText) const;
    int64_t GetPurchaseCountByItem(const std::string& itemIdText) const;
    float GetPurchaseWeight() const;

    bool initialised = false;

private:
    friend class CSingleton<CBarterMarketItemMgr>;
    CBarterMarketItemMgr() { initialised = true; }
    virtual ~CBarterMarketItemMgr() = default;

    void UpdateCurrencyTotals();

    std::list<CBarterItemInfo> marketItems;    // in the order received, a returned offer at the end
    std::list<CBarterItemInfo> purchaseItems;  // in the order chosen
    CurrencyTotals currencyTotals;
};

inline CBarterMarketItemMgr* InstanceCBarterMarketItemMgr() { return CBarterMarketItemMgr::Instance(); }
