/*
 * Searches and changes item lists by walking them from the front, so the first match wins when
 * several entries share a key. MergeItem and CountDownItem find their entry through FindItem and
 * do their arithmetic through the two count functions, which keep the results in range. The
 * copying functions return an empty record instead of failing, so callers need no end test.
 */
#include "clientdata/itemlistops.h"

#include <algorithm>

#include "clientdata/clientdata.h"

namespace {
bool ItemKeyMatches(const ITEM_RECORD& entry, ItemKey key, const ITEM_RECORD& item) {
    switch (key) {
        case ItemKey::kIndex:
            return entry.index == item.index;
        case ItemKey::kIdText:
            return entry.itemIdText == item.itemIdText;
        case ItemKey::kItemId:
            // Compares the numbers, not the texts: two different texts that convert to the same
            // number match here but not under kIdText.
            return DecimalTextToInt(entry.itemIdText.c_str()) == DecimalTextToInt(item.itemIdText.c_str());
    }
    return false;
}
}  // namespace

ItemList::iterator FindItem(ItemList& list, ItemKey key, const ITEM_RECORD& item) {
    return std::find_if(list.begin(), list.end(),
                        [&](const ITEM_RECORD& entry) { return ItemKeyMatches(entry, key, item); });
}

ItemList::iterator FindItemByIndex(ItemList& list, int32_t index) {
    return std::find_if(list.begin(), list.end(), [index](const ITEM_RECORD& e) { return e.index == index; });
}

ItemList::const_iterator FindItemByIndex(const ItemList& list, int32_t index) {
    return std::find_if(list.begin(), list.end(), [index](const ITEM_RECORD& e) { return e.index == index; });
}

ItemList::const_iterator FindItemByIdText(const ItemList& list, const std::string& idText) {
    return std::find_if(list.begin(), list.end(), [&](const ITEM_RECORD& e) { return e.itemIdText == idText; });
}

ItemList::const_iterator FindItemByItemId(const ItemList& list, int32_t itemId) {
    return std::find_if(list.begin(), list.end(),
                        [itemId](const ITEM_RECORD& e) { return DecimalTextToInt(e.itemIdText.c_str()) == itemId; });
}

int32_t ItemCountSum(int64_t a, int64_t b) {
    // The sum is made in 64 bits and then clamped: 2147483647 + 1 stays 2147483647 instead of
    // turning negative.
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// Negating b is done in 64 bits too, so even the lowest 32-bit count has a valid opposite.
int32_t ItemCountDifference(int64_t a, int64_t b) { return ItemCountSum(a, -b); }

bool MergeItem(ItemList& list, ItemKey key, const ITEM_RECORD& item) {
    auto it = FindItem(list, key, item);
    if (it != list.end()) {
        // Only the count is taken over; price, cards and other fields of the added item are
        // dropped in favour of the entry's own.
        it->count = ItemCountSum(it->count, item.count);
        return false;
    }
    list.push_back(item);
    return true;
}

bool CountDownItem(ItemList& list, ItemKey key, const ITEM_RECORD& item) {
    auto it = FindItem(list, key, item);
    if (it == list.end()) return false;
    it->count = ItemCountDifference(it->count, item.count);
    // Taking 12 from 10 leaves -2 and removes the entry. Iterators to it end here, while those to
    // other entries stay valid.
    if (it->count <= 0) list.erase(it);
    return true;
}

ITEM_RECORD ItemAt(const ItemList& list, int32_t position) {
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return ITEM_RECORD{};
    // A list has no direct access, so this steps through the entries; reading a whole list by
    // position costs quadratic time.
    return *std::next(list.begin(), position);
}

ITEM_RECORD ItemCopy(const ItemList& list, ItemList::const_iterator it) {
    return it == list.end() ? ITEM_RECORD{} : *it;
}

int32_t ItemAmountByIndex(const ItemList& list, int32_t index) {
    auto it = FindItemByIndex(list, index);
    return it == list.end() ? 0 : it->count;
}
