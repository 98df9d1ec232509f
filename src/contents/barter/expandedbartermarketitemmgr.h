#pragma once
// The expanded barter market's offers (money and material items) and the
// purchases the player chose: the market list as the server sent it, the
// purchase list, the total of every material the purchase list needs and
// its total price. Before a purchase it checks against a snapshot of the
// inventory that every material can be supplied. Made by the client data
// object's constructor, destroyed by its destructor.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/singleton.h"
#include "clientdata/itemrecord.h"

// The expanded barter market window (offers) and its purchase window.
inline constexpr int32_t kExpandedBarterMarketWnd = 341;
inline constexpr int32_t kExpandedBarterPurchaseWnd = 342;

// One material an offer asks for per unit, or the total of one material the
// whole purchase list needs. The amount is 64-bit so that a total never wraps.
struct BarterMaterial {
    uint32_t itemId = 0;
    int32_t refine = 0;  // the minimum refine level; 0 or less accepts any
    int64_t amount = 0;
    int32_t itemType = 0;
};

// One offer, or one chosen purchase. Copied whole.
class CExpandedBarterItemInfo {
public:
    // The record the expanded barter windows draw: type, count, price, id
    // text, refine level and the weight cut toward zero, identified.
    ITEM_RECORD& ToItemInfo(ITEM_RECORD& out) const;

    int32_t itemType = 0;
    int32_t count = 0;  // units offered (-1: without limit) or chosen
    int32_t price = 0;  // money per unit
    std::string itemIdText;
    uint8_t listed = 1;   // always 1; nothing reads it
    int32_t refine = 0;   // the offered item's refine level; the market list leaves it 0
    float weight = 0.0f;  // of one unit
    bool unlimited = false;
    int32_t marketIndex = 0;  // the server's key of the offer
    std::vector<BarterMaterial> materials;
};

class CExpandedBarterMarketItemMgr : public CSingleton<CExpandedBarterMarketItemMgr> {
public:
    void Clear();
    // Keeps a copy, unlimited when its count is -1.
    void AddMarketItem(const CExpandedBarterItemInfo& record);
    // Moves record.count units of the offer with record.marketIndex into the
    // purchase list; a limited offer stays listed even when none are left.
    void MoveToPurchase(const CExpandedBarterItemInfo& record);
    void ReturnToMarket(const CExpandedBarterItemInfo& record);
    // Whether the identified items of the inventory supply every material
    // total, lower refine levels used first.
    bool HasRequiredMaterials();

    const std::vector<CExpandedBarterItemInfo>& GetMarketItems() const { return marketItems; }
    const std::vector<CExpandedBarterItemInfo>& GetItemList() const { return purchaseItems; }
    const std::vector<BarterMaterial>& GetMaterialTotals() const { return materialTotals; }
    int32_t GetPurchaseListSize() const { return static_cast<int32_t>(purchaseItems.size()); }

    // The first record with the index; a new record and false when none.
    bool FindMarketItem(int32_t index, CExpandedBarterItemInfo& out) const;
    bool FindPurchaseItem(int32_t index, CExpandedBarterItemInfo& out) const;
    // 0 when there is no such offer or purchase.
    int32_t GetMarketCount(int32_t index) const;
    int32_t FindItemValue(int32_t index) const;
    // -1 when there is no such offer.
    float GetMarketWeight(int32_t index) const;
    bool IsInPurchaseList(const std::string& itemIdText) const;
    float GetPurchaseWeight() const;

    bool initialised = false;
    int64_t totalPrice = 0;  // the money the purchase list costs

private:
    friend class CSingleton<CExpandedBarterMarketItemMgr>;
    CExpandedBarterMarketItemMgr() { initialised = true; }
    virtual ~CExpandedBarterMarketItemMgr() = default;

    void RecomputeTotalPrice();

    std::vector<CExpandedBarterItemInfo> marketItems;    // in the order received
    std::vector<CExpandedBarterItemInfo> purchaseItems;  // in the order chosen
    std::vector<BarterMaterial> materialTotals;          // one per (item, refine), in the order first needed
    // Refine level -> identified inventory item; rebuilt by every check and
    // left in its used-up state.
    std::multimap<int32_t, ITEM_RECORD> inventorySnapshot;
};

inline CExpandedBarterMarketItemMgr* InstanceCBarterMarketItem2Mgr() { return CExpandedBarterMarketItemMgr::Instance(); }
