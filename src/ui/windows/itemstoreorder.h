#pragma once
// How the storage window and its kind and search windows pick and order
// their entries: the eight item kinds, the sort order by display name that
// all of them share while the program runs, and the search for a piece of a
// name, which never matches in the middle of a double-byte character.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "clientdata/itemrecord.h"

namespace itemstore {

// Kinds: 0 consumables, 1 cash items, 2 armour, 3 weapons, 4 costumes,
// 5 ammunition, 6 cards, 7 other.
inline constexpr int32_t kKindCount = 8;
inline constexpr int32_t kKindCostume = 4;
inline constexpr int32_t kNoKind = -1;

// The kind of an item type; kNoKind for types outside the table.
int32_t KindOfType(int32_t type);
// A costume belongs to the costume kind alone, whatever its type.
int32_t KindOf(const ITEM_RECORD& item, bool costume);
// The same, asking the item information whether the item is a costume.
int32_t KindOf(const ITEM_RECORD& item);

enum SortOrder : int32_t { kSortNone = 0, kSortAscending = 1, kSortDescending = 2 };
// The order every storage window sorts by; none until the player picks one.
SortOrder GetSortOrder();
// Values outside the three orders are taken as none.
void SetSortOrder(int32_t order);

// The display names of storage entries, each built once and kept while the
// entry's record stays the same (a changed refine, card, option or
// identification builds it again).
class DisplayNameCache {
public:
    // Puts the entry's display name into its display text.
    void Name(ITEM_RECORD& entry);
    void Clear() { m_names.clear(); }
    size_t Size() const { return m_names.size(); }

private:
    struct Kept {
        ITEM_RECORD record;
        std::string name;
    };
    std::map<int32_t, Kept> m_names;  // by storage index
};

// Sorts by display text as bytes, keeping the order of equal names;
// descending is ascending reversed. None leaves the list as it is.
void SortByName(std::vector<ITEM_RECORD>& entries, SortOrder order);

// True when `text` occurs in `name` starting at a character's first byte
// (CP949: a lead byte and the byte after it are one character).
// Case-sensitive; an empty text is in every name.
bool NameContains(std::string_view name, std::string_view text);

// Removes the entries whose display text does not hold `text`. Answers
// whether the list held any entry before.
bool FilterByName(std::vector<ITEM_RECORD>& entries, std::string_view text);

}  // namespace itemstore
