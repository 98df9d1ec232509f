// The marks the server keeps on the game mode's lists, on the handler bench:
// NPC marks reach the real mini-map window and the NPC's head icon, marked
// actors are kept once each, and the two related accounts with their date
// reach the client data and the status window.
#include <string>
#include <vector>

#include "actor/npc.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemoderecords.h"
#include "support/handlerbench.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/uiminimapwnd.h"
#include "ui/windows/uistatuswnd.h"

namespace {

using testsupport::BuildAppearPacket;
using testsupport::Bytes;

Bytes NpcMarkPacket(uint32_t npcId, uint16_t x, uint16_t y, uint16_t kind, uint16_t value) {
    return ByteWriter().U16(0x0446).U32(npcId).U16(x).U16(y).U16(kind).U16(value).Take();
}
Bytes ActorMarkPacket(uint32_t actorId, uint32_t on) { return ByteWriter().U16(0x0220).U32(actorId).U32(on).Take(); }
Bytes RelationPacket(uint32_t a, uint32_t b, const std::string& nameA, const std::string& nameB, uint64_t date) {
    return ByteWriter().U16(0x021F).U32(a).U32(b).FixedString(nameA, 24).FixedString(nameB, 24).U64(date).Take();
}

class MarksTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterMiniMapWindows();
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
};

TEST_F(MarksTest, NpcMarksReachTheMiniMapAndTheNpcsHead) {
    ActorAppearFields npc;
    npc.objectType = 6;
    npc.actorId = 110001;
    npc.job = 50;
    testsupport::PackCell(npc.position, 42, 41, 0);
    Feed(BuildAppearPacket(0x09FF, npc));
    auto* guide = dynamic_cast<CNpc*>(Actor(110001));
    ASSERT_NE(guide, nullptr);

    // Without the mini-map the marks are only kept.
    Feed(NpcMarkPacket(110001, 12, 8, 3, 2));
    const MapMark* mark = mode_.FindPositionRecord(110001);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(std::vector<int32_t>({mark->x, mark->y, mark->kind}), std::vector<int32_t>({12, 8, 3}));
    EXPECT_EQ(mark->value, 2u);
    guide->OnProcess();
    ASSERT_NE(guide->m_iconEffect, nullptr) << "the head icon follows the mark";
    EXPECT_EQ(guide->m_iconKind, 3);

    windows_.realIds.insert(UIMiniMapWnd::kWindowId);
    auto* miniMap = dynamic_cast<UIMiniMapWnd*>(windows_.MakeWindow(UIMiniMapWnd::kWindowId));
    ASSERT_NE(miniMap, nullptr);
    miniMap->OnProcess();
    EXPECT_EQ(miniMap->GetQuestIcons().size(), 1u) << "the kept mark is shown once the window runs";
    miniMap->OnProcess();
    EXPECT_EQ(miniMap->GetQuestIcons().size(), 1u) << "asked for once";
    // A mark of value 0 is kept but not shown; every change sends all marks
    // again, and each stays one icon.
    Feed(NpcMarkPacket(110002, 20, 30, 4, 0));
    Feed(NpcMarkPacket(110003, 25, 35, 1, 1));
    ASSERT_EQ(miniMap->GetQuestIcons().size(), 2u);
    EXPECT_EQ(miniMap->GetQuestIcons().rbegin()->second->GetX(),
              minimapwnd::PlaceCell(miniMap->GetMapping(), 25, 35, 6).first);
    EXPECT_EQ(mode_.m_mapMarks.size(), 3u);

    // Kind 9999 takes the mark away: its cell is kept as (-1, -1) and the
    // NPC's icon ends.
    Feed(NpcMarkPacket(110001, 12, 8, 9999, 0));
    mark = mode_.FindPositionRecord(110001);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(std::vector<int32_t>({mark->x, mark->y, mark->kind}), std::vector<int32_t>({-1, -1, 9999}));
    guide->OnProcess();
    EXPECT_EQ(guide->m_iconEffect, nullptr);
    EXPECT_EQ(guide->m_iconKind, CNpc::kNoIcon);
    EXPECT_EQ(miniMap->GetQuestIcons().size(), 2u);
}

TEST_F(MarksTest, MarkedActorsAreKeptOnceAndTheFirstGoes) {
    Feed({ActorMarkPacket(500, 1), ActorMarkPacket(600, 7), ActorMarkPacket(500, 1)});
    EXPECT_EQ(mode_.m_listedAccountIds, (std::vector<uint32_t>{500, 600})) << "turned on twice: one entry";
    EXPECT_TRUE(mode_.IsListedAccount(600));
    Feed({ActorMarkPacket(500, 0), ActorMarkPacket(700, 0)});
    EXPECT_EQ(mode_.m_listedAccountIds, (std::vector<uint32_t>{600}));
    EXPECT_FALSE(mode_.IsListedAccount(500));
}

TEST_F(MarksTest, RelationInfoStoresNamesAndTheDateAndTellsTheStatusWindow) {
    // 2024-02-29 13:45:30.250 UTC as a file time.
    constexpr uint64_t kLeapDay = 133'536'879'302'500'000ull;
    Feed(RelationPacket(2000001, 2000002, "Mira", std::string(24, 'K'), kLeapDay));
    const RELATION_INFO& relation = data_->m_relationInfo;
    EXPECT_EQ(relation.firstId, 2000001u);
    EXPECT_EQ(relation.secondId, 2000002u);
    EXPECT_EQ(relation.firstName, "Mira");
    EXPECT_EQ(relation.secondName, std::string(24, 'K')) << "a full field without a zero ends at its 24 bytes";
    const CalendarTime expected{2024, 2, 4, 29, 13, 45, 30, 250};
    EXPECT_EQ(relation.date, expected);
    EXPECT_TRUE(windows_.calls.empty()) << "no status window: nothing told";

    windows_.MakeWindow(UIStatusWnd::kWindowId);
    Feed(RelationPacket(3, 4, "A", "B", 0));
    EXPECT_EQ(data_->m_relationInfo.date.month, 0) << "file time 0: no date";
    EXPECT_EQ(data_->m_relationInfo.firstName, "A");
    ASSERT_EQ(windows_.calls.size(), 1u);
    EXPECT_EQ(windows_.calls[0].id, UIStatusWnd::kWindowId);
    EXPECT_EQ(windows_.calls[0].message, UIStatusWnd::MSG_PLACE_BUTTONS);
}

}  // namespace
