// The dispatcher's own cases for single values of the player and the map,
// and the skill lists, skill results and entry-queue notices, on the
// handler bench.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "clientdata/overlaystate.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "gamemode/minimapmarks.h"
#include "resource/attr.h"
#include "support/handlerbench.h"
#include "support/message_table.h"

namespace {

using testsupport::Bytes;

class StatusInlineTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        texts_ = std::make_unique<ScopedMessageTable>(std::map<int, std::string>{
            {2997, "Wait %d"}, {1536, "No %s (%d)"}, {1538, "Needs %s"}});
        madeQueue_ = CEntryQueueMgr::CreateInstance();
    }
    void TearDown() override {
        if (madeQueue_) CEntryQueueMgr::DestroyInstance();
        texts_.reset();
        g_miniMapOverlay = MiniMapOverlayState{};
        g_scoreboardScoreA = g_scoreboardScoreB = -1;
        EntryQueueMap().clear();
        HandlerBench::TearDown();
    }
    static Bytes Value(uint16_t kind, int32_t value) { return ByteWriter().U16(0x00B1).U16(kind).I32(value).Take(); }
    static Bytes SkillEntry37(uint16_t id, uint16_t level) {
        ByteWriter w;
        w.U16(id).U32(1).U16(level).U16(10).U16(2).Zeros(24).U8(1);
        return w.Take();
    }
    static Bytes SkillList(uint16_t packetId, std::initializer_list<Bytes> entries) {
        ByteWriter w;
        size_t length = 4;
        for (const Bytes& e : entries) length += e.size();
        w.U16(packetId).U16(static_cast<uint16_t>(length));
        for (const Bytes& e : entries) w.Bytes(e.data(), e.size());
        return w.Take();
    }
    static Bytes Failed(uint16_t skill, uint32_t value, uint8_t result, uint8_t cause) {
        return ByteWriter().U16(0x0110).U16(skill).U32(value).U32(0).U8(result).U8(cause).Take();
    }
    size_t WindowCalls(int32_t id, int32_t message) const {
        return static_cast<size_t>(std::count_if(windows_.calls.begin(), windows_.calls.end(), [&](const auto& c) {
            return c.id == id && c.message == message;
        }));
    }
    std::unique_ptr<ScopedMessageTable> texts_;
    bool madeQueue_ = false;
};

TEST_F(StatusInlineTest, ExperienceLinesOnlyForPrivilegedGainsAndMoneyReturnsTheExchange) {
    data_->m_baseExp = 1000;
    data_->m_nextBaseExp = 5000;
    // An account of the second privilege list on the home service.
    const int32_t savedService = g_serviceType, savedAid = g_privilegeAids[1];
    g_serviceType = 0;
    g_privilegeAids[1] = static_cast<int32_t>(data_->m_accountId);
    // A gain of 0 shows no line.
    Feed(Value(1, 1000));
    EXPECT_TRUE(windows_.chatLines.empty());
    Feed(Value(1, 1500));
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    // The gain, the value, the need and (need - old) / gain, as 64-bit numbers.
    EXPECT_EQ(windows_.chatLines[0], "500 : 1500/5000 More : 8");
    EXPECT_EQ(data_->m_baseExp, 1500);
    g_serviceType = savedService;
    g_privilegeAids[1] = savedAid;
    Feed({Value(22, 9000), Value(2, 33), Value(23, 99)});
    EXPECT_EQ(data_->m_nextBaseExp, 9000);
    EXPECT_EQ(data_->m_jobExp, 33);
    EXPECT_EQ(data_->m_nextJobExp, 99);
    // Kind 21 and kinds outside 1..23 change nothing.
    Feed({Value(21, 7), Value(40, 7)});
    EXPECT_EQ(data_->m_jobExp, 33);
    mode_.m_exchangeOpen = 1;
    Feed(Value(20, 12345));
    EXPECT_EQ(data_->m_dude, 12345);
    EXPECT_EQ(mode_.m_exchangeOpen, 0);
}

TEST_F(StatusInlineTest, CostsStatsAndTheStatusWindowsPlacement) {
    windows_.MakeWindow(11);
    Feed({ByteWriter().U16(0x00BE).U16(33).U8(5).Take(), ByteWriter().U16(0x00BE).U16(40).U8(9).Take()});
    EXPECT_EQ(data_->m_statRaiseCosts[1], 5);
    EXPECT_EQ(WindowCalls(11, 35), 2u);  // also for a kind that sets nothing
    Feed({ByteWriter().U16(0x0141).U32(14).I32(30).I32(4).Take(), ByteWriter().U16(0x0141).U32(19).I32(1).I32(1).Take()});
    EXPECT_EQ(data_->m_baseStats[1], 30);
    EXPECT_EQ(data_->m_statusWindowValues[1], 4);
}

TEST_F(StatusInlineTest, ServerTimerKindsAndTheCellsAndMarksOfTheMap) {
    Feed(ByteWriter().U16(0x01B1).U8(3).U32(10).Take());
    EXPECT_EQ(mode_.m_serverTimerKind, 3);
    EXPECT_EQ(mode_.m_serverTimerValue, 329u);
    mode_.m_serverTimerOn = 0;
    // Kind 7 switches the display on and keeps the previous timer.
    Feed(ByteWriter().U16(0x01B1).U8(7).U32(99).Take());
    EXPECT_EQ(mode_.m_serverTimerOn, 1);
    EXPECT_EQ(mode_.m_serverTimerValue, 329u);
    Feed(ByteWriter().U16(0x01B1).U8(1).U32(2).Take());
    EXPECT_EQ(mode_.m_serverTimerValue, platform::timeGetTime() + 2000);

    // A cell inside the grid takes its type; one outside is ignored.
    Feed({ByteWriter().U16(0x0192).I16(3).I16(4).I16(5).Zeros(16).Take(),
          ByteWriter().U16(0x0192).I16(80).I16(4).I16(5).Zeros(16).Take(),
          ByteWriter().U16(0x0192).I16(-1).I16(4).I16(5).Zeros(16).Take()});
    EXPECT_EQ(World().m_attr->GetCell(3, 4)->type, 5);

    // An NPC mark: colour made opaque; kind 2 removes the key and adds none.
    Feed(ByteWriter().U16(0x0144).U32(0).U32(0).U32(12).U32(13).U8(7).U32(0x00123456).Take());
    ASSERT_EQ(mode_.m_npcMarks.count(7), 1u);
    EXPECT_EQ(mode_.m_npcMarks[7].colour, 0xFF123456u);
    EXPECT_EQ(mode_.m_npcMarks[7].keep, 0);
    Feed(ByteWriter().U16(0x0144).U32(0).U32(2).U32(1).U32(1).U8(7).U32(0).Take());
    EXPECT_TRUE(mode_.m_npcMarks.empty());

    Feed({ByteWriter().U16(0x02DE).I16(3).I16(-1).Take(), ByteWriter().U16(0x083D).I16(20).I16(21).Take()});
    EXPECT_EQ(g_scoreboardScoreA, 3);
    EXPECT_EQ(g_scoreboardScoreB, -1);
    EXPECT_EQ(g_miniMapOverlay.storeSearchX, 20);
}

TEST_F(StatusInlineTest, AnItemsSkillWaitsForItsTargetAsItsTypeSays) {
    // Skill 28 aimed at an actor (type 16), level 3, range 9.
    ByteWriter w;
    w.U16(0x0147).U16(28).U32(16).I16(3).I16(12).I16(9).Bytes(std::string(24, '\0')).U8(0);
    Feed(w.Take());
    EXPECT_EQ(mode_.m_skillTarget.useKind, 4);
    EXPECT_EQ(mode_.m_skillTarget.skillId, 28);
    EXPECT_EQ(mode_.m_skillTarget.value, 9);
}

TEST_F(StatusInlineTest, MapKindsSetTheWorldsFlagsAndTheRule) {
    data_->m_mapRuleDefault = 0;
    Feed(ByteWriter().U16(0x0199).U16(5).Take());
    EXPECT_EQ(World().m_mapModeFlags[0], 1);
    Feed(ByteWriter().U16(0x0199).U16(2).Take());
    EXPECT_EQ(World().m_mapModeFlags[CWorld::kSecondPvpFlag], 1);
    EXPECT_EQ(World().m_mapModeFlags[CWorld::kBattlegroundFlag], 0) << "not a battleground";
    Feed(ByteWriter().U16(0x0199).U16(3).Take());
    EXPECT_EQ(World().m_mapModeFlags[1], 1);
    EXPECT_EQ(data_->m_mapRuleFlags[0], 1);
    // Kind 4 tells the player; the rule goes back to its default.
    Feed(ByteWriter().U16(0x0199).U16(4).Take());
    EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), std::string(MsgStr(855))), 1);
    EXPECT_EQ(data_->m_mapRuleFlags[0], 0);
}

TEST_F(StatusInlineTest, SkillListsSkipForeignIdsAndCompanionListsAreReplacedWhole) {
    Feed(SkillList(0x010F, {SkillEntry37(0, 1), SkillEntry37(28, 4), SkillEntry37(5390, 1)}));
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(28).level, 4);
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(5390).kind, 0);
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(0).kind, 0);
    Feed(SkillList(0x0235, {SkillEntry37(8001, 1), SkillEntry37(8002, 2)}));
    Feed(SkillList(0x0235, {SkillEntry37(8003, 3)}));
    ASSERT_EQ(data_->m_homunSkills.size(), 1u);
    EXPECT_EQ(data_->m_homunSkills.front().id, 8003);
    Feed(SkillList(0x029D, {SkillEntry37(8201, 5)}));
    EXPECT_EQ(data_->FindMercSkillInfo(8201).level, 5);
    // The companions' skills are in the player's skill bundle too, each once.
    Feed(SkillList(0x029D, {SkillEntry37(8201, 6)}));
    for (const int32_t id : {8001, 8002, 8003, 8201})
        EXPECT_NE(data_->m_skillBundle.FindSkillEntry(id), nullptr) << id;
    EXPECT_EQ(data_->m_skillBundle.FindSkillEntry(8201)->level, 6);
    EXPECT_EQ(std::count_if(data_->m_skillBundle.Skills().begin(), data_->m_skillBundle.Skills().end(),
                            [](const CSkillInfo& s) { return s.id == 8201; }),
              1);
    // The 15-byte entries carry their own second level.
    ByteWriter entry;
    entry.U16(29).U32(2).U16(6).U16(20).U16(1).U8(0).U16(9);
    Feed(SkillList(0x0B32, {entry.Take()}));
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(29).level, 6);
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(29).serverValue, 9);
    // One skill added and one changed (the change takes the type too).
    Feed(ByteWriter().U16(0x0111).U16(336).U32(4).U16(1).U16(2).U16(3).Zeros(24).U8(1).Take());
    EXPECT_EQ(data_->m_adoptionSkillFlag, 1);
    mode_.m_skillListRequest = 1;
    Feed(ByteWriter().U16(0x07E1).U16(28).U32(16).U16(7).U16(30).U16(5).U8(1).Take());
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(28).level, 7);
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(28).type, 16);
    EXPECT_EQ(mode_.m_skillListRequest, 0);
}

// The server taking a skill back: a tree skill falls back to the level it
// had before its last rise and stays listed; a skill outside the tree leaves
// the skill list and the extra skills, and the skill tree window is told.
TEST_F(StatusInlineTest, ATakenBackSkillFallsBackOrLeavesTheLists) {
    CSkillInfo tree;
    tree.id = 28;
    tree.level = 3;
    data_->m_skillBundle.AddTreeSkill(0, tree);
    data_->m_skillBundle.AddSkill(tree);
    Feed(ByteWriter().U16(0x010E).U16(28).I16(5).I16(10).I16(1).U8(1).Take());
    ASSERT_EQ(data_->m_skillBundle.FindTreeSkill(28)->level, 5);
    Feed(ByteWriter().U16(0x0441).U16(28).Take());
    EXPECT_EQ(data_->m_skillBundle.FindTreeSkill(28)->level, 3);
    EXPECT_NE(data_->m_skillBundle.FindSkillEntry(28), nullptr);

    Feed(ByteWriter().U16(0x0111).U16(2001).U32(4).U16(1).U16(2).U16(3).Zeros(24).U8(1).Take());
    ASSERT_NE(data_->m_skillBundle.FindExtraSkill(2001), nullptr);
    ASSERT_NE(data_->m_skillBundle.FindSkillEntry(2001), nullptr);
    windows_.MakeWindow(CPlayerSkillBundle::kSkillTreeWindow);
    windows_.calls.clear();
    Feed(ByteWriter().U16(0x0441).U16(2001).Take());
    EXPECT_EQ(data_->m_skillBundle.FindExtraSkill(2001), nullptr);
    EXPECT_EQ(data_->m_skillBundle.FindSkillEntry(2001), nullptr);
    EXPECT_TRUE(data_->m_skillBundle.ExtraSkillIds().empty());
    EXPECT_EQ(WindowCalls(CPlayerSkillBundle::kSkillTreeWindow, CPlayerSkillBundle::kExtraSkillsChanged), 1u);
    EXPECT_EQ(WindowCalls(CPlayerSkillBundle::kSkillTreeWindow, 23), 1u);
}

TEST_F(StatusInlineTest, FailedSkillUsesTellTheirCause) {
    const auto red = [this](int32_t message) {
        return std::count(windows_.chatLines.begin(), windows_.chatLines.end(), std::string(MsgStr(message)));
    };
    World().m_player->m_motionFinished = 1;
    Feed(Failed(1, 7, 1, 0));  // a result other than 0: only the motion flag
    EXPECT_EQ(World().m_player->m_motionFinished, 0);
    EXPECT_TRUE(windows_.chatLines.empty());
    Feed(Failed(1, 7, 0, 0));
    ASSERT_EQ(windows_.chatLines.size(), 2u);
    EXPECT_EQ(windows_.chatLines[0], MsgStr(383));
    EXPECT_EQ(windows_.chatLines[1], MsgStr(1304));
    windows_.chatLines.clear();
    // Cause 4 only with the detailed option; table causes; nothing for 38.
    Feed({Failed(5, 0, 0, 4), Failed(5, 0, 0, 2), Failed(5, 0, 0, 38), Failed(5, 3, 0, 78)});
    EXPECT_EQ(red(1460), 0);
    EXPECT_EQ(red(203), 1);
    EXPECT_EQ(windows_.chatLines.size(), 1u);
    mode_.m_showSkillFail = 1;
    Feed({Failed(5, 0, 0, 4), Failed(5, 14, 0, 78), Failed(9, 0, 0, 0)});
    EXPECT_EQ(red(1460), 1);
    EXPECT_EQ(red(1692), 1);
    EXPECT_EQ(red(204), 1);
    Feed(Failed(5, 77, 0, 90));
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(2997), 77));
}

// The causes that name an item or a text: 71 names the item as it is
// unidentified, 72 as identified; 86 shows the text the server numbers,
// whatever the number.
TEST_F(StatusInlineTest, FailedSkillUsesNameTheirItemOrText) {
    constexpr int32_t kStone = 7301;
    ItemDescTable()[kStone].identifiedName = "Gleam Stone";
    ItemDescTable()[kStone].unidentifiedName = "Dull Stone";
    const auto failed = [](uint32_t value, uint32_t itemId, uint8_t cause) {
        return ByteWriter().U16(0x0110).U16(5).U32(value).U32(itemId).U8(0).U8(cause).Take();
    };
    const struct {
        Bytes packet;
        std::string line;
    } cases[] = {
        {failed(3, kStone, 71), "No Dull Stone (3)"},
        {failed(0, kStone, 72), "Needs Gleam Stone"},
        {failed(0, 0, 86), MsgStr(0)},
        {failed(1304, 0, 86), MsgStr(1304)},
    };
    for (const auto& c : cases) {
        windows_.chatLines.clear();
        Feed(c.packet);
        ASSERT_EQ(windows_.chatLines.size(), 1u) << c.line;
        EXPECT_EQ(windows_.chatLines[0], c.line);
    }
    ItemDescTable().erase(kStone);
}

TEST_F(StatusInlineTest, TheSpellListOpensOnlyForSomeSpell) {
    Feed(ByteWriter().U16(0x01CD).Zeros(28).Take());
    EXPECT_EQ(windows_.GetWindow(99), nullptr);
    Feed(ByteWriter().U16(0x01CD).Zeros(24).U32(19).Take());
    ASSERT_NE(windows_.GetWindow(99), nullptr);
    EXPECT_EQ(WindowCalls(99, 31), 1u);
}

TEST_F(StatusInlineTest, EntryQueueNoticesGoToTheQueueManager) {
    auto queue = std::make_unique<EntryQueueInfo>();
    queue->Id = 3;
    std::snprintf(queue->Name, sizeof queue->Name, "%s", "Valley");
    std::snprintf(queue->DisplayName, sizeof queue->DisplayName, "%s", "Green Valley");
    queue->MemberCountA = 10;
    queue->MemberCountB = 5;
    EntryQueueMap()[3] = std::move(queue);
    CEntryQueueMgr& manager = *InstanceCEntryQueueMgr();
    manager.CurrentQueue = nullptr;
    manager.Waiting = 0;
    Feed(ByteWriter().U16(0x08D9).FixedString("Valley", 24).U32(4).Take());
    ASSERT_NE(manager.CurrentQueue, nullptr);
    EXPECT_EQ(manager.CurrentQueue->Id, 3);
    EXPECT_EQ(manager.Waiting, 1);
    EXPECT_NE(windows_.GetWindow(209), nullptr);
    // The cancel answer 3: a box, the line, the current queue forgotten.
    Feed(ByteWriter().U16(0x08DB).U8(3).Zeros(24).Take());
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2111));
    EXPECT_EQ(windows_.chatLines.back(), std::string("[Green Valley]") + MsgStr(2114));
    EXPECT_EQ(manager.CurrentQueue, nullptr);
    EXPECT_EQ(manager.Waiting, 1);
    // The ready notice keeps both names; 0x090E forgets the queue.
    Feed({ByteWriter().U16(0x08DF).FixedString("Valley", 24).FixedString("Team B", 24).Take(),
          ByteWriter().U16(0x090E).Take()});
    EXPECT_STREQ(manager.ReportedName, "Valley");
    EXPECT_STREQ(manager.ReadyName, "Team B");
    EXPECT_EQ(manager.Waiting, 0);
}

}  // namespace
