#pragma once
// The barter market's offers and the purchases the player chose, paid in
// items. Made by the client data object's constructor, destroyed by its
// destructor.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "base/singleton.h"

class CBarterItemInfo {
public:
    std::string itemIdText;
    int32_t count = 0;  // -1: an offer without limit
    int32_t itemType = 0;
    int32_t currencyAmount = 0;
    int32_t currencyItemId = 0;
    int32_t weight = 0;
    bool unlimited = false;
    int32_t marketIndex = -1;
};

class CBarterMarketItemMgr : public CSingleton<CBarterMarketItemMgr> {
public:
    bool m_initialised = false;
    std::list<CBarterItemInfo> m_marketItems;
    std::list<CBarterItemInfo> m_purchaseItems;
    std::map<int32_t, int32_t> m_currencyTotals;  // currency item id -> units asked

private:
    friend class CSingleton<CBarterMarketItemMgr>;
    CBarterMarketItemMgr() { m_initialised = true; }
    virtual ~CBarterMarketItemMgr() = default;
};

inline CBarterMarketItemMgr* InstanceCBarterMarketItemMgr() { return CBarterMarketItemMgr::Instance(); }
