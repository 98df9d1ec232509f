#pragma once
// The inventory's item-drop lock option: while it is on, an inventory item
// let go over the world is not dropped on the ground.
#include <cstdint>

extern uint8_t g_itemDropLock;
