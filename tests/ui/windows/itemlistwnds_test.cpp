// The repair, crafting and weapon-refine lists and the crafting material
// window on the handler bench: the server's list packets open them through
// the real dispatcher, their buttons send the requests the listener reads,
// and additives travel between the real inventory window and the slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "support/handlerbench.h"
#include "ui/controls/uilistbox.h"
#include "ui/replaywindowstate.h"
#include "ui/windows/craftingwnds.h"
#include "ui/windows/itemlistwnds.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

using testsupport::Bytes;

// Each test feeds raw packets to the bench or makes a window through the manager, finds it by its
// id, drives it with messages or mouse calls, and compares the bytes that Requests hands back.
// Records are built from a seed, so an entry that comes back in a request can be told from its
// neighbours. In the crafting tests a piece moves from the inventory into the drag state, then
// into a slot, and the inventory counts show where it is. A window left open takes further lists
// as additions, so its state carries over from one packet to the next.
constexpr int32_t kCraftTunic = 2301, kCraftRing = 2601, kCraftSword = 1101;
constexpr int32_t kCraftStone = 995, kCraftFireStone = 994, kCraftFlux = 1000;
constexpr int32_t kCraftStoneIndex = 20, kCraftFireIndex = 21, kCraftFluxIndex = 22, kCraftSwordIndex = 23;

// The bytes count up from the seed: 1 gives 1 to 17 and 40 gives 40 to 56, so entries made with
// these two seeds share no byte here. A seed above 239 would wrap round past 255.
std::array<uint8_t, 17> CraftRestOf(uint8_t seed) {
    std::array<uint8_t, 17> rest{};
    for (size_t i = 0; i < rest.size(); ++i) rest[i] = static_cast<uint8_t>(seed + i);
    return rest;
}

// One entry is 2 + 4 + 17 = 23 bytes. The repair request carries the same 23 bytes after its
// two-byte id, so tests build the expected request with this function too.
Bytes CraftEntry(int16_t index, int32_t itemId, uint8_t seed) {
    const auto rest = CraftRestOf(seed);
    return ByteWriter().I16(index).I32(itemId).Bytes(rest.data(), rest.size()).Take();
}

// A list packet: id, length, then the records.
Bytes CraftListPacket(uint16_t id, const std::vector<Bytes>& records) {
    ByteWriter writer;
    // The length field counts the id and itself, hence the 4 to begin with: two 23-byte entries
    // give 50. The total is cut to 16 bits, so the records have to stay below 64 KB together.
    size_t length = 4;
    for (const Bytes& r : records) length += r.size();
    writer.U16(id).U16(static_cast<uint16_t>(length));
    for (const Bytes& r : records) writer.Bytes(r.data(), r.size());
    return writer.Take();
}

// A record is 4 + 12 = 16 bytes, the size of the body of the 0x018E request, where the last 12
// bytes are the three materials.
Bytes CraftMakingRecord(int32_t itemId) { return ByteWriter().I32(itemId).Zeros(12).Take(); }

// Runs the list and crafting windows against a small known inventory. The item tables and the
// window makers are reached without the fixture's own objects, so what SetUp puts there TearDown
// has to take out again.
class ItemListWndsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal failure inside the base SetUp only leaves that function. Without this check the
        // lines below would go on with a half-made bench.
        if (HasFatalFailure()) return;
        RegisterItemListWindows();
        RegisterCraftingWindows();
        RegisterItemWindows();
        // The assignment replaces the whole set, so a test that needs another id has to have it
        // added here. The 8 is the inventory window that the drag-back test makes.
        windows_.realIds = {UIItemRepairWnd::kWindowId, UIMakeTargetListWnd::kWindowId, UIWeaponRefineWnd::kWindowId,
                            UIMakeTargetProcessWnd::kWindowId, UIMakeTargetResultWnd::kWindowId, 8};
        // The sword is not in the name list, since no test compares the name on its row.
        // "Something" would turn up in a row if an item were wrongly shown as unidentified.
        for (const auto& [id, name] : kCraftNames) {
            ItemDescTable()[id].identifiedName = name;
            ItemDescTable()[id].unidentifiedName = "Something";
        }
        // The four stacks hold different counts, and each item has its own index, because CountOf
        // looks a stack up by index alone.
        AddItem(kCraftStoneIndex, kCraftStone, 10);
        AddItem(kCraftFireIndex, kCraftFireStone, 2);
        AddItem(kCraftFluxIndex, kCraftFlux, 3);
        AddItem(kCraftSwordIndex, kCraftSword, 1);
    }
    void TearDown() override {
        // 79 is the target list, 80 the material window, 81 the result, 107 the repair list and
        // 111 the refine list. A material window gives its pieces back to the inventory when it is
        // deleted, so the windows go before the base takes the bench down.
        for (int32_t id : {8, 79, 80, 81, 107, 111}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        // The makers are registered with the class and not with this bench's manager, so they are
        // replaced by null here instead of going away with the manager.
        for (int32_t id : {79, 80, 81, 107, 111}) UIWindowMgr::RegisterWindow(id, nullptr);
        for (const auto& [id, name] : kCraftNames) ItemDescTable().erase(id);
        HandlerBench::TearDown();
    }
    // The record goes straight into the inventory with no look at what is there, so the caller has
    // to pass an index that is not in use. It is marked as identified, so that the item's real
    // name is the one to show.
    void AddItem(int32_t index, int32_t id, int32_t count) {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(id);
        item.count = count;
        item.isIdentified = 1;
        item.type = 3;
        data_->m_inventory.push_back(item);
    }
    // A record with index 0 stands for "not found", so a stack that is gone reads as 0, and an
    // item must not be given index 0 in these tests.
    int32_t CountOf(int32_t index) const {
        const ITEM_RECORD item = data_->GetInventoryItemByIndex(index);
        return item.index == 0 ? 0 : item.count;
    }
    // Null comes back both when the window is not open and when the id belongs to a window of
    // another type.
    template <typename W>
    W* Window(int32_t id) {
        return dynamic_cast<W*>(windows_.GetWindow(id));
    }
    static std::vector<std::string> Rows(const UIItemListWnd& list) {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < list.GetRowCount(); ++i) rows.push_back(list.GetList()->GetItem(i));
        return rows;
    }
    // The crafting material window for the target, as the target list opens it.
    UIMakeTargetProcessWnd* OpenProcess(int32_t target) {
        // A list with one record is enough, because the list opens with its first row chosen and
        // command 168, OK, can follow at once. With a job that makes things without materials,
        // window 80 would not open and the result would be null.
        Feed(CraftListPacket(0x018D, {CraftMakingRecord(target)}));
        auto* list = Window<UIMakeTargetListWnd>(79);
        if (!list) return nullptr;
        list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168);
        return Window<UIMakeTargetProcessWnd>(80);
    }
    // The inventory window starts dragging the item, the slots take it.
    void DropFromInventory(UIMakeTargetProcessWnd& process, int32_t index) {
        // The record is a copy, so it stays usable when the drop changes the inventory. The drag
        // is started with the count of the whole stack, though a slot takes a single piece from
        // it.
        const ITEM_RECORD item = data_->GetInventoryItemByIndex(index);
        mode_.BeginDragItem(DragState::KIND_INVENTORY, item, item.count, -1);
        process.DragAndDrop(20, 100, mode_.m_drag.get());
    }

    // SetUp and TearDown both loop over this list, so an item added here gets its names and loses
    // them again without another change.
    static constexpr std::pair<int32_t, const char*> kCraftNames[] = {
        {kCraftTunic, "Tunic"},       {kCraftRing, "Ring"}, {kCraftStone, "Earth Stone"},
        {kCraftFireStone, "Fire Stone"}, {kCraftFlux, "Flux"}};
};

TEST_F(ItemListWndsTest, RepairListOpensWithNamesAndOkSendsTheChosenEntryAsItCame) {
    Feed(CraftListPacket(0x01FC, {CraftEntry(5, kCraftTunic, 1), CraftEntry(7, kCraftRing, 40)}));
    auto* repair = Window<UIItemRepairWnd>(107);
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(Rows(*repair), (std::vector<std::string>{"Tunic", "Ring"}));
    // The second row, chosen by a double-click on it, acts as OK.
    UIListBox* list = repair->GetList();
    // Rows are 16 pixels high, so y = 20 is 4 pixels into the second row.
    list->OnLBtnDown(10, 16 + 4);
    list->OnLBtnDblClk(10, 16 + 4);
    // The request id is sent low byte first, so 0x01FD becomes FD 01. The chosen entry follows
    // unchanged, its 17 extra bytes included.
    Bytes expected{0xFD, 0x01};
    const Bytes entry = CraftEntry(7, kCraftRing, 40);
    expected.insert(expected.end(), entry.begin(), entry.end());
    EXPECT_EQ(Requests(0x01FD, 1)[0], expected);
    EXPECT_EQ(windows_.GetWindow(107), nullptr);
}

TEST_F(ItemListWndsTest, RepairSendsTheFirstEntryOfAnIndexAndCancelSendsNone) {
    // Both entries have index 5 and differ in item and seed, so the bytes sent show which of them
    // was picked.
    Feed(CraftListPacket(0x01FC, {CraftEntry(5, kCraftTunic, 1), CraftEntry(5, kCraftRing, 40)}));
    auto* repair = Window<UIItemRepairWnd>(107);
    ASSERT_NE(repair, nullptr);
    repair->GetList()->SendMsg(nullptr, UIListBox::MSG_SELECT_INDEX, 1);
    repair->SendMsg(nullptr, 0);  // message 0 presses OK with the selection
    // Row 1 was selected, yet the tunic of row 0 is expected: the choice is turned into an
    // inventory index, and the first entry with that index is the one sent.
    Bytes first{0xFD, 0x01};
    const Bytes entry = CraftEntry(5, kCraftTunic, 1);
    first.insert(first.end(), entry.begin(), entry.end());
    EXPECT_EQ(Requests(0x01FD, 1)[0], first);

    Feed(CraftListPacket(0x01FC, {CraftEntry(5, kCraftTunic, 1)}));
    ASSERT_NE(Window<UIItemRepairWnd>(107), nullptr);
    Window<UIItemRepairWnd>(107)->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 169);
    // Cancel, command 169, does send a request: 2 bytes of id and a 23-byte entry, which makes 25.
    // Its index is -1, written FF FF, and the rest is zero.
    Bytes none(25, 0);
    none[0] = 0xFD, none[1] = 0x01, none[2] = 0xFF, none[3] = 0xFF;
    // The request from the first half of the test is still in the record, so the cancel is the
    // second of two.
    EXPECT_EQ(Requests(0x01FD, 2)[1], none);
}

TEST_F(ItemListWndsTest, AClickBelowTheRowsLeavesOkWithoutAChoice) {
    Feed(CraftListPacket(0x0221, {CraftEntry(kCraftSwordIndex, kCraftSword, 0)}));
    auto* refine = Window<UIWeaponRefineWnd>(111);
    ASSERT_NE(refine, nullptr);
    // The list has one row, 16 pixels high, so y = 60 is well below it. The press takes away the
    // choice of the first row that the list opened with.
    refine->GetList()->OnLBtnDown(10, 60);
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168);
    EXPECT_EQ(windows_.GetWindow(111), refine);
    // A second list while it is open is appended; the first row is then chosen.
    Feed(CraftListPacket(0x0221, {CraftEntry(9, kCraftTunic, 0)}));
    EXPECT_EQ(refine->GetIndexes(), (std::vector<int32_t>{kCraftSwordIndex, 9}));
    refine->GetList()->SendMsg(nullptr, UIListBox::MSG_SELECT_INDEX, 1);
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168);
    // The only request is the one for index 9, so the earlier OK without a choice sent nothing.
    // This request holds just the index, as four bytes with the low one first.
    EXPECT_EQ(Requests(0x0222, 1)[0], (Bytes{0x22, 0x02, 9, 0, 0, 0}));
}

// A replayed OK takes the selection recorded with it, shown on the list, and
// a recorded "none" (or a row the list no longer has) chooses nothing.
TEST_F(ItemListWndsTest, ReplayedOkUsesTheRecordedSelection) {
    // Recorded "none" and a row past the list choose nothing; the list shows
    // what was recorded. Then row 1, not the first row on screen, is sent.
    for (const auto& [recorded, sent] : {std::pair{-1, false}, {5, false}, {1, true}}) {
        Feed(CraftListPacket(0x0221, {CraftEntry(kCraftSwordIndex, kCraftSword, 0), CraftEntry(9, kCraftTunic, 0)}));
        auto* refine = Window<UIWeaponRefineWnd>(111);
        ASSERT_NE(refine, nullptr);
        // The flag is global and is on only around the one message. Left on, it would make the
        // next packet and later tests run as a playback too.
        ReplayPlaybackFlag = true;
        // The recorded selection travels in the last argument, the place of y.
        refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168, 0, 0, recorded);
        ReplayPlaybackFlag = false;
        if (sent) {
            EXPECT_EQ(windows_.GetWindow(111), nullptr);
            continue;
        }
        ASSERT_EQ(windows_.GetWindow(111), refine) << recorded;
        // The list shows the recorded value even when it is 5 and there are only two rows.
        EXPECT_EQ(refine->GetList()->GetCurSel(), recorded);
        // The window has stayed open, and the next round's packet would be appended to its rows
        // instead of starting a new list.
        windows_.DeleteWindow(111);
        windows_.ProcessPostDeletes();
    }
    const std::vector<Bytes> requests = Requests(0x0222, 1);
    // One request after three rounds proves that the -1 and the 5 sent nothing.
    EXPECT_EQ(requests, (std::vector<Bytes>{{0x22, 0x02, 9, 0, 0, 0}}));
}

TEST_F(ItemListWndsTest, ReplayStatesRoundTripAndAppendAndBrokenBlocksAreSkipped) {
    Feed(CraftListPacket(0x01FC, {CraftEntry(5, kCraftTunic, 1), CraftEntry(7, kCraftRing, 40)}));
    Feed(CraftListPacket(0x018D, {CraftMakingRecord(kCraftTunic)}));
    Feed(CraftListPacket(0x0221, {CraftEntry(kCraftSwordIndex, kCraftSword, 0)}));
    auto* repair = Window<UIItemRepairWnd>(107);
    auto* make = Window<UIMakeTargetListWnd>(79);
    auto* refine = Window<UIWeaponRefineWnd>(111);
    ASSERT_TRUE(repair && make && refine);
    EXPECT_EQ(Rows(*repair).size(), 2u);
    const struct {
        UIItemListWnd* list;
        // The size of one row's value in the saved state: a full 23-byte entry for repair, a
        // 4-byte item id for crafting and 8 bytes for refining.
        size_t payload;
    } lists[] = {{repair, 23}, {make, 4}, {refine, 8}};
    for (const auto& [list, payload] : lists) {
        const std::vector<uint8_t> state = list->GetReplayState();
        const int32_t before = list->GetRowCount();
        list->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                      static_cast<intptr_t>(state.size()));
        // Restoring adds to the rows that are there, so a list fed with its own state doubles.
        EXPECT_EQ(list->GetRowCount(), 2 * before);
        // Cut short anywhere, only the whole value blocks before the cut come.
        for (size_t cut = 0; cut < state.size(); ++cut) {
            const std::vector<uint8_t> part(state.begin(), state.begin() + static_cast<ptrdiff_t>(cut));
            // The list grows during the loop, so the number of rows is taken anew before each cut.
            const int32_t rows = list->GetRowCount();
            // At cut 0 the length is 0 and the pointer of the empty vector may be null; no row may
            // come from it.
            list->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(part.data()),
                          static_cast<intptr_t>(part.size()));
            // A block has 6 bytes before its payload, a 2-byte tag and a 4-byte length, and the
            // state opens with an empty begin block. A repair row therefore takes 29 bytes: a cut
            // at 34 gives (34 - 6) / 29 = 0 rows, at 35 one row and at 64 two. The minimum stops
            // the count at the rows saved, whatever bytes follow them.
            const size_t whole = cut < 6 ? 0 : std::min<size_t>((cut - 6) / (6 + payload), before);
            EXPECT_EQ(list->GetRowCount(), rows + static_cast<int32_t>(whole)) << cut;
        }
    }
    // Rows 0 and 1 came by packet, so 2 and 3 are the first restored copies, in the same order and
    // with their extra bytes intact.
    EXPECT_EQ(repair->GetEntries()[2].rest, CraftRestOf(1));
    EXPECT_EQ(repair->GetEntries()[3].inventoryIndex, 7);
    EXPECT_EQ(refine->GetIndexes()[1], kCraftSwordIndex);

    // A wrong begin tag, a wrong payload size and a negative length add nothing.
    const int32_t rows = make->GetRowCount();
    // Only the begin tag is wrong here, 22150 in place of 22050; the ring's block behind it is
    // well formed and must still be left out.
    std::vector<uint8_t> foreign;
    MakeTlvBlock(foreign, 22150, {});
    MakeTlvI32Block(foreign, 22052, kCraftRing);
    std::vector<uint8_t> wrongSize;
    MakeTlvBlock(wrongSize, 22050, {});
    MakeTlvBlock(wrongSize, 22052, {1, 2, 3});
    // Written field by field, because MakeTlvBlock is handed a payload and not a length. Four real
    // bytes follow the -4, so a reader that ignored the sign would find a ring to add.
    const std::vector<uint8_t> negative = ByteWriter().U16(22050).I32(0).U16(22052).I32(-4).I32(kCraftRing).Take();
    using Block = const std::vector<uint8_t>*;
    for (Block bytes : std::initializer_list<Block>{&foreign, &wrongSize, &negative})
        make->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(bytes->data()),
                      static_cast<intptr_t>(bytes->size()));
    EXPECT_EQ(make->GetRowCount(), rows);
}

TEST_F(ItemListWndsTest, MakingJobsWithoutMaterialsSendAtOnceAndEmptyListsCloseQuietly) {
    // The job has to be set before OK is pressed, since it decides whether the material window
    // opens or the request goes out directly.
    data_->m_playerJob = 4060;
    Feed(CraftListPacket(0x018D, {CraftMakingRecord(kCraftTunic)}));
    ASSERT_NE(Window<UIMakeTargetListWnd>(79), nullptr);
    Window<UIMakeTargetListWnd>(79)->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168);
    // The twelve zeros are three empty material places, the same layout as a request from the
    // material window.
    EXPECT_EQ(Requests(0x018E, 1)[0], ByteWriter().U16(0x018E).I32(kCraftTunic).Zeros(12).Take());
    EXPECT_EQ(windows_.GetWindow(80), nullptr);

    // A list made empty (by a replay) closes on OK without a request; the
    // empty repair list sends "none".
    windows_.MakeWindow(79)->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168);
    EXPECT_EQ(windows_.GetWindow(79), nullptr);
    windows_.MakeWindow(107)->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168);
    // Byte 2 is the low byte of the index, and FF there comes from the -1 that stands for no
    // entry.
    EXPECT_EQ(Requests(0x01FD, 1)[0][2], 0xFF);
}

TEST_F(ItemListWndsTest, MaterialsTravelFromTheInventoryIntoTheSlotsAndOkSendsThem) {
    UIMakeTargetProcessWnd* process = OpenProcess(kCraftTunic);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetTarget(), kCraftTunic);
    EXPECT_EQ(windows_.GetWindow(79), nullptr);

    DropFromInventory(*process, kCraftStoneIndex);
    EXPECT_EQ(process->GetSlots()[0].GetItemId(), kCraftStone);
    // A stack of ten was dragged, but the slot holds one piece, and only that one has left the
    // inventory.
    EXPECT_EQ(process->GetSlots()[0].count, 1);
    EXPECT_EQ(CountOf(kCraftStoneIndex), 9);
    // A drop that is taken ends the drag; one that a special target refuses leaves it running, as
    // a later test shows.
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
    // A second exclusive stone is refused; flux is not exclusive; a sword is no additive.
    DropFromInventory(*process, kCraftFireIndex);
    DropFromInventory(*process, kCraftSwordIndex);
    DropFromInventory(*process, kCraftFluxIndex);
    // Flux landing in slot 1 shows that the two refused drops used up no slot.
    EXPECT_EQ(process->GetSlots()[1].GetItemId(), kCraftFlux);
    EXPECT_EQ(process->GetSlots()[2].index, 0);
    EXPECT_EQ(CountOf(kCraftFireIndex), 2);
    // A new target keeps the slots.
    process->SendMsg(nullptr, UIMakeTargetProcessWnd::MSG_SET_TARGET, kCraftRing);
    process->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 168);
    EXPECT_EQ(Requests(0x018E, 1)[0],
              ByteWriter().U16(0x018E).I32(kCraftRing).I32(kCraftStone).I32(kCraftFlux).I32(0).Take());
    // The counts stay at 9 and 2 once the request is sent. Materials come back on cancel or when
    // the window is deleted, but not after OK.
    EXPECT_EQ(CountOf(kCraftStoneIndex), 9);
    EXPECT_EQ(CountOf(kCraftFluxIndex), 2);
}

TEST_F(ItemListWndsTest, AMaterialDraggedBackOntoTheInventoryLeavesItsSlotAndCancelGivesTheRestBack) {
    UIMakeTargetProcessWnd* process = OpenProcess(kCraftTunic);
    ASSERT_NE(process, nullptr);
    // Two flux and a stone fill the three slots in this order, which leaves one flux and nine
    // stones in the inventory.
    DropFromInventory(*process, kCraftFluxIndex);
    DropFromInventory(*process, kCraftFluxIndex);
    DropFromInventory(*process, kCraftStoneIndex);
    EXPECT_EQ(CountOf(kCraftFluxIndex), 1);
    UIWindow* inventory = windows_.MakeWindow(8);
    ASSERT_NE(inventory, nullptr);
    // A press on slot 1 starts the drag of kind 14; the inventory takes it.
    process->OnLBtnDown(36 + 5, process->GetHeight() - 40);
    ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_CRAFT_MATERIAL);
    inventory->DragAndDrop(30, 60, mode_.m_drag.get());
    EXPECT_EQ(process->GetSlots()[0].GetItemId(), kCraftFlux);
    EXPECT_EQ(process->GetSlots()[1].index, 0);  // the higher slot of the two goes first
    EXPECT_EQ(CountOf(kCraftFluxIndex), 2);

    process->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 169);
    const Bytes cancel = Requests(0x018E, 1)[0];
    // The id takes 2 bytes, the target 4 and the three materials 12, so cancel has the same 18
    // bytes as a real request.
    EXPECT_EQ(cancel.size(), 18u);
    // The tunic's id 2301 is 0x08FD, so its low byte would be FD here; zero means that no target
    // is sent.
    EXPECT_EQ(cancel[2], 0);
    // One flux came back by the drag, from 1 to 2, and the one left in slot 0 makes it 3 again.
    EXPECT_EQ(CountOf(kCraftFluxIndex), 3);
    EXPECT_EQ(CountOf(kCraftStoneIndex), 10);
    EXPECT_EQ(windows_.GetWindow(80), nullptr);
}

TEST_F(ItemListWndsTest, AMaterialWindowClosedByTheManagerGivesItsMaterialsBack) {
    UIMakeTargetProcessWnd* process = OpenProcess(kCraftTunic);
    ASSERT_NE(process, nullptr);
    DropFromInventory(*process, kCraftStoneIndex);
    EXPECT_EQ(CountOf(kCraftStoneIndex), 9);
    // No command reaches the window this time. The count is read after the pending deletes have
    // run, so the test does not depend on which of the two calls gives the stone back.
    windows_.DeleteWindow(80);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(CountOf(kCraftStoneIndex), 10);
}

TEST_F(ItemListWndsTest, ASpecialTargetTakesNoDropsAndLeavesTheDragRunning) {
    UIMakeTargetProcessWnd* process = OpenProcess(996);
    ASSERT_NE(process, nullptr);
    const ITEM_RECORD stone = data_->GetInventoryItemByIndex(kCraftStoneIndex);
    mode_.BeginDragItem(DragState::KIND_INVENTORY, stone, stone.count, -1);
    process->DragAndDrop(20, 100, mode_.m_drag.get());
    // The refused drop does not end the drag, so the item can still be dropped somewhere else.
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_INVENTORY);
    EXPECT_EQ(CountOf(kCraftStoneIndex), 10);
    EXPECT_EQ(process->GetSlotItemAt(10, process->GetHeight() - 40).index, 0);
    // Its replay state is the target alone.
    const std::vector<uint8_t> state = process->GetReplayState();
    // The target is changed first, so that getting 996 back can only come from the restored state.
    process->SendMsg(nullptr, UIMakeTargetProcessWnd::MSG_SET_TARGET, kCraftRing);
    process->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                     static_cast<intptr_t>(state.size()));
    EXPECT_EQ(process->GetTarget(), 996);
}

TEST_F(ItemListWndsTest, TheResultWindowKeepsASuccessAndClosesOnAnyCommand) {
    UIWindow* result = windows_.MakeWindow(UIMakeTargetResultWnd::kWindowId);
    auto* shown = dynamic_cast<UIMakeTargetResultWnd*>(result);
    ASSERT_NE(shown, nullptr);
    shown->SendMsg(nullptr, UIMakeTargetResultWnd::MSG_SET_RESULT, kCraftTunic, 1);
    // The later message says 0, a failure, for the same item; the success already stored must win.
    shown->SendMsg(nullptr, UIMakeTargetResultWnd::MSG_SET_RESULT, kCraftTunic, 0);
    EXPECT_TRUE(shown->Succeeded());
    shown->OnDraw();
    // Command 5 is neither the 168 of OK nor the 169 of cancel, yet it closes the window.
    shown->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 5);
    EXPECT_EQ(windows_.GetWindow(81), nullptr);
}

}  // namespace
