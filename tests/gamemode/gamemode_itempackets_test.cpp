// The oldest list layouts and single changes the dispatcher decodes in
// place, the storage, cart and trade item packets with the equip answers,
// and the equipment view and swap set packets, on the handler bench.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/itemtables.h"
#include "effect/teveffect.h"
#include "item_bench.h"

namespace itemtest {
namespace {

using ItemPackets = ItemBench;

// One record of each oldest layout: index 5, item 1101, type 5, count 2 (1
// for the equipment layouts), cards 4001, expiry 99 where they have them.
struct LayoutCase {
    uint16_t inventoryId, cartId, storageId;
    Bytes record;
    int32_t count;
    int32_t refine;
    int32_t expire;
};

std::vector<LayoutCase> OldestLayouts() {
    auto head = [](uint8_t identified) {
        ByteWriter w;
        w.I16(5).U32(1101).U8(5).U8(identified);
        return w;
    };
    ByteWriter a = head(1);
    a.I16(2).U16(0);
    ByteWriter b = head(1);
    b.I16(2).U16(0).U32(4001).U32(0).U32(0).U32(0);
    ByteWriter c = head(1);
    c.I16(2).U16(0).U32(4001).U32(0).U32(0).U32(0).U32(99);
    ByteWriter d;
    d.I16(5).U32(1101).U8(5).I16(2).U16(0).U32(4001).U32(0).U32(0).U32(0).U32(99).U8(1);
    ByteWriter e = head(1);
    e.U16(2).U16(0).U8(0).U8(7).U32(4001).U32(0).U32(0).U32(0);
    ByteWriter f;
    f.I16(5).U32(1101).U8(5).U16(2).U16(0).U8(7).U32(4001).U32(0).U32(0).U32(0).U32(99).U16(3).U16(4).U8(1);
    return {{0x00A3, 0x0123, 0x00A5, a.Take(), 2, 0, 0},   {0x01EE, 0x01EF, 0x01F0, b.Take(), 2, 0, 0},
            {0x02E8, 0x02E9, 0x02EA, c.Take(), 2, 0, 99},  {0x0900, 0x0902, 0x0904, d.Take(), 2, 0, 99},
            {0x00A4, 0x0122, 0x00A6, e.Take(), 1, 7, 0},   {0, 0x0903, 0x0905, f.Take(), 1, 7, 99}};
}

// A record of the oldest equipment layouts (34 or 38 bytes) at the last index.
Bytes EquipRecord(size_t size) {
    ByteWriter w;
    w.U16(65535).U32(1101).U8(5).U8(1).U16(2).U16(0).U8(0).U8(0).Zeros(size - 14);
    return w.Take();
}

TEST_F(ItemPackets, EveryOldestLayoutDecodesTheSameItem) {
    for (const LayoutCase& layout : OldestLayouts()) {
        const std::string label = std::to_string(layout.cartId);
        data_->m_inventory.clear();
        data_->m_cart.clear();
        data_->m_storage.clear();
        Bytes cut = layout.record;
        cut.pop_back();  // a remainder shorter than a record is dropped
        Bytes both = layout.record;
        both.insert(both.end(), cut.begin(), cut.end());
        if (layout.inventoryId) Feed(testsupport::VarPacket(layout.inventoryId, both));
        Feed({testsupport::VarPacket(layout.cartId, both), testsupport::VarPacket(layout.storageId, both)});
        std::vector<ITEM_RECORD> got{data_->m_cart.front(), data_->m_storage.front()};
        if (layout.inventoryId) got.push_back(*Inventory(5));
        EXPECT_EQ(data_->m_cart.size(), 1u) << label;
        for (const ITEM_RECORD& item : got) {
            EXPECT_EQ(item.index, 5) << label;
            EXPECT_EQ(item.GetItemId(), 1101) << label;
            EXPECT_EQ(item.type, 5) << label;
            EXPECT_EQ(item.count, layout.count) << label;
            EXPECT_EQ(item.isIdentified, 1) << label;
            EXPECT_EQ(item.refiningLevel, layout.refine) << label;
            EXPECT_EQ(item.expireTime, layout.expire) << label;
            EXPECT_EQ(item.slot[0], layout.cartId == 0x0123 ? 0 : 4001) << label;
        }
    }
}

TEST_F(ItemPackets, TheOldestInPlaceChanges) {
    // A stackable list of length 4 empties the stackable part only.
    Feed(List(0x0991, {Normal34(2, 501, 0, 5)}));
    Feed(List(0x0992, {Equip41(4, 2301, 4, 16, 0)}));
    Feed(testsupport::VarPacket(0x00A3, {}));
    EXPECT_EQ(Inventory(2), nullptr);
    ASSERT_NE(Inventory(4), nullptr);

    // The older equip answer succeeds with 1 and refuses with 0 and 2; the
    // newer succeeds with 0, refuses with 1, and says nothing for 2.
    auto equip = [](uint16_t id, uint8_t result) {
        return ByteWriter().U16(id).U16(4).U16(16).U16(0).U8(result).Take();
    };
    windows_.chatLines.clear();
    Feed({equip(0x00AA, 2), equip(0x08D0, 2), equip(0x08D0, 1)});
    ASSERT_EQ(windows_.chatLines.size(), 2u);
    EXPECT_EQ(windows_.chatLines[0], MsgStr(372));
    EXPECT_EQ(windows_.chatLines[1], MsgStr(1953));
    mode_.m_equipRequestTime = 0;
    Feed(equip(0x00AA, 1));
    EXPECT_EQ(data_->m_equipment[4].index, 4);
    EXPECT_EQ(Inventory(4), nullptr);
    EXPECT_EQ(mode_.m_equipRequestTime, platform::timeGetTime() - 2000);

    // Cart counts: weights in tenths.
    Feed(ByteWriter().U16(0x0121).I16(3).I16(100).I32(1234).I32(80000).Take());
    EXPECT_EQ(data_->m_cartWindowValues[0], 3);
    EXPECT_EQ(data_->m_cartWindowValues[2], 123);
    EXPECT_EQ(data_->m_cartWindowValues[3], 8000);

    // Used: the player plays the use effect for ids above 600 only.
    Feed(List(0x0991, {Normal34(2, 600, 0, 5), Normal34(3, 601, 0, 5)}));
    mode_.m_inventoryGuard = 1;
    ASSERT_NE(World().m_player, nullptr);
    auto useEffects = [&] {
        const auto& effects = World().m_player->GetAttachedEffects();
        return std::count_if(effects.begin(), effects.end(),
                             [](const CTevEffect* effect) { return effect && effect->GetEffectId() == 7; });
    };
    const auto before = useEffects();
    Feed(ByteWriter().U16(0x00A8).U16(2).I16(4).U8(1).Take());
    EXPECT_EQ(useEffects(), before) << "id 600 plays nothing";
    Feed(ByteWriter().U16(0x00A8).U16(3).I16(0).U8(1).Take());
    EXPECT_EQ(useEffects(), before + 1) << "id 601 plays the use effect (message 20)";
    EXPECT_EQ(Inventory(2)->count, 4);
    EXPECT_EQ(Inventory(3), nullptr);
    EXPECT_EQ(mode_.m_inventoryGuard, 0);

    // Removed: the amount goes, with its line.
    windows_.chatLines.clear();
    Feed(ByteWriter().U16(0x00AF).U16(2).I16(3).Take());
    EXPECT_EQ(Inventory(2)->count, 1);
    ITEM_RECORD potion;
    potion.SetItemId(600);
    potion.isIdentified = 1;
    std::string name;
    potion.MakeFullName(name);
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(1609), name, 3));
}

TEST_F(ItemPackets, StorageCartAndTradeItems) {
    auto single = [](uint16_t id, uint16_t index, uint32_t count) {
        ByteWriter w;
        w.U16(id).U16(index).U32(count).U32(501).U8(0).U8(1).U8(0).U8(0).Zeros(16);
        if (id == 0x0A0A || id == 0x0A0B) w.U16(3).I16(5).U8(1).Zeros(20);
        return w.Take();
    };
    Feed({single(0x01C4, 7, 10), single(0x0A0A, 7, 5), single(0x01C5, 8, 2), single(0x0A0B, 9, 1)});
    ASSERT_EQ(data_->m_storage.size(), 1u);
    EXPECT_EQ(data_->m_storage.front().count, 15);
    ASSERT_EQ(data_->m_cart.size(), 2u);
    EXPECT_EQ(data_->m_cart.back().optionCount, 1);

    // The partner's money, a negative amount (the trade is cancelled), and a
    // full table that keeps no eleventh item.
    auto trade = [](uint32_t itemId, int32_t count) {
        return ByteWriter().U16(0x080F).U32(itemId).U8(0).I32(count).U8(1).U8(0).U8(0).Zeros(16).Take();
    };
    mode_.messages.clear();
    Feed({trade(0, 5000), trade(501, -1)});
    EXPECT_EQ(data_->m_otherExchangeDude, 5000);
    ASSERT_FALSE(mode_.messages.empty());
    EXPECT_EQ(mode_.messages[0].first, 53);
    EXPECT_EQ(data_->m_otherExchangeItems[0].count, -1);
    data_->ClearPartnerExchangeOffer();
    for (int i = 0; i < 11; ++i) Feed(trade(static_cast<uint32_t>(600 + i), 1));
    EXPECT_EQ(data_->m_otherExchangeItems[9].GetItemId(), 609);
    for (const ITEM_RECORD& slot : data_->m_otherExchangeItems) EXPECT_NE(slot.GetItemId(), 610);

    // The cart's equipment list: every entry one piece, an empty list too.
    data_->m_cart.clear();
    Feed({List(0x0994, {Equip41(11, 1101, 5, 2, 0, 4)}), testsupport::VarPacket(0x0A0F, {})});
    ASSERT_EQ(data_->m_cart.size(), 1u);
    EXPECT_EQ(data_->m_cart.front().count, 1);
    EXPECT_EQ(data_->m_cart.front().refiningLevel, 4);
    // Every cart list counts its places unsigned: the last index stays 65535.
    for (const Bytes& list : {List(0x0994, {Equip41(-1, 1101, 5, 2, 0)}), List(0x0A0F, {Equip67(-1, 1101, 5, 2, 0, {})}),
                              List(0x0297, {EquipRecord(34)}), List(0x02D2, {EquipRecord(38)})}) {
        data_->m_cart.clear();
        Feed(list);
        ASSERT_EQ(data_->m_cart.size(), 1u);
        EXPECT_EQ(data_->m_cart.front().index, 65535) << (list[0] | list[1] << 8);
    }

    // Equip answers: result 0 puts on; an index not held only frees the wait.
    Feed(List(0x0992, {Equip41(4, 2301, 4, 16, 0)}));
    mode_.m_equipRequestTime = 0;
    Feed(ByteWriter().U16(0x0999).U16(44).U32(16).U16(0).U8(0).Take());
    EXPECT_NE(mode_.m_equipRequestTime, 0u);
    EXPECT_EQ(data_->m_equipment[4].index, 0);
    Feed(ByteWriter().U16(0x0999).U16(4).U32(16).U16(21).U8(0).Take());
    EXPECT_EQ(data_->m_equipment[4].index, 4);
    EXPECT_EQ(data_->m_equipment[4].listValue, 21);
    windows_.chatLines.clear();
    Feed({ByteWriter().U16(0x099A).U16(4).U32(16).U8(1).Take(), ByteWriter().U16(0x099A).U16(4).U32(16).U8(0).Take()});
    EXPECT_EQ(windows_.chatLines.front(), MsgStr(1953));
    EXPECT_EQ(data_->m_equipment[4].index, 0);
    ASSERT_NE(Inventory(4), nullptr);
}

TEST_F(ItemPackets, TheViewedEquipmentTogglesItsWindow) {
    auto view = [](std::initializer_list<Bytes> records) {
        ByteWriter head;
        head.FixedString("Ilsa", 24).I16(7).I16(3).I16(1).I16(2).I16(4).I16(5).I16(6).I16(-1).U8(1);
        return List(0x0997, records, head.Take());
    };
    Feed(view({Equip41(3, 1101, 5, 2, 2, 0, 1 | 4), Equip41(4, 2301, 4, 1024, 1024), Equip41(5, 2301, 4, 16, 0)}));
    EXPECT_EQ(data_->m_specialEquipment[1].index, 3);
    EXPECT_EQ(data_->m_specialEquipment[1].isFavorite, 0);  // this form has no favourite bit
    EXPECT_EQ(data_->m_fourthEquipment[8].index, 4);
    EXPECT_EQ(data_->m_specialEquipment[4].index, 0);  // not worn: skipped
    EXPECT_EQ(data_->m_equipWindowText, "Ilsa");
    EXPECT_EQ(data_->m_equipWindowValues[0], 7);
    EXPECT_EQ(data_->m_equipWindowValues[7], -1);
    EXPECT_EQ(data_->m_equipWindowValues[8], 1);
    ASSERT_NE(windows_.GetWindow(139), nullptr);
    // No records: the tables empty and the window closes; the next opens it.
    Feed(view({}));
    EXPECT_EQ(data_->m_specialEquipment[1].index, 0);
    EXPECT_EQ(windows_.GetWindow(139), nullptr);
    Feed(view({}));
    EXPECT_NE(windows_.GetWindow(139), nullptr);
}

TEST_F(ItemPackets, TheSwapSetFollowsTheServer) {
    Feed(List(0x0992, {Equip41(3, 1101, 5, 2, 0), Equip41(4, 2301, 4, 16, 0)}));
    auto swap = [](uint16_t id, uint16_t index, uint32_t location, uint16_t result) {
        return ByteWriter().U16(id).U16(index).U32(location).U16(result).Take();
    };
    windows_.chatLines.clear();
    Feed(swap(0x0A98, 3, 2, 3));
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(3009));
    EXPECT_EQ(data_->m_swapSet1[1].index, 0);
    Feed(swap(0x0A98, 3, 2, 0));
    EXPECT_EQ(data_->m_swapSet1[1].index, 3);
    EXPECT_EQ(data_->m_swapSet1[1].wornLocation, 2u);
    Feed(swap(0x0A9A, 3, 2, 1));
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(3009));
    EXPECT_EQ(data_->m_swapSet1[1].index, 0);
    // The list stops at the first item the player no longer has.
    Feed(testsupport::VarPacket(0x0A9B,
                                ByteWriter().U16(3).U32(2).U16(99).U32(16).U16(4).U32(16).Take()));
    EXPECT_EQ(data_->m_swapSet1[1].index, 3);
    EXPECT_EQ(data_->m_swapSet1[4].index, 0);
    Feed(ByteWriter().U16(0x0AC8).Take());
    EXPECT_EQ(data_->m_swapSet1[1].index, 0);

    // The look is the description's view number, a shield's as any other.
    ItemDescTable()[2105].viewNumber = 5;
    Feed(List(0x0992, {Equip41(6, 2105, 4, 32, 0)}));
    Feed(swap(0x0A98, 6, 32, 0));
    ItemDescTable().erase(2105);
    const auto shield = std::find_if(data_->m_swapSet1.begin(), data_->m_swapSet1.end(),
                                     [](const ITEM_RECORD& item) { return item.index == 6; });
    ASSERT_NE(shield, data_->m_swapSet1.end());
    EXPECT_EQ(shield->listValue, 5);
}

}  // namespace
}  // namespace itemtest
