/*
 * Holds the inventory option bytes, all 0 at start, and passes the pet accessory question on to
 * the scripts.
 */
#include "clientdata/inventoryoptions.h"

#include "base/luabridge.h"
#include "clientdata/clientdata.h"

uint8_t g_itemDropLock = 0;
uint8_t g_itemCompare = 0;
uint8_t g_itemDealLock = 0;
uint8_t g_favoritesSorted = 0;

bool IsPetAccessory(int32_t itemId) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    bool answer = false;
    // A failed call gives false whatever the answer holds.
    return lua && lua->Call("IsPetAccessory", "d>b", itemId, &answer) && answer;
}
