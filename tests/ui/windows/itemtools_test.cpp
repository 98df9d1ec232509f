// The item tool windows on the handler bench: the refining station and the
// item merge window, which the server's packets open and feed and whose
// drops, clicks and buttons send the requests the listener reads (the
// animation runs on the fake clock with its sounds recorded); the companion
// skill lists; the equipment preview's try-on table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "support/handlerbench.h"
#include "support/recording_sound.h"
#include "ui/controls/uitoggle.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "clientdata/itemtables.h"
#include "support/data_script.h"
#include "ui/windows/characterrender.h"
#include "ui/windows/mergeitemwnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uipreviewequipwnd.h"
#include "ui/windows/uirefiningwnd.h"
#include "ui/windows/uiskilllistwnd.h"

namespace {

using testsupport::Bytes;
using RefiningWnd = UIRefiningWnd;
using MergeWnd = CMergeItemWnd;

constexpr int32_t kSword = 1101, kOre = 984, kBigOre = 6225, kPlainOre = 1000, kRareOre = 6223;
constexpr int32_t kSwordIndex = 10, kOreIndex = 11, kBlessingIndex = 12;

class ItemToolsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterRefiningWindow();
        RegisterMergeItemWindow();
        windows_.realIds = {RefiningWnd::kWindowId, MergeWnd::kWindowId};
        windows_.routeMessages = false;
        data_->m_dude = 100000;
        AddItem(kSwordIndex, kSword, 1);
        AddItem(kOreIndex, kOre, 3);
    }
    void TearDown() override {
        for (int32_t id : {RefiningWnd::kWindowId, MergeWnd::kWindowId}) {
            windows_.DeleteWindow(id);
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    ITEM_RECORD& AddItem(int32_t index, int32_t id, int32_t count) {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(id);
        item.count = count;
        item.isIdentified = 1;
        data_->m_inventory.push_back(item);
        return data_->m_inventory.back();
    }
    // 0x0AA2 for the item: blessing count, then (id, rate, cost) entries.
    static Bytes Materials(int32_t index, int32_t blessings, std::vector<std::array<uint32_t, 3>> entries) {
        ByteWriter writer;
        writer.U16(0x0AA2).U16(static_cast<uint16_t>(7 + 9 * entries.size())).U16(static_cast<uint16_t>(index));
        writer.U8(static_cast<uint8_t>(blessings));
        for (const auto& e : entries) writer.U32(e[0]).U8(static_cast<uint8_t>(e[1])).U32(e[2]);
        return writer.Take();
    }
    static Bytes RefineResult(int32_t result, int32_t index) {
        return ByteWriter().U16(0x0188).U16(static_cast<uint16_t>(result)).U16(static_cast<uint16_t>(index)).U16(5).Take();
    }
    RefiningWnd* Refine() { return dynamic_cast<RefiningWnd*>(windows_.GetWindow(RefiningWnd::kWindowId)); }
    // Opens the station and places the sword with three materials listed.
    RefiningWnd* OpenWithSword(int32_t blessings = 0) {
        Feed(ByteWriter().U16(0x0AA0).Take());
        RefiningWnd* refine = Refine();
        if (!refine) return nullptr;
        Feed(Materials(kSwordIndex, blessings, {{kOre, 60, 500}, {kBigOre, 100, 800}, {kPlainOre, 20, 50}}));
        return refine;
    }
    // A release on material slot c.
    static void Choose(RefiningWnd& refine, int32_t c) { refine.OnLBtnUp(11 + 49 * c + 20, 80); }
    // Frames of the animation, each a little more than its delay.
    void RunFrames(RefiningWnd& refine, int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) {
            clock_.Advance(RefiningWnd::kFrameDelayMs + 1);
            refine.OnProcess();
        }
    }
};

TEST_F(ItemToolsTest, TheStationPlacesRefinesAnimatesAndCloses) {
    Feed(ByteWriter().U16(0x0AA0).Take());
    RefiningWnd* refine = Refine();
    ASSERT_NE(refine, nullptr);
    // The inventory stands at the station's right, bottoms level.
    UIWindow* inventory = windows_.GetWindow(8);
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->GetX(), refine->GetX() + RefiningWnd::kWidth);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_WAIT);

    // The sword dropped on the item place asks for its materials.
    DragState drag;
    drag.kind = DragState::KIND_INVENTORY;
    drag.index = kSwordIndex;
    refine->DragAndDrop(120, 220, &drag);
    EXPECT_EQ(Requests(0x0AA1, 1)[0], (Bytes{0xA1, 0x0A, kSwordIndex, 0}));

    Feed(Materials(kSwordIndex, 0, {{kOre, 60, 500}, {kBigOre, 100, 800}, {kPlainOre, 20, 50}}));
    ASSERT_EQ(refine->GetState(), RefiningWnd::STATE_READY);
    ASSERT_EQ(refine->GetMaterials().size(), 3u);
    EXPECT_EQ(refine->GetMaterials()[1].itemId, static_cast<uint32_t>(kBigOre));
    EXPECT_EQ(refine->GetMaterials()[1].cost, 800u);
    EXPECT_EQ(refine->GetPlacedItem().index, kSwordIndex);

    // Refine with nothing chosen asks nothing; a material the player lacks
    // does not select; the ore does, with its hint.
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_REFINE);
    Choose(*refine, 2);
    EXPECT_EQ(refine->GetSelected(), -1);
    Choose(*refine, 0);
    EXPECT_EQ(refine->GetSelected(), 0);
    EXPECT_EQ(refine->GetNotice()->GetShownText(), MsgStr(2988));
    refine->OnProcess();
    EXPECT_FALSE(refine->GetRefineButton()->HasDisabledLook());
    EXPECT_EQ(refine->GetRefineButton()->GetCost(), 500);
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_REFINE);
    // A second press while the first waits sends nothing more.
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_REFINE);
    EXPECT_EQ(Requests(0x0AA3, 1)[0], (Bytes{0xA3, 0x0A, kSwordIndex, 0, kOre & 0xFF, kOre >> 8, 0, 0, 0}));

    // The result: fourteen frames with the sounds at 7 and 12, then success.
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    Feed(RefineResult(0, kSwordIndex));
    ASSERT_EQ(refine->GetState(), RefiningWnd::STATE_REFINING);
    // The refined sword's materials for the next round come meanwhile.
    Feed(Materials(kSwordIndex, 0, {{kOre, 50, 600}, {kBigOre, 100, 900}, {kPlainOre, 20, 50}}));
    EXPECT_EQ(refine->GetPendingResult(), RefiningWnd::STATE_SUCCESS);
    RunFrames(*refine, 6);
    EXPECT_TRUE(sound.played.empty());
    RunFrames(*refine, 1);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_NE(sound.played[0].find("bs_refine_1.wav"), std::string::npos);
    RunFrames(*refine, 5);
    ASSERT_EQ(sound.played.size(), 2u);
    EXPECT_NE(sound.played[1].find("bs_refine_2.wav"), std::string::npos);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_REFINING);
    RunFrames(*refine, 2);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_SUCCESS);
    ASSERT_EQ(sound.played.size(), 3u);
    EXPECT_NE(sound.played[2].find("bs_refine_success.wav"), std::string::npos);
    EXPECT_FALSE(refine->GetAgainButton()->IsDisabled());
    EXPECT_TRUE(refine->GetRefineButton()->IsDisabled());
    EXPECT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(refine->GetSelected(), 0);
    EXPECT_EQ(refine->GetAgainButton()->GetCost(), 500);
    EXPECT_EQ(refine->GetAgainButton()->GetRate(), 50);

    // Again refines once more; closing in the middle of its animation still
    // tells the server.
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_AGAIN);
    Requests(0x0AA3, 2);
    Feed(RefineResult(1, kSwordIndex));
    RunFrames(*refine, 3);
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_CLOSE);
    EXPECT_EQ(Requests(0x0AA4, 1)[0], (Bytes{0xA4, 0x0A}));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Refine(), nullptr);
}

// Opening the station closes the mail windows (when the inbox is open) and
// the bank, each with its chat line.
TEST_F(ItemToolsTest, OpeningTheStationClosesTheMailAndTheBank) {
    const struct {
        std::vector<int32_t> open;
        std::vector<std::string> lines;
        bool inboxClosed;
    } cases[] = {
        {{263}, {MsgStr(2991)}, true},
        {{263, 264, 265}, {MsgStr(2991)}, true},
        {{264, 265}, {}, false},
        {{275}, {MsgStr(3013)}, false},
        {{263, 275}, {MsgStr(2991), MsgStr(3013)}, true},
    };
    for (const auto& c : cases) {
        for (int32_t id : c.open) windows_.MakeWindow(id);
        windows_.chatLines.clear();
        windows_.calls.clear();
        windows_.MakeWindow(RefiningWnd::kWindowId);
        windows_.ProcessPostDeletes();
        EXPECT_EQ(windows_.chatLines, c.lines) << c.open.front();
        const bool pressed = std::any_of(windows_.calls.begin(), windows_.calls.end(), [](const auto& call) {
            return call.id == 263 && call.message == 6 && call.a == 185;
        });
        EXPECT_EQ(pressed, c.inboxClosed) << c.open.front();
        const bool mailKept = !c.inboxClosed && c.open.front() == 264;
        EXPECT_EQ(windows_.GetWindow(264) != nullptr, mailKept) << c.open.front();
        EXPECT_EQ(windows_.GetWindow(275), nullptr);
        for (int32_t id : {RefiningWnd::kWindowId, 263, 264, 265}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
    }
}

TEST_F(ItemToolsTest, ThePlacedItemDraggedAwayLeavesTheStation) {
    RefiningWnd* refine = OpenWithSword();
    ASSERT_NE(refine, nullptr);
    ASSERT_EQ(refine->GetState(), RefiningWnd::STATE_READY);
    mode_.BeginDragItem(28, refine->GetPlacedItem(), 1, -1);
    ASSERT_EQ(mode_.m_drag->kind, 28);
    // Let go where no window takes it: the station gives the item up.
    mode_.SendMsg(17, -100, -100);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_WAIT);
    EXPECT_EQ(refine->GetPlacedItem().index, 0);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
}

// The placed item dragged back onto the inventory leaves the station, which
// waits for the next one; the drag ends.
TEST_F(ItemToolsTest, ThePlacedItemDraggedBackOntoTheInventoryLeavesTheStation) {
    RegisterItemWindow();
    windows_.realIds.insert(UIItemWnd::kWindowId);
    RefiningWnd* refine = OpenWithSword();
    ASSERT_NE(refine, nullptr);
    ASSERT_EQ(refine->GetPlacedItem().index, kSwordIndex);
    auto* inventory = dynamic_cast<UIItemWnd*>(windows_.GetWindow(UIItemWnd::kWindowId));
    ASSERT_NE(inventory, nullptr);
    DragState drag;
    drag.kind = DragState::KIND_REFINE;
    drag.index = kSwordIndex;
    drag.count = 1;
    inventory->DragAndDrop(40, 40, &drag);
    EXPECT_EQ(refine->GetPlacedItem().index, 0);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_WAIT);
    EXPECT_TRUE(refine->GetMaterials().empty());
    windows_.DeleteWindow(UIItemWnd::kWindowId);
    UIWindowMgr::RegisterWindow(UIItemWnd::kWindowId, nullptr);
}

TEST_F(ItemToolsTest, TheBlessingSlotAndItsNotices) {
    AddItem(kBlessingIndex, RefiningWnd::kBlessingItemId, 2);
    // Five materials: no blessing slot, whatever the count.
    Feed(ByteWriter().U16(0x0AA0).Take());
    RefiningWnd* refine = Refine();
    ASSERT_NE(refine, nullptr);
    Feed(Materials(kSwordIndex, 1, {{kOre, 60, 5}, {kBigOre, 90, 5}, {kPlainOre, 20, 5}, {985, 50, 5}, {kRareOre, 50, 5}}));
    ASSERT_EQ(refine->GetMaterials().size(), 5u);
    EXPECT_FALSE(refine->HasBlessingSlot());
    Choose(*refine, 4);
    EXPECT_FALSE(refine->GetBlessing());
    refine->ClearItem();
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_WAIT);

    // Three materials and one blessing needed: the fifth slot toggles it.
    Feed(Materials(kSwordIndex, 1, {{kOre, 60, 5}, {kBigOre, 90, 5}, {kPlainOre, 20, 5}}));
    ASSERT_TRUE(refine->HasBlessingSlot());
    Choose(*refine, 4);
    EXPECT_TRUE(refine->GetBlessing());
    EXPECT_EQ(refine->GetNotice()->GetShownText(), MsgStr(2967));
    // With the blessing on, a risky material gives no hint.
    Choose(*refine, 0);
    EXPECT_EQ(refine->GetNotice()->GetShownText(), MsgStr(2967));
    refine->OnProcess();
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_REFINE);
    EXPECT_EQ(Requests(0x0AA3, 1)[0].back(), 1) << "the blessing chosen";

    // The next refine needs no blessing: it turns off with its notice.
    Feed(RefineResult(2, kSwordIndex));
    Feed(Materials(kSwordIndex, 0, {{kOre, 50, 5}, {kBigOre, 80, 5}, {kPlainOre, 10, 5}}));
    RunFrames(*refine, 14);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_FAIL5);
    EXPECT_FALSE(refine->GetBlessing());
    EXPECT_EQ(refine->GetNotice()->GetShownText(), MsgStr(3242));
    EXPECT_TRUE(refine->GetAgainButton()->HasDisabledLook());
    EXPECT_EQ(refine->GetSelected(), 0) << "the same materials keep the choice";

    // Return goes back to the choice; a list of other materials after the
    // next result clears the choice.
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_RETURN);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_READY);
    EXPECT_EQ(refine->GetSelected(), -1);
    Choose(*refine, 0);
    refine->OnProcess();
    refine->SendMsg(nullptr, UIFrameWnd::kCommandMsg, RefiningWnd::ID_REFINE);
    Requests(0x0AA3, 2);
    Feed(RefineResult(0, kSwordIndex));
    Feed(Materials(kSwordIndex, 0, {{kRareOre, 50, 5}}));
    RunFrames(*refine, 14);
    EXPECT_EQ(refine->GetSelected(), -1);
    EXPECT_EQ(refine->GetNotice()->GetShownText(), MsgStr(3242));

    // Hints by material id, only below 100 %.
    const struct {
        uint32_t id, rate;
        int32_t hint;
    } hints[] = {{985, 50, 2988}, {6906, 50, 2989}, {6224, 50, 2990}, {6224, 100, 0}, {4001, 50, 0}};
    for (const auto& h : hints) {
        refine->ClearItem();
        AddItem(40, static_cast<int32_t>(h.id), 1);
        Feed(Materials(kSwordIndex, 0, {{h.id, h.rate, 5}}));
        Choose(*refine, 0);
        EXPECT_EQ(refine->GetNotice()->GetShownText(), h.hint ? MsgStr(h.hint) : "") << h.id;
        data_->m_inventory.pop_back();
    }
}

TEST_F(ItemToolsTest, BadMaterialListsAreIgnored) {
    RefiningWnd* refine = OpenWithSword();
    ASSERT_NE(refine, nullptr);
    refine->ClearItem();
    Bytes cut = Materials(kSwordIndex, 0, {{kOre, 60, 500}});
    cut.pop_back();
    cut[2] = static_cast<uint8_t>(cut.size());
    Feed(cut);
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_WAIT);
    // An unknown index and an empty list: the no-materials notice.
    Feed(Materials(0xFFFF, 0, {{kOre, 60, 500}}));
    EXPECT_EQ(refine->GetNotice()->GetShownText(), MsgStr(2970));
    EXPECT_EQ(refine->GetState(), RefiningWnd::STATE_WAIT);
}

// The list's whole entries count, in a byte: bytes after the last whole
// entry are left, and 257 entries count as one.
TEST_F(ItemToolsTest, AMaterialListTakesItsWholeEntriesCountedInAByte) {
    RefiningWnd* refine = OpenWithSword();
    ASSERT_NE(refine, nullptr);
    refine->ClearItem();
    Bytes trailing = Materials(kSwordIndex, 0, {{kOre, 60, 500}, {kBigOre, 100, 800}});
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    trailing[2] = static_cast<uint8_t>(trailing.size());
    Feed(trailing);
    ASSERT_EQ(refine->GetState(), RefiningWnd::STATE_READY);
    ASSERT_EQ(refine->GetMaterials().size(), 2u);
    EXPECT_EQ(refine->GetMaterials()[1].itemId, static_cast<uint32_t>(kBigOre));

    refine->ClearItem();
    std::vector<std::array<uint32_t, 3>> many(257, {kPlainOre, 20, 50});
    many.front() = {kOre, 60, 500};
    Feed(Materials(kSwordIndex, 0, many));
    ASSERT_EQ(refine->GetMaterials().size(), 1u);
    EXPECT_EQ(refine->GetMaterials()[0].itemId, static_cast<uint32_t>(kOre));
}

// --- Merge ---------------------------------------------------------------------

class MergeTest : public ItemToolsTest {
protected:
    MergeWnd* Open(std::vector<uint16_t> indexes) {
        ByteWriter writer;
        writer.U16(0x096D).U16(static_cast<uint16_t>(4 + 2 * indexes.size()));
        for (uint16_t i : indexes) writer.U16(i);
        Feed(writer.Take());
        return dynamic_cast<MergeWnd*>(windows_.GetWindow(MergeWnd::kWindowId));
    }
    // The centre of cell n of the shown grid.
    static std::pair<int32_t, int32_t> Centre(const MergeWnd& merge, int32_t n) {
        return {n % merge.GetColumns() * MergeWnd::kCell + 25, n / merge.GetColumns() * MergeWnd::kCell + 32};
    }
    void Click(MergeWnd& merge, int32_t n, int32_t dx = 0) {
        const auto [x, y] = Centre(merge, n);
        merge.OnLBtnDown(x + dx, y);
    }
    std::vector<int32_t> Ticked(const MergeWnd& merge) {
        std::vector<int32_t> ticked;
        for (size_t i = 0; i < merge.GetBoxes().size(); ++i)
            if (merge.GetBoxes()[i]->GetCheck()) ticked.push_back(merge.GetIndexes()[i]);
        return ticked;
    }
};

TEST_F(MergeTest, TwoTickedStacksAreMergedAndTheResultClosesTheWindow) {
    for (int32_t i = 0; i < 3; ++i) AddItem(20 + i, 501, 2);
    MergeWnd* merge = Open({20, 21, 22, 99});
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->GetWidth(), 195);
    EXPECT_EQ(merge->GetHeight(), 155);
    EXPECT_EQ(merge->GetColumns() * merge->GetVisibleRows(), 15);
    ASSERT_EQ(merge->GetBoxes().size(), 4u);

    // One tick is not enough; a click far from the centre toggles nothing.
    Click(*merge, 0);
    Click(*merge, 1, 10);
    merge->SendMsg(nullptr, UIFrameWnd::kCommandMsg, MergeWnd::ID_OK);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2170));
    Click(*merge, 2, 9);
    // The entry the inventory does not hold stays hidden, but a tick it
    // kept is sent with the others, in list order.
    merge->OnDraw();
    EXPECT_EQ(merge->GetBoxes()[3]->GetShow(), 0);
    merge->GetBoxes()[3]->SetCheck(1);
    merge->SendMsg(nullptr, UIFrameWnd::kCommandMsg, MergeWnd::ID_OK);
    EXPECT_EQ(Requests(0x096E, 1)[0], (Bytes{0x6E, 0x09, 10, 0, 20, 0, 22, 0, 99, 0}));

    Feed(ByteWriter().U16(0x096F).U16(20).U16(6).U8(0).Take());
    EXPECT_EQ(data_->GetInventoryItemByIndex(20).count, 6);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(MergeWnd::kWindowId), nullptr);
}

TEST_F(MergeTest, CtrlClicksTickTheSameItemAndCancelTellsTheServer) {
    AddItem(20, 501, 1);
    AddItem(21, 502, 1);
    AddItem(22, 501, 1);
    AddItem(23, 501, 1);
    MergeWnd* merge = Open({20, 21, 22, 23});
    ASSERT_NE(merge, nullptr);
    {
        platform::ScopedHeldKeys ctrl({platform::VK_CONTROL});
        Click(*merge, 2);
        EXPECT_EQ(Ticked(*merge), (std::vector<int32_t>{20, 22, 23}));
        Click(*merge, 1);
        EXPECT_EQ(Ticked(*merge), (std::vector<int32_t>{21}));
        // The last ticked one of an item unticked: all of them clear.
        Click(*merge, 1);
        EXPECT_TRUE(Ticked(*merge).empty());
        // A Ctrl-click beside every cell clears every box.
        Click(*merge, 2);
        ASSERT_FALSE(Ticked(*merge).empty());
        Click(*merge, 0, 12);
        EXPECT_TRUE(Ticked(*merge).empty());
    }
    Click(*merge, 0);
    Click(*merge, 1);
    EXPECT_EQ(Ticked(*merge), (std::vector<int32_t>{20, 21}));
    merge->SendMsg(nullptr, UIFrameWnd::kCommandMsg, MergeWnd::ID_CANCEL);
    EXPECT_EQ(Requests(0x0974, 1)[0], (Bytes{0x74, 0x09}));
}

TEST_F(MergeTest, TheGripSnapsToWholeCellsAndTheScrollKeepsAnEmptyLine) {
    MergeWnd* merge = Open({20, 21});
    ASSERT_NE(merge, nullptr);
    const struct {
        int32_t w, h, outW, outH;
    } grips[] = {{1000, 1000, 370, 260}, {230, 200, 230, 190}, {10, 10, 195, 155}};
    for (const auto& g : grips) {
        merge->SendMsg(nullptr, MergeWnd::MSG_RESIZE, UIResizer::DIR_RIGHT_BOTTOM, g.w, g.h);
        EXPECT_EQ(merge->GetWidth(), g.outW) << g.w;
        EXPECT_EQ(merge->GetHeight(), g.outH) << g.h;
    }
    windows_.DeleteWindow(MergeWnd::kWindowId);
    windows_.ProcessPostDeletes();

    const struct {
        uint16_t count;
        int32_t scrollMax;
    } scrolls[] = {{14, 0}, {15, 1}, {16, 1}};
    for (const auto& s : scrolls) {
        std::vector<uint16_t> indexes;
        for (uint16_t i = 0; i < s.count; ++i) indexes.push_back(static_cast<uint16_t>(30 + i));
        MergeWnd* list = Open(indexes);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetScrollMax(), s.scrollMax) << s.count;
        windows_.DeleteWindow(MergeWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }

    // An empty list never opens the window: the client declines.
    Feed(ByteWriter().U16(0x096D).U16(4).Take());
    EXPECT_EQ(windows_.GetWindow(MergeWnd::kWindowId), nullptr);
    EXPECT_EQ(Requests(0x0974, 1)[0], (Bytes{0x74, 0x09}));
    // An odd length gives whole indexes only.
    MergeWnd* odd = Open({40});
    ASSERT_NE(odd, nullptr);
    windows_.DeleteWindow(MergeWnd::kWindowId);
    windows_.ProcessPostDeletes();
    Feed(Bytes{0x6D, 0x09, 7, 0, 40, 0, 41});
    odd = dynamic_cast<MergeWnd*>(windows_.GetWindow(MergeWnd::kWindowId));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetIndexes(), std::vector<int32_t>{40});
}

// --- Companion skill lists --------------------------------------------------------

// Skill 8001 is used at a chosen level (level-selectable); 8002 and 8003 are not.
constexpr const char* kCompanionScript = R"lua(
function IsLevelUseSkill(id) return id == 8001 end
NAMES = { [8001] = "Lightning", [8002] = "Healing Touch", [8003] = "Urgent Escape", [8004] = "Mental Charge" }
function GetSkillName(id) return NAMES[id] end
function GetSkillIdName(id) return "HLIF_" .. id end
function GetLevelUseSpAmount(id, level) return level * 4 end
)lua";

class CompanionSkillsTest : public ItemToolsTest {
protected:
    using S = UISkillListWnd;
    void SetUp() override {
        ItemToolsTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kCompanionScript), "");
        RegisterCompanionSkillListWindows();
        windows_.realIds.insert(S::kHomunWindowId);
        S::SharedHighlight() = {};
        data_->m_homunSkills.clear();
        data_->m_homunValues.skillPoints = 0;
        // The chosen use levels of the homunculus skill ids from 8000 (loaded at start in the program).
        data_->Tables().homunSkillUseLevels.assign(64, 0);
        AddSkill(8001, 5, 1);
        AddSkill(8002, 3, 1);
        AddSkill(8003, 0, 1);
    }
    void TearDown() override {
        windows_.DeleteWindow(S::kHomunWindowId);
        windows_.ProcessPostDeletes();
        UIWindowMgr::RegisterWindow(S::kHomunWindowId, nullptr);
        UIWindowMgr::RegisterWindow(S::kMercWindowId, nullptr);
        S::SharedHighlight() = {};
        ItemToolsTest::TearDown();
    }
    void AddSkill(int32_t id, int32_t level, int32_t upgradable) {
        CSkillInfo skill;
        skill.id = id;
        skill.type = 4;
        skill.level = level;
        skill.spCost = 10;
        skill.upgradable = upgradable;
        data_->m_homunSkills.push_back(skill);
    }
    S* List() { return dynamic_cast<S*>(windows_.MakeWindow(S::kHomunWindowId)); }
    int32_t Raised() {
        int32_t count = 0;
        for (const auto& [message, value] : mode_.messages)
            if (message == 67) ++count;
        return count;
    }
    int32_t LastRaised() {
        for (auto it = mode_.messages.rbegin(); it != mode_.messages.rend(); ++it)
            if (it->first == 67) return static_cast<int32_t>(it->second);
        return 0;
    }
};

TEST_F(CompanionSkillsTest, SkillUpButtonsShowOnlyWithPointsAndTheUseLevelStaysInRange) {
    data_->SetHomunSkillUseLevel(8001, 7);
    S* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSkills().size(), 3u);
    // No points: every skill-up button is parked out of the window.
    for (int32_t r = 0; r < S::kMaxRows; ++r) EXPECT_EQ(list->GetSkillUpButton(r)->GetX(), S::kParkedX) << r;
    // The use level above the skill's level came back to it at the refill,
    // which the player did not choose: nothing is marked for saving until
    // the arrows pick a level.
    EXPECT_EQ(data_->GetHomunSkillUseLevel(8001), 5);
    EXPECT_EQ(data_->GetUserValue(8), 0);
    // Arrows only for the level-selectable skill.
    EXPECT_EQ(list->GetLevelDownButton(0)->GetX(), 112);
    EXPECT_EQ(list->GetLevelDownButton(1)->GetX(), S::kParkedX);
    const struct {
        int32_t control;
        int32_t from, to;
    } steps[] = {{S::ID_LEVEL_UP, 5, 5}, {S::ID_LEVEL_DOWN, 5, 4}, {S::ID_LEVEL_DOWN, 1, 1},
                 {S::ID_LEVEL_UP, 1, 2}, {S::ID_LEVEL_UP, -1, 1}};
    for (const auto& step : steps) {
        data_->SetHomunSkillUseLevel(8001, step.from);
        list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, step.control);
        EXPECT_EQ(data_->GetHomunSkillUseLevel(8001), step.to) << step.control << " from " << step.from;
    }
    EXPECT_EQ(data_->GetUserValue(8), 1);
    list->OnDraw();

    // With points: the buttons of raisable skills come in; a height of 200
    // gives 184 with four rows.
    data_->m_homunValues.skillPoints = 2;
    AddSkill(8004, 1, 1);
    list->SendMsg(nullptr, S::MSG_REFILL);
    list->SendMsg(nullptr, S::MSG_RESIZE, UIResizer::DIR_BOTTOM, 280, 200);
    EXPECT_EQ(list->GetHeight(), 184);
    EXPECT_EQ(list->GetVisibleRows(), 4);
    for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(list->GetSkillUpButton(r)->GetX(), 78) << r;
    EXPECT_EQ(list->GetSkillUpButton(4)->GetX(), S::kParkedX);
    list->SendMsg(nullptr, S::MSG_RESIZE, UIResizer::DIR_BOTTOM, 400, 1000);
    EXPECT_EQ(list->GetWidth(), 312);
    EXPECT_EQ(list->GetHeight(), 280);
    EXPECT_EQ(list->GetVisibleRows(), 7);
}

TEST_F(CompanionSkillsTest, ANewSkillLightsTheTitleAndHoldsOtherSkillUpsForASecond) {
    data_->m_homunValues.skillPoints = 3;
    S* list = List();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, S::ID_SKILL_UP + 1);
    EXPECT_EQ(LastRaised(), 8002);
    EXPECT_FALSE(S::SharedHighlight().on);

    AddSkill(8004, 1, 1);
    list->SendMsg(nullptr, S::MSG_REFILL);
    EXPECT_TRUE(S::SharedHighlight().on);
    const int32_t before = Raised();
    list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, S::ID_SKILL_UP + 0);
    EXPECT_EQ(Raised(), before) << "another skill waits";
    list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, S::ID_SKILL_UP + 1);
    EXPECT_EQ(Raised(), before + 1);
    clock_.Advance(S::kHighlightMs + 1);
    list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, S::ID_SKILL_UP + 0);
    EXPECT_FALSE(S::SharedHighlight().on);
    EXPECT_EQ(LastRaised(), 8001);
}

// --- Equipment preview --------------------------------------------------------------

class PreviewTest : public ItemToolsTest {
protected:
    using P = UIPreviewEquipWnd;
    void SetUp() override {
        ItemToolsTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterPreviewEquipWindow();
        windows_.realIds.insert(P::kWindowId);
        for (const auto& [id, view] : kViews) ItemDescTable()[id].viewNumber = view;
    }
    void TearDown() override {
        windows_.DeleteWindow(P::kWindowId);
        windows_.ProcessPostDeletes();
        UIWindowMgr::RegisterWindow(P::kWindowId, nullptr);
        for (const auto& [id, view] : kViews) ItemDescTable().erase(id);
        ItemToolsTest::TearDown();
    }
    static ITEM_RECORD Headgear(int32_t id, uint32_t location) {
        ITEM_RECORD item;
        item.index = 50;
        item.SetItemId(id);
        item.wearLocation = location;
        return item;
    }
    static constexpr std::pair<int32_t, int32_t> kViews[] = {{5001, 11}, {5002, 12}, {5003, 13}, {5004, 14}};
};

TEST_F(PreviewTest, TryingOnTakesTheHeadgearSlotsByLocation) {
    auto* preview = dynamic_cast<P*>(windows_.MakeWindow(P::kWindowId));
    ASSERT_NE(preview, nullptr);
    CCharacterRender* r = preview->GetRenderer();
    ASSERT_NE(r, nullptr);
    // A middle headgear of its own, then a top-and-lower one, then a lower one:
    // the top goes (its owner holds the lower bit), the middle stays.
    const ITEM_RECORD middle = Headgear(5003, 512), topLower = Headgear(5001, 257), lower = Headgear(5002, 4096);
    preview->SendMsg(nullptr, P::kMsgTryOn, reinterpret_cast<intptr_t>(&middle));
    preview->SendMsg(nullptr, P::kMsgTryOn, reinterpret_cast<intptr_t>(&topLower));
    EXPECT_EQ(r->m_headgearTop, 11);
    EXPECT_EQ(r->m_locationBottom, 257u);
    EXPECT_EQ(r->m_headgearMid, 13);
    preview->SendMsg(nullptr, P::kMsgTryOn, reinterpret_cast<intptr_t>(&lower));
    EXPECT_EQ(r->m_headgearBottom, 12);
    EXPECT_EQ(r->m_locationBottom, 1u);
    EXPECT_EQ(r->m_headgearTop, 0);
    EXPECT_EQ(r->m_locationTop, 0u);
    EXPECT_EQ(r->m_headgearMid, 13);
    EXPECT_EQ(r->m_locationMid, 512u);

    // A middle headgear over a worn middle-and-lower one clears the lower too.
    ITEM_RECORD worn = Headgear(5004, 513);
    data_->m_equipment[9] = worn;
    r->m_headgearMid = 14;
    r->m_headgearBottom = 0;
    preview->SetSlotOwnersFromWornItems();
    EXPECT_EQ(r->m_locationMid, 513u);
    EXPECT_EQ(r->m_locationBottom, 513u);
    r->m_headgearBottom = 7;
    preview->SendMsg(nullptr, P::kMsgTryOn, reinterpret_cast<intptr_t>(&middle));
    EXPECT_EQ(r->m_headgearMid, 13);
    EXPECT_EQ(r->m_headgearBottom, 0);
    EXPECT_EQ(r->m_locationBottom, 0u);
    data_->m_equipment[9] = ITEM_RECORD();

    // Reset copies the player's looks, dyes included, and owners only from what is worn.
    World().m_player->m_usePaletteName = 3;
    World().m_player->m_headPalette = 2;
    preview->SendMsg(nullptr, UIFrameWnd::kCommandMsg, P::ID_RESET);
    EXPECT_EQ(r->m_bodyPalette, 3);
    EXPECT_EQ(r->m_hairPalette, 2);
    EXPECT_EQ(r->m_locationMid, 0u);
    EXPECT_EQ(r->m_headgearMid, World().m_player->m_accessoryMid);

    // The arrows turn through eight directions both ways.
    EXPECT_EQ(preview->GetDirection(), 0);
    preview->SendMsg(nullptr, UIFrameWnd::kCommandMsg, P::ID_RIGHT);
    EXPECT_EQ(preview->GetDirection(), 7);
    preview->SendMsg(nullptr, UIFrameWnd::kCommandMsg, P::ID_LEFT);
    EXPECT_EQ(preview->GetDirection(), 0);
    // A null record tries nothing on.
    preview->SendMsg(nullptr, P::kMsgTryOn, 0);
}

TEST_F(PreviewTest, WithoutAPlayerOnlyTheBackgroundAndTitleShow) {
    CPlayer* player = World().m_player;
    World().m_player = nullptr;
    auto* preview = dynamic_cast<P*>(windows_.MakeWindow(P::kWindowId));
    World().m_player = player;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetRenderer(), nullptr);
    const ITEM_RECORD item = Headgear(5001, 257);
    preview->SendMsg(nullptr, P::kMsgTryOn, reinterpret_cast<intptr_t>(&item));
    preview->SendMsg(nullptr, UIFrameWnd::kCommandMsg, P::ID_RIGHT);
    preview->OnDraw();
    EXPECT_EQ(preview->GetDirection(), 0);
}

}  // namespace
