// Items both ways on the handler bench: the lists the map server sends reach
// the client data and the real inventory and equipment windows, and the
// player's use, drop and count box reach the server; then the edges of the
// list and gain packets.
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/petevolutionmgr.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uiitemwnd.h"

namespace itemtest {
namespace {

using ItemTraffic = ItemBench;

std::string FullNameOf(uint32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.isIdentified = 1;
    std::string name;
    item.MakeFullName(name);
    return name;
}

// The middle of the inventory window's cell `at` (first tab row-major).
void CellPoint(const UIItemWnd& window, int32_t at, int32_t& x, int32_t& y) {
    const int32_t columns = (window.GetWidth() - 40) / 32;
    x = 40 + (at % columns) * 32 + 16;
    y = 17 + (at / columns) * 32 + 16;
}

TEST_F(ItemTraffic, ListsGainsUseAndDropsBetweenServerAndWindows) {
    windows_.realIds = {UIItemWnd::kWindowId, UIEquipWnd::kOwnWindowId, UIItemDropCntWnd::kWindowId};
    auto* inventory = dynamic_cast<UIItemWnd*>(windows_.MakeWindow(UIItemWnd::kWindowId));
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(equipment, nullptr);

    // A stack of potions, a worn sword and a shirt in the bag; five potions
    // more; one potion drunk.
    Feed({List(0x0991, {Normal34(2, 501, 0, 5)}),
          List(0x0992, {Equip41(3, 1101, 5, 2, 2), Equip41(4, 2301, 4, 16, 0)}),
          Gained(9, 3, 501, 0, 0),
          ByteWriter().U16(0x01C8).U16(2).U32(501).U32(kPlayerAid).I16(4).U8(1).Take()});
    ASSERT_EQ(data_->m_inventory.size(), 3u);
    EXPECT_EQ(Inventory(2)->count, 4);
    EXPECT_EQ(Inventory(9)->count, 3);
    EXPECT_EQ(Inventory(9)->isNew, 0);  // the oldest gain form marks nothing new
    EXPECT_EQ(Inventory(3), nullptr);   // worn: in the table only
    EXPECT_EQ(data_->m_equipment[1].index, 3);
    EXPECT_EQ(equipment->GetItemAtPosition(1).GetItemId(), 1101);
    EXPECT_EQ(equipment->GetItemAtPosition(4).index, 0);
    ASSERT_EQ(inventory->GetItems().size(), 2u);  // the first tab: both potion stacks
    EXPECT_EQ(inventory->GetItems()[0].count, 4);
    EXPECT_EQ(inventory->GetItems()[1].index, 9);
    inventory->SendMsg(nullptr, UIItemWnd::MSG_TAB, 1);
    ASSERT_EQ(inventory->GetItems().size(), 1u);
    EXPECT_EQ(inventory->GetItems()[0].GetItemId(), 2301);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(153), FullNameOf(501), 3));

    // The shirt, a single piece, falls at once; the server takes it away.
    windows_.DeleteWindow(UIEquipWnd::kOwnWindowId);  // an open equipment window refuses drops
    int32_t x = 0, y = 0;
    CellPoint(*inventory, 0, x, y);
    inventory->OnLBtnDown(x, y);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_INVENTORY);
    EXPECT_EQ(mode_.m_drag->count, 1);
    mode_.SendMsg(17, 1000, 740);
    EXPECT_EQ(Requests(0x0363, 1)[0], (Bytes{0x63, 0x03, 4, 0, 1, 0}));
    Feed(ByteWriter().U16(0x07FA).U16(0).U16(4).I16(1).Take());
    EXPECT_EQ(Inventory(4), nullptr);
    EXPECT_TRUE(inventory->GetItems().empty());

    // A potion drunk by a double-click.
    inventory->SendMsg(nullptr, UIItemWnd::MSG_TAB, 0);
    inventory->OnLBtnDblClk(x, y);
    ByteWriter use;
    use.U16(0x0439).U16(2).U32(kPlayerAid);
    EXPECT_EQ(Requests(0x0439, 1)[0], use.Take());
    Feed(ByteWriter().U16(0x01C8).U16(2).U32(501).U32(kPlayerAid).I16(3).U8(1).Take());
    EXPECT_EQ(Inventory(2)->count, 3);

    // Three potions ask the count box; its OK drops the number typed.
    CellPoint(*inventory, 1, x, y);
    inventory->OnLBtnDown(x, y);
    EXPECT_EQ(mode_.m_drag->count, 3);
    mode_.SendMsg(17, 1000, 740);
    auto* box = dynamic_cast<UIItemDropCntWnd*>(windows_.GetWindow(UIItemDropCntWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetShow(), 1);
    EXPECT_EQ(box->GetNumberText(), "3");
    EXPECT_EQ(Requests(0x0363, 1).size(), 1u);  // nothing yet
    box->SetNumberText("2");
    box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    const std::vector<Bytes> drops = Requests(0x0363, 2);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1], (Bytes{0x63, 0x03, 9, 0, 2, 0}));
    EXPECT_EQ(box->GetShow(), 0);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
}

TEST_F(ItemTraffic, WornPiecesGoToTheirTablesAndTheNewestFormRebuilds) {
    // A costume hat (second table), a worn sword, an egg whose pet is out.
    Feed(List(0x0A0D, {Equip67(3, 1101, 5, 2, 2, {}), Equip67(5, 2301, 4, 1024, 1024, {}),
                       Equip67(6, 9001, 4, 0, 0, {}, 1 | 2), Equip67(8, 2301, 4, 16, 0, {{5, 10, 1}, {}, {7, 20, 2}})}));
    EXPECT_EQ(data_->m_equipment[1].index, 3);
    EXPECT_EQ(data_->m_costumeEquipment[8].index, 5);
    EXPECT_EQ(Inventory(3), nullptr);
    EXPECT_EQ(Inventory(5), nullptr);
    EXPECT_EQ(data_->m_petEggIndex, 6);
    // The options with an id: both of them, in order.
    ASSERT_NE(Inventory(8), nullptr);
    EXPECT_EQ(Inventory(8)->count, 1);
    EXPECT_EQ(Inventory(8)->optionCount, 2);
    EXPECT_EQ(+Inventory(8)->options[1].id, 7);
    EXPECT_EQ(+Inventory(8)->options[1].value, 20);

    // Start, pieces (a kind above 3 changes nothing), end.
    windows_.managerCalls.clear();
    Feed({ByteWriter().U16(0x0B08).U16(5).U8(0).Take(),
          List(0x0B09, {Normal34(2, 501, 0, 7)}, Bytes{0}),
          List(0x0B0A, {Equip67(3, 1101, 5, 2, 2, {})}, Bytes{0}),
          List(0x0B09, {Normal34(11, 501, 0, 9)}, Bytes{4}),
          List(0x0B0A, {Equip67(12, 1101, 5, 2, 0, {})}, Bytes{4})});
    ASSERT_EQ(data_->m_inventory.size(), 1u);
    EXPECT_EQ(Inventory(2)->count, 7);
    EXPECT_EQ(data_->m_equipment[1].index, 3);
    EXPECT_EQ(data_->m_costumeEquipment[8].index, 0);
    Feed({ByteWriter().U16(0x0B0B).U8(0).U8(1).Take(), ByteWriter().U16(0x0B0B).U8(0).U8(0).Take()});
}

TEST_F(ItemTraffic, AnEggWhosePetMayNotFeedItselfTurnsTheFeedingOff) {
    data_->m_petAutoFeed = 1;
    Feed(List(0x0992, {Equip41(6, 9001, 4, 0, 0, 0, 1 | 2)}));
    // The feeding switch off: kind 2 (the pet), value 0.
    const Bytes expected = CClientData::MakeFeedingSwitchPacket(2, 0);
    EXPECT_EQ(Requests(expected[0] | expected[1] << 8, 1)[0], expected);
    // An egg without its pet out leaves the index.
    Feed(List(0x0992, {Equip41(7, 9002, 4, 0, 0, 0, 1)}));
    EXPECT_EQ(data_->m_petEggIndex, 6);
}

TEST_F(ItemTraffic, StorageNamesListsAndTheFavouriteMark) {
    windows_.realIds = {UIItemStoreWnd::kWindowId};
    Feed(List(0x0996, {Equip41(3, 1101, 5, 2, 0)}, ByteWriter().FixedString("Bank of Halvern", 24).Take()));
    auto* store = dynamic_cast<UIItemStoreWnd*>(windows_.GetWindow(UIItemStoreWnd::kWindowId));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetStoreName(), "Bank of Halvern");
    // The first tab shows the consumables; the sword is under the weapons.
    EXPECT_TRUE(store->GetItems().empty());
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, 3);
    ASSERT_EQ(store->GetItems().size(), 1u);
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, 0);
    // A name starting with a zero byte leaves the label; the list grows.
    Feed(List(0x0995, {Normal34(4, 501, 0, 20)}, Bytes(24, 0)));
    EXPECT_EQ(store->GetStoreName(), "Bank of Halvern");
    EXPECT_EQ(store->GetItems().size(), 1u);
    // Shorter than its name field: nothing.
    Feed(testsupport::VarPacket(0x0995, Bytes(10, 'x')));
    EXPECT_EQ(data_->m_storage.size(), 2u);
    // The older forms carry their whole list; the newest form waits from
    // its start packet, with the name, to the mark at its end.
    EXPECT_TRUE(store->IsListComplete());
    Feed({ByteWriter().U16(0x0B08).U16(9).U8(2).Bytes("Cave").Take(),
          List(0x0B09, {Normal34(5, 501, 0, 1)}, Bytes{3})});
    EXPECT_FALSE(store->IsListComplete());
    Feed(ByteWriter().U16(0x0B0B).U8(3).U8(0).Take());
    EXPECT_EQ(store->GetStoreName(), "Cave");
    EXPECT_TRUE(store->IsListComplete());
    EXPECT_EQ(store->GetItems().size(), 2u);
    // A name longer than 24 bytes makes the start packet ignored.
    Feed(testsupport::VarPacket(0x0B08, ByteWriter().U8(2).Bytes(std::string(25, 'n')).Take()));
    EXPECT_EQ(store->GetStoreName(), "Cave");

    // Favourite: flag 0 marks, anything else unmarks; an index not held is ignored.
    Feed(List(0x0991, {Normal34(2, 501, 0, 5)}));
    Feed(ByteWriter().U16(0x0908).U16(2).U8(0).Take());
    EXPECT_EQ(Inventory(2)->isFavorite, 1);
    Feed({ByteWriter().U16(0x0908).U16(2).U8(1).Take(), ByteWriter().U16(0x0908).U16(77).U8(0).Take()});
    EXPECT_EQ(Inventory(2)->isFavorite, 0);
    EXPECT_EQ(data_->m_inventory.size(), 1u);
}

TEST_F(ItemTraffic, GainResultsAndTheirLines) {
    // Result 3: the count is the new total; the line shows what was added.
    Feed(List(0x0991, {Normal34(2, 501, 0, 5)}));
    windows_.chatLines.clear();
    Feed(Gained(2, 8, 501, 0, 3));
    EXPECT_EQ(Inventory(2)->count, 8);
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(153), FullNameOf(501), 3));
    // Arrows land with the ammunition location.
    Feed(Gained(20, 100, 1750, 10, 0));
    EXPECT_EQ(Inventory(20)->wornLocation, 0x8000u);
    // Refusals by result, each in its line; results past the form say nothing.
    struct Refusal {
        uint8_t result;
        int32_t text;
    };
    for (const Refusal& r : {Refusal{1, 53}, Refusal{2, 52}, Refusal{4, 220}, Refusal{5, 279}, Refusal{6, 53}}) {
        windows_.chatLines.clear();
        Feed(Gained(30, 1, 501, 0, r.result));
        ASSERT_EQ(windows_.chatLines.size(), 1u) << int(r.result);
        EXPECT_EQ(windows_.chatLines[0], MsgStr(r.text));
    }
    windows_.chatLines.clear();
    Feed(Gained(30, 1, 501, 0, 7));
    EXPECT_TRUE(windows_.chatLines.empty());
    EXPECT_EQ(Inventory(30), nullptr);
    // The newest form: result 8 is known there; a gain marks the item new.
    ByteWriter newest;
    newest.U16(0x0A37).U16(31).U16(2).U32(501).U8(1).U8(0).U8(0).Zeros(16).U32(0).U8(0).U8(8).U32(0).U16(0);
    newest.Zeros(25).U8(0).U16(0);
    Feed(newest.Take());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(3022));
    ByteWriter fresh;
    fresh.U16(0x0A37).U16(31).U16(2).U32(501).U8(1).U8(0).U8(0).Zeros(16).U32(0).U8(0).U8(0).U32(0).U16(0);
    fresh.U16(9).I16(3).U8(0).Zeros(20).U8(1).U16(77);
    Feed(fresh.Take());
    ASSERT_NE(Inventory(31), nullptr);
    EXPECT_EQ(Inventory(31)->isNew, 1);
    EXPECT_EQ(Inventory(31)->isFavorite, 1);
    EXPECT_EQ(Inventory(31)->listValue, 77);
    EXPECT_EQ(Inventory(31)->optionCount, 1);
    // An unknown item id still gets a name (the table's default entry).
    windows_.chatLines.clear();
    Feed(Gained(40, 1, 987654, 0, 0));
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(153), FullNameOf(987654), 1));
}

TEST_F(ItemTraffic, UsesRemovalsAndMailAttachments) {
    Feed(List(0x0991, {Normal34(2, 501, 0, 1), Normal34(6, 9001, 4, 1)}));
    // Another player's use only plays the effect; result 0 does nothing.
    Feed({ByteWriter().U16(0x01C8).U16(2).U32(501).U32(kPlayerAid + 1).I16(0).U8(1).Take(),
          ByteWriter().U16(0x01C8).U16(2).U32(501).U32(kPlayerAid).I16(0).U8(0).Take()});
    EXPECT_EQ(Inventory(2)->count, 1);
    // The last one used removes the entry.
    mode_.m_inventoryGuard = 1;
    Feed(ByteWriter().U16(0x01C8).U16(2).U32(501).U32(kPlayerAid).I16(0).U8(1).Take());
    EXPECT_EQ(Inventory(2), nullptr);
    EXPECT_EQ(mode_.m_inventoryGuard, 0);
    // Taking away the egg of the pet that is out clears both.
    data_->m_petEggIndex = 6;
    data_->m_petActorId = 4400;
    mode_.m_itemMoveReady = 0;
    Feed(ByteWriter().U16(0x07FA).U16(0).U16(6).I16(1).Take());
    EXPECT_EQ(data_->m_petEggIndex, -1);
    EXPECT_EQ(data_->m_petActorId, -1);
    EXPECT_EQ(mode_.m_itemMoveReady, 1);

    // Attaching to a mail twice with the same index adds to one place.
    Feed(List(0x0991, {Normal34(3, 501, 0, 10)}));
    auto attach = [](int16_t count) {
        ByteWriter w;
        w.U16(0x0A05).U8(0).I16(3).I16(count).U32(501).U8(0).U8(1).U8(0).U8(0).Zeros(16).Zeros(25).I16(40);
        w.U8(0).U32(0);
        return w.Take();
    };
    Feed({attach(2), attach(3)});
    EXPECT_EQ(data_->m_mailAttachments[0].count, 5);
    EXPECT_EQ(data_->m_mailAttachments[1].count, 0);
    EXPECT_EQ(Inventory(3)->count, 5);
    EXPECT_EQ(data_->m_mailAttachWeight, 40);
    for (const auto& [result, text] : {std::pair{1, 2630}, {2, 2629}, {3, 2697}, {4, 2699}}) {
        ByteWriter w;
        w.U16(0x0A05).U8(static_cast<uint8_t>(result)).Zeros(60);
        Feed(w.Take());
        EXPECT_EQ(windows_.chatLines.back(), MsgStr(text));
    }
}

}  // namespace
}  // namespace itemtest
