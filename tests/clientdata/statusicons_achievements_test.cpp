// Status icon images (script first, then the client's table) and the
// achievement records, traced lines and titles.
#include <gtest/gtest.h>

#include "clientwindows_fixture.h"
#include "contents/achievement/achievementmgr.h"
#include "tables_fixture.h"

namespace {

using StatusIconTest = TablesTest;

// Turns a null name into a visible text, so that one comparison covers both outcomes and a failure
// prints something readable.
const char* Icon(CClientData& data, int32_t status, int32_t group) {
    const char* name = data.GetEFSTImgFileName(status, group);
    return name ? name : "<null>";
}

}  // namespace

TEST_F(StatusIconTest, ScriptFirstThenTheBuiltInPairs) {
    data->m_playerJob = 4001;
    // Status 762 has an image for group 0 only; groups 1 to 5 have none.
    EXPECT_STREQ(Icon(*data, 762, 0), "effect\\SWORDCLAN.TGA");
    for (int32_t group = 1; group <= 5; ++group) EXPECT_STREQ(Icon(*data, 762, group), "<null>");
    EXPECT_STREQ(Icon(*data, 17, 4), "effect\\\xbe\xc6\xbd\xba\xc6\xe4\xb8\xa3\xbd\xc3\xbf\xc0.tga");  // 아스페르시오
    EXPECT_STREQ(Icon(*data, 230, 2), "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga");                 // 글로리아
    // The same pair, status 17 with group 4, answers differently by the player's job: one image
    // for 4001, another for 4047.
    data->m_playerJob = 4047;
    EXPECT_STREQ(Icon(*data, 17, 4), "effect\\i_p_SAINT.tga");
    EXPECT_STREQ(Icon(*data, 9999, 2), "<null>");
    // A listed pair without a telling name: the deployment table's name, else a name of its own.
    Data("statusIconTable.txt", "1#8#effect\\hide.tga#");
    // The row gives the group first, then the status, then the file name, while the lookup takes
    // the status before the group.
    EXPECT_STREQ(Icon(*data, 8, 1), "effect\\hide.tga");
    EXPECT_STRNE(Icon(*data, 13, 1), "<null>");

    // The backslash is escaped twice, once for C++ and once for Lua: four here are two in the
    // script and one in the name it returns.
    Scripts("function GetEFSTImgFileName(s, g) if s == 17 and g == 0 then return 'effect\\\\scripted.tga' end "
            "return '' end");
    // The script answers for this pair, so its name is used ahead of the client's own.
    EXPECT_STREQ(Icon(*data, 17, 0), "effect\\scripted.tga");
    EXPECT_STREQ(Icon(*data, 17, 7), "<null>");
}

namespace {

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The achievement manager stays only when its script runs; the
        // script defines the achievements through the manager's functions.
        dir.Write("system/Achievement_list.lub",
                  "function main()\n"
                  "  InsertAchieveInfo(1, 'Hunter', '', '', 10)\n"
                  "  InsertAchieveUIType(1, 1, 'hunter')\n"
                  "  InsertAchieveResource(1, 'Collect', 10, 0)\n"
                  "  InsertAchieveResource(1, string.rep('w', 40), 5, 0)\n"
                  "  InsertAchieveRewardTitle(1, 900)\n"
                  "  for id = 2, 4 do\n"
                  "    InsertAchieveInfo(id, 'Walker', '', '', 0)\n"
                  "    InsertAchieveResource(id, string.rep('a', 40), 0, 0)\n"
                  "    InsertAchieveResource(id, string.rep('b', 41), 0, 0)\n"
                  "  end\n"
                  "  return true, 'good'\n"
                  "end\n");
        // Creating the client data also sets up the achievement manager, so the script file above
        // must be in place first. Otherwise the manager would be missing and the check below would
        // stop the test.
        ASSERT_TRUE(CClientData::CreateInstance());
        data = InstanceCClientData();
        manager = InstanceCAchievementMgr();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { CClientData::DestroyInstance(); }

    TempDir dir;
    // Built from dir, so it must be declared after it. Members go in reverse order, which ends cwd
    // before the folder it points to.
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    RecordingClientWindows windows;
    CClientData* data = nullptr;
    CAchievementMgr* manager = nullptr;
};

// Progress values not given are zero. For an unfinished achievement the caller sets completed back
// to 0 afterwards.
ACHIEVEMENT_RECORD Completed(int32_t time, std::array<int32_t, 8> progress = {}) {
    ACHIEVEMENT_RECORD r;
    r.completed = 1;
    r.completionTime = time;
    r.progress = progress;
    return r;
}

}  // namespace

TEST_F(AchievementTest, TracedLinesAndTheLimitOfThree) {
    data->UpdateAchievement(1, Completed(100, {3, 5}));
    // Opened beforehand so that its closing at the end can be seen.
    windows.Open(271);
    EXPECT_TRUE(data->ToggleAchievementTrace(1));
    ASSERT_EQ(data->m_tracedAchievements.size(), 1u);
    // This reference and the one named below are used only until the next toggle, as a change to
    // the list may invalidate them.
    const auto& lines = data->m_tracedAchievements[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (CTracedAchievementLine{"- Collect (3/10)", 0}));
    // The count is part of the length limit: 35 letters and the five characters of "(5/5)" make
    // 40. The name has 40 letters, so it is cut and gets dots.
    EXPECT_EQ(lines[1].text, "- " + std::string(35, 'w') + "...(5/5)");
    EXPECT_TRUE(lines[1].done);

    EXPECT_TRUE(data->ToggleAchievementTrace(2));  // unknown to the records: made with kind 1
    EXPECT_EQ(data->GetAchievementData(2).kind, 1);
    const auto& named = data->m_tracedAchievements[1].lines;
    // A target of 0 shows no count, which leaves all 40 characters to the name: 40 letters fit
    // whole, 41 are cut to 40 plus dots.
    EXPECT_EQ(named[0].text, "- " + std::string(40, 'a'));
    EXPECT_EQ(named[1].text, "- " + std::string(40, 'b') + "...");
    EXPECT_TRUE(data->ToggleAchievementTrace(3));
    EXPECT_FALSE(data->ToggleAchievementTrace(4));  // a fourth: message 2680
    ASSERT_EQ(windows.chat.size(), 1u);
    EXPECT_EQ(windows.chat[0].colour, 0x64FFFFu);
    EXPECT_EQ(data->m_tracedAchievements.size(), 3u);

    // The refresh builds the lines anew from the updated record. With 10 of 10 the first line,
    // open at 3 of 10, is now done.
    data->UpdateAchievement(1, Completed(100, {10, 5}));
    data->RefreshAchievementTrace(1);
    EXPECT_TRUE(data->m_tracedAchievements[0].lines[0].done);

    // Returns true although this switches the trace off, because others are still traced. False
    // comes back for the refused fourth and for the last one taken off.
    EXPECT_TRUE(data->ToggleAchievementTrace(2));
    EXPECT_TRUE(data->ToggleAchievementTrace(3));
    EXPECT_NE(windows.GetWindow(271), nullptr);
    EXPECT_FALSE(data->ToggleAchievementTrace(1));  // the last one off closes window 271
    EXPECT_EQ(windows.GetWindow(271), nullptr);
    EXPECT_FALSE(data->HasTracedAchievements());
}

TEST_F(AchievementTest, RecentCompletionsAndTitles) {
    data->UpdateAchievement(5, Completed(300));
    data->UpdateAchievement(3, Completed(300));
    data->UpdateAchievement(4, Completed(200));
    // Has the latest time of all, but is not completed and so must not appear among the recent
    // ones.
    ACHIEVEMENT_RECORD open = Completed(900);
    open.completed = 0;
    data->UpdateAchievement(6, open);
    int32_t first = 0, second = 0;
    // The second place is the first argument and the first place the second; swapping them would
    // still compile.
    data->GetRecentAchievements(second, first);
    EXPECT_EQ(first, 3);  // same second: the lower id keeps the first place
    EXPECT_EQ(second, 5);

    windows.Open(10);
    // Returns the title the script gives as the reward, or -1 when nothing is added.
    EXPECT_EQ(data->AddAchievementTitle(1), 900);
    EXPECT_EQ(data->AddAchievementTitle(1), -1);   // owned already
    EXPECT_EQ(data->AddAchievementTitle(77), -1);  // unknown achievement
    // Window 10 hears of the one title that was added; the two refused calls send it nothing.
    EXPECT_EQ(windows.messages, (std::vector<RecordedWindowMsg>{{10, 60, 0}}));
    data->AddNewTitle(900);
    data->AddNewTitle(900);
    // A title already in the list of new ones is not entered twice.
    EXPECT_EQ(data->m_newTitles, std::vector<int32_t>{900});

    uint16_t y = 0, m = 0, d = 0;
    CClientData::GetDateOfTime(-5, y, m, d);
    uint16_t y0 = 0, m0 = 0, d0 = 0;
    CClientData::GetDateOfTime(0, y0, m0, d0);
    // A negative time counts as 0. Comparing two conversions instead of a fixed date keeps the
    // check independent of the time zone.
    EXPECT_EQ(std::tie(y, m, d), std::tie(y0, m0, d0));
}
