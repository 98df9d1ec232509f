#pragma once
// The walks every item list of the client data object shares: finding an
// entry by one of its keys, merging an added item into the entry with its
// key, counting an entry down and handing out copies by position.
#include <cstdint>
#include <list>
#include <string>

#include "clientdata/itemrecord.h"

using ItemList = std::list<ITEM_RECORD>;

// The key an added item merges into.
enum class ItemKey { kIndex, kIdText, kItemId };

ItemList::iterator FindItem(ItemList& list, ItemKey key, const ITEM_RECORD& item);
ItemList::iterator FindItemByIndex(ItemList& list, int32_t index);
ItemList::const_iterator FindItemByIndex(const ItemList& list, int32_t index);
ItemList::const_iterator FindItemByIdText(const ItemList& list, const std::string& idText);
ItemList::const_iterator FindItemByItemId(const ItemList& list, int32_t itemId);
// A sum or difference of counts held to the 32-bit range: counts come from
// servers and must never wrap.
int32_t ItemCountSum(int64_t a, int64_t b);
int32_t ItemCountDifference(int64_t a, int64_t b);
// Adds the item's count to the first entry with its key, else appends a
// copy; true when appended.
bool MergeItem(ItemList& list, ItemKey key, const ITEM_RECORD& item);
// Subtracts the item's count from the first entry with its key and erases the
// entry at 0 or below; false when no entry has the key.
bool CountDownItem(ItemList& list, ItemKey key, const ITEM_RECORD& item);
// A copy of the entry at the position (from 0), the empty record past the end.
ITEM_RECORD ItemAt(const ItemList& list, int32_t position);
// A copy of the entry, or the empty record for the end.
ITEM_RECORD ItemCopy(const ItemList& list, ItemList::const_iterator it);
// The count of the first entry with the index, 0 when none.
int32_t ItemAmountByIndex(const ItemList& list, int32_t index);
