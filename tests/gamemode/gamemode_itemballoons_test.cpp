// The balloon over an item in the shop, storage, mirror and merge windows
// names it in its name colour: grey while unidentified, yellow for the
// marked kind, white otherwise; every window filled from its real list.
#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "item_bench.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/mergeitemwnd.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitembasewnd.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uiitemsellwnd.h"
#include "ui/windows/uiitemshopwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uimerchantmirroritemwnd.h"

namespace itemtest {
namespace {

// As the balloon keeps them: red and blue trade places (yellow 0xFFFFFF00).
constexpr uint32_t kGrey = 0xFFAAAAAAu, kYellow = 0xFF00FFFFu, kWhite = 0xFFFFFFFFu;
constexpr int32_t kMirrorWnd = 42;

class ItemBalloons : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterShopWindows();
        RegisterMerchantMirrorWindows();
        RegisterMergeItemWindow();
        windows_.realIds = {UIItemShopWnd::kWindowId, UIItemPurchaseWnd::kWindowId, UIItemSellWnd::kWindowId,
                            UIItemStoreWnd::kWindowId, kMirrorWnd, CMergeItemWnd::kWindowId};
    }
    void TearDown() override {
        UIWindowMgr::RegisterWindow(CMergeItemWnd::kWindowId, nullptr);
        ItemBench::TearDown();
    }
    // Three items: unidentified, the yellow kind, plain; each colour differs
    // from the one before, so a balloon left over shows.
    static std::list<ITEM_RECORD> ThreeItems() {
        std::list<ITEM_RECORD> items;
        for (int32_t n = 0; n < 3; ++n) {
            ITEM_RECORD item;
            item.index = static_cast<int16_t>(20 + n);
            item.SetItemId(1101 + n);
            item.count = 1;
            item.price = 100;
            item.isIdentified = n == 0 ? 0 : 1;
            item.kindValue = n == 1 ? 2 : 0;
            items.push_back(item);
        }
        return items;
    }
};

TEST_F(ItemBalloons, TheBalloonOverAnItemTakesItsNameColour) {
    const struct Case {
        const char* name;
        int32_t id;
        std::list<ITEM_RECORD> CClientData::*list;  // null: the merge window reads the inventory
        int32_t x0, y0;                              // the first cell's centre
    } cases[] = {
        {"npc shop", UIItemShopWnd::kWindowId, &CClientData::m_npcShopOffer, UIItemBaseWnd::kGridX + 16, 33},
        {"purchase", UIItemPurchaseWnd::kWindowId, &CClientData::m_purchaseList, UIItemBaseWnd::kGridX + 16, 33},
        {"sell", UIItemSellWnd::kWindowId, &CClientData::m_sellList, UIItemBaseWnd::kGridX + 16, 33},
        {"storage", UIItemStoreWnd::kWindowId, &CClientData::m_storage, UIItemBaseWnd::kGridX + 16, 33},
        {"cart mirror", kMirrorWnd, &CClientData::m_cart, UIItemBaseWnd::kGridX + 16, 33},
        {"merge", CMergeItemWnd::kWindowId, nullptr, 25, 32},
    };
    const uint32_t colours[] = {kGrey, kYellow, kWhite};
    const std::list<ITEM_RECORD> items = ThreeItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list window shows each item alone in its first cell; the merge
        // window the three side by side.
        for (int32_t n = 0; n < 3; ++n) {
            UIWindow* window = nullptr;
            int32_t x = c.x0, y = c.y0;
            if (c.list) {
                data_->*c.list = {*std::next(items.begin(), n)};
                window = windows_.MakeWindow(c.id);
                ASSERT_NE(window, nullptr);
                window->SendMsg(nullptr, shopwindows::MSG_REFRESH);
            } else {
                data_->m_inventory = items;
                Feed(ByteWriter().U16(0x096D).U16(10).U16(20).U16(21).U16(22).Take());
                auto* merge = dynamic_cast<CMergeItemWnd*>(windows_.GetWindow(c.id));
                ASSERT_NE(merge, nullptr);
                ASSERT_GE(merge->GetColumns(), 1);
                x += 32 * (n % merge->GetColumns()), y += 32 * (n / merge->GetColumns());
                window = merge;
            }
            window->OnMouseHover(x, y);
            const UITransBalloonText* balloon = mode_.GetBalloon();
            ASSERT_NE(balloon, nullptr) << "item " << n;
            EXPECT_EQ(balloon->m_textColor, colours[n]) << "item " << n << ": " << balloon->GetText();
            windows_.DeleteWindow(c.id);
            windows_.ProcessPostDeletes();
        }
    }
}

}  // namespace
}  // namespace itemtest
