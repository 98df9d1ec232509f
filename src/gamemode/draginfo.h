#pragma once
// What the mouse drags in the game mode: an item (with the fields a drop
// target needs to rebuild it) or a skill. The window that starts a drag fills
// it through the game mode's BeginDrag operations; drop targets read it when
// the drag ends. The windows know it as DRAG_INFO.
#include <cstdint>
#include <string>

#include "clientdata/itemrecord.h"

struct DragState {
    // Where the drag started (the starting window chooses; drops decide by it).
    // The one table of kinds that every item window and the game mode use.
    enum : int32_t {
        KIND_NONE = 0,
        KIND_INVENTORY = 1,
        KIND_WORN = 2,
        KIND_SHOP_LIST = 3,
        KIND_PURCHASE = 4,  // the NPC purchase cart, and a cash-shop cart item
        KIND_SELL = 5,      // the NPC sell cart
        KIND_STORAGE = 6,   // the storage windows, and the cash-shop item lists
        KIND_SHORTCUT_BAR = 7,
        KIND_SKILL_LIST = 8,
        KIND_CART = 9,
        KIND_VENDING_SETUP = 10,
        KIND_CART_MIRROR = 11,
        KIND_VENDING_SHOP = 12,
        KIND_VENDING_PICK = 13,
        KIND_CRAFT_MATERIAL = 14,  // an item given by its id
        KIND_MAIL_ATTACHMENT = 15,
        KIND_QUICK_SLOT = 16,
        KIND_SWAP_SET = 17,
        KIND_SWAP_SET2 = 18,
        KIND_VENDING_SETUP2 = 19,
        KIND_CART_MIRROR2 = 20,
        KIND_VENDING_PICK2 = 21,
        KIND_CART_MIRROR3 = 22,
        KIND_WORN2 = 24,  // the second equipment table
        KIND_COMBINE_BOX = 26,
        KIND_COMBINE_INGREDIENT = 27,
        KIND_REFINE = 28,
        KIND_WINDOW_DRAG = 29,  // the window manager's own drag window
    };

    int32_t kind = KIND_NONE;
    int32_t index = 0;   // the item's inventory index, or the skill id
    int32_t valueA = 0;  // the item record's price (a barter drag: its price amount)
    int32_t valueB = 0;  // the item record's second amount
    int32_t count = 0;   // the amount the drag moves
    int32_t extra = -1;  // the starting window's own value (a worn item's position)
    int32_t itemType = 0;
    int32_t refine = 0;
    uint8_t identified = 0;
    // The picture under the pointer (without ".spr"/".act"; empty: none).
    std::string spriteName;
    std::string name;  // the item id as text, or the skill's name
    std::string skillName;
    int32_t level = 0;
    int32_t cards[ITEM_RECORD::kCardSlots] = {};
    uint8_t isSkill = 0;
    int32_t optionCount = 0;
    ITEM_OPTION options[ITEM_RECORD::kMaxOptions] = {};
    int32_t barterValue = -1;  // a barter drag's offer key
    uint8_t itemByte = 0;      // the item record's entry-had-an-index flag
};
using DRAG_INFO = DragState;
