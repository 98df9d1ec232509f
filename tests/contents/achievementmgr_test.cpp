// The achievement tables as the script fills them through the manager's
// host functions: argument tests, refusals, tabs and the script's answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "clientdata/clientdata.h"
#include "contents/achievement/achievementmgr.h"
#include "platform/messagebox.h"
#include "support/temp_dir.h"

namespace {

// Calls every host function once or twice and answers `result` and the
// replies joined by '|'.
std::string FillingScript(const char* result) {
    // Pastes `result` into the Lua source as the first return value, so it must be valid Lua text
    // such as "false". The order of the calls matters: achievement 1 has to exist before its
    // resource and rewards can be added, and the replies come back in call order. Sixteen calls
    // give sixteen replies, which the caller compares as one string.
    return std::string(
               "function main()\n"
               "  local out = {}\n"
               "  local function add(ok, msg) out[#out + 1] = tostring(ok) .. ':' .. msg end\n"
               "  add(InsertAchieveInfo(1, 'Hunter', 'sum', 'long', 5))\n"
               "  add(InsertAchieveInfo(1, 'Again', 'x', 'y', 6))\n"
               "  add(InsertAchieveInfo(7.9, 'Seven', '', '', 0))\n"
               "  add(InsertAchieveInfo(-7.9, 'Minus', '', '', 0))\n"
               "  add(InsertAchieveInfo('12', 'Text id', '', '', 0))\n"
               "  add(InsertAchieveInfo(13, 'Bad', {}, '', 0))\n"
               "  add(InsertAchieveResource(99, 'line', 1, 2))\n"
               "  add(InsertAchieveResource(1, 'line', 1, 2))\n"
               "  add(InsertAchieveResource(1, 'line', 3, 4))\n"
               "  add(SetAchieveIDByTab(5, 1, 2))\n"
               "  add(SetAchieveIDByTab(5, 1, 2))\n"
               "  add(SetAchieveIDByTab(5, 2, 0))\n"
               "  add(InsertAchieveRewardItem(1, 0))\n"
               "  add(InsertAchieveRewardTitle(1, 900))\n"
               "  add(InsertAchieveRewardBuff(44, 1))\n"
               "  add(InsertAchieveUIType('extra', 1, 1, 'hunter'))\n"
               "  return ") +
           result + ", table.concat(out, '|')\nend\n";
}

// Gives each test its own directory, working directory and message box recorder. The members are
// built in the order they are declared, and `cwd` takes its path from `dir`, so `dir` must stay
// above it.
class AchievementMgrTest : public ::testing::Test {
protected:
    // The manager is a single shared instance, so one left over would make the next test's
    // CreateInstance fail. Runs before the fixture's members are destroyed, and does no harm when
    // the test has already destroyed the manager itself.
    void TearDown() override { CAchievementMgr::DestroyInstance(); }
    // Has to run before CreateInstance, which takes no path and runs the script while it builds
    // the manager. A second call replaces the earlier text.
    void Script(const std::string& text) { dir.Write("system/Achievement_list.lub", text); }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

}  // namespace

// Runs the same calls twice. With "false" the manager is refused, but its message box carries the
// replies; with "true" the manager stays and its tables can be read.
TEST_F(AchievementMgrTest, HostFunctionsAnswerAndFillTheTables) {
    // A refusing script shows the replies in its reason.
    Script(FillingScript("false"));
    EXPECT_FALSE(CAchievementMgr::CreateInstance());
    // A refused script leaves no half-filled manager behind, although most of its calls succeeded.
    EXPECT_EQ(InstanceCAchievementMgr(), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "CAchievementMgr");
    // Replies three to five belong to the ids 7.9, -7.9 and '12', which are accepted. The sixth is
    // for id 13, whose summary is a table: argument positions count from 1, so the summary is the
    // third. Each refusal is a reply of its own and does not stop the script, so the calls after
    // it still run.
    EXPECT_EQ(boxes.Boxes()[0].text,
              "error : true:good"
              "|false:InsertAchieveInfo : duplicate achievement info [1]"
              "|true:good|true:good|true:good"
              "|false:argment 3th is must string"
              "|false:InsertAchieveResource : achievement info [99] cannot be find"
              "|true:good"
              "|false:InsertAchieveResource : achievement info [1] - resource info already exist"
              "|true:good"
              "|false:SetAchieveTab : duplicate achievement tab number info [5]"
              "|true:good|true:good|true:good"
              "|false:InsertAchieveRewardBuff : achievement info [44] cannot be find"
              "|true:good");

    // The recorder still holds the box of the refused run, and the next count expects none.
    boxes.Clear();
    Script(FillingScript("true"));
    ASSERT_TRUE(CAchievementMgr::CreateInstance());
    EXPECT_EQ(boxes.Count(), 0u);
    CAchievementMgr* manager = InstanceCAchievementMgr();
    AchievementInfo info;
    ASSERT_TRUE(manager->GetAchievementInfo(1, info));
    EXPECT_EQ(info.title, "Hunter");  // the first definition wins
    EXPECT_EQ(info.summary, "sum");
    EXPECT_EQ(info.details, "long");
    EXPECT_EQ(info.score, 5);
    // The second resource call for id 1, with 3 and 4, was refused, so just the first pair of 1
    // and 2 is kept.
    ASSERT_EQ(info.resources.size(), 1u);
    EXPECT_EQ(info.resources[0].goal, 1);
    EXPECT_EQ(info.resources[0].refId, 2);
    // The script set the item reward to 0, while -1 marks a reward that was not set. The buff
    // stays at -1 because the only buff call named id 44, which has no record.
    EXPECT_EQ(info.rewardItem, 0);
    EXPECT_EQ(info.rewardBuff, -1);
    EXPECT_EQ(manager->GetRewardTitle(1), 900);
    // Extra leading arguments: the function takes the last ones.
    EXPECT_EQ(info.uiType, 1);
    // The call passed 'extra', 1, 1, 'hunter'. Read from the end, that is the icon 'hunter', UI
    // type 1 and achievement id 1, and 'extra' is ignored.
    EXPECT_EQ(info.iconName, "hunter");
    // Ids lose their fraction toward zero, so 7.9 becomes 7 and -7.9 becomes -7, not -8. The text
    // '12' is taken as the number 12.
    for (int32_t id : {7, -7, 12}) EXPECT_TRUE(manager->GetAchievementInfo(id, info)) << id;
    // `info` now holds the record of id 12, the last one looked up. The empty name shows that the
    // lookup replaced 'hunter' from the earlier record.
    EXPECT_TRUE(info.iconName.empty());
    // A call with a bad argument stores nothing, not even the valid id and title that came before
    // it.
    EXPECT_FALSE(manager->GetAchievementInfo(13, info));
    EXPECT_EQ(manager->GetRewardTitle(13), -1);
    // The key of a tab is ten times the main tab plus the sub tab: main 1 and sub 2 give 12, main
    // 2 and sub 0 give 20.
    EXPECT_EQ(manager->GetTabIds(12), std::vector<int32_t>{5});  // filed without a record
    EXPECT_EQ(manager->GetTabIds(20), std::vector<int32_t>{5});
}

TEST_F(AchievementMgrTest, TheScriptsAnswerDecides) {
    struct Case {
        const char* script;
        bool loads;
        const char* box;
        bool exact;  // else the box holds this text (Lua's own error lines)
    };
    // The script has to return two values: an answer and a text. The text is required even on
    // success, so a lone `true` is refused. A nil answer counts as a refusal just like false, and
    // the box shows the script's text after "error : ".
    const Case cases[] = {
        {"function main() return true, 'fine' end", true, "", true},
        {"function main() return true, 5 end", true, "", true},  // a number counts as a text
        {"function main() return false, 'no rows' end", false, "error : no rows", true},
        {"function main() return nil, 'empty' end", false, "error : empty", true},
        {"function main() return true end", false, "second return value is not string...", true},
        {"function main() return true, {} end", false, "second return value is not string...", true},
        {"function main( return true, 'x' end", false, "Achievement_list.lub:1:", false},
        {"error('half a list')", false, "Achievement_list.lub:1: half a list", false},
        {"local rows = 1", false, "attempt to call a nil value", false},  // no main
        {"main = 5", false, "attempt to call a number value", false},
        {"function main() error('late') end", false, "Achievement_list.lub:1: late", false},
        {"function main() error({}) end", false, "(error object is not a string)", true},
        {"\x1bLua garbage", false, "Achievement_list.lub", false},  // a broken compiled chunk
    };
    for (const Case& c : cases) {
        boxes.Clear();
        Script(c.script);
        EXPECT_EQ(CAchievementMgr::CreateInstance(), c.loads) << c.script;
        EXPECT_EQ(InstanceCAchievementMgr() != nullptr, c.loads);
        if (c.loads) {
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            // Stops here if there is no box, because the lines below read the first one by index.
            ASSERT_EQ(boxes.Count(), 1u) << c.script;
            EXPECT_EQ(boxes.Boxes()[0].caption, "CAchievementMgr");
            if (c.exact)
                EXPECT_EQ(boxes.Boxes()[0].text, c.box);
            else
                EXPECT_NE(boxes.Boxes()[0].text.find(c.box), std::string::npos) << boxes.Boxes()[0].text;
        }
        // Without this a manager that loaded in this round would make the next round's
        // CreateInstance fail, whatever its script says.
        CAchievementMgr::DestroyInstance();
    }

    // A missing script: the box names the file, and no manager is left.
    std::filesystem::remove(dir.Path() / "system/Achievement_list.lub");
    // The last case in the table failed and left its box in the recorder.
    boxes.Clear();
    EXPECT_FALSE(CAchievementMgr::CreateInstance());
    EXPECT_EQ(InstanceCAchievementMgr(), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("Achievement_list.lub"), std::string::npos) << boxes.Boxes()[0].text;
}

TEST_F(AchievementMgrTest, ASecondInstanceIsRefusedAndTheFirstKept) {
    Script("function main() InsertAchieveInfo(1, 'One', '', '', 1) return true, 'good' end");
    ASSERT_TRUE(CAchievementMgr::CreateInstance());
    CAchievementMgr* first = InstanceCAchievementMgr();
    EXPECT_FALSE(CAchievementMgr::CreateInstance());
    // The refused call must neither replace the manager nor empty it: the old pointer still
    // answers with the score the script gave.
    EXPECT_EQ(InstanceCAchievementMgr(), first);
    EXPECT_EQ(first->GetScore(1), 1);
    CAchievementMgr::DestroyInstance();
    CAchievementMgr::DestroyInstance();  // nothing left to destroy
    EXPECT_EQ(InstanceCAchievementMgr(), nullptr);
}

TEST_F(AchievementMgrTest, TheScriptGetsTheStandardLibrariesButNoProgramsOrNativeCode) {
    // The script gathers the missing names and returns them as its refusal text, so a failure
    // prints them through the box. This check has to come before the one on os, io and package,
    // because indexing a missing table would raise an error instead.
    Script(
        "function main()\n"
        "  local missing = {}\n"
        "  for _, name in ipairs({'os', 'io', 'require', 'package', 'dofile', 'loadfile', 'loadstring', 'load',\n"
        "                         'string', 'table', 'math'}) do\n"
        "    if rawget(_G, name) == nil then missing[#missing + 1] = name end\n"
        "  end\n"
        "  if #missing > 0 then return false, table.concat(missing, ',') end\n"
        "  if os.execute ~= nil or io.popen ~= nil or package.loadlib ~= nil then return false, 'programs' end\n"
        "  return type(os.time()) == 'number' and loadstring('return 2')() == 2, 'libraries'\n"
        "end\n");
    EXPECT_TRUE(CAchievementMgr::CreateInstance());
    EXPECT_EQ(boxes.Count(), 0u) << (boxes.Count() ? boxes.Boxes()[0].text : "");
}

TEST_F(AchievementMgrTest, QueriesReadTheTablesWithoutAddingToThem) {
    // Ids 5 and 6 go to main tab 1, sub tab 2, and id 7 to main tab 1, sub tab 5. Id 5 has an item
    // reward of 0, id 6 has a buff, and id 7 has no reward at all.
    Script(
        "function main()\n"
        "  InsertAchieveInfo(5, 'Five', 'first steps', 'd', 10)\n"
        "  InsertAchieveInfo(6, 'Six', 'second steps', 'd', 20)\n"
        "  InsertAchieveInfo(7, 'Seven', '', '', 30)\n"
        "  InsertAchieveRewardItem(5, 0)\n"
        "  InsertAchieveRewardBuff(6, 3)\n"
        "  InsertAchieveUIType(6, 1, 'six')\n"
        "  SetAchieveIDByTab(5, 1, 2)\n"
        "  SetAchieveIDByTab(6, 1, 2)\n"
        "  SetAchieveIDByTab(7, 1, 5)\n"
        "  return true, 'good'\n"
        "end\n");
    // Creating the client data also creates the achievement manager, so the script must already be
    // on disk.
    ASSERT_TRUE(CClientData::CreateInstance());
    ASSERT_NE(InstanceCAchievementMgr(), nullptr);
    CAchievementMgr& manager = *InstanceCAchievementMgr();
    ACHIEVEMENT_RECORD done;
    done.completed = 1;
    InstanceCClientData()->UpdateAchievement(6, done);
    InstanceCClientData()->UpdateAchievement(7, done);

    EXPECT_EQ(manager.GetIconName(6), "six");
    EXPECT_EQ(manager.GetIconName(5), "");
    EXPECT_EQ(manager.GetSummary(5), "first steps");
    EXPECT_EQ(manager.GetSummary(99), "");
    EXPECT_EQ(manager.GetScore(7), 30);
    EXPECT_EQ(manager.GetScore(99), -1);
    EXPECT_FALSE(manager.HasReward(5)) << "rewards of 0 and -1";
    EXPECT_TRUE(manager.HasReward(6));
    EXPECT_FALSE(manager.HasReward(99));

    struct Count {
        int32_t mainTab, subTab, all, completed;
    };
    // Main tab 0 stands for all achievements and ignores the sub tab, so {0, 7} still counts 3.
    // Sub tab -1 takes in the whole main tab. Ids 6 and 7 are completed, which gives 1 of 2 in tab
    // 1/2 and 2 of 3 in main tab 1.
    const Count counts[] = {{1, 2, 2, 1}, {1, -1, 3, 2}, {2, -1, 0, 0}, {0, 7, 3, 2}, {1, 9, 0, 0}};
    for (const Count& c : counts) {
        EXPECT_EQ(manager.CountAchievements(c.mainTab, c.subTab), c.all) << c.mainTab << "/" << c.subTab;
        EXPECT_EQ(manager.CountCompleted(c.mainTab, c.subTab), c.completed) << c.mainTab << "/" << c.subTab;
    }
    EXPECT_EQ(manager.GetTabIds(20), std::vector<int32_t>{}) << "the list reading made is empty";

    // Id 5 filed under a second sub tab, after an id without a record.
    InstanceCAchievementMgr()->AddIdToTab(8, 1, 3);
    InstanceCAchievementMgr()->AddIdToTab(5, 1, 3);
    int32_t mainTab = -9, subTab = -9;
    ASSERT_TRUE(manager.FindTab(5, mainTab, subTab));
    EXPECT_EQ(mainTab, 1);
    // Id 5 is now in sub tabs 2 and 3, and the search answers with the first.
    EXPECT_EQ(subTab, 2);
    EXPECT_FALSE(manager.FindTab(99, mainTab, subTab));
    EXPECT_EQ(mainTab, 1);
    std::map<int32_t, AchievementInfo> tab;
    // The walk stops at the repeated id. It takes 5 and 6 from sub tab 2, then 8 from sub tab 3,
    // and meets 5 again before it reaches id 7 in sub tab 5. That leaves three entries in the map.
    EXPECT_FALSE(manager.GetAchievementsByTab(tab, 1, -1)) << "id 5 twice";
    EXPECT_EQ(tab.size(), 3u);
    ASSERT_EQ(tab.count(8), 1u);
    EXPECT_EQ(tab[8].title, "");
    EXPECT_EQ(tab[8].rewardTitle, -1);
    // The empty record stays: the summary page counts it and it is found by id.
    EXPECT_EQ(manager.CountAchievements(0, -1), 4);
    AchievementInfo added;
    ASSERT_TRUE(manager.GetAchievementInfo(8, added));
    EXPECT_EQ(added.rewardItem, -1);
    EXPECT_TRUE(added.resources.empty());
    // The map still held three entries, so a size of 1 shows that it is emptied before it is
    // filled.
    EXPECT_TRUE(manager.GetAchievementsByTab(tab, 1, 5));
    EXPECT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[7].title, "Seven");
    // The fixture's TearDown destroys just the achievement manager, so the client data has to go
    // here.
    CClientData::DestroyInstance();
}
