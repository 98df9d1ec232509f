// The para shop on the handler bench: the wares packet opens the list and
// purchase windows, drags move items between the client data's lists, Buy
// sends the request the listener reads, and the result packet opens the
// result window whose OK closes the visit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "ui/windows/uiitembasewnd.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "app/mode.h"
#include "support/handlerbench.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uiparashopwnds.h"

namespace {

using testsupport::Bytes;

constexpr int32_t kParaTunic = 2301, kParaPotion = 501, kParaOre = 984;

struct ParaWare {
    uint32_t id;
    uint8_t type;
    int32_t price, amount;
    uint16_t weightTimesTen;
};

Bytes ParaWares(const std::vector<ParaWare>& wares) {
    ByteWriter writer;
    writer.U16(0x09D5).U16(static_cast<uint16_t>(4 + 15 * wares.size()));
    for (const ParaWare& w : wares) writer.U32(w.id).U8(w.type).I32(w.price).I32(w.amount).U16(w.weightTimesTen);
    return writer.Take();
}

class ParaShopTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterParaShopWindows();
        RegisterItemWindows();
        windows_.realIds = {UIParaItemShopWnd::kWindowId, UIParaItemPurchaseWnd::kWindowId,
                            UIParaResultWnd::kWindowId, 15};
        data_->m_dude = 100000;
        data_->m_weight = 0;
        data_->m_maxWeight = 10000;
    }
    void TearDown() override {
        for (int32_t id : {15, 254, 255, 256}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        for (int32_t id : {254, 255, 256}) UIWindowMgr::RegisterWindow(id, nullptr);
        HandlerBench::TearDown();
    }
    UIParaItemShopWnd* Shop() { return dynamic_cast<UIParaItemShopWnd*>(windows_.GetWindow(254)); }
    UIParaItemPurchaseWnd* Cart() { return dynamic_cast<UIParaItemPurchaseWnd*>(windows_.GetWindow(255)); }
    // The list window's press on the ware starts its drag; the purchase
    // window takes it with the amount typed (0 for a direct drop).
    void Choose(int32_t itemId, int32_t typed) {
        UIParaItemShopWnd* shop = Shop();
        ASSERT_NE(shop, nullptr);
        const auto& items = shop->GetItems();
        int32_t row = -1;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].GetItemId() == itemId) row = static_cast<int32_t>(i);
        ASSERT_GE(row, 0) << itemId;
        shop->OnLBtnDown(50, 17 + 32 * row + 10);
        ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_SHOP_LIST);
        if (typed > 0) mode_.m_drag->count = typed;
        Cart()->SendMsg(nullptr, 38, typed);
    }
    int32_t Chosen(int32_t itemId) const { return data_->GetPurchaseItemAmount(std::to_string(itemId)); }
};

TEST_F(ParaShopTest, WaresOpenBothWindowsAndMovesFollowTheOfferAndTheRules) {
    Feed(ParaWares({{kParaTunic, 4, 1000, -1, 50}, {kParaPotion, 0, 50, 30, 10}}));
    ASSERT_NE(Shop(), nullptr);
    ASSERT_NE(Cart(), nullptr);
    EXPECT_EQ(Shop()->GetItems().size(), 2u);

    // 40 asked of an offer of 30: 30 come, and the offer is gone.
    Choose(kParaPotion, 40);
    EXPECT_EQ(Chosen(kParaPotion), 30);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2531));
    EXPECT_EQ(Shop()->GetItems().size(), 1u);
    EXPECT_EQ(Cart()->GetItems().size(), 1u);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);

    // A tunic never stacks: the second one is refused.
    Choose(kParaTunic, 0);
    EXPECT_EQ(Chosen(kParaTunic), 1);
    Choose(kParaTunic, 0);
    EXPECT_EQ(Chosen(kParaTunic), 1);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(119));
    EXPECT_EQ(Cart()->GetTotalLabel()->GetText(), "Total : 2,500 Dude");

    // Dragged back, the potions return to the end of the offer.
    Cart()->OnLBtnDown(50, 17 + 10);
    ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_PURCHASE);
    Shop()->SendMsg(nullptr, 38, 0);
    EXPECT_EQ(Chosen(kParaPotion), 0);
    ASSERT_EQ(Shop()->GetItems().size(), 2u);
    EXPECT_EQ(Shop()->GetItems()[1].GetItemId(), kParaPotion);

    // A resize snaps to whole rows.
    Shop()->SendMsg(nullptr, 14, 7, 300, 200);
    EXPECT_EQ(Shop()->GetWidth(), 280);
    EXPECT_EQ(Shop()->GetHeight(), 184);
    EXPECT_EQ(Shop()->GetVisibleRows(), 4);
}

// Both para windows open where the NPC shop's list and cart were left,
// through the two records those use, and the cart's list reaches down to
// the total (no points line).
TEST_F(ParaShopTest, WindowsTakeTheShopLayoutsAndTheCartListsThreeRows) {
    LayoutRecord* list = windows_.GetLayouts().ForWindow(22);
    LayoutRecord* cart = windows_.GetLayouts().ForWindow(23);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cart, nullptr);
    list->X() = 40, list->Y() = 60, list->W() = 280, list->H() = 248;
    cart->X() = 420, cart->Y() = 90, cart->W() = 280, cart->H() = 152;
    Feed(ParaWares({{kParaPotion, 0, 50, -1, 10}}));
    ASSERT_NE(Shop(), nullptr);
    ASSERT_NE(Cart(), nullptr);
    EXPECT_EQ(windows_.GetLayouts().ForWindow(254), list);
    EXPECT_EQ((std::vector<int32_t>{Shop()->GetX(), Shop()->GetY(), Shop()->GetWidth(), Shop()->GetHeight()}),
              (std::vector<int32_t>{40, 60, 280, 248}));
    EXPECT_EQ(Shop()->GetVisibleRows(), (248 - 46) / 32);
    EXPECT_EQ((std::vector<int32_t>{Cart()->GetX(), Cart()->GetY(), Cart()->GetWidth(), Cart()->GetHeight()}),
              (std::vector<int32_t>{420, 90, 280, 152}));
    EXPECT_EQ(Cart()->GetVisibleRows(), 3);
    for (const auto& [height, rows] : {std::pair{120, 2}, {184, 4}, {312, 8}}) {
        Cart()->SendMsg(nullptr, 14, 3, 280, height);
        EXPECT_EQ(Cart()->GetHeight(), height);
        EXPECT_EQ(Cart()->GetVisibleRows(), rows) << height;
    }
}

// Mode 1 alone lists with counts; the skip-count box stays in view and is
// only usable then.
TEST_F(ParaShopTest, ListModeMessageEnablesOrDisablesTheSkipCountBox) {
    Feed(ParaWares({{kParaPotion, 0, 50, -1, 10}}));
    ASSERT_NE(Shop(), nullptr);
    UICheckBox* box = Shop()->GetSkipCountBox();
    ASSERT_NE(box, nullptr);
    for (const auto& [parameter, listMode, title] : {std::tuple{0, false, 186}, {1, true, 185}, {2, false, 186}}) {
        Shop()->SendMsg(nullptr, 36, parameter);
        EXPECT_EQ(Shop()->IsSellMode(), listMode) << parameter;
        EXPECT_EQ(Shop()->GetTitle()->GetText(), MsgStr(title)) << parameter;
        EXPECT_NE(box->GetShow(), 0) << parameter;
        EXPECT_EQ(box->IsDisabled(), !listMode) << parameter;
    }
}

TEST_F(ParaShopTest, MoneyCapAndWeightAreCheckedWithoutWrapping) {
    data_->m_dude = 10000000;
    data_->m_maxWeight = 1000000;
    Feed(ParaWares({{kParaPotion, 0, 50, -1, 10}, {kParaOre, 0, 10, -1, 65530}}));
    ASSERT_NE(Cart(), nullptr);
    // 29 990 chosen, 20 more typed: 10 come and the cap is told.
    Choose(kParaPotion, 29990);
    Choose(kParaPotion, 20);
    EXPECT_EQ(Chosen(kParaPotion), 30000);
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(1704), 30000));

    // Eleven ores weigh 72 083, past the limit though 16 bits would wrap it.
    data_->m_weight = 1000000 - 30000 - 72000;
    Choose(kParaOre, 11);
    EXPECT_EQ(Chosen(kParaOre), 0);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2536));

    // Money exactly enough buys; one Dude less does not.
    data_->m_weight = 0;
    data_->m_dude = 50 * 30000 + 10 * 2 - 1;
    Choose(kParaOre, 2);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(55));
    data_->m_dude += 1;
    Choose(kParaOre, 2);
    EXPECT_EQ(Chosen(kParaOre), 2);
}

TEST_F(ParaShopTest, BuySendsTheRequestAndTheResultShowsItsTotalAndClosesTheVisit) {
    Feed(ParaWares({{kParaTunic, 4, 1000, -1, 50}, {kParaPotion, 0, 50, -1, 10}}));
    Choose(kParaTunic, 0);
    Choose(kParaPotion, 3);
    Cart()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIParaItemPurchaseWnd::kBuyId);
    EXPECT_EQ(Requests(0x09D6, 1)[0],
              ByteWriter().U16(0x09D6).U16(20).U32(kParaTunic).U32(1).U32(kParaPotion).U32(3).Take());
    EXPECT_EQ(data_->GetPurchaseItemCount(), 0);
    EXPECT_EQ(data_->GetShopItemCount(), 0);

    // 0x0B4E: result 0, then (item id, count, price) records.
    Feed(ByteWriter().U16(0x0B4E).U16(26).I16(0).U32(kParaTunic).I16(3).U32(1000).U32(kParaPotion).I16(2).U32(2500)
             .Take());
    auto* result = dynamic_cast<UIParaResultWnd*>(windows_.GetWindow(256));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetItems().size(), 2u);
    EXPECT_EQ(result->GetHeight(), 120);
    EXPECT_EQ(result->GetVisibleRows(), 2);
    EXPECT_EQ(result->GetTotalText()->GetText(), "Total : 8,000 Dude");
    result->OnDraw();
    // The hover balloon is in the item's name colour: grey for the first row
    // once it counts as unidentified.
    const_cast<ITEM_RECORD&>(result->GetItems()[0]).isIdentified = 0;
    for (int32_t k = 0; k < 2; ++k) {
        const ITEM_RECORD& item = result->GetItems()[static_cast<size_t>(k)];
        const uint32_t colour = CClientData::GetItemNameColor(item);
        result->OnMouseHover(UIItemBaseWnd::kGridX + 5, UIItemBaseWnd::kGridY + 32 * k + 5);
        ASSERT_NE(mode_.GetBalloon(), nullptr);
        EXPECT_EQ(mode_.GetBalloon()->m_textColor,
                  (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu)) << k;
    }
    EXPECT_EQ(CClientData::GetItemNameColor(result->GetItems()[0]), 0xFFAAAAAAu);

    data_->AppendShopItem(ITEM_RECORD());
    result->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIParaResultWnd::kOkId);
    EXPECT_EQ(Requests(0x09D8, 1)[0], (Bytes{0xD8, 0x09}));
    EXPECT_EQ(data_->GetShopItemCount(), 0);
}

TEST_F(ParaShopTest, ResultHeightsGrowWithTheItemsAndStopAtEightRows) {
    for (const auto& [items, height] : {std::pair{1, 120}, {5, 216}, {10, 312}}) {
        UIWindow* made = windows_.MakeWindow(256);
        auto* result = dynamic_cast<UIParaResultWnd*>(made);
        ASSERT_NE(result, nullptr);
        result->SendMsg(nullptr, UIParaResultWnd::MSG_HEIGHT, UIParaResultWnd::HeightFor(items));
        EXPECT_EQ(result->GetHeight(), height) << items;
        EXPECT_EQ(result->GetVisibleRows(), (height - 46) / 32) << items;
        windows_.DeleteWindow(256);
        windows_.ProcessPostDeletes();
    }
}

}  // namespace
