// An NPC's shop on the handler bench, from the click on the NPC to the
// goods in the bag: the talk, the menu, the wares in the real shop list and
// purchase cart, the count box and the purchase request; then the sale
// through the buy-or-sell box and the sell cart, and the carts' refusals.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "base/clientinfo.h"
#include "base/format.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "app/modemgr.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/draginfo.h"
#include "gamemode/playerinput.h"
#include "item_bench.h"
#include "platform/winmsg.h"
#include "support/appearpacket.h"
#include "support/recording_drawing.h"
#include "contents/replay/replaymgr.h"
#include "ui/replaywindowstate.h"
#include "ui/windowactionrecords.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitagtextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uichoosesellbuywnd.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemsellwnd.h"
#include "ui/windows/uiitemshopwnd.h"
#include "ui/windows/uisaydialogwnd.h"

namespace itemtest {
namespace {

constexpr uint32_t kMerchant = 110020;
constexpr int32_t kMerchantJob = 86;
constexpr uint32_t kPotion = 501, kRing = 2601;

Bytes NpcText(uint16_t id, const std::string& text) {
    ByteWriter w;
    w.U32(kMerchant).Bytes(text).U8(0);
    return testsupport::VarPacket(id, w.Take());
}

// One ware of 0x00C6: price, price charged, type, item id.
void Ware(ByteWriter& w, int32_t price, int32_t charged, uint8_t type, uint32_t itemId) {
    w.I32(price).I32(charged).U8(type).U32(itemId);
}

class NpcShop : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterNpcTalkWindows();
        RegisterShopWindows();
        UISayDialogWnd::ForgetLastPress();
        windows_.realIds = {UISayDialogWnd::kWindowId, UIChooseWnd::kWindowId,   UIItemShopWnd::kWindowId,
                            UIItemPurchaseWnd::kWindowId, UIItemSellWnd::kWindowId, UIChooseSellBuyWnd::kWindowId,
                            UIItemDropCntWnd::kWindowId};
        windows_.m_skipCountFlag = 0;
        data_->m_dude = 1000;
    }
    void TearDown() override {
        g_mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(320, 240));
        g_mouse.ReadState();
        g_mouse.ReadState();
        ItemBench::TearDown();
    }
    template <typename W>
    W* Window(int32_t id) {
        return dynamic_cast<W*>(windows_.GetWindow(id));
    }
    // A left click on the actor's box under the pointer, through the game
    // mode's pick.
    void ClickActor(uint32_t id, int32_t job) {
        ActorPickEntry pick;
        pick.objectId = id;
        pick.classValue = job;
        pick.pickCategory = playerinput::kPickActor;
        g_mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(320, 240));
        g_mouse.ReadState();
        mode_.ProcessPick(&pick, 0);
        g_mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(320, 240));
        g_mouse.ReadState();
    }
    // A press on row `row` of a shop window starts its drag; the release
    // over the middle of the target window drops it there.
    void DragRow(UIItemBaseWnd& from, int32_t row, const UIWindow& to) {
        from.OnLBtnDown(UIItemBaseWnd::kGridX + 16, UIItemBaseWnd::kGridY + row * 32 + 16);
        ASSERT_NE(mode_.m_drag->kind, DragState::KIND_NONE);
        mode_.SendMsg(17, to.GetX() + UIItemBaseWnd::kGridX + 16, to.GetY() + UIItemBaseWnd::kGridY + 16);
    }
    // The count box takes a number and OK.
    void Count(const char* number) {
        auto* box = Window<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->GetShow(), 1);
        box->SetNumberText(number);
        box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    }
    void Wares() {
        ByteWriter body;
        Ware(body, 50, 45, 0, kPotion);
        Ware(body, 1500, 1350, 8, kRing);
        Feed(testsupport::VarPacket(0x00C6, body.Take()));
    }
    void Own(int16_t index, uint32_t itemId, int16_t count) { Feed(Gained(index, count, itemId, 0, 0)); }
};

TEST_F(NpcShop, TalkMenuWaresAndAPurchaseOfThreeEndInTheBag) {
    ActorAppearFields npc;
    npc.objectType = 6;
    npc.actorId = kMerchant;
    npc.job = kMerchantJob;
    testsupport::PackCell(npc.position, 42, 40, 0);
    Feed(testsupport::BuildAppearPacket(0x09FF, npc));
    ASSERT_NE(Actor(kMerchant), nullptr);

    // The click asks the NPC to talk.
    ClickActor(kMerchant, kMerchantJob);
    EXPECT_EQ(Requests(0x0090, 1)[0], (Bytes{0x90, 0x00, 0xC4, 0xAD, 0x01, 0x00, 1}));

    // A line and the menu.
    Feed({NpcText(0x00B4, "Fresh goods from the harbour."), NpcText(0x00B7, "Buy:Sell::Leave")});
    auto* say = Window<UISayDialogWnd>(UISayDialogWnd::kWindowId);
    auto* menu = Window<UIChooseWnd>(UIChooseWnd::kWindowId);
    ASSERT_NE(say, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(say->GetViewer()->GetTexts().front(), "Fresh goods from the harbour.");
    ASSERT_EQ(menu->GetList()->GetItemCount(), 3);
    EXPECT_EQ(menu->GetList()->GetItem(0), "Buy");
    EXPECT_EQ(menu->GetList()->GetItem(2), "Leave");
    ASSERT_EQ(menu->GetList()->GetCurSel(), 0);
    windows_.OnEnterKey();
    EXPECT_EQ(Requests(0x00B8, 1)[0], (Bytes{0xB8, 0x00, 0xC4, 0xAD, 0x01, 0x00, 1}));

    // Two wares: the list shows them with their prices, the cart is empty.
    Wares();
    auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    auto* cart = Window<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(cart, nullptr);
    EXPECT_FALSE(shop->IsSellMode());
    EXPECT_EQ(shop->GetTitle()->GetFullText(), MsgStr(186));
    ASSERT_EQ(shop->GetItems().size(), 2u);
    EXPECT_EQ(shop->GetItems()[1].GetItemId(), static_cast<int32_t>(kRing));
    EXPECT_EQ(shopwindows::PriceText(shop->GetItems()[1], "Z"), " 1500 -> 1,350 Z");
    EXPECT_TRUE(cart->GetItems().empty());
    // The layout records placed and sized both windows.
    EXPECT_EQ(shop->GetWidth(), 280);
    EXPECT_EQ(shop->GetHeight(), 312);
    EXPECT_EQ(cart->GetHeight(), 152);

    // Three potions: the ware drags one piece, the cart asks for the count.
    DragRow(*shop, 0, *cart);
    EXPECT_EQ(mode_.m_drag->count, 1);
    Count("3");
    ASSERT_EQ(cart->GetItems().size(), 1u);
    EXPECT_EQ(cart->GetItems()[0].count, 3);
    EXPECT_EQ(cart->GetTotalLabel()->GetFullText(), "Total : 135 Dude");
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);

    // Buy: one request of the cart, and the shop closes.
    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemPurchaseWnd::kBuyId);
    ByteWriter buy;
    buy.U16(0x00C8).U16(10).U16(3).U32(kPotion);
    EXPECT_EQ(Requests(0x00C8, 1)[0], buy.Take());
    EXPECT_EQ(windows_.GetWindow(UIItemShopWnd::kWindowId), nullptr);
    EXPECT_EQ(windows_.GetWindow(UIItemPurchaseWnd::kWindowId), nullptr);
    EXPECT_EQ(mode_.m_interactionBlock, 0);
    EXPECT_EQ(data_->GetShopItemCount(), 0);

    // The answer and the potions.
    windows_.chatLines.clear();
    Feed({ByteWriter().U16(0x00CA).U8(0).Take(), Gained(7, 3, kPotion, 0, 0)});
    EXPECT_EQ(windows_.chatLines.front(), MsgStr(54));
    ASSERT_NE(Inventory(7), nullptr);
    EXPECT_EQ(Inventory(7)->count, 3);
    EXPECT_EQ(Inventory(7)->GetItemId(), static_cast<int32_t>(kPotion));
}

TEST_F(NpcShop, SellingThroughTheChoiceBoxAndTheSellCart) {
    Own(3, kPotion, 20);
    Own(4, kRing, 1);
    Feed(ByteWriter().U16(0x00C4).U32(kMerchant).Take());
    auto* choice = Window<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetNpcId(), kMerchant);
    EXPECT_EQ(choice->GetDefaultControlId(), UIChooseSellBuyWnd::kBuyId);
    choice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIChooseSellBuyWnd::kSellId);
    EXPECT_EQ(Requests(0x00C5, 1)[0], (Bytes{0xC5, 0x00, 0xC4, 0xAD, 0x01, 0x00, 1}));
    EXPECT_EQ(choice->GetShow(), 0);

    ByteWriter prices;
    prices.I16(3).I32(10).I32(10).I16(4).I32(700).I32(700);
    Feed(testsupport::VarPacket(0x00C7, prices.Take()));
    auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    auto* cart = Window<UIItemSellWnd>(UIItemSellWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(cart, nullptr);
    EXPECT_TRUE(shop->IsSellMode());
    EXPECT_EQ(shop->GetSkipCountBox()->GetShow(), 1);
    ASSERT_EQ(shop->GetItems().size(), 2u);

    // The whole stack of 20 drags; 12 go to the cart, 8 stay in the list.
    DragRow(*shop, 0, *cart);
    EXPECT_EQ(mode_.m_drag->count, 20);
    Count("12");
    ASSERT_EQ(cart->GetItems().size(), 1u);
    EXPECT_EQ(cart->GetItems()[0].count, 12);
    EXPECT_EQ(data_->GetShopItemAmount(3), 8);
    EXPECT_EQ(cart->GetTotalLabel()->GetFullText(), "Total : 120 Dude");
    // Two of them go back; with the check box the ring moves without a count.
    DragRow(*cart, 0, *shop);
    Count("2");
    EXPECT_EQ(data_->GetSellItemAmount(3), 10);
    EXPECT_EQ(data_->GetShopItemAmount(3), 10);
    shop->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemShopWnd::kSkipCountBoxId, 1);
    EXPECT_EQ(windows_.m_skipCountFlag, 1);
    DragRow(*shop, 1, *cart);
    ASSERT_EQ(cart->GetItems().size(), 2u);
    EXPECT_EQ(cart->GetTotalLabel()->GetFullText(), "Total : 800 Dude");

    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemSellWnd::kSellId);
    ByteWriter sale;
    sale.U16(0x00C9).U16(12).U16(3).U16(10).U16(4).U16(1);
    EXPECT_EQ(Requests(0x00C9, 1)[0], sale.Take());
    EXPECT_EQ(windows_.GetWindow(UIItemShopWnd::kWindowId), nullptr);
    EXPECT_EQ(windows_.GetWindow(UIItemSellWnd::kWindowId), nullptr);
    EXPECT_EQ(windows_.GetWindow(UIChooseSellBuyWnd::kWindowId), nullptr);
}

TEST_F(NpcShop, ASellListTheBagNoLongerHoldsClosesWithoutASale) {
    Own(3, kPotion, 5);
    ByteWriter prices;
    prices.I16(3).I32(10).I32(10);
    Feed(testsupport::VarPacket(0x00C7, prices.Take()));
    auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    auto* cart = Window<UIItemSellWnd>(UIItemSellWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(cart, nullptr);
    DragRow(*shop, 0, *cart);
    Count("5");
    // Two potions drunk meanwhile.
    Feed(ByteWriter().U16(0x01C8).U16(3).U32(kPotion).U32(kPlayerAid).I16(3).U8(1).Take());
    windows_.chatLines.clear();
    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemSellWnd::kSellId);
    EXPECT_EQ(windows_.GetWindow(UIItemSellWnd::kWindowId), nullptr);
    EXPECT_EQ(data_->GetSellItemCount(), 0);
    // The list is dropped without a word.
    EXPECT_TRUE(windows_.chatLines.empty());
    mode_.SendMsg(67, 1);  // a marker request: everything before it has arrived
    Requests(0x0112, 1);
    for (const Bytes& p : server_.Packets()) EXPECT_FALSE(p.size() >= 2 && p[0] == 0xC9 && p[1] == 0x00);
}

TEST_F(NpcShop, ThePurchaseCartRefusesSecondPiecesTheCapAndAnEmptyPurse) {
    Wares();
    auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    auto* cart = Window<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(cart, nullptr);
    data_->m_dude = 2000000000;

    // The ring (type 8) goes without a count and only once.
    DragRow(*shop, 1, *cart);
    const UIWindow* box = windows_.GetWindow(UIItemDropCntWnd::kWindowId);
    EXPECT_TRUE(!box || !box->GetShow());
    ASSERT_EQ(cart->GetItems().size(), 1u);
    windows_.chatLines.clear();
    DragRow(*shop, 1, *cart);
    EXPECT_EQ(cart->GetItems().size(), 1u);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(119)});

    // 20000 potions twice make 30000 with the cap's line; a third adds none.
    const std::string cap = FormatMsg(MsgStr(1704), 30000);
    struct Step {
        const char* typed;
        int32_t held;
        bool capLine;
    };
    for (const Step& s : {Step{"20000", 20000, false}, Step{"20000", 30000, true}, Step{"5", 30000, true}}) {
        windows_.chatLines.clear();
        DragRow(*shop, 0, *cart);
        Count(s.typed);
        EXPECT_EQ(data_->GetPurchaseItemAmount(std::to_string(kPotion)), s.held) << s.typed;
        EXPECT_EQ(!windows_.chatLines.empty() && windows_.chatLines.front() == cap, s.capLine) << s.typed;
    }
    // 30000 potions at 45 and a ring at 1350.
    EXPECT_EQ(cart->GetTotalLabel()->GetFullText(), "Total : 1,351,350 Dude");

    // Too little money: the line, nothing added.
    data_->ClearNpcShopLists();
    Wares();
    data_->m_dude = 100;
    windows_.chatLines.clear();
    DragRow(*shop, 1, *cart);
    EXPECT_TRUE(cart->GetItems().empty());
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(55)});

    // A list too long for one request: no purchase and no line; the shop closes.
    data_->ClearNpcShopLists();
    for (uint32_t id = 1; id <= 341; ++id) {
        ITEM_RECORD ware;
        ware.SetItemId(static_cast<int32_t>(5000 + id));
        ware.index = -1, ware.count = 1, ware.isIdentified = 1;
        data_->AddPurchaseItem(ware);
    }
    windows_.chatLines.clear();
    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemPurchaseWnd::kBuyId);
    EXPECT_TRUE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.GetWindow(UIItemPurchaseWnd::kWindowId), nullptr);
    mode_.SendMsg(67, 1);  // a marker request: everything before it has arrived
    Requests(0x0112, 1);
    for (const Bytes& p : server_.Packets()) EXPECT_FALSE(p.size() >= 2 && p[0] == 0xC8 && p[1] == 0x00);
}

// The points shop: 0x0287 opens the pair with the balances; the cart counts
// cash and free points together, holds ten entries at most, and its Buy
// splits the total as the player typed, asks, and keeps the windows open.
TEST_F(NpcShop, PointPurchasesClampTheSpendAndAskFirst) {
    ByteWriter list;
    list.I32(1000).I32(300);  // cash points, free points
    Ware(list, 100, 100, 0, kPotion);
    Ware(list, 500, 500, 8, kRing);
    Feed(testsupport::VarPacket(0x0287, list.Take()));
    auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    auto* cart = Window<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(cart, nullptr);
    EXPECT_TRUE(shop->IsSpecialCurrency());
    ASSERT_TRUE(cart->IsSpecialCurrency());
    EXPECT_EQ(data_->m_freePoints, 300);
    UIEditCtrl* points = cart->GetPointsField();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(windows_.GetFocus(), points) << "the points field takes the typing from the start";
    data_->m_dude = 0;  // points, not Dude, pay here

    // The ring and three potions: 800 of the 1300 points held.
    DragRow(*shop, 1, *cart);
    DragRow(*shop, 0, *cart);
    Count("3");
    ASSERT_EQ(cart->GetItems().size(), 2u);
    // Thirteen more potions would pass the 1300.
    windows_.chatLines.clear();
    DragRow(*shop, 0, *cart);
    Count("6");
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(1254)});
    EXPECT_EQ(data_->GetPurchaseItemAmount(std::to_string(kPotion)), 3);

    // Enter in the points field keeps it within the free points.
    points->SetText("999");
    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemPurchaseWnd::kPointsDoneId);
    EXPECT_EQ(points->GetText(), "300");

    struct Step {
        const char* typed;
        int32_t cash;
        int32_t answer;
        std::string box;    // the last box's text, empty for none
        const char* shown;  // the points field afterwards
        bool sent;
    };
    const Step steps[] = {
        // No free points and too little cash: only the notice.
        {"0", 700, 171, MsgStr(1329), "0", false},
        // The player says no to the cash-only question.
        {"-5", 1000, 172, FormatMsg(MsgStr(3771), 800), "0", false},
        // 999 typed spends the 300 free points; the rest is cash. Yes buys.
        {"999", 1000, 171, FormatMsg(MsgStr(3772), 500, 300), "0", true},
    };
    for (const Step& step : steps) {
        data_->m_cashPoints = step.cash;
        points->SetText(step.typed);
        windows_.boxTexts.clear();
        windows_.boxAnswer = step.answer;
        cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemPurchaseWnd::kBuyId);
        ASSERT_EQ(windows_.boxTexts.size(), 1u) << step.typed;
        EXPECT_EQ(windows_.boxTexts.back(), step.box) << step.typed;
        EXPECT_EQ(points->GetText(), step.shown) << step.typed;
        EXPECT_EQ(data_->GetPurchaseItemCount() == 0, step.sent) << step.typed;
    }
    ByteWriter bought;
    bought.U16(0x0288).U16(22).I32(300).U16(2).U16(1).U32(kRing).U16(3).U32(kPotion);
    const std::vector<Bytes> sent = Requests(0x0288, 1);
    EXPECT_EQ(sent, std::vector<Bytes>{bought.Take()});
    // The windows stay for the next purchase, whose cart starts empty.
    EXPECT_EQ(Window<UIItemShopWnd>(UIItemShopWnd::kWindowId), shop);
    EXPECT_TRUE(cart->GetItems().empty());

    // Free and cash points together below the total: the line, no box.
    data_->ClearNpcShopLists();
    Feed(testsupport::VarPacket(0x0287, ByteWriter().I32(10).I32(10).I32(100).I32(100).U8(0).U32(kPotion).Take()));
    data_->m_freePoints = 10, data_->m_cashPoints = 10;
    ITEM_RECORD potion;
    potion.SetItemId(static_cast<int32_t>(kPotion));
    potion.index = -1, potion.count = 1, potion.price = potion.secondAmount = 100, potion.isIdentified = 1;
    data_->AddPurchaseItem(potion);
    windows_.chatLines.clear();
    windows_.boxTexts.clear();
    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemPurchaseWnd::kBuyId);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(1254)});
    EXPECT_TRUE(windows_.boxTexts.empty());

    // The eleventh entry is refused whatever the points.
    data_->m_cashPoints = 1000000;
    for (int32_t id = 1; id <= 9; ++id) {
        potion.SetItemId(static_cast<int32_t>(kPotion) + id);
        data_->AddPurchaseItem(potion);
    }
    ASSERT_EQ(data_->GetPurchaseItemCount(), UIItemPurchaseWnd::kMaxPointEntries);
    windows_.chatLines.clear();
    DragRow(*shop, 0, *cart);
    Count("1");
    EXPECT_EQ(data_->GetPurchaseItemCount(), UIItemPurchaseWnd::kMaxPointEntries);
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_NE(windows_.chatLines[0].find("10"), std::string::npos);
    // The cart's refusal itself only prints its line: the drag stays.
    DragRow(*shop, 0, *cart);
    cart->SendMsg(nullptr, shopwindows::MSG_TAKE_DROP);
    EXPECT_NE(mode_.m_drag->kind, DragState::KIND_NONE);
}

// A replay that began with a purchase, a sale or an exchange open opens its
// windows again from their recorded blocks; foreign or cut blocks open none.
TEST_F(NpcShop, ReplayStatesOpenTheShopWindowsAgain) {
    RegisterShopWindows();
    windows_.realIds.insert({UIItemShopWnd::kExchangeWindowId, UIItemSellWnd::kExchangeWindowId});
    auto restore = [this](int32_t id, const std::vector<uint8_t>& state) {
        UIWindow* window = windows_.MakeWindow(id);
        EXPECT_NE(window, nullptr);
        if (window)
            window->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                            static_cast<intptr_t>(state.size()));
    };
    auto closeAll = [this] {
        for (int32_t id : {UIItemShopWnd::kWindowId, UIItemPurchaseWnd::kWindowId, UIItemSellWnd::kWindowId,
                           UIItemShopWnd::kExchangeWindowId, UIItemSellWnd::kExchangeWindowId})
            windows_.DeleteWindow(id);
    };

    // The purchase: two empty blocks; the list opens in buy mode, in Dude.
    auto* cart = dynamic_cast<UIItemPurchaseWnd*>(windows_.MakeWindow(UIItemPurchaseWnd::kWindowId));
    ASSERT_NE(cart, nullptr);
    const std::vector<uint8_t> purchase = cart->GetReplayState();
    EXPECT_EQ(purchase, (std::vector<uint8_t>{0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0}));
    closeAll();
    // Cut before its end block, or not its own: nothing opens.
    for (const std::vector<uint8_t>& wrong : {std::vector<uint8_t>(purchase.begin(), purchase.begin() + 8),
                                               std::vector<uint8_t>{0x0E, 0x51, 0, 0, 0, 0, 0x0F, 0x51, 0, 0, 0, 0}}) {
        restore(UIItemPurchaseWnd::kWindowId, wrong);
        EXPECT_EQ(windows_.GetWindow(UIItemShopWnd::kWindowId), nullptr);
        closeAll();
    }
    restore(UIItemPurchaseWnd::kWindowId, purchase);
    auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsSellMode());
    EXPECT_FALSE(shop->IsSpecialCurrency());
    closeAll();

    // The sale: the list opens in sell mode.
    auto* sale = dynamic_cast<UIItemSellWnd*>(windows_.MakeWindow(UIItemSellWnd::kWindowId));
    ASSERT_NE(sale, nullptr);
    const std::vector<uint8_t> sold = sale->GetReplayState();
    closeAll();
    restore(UIItemSellWnd::kWindowId, sold);
    shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsSellMode());
    closeAll();

    // The exchange keeps its kind; a kind block too short for it is skipped.
    auto* exchange = dynamic_cast<UIItemSellWnd*>(windows_.MakeWindow(UIItemSellWnd::kExchangeWindowId));
    ASSERT_NE(exchange, nullptr);
    exchange->SendMsg(nullptr, shopwindows::MSG_REFRESH, 7);
    const std::vector<uint8_t> exchanged = exchange->GetReplayState();
    ASSERT_EQ(exchanged.size(), 22u);
    closeAll();
    restore(UIItemSellWnd::kExchangeWindowId, exchanged);
    exchange = Window<UIItemSellWnd>(UIItemSellWnd::kExchangeWindowId);
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->GetExchangeKind(), 7);
    ASSERT_NE(windows_.GetWindow(UIItemShopWnd::kExchangeWindowId), nullptr);
    EXPECT_TRUE(Window<UIItemShopWnd>(UIItemShopWnd::kExchangeWindowId)->IsSellMode());
    closeAll();
    std::vector<uint8_t> shortKind;
    MakeTlvBlock(shortKind, 20800, {});
    MakeTlvBlock(shortKind, 20802, {9, 0});
    MakeTlvBlock(shortKind, 20801, {});
    restore(UIItemSellWnd::kExchangeWindowId, shortKind);
    EXPECT_EQ(Window<UIItemSellWnd>(UIItemSellWnd::kExchangeWindowId)->GetExchangeKind(), 0);
    closeAll();
}

// The buy-or-sell box records two empty blocks; its restore, on reaching the
// end block, stands the talk at the question again: the NPC shop flag set,
// the NPC forgotten, the shop lists closed. Foreign or cut blocks do nothing.
TEST_F(NpcShop, TheChoiceBoxStateBringsTheQuestionBack) {
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    Feed(ByteWriter().U16(0x00C4).U32(kMerchant).Take());
    auto* choice = Window<UIChooseSellBuyWnd>(UIChooseSellBuyWnd::kWindowId);
    ASSERT_NE(choice, nullptr);
    const std::vector<uint8_t> state = choice->GetReplayState();
    EXPECT_EQ(state, (std::vector<uint8_t>{0x72, 0x51, 0, 0, 0, 0, 0x73, 0x51, 0, 0, 0, 0}));
    std::vector<uint8_t> withValue;
    MakeTlvBlock(withValue, 20850, {});
    MakeTlvBlock(withValue, 20852, {1, 2, 3});
    MakeTlvBlock(withValue, 20851, {});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool restores;
    };
    const Case cases[] = {
        {"its own blocks", state, true},
        {"another block skipped", withValue, true},
        {"cut before the end block", std::vector<uint8_t>(state.begin(), state.begin() + 8), false},
        {"not its begin tag", {0x32, 0x54, 0, 0, 0, 0, 0x73, 0x51, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode_.m_interactionBlock = 0;
        choice->SendMsg(nullptr, UIChooseSellBuyWnd::MSG_NPC_ID, kMerchant);
        for (int32_t id : {UIItemShopWnd::kWindowId, UIItemPurchaseWnd::kWindowId, UIItemSellWnd::kWindowId})
            windows_.MakeWindow(id);
        choice->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(c.bytes.data()),
                        static_cast<intptr_t>(c.bytes.size()));
        EXPECT_EQ(mode_.m_interactionBlock, c.restores ? 1 : 0);
        EXPECT_EQ(choice->GetNpcId(), c.restores ? 0u : kMerchant);
        for (int32_t id : {UIItemShopWnd::kWindowId, UIItemPurchaseWnd::kWindowId, UIItemSellWnd::kWindowId})
            EXPECT_EQ(windows_.GetWindow(id) == nullptr, c.restores) << id;
    }
}

// Dying closes the shop; while the player lies dead a purchase through the
// cart, a sale and a points purchase send nothing (the lists still empty);
// standing up again lets the next purchase through.
TEST_F(NpcShop, ADeadPlayerBuysAndSellsNothingUntilStandingAgain) {
    data_->m_dude = 5000;
    Own(3, kPotion, 5);
    Wares();
    ASSERT_NE(Window<UIItemShopWnd>(UIItemShopWnd::kWindowId), nullptr);
    const uint32_t self = static_cast<uint32_t>(data_->m_accountId);
    Feed(ByteWriter().U16(0x0080).U32(self).U8(1).Take());
    EXPECT_EQ(windows_.GetWindow(UIItemShopWnd::kWindowId), nullptr);
    EXPECT_EQ(windows_.GetWindow(UIItemPurchaseWnd::kWindowId), nullptr);

    auto buyRing = [this] {
        Wares();
        auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
        auto* cart = Window<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWindowId);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(cart, nullptr);
        DragRow(*shop, 1, *cart);
        ASSERT_EQ(cart->GetItems().size(), 1u);
        cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemPurchaseWnd::kBuyId);
    };
    ITEM_RECORD potion;
    potion.SetItemId(static_cast<int32_t>(kPotion));
    potion.index = 3, potion.count = 2, potion.isIdentified = 1, potion.itemIdText = std::to_string(kPotion);
    struct Deal {
        uint16_t request;
        std::function<void()> make;
    };
    const Deal deals[] = {
        {0x00C8, buyRing},
        {0x00C9,
         [&] {
             data_->AddSellItem(potion);
             mode_.SendMsg(35);
         }},
        {0x0288,
         [&] {
             data_->AddPurchaseItem(potion);
             mode_.SendMsg(249, 0);
         }},
    };
    for (const Deal& deal : deals) {
        deal.make();
        EXPECT_EQ(data_->GetPurchaseItemCount() + data_->GetSellItemCount(), 0) << deal.request;
    }
    mode_.SendMsg(67, 1);  // a marker request: everything before it has arrived
    Requests(0x0112, 1);
    for (const Bytes& p : server_.Packets())
        for (const Deal& deal : deals)
            EXPECT_FALSE(p.size() >= 2 && p[0] == (deal.request & 0xFF) && p[1] == deal.request >> 8) << deal.request;

    Feed(ByteWriter().U16(0x0148).U32(self).U16(0).Take());
    EXPECT_EQ(mode_.m_inputLocked, 0);
    buyRing();
    ByteWriter buy;
    buy.U16(0x00C8).U16(10).U16(1).U32(kRing);
    EXPECT_EQ(Requests(0x00C8, 1)[0], buy.Take());
}

// The points shop stays shut while a cash shop window is open, and for an
// account of the partner portal, which is told so in red; the home
// service names that account's cash points by the partner's coin.
TEST_F(NpcShop, ThePointsShopStaysShutForCashShopsAndPartnerAccounts) {
    ByteWriter list;
    list.I32(1000).I32(300);
    Ware(list, 100, 100, 0, kPotion);
    const Bytes pointList = testsupport::VarPacket(0x0287, list.Take());
    const int32_t savedPartner = data_->m_channelCopId;
    struct Case {
        int32_t openWindow;  // 0 for none
        int32_t partner;     // the account's publishing partner
        bool opens;
        bool listsEmptied;
        bool told;
    };
    const Case cases[] = {
        {184, 0, false, false, false},
        {318, 0, false, false, false},
        {0, 1, false, true, true},
        {0, 2, true, true, false},
    };
    ITEM_RECORD held;
    held.SetItemId(static_cast<int32_t>(kRing));
    held.index = -1, held.count = 1, held.isIdentified = 1;
    for (const Case& c : cases) {
        data_->ClearNpcShopLists();
        data_->AddPurchaseItem(held);
        data_->m_channelCopId = c.partner;
        if (c.openWindow) windows_.MakeWindow(c.openWindow);
        windows_.chatLines.clear();
        Feed(pointList);
        EXPECT_EQ(windows_.GetWindow(UIItemShopWnd::kWindowId) != nullptr, c.opens) << c.openWindow << c.partner;
        EXPECT_EQ(data_->GetPurchaseItemCount() == 0, c.listsEmptied) << c.openWindow << c.partner;
        EXPECT_EQ(windows_.chatLines.size(), c.told ? 1u : 0u) << c.openWindow << c.partner;
        if (c.told && !windows_.chatLines.empty()) {
            EXPECT_NE(windows_.chatLines[0].find("partner portal"), std::string::npos);
        }
        if (c.openWindow) windows_.DeleteWindow(c.openWindow);
        windows_.DeleteWindow(UIItemShopWnd::kWindowId);
        windows_.DeleteWindow(UIItemPurchaseWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }

    const int32_t savedService = g_serviceType;
    struct Currency {
        int32_t service, partner;
        const char* letter;
        std::string word;
    };
    const Currency currencies[] = {
        {0, 0, "C", MsgStr(1307)},        {0, 1, "H", "\xc7\xd1\xc4\xda\xc0\xce"},
        {6, 1, "K", "Koin"},              {3, 1, "P", "Point"},
    };
    for (const Currency& c : currencies) {
        g_serviceType = c.service;
        data_->m_channelCopId = c.partner;
        EXPECT_EQ(shopwindows::CurrencyLetter(true), c.letter) << c.service << c.partner;
        EXPECT_EQ(shopwindows::CurrencyWord(true), c.word) << c.service << c.partner;
        // The cart's total calls the home service's own cash points "캐시".
        EXPECT_EQ(shopwindows::TotalUnit(true), c.letter == std::string("C") ? "\xc4\xb3\xbd\xc3" : c.word);
        EXPECT_EQ(shopwindows::TotalUnit(false), "Dude");
        EXPECT_EQ(shopwindows::CurrencyLetter(false), "Z");
    }
    g_serviceType = savedService;
    data_->m_channelCopId = savedPartner;
}

// With the skip-count flag a double-click moves a stack at once, both ways,
// and a recorded replay keeps each move as a drop on the other window.
TEST_F(NpcShop, DoubleClicksMoveTheStackAndAreRecorded) {
    Own(3, kPotion, 20);
    ByteWriter prices;
    prices.I16(3).I32(10).I32(10);
    Feed(testsupport::VarPacket(0x00C7, prices.Take()));
    auto* shop = Window<UIItemShopWnd>(UIItemShopWnd::kWindowId);
    auto* cart = Window<UIItemSellWnd>(UIItemSellWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(cart, nullptr);
    windows_.m_skipCountFlag = 1;
    CReplayMgr* replay = InstanceCReplayMgr();
    replay->ClearRecords();
    replay->SetPlayState(CReplayMgr::STATE_RECORDING);
    const int32_t x = UIItemBaseWnd::kGridX + 16, y = UIItemBaseWnd::kGridY + 16;
    shop->OnLBtnDblClk(x, y);
    EXPECT_EQ(data_->GetSellItemAmount(3), 20);
    cart->OnLBtnDblClk(x, y);
    EXPECT_EQ(data_->GetSellItemAmount(3), 0);
    EXPECT_EQ(data_->GetShopItemAmount(3), 20);
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
    std::vector<int32_t> targets;
    for (const auto& record : replay->GetRecords()) {
        int32_t id = 0, rx = 0, ry = 0;
        DRAG_INFO drag;
        if (ReadItemAction(record.bytes, &id, &rx, &ry, &drag)) targets.push_back(id);
    }
    replay->ClearRecords();
    EXPECT_EQ(targets, (std::vector<int32_t>{UIItemSellWnd::kWindowId, UIItemShopWnd::kWindowId}));
}

// Made at its first size the cart's list takes the whole frame under the
// title; the points field holds the focus though it stands off the window.
TEST_F(NpcShop, TheCartListStartsOverTheWholeFrame) {
    UIItemPurchaseWnd cart;
    cart.Create(280, 120);
    EXPECT_EQ(cart.GetVisibleRows(), 2);
    ASSERT_NE(cart.GetScrollBar(), nullptr);
    EXPECT_EQ(cart.GetScrollBar()->GetHeight(), 82);
    ASSERT_NE(cart.GetPointsField(), nullptr);
    EXPECT_EQ(cart.GetPointsField()->GetX(), -100);
    EXPECT_EQ(windows_.GetFocus(), cart.GetPointsField());
    windows_.SetFocus(nullptr);
}

// The shop list stands on a 46-pixel frame (title and its taller bar): the
// band under the last whole row and the name column's fill are measured on
// it, and in the points mode the name column runs under the balance lines
// with the cell behind them covered.
TEST_F(NpcShop, TheShopListFillsItsNameColumnOverItsTallerFrame) {
    struct Case {
        int32_t special;
        int32_t nameRows;  // rows of the name column's fill
        bool balanceCell;  // the 32 x 32 cover behind the balance lines
    };
    for (const Case& c : {Case{0, 4, false}, Case{1, 4, true}}) {
        SCOPED_TRACE(c.special);
        UIItemShopWnd shop;
        shop.Create(280, 184);
        shop.SendMsg(nullptr, shopwindows::MSG_MODE, 0, c.special);
        RecordingDrawing drawing;
        drawing.Attach(shop);
        shop.OnDraw();
        auto filled = [&](int x, int y, int w, int h) {
            return std::count_if(drawing.calls.begin(), drawing.calls.end(), [&](const RecordingDrawing::Call& call) {
                return call.kind == RecordingDrawing::Kind::kFill && call.x == x && call.y == y && call.w == w &&
                       call.h == h;
            });
        };
        // 184 - 46 = 138: four whole rows and a band of 10 from y 145.
        EXPECT_EQ(filled(72, 17, 192, 32 * c.nameRows), 1);
        EXPECT_EQ(filled(20, 17, (280 - 60) % 32, 138), 1);
        EXPECT_EQ(filled(20, 145, 256, 10), 1);
        EXPECT_EQ(filled(40, 32 * 4 - 15, 32, 32), c.balanceCell ? 1 : 0);
    }
}

TEST(ShopWindowSizes, WidthsAndHeightsSnapToWholeCells) {
    struct Case {
        int32_t asked, width, height;
    };
    for (const Case& c : {Case{100, 248, 120}, Case{248, 248, 248}, Case{279, 280, 248}, Case{311, 280, 280},
                          Case{312, 312, 312}, Case{400, 312, 312}, Case{151, 248, 120}, Case{152, 248, 152}}) {
        EXPECT_EQ(shopwindows::SnapWidth(c.asked), c.width) << c.asked;
        EXPECT_EQ(shopwindows::SnapHeight(c.asked), c.height) << c.asked;
    }
}

}  // namespace
}  // namespace itemtest
