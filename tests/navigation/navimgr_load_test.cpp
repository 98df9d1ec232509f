// Building the navigation graph from the navigation scripts' tables.
#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <string>

#include "base/luabridge.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/messagebox.h"
#include "support/navidata.h"

namespace {

using testsupport::NaviData;

// Runs generated Lua tables in the bridge's state, lets the navigation manager load them and
// checks the resulting graph through its lookups. ThreeMaps supplies data in which good rows stand
// beside rows naming unknown maps or links, and later tests append Lua that wraps or removes its
// query functions, so that single rows fail or a table never ends. The bridge has to be
// initialised before a script runs. The manager is a shared instance and is destroyed after each
// test, so no graph carries over to the next. Error boxes are caught by the recorder instead of
// being shown.
class NaviLoadTest : public ::testing::Test {
protected:
    void SetUp() override { lua_.Init(); }
    void TearDown() override { DestroyCNaviMgr(); }

    // Runs the script in the bridge's state, then the loader.
    CNaviMgr& Load(const std::string& script) {
        // The fatal assertions cannot be used in a function that returns a value, so this one goes
        // on after a failure. A failed script leaves its error text on top of the Lua stack, and
        // the message shows it.
        EXPECT_EQ(luaL_dostring(lua_.GetState(), script.c_str()), 0) << lua_tostring(lua_.GetState(), -1);
        CNaviMgr& navi = InstanceCNaviMgr();
        // Expected to be true also in the tests with failing tables: a broken row is reported in a
        // message box, not through the result.
        EXPECT_TRUE(navi.LoadLuaData(lua_));
        return navi;
    }
    static NaviData ThreeMaps() {
        NaviData data;
        data.maps = {{"zozevedo", "Zozevedo"}, {"harbour", "Old Harbour"}, {"cave", "Deep Cave", 5002, 40, 40}};
        // The row with the unknown map stands in the middle, so a loader that stopped there would
        // lose the Miner.
        data.npcs = {{"harbour", 11, 101, 0, "Ferryman", "Ferryman", 20, 30},
                     {"nowhere", 12, 101, 0, "Lost", "Lost", 1, 1},
                     {"cave", 13, 101, 0, "Miner", "Miner", 5, 6}};
        data.mobs = {{"cave", 21, 300, (3 << 16) | 1002, "Bat", "bat", 15, 0x0A0201}};
        // The number after the map's name is the link's id, which FindLink takes and the blocks
        // below refer to. Link 4 leads to an unknown map and must not be made.
        data.links = {{"zozevedo", 1, 200, 0, "east gate", "", 99, 50, "harbour", 1, 50},
                      {"harbour", 2, 200, 0, "west gate", "", 0, 50, "zozevedo", 98, 50},
                      {"harbour", 3, 201, 0, "cave mouth", "", 50, 0, "cave", 20, 39},
                      {"harbour", 4, 200, 0, "to nowhere", "", 50, 99, "nowhere", 1, 1}};
        // No NPC stands at 1, 1, so the second row has nothing to apply to.
        data.picks = {{"harbour", 20, 30, {1, 0, 2, 3, 4, 5, 6, 7, 8}}, {"harbour", 1, 1, {9}}};
        // For link 1, "P" names a link on its own map, here itself at distance 7, and "E" one on
        // the map it leads to, harbour's link 3 at 120. "X" adds nothing, and "NULL" ends the list
        // before the last entry.
        data.linkBlocks = {{"zozevedo", {{1, {{"P", 1, 7}, {"X", 2, 8}, {"E", 3, 120}, {"NULL", 0, 0}, {"E", 2, 1}}}}},
                           {"nowhere", {{9, {}}}},
                           {"harbour", {{3, {{"E", 99, 1}}}, {77, {}}}}};
        // An entry with an empty map name refers to a scroll by its id, here 501 at distance 40.
        data.npcBlocks = {{"cave", {{13, {{"harbour", 3, 25}, {"", 501, 40}}}}}};
        // The first scroll's pass names link 99, which the cave does not have, so the scroll is
        // kept without passes.
        data.scrolls = {{"Fire Scroll", 501, 7, "cave", 20, 20, {{99, 1}}},
                        {"Lost Scroll", 502, 8, "nowhere", 1, 1, {}},
                        {"NULL", 0, 0, "NULL", 0, 0, {}},
                        {"After End", 503, 9, "cave", 1, 1, {}}};
        return data;
    }

    CLuaBridge lua_;
    platform::RecordingMessageBoxes boxes_;
};

TEST_F(NaviLoadTest, TablesBuildTheGraph) {
    CNaviMgr& navi = Load(ThreeMaps().Script());
    ASSERT_EQ(navi.GetMapCount(), 3u);
    // A map's index must equal its place in the list.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(navi.m_maps[static_cast<size_t>(i)]->GetIndex(), i);
    CNavi_Map* zozevedo = navi.FindMap("zozevedo");
    CNavi_Map* harbour = navi.FindMap("harbour");
    CNavi_Map* cave = navi.FindMap("cave");
    ASSERT_TRUE(zozevedo && harbour && cave);
    EXPECT_EQ(cave->GetCode(), 5002);
    EXPECT_STREQ(harbour->GetDisplayName(), "Old Harbour");
    EXPECT_EQ(navi.m_currentMapNode, zozevedo) << "the start map";

    // The NPC of an unknown map is skipped, the next still read.
    EXPECT_EQ(harbour->Npcs().size(), 1u);
    ASSERT_EQ(cave->Npcs().size(), 1u);
    EXPECT_EQ(cave->FindNpc(13, true)->GetName(), std::string("Miner"));
    const CNavi_Object* bat = cave->FindMob(21, true);
    ASSERT_NE(bat, nullptr);
    // The packed id (3 << 16) | 1002 comes apart into 1002 in the low half and 3 in the high half.
    EXPECT_EQ(bat->GetSubId(), 1002u);
    EXPECT_EQ(bat->GetSubIdHigh(), 3u);
    // A link into an unknown map makes none.
    EXPECT_EQ(harbour->GetLinkCount(), 2u);
    const CNavi_Object* ferryman = harbour->FindNpcAt(20, 30);
    // First and last of the nine values are checked, so a row read one place off shows up.
    EXPECT_EQ(ferryman->m_pickValues[0], 1);
    EXPECT_EQ(ferryman->m_pickValues[8], 8);

    // "P", "X", "E", "NULL": one distance, one pass; what follows the end is not read.
    const CNavi_Link* east = zozevedo->FindLink(1, true);
    ASSERT_EQ(east->GetDistanceCount(), 1u);
    EXPECT_EQ(east->Distances()[0].object, east);
    EXPECT_EQ(east->Distances()[0].distance, 7);
    ASSERT_EQ(east->Passes().size(), 1u);
    EXPECT_EQ(east->Passes()[0].object, harbour->FindLink(3, true));
    EXPECT_EQ(east->Passes()[0].distance, 120);
    EXPECT_TRUE(harbour->FindLink(3, true)->Passes().empty()) << "a pass to an unknown link";

    // An NPC distance naming no map names a scroll.
    const CNavi_Object* miner = cave->FindNpc(13, true);
    ASSERT_EQ(miner->GetDistanceCount(), 2u);
    EXPECT_EQ(miner->Distances()[0].object, harbour->FindLink(3, true));
    EXPECT_EQ(miner->Distances()[1].object, navi.FindScrollLink(501, true));
    EXPECT_EQ(miner->Distances()[1].distance, 40);

    // Scrolls: one into an unknown map is skipped; "NULL"/"NULL" ends the table.
    ASSERT_EQ(navi.m_scrollLinks.size(), 1u);
    // With false the number is a position in the list, with true, as above, an id. A position of
    // -1 gives null.
    const CNavi_Link* scroll = navi.FindScrollLink(0, false);
    EXPECT_EQ(scroll->GetType(), 400);
    EXPECT_EQ(scroll->GetDestMap(), cave);
    // A scroll has a destination but belongs to no map, so code that walks from a link to its own
    // map must expect null here.
    EXPECT_EQ(scroll->CNavi_Object::GetMap(), nullptr);
    EXPECT_TRUE(scroll->Passes().empty());
    EXPECT_EQ(navi.FindScrollLink(-1, false), nullptr);
    // Rows that name unknown maps or links are dropped without an error box; boxes are for tables
    // that fail to answer.
    EXPECT_TRUE(boxes_.Boxes().empty());

    // A second load replaces the first.
    EXPECT_TRUE(navi.LoadLuaData(lua_));
    EXPECT_EQ(navi.GetMapCount(), 3u);
    EXPECT_EQ(navi.FindMap("harbour")->GetLinkCount(), 2u);
    EXPECT_EQ(navi.m_scrollLinks.size(), 1u);
}

TEST_F(NaviLoadTest, WithoutTheStartMapTheCurrentNodeIsLookedUpLater) {
    NaviData data;
    data.maps = {{"harbour", "Old Harbour"}};
    CNaviMgr& navi = Load(data.Script());
    // A missing start map does not fail the load. The node stays null, so its users cannot take it
    // as set after loading.
    EXPECT_EQ(navi.m_currentMapNode, nullptr);
}

TEST_F(NaviLoadTest, AFailingTableIsReportedAndKeepsItsRows) {
    NaviData data = ThreeMaps();
    std::string script = data.Script();
    // The map table fails on its third row; the monster function is missing.
    script += "local maps = queryNavi_MapInfo\n"
              "function queryNavi_MapInfo(i) if i == 3 then error('broken row') end return maps(i) end\n"
              "queryNavi_MobInfo = nil\n";
    CNaviMgr& navi = Load(script);
    // The two maps read before the error stay, and the cave in the failing third row is absent.
    EXPECT_EQ(navi.GetMapCount(), 2u);
    EXPECT_EQ(navi.FindMap("harbour")->Npcs().size(), 1u) << "the tables after it are read";
    bool mapBox = false, mobBox = false;
    // The boxes may come in any order and among others. Each text ends in the number of the row
    // that failed: 3 for the maps, and 1 for the monsters, whose missing function fails on its
    // first call.
    for (const auto& box : boxes_.Boxes()) {
        if (box.caption == "Error" && box.text == "Map \xb7\xe7\xbe\xc6 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 3") mapBox = true;
        if (box.caption == "Error" &&
            box.text == "\xb8\xf3\xbd\xba\xc5\xcd \xb7\xe7\xbe\xc6 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 1")
            mobBox = true;
    }
    EXPECT_TRUE(mapBox);
    EXPECT_TRUE(mobBox);
}

TEST_F(NaviLoadTest, AFailingPassEntryIsSkippedAndTheLaterOnesKept) {
    NaviData data = ThreeMaps();
    // Gives the cave a link for the scroll's second pass entry, 5 at distance 30, to point at. The
    // shared data has none there.
    data.links.push_back({"cave", 5, 200, 0, "cave exit", "", 20, 39, "harbour", 50, 1});
    std::string script = data.Script();
    // Every pass table fails on its first entry and then answers its rows.
    script += "local pass, npcPass = queryNavi_Distance_Pass, queryNavi_NpcDistance_Pass\n"
              "function queryNavi_Distance_Pass(b, c, p) if p == 1 then error('x') end return pass(b, c, p - 1) end\n"
              "function queryNavi_NpcDistance_Pass(b, c, p)\n"
              "  if p == 1 then error('x') end return npcPass(b, c, p - 1)\n"
              "end\n"
              "function queryNavi_Scroll_Pass(w, p)\n"
              "  if p == 1 then error('x') end if p == 2 then return 5, 30 end return 0, 0\n"
              "end\n";
    CNaviMgr& navi = Load(script);
    const CNavi_Link* east = navi.FindMap("zozevedo")->FindLink(1, true);
    // The wrapper moves each entry one place back, so the pass of 120 is now the fourth answer
    // instead of the third. Reading must go on after the error and still stop at "NULL".
    ASSERT_EQ(east->Passes().size(), 1u);
    EXPECT_EQ(east->Passes()[0].distance, 120);
    EXPECT_EQ(navi.FindMap("cave")->FindNpc(13, true)->GetDistanceCount(), 2u);
    const CNavi_Link* scroll = navi.FindScrollLink(0, false);
    ASSERT_EQ(scroll->Passes().size(), 1u);
    // The first entry of the scroll's table raised an error, so this pass comes from the second.
    EXPECT_EQ(scroll->Passes()[0].object, navi.FindMap("cave")->FindLink(5, true));
}

TEST_F(NaviLoadTest, ABlockOfMoreThanAThousandEntriesIsReadToItsLast) {
    // The shared data holds three link blocks, so the number 4 used by the script is free for one
    // more.
    NaviData data = ThreeMaps();
    std::string script = data.Script();
    // Block 4 names 1200 entries; only the last is a link, with one distance on its map.
    script += "local map, link, pass = queryNavi_Distance_Map, queryNavi_Distance_Link, queryNavi_Distance_Pass\n"
              "function queryNavi_Distance_Map(b) if b == 4 then return 'harbour', 1200 end return map(b) end\n"
              "function queryNavi_Distance_Link(b, c)\n"
              "  if b == 4 then if c == 1200 then return 2 end return -1 end return link(b, c)\n"
              "end\n"
              "function queryNavi_Distance_Pass(b, c, p)\n"
              "  if b == 4 then if p == 1 then return 'P', 3, 77 end return 'NULL', 0, 0 end return pass(b, c, p)\n"
              "end\n";
    CNaviMgr& navi = Load(script);
    const CNavi_Link* west = navi.FindMap("harbour")->FindLink(2, true);
    ASSERT_NE(west, nullptr);
    bool found = false;
    // Entries answering -1 name no link and must be stepped over rather than taken as the end. The
    // distance 77 hangs on entry 1200 alone, so finding it proves the block was read to its end.
    for (const auto& d : west->Distances()) found = found || d.distance == 77;
    EXPECT_TRUE(found) << "entry 1200 of the block";
}

TEST_F(NaviLoadTest, TablesThatNeverEndStopAtABound) {
    NaviData data = ThreeMaps();
    std::string script = data.Script();
    // Pass tables that answer neither their end marker nor an error, and a
    // block that claims a billion links.
    script += "local map, link = queryNavi_Distance_Map, queryNavi_Distance_Link\n"
              "function queryNavi_Distance_Map(b) if b == 4 then return 'harbour', 1000000000 end return map(b) end\n"
              "function queryNavi_Distance_Link(b, c) if b == 4 then return 2 end return link(b, c) end\n"
              "function queryNavi_Distance_Pass(b, c, p)\n"
              "  if b == 4 then if p == 1 then return 'P', 2, c end return 'NULL', 0, 0 end\n"
              "  return 'X', 0, 0\n"
              "end\n"
              "function queryNavi_NpcDistance_Pass(b, c, p) return 'harbour', 3, 1 end\n"
              "function queryNavi_Scroll_Pass(w, p) return 99, 1 end\n";
    CNaviMgr& navi = Load(script);
    const CNavi_Object* miner = navi.FindMap("cave")->FindNpc(13, true);
    // The limits are loose on purpose of the check: reading must go well past 100 entries and
    // still end below 100000, while the exact bound is left to the loader.
    EXPECT_GT(miner->GetDistanceCount(), 100u);
    EXPECT_LT(miner->GetDistanceCount(), 100000u);
    const CNavi_Link* west = navi.FindMap("harbour")->FindLink(2, true);
    // Each entry of the huge block answers link 2 with one distance, so the number of distances
    // shows how many entries were read.
    EXPECT_GT(west->GetDistanceCount(), 100u);
    EXPECT_LT(west->GetDistanceCount(), 100000u);
    // The scroll itself is kept, although its pass table never gives an end marker.
    EXPECT_EQ(navi.m_scrollLinks.size(), 1u);
}

}  // namespace
