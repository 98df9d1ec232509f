// The NPC shop's packets on the handler bench: the wares and the items the
// NPC buys fill the client data's shop list (whole records only, unknown
// inventory indexes skipped), the shop's windows are made and told, and the
// answers show their chat lines and close the shop.
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "support/handlerbench.h"
#include "support/loginservers.h"

namespace {

using testsupport::Bytes;

class NpcShopList : public testsupport::HandlerBench {
protected:
    // The calls the recording window of an id was told, as (message, a, b).
    std::vector<std::vector<intptr_t>> CallsOf(int32_t id) const {
        std::vector<std::vector<intptr_t>> out;
        for (const testsupport::WindowCall& call : windows_.calls)
            if (call.id == id) out.push_back({call.message, call.a, call.b});
        return out;
    }
    void Own(int32_t index, uint32_t itemId, int32_t count) {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(static_cast<int32_t>(itemId));
        item.count = count;
        item.type = 0;
        item.isIdentified = 1;
        data_->m_inventory.push_back(item);
    }
};

TEST_F(NpcShopList, WaresFillTheShopListAndTheWindows) {
    ByteWriter body;
    body.U32(50).U32(45).U8(0).U32(501);    // a potion, cheaper for this player
    body.U32(900).U32(900).U8(4).U32(1101);  // a sword
    body.U32(1);                             // a cut record
    Feed(testsupport::VarPacket(0x00C6, body.Take()));
    ASSERT_EQ(data_->GetShopItemCount(), 2);
    const ITEM_RECORD potion = data_->GetShopItemAt(0);
    EXPECT_EQ(potion.GetItemId(), 501);
    EXPECT_EQ(potion.index, -1);
    EXPECT_EQ(potion.price, 50);
    EXPECT_EQ(potion.isIdentified, 1);
    EXPECT_EQ(data_->GetShopItemAt(1).type, 4);
    const std::vector<std::vector<intptr_t>> told = {{36, 0, 0}, {23, 0, 0}};
    EXPECT_EQ(CallsOf(22), told);
    EXPECT_EQ(CallsOf(23), told);

    // The answer to the purchase: the line, and the shop closes.
    windows_.chatLines.clear();
    Feed(ByteWriter().U16(0x00CA).U8(0).Take());
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(54)});
    EXPECT_EQ(windows_.GetWindow(22), nullptr);
    EXPECT_EQ(windows_.GetWindow(23), nullptr);
}

TEST_F(NpcShopList, TheItemsTheNpcBuys) {
    Own(3, 501, 5);
    Own(4, 2301, 1);
    windows_.MakeWindow(23);  // the purchase basket of a shop visited before
    Feed(ByteWriter().U16(0x00C4).U32(110010).Take());
    EXPECT_EQ(mode_.m_interactionBlock, 1);
    EXPECT_EQ(CallsOf(25), (std::vector<std::vector<intptr_t>>{{28, 110010, 0}}));
    EXPECT_EQ(windows_.GetWindow(23), nullptr);

    ByteWriter body;
    body.I16(4).I32(30).I32(27);
    body.I16(9).I32(10).I32(10);  // an index the inventory does not hold
    body.I16(3).I32(8).I32(7);
    Feed(testsupport::VarPacket(0x00C7, body.Take()));
    ASSERT_EQ(data_->GetShopItemCount(), 2);
    EXPECT_EQ(data_->GetShopItemAt(0).GetItemId(), 2301);
    EXPECT_EQ(data_->GetShopItemAt(0).index, 4);
    EXPECT_EQ(data_->GetShopItemAt(0).price, 30);
    EXPECT_EQ(data_->GetShopItemAt(1).GetItemId(), 501);
    EXPECT_EQ(data_->GetShopItemAt(1).count, 5);  // the inventory's record
    EXPECT_EQ(CallsOf(22), (std::vector<std::vector<intptr_t>>{{36, 1, 0}, {23, 0, 0}}));
    EXPECT_EQ(CallsOf(24), (std::vector<std::vector<intptr_t>>{{23, 0, 0}}));
}

// Each result's line and colour; results without a line still close the shop.
TEST_F(NpcShopList, ResultLines) {
    struct Case {
        uint16_t id;
        uint8_t result;
        int32_t msgId;  // 0: no line
        uint32_t colour;
    };
    for (const Case& c : {Case{0x00CA, 1, 55, 0x0000FF}, Case{0x00CA, 10, 2917, 0xFFFF00},
                          Case{0x00CA, 14, 3556, 0x0000FF}, Case{0x00CA, 5, 0, 0},
                          Case{0x00CB, 0, 54, 0xFFFF00}, Case{0x00CB, 1, 57, 0x0000FF}, Case{0x00CB, 2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.id << " result " << int{c.result});
        windows_.managerCalls.clear();
        windows_.chatLines.clear();
        windows_.MakeWindow(22);
        windows_.MakeWindow(23);
        data_->AddPurchaseItem([] {
            ITEM_RECORD item;
            item.itemIdText = "501";
            item.count = 1;
            return item;
        }());
        Feed(ByteWriter().U16(c.id).U8(c.result).Take());
        if (c.msgId == 0) {
            EXPECT_TRUE(windows_.chatLines.empty());
        } else {
            EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(c.msgId)});
            bool coloured = false;
            for (const testsupport::WindowCall& call : windows_.managerCalls)
                if (call.message == 1 && static_cast<uint32_t>(call.b) == c.colour) coloured = true;
            EXPECT_TRUE(coloured);
        }
        EXPECT_EQ(windows_.GetWindow(22), nullptr);
        EXPECT_EQ(windows_.GetWindow(23), nullptr);
        // Only the sale's answer empties the lists.
        EXPECT_EQ(data_->GetPurchaseItemCount(), c.id == 0x00CB ? 0 : 1);
        data_->ClearNpcShopLists();
    }
}

}  // namespace
