// The client data's item lists: merging, counting down, getters by key and
// position, the windows told, the exchange slots and the name colours.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "clientdata/clientdata.h"
#include "clientdata/priceditementry.h"
#include "contents/replay/replaymgr.h"
#include "clientwindows_fixture.h"

namespace {

// Builds an identified record. The id is stored as the given text, not converted through a number,
// so a test can also pass an empty one.
ITEM_RECORD ListItem(int32_t index, int32_t count, const char* id = "501") {
    ITEM_RECORD item;
    item.index = index;
    item.count = count;
    item.itemIdText = id;
    item.isIdentified = 1;
    return item;
}

// Adds nothing to the window fixture and only gives these tests a suite name of their own.
class ItemListsTest : public ClientDataWindowsTest {};

}  // namespace

TEST_F(ItemListsTest, InventoryMergesByIndexCountsDownAndRefreshesTheItemWindows) {
    // Both windows have to be open for the messages to be compared below. The two adds together
    // tell each of them once, window 8 before window 159.
    windows.Open(8);
    windows.Open(159);
    ITEM_RECORD stack = ListItem(5, 3);
    // The result says whether a new entry was made: true for the first add, false for the second,
    // which only grows the stack from 3 to 6.
    EXPECT_TRUE(data().AddInventoryItem(stack, false));
    stack.isNew = 1;
    EXPECT_FALSE(data().AddInventoryItem(stack, true));
    ASSERT_EQ(data().GetInventoryItemCount(), 1);
    EXPECT_EQ(data().GetInventoryItemByIndex(5).count, 6);
    EXPECT_EQ(data().GetInventoryItemByIndex(5).isNew, 1);  // follows the grown stack
    EXPECT_EQ(windows.messages, (std::vector<RecordedWindowMsg>{{8, 23, 0}, {159, 23, 0}}));

    data().RemoveInventoryItem(5, 2);
    EXPECT_EQ(data().GetInventoryItemByIndex(5).count, 4);
    data().RemoveInventoryItem(5, 4);  // equal to the count: gone
    EXPECT_EQ(data().GetInventoryItemCount(), 0);
    data().AddInventoryItem(ListItem(6, 1), false);
    data().RemoveInventoryItem(6, 9);  // larger: gone as well
    EXPECT_EQ(data().GetInventoryItemCount(), 0);
    data().RemoveInventoryItem(77, 1);  // absent: ignored
    // The list is empty here, so a position outside it gives a blank record.
    EXPECT_EQ(data().GetInventoryItemAt(0).itemIdText, "");
}

TEST_F(ItemListsTest, InventoryLooksUpByItemIdAndSplitsEquipmentFromTheRest) {
    ITEM_RECORD unidentified = ListItem(2, 1, "1201");
    unidentified.isIdentified = 0;
    data().AddInventoryItem(unidentified, false);
    data().AddInventoryItem(ListItem(3, 1, "1201"), false);
    // With false the first entry of that id is taken, identified or not; with true the
    // unidentified one at index 2 is passed over and index 3 is found.
    EXPECT_EQ(data().FindInventoryItemByItemId(1201, false).index, 2);
    EXPECT_EQ(data().FindInventoryItemByItemId(1201, true).index, 3);
    EXPECT_EQ(data().FindInventoryIndexByItemId(1201), 2);
    // A missing id gives 0xffff and not -1, so callers have to compare with that value.
    EXPECT_EQ(data().FindInventoryIndexByItemId(999), 0xffff);
    EXPECT_EQ(data().GetInventoryIndexesByItemId(1201, false), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(data().GetInventoryIndexesByItemId(1201, true), (std::vector<int32_t>{3}));

    // Removes the two 1201 entries so that the list of kept types holds only what the loop adds.
    data().ClearInventory();
    for (int32_t type : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16}) {
        // The type goes into the index to keep the indexes apart; with equal ones the items would
        // merge into a single stack.
        ITEM_RECORD item = ListItem(100 + type, 1);
        item.type = type;
        data().AddInventoryItem(item, false);
    }
    data().RemoveNonEquipmentItems();
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < data().GetInventoryItemCount(); ++i) kept.push_back(data().GetInventoryItemAt(i).type);
    // The kept entries stay in the order in which they were added. Types 0, 3, 6, 7, 10 and 16 are
    // gone.
    EXPECT_EQ(kept, (std::vector<int32_t>{4, 5, 8, 9, 11, 15}));
    // This uses the same split from the other side, so after both calls nothing is left.
    data().RemoveEquipmentItems();
    EXPECT_EQ(data().GetInventoryItemCount(), 0);
}

TEST_F(ItemListsTest, AnUnlimitedShopEntryStaysUnlimitedExceptForTheSecondRemoval) {
    // A count of -1 stands for unlimited. Adding 4 to it must not give 3, and the two removals
    // that follow must not count it down.
    data().AddShopItem(ListItem(1, -1));
    data().AddShopItem(ListItem(1, 4));
    EXPECT_EQ(data().GetShopItemAmount(1), -1);
    data().RemoveShopItemByIndex(ListItem(1, 2));
    EXPECT_EQ(data().GetShopItemAmount(1), -1);
    // Matches by the id 501, although the index 9 belongs to no entry.
    data().RemoveShopItemById(ListItem(9, 2, "501"));
    EXPECT_EQ(data().GetShopItemAmount(1), -1);
    data().RemoveShopItemByIndex2(ListItem(1, 2));  // -1 - 2 erases it
    EXPECT_EQ(data().GetShopItemCount(), 0);

    PRICED_ITEM_ENTRY entry;
    entry.index = 7;
    entry.price = 100;
    std::strcpy(entry.itemIdText, "0512");
    data().AddShopEntry(entry, 3, 40);
    const ITEM_RECORD shop = data().GetShopItemAt(0);
    EXPECT_EQ(shop.itemIdText, "512");  // stored again as a number
    EXPECT_EQ(shop.matchByIndex, 1);
    // Only the index of the key record counts: its id is 501, while the entry's is 512.
    EXPECT_EQ(data().GetShopItemSecondPriceByIndex(ListItem(7, 0)), 40);

    data().AddShopEntryFromInventory(entry, true);  // no inventory entry 7: nothing
    EXPECT_EQ(data().GetShopItemCount(), 1);
    data().AddInventoryItem(ListItem(7, 9, "512"), false);
    // The count of 9 comes from the inventory and the price of 100 from the entry. The shop
    // already has an entry with index 7 and id 512, yet a second one is added behind it and not
    // merged.
    data().AddShopEntryFromInventory(entry, true);
    EXPECT_EQ(data().GetShopItemAt(1).count, 9);
    EXPECT_EQ(data().GetShopItemAt(1).price, 100);
}

TEST_F(ItemListsTest, PurchaseListKeysAndTotals) {
    // The purchase totals look up the second price in the shop list, so the shop needs this entry
    // with 300 first.
    data().AddShopEntry([] {
        PRICED_ITEM_ENTRY e;
        e.index = 4;
        std::strcpy(e.itemIdText, "601");
        return e;
    }(), 1, 300);
    ITEM_RECORD bought = ListItem(4, 2, "601");
    bought.price = 50;
    data().AddPurchaseItem(bought);
    data().AddPurchaseItem(bought);
    EXPECT_EQ(data().GetPurchaseItemCount(), 1);
    EXPECT_EQ(data().GetPurchaseItemAmount("601"), 4);
    // Two adds of 2 merge to 4, so the totals are 4 * 50 = 200 and 4 * 300 = 1200. The record
    // bought itself never gets a second price.
    EXPECT_EQ(data().GetPurchaseTotalPrice(), 200);
    EXPECT_EQ(data().GetPurchaseTotalSecondPrice(), 1200);
    EXPECT_EQ(data().GetPurchaseTotalSecondPriceByIndex(), 1200);

    ITEM_RECORD byIndex = ListItem(4, 1, "999");
    byIndex.matchByIndex = 1;
    data().AddPurchaseItem2(byIndex);  // merges by index despite the other id
    EXPECT_EQ(data().GetPurchaseItemAmountByIndex(4), 5);
    // The count is now 4 + 1 = 5, so removing 5 erases the entry, again found by index under the
    // other id.
    byIndex.count = 5;
    data().RemovePurchaseItem2(byIndex);
    EXPECT_EQ(data().GetPurchaseItemCount(), 0);
}

TEST_F(ItemListsTest, SellingIsCappedByTheInventory) {
    data().AddSellItem(ListItem(3, 1));  // not in the inventory
    EXPECT_EQ(data().GetSellItemCount(), 0);
    data().AddInventoryItem(ListItem(3, 5), false);
    // Too large a count is refused as a whole and not cut down to the 5 held.
    data().AddSellItem(ListItem(3, 6));  // more than held
    EXPECT_EQ(data().GetSellItemCount(), 0);
    data().AddSellItem(ListItem(3, 4));
    // The limit applies to the sum: 4 + 2 is over 5 and changes nothing, while 4 + 1 below just
    // fits.
    data().AddSellItem(ListItem(3, 2));  // 6 in total: unchanged
    EXPECT_EQ(data().GetSellItemAmount(3), 4);
    data().AddSellItem(ListItem(3, 1));
    EXPECT_EQ(data().GetSellItemAmount(3), 5);
    EXPECT_TRUE(data().IsSellListAvailable());
    // Listing an item for sale does not reserve it. With 4 held and 5 listed the list no longer
    // holds, which shows only when IsSellListAvailable is asked again.
    data().RemoveInventoryItem(3, 1);
    EXPECT_FALSE(data().IsSellListAvailable());
    data().ClearNpcShopLists();
    EXPECT_EQ(data().GetSellItemCount(), 0);
}

TEST_F(ItemListsTest, StorageAndCartTellTheirWindowsAndClearThePendingMark) {
    windows.Open(33);
    windows.Open(40);
    EXPECT_TRUE(data().AddStorageItem(ListItem(1, 2), false));
    EXPECT_FALSE(data().AddStorageItem(ListItem(1, 2), true));
    data().MarkStorageItemPending(1);
    data().RemoveStorageItem(ListItem(1, 1));
    // The count is 2 + 2 - 1 = 3, and the removal has also put flag2 back to 0.
    EXPECT_EQ(data().GetStoreItemByIndex(1).count, 3);
    EXPECT_EQ(data().GetStoreItemByIndex(1).flag2, 0);

    EXPECT_TRUE(data().AddCartItem(ListItem(2, 1)));
    EXPECT_FALSE(data().RemoveCartItem(ListItem(9, 1)));
    EXPECT_TRUE(data().RemoveCartItem(ListItem(2, 1)));
    EXPECT_EQ(data().GetCartItemCount(), 0);
    // Three storage calls give two messages for window 33. Three cart calls give three for window
    // 40, although one of the removals found nothing.
    EXPECT_EQ(windows.messages, (std::vector<RecordedWindowMsg>{{33, 23, 0}, {33, 23, 0}, {40, 23, 0},
                                                                {40, 23, 0}, {40, 23, 0}}));
}

TEST_F(ItemListsTest, StorageTakesNothingWhileAReplayPlaysUnlessItShowsTheItemWindows) {
    // The flag is global, so it has to be reset at the end or later tests would store nothing. The
    // add still returns true, so its result does not tell that the item was dropped.
    ReplayPlaybackFlag = true;
    EXPECT_TRUE(data().AddStorageItem(ListItem(1, 2), false));
    EXPECT_EQ(data().GetStoreItemCount(), 0);
    ReplayPlaybackFlag = false;
}

TEST_F(ItemListsTest, VendingWindowsAreChosenBySelector) {
    struct Case {
        std::function<void()> act;
        RecordedWindowMsg told;
    };
    // All of the windows are open, so a message sent to the wrong one would be recorded and fail
    // the comparison.
    for (int32_t id : {42, 175, 179, 41, 174}) windows.Open(id);
    // The rows share the lists and run in this order, so they cannot be moved freely. The mirror
    // selector picks 42, 175 or 179 for 0, 1 or 2, and the flag of the shop calls picks 41 or 174.
    // The selectors choose only the window: item 6 is added with true and removed with false from
    // the same list.
    const Case cases[] = {
        {[&] { data().AddMirrorItem(ListItem(1, 2), 1, 1); }, {175, 23, 0}},
        {[&] { data().AddMirrorItem(ListItem(1, 2), 2, 1); }, {179, 23, 0}},
        {[&] { data().AddMirrorItem(ListItem(2, 1), 0, 1); }, {42, 23, 0}},
        {[&] { data().RemoveMirrorItem(ListItem(1, 1), 0, 1); }, {42, 23, 0}},
        {[&] { data().RemoveMirrorItem(ListItem(9, 1), 2, 1); }, {179, 23, 0}},
        {[&] { data().AddShopMakeItem(ListItem(5, 1), false, 1); }, {41, 23, 0}},
        {[&] { data().AddShopMakeItem(ListItem(6, 1), true, 1); }, {174, 23, 0}},
        {[&] { data().AddShopMakeItem(ListItem(5, 2), false, 1); }, {41, 23, 0}},
        {[&] { data().RemoveShopMakeItem(ListItem(6, 1), false); }, {41, 23, 2}},  // second entry erased
        {[&] { data().RemoveShopMakeItem(ListItem(5, 1), false); }, {41, 23, 0}},
        {[&] { data().RemoveShopMakeItem(ListItem(8, 1), true); }, {174, 23, 0}},   // absent still tells
    };
    for (const Case& c : cases) {
        windows.messages.clear();
        c.act();
        ASSERT_EQ(windows.messages.size(), 1u);
        EXPECT_EQ(windows.messages[0], c.told);
    }
    // Mirror item 1 was added twice with 2 under different selectors and lost 1, which leaves 3.
    // Shop item 5 went 1 + 2 - 1 = 2.
    EXPECT_EQ(data().GetMirrorItemAmount(1), 3);
    EXPECT_EQ(data().GetShopMakeItemAmount(5), 2);
    EXPECT_FALSE(data().AddShopMakeItem(ListItem(5, 7), true, 1));  // new only: unchanged
    EXPECT_EQ(data().GetShopMakeItemAmount(5), 2);
}

TEST_F(ItemListsTest, MirrorItemsMatchOnlyWhenEveryOptionIsEqual) {
    ITEM_RECORD item = ListItem(1, 1, "1201");
    item.optionCount = 4;
    for (int i = 0; i < 4; ++i) item.options[i] = {static_cast<uint16_t>(10 + i), 3, 0};
    data().AddMirrorItem(item, 0, 0);
    EXPECT_TRUE(data().FindMirrorItem(item).first);

    ITEM_RECORD other = item;
    // The value differs in the last option only, so a comparison that stops early would wrongly
    // find the item.
    other.options[3].value = 9;  // one option differs, three equal
    EXPECT_FALSE(data().FindMirrorItem(other).first);
    other = item;
    // Equal options are not enough either: one different card slot makes it another item.
    other.slot[2] = 4001;
    EXPECT_FALSE(data().FindMirrorItem(other).first);

    // Five options, all equal: such an item is never the same item.
    ITEM_RECORD full = ListItem(2, 1, "1202");
    full.optionCount = 5;
    for (int i = 0; i < 5; ++i) full.options[i] = {static_cast<uint16_t>(20 + i), 3, 0};
    data().AddMirrorItem(full, 0, 0);
    EXPECT_EQ(data().GetMirrorItemCount(), 2);
    EXPECT_FALSE(data().FindMirrorItem(full).first);

    data().AddCartItem(ListItem(7, 1));
    // The copy replaces the mirror list: its two entries go and only the cart's one remains.
    data().CopyCartToMirror();
    EXPECT_EQ(data().GetMirrorItemCount(), 1);
    EXPECT_EQ(data().GetMirrorItemAt(0).index, 7);
}

TEST_F(ItemListsTest, OwnShopAndSelectionLists) {
    data().AddMyShopItem(ListItem(3, 5, "909"));
    // The id is left empty on purpose: the removal finds the entry by index 3 and writes its id
    // back into the record passed in.
    ITEM_RECORD sold = ListItem(3, 2, "");
    data().RemoveMyShopItem(sold);
    EXPECT_EQ(sold.itemIdText, "909");
    EXPECT_EQ(data().GetMyShopItemById(909).count, 3);

    ITEM_RECORD a = ListItem(1, 2, "1");
    a.price = 1000000000;
    data().AddMerchantBuyItem(a);
    data().AddMerchantBuyItem(a);
    // Four pieces at 1000000000 each exceed what 32 bits can hold, so the total has to be summed
    // in 64 bits.
    EXPECT_EQ(data().GetMerchantBuyTotalPrice(), 4000000000LL);
    // The snapshot must be taken before the clear; it is a list of its own and still gives the
    // count of 4 afterwards.
    data().SnapshotMerchantBuyItems();
    data().ClearMerchantShopLists();
    EXPECT_EQ(data().GetMerchantBuyItemCount(), 0);
    EXPECT_EQ(data().GetMerchantBuySnapshotItem(1).count, 4);
}

TEST_F(ItemListsTest, CashShopTabsAndExchangeSlots) {
    data().m_cashShopTabs[9].push_back(ListItem(1, 1, "700"));
    EXPECT_NE(data().FindCashShopItem(9, 700), nullptr);
    EXPECT_EQ(data().FindCashShopItem(3, 700), nullptr);
    EXPECT_EQ(data().FindCashShopItem(10, 700), nullptr);
    EXPECT_TRUE(data().HasCashListItem(700));
    data().ClearCashShopTabLists();
    data().m_cashShopTabs[8].push_back(ListItem(1, 1, "700"));
    // An item in tab 8 alone does not count for HasCashListItem, while the same item in tab 9 did.
    // HasNoCashShopItems does see tab 8.
    EXPECT_FALSE(data().HasCashListItem(700));
    EXPECT_FALSE(data().HasNoCashShopItems());

    data().AddInventoryItem(ListItem(4, 10), false);
    // Putting 3 pieces into the exchange takes them out of the inventory at once, 10 - 3 = 7.
    EXPECT_TRUE(data().AddMyExchangeItem(ListItem(4, 3)));
    data().m_myExchangeDude = 500;
    data().ReturnExchangeItems();
    EXPECT_EQ(data().GetInventoryItemByIndex(4).count, 7);  // the inventory is not given back
    EXPECT_EQ(data().m_myExchangeDude, 0);
    EXPECT_EQ(data().GetExchangeItem(0).count, 0);
    // A slot number outside the exchange gives a blank record.
    EXPECT_EQ(data().GetExchangeItem(10).itemIdText, "");
}

TEST_F(ItemListsTest, NameColours) {
    ITEM_RECORD item = ListItem(1, 1);
    item.isIdentified = 0;
    item.slot[0] = 4001;
    // Being unidentified is decided first, so the card in slot 0 makes no difference here.
    EXPECT_EQ(CClientData::GetItemNameColor(item), 0xffaaaaaau);
    item.isIdentified = 1;
    item.slot[0] = 0;
    EXPECT_EQ(CClientData::GetItemNameColor(item), 0xffffffffu);
    item.kindValue = 2;
    EXPECT_EQ(CClientData::GetItemNameColor(item), 0xffffff00u);
}
