// Equipment tables, location masks, equip and unequip reports, the costume
// and fourth tables and the mail attachments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/clientdata.h"
#include "clientwindows_fixture.h"

namespace {

// Builds a record that counts as occupied (count 1; empty slots have count 0) and is recognised
// later by its index. The mask goes into wornLocation only, so a test that needs wearLocation must
// set it itself.
ITEM_RECORD WornItem(int32_t index, uint32_t mask, const char* id = "1201") {
    ITEM_RECORD item;
    item.index = index;
    item.count = 1;
    item.itemIdText = id;
    item.isIdentified = 1;
    item.wornLocation = mask;
    return item;
}

// The inherited window recorder is a member, so it is installed before SetUp creates the client
// data and is removed only after TearDown has destroyed it.
class EquipmentTest : public ClientDataWindowsTest {};

}  // namespace

// Plain masks give their bit number, so 2 becomes position 1. Costume bits share the numbers of
// the ordinary positions: 3072 is 1024 + 2048 and gives 8 and 9. Unused places hold -1 and come
// first.
TEST(EquipMasks, MasksBecomeUpToThreePositionsLowestLast) {
    using P = CClientData::EquipPositions;
    EXPECT_EQ(CClientData::GetEquipPositions(0x8000), (P{-1, -1, 15}));
    EXPECT_EQ(CClientData::GetEquipPositions(0), (P{-1, -1, -1}));
    EXPECT_EQ(CClientData::GetEquipPositions(2), (P{-1, -1, 1}));
    EXPECT_EQ(CClientData::GetEquipPositions(3072), (P{-1, 9, 8}));
    EXPECT_EQ(CClientData::GetEquipPositions(0x200000), (P{-1, -1, 7}));
    EXPECT_EQ(CClientData::GetEquipPositions(0b1111), (P{2, 1, 0}));  // the fourth bit is dropped
    // 7168 is 1024 + 2048 + 4096, and 769 is 256 + 512 + 1, the bits of positions 8, 9 and 0. A
    // bit with no costume meaning, such as 1 << 30, passes through unchanged.
    EXPECT_EQ(CClientData::MapCostumeMask(7168), 769u);
    EXPECT_EQ(CClientData::MapCostumeMask(1 << 30), 1u << 30);
    EXPECT_TRUE(CClientData::IsEquip2Location(0x4000));
    EXPECT_FALSE(CClientData::IsEquip2Location(0x8000));
}

TEST_F(EquipmentTest, AmmunitionFillsNoTableAndTheFirstSwapTableKeepsItsIndex) {
    ITEM_RECORD arrows = WornItem(12, 0x8000);
    data().SetEquipItem(arrows);
    data().SetSpecialEquipItem(arrows);
    data().SetSwapEquipItem2(arrows);
    data().SetSwapEquipItem(arrows);
    for (int32_t p = 0; p < 10; ++p) {
        EXPECT_EQ(data().GetEquipItem(p).count, 0);
        EXPECT_EQ(data().GetSpecialEquipItem(p).count, 0);
        EXPECT_EQ(data().GetSwapEquipItem2(p).count, 0);
        EXPECT_EQ(data().GetSwapEquipItem(p).count, 0);
    }
    EXPECT_EQ(data().m_swapAmmoIndex, 12);
    EXPECT_EQ(data().GetEquipItem(15).index, 0);  // no worn ammunition
    // The first swap table stored just index 12 for the ammunition, so the record must be in the
    // inventory for position 15 to be read back through that index.
    data().AddInventoryItem(arrows, false);
    EXPECT_EQ(data().GetSwapEquipItem(15).index, 12);
    EXPECT_EQ(data().GetSpecialEquipItem(15).index, 0);
}

TEST_F(EquipmentTest, ATwoPositionCostumeIsCountedOnceAndFourBitsFillTheThreeLowest) {
    data().SetEquipItem2(WornItem(4, 3072));
    EXPECT_EQ(data().GetEquipItem2(8).index, 4);
    EXPECT_EQ(data().GetEquipItem2(9).index, 4);
    EXPECT_EQ(data().GetEquipItem2(9).count, 1);
    // Both positions hold a full copy with count 1, so counting occupied slots would give 2; the
    // shared index 4 makes it one item.
    EXPECT_EQ(data().CountEquipItems2(), 1);
    EXPECT_EQ(data().GetEquipItem2(15).index, 0);

    data().SetEquipItem(WornItem(5, 0b1111));
    EXPECT_EQ(data().GetEquipItem(2).index, 5);
    EXPECT_EQ(data().GetEquipItem(3).index, 0);
    EXPECT_EQ(data().CountEquipItems(), 1);
}

TEST_F(EquipmentTest, SetEquipItem2CopiesTheWholeRecord) {
    ITEM_RECORD robe = WornItem(6, 8192);
    robe.expireTime = 77;
    robe.trailNumber1 = 5;
    robe.trailNumber2 = 6;
    robe.value2 = 9;
    data().SetEquipItem2(robe);
    data().SetEquipItem4(robe);
    // The braced list holds its own copies of both records, compared field by field so that a
    // setter copying only some fields would fail here. Mask 8192 leads to position 2 in both
    // tables.
    for (const ITEM_RECORD& copy : {data().GetEquipItem2(2), data().GetEquipItem4(2)}) {
        EXPECT_EQ(copy.expireTime, 77);
        EXPECT_EQ(copy.trailNumber1, 5);
        EXPECT_EQ(copy.trailNumber2, 6);
        EXPECT_EQ(copy.value2, 9);
    }
    data().ClearEquipItems4();
    EXPECT_EQ(data().GetEquipItem4(2).count, 0);
}

TEST_F(EquipmentTest, FindEquipItemForChoosesTheRecordByWearableMask) {
    data().SetEquipItem(WornItem(1, 2));                 // position 1
    data().SetEquipItem2(WornItem(2, 3072));             // costume 8 and 9
    struct Case {
        uint32_t wearable;
        int32_t expectedIndex;  // 0: null
    };
    // 34 is 2 + 32, positions 1 and 5, and finds record 1 at position 1. 6144 is 2048 + 4096,
    // costume positions 9 and 0, and finds record 2 at 9. Masks 128 and 1 lead to empty positions
    // and give null.
    for (const Case& c : {Case{2, 1}, Case{34, 1}, Case{128, 0}, Case{1024, 2}, Case{6144, 2}, Case{1, 0}}) {
        ITEM_RECORD candidate = WornItem(9, 0);
        candidate.wearLocation = c.wearable;
        const ITEM_RECORD* replaced = data().FindEquipItemFor(candidate);
        EXPECT_EQ(replaced ? replaced->index : 0, c.expectedIndex) << c.wearable;
    }
    // Position 1 is occupied by record 1, yet the answer is null because the candidate's own
    // wornLocation is already set.
    ITEM_RECORD wornElsewhere = WornItem(9, 2);
    wornElsewhere.wearLocation = 2;
    EXPECT_EQ(data().FindEquipItemFor(wornElsewhere), nullptr);

    data().AddInventoryItem(WornItem(20, 0, "1750"), false);
    data().SetAmmoItemIndex(20);
    // Ammunition is the exception: a candidate with 0x8000 in wornLocation still gets the current
    // ammunition, found in the inventory by its index, unless it is that very item.
    EXPECT_EQ(data().FindEquipItemFor(WornItem(21, 0x8000))->index, 20);
    EXPECT_EQ(data().FindEquipItemFor(WornItem(20, 0x8000)), nullptr);
}

TEST_F(EquipmentTest, FindOwnedItemLooksInTheInventoryThenTheWornRecords) {
    data().SetEquipItem(WornItem(3, 256 | 512));
    data().SetEquipItem2(WornItem(4, 1024));
    EXPECT_EQ(data().FindOwnedItem(0, 2).index, 0);
    EXPECT_EQ(data().FindOwnedItem(3, 768).index, 3);
    // Records 3 and 4 both sit at position 8, but in different tables; mask 1024 selects the
    // costume table, while 768 (256 + 512) selects the ordinary one.
    EXPECT_EQ(data().FindOwnedItem(4, 1024).index, 4);
    // No position of the mask holds the index: the empty record, not the
    // record looked at last.
    EXPECT_EQ(data().FindOwnedItem(99, 768).index, 0);
    // Once index 99 is in the inventory it is found there, although mask 768 still points at
    // positions held by record 3.
    data().AddInventoryItem(WornItem(99, 0), false);
    EXPECT_EQ(data().FindOwnedItem(99, 768).index, 99);
}

TEST_F(EquipmentTest, SwapSetsAndTheirIndexes) {
    // Index 0 means no item, so it must not match the empty slots.
    EXPECT_FALSE(data().IsSwapEquipItem(0));
    data().SetSwapEquipItem2(WornItem(8, 32));
    EXPECT_TRUE(data().IsSwapEquipItem(8));
    data().UnequipSwapItem2(WornItem(8, 32));
    EXPECT_FALSE(data().IsSwapEquipItem(8));

    data().AddInventoryItem(WornItem(12, 0, "1750"), false);
    data().SetSwapEquipItem(WornItem(12, 0x8000));
    data().UnequipSwapItem(WornItem(12, 0x8000));
    EXPECT_EQ(data().m_swapAmmoIndex, 0);
    // The log covers the whole test, so exactly one of the swap calls above writes a chat line.
    ASSERT_EQ(windows.chat.size(), 1u);
    EXPECT_EQ(windows.chat[0].colour, 255u);
    EXPECT_EQ(windows.chat[0].kind, 6);
}

TEST_F(EquipmentTest, EquipAndUnequipReportsMoveItemsBetweenInventoryAndTable) {
    windows.Open(50);
    data().AddInventoryItem(WornItem(7, 0), false);
    // Mask 34 is 2 + 32, so one report fills positions 1 and 5 and takes the single inventory
    // record away.
    ITEM_RECORD twoHanded = WornItem(7, 34);
    twoHanded.value1 = 1;
    EXPECT_TRUE(data().OnItemEquipped(twoHanded));
    EXPECT_EQ(data().GetEquipItem(1).index, 7);
    EXPECT_EQ(data().GetEquipItem(5).index, 7);
    EXPECT_EQ(data().GetEquipItem(5).count, 1);
    EXPECT_EQ(data().GetEquipItem(1).value1, 2);  // equip state 1 becomes 2
    EXPECT_EQ(data().GetInventoryItemCount(), 0);
    ASSERT_EQ(windows.chat.size(), 1u);
    EXPECT_EQ(windows.chat[0].colour, 0xc8ff00u);
    EXPECT_EQ(windows.messages.back(), (RecordedWindowMsg{50, 60, 0}));

    // The report carries only the mask and the index; the record itself comes from the table and
    // returns to the inventory with its worn mask cleared.
    EXPECT_TRUE(data().OnItemUnequipped(34, 7));
    EXPECT_EQ(data().GetEquipItem(1).count, 0);
    EXPECT_EQ(data().GetEquipItem(5).count, 0);
    EXPECT_EQ(data().GetInventoryItemByIndex(7).wornLocation, 0u);
    EXPECT_EQ(windows.chat.back().colour, 0x0000ffu);
}

TEST_F(EquipmentTest, UnequippingAmmunitionNoLongerHeldStillClearsIndexAndIcon) {
    // No inventory record has index 30, so there is no item to report in the chat, but the stored
    // index must still be reset.
    data().SetAmmoItemIndex(30);
    data().OnItemUnequipped(0x8000, 30);
    EXPECT_EQ(data().m_ammoIndex, 0);
    EXPECT_TRUE(windows.chat.empty());
}

TEST_F(EquipmentTest, TakingOffCostumes) {
    data().SetAmmoItemIndex(5);
    data().SetEquipItem2(WornItem(4, 1024));
    // The ammunition mask resets the ammunition index and must leave the costume at position 8
    // alone.
    data().TakeOffEquipItem2(0x8000);
    EXPECT_EQ(data().m_ammoIndex, 0);
    EXPECT_EQ(data().GetEquipItem2(8).index, 4);  // untouched
    data().TakeOffEquipItem2(0);                  // no positions: only refreshes
    EXPECT_EQ(data().GetEquipItem2(8).index, 4);
    data().TakeOffEquipItem2(1024);
    EXPECT_EQ(data().GetEquipItem2(8).count, 0);
    EXPECT_EQ(data().GetInventoryItemByIndex(4).index, 4);
}

TEST_F(EquipmentTest, MailAttachmentsMergeTakeBackAndRefuseASixthItem) {
    windows.Open(264);
    ITEM_RECORD potion = WornItem(3, 0, "501");
    potion.count = 3;
    data().AddMailAttachment(potion);
    potion.count = 5;
    // The same index adds to the existing attachment instead of taking a new slot: 3 + 5 = 8.
    // Taking back 2 then leaves 6 attached and puts 2 in the inventory.
    data().AddMailAttachment(potion);
    EXPECT_EQ(data().GetMailAttachment(0).count, 8);
    EXPECT_EQ(data().CountMailAttachments(), 1);

    data().TakeBackMailAttachment(3, 2);
    EXPECT_EQ(data().GetMailAttachment(0).count, 6);
    EXPECT_EQ(data().GetInventoryItemByIndex(3).count, 2);

    // Indexes 10 to 13 join the potion and fill the five slots, so index 20 has to be turned away
    // without replacing any of them.
    for (int32_t index = 10; index < 14; ++index) data().AddMailAttachment(WornItem(index, 0));
    data().AddMailAttachment(WornItem(20, 0));
    EXPECT_EQ(data().CountMailAttachments(), 5);
    for (int32_t slot = 0; slot < 5; ++slot) EXPECT_NE(data().GetMailAttachment(slot).index, 20);
    EXPECT_EQ(windows.messages.back(), (RecordedWindowMsg{264, 23, 0}));

    data().ClearMailAttachItems();
    EXPECT_EQ(data().CountMailAttachments(), 0);
}
