// A small map entered through the game mode and drawn by its camera on a real
// display (Xvfb with Mesa's software OpenGL): world, attribute, ground and
// model files on disk, one frame read back from the back buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/displayoptions.h"
#include "3dlib/ground.h"
#include "3dlib/pathfinder.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/mousepointer.h"
#include "app/setupsettings.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/groundscene.h"
#include "support/image_writer.h"
#include "support/modelfiles.h"
#include "support/realglscene.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "support/worldfiles.h"

namespace {

std::string Str(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

bool IsMostly(uint32_t rgb, int channelShift) {
    const int c = static_cast<int>((rgb >> channelShift) & 0xFF);
    for (int other = 0; other < 24; other += 8)
        if (other != channelShift && c < 2 * static_cast<int>((rgb >> other) & 0xFF)) return false;
    return c > 40;
}

class MapPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(scene_.Open());
        InitTrigTables();
        ASSERT_TRUE(MakeFreshResourceManager());
        ASSERT_TRUE(CTexMgr::CreateInstance());
        ASSERT_TRUE(CWeatherMgr::CreateInstance());
        CClientData::DestroyInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
        // The client data's own managers report their missing scripts; this test is about the map.
        boxes_.Clear();
        // Attribute cell (40, 40) of 80 x 80: its centre is (2.5, 2.5).
        InstanceCClientData()->m_playerX = 40;
        InstanceCClientData()->m_playerY = 40;
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        savedSoundMode_ = SetupSettings.soundMode;
        SetupSettings.soundMode = 0;
        savedLightmap_ = g_lightmapOption;
        g_lightmapOption = 0;
        savedPathFinder_ = g_pathFinder;
        g_pathFinder = &pathFinder_;
        WriteMap();
    }
    void TearDown() override {
        g_pathFinder = savedPathFinder_;
        g_lightmapOption = savedLightmap_;
        SetupSettings.soundMode = savedSoundMode_;
        CEffectMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CWeatherMgr::DestroyInstance();
        CTexMgr::DestroyInstance();
        CResMgr::DestroyInstance();
        platform::ClearPathCache();
        scene_.Close();
    }

    // Ground 40 x 40 cells of 10 units in green; a red square, 60 units wide,
    // floating 2 units above it around the player's start.
    void WriteMap() {
        dir_.Write("data/texture/ground/grass.bmp", Str(WriteBmp24(4, 4, std::vector<uint32_t>(16, 0x00FF00u))));
        dir_.Write("data/texture/red.bmp", Str(WriteBmp24(4, 4, std::vector<uint32_t>(16, 0xFF0000u))));
        dir_.Write("data/map.gat", Str(GatFixture::Flat(80, 80).Build()));
        // The walking-destination marker the game mode makes.
        ActFile cursorAct;
        cursorAct.actions.assign(4, {ActMotion{}});
        dir_.Write("data/sprite/cursors.act", Str(WriteAct(cursorAct)));
        dir_.Write("data/sprite/cursors.spr", Str(WriteSpr(SprFile{})));
        GndFixture gnd = GndFixture::Grid(40, 40);
        GiveEachCubeItsSurface(gnd);
        dir_.Write("data/map.gnd", Str(gnd.Build()));

        RsmFixture square;
        square.textures = {"red.bmp"};
        RsmFixtureNode node;
        node.textureIndices = {0};
        node.points = {{-30, 0, -30}, {30, 0, -30}, {-30, 0, 30}, {30, 0, 30}};
        node.tverts = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}, {0xFFFFFFFF, 1, 1}};
        ModelFixtureFace a, b;
        a.vertex[0] = a.tvertex[0] = 0;
        a.vertex[1] = a.tvertex[1] = 1;
        a.vertex[2] = a.tvertex[2] = 2;
        b.vertex[0] = b.tvertex[0] = 1;
        b.vertex[1] = b.tvertex[1] = 3;
        b.vertex[2] = b.tvertex[2] = 2;
        a.twoSided = b.twoSided = 1;
        node.faces = {a, b};
        square.nodes = {node};
        dir_.Write("data/model/square.rsm", Str(square.Build()));

        RswFixture rsw;
        rsw.minor = 0;  // no stored quad tree: the world sizes its own
        rsw.waterLevel = 50.0f;  // below the ground: no water
        rsw.waveHeight = 0.0f;
        RswFixtureObject model;
        model.fileName = "square.rsm";
        model.nodeName = "node";
        model.position[0] = 2.5f;
        model.position[1] = -2.0f;  // y grows downwards
        model.position[2] = 2.5f;
        rsw.objects = {model};
        dir_.Write("data/small.rsw", Str(rsw.Build()));
    }

    // The screen pixel of a world point under the camera's view.
    uint32_t PixelAt(const CView& view, const C3dVector& point) {
        TLVertex v;
        scene_.Renderer()->ProjectVertex(point, view.m_viewMatrix, &v);
        return RealGlScene::BackBufferPixel(static_cast<int>(v.x), static_cast<int>(v.y));
    }

    RealGlScene scene_;
    platform::RecordingMessageBoxes boxes_;
    TempDir dir_;
    ScopedWorkingDir cwd_{dir_.Path()};
    CPathFinder pathFinder_;
    CPathFinder* savedPathFinder_ = nullptr;
    int32_t savedSoundMode_ = 0;
    int savedLightmap_ = 0;
};

TEST_F(MapPictureTest, TheGameModeLoadsASmallMapAndItsCameraDrawsIt) {
    CGameMode mode;
    // The ground-colour flag starts clear on every map entry, the lightmap
    // option off or not.
    ASSERT_NE(g_weatherMgr, nullptr);
    g_weatherMgr->lightMapOff = true;
    mode.OnInit("small.rsw");
    EXPECT_FALSE(g_weatherMgr->lightMapOff);
    ASSERT_NE(mode.m_world, nullptr);
    ASSERT_NE(mode.m_world->m_ground, nullptr);
    ASSERT_NE(mode.m_world->m_player, nullptr);
    ASSERT_EQ(mode.m_world->m_models.size(), 1u);
    ASSERT_NE(mode.m_view, nullptr);
    ASSERT_NE(mode.m_mousePointer, nullptr) << "the game mode's marker is in the world";
    EXPECT_FALSE(mode.m_mousePointer->m_isVisible);
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
    EXPECT_EQ(g_pathFinder->GetAttr(), mode.m_world->m_attr) << "the player walks on the new map";

    // Let the camera settle on the player, then draw one frame.
    CView& view = *mode.m_view;
    for (int step = 0; step < 200; ++step) view.BuildViewMatrix();
    CRenderer& renderer = *scene_.Renderer();
    renderer.m_backgroundColor = 0xFF404040u;
    renderer.ClearBackground();
    g_3dDevice.ClearZBuffer();
    view.OnProcess();
    ASSERT_TRUE(renderer.DrawScene());

    const C3dVector centre{2.5f, -2.0f, 2.5f};
    const uint32_t square = PixelAt(view, centre);
    EXPECT_TRUE(IsMostly(square, 16)) << std::hex << "the square is red, not 0x" << square;
    // The ground between the square and the eye.
    C3dVector toEye{view.m_eye.x - centre.x, 0.0f, view.m_eye.z - centre.z};
    const float length = std::sqrt(toEye.x * toEye.x + toEye.z * toEye.z);
    ASSERT_GT(length, 1.0f);
    const C3dVector ground{centre.x + toEye.x / length * 45.0f, 0.0f, centre.z + toEye.z / length * 45.0f};
    const uint32_t grass = PixelAt(view, ground);
    EXPECT_TRUE(IsMostly(grass, 8)) << std::hex << "the ground is green, not 0x" << grass;

    // A whole frame of the mode: the world and camera step, the scene is drawn.
    const int32_t frame = renderer.m_frameCounter;
    mode.OnUpdate();
    EXPECT_GT(renderer.m_frameCounter, frame);

    mode.OnExit();
    EXPECT_EQ(mode.m_world, nullptr);
    EXPECT_EQ(mode.m_view, nullptr);
    EXPECT_EQ(g_pathFinder->GetAttr(), nullptr) << "nothing walks on a map that is gone";
}

}  // namespace
