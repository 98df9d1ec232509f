/*
 * Feeds facility rows from a Lua script into CTownInfoMgr and reads them back by map name and
 * index. A row is stored under the name exactly as the script gives it, while a lookup drops a
 * .gat or .rsw ending from the name it is asked for, so only rows under bare names can be reached.
 */
#include "clientdata/towninfomgr.h"

#include "base/msgstringtable.h"
#include "scriptmgr_fixture.h"

using TownInfoTest = ScriptMgrTest;

TEST_P(TownInfoTest, FacilitiesByBareMapName) {
    CTownInfoMgr mgr;
    std::string box;
    ASSERT_TRUE(Run(mgr,
                    "function main()\n"
                    "  AddTownInfo('velmoran', 'Tool shop', 10, 20, 0)\n"
                    "  AddTownInfo('velmoran', 'Smith', '30', 40.5, '3')\n"
                    "  AddTownInfo('ismarre.gat', 'Inn', 1, 2, 5)\n"
                    "  AddTownInfo('velmoran', 'Nowhere', 1, 2, 10)\n"
                    "  return true, 'good'\n"
                    "end\n",
                    &box))
        << box;
    // Smith's row gives '30' and '3' as strings and 40.5 as a number. They come back as 30, 3 and
    // 40: numeric text is converted and the fraction is lost.
    for (const char* name : {"velmoran", "velmoran.gat", "velmoran.rsw"}) {
        const CTownInfo second = mgr.GetTownInfo(name, 1);
        EXPECT_EQ(second.name, "Smith") << name;
        EXPECT_EQ(second.kind, 3);
        EXPECT_EQ(second.x, 30);
        EXPECT_EQ(second.y, 40);
        EXPECT_EQ(second.icon, std::string(kUIFolder) + "Information\\Smithy.bmp");
    }
    EXPECT_EQ(mgr.GetTownInfo("velmoran", 0).name, "Tool shop");
    // The row without an icon is left out, so the walk ends after two.
    for (const int32_t index : {2, -1}) {
        // An index past the last row and a negative one give the same answer, with -1 for kind and
        // position and an empty icon.
        const CTownInfo none = mgr.GetTownInfo("velmoran", index);
        EXPECT_EQ(none.kind, -1);
        EXPECT_EQ(none.x, -1);
        EXPECT_TRUE(none.icon.empty());
    }
    EXPECT_TRUE(mgr.GetTownInfo("ismarre.gat", 0).icon.empty());  // stored with its ending: never found
    // Map names are compared with their case, so a capital letter is enough to miss the town.
    EXPECT_TRUE(mgr.GetTownInfo("Velmoran", 0).icon.empty());
    EXPECT_EQ(CTownInfoMgr::GetIconPath(9), std::string(kUIFolder) + "minimap\\Quest.bmp");
}

TEST_P(TownInfoTest, ArgumentChecksFromTheLast) {
    // Arguments are checked from the fifth down to the first and the first bad one found ends the
    // call. With five tables the answer therefore names only the fifth, and the map name is
    // reported only when all the others are right.
    ExpectAnswers<CTownInfoMgr>({
        {"AddTownInfo({}, {}, {}, {}, {})", "false 5th argment is must number"},
        {"AddTownInfo({}, {}, {}, {}, 1)", "false 4th argment is must number"},
        {"AddTownInfo({}, {}, 'x', 1, 1)", "false 3th argment is must number"},
        {"AddTownInfo({}, {}, 1, 1, 1)", "false 2nd argment is must string"},
        {"AddTownInfo({}, 'a', 1, 1, 1)", "false 1st argment is must string"},
        {"AddTownInfo('m', 'a', 1, 1, 1)", "true good"},
    });
}

INSTANTIATE_TEST_SUITE_P(TextAndCompiled, TownInfoTest, ::testing::Bool());
