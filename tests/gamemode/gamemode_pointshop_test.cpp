// The NPC sell list's favourite protection, the point and stock-limited
// shops and the cash shop's sale notices on the handler bench.
#include <string>
#include <vector>

#include "app/logincashcategory.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "item_bench.h"
#include "platform/registry.h"
#include "support/stored_cash_category.h"
#include "support/temp_dir.h"

namespace itemtest {
namespace {

using testsupport::StoredCashCategory;

// A stock-limited shop line (34 bytes).
Bytes StockLine(uint32_t itemId, int32_t count, uint16_t index) {
    // The widths add up as 4+1+4+4+2+1+16+2, which puts the count at offset 9 and the index in the
    // last two bytes. A field of another width would shift the lines after it in a list.
    return ByteWriter().U32(itemId).U8(0).U32(100).I32(count).U16(55).U8(0).Zeros(16).U16(index).Take();
}

class PointShop : public ItemBench {
protected:
    // Keeps the order of the calls and pairs each message with its first argument. The calls pile
    // up over a test, so clear windows_.calls before reading what a later packet sent.
    std::vector<std::pair<int32_t, intptr_t>> MessagesTo(int32_t id) {
        std::vector<std::pair<int32_t, intptr_t>> out;
        for (const auto& c : windows_.calls)
            if (c.id == id) out.emplace_back(c.message, c.a);
        return out;
    }
};

TEST_F(PointShop, FavouritesStayOutOfTheSellListWhileProtected) {
    Feed({Gained(3, 5, 501, 0, 0), Gained(4, 1, 1104, 4, 0)});
    ITEM_RECORD blade = *Inventory(4);
    // The record is a copy, so the mark reaches the inventory through SetInventoryItem below.
    blade.isFavorite = 1;
    data_->SetInventoryItem(blade, false);
    ByteWriter prices;
    // Prices for the indexes 3, 4 and 9. Nothing was gained at 9, so that line drops out either
    // way: protection leaves index 3 alone, and without it 3 and 4 are listed.
    prices.I16(3).I32(10).I32(10).I16(4).I32(700).I32(700).I16(9).I32(1).I32(1);
    const Bytes sellList = testsupport::VarPacket(0x00C7, prices.Take());
    data_->m_favoriteProtection = 1;
    Feed(sellList);
    EXPECT_EQ(data_->GetShopItemCount(), 1);
    data_->m_favoriteProtection = 0;
    Feed(sellList);
    EXPECT_EQ(data_->GetShopItemCount(), 2);
}

TEST_F(PointShop, StockLinesOfCountZeroAreLeftOutAndTheResultWindowGrows) {
    Feed(List(0x0AA9, {StockLine(501, 4, 1), StockLine(502, 0, 2), StockLine(503, 9, 3)}));
    ASSERT_EQ(data_->GetShopItemCount(), 2);
    EXPECT_EQ(data_->GetShopItemAt(1).GetItemId(), 503);
    EXPECT_EQ(data_->GetShopItemAt(1).value2, 5);
    auto result = [](int n) {
        ByteWriter body;
        body.U8(1);
        // Each line takes 4+2+4+1+16+2 = 29 bytes. The byte before them is 1 for two and for three
        // lines alike, so it is no line count.
        for (int i = 0; i < n; ++i) body.U32(501).I16(1).U32(100).U8(0).Zeros(16).U16(1);
        return testsupport::VarPacket(0x0AAB, body.Take());
    };
    Feed(result(2));
    EXPECT_EQ(MessagesTo(256).front(), (std::pair<int32_t, intptr_t>{36, 120}));
    // Without this, front() below would still find the height sent for two lines.
    windows_.calls.clear();
    Feed(result(3));
    // One line past two takes the value from 120 to 216, a step of 96.
    EXPECT_EQ(MessagesTo(256).front(), (std::pair<int32_t, intptr_t>{36, 216})) << "a row for every line past two";
}

TEST_F(PointShop, PointShopListAndResult) {
    ByteWriter head;
    head.U32(500).U32(20);
    ByteWriter record;
    record.U32(300).U32(270).U8(0).U32(12001);
    Feed(List(0x0287, {record.Take()}, head.Take()));
    EXPECT_EQ(data_->m_cashPoints, 500);
    EXPECT_EQ(data_->GetShopItemCount(), 1);
    EXPECT_EQ(mode_.m_interactionBlock, 1);  // held in the shop as by an NPC's
    EXPECT_EQ(MessagesTo(22), (std::vector<std::pair<int32_t, intptr_t>>{{36, 0}, {23, 0}}));
    // The first number is the new balance and the last the result: 0 takes over the 200, while the
    // 4 sent below shows another text and its balance of 1 is ignored.
    Feed(ByteWriter().U16(0x0289).U32(200).U32(20).U16(0).Take());
    EXPECT_EQ(data_->m_cashPoints, 200);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(54));
    Feed(ByteWriter().U16(0x0289).U32(1).U32(1).U16(4).Take());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(1229));
    EXPECT_EQ(data_->m_cashPoints, 200);
}

TEST_F(PointShop, ASaleMarksTheItemAndStoresTheSaleTabWhileTheShopIsClosed) {
    TempDir registryDir;
    // Declared after the directory, so it is destroyed first, while the folder of its file still
    // exists.
    platform::ScopedRegistryFile registry{registryDir.Path() / "registry.json"};
    ITEM_RECORD offer;
    offer.SetItemId(12001);
    offer.count = 1;
    data_->m_cashShopTabs[8].push_back(offer);
    Feed(ByteWriter().U16(0x09B2).U32(12001).U32(60).Take());
    const ITEM_RECORD* marked = data_->FindCashShopItem(8, 12001);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->count, -1);
    EXPECT_EQ(marked->builderValue, 8);
    EXPECT_EQ(StoredCashCategory(), 8);
    // An item not in the sale tab changes nothing, still stores the tab.
    SetCashShopCategory(0);
    // The category was set back to 0 just before, so the 8 read next must have been stored by this
    // packet and not left over from the first one.
    Feed(ByteWriter().U16(0x09B2).U32(777).U32(60).Take());
    EXPECT_EQ(StoredCashCategory(), 8);
    Feed(ByteWriter().U16(0x09B3).U32(12001).Take());
    EXPECT_EQ(data_->FindCashShopItem(8, 12001)->builderValue, 0xFFFF);
}

}  // namespace
}  // namespace itemtest
