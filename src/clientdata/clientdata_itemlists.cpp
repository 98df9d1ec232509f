// The item lists of the client data object: inventory, NPC shop, purchase and
// sell lists, storage, cart, vending, cash shop and exchange.
#include <algorithm>

#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"
#include "clientdata/itemlistops.h"
#include "clientdata/priceditementry.h"
#include "contents/replay/replaymgr.h"
#include "ui/uiwindowmgr.h"

namespace {
// The window manager pointer is tested first, so the inventory can change while no manager exists
// and only the redraw is skipped.
void RefreshInventoryItemWindows() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshItemWindows();
}

// Types 4, 5, 8, 9 and 11 to 15 pass; 6, 7, 10 and anything outside 4 to 15 fail. Both bulk
// removals rest on this one test, so they split the inventory without overlap: a type 5 record
// outlives RemoveNonEquipmentItems and goes in RemoveEquipmentItems, and a type 6 record does the
// reverse.
bool IsKeptByRemoveNonEquipment(int32_t type) {
    if (type < 4 || type > 15) return false;
    return type != 6 && type != 7 && type != 10;
}
}  // namespace

// ---- Inventory ----

bool CClientData::AddInventoryItem(const ITEM_RECORD& item, bool refresh) {
    // The result tells a new entry (true) from an amount merged into an existing one (false); it
    // is not a success flag.
    bool appended = true;
    auto it = FindItemByIndex(m_inventory, item.index);
    if (it != m_inventory.end()) {
        // Merging takes only the count and the two marks from the incoming record. Other fields,
        // such as the refining level and options, keep the values of the entry already held.
        it->count = ItemCountSum(it->count, item.count);
        it->isFavorite = item.isFavorite;
        it->isNew = item.isNew;
        appended = false;
    } else {
        m_inventory.push_back(item);
    }
    // A caller adding many items can pass refresh as false and redraw once at the end.
    if (refresh) RefreshInventoryItemWindows();
    return appended;
}

void CClientData::RemoveInventoryItem(int32_t index, int32_t count) {
    auto it = FindItemByIndex(m_inventory, index);
    if (it != m_inventory.end()) {
        // The strict comparison makes an exact removal erase the entry: taking 3 of 5 counts down,
        // while taking 5 or 7 of 5 drops it. No entry with nothing left stays behind for the
        // position lookups to return.
        if (count < it->count)
            it->count = ItemCountDifference(it->count, count);
        else
            m_inventory.erase(it);
    }
    // The windows are refreshed even when the index was not found.
    RefreshInventoryItemWindows();
}

void CClientData::ClearInventory() {
    m_inventory.clear();
    RefreshInventoryItemWindows();
}

void CClientData::RemoveNonEquipmentItems() {
    // remove_if drops the records for which the lambda returns true, hence the negation here and
    // the plain test in RemoveEquipmentItems.
    m_inventory.remove_if([](const ITEM_RECORD& e) { return !IsKeptByRemoveNonEquipment(e.type); });
    RefreshInventoryItemWindows();
}

void CClientData::RemoveEquipmentItems() {
    m_inventory.remove_if([](const ITEM_RECORD& e) { return IsKeptByRemoveNonEquipment(e.type); });
    RefreshInventoryItemWindows();
}

// The record is returned by value, so changing the result does not change the inventory.
ITEM_RECORD CClientData::GetInventoryItemByIndex(int32_t index) const {
    return ItemCopy(m_inventory, FindItemByIndex(m_inventory, index));
}

ITEM_RECORD CClientData::GetInventoryItemAt(int32_t position) const { return ItemAt(m_inventory, position); }

// Returns a copy of the first match in list order, or a default record when there is none. The id
// is held as text, so it is converted for each comparison.
ITEM_RECORD CClientData::FindInventoryItemByItemId(int32_t itemId, bool identifiedOnly) const {
    for (const ITEM_RECORD& e : m_inventory) {
        if (DecimalTextToInt(e.itemIdText.c_str()) != itemId) continue;
        // Any nonzero isIdentified passes here, while GetInventoryIndexesByItemId accepts exactly
        // 1.
        if (identifiedOnly && e.isIdentified == 0) continue;
        return e;
    }
    return ITEM_RECORD{};
}

uint16_t CClientData::FindInventoryIndexByItemId(int32_t itemId) const {
    auto it = FindItemByItemId(m_inventory, itemId);
    // 0xffff means that no entry matched, so callers must test for it before using the result as
    // an index. A found index is cut to its low 16 bits.
    return it == m_inventory.end() ? 0xffff : static_cast<uint16_t>(it->index);
}

// Gathers the index of every matching entry, since the same item id can sit in several entries
// with different indexes. The vector is empty when nothing matches.
std::vector<int32_t> CClientData::GetInventoryIndexesByItemId(int32_t itemId, bool identifiedOnly) const {
    std::vector<int32_t> indexes;
    for (const ITEM_RECORD& e : m_inventory) {
        if (DecimalTextToInt(e.itemIdText.c_str()) != itemId) continue;
        if (identifiedOnly && e.isIdentified != 1) continue;
        indexes.push_back(e.index);
    }
    return indexes;
}

int32_t CClientData::GetInventoryItemCount() const { return static_cast<int32_t>(m_inventory.size()); }

// ---- NPC shop offer ----

namespace {
// Counts an NPC shop entry down; an unlimited entry (-1) stays unless told.
void CountDownShopEntry(ItemList& list, ItemKey key, const ITEM_RECORD& item, bool keepUnlimited) {
    auto it = FindItem(list, key, item);
    if (it == list.end()) return;
    // This test has to come before the subtraction: -1 is a marker and not an amount, and the
    // check for zero or less below could otherwise drop an unlimited entry.
    if (keepUnlimited && it->count == -1) return;
    it->count = ItemCountDifference(it->count, item.count);
    if (it->count <= 0) list.erase(it);
}

// A new entry goes in as given, including a count of -1. An entry that is already unlimited
// ignores the added amount, because adding to -1 would turn the marker into an ordinary count.
void MergeShopEntry(ItemList& list, ItemKey key, const ITEM_RECORD& item) {
    auto it = FindItem(list, key, item);
    if (it == list.end()) {
        list.push_back(item);
    } else if (it->count != -1) {
        it->count = ItemCountSum(it->count, item.count);
    }
}

ITEM_RECORD ShopRecordFrom(const PRICED_ITEM_ENTRY& entry) {
    ITEM_RECORD record;
    record.AssignFromOffer(entry);
    return record;
}
}  // namespace

// Merging by index keeps two entries with the same id text but different indexes apart;
// AddShopItemById joins them into one.
void CClientData::AddShopItem(const ITEM_RECORD& item) { MergeShopEntry(m_npcShopOffer, ItemKey::kIndex, item); }

void CClientData::AddShopItemById(const ITEM_RECORD& item) { MergeShopEntry(m_npcShopOffer, ItemKey::kIdText, item); }

// Nothing is searched or merged, so the offer can end up with several entries for the same key.
void CClientData::AppendShopItem(const ITEM_RECORD& item) { m_npcShopOffer.push_back(item); }

void CClientData::AddShopEntry(const PRICED_ITEM_ENTRY& entry, int32_t count, uint16_t secondPrice) {
    ITEM_RECORD record = ShopRecordFrom(entry);
    // These assignments follow ShopRecordFrom so that they override whatever the offer entry put
    // into the same fields.
    record.count = count;
    // The second price travels in builderValue; GetShopItemSecondPriceById and
    // GetShopItemSecondPriceByIndex read it back from there.
    record.builderValue = secondPrice;
    record.refiningLevel = 0;
    record.isDamaged = 0;
    // The numeric id is parsed from the record's own text, so this must come after the record has
    // been filled from the offer.
    record.SetItemId(DecimalTextToInt(record.itemIdText.c_str()));
    m_npcShopOffer.push_back(record);
}

void CClientData::AddShopEntryFromInventory(const PRICED_ITEM_ENTRY& entry, bool fromInventory) {
    if (fromInventory) {
        auto it = FindItemByIndex(m_inventory, entry.index);
        // An offer entry whose index is not in the inventory adds nothing.
        if (it == m_inventory.end()) return;
        // The owned item is copied first and the offer is laid over the copy. Fields the offer
        // does not set keep the owned item's values, where AddShopEntry resets the refining level
        // and damage, and the inventory entry itself is not changed.
        ITEM_RECORD record = *it;
        record.AssignFromOffer(entry);
        record.SetItemId(DecimalTextToInt(record.itemIdText.c_str()));
        m_npcShopOffer.push_back(record);
        return;
    }
    // An entry that does not come from the inventory starts with a count and a second price of
    // zero.
    AddShopEntry(entry, 0, 0);
}

void CClientData::RemoveShopItemById(const ITEM_RECORD& item) {
    CountDownShopEntry(m_npcShopOffer, ItemKey::kItemId, item, true);
}

void CClientData::RemoveShopItemByIndex(const ITEM_RECORD& item) {
    CountDownShopEntry(m_npcShopOffer, ItemKey::kIndex, item, true);
}

void CClientData::RemoveShopItemByIndex2(const ITEM_RECORD& item) {
    // Passing false is the whole difference from RemoveShopItemByIndex: here an entry at -1 is
    // counted down like any other.
    CountDownShopEntry(m_npcShopOffer, ItemKey::kIndex, item, false);
}

ITEM_RECORD CClientData::GetShopItemAt(int32_t position) const { return ItemAt(m_npcShopOffer, position); }
int32_t CClientData::GetShopItemCount() const { return static_cast<int32_t>(m_npcShopOffer.size()); }
int32_t CClientData::GetShopItemAmount(int32_t index) const { return ItemAmountByIndex(m_npcShopOffer, index); }

// The result can be -1 for an unlimited entry, so callers must not read it as a plain amount. Zero
// also covers an item that is not in the offer.
int32_t CClientData::GetShopItemAmountById(const ITEM_RECORD& item) const {
    auto it = FindItemByItemId(m_npcShopOffer, DecimalTextToInt(item.itemIdText.c_str()));
    return it == m_npcShopOffer.end() ? 0 : it->count;
}

int32_t CClientData::GetShopItemAmountByIndex(const ITEM_RECORD& item) const {
    return ItemAmountByIndex(m_npcShopOffer, item.index);
}

// Zero is returned for an item missing from the offer, which makes it add nothing to the second
// price total.
uint16_t CClientData::GetShopItemSecondPriceById(const ITEM_RECORD& item) const {
    auto it = FindItemByItemId(m_npcShopOffer, DecimalTextToInt(item.itemIdText.c_str()));
    return it == m_npcShopOffer.end() ? 0 : it->builderValue;
}

uint16_t CClientData::GetShopItemSecondPriceByIndex(const ITEM_RECORD& item) const {
    auto it = FindItemByIndex(m_npcShopOffer, item.index);
    return it == m_npcShopOffer.end() ? 0 : it->builderValue;
}

// ---- Purchase list ----

namespace {
// The key is chosen from the record passed in, not from the stored entry. AddPurchaseItem2 and
// RemovePurchaseItem2 both use it, so a caller must set matchByIndex the same way for both calls
// to reach the same entry.
ItemKey PurchaseKey(const ITEM_RECORD& item) { return item.matchByIndex != 0 ? ItemKey::kIndex : ItemKey::kIdText; }
}  // namespace

void CClientData::AddPurchaseItem(const ITEM_RECORD& item) { MergeItem(m_purchaseList, ItemKey::kIdText, item); }
void CClientData::AddPurchaseItem2(const ITEM_RECORD& item) { MergeItem(m_purchaseList, PurchaseKey(item), item); }
void CClientData::RemovePurchaseItem(const ITEM_RECORD& item) { CountDownItem(m_purchaseList, ItemKey::kIdText, item); }
void CClientData::RemovePurchaseItem2(const ITEM_RECORD& item) {
    CountDownItem(m_purchaseList, PurchaseKey(item), item);
}

ITEM_RECORD CClientData::GetPurchaseItemAt(int32_t position) const { return ItemAt(m_purchaseList, position); }

ITEM_RECORD CClientData::GetPurchaseItemById(const std::string& idText) const {
    return ItemCopy(m_purchaseList, FindItemByIdText(m_purchaseList, idText));
}

int32_t CClientData::GetPurchaseItemCount() const { return static_cast<int32_t>(m_purchaseList.size()); }

int32_t CClientData::GetPurchaseItemAmount(const std::string& idText) const {
    auto it = FindItemByIdText(m_purchaseList, idText);
    return it == m_purchaseList.end() ? 0 : it->count;
}

int32_t CClientData::GetPurchaseItemAmountByIndex(int32_t index) const {
    return ItemAmountByIndex(m_purchaseList, index);
}

int32_t CClientData::GetPurchaseTotalPrice() const {
    int32_t total = 0;
    // Two pieces at 50 and three at 10 give 100 + 30 = 130. An empty list gives 0.
    for (const ITEM_RECORD& e : m_purchaseList) total += e.price * e.count;
    return total;
}

// Second prices are not taken from the purchase entries but looked up in the shop offer on each
// call, so the offer must still hold the items when this runs.
uint16_t CClientData::GetPurchaseTotalSecondPrice() const {
    uint16_t total = 0;
    for (const ITEM_RECORD& e : m_purchaseList)
        total = static_cast<uint16_t>(total + GetShopItemSecondPriceById(e) * e.count);
    return total;
}

// Does the same sum with the offer searched by index, which tells apart offer entries that share
// an item id.
uint16_t CClientData::GetPurchaseTotalSecondPriceByIndex() const {
    uint16_t total = 0;
    for (const ITEM_RECORD& e : m_purchaseList)
        total = static_cast<uint16_t>(total + GetShopItemSecondPriceByIndex(e) * e.count);
    return total;
}

// ---- Sell list ----

void CClientData::AddSellItem(const ITEM_RECORD& item) {
    // The owned entry sets the upper limit for the sale, and an item that is not owned cannot be
    // put on the list at all.
    auto owned = FindItemByIndex(m_inventory, item.index);
    if (owned == m_inventory.end()) return;
    auto it = FindItemByIndex(m_sellList, item.index);
    if (it != m_sellList.end()) {
        const int32_t wanted = ItemCountSum(it->count, item.count);
        // A request that would pass the owned amount is refused whole, not cut down to fit. With
        // 10 owned and 6 listed, adding 5 asks for 11, so the entry stays at 6; adding 4 brings it
        // to 10.
        if (owned->count >= wanted) it->count = wanted;
        // Returning on the refused case as well keeps the push below from creating a second entry
        // for the same index.
        return;
    }
    if (owned->count >= item.count) m_sellList.push_back(item);
}

void CClientData::RemoveSellItem(const ITEM_RECORD& item) { CountDownItem(m_sellList, ItemKey::kIndex, item); }

ITEM_RECORD CClientData::GetSellItemByIndex(int32_t index) const {
    return ItemCopy(m_sellList, FindItemByIndex(m_sellList, index));
}
ITEM_RECORD CClientData::GetSellItemAt(int32_t position) const { return ItemAt(m_sellList, position); }
int32_t CClientData::GetSellItemAmount(int32_t index) const { return ItemAmountByIndex(m_sellList, index); }
int32_t CClientData::GetSellItemCount() const { return static_cast<int32_t>(m_sellList.size()); }

// The offer and the purchase list go together because the second price totals read the offer for
// each purchase entry. The inventory is left alone.
void CClientData::ClearNpcShopLists() {
    m_npcShopOffer.clear();
    m_purchaseList.clear();
    m_sellList.clear();
}

// ---- Storage and cart ----

namespace {
// Counts the entry down; a pending mark of an entry still there is cleared.
bool CountDownAndUnmark(ItemList& list, const ITEM_RECORD& item) {
    const bool found = CountDownItem(list, ItemKey::kIndex, item);
    // The entry is searched for again because the countdown may have removed it; only one that is
    // still listed can have its mark cleared.
    auto it = FindItemByIndex(list, item.index);
    if (it != list.end()) it->flag2 = 0;
    return found;
}
}  // namespace

bool CClientData::AddStorageItem(const ITEM_RECORD& item, bool notify) {
    if (ReplayPlaybackFlag) {
        CReplayMgr* replay = InstanceCReplayMgr();
        // During replay playback, storage items are taken only when the replay manager exists and
        // has storage in playback. Otherwise the call returns true with nothing stored and no
        // window refreshed, so true alone does not prove that the entry exists.
        if (replay == nullptr || replay->m_storageInPlayback == 0) return true;
    }
    const bool appended = MergeItem(m_storage, ItemKey::kIndex, item);
    if (notify) RefreshClientWindow(CDWND_STORAGE);
    return appended;
}

void CClientData::RemoveStorageItem(const ITEM_RECORD& item) {
    CountDownAndUnmark(m_storage, item);
    RefreshClientWindow(CDWND_STORAGE);
}

// Only the list is emptied; unlike RemoveStorageItem, this does not refresh the storage window.
void CClientData::ClearStorageItems() { m_storage.clear(); }
ITEM_RECORD CClientData::GetStoreItemByIndex(int32_t index) const {
    return ItemCopy(m_storage, FindItemByIndex(m_storage, index));
}
ITEM_RECORD CClientData::GetStoreItemAt(int32_t position) const { return ItemAt(m_storage, position); }
int32_t CClientData::GetStoreItemAmount(int32_t index) const { return ItemAmountByIndex(m_storage, index); }
int32_t CClientData::GetStoreItemCount() const { return static_cast<int32_t>(m_storage.size()); }

bool CClientData::AddCartItem(const ITEM_RECORD& item) {
    const bool appended = MergeItem(m_cart, ItemKey::kIndex, item);
    RefreshClientWindow(CDWND_CART);
    return appended;
}

// The result says whether the index was in the cart, and the cart window is refreshed in either
// case.
bool CClientData::RemoveCartItem(const ITEM_RECORD& item) {
    const bool found = CountDownAndUnmark(m_cart, item);
    RefreshClientWindow(CDWND_CART);
    return found;
}

void CClientData::ClearCartItems() { m_cart.clear(); }
ITEM_RECORD CClientData::GetCartItemByIndex(int32_t index) const {
    return ItemCopy(m_cart, FindItemByIndex(m_cart, index));
}
ITEM_RECORD CClientData::GetCartItemAt(int32_t position) const { return ItemAt(m_cart, position); }
int32_t CClientData::GetCartItemAmount(int32_t index) const { return ItemAmountByIndex(m_cart, index); }
int32_t CClientData::GetCartItemCount() const { return static_cast<int32_t>(m_cart.size()); }

// ---- Vending ----

void CClientData::AddMerchantShopItem(const ITEM_RECORD& item) { MergeItem(m_browsedShop, ItemKey::kIndex, item); }
void CClientData::ClearMerchantShopItems() { m_browsedShop.clear(); }
ITEM_RECORD CClientData::GetMerchantShopItemAt(int32_t position) const { return ItemAt(m_browsedShop, position); }
int32_t CClientData::GetMerchantShopItemCount() const { return static_cast<int32_t>(m_browsedShop.size()); }

bool CClientData::AddMirrorItem(const ITEM_RECORD& item, int32_t window, int32_t notify) {
    const bool appended = MergeItem(m_cartMirror, ItemKey::kIndex, item);
    // Only the exact value 1 triggers a refresh; any other notify value changes the list silently.
    if (notify == 1) RefreshClientWindow(MirrorWindowFor(window));
    return appended;
}

// The mode does two jobs: nonzero removes the whole entry whatever the count in the item, and the
// same value selects the window to refresh.
bool CClientData::RemoveMirrorItem(const ITEM_RECORD& item, int32_t mode, int32_t notify) {
    auto it = FindItemByIndex(m_cartMirror, item.index);
    const bool found = it != m_cartMirror.end();
    if (found) {
        if (mode != 0) {
            m_cartMirror.erase(it);
        } else {
            it->count = ItemCountDifference(it->count, item.count);
            // Taking 5 of 5 leaves 0 and drops the entry; taking 3 of 5 leaves it listed with 2.
            if (it->count < 1) m_cartMirror.erase(it);
        }
    }
    if (notify == 1) RefreshClientWindow(MirrorWindowFor(mode));
    return found;
}

void CClientData::ClearMirrorItems() { m_cartMirror.clear(); }

// The mirror is emptied first, or a second call would list each cart item twice. The records are
// copied, so later changes to the mirror do not reach the cart.
void CClientData::CopyCartToMirror() {
    m_cartMirror.clear();
    m_cartMirror.insert(m_cartMirror.end(), m_cart.begin(), m_cart.end());
}

// The flag is returned beside the record because a default record alone would not clearly say that
// nothing matched. When several entries fit, the first in list order wins.
std::pair<bool, ITEM_RECORD> CClientData::FindMirrorItem(const ITEM_RECORD& item) const {
    // Every option position must agree; one equal option among different
    // ones would restore another item from the store backup.
    for (const ITEM_RECORD& e : m_cartMirror) {
        // Index and count are not compared, so the entry found may have another index or amount
        // than the item passed in.
        if (e.itemIdText != item.itemIdText || e.isIdentified != item.isIdentified ||
            e.refiningLevel != item.refiningLevel || e.optionCount != item.optionCount)
            continue;
        if (!std::equal(std::begin(e.slot), std::end(e.slot), std::begin(item.slot))) continue;
        // An item with every option place taken is never matched.
        if (e.optionCount < 0 || e.optionCount >= ITEM_RECORD::kMaxOptions) continue;
        // Starting from true lets two items without options match on the earlier fields alone. The
        // option counts are already known to be equal and in range, so one limit serves both
        // arrays; with a count of 2, positions 0 and 1 are compared.
        bool same = true;
        for (int32_t i = 0; i < e.optionCount && same; ++i) {
            const ITEM_OPTION& a = e.options[i];
            const ITEM_OPTION& b = item.options[i];
            same = a.id == b.id && a.value == b.value && a.param == b.param;
        }
        if (same) return {true, e};
    }
    return {false, ITEM_RECORD{}};
}

ITEM_RECORD CClientData::GetMirrorItemByIndex(int32_t index) const {
    return ItemCopy(m_cartMirror, FindItemByIndex(m_cartMirror, index));
}
ITEM_RECORD CClientData::GetMirrorItemAt(int32_t position) const { return ItemAt(m_cartMirror, position); }
int32_t CClientData::GetMirrorItemAmount(int32_t index) const { return ItemAmountByIndex(m_cartMirror, index); }
int32_t CClientData::GetMirrorItemCount() const { return static_cast<int32_t>(m_cartMirror.size()); }

namespace {
// Hands the entry's id text to the caller's record, then counts it down.
void RemoveMyShopEntry(ItemList& list, ItemList::iterator it, ITEM_RECORD& item) {
    // On a miss the caller's record stays untouched, including its id text.
    if (it == list.end()) return;
    // The text is copied out before the countdown because the entry may be erased two lines
    // further on.
    item.itemIdText = it->itemIdText;
    it->count = ItemCountDifference(it->count, item.count);
    if (it->count <= 0) list.erase(it);
}
}  // namespace

void CClientData::AddMyShopItem(const ITEM_RECORD& item) { MergeItem(m_myShop, ItemKey::kIndex, item); }
void CClientData::RemoveMyShopItem(ITEM_RECORD& item) {
    RemoveMyShopEntry(m_myShop, FindItemByIndex(m_myShop, item.index), item);
}
// Matches by item id where RemoveMyShopItem matches by index. Both take the record by non-const
// reference because its id text is written back.
void CClientData::RemoveMyShopItemById(ITEM_RECORD& item) {
    RemoveMyShopEntry(m_myShop, FindItem(m_myShop, ItemKey::kItemId, item), item);
}
void CClientData::ClearMyShopItems() { m_myShop.clear(); }
ITEM_RECORD CClientData::GetMyShopItemByIndex(int32_t index) const {
    return ItemCopy(m_myShop, FindItemByIndex(m_myShop, index));
}
ITEM_RECORD CClientData::GetMyShopItemById(int32_t itemId) const {
    return ItemCopy(m_myShop, FindItemByItemId(m_myShop, itemId));
}
ITEM_RECORD CClientData::GetMyShopItemAt(int32_t position) const { return ItemAt(m_myShop, position); }
int32_t CClientData::GetMyShopItemCount() const { return static_cast<int32_t>(m_myShop.size()); }

void CClientData::AddMerchantBuyItem(const ITEM_RECORD& item) { MergeItem(m_shopSelection, ItemKey::kIndex, item); }
void CClientData::RemoveMerchantBuyItem(const ITEM_RECORD& item) {
    CountDownItem(m_shopSelection, ItemKey::kIndex, item);
}
void CClientData::ClearMerchantBuyItems() { m_shopSelection.clear(); }
ITEM_RECORD CClientData::GetMerchantBuyItemByIndex(int32_t index) const {
    return ItemCopy(m_shopSelection, FindItemByIndex(m_shopSelection, index));
}
ITEM_RECORD CClientData::FindMerchantBuyItem(const std::string& idText) const {
    return ItemCopy(m_shopSelection, FindItemByIdText(m_shopSelection, idText));
}
ITEM_RECORD CClientData::GetMerchantBuyItemAt(int32_t position) const { return ItemAt(m_shopSelection, position); }
int32_t CClientData::GetMerchantBuyItemAmount(const std::string& idText) const {
    auto it = FindItemByIdText(m_shopSelection, idText);
    return it == m_shopSelection.end() ? 0 : it->count;
}
int32_t CClientData::GetMerchantBuyItemAmountByIndex(int32_t index) const {
    return ItemAmountByIndex(m_shopSelection, index);
}
int32_t CClientData::GetMerchantBuyItemCount() const { return static_cast<int32_t>(m_shopSelection.size()); }

int64_t CClientData::GetMerchantBuyTotalPrice() const {
    int64_t total = 0;
    // The price is widened before the multiplication so that the product itself is computed in 64
    // bits: 2,000,000,000 times 3 gives 6,000,000,000, which does not fit in 32 bits.
    for (const ITEM_RECORD& e : m_shopSelection) total += static_cast<int64_t>(e.price) * e.count;
    return total;
}

// Replaces the earlier snapshot completely. The copy is independent, so later changes to the
// selection do not show in GetMerchantBuySnapshotItem.
void CClientData::SnapshotMerchantBuyItems() {
    m_shopSelectionCopy.clear();
    m_shopSelectionCopy.insert(m_shopSelectionCopy.end(), m_shopSelection.begin(), m_shopSelection.end());
}

ITEM_RECORD CClientData::GetMerchantBuySnapshotItem(int32_t index) const {
    return ItemCopy(m_shopSelectionCopy, FindItemByIndex(m_shopSelectionCopy, index));
}

// The snapshot is not cleared here, so its items can still be looked up after the selection and
// the browsed shop are gone.
void CClientData::ClearMerchantShopLists() {
    m_shopSelection.clear();
    m_browsedShop.clear();
}

bool CClientData::AddShopMakeItem(const ITEM_RECORD& item, bool newOnly, int32_t notify) {
    auto it = FindItemByIndex(m_shopMakeList, item.index);
    if (it != m_shopMakeList.end()) {
        // With newOnly an index already listed is refused, leaving count and window as they were.
        // Without it the amount is merged, and the result is false as well, so false does not mean
        // that nothing changed.
        if (newOnly) return false;
        it->count = ItemCountSum(it->count, item.count);
        if (notify == 1) RefreshClientWindow(CDWND_SHOP_MAKE);
        return false;
    }
    m_shopMakeList.push_back(item);
    // For a new entry newOnly also selects which of the two windows is refreshed.
    if (notify == 1) RefreshClientWindow(newOnly ? CDWND_SHOP_MAKE_2 : CDWND_SHOP_MAKE);
    return true;
}

bool CClientData::RemoveShopMakeItem(const ITEM_RECORD& item, bool whole) {
    // The position counts from 1 and moves along with the iterator, so removing the third entry
    // reports 3 to the window.
    int32_t position = 1;
    for (auto it = m_shopMakeList.begin(); it != m_shopMakeList.end(); ++it, ++position) {
        if (it->index != item.index) continue;
        if (whole) {
            // Erasing invalidates the iterator, so the function must return from this branch and
            // not go on to the loop's increment.
            m_shopMakeList.erase(it);
            RefreshClientWindow(CDWND_SHOP_MAKE_2);
            return true;
        }
        it->count = ItemCountDifference(it->count, item.count);
        if (it->count < 1) {
            m_shopMakeList.erase(it);
            // The position is passed only when the countdown used the entry up; a partial removal
            // refreshes the window without it.
            RefreshClientWindow(CDWND_SHOP_MAKE, position);
        } else {
            RefreshClientWindow(CDWND_SHOP_MAKE);
        }
        return true;
    }
    // Reached when the index is not listed; the window is still refreshed, but the result is
    // false.
    RefreshClientWindow(whole ? CDWND_SHOP_MAKE_2 : CDWND_SHOP_MAKE);
    return false;
}

void CClientData::ClearShopMakeList() { m_shopMakeList.clear(); }
ITEM_RECORD CClientData::GetShopMakeItemByIndex(int32_t index) const {
    return ItemCopy(m_shopMakeList, FindItemByIndex(m_shopMakeList, index));
}
ITEM_RECORD CClientData::GetShopMakeItemAt(int32_t position) const { return ItemAt(m_shopMakeList, position); }
int32_t CClientData::GetShopMakeItemAmount(int32_t index) const { return ItemAmountByIndex(m_shopMakeList, index); }
int32_t CClientData::GetShopMakeItemCount() const { return static_cast<int32_t>(m_shopMakeList.size()); }

// ---- Cash shop ----

ITEM_RECORD* CClientData::FindCashShopItem(int32_t tab, int32_t itemId) {
    // The tab is used directly as an array index, so it has to be checked before the loop.
    if (tab < 0 || tab >= kCashShopTabs) return nullptr;
    for (ITEM_RECORD& e : m_cashShopTabs[tab]) {
        // The pointer leads into the tab's own list, so the caller can change the entry in place.
        // It must not be kept across a clearing of that tab.
        if (DecimalTextToInt(e.itemIdText.c_str()) == itemId) return &e;
    }
    return nullptr;
}

ITEM_RECORD CClientData::GetCashShopItemAt(int32_t tab, int32_t position) const {
    // An invalid tab gives a default record, and GetCashShopItemCount gives 0 for it, so a loop
    // over the count makes no pass.
    if (tab < 0 || tab >= kCashShopTabs) return ITEM_RECORD{};
    return ItemAt(m_cashShopTabs[tab], position);
}

int32_t CClientData::GetCashShopItemCount(int32_t tab) const {
    if (tab < 0 || tab >= kCashShopTabs) return 0;
    return static_cast<int32_t>(m_cashShopTabs[tab].size());
}

void CClientData::ClearCashShopTabList(int32_t tab) {
    if (tab >= 0 && tab < kCashShopTabs) m_cashShopTabs[tab].clear();
}

void CClientData::ClearCashShopTabLists() {
    for (auto& tab : m_cashShopTabs) tab.clear();
}

// ---- Exchange ----

void CClientData::ReturnExchangeItems() { ClearExchangeOffer(); }
// Both return calls do the same thing: they reset the player's own offer. Neither writes to the
// inventory.
void CClientData::ReturnExchangeItems2() { ClearExchangeOffer(); }

void CClientData::ClearExchangeOffer() {
    m_myExchangeDude = 0;
    // Only the count is zeroed and the other fields keep their old values, so a slot counts as
    // empty by its count and not by its id.
    for (ITEM_RECORD& slot : m_myExchangeItems) slot.count = 0;
}

void CClientData::ClearPartnerExchangeOffer() {
    m_otherExchangeDude = 0;
    for (ITEM_RECORD& slot : m_otherExchangeItems) slot.count = 0;
}

ITEM_RECORD CClientData::GetExchangeItem(int32_t slot) const {
    // Slots run from 0 to kEquipTableSize - 1; anything else gives a default record. A valid slot
    // may still hold an emptied offer, so callers should look at the count.
    if (slot < 0 || slot >= kEquipTableSize) return ITEM_RECORD{};
    return m_myExchangeItems[slot];
}

ITEM_RECORD CClientData::GetPartnerExchangeItem(int32_t slot) const {
    if (slot < 0 || slot >= kEquipTableSize) return ITEM_RECORD{};
    return m_otherExchangeItems[slot];
}

// ---- Display ----

uint32_t CClientData::GetItemNameColor(const ITEM_RECORD& item) {
    // This test comes first, so an unidentified item never shows its card colour.
    if (item.isIdentified == 0) return 0xffaaaaaa;
    // Zero from GetNameColor means there is no card colour, and the choice falls through to the
    // kind.
    if (const uint32_t cardColour = item.GetNameColor(); cardColour != 0) return cardColour;
    // Only the low 16 bits of kindValue are compared, so 0x10002 is treated like 2.
    return static_cast<uint16_t>(item.kindValue) == 2 ? 0xffffff00 : 0xffffffff;
}
