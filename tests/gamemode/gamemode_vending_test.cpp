// The players' own shops on the handler bench: the open, buy and sell
// requests built from the set-up list and the selection (with their index-0
// holes), another player's shop lists, the set-up openings and their line
// clamps, the failures and the sales of the own shop.
#include <string>
#include <vector>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "item_bench.h"
#include "gamemode/draginfo.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemsellwnd.h"
#include "ui/windows/uiitemshopwnd.h"
#include "ui/windows/uimerchantitemshopwnd.h"

namespace itemtest {
namespace {

constexpr uint32_t kShopPotion = 501, kShopBlade = 1104, kShopCloak = 2502;
constexpr uint32_t kVendor = 2000077;

ITEM_RECORD Line(int32_t index, uint32_t itemId, int32_t count, int32_t price) {
    ITEM_RECORD item;
    item.index = index;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.count = count;
    item.price = price;
    return item;
}

// A Buying-11 line.
Bytes Buying11(uint32_t price, int16_t count, uint32_t itemId) {
    return ByteWriter().U32(price).I16(count).U8(0).U32(itemId).Take();
}

class Vending : public ItemBench {
protected:
    std::vector<testsupport::WindowCall> CallsTo(int32_t id) {
        std::vector<testsupport::WindowCall> calls;
        for (const auto& c : windows_.calls)
            if (c.id == id) calls.push_back(c);
        return calls;
    }
    std::vector<std::pair<int32_t, intptr_t>> MessagesTo(int32_t id) {
        std::vector<std::pair<int32_t, intptr_t>> out;
        for (const auto& c : CallsTo(id)) out.emplace_back(c.message, c.a);
        return out;
    }
    bool Open(int32_t id) { return windows_.GetWindow(id) != nullptr; }
};

TEST_F(Vending, OpenRequestsFromTheSetUpListKeepTheHolesOfIndexZero) {
    data_->AddShopMakeItem(Line(2, kShopBlade, 1, 5000), false, 0);
    data_->AddShopMakeItem(Line(0, kShopPotion, 3, 10), false, 0);
    data_->AddShopMakeItem(Line(4, kShopCloak, 2, 70000), false, 0);
    const std::string title = std::string(90, 'T');
    mode_.SendMsg(82, reinterpret_cast<intptr_t>(title.c_str()), 1);
    ByteWriter shop;
    shop.U16(0x01B2).U16(85 + 24).FixedString(std::string(79, 'T'), 80).U8(1);
    shop.U16(2).U16(1).U32(5000).Zeros(8).U16(4).U16(2).U32(70000);
    EXPECT_EQ(Requests(0x01B2, 1)[0], shop.Take());
    EXPECT_EQ(data_->GetShopMakeItemCount(), 0);
    EXPECT_EQ(data_->m_myShopTitle, std::string(79, 'T'));

    // Given up: no title, the open byte 0.
    data_->AddShopMakeItem(Line(2, kShopBlade, 1, 5000), false, 0);
    mode_.SendMsg(82, reinterpret_cast<intptr_t>("Bargains"), 0);
    ByteWriter off;
    off.U16(0x01B2).U16(93).Zeros(80).U8(0).U16(2).U16(1).U32(5000);
    EXPECT_EQ(Requests(0x01B2, 2)[1], off.Take());

    // A buying store keeps its list; the item id, amount and price per line.
    data_->AddShopMakeItem(Line(7, kShopPotion, 30, 12), false, 0);
    mode_.SendMsg(271, reinterpret_cast<intptr_t>("Want"), 1, 360);
    ByteWriter buy;
    buy.U16(0x0811).U16(99).U32(360).U8(1).FixedString("Want", 80).U32(kShopPotion).U16(30).U32(12);
    EXPECT_EQ(Requests(0x0811, 1)[0], buy.Take());
    EXPECT_EQ(data_->GetShopMakeItemCount(), 1);
}

TEST_F(Vending, BuyingFromAShopSendsTheSelectionInPlaceAndViewsWaitASecond) {
    data_->AddMerchantBuyItem(Line(3, kShopPotion, 5, 10));
    data_->AddMerchantBuyItem(Line(0, kShopBlade, 1, 0));
    data_->AddMerchantBuyItem(Line(9, kShopCloak, 2, 0));
    mode_.SendMsg(83, kVendor, 44);
    ByteWriter buy;
    buy.U16(0x0801).U16(24).U32(kVendor).U32(44).U16(5).U16(3).Zeros(4).U16(2).U16(9);
    EXPECT_EQ(Requests(0x0801, 1)[0], buy.Take());
    // An empty selection sends nothing.
    data_->ClearMerchantBuyItems();
    mode_.SendMsg(83, kVendor, 44);
    // Two views within a second: one request.
    mode_.SendMsg(84, kVendor);
    mode_.SendMsg(84, kVendor);
    clock_.Advance(1000);
    mode_.SendMsg(272, kVendor);
    const std::vector<Bytes> views = Requests(0x0130, 1);
    EXPECT_EQ(Requests(0x0817, 1)[0], (ByteWriter().U16(0x0817).U32(kVendor).Take()));
    size_t buys = 0, shopViews = 0;
    for (const Bytes& p : server_.Packets()) {
        buys += p.size() >= 2 && p[0] == 0x01 && p[1] == 0x08;
        shopViews += p.size() >= 2 && p[0] == 0x30 && p[1] == 0x01;
    }
    EXPECT_EQ(buys, 1u);
    EXPECT_EQ(shopViews, 1u);
}

TEST_F(Vending, AnotherPlayersShopFillsTheBrowsedListAndItsWindows) {
    // Every shop list holds the player in the shop, as an NPC's does, until
    // the shop windows end the interaction.
    ASSERT_EQ(mode_.m_interactionBlock, 0);
    Feed(List(0x0800, {Vending63(900, 2, 5, kShopBlade), Vending63(15, 40, 6, kShopPotion)},
              ByteWriter().U32(kVendor).U32(77).Take()));
    ASSERT_EQ(data_->GetMerchantShopItemCount(), 2);
    EXPECT_EQ(data_->GetMerchantShopItemAt(1).count, 40);
    EXPECT_EQ(data_->GetMerchantShopItemAt(1).price, 15);
    EXPECT_EQ(data_->GetMerchantShopItemAt(1).secondAmount, 15);
    EXPECT_EQ(data_->GetMerchantShopItemAt(0).index, 5);
    EXPECT_EQ(MessagesTo(43), (std::vector<std::pair<int32_t, intptr_t>>{{23, 0}, {28, kVendor}}));
    EXPECT_EQ(CallsTo(44).back().b, 77);
    EXPECT_EQ(mode_.m_interactionBlock, 1);
    mode_.SendMsg(40);
    EXPECT_EQ(mode_.m_interactionBlock, 0);

    // A buying store's lines numbered 1, 2, 3; no entries still refreshes.
    windows_.calls.clear();
    ByteWriter lines;
    lines.U32(kVendor).U32(3).U32(5000);
    for (uint32_t id : {kShopPotion, kShopBlade, kShopCloak}) lines.U32(20).U16(4).U8(0).U32(id);
    Feed(testsupport::VarPacket(0x0818, lines.Take()));
    ASSERT_EQ(data_->GetMerchantShopItemCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data_->GetMerchantShopItemAt(i).index, i + 1);
    EXPECT_EQ(mode_.m_interactionBlock, 1);
    EXPECT_EQ(MessagesTo(177), (std::vector<std::pair<int32_t, intptr_t>>{{23, 0}, {28, kVendor}, {119, 5000}}));
    windows_.calls.clear();
    Feed(testsupport::VarPacket(0x0818, ByteWriter().U32(kVendor).U32(3).U32(0).Take()));
    EXPECT_EQ(data_->GetMerchantShopItemCount(), 0);
    EXPECT_EQ(CallsTo(177).size(), 3u);
    EXPECT_EQ(CallsTo(178).size(), 2u);
    EXPECT_EQ(CallsTo(179).size(), 1u);
    mode_.SendMsg(40);

    // The own buying store's lines, numbered in packet order, with the budget.
    ByteWriter own;
    own.U32(kPlayerAid).U32(9000);
    Feed(List(0x0813, {Buying11(30, 10, kShopPotion), Buying11(800, 1, kShopBlade), Buying11(5, 99, kShopCloak)}, own.Take()));
    ASSERT_EQ(data_->GetMyShopItemCount(), 3);
    EXPECT_EQ(mode_.m_interactionBlock, 1);
    EXPECT_EQ(data_->GetMyShopItemAt(2).index, 3);
    EXPECT_EQ(data_->GetMyShopItemAt(2).GetItemId(), static_cast<int32_t>(kShopCloak));
    EXPECT_EQ(MessagesTo(176).back(), (std::pair<int32_t, intptr_t>{119, 9000}));
}

TEST_F(Vending, SetUpOpeningsClampTheirLines) {
    struct Case {
        Bytes packet;
        int32_t vending, buying, window;
    };
    const std::vector<Case> cases = {
        {testsupport::VarPacket(0x0A7E, ByteWriter().U8(1).Take()), 3, -1, 41},
        {testsupport::VarPacket(0x0A7E, ByteWriter().U8(20).U16(1).U16(2).Take()), 13, -1, 41},
        {ByteWriter().U16(0x0A93).U8(0).Take(), -1, 2, 174},
        {ByteWriter().U16(0x0A93).U8(9).Take(), -1, 5, 174},
        {ByteWriter().U16(0x0810).U8(4).Take(), -1, 4, 174},
    };
    for (const Case& c : cases) {
        data_->m_vendingRowCount = data_->m_buyingRowCount = -1;
        data_->AddShopMakeItem(Line(2, kShopBlade, 1, 5), false, 0);
        Feed(c.packet);
        EXPECT_EQ(data_->m_vendingRowCount, c.vending);
        EXPECT_EQ(data_->m_buyingRowCount, c.buying);
        EXPECT_EQ(data_->GetShopMakeItemCount(), 0);
        EXPECT_TRUE(Open(c.window));
        windows_.DeleteWindow(c.window);
    }
    // With a chat room open the box says why; only the older buying opening
    // also closes the store, the placed openings send nothing.
    windows_.MakeWindow(28);
    for (const Bytes& placed : {testsupport::VarPacket(0x0A7E, ByteWriter().U8(4).Take()),
                                ByteWriter().U16(0x0A93).U8(4).Take()}) {
        windows_.boxTexts.clear();
        Feed(placed);
        EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(587)});
    }
    EXPECT_FALSE(Open(41));
    Feed(ByteWriter().U16(0x0810).U8(4).Take());
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(587));
    EXPECT_FALSE(Open(174));
    Requests(0x0815, 1);
    for (const Bytes& sent : server_.Packets()) {
        ASSERT_GE(sent.size(), 2u);
        const uint16_t id = static_cast<uint16_t>(sent[0] | sent[1] << 8);
        EXPECT_NE(id, 0x0A8C);
        EXPECT_NE(id, 0x0A94);
    }
}

TEST_F(Vending, FailuresAndTheOwnShopsEnd) {
    // A vending failure of result 5 changes nothing and shows nothing.
    windows_.chatLines.clear();
    windows_.MakeWindow(41);
    data_->AddShopMakeItem(Line(2, kShopBlade, 1, 5), false, 0);
    Feed(ByteWriter().U16(0x0A81).U8(100).U8(5).Take());
    EXPECT_TRUE(Open(41));
    EXPECT_EQ(data_->GetShopMakeItemCount(), 1);
    EXPECT_TRUE(windows_.chatLines.empty());
    Feed(ByteWriter().U16(0x0A81).U8(100).U8(6).Take());
    EXPECT_FALSE(Open(41));
    EXPECT_EQ(data_->GetShopMakeItemCount(), 0);
    Feed(ByteWriter().U16(0x0A81).U8(101).U8(3).Take());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(1954));

    // The own shop's list, then its end: no records close the browsing.
    Feed(List(0x0136, {Own57(100, 3, 5, kShopPotion)}, ByteWriter().U32(kPlayerAid).Take()));
    EXPECT_EQ(data_->GetMyShopItemCount(), 1);
    windows_.MakeWindow(43);
    mode_.messages.clear();
    Feed(List(0x0136, {}, ByteWriter().U32(kPlayerAid).Take()));
    EXPECT_EQ(data_->GetMyShopItemCount(), 0);
    EXPECT_FALSE(Open(43));
    EXPECT_EQ(mode_.messages.front().first, 40);

    // A purchase failure names the line asked for.
    data_->AddMerchantBuyItem(Line(6, kShopPotion, 2, 15));
    data_->SnapshotMerchantBuyItems();
    ITEM_RECORD potion = Line(6, kShopPotion, 2, 15);
    std::string name;
    potion.MakeFullName(name);
    const std::vector<std::pair<uint8_t, std::string>> buys = {
        {1, FormatMsg(MsgStr(229), name, MsgStr(55))},
        {4, FormatMsg(MsgStr(240), name, 2)},
        {6, MsgStr(1695)},
    };
    for (const auto& [result, line] : buys) {
        Feed(ByteWriter().U16(0x0135).U16(6).I16(2).U8(result).Take());
        EXPECT_EQ(windows_.chatLines.back(), line) << int(result);
    }
}

TEST_F(Vending, SalesOfTheOwnShopAndTheSellListFromTheBag) {
    Feed(List(0x0136, {Own57(100, 3, 5, kShopPotion), Own57(900, 4, 1, kShopBlade)}, ByteWriter().U32(kPlayerAid).Take()));
    Feed(ByteWriter().U16(0x0137).U16(3).U16(2).Take());
    EXPECT_EQ(data_->GetMyShopItemByIndex(3).count, 3);
    ITEM_RECORD potion = Line(3, kShopPotion, 2, 100);
    potion.isIdentified = 1;
    std::string name;
    potion.MakeFullName(name);
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(231), name, 2));
    ASSERT_FALSE(CallsTo(257).empty());
    EXPECT_EQ(CallsTo(257).back().message, 23);
    // An index the shop does not hold: the log and an empty name.
    Feed(ByteWriter().U16(0x09E5).U16(8).U16(1).U32(555).U32(1700000000).U32(12).Take());
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(231), "", 1));
    EXPECT_EQ(CallsTo(257).back().b, 555);
    // The last piece: the shop is empty.
    Feed({ByteWriter().U16(0x0137).U16(3).U16(3).Take(), ByteWriter().U16(0x0137).U16(4).U16(1).Take()});
    EXPECT_EQ(data_->GetMyShopItemCount(), 0);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(311));

    // Kind 1 keeps items 994 to 997 only, never the worn ammunition.
    Feed({Gained(2, 3, 995, 3, 0), Gained(3, 1, kShopBlade, 4, 0), Gained(4, 50, 996, 3, 0)});
    data_->m_ammoIndex = 4;
    Feed(ByteWriter().U16(0x07E3).U32(1).Take());
    ASSERT_EQ(data_->GetShopItemCount(), 1);
    EXPECT_EQ(data_->GetShopItemAt(0).index, 2);
    EXPECT_EQ(data_->GetShopItemAt(0).count, 3);
    // The exchange's entries carry the prices 1 and 2 that its balloons show.
    EXPECT_EQ(data_->GetShopItemAt(0).price, 1);
    EXPECT_EQ(data_->GetShopItemAt(0).secondAmount, 2);
    EXPECT_EQ(MessagesTo(161), (std::vector<std::pair<int32_t, intptr_t>>{{23, 1}}));
    Feed(ByteWriter().U16(0x07E3).U32(0).Take());
    EXPECT_EQ(data_->GetShopItemCount(), 2);
}

TEST_F(Vending, TheItemExchangeWindowsHandInThePickWithItsKind) {
    RegisterShopWindows();
    windows_.realIds = {160, 161};
    windows_.m_skipCountFlag = 1;
    Feed({Gained(2, 3, 995, 3, 0), Gained(3, 1, kShopBlade, 4, 0)});
    Feed(ByteWriter().U16(0x07E3).U32(1).Take());
    auto* list = dynamic_cast<UIItemShopWnd*>(windows_.GetWindow(160));
    auto* cart = dynamic_cast<UIItemSellWnd*>(windows_.GetWindow(161));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cart, nullptr);
    EXPECT_TRUE(list->IsSellMode());
    ASSERT_EQ(list->GetItems().size(), 1u);
    EXPECT_EQ(cart->GetExchangeKind(), 1);
    // An empty pick: Exchange does nothing.
    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemSellWnd::kSellId);
    EXPECT_NE(windows_.GetWindow(161), nullptr);
    // The whole stack moves over (the count box is skipped) and is handed in.
    list->OnLBtnDown(UIItemBaseWnd::kGridX + 16, UIItemBaseWnd::kGridY + 16);
    cart->DragAndDrop(0, 0, mode_.m_drag.get());
    ASSERT_EQ(data_->GetSellItemCount(), 1);
    windows_.boxAnswer = 171;
    cart->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemSellWnd::kSellId);
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(1584));
    ByteWriter pick;
    pick.U16(0x07E4).U16(16).U32(1).U32(1).U16(2).U16(3);
    EXPECT_EQ(Requests(0x07E4, 1)[0], pick.Take());
    EXPECT_EQ(windows_.GetWindow(160), nullptr);
    EXPECT_EQ(windows_.GetWindow(161), nullptr);
}

// The exchange's source list: its own title, no option forms in the
// balloons of either window, the information window for a click beside an
// icon, and the cart's items taken back by either cart kind.
TEST_F(Vending, TheExchangeListsTitleBalloonsClicksAndDropsBack) {
    RegisterShopWindows();
    windows_.realIds = {160, 161};
    windows_.m_skipCountFlag = 1;
    Feed({Gained(2, 3, 995, 3, 0)});
    for (ITEM_RECORD& item : data_->m_inventory)
        if (item.index == 2) item.isIdentified = 1, item.optionCount = 1;
    Feed(ByteWriter().U16(0x07E3).U32(1).Take());
    auto* list = dynamic_cast<UIItemShopWnd*>(windows_.GetWindow(160));
    auto* cart = dynamic_cast<UIItemSellWnd*>(windows_.GetWindow(161));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(list->GetTitle(), nullptr);
    EXPECT_EQ(list->GetTitle()->GetFullText(), MsgStr(1568));
    EXPECT_EQ(list->GetSkipCountBox()->GetShow(), 1);
    ASSERT_EQ(list->GetItems().size(), 1u);
    const ITEM_RECORD offered = list->GetItems()[0];
    const int32_t x = UIItemBaseWnd::kGridX + 16, y = UIItemBaseWnd::kGridY + 16;
    list->OnMouseHover(x, y);
    ASSERT_NE(mode_.GetBalloon(), nullptr);
    EXPECT_EQ(mode_.GetBalloon()->GetText(), shopwindows::Tooltip(offered, true, false, "Dude"));
    EXPECT_NE(shopwindows::Tooltip(offered, true, false, "Dude"), shopwindows::Tooltip(offered, true, true, "Dude"));

    // Beside the icon: the row is chosen, its information window opens, the drag starts.
    windows_.calls.clear();
    list->OnLBtnDown(x + 150, y);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(MessagesTo(12).size(), 1u);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_SHOP_LIST);
    EXPECT_EQ(mode_.m_drag->count, 3);
    cart->DragAndDrop(0, 0, mode_.m_drag.get());
    ASSERT_EQ(data_->GetSellItemCount(), 1);
    cart->OnMouseHover(x, y);
    EXPECT_EQ(mode_.GetBalloon()->GetText(), shopwindows::Tooltip(cart->GetItems()[0], true, false, "Dude"));

    // A cart item dropped back as a purchase-cart kind still returns.
    cart->OnLBtnDown(x, y);
    ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_SELL);
    mode_.m_drag->kind = DragState::KIND_PURCHASE;
    list->DragAndDrop(0, 0, mode_.m_drag.get());
    EXPECT_EQ(data_->GetSellItemCount(), 0);
    EXPECT_EQ(data_->GetShopItemAmount(2), 3);
}

TEST_F(Vending, TheDispatchersShopSetUpAndTheCashShopToggle) {
    for (const auto& [lines, kept] : std::vector<std::pair<int16_t, int32_t>>{{1, 3}, {20, 13}, {7, 7}}) {
        Feed(ByteWriter().U16(0x012D).I16(lines).Take());
        EXPECT_EQ(data_->m_vendingRowCount, kept) << lines;
        EXPECT_TRUE(Open(41));
    }
    // The shop opened: the own shop window, the set-up gone.
    Feed(ByteWriter().U16(0x0A28).U8(0).Take());
    EXPECT_TRUE(Open(45));
    EXPECT_FALSE(Open(41));
    EXPECT_EQ(mode_.m_interactionBlock, 1);

    // A second opening while the cash shop is open closes it.
    Feed(ByteWriter().U16(0x0845).U32(100).U32(20).Take());
    ASSERT_TRUE(Open(318));
    EXPECT_EQ(MessagesTo(318), (std::vector<std::pair<int32_t, intptr_t>>{{120, 100}}));
    Feed(ByteWriter().U16(0x0845).U32(100).U32(20).Take());
    EXPECT_FALSE(Open(318));

    // A cash shop tab whose count claims more records than the packet holds.
    ByteWriter tab;
    tab.I16(9).I16(8).U32(kShopPotion).U32(300).U32(kShopCloak).U32(4500);
    Feed(testsupport::VarPacket(0x08CA, tab.Take()));
    ASSERT_EQ(data_->GetCashShopItemCount(8), 2);
    EXPECT_EQ(data_->GetCashShopItemAt(8, 1).price, 4500);
    EXPECT_EQ(data_->GetCashShopItemAt(8, 1).builderValue, 0xFFFF);
}

TEST_F(Vending, TheShopListWindowsShowTheListsAndTheOwnShopCloses) {
    RegisterMerchantListWindows();
    windows_.realIds = {43, 45, 176, 177};
    Feed(List(0x0800, {Vending63(900, 2, 5, kShopBlade), Vending63(15, 40, 6, kShopPotion)},
              ByteWriter().U32(kVendor).U32(77).Take()));
    auto* browse = dynamic_cast<UIMerchantItemShopWnd*>(windows_.GetWindow(43));
    ASSERT_NE(browse, nullptr);
    ASSERT_EQ(browse->GetItems().size(), 2u);
    EXPECT_EQ(browse->GetItems()[1].price, 15);
    EXPECT_EQ(browse->GetOwnerId(), kVendor);

    // The own shop on a chosen cell, with an hour and a half left.
    ByteWriter head;
    head.U32(kPlayerAid).U32(9).U8(1).U32(5400000);
    Feed(List(0x0A8D, {Vending63(100, 5, 3, kShopPotion)}, head.Take()));
    auto* mine = dynamic_cast<UIMerchantItemMyShopWnd*>(windows_.GetWindow(45));
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->IsPlaced());
    ASSERT_EQ(mine->GetItems().size(), 1u);
    EXPECT_EQ(mine->RemainingText(), FormatMsg(MsgStr(2927), 0, 1, 30, 0));
    clock_.Advance(5400000);
    EXPECT_EQ(mine->RemainingText(), "");

    // A buying store of the own in place: closing asks the server, then the log.
    Feed(List(0x0813, {Buying11(30, 10, kShopPotion)}, ByteWriter().U32(kPlayerAid).U32(9000).Take()));
    auto* store = dynamic_cast<UIMerchantItemMyShopWnd*>(windows_.GetWindow(176));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetBudget(), 9000);
    store->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMerchantItemMyShopWnd::kCloseId);
    EXPECT_EQ(Requests(0x0815, 1)[0], (Bytes{0x15, 0x08}));
    EXPECT_FALSE(Open(176));
    EXPECT_TRUE(Open(258));
}

TEST_F(Vending, APickFromAShopIsCutToTheOfferAndBoughtThroughTheConfirmation) {
    RegisterMerchantListWindows();
    windows_.realIds = {43, 44, 230, UIItemDropCntWnd::kWindowId};
    data_->m_dude = 1000;
    Feed(List(0x0800, {Vending63(900, 2, 5, kShopBlade), Vending63(15, 5, 6, kShopPotion, 0)},
              ByteWriter().U32(kVendor).U32(77).Take()));
    auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(windows_.GetWindow(43));
    auto* pick = dynamic_cast<UIMerchantItemPurchaseWnd*>(windows_.GetWindow(44));
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->GetOwnerId(), kVendor);
    EXPECT_EQ(pick->GetStoreId(), 77u);
    // A row of the shop (0: the blade, 1: the potions) dropped on the pick;
    // a stack through the count box.
    auto pickFromShop = [&](int32_t row, const char* count) {
        shop->OnLBtnDown(50, 27 + 32 * row);
        pick->DragAndDrop(0, 0, itemwindows::CurrentDrag());
        auto* box = dynamic_cast<UIItemDropCntWnd*>(windows_.GetWindow(UIItemDropCntWnd::kWindowId));
        if (!count || !box) return;
        box->SetNumberText(count);
        box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    };
    struct Step {
        int32_t row;
        const char* count;
        int32_t dude;
        int32_t bladesHeld, potionsHeld;
        std::vector<std::string> lines;  // the refusal lines
    };
    const Step steps[] = {
        {0, nullptr, 1000, 1, 0, {}},
        {0, nullptr, 1000, 1, 0, {MsgStr(119)}},  // a piece that never stacks goes once
        {1, "3", 1000, 1, 3, {}},
        // Two of the five are left, and 900 + 45 + 30 passes the money: none taken.
        {1, "3", 950, 1, 3, {FormatMsg(MsgStr(1706), 5), MsgStr(55)}},
        {1, "3", 1000, 1, 5, {FormatMsg(MsgStr(1706), 5)}},
    };
    for (const Step& step : steps) {
        windows_.chatLines.clear();
        data_->m_dude = step.dude;
        pickFromShop(step.row, step.count);
        EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(5), step.bladesHeld) << step.row << step.dude;
        EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(6), step.potionsHeld) << step.row << step.dude;
        EXPECT_EQ(windows_.chatLines, step.lines);
    }
    ASSERT_EQ(pick->GetItems().size(), 2u);
    EXPECT_EQ(pick->GetTotalLabel()->GetText(), "Total : 975 Dude");

    // One potion dragged back to the shop.
    pick->OnLBtnDown(50, 27 + 32);
    shop->DragAndDrop(0, 0, itemwindows::CurrentDrag());
    auto* box = dynamic_cast<UIItemDropCntWnd*>(windows_.GetWindow(UIItemDropCntWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    box->SetNumberText("1");
    box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(6), 4);
    EXPECT_EQ(pick->GetTotalLabel()->GetText(), "Total : 960 Dude");

    // Buy asks first; the confirmation sends the pick in its order.
    pick->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMerchantItemPurchaseWnd::kBuyId);
    EXPECT_FALSE(Open(43));
    EXPECT_FALSE(Open(44));
    auto* confirm = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(windows_.GetWindow(230));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetTotalText(), std::string("960") + MsgStr(2328));
    confirm->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMerchantItemPurchaseMSGWnd::kBuyId);
    ByteWriter buy;
    buy.U16(0x0801).U16(20).U32(kVendor).U32(77).U16(1).U16(5).U16(4).U16(6);
    EXPECT_EQ(Requests(0x0801, 1)[0], buy.Take());
    EXPECT_FALSE(Open(230));
    EXPECT_EQ(data_->GetMerchantBuyItemCount(), 0);
    EXPECT_EQ(data_->GetMerchantShopItemCount(), 0);
}

}  // namespace
}  // namespace itemtest
