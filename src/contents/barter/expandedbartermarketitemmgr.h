#pragma once
// The expanded barter market's offers (money and materials) and the
// purchases the player chose. Made by the client data object's constructor,
// destroyed by its destructor.
#include <cstdint>
#include <string>
#include <vector>

#include "base/singleton.h"

struct BarterMaterial {
    uint32_t itemId = 0;
    int32_t refine = 0;  // 0 or less accepts any refine level
    int32_t amount = 0;
};

class CExpandedBarterItemInfo {
public:
    int32_t itemType = 0;
    int32_t count = 0;  // -1: an offer without limit
    int32_t price = 0;
    std::string itemIdText;
    float weight = 0.0f;
    bool unlimited = false;
    int32_t marketIndex = 0;
    std::vector<BarterMaterial> materials;
};

class CExpandedBarterMarketItemMgr : public CSingleton<CExpandedBarterMarketItemMgr> {
public:
    bool m_initialised = false;
    std::vector<CExpandedBarterItemInfo> m_marketItems;
    std::vector<CExpandedBarterItemInfo> m_purchaseItems;
    std::vector<BarterMaterial> m_materialTotals;
    int32_t m_totalPrice = 0;

private:
    friend class CSingleton<CExpandedBarterMarketItemMgr>;
    CExpandedBarterMarketItemMgr() { m_initialised = true; }
    virtual ~CExpandedBarterMarketItemMgr() = default;
};

inline CExpandedBarterMarketItemMgr* InstanceCBarterMarketItem2Mgr() { return CExpandedBarterMarketItemMgr::Instance(); }
