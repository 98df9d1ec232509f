// The equipment tables of the client data object: worn, special, costume,
// fourth and swap tables, the location masks that place items in them, and
// the mail attachments.
#include <algorithm>
#include <set>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"
#include "clientdata/itemlistops.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiequipwnd.h"

namespace {
// Keeps worn, costume and swap items in fixed-size tables and moves items between them, the
// inventory and the mail slots. A location mask picks the place: costume masks are mapped to plain
// ones, and up to three set bits become table positions. An item that covers several positions is
// stored as a copy in each. Ammunition is the exception: it stays in the inventory and is tracked
// by its index. An equip report takes an item out of the inventory and an unequip report puts it
// back. In the mail slots a count of 0 means free.
constexpr uint32_t kEquipAmmoMask = 0x8000;
// This is the bit number of the ammunition mask and lies outside the tables. Code that handles
// ammunition has to test for it before it indexes a table.
constexpr int32_t kEquipAmmoPosition = 15;
constexpr int32_t kUnequipMessage = 171;
constexpr int32_t kEquipMessage = 170;

// Rejects the -1 of an unused triple entry as well as the ammunition position, so one test covers
// both before a table is indexed.
bool IsEquipTablePosition(int32_t position) { return position >= 0 && position < CClientData::kEquipTableSize; }

void RefreshMarkedEquipWindows() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshMarkedWindows();
}

void RefreshEquipItemWindows() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshItemWindows();
}

// A swap table changed: the equipment window's swap panel and the item windows.
void RefreshSwapWindows() {
    UIEquipWnd::RefreshSwapEquipment();
    RefreshEquipItemWindows();
}

// The positions of a triple, lowest first, -1 entries left out.
template <typename Visit>
void ForEachEquipPosition(const CClientData::EquipPositions& triple, Visit visit) {
    for (int i = 2; i >= 0; --i) {
        if (triple[i] != -1) visit(triple[i]);
    }
}

// Hands out a copy, so changing the result does not change the table. A position outside the table
// gives an empty record.
ITEM_RECORD EquipTableCopy(const std::array<ITEM_RECORD, CClientData::kEquipTableSize>& table, int32_t position) {
    return IsEquipTablePosition(position) ? table[position] : ITEM_RECORD{};
}

// Puts the item into every position of its worn mask below 10, count 1.
void PutIntoEquipPositions(std::array<ITEM_RECORD, CClientData::kEquipTableSize>& table, const ITEM_RECORD& item) {
    ForEachEquipPosition(CClientData::GetEquipPositions(item.wornLocation), [&](int32_t position) {
        // The ammunition mask gives position 15 and ends here, so passing ammunition leaves the
        // table unchanged.
        if (!IsEquipTablePosition(position)) return;
        table[position] = item;
        table[position].count = 1;
    });
}

// An item over several positions has the same index in each, so the set counts it once: one item
// in positions 1 and 5 gives 1, not 2. Index 0 marks an empty position.
int32_t CountDistinctEquipItems(const std::array<ITEM_RECORD, CClientData::kEquipTableSize>& table) {
    std::set<int32_t> seen;
    for (const ITEM_RECORD& record : table) {
        if (record.index != 0) seen.insert(record.index);
    }
    return static_cast<int32_t>(seen.size());
}

void ShowEquipItemLine(const ITEM_RECORD& item, int32_t message, uint32_t colour) {
    std::string name;
    item.MakeFullName(name);
    ShowClientChatLine(name + MsgStr(message), colour, 6);
}
}  // namespace

// ---- Masks ----

uint32_t CClientData::MapCostumeMask(uint32_t mask) {
    // Moves costume bits down to the plain positions. 5120 is 4096 + 1024 and becomes 1 + 256 =
    // 257. The whole mask must match a case, so a combination that is not listed passes through
    // unchanged. IsEquip2Location lists the same masks, and the two must be changed together.
    switch (mask) {
        case 1024: return 256;
        case 2048: return 512;
        case 3072: return 768;
        case 4096: return 1;
        case 5120: return 257;
        case 6144: return 513;
        case 7168: return 769;
        case 8192: return 4;
        case 0x4000: return 2;
        case 0x10000: return 16;
        case 0x20000: return 2;
        case 0x40000: return 32;
        case 0x80000: return 64;
        case 0x100000: return 8;
        case 0x200000: return 128;
        default: return mask;
    }
}

// Takes the lowest three set bits within the table and stores them in reverse, so the lowest
// position is in entry 2 and unused entries are -1. Mask 769 has bits 0, 8 and 9 and gives {9, 8,
// 0}; mask 34 gives {-1, 5, 1}. Further bits are dropped.
CClientData::EquipPositions CClientData::MaskToPositions(uint32_t mask) {
    int32_t found[3] = {-1, -1, -1};
    int n = 0;
    for (int32_t bit = 0; bit < kEquipTableSize && n < 3; ++bit) {
        if ((mask & (1u << bit)) != 0) found[n++] = bit;
    }
    return {found[2], found[1], found[0]};
}

// Adds the ammunition case, whose bit lies beyond the range MaskToPositions scans and would
// otherwise give three times -1. Costume mask 5120 becomes 257 and then {-1, 8, 0}.
CClientData::EquipPositions CClientData::GetEquipPositions(uint32_t mask) {
    if (mask == kEquipAmmoMask) return {-1, -1, kEquipAmmoPosition};
    return MaskToPositions(MapCostumeMask(mask));
}

// Tells which masks belong to the costume table. After mapping, costume and plain masks give the
// same positions, so the question has to be asked of the original mask.
bool CClientData::IsEquip2Location(uint32_t mask) {
    switch (mask) {
        case 1024: case 2048: case 3072: case 4096: case 5120: case 6144: case 7168: case 8192:
        case 0x4000: case 0x10000: case 0x20000: case 0x40000: case 0x80000: case 0x100000: case 0x200000:
            return true;
        default:
            return false;
    }
}

// ---- Filling and clearing ----

bool CClientData::SetEquipItem(const ITEM_RECORD& item) {
    // A record already in one of the positions is overwritten, not returned to the inventory. The
    // result is true even when the mask gives no position.
    PutIntoEquipPositions(m_equipment, item);
    return true;
}

bool CClientData::SetSpecialEquipItem(const ITEM_RECORD& item) {
    PutIntoEquipPositions(m_specialEquipment, item);
    return true;
}

bool CClientData::SetEquipItem2(const ITEM_RECORD& item) {
    PutIntoEquipPositions(m_costumeEquipment, item);
    return true;
}

bool CClientData::SetEquipItem4(const ITEM_RECORD& item) {
    PutIntoEquipPositions(m_fourthEquipment, item);
    return true;
}

// Ammunition goes to the swap ammunition index and other items into the first swap set.
bool CClientData::SetSwapEquipItem(const ITEM_RECORD& item) {
    if (item.wornLocation == kEquipAmmoMask) {
        SetSwapAmmoItemIndex(item.index);
    } else {
        const EquipPositions triple = GetEquipPositions(item.wornLocation);
        for (int i = 2; i >= 0; --i) {
            // Entries are filled from 2 downwards, so the first unusable one means that no more
            // follow.
            if (!IsEquipTablePosition(triple[i])) break;
            m_swapSet1[triple[i]] = item;
            m_swapSet1[triple[i]].count = 1;
        }
    }
    RefreshSwapWindows();
    return true;
}

bool CClientData::SetSwapEquipItem2(const ITEM_RECORD& item) {
    PutIntoEquipPositions(m_swapSet2, item);
    RefreshSwapWindows();
    return true;
}

// Empties the table but leaves the ammunition index, so GetEquipItem can still answer for the
// ammunition position.
void CClientData::ClearEquipItems() {
    for (ITEM_RECORD& record : m_equipment) record.Clear();
    RefreshMarkedEquipWindows();
}

// No window is refreshed here, nor in the two clears that follow. The caller has to do that if the
// change should show.
void CClientData::ClearSpecialEquipItems() {
    for (ITEM_RECORD& record : m_specialEquipment) record.Clear();
}

void CClientData::ClearEquipItems2() {
    for (ITEM_RECORD& record : m_costumeEquipment) record.Clear();
}

void CClientData::ClearEquipItems4() {
    for (ITEM_RECORD& record : m_fourthEquipment) record.Clear();
}

// Clearing also redraws the swap panel, not only the item windows: a server
// clear with no list after it would otherwise leave the panel drawing items
// that are no longer in the set.
void CClientData::ClearSwapEquipItems() {
    for (ITEM_RECORD& record : m_swapSet1) record.Clear();
    RefreshSwapWindows();
}

void CClientData::ClearSwapEquipItems2() {
    for (ITEM_RECORD& record : m_swapSet2) record.Clear();
    RefreshSwapWindows();
}

namespace {
// Clears by location and does not compare item indices, so whatever sits in the mask's positions
// goes.
void ClearSwapPositions(std::array<ITEM_RECORD, CClientData::kEquipTableSize>& table, uint32_t mask) {
    const CClientData::EquipPositions triple = CClientData::GetEquipPositions(mask);
    // Entry 2 holds the lowest position. If that is already outside the table, as for ammunition,
    // there is nothing to clear.
    if (triple[2] >= CClientData::kEquipTableSize) return;
    ForEachEquipPosition(triple, [&](int32_t position) {
        if (IsEquipTablePosition(position)) table[position].Clear();
    });
}
}  // namespace

void CClientData::UnequipSwapItem(const ITEM_RECORD& item) {
    if (item.wornLocation == kEquipAmmoMask) {
        const ITEM_RECORD owned = FindOwnedItem(item.index, kEquipAmmoMask);
        // The name comes from the owned record, so the line is skipped when the item is no longer
        // found. The index is reset in either case.
        if (owned.index != 0) ShowEquipItemLine(owned, kUnequipMessage, 255);
        m_swapAmmoIndex = 0;
    } else {
        ClearSwapPositions(m_swapSet1, item.wornLocation);
    }
    RefreshSwapWindows();
}

// Both swap sets share one ammunition index, so taking ammunition out here takes it out of the
// first set too. No chat line is shown in this case.
void CClientData::UnequipSwapItem2(const ITEM_RECORD& item) {
    if (item.wornLocation == kEquipAmmoMask)
        m_swapAmmoIndex = 0;
    else
        ClearSwapPositions(m_swapSet2, item.wornLocation);
    RefreshSwapWindows();
}

// ---- Getters ----

ITEM_RECORD CClientData::GetEquipItem(int32_t position) const {
    // Ammunition has no table entry, so its record is looked up in the inventory by the stored
    // index.
    if (position == kEquipAmmoPosition) return GetInventoryItemByIndex(m_ammoIndex);
    return EquipTableCopy(m_equipment, position);
}

ITEM_RECORD CClientData::GetSwapEquipItem(int32_t position) const {
    if (position == kEquipAmmoPosition) return GetInventoryItemByIndex(m_swapAmmoIndex);
    return EquipTableCopy(m_swapSet1, position);
}

// These four getters have no ammunition branch, so position 15 gives an empty record.
ITEM_RECORD CClientData::GetSpecialEquipItem(int32_t position) const { return EquipTableCopy(m_specialEquipment, position); }
ITEM_RECORD CClientData::GetSwapEquipItem2(int32_t position) const { return EquipTableCopy(m_swapSet2, position); }
ITEM_RECORD CClientData::GetEquipItem2(int32_t position) const { return EquipTableCopy(m_costumeEquipment, position); }
ITEM_RECORD CClientData::GetEquipItem4(int32_t position) const { return EquipTableCopy(m_fourthEquipment, position); }

// Returns a copy of the first match. When nothing matches, position is left unwritten, so the
// caller has to set it beforehand. Empty positions have index 0, so a search for 0 can match one
// of them.
ITEM_RECORD CClientData::FindEquipItemByIndex(int32_t index, int32_t& position) const {
    for (int32_t i = 0; i < kEquipTableSize; ++i) {
        if (m_equipment[i].index == index) {
            position = i;
            return m_equipment[i];
        }
    }
    return ITEM_RECORD{};
}

ITEM_RECORD CClientData::FindCostumeItemByIndex(int32_t index, int32_t& position) const {
    for (int32_t i = 0; i < kEquipTableSize; ++i) {
        if (m_costumeEquipment[i].index == index) {
            position = i;
            return m_costumeEquipment[i];
        }
    }
    return ITEM_RECORD{};
}

// Finds the worn record that stands where the given item would go, or null. The pointer leads into
// a table or the inventory, so it must not be kept across changes to them.
ITEM_RECORD* CClientData::FindEquipItemFor(const ITEM_RECORD& item) {
    if (item.wornLocation == kEquipAmmoMask) {
        // The item is itself the ammunition in use, so there is no other record to return.
        if (m_ammoIndex == item.index) return nullptr;
        auto it = FindItemByIndex(m_inventory, m_ammoIndex);
        return it == m_inventory.end() ? nullptr : &*it;
    }
    // A non-zero worn location means that the item is already on.
    if (item.wornLocation != 0) return nullptr;

    ITEM_RECORD* record = nullptr;
    // Masks with several bits are tied to one position: 136 covers 3 and 7 but looks at 3, and 769
    // covers 0, 8 and 9 but looks at 8. Masks that are not listed give null.
    switch (item.wearLocation) {
        case 1: record = &m_equipment[0]; break;
        case 2: case 34: record = &m_equipment[1]; break;
        case 4: record = &m_equipment[2]; break;
        case 136: record = &m_equipment[3]; break;
        case 16: record = &m_equipment[4]; break;
        case 32: record = &m_equipment[5]; break;
        case 64: record = &m_equipment[6]; break;
        case 256: case 257: case 768: case 769: record = &m_equipment[8]; break;
        case 512: case 513: record = &m_equipment[9]; break;
        case 4096: record = &m_costumeEquipment[0]; break;
        case 0x20000: record = &m_costumeEquipment[1]; break;
        case 8192: record = &m_costumeEquipment[2]; break;
        case 0x100000: record = &m_costumeEquipment[3]; break;
        case 0x10000: record = &m_costumeEquipment[4]; break;
        case 0x40000: record = &m_costumeEquipment[5]; break;
        case 0x80000: record = &m_costumeEquipment[6]; break;
        case 0x200000: record = &m_costumeEquipment[7]; break;
        case 1024: case 3072: case 5120: case 7168: record = &m_costumeEquipment[8]; break;
        case 2048: case 6144: record = &m_costumeEquipment[9]; break;
        default: return nullptr;
    }
    // A count of 0 marks an empty position. This is why items are stored in the tables with count
    // 1.
    return record->count != 0 ? record : nullptr;
}

// Searches the inventory first and then the worn positions of the mask. Index 0 is turned away at
// the start because empty records carry it and would match.
ITEM_RECORD CClientData::FindOwnedItem(int32_t index, uint32_t mask) const {
    if (index == 0) return ITEM_RECORD{};
    auto owned = FindItemByIndex(m_inventory, index);
    if (owned != m_inventory.end()) return *owned;
    // Only a worn record with the index answers; no match gives the empty
    // record rather than whichever record was looked at last.
    const bool costume = IsEquip2Location(mask);
    ITEM_RECORD found;
    ForEachEquipPosition(GetEquipPositions(mask), [&](int32_t position) {
        // The visit cannot be broken off, so once a record is found the remaining positions are
        // skipped here.
        if (found.index != 0) return;
        const ITEM_RECORD record = costume ? GetEquipItem2(position) : GetEquipItem(position);
        if (record.index == index) found = record;
    });
    return found;
}

int32_t CClientData::CountEquipItems() const { return CountDistinctEquipItems(m_equipment); }
int32_t CClientData::CountEquipItems2() const { return CountDistinctEquipItems(m_costumeEquipment); }

// Index 0 would match the empty positions of either set, so it is refused first. The swap
// ammunition index is not looked at.
bool CClientData::IsSwapEquipItem(int32_t index) const {
    if (index == 0) return false;
    auto has = [index](const ITEM_RECORD& r) { return r.index == index; };
    return std::any_of(m_swapSet1.begin(), m_swapSet1.end(), has) ||
           std::any_of(m_swapSet2.begin(), m_swapSet2.end(), has);
}

// ---- Changes the server reports ----

bool CClientData::OnItemEquipped(const ITEM_RECORD& reported) {
    // Works on a copy, which can be changed and stays valid if the reported record lies in the
    // inventory and is removed below.
    ITEM_RECORD item = reported;
    ShowEquipItemLine(item, kEquipMessage, 0xc8ff00);
    // Done before the item is stored, so the worn record carries the 2.
    if (item.value1 == 1) item.value1 = 2;
    if (IsEquip2Location(item.wornLocation)) {
        SetEquipItem2(item);
    } else {
        if (item.wornLocation != kEquipAmmoMask) PutIntoEquipPositions(m_equipment, item);
        RefreshMarkedEquipWindows();
    }
    // Taken from the inventory after the table has its copy. Ammunition stays there because
    // GetEquipItem looks it up by index.
    if (item.wornLocation != kEquipAmmoMask) RemoveInventoryItem(item.index, 1);
    RedrawClientWindow(CDWND_ITEM_PARAM_CHANGE);
    return true;
}

// Moves a worn item from the plain table back to the inventory. The location finds it there; the
// index is used for ammunition alone, which is still in the inventory and just has its stored
// index reset. TakeOffEquipItem2 is the counterpart for the costume table.
bool CClientData::OnItemUnequipped(uint32_t location, int32_t index) {
    if (location == kEquipAmmoMask) {
        auto owned = FindItemByIndex(m_inventory, index);
        if (owned != m_inventory.end()) ShowEquipItemLine(*owned, kUnequipMessage, 0x0000ff);
        SetAmmoItemIndex(0);
    } else {
        const EquipPositions triple = MaskToPositions(MapCostumeMask(location));
        if (IsEquipTablePosition(triple[2])) {
            ITEM_RECORD& worn = m_equipment[triple[2]];
            ShowEquipItemLine(worn, kUnequipMessage, 0x0000ff);
            // Reset before the record is added, so the inventory copy does not count as worn. The
            // chat line and the addition both read the record, so Clear has to come after them.
            worn.wornLocation = 0;
            AddInventoryItem(worn, true);
            worn.Clear();
            // The other positions hold copies of the same item. They are cleared without being
            // added, or the inventory would get the item two or three times.
            for (int i = 0; i < 2; ++i) {
                if (IsEquipTablePosition(triple[i])) m_equipment[triple[i]].Clear();
            }
        }
    }
    RefreshMarkedEquipWindows();
    RedrawClientWindow(CDWND_ITEM_PARAM_CHANGE);
    return true;
}

bool CClientData::TakeOffEquipItem2(uint32_t mask) {
    if (mask == kEquipAmmoMask) {
        SetAmmoItemIndex(0);
    } else {
        const EquipPositions triple = GetEquipPositions(mask);
        // This test also lets -1 through, so the next one is needed before the table is indexed.
        // With no position found nothing moves, but the windows are still updated.
        if (triple[2] < kEquipTableSize) {
            if (triple[2] != -1) {
                ITEM_RECORD& worn = m_costumeEquipment[triple[2]];
                ShowEquipItemLine(worn, kUnequipMessage, 255);
                worn.wornLocation = 0;
                AddInventoryItem(worn, true);
                worn.Clear();
            }
            if (IsEquipTablePosition(triple[1])) m_costumeEquipment[triple[1]].Clear();
            if (IsEquipTablePosition(triple[0])) m_costumeEquipment[triple[0]].Clear();
        }
    }
    UpdateAllWindows();
    RedrawClientWindow(CDWND_ITEM_PARAM_CHANGE);
    return true;
}

// Stores the record as given: the mask is not read, the count is not set to 1 and no window is
// refreshed. A position outside the table is ignored.
void CClientData::SetEquipItemAt(int32_t position, const ITEM_RECORD& item) {
    if (IsEquipTablePosition(position)) m_equipment[position] = item;
}

void CClientData::SetCostumeEquipItemAt(int32_t position, const ITEM_RECORD& item) {
    if (IsEquipTablePosition(position)) m_costumeEquipment[position] = item;
}

void CClientData::SetEquipWndValue(int32_t value) {
    m_equipWindowValue = value;
    RedrawClientWindow(CDWND_EQUIP);
}

// ---- Mail attachments ----

ITEM_RECORD CClientData::GetMailAttachment(int32_t slot) const {
    if (slot < 0 || slot >= kMailAttachCount) return ITEM_RECORD{};
    return m_mailAttachments[slot];
}

// Counts slots in use, not units: one slot holding 50 of an item gives 1.
int32_t CClientData::CountMailAttachments() const {
    return static_cast<int32_t>(std::count_if(m_mailAttachments.begin(), m_mailAttachments.end(),
                                              [](const ITEM_RECORD& r) { return r.count != 0; }));
}

// An item with an index that is already attached is added to that slot's count, so it does not
// take a second slot. The inventory is not changed here, so removing the item from it is up to the
// caller.
void CClientData::AddMailAttachment(const ITEM_RECORD& item) {
    auto same = std::find_if(m_mailAttachments.begin(), m_mailAttachments.end(),
                             [&](const ITEM_RECORD& r) { return r.count != 0 && r.index == item.index; });
    if (same != m_mailAttachments.end()) {
        same->count = ItemCountSum(same->count, item.count);
    } else {
        AddMailAttachmentToFreeSlot(item);
    }
    RefreshClientWindow(CDWND_MAIL_COMPOSE);
}

// With no free slot the item is not attached and the caller gets no sign of it.
// CountMailAttachments can tell beforehand.
void CClientData::AddMailAttachmentToFreeSlot(const ITEM_RECORD& item) {
    auto free = std::find_if(m_mailAttachments.begin(), m_mailAttachments.end(),
                             [](const ITEM_RECORD& r) { return r.count == 0; });
    if (free != m_mailAttachments.end()) *free = item;
}

void CClientData::TakeBackMailAttachment(int32_t index, int32_t amount) {
    // The count is tested along with the index because a slot emptied earlier keeps its old index.
    auto slot = std::find_if(m_mailAttachments.begin(), m_mailAttachments.end(),
                             [&](const ITEM_RECORD& r) { return r.count != 0 && r.index == index; });
    if (slot != m_mailAttachments.end()) {
        // A copy carries the returned amount to the inventory, while the slot keeps the rest. The
        // slot is free again when its count reaches 0.
        ITEM_RECORD back = *slot;
        back.count = amount;
        AddInventoryItem(back, false);
        slot->count = ItemCountDifference(slot->count, amount);
        RefreshEquipItemWindows();
    }
    RefreshClientWindow(CDWND_MAIL_COMPOSE);
}

// Gives the attached items back but leaves the slots filled. ClearMailAttachItems has to follow,
// since a second call would add the same items again.
void CClientData::ReturnMailAttachItems() {
    bool any = false;
    for (const ITEM_RECORD& slot : m_mailAttachments) {
        if (slot.count == 0) continue;
        AddInventoryItem(slot, false);
        any = true;
    }
    if (any) RefreshEquipItemWindows();
}

void CClientData::ClearMailAttachItems() {
    // Zeroing the count is enough to free a slot. The other fields stay, so readers have to check
    // the count first.
    for (ITEM_RECORD& slot : m_mailAttachments) slot.count = 0;
    m_mailAttachDude = 0;
}
