// The cash shop's road on the handler bench: the call button asks for the
// shop (not while another shop is open) and the answers open and close the
// shop window; its on/off command; a sale reported by the server reaches the
// sales log. The cash shop window itself: categories, pages and cells, the
// cart filled by drops and bought in one request, the special offers' stock,
// the search and the stored category.
#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/fontmgr.h"
#include "app/logincashcategory.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "gamemode/draginfo.h"
#include "platform/registry.h"
#include "support/font_fixture.h"
#include "support/handlerbench.h"
#include "support/loginservers.h"
#include "support/recording_drawing.h"
#include "support/temp_dir.h"
#include "ui/snapmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uilcashwnd.h"

namespace {

using testsupport::Bytes;

class CashCallTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterSmallWindows();
        // The map entry made a recording button; the tests make the real one.
        windows_.DeleteWindow(UILCash_CallWnd::kWindowId);
        windows_.ProcessPostDeletes();
        windows_.realIds.insert(UILCash_CallWnd::kWindowId);
        UILCash_CallWnd::SetShownByOption(true);
    }
    void TearDown() override {
        windows_.DeleteWindow(UILCash_CallWnd::kWindowId);
        windows_.ProcessPostDeletes();
        UILCash_CallWnd::SetShownByOption(true);
        HandlerBench::TearDown();
    }
    size_t CashRequests() const {
        const std::vector<Bytes> packets = server_.Packets();
        return static_cast<size_t>(std::count_if(packets.begin(), packets.end(), [](const Bytes& p) {
            return p.size() >= 2 && (p[0] | p[1] << 8) == UILCash_CallWnd::kCashShopRequest;
        }));
    }
    void Press() {
        UIWindow* call = windows_.GetWindow(UILCash_CallWnd::kWindowId);
        ASSERT_NE(call, nullptr);
        call->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UILCash_CallWnd::kIconButton);
    }
};

TEST_F(CashCallTest, ThePressAsksForTheShopUnlessAnotherShopIsOpen) {
    UIWindow* call = windows_.MakeWindow(UILCash_CallWnd::kWindowId);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->GetX(), windows_.GetScreenWidth() - 187);
    EXPECT_EQ(call->GetY(), 16);
    EXPECT_NE(call->GetShow(), 0);
    // The NPC shop, a barter market and the cash shop window each keep the button quiet.
    for (int32_t blocker : {22, 334, 184}) {
        SCOPED_TRACE(blocker);
        windows_.MakeWindow(blocker);
        Press();
        windows_.DeleteWindow(blocker);
        windows_.ProcessPostDeletes();
    }
    Press();
    EXPECT_EQ(Requests(UILCash_CallWnd::kCashShopRequest, 1).front(), ByteWriter().U16(0x0844).Take());
    EXPECT_EQ(CashRequests(), 1u);

    // Two presses, two requests; the answers open the shop window and close it again.
    Press();
    Requests(UILCash_CallWnd::kCashShopRequest, 2);
    const Bytes answer = ByteWriter().U16(0x0845).U32(5000).U32(120).Take();
    Feed(answer);
    ASSERT_NE(windows_.GetWindow(318), nullptr);
    const auto opened = std::find_if(windows_.calls.begin(), windows_.calls.end(),
                                     [](const testsupport::WindowCall& c) { return c.id == 318 && c.message == 120; });
    ASSERT_NE(opened, windows_.calls.end());
    EXPECT_EQ(opened->a, 5000);
    EXPECT_EQ(opened->b, 120);
    Feed(answer);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(318), nullptr);
}

TEST_F(CashCallTest, ItsCommandFlipsTheButtonWhichKeepsItsPlace) {
    UIWindow* call = windows_.MakeWindow(UILCash_CallWnd::kWindowId);
    ASSERT_NE(call, nullptr);
    call->Move(300, 40);
    mode_.ExecuteCommand(215, nullptr);
    EXPECT_EQ(call->GetShow(), 0);
    // Made again while off, it stays hidden.
    EXPECT_EQ(windows_.MakeWindow(UILCash_CallWnd::kWindowId), call);
    EXPECT_EQ(call->GetShow(), 0);
    mode_.ExecuteCommand(215, nullptr);
    EXPECT_NE(call->GetShow(), 0);
    EXPECT_EQ(call->GetX(), 300);
    EXPECT_EQ(call->GetY(), 40);
}

// The short report of the own buying store: item id, amount, new limit. The
// buying log takes it, the wanted count falls and the store shows the limit.
TEST_F(CashCallTest, ABuyingStoreReportReachesTheBuyingLogAndTheStore) {
    ITEM_RECORD wares;
    wares.index = 3;
    wares.count = 5;
    wares.SetItemId(1104);
    data_->AddMyShopItem(wares);
    ASSERT_NE(windows_.MakeWindow(176), nullptr);
    windows_.calls.clear();
    Feed(ByteWriter().U16(0x081B).U32(1104).I16(2).U32(1800).Take());
    const auto logged = std::find_if(windows_.calls.begin(), windows_.calls.end(),
                                     [](const testsupport::WindowCall& c) { return c.id == 258 && c.message == 23; });
    ASSERT_NE(logged, windows_.calls.end());
    EXPECT_EQ(logged->b, 0);  // no seller named
    EXPECT_EQ(data_->GetMyShopItemById(1104).count, 3);
    std::vector<std::pair<int32_t, intptr_t>> store;
    for (const testsupport::WindowCall& c : windows_.calls)
        if (c.id == 176) store.emplace_back(c.message, c.a);
    EXPECT_EQ(store, (std::vector<std::pair<int32_t, intptr_t>>{{119, 1800}, {23, 0}}));
    EXPECT_FALSE(std::any_of(windows_.calls.begin(), windows_.calls.end(),
                             [](const testsupport::WindowCall& c) { return c.id == 257; }));
}


// The cash shop window made by the window factory over the server's lists.
class CashShopTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterCashShopWindow();
        windows_.realIds.insert(UILCashWnd::kWindowId);
    }
    void TearDown() override {
        // The snapping groups outlive the bench's window manager.
        if (UIWindow* shop = windows_.GetWindow(UILCashWnd::kWindowId)) InstanceSnapMgr().RemoveWindow(shop);
        windows_.DeleteWindow(UILCashWnd::kWindowId);
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    // A category's list as the server sends it: (item id, price) pairs.
    void FeedCategory(int16_t category, const std::vector<std::pair<uint32_t, uint32_t>>& items) {
        ByteWriter body;
        body.I16(static_cast<int16_t>(items.size())).I16(category);
        for (const auto& [id, price] : items) body.U32(id).U32(price);
        Feed(testsupport::VarPacket(0x08CA, body.Take()));
    }
    UILCashWnd* OpenShop(int32_t cash, int32_t bonus) {
        auto* shop = dynamic_cast<UILCashWnd*>(windows_.MakeWindow(UILCashWnd::kWindowId));
        if (shop) shop->SendMsg(nullptr, UILCashWnd::MSG_OPEN, cash, bonus);
        return shop;
    }
    // Presses the k-th cell of the page (the drag starts), sets the amount the
    // count window would give and tells the window the drop is done.
    void PutInCart(UILCashWnd& shop, int32_t k, int32_t count) {
        shop.OnLBtnDown(k < 4 ? 100 : 300, 60 + 106 * (k % 4));
        ASSERT_NE(mode_.m_drag, nullptr);
        ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_STORAGE);
        mode_.m_drag->count = count;
        shop.SendMsg(nullptr, UILCashWnd::MSG_DROPPED);
    }
    void Press(UILCashWnd& shop, int32_t id) { shop.SendMsg(nullptr, UIFrameWnd::kCommandMsg, id); }
    size_t Sent(uint16_t id) const {
        const std::vector<Bytes> packets = server_.Packets();
        return static_cast<size_t>(std::count_if(packets.begin(), packets.end(), [id](const Bytes& p) {
            return p.size() >= 2 && (p[0] | p[1] << 8) == id;
        }));
    }
    TempDir registryDir_;
    platform::ScopedRegistryFile registry_{registryDir_.Path() / "registry.json"};
};

TEST_F(CashShopTest, ACartOfThreeIsBoughtInOneRequest) {
    FeedCategory(0, {{501, 100}, {502, 200}, {503, 300}});
    data_->m_purchaseList.push_back(ITEM_RECORD{});  // an NPC shop's leftover: opening empties the cart
    data_->m_purchaseList.back().index = 7;
    UILCashWnd* shop = OpenShop(5000, 50);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(data_->GetPurchaseItemCount(), 0);
    PutInCart(*shop, 0, 2);
    PutInCart(*shop, 1, 1);
    PutInCart(*shop, 2, 1);
    PutInCart(*shop, 0, 1);  // the same item again: one entry of three
    EXPECT_EQ(data_->GetPurchaseItemCount(), 3);
    EXPECT_EQ(shop->GetCartTotal(), 3 * 100 + 200 + 300);
    {
        RecordingDrawing drawing;
        drawing.Attach(*shop);
        shop->OnDraw();
        EXPECT_NE(drawing.FindText("Total              :      800"), nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_NE(drawing.FindText("1 / 1"), nullptr);
        EXPECT_NE(drawing.FindText(" 3 " + std::string(MsgStr(1856))), nullptr);
    }
    shop->GetAmountEdit()->SetText("50");
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    Press(*shop, UILCashWnd::kBuyButton);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], FormatMsg(MsgStr(3772), 750, 50));
    EXPECT_EQ(Requests(0x0848, 1).front(), ByteWriter()
                                                .U16(0x0848).U16(40).U16(3).U32(50)
                                                .U32(501).U32(3).U16(0)
                                                .U32(502).U32(1).U16(0)
                                                .U32(503).U32(1).U16(0)
                                                .Take());
    // The cart stays until the new balances come; then it is empty.
    EXPECT_EQ(data_->GetPurchaseItemCount(), 3);
    shop->SendMsg(nullptr, UILCashWnd::MSG_BALANCES, 4250, 0);
    EXPECT_EQ(data_->GetPurchaseItemCount(), 0);
    EXPECT_EQ(shop->GetCartTotal(), 0);
    EXPECT_EQ(shop->GetAmountEdit()->GetText(), "0");
}

TEST_F(CashShopTest, BuyingChecksTheAmountAgainstBothBalances) {
    FeedCategory(0, {{501, 1000}});
    UILCashWnd* shop = OpenShop(600, 500);
    ASSERT_NE(shop, nullptr);
    PutInCart(*shop, 0, 1);
    struct Case {
        const char* amount;
        int32_t line;  // the red chat line; 0: asked and bought
    };
    const Case cases[] = {
        {"501", 1254},   // above the bonus balance
        {"300", 1254},   // 300 + 600 below the total
        {"-5", 1254},    // 600 cash does not cover the total and 5 more
        {"0", 1254},     // the cash balance alone is short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        windows_.chatLines.clear();
        shop->GetAmountEdit()->SetText(c.amount);
        Press(*shop, UILCashWnd::kBuyButton);
        EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(c.line)});
    }
    EXPECT_TRUE(windows_.boxTexts.empty());
    // A negative amount passes whenever the cash covers the total less it.
    shop->SendMsg(nullptr, UILCashWnd::MSG_BALANCES, 2000, 0);
    PutInCart(*shop, 0, 1);
    windows_.chatLines.clear();
    shop->GetAmountEdit()->SetText("-5");
    windows_.boxAnswer = UIWindowMgr::MODAL_CANCEL;
    Press(*shop, UILCashWnd::kBuyButton);
    EXPECT_TRUE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.boxTexts.size(), 1u) << "asked";
    windows_.boxTexts.clear();
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    // An amount above the total with balances that cover it.
    shop->SendMsg(nullptr, UILCashWnd::MSG_BALANCES, 0, 5000);
    PutInCart(*shop, 0, 1);
    windows_.chatLines.clear();
    shop->GetAmountEdit()->SetText("1500");
    Press(*shop, UILCashWnd::kBuyButton);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(1860)});
    // The whole total from the bonus balance needs no cash; a Cancel sends nothing.
    shop->GetAmountEdit()->SetText("1000");
    windows_.boxAnswer = UIWindowMgr::MODAL_CANCEL;
    Press(*shop, UILCashWnd::kBuyButton);
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    Press(*shop, UILCashWnd::kBuyButton);
    EXPECT_EQ(Requests(0x0848, 1).front(), ByteWriter().U16(0x0848).U16(20).U16(1).U32(1000).U32(501).U32(1).U16(0).Take());
    EXPECT_EQ(Sent(0x0848), 1u);
    // An empty cart asks nothing.
    Press(*shop, UILCashWnd::kCancelButton);
    Press(*shop, UILCashWnd::kBuyButton);
    EXPECT_EQ(windows_.boxTexts.size(), 2u);
}

// Totals are kept whole past the 32-bit bound: a cart one Dude past it is
// refused by the balance check, never taken for an empty (negative) cart.
TEST_F(CashShopTest, CartTotalsNearAndPastThe32BitBoundStayWhole) {
    FeedCategory(0, {{501, 1'073'741'823}, {502, 1}, {503, 1'500'000'000}});
    UILCashWnd* shop = OpenShop(INT32_MAX, 0);
    ASSERT_NE(shop, nullptr);
    PutInCart(*shop, 0, 2);
    PutInCart(*shop, 1, 1);
    ASSERT_EQ(shop->GetCartTotal(), INT32_MAX);
    shop->GetAmountEdit()->SetText("0");
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    Press(*shop, UILCashWnd::kBuyButton);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{FormatMsg(MsgStr(3771), int64_t{INT32_MAX})});
    EXPECT_EQ(Requests(0x0848, 1).front(),
              ByteWriter().U16(0x0848).U16(30).U16(2).U32(0).U32(501).U32(2).U16(0).U32(502).U32(1).U16(0).Take());

    PutInCart(*shop, 1, 1);
    EXPECT_EQ(shop->GetCartTotal(), int64_t{INT32_MAX} + 1);
    windows_.chatLines.clear();
    Press(*shop, UILCashWnd::kBuyButton);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(1254)});
    PutInCart(*shop, 2, 2);
    EXPECT_EQ(shop->GetCartTotal(), 5'147'483'648);
    RecordingDrawing drawing;
    drawing.Attach(*shop);
    shop->OnDraw();
    EXPECT_NE(drawing.FindText("Total              :      5,147,483,648"), nullptr)
        << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(Sent(0x0848), 1u);
}

// While the cash shop is open an NPC's points shop does not open.
TEST_F(CashShopTest, ThePointsShopStaysShutWhileTheCashShopIsOpen) {
    ByteWriter body;
    body.I32(1000).I32(300).U32(100).U32(100).U8(0).U32(501);
    const Bytes pointShop = testsupport::VarPacket(0x0287, body.Take());
    ASSERT_NE(OpenShop(100, 0), nullptr);
    Feed(pointShop);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 22), 0);
    windows_.DeleteWindow(UILCashWnd::kWindowId);
    windows_.ProcessPostDeletes();
    Feed(pointShop);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 22), 1);
}

TEST_F(CashShopTest, PagesCellsAndTheCartRows) {
    FeedCategory(0, {{501, 1}, {502, 1}, {503, 1}, {504, 1}, {505, 1}, {506, 1}, {507, 1}, {508, 1}, {509, 1}});
    UILCashWnd* shop = OpenShop(0, 0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetPageCount(), 2);
    // A row's lower border belongs to it; above the first row nothing is hit.
    EXPECT_EQ(shop->GetItemAt(100, 162).GetItemId(), 501);
    EXPECT_EQ(shop->GetItemAt(100, 163).GetItemId(), 502);
    EXPECT_EQ(shop->GetItemAt(300, 60).GetItemId(), 505);
    EXPECT_EQ(shop->GetHitSlot(), 4);
    EXPECT_EQ(shop->GetItemAt(100, 53).index, 0);
    Press(*shop, UILCashWnd::kLastPage);
    EXPECT_EQ(shop->GetPage(), 2);
    EXPECT_EQ(shop->GetItemAt(100, 60).GetItemId(), 509);
    EXPECT_EQ(shop->GetItemAt(300, 60).index, 0);
    Press(*shop, UILCashWnd::kNextPage);
    EXPECT_EQ(shop->GetPage(), 2);
    // An empty category: page 1 of 1 whatever is pressed.
    Press(*shop, UILCashWnd::kFirstTab + 3);
    EXPECT_EQ(shop->GetPageCount(), 1);
    for (int32_t id : {UILCashWnd::kNextPage, UILCashWnd::kLastPage, UILCashWnd::kPrevPage}) Press(*shop, id);
    EXPECT_EQ(shop->GetPage(), 1);

    // The cart view: the fourth entry scrolls it to the second; the wheel
    // stays between 0 and entries - 3.
    Press(*shop, UILCashWnd::kFirstTab);
    for (int32_t k = 0; k < 4; ++k) PutInCart(*shop, k, 1);
    EXPECT_EQ(shop->GetCartScroll(), 1);
    EXPECT_NE(shop->GetCartScrollBar()->GetShow(), 0);
    EXPECT_EQ(shop->GetItemAt(500, 60).GetItemId(), 502);
    EXPECT_EQ(shop->GetHitSlot(), ~1);
    shop->OnWheel(-1);
    EXPECT_EQ(shop->GetCartScroll(), 1);
    shop->OnWheel(1);
    shop->OnWheel(1);
    EXPECT_EQ(shop->GetCartScroll(), 0);
    // A double click takes the whole entry out; at three entries the bar goes.
    shop->OnLBtnDblClk(500, 60);
    EXPECT_EQ(data_->GetPurchaseItemCount(), 3);
    EXPECT_EQ(shop->GetCartTotal(), 3);
    EXPECT_EQ(shop->GetCartScrollBar()->GetShow(), 0);
}

// A cell's name is centred on the cell by its whole one-row width; one wider
// than the cell starts further left and wraps at 170 pixels.
TEST_F(CashShopTest, ANameIsCentredByItsWholeWidth) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    struct Fonts {
        bool made = CFontMgr::CreateInstance();
        ~Fonts() {
            if (made) CFontMgr::DestroyInstance();
        }
    } fonts;
    const std::string shortName = "Kelp", longName(40, 'W');
    for (const auto& [id, name] : {std::pair{501, &shortName}, std::pair{502, &longName}}) {
        ItemDescTable()[id].identifiedName = name->c_str();
        ItemDescTable()[id].unidentifiedName = name->c_str();
    }
    FeedCategory(0, {{501, 1}, {502, 1}});
    UILCashWnd* shop = OpenShop(0, 0);
    ASSERT_NE(shop, nullptr);
    RecordingDrawing drawing;
    drawing.Attach(*shop);
    shop->OnDraw();
    for (const auto& [row, name] : {std::pair{0, &shortName}, std::pair{1, &longName}}) {
        SCOPED_TRACE(*name);
        const int32_t width = shop->GetTextWidth(name->c_str(), static_cast<int32_t>(name->size()), 0, 12, false);
        ASSERT_GT(width, 0);
        int32_t left = 1 << 20;
        const int32_t top = 56 + 106 * row;
        for (const RecordingDrawing::Call& call : drawing.calls)
            if (call.kind == RecordingDrawing::Kind::kText && call.y >= top - 10 && call.y < top + 30 &&
                !call.text.empty() && name->find(call.text) == 0)
                left = std::min(left, call.x);
        EXPECT_EQ(left, 71 + 90 - width / 2);
    }
    ItemDescTable().erase(501);
    ItemDescTable().erase(502);
}

TEST_F(CashShopTest, DropsGoThroughTheCountWindowOrEndTheDrag) {
    FeedCategory(0, {{501, 10}, {502, 10}});
    UILCashWnd* shop = OpenShop(0, 0);
    ASSERT_NE(shop, nullptr);
    auto countAsks = [this] {
        std::vector<std::pair<intptr_t, intptr_t>> asks;
        for (const auto& c : windows_.calls)
            if (c.id == 15 && c.message == 13) asks.emplace_back(c.a, c.b);
        return asks;
    };
    windows_.MakeWindow(15);
    // From the list onto the cart: the count window asks how many.
    shop->OnLBtnDown(100, 60);
    shop->DragAndDrop(500, 60, mode_.m_drag.get());
    mode_.m_drag->count = 2;
    shop->SendMsg(nullptr, UILCashWnd::MSG_DROPPED);
    PutInCart(*shop, 1, 1);
    EXPECT_EQ(shop->GetCartTotal(), 30);
    // From the list onto the list: the drag ends.
    shop->OnLBtnDown(100, 60);
    mode_.messages.clear();
    shop->DragAndDrop(100, 60, mode_.m_drag.get());
    ASSERT_FALSE(mode_.messages.empty());
    EXPECT_EQ(mode_.messages.front().first, 18);
    // Out of the cart: an entry of two asks how many, an entry of one goes at once.
    shop->OnLBtnDown(500, 60);
    ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_PURCHASE);
    shop->DragAndDrop(100, 60, mode_.m_drag.get());
    shop->OnLBtnDown(500, 170);
    shop->DragAndDrop(100, 60, mode_.m_drag.get());
    EXPECT_EQ(data_->GetPurchaseItemCount(), 1);
    EXPECT_EQ(shop->GetCartTotal(), 20);
    EXPECT_EQ(countAsks(), (std::vector<std::pair<intptr_t, intptr_t>>{{19, 0}, {20, 2}}));
    // A cart of eight entries takes no more, not even of an item in it.
    Press(*shop, UILCashWnd::kCancelButton);
    FeedCategory(1, {{601, 1}, {602, 1}, {603, 1}, {604, 1}, {605, 1}, {606, 1}, {607, 1}, {608, 1}});
    Press(*shop, UILCashWnd::kFirstTab + 1);
    for (int32_t k = 0; k < 8; ++k) PutInCart(*shop, k, 1);
    PutInCart(*shop, 0, 1);
    EXPECT_EQ(data_->GetPurchaseItemCount(), 8);
    EXPECT_EQ(shop->GetCartTotal(), 8);
}

TEST_F(CashShopTest, SpecialOffersKeepToTheirStock) {
    FeedCategory(8, {{701, 50}, {702, 60}, {703, 70}});
    auto& offers = data_->m_cashShopTabs[8];
    auto it = offers.begin();
    // Two offers on sale (none left, three left), the third not started.
    it->builderValue = 8;
    it->count = 0;
    ++it;
    it->builderValue = 8;
    it->count = 3;
    UILCashWnd* shop = OpenShop(0, 0);
    ASSERT_NE(shop, nullptr);
    Press(*shop, UILCashWnd::kFirstTab + 8);
    ASSERT_EQ(shop->GetShown().size(), 2u);
    {
        data_->m_cashShopTabs[8].front().count = -1;
        shop->SendMsg(nullptr, UILCashWnd::MSG_REBUILD);
        RecordingDrawing drawing;
        drawing.Attach(*shop);
        shop->OnDraw();
        EXPECT_NE(drawing.FindText(" : ??"), nullptr) << ::testing::PrintToString(drawing.Texts());
        data_->m_cashShopTabs[8].front().count = 0;
        shop->SendMsg(nullptr, UILCashWnd::MSG_REBUILD);
    }
    // The stock button stands at the top right only here.
    UIBitmapButton* refresh = shop->GetButton(UILCashWnd::kRefreshButton);
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->GetX(), shop->GetWidth() - refresh->GetWidth() - 10);
    EXPECT_EQ(refresh->GetY(), 22);
    Press(*shop, UILCashWnd::kRefreshButton);
    EXPECT_EQ(Requests(0x09C3, 2)[1], ByteWriter().U16(0x09C3).U32(data_->m_accountId).U32(702).Take());

    PutInCart(*shop, 0, 1);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(2523)});
    EXPECT_EQ(data_->GetPurchaseItemCount(), 0);
    PutInCart(*shop, 1, 2);
    PutInCart(*shop, 1, 2);
    ASSERT_EQ(windows_.boxTexts.size(), 2u);
    EXPECT_EQ(windows_.boxTexts[1], FormatMsg(MsgStr(2524), 3));
    EXPECT_EQ(data_->GetPurchaseItemAmount("702"), 3);
    EXPECT_EQ(shop->GetCartTotal(), 3 * 60);

    // The stock line and the time left.
    ITEM_RECORD offer;
    offer.count = -1;
    EXPECT_EQ(UILCashWnd::StockText(offer), FormatMsg("%s : ??", MsgStr(1855)));
    offer.count = 4;
    EXPECT_EQ(UILCashWnd::StockText(offer), FormatMsg("%s : %d", MsgStr(1855), 4));
    offer.expireTime = 10000 + 3723000;
    EXPECT_EQ(UILCashWnd::TimeLeftText(offer, 10000), "1:02:03");
    // Past its end the unsigned difference wraps: 2^32 - 16267000 ms.
    EXPECT_EQ(UILCashWnd::TimeLeftText(offer, 20000000), "1188:31:40");

    Press(*shop, UILCashWnd::kFirstTab);
    EXPECT_EQ(refresh->GetX(), -100);
}

TEST_F(CashShopTest, TheSearchGathersOtherCategoriesOnceAndIsStored) {
    FeedCategory(0, {{801, 1}, {802, 1}});
    FeedCategory(1, {{801, 1}, {803, 1}});
    FeedCategory(8, {{804, 1}});
    const std::pair<int32_t, const char*> names[] = {{0, "Red Tea"}, {0, "Blue Tea"}, {1, "Red Tea"}, {1, "Red Ale"}};
    std::vector<std::list<ITEM_RECORD>::iterator> at = {data_->m_cashShopTabs[0].begin(), data_->m_cashShopTabs[1].begin()};
    for (const auto& [category, name] : names) at[static_cast<size_t>(category)]++->displayText = name;
    data_->m_cashShopTabs[8].front().displayText = "Red Gem";
    UILCashWnd* shop = OpenShop(0, 0);
    ASSERT_NE(shop, nullptr);
    shop->GetSearchEdit()->SetText("Red");
    Press(*shop, UILCashWnd::kFindButton);
    EXPECT_EQ(shop->GetCategory(), 9);
    ASSERT_EQ(shop->GetShown().size(), 2u);
    EXPECT_EQ(shop->GetShown()[0].GetItemId(), 801);
    EXPECT_EQ(shop->GetShown()[1].GetItemId(), 803);
    EXPECT_EQ(shop->GetSearchEdit()->GetText(), "");
    EXPECT_EQ(UILCashWnd::ReadStoredCategory(), 9);
    // No hit: the box, and the last category shown empty.
    shop->GetSearchEdit()->SetText("Gem");
    Press(*shop, UILCashWnd::kFindButton);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(1069)});
    EXPECT_TRUE(shop->GetShown().empty());

    // The stored category comes back clamped; a value of another kind reads as 0.
    struct Case {
        int32_t stored;
        int32_t read;
    };
    for (const Case& c : {Case{7, 7}, Case{42, 9}, Case{-3, 0}}) {
        ASSERT_TRUE(SetCashShopCategory(c.stored));
        EXPECT_EQ(UILCashWnd::ReadStoredCategory(), c.read) << c.stored;
    }
    platform::HKEY key = 0;
    ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, CashShopCategoryKey(), &key), platform::ERROR_SUCCESS);
    platform::RegSetValueExA(key, "CASH_CATEGORY", platform::REG_SZ, "5", 2);
    platform::RegCloseKey(key);
    EXPECT_EQ(UILCashWnd::ReadStoredCategory(), 0);
    // Reopened, the shop shows the stored category and marks its tab.
    ASSERT_TRUE(SetCashShopCategory(1));
    shop->SendMsg(nullptr, UILCashWnd::MSG_OPEN, 0, 0);
    EXPECT_EQ(shop->GetCategory(), 1);
    EXPECT_TRUE(shop->GetButton(UILCashWnd::kFirstTab + 1)->IsDisabled());
}

}  // namespace
