// Updates from packets and windows: pending marks, inventory replacement,
// buying-store lists, friends, named slots, use levels and window refreshes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/scriptlinks.h"
#include "clientdata/clientdata.h"
#include "clientwindows_fixture.h"

namespace {

// Builds the least a record needs here. Tests mostly vary index and count, and the item id is
// text, not a number.
ITEM_RECORD UpdateRecord(int32_t index, int32_t count, const char* id = "501") {
    ITEM_RECORD item;
    item.index = index;
    item.count = count;
    item.itemIdText = id;
    return item;
}

// Script links that answer a fixed "/loginout" switch.
class LoginOutSwitchLinks : public CScriptLinks {
public:
    // Any other command answers -1. The test changes value while the links are installed to turn
    // the notices off.
    int FindCmdOptionValue(const char* command) override { return std::string(command) == "/loginout" ? value : -1; }
    int value = 1;
};

class UpdatesTest : public ClientDataWindowsTest {};

}  // namespace

TEST_F(UpdatesTest, PendingAndNewMarks) {
    windows.Open(8);
    data().AddInventoryItem(UpdateRecord(1, 1), false);
    // The one message counted below comes from this mark. Adding with false as the second argument
    // sends none, and neither does taking the mark away.
    data().MarkInventoryItemPending(1);
    EXPECT_EQ(data().GetInventoryItemByIndex(1).flag2, 1);
    EXPECT_EQ(windows.messages.size(), 1u);
    data().UnmarkInventoryItemPending(1);
    data().UnmarkCartItemPending(9);  // absent: ignored
    EXPECT_EQ(data().GetInventoryItemByIndex(1).flag2, 0);
    EXPECT_EQ(windows.messages.size(), 1u);

    ITEM_RECORD fresh = UpdateRecord(2, 1);
    fresh.isNew = 1;
    data().AddInventoryItem(fresh, false);
    data().ClearNewItemMarks();
    EXPECT_EQ(data().GetInventoryItemByIndex(2).isNew, 0);
}

TEST_F(UpdatesTest, SetInventoryItemReplacesErasesOrAppends) {
    data().AddInventoryItem(UpdateRecord(1, 5), false);
    // The same index means the same slot: the record is replaced as a whole, which the changed
    // item id shows.
    data().SetInventoryItem(UpdateRecord(1, 2, "502"), false);
    EXPECT_EQ(data().GetInventoryItemByIndex(1).itemIdText, "502");
    // For an index already in the inventory, a count of 0 erases the record.
    data().SetInventoryItem(UpdateRecord(1, 0), false);
    EXPECT_EQ(data().GetInventoryItemCount(), 0);
    data().SetInventoryItem(UpdateRecord(4, 0), false);  // absent: appended whatever its count
    EXPECT_EQ(data().GetInventoryItemCount(), 1);
}

TEST_F(UpdatesTest, BuyingStoreListsKeepOfferedItemsOutsideTheSwapSet) {
    data().Tables().buyingStoreItems = {501, 502, 503};
    data().AddInventoryItem(UpdateRecord(1, 5, "501"), false);
    data().AddInventoryItem(UpdateRecord(2, 5, "502"), false);
    data().AddInventoryItem(UpdateRecord(3, 5, "503"), false);
    data().AddInventoryItem(UpdateRecord(4, 5, "999"), false);
    // Item 999 is not in the buying-store table, so three of the four inventory records are
    // listed.
    data().BuildBuyingStoreItemList();
    EXPECT_EQ(data().GetMirrorItemCount(), 3);

    // The offers are matched to the inventory by item id, not by index. This one has index 0, yet
    // it belongs to the inventory record with index 1. The refused offer also has index 1 but
    // another id, and must not touch that record.
    ITEM_RECORD offer = UpdateRecord(0, 1, "501");
    offer.price = 70;
    data().AddMerchantShopItem(offer);
    ITEM_RECORD refused = UpdateRecord(1, 1, "502");
    // A price of -1 keeps the item out of the sale list.
    refused.price = -1;
    data().AddMerchantShopItem(refused);
    ITEM_RECORD swapped = UpdateRecord(2, 1, "503");
    swapped.price = 10;
    data().AddMerchantShopItem(swapped);
    // This has the index and id of the third inventory record, which takes that record out of the
    // sale list although its offer has a valid price.
    ITEM_RECORD inSwap = UpdateRecord(3, 1, "503");
    inSwap.wornLocation = 16;
    data().SetSwapEquipItem2(inSwap);

    data().BuildBuyingStoreSaleList();
    ASSERT_EQ(data().GetMirrorItemCount(), 1);
    // The listed record keeps its inventory index and takes the price from the offer, which is
    // stored in secondAmount as well.
    EXPECT_EQ(data().GetMirrorItemAt(0).index, 1);
    EXPECT_EQ(data().GetMirrorItemAt(0).price, 70);
    EXPECT_EQ(data().GetMirrorItemAt(0).secondAmount, 70);
}

TEST_F(UpdatesTest, ExchangeOffersAndWindow) {
    windows.Open(31);
    data().AddInventoryItem(UpdateRecord(1, 10), false);
    EXPECT_TRUE(data().AddMyExchangeItem(UpdateRecord(1, 4)));
    EXPECT_TRUE(data().AddMyExchangeItem(UpdateRecord(1, 2)));
    // Offers of the same index are merged into one entry, 4 + 2 = 6, and each one is taken from
    // the inventory at once: 10 - 6 leaves 4.
    EXPECT_EQ(data().GetExchangeItem(0).count, 6);
    EXPECT_EQ(data().GetInventoryItemByIndex(1).count, 4);
    data().AddTheirExchangeItem(UpdateRecord(8, 1));
    data().SetExchangeState(300);
    EXPECT_EQ(data().GetPartnerExchangeItem(0).index, 8);
    EXPECT_EQ(data().m_otherExchangeDude, 300);
    // Two own offers, one offer of the partner and the state change add up to four messages.
    EXPECT_EQ(windows.messages.size(), 4u);
}

TEST_F(UpdatesTest, FriendNamesAndTheOnlineLineThroughTheFormatter) {
    windows.Open(34)->reportsChange = false;
    CPartyMemberInfo f;
    f.accountId = 3;
    f.charId = 30;
    f.charName = "Sela";
    data().AddFriend(f);
    data().SetFriendName(30, "Selana");
    EXPECT_EQ(data().GetFriendAt(0).charName, "Selana");

    LoginOutSwitchLinks links;
    SetScriptLinks(&links);
    // The state is the offline flag: 0 has the coming notice, any other
    // value the going one, and is kept as it stands.
    EXPECT_FALSE(data().SetFriendOnline(3, 31, 0));
    // The call before this one had the right account but an unknown character, and returned false.
    // It also wrote nothing, since a single chat line exists after both calls.
    EXPECT_TRUE(data().SetFriendOnline(3, 30, 0));
    EXPECT_EQ(data().GetFriendAt(0).offline, 0);
    ASSERT_EQ(windows.chat.size(), 1u);
    EXPECT_EQ(windows.chat[0].colour, 0xffff00u);
    EXPECT_EQ(windows.chat[0].text, FormatMsg(MsgStr(1041), "Selana"));
    data().SetFriendOnline(3, 30, 2);
    EXPECT_EQ(data().GetFriendAt(0).offline, 2);
    ASSERT_EQ(windows.chat.size(), 2u);
    EXPECT_EQ(windows.chat[1].text, FormatMsg(MsgStr(1042), "Selana"));
    links.value = 0;
    // With the switch at 0 no notice is written, so the number of chat lines stays at two.
    data().SetFriendOnline(3, 30, 0);
    EXPECT_EQ(windows.chat.size(), 2u);
    // The links object is local to this test, so the global pointer to it must be taken back
    // before the object goes out of scope.
    SetScriptLinks(nullptr);

    // An empty name removes the friend entirely.
    data().SetFriendName(30, "");
    EXPECT_EQ(data().GetFriendCount(), 0);
}

TEST_F(UpdatesTest, NamedSlotsAndUseLevels) {
    data().SetNamedSlot("Potion", 2);
    data().SetNamedSlot("Potion", 5);  // the old slot on the page becomes "nothing"
    EXPECT_STREQ(data().GetNamedSlotText(2), "nothing");
    EXPECT_STREQ(data().GetNamedSlotText(5), "Potion");
    // Setting an empty text frees the slot, which then reads "nothing" like one whose entry has
    // moved away.
    data().SetNamedSlot("", 5);
    EXPECT_STREQ(data().GetNamedSlotText(5), "nothing");

    // The tables are indexed by skill id less a base. With 45 entries from 8000 the last
    // homunculus id is 8044, and with 258 entries from 8200 the last mercenary id is 8457. The ids
    // tried here lie on the edge and just outside it: 7999, 8045 and 8458 must be ignored, not
    // written past the table.
    data().Tables().homunSkillUseLevels.assign(45, 0);
    data().Tables().mercSkillUseLevels.assign(258, 0);
    data().SetHomunSkillUseLevel(8044, 3);
    data().SetHomunSkillUseLevel(7999, 3);
    data().SetHomunSkillUseLevel(8045, 3);
    EXPECT_EQ(data().GetHomunSkillUseLevel(8044), 3);
    EXPECT_EQ(data().GetHomunSkillUseLevel(8045), 0);
    data().SetMercSkillUseLevel(8457, 2);
    EXPECT_EQ(data().GetMercSkillUseLevel(8457), 2);
    data().SetMercSkillUseLevel(8458, 2);

    data().m_monsterSnapOn_Skill = 5;
    data().UpdateSnapFlag(true);
    // Any non-zero skill setting is meant by on: the 5 comes out as 1, not as 5.
    EXPECT_EQ(data().m_monsterSnap, 1);
    data().UpdateSnapFlag(false);
    EXPECT_EQ(data().m_monsterSnap, 0);
}

TEST_F(UpdatesTest, WindowRefreshesReachOnlyOpenWindows) {
    RecordingClientWindow* marked = windows.Open(60);
    marked->reportsChange = true;
    windows.Open(33);
    windows.Open(175);
    data().UpdateAllWindows();
    EXPECT_EQ(marked->invalidates, 1);
    // The second call finds the wallpaper already marked, so the count stays at one.
    data().UpdateAllWindows();  // once until the wallpaper is drawn again
    EXPECT_EQ(marked->invalidates, 1);
    data().RefreshItemStoreWnd();
    data().RefreshMirrorWnd(1);
    data().RefreshMerchantItemWnd();  // cart window not open
    data().RefreshShopMakeWnd(true, 4);
    // Four refresh calls leave two messages, because a refresh whose window is closed sends
    // nothing. Comparing the whole list also shows that window 60 got no message and that none was
    // sent twice.
    EXPECT_EQ(windows.messages, (std::vector<RecordedWindowMsg>{{33, 23, 0}, {175, 23, 0}}));
}
