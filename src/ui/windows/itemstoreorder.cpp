#include "ui/windows/itemstoreorder.h"

#include <algorithm>
#include <iterator>

#include "clientdata/iteminfomgr.h"
#include "platform/codepage.h"

namespace itemstore {

namespace {

// The order the player picked last; the storage windows all read it.
SortOrder& SharedSortOrder() {
    static SortOrder order = kSortNone;
    return order;
}

// What a full name is made of: the item, its identification, refine level
// and the four card slots (cards, forge marks, the maker).
bool SameNameParts(const ITEM_RECORD& a, const ITEM_RECORD& b) {
    return a.type == b.type && a.itemIdText == b.itemIdText && a.isIdentified == b.isIdentified &&
           a.refiningLevel == b.refiningLevel && std::equal(std::begin(a.slot), std::end(a.slot), std::begin(b.slot));
}

// Where the character starting at `at` (< size) ends: a lead byte takes the
// byte after it along, so a lead byte at the very end reaches past it.
size_t CharEnd(std::string_view text, size_t at) {
    return at + (platform::IsCp949LeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1);
}

// True when the text's last character is a lead byte without its second byte.
bool EndsInCutCharacter(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) at = CharEnd(text, at);
    return at != text.size();
}

}  // namespace

int32_t KindOfType(int32_t type) {
    switch (type) {
        case 0: case 1: case 2: return 0;
        case 18: return 1;
        case 4: case 11: case 12: case 13: case 14: return 2;
        case 5: case 8: case 9: case 15: return 3;
        case 10: case 16: case 17: case 19: return 5;
        case 6: return 6;
        case 3: case 7: return 7;
        default: return kNoKind;
    }
}

int32_t KindOf(const ITEM_RECORD& item, bool costume) { return costume ? kKindCostume : KindOfType(item.type); }

int32_t KindOf(const ITEM_RECORD& item) {
    CItemInfoMgr* info = CItemInfoMgr::GetInstance();
    return KindOf(item, info && info->IsCostume(item.GetItemId()) != 0);
}

SortOrder GetSortOrder() { return SharedSortOrder(); }

void SetSortOrder(int32_t order) {
    SharedSortOrder() = order == kSortAscending || order == kSortDescending ? static_cast<SortOrder>(order) : kSortNone;
}

void DisplayNameCache::Name(ITEM_RECORD& entry) {
    auto found = m_names.find(entry.index);
    if (found == m_names.end() || !SameNameParts(found->second.record, entry)) {
        Kept kept{entry, {}};
        entry.MakeFullName(kept.name);
        found = m_names.insert_or_assign(entry.index, std::move(kept)).first;
    }
    entry.displayText = found->second.name;
}

void SortByName(std::vector<ITEM_RECORD>& entries, SortOrder order) {
    if (order == kSortNone || entries.empty()) return;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ITEM_RECORD& a, const ITEM_RECORD& b) { return a.displayText < b.displayText; });
    if (order == kSortDescending) std::reverse(entries.begin(), entries.end());
}

bool NameContains(std::string_view name, std::string_view text) {
    if (text.empty()) return true;
    // A text ending in a lone lead byte would match half a character: it
    // only matches at the very end of a name.
    const bool cutEnd = EndsInCutCharacter(text);
    for (size_t at = 0; at + text.size() <= name.size(); at = CharEnd(name, at))
        if (name.compare(at, text.size(), text) == 0 && (!cutEnd || at + text.size() == name.size())) return true;
    return false;
}

bool FilterByName(std::vector<ITEM_RECORD>& entries, std::string_view text) {
    const bool hadEntries = !entries.empty();
    std::erase_if(entries, [text](const ITEM_RECORD& entry) { return !NameContains(entry.displayText, text); });
    return hadEntries;
}

}  // namespace itemstore
