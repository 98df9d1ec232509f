// The equipment swap panel on the handler bench: the real equipment window
// opens it by its swap command; its slots, refusals, cool-down look, drops
// and double-clicks go through the real game mode to the listener.
#include <algorithm>
#include <map>
#include <memory>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/snapmgr.h"
#include "ui/uiwindow.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiswapequipmentwnd.h"

namespace swappaneltest {
namespace {

constexpr int32_t kCap = 5211, kBlade = 1120, kCharm = 2690;
constexpr uint32_t kHeadMask = 256, kWeaponMask = 2;

class SwapPanel : public itemtest::ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        windows_.realIds = {UIEquipWnd::kOwnWindowId};
        auto* equip = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
        ASSERT_NE(equip, nullptr);
        if (!equip->IsSwapPanelShown()) equip->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kSwapId);
        panel_ = equip->GetSwapPanel();
        ASSERT_NE(panel_, nullptr);
        texts_.emplace();
    }
    void TearDown() override {
        platform::SetKeyStateSource({});
        texts_.reset();
        ItemBench::TearDown();
    }
    ITEM_RECORD Item(int32_t index, int32_t itemId, uint32_t wear, uint8_t identified = 1) {
        ITEM_RECORD item;
        item.index = index;
        item.itemIdText = std::to_string(itemId);
        item.count = 1;
        item.type = 4;
        item.wearLocation = wear;
        item.isIdentified = identified;
        return item;
    }
    void HoldKey(int32_t key) {
        platform::SetKeyStateSource([key](int32_t virtualKey) { return virtualKey == key; });
    }
    // A point of the panel that hits the slot; (-1, -1) when none does.
    std::pair<int32_t, int32_t> PointOf(int32_t slot) const {
        for (int32_t py = 0; py < UISwapEquipmentWnd::kHeight; ++py)
            for (int32_t px = 0; px < UISwapEquipmentWnd::kWidth; ++px)
                if (panel_->GetSlotAt(px, py) == slot) return {px, py};
        return {-1, -1};
    }
    std::vector<int32_t> ModeMessagesFrom(size_t from) const {
        std::vector<int32_t> seen;
        for (size_t i = from; i < mode_.messages.size(); ++i) seen.push_back(mode_.messages[i].first);
        return seen;
    }

    // Made once the bench stands: the table has a working folder of its own.
    std::optional<ScopedMessageTable> texts_;
    UISwapEquipmentWnd* panel_ = nullptr;
};

TEST_F(SwapPanel, PointsHitTheirPositions) {
    const std::pair<std::pair<int32_t, int32_t>, int32_t> hits[] = {
        {{50, 30}, 8}, {{50, 60}, 0}, {{200, 140}, 7}, {{140, 40}, 15}, {{140, 60}, -1}, {{50, 10}, -1}, {{50, 160}, -1}};
    for (const auto& [point, slot] : hits)
        EXPECT_EQ(panel_->GetSlotAt(point.first, point.second), slot) << point.first << "," << point.second;
}

TEST_F(SwapPanel, EachRefusalShowsItsLineAndSendsNothing) {
    struct Case {
        const char* why;
        int32_t window;  // a window that is open (0: none)
        bool dead;
        const char* line;
    };
    const Case cases[] = {{"trading", 31, false, "M3001"},
                          {"dead", 0, true, "M2999"},
                          {"keeping a shop", 45, false, "M3002"},
                          {"browsing a shop", 41, false, "M3002"},
                          {"talking to an NPC", 16, false, "M3003"},
                          {"choosing at an NPC", 17, false, "M3003"}};
    for (const Case& c : cases) {
        if (c.window) windows_.MakeWindow(c.window);
        mode_.m_inputLocked = c.dead ? 1 : 0;
        windows_.chatLines.clear();
        panel_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISwapEquipmentWnd::kSwapId);
        EXPECT_EQ(windows_.chatLines, std::vector<std::string>{c.line}) << c.why;
        if (c.window) windows_.DeleteWindow(c.window);
    }
    mode_.m_inputLocked = 0;
    EXPECT_FALSE(UISwapBitmapButton::IsCoolingDown());
    // Nothing stands in the way: the swap goes, and the button looks grey for ten seconds.
    panel_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISwapEquipmentWnd::kSwapId);
    EXPECT_EQ(Requests(0x0A9C, 1).size(), 1u);
    EXPECT_TRUE(UISwapBitmapButton::IsCoolingDown());
    clock_.Advance(9999);
    EXPECT_TRUE(UISwapBitmapButton::IsCoolingDown());
    clock_.Advance(1);
    EXPECT_FALSE(UISwapBitmapButton::IsCoolingDown());
    EXPECT_EQ(Requests(0x0A9C, 0).size(), 1u);
}

TEST_F(SwapPanel, DropsJoinTheSetOnlyWhenWearableIdentifiedAndNotWorn) {
    data_->AddInventoryItem(Item(20, kCharm, kHeadMask, 0), false);
    data_->AddInventoryItem(Item(21, kCap, kHeadMask), false);
    data_->AddInventoryItem(Item(22, kBlade, 0), false);
    for (int32_t index : {20, 22, 21}) {
        const size_t before = mode_.messages.size();
        mode_.BeginDragItem(DragState::KIND_INVENTORY, data_->GetInventoryItemByIndex(index), 1, -1);
        panel_->DragAndDrop(60, 40, mode_.m_drag.get());
        const std::vector<int32_t> seen = ModeMessagesFrom(before);
        const bool joins = index == 21;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 302), joins ? 1 : 0) << index;
        EXPECT_NE(std::find(seen.begin(), seen.end(), 18), seen.end()) << index;
    }
}

TEST_F(SwapPanel, ADoubleClickTakesAnItemOutOrWithCtrlExchangesIt) {
    ITEM_RECORD blade = Item(30, kBlade, kWeaponMask);
    blade.wornLocation = kWeaponMask;
    ASSERT_TRUE(data_->SetSwapEquipItem(blade));
    const int32_t weapon = CClientData::GetEquipPositions(kWeaponMask)[2];
    const auto [x, y] = PointOf(weapon);
    ASSERT_GE(x, 0);
    size_t before = mode_.messages.size();
    panel_->OnLBtnDblClk(x, y);
    ASSERT_GT(mode_.messages.size(), before);
    EXPECT_EQ(mode_.messages[before], (std::pair<int32_t, intptr_t>{303, weapon}));
    HoldKey(platform::VK_CONTROL);
    before = mode_.messages.size();
    panel_->OnLBtnDblClk(x, y);
    ASSERT_GT(mode_.messages.size(), before);
    EXPECT_EQ(mode_.messages[before].first, 305);
    // An empty position takes no click.
    before = mode_.messages.size();
    panel_->OnLBtnDblClk(140, 60);
    EXPECT_EQ(mode_.messages.size(), before);
}

// While the player's cast gauge stands the swap is refused (3000); once it
// is gone the swap goes.
TEST_F(SwapPanel, ACastingPlayerCannotSwap) {
    CGameActor* player = World().m_player;
    ASSERT_NE(player, nullptr);
    player->SendMsg(nullptr, ACTOR_MSG_SHOW_CAST_GAUGE, 1500);
    windows_.chatLines.clear();
    panel_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISwapEquipmentWnd::kSwapId);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{"M3000"});
    EXPECT_FALSE(UISwapBitmapButton::IsCoolingDown());
    player->SendMsg(nullptr, ACTOR_MSG_HIDE_CAST_GAUGE);
    panel_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISwapEquipmentWnd::kSwapId);
    EXPECT_EQ(Requests(0x0A9C, 1).size(), 1u);
}

// Shift and a click on an item of the set put a link to it into the focused
// chat line; without Shift the click only starts the drag.
TEST_F(SwapPanel, AWindowDockedUnderTheEquipmentFollowsThePanelHeight) {
    auto* equip = dynamic_cast<UIEquipWnd*>(windows_.GetWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equip, nullptr);
    ASSERT_TRUE(equip->IsSwapPanelShown());
    equip->Move(100, 20);
    windows_.UpdateSnapRect(equip);
    auto docked = std::make_unique<UIWindow>();
    docked->Create(equip->GetWidth(), 40);
    docked->Move(100, 20 + equip->GetHeight());
    UIWindow* below = docked.get();
    windows_.AddWindow(std::move(docked));
    windows_.UpdateSnapRect(below);
    InstanceSnapMgr().AddWindow(below);
    ASSERT_TRUE(InstanceSnapMgr().AreConnected(equip, below));
    const int32_t open = equip->GetHeight();

    equip->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kSwapId);
    ASSERT_FALSE(equip->IsSwapPanelShown());
    ASSERT_LT(equip->GetHeight(), open);
    EXPECT_EQ(below->GetY(), equip->GetY() + equip->GetHeight());
    InstanceSnapMgr().RemoveWindow(below);
}

// A press that finds no item does nothing: the panel is not dragged out of
// the equipment window. The names lie on their rows' lines: 30 for the
// first row, 54, 80, 106 and 132 for the others.
TEST_F(SwapPanel, APressOnNothingDoesNothingAndEachNameHasItsRowsLine) {
    const int32_t x0 = panel_->GetX(), y0 = panel_->GetY();
    for (const auto& [px, py] : {std::pair{50, 60}, std::pair{140, 60}}) {
        panel_->OnLBtnDown(px, py);
        EXPECT_NE(windows_.GetCapture(), panel_) << px << "," << py;
        panel_->OnMouseMove(px + 30, py + 30);
        EXPECT_EQ(panel_->GetX(), x0);
        EXPECT_EQ(panel_->GetY(), y0);
    }

    constexpr int32_t kNameY[] = {30, 54, 80, 106, 132};
    for (const auto& [itemId, mask] : {std::pair{kBlade, kWeaponMask}, std::pair{kCap, kHeadMask}}) {
        ITEM_RECORD item = Item(30 + static_cast<int32_t>(mask), itemId, mask);
        item.wornLocation = mask;
        ASSERT_TRUE(data_->SetSwapEquipItem(item));
        const auto [x, y] = PointOf(CClientData::GetEquipPositions(mask)[2]);
        ASSERT_GE(y, 22) << itemId;
        const int32_t row = (y - 22) / 26;
        const bool leftColumn = x < 106;
        RecordingDrawing drawing;
        drawing.Attach(*panel_);
        panel_->OnDraw();
        const bool named = std::any_of(drawing.calls.begin(), drawing.calls.end(), [&](const auto& call) {
            return call.kind == RecordingDrawing::Kind::kText && call.y == kNameY[row] &&
                   (leftColumn ? call.x < 106 : call.x >= 170);
        });
        EXPECT_TRUE(named) << itemId << " in row " << row;
    }
}

TEST_F(SwapPanel, AShiftClickLinksTheItemIntoTheFocusedChatLine) {
    ITEM_RECORD blade = Item(30, kBlade, kWeaponMask);
    blade.wornLocation = kWeaponMask;
    ASSERT_TRUE(data_->SetSwapEquipItem(blade));
    const auto [x, y] = PointOf(CClientData::GetEquipPositions(kWeaponMask)[2]);
    ASSERT_GE(x, 0);
    auto edit = std::make_unique<UIChatEditCtrl>();
    edit->Create(200, 16);
    edit->SetId(474);  // a whisper line: links go only into the inputs that take them
    UIChatEditCtrl* line = edit.get();
    windows_.AddWindow(std::move(edit));
    windows_.SetFocus(line);
    panel_->OnLBtnDown(x, y);
    EXPECT_EQ(line->GetItemTagCtrl(), nullptr) << "a plain click links nothing";
    HoldKey(platform::VK_SHIFT);
    panel_->OnLBtnDown(x, y);
    EXPECT_NE(line->GetItemTagCtrl(), nullptr);
    windows_.SetFocus(nullptr);
}

// The panel draws its title about the middle with the text's character count
// as its centring width, no stand-in for a missing background, and the set's
// ammunition (its name under the middle slot) on either table.
TEST_F(SwapPanel, TheTitleTheBackgroundAndTheAmmunitionOnEitherTable) {
    texts_.reset();
    texts_.emplace(std::map<int, std::string>{{3110, "Second set"}});
    ITEM_RECORD arrows = Item(60, kCharm, 0);
    arrows.type = 10;
    data_->AddInventoryItem(arrows, false);
    data_->m_swapAmmoIndex = 60;
    for (int32_t table : {1, 2}) {
        SCOPED_TRACE(table);
        panel_->SetTable(table);
        RecordingDrawing drawing;
        drawing.Attach(*panel_);
        panel_->OnDraw();
        const RecordingDrawing::Call* title = drawing.FindText("Second set");
        ASSERT_NE(title, nullptr);
        const auto length = static_cast<int32_t>(std::strlen("Second set"));
        const int32_t textWidth = panel_->GetTextWidth("Second set", length, 0, 12, false);
        EXPECT_EQ(title->x, static_cast<int32_t>(140 + (length - textWidth) * 0.5));
        // Without the background picture nothing stands in for it.
        for (const RecordingDrawing::Call& call : drawing.calls) {
            const bool standIn = call.kind == RecordingDrawing::Kind::kFill && call.w > 0 && call.w < 280;
            EXPECT_FALSE(standIn) << call.x << "," << call.y << " " << call.w << "x" << call.h;
        }
        const bool ammunition = std::any_of(drawing.calls.begin(), drawing.calls.end(), [](const auto& call) {
            return call.kind == RecordingDrawing::Kind::kText && call.x == 280 / 2 - 24 && call.y == 51;
        });
        EXPECT_TRUE(ammunition);
    }
}

}  // namespace
}  // namespace swappaneltest
