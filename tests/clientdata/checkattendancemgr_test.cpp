/*
 * Runs attendance scripts through the manager and checks the event dates and daily rewards it
 * keeps, along with the text it answers for each refused row. The first test calls the script
 * functions on a manager of its own. The second goes through CreateInstance, where a script that
 * returns false leaves no instance and shows its text in a box.
 */
#include "clientdata/checkattendancemgr.h"

#include "scriptmgr_fixture.h"

using AttendanceTest = ScriptMgrTest;

TEST_P(AttendanceTest, RowsAndTheirChecks) {
    CCheckAttendanceMgr mgr;
    std::string box;
    ASSERT_TRUE(Run(mgr,
                    "function main()\n"
                    "  InsertCheckAttendanceConfig(20240101, 20240131)\n"
                    "  InsertCheckAttendanceConfig('20250301', 20250331.7)\n"  // the later dates win
                    "  InsertCheckAttendanceReward(1, '501', 2)\n"
                    "  InsertCheckAttendanceReward(2, 501, 2)\n"
                    "  local ok, text = InsertCheckAttendanceReward(1, 607, 5)\n"
                    "  if ok then return false, 'duplicate day taken' end\n"
                    "  return true, 'good'\n"
                    "end\n",
                    &box))
        << box;
    // A later config call replaces both dates. Numeric text is accepted as a number, and a
    // fraction is cut off, so 20250331.7 becomes 20250331.
    EXPECT_EQ(mgr.m_startDate, 20250301);
    EXPECT_EQ(mgr.m_endDate, 20250331);
    // The third insert repeats day 1 and is refused without touching the first row, so two rewards
    // remain and day 1 still gives item 501.
    EXPECT_EQ(mgr.m_rewards.size(), 2u);
    EXPECT_EQ(mgr.GetReward(1), std::make_pair(501, 2));  // text and number ids are the same
    EXPECT_EQ(mgr.GetReward(2), std::make_pair(501, 2));
    EXPECT_EQ(mgr.GetReward(3), std::make_pair(0, 0));

    // Each call must fail with its own message. Text that is no number, such as 'apple', becomes
    // item id 0 and is refused for that. The duplicate case wraps two inserts in one function,
    // because the first has to succeed before the second can clash with it.
    ExpectAnswers<CCheckAttendanceMgr>({
        {"InsertCheckAttendanceConfig('x', 1)", "false [InsertCheckAttendanceConfig] argument 1st is must number"},
        {"InsertCheckAttendanceConfig(1, 'x')", "false [InsertCheckAttendanceConfig] argument 2nd is must number"},
        {"InsertCheckAttendanceReward({}, '1', 1)", "false [InsertCheckAttendanceReward] argument 1st is must number"},
        {"InsertCheckAttendanceReward(1, {}, 1)", "false [InsertCheckAttendanceReward] argument 2nd is must string"},
        {"InsertCheckAttendanceReward(1, 1, 'z')", "false [InsertCheckAttendanceReward] argument 3rd is must number"},
        {"InsertCheckAttendanceReward(1, 'apple', 1)", "false [InsertCheckAttendanceReward] Check ItemID : 0"},
        {"InsertCheckAttendanceReward(1, 700, 0)", "false [InsertCheckAttendanceReward] Check ItemCnt : [700] 0"},
        {"(function() InsertCheckAttendanceReward(1, 701, 1) return InsertCheckAttendanceReward(1, '702', 3) end)()",
         "false [InsertCheckAttendanceReward] Check RewardInfo : 1 [702] 3"},
        {"InsertCheckAttendanceReward(4, 703, 1)", "true good"},
    });
}

TEST_P(AttendanceTest, RefusedScriptDropsTheInstance) {
    // The count of 0 is refused, and main passes that answer on as its own result, which makes the
    // creation fail.
    WriteScript<CCheckAttendanceMgr>("function main() return InsertCheckAttendanceReward(1, 501, 0) end");
    EXPECT_FALSE(CCheckAttendanceMgr::CreateInstance());
    EXPECT_EQ(CCheckAttendanceMgr::GetInstance(), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "error : [InsertCheckAttendanceReward] Check ItemCnt : [501] 0");

    WriteScript<CCheckAttendanceMgr>("function main() InsertCheckAttendanceReward(1, 501, 1) return true, '' end");
    ASSERT_TRUE(CCheckAttendanceMgr::CreateInstance());
    EXPECT_EQ(CCheckAttendanceMgr::GetInstance()->GetReward(1).first, 501);
    // Creating again while an instance exists fails, so the instance must be destroyed before the
    // next run of this test.
    EXPECT_FALSE(CCheckAttendanceMgr::CreateInstance());
    CCheckAttendanceMgr::DestroyInstance();
}

INSTANTIATE_TEST_SUITE_P(TextAndCompiled, AttendanceTest, ::testing::Bool());
