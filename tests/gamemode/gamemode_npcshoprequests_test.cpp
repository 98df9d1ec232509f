// The NPC shops' requests on the handler bench: the purchase and sell lists
// reach the listener byte for byte in each shop's form, a list past the
// request limit is not sent and stays, and every purchase or sale empties the
// lists so a second click sends nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "network/connection.h"
#include "support/handlerbench.h"
#include "support/loginservers.h"

namespace {

using testsupport::Bytes;

ITEM_RECORD Wanted(uint32_t itemId, int32_t count, int32_t index = 0) {
    ITEM_RECORD item;
    item.itemIdText = std::to_string(itemId);
    item.count = count;
    item.index = index;
    return item;
}

class NpcShopRequests : public testsupport::HandlerBench {
protected:
    // The packets of one id the listener read, once the para shop's closing
    // (two bytes none of the tests expects otherwise), sent after them, came.
    std::vector<Bytes> Sent(uint16_t id) {
        const size_t markers = Of(kMarker).size();
        mode_.SendMsg(292);
        testsupport::PollUntil(InstanceCTevConnection(), [&] { return Of(kMarker).size() > markers; });
        return Of(id);
    }
    std::vector<Bytes> Of(uint16_t id) {
        std::vector<Bytes> found;
        for (const Bytes& p : server_.Packets())
            if (p.size() >= 2 && (p[0] | p[1] << 8) == id) found.push_back(p);
        return found;
    }
    static constexpr uint16_t kMarker = 0x09D8;

    void Buy(std::initializer_list<ITEM_RECORD> items) {
        for (const ITEM_RECORD& item : items) data_->AddPurchaseItem(item);
    }
    void Own(int32_t index, uint32_t itemId, int32_t count) {
        ITEM_RECORD item = Wanted(itemId, count, index);
        item.isIdentified = 1;
        data_->m_inventory.push_back(item);
    }
};

TEST_F(NpcShopRequests, EachShopSendsItsListForm) {
    struct Case {
        const char* shop;
        int32_t message;
        intptr_t value;
        Bytes request;
    };
    // Two potions of 501 and one of 1201 (inventory index 7 in the indexed form).
    const std::vector<Case> cases = {
        {"NPC shop", 34, 0, {0xC8, 0x00, 16, 0, 2, 0, 0xF5, 0x01, 0, 0, 1, 0, 0xB1, 0x04, 0, 0}},
        {"special shop", 249, 0x01020304,
         {0x88, 0x02, 22, 0, 4, 3, 2, 1, 2, 0, 2, 0, 0xF5, 0x01, 0, 0, 1, 0, 0xB1, 0x04, 0, 0}},
        {"para shop", 262, 0, {0xD6, 0x09, 20, 0, 0xF5, 0x01, 0, 0, 2, 0, 0, 0, 0xB1, 0x04, 0, 0, 1, 0, 0, 0}},
        {"para shop by index", 263, 0,
         {0xAA, 0x0A, 24, 0, 0xF5, 0x01, 0, 0, 2, 0, 0, 0, 0, 0, 0xB1, 0x04, 0, 0, 1, 0, 0, 0, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop);
        Buy({Wanted(501, 2), Wanted(1201, 1, 7)});
        mode_.SendMsg(c.message, c.value);
        EXPECT_EQ(data_->GetPurchaseItemCount(), 0);
        const uint16_t id = static_cast<uint16_t>(c.request[0] | c.request[1] << 8);
        const std::vector<Bytes> sent = Sent(id);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.request);
        // A second click finds the lists empty: nothing more.
        mode_.SendMsg(c.message, c.value);
        EXPECT_EQ(Sent(id).size(), 1u);
    }
}

TEST_F(NpcShopRequests, SalesAndTheirForms) {
    Own(5, 501, 10);
    Own(6, 2301, 1);
    data_->AddSellItem(Wanted(501, 4, 5));
    data_->AddSellItem(Wanted(2301, 1, 6));
    mode_.SendMsg(35);
    EXPECT_EQ(Sent(0x00C9), (std::vector<Bytes>{{0xC9, 0x00, 12, 0, 5, 0, 4, 0, 6, 0, 1, 0}}));
    EXPECT_EQ(data_->GetSellItemCount(), 0);

    data_->AddSellItem(Wanted(501, 3, 5));
    mode_.SendMsg(266, 77);
    mode_.SendMsg(267, 78);
    const std::vector<Bytes> pointShop = Sent(0x07E4);
    ASSERT_EQ(pointShop.size(), 2u);
    EXPECT_EQ(pointShop[0], (Bytes{0xE4, 0x07, 16, 0, 77, 0, 0, 0, 1, 0, 0, 0, 5, 0, 3, 0}));
    EXPECT_EQ(pointShop[1], (Bytes{0xE4, 0x07, 12, 0, 78, 0, 0, 0, 0, 0, 0, 0}));
}

// 340 items fill 2044 bytes and go; 341 would need 2050: nothing is sent and
// the list stays. A locked input does not stop the purchase.
TEST_F(NpcShopRequests, TheRequestLimitAndTheLockedInput) {
    for (uint32_t i = 0; i < 341; ++i) data_->AddPurchaseItem(Wanted(1000 + i, 1));
    mode_.SendMsg(34);
    EXPECT_EQ(data_->GetPurchaseItemCount(), 341);
    EXPECT_TRUE(Sent(0x00C8).empty());

    data_->ClearNpcShopLists();
    for (uint32_t i = 0; i < 340; ++i) data_->AddPurchaseItem(Wanted(1000 + i, 1));
    mode_.SendMsg(34);
    const std::vector<Bytes> sent = Sent(0x00C8);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 2044u);
    EXPECT_EQ(data_->GetPurchaseItemCount(), 0);

    // A dead player's purchase stays home (the death handler locks the
    // input); the list is let go all the same.
    mode_.m_inputLocked = 1;
    Buy({Wanted(501, 1)});
    mode_.SendMsg(34);
    mode_.m_inputLocked = 0;
    EXPECT_EQ(data_->GetPurchaseItemCount(), 0);
    EXPECT_EQ(Sent(0x00C8).size(), 1u);
}

// An empty para shop list closes the shop's purchase window and ends the talk;
// a full one hides it and closes the item information.
TEST_F(NpcShopRequests, TheParaShopsWindows) {
    windows_.MakeWindow(255);
    windows_.MakeWindow(254);
    mode_.m_interactionBlock = 1;
    mode_.SendMsg(262);
    EXPECT_EQ(windows_.GetWindow(255), nullptr);
    EXPECT_EQ(windows_.GetWindow(254), nullptr);
    EXPECT_EQ(mode_.m_interactionBlock, 0);  // the talk ended

    UIWindow* purchase = windows_.MakeWindow(255);
    windows_.MakeWindow(12);
    Buy({Wanted(501, 1)});
    mode_.SendMsg(263);
    EXPECT_EQ(windows_.GetWindow(255), purchase);
    EXPECT_EQ(purchase->GetShow(), 0);
    EXPECT_EQ(windows_.GetWindow(12), nullptr);
    EXPECT_EQ(Sent(0x0AAA).size(), 1u);
}

// The buy-or-sell choice, the number input (only for an NPC in view) and the
// closing of the barter window.
TEST_F(NpcShopRequests, ChoiceNumberAndClosing) {
    mode_.SendMsg(37, 110010);
    mode_.SendMsg(38, 110010);
    EXPECT_EQ(Sent(0x00C5), (std::vector<Bytes>{{0xC5, 0x00, 0xBA, 0xAD, 0x01, 0x00, 1},
                                                 {0xC5, 0x00, 0xBA, 0xAD, 0x01, 0x00, 0}}));
    mode_.SendMsg(99, 110010, 5);
    EXPECT_TRUE(Sent(0x0143).empty());
    ASSERT_NE(StandPlayerCharacter(110011, 0), nullptr);
    mode_.SendMsg(99, 110011, 5);
    EXPECT_EQ(Sent(0x0143), (std::vector<Bytes>{{0x43, 0x01, 0xBB, 0xAD, 0x01, 0x00, 5, 0, 0, 0}}));
    mode_.SendMsg(309);
    EXPECT_EQ(Sent(0x0B12), (std::vector<Bytes>{{0x12, 0x0B}}));
}

}  // namespace
