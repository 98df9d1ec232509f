// The barter markets' tables: units moving between the offers and the
// purchase list, the currency and material totals, the material check over
// the client data's inventory, and the offer lists and purchase requests on
// the wire, bad lists included.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/barter/barterpackets.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "platform/messagebox.h"

namespace {

// A count of -1 means an offer without limit, and the flag is derived from it so that the two
// always agree.
CBarterItemInfo Offer(int32_t index, const char* item, int32_t count, int32_t currency, int32_t amount,
                      int32_t weight = 0) {
    CBarterItemInfo offer;
    offer.itemIdText = item;
    offer.count = count;
    offer.unlimited = count == -1;
    offer.currencyItemId = currency;
    offer.currencyAmount = amount;
    offer.weight = weight;
    offer.marketIndex = index;
    return offer;
}

// The item id text comes from the index, so index 4 gives "9004" and offers with different indexes
// never share an item. Each material lists its item id, then the refine level, then the amount
// needed per unit.
CExpandedBarterItemInfo ExpandedOffer(int32_t index, int32_t count, int32_t price,
                                      std::initializer_list<BarterMaterial> materials = {}) {
    CExpandedBarterItemInfo offer;
    offer.itemIdText = std::to_string(9000 + index);
    offer.count = count;
    offer.price = price;
    offer.marketIndex = index;
    offer.materials = materials;
    return offer;
}

// `index` is the inventory slot and decides which stack a record belongs to; two records with the
// same item text but different indexes are separate stacks.
ITEM_RECORD Stack(int32_t index, const char* item, int32_t count, int32_t refine, bool identified = true) {
    ITEM_RECORD record;
    record.index = index;
    record.itemIdText = item;
    record.count = count;
    record.refiningLevel = refine;
    record.isIdentified = identified ? 1 : 0;
    return record;
}

// The real client data with its barter managers (made by its constructor).
class BarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The barter managers are made along with the client data, so their pointers can be
        // fetched only after this.
        ASSERT_TRUE(CClientData::CreateInstance());
        data_ = InstanceCClientData();
        barter_ = InstanceCBarterMarketItemMgr();
        expanded_ = InstanceCBarterMarketItem2Mgr();
        ASSERT_NE(barter_, nullptr);
        ASSERT_NE(expanded_, nullptr);
    }
    void TearDown() override { CClientData::DestroyInstance(); }

    // Moves n units of the offer with the index, as the purchase window does.
    void Buy(int32_t index, int32_t n) {
        CBarterItemInfo chosen;
        // A failed ASSERT in a helper leaves just the helper, and the test goes on. An offer that
        // has left the market list cannot be bought through here, because it is no longer found.
        ASSERT_TRUE(barter_->FindMarketItem(index, chosen));
        // The chosen record is a full copy of the offer, in which the count now says how many
        // units to move.
        chosen.count = n;
        barter_->MoveToPurchase(chosen);
    }
    void GiveBack(int32_t index, int32_t n) {
        CBarterItemInfo chosen;
        // Looks in the purchase list, not the market, since a sold-out offer exists only there.
        ASSERT_TRUE(barter_->FindPurchaseItem(index, chosen));
        chosen.count = n;
        barter_->ReturnToMarket(chosen);
    }
    void BuyExpanded(int32_t index, int32_t n) {
        CExpandedBarterItemInfo chosen;
        ASSERT_TRUE(expanded_->FindMarketItem(index, chosen));
        chosen.count = n;
        expanded_->MoveToPurchase(chosen);
    }
    // Returns the indexes in list order, so a test can see where a returning offer is placed.
    std::vector<int32_t> MarketIndexes() const {
        std::vector<int32_t> out;
        for (const CBarterItemInfo& offer : barter_->GetMarketItems()) out.push_back(offer.marketIndex);
        return out;
    }

    platform::RecordingMessageBoxes boxes_;
    // Borrowed pointers: the client data owns both managers, and TearDown destroys them all
    // together.
    CClientData* data_ = nullptr;
    CBarterMarketItemMgr* barter_ = nullptr;
    CExpandedBarterMarketItemMgr* expanded_ = nullptr;
};

}  // namespace

TEST_F(BarterTest, UnlimitedOffersKeepTheirMarkAndLimitedOnesLeaveAndComeBack) {
    barter_->AddMarketItem(Offer(1, "501", -1, 7001, 4));
    barter_->AddMarketItem(Offer(2, "502", 3, 7001, 1));
    barter_->AddMarketItem(Offer(3, "503", 5, 7002, 2));
    Buy(1, 6);
    Buy(1, 4);
    EXPECT_EQ(barter_->GetMarketCount(1), -1);
    // Two purchases of one offer join in a single record, 6 + 4 = 10, while the market count stays
    // at the -1 mark.
    EXPECT_EQ(barter_->GetPurchaseCount(1), 10);

    // The last three units of offer 2 take it off the market list.
    Buy(2, 3);
    EXPECT_EQ(MarketIndexes(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(barter_->GetMarketCount(2), 0);
    // One unit back: the offer returns at the end with that one unit.
    GiveBack(2, 1);
    EXPECT_EQ(MarketIndexes(), (std::vector<int32_t>{1, 3, 2}));
    CBarterItemInfo back;
    ASSERT_TRUE(barter_->FindMarketItem(2, back));
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(back.itemIdText, "502");
    EXPECT_EQ(back.currencyItemId, 7001);
    EXPECT_EQ(barter_->GetPurchaseCount(2), 2);
    // All units back: the purchase record goes.
    GiveBack(2, 2);
    EXPECT_EQ(barter_->GetPurchaseCount(2), 0);
    // The two units join the one already back, 1 + 2 = 3, so the offer is whole again and not
    // listed twice.
    EXPECT_EQ(barter_->GetMarketCount(2), 3);
    EXPECT_EQ(barter_->GetPurchaseListSize(), 1);
}

TEST_F(BarterTest, TotalsPerCurrencyAndWeightsAre64Bit) {
    EXPECT_EQ(barter_->GetPurchaseWeight(), 0.0f);
    EXPECT_TRUE(barter_->GetCurrencyTotals().empty());
    // One item for two currencies, one price near the top of an int.
    barter_->AddMarketItem(Offer(1, "601", -1, 7001, 2000000000, 2));
    barter_->AddMarketItem(Offer(2, "601", -1, 7002, 5, 0));
    Buy(1, 3);
    Buy(2, 4);
    Buy(2, 1);
    EXPECT_EQ(barter_->GetPurchaseListSize(), 2);
    // Counts by item text across offers: 3 units of offer 1 and 4 + 1 of offer 2 make 8, although
    // the list holds two records.
    EXPECT_EQ(barter_->GetPurchaseCountByItem("601"), 8);
    EXPECT_TRUE(barter_->IsInPurchaseList("601"));
    // The item text must match in full; a leading part such as "60" does not find "601".
    EXPECT_FALSE(barter_->IsInPurchaseList("60"));
    // Three units at 2000000000 make 6000000000, which does not fit in 32 bits. The other currency
    // comes to 5 units at 5 each, 25.
    EXPECT_EQ(barter_->GetCurrencyTotals(), (CBarterMarketItemMgr::CurrencyTotals{{7001, 6000000000}, {7002, 25}}));
    // Weight is per unit: 3 times 2 for offer 1, and 5 times 0 for offer 2.
    EXPECT_EQ(barter_->GetPurchaseWeight(), 6.0f);
    EXPECT_EQ(barter_->GetMarketWeight(2), 0);
    // An unknown offer answers -1, which keeps it apart from a known offer that weighs 0.
    EXPECT_EQ(barter_->GetMarketWeight(9), -1);
    barter_->Clear();
    EXPECT_TRUE(barter_->GetCurrencyTotals().empty());
    EXPECT_TRUE(barter_->GetMarketItems().empty());
}

TEST_F(BarterTest, TheExpandedMarketKeepsOverBoughtOffersAndTotalsEachMaterialAndRefine) {
    expanded_->AddMarketItem(ExpandedOffer(1, 2, 1500000000, {{985, 0, 5, 3}}));
    expanded_->AddMarketItem(ExpandedOffer(2, -1, 10, {{985, 5, 3, 3}, {7002, 0, 1, 3}}));
    EXPECT_TRUE(expanded_->HasRequiredMaterials()) << "nothing chosen needs nothing";
    EXPECT_EQ(expanded_->GetPurchaseWeight(), 0.0f);

    BuyExpanded(1, 3);
    // Three units were taken from a stock of two. The count stops at 0 instead of going negative,
    // and the offer stays in the list, unlike in the plain market, where it leaves.
    EXPECT_EQ(expanded_->GetMarketCount(1), 0) << "over-bought: 0 left, still listed";
    EXPECT_EQ(expanded_->GetMarketItems().size(), 2u);
    BuyExpanded(2, 2);
    EXPECT_EQ(expanded_->GetMarketCount(2), -1);
    // 3 times 1500000000 plus 2 times 10; the sum needs 64 bits.
    EXPECT_EQ(expanded_->totalPrice, 4500000020);
    const std::vector<BarterMaterial>& totals = expanded_->GetMaterialTotals();
    // Totals are kept per item and refine level, so item 985 has two rows: 3 units times 5 make 15
    // at refine 0, and 2 units times 3 make 6 at refine 5. Item 7002 has the third.
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].refine, 0);
    EXPECT_EQ(totals[0].amount, 15);
    EXPECT_EQ(totals[1].refine, 5);
    EXPECT_EQ(totals[1].amount, 6);
    EXPECT_EQ(totals[2].itemId, 7002u);

    // Giving back offer 2 drops both of its totals and its price.
    CExpandedBarterItemInfo chosen;
    ASSERT_TRUE(expanded_->FindPurchaseItem(2, chosen));
    // The record found in the purchase list carries its full count of 2, so passing it on
    // unchanged gives back every unit.
    expanded_->ReturnToMarket(chosen);
    EXPECT_EQ(expanded_->GetMaterialTotals().size(), 1u);
    EXPECT_EQ(expanded_->FindItemValue(2), 0);
    // The 20 that offer 2 had cost is taken off again.
    EXPECT_EQ(expanded_->totalPrice, 4500000000);
}

TEST_F(BarterTest, MaterialsComeFromIdentifiedStacksLowestRefineFirst) {
    // Needs 5 of item 985 at any refine and 3 at refine 5 or more.
    expanded_->AddMarketItem(ExpandedOffer(1, -1, 0, {{985, 0, 5, 3}}));
    expanded_->AddMarketItem(ExpandedOffer(2, -1, 0, {{985, 5, 3, 3}}));
    BuyExpanded(1, 1);
    BuyExpanded(2, 1);
    EXPECT_FALSE(expanded_->HasRequiredMaterials()) << "an empty inventory";

    data_->AddInventoryItem(Stack(10, "985", 2, 7), false);
    // This stack must not count: its nine units at refine 0 would cover the first need alone and
    // leave refine 5 and 7 for the second, so the check below would wrongly pass.
    data_->AddInventoryItem(Stack(11, "985", 9, 0, false), false);  // not identified: never counted
    data_->AddInventoryItem(Stack(12, "985", 4, 2), false);
    data_->AddInventoryItem(Stack(13, "985", 1, 5), false);
    data_->AddInventoryItem(Stack(14, "986", 9, 9), false);
    // Any refine takes refine 2 (4) and refine 5 (1); refine 5 or more is
    // then left with refine 7's two units: one short.
    EXPECT_FALSE(expanded_->HasRequiredMaterials());
    // The same index adds to the stack already there, 2 + 1 = 3 units at refine 7, which is just
    // what the stricter need still lacks. Taking the lowest refine first is what keeps these units
    // free for it.
    data_->AddInventoryItem(Stack(10, "985", 1, 7), false);
    EXPECT_TRUE(expanded_->HasRequiredMaterials());
}

TEST_F(BarterTest, AMaterialTotalOfNoUnitsIsStillMetOnlyByAStackOfIt) {
    expanded_->AddMarketItem(ExpandedOffer(1, -1, 0, {{985, 0, 0, 3}}));
    BuyExpanded(1, 1);
    ASSERT_EQ(expanded_->GetMaterialTotals().size(), 1u);
    EXPECT_EQ(expanded_->GetMaterialTotals()[0].amount, 0);
    // The inventory is no longer empty, but it holds a different item. A need of 0 units is still
    // not met by that.
    data_->AddInventoryItem(Stack(14, "986", 9, 9), false);
    EXPECT_FALSE(expanded_->HasRequiredMaterials()) << "no stack of item 985";
    data_->AddInventoryItem(Stack(10, "985", 2, 0), false);
    EXPECT_TRUE(expanded_->HasRequiredMaterials());
}

// ---- On the wire ----------------------------------------------------------

namespace {

// Each offer takes 25 bytes: five 4-byte fields and the index, plus one single byte. The header is
// 4 bytes, and its length field includes the extra zero bytes, so a tail is announced as part of
// the packet. Indexes count up from 1.
std::vector<uint8_t> BarterList(std::initializer_list<int32_t> weights, size_t extraBytes = 0) {
    ByteWriter w;
    w.U16(0x0B0E).U16(static_cast<uint16_t>(4 + weights.size() * 25 + extraBytes));
    int32_t index = 0;
    for (int32_t weight : weights) w.U32(501).U8(0).I32(-1).U32(7001).U32(3).I32(weight).I32(++index);
    w.Zeros(extraBytes);
    return w.Take();
}

// An expanded list: the count field, then each offer with its materials;
// `materialCount` overrides what the first offer says it has.
std::vector<uint8_t> ExpandedList(int32_t count, std::initializer_list<int32_t> materials,
                                  int32_t materialCountOverride = -2) {
    ByteWriter w;
    w.U16(0x0B56).U16(0).I32(count);
    bool first = true;
    int32_t index = 0;
    for (int32_t m : materials) {
        w.U32(12001).U16(4).I32(7).I32(95).I32(++index).I32(300);
        // The override changes only what the first offer claims; the materials written below still
        // follow `m`. The default of -2 means no override, so -2 itself cannot be tested as a
        // count.
        w.I32(first && materialCountOverride != -2 ? materialCountOverride : m);
        // The refine level is the material's position, so the second one has refine 1.
        for (int32_t i = 0; i < m; ++i) w.U32(985).U16(static_cast<uint16_t>(i)).I32(2).U16(3);
        first = false;
    }
    std::vector<uint8_t> bytes = w.Take();
    // The length was written as 0, because the size is known only after all materials are in. It
    // is filled in here with the low byte first.
    bytes[2] = static_cast<uint8_t>(bytes.size());
    bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    return bytes;
}

}  // namespace

TEST(BarterPackets, OfferListsAreReadOrRefusedWhole) {
    std::vector<CBarterItemInfo> offers;
    ASSERT_TRUE(ParseBarterMarketList(BarterList({25, 9, -25}), offers));
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].weight, 2);
    EXPECT_EQ(offers[1].weight, 0);
    // Weights arrive in tenths and are cut toward zero: 25 gives 2, 9 gives 0, and -25 gives -2,
    // not -3.
    EXPECT_EQ(offers[2].weight, -2);
    EXPECT_EQ(offers[0].itemIdText, "501");
    EXPECT_TRUE(offers[0].unlimited);
    EXPECT_EQ(offers[0].count, -1);
    EXPECT_EQ(offers[0].currencyAmount, 3);
    EXPECT_EQ(offers[2].marketIndex, 3);
    EXPECT_TRUE(ParseBarterMarketList(BarterList({}), offers));
    // The vector still held three offers, so a valid empty list has to clear it.
    EXPECT_TRUE(offers.empty());
    // Only whole 25-byte offers count: a tail too short for another is left.
    for (size_t tail : {1u, 7u, 24u}) {
        // The longest tail makes 4 + 50 + 24 = 78 bytes. The 74 after the header hold two whole
        // offers, and the remaining 24 are one byte short of a third.
        ASSERT_TRUE(ParseBarterMarketList(BarterList({25, 9}, tail), offers)) << tail;
        ASSERT_EQ(offers.size(), 2u) << tail;
        EXPECT_EQ(offers[1].marketIndex, 2) << tail;
    }

    std::vector<CExpandedBarterItemInfo> expanded;
    ASSERT_TRUE(ParseExpandedBarterMarketList(ExpandedList(2, {2, 0}), expanded));
    ASSERT_EQ(expanded.size(), 2u);
    // The sent weight is 95. The tenths are dropped before it becomes a float, so it is 9.0 and
    // not 9.5.
    EXPECT_EQ(expanded[0].weight, 9.0f);
    EXPECT_EQ(expanded[0].price, 300);
    EXPECT_EQ(expanded[0].itemType, 4);
    ASSERT_EQ(expanded[0].materials.size(), 2u);
    EXPECT_EQ(expanded[0].materials[1].refine, 1);
    EXPECT_EQ(expanded[0].materials[1].amount, 2);
    EXPECT_TRUE(expanded[1].materials.empty());

    struct Bad {
        const char* what;
        std::vector<uint8_t> packet;
        bool expandedList;
    };
    std::vector<uint8_t> longerThanSent = BarterList({25});
    // The packet really has 4 + 25 = 29 bytes but now claims 60.
    longerThanSent[2] = 60;
    const Bad bad[] = {
        {"a length beyond the bytes", longerThanSent, false},
        {"no length", {0x0E, 0x0B}, false},
        {"a negative offer count", ExpandedList(-1, {}), true},
        {"more offers than bytes", ExpandedList(3, {1, 1}), true},
        {"a huge offer count", ExpandedList(0x7FFFFFFF, {1}), true},
        {"a negative material count", ExpandedList(1, {1}, -3), true},
        {"materials running past the packet", ExpandedList(1, {1}, 2), true},
    };
    // Checks the answer alone; what a refused list leaves in the output vector is not tested.
    for (const Bad& b : bad) {
        if (b.expandedList) {
            EXPECT_FALSE(ParseExpandedBarterMarketList(b.packet, expanded)) << b.what;
        } else {
            EXPECT_FALSE(ParseBarterMarketList(b.packet, offers)) << b.what;
        }
    }
}

TEST(BarterPackets, PurchaseRequestsStopAtTheRequestLimit) {
    std::list<CBarterItemInfo> purchases;
    std::vector<CExpandedBarterItemInfo> expanded;
    EXPECT_TRUE(BuildBarterPurchase(purchases, nullptr).empty()) << "nothing chosen";
    EXPECT_TRUE(BuildExpandedBarterPurchase(expanded).empty());
    // A record takes 14 bytes and the header 4, so 146 records fill the limit of 2048 bytes
    // exactly. One more would need 2062.
    for (int32_t i = 0; i < 146; ++i) purchases.push_back(Offer(i, "4294967295", 1, 7001, 1));
    const std::vector<uint8_t> full = BuildBarterPurchase(purchases, [](int32_t) -> uint16_t { return 3; });
    ASSERT_EQ(full.size(), 2048u);
    EXPECT_EQ(full[2] | full[3] << 8, 2048);
    // The item id keeps all 32 bits of its text; the currency's index follows the count.
    EXPECT_EQ(std::vector<uint8_t>(full.begin() + 4, full.begin() + 18),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0}));
    purchases.push_back(Offer(146, "1", 1, 7001, 1));
    EXPECT_TRUE(BuildBarterPurchase(purchases, nullptr).empty()) << "147 records";

    for (int32_t i = 0; i < 170; ++i) expanded.push_back(ExpandedOffer(i, 2, 1));
    // Records here are 12 bytes: 4 + 170 times 12 is 2044. Another would make 2056, which is over
    // the same limit, and the request comes back empty instead of cut short.
    EXPECT_EQ(BuildExpandedBarterPurchase(expanded).size(), 2044u);
    expanded.push_back(ExpandedOffer(170, 1, 1));
    EXPECT_TRUE(BuildExpandedBarterPurchase(expanded).empty()) << "171 records";
    // The close request has no length field or body, just its 2-byte number with the low byte
    // first.
    EXPECT_EQ(BuildExpandedBarterClose(), (std::vector<uint8_t>{0x58, 0x0B}));
}

TEST(BarterRecords, DefaultsDrawnRecordsAndWholeCopies) {
    const CBarterItemInfo plain;
    EXPECT_EQ(plain.marketIndex, -1);
    EXPECT_EQ(plain.listed, 1);
    EXPECT_FALSE(plain.unlimited);
    ITEM_RECORD drawn;
    // Filled with values beforehand, so the checks below can tell a fresh record from one that was
    // only partly overwritten.
    drawn.index = 7;
    drawn.slot[0] = 4001;
    plain.ToItemInfo(drawn);
    EXPECT_EQ(drawn.type, 0);
    EXPECT_EQ(drawn.count, 0);
    EXPECT_EQ(drawn.price, 0);
    EXPECT_EQ(drawn.itemIdText, "");
    EXPECT_EQ(drawn.isIdentified, 1);
    EXPECT_EQ(drawn.index, 0);  // made afresh, not filled over
    EXPECT_EQ(drawn.slot[0], 0);
    const CExpandedBarterItemInfo expandedDefault;
    // The default index differs between the two types: 0 here, -1 for the plain offer.
    EXPECT_EQ(expandedDefault.marketIndex, 0);
    EXPECT_EQ(expandedDefault.listed, 1);
    EXPECT_TRUE(expandedDefault.materials.empty());

    // An offer without limit as the market list brings it: amount -1 kept.
    std::vector<CBarterItemInfo> offers;
    ASSERT_TRUE(ParseBarterMarketList(BarterList({25}), offers));
    ASSERT_TRUE(offers[0].unlimited);
    offers[0].ToItemInfo(drawn);
    EXPECT_EQ(drawn.count, -1);
    EXPECT_EQ(drawn.itemIdText, "501");

    // The drawn weight is the whole part of the offer's.
    struct WeightCase {
        float weight;
        uint16_t drawn;
    } weights[] = {{12.7f, 12}, {0.9f, 0}, {0.0f, 0}, {300.0f, 300}};
    // `drawn` is reused from round to round, so each conversion must replace the weight of the one
    // before. The fraction is cut, not rounded: 12.7 gives 12 and 0.9 gives 0.
    for (const WeightCase& w : weights) {
        CExpandedBarterItemInfo offer;
        offer.weight = w.weight;
        offer.refine = 3;
        offer.price = 250;
        offer.ToItemInfo(drawn);
        EXPECT_EQ(drawn.builderValue, w.drawn) << w.weight;
        EXPECT_EQ(drawn.refiningLevel, 3);
        EXPECT_EQ(drawn.price, 250);
        EXPECT_EQ(drawn.isIdentified, 1);
    }

    // A copy owns its text and materials.
    auto source = std::make_unique<CExpandedBarterItemInfo>(
        ExpandedOffer(4, 2, 100, {{701, 0, 1, 3}, {702, 5, 2, 3}, {703, 0, 9, 6}}));
    const CExpandedBarterItemInfo copy = *source;
    // Frees the source before the copy is read. A copy that merely shared the text or the
    // materials would now point at freed memory.
    source.reset();
    ASSERT_EQ(copy.materials.size(), 3u);
    EXPECT_EQ(copy.materials[0].itemId, 701u);
    EXPECT_EQ(copy.materials[1].refine, 5);
    EXPECT_EQ(copy.materials[2].amount, 9);
    EXPECT_EQ(copy.itemIdText, "9004");
}
