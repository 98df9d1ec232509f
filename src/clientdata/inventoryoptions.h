#pragma once
// The inventory's options that outlive its window: the item-drop lock (while
// it is on, an inventory item let go over the world is not dropped on the
// ground), the item comparison (item information also opens the comparison
// window), the item-deal lock (1 on) and the favourites tab kept sorted once
// its sort button was pressed.
#include <cstdint>

extern uint8_t g_itemDropLock;
extern uint8_t g_itemCompare;
extern uint8_t g_itemDealLock;
extern uint8_t g_favoritesSorted;

// Whether the scripts call the item a pet accessory ("IsPetAccessory");
// false without them.
bool IsPetAccessory(int32_t itemId);
