/*
 * Runs small Lua scripts that fill the private airplane manager's start maps, end maps and needed
 * items, then reads them back through its queries. The Bool parameter runs each test twice.
 */
#include "clientdata/privateairplanemgr.h"

#include "scriptmgr_fixture.h"

using PrivateAirplaneTest = ScriptMgrTest;

TEST_P(PrivateAirplaneTest, MapsAndItems) {
    CPrivateAirplaneMgr mgr;
    std::string box;
    ASSERT_TRUE(Run(mgr,
                    "function main()\n"
                    "  InsertStartableMap('velmoran')\n"
                    "  InsertStartableMap('velmoran')\n"
                    "  InsertStartableMap(1234)\n"
                    "  InsertEndableMap('Ismarre')\n"
                    "  InsertNeedItem(7000, 'ticket')\n"
                    "  InsertNeedItem(500, 'coin')\n"
                    "  InsertNeedItem('7000', 'ticket')\n"
                    "  return true, 'good'\n"
                    "end\n",
                    &box))
        << box;
    // Three calls leave two maps: the repeated name is kept once, and the number 1234 is taken as
    // text.
    EXPECT_EQ(mgr.m_startableMaps.size(), 2u);
    EXPECT_TRUE(mgr.IsStartableMap("velmoran.gat"));
    EXPECT_TRUE(mgr.IsStartableMap("1234.gat"));
    // Queries need the .gat ending and the exact letter case.
    EXPECT_FALSE(mgr.IsStartableMap("velmoran"));
    EXPECT_FALSE(mgr.IsStartableMap("Velmoran.gat"));
    EXPECT_TRUE(mgr.IsEndableMap("Ismarre.gat"));
    EXPECT_FALSE(mgr.IsEndableMap("velmoran.gat"));
    ASSERT_EQ(mgr.GetNeedItemCount(), 2u);
    // Items come back in ascending order, not in script order, and '7000' merges with 7000. An
    // index outside the list gives 0.
    EXPECT_EQ(mgr.GetNeedItem(0), 500);
    EXPECT_EQ(mgr.GetNeedItem(1), 7000);
    EXPECT_EQ(mgr.GetNeedItem(2), 0);
    EXPECT_EQ(mgr.GetNeedItem(-1), 0);
}

TEST_P(PrivateAirplaneTest, ArgumentChecks) {
    ExpectAnswers<CPrivateAirplaneMgr>({
        {"InsertStartableMap({})", "false [InsertStartableMap] argument 1st is must string"},
        {"InsertEndableMap(nil)", "false [InsertEndableMap] argument 1st is must string"},
        {"InsertNeedItem(1, {})", "false [InsertNeedItem] argument 1st is must string"},
        {"InsertNeedItem('x', 'y')", "true good"},
    });
}

INSTANTIATE_TEST_SUITE_P(TextAndCompiled, PrivateAirplaneTest, ::testing::Bool());
