#pragma once
// What the two barter markets do alike with their lists: a record is found
// by its offer index, counts move without wrapping, and an item-id text reads
// as the item's 32-bit id.
#include <algorithm>
#include <cstdint>
#include <string>

// The first record of the list with the offer index (the list's end when none).
template <class List>
auto FindBarterRecord(List& list, int32_t index) {
    return std::find_if(list.begin(), list.end(), [index](const auto& r) { return r.marketIndex == index; });
}

// A copy of that record, or a new record and false.
template <class List, class Record>
bool CopyBarterRecord(const List& list, int32_t index, Record& out) {
    const auto found = FindBarterRecord(list, index);
    out = found == list.end() ? Record{} : *found;
    return found != list.end();
}

// The record's count, 0 when there is none.
template <class List>
int32_t BarterRecordCount(const List& list, int32_t index) {
    const auto found = FindBarterRecord(list, index);
    return found == list.end() ? 0 : found->count;
}

// Whether a record holds exactly the item-id text.
template <class List>
bool HoldsBarterItem(const List& list, const std::string& itemIdText) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.itemIdText == itemIdText; });
}

// A count moved by n units, kept inside 32 bits (the lists never wrap).
int32_t AddBarterCount(int32_t count, int64_t n);
// The item id an item-id text holds (0 when it holds none).
uint32_t BarterItemIdOf(const std::string& itemIdText);
