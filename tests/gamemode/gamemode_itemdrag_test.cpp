// The drag record and its starts, and the item actions of the swap set,
// the drag by item id, the repair request and the bind confirmation.
#include <cstring>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgstringtable.h"
#include "clientdata/itemrecord.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "gamemode_fixture.h"
#include "support/loopbackserver.h"

namespace gamemodetest {
namespace {

using testsupport::LoopbackServer;

class ItemDragTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        ASSERT_TRUE(InstanceCTevConnection().Connect(server_.Address()));
        ASSERT_TRUE(server_.WaitForClient());
        clock_.Advance(3000);
    }
    std::vector<Bytes> Sent(size_t count) {
        bool arrived = false;
        std::vector<Bytes> fresh = testsupport::PacketsSince(InstanceCTevConnection(), server_, seen_, count, &arrived);
        EXPECT_TRUE(arrived);
        return fresh;
    }
    static ITEM_RECORD Sword(int32_t index) {
        ITEM_RECORD item;
        item.index = index;
        item.type = 5;
        item.count = 1;
        item.price = 11;
        item.secondAmount = 22;
        item.refiningLevel = 4;
        item.isIdentified = 1;
        item.itemIdText = "1101";
        item.slot[1] = 4001;
        item.optionCount = 2;
        item.options[0] = {7, 30, 1};
        item.options[1] = {9, -2, 0};
        item.options[2] = {5, 5, 5};  // beyond the count
        item.matchByIndex = 1;
        return item;
    }
    LoopbackServer server_;
    size_t seen_ = 0;
};

TEST_F(ItemDragTest, EachStartFillsTheRecordAndClearingEmptiesIt) {
    CGameMode mode;
    DragState& drag = *mode.m_drag;
    windows_.MakeWindow(15)->SetShow(1);

    mode.BeginDragItem(DragState::KIND_INVENTORY, Sword(12), 1, -1);
    EXPECT_EQ(windows_.GetWindow(15)->GetShow(), 0);  // the count box hides at every start
    EXPECT_EQ(drag.kind, DragState::KIND_INVENTORY);
    EXPECT_EQ(drag.index, 12);
    EXPECT_EQ(drag.count, 1);
    EXPECT_EQ(drag.valueA, 11);
    EXPECT_EQ(drag.valueB, 22);
    EXPECT_EQ(drag.itemType, 5);
    EXPECT_EQ(drag.refine, 4);
    EXPECT_EQ(drag.identified, 1);
    EXPECT_EQ(drag.name, "1101");
    EXPECT_EQ(drag.spriteName, CClientData::GetItemSpriteName("1101", true));
    EXPECT_EQ(drag.cards[1], 4001);
    EXPECT_EQ(drag.optionCount, 2);
    EXPECT_EQ(+drag.options[1].value, -2);
    EXPECT_EQ(+drag.options[2].id, 0);  // only the counted options
    EXPECT_EQ(drag.itemByte, 1);
    EXPECT_EQ(drag.isSkill, 0);
    EXPECT_EQ(mode.GetDragItemName(), "1101");

    // A worn item is named by the item at the drag's position.
    ITEM_RECORD worn = Sword(30);
    worn.itemIdText = "1201";
    data_->m_equipment[4] = worn;
    mode.BeginDragItem(DragState::KIND_WORN, worn, 1, 4);
    EXPECT_EQ(mode.GetDragItemName(), "1201");

    // An item without an inventory index only empties the record.
    mode.BeginDragItem(DragState::KIND_INVENTORY, Sword(0), 1, 3);
    EXPECT_EQ(drag.kind, DragState::KIND_NONE);
    EXPECT_EQ(drag.index, 0);
    EXPECT_EQ(drag.extra, -1);
    EXPECT_EQ(drag.cards[1], 0);
    EXPECT_TRUE(drag.name.empty());
    EXPECT_TRUE(drag.spriteName.empty());

    mode.BeginDragSkill(DragState::KIND_SHORTCUT_BAR, 28, "Heal", 10, 5);
    EXPECT_EQ(drag.kind, DragState::KIND_SHORTCUT_BAR);
    EXPECT_EQ(drag.index, 28);
    EXPECT_EQ(drag.name, "Heal");
    EXPECT_EQ(drag.skillName, "Heal");
    EXPECT_EQ(drag.level, 10);
    EXPECT_EQ(drag.extra, 5);
    EXPECT_EQ(drag.isSkill, 1);
    EXPECT_EQ(drag.identified, 0);

    // Barter drags leave the index 0 and keep the offer's key.
    CBarterItemInfo offer;
    offer.itemIdText = "501";
    offer.itemType = 0;
    offer.currencyAmount = 3;
    offer.marketIndex = 17;
    mode.BeginDragBarterItem(23, offer, 2, -1);
    EXPECT_EQ(drag.kind, 23);
    EXPECT_EQ(drag.index, 0);
    EXPECT_EQ(drag.isSkill, 0);
    EXPECT_EQ(drag.count, 2);
    EXPECT_EQ(drag.valueA, 3);
    EXPECT_EQ(drag.barterValue, 17);
    EXPECT_EQ(drag.identified, 1);
    EXPECT_EQ(drag.name, "501");
    CExpandedBarterItemInfo expanded;
    expanded.itemIdText = "502";
    expanded.itemType = 2;
    expanded.price = 900;
    expanded.marketIndex = 4;
    expanded.refine = 7;
    mode.BeginDragExpandedBarterItem(25, expanded, 1, -1);
    EXPECT_EQ(drag.index, 0);
    EXPECT_EQ(drag.refine, 7) << "the expanded form carries the refine level";
    EXPECT_EQ(drag.valueA, 900);
    EXPECT_EQ(drag.itemType, 2);
    EXPECT_EQ(drag.barterValue, 4);

    mode.ClearDragRecord();
    EXPECT_EQ(drag.kind, DragState::KIND_NONE);
    EXPECT_EQ(drag.count, 0);
    EXPECT_EQ(drag.valueA, 0);
    EXPECT_EQ(drag.barterValue, -1);
    EXPECT_EQ(drag.extra, -1);
    EXPECT_TRUE(drag.name.empty());

    // Message 134 drags an item known only by its id.
    const char* id = "7001";
    mode.SendMsg(134, reinterpret_cast<intptr_t>(id));
    EXPECT_EQ(drag.kind, DragState::KIND_CRAFT_MATERIAL);
    EXPECT_EQ(drag.name, "7001");
    EXPECT_EQ(drag.spriteName, CClientData::GetItemSpriteName("7001", true));
}

// Message 18 ends a drag, except while a replay is played with the game
// mode's playback-drag byte set.
// The frame draws the dragged object under the pointer unless the count box
// is shown. Every drag start hides the box, which leaves it made: a hidden
// box holds nothing back, so a drag without a sprite to draw is dropped in
// that frame, and one under a shown box is kept for the box's answer.
TEST_F(ItemDragTest, OnlyAShownCountBoxHoldsTheDraggedObjectBack) {
    struct Case {
        int32_t countBoxShown;
        int32_t kindAfterFrame;
    };
    for (const Case& c : {Case{1, DragState::KIND_INVENTORY}, Case{0, DragState::KIND_NONE}}) {
        CGameMode mode;
        mode.BeginDragItem(DragState::KIND_INVENTORY, Sword(12), 1, -1);
        mode.m_drag->spriteName.clear();
        windows_.MakeWindow(15)->SetShow(c.countBoxShown);
        mode.OnUpdate();
        EXPECT_EQ(mode.m_drag->kind, c.kindAfterFrame) << c.countBoxShown;
    }
}

TEST_F(ItemDragTest, EndingADragKeepsItOnlyForTheReplaysOwnDrag) {
    CGameMode mode;
    DragState& drag = *mode.m_drag;
    const bool savedPlayback = ReplayPlaybackFlag;
    struct Restore {
        bool playback;
        ~Restore() { ReplayPlaybackFlag = playback; }
    } restore{savedPlayback};
    struct Case {
        bool playback;
        uint8_t keep;
        bool kept;
    };
    for (const Case c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 1, false}}) {
        mode.BeginDragItem(DragState::KIND_INVENTORY, Sword(12), 3, -1);
        windows_.MakeWindow(15)->SetShow(1);
        ReplayPlaybackFlag = c.playback;
        mode.m_keepDrag = c.keep;
        mode.SendMsg(18);
        EXPECT_EQ(drag.kind, c.kept ? DragState::KIND_INVENTORY : DragState::KIND_NONE) << c.playback << +c.keep;
        EXPECT_EQ(drag.count, c.kept ? 3 : 0);
        EXPECT_EQ(windows_.GetWindow(15)->GetShow(), c.kept ? 1 : 0);
    }
}

TEST_F(ItemDragTest, TheSwapSetRefusesAndSkipsWhatItHolds) {
    CGameMode mode;
    ITEM_RECORD sword = Sword(12);
    data_->m_inventory.push_back(sword);
    // Each refusal prints its own line and sends nothing.
    struct Refusal {
        int32_t window;
        int32_t text;
    };
    for (const Refusal& refusal : {Refusal{31, 3001}, Refusal{45, 3002}, Refusal{41, 3002}, Refusal{17, 3003}}) {
        windows_.MakeWindow(refusal.window);
        windows_.chatLines.clear();
        mode.SendMsg(302, 12, 2);
        mode.SendMsg(303, 1, 0);
        ASSERT_EQ(windows_.chatLines.size(), 2u) << refusal.window;
        EXPECT_EQ(windows_.chatLines[0], MsgStr(refusal.text));
        windows_.DeleteWindow(refusal.window);
    }
    mode.m_inputLocked = 1;
    windows_.chatLines.clear();
    mode.SendMsg(302, 12, 2);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(2999)});
    mode.m_inputLocked = 0;
    // The player's swap lock refuses both changes.
    CWorld world;
    CPlayer player;
    world.m_player = &player;
    mode.m_world = &world;
    player.m_swapLock = 1;
    windows_.chatLines.clear();
    mode.SendMsg(302, 12, 2);
    mode.SendMsg(303, 1, 0);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{MsgStr(3000), MsgStr(3000)}));
    mode.m_world = nullptr;
    world.m_player = nullptr;

    // Unidentified or damaged items stay out; one already in the set too.
    data_->m_inventory.back().isIdentified = 0;
    mode.SendMsg(302, 12, 2);
    data_->m_inventory.back().isIdentified = 1;
    data_->m_inventory.back().isDamaged = 1;
    mode.SendMsg(302, 12, 2);
    data_->m_inventory.back().isDamaged = 0;
    sword.wornLocation = 2;
    data_->m_swapSet1[1] = sword;
    mode.SendMsg(302, 12, 2);
    data_->m_swapSet1[1].Clear();
    mode.SendMsg(302, 12, 2);
    // Arrows: anything but the set's own ammunition.
    ITEM_RECORD arrows = Sword(13);
    arrows.type = 10;
    data_->m_inventory.push_back(arrows);
    data_->m_swapAmmoIndex = 13;
    mode.SendMsg(302, 13, 0x8000);
    data_->m_swapAmmoIndex = 0;
    mode.SendMsg(302, 13, 0x8000);
    // Removing: the item at the position of the chosen table.
    data_->m_swapSet2[3] = Sword(40);
    mode.SendMsg(303, 2, 1);  // empty position
    mode.SendMsg(303, 3, 1);
    std::vector<Bytes> sent = Sent(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (Bytes{0x97, 0x0A, 12, 0, 2, 0, 0, 0}));
    EXPECT_EQ(sent[1], (Bytes{0x97, 0x0A, 13, 0, 0, 0x80, 0, 0}));
    EXPECT_EQ(sent[2], (Bytes{0x99, 0x0A, 40, 0}));
}

TEST_F(ItemDragTest, RepairAndTheBindConfirmation) {
    CGameMode mode;
    uint8_t record[23];
    for (uint8_t i = 0; i < sizeof record; ++i) record[i] = static_cast<uint8_t>(i + 1);
    mode.SendMsg(174, reinterpret_cast<intptr_t>(record));
    mode.SendMsg(174, -1);
    // An item that binds when worn goes to the confirmation window instead.
    ITEM_RECORD bound = Sword(12);
    bound.kindValue = 1;
    data_->m_inventory.push_back(bound);
    mode.SendMsg(19, 12, 2);
    std::vector<Bytes> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    Bytes repair{0xFD, 0x01};
    repair.insert(repair.end(), record, record + sizeof record);
    EXPECT_EQ(sent[0], repair);
    Bytes none(25, 0);
    none[0] = 0xFD, none[1] = 0x01, none[2] = 0xFF, none[3] = 0xFF;
    EXPECT_EQ(sent[1], none);
    ASSERT_FALSE(windows_.calls.empty());
    EXPECT_EQ(windows_.calls.back().id, 138);
    EXPECT_EQ(windows_.calls.back().message, 91);
    EXPECT_EQ(windows_.calls.back().a, 12);
    EXPECT_EQ(windows_.calls.back().b, 2);
}

}  // namespace
}  // namespace gamemodetest
