// The shortcut bar and the quick slot bar on the handler bench: the server's
// shortcut table fills the bar, a hot key uses a slot (the request at the
// listener), slots are dragged within and across rows and off the bar, the
// table turns and switches, items are used by their type, and the quick slot
// bar's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <lua5.1/lua.hpp>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "gamemode/draginfo.h"
#include "gamemode/statuslists.h"
#include "platform/winmsg.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "ui/snapmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uiskilldescribewnd.h"
#include "ui/windows/uiquikslotwnd.h"
#include "ui/windows/uishortcutwnd.h"

namespace {

// The slots are packed: a field is copied out before it is compared, as a
// reference to it would be misaligned.
template <typename T>
T SlotValue(T value) {
    return value;
}

using testsupport::Bytes;
using S = UIShortCutWnd;

constexpr int32_t kPotionIndex = 2;
constexpr uint32_t kPotion = sample::kPotionItem;
constexpr int32_t kHeal = sample::kSampleSkill;
constexpr int32_t kHealLevel = sample::kSampleSkillLevel;

// The sample world's hot keys with the skill questions the bars ask.
std::string BarScripts() {
    return std::string(sample::kSampleHotKeyScript) + R"lua(
function GetSkillName(id) return "Heal" end
function GetSkillIdName(id) return "TV_MENDING" end
function GetLevelUseSpAmount(id, level) return 3 * level end
LEVEL_USE = {}
function IsLevelUseSkill(id) return LEVEL_USE[id] == true end
function GetWindowInfo(id)
  if id == 159 then return 77, 34, 525, 0 end
  return 0, 0, 0, 0
end
)lua";
}

// One 0x0B20 table: rotation, table number, 38 slots (the given ones first).
Bytes ShortcutTable(int8_t rotation, uint16_t table, const std::vector<SHORTCUT_SLOT>& slots) {
    ByteWriter packet;
    packet.U16(0x0B20).I8(rotation).U16(table);
    for (size_t i = 0; i < 38; ++i) {
        const SHORTCUT_SLOT slot = i < slots.size() ? slots[i] : SHORTCUT_SLOT{};
        packet.U8(slot.type).U32(slot.id).U16(slot.count);
    }
    return packet.Take();
}

class ShortcutBarsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(testsupport::InstallDataScript(*data_, BarScripts()), "");
        RegisterShortCutWindow();
        RegisterQuikSlotWindow();
        RegisterSkillDescribeWindow();
        windows_.realIds = {S::kWindowId, UIQuikSlotWnd::kWindowId};
        // The bench's map entry made a stand-in quick slot bar before the ids
        // above were real: the tests make it again as its own class.
        for (int32_t id : {S::kWindowId, UIQuikSlotWnd::kWindowId})
            if (UIWindow* made = windows_.GetWindow(id);
                made && !dynamic_cast<S*>(made) && !dynamic_cast<UIQuikSlotWnd*>(made)) {
                windows_.DeleteWindow(id);
                windows_.ProcessPostDeletes();
            }
        g_skillDelayList.clear();
        data_->SetUserValue(10, 0);
        data_->SetUserValue(5, 0);
        CSkillInfo heal;
        heal.id = kHeal;
        heal.level = kHealLevel;
        heal.type = 4;  // used on the player at once
        data_->AddPlayerSkill(heal, false, 0);
        AddItem(kPotionIndex, "501", 0, 5);
        clock_.Advance(3000);  // past the gap after the last item action
    }
    void TearDown() override {
        g_skillDelayList.clear();
        g_shortcutSkillIcons.clear();
        g_quickSlotSkillIcons.clear();
        for (int32_t id : {S::kWindowId, UIQuikSlotWnd::kWindowId}) {
            if (UIWindow* bar = windows_.GetWindow(id)) InstanceSnapMgr().RemoveWindow(bar);
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        HandlerBench::TearDown();
    }
    ITEM_RECORD& AddItem(int32_t index, const char* id, int32_t type, int32_t count) {
        ITEM_RECORD item;
        item.index = index;
        item.itemIdText = id;
        item.type = type;
        item.count = count;
        item.isIdentified = 1;
        data_->m_inventory.push_back(item);
        return data_->m_inventory.back();
    }
    // The bar at (100, 100) with one row (the saved layout may have given more).
    S* Bar() {
        auto* bar = dynamic_cast<S*>(windows_.MakeWindow(S::kWindowId));
        if (!bar) return nullptr;
        bar->Move(100, 100);
        for (int32_t i = 0; i < S::kMaxRows; ++i) Press(*bar, S::ID_MINUS);
        return bar;
    }
    // A press of the bar's row or table control.
    void Press(S& bar, int32_t control) { bar.SendMsg(nullptr, UIFrameWnd::kCommandMsg, control); }
    // The mouse is let go over the bar's point (window coordinates), as the
    // game mode ends every drag.
    void Release(UIWindow& bar, int32_t x, int32_t y) {
        int32_t left = 0, top = 0;
        bar.GetScreenPos(left, top);
        mode_.SendMsg(17, left + x, top + y);
    }
    std::vector<int32_t> ModeMessages(std::initializer_list<int32_t> wanted) const {
        std::vector<int32_t> found;
        for (const auto& [message, value] : mode_.messages)
            if (std::find(wanted.begin(), wanted.end(), message) != wanted.end()) found.push_back(message);
        return found;
    }
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(ShortcutBarsTest, TheServersTableFillsTheBarAndItsKeyAndDragsReachTheServer) {
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    Feed(ShortcutTable(0, 0, {{0, kPotion, 0}, {1, static_cast<uint32_t>(kHeal), kHealLevel}}));
    ASSERT_NE(bar->GetSlot(0), nullptr);
    EXPECT_EQ(SlotValue(bar->GetSlot(0)->id), kPotion);
    EXPECT_EQ(SlotValue(bar->GetSlot(1)->id), static_cast<uint32_t>(kHeal));
    EXPECT_EQ(SlotValue(bar->GetSlot(1)->count), kHealLevel);

    // F1 is the first slot's key: the potion is used.
    windows_.OnKeyDown(platform::VK_F1, 0x003B0001, 1);
    const std::vector<Bytes> uses = Requests(0x0439, 1);
    ByteWriter use;
    use.U16(0x0439).U16(kPotionIndex).U32(data_->m_accountId);
    EXPECT_EQ(uses[0], use.Take());

    // The skill dragged from the first row to the second is copied there.
    Press(*bar, S::ID_PLUS);
    ASSERT_EQ(bar->GetRows(), 2);
    bar->OnLBtnDown(S::IconX(1) + 4, S::IconY(0) + 4);
    ASSERT_EQ(mode_.m_drag->kind, DRAG_INFO::KIND_SHORTCUT_BAR);
    Release(*bar, S::IconX(4) + 4, S::IconY(1) + 4);
    const std::vector<Bytes> reports = Requests(0x0B21, 1);
    ByteWriter report;
    report.U16(0x0B21).U16(0).U16(13).U32(kHeal).U16(kHealLevel).U8(1);
    EXPECT_EQ(reports[0], report.Take());
    EXPECT_EQ(SlotValue(bar->GetSlot(1)->id), static_cast<uint32_t>(kHeal));
    EXPECT_EQ(SlotValue(bar->GetSlot(13)->id), static_cast<uint32_t>(kHeal));

    // The skill's delay draws a clock over both of its slots.
    windows_.Render();
    Feed(ByteWriter().U16(0x043D).U16(kHeal).U32(10000).Take());
    renderer_->ResetLists();
    bar->Invalidate();
    windows_.Render();
    std::vector<std::pair<float, float>> centres;
    for (const KeyedPrim& keyed : renderer_->GetList(RenderList::Overlay))
        if (keyed.prim->primType == 4 && keyed.prim->vertices[0].diffuse == 0xAA000000u)
            centres.emplace_back(keyed.prim->vertices[0].x, keyed.prim->vertices[0].y);
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[1].first - centres[0].first, S::IconX(4) - S::IconX(1), 1e-3);
    EXPECT_NEAR(centres[1].second - centres[0].second, S::IconY(1) - S::IconY(0), 1e-3);
}

TEST_F(ShortcutBarsTest, TheTableTurnsByWholeRowsAndOnlyForwardCounts) {
    data_->m_shortcutSlots[27] = {0, kPotion, 0};
    data_->m_shortcutPageShift[0] = 3;
    EXPECT_EQ(data_->GetShortcutSlotIndex(0, 0), 27);
    EXPECT_EQ(data_->GetShortcutSlotIndex(9, 0), 0);
    data_->m_shortcutPageShift[0] = 0;
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    struct Turn {
        int32_t n;
        int32_t rotation;  // after the turn, from 0
    };
    for (const Turn& turn : {Turn{4, 0}, Turn{5, 1}, Turn{0, 0}, Turn{-3, 0}, Turn{3, 3}, Turn{7, 3}}) {
        data_->m_shortcutPageShift[0] = 0;
        bar->SendMsg(nullptr, S::MSG_ROTATE, turn.n, 0);
        EXPECT_EQ(data_->m_shortcutPageShift[0], turn.rotation) << turn.n;
    }
    // The server's rotation 3 over a table at 0 turns it to 3: slot 27 shows first.
    data_->m_shortcutPageShift[0] = 0;
    Feed(ShortcutTable(3, 0, std::vector<SHORTCUT_SLOT>(28, SHORTCUT_SLOT{})));
    EXPECT_EQ(data_->m_shortcutPageShift[0], 3);
    // Garbage: a negative rotation far below turns nothing; a table number
    // beyond the two copies nothing.
    Feed(ShortcutTable(-128, 0, {}));
    EXPECT_EQ(data_->m_shortcutPageShift[0], 3);
    data_->m_shortcutSlots2[0] = {0, kPotion, 0};
    Feed(ShortcutTable(0, 7, {{1, 99999, 9}}));
    EXPECT_EQ(SlotValue(data_->m_shortcutSlots2[0].id), kPotion);
}

TEST_F(ShortcutBarsTest, TheHitTestKeepsItsGaps) {
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    Press(*bar, S::ID_PLUS);
    struct Hit {
        int32_t x, y;
        int32_t column, hoveredRow;
    };
    for (const Hit& hit : {Hit{16, 4, 0, 0}, Hit{16, 3, -1, -1}, Hit{16, 33 + 31, 0, -1}, Hit{16, 33 + 32, 0, -1},
                           Hit{29 + 41, 10, 1, 0}, Hit{29 + 42, 10, -1, 0}, Hit{29 + 43, 10, -1, 0},
                           Hit{14, 10, -1, -1}, Hit{276, 10, -1, -1}, Hit{20, 66, -1, -1}}) {
        EXPECT_EQ(bar->HitTestSlot(hit.x, hit.y), hit.column) << hit.x << "," << hit.y;
        EXPECT_EQ(bar->GetHoveredRow(), hit.hoveredRow) << hit.x << "," << hit.y;
    }
    // In the gap under a row the slot still counts for a double click.
    data_->m_shortcutSlots[9] = {0, kPotion, 0};
    bar->SendMsg(nullptr, S::MSG_REFRESH);
    bar->OnLBtnDblClk(16, 33 + 31);
    EXPECT_EQ(ModeMessages({27}), std::vector<int32_t>{27});
}

TEST_F(ShortcutBarsTest, ASlotIsUsedByWhatItHolds) {
    AddItem(10, "12802", 0, 1);
    AddItem(11, "601", 18, 1);
    ITEM_RECORD& arrows = AddItem(12, "1750", 10, 100);
    arrows.wornLocation = 0x8000;
    arrows.wearLocation = 0x8000;
    ITEM_RECORD& sword = AddItem(13, "1101", 5, 1);
    sword.wearLocation = 2;
    AddItem(14, "1751", 10, 100);  // ammunition not worn
    const uint32_t ids[] = {12802, 601, 1750, 1101, 1751};
    for (size_t i = 0; i < std::size(ids); ++i) data_->m_shortcutSlots[i] = {0, ids[i], 0};
    data_->m_shortcutSlots[5] = {1, static_cast<uint32_t>(kHeal), 5};  // above the learned level
    data_->m_shortcutSlots[6] = {1, static_cast<uint32_t>(kHeal), 2};
    data_->m_skillBundle.SetSkillUseLevel(kHeal, 2);  // a chosen use level: the slot keeps its 2
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    struct Use {
        int32_t column;
        int32_t answer;  // the box's answer, where one asks
        std::vector<int32_t> messages;
        size_t boxes;
    };
    const Use uses[] = {
        {0, 172, {}, 1},  {0, 171, {27}, 1}, {1, 172, {}, 1}, {1, 171, {27}, 1},
        {2, 0, {87}, 0},  {3, 0, {19}, 0},   {4, 0, {}, 0},   {5, 0, {}, 0},    {6, 0, {113}, 0},
    };
    for (const Use& use : uses) {
        mode_.messages.clear();
        windows_.boxTexts.clear();
        windows_.boxAnswer = use.answer;
        bar->SendMsg(nullptr, S::MSG_USE, use.column, 0);
        EXPECT_EQ(ModeMessages({27, 19, 87, 113}), use.messages) << use.column;
        EXPECT_EQ(windows_.boxTexts.size(), use.boxes) << use.column;
    }
    // The skill's record reached the game mode: it uses the skill on the player.
    const std::pair<int32_t, intptr_t> onPlayer{69, kHeal};
    EXPECT_NE(std::find(mode_.messages.begin(), mode_.messages.end(), onPlayer), mode_.messages.end());
    // While the loaded map waits for the server nothing is used; a ticket
    // with the status value below 0 neither.
    data_->SetUserValue(5, 1);
    mode_.messages.clear();
    bar->SendMsg(nullptr, S::MSG_USE, 3, 0);
    data_->SetUserValue(5, 0);
    data_->m_statusValue4 = -1;
    windows_.boxAnswer = 171;
    bar->SendMsg(nullptr, S::MSG_USE, 1, 0);
    EXPECT_TRUE(ModeMessages({27, 19, 87, 113}).empty());
    // The slot above the learned level draws nothing: only the other skill
    // slot lists its icon.
    windows_.Render();
    ASSERT_EQ(g_shortcutSkillIcons.size(), 1u);
    EXPECT_EQ(g_shortcutSkillIcons[0].key, 6);
}

TEST_F(ShortcutBarsTest, TheSavedHeightGivesTheRows) {
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    LayoutRecord* record = windows_.GetLayouts().ByStem("SHORTCUTWNDINFO");
    ASSERT_NE(record, nullptr);
    struct Case {
        int32_t h, rows;
    };
    for (const Case c : {Case{20, 0}, Case{33, 1}, Case{99, 3}, Case{136, 4}}) {
        record->X() = 100;
        record->Y() = 100;
        record->W() = 290;
        record->H() = c.h;
        bar->SendMsg(nullptr, S::MSG_LAYOUT, reinterpret_cast<intptr_t>(record));
        EXPECT_EQ(bar->GetRows(), c.rows) << c.h;
    }
}

TEST_F(ShortcutBarsTest, DragsMoveWithinARowCopyAcrossRowsAndLeaveOffTheBar) {
    data_->m_shortcutSlots[2] = {1, static_cast<uint32_t>(kHeal), kHealLevel};
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    Press(*bar, S::ID_PLUS);
    auto drag = [&](int32_t fromColumn, int32_t fromRow, int32_t x, int32_t y) {
        bar->OnLBtnDown(S::IconX(fromColumn) + 4, S::IconY(fromRow) + 4);
        Release(*bar, x, y);
    };
    drag(2, 0, S::IconX(5) + 4, S::IconY(0) + 4);
    EXPECT_EQ(SlotValue(bar->GetSlot(2)->id), 0u);
    EXPECT_EQ(SlotValue(bar->GetSlot(5)->id), static_cast<uint32_t>(kHeal));
    drag(5, 0, S::IconX(5) + 4, S::IconY(1) + 4);
    EXPECT_EQ(SlotValue(bar->GetSlot(5)->id), static_cast<uint32_t>(kHeal));
    EXPECT_EQ(SlotValue(bar->GetSlot(14)->id), static_cast<uint32_t>(kHeal));
    // Dragged onto the world: the game mode hands it back and it leaves the bar.
    bar->OnLBtnDown(S::IconX(5) + 4, S::IconY(1) + 4);
    mode_.SendMsg(17, 600, 400);
    EXPECT_EQ(SlotValue(bar->GetSlot(14)->id), 0u);
    EXPECT_EQ(SlotValue(bar->GetSlot(5)->id), static_cast<uint32_t>(kHeal));

    // An item from the inventory: one item once per row, another may share it.
    AddItem(20, "1101", 5, 1).wearLocation = 2;
    auto dropItem = [&](int32_t index, int32_t column, int32_t kind) {
        mode_.BeginDragItem(kind, data_->GetInventoryItemByIndex(index), 1, -1);
        Release(*bar, S::IconX(column) + 4, S::IconY(0) + 4);
    };
    dropItem(kPotionIndex, 0, DRAG_INFO::KIND_INVENTORY);
    dropItem(20, 1, DRAG_INFO::KIND_INVENTORY);
    dropItem(kPotionIndex, 3, DRAG_INFO::KIND_INVENTORY);
    EXPECT_EQ(SlotValue(bar->GetSlot(0)->id), 0u);
    EXPECT_EQ(SlotValue(bar->GetSlot(1)->id), 1101u);
    EXPECT_EQ(SlotValue(bar->GetSlot(3)->id), kPotion);
    // From the storage (kind 6) nothing is taken; every drop ends the drag.
    mode_.messages.clear();
    dropItem(kPotionIndex, 7, DRAG_INFO::KIND_STORAGE);
    EXPECT_EQ(SlotValue(bar->GetSlot(7)->id), 0u);
    EXPECT_EQ(ModeMessages({18}), std::vector<int32_t>{18});
    // A quick slot's skill dropped off the bar names no bar position: nothing goes.
    mode_.BeginDragSkill(DRAG_INFO::KIND_QUICK_SLOT, kHeal, "TV_MENDING", kHealLevel, 1);
    bar->DragAndDrop(-50, -50, mode_.m_drag.get());
    EXPECT_EQ(SlotValue(bar->GetSlot(1)->id), 1101u);
    EXPECT_EQ(SlotValue(bar->GetSlot(5)->id), static_cast<uint32_t>(kHeal));
}

TEST_F(ShortcutBarsTest, TheTableSwitchClearsTheClocksAndPlusAtFourRowsHidesTheBar) {
    data_->m_shortcutSlots[0] = {1, static_cast<uint32_t>(kHeal), kHealLevel};
    data_->m_shortcutSlots2[0] = {0, kPotion, 0};
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    windows_.Render();
    Feed(ByteWriter().U16(0x043D).U16(kHeal).U32(10000).Take());
    ASSERT_EQ(g_skillDelayList.size(), 1u);
    EXPECT_EQ(g_skillDelayList[0].shortcutClocks.size(), 1u);
    Press(*bar, S::ID_TABLE);
    EXPECT_EQ(data_->GetUserValue(10), 1);
    EXPECT_TRUE(g_skillDelayList[0].shortcutClocks.empty());
    EXPECT_EQ(SlotValue(bar->GetSlot(0)->id), kPotion);
    // Back on the first table the clock comes again with the next draw.
    Press(*bar, S::ID_TABLE);
    bar->Invalidate();
    windows_.Render();
    EXPECT_EQ(g_skillDelayList[0].shortcutClocks.size(), 1u);

    for (int32_t rows : {2, 3, 4}) {
        Press(*bar, S::ID_PLUS);
        EXPECT_EQ(bar->GetRows(), rows);
        EXPECT_EQ(bar->GetHeight(), 33 * rows);
    }
    Press(*bar, S::ID_PLUS);
    EXPECT_EQ(bar->GetShow(), 0);
    Press(*bar, S::ID_PLUS);
    EXPECT_EQ(bar->GetShow(), 1);
    EXPECT_EQ(bar->GetRows(), 1);
    Press(*bar, S::ID_MINUS);
    EXPECT_EQ(bar->GetRows(), 1);
}

TEST_F(ShortcutBarsTest, TheToolTipNamesTheKeyAndWhatTheSlotHolds) {
    data_->m_shortcutSlots[0] = {0, kPotion, 0};
    data_->m_shortcutSlots[1] = {1, static_cast<uint32_t>(kHeal), 2};
    data_->m_skillBundle.SetSkillUseLevel(kHeal, 2);
    S* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ToolTipText(1), "F2 Heal Use Lv 2 (Sp : 6)");
    EXPECT_EQ(bar->ToolTipText(2), "F3");
    // A right click on the skill opens its description, a second closes it.
    windows_.realIds = {46};
    bar->OnRBtnDown(S::IconX(1) + 4, 10);
    ASSERT_NE(windows_.GetWindow(46), nullptr);
    bar->OnRBtnDown(S::IconX(1) + 4, 10);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(46), nullptr);
    // A description of the same skill that another window opened closes too.
    UIWindow* other = windows_.MakeWindow(46);
    ASSERT_NE(other, nullptr);
    other->SendMsg(nullptr, 61, kHeal, 0);
    bar->OnRBtnDown(S::IconX(1) + 4, 10);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(46), nullptr);
}

// ---- The quick slot bar ----

TEST_F(ShortcutBarsTest, TheQuickSlotsMoveTheirItemAndTakeAmmunitionOffFirst) {
    auto* quick = dynamic_cast<UIQuikSlotWnd*>(windows_.MakeWindow(UIQuikSlotWnd::kWindowId));
    ASSERT_NE(quick, nullptr);
    auto dropItem = [&](int32_t index, int32_t x) {
        mode_.BeginDragItem(DRAG_INFO::KIND_INVENTORY, data_->GetInventoryItemByIndex(index), 1, -1);
        Release(*quick, x, 10);
    };
    dropItem(kPotionIndex, 10);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[0].id), kPotion);
    dropItem(kPotionIndex, 40);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[0].id), 0u);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[1].id), kPotion);
    EXPECT_EQ(SlotValue(quick->GetCopy(1).id), kPotion);
    // The gap between the slots takes nothing.
    for (int32_t x : {31, 32}) EXPECT_EQ(quick->HitTestSlot(x, 10), -1) << x;
    EXPECT_EQ(quick->HitTestSlot(30, 10), 0);
    EXPECT_EQ(quick->HitTestSlot(33, 10), 1);
    EXPECT_EQ(quick->HitTestSlot(10, 24), -1);

    // Worn ammunition is taken off, then put on again.
    ITEM_RECORD& arrows = AddItem(12, "1750", 10, 100);
    arrows.wornLocation = 0x8000;
    arrows.wearLocation = 0x8000;
    dropItem(12, 10);
    mode_.messages.clear();
    quick->SendMsg(nullptr, UIQuikSlotWnd::MSG_USE, 0);
    EXPECT_EQ(ModeMessages({20, 87}), (std::vector<int32_t>{20, 87}));
    // A double click waits for the map; message 41 does not.
    data_->SetUserValue(5, 1);
    mode_.messages.clear();
    quick->OnLBtnDblClk(10, 10);
    EXPECT_TRUE(ModeMessages({20, 87}).empty());
    quick->SendMsg(nullptr, UIQuikSlotWnd::MSG_USE, 0);
    EXPECT_EQ(ModeMessages({20, 87}), (std::vector<int32_t>{20, 87}));
}

TEST_F(ShortcutBarsTest, ALevelUseSkillMayStandInBothQuickSlots) {
    auto* quick = dynamic_cast<UIQuikSlotWnd*>(windows_.MakeWindow(UIQuikSlotWnd::kWindowId));
    ASSERT_NE(quick, nullptr);
    // A skill from a skill list: no position of its own.
    auto dropSkill = [&](int32_t level, int32_t x) {
        DRAG_INFO drag;
        drag.isSkill = 1;
        drag.index = kHeal;
        drag.level = level;
        drag.extra = -1;
        quick->DragAndDrop(x, 10, &drag);
    };
    dropSkill(1, 10);
    dropSkill(2, 40);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[0].id), 0u) << "without a level of its own the skill moves";
    EXPECT_EQ(SlotValue(data_->m_quickSlots[1].count), 2);
    ASSERT_EQ(luaL_dostring(testsupport::DataScriptState(*data_), "LEVEL_USE[28] = true"), 0);
    dropSkill(1, 10);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[0].count), 1);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[1].count), 2);
    // Dragged off the bar onto the world it leaves its slot.
    quick->SendMsg(nullptr, UIQuikSlotWnd::MSG_REFRESH);
    quick->OnLBtnDown(40, 10);
    ASSERT_EQ(mode_.m_drag->kind, DRAG_INFO::KIND_QUICK_SLOT);
    mode_.SendMsg(17, 600, 400);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[1].id), 0u);
    EXPECT_EQ(SlotValue(data_->m_quickSlots[0].id), static_cast<uint32_t>(kHeal));
}

}  // namespace
