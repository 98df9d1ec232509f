#pragma once
// The packed entry that shop and result packet handlers fill before it
// becomes an item record.
#include <cstdint>

#pragma pack(push, 1)
struct PRICED_ITEM_ENTRY {
    static constexpr int32_t kNoIndex = -1;
    static constexpr int kIdTextSize = 35;

    int32_t index = kNoIndex;
    int32_t price = 0;
    int32_t secondPrice = 0;
    int32_t type = 0;
    uint8_t isIdentified = 0;
    char itemIdText[kIdTextSize] = {};  // decimal, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(PRICED_ITEM_ENTRY) == 52);
