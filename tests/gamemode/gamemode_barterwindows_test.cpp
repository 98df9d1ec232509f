// The barter markets' windows on the handler bench: the listener's offer
// lists open the real market and purchase windows, offers are dragged
// across through the game mode's drag record and the count box, buy and
// cancel send what the listener reads, and every refused drop leaves both
// lists as they were.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/mode.h"
#include "clientdata/inventoryoptions.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/itemtables.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "platform/path.h"
#include "support/font_fixture.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "support/sampleworld_picture.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/uibartermarketwnd.h"
#include "ui/windows/uiexpandedbartermarketwnd.h"
#include "ui/windows/uiitemcollectionwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"

namespace bartertest {
namespace {

using itemtest::Bytes;

constexpr uint32_t kPebble = 7001, kShell = 7002;  // price items
constexpr uint32_t kRope = 601, kLantern = 1201, kCharm = 1801, kOre = 985;

struct Offer {
    uint32_t item;
    uint8_t type;
    int32_t stock;
    uint32_t priceItem;
    int32_t priceAmount;
    int32_t weight;  // as sent: ten times the piece's
    int32_t key;
};

Bytes OfferList(std::initializer_list<Offer> offers) {
    ByteWriter w;
    w.U16(0x0B0E).U16(static_cast<uint16_t>(4 + offers.size() * 25));
    for (const Offer& o : offers)
        w.U32(o.item).U8(o.type).I32(o.stock).U32(o.priceItem).I32(o.priceAmount).I32(o.weight).I32(o.key);
    return w.Take();
}

struct Material {
    uint32_t item;
    uint16_t refine;
    int32_t amount;
};

struct ExpandedOffer {
    uint32_t item;
    uint16_t type;
    int32_t stock;
    int32_t weight;
    int32_t key;
    int32_t price;
    std::vector<Material> materials;
};

Bytes ExpandedOfferList(const std::vector<ExpandedOffer>& offers) {
    ByteWriter w;
    w.U16(0x0B56).U16(0).I32(static_cast<int32_t>(offers.size()));
    for (const ExpandedOffer& o : offers) {
        w.U32(o.item).U16(o.type).I32(o.stock).I32(o.weight).I32(o.key).I32(o.price);
        w.I32(static_cast<int32_t>(o.materials.size()));
        for (const Material& m : o.materials) w.U32(m.item).U16(m.refine).I32(m.amount).U16(3);
    }
    Bytes bytes = w.Take();
    bytes[2] = static_cast<uint8_t>(bytes.size() & 0xFF);
    bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    return bytes;
}

// The market's rows: a rope by the piece, a one-piece lantern, a charm of
// type 18, all paid in pebbles.
Bytes RopeLanternCharm() {
    return OfferList({{kRope, 3, 50, kPebble, 2, 10, 10},
                      {kLantern, 4, 3, kPebble, 5, 0, 11},
                      {kCharm, 18, -1, kPebble, 1, 0, 12}});
}

class BarterWindows : public itemtest::ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterBarterWindows();
        windows_.realIds = {UIBartermarketWnd::kWindowId, UIBarterItemPurchaseWnd::kWindowId,
                            UIExpandedBartermarketWnd::kWindowId, UIExpandedBarterItemPurchaseWnd::kWindowId,
                            UIItemDropCntWnd::kWindowId};
        data_->m_maxWeight = 10000;
        data_->m_weight = 0;
        data_->m_dude = 100000;
        Own(5, kPebble, 400);
        barter_ = InstanceCBarterMarketItemMgr();
        expanded_ = InstanceCBarterMarketItem2Mgr();
    }
    void TearDown() override {
        if (barter_) barter_->Clear();
        if (expanded_) expanded_->Clear();
        ItemBench::TearDown();
    }
    void Own(int32_t index, uint32_t itemId, int32_t count, int32_t refine = 0, uint8_t identified = 1) {
        ITEM_RECORD item;
        item.index = index;
        item.itemIdText = std::to_string(itemId);
        item.count = count;
        item.type = 3;
        item.refiningLevel = refine;
        item.isIdentified = identified;
        data_->AddInventoryItem(item, false);
    }
    template <typename W>
    W* Window(int32_t id) {
        return dynamic_cast<W*>(windows_.GetWindow(id));
    }
    // Opens the barter market and puts its two windows side by side.
    void OpenBarter(const Bytes& list) {
        Feed(list);
        market_ = Window<UIBartermarketWnd>(UIBartermarketWnd::kWindowId);
        purchase_ = Window<UIBarterItemPurchaseWnd>(UIBarterItemPurchaseWnd::kWindowId);
        ASSERT_NE(market_, nullptr);
        ASSERT_NE(purchase_, nullptr);
        market_->Move(0, 0);
        purchase_->Move(300, 0);
    }
    void OpenExpanded(const std::vector<ExpandedOffer>& offers) {
        Feed(ExpandedOfferList(offers));
        exMarket_ = Window<UIExpandedBartermarketWnd>(UIExpandedBartermarketWnd::kWindowId);
        exPurchase_ = Window<UIExpandedBarterItemPurchaseWnd>(UIExpandedBarterItemPurchaseWnd::kWindowId);
        ASSERT_NE(exMarket_, nullptr);
        ASSERT_NE(exPurchase_, nullptr);
        exMarket_->Move(0, 0);
        exPurchase_->Move(370, 0);
    }
    // A press on a row of `from` (rows of `rowHeight`) and the release over
    // the first row of `to`.
    void Drag(UIWindow& from, int32_t row, const UIWindow& to, int32_t rowHeight = 32) {
        from.OnLBtnDown(56, 17 + row * rowHeight + 8);
        mode_.SendMsg(17, to.GetX() + 56, to.GetY() + 30);
    }
    // The count box answers with a number and OK.
    void Count(const char* number, int32_t purpose) {
        auto* box = Window<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->GetShow(), 1);
        EXPECT_EQ(box->GetPurpose(), purpose);
        box->SetNumberText(number);
        box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    }
    // The game mode's messages since `from`, of the given numbers only.
    std::vector<int32_t> ModeMessages(size_t from, std::initializer_list<int32_t> wanted) const {
        std::vector<int32_t> seen;
        for (size_t i = from; i < mode_.messages.size(); ++i)
            if (std::find(wanted.begin(), wanted.end(), mode_.messages[i].first) != wanted.end())
                seen.push_back(mode_.messages[i].first);
        return seen;
    }
    std::string Balloon() const { return mode_.GetBalloon() ? mode_.GetBalloon()->GetText() : std::string(); }

    CBarterMarketItemMgr* barter_ = nullptr;
    CExpandedBarterMarketItemMgr* expanded_ = nullptr;
    UIBartermarketWnd* market_ = nullptr;
    UIBarterItemPurchaseWnd* purchase_ = nullptr;
    UIExpandedBartermarketWnd* exMarket_ = nullptr;
    UIExpandedBarterItemPurchaseWnd* exPurchase_ = nullptr;
};

int32_t Chosen(const CBarterMarketItemMgr& barter, int32_t key) { return barter.GetPurchaseCount(key); }

// Both lists as (key, count) pairs, the market's first.
std::vector<std::pair<int32_t, int32_t>> ListsOf(const CBarterMarketItemMgr& barter) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const CBarterItemInfo& offer : barter.GetMarketItems()) pairs.emplace_back(offer.marketIndex, offer.count);
    pairs.emplace_back(-1, -1);
    for (const CBarterItemInfo& chosen : barter.GetPurchaseList()) pairs.emplace_back(chosen.marketIndex, chosen.count);
    return pairs;
}

// The item information window's stand-in: it keeps the records it is shown.
class ShownItems : public UIWindow {
public:
    explicit ShownItems(std::vector<ITEM_RECORD>* shown) : shown_(shown) {}
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == 24 && a) shown_->push_back(*reinterpret_cast<const ITEM_RECORD*>(a));
        return 0;
    }

private:
    std::vector<ITEM_RECORD>* shown_;
};

UIWindow* ButtonOf(const UIWindow& window, uint32_t id) {
    for (const auto& child : window.Children())
        if (child->GetId() == id) return child.get();
    return nullptr;
}

}  // namespace

TEST_F(BarterWindows, AListOpensBothWindowsAndABuySendsTheChosenOffersThenTheClose) {
    OpenBarter(RopeLanternCharm());
    EXPECT_EQ(market_->GetItems().size(), 3u);
    EXPECT_EQ(purchase_->GetItems().size(), 0u);

    // A rope asks for a count (the market's stock limits it to 50).
    Drag(*market_, 0, *purchase_);
    Count("4", UIItemDropCntWnd::kToBarterPurchase);
    EXPECT_EQ(Chosen(*barter_, 10), 4);
    EXPECT_EQ(barter_->GetMarketCount(10), 46);
    // A lantern goes in at once.
    Drag(*market_, 1, *purchase_);
    EXPECT_EQ(Chosen(*barter_, 11), 1);
    EXPECT_EQ(purchase_->GetItems().size(), 2u);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);

    const size_t before = mode_.messages.size();
    purchase_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBarterItemPurchaseWnd::kBuyId);
    EXPECT_EQ(ModeMessages(before, {308, 40, 309}), (std::vector<int32_t>{308, 40, 309}));
    const std::vector<Bytes> buy = Requests(0x0B0F, 1);
    EXPECT_EQ(buy[0], (Bytes{0x0F, 0x0B, 32, 0,                                        //
                             0x59, 0x02, 0, 0, 4, 0, 0, 0, 5, 0, 10, 0, 0, 0,          //
                             0xB1, 0x04, 0, 0, 1, 0, 0, 0, 5, 0, 11, 0, 0, 0}));
    EXPECT_EQ(Requests(0x0B12, 1)[0], (Bytes{0x12, 0x0B}));
    EXPECT_EQ(windows_.GetWindow(UIBartermarketWnd::kWindowId), nullptr);
    EXPECT_EQ(windows_.GetWindow(UIBarterItemPurchaseWnd::kWindowId), nullptr);
    EXPECT_TRUE(barter_->GetPurchaseList().empty());
    EXPECT_TRUE(barter_->GetMarketItems().empty());
}

TEST_F(BarterWindows, CancelAndAnEmptyBuySendOnlyTheClose) {
    for (int32_t button : {UIBarterItemPurchaseWnd::kCancelId, UIBarterItemPurchaseWnd::kBuyId}) {
        SCOPED_TRACE(button);
        OpenBarter(RopeLanternCharm());
        if (button == UIBarterItemPurchaseWnd::kCancelId) Drag(*market_, 1, *purchase_);
        const size_t before = mode_.messages.size();
        purchase_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, button);
        // A buy asks the game mode to send the list, which it does not for an empty one.
        const std::vector<int32_t> asked = button == UIBarterItemPurchaseWnd::kBuyId
                                               ? std::vector<int32_t>{308, 40, 309}
                                               : std::vector<int32_t>{40, 309};
        EXPECT_EQ(ModeMessages(before, {308, 40, 309}), asked);
        EXPECT_EQ(windows_.GetWindow(UIBarterItemPurchaseWnd::kWindowId), nullptr);
        EXPECT_TRUE(barter_->GetPurchaseList().empty());
    }
    EXPECT_EQ(Requests(0x0B12, 2).size(), 2u);
    for (const Bytes& sent : server_.Packets()) EXPECT_FALSE(sent.size() >= 2 && sent[0] == 0x0F && sent[1] == 0x0B);
}

TEST_F(BarterWindows, ABuyWhileDeadOrOfTooManyEntriesSendsNoPurchaseButClosesTheMarket) {
    for (const bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "dead" : "147 entries");
        OpenBarter(RopeLanternCharm());
        Drag(*market_, 1, *purchase_);
        mode_.m_inputLocked = dead ? 1 : 0;
        // 147 entries do not fit one request of 2048 bytes.
        for (int32_t key = 100; !dead && key < 246; ++key) {
            CBarterItemInfo offer;
            offer.itemIdText = std::to_string(kPebble);  // owned: no new inventory slot
            offer.count = 1;
            offer.marketIndex = key;
            barter_->MoveToPurchase(offer);
        }
        ASSERT_EQ(barter_->GetPurchaseList().size(), dead ? 1u : 147u);
        const size_t before = mode_.messages.size();
        purchase_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBarterItemPurchaseWnd::kBuyId);
        mode_.m_inputLocked = 0;
        EXPECT_EQ(ModeMessages(before, {308, 40, 309}), (std::vector<int32_t>{308, 40, 309}));
        EXPECT_EQ(windows_.GetWindow(UIBartermarketWnd::kWindowId), nullptr);
        EXPECT_EQ(windows_.GetWindow(UIBarterItemPurchaseWnd::kWindowId), nullptr);
        EXPECT_TRUE(barter_->GetPurchaseList().empty());
        windows_.ProcessPostDeletes();
    }
    for (const Bytes& sent : server_.Packets()) EXPECT_FALSE(sent.size() >= 2 && sent[0] == 0x0F && sent[1] == 0x0B);
    EXPECT_EQ(Requests(0x0B12, 2).size(), 2u);
}

TEST_F(BarterWindows, RefusedDropsLeaveBothListsAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void()> before;  // runs with the market open
        int32_t row;
        const char* count;  // the count box's answer; null: none asked
        int32_t message;
        bool withCap;
    };
    const Case cases[] = {
        {"price item worn", [this] { data_->m_equipment[0].itemIdText = std::to_string(kPebble); }, 1,
         nullptr, 3665, false},
        {"second lantern", [this] { Drag(*market_, 1, *purchase_); }, 1, nullptr, 119, false},
        {"second charm", [this] { Drag(*market_, 2, *purchase_); }, 2, nullptr, 3569, false},
        {"past 30000 pieces",
         [this] {
             CBarterItemInfo many;
             barter_->FindMarketItem(10, many);
             many.count = 29999;
             barter_->MoveToPurchase(many);
         },
         0, "2", 1704, true},
        {"too heavy", [this] { data_->m_weight = data_->m_maxWeight - 3; }, 0, "4", 56, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data_->m_equipment[0] = ITEM_RECORD{};
        data_->m_weight = 0;
        OpenBarter(OfferList({{kRope, 3, -1, kPebble, 2, 10, 10},
                              {kLantern, 4, 3, kPebble, 5, 0, 11},
                              {kCharm, 18, -1, kPebble, 1, 0, 12}}));
        c.before();
        const auto lists = ListsOf(*barter_);
        const size_t lines = windows_.chatLines.size();
        Drag(*market_, c.row, *purchase_);
        if (c.count) Count(c.count, UIItemDropCntWnd::kToBarterPurchase);
        ASSERT_EQ(windows_.chatLines.size(), lines + 1);
        const std::string text = c.withCap ? FormatMsg(MsgStr(c.message), 30000) : std::string(MsgStr(c.message));
        EXPECT_EQ(windows_.chatLines.back(), text);
        EXPECT_EQ(ListsOf(*barter_), lists);
        barter_->Clear();
        mode_.SendMsg(18);
    }
}

TEST_F(BarterWindows, AnOfferThatVanishedBeforeTheDropIsRefused) {
    OpenBarter(RopeLanternCharm());
    market_->OnLBtnDown(56, 17 + 32 + 8);  // the lantern
    ASSERT_EQ(mode_.m_drag->kind, barterwindows::kOfferDrag);
    Feed(OfferList({{kRope, 3, 50, kPebble, 2, 10, 10}}));
    mode_.SendMsg(17, purchase_->GetX() + 56, purchase_->GetY() + 30);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(3554));
    EXPECT_TRUE(barter_->GetPurchaseList().empty());
}

TEST_F(BarterWindows, ChosenEntriesDraggedBackReturnToTheMarket) {
    OpenBarter(RopeLanternCharm());
    Drag(*market_, 0, *purchase_);
    Count("6", UIItemDropCntWnd::kToBarterPurchase);
    Drag(*market_, 1, *purchase_);
    // The last two lanterns go too: the offer leaves the market.
    CBarterItemInfo lanterns;
    ASSERT_TRUE(barter_->FindMarketItem(11, lanterns));
    lanterns.count = 2;
    barter_->MoveToPurchase(lanterns);
    ASSERT_EQ(market_->GetItems().size(), 2u);

    // Three lanterns ask how many; the box never gives back more than were
    // chosen, and the offer comes back at the market's end.
    Drag(*purchase_, 1, *market_);
    Count("10", UIItemDropCntWnd::kBackToBarter);
    EXPECT_EQ(Chosen(*barter_, 11), 0);
    ASSERT_EQ(barter_->GetMarketItems().size(), 3u);
    EXPECT_EQ(barter_->GetMarketItems().back().marketIndex, 11);
    EXPECT_EQ(barter_->GetMarketCount(11), 3);
    // A single rope comes back at once.
    CBarterItemInfo ropes;
    ASSERT_TRUE(barter_->FindPurchaseItem(10, ropes));
    ropes.count = 5;
    barter_->ReturnToMarket(ropes);
    purchase_->SendMsg(nullptr, 23);
    Drag(*purchase_, 0, *market_);
    EXPECT_TRUE(barter_->GetPurchaseList().empty());
    EXPECT_EQ(barter_->GetMarketCount(10), 50);
    EXPECT_EQ(purchase_->GetItems().size(), 0u);
    EXPECT_EQ(market_->GetItems().size(), 3u);

    // Taking back with no drag of a chosen entry still ends the drag.
    const size_t from = mode_.messages.size();
    market_->SendMsg(nullptr, 38);
    EXPECT_EQ(ModeMessages(from, {18}), (std::vector<int32_t>{18}));
    EXPECT_EQ(barter_->GetMarketCount(10), 50);
}

TEST_F(BarterWindows, ABuyCheckThatFailsClosesTheMarket) {
    struct Case {
        const char* what;
        int32_t pebbles;  // in the bag's first stack of them; a second holds 4 more
        int32_t ropes;    // already in the bag
        int32_t message;
    };
    // Five ropes cost ten pebbles; the check counts the first stack of them only.
    const Case cases[] = {
        {"the first stack pays", 10, 0, 0},
        {"the second stack does not count", 9, 0, 3556},
        {"past 30000 ropes", 10, 29996, 3567},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data_->m_inventory.clear();
        Own(5, kPebble, c.pebbles);
        Own(6, kPebble, 4);
        if (c.ropes) Own(7, kRope, c.ropes);
        OpenBarter(RopeLanternCharm());
        Drag(*market_, 0, *purchase_);
        Count("5", UIItemDropCntWnd::kToBarterPurchase);
        const size_t before = mode_.messages.size();
        purchase_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBarterItemPurchaseWnd::kBuyId);
        const std::vector<int32_t> sent = ModeMessages(before, {308, 40});
        EXPECT_EQ(sent, c.message ? std::vector<int32_t>{40} : (std::vector<int32_t>{308, 40}));
        if (c.message) {
            const std::string text = c.message == 3567 ? FormatMsg(MsgStr(3567), 30000) : std::string(MsgStr(3556));
            EXPECT_EQ(windows_.chatLines.back(), text);
        }
        EXPECT_EQ(windows_.GetWindow(UIBartermarketWnd::kWindowId), nullptr);
        EXPECT_TRUE(barter_->GetPurchaseList().empty());
    }
}

TEST_F(BarterWindows, TheBuyButtonsBalloonListsAtMost29PriceTotals) {
    ScopedMessageTable texts({{3553, "%s x %d"}, {3699, "%I64d z"}});
    std::initializer_list<Offer> none = {};
    OpenBarter(OfferList(none));
    for (int32_t k = 0; k < 35; ++k) {
        CBarterItemInfo offer;
        offer.itemIdText = std::to_string(3000 + k);
        offer.count = 2;
        offer.currencyItemId = 8000 + k;
        offer.currencyAmount = 3;
        offer.marketIndex = k;
        barter_->MoveToPurchase(offer);
    }
    UIWindow* buy = ButtonOf(*purchase_, UIBarterItemPurchaseWnd::kBuyId);
    ASSERT_NE(buy, nullptr);
    buy->OnMouseHover(1, 1);
    const std::string text = Balloon();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29);
    EXPECT_TRUE(text.ends_with("\n...")) << text;
    EXPECT_TRUE(text.starts_with(" x 6\n")) << text;
}

TEST_F(BarterWindows, TheGripsSnapTheMarketsToWholeRows) {
    struct Case {
        int32_t window, direction, w, h, wantW, wantH, wantRows;
    };
    OpenBarter(RopeLanternCharm());
    OpenExpanded({{kRope, 3, 5, 10, 70, 100, {}}});
    const Case cases[] = {
        {UIBartermarketWnd::kWindowId, 7, 300, 130, 280, 120, 2},
        {UIBartermarketWnd::kWindowId, 7, 400, 1000, 312, 312, 8},
        {UIBarterItemPurchaseWnd::kWindowId, 3, 240, 190, 248, 184, 4},
        {UIExpandedBartermarketWnd::kWindowId, 7, 500, 400, 439, 384, 5},
        {UIExpandedBartermarketWnd::kWindowId, 7, 300, 300, 366, 320, 4},
        {UIExpandedBarterItemPurchaseWnd::kWindowId, 3, 500, 600, 366, 512, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        UIWindow* window = windows_.GetWindow(c.window);
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 14, c.direction, c.w, c.h);
        EXPECT_EQ(window->GetWidth(), c.wantW);
        EXPECT_EQ(window->GetHeight(), c.wantH);
        if (auto* rows = dynamic_cast<UIExpandedBarterRowsWnd*>(window))
            EXPECT_EQ(rows->GetVisibleRows(), c.wantRows);
        else
            EXPECT_EQ(dynamic_cast<UIItemBaseWnd*>(window)->GetVisibleRows(), c.wantRows);
    }
}

TEST_F(BarterWindows, TheExpandedMarketOpensAndABuySendsItsRecordsThenTheClose) {
    OpenExpanded({{kRope, 3, 5, 10, 70, 1200, {}}, {kLantern, 4, -1, 0, 71, 80, {}}});
    EXPECT_EQ(exMarket_->GetEntries().size(), 2u);
    EXPECT_EQ(exMarket_->GetSelection(), 0);

    Drag(*exMarket_, 0, *exPurchase_, 64);
    Count("3", UIItemDropCntWnd::kToExpandedBarterPurchase);
    Drag(*exMarket_, 1, *exPurchase_, 64);
    ASSERT_EQ(exPurchase_->GetEntries().size(), 2u);
    EXPECT_EQ(expanded_->GetMarketCount(70), 2);
    EXPECT_EQ(exMarket_->GetEntries()[0].count, 2);

    const size_t before = mode_.messages.size();
    exPurchase_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExpandedBarterItemPurchaseWnd::kBuyId);
    EXPECT_EQ(ModeMessages(before, {321, 40, 322}), (std::vector<int32_t>{321, 40, 322}));
    EXPECT_EQ(Requests(0x0B57, 1)[0], (Bytes{0x57, 0x0B, 28, 0,                        //
                                             0x59, 0x02, 0, 0, 70, 0, 0, 0, 3, 0, 0, 0,  //
                                             0xB1, 0x04, 0, 0, 71, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Requests(0x0B58, 1)[0], (Bytes{0x58, 0x0B}));
    EXPECT_EQ(windows_.GetWindow(UIExpandedBartermarketWnd::kWindowId), nullptr);
    EXPECT_TRUE(expanded_->GetItemList().empty());
}

TEST_F(BarterWindows, ExpandedDropsAreRefusedByMoneyCapAndStock) {
    data_->m_dude = 1000;
    OpenExpanded({{kRope, 3, 0, 0, 70, 300, {}}, {kCharm, 3, -1, 0, 71, 300, {}}, {kLantern, 3, -1, 0, 72, 0, {}}});
    // A sold-out offer does not start a drag.
    exMarket_->OnLBtnDown(56, 17 + 8);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(3557));

    // The money test counts what is chosen: T + c x P <= M.
    Drag(*exMarket_, 1, *exPurchase_, 64);
    Count("1", UIItemDropCntWnd::kToExpandedBarterPurchase);
    Drag(*exMarket_, 1, *exPurchase_, 64);
    Count("3", UIItemDropCntWnd::kToExpandedBarterPurchase);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(55));
    EXPECT_EQ(expanded_->FindItemValue(71), 1);
    Drag(*exMarket_, 1, *exPurchase_, 64);
    Count("2", UIItemDropCntWnd::kToExpandedBarterPurchase);
    EXPECT_EQ(expanded_->FindItemValue(71), 3);

    // 30000 pieces of one offer at most.
    Drag(*exMarket_, 2, *exPurchase_, 64);
    Count("30000", UIItemDropCntWnd::kToExpandedBarterPurchase);
    Drag(*exMarket_, 2, *exPurchase_, 64);
    Count("1", UIItemDropCntWnd::kToExpandedBarterPurchase);
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(3692), 30000));
    EXPECT_EQ(expanded_->FindItemValue(72), 30000);

    // A chosen entry dragged back leaves the purchase list.
    mode_.SendMsg(18);
    Drag(*exPurchase_, 0, *exMarket_, 64);
    Count("3", UIItemDropCntWnd::kBackToExpandedBarter);
    EXPECT_EQ(expanded_->FindItemValue(71), 0);
    EXPECT_EQ(exPurchase_->GetEntries().size(), 1u);

    // Taking back with no drag of a chosen entry still ends the drag.
    const size_t from = mode_.messages.size();
    exMarket_->SendMsg(nullptr, 38);
    EXPECT_EQ(ModeMessages(from, {18}), (std::vector<int32_t>{18}));
    EXPECT_EQ(exPurchase_->GetEntries().size(), 1u);
}

TEST_F(BarterWindows, MaterialsComeFromIdentifiedStacksAtTheRefineAskedLowestFirst) {
    ScopedMessageTable texts({{3553, "%s x %d"}, {3699, "%I64d z"}});
    struct Stack {
        int32_t refine, count;
        uint8_t identified;
    };
    struct Case {
        const char* what;
        std::vector<Stack> stacks;
        bool passes;
    };
    // Two pieces ask 2 ore at +4 or more and 2 ore at +6 or more.
    const Case cases[] = {
        {"lowest first leaves the +7 for the +6", {{5, 2, 1}, {7, 2, 1}}, true},
        {"an unidentified stack does not count", {{5, 2, 0}, {7, 2, 1}, {7, 2, 1}}, true},
        {"a lower refine does not count", {{3, 9, 1}, {7, 2, 1}}, false},
        {"unidentified only", {{5, 2, 0}, {7, 2, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data_->m_inventory.clear();
        int32_t index = 20;
        for (const Stack& s : c.stacks) Own(index++, kOre, s.count, s.refine, s.identified);
        OpenExpanded({{kRope, 3, -1, 0, 70, 2000000000, {{kOre, 4, 1}, {kOre, 6, 1}}}});
        CExpandedBarterItemInfo two;
        ASSERT_TRUE(expanded_->FindMarketItem(70, two));
        two.count = 2;
        expanded_->MoveToPurchase(two);
        // The button's balloon: both material totals and the 64-bit money total.
        UIWindow* buy = ButtonOf(*exPurchase_, UIExpandedBarterItemPurchaseWnd::kBuyId);
        ASSERT_NE(buy, nullptr);
        buy->OnMouseHover(1, 1);
        EXPECT_EQ(Balloon(), "+4  x 2\n+6  x 2\n4000000000 z");
        const size_t before = mode_.messages.size();
        exPurchase_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExpandedBarterItemPurchaseWnd::kBuyId);
        EXPECT_EQ(ModeMessages(before, {321}).size(), c.passes ? 1u : 0u);
        if (!c.passes) {
            EXPECT_EQ(windows_.chatLines.back(), MsgStr(3556));
        }
        EXPECT_EQ(windows_.GetWindow(UIExpandedBarterItemPurchaseWnd::kWindowId), nullptr);
    }
}

TEST_F(BarterWindows, TheExpandedBuyButtonsBalloonPutsTheMoneyOnALineOfItsOwn) {
    ScopedMessageTable texts({{3553, "%s x %d"}, {3699, "%I64d z"}});
    OpenExpanded({{kRope, 3, -1, 0, 70, 25, {}}});
    CExpandedBarterItemInfo rope;
    ASSERT_TRUE(expanded_->FindMarketItem(70, rope));
    rope.count = 4;
    expanded_->MoveToPurchase(rope);
    UIWindow* buy = ButtonOf(*exPurchase_, UIExpandedBarterItemPurchaseWnd::kBuyId);
    ASSERT_NE(buy, nullptr);
    buy->OnMouseHover(1, 1);
    // No material lines: the money line still follows a line end.
    EXPECT_EQ(Balloon(), "\n100 z");
}

TEST_F(BarterWindows, AWornMaterialNeedsASpareStack) {
    data_->m_equipment[0].itemIdText = std::to_string(kOre);
    data_->m_equipment[0].refiningLevel = 6;
    OpenExpanded({{kRope, 4, -1, 0, 70, 0, {{kOre, 4, 1}}}});
    Drag(*exMarket_, 0, *exPurchase_, 64);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(3665));
    EXPECT_TRUE(expanded_->GetItemList().empty());
    Own(30, kOre, 1, 5);
    Drag(*exMarket_, 0, *exPurchase_, 64);
    EXPECT_EQ(expanded_->FindItemValue(70), 1);
    data_->m_equipment[0] = ITEM_RECORD{};
}

TEST_F(BarterWindows, RightClicksShowTheOfferThePriceItemOrTheMaterial) {
    std::vector<ITEM_RECORD> shown;
    windows_.PutWindow(12, std::make_unique<ShownItems>(&shown));
    OpenBarter(RopeLanternCharm());
    OpenExpanded({{kRope, 3, 5, 10, 70, 100, {{kOre, 4, 2}, {kPebble, 0, 1}}}});
    struct Case {
        UIWindow* window;
        int32_t x, y;
        std::string itemId;
        int32_t type;
        int32_t refine;
    };
    const Case cases[] = {
        {market_, 50, 17 + 32 + 8, std::to_string(kLantern), 4, 0},       // the icon cell: the offer
        {market_, 200, 17 + 32 + 8, std::to_string(kPebble), 20, 0},      // right of it: the price item
        {exMarket_, 50, 17 + 8, std::to_string(kRope), 3, 0},             // the upper half's icon
        {exMarket_, 100, 17 + 32 + 8, std::to_string(kOre), 3, 4},        // the first material cell
        {exMarket_, 130, 17 + 32 + 8, std::to_string(kPebble), 3, 0},     // the second one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        shown.clear();
        c.window->OnRBtnDown(c.x, c.y);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].itemIdText, c.itemId);
        EXPECT_EQ(shown[0].type, c.type);
        EXPECT_EQ(shown[0].refiningLevel, c.refine);
    }
    // Between the icon and the first material of the upper half: nothing.
    shown.clear();
    exMarket_->OnRBtnDown(40, 17 + 8);
    EXPECT_TRUE(shown.empty());
}

// Through the real information windows: a right click shows the offer in
// window 12, which sets its comparison window (234) by its own rule. The
// worn piece an item would replace is found by the item's wearable
// position, which an offer's record does not carry (it has only the type,
// count, item id and identified flag), so an offer shows alone, and a
// comparison left open by an earlier item goes.
TEST_F(BarterWindows, ARightClickShowsTheOfferInTheRealItemWindowWithoutAComparison) {
    RegisterItemCollectionWindows();
    windows_.realIds.insert({UIItemCollectionWnd::kWindowId, UIItemCollectionWnd::kComparisonWindowId});
    struct Option {
        uint8_t saved = g_itemCompare;
        ~Option() { g_itemCompare = saved; }
    } option;
    g_itemCompare = 1;
    const auto piece = [](int32_t index, uint32_t itemId) {
        ITEM_RECORD item;
        item.index = index;
        item.count = 1;
        item.type = 4;
        item.isIdentified = 1;
        item.wearLocation = 256;
        item.SetItemId(itemId);
        return item;
    };
    data_->m_equipment[8] = piece(9, kCharm);
    OpenBarter(RopeLanternCharm());
    UIWindow* info = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(info, nullptr);
    // Another charm from the bag first: a right click on the item shown
    // would close the window instead.
    const ITEM_RECORD spare = piece(20, kCharm);
    info->SendMsg(nullptr, UIItemCollectionWnd::MSG_SHOW, reinterpret_cast<intptr_t>(&spare), 0);
    auto* comparison = dynamic_cast<UIItemCollectionWnd*>(windows_.GetWindow(UIItemCollectionWnd::kComparisonWindowId));
    ASSERT_NE(comparison, nullptr) << "a wearable item is compared with the worn piece";
    EXPECT_EQ(comparison->GetShownItem().GetItemId(), static_cast<int32_t>(kCharm));

    // Nothing worn for the offer: the comparison goes, and window 12 with it;
    // the next right click shows the offer alone.
    market_->OnRBtnDown(50, 17 + 32 + 8);
    EXPECT_EQ(windows_.GetWindow(UIItemCollectionWnd::kWindowId), nullptr);
    windows_.ProcessPostDeletes();
    market_->OnRBtnDown(50, 17 + 32 + 8);
    auto* shown = dynamic_cast<UIItemCollectionWnd*>(windows_.GetWindow(UIItemCollectionWnd::kWindowId));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetShownItem().itemIdText, std::to_string(kLantern));
    EXPECT_EQ(shown->GetShownItem().type, 4);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIItemCollectionWnd::kComparisonWindowId), nullptr);
    data_->m_equipment[8] = ITEM_RECORD{};
}

TEST_F(BarterWindows, EveryMaterialOfAnExpandedOfferIsDrawn) {
    OpenExpanded({{kRope, 3, -1, 0, 70, 10, {{kOre, 0, 1}, {kOre, 1, 1}, {kOre, 2, 1}, {kOre, 3, 1}, {kOre, 4, 1},
                                             {kOre, 5, 1}, {kOre, 6, 1}, {kOre, 7, 1}, {kOre, 8, 1}}}});
    RecordingDrawing drawing;
    drawing.Attach(*exMarket_);
    exMarket_->OnDraw();
    // Each material's refine level is written beside its icon, the ninth's too,
    // although it lies past the window's right edge.
    ASSERT_EQ(exMarket_->GetWidth(), 366);
    for (int32_t m = 1; m <= 8; ++m) {
        const RecordingDrawing::Call* refine = drawing.FindText("+" + std::to_string(m));
        ASSERT_NE(refine, nullptr) << m << ::testing::PrintToString(drawing.Texts());
        EXPECT_EQ(refine->x, 84 + 42 * m);
        EXPECT_EQ(refine->y, 21 + 28);
    }
}

TEST_F(BarterWindows, AllFourWindowsDrawAButtonBarTwoRowsHighAndBordersDownTheGrid) {
    // The bar's pieces, 20 pixels high: a two-row bar stands at h - 20 and h - 40.
    const std::string folder =
        "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";
    for (const char* piece : {"btnbar_left2.bmp", "btnbar_right2.bmp", "btnbar_mid2.bmp", "itemwin_left.bmp"})
        dir_.Write(folder + "basic_interface/" + piece, sample::SamplePicture(8, 20, 0xFFD8DEE8u).Bmp());
    platform::ClearPathCache();
    OpenBarter(RopeLanternCharm());
    OpenExpanded({{kRope, 3, 5, 0, 70, 10, {{kOre, 0, 1}}}});
    for (UIWindow* window : std::initializer_list<UIWindow*>{market_, purchase_, exMarket_, exPurchase_}) {
        SCOPED_TRACE(window->GetId());
        RecordingDrawing drawing;
        drawing.Attach(*window);
        window->OnDraw();
        std::vector<int> rows;
        int borders = 0;
        for (const RecordingDrawing::Call& call : drawing.calls) {
            if (call.window != window || call.kind != RecordingDrawing::Kind::kPicture) continue;
            if (call.text.ends_with("btnbar_left2.bmp")) rows.push_back(call.y);
            if (call.text.ends_with("itemwin_left.bmp")) ++borders;
        }
        const int h = window->GetHeight();
        EXPECT_EQ(rows, (std::vector<int>{h - 20, h - 40}));
        // The side borders run down the grid's height in steps of 8, a rest
        // counting as one more: the markets' grids end 29 above the bottom,
        // the barter purchase list's 21.
        const int grid = window == purchase_ ? h - 38 : h - 46;
        EXPECT_EQ(borders, (grid + 7) / 8);
    }
}

TEST_F(BarterWindows, ANameTooLongForItsRowWrapsOntoASecondLineInAllFourWindows) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    ScopedFontMgr fonts;  // names are measured in the real font
    // Far wider than the 100 pixels a row gives its name.
    constexpr const char* kLongName = "Rope of the Ever Winding Northern Mountain Path";
    ItemDescTable()[kRope].identifiedName = kLongName;
    OpenBarter(RopeLanternCharm());
    CBarterItemInfo rope;
    ASSERT_TRUE(barter_->FindMarketItem(10, rope));
    rope.count = 2;
    barter_->MoveToPurchase(rope);
    purchase_->SendMsg(nullptr, 23);
    OpenExpanded({{kRope, 3, 5, 0, 70, 10, {{kOre, 0, 1}}}});
    CExpandedBarterItemInfo exRope;
    ASSERT_TRUE(expanded_->FindMarketItem(70, exRope));
    exRope.count = 1;
    expanded_->MoveToPurchase(exRope);
    exPurchase_->SendMsg(nullptr, 23);
    for (UIWindow* window : std::initializer_list<UIWindow*>{market_, purchase_, exMarket_, exPurchase_}) {
        SCOPED_TRACE(window->GetId());
        RecordingDrawing drawing;
        drawing.Attach(*window);
        window->OnDraw();
        // Each line of the name starts at the name's x: two lines, one line step and a pixel apart.
        std::set<int> lineStarts;
        for (const RecordingDrawing::Call& call : drawing.calls)
            if (call.window == window && call.kind == RecordingDrawing::Kind::kText && call.x == 76 &&
                call.text != " ")  // the rows of the other offers, whose names the tables lack
                lineStarts.insert(call.y);
        ASSERT_EQ(lineStarts.size(), 2u) << ::testing::PrintToString(lineStarts);
        EXPECT_EQ(*lineStarts.rbegin() - *lineStarts.begin(), 13);
        EXPECT_NE(drawing.FindText("..."), nullptr) << "the rest that does not fit ends in dots";
        EXPECT_EQ(drawing.FindText("Rope of"), nullptr) << "the name is not cut to one line";
    }
    ItemDescTable().erase(kRope);
}

}  // namespace bartertest
