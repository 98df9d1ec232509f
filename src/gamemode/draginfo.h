#pragma once
// What the mouse drags in the game mode: an item (with the fields a drop
// target needs to rebuild it) or a skill. Drop targets read it when the
// drag ends.
#include <cstdint>
#include <string>

#include "clientdata/itemrecord.h"

struct DRAG_INFO {
    // Where the drag started.
    enum : int32_t {
        KIND_NONE = 0,
        KIND_INVENTORY = 1,
        KIND_SHOP_LIST = 3,
        KIND_PURCHASE = 4,
        KIND_SHORTCUT_BAR = 7,
        KIND_CRAFT_MATERIAL = 14,
        KIND_QUICK_SLOT = 16,
        KIND_WINDOW_DRAG = 29,  // the window manager's own drag window
    };

    int32_t kind = KIND_NONE;
    int32_t index = 0;  // the skill id, or the item's inventory index
    int32_t price = 0;
    int32_t secondPrice = 0;
    int32_t amount = 0;  // replaced by the count window's value
    int32_t type = 0;
    int32_t refiningLevel = 0;
    uint8_t isIdentified = 0;
    std::string displayName;
    std::string itemIdText;
    int32_t slot[ITEM_RECORD::kCardSlots] = {};
    int32_t optionCount = 0;
    ITEM_OPTION options[ITEM_RECORD::kMaxOptions] = {};
    uint8_t indexed = 0;  // the entry it came from had an inventory index
    int32_t sourcePosition = -1;  // shortcut-bar position or quick-slot number
    std::string skillName;
    int32_t level = 0;
    uint8_t isSkill = 0;
    // The sprite drawn under the pointer while it is dragged (without
    // ".spr"/".act"; empty: none).
    std::string spriteName;
};
