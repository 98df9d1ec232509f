// Letting go of a dragged item (mode message 17) and the service routines
// around it: the locked ammunition, quest objective texts, active statuses;
// and the first map entry after a login.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/inventoryoptions.h"
#include "clientdata/itemrecord.h"
#include "contents/quest/vessaquestrecord.h"
#include "gamemode/draginfo.h"
#include "gamemode/packets/questfields.h"
#include "gamemode/statuslists.h"
#include "gamemode_fixture.h"
#include "support/loopbackserver.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uinormalmb.h"

namespace gamemodetest {
namespace {

using testsupport::LoopbackServer;

class ItemDropTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        ASSERT_TRUE(InstanceCTevConnection().Connect(server_.Address()));
        ASSERT_TRUE(server_.WaitForClient());
        game_ = std::make_unique<CGameMode>();
        // The confirmations send their requests to the current mode.
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, game_.get());
        for (int32_t index : {3, 4}) {
            ITEM_RECORD item;
            item.index = index;
            item.itemIdText = "1750";
            item.count = 10;
            data_->m_inventory.push_back(item);
        }
        data_->m_ammoIndex = 4;
        windows_.MakeWindow(8);  // the inventory window
        clock_.Advance(3000);    // past the gap after the last item action
    }
    void TearDown() override {
        g_itemDropLock = 0;
        g_statusIconList.clear();
        if (CModeMgr* modes = InstanceCModeMgr()) modes->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        game_.reset();
        GameModeFixture::TearDown();
    }
    void Drag(int32_t kind, int32_t index, int32_t amount) {
        game_->m_drag->kind = kind;
        game_->m_drag->index = index;
        game_->m_drag->count = amount;
    }
    // The packets the server read, after a marker request (0x0112) came through.
    std::vector<Bytes> SentBeforeMarker() {
        game_->SendMsg(67, 1);
        EXPECT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] {
            for (const Bytes& p : server_.Packets())
                if (p.size() >= 2 && p[0] == 0x12 && p[1] == 0x01) return true;
            return false;
        }));
        std::vector<Bytes> out;
        for (const Bytes& p : server_.Packets())
            if (!(p.size() >= 2 && p[0] == 0x12 && p[1] == 0x01)) out.push_back(p);
        return out;
    }
    LoopbackServer server_;
    std::unique_ptr<CGameMode> game_;
};

TEST_F(ItemDropTest, ReleasingAnInventoryItemOverTheWorld) {
    // One piece falls at once.
    Drag(DRAG_INFO::KIND_INVENTORY, 3, 1);
    game_->SendMsg(17, 300, 200);
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);
    // More pieces ask the count box for the amount.
    game_->m_itemGuard = 0;
    Drag(DRAG_INFO::KIND_INVENTORY, 3, 5);
    game_->SendMsg(17, 300, 200);
    UIWindow* countBox = windows_.GetWindow(15);
    ASSERT_NE(countBox, nullptr);
    EXPECT_TRUE(std::any_of(windows_.calls.begin(), windows_.calls.end(),
                            [](const WindowCall& call) { return call.id == 15 && call.message == 13; }));
    // The worn ammunition is kept, with a box.
    Drag(DRAG_INFO::KIND_INVENTORY, 4, 1);
    game_->SendMsg(17, 300, 200);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], MsgStr(657));
    // The drop lock clears the drag without a request; an item no longer in
    // the inventory likewise.
    g_itemDropLock = 1;
    Drag(DRAG_INFO::KIND_INVENTORY, 3, 1);
    game_->SendMsg(17, 300, 200);
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);
    g_itemDropLock = 0;
    Drag(DRAG_INFO::KIND_INVENTORY, 9, 1);
    game_->SendMsg(17, 300, 200);
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);
    // An open trade window refuses the drop on the ground.
    windows_.MakeWindow(31);
    Drag(DRAG_INFO::KIND_INVENTORY, 3, 1);
    game_->SendMsg(17, 300, 200);
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);

    const std::vector<Bytes> sent = SentBeforeMarker();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x63, 0x03, 3, 0, 1, 0}));
}

TEST_F(ItemDropTest, WithoutTheInventoryWindowTheDropIsRefused) {
    windows_.DeleteWindow(8);
    windows_.chatLines.clear();
    Drag(DRAG_INFO::KIND_INVENTORY, 3, 1);
    game_->SendMsg(17, 300, 200);
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], MsgStr(690));
    // A skill dragged out of the shortcut bar goes back to the bar.
    windows_.MakeWindow(36);
    Drag(DRAG_INFO::KIND_SHORTCUT_BAR, 28, 1);
    game_->m_drag->isSkill = 1;
    game_->SendMsg(17, 300, 200);
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);
    EXPECT_TRUE(SentBeforeMarker().empty());
}

TEST_F(ItemDropTest, TheLockedAmmunitionCancelsItsDrag) {
    Drag(DRAG_INFO::KIND_INVENTORY, 3, 1);
    EXPECT_FALSE(game_->IsDraggedItemLocked());
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_INVENTORY);
    Drag(DRAG_INFO::KIND_INVENTORY, 4, 1);
    EXPECT_TRUE(game_->IsDraggedItemLocked());
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], MsgStr(657));
    // A cart entry of the same index is another item and moves freely.
    Drag(DRAG_INFO::KIND_CART, 4, 1);
    EXPECT_FALSE(game_->IsDraggedItemLocked());
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_CART);
    // Without the item at that index nothing is locked.
    data_->m_inventory.pop_back();
    Drag(DRAG_INFO::KIND_INVENTORY, 4, 1);
    EXPECT_FALSE(game_->IsDraggedItemLocked());
}

TEST_F(ItemDropTest, QuestObjectivesAndActiveStatuses) {
    COngoingQuestInfo quest;
    std::strcpy(quest.hunts[0].name, "Moss Crawler");
    quest.hunts[0].current = 3;
    quest.hunts[0].goal = 10;
    quest.hunts[1].mobId = 1002;
    quest.hunts[1].current = 5;
    quest.hunts[1].goal = 5;
    EXPECT_EQ(FormatQuestObjective(quest, 0), "Moss Crawler [ 3 / 10 ]");
    const std::string done = FormatQuestObjective(quest, 1);
    EXPECT_EQ(done, data_->GetJobSpriteName(1002) + " [ " + MsgStr(2030) + " ]");
    EXPECT_EQ(FormatQuestObjective(quest, 3), "");
    EXPECT_EQ(FormatQuestObjective(quest, -1), "");

    g_statusIconList.push_back({40, 0, 0, 0, 0});
    g_statusIconList.push_back({933, 0, 0, 0, 0});
    EXPECT_TRUE(IsActiveStatus(933));
    EXPECT_FALSE(IsActiveStatus(40));
    EXPECT_FALSE(IsActiveStatus(42));
    EXPECT_FALSE(IsActiveStatus(934));
}

// The plain box the popup menu opened, in the middle of the screen.
UINormalMB* OpenPlainBox(UIWindowMgr& windows) {
    const int32_t x = windows.GetScreenWidth() / 2, y = windows.GetScreenHeight() / 2;
    for (UIWindow* window = windows.GetWindowAt(x, y); window; window = window->GetParent())
        if (auto* box = dynamic_cast<UINormalMB*>(window)) return box;
    return nullptr;
}

TEST_F(ItemDropTest, APopupLineAsksInAPlainBoxWhoseYesRunsTheRequest) {
    game_->m_contextMenuItems = {29, 38, 30};
    // Line 0: feeding the pet asks first; yes sends message 150 with 1.
    game_->SendMsg(24, 0);
    UINormalMB* box = OpenPlainBox(windows_);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, 6, 171);
    // Line 2 sends message 150 with 2 at once; a line past the list nothing.
    game_->SendMsg(24, 2);
    game_->SendMsg(24, 7);
    const std::vector<Bytes> sent = SentBeforeMarker();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0xA1, 0x01, 1}));
    EXPECT_EQ(sent[1], (Bytes{0xA1, 0x01, 2}));
    windows_.ProcessPostDeletes();
    // While trading, yes refuses with a red line instead.
    windows_.MakeWindow(31);
    windows_.chatLines.clear();
    game_->SendMsg(24, 1);
    box = OpenPlainBox(windows_);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, 6, 171);
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], MsgStr(3551));
}

TEST_F(ItemDropTest, APlainBoxWithoutHandlerTellsItsOwner) {
    std::vector<WindowCall> calls;
    RecordedWindow owner(&calls);
    owner.SetId(88);
    auto made = std::make_unique<UINormalMB>();
    made->Setup(&owner, "text", 2, 0, "title", 280, 120);
    UINormalMB* box = made.get();
    windows_.AddWindow(std::move(made));
    box->SendMsg(nullptr, 6, 172);
    windows_.ProcessPostDeletes();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, 6);
    EXPECT_EQ(calls[0].a, UINormalMB::kOwnerButtonNotice);
    EXPECT_EQ(calls[0].b, 172);
}

TEST_F(ItemDropTest, TheFirstMapEntryAfterALoginOpensTheChatOnce) {
    g_guildInfo.masterName = "Someone";
    g_login.firstMapEntry = true;
    game_->OnInit("small.rsw");
    EXPECT_FALSE(g_login.firstMapEntry);
    EXPECT_TRUE(g_guildInfo.masterName.empty());
    const auto opened = [&] {
        return std::count_if(windows_.managerCalls.begin(), windows_.managerCalls.end(),
                             [](const WindowCall& call) { return call.message == UIWindowMgr::MSG_OPEN_CHAT; });
    };
    // The entry shows the chat, and so does the help command it runs.
    EXPECT_EQ(opened(), 2);
    EXPECT_NE(std::find(windows_.chatLines.begin(), windows_.chatLines.end(), MsgStr(22)), windows_.chatLines.end());
    // A later entry (a warp) does not.
    game_->LoadMap();
    EXPECT_EQ(opened(), 2);
    game_->OnExit();
}

}  // namespace
}  // namespace gamemodetest
