// The world map's data: the screen class from the screen width and the one
// scaling per run; the worlds, fields and maps read from their tables, the
// styles, the strict hit tests and the route and search marks.
#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "navigation/worldviewdata.h"
#include "platform/messagebox.h"
#include "ui/uiwindowmgr.h"

namespace {

// Stands in for the window manager so that a test can pick the screen width. It writes the
// inherited members directly, and the height is 768 for each width, so the width alone tells the
// cases apart.
class ScreenOfWidth : public UIWindowMgr {
public:
    explicit ScreenOfWidth(int32_t width) { m_screenWidth = width, m_screenHeight = 768; }
};

}  // namespace

TEST(WorldViewDataTest, ScreenClassFollowsTheScreenWidth) {
    // Pairs on both sides of a step: 640 is still class 0 and 641 is already class 1, so a class
    // includes its upper width.
    const std::pair<int32_t, int32_t> cases[] = {{640, 0}, {641, 1}, {800, 1}, {1024, 2}, {1280, 3}};
    for (const auto& [width, screenClass] : cases) {
        ScreenOfWidth windows(width);
        UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
        CWorldViewData data;
        data.PrepareDisplay();
        EXPECT_EQ(data.m_screenClass, screenClass) << width;
        UIWindowMgr::ReplaceInstance(previous);
    }
}

namespace {

// Two worlds: "east" with a place (field 5) and a field of maps (field 120,
// its rectangle from the field table), "west" with one more map field.
constexpr const char* kWorldScript = R"(
worlds = { {"east", "east_maps", "east_fields", "east.bmp"}, {"west", "west_maps", nil, "west.bmp"} }
function queryWorld_List(i)
  local w = worlds[i]
  if w == nil then return nil, nil, nil, nil end
  return w[1], w[2], w[3], w[4]
end
maps = {
  east_maps = { {5, "cave.rsw", 10, 10, 20, 20, "", ""}, {120, "plain.rsw", 100, 100, 150, 130, "Hopper", "Lv 3"},
                {120, "lost.rsw", 0, 0, 5, 5, "", ""}, {120, "hill.rsw", 150, 100, 200, 130, "", ""},
                {120, nil, 0, 0, 0, 0, "", ""}, {120, "after.rsw", 0, 0, 1, 1, "", ""} },
  west_maps = { {130, "plain.rsw", 1, 1, 2, 2, "", ""}, {140, "shore.rsw", 300, 300, 340, 340, "", ""} },
}
function querymaptable_load(t, i)
  local m = maps[t][i]
  if m == nil then return 0, nil, 0, 0, 0, 0, nil, nil end
  return m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]
end
function queryfieldtable_load(t, i)
  if i == 1 then return 120, 90, 90, 210, 140, "Green Fields", "Lv 1-10" end
  if i == 2 then return 999, 0, 0, 1, 1, "Nowhere", "" end
  return 0, 0, 0, 0, 0, nil, nil
end
function Get_Worldview_info_BoxLine_Color() return 1, 2, 3 end
function Get_Worldview_info_Sreach_Alpha() error("broken") end
)";

// Builds the tables anew for each test: first the two managers, then the display names, then the
// script, and last the load that needs them.
class WorldViewTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembers whether this call made the instance, so that TearDown destroys just what the
        // fixture created.
        madeData_ = CClientData::CreateInstance();
        madeMaps_ = CMapInfoMgr::CreateInstance();
        // Its load (no script here) takes the text it answers unknown maps with.
        InstanceCMapInfoMgr()->Load();
        // "lost.rsw" is left out on purpose, as the unknown map that loading skips. "after.rsw" is
        // named, so its absence later can only come from the nil row before it.
        for (const char* map : {"cave.rsw", "plain.rsw", "hill.rsw", "shore.rsw", "after.rsw"})
            InstanceCMapInfoMgr()->SetMapDisplayName(map, std::string("Shown ") + map, false);
        lua_.Init();
        // luaL_dostring answers 0 on success. A script that fails to run ends SetUp here, before
        // the tables are loaded from it.
        ASSERT_EQ(luaL_dostring(lua_.GetState(), kWorldScript), 0);
        data_.LoadTables(lua_);
    }
    void TearDown() override {
        if (madeMaps_) CMapInfoMgr::DestroyInstance();
        if (madeData_) CClientData::DestroyInstance();
    }
    platform::RecordingMessageBoxes boxes_;
    bool madeData_ = false, madeMaps_ = false;
    CLuaBridge lua_;
    CWorldViewData data_;
};

}  // namespace

TEST_F(WorldViewTables, WorldsFieldsAndMapsFromTheTables) {
    ASSERT_EQ(data_.m_worlds.size(), 2u);
    const CWorldViewWorldInfo& east = *data_.m_worlds[0];
    EXPECT_EQ(east.imageName, "east.bmp");
    // Six rows make two fields, because rows with the same number share one: 5 alone, and 120 five
    // times. Number 999 of the field table has no map row and adds no field.
    ASSERT_EQ(east.fields.size(), 2u);
    const CWorldViewFieldInfo& green = *east.fields[1];
    EXPECT_EQ(green.name, "Green Fields") << "the field table names it";
    // The field table's rectangle wins over the maps' own extent, which would run from 100, 100 to
    // 200, 130.
    EXPECT_EQ(green.rect, (CWorldViewRect{90, 90, 210, 140}));
    ASSERT_EQ(green.maps.size(), 2u) << "an unknown map is skipped and a nil name ends the table";
    EXPECT_EQ(green.maps[0]->mobText, "Hopper");
    // The west world has nil for its field table, so field 130 takes the rectangle of its map.
    EXPECT_EQ(data_.m_worlds[1]->fields[0]->rect, (CWorldViewRect{1, 1, 2, 2})) << "a field from its map";
    // The three numbers 1, 2, 3 are packed one byte each, with the first in the highest place.
    EXPECT_EQ(data_.m_boxLineColor, 0x010203u);
    for (uint32_t colour : data_.m_searchColors) EXPECT_EQ(colour, 0xEEFFFFFFu) << "a failing alpha call keeps them";

    int32_t field = -1;
    // The point lies in plain.rsw, 100 to 150 across and 100 to 130 down. The third argument
    // receives the index of the field in the world, not its number 120.
    EXPECT_EQ(east.HitTestMap(120, 115, field), east.fields[1]->maps[0].get());
    EXPECT_EQ(field, 1);
    EXPECT_EQ(east.HitTestMap(150, 115, field), nullptr) << "a shared edge is inside neither map";
    EXPECT_EQ(east.HitTestField(15, 15, field), east.fields[0].get());
    EXPECT_EQ(east.HitTestField(10, 15, field), nullptr) << "strictly inside";
}

TEST_F(WorldViewTables, MarksOfRouteAndSearch) {
    EXPECT_FALSE(data_.SelectMap("cave.rsw")) << "a place of fewer than 100 is no map to mark";
    // shore.rsw belongs to field 140 of the second world, hence world index 1.
    EXPECT_TRUE(data_.SelectMap("shore.rsw"));
    EXPECT_EQ(data_.m_selectedMap.worldIndex, 1);
    // plain.rsw stands in both worlds, in fields 120 and 130, yet it gets a single mark. Adding it
    // again still succeeds and adds nothing.
    EXPECT_TRUE(data_.AddRouteMap("plain.rsw"));
    EXPECT_TRUE(data_.AddRouteMap("plain.rsw"));
    EXPECT_FALSE(data_.AddRouteMap("nowhere.rsw"));
    EXPECT_EQ(data_.GetRouteMarkCount(), 1u) << "one mark per map";
    data_.m_currentWorld = 1;
    // With true the mark counts only in the current world, here the second one. With false, as
    // below, its rectangle is found whatever the current world is.
    EXPECT_EQ(data_.GetRouteMark(0, true), nullptr) << "the mark lies in the other world";
    EXPECT_NE(data_.GetRouteMarkRect(0, false), nullptr);

    // 60 added after 3 leaves 60, not 63, while 10000 is added on top in either order. The icon
    // follows: 60 gives 4 and 25 gives 3, and 10000 raises that by ten, to 14 and 13, or to 10
    // alone.
    const struct {
        std::vector<int32_t> values;
        int32_t mark, icon;
    } cases[] = {{{3, 60}, 60, 4}, {{60, 10000}, 10060, 14}, {{10000, 25}, 10025, 13}, {{10000}, 10000, 10}};
    for (const auto& c : cases) {
        // The cases share one map, so values left from the case before would mix into this mark.
        data_.ClearSearchResultMaps();
        for (int32_t v : c.values) EXPECT_TRUE(data_.AddSearchResultMap("hill.rsw", v));
        ASSERT_EQ(data_.GetSearchMarkCount(), 1u);
        EXPECT_EQ(data_.m_searchMarks[0].value, c.mark);
        int32_t icon = 0;
        ASSERT_NE(data_.GetSearchMark(icon, 0, false), nullptr);
        EXPECT_EQ(icon, c.icon) << c.mark;
    }
}

TEST_F(WorldViewTables, HugeRectanglesStopAtTheIntegerEnds) {
    CWorldViewWorldInfo& east = *data_.m_worlds[0];
    east.fields[1]->maps[0]->rect = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX};
    // The scale is the given size over the image size: (1 << 20) / 4 = 262144 both ways.
    // Multiplying INT32_MAX by that would overflow, so the results have to stop at the ends.
    auto texture = std::make_unique<CTexture>(4, 4, TEXFMT_A8R8G8B8);
    east.image = texture.get();
    data_.ScaleToScreen(1 << 20, 1 << 20);
    const CWorldViewRect& rect = east.fields[1]->maps[0]->rect;
    EXPECT_EQ(rect.left, INT32_MAX);
    // The 17 is added after the product has been cut to INT32_MIN. Added before the cut it would
    // vanish.
    EXPECT_EQ(rect.top, INT32_MIN + 17);
    EXPECT_EQ(data_.m_worlds[0]->fields[0]->maps[0]->rect.left, (10 << 20) / 4) << "plain values scale";
    // The world outlives this function and the texture does not, so the borrowed pointer is
    // cleared first.
    east.image = nullptr;
    CWorldViewData empty;
    empty.DrawCurrentWorldImage(0, 17, 640, 463);  // zero worlds draw nothing
}
