// The quest manager: the quest data script filling both lists through the
// manager's C functions, the categories, the saved choice files and the
// ongoing list's byte block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/quest/vessaquestmgr.h"
#include "support/data_script.h"

namespace {

// Inside the raw string '\\r' reaches Lua with both backslashes, so the script passes a backslash
// and the letter r, not a carriage return. The calls with odd lists, ids and argument types are
// deliberate: each pins how a C function treats an argument the script got wrong.
constexpr const char* kQuestScript = R"(
RecommendedActiveList = { 21 }
function RecommendedQuestInfoLoad()
  InsertRecommededQuestInfo(20, 'Old Road', 'ico_dq_01.bmp', 'Walk it', 'road.bmp', 'guide', 'field01', 10, 11)
  InsertRecommededQuestInfo(21, 'Harbour', 'ico_ev_02.bmp', 'Sail', '', '', '', 0, 0)
  AddRecommendedQuestInfo(20, 0, 'first \"line\"')
  AddRecommendedQuestInfo(20, 2, 'third')
  AddRecommendedQuestInfo(20, 3, 'no such list')
  AddRecommendedQuestInfo(20, -1, 'no such list')
  AddRecommendedQuestInfo(20, 'one', 'not a number')
  AddRecommendedQuestInfo(20, 1, {})
  InsertRecommededQuestInfo('x', 'Bad', 'ico', '', '', '', '', 0, 0)
end
function RecommendedQuestActiveLoad()
  for _, id in ipairs(RecommendedActiveList) do SetRecommendedQuestActive(id) end
  SetRecommendedQuestActive(999)
  return true
end
function GetOngoingQuestInfoByID(id)
  if id == 7 then return true, 'Seven', 'ico_ep_07.bmp', 'Sub', 'npc07', 'town01', 'i1', 'i2', 30, 40 end
  if id == 8 then return false, 'Eight', 'plain.bmp' end
  return false
end
function GetOngoingDescription(id)
  AddOngoingDescription(id, 'one\\rtwo\\nthree')
  AddOngoingDescription(id, 5)
end
function GetOngoingRewardInfo(id)
  AddOngoingRewardInfo(id, 501, 2)
  AddOngoingRewardInfo(id, 'x', 2)
  return true
end
)";

// Gives each test a new quest manager, so lists filled by one test can't reach the next. Client
// data may already exist when a test starts and is then shared, not replaced.
class QuestMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // True only when this call made the client data; TearDown destroys it only in that case
        // and leaves an instance it merely found.
        madeData_ = CClientData::CreateInstance();
        // A manager left standing would make the CreateInstance below return false and end the
        // setup, so it goes first.
        if (InstanceCVessaQuestMgr()) CVessaQuestMgr::DestroyInstance();
        ASSERT_TRUE(CVessaQuestMgr::CreateInstance());
        quests_ = InstanceCVessaQuestMgr();
    }
    void TearDown() override {
        CVessaQuestMgr::DestroyInstance();
        if (madeData_) CClientData::DestroyInstance();
    }
    bool madeData_ = false;
    CVessaQuestMgr* quests_ = nullptr;
};

TEST_F(QuestMgrTest, TheQuestScriptFillsBothListsThroughTheCFunctions) {
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), kQuestScript), "");
    // Init runs both load functions of the script, so the checks up to the ongoing quests need no
    // further call. Id 999 is activated without ever being inserted and must not add a fourth
    // quest.
    EXPECT_TRUE(quests_->Init());
    // A number argument that is not a number reads as 0: quest 0 is listed.
    ASSERT_EQ(quests_->Recommended().size(), 3u);
    EXPECT_EQ(quests_->GetRecommendedQuest(0).title, "Bad");
    const CRecommendedQuestInfo& road = quests_->GetRecommendedQuest(20);
    EXPECT_EQ(road.category, "DAILY QUEST");
    EXPECT_EQ(road.pictureName, "road.bmp");
    EXPECT_EQ(road.npcX, 10);
    // Being in the saved table sets active to 0, not 1: quest 20 is absent from it and keeps 1,
    // quest 21 is in it and reads 0.
    EXPECT_EQ(road.active, 1);
    // The list number 'one' reads as 0, so its text lands behind the first line of list 0. Lists 3
    // and -1 lie outside the three lists and their texts are dropped.
    EXPECT_EQ(road.lines[0], (std::vector<std::string>{"first \"line\"", "not a number"}));
    EXPECT_TRUE(road.lines[1].empty()) << "a text that is not a text adds nothing";
    EXPECT_EQ(road.lines[2], (std::vector<std::string>{"third"}));
    EXPECT_EQ(quests_->GetRecommendedQuest(21).active, 0) << "listed in the saved table";
    EXPECT_EQ(quests_->GetRecommendedQuest(22).title, "") << "the shared empty record";

    // The caller's record brings the active state and the hunts; titles, places, description and
    // rewards are then filled in from the script under the quest's id.
    COngoingQuestInfo server;
    server.active = 1;
    server.huntCount = 1;
    server.hunts[0].goal = 5;
    // Added twice: the script's lines and rewards are those of the last call only.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(quests_->AddOngoingQuest(7, server));
    const COngoingQuestInfo& seven = quests_->GetOngoingQuest(7);
    EXPECT_EQ(seven.title, "Seven");
    EXPECT_EQ(seven.category, "EPISODE QUEST");
    EXPECT_EQ(seven.npcMap, "town01");
    EXPECT_EQ(seven.npcY, 40);
    EXPECT_EQ(seven.infoText2, "i2");
    EXPECT_EQ(seven.hunts[0].goal, 5);
    // The backslash pairs from the script have become real CR and LF characters within one line.
    // The number 5 adds no line, although Lua itself would convert a number to a string.
    EXPECT_EQ(seven.descriptionLines, (std::vector<std::string>{"one\rtwo\nthree"}));
    ASSERT_EQ(seven.rewards.size(), 2u);
    EXPECT_EQ(seven.rewards[0].itemId, 501u);
    EXPECT_EQ(seven.rewards[1].itemId, 0u) << "an item id that is not a number reads as 0";
    EXPECT_EQ(seven.rewards[1].count, 2u);
    // Results the script leaves unset become empty texts.
    quests_->AddOngoingQuest(8, server);
    // The script's first result is the simple-view flag, so its false for quest 8 gives 0 here and
    // doesn't mean that the quest is unknown.
    EXPECT_EQ(quests_->GetOngoingQuest(8).simpleView, 0);
    EXPECT_EQ(quests_->GetOngoingQuest(8).iconName, "plain.bmp");
    EXPECT_EQ(quests_->GetOngoingQuest(8).npcSprite, "");
    EXPECT_EQ(quests_->GetOngoingQuest(8).category, "NORMAL QUEST");

    EXPECT_FALSE(quests_->SetOngoingActive(99, 0));
    EXPECT_TRUE(quests_->SetOngoingActive(7, 0));
    EXPECT_EQ(quests_->GetOngoingQuest(7).active, 0);
    EXPECT_TRUE(quests_->RemoveOngoingQuest(7));
    EXPECT_EQ(quests_->FindOngoingQuest(7), nullptr);
}

TEST_F(QuestMgrTest, WithoutAQuestScriptTheListsStayEmptyAndTitlesPlain) {
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), "x = 1"), "");
    EXPECT_FALSE(quests_->Init());
    EXPECT_TRUE(quests_->Recommended().empty());
    COngoingQuestInfo server;
    EXPECT_FALSE(quests_->AddOngoingQuest(3, server));
    EXPECT_EQ(quests_->GetOngoingQuest(3).title, "");
    // 1 is what simpleView holds when no script result has set it; only an explicit 0 marks a
    // quest as chosen.
    EXPECT_EQ(quests_->GetOngoingQuest(3).simpleView, 1);
}

// The one manager: a second is refused and the first keeps its lists; it is
// deleted through its virtual destructor.
TEST_F(QuestMgrTest, ASecondManagerIsRefusedAndTheFirstKeepsItsLists) {
    static_assert(std::has_virtual_destructor_v<CVessaQuestMgr>);
    // Quest 4 serves as a marker: the pointer check alone would not notice lists emptied by the
    // refused call.
    quests_->AddRecommendedQuest(4, CRecommendedQuestInfo{});
    EXPECT_FALSE(CVessaQuestMgr::CreateInstance());
    EXPECT_EQ(InstanceCVessaQuestMgr(), quests_);
    EXPECT_NE(quests_->FindRecommendedQuest(4), nullptr);
}

TEST_F(QuestMgrTest, CategoriesFollowTheIconNameInTableOrder) {
    // The tag may stand anywhere in the name and its case counts. With two tags the table's order
    // decides, not their position: "ico_ev_ico_dq" is a daily quest although ico_ev comes first in
    // the name.
    const std::pair<const char*, const char*> cases[] = {
        {"ico_ep1.bmp", "EPISODE QUEST"}, {"x_ico_dq", "DAILY QUEST"},  {"ico_lq", "LOCAL QUEST"},
        {"ico_jq", "JOB QUEST"},          {"ico_gq", "GUIDE QUEST"},    {"ico_ev", "EVENT QUEST"},
        {"ico_ev_ico_dq", "DAILY QUEST"}, {"ICO_DQ", "NORMAL QUEST"},   {"", "NORMAL QUEST"},
    };
    for (const auto& [icon, category] : cases) EXPECT_EQ(CVessaQuestMgr::CategoryOfIcon(icon), category) << icon;
}

TEST_F(QuestMgrTest, SavedListsAreLuaTablesOfTheChosenIds) {
    EXPECT_EQ(quests_->OngoingSimpleViewListText(),
              "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n}");
    // Asking for an unlisted id creates its record. 12 is made before 5, yet the text lists 5
    // first, so the order is by id.
    quests_->ListedOngoingQuest(12).simpleView = 0;
    quests_->ListedOngoingQuest(5).simpleView = 0;
    // Listed but left at its default, so 9 must not appear in the text.
    quests_->ListedOngoingQuest(9);
    EXPECT_EQ(quests_->OngoingSimpleViewListText(),
              "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n\t5,\r\n\t12,\r\n}");
    // Above 2147483647, the largest signed 32-bit value: printed as signed, this id would come out
    // as -294967296.
    quests_->ListedRecommendedQuest(4000000000u).active = 0;
    quests_->ListedRecommendedQuest(3);
    EXPECT_EQ(quests_->RecommendedActiveListText(),
              "RecommendedActiveList = {}\r\n\r\nRecommendedActiveList = \r\n{\r\n\t4000000000,\r\n}");
}

TEST_F(QuestMgrTest, TheOngoingBlockHoldsEveryQuestAndReadsBack) {
    EXPECT_EQ(quests_->WriteOngoingList(), (std::vector<uint8_t>{0, 0, 0, 0}));
    COngoingQuestInfo& first = quests_->ListedOngoingQuest(10);
    first.active = 0;
    first.huntCount = 2;
    first.endYear = 2027;
    first.endMinute = 59;
    first.hunts[0].huntKey = -2;
    first.hunts[0].mobId = 1002;
    first.hunts[0].goal = 5;
    first.hunts[0].current = 3;
    // 22 bytes of text, then a double-byte character that would end at byte 24.
    std::strcpy(first.hunts[1].name, "Twenty-two bytes name!\xb0\xa1 tail");
    // Needs more than 16 bits, so a narrower field in the block would lose the upper flag on the
    // way back.
    first.hunts[1].conditionFlags = 0x20010;
    quests_->ListedOngoingQuest(11).endDay = 4;

    const std::vector<uint8_t> block = quests_->WriteOngoingList();
    // The count takes 4 bytes, each quest 24 and each hunt 44: quest 10 with two hunts is 24 + 88,
    // quest 11 without hunts only 24.
    ASSERT_EQ(block.size(), 4u + 24 + 88 + 24);
    EXPECT_EQ(quests_->GetOngoingListSize(), static_cast<int32_t>(block.size()));
    ByteReader reader(block);
    EXPECT_EQ(reader.U32(), 2u);
    EXPECT_EQ(reader.U32(), 10u);
    EXPECT_EQ(reader.U8(), 0);
    reader.Skip(1);
    EXPECT_EQ(reader.I16(), 2);
    EXPECT_EQ(reader.I16(), 2027);
    reader.Skip(6);
    EXPECT_EQ(reader.I16(), 59);
    reader.Skip(6);
    EXPECT_EQ(reader.U32(), 0xFFFFFFFEu);
    reader.Skip(4);
    EXPECT_EQ(reader.U32(), 1002u);
    reader.Skip(4);
    EXPECT_EQ(reader.I16(), 3);
    EXPECT_EQ(reader.I16(), 5);
    // Skips the count, the first quest's head, its first hunt and the 20 bytes before the second
    // hunt's name. The name field is 24 bytes with a closing zero, so a character ending at byte
    // 24 doesn't fit.
    const std::string secondName(reinterpret_cast<const char*>(&block[4 + 24 + 44 + 20]), 24);
    EXPECT_EQ(secondName, std::string("Twenty-two bytes name!") + std::string(2, '\0')) << "cut before the character";
    EXPECT_EQ(block[4 + 24 + 88], 11) << "the second quest after both hunt entries";

    // Needed for a true round trip, since quests still listed would keep their own values instead
    // of the block's.
    quests_->ClearOngoing();
    ASSERT_TRUE(quests_->ReadOngoingList(block));
    EXPECT_EQ(quests_->WriteOngoingList(), block);
    EXPECT_EQ(quests_->GetOngoingQuest(10).hunts[0].huntKey, -2);
    EXPECT_EQ(quests_->GetOngoingQuest(10).hunts[1].conditionFlags, 0x20010u);
    EXPECT_EQ(quests_->GetOngoingQuest(11).endDay, 4);
    // A listed quest only takes the active byte.
    quests_->ListedOngoingQuest(10).active = 1;
    quests_->ListedOngoingQuest(10).hunts[0].current = 4;
    ASSERT_TRUE(quests_->ReadOngoingList(block));
    EXPECT_EQ(quests_->GetOngoingQuest(10).active, 0);
    EXPECT_EQ(quests_->GetOngoingQuest(10).hunts[0].current, 4);
}

TEST_F(QuestMgrTest, BrokenBlocksAreRefusedWhole) {
    ByteWriter header;
    // One whole 24-byte record: quest 10, active, no hunts. The broken variants below are copies
    // of it, with the hunt count at bytes 6 and 7.
    header.U32(10).U8(1).U8(0).I16(0).Zeros(16);
    const std::vector<uint8_t> one = header.Take();
    // The count is passed apart from the records so that it can disagree with them.
    auto block = [](uint32_t count, std::initializer_list<std::vector<uint8_t>> records) {
        ByteWriter w;
        w.U32(count);
        for (const auto& r : records) w.Bytes(r.data(), r.size());
        return w.Take();
    };
    std::vector<uint8_t> fourHunts = one;
    fourHunts[6] = 4;
    // All four hunts are really there, so the block can only be refused for the count itself, not
    // for missing bytes.
    fourHunts.resize(24 + 4 * 44);
    std::vector<uint8_t> negative = one;
    negative[6] = 0xFF;
    negative[7] = 0xFF;
    std::vector<uint8_t> shortHunt = one;
    shortHunt[6] = 1;
    // One byte short of a whole hunt entry.
    shortHunt.resize(24 + 43);
    const std::vector<std::vector<uint8_t>> refused = {
        {1, 0, 0}, block(2, {one}), block(1, {fourHunts}), block(1, {negative}), block(1, {shortHunt}),
        block(0xFFFFFFFFu, {one}),
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_FALSE(quests_->ReadOngoingList(refused[i])) << i;
        // Also holds for the count of 2 over one record: the whole first quest is not kept either.
        EXPECT_TRUE(quests_->Ongoing().empty()) << i;
    }
    // The same record under an honest count is accepted, which ties the refusals above to the
    // changed bytes and counts.
    EXPECT_TRUE(quests_->ReadOngoingList(block(1, {one})));
    EXPECT_EQ(quests_->Ongoing().size(), 1u);
}

}  // namespace
