// The cash shop window (318) on the handler bench: the shop key asks the
// listener, whose answer opens the real window over the server's lists with
// the stored category and the banner script's banners; items dragged onto
// the cart through the game mode's drag record and the count window, points
// typed and bought go out as one request; the purchase answer empties the
// cart. Pages, tabs, the search, the cart's limits and scrolling, the sale
// tab, the banner's turns and its pages.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/logincashcategory.h"
#include "app/programlinks.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "support/data_script.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "support/temp_dir.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/snapmgr.h"
#include "ui/windows/uicashshopparts.h"
#include "ui/windows/uicashshopwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uilcashwnd.h"

namespace cashshopwndtest {
namespace {

using itemtest::Bytes;
using W = UICashShopWnd;

const char* const kBannerScript = R"lua(
BANNERS = { {"ad_one.bmp", "https://shop.example/one"}, {"ad_two.bmp", "https://shop.example/two"},
            {"ad_three.bmp", "ftp://shop.example/three"} }
function set_cashshop_banner()
  for _, b in ipairs(BANNERS) do add_cashshop_banner(b[1], b[2]) end
end
)lua";

// A tab's list as the server sends it: (item id, price) pairs.
Bytes TabList(int16_t tab, const std::vector<std::pair<uint32_t, uint32_t>>& items) {
    ByteWriter body;
    body.I16(static_cast<int16_t>(items.size())).I16(tab);
    for (const auto& [id, price] : items) body.U32(id).U32(price);
    return testsupport::VarPacket(0x08CA, body.Take());
}

class CashShopWindow : public itemtest::ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterCashShopWnd();
        RegisterItemDropCountWindow();
        windows_.realIds = {W::kWindowId, UIItemDropCntWnd::kWindowId};
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kBannerScript), "");
        texts_.emplace(std::map<int, std::string>{{3312, "at most %d kinds"},
                                                  {1704, "at most %d pieces"},
                                                  {3771, "pay %d cash?"},
                                                  {3772, "pay %d cash and %d points?"},
                                                  {1860, "more points than the total"},
                                                  {1254, "not enough cash"},
                                                  {1069, "nothing found"},
                                                  {2523, "sold out"},
                                                  {2524, "only %d left"},
                                                  {1855, "Stock"},
                                                  {3301, "https://shop.example/charge"},
                                                  {3302, "Search by name"}});
    }
    void TearDown() override {
        if (UIWindow* shop = windows_.GetWindow(W::kWindowId)) InstanceSnapMgr().RemoveWindow(shop);
        windows_.DeleteWindow(W::kWindowId);
        windows_.ProcessPostDeletes();
        data_->ClearCashShopTabLists();
        texts_.reset();
        ItemBench::TearDown();
    }
    W* Open(uint32_t cash = 5000, uint32_t points = 100) {
        Feed(ByteWriter().U16(0x0845).U32(cash).U32(points).Take());
        auto* shop = dynamic_cast<W*>(windows_.GetWindow(W::kWindowId));
        if (shop) shop->Move(0, 0);
        return shop;
    }
    // Records of a tab put straight into the client data, named as given.
    void Stock(int32_t tab, const std::vector<std::pair<int32_t, std::string>>& items, int32_t price = 100) {
        for (const auto& [id, name] : items) {
            ITEM_RECORD item;
            item.index = -1;
            item.type = 4;
            item.SetItemId(id);
            item.price = price;
            item.count = 1;
            item.displayText = name;
            item.builderValue = static_cast<uint16_t>(tab);
            data_->m_cashShopTabs[static_cast<size_t>(tab)].push_back(item);
        }
    }
    static void Press(W& shop, int32_t id) { shop.SendMsg(nullptr, W::MSG_COMMAND, id); }
    // The add button of the k-th cell.
    static void Add(W& shop, size_t k) {
        UICashShopWnd_Item& cell = *shop.m_cells.at(k);
        cell.SendMsg(cell.m_add, UIButton::kCommandMsg, UICashShopWnd_Item::ID_ADD);
    }
    static std::vector<std::pair<int32_t, int32_t>> Cart(const W& shop) {
        std::vector<std::pair<int32_t, int32_t>> cart;
        for (const ITEM_RECORD& e : shop.m_cart->m_entries) cart.emplace_back(e.GetItemId(), e.count);
        return cart;
    }
    // The count window answers with a number and OK.
    void Count(const char* number, int32_t purpose) {
        auto* box = dynamic_cast<UIItemDropCntWnd*>(windows_.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->GetShow(), 1);
        EXPECT_EQ(box->GetPurpose(), purpose);
        box->SetNumberText(number);
        box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    }
    std::string Drawn(UIWindow& window, const std::string& part) {
        RecordingDrawing drawing;
        drawing.Attach(window);
        window.OnDraw();
        const auto* call = drawing.FindText(part);
        return call ? part : ::testing::PrintToString(drawing.Texts());
    }

    TempDir registryDir_;
    platform::ScopedRegistryFile registry_{registryDir_.Path() / "registry.json"};
    ScopedProgramScriptLinks links_;
    std::optional<ScopedMessageTable> texts_;
};

TEST_F(CashShopWindow, TheKeyOpensTheShopAndADraggedCartIsBoughtInOneRequest) {
    Feed({TabList(0, {{501, 100}, {502, 200}}), TabList(1, {{2301, 120}})});
    ASSERT_TRUE(SetCashShopCategory(1));
    cashshop::ToggleShop(windows_);
    EXPECT_EQ(Requests(0x0844, 1).front(), (Bytes{0x44, 0x08}));
    W* shop = Open(5000, 100);
    ASSERT_NE(shop, nullptr);
    // The stored category shows; the balances and the script's banners are there.
    EXPECT_EQ(shop->m_currentTab, 1);
    ASSERT_EQ(shop->m_shown.size(), 1u);
    EXPECT_EQ(shop->m_shown[0].builderValue, 1);
    EXPECT_EQ(shop->m_cash, 5000);
    EXPECT_EQ(shop->m_points, 100);
    EXPECT_EQ(shop->m_banner->m_entries.size(), 3u);
    EXPECT_EQ(shop->m_banner->m_dots.size(), 3u);

    // The first tab by a click on its button; it is stored.
    shop->m_tabButtons.at(0)->OnLBtnDown(5, 5);
    EXPECT_EQ(shop->m_currentTab, 0);
    EXPECT_EQ(UILCashWnd::ReadStoredCategory(), 0);
    EXPECT_EQ(shop->m_tabButtons.at(0)->GetState(), 1);
    EXPECT_EQ(shop->m_tabButtons.at(1)->GetState(), 0);
    // Item 501 dragged from its cell onto the cart; the count window asks
    // for 3; item 502 by its add button.
    UICashShopWnd_Item& cell = *shop->m_cells[0];
    ASSERT_NE(cell.GetShow(), 0);
    cell.OnLBtnDown(50, 50);
    ASSERT_NE(mode_.m_drag, nullptr);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_STORAGE);
    mode_.SendMsg(17, shop->m_cart->GetX() + 40, shop->m_cart->GetY() + 300);
    Count("3", UIItemDropCntWnd::kToCashShop);
    Add(*shop, 1);
    EXPECT_EQ(Cart(*shop), (std::vector<std::pair<int32_t, int32_t>>{{501, 3}, {502, 1}}));
    EXPECT_EQ(shop->m_cartTotal, 500);
    EXPECT_EQ(Drawn(*shop, "500 C"), "500 C");

    shop->m_pointsEdit->SetText("50");
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    Press(*shop, W::ID_BUY);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"pay 450 cash and 50 points?"});
    EXPECT_EQ(Requests(0x0848, 1).front(), ByteWriter()
                                                .U16(0x0848).U16(30).U16(2).U32(50)
                                                .U32(501).U32(3).U16(0)
                                                .U32(502).U32(1).U16(0)
                                                .Take());
    // The purchase answer brings the new balances: the cart empties.
    Feed(ByteWriter().U16(0x0849).U32(0).I16(0).U32(4550).U32(50).Take());
    EXPECT_TRUE(shop->m_cart->m_entries.empty());
    EXPECT_EQ(shop->m_cartTotal, 0);
    EXPECT_EQ(shop->m_cash, 4550);
    EXPECT_EQ(shop->m_pointsEdit->GetText(), "0");

    // Closing tells the server; the key asks again once it is gone.
    Press(*shop, W::ID_CLOSE);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(W::kWindowId), nullptr);
    EXPECT_EQ(Requests(0x084A, 1).front(), (Bytes{0x4A, 0x08}));
}

TEST_F(CashShopWindow, PagesTabsAndTheSearch) {
    std::vector<std::pair<int32_t, std::string>> many;
    for (int32_t i = 0; i < 13; ++i) many.emplace_back(600 + i, "Tonic " + std::to_string(i));
    Stock(0, many);
    Stock(2, {{700, "Blue Tonic"}, {701, "Red Cape"}});
    Stock(3, {{700, "Blue Tonic"}});
    Stock(8, {{800, "Tonic of the Day"}});
    W* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->PageText(), "^b1^/b / 2");
    Press(*shop, W::ID_NEXT_PAGE);
    Press(*shop, W::ID_NEXT_PAGE);
    EXPECT_EQ(shop->PageText(), "^b2^/b / 2");
    int32_t shown = 0;
    for (const UICashShopWnd_Item* cell : shop->m_cells) shown += cell->GetShow() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    Press(*shop, W::ID_FIRST_PAGE);
    EXPECT_EQ(shop->m_currentPage, 0);
    // An empty tab: "0 / 0" whatever is pressed.
    shop->m_tabButtons.at(5)->OnLBtnDown(1, 1);
    for (int32_t id : {W::ID_NEXT_PAGE, W::ID_LAST_PAGE, W::ID_PREV_PAGE}) Press(*shop, id);
    EXPECT_EQ(shop->PageText(), "0 / 0");

    // The hint and an empty text search nothing; a hit in two tabs is listed
    // once; sale items are not searched; no tab shows selected after it.
    shop->m_searchEdit->SetText("Search by name");
    Press(*shop, W::ID_SEARCH);
    EXPECT_EQ(shop->m_currentTab, 5);
    shop->m_searchEdit->SetText("Tonic");
    shop->SendMsg(shop->m_searchEdit, W::MSG_ENTER);
    EXPECT_EQ(shop->m_currentTab, W::kSearchTab);
    EXPECT_EQ(shop->m_shown.size(), 14u);
    for (const auto& [number, button] : shop->m_tabButtons) {
        if (button) {
            EXPECT_EQ(button->GetState(), 0) << number;
        }
    }
    shop->m_searchEdit->SetText("Nothing like it");
    Press(*shop, W::ID_SEARCH);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"nothing found"});
    EXPECT_EQ(shop->m_shown.size(), 14u);
    // Tab 2 again by its button; only tab 8 shows the refresh button.
    shop->m_tabButtons.at(2)->OnLBtnDown(1, 1);
    EXPECT_EQ(shop->m_shown.size(), 2u);
    EXPECT_EQ(shop->m_refresh->GetShow(), 0);
    shop->m_tabButtons.at(8)->OnLBtnDown(1, 1);
    EXPECT_NE(shop->m_refresh->GetShow(), 0);
}

TEST_F(CashShopWindow, TheCartHoldsEightKindsOfAtMostAHundredAndScrolls) {
    std::vector<std::pair<int32_t, std::string>> nine;
    for (int32_t i = 0; i < 9; ++i) nine.emplace_back(900 + i, "Charm " + std::to_string(i));
    Stock(0, nine, 30);
    W* shop = Open();
    ASSERT_NE(shop, nullptr);
    UICashShopWnd_Cart& cart = *shop->m_cart;
    for (size_t k = 0; k < 7; ++k) Add(*shop, k);
    // Seven entries in six rows: one step down, and added rows move the list.
    EXPECT_EQ(cart.m_firstShown, 1);
    EXPECT_EQ(cart.m_bar->GetRangeMax(), 1);
    cart.OnWheel(120);
    EXPECT_EQ(cart.m_firstShown, 0);
    cart.OnWheel(120);
    EXPECT_EQ(cart.m_firstShown, 0);
    cart.m_rows[0]->OnWheel(-120);
    EXPECT_EQ(cart.m_firstShown, 1);
    // The bar's track sends its page messages with no rows: nothing moves;
    // with rows they move as the arrows do.
    cart.SendMsg(cart.m_bar, UICashShopWnd_Cart::MSG_PAGE_BACK, 0);
    EXPECT_EQ(cart.m_firstShown, 1);
    cart.SendMsg(cart.m_bar, UICashShopWnd_Cart::MSG_PAGE_BACK, -1);
    EXPECT_EQ(cart.m_firstShown, 0);
    cart.SendMsg(cart.m_bar, UICashShopWnd_Cart::MSG_PAGE_FORWARD, 0);
    EXPECT_EQ(cart.m_firstShown, 0);
    cart.SendMsg(cart.m_bar, UICashShopWnd_Cart::MSG_PAGE_FORWARD, 1);
    EXPECT_EQ(cart.m_firstShown, 1);
    Add(*shop, 7);
    Add(*shop, 8);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"at most 8 kinds"});
    EXPECT_EQ(cart.m_entries.size(), 8u);
    // The same item again grows its entry, up to a hundred.
    Add(*shop, 0);
    EXPECT_EQ(cart.m_entries[0].count, 2);
    cart.SendMsg(shop, UICashShopWnd_Cart::MSG_ADD, reinterpret_cast<intptr_t>(&cart.m_entries[0]), 150);
    EXPECT_EQ(cart.m_entries[0].count, 100);
    EXPECT_EQ(windows_.boxTexts.back(), "at most 100 pieces");
    EXPECT_EQ(shop->m_cartTotal, 30 * (100 + 7));
    // The minus button of a single piece leaves one.
    cart.OnDraw();
    UICashShopWnd_CartItem& last = *cart.m_rows[5];
    EXPECT_EQ(last.m_item.GetItemId(), 907);
    last.SendMsg(nullptr, UIButton::kCommandMsg, UICashShopWnd_CartItem::ID_MINUS);
    EXPECT_EQ(cart.Find(907)->count, 1);
    // Removing rows while scrolled to the end keeps the list in range.
    for (int32_t id : {907, 906, 905}) {
        cart.OnDraw();
        cart.SendMsg(cart.m_rows[0], UICashShopWnd_Cart::MSG_REMOVE, id);
    }
    EXPECT_EQ(cart.m_entries.size(), 5u);
    EXPECT_EQ(cart.m_firstShown, 0);
    // A double click on a row takes its entry out.
    cart.OnDraw();
    cart.m_rows[0]->OnLBtnDblClk(5, 5);
    EXPECT_EQ(cart.m_entries.size(), 4u);
    EXPECT_EQ(cart.Find(900), nullptr);
    // A new entry takes the count it is given as it stands: the cap of a
    // hundred is for an entry that grows.
    const ITEM_RECORD fresh = shop->m_shown[0];
    windows_.boxTexts.clear();
    EXPECT_EQ(cart.SendMsg(shop, UICashShopWnd_Cart::MSG_ADD, reinterpret_cast<intptr_t>(&fresh), 150), 0);
    ASSERT_NE(cart.Find(900), nullptr);
    EXPECT_EQ(cart.Find(900)->count, 150);
    EXPECT_TRUE(windows_.boxTexts.empty());
}

TEST_F(CashShopWindow, APurchaseIsAskedOnlyWhenThePointsAndBalancesCoverIt) {
    Stock(0, {{501, "Tonic"}}, 1000);
    W* shop = Open(600, 500);
    ASSERT_NE(shop, nullptr);
    Add(*shop, 0);
    struct Case {
        const char* points;
        std::string box;  // the box shown first
        bool sent;
    };
    const Case cases[] = {
        {"1001", "more points than the total", false},
        {"300", "not enough cash", false},
        {"abc", "not enough cash", false},        // counts 0
        {"-5", "not enough cash", false},         // counts 0
        {"99999999999", "more points than the total", false},  // stops at the int range
        {"400", "pay 600 cash and 400 points?", true},
        {" 400abc", "pay 600 cash and 400 points?", true},  // read up to the first non-digit
    };
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        windows_.boxTexts.clear();
        shop->m_pointsEdit->SetText(c.points);
        Press(*shop, W::ID_BUY);
        ASSERT_FALSE(windows_.boxTexts.empty());
        EXPECT_EQ(windows_.boxTexts.front(), c.box);
        if (c.sent) ++sent;
    }
    EXPECT_EQ(Requests(0x0848, sent).size(), sent);
    // A cancelled question sends nothing; with no points the question is 3771.
    shop->SendMsg(nullptr, W::MSG_BALANCES, 2000, 0);
    Add(*shop, 0);
    windows_.boxAnswer = UIWindowMgr::MODAL_CANCEL;
    windows_.boxTexts.clear();
    Press(*shop, W::ID_BUY);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"pay 1000 cash?"});
    EXPECT_EQ(shop->BuildPurchaseRequest(0).size(), 20u);
}

TEST_F(CashShopWindow, TheSaleTabShowsStockAndTimeAndLimitsDrops) {
    data_->m_accountId = 2000001;
    Stock(8, {{810, "Sale Tonic"}, {811, "Sold Out"}, {812, "Unknown Stock"}, {813, "Off Sale"}}, 50);
    auto& sale = data_->m_cashShopTabs[8];
    auto it = sale.begin();
    it->count = 3;
    it->expireTime = static_cast<int32_t>(platform::timeGetTime() + 3725000);  // 1:02:05
    (++it)->count = 0;
    (++it)->count = -1;
    it->expireTime = static_cast<int32_t>(platform::timeGetTime() - 5000);
    (++it)->builderValue = 0xFFFF;
    ASSERT_TRUE(SetCashShopCategory(8));
    W* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_currentTab, 8);
    ASSERT_EQ(shop->m_shown.size(), 3u);  // the item off sale is not shown
    EXPECT_EQ(Drawn(*shop->m_cells[0], "1:02:05"), "1:02:05");
    EXPECT_EQ(shop->m_cells[0]->StockText(), "Stock : ^b3^/b");
    EXPECT_FALSE(shop->m_cells[0]->m_add->IsDisabled());
    EXPECT_TRUE(shop->m_cells[1]->m_add->IsDisabled());
    EXPECT_EQ(shop->m_cells[2]->StockText(), "Stock : ^b??^/b");
    EXPECT_EQ(Drawn(*shop->m_cells[2], "0:00:00"), "0:00:00");

    // Two in the cart by the add button (which does not look at the stock);
    // a drop of two more is cut to the one left.
    Add(*shop, 0);
    Add(*shop, 0);
    shop->m_cells[0]->OnLBtnDown(50, 50);
    mode_.m_drag->count = 2;
    shop->SendMsg(nullptr, W::MSG_DROPPED);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"only 3 left"});
    EXPECT_EQ(shop->m_cart->Find(810)->count, 3);
    shop->m_cells[1]->OnLBtnDown(50, 50);
    shop->SendMsg(nullptr, W::MSG_DROPPED);
    EXPECT_EQ(windows_.boxTexts.back(), "sold out");
    EXPECT_EQ(shop->m_cart->Find(811), nullptr);

    // A cart entry of 3 dragged onto the shop: the count window takes 2 out.
    shop->m_cart->OnDraw();
    shop->m_cart->m_rows[0]->OnLBtnDown(5, 5);
    ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_PURCHASE);
    mode_.SendMsg(17, shop->GetX() + 100, shop->GetY() + 500);
    Count("2", UIItemDropCntWnd::kCashShopCount);
    EXPECT_EQ(shop->m_cart->Find(810)->count, 1);

    // The refresh asks the stock of every tab-8 record, also the one off sale.
    Press(*shop, W::ID_REFRESH);
    const std::vector<Bytes> asked = Requests(0x09C3, 4);
    EXPECT_EQ(asked.front(), ByteWriter().U16(0x09C3).U32(2000001).U32(810).Take());
    EXPECT_EQ(asked.back(), ByteWriter().U16(0x09C3).U32(2000001).U32(813).Take());
    data_->m_accountId = 0;
}

TEST_F(CashShopWindow, TheBannerTurnsEveryFiveSecondsAndOpensItsPage) {
    platform::RecordingBrowser browser;
    W* shop = Open();
    ASSERT_NE(shop, nullptr);
    UICashShopWnd_Banner& banner = *shop->m_banner;
    ASSERT_EQ(banner.m_dots.size(), 3u);
    EXPECT_EQ(banner.m_dots[2]->GetX(), UICashShopWnd_Banner::kWidth - 24);
    EXPECT_EQ(banner.m_dots[0]->GetState(), 1);
    clock_.Advance(5000);
    shop->OnProcess();
    EXPECT_EQ(banner.m_current, 0);
    clock_.Advance(1);
    shop->OnProcess();
    EXPECT_EQ(banner.m_current, 1);
    EXPECT_EQ(banner.m_dots[0]->GetState(), 0);
    EXPECT_EQ(banner.m_dots[1]->GetState(), 1);
    banner.OnLBtnUp(10, 10);
    for (int32_t i = 0; i < 2; ++i) {
        clock_.Advance(5001);
        shop->OnProcess();
    }
    EXPECT_EQ(banner.m_current, 0);
    banner.OnLBtnUp(10, 10);
    // The third banner's address is not a web page: nothing opens.
    banner.m_dots[2]->OnLBtnDown(1, 1);
    EXPECT_EQ(banner.m_current, 2);
    banner.OnLBtnUp(10, 10);
    // The charge button opens the charge page.
    Press(*shop, W::ID_CHARGE);
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://shop.example/two", "https://shop.example/one",
                                                           "https://shop.example/charge"}));
}

TEST_F(CashShopWindow, AStoredCategoryIsClampedToTheTenLists) {
    Stock(0, {{501, "Tonic"}});
    Stock(9, {{502, "Found"}});
    struct Case {
        int32_t stored, tab, firstItem;
    };
    // 9 and above show the last search results; below 0 the first tab.
    for (const Case& c : {Case{9, 9, 502}, Case{10, 9, 502}, Case{0x7FFFFFFF, 9, 502}, Case{-1, 0, 501}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(SetCashShopCategory(c.stored));
        W* shop = Open();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_currentTab, c.tab);
        ASSERT_EQ(shop->m_shown.size(), 1u);
        EXPECT_EQ(shop->m_shown[0].GetItemId(), c.firstItem);
        for (const auto& [number, button] : shop->m_tabButtons) {
            if (button) {
                EXPECT_EQ(button->CurrentLook() == UIBmpRadioBtn::LOOK_SELECTED, number == c.tab) << number;
            }
        }
        Feed(ByteWriter().U16(0x0845).U32(0).U32(0).Take());  // the same answer closes it
        windows_.ProcessPostDeletes();
        ASSERT_EQ(windows_.GetWindow(W::kWindowId), nullptr);
    }
}

}  // namespace
}  // namespace cashshopwndtest
