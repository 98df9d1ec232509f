// The barter markets through the real dispatcher: the map listener's offer
// lists fill the managers and refresh the market windows, the purchase lists
// go back as the listener reads them, an offer list keeps its whole offers,
// and an expanded list that does not hold together changes nothing.
#include <cstdint>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "network/connection.h"
#include "support/handlerbench.h"

namespace {

using testsupport::Bytes;

struct WireOffer {
    uint32_t item;
    int32_t amount;
    uint32_t currency;
    uint32_t price;
    int32_t weight;
    uint32_t index;
};

// The offers, the last `cutShort` bytes taken off, then `tail` more bytes.
Bytes BarterList(std::initializer_list<WireOffer> offers, size_t cutShort = 0, size_t tail = 0) {
    ByteWriter w;
    w.U16(0x0B0E).U16(static_cast<uint16_t>(4 + offers.size() * 25 - cutShort + tail));
    for (const WireOffer& o : offers) w.U32(o.item).U8(3).I32(o.amount).U32(o.currency).U32(o.price).I32(o.weight).U32(o.index);
    Bytes bytes = w.Take();
    bytes.resize(bytes.size() - cutShort + tail, 0xAA);
    return bytes;
}

// Two offers: one asks 2 x item 985 (refine 4 or more), the other nothing.
Bytes ExpandedList(int32_t count = 2) {
    ByteWriter w;
    w.U16(0x0B56).U16(0).I32(count);
    w.U32(13001).U16(5).I32(10).I32(35).I32(70).I32(1200).I32(1);
    w.U32(985).U16(4).I32(2).U16(3);
    w.U32(13002).U16(5).I32(-1).I32(0).I32(71).I32(80).I32(0);
    Bytes bytes = w.Take();
    bytes[2] = static_cast<uint8_t>(bytes.size());
    return bytes;
}

class BarterBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        barter_ = InstanceCBarterMarketItemMgr();
        expanded_ = InstanceCBarterMarketItem2Mgr();
        ASSERT_NE(barter_, nullptr);
        ASSERT_NE(expanded_, nullptr);
        // What the entry sent comes before a marker request.
        mode_.SendMsg(15);
        ASSERT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] {
            const std::vector<Bytes> all = server_.Packets();
            return !all.empty() && all.back() == Bytes{0xCE, 0x00};
        }));
        seen_ = server_.Packets().size();
    }
    // The requests the map listener read after `count` more arrived.
    std::vector<Bytes> Sent(size_t count) {
        bool arrived = false;
        std::vector<Bytes> fresh = testsupport::PacketsSince(InstanceCTevConnection(), server_, seen_, count, &arrived);
        EXPECT_TRUE(arrived);
        return fresh;
    }
    // How often the window got the refresh message.
    int Refreshes(int32_t window) const {
        int n = 0;
        for (const testsupport::WindowCall& call : windows_.calls) n += call.id == window && call.message == 23;
        return n;
    }

    CBarterMarketItemMgr* barter_ = nullptr;
    CExpandedBarterMarketItemMgr* expanded_ = nullptr;
    size_t seen_ = 0;
};

}  // namespace

TEST_F(BarterBench, AnOfferListFillsTheMarketAndThePurchaseGoesBackByteExact) {
    Feed(BarterList({{501, -1, 7001, 3, 25, 10}, {1101, 4, 7002, 2, 9, 11}}));
    ASSERT_EQ(barter_->GetMarketItems().size(), 2u);
    EXPECT_EQ(barter_->GetMarketWeight(10), 2);
    EXPECT_EQ(barter_->GetMarketWeight(11), 0);
    EXPECT_EQ(barter_->GetMarketCount(10), -1);
    EXPECT_EQ(Refreshes(kBarterMarketWnd), 1);
    EXPECT_EQ(Refreshes(kBarterPurchaseWnd), 1);

    // The player holds the first currency at inventory index 5 only.
    ITEM_RECORD currency;
    currency.index = 5;
    currency.itemIdText = "7001";
    currency.count = 40;
    currency.isIdentified = 1;
    data_->AddInventoryItem(currency, false);
    for (auto [index, n] : {std::pair{10, 4}, std::pair{11, 4}}) {
        CBarterItemInfo chosen;
        ASSERT_TRUE(barter_->FindMarketItem(index, chosen));
        chosen.count = n;
        barter_->MoveToPurchase(chosen);
    }
    // The second offer's last units went: the open market window rebuilds.
    EXPECT_EQ(Refreshes(kBarterMarketWnd), 2);
    mode_.SendMsg(308);
    const std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x0F, 0x0B, 32, 0,                                               //
                              0xF5, 0x01, 0, 0, 4, 0, 0, 0, 5, 0, 10, 0, 0, 0,                      //
                              0x4D, 0x04, 0, 0, 4, 0, 0, 0, 0xFF, 0xFF, 11, 0, 0, 0}));
}

TEST_F(BarterBench, AnExpandedListFillsTheMarketAndItsRequestsGoBack) {
    Feed(ExpandedList());
    ASSERT_EQ(expanded_->GetMarketItems().size(), 2u);
    EXPECT_EQ(expanded_->GetMarketWeight(70), 3.0f);
    EXPECT_EQ(expanded_->GetMarketCount(71), -1);
    EXPECT_EQ(Refreshes(kExpandedBarterMarketWnd), 1);
    EXPECT_EQ(Refreshes(kExpandedBarterPurchaseWnd), 1);
    CExpandedBarterItemInfo chosen;
    ASSERT_TRUE(expanded_->FindMarketItem(70, chosen));
    chosen.count = 3;
    expanded_->MoveToPurchase(chosen);
    ASSERT_EQ(expanded_->GetMaterialTotals().size(), 1u);
    EXPECT_EQ(expanded_->GetMaterialTotals()[0].amount, 6);
    EXPECT_EQ(expanded_->totalPrice, 3600);

    mode_.SendMsg(321);
    mode_.SendMsg(322);
    const std::vector<Bytes> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x57, 0x0B, 16, 0, 0xC9, 0x32, 0, 0, 70, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(sent[1], (Bytes{0x58, 0x0B}));
}

TEST_F(BarterBench, AnOfferListKeepsItsWholeOffersAndLeavesTheTail) {
    struct Case {
        const char* what;
        Bytes list;
        std::vector<int32_t> indexes;
    };
    const Case cases[] = {
        {"the second offer cut short", BarterList({{502, 1, 7001, 1, 0, 20}, {503, 1, 7001, 1, 0, 21}}, 3), {20}},
        {"three bytes after two offers", BarterList({{502, 1, 7001, 1, 0, 20}, {503, 1, 7001, 1, 0, 21}}, 0, 3),
         {20, 21}},
        {"a tail shorter than one offer", BarterList({}, 0, 24), {}},
    };
    for (const Case& c : cases) {
        Feed(BarterList({{501, 3, 7001, 3, 25, 10}}));
        const int marketRefreshes = Refreshes(kBarterMarketWnd);
        const int purchaseRefreshes = Refreshes(kBarterPurchaseWnd);
        Feed(c.list);
        std::vector<int32_t> indexes;
        for (const CBarterItemInfo& offer : barter_->GetMarketItems()) indexes.push_back(offer.marketIndex);
        EXPECT_EQ(indexes, c.indexes) << c.what;
        EXPECT_EQ(Refreshes(kBarterMarketWnd), marketRefreshes + 1) << c.what;
        EXPECT_EQ(Refreshes(kBarterPurchaseWnd), purchaseRefreshes + 1) << c.what;
    }
}

TEST_F(BarterBench, ListsThatDoNotHoldTogetherChangeNothing) {
    Feed(ExpandedList());
    const int expandedRefreshes = Refreshes(kExpandedBarterMarketWnd);
    Feed({ExpandedList(-1), ExpandedList(3), ExpandedList(0x7FFFFFFF)});
    EXPECT_EQ(expanded_->GetMarketItems().size(), 2u);
    EXPECT_EQ(Refreshes(kExpandedBarterMarketWnd), expandedRefreshes);
    // An empty purchase list sends nothing: the next request is the marker.
    mode_.SendMsg(308);
    mode_.SendMsg(321);
    mode_.SendMsg(15);
    const std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0xCE, 0x00}));
}
