// The world map's route animations on the handler bench with the real window
// made by the window factory: the teleport service's arrows growing from the
// hovered service map (driven with a fake frame time), its NPC, the labels,
// and the airship's two journeys with the dashed trail, all read back from a
// recording renderer.
#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "navigation/worldviewdata.h"
#include "platform/path.h"
#include "support/image_writer.h"
#include "support/navibench.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "ui/mapservicelist.h"
#include "ui/windows/uiqomapwnd.h"
#include "ui/windows/worldmaproutes.h"

namespace {

// One world: the player's map, two airship stops 200 pixels apart (the
// third stop of their journey is missing), and a map the service goes to.
constexpr const char* kRouteWorldScript = R"(
function queryWorld_List(i)
  if i == 1 then return "Skies", "sky_maps", nil, "sky.bmp" end
  return nil, nil, nil, nil
end
maps = { sky_maps = {
  {120, "small.rsw", 20, 40, 100, 100, "", ""},
  {120, "yrelle.rsw", 100, 100, 140, 140, "", ""},
  {130, "ismarre.rsw", 300, 100, 340, 140, "", ""},
  {130, "second.rsw", 400, 300, 480, 360, "", ""},
} }
function querymaptable_load(t, i)
  local m = maps[t][i]
  if m == nil then return 0, nil, 0, 0, 0, 0, nil, nil end
  return m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]
end
function queryfieldtable_load(t, i) return 0, 0, 0, 0, 0, nil, nil end
RegisterServices = function()
  AddItmeTozovidServiceMapList("small.rsw", "second.rsw")
  AddItmeTozovidServiceMapList("small.rsw", "second.rsw")
  AddItmeTozovidServiceMapList("small.rsw", "elsewhere.rsw")
  AddItmeTozovidServiceMapList("yrelle.rsw", "ismarre.rsw")
  -- Wrong argument types stop the call and add nothing.
  assert(not pcall(AddItmeTozovidServiceMapList, {}, "second.rsw"))
  assert(not pcall(AddItmeToExceptionMiniMapPosList, "small.rsw", "east", 1))
  AddItmeToExceptionMiniMapPosList("small.rsw", 3.9, -2.5)
end
)";

class WorldMapRoutesBench : public testsupport::NaviBench {
protected:
    void SetUp() override {
        NaviBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterWorldMapWindow();
        windows_.realIds.insert(UIQoMapWnd::kWindowId);
        worldLua_.Init();
        RegisterMapServiceLuaFunctions(worldLua_.GetState());
        ASSERT_EQ(luaL_dostring(worldLua_.GetState(), kRouteWorldScript), 0);
        ServiceMapList().clear();
        ExceptionMiniMapPosList().clear();
        ASSERT_TRUE(worldLua_.Call("RegisterServices", ""));
        InstanceCWorldViewData().LoadTables(worldLua_);
        data_->Tables().mapPos.scaled = 1;
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        DestroyCWorldViewData();
        ServiceMapList().clear();
        ExceptionMiniMapPosList().clear();
        NaviBench::TearDown();
    }
    UIQoMapWnd* OpenMap() {
        windows_.MakeWindow(UIQoMapWnd::kWindowId);
        return dynamic_cast<UIQoMapWnd*>(windows_.GetWindow(UIQoMapWnd::kWindowId));
    }
    void Picture(const std::string& path) {
        const std::vector<uint8_t> bmp = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0xFF808080u));
        dir_.Write(path, std::string(bmp.begin(), bmp.end()));
        platform::ClearPathCache();
    }

    CLuaBridge worldLua_;
};

struct Queued {
    std::string picture;  // lower case, empty without a texture
    uint32_t colour;
    float x[4], y[4];
};

std::vector<Queued> QueuedQuads(CRenderer& renderer) {
    std::vector<Queued> out;
    for (const KeyedPrim& entry : renderer.GetList(RenderList::Overlay)) {
        const auto* quad = static_cast<const RenderQuadPrim*>(entry.prim);
        Queued q{};
        if (quad->texture) {
            q.picture = quad->texture->m_name;
            std::transform(q.picture.begin(), q.picture.end(), q.picture.begin(),
                           [](unsigned char c) { return std::tolower(c); });
        }
        q.colour = quad->quad[0].diffuse;
        for (int i = 0; i < 4; ++i) q.x[i] = quad->quad[i].x, q.y[i] = quad->quad[i].y;
        out.push_back(q);
    }
    return out;
}

size_t CountPicture(const std::vector<Queued>& quads, const char* part) {
    return static_cast<size_t>(std::count_if(quads.begin(), quads.end(), [part](const Queued& q) {
        return q.picture.find(part) != std::string::npos;
    }));
}

size_t CountColour(const std::vector<Queued>& quads, uint32_t colour) {
    return static_cast<size_t>(
        std::count_if(quads.begin(), quads.end(), [colour](const Queued& q) { return q.colour == colour; }));
}

}  // namespace

TEST_F(WorldMapRoutesBench, ServiceArrowsGrowOverASecondFromTheHoveredServiceMap) {
    // The script callbacks: a duplicate kept, a bad call added nothing, the
    // numbers cut towards zero.
    EXPECT_EQ(ServiceMapList()["small.rsw"], (std::vector<std::string>{"second.rsw", "second.rsw", "elsewhere.rsw"}));
    EXPECT_EQ(ExceptionMiniMapPosList()["small.rsw"], (std::pair<float, float>{3.0f, -2.0f}));
    // The service NPC: one 10 x 20 picture.
    const OnePictureLayer npc = WriteOnePictureLayer(10, 20, 0);
    dir_.Write("data/sprite/npc/4_f_zovid6.spr", std::string(npc.spr.begin(), npc.spr.end()));
    dir_.Write("data/sprite/npc/4_f_zovid6.act", std::string(npc.act.begin(), npc.act.end()));
    platform::ClearPathCache();
    ScopedRecordingRenderer renderer(1024, 768);
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    CZovidMoveMapServiceInfo routes;
    map->OnMouseMove(50, 70);  // small.rsw
    routes.Update(*map, 0.25f);
    EXPECT_EQ(routes.GetCurrentServiceMap(), "small.rsw");
    ASSERT_EQ(routes.GetDestinations().size(), 2u) << "the duplicate twice, the map of no world 0 skipped";
    EXPECT_FLOAT_EQ(routes.GetProgress(), 0.25f);
    routes.Draw(*map);
    std::vector<Queued> quads = QueuedQuads(*renderer);
    EXPECT_EQ(CountPicture(quads, "maparrow_body"), 2u);
    EXPECT_EQ(CountPicture(quads, "maparrow_head"), 2u) << "growing arrows have heads";
    EXPECT_EQ(CountColour(quads, 0x66000000u), 1u) << "one label for the two arrows";
    // The NPC stands on the hovered map's top right corner (100, 40) at scale
    // 0.5 + 0.2 x screen class (2 at 1024 wide): 9 x 18, its top held at y 23.
    ASSERT_EQ(InstanceCWorldViewData().m_screenClass, 2);
    EXPECT_EQ(map->GetSpriteRect(), (CWorldViewRect{96, 23, 104, 41}));
    for (const Queued& q : quads)
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(std::isfinite(q.x[i]) && std::isfinite(q.y[i]));

    // Growing to the end over a second; the grown arrows lose their heads.
    routes.Update(*map, 0.5f);
    routes.Update(*map, 0.5f);
    EXPECT_FLOAT_EQ(routes.GetProgress(), 1.0f);
    renderer->ResetLists();
    routes.Draw(*map);
    quads = QueuedQuads(*renderer);
    EXPECT_EQ(CountPicture(quads, "maparrow_body"), 2u);
    EXPECT_EQ(CountPicture(quads, "maparrow_head"), 0u);

    // Another point of the same map goes on growing; a new service map
    // starts again; leaving the service maps clears the arrows.
    map->OnMouseMove(60, 70);
    routes.Update(*map, 0.1f);
    EXPECT_FLOAT_EQ(routes.GetProgress(), 1.0f);
    map->OnMouseMove(120, 120);  // yrelle.rsw
    routes.Update(*map, 0.1f);
    EXPECT_EQ(routes.GetCurrentServiceMap(), "yrelle.rsw");
    EXPECT_FLOAT_EQ(routes.GetProgress(), 0.1f);
    // "ismarre.rsw" is reached from the source's right edge at 80% across its
    // top edge: points on an edge are not stepped (the tests are strict).
    routes.Update(*map, 1.0f);
    renderer->ResetLists();
    routes.Draw(*map);
    quads = QueuedQuads(*renderer);
    const auto body = std::find_if(quads.begin(), quads.end(),
                                   [](const Queued& q) { return q.picture.find("maparrow_body") != std::string::npos; });
    ASSERT_NE(body, quads.end());
    EXPECT_FLOAT_EQ(body->x[0], 140.0f);
    EXPECT_FLOAT_EQ(body->y[0], 120.0f);
    EXPECT_FLOAT_EQ(body->x[2], 332.0f);
    EXPECT_FLOAT_EQ(body->y[2], 100.0f);
    map->OnMouseMove(5, 300);
    routes.Update(*map, 0.1f);
    EXPECT_TRUE(routes.GetDestinations().empty());
    EXPECT_TRUE(routes.GetCurrentServiceMap().empty());
    routes.Draw(*map);
    EXPECT_EQ(map->GetSpriteRect(), CWorldViewRect{});
}

TEST_F(WorldMapRoutesBench, ArrowsStepOutOfTheirMapsAndSkipCoincidentCentres) {
    ScopedRecordingRenderer renderer(1024, 768);
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const CWorldViewRect source{0, 0, 20, 20}, destination{100, 0, 120, 20};
    struct Case {
        float ax, ay, cx, cy, progress;
        size_t quads;
        float startX, tipX;
    };
    const Case cases[] = {
        // Centre to centre, half grown: the start steps out of the source
        // (to x 20, its edge), the tip halfway to the destination's edge.
        {10, 10, 110, 10, 0.5f, 2, 20, 60},
        // Grown: no head, the tip on the destination's edge.
        {10, 10, 110, 10, 1.0f, 1, 20, 100},
        // One centre: no direction, nothing drawn.
        {10, 10, 10, 10, 0.5f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        renderer->ResetLists();
        map->DrawRouteArrow(c.ax, c.ay, c.cx, c.cy, source, destination, 10, "mapArrow_body.bmp", 20,
                            "mapArrow_head.bmp", c.progress, 0xAAFFFFFFu);
        const std::vector<Queued> quads = QueuedQuads(*renderer);
        ASSERT_EQ(quads.size(), c.quads) << c.progress;
        if (quads.empty()) continue;
        EXPECT_FLOAT_EQ(quads[0].x[0], c.startX);
        EXPECT_FLOAT_EQ(quads[0].x[2], c.tipX);
        EXPECT_EQ(quads[0].colour, 0xAAFFFFFFu);
    }
    // A source as large as the int allows still ends its steps.
    renderer->ResetLists();
    map->DrawRouteArrow(0, 0, 10, 0, CWorldViewRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, destination, 10,
                        "mapArrow_body.bmp", 20, "mapArrow_head.bmp", 0.5f, 0xAAFFFFFFu);
    EXPECT_EQ(QueuedQuads(*renderer).size(), 2u);
}

TEST_F(WorldMapRoutesBench, TheAirshipFliesBothJourneysFromASharedStop) {
    ScopedRecordingRenderer renderer(1024, 768);
    UIQoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const std::string folder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\worldview_interface\\";
    CFlyingShipRouteInfo northern(1, folder + "wv_Airf3.bmp", 0xAAFFFFFFu);
    CFlyingShipRouteInfo southern(0, folder + "wv_Airf3.bmp", 0xAAFFFFFFu);
    map->OnMouseMove(120, 120);  // yrelle.rsw, a stop of both sets
    CFlyingShipRouteInfo::Process(map, northern, 0.0f);
    CFlyingShipRouteInfo::Process(map, southern, 0.0f);
    EXPECT_TRUE(northern.IsBuilt());
    EXPECT_TRUE(southern.IsBuilt());
    // Set 1 keeps only its three yrelle stops (no leg to fly); set 0 loses
    // ra_fild12: yrelle, ismarre, yrelle.
    ASSERT_EQ(southern.GetPoints().size(), 3u);
    EXPECT_EQ(southern.GetPoints()[1].mapName, "ismarre.rsw");
    EXPECT_EQ(northern.GetPoints().size(), 3u);

    // 200 pixels a second over a 200-pixel leg.
    renderer->ResetLists();
    CFlyingShipRouteInfo::Process(map, southern, 0.75f);
    EXPECT_FLOAT_EQ(southern.GetTravelled(), 150.0f);
    EXPECT_FLOAT_EQ(southern.GetProgress(), 0.75f);
    std::vector<Queued> quads = QueuedQuads(*renderer);
    EXPECT_EQ(CountPicture(quads, "wv_airf3"), 2u) << "a line for each leg";
    EXPECT_EQ(CountPicture(quads, "wv_airplen32"), 1u);
    // The trail: only dashes starting within 100 pixels of the ship, the
    // nearest last and most opaque.
    std::vector<uint32_t> dashes;
    for (const Queued& q : quads)
        if (q.picture.find("wv_airf.bmp") != std::string::npos) dashes.push_back(q.colour);
    ASSERT_FALSE(dashes.empty());
    EXPECT_LE(dashes.size(), 5u);
    for (size_t i = 0; i < dashes.size(); ++i) EXPECT_EQ(dashes[i], 0x33FFFFFFu + 0x33000000u * i);
    EXPECT_EQ(CountColour(quads, 0x66000000u), 1u) << "ismarre's label; yrelle's is the hovered map's";

    // Past the leg's end no ship shows until the next leg starts.
    renderer->ResetLists();
    CFlyingShipRouteInfo::Process(map, southern, 0.5f);
    EXPECT_GT(southern.GetProgress(), 1.0f);
    EXPECT_EQ(CountPicture(QueuedQuads(*renderer), "wv_airplen32"), 0u);
    CFlyingShipRouteInfo::Process(map, southern, 0.1f);
    EXPECT_EQ(southern.GetLegIndex(), 1);
    EXPECT_FLOAT_EQ(southern.GetTravelled(), 20.0f);

    // Leaving the stops resets the journey.
    map->OnMouseMove(5, 300);
    CFlyingShipRouteInfo::Process(map, southern, 0.1f);
    EXPECT_FALSE(southern.IsBuilt());
    EXPECT_EQ(southern.GetLegIndex(), 0);
}
