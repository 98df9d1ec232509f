/*
 * Moves counts without wrapping and turns item-id texts back into numbers for both barter markets.
 */
#include "contents/barter/barterrecords.h"

#include <charconv>
#include <limits>

int32_t AddBarterCount(int32_t count, int64_t n) {
    // Summed in 64 bits, then clamped: 2147483647 plus 1 stays 2147483647.
    const int64_t sum = static_cast<int64_t>(count) + n;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

uint32_t BarterItemIdOf(const std::string& itemIdText) {
    const char* first = itemIdText.data();
    const char* last = first + itemIdText.size();
    uint32_t id = 0;
    if (std::from_chars(first, last, id).ec == std::errc()) return id;
    // The unsigned read refuses a minus sign, so "-1" is read here and becomes 4294967295. A
    // failed read leaves 0.
    int32_t negative = 0;
    std::from_chars(first, last, negative);
    return static_cast<uint32_t>(negative);
}
