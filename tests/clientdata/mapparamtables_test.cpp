/*
 * Covers the per-map parameter tables from text to use. Parsing turns '#'-separated fields into
 * records of a fixed value count, or into rectangles grouped by number with a bounding rectangle
 * for each filled group. Lookups then go by map name, with instance digits cut from the key, and
 * the rectangles are scaled to the screen below a 17-pixel top margin. Scaling overwrites the
 * stored rectangles, so the world map must do it just once.
 */
#include "clientdata/mapparamtables.h"

#include <gtest/gtest.h>

#include "3dlib/renderer.h"
#include "navigation/worldviewdata.h"
#include "tables_fixture.h"
#include "ui/uiwindowmgr.h"

namespace {

using Values = std::vector<std::string>;

TEST(MapParamTable, RecordsSpanLinesAndAreSortedByName) {
    // The second record's fourth value stands on the next line; text after
    // the last '#' of a line is ignored; an unfinished record is dropped.
    const std::string fog =
        "prt_fild01.rsw#10#200#0xff112233#0.5# trailing\r\n"
        "alb2trea.rsw#1#2#0xff000000#\r\n0.25#\r\n"
        "gef_fild00.rsw#7#8#\r\n";
    // Fog records need four values: "alb2trea.rsw" takes three from its own line and 0.25 from the
    // next, while "gef_fild00.rsw" has two when the text ends and is lost.
    const auto table = ParseMapParamTable(fog, kFogValueCount);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].mapName, "alb2trea.rsw");
    EXPECT_EQ(table[0].values, (Values{"1", "2", "0xff000000", "0.25"}));
    EXPECT_EQ(table[1].mapName, "prt_fild01.rsw");
    EXPECT_EQ(table[1].values, (Values{"10", "200", "0xff112233", "0.5"}));

    const std::string eight = "dunmar.rsw#1#2#3#4#5#6#7#8#\r\n";
    EXPECT_TRUE(ParseMapParamTable(eight, kViewPointValueCount).empty());
    // Cuts the two line-end characters and appends the ninth value, which turns the rejected
    // record above into a complete one.
    const auto nine = ParseMapParamTable(eight.substr(0, eight.size() - 2) + "9#", kViewPointValueCount);
    ASSERT_EQ(nine.size(), 1u);
    EXPECT_EQ(nine[0].values.back(), "9");
    EXPECT_EQ(FindMapParamRecord(nine, "dunmar.rsw"), &nine[0]);
    EXPECT_EQ(FindMapParamRecord(nine, "dunmar"), nullptr);
}

TEST(MapParamTable, MapKeysLoseTheInstanceDigits) {
    // The '@' at index 4 drops the three characters from index 0, leaving "4@tower"; at index 3 or
    // lower, as in the next case, the key stays whole.
    EXPECT_EQ(NormalizeMapKey("1234@tower"), "4@tower");
    EXPECT_EQ(NormalizeMapKey("123@tower"), "123@tower");
    // The last '@' is at index 8, so indexes 4 to 6, "34@", are removed, and the first '@' goes
    // with them.
    EXPECT_EQ(NormalizeMapKey("ab1234@x@y"), "ab12x@y");  // the last '@' counts
    EXPECT_EQ(NormalizeMapKey("valmoore"), "valmoore");
}

MapPosRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r, b, 1}; }

TEST(MapPosTableParse, GroupsBoundsAndBrokenRecords) {
    const std::string file =
        "3@\r\n"
        "2#alpha#10#20#30#40#\r\n"   // first record: group 0 whatever its field
        "2#beta#100#100#200#150#\r\n"
        "2#beta#90#110#210#160# extra\r\n"  // replaces beta; bounds cover both
        "7#lost#1#1#2#2#\r\n"        // no group 7: dropped
        "-1#lost2#1#1#2#2#\r\n";
    MapPosTable table;
    ParseMapPosTable(file, table);
    EXPECT_EQ(table.groupCount, 3);
    ASSERT_EQ(table.groupMaps.size(), 3u);
    EXPECT_EQ(table.groupMaps[0].size(), 1u);
    EXPECT_EQ(table.groupMaps[0].at("alpha"), Rect(10, 20, 30, 40));
    EXPECT_EQ(table.groupMaps[2].size(), 1u);
    EXPECT_EQ(table.groupMaps[2].at("beta"), Rect(90, 110, 210, 160));
    EXPECT_TRUE(table.groupMaps[1].empty());
    EXPECT_EQ(table.groupBounds.size(), 2u);  // the empty group has none
    EXPECT_EQ(table.groupBounds.at(0), Rect(10, 20, 30, 40));
    // Bounds only grow: the top of 100 comes from the replaced rectangle, the other three sides
    // from its successor.
    EXPECT_EQ(table.groupBounds.at(2), Rect(90, 100, 210, 160));
}

TEST(MapPosTableParse, NoCountLineAndHugeCounts) {
    MapPosTable none;
    // Without a leading count line the group count stays -1 and the record has no group to go to.
    ParseMapPosTable("0#alpha#1#2#3#4#\r\n", none);
    EXPECT_EQ(none.groupCount, -1);
    EXPECT_TRUE(none.groupMaps.empty());
    EXPECT_TRUE(none.groupBounds.empty());

    MapPosTable huge;
    ParseMapPosTable("2000000000@\r\n0#alpha#1#2#3#4#\r\n", huge);
    // The count is capped before the groups are made, so a huge number in the file can't force a
    // huge allocation; a negative one, below, becomes 0.
    EXPECT_EQ(huge.groupCount, MapPosTable::kMaxGroups);
    EXPECT_EQ(huge.groupMaps[0].size(), 1u);

    MapPosTable negative;
    ParseMapPosTable("-5@\r\n0#alpha#1#2#3#4#\r\n", negative);
    EXPECT_EQ(negative.groupCount, 0);
    EXPECT_TRUE(negative.groupBounds.empty());
}

TEST(MapPosTableScale, TopMarginAndTruncation) {
    MapPosTable table;
    table.groupMaps.resize(1);
    table.groupMaps[0]["a"] = Rect(-3, -3, 1279, 1000);
    table.groupBounds[0] = Rect(0, 0, 17, 17);
    ScaleMapPosRects(table, 1280, 1041);
    // At this size the factor is 1 on both axes, as 1041 - 17 = 1024. Half a pixel is added before
    // truncating toward zero and the margin comes last: -3 gives -2.5, then -2, and the top
    // becomes -2 + 17 = 15.
    EXPECT_EQ(table.groupMaps[0]["a"], Rect(-2, 15, 1279, 1017));
    EXPECT_EQ(table.groupBounds[0], Rect(0, 17, 17, 34));

    ScaleMapPosRects(table, 640, 529);  // half the width, half the map height
    // Works on the already scaled 0, 17, 17, 34: the top is 17 * 0.5 + 0.5 = 9, plus 17 is 26, and
    // the right side is 9. A repeated call therefore compounds.
    EXPECT_EQ(table.groupBounds[0], Rect(0, 26, 9, 34));
}

class MapTablesTest : public TablesTest {};

TEST_F(MapTablesTest, LoadersReadTheirFilesAndLookupsAnswer) {
    Data("fogParameterTable.txt", "prt_fild01.rsw#10#200#0xff112233#0.5#\r\n");
    Data("ViewPointTable.txt", "4@tower.rsw#1#2#3#4#5#6#7#8#9#\r\n");
    Data("mapPosTable.txt", "1@\r\n0#valmoore#0#0#1280#1024#\r\n");
    EXPECT_TRUE(data->LoadFogParameterTable());
    EXPECT_TRUE(data->LoadViewPointTable());
    EXPECT_TRUE(data->LoadMapPosTable());

    int32_t found = -1;
    EXPECT_EQ(data->GetFogParameters("prt_fild01.rsw", found), (Values{"10", "200", "0xff112233", "0.5"}));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(data->GetFogParameters("nowhere.rsw", found), Values(4));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(data->GetViewPoint("1234@tower.rsw", found).size(), 9u);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(data->GetViewPoint("nowhere.rsw", found), Values(9));
    EXPECT_EQ(found, 0);

    // Preparing the world map scales the table to the renderer's screen,
    // once per run.
    class SizedWindows : public UIWindowMgr {
    public:
        // Differs from the renderer's 1280 x 1041 on purpose: scaling by the window manager's size
        // would give a right side of 640.
        SizedWindows() { m_screenWidth = 640, m_screenHeight = 529; }
    };
    SizedWindows windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    CRenderer renderer{nullptr, 0};
    renderer.m_width = 1280;
    renderer.m_height = 1041;
    CRenderer* previousRenderer = g_renderer;
    g_renderer = &renderer;
    DestroyCWorldViewData();
    CWorldViewData& worldView = InstanceCWorldViewData();
    worldView.PrepareDisplay();
    EXPECT_EQ(data->Tables().mapPos.scaled, 1);
    worldView.PrepareDisplay();
    EXPECT_EQ(worldView.m_screenClass, 0);  // 640 wide keeps it
    // Both globals point at locals of this test, so they are put back before those objects go out
    // of scope.
    g_renderer = previousRenderer;
    UIWindowMgr::ReplaceInstance(previous);
    DestroyCWorldViewData();
    // A second scaling would have added the margin again and moved the top from 17 to 34.
    EXPECT_EQ(data->Tables().mapPos.groupMaps[0].at("valmoore"), Rect(0, 17, 1280, 1041));

    // Missing files: empty tables.
    platform::ClearPathCache();
    std::filesystem::remove_all(dir.Path() / "data");
    platform::ClearPathCache();
    // The table still holds the record loaded earlier, so the empty result shows that a failed
    // load also clears old data.
    EXPECT_FALSE(data->LoadFogParameterTable());
    EXPECT_TRUE(data->Tables().fog.empty());
    EXPECT_FALSE(data->LoadMapPosTable());
    EXPECT_TRUE(data->Tables().mapPos.groupMaps.empty());
}

}  // namespace
