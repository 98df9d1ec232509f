#pragma once
// The web copy of the player's last own shop: its title and items. A member
// of the client data object, built and destroyed with it.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"

class CMCStoreInfoBackup {
public:
    CMCStoreInfoBackup() = default;
    virtual ~CMCStoreInfoBackup() = default;

    // Each time the login window is reached: forget the last account's shop
    // and take the endpoint of this deployment.
    void Init();

    std::string m_saveUrl;
    std::string m_loadUrl;
    std::string m_title;
    int32_t m_shopKind = 0;
    std::vector<ITEM_RECORD> m_items;
};
