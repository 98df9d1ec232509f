#pragma once
// The web copy of the player's last own shop: its title and items. A member
// of the client data object, built and destroyed with it. Closing an open
// shop saves it; the set-up window's load button asks for it back and
// refills the set-up list with the items still in the cart.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"

namespace Json {
class Value;
}

class CMCStoreInfoBackup {
public:
    // The shop kinds: a vending shop sells from the cart, a buying store asks
    // for items.
    static constexpr int32_t kSellingShop = 0, kBuyingShop = 1;

    CMCStoreInfoBackup() = default;
    virtual ~CMCStoreInfoBackup() = default;

    // Each time the login window is reached: forget the last account's shop
    // and take the endpoint of this deployment.
    void Init();
    // Asks for the copy of the shop kind; nothing without both ids.
    void Load(uint32_t accountId, uint32_t charId, const std::string& worldName, int32_t shopKind);
    // Saves the player's open shop (its items from the client data) under
    // the kept title.
    void Save(int32_t shopKind);
    void OnLoaded(bool result, const std::string& reply);
    // `shopKind` is the kind that save was made for.
    void OnSaved(bool result, const std::string& reply, int32_t shopKind);

    // Replaces the title and the items with a reply's "data" and hands them to
    // the open set-up window.
    void ReadStoreData(const Json::Value& data);
    // Fills "Title" and "Item" from the title and the open shop.
    void WriteStoreData(Json::Value& data) const;
    // Moves the first `slotCount` items still in the cart mirror into the
    // set-up list of the shop kind; the others found stay in order after them.
    void ApplyToShopMake(int32_t shopKind, int32_t slotCount);
    void ClearItems() { m_items.clear(); }

    std::string m_saveUrl;
    std::string m_loadUrl;
    std::string m_title;
    int32_t m_shopKind = 0;
    std::vector<ITEM_RECORD> m_items;
};
