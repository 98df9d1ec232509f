// Loading a 400 x 400 map with 500 models: the time until the world can draw
// its first frame (Init returns with the near models in the tree), and the
// time until the loader has placed every model as well. Only the load is
// timed: the world's Release and destruction are not. And the same map
// entered through the game mode on a real display (OpenGL; Mesa's software
// renderer under Xvfb), its loading screen and first frame drawn, beside the
// world's load alone in the same loop:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_all --benchmark_filter="WorldLoad|BigMap"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/displayoptions.h"
#include "3dlib/pathfinder.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "app/setupsettings.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "interleaved.h"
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
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiloadingwnd.h"

namespace {

constexpr int kModels = 500;

std::string Str(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The map files on disk: ground 400 x 400, attributes 800 x 800, and 500
// models spread over the map in a grid, ten model files.
class MapOnDisk {
public:
    MapOnDisk() {
        dir.Write("data/big.gat", Str(GatFixture::Flat(800, 800).Build()));
        GndFixture gnd = GndFixture::Grid(400, 400);
        GiveEachCubeItsSurface(gnd);
        dir.Write("data/big.gnd", Str(gnd.Build()));
        // The ground's and the models' textures, and the game mode's marker.
        dir.Write("data/texture/ground/grass.bmp", Str(WriteBmp24(4, 4, std::vector<uint32_t>(16, 0x00A000u))));
        dir.Write("data/texture/wall.bmp", Str(WriteBmp24(4, 4, std::vector<uint32_t>(16, 0xA00000u))));
        ActFile cursorAct;
        cursorAct.actions.assign(4, {ActMotion{}});
        dir.Write("data/sprite/cursors.act", Str(WriteAct(cursorAct)));
        dir.Write("data/sprite/cursors.spr", Str(WriteSpr(SprFile{})));
        RswFixture rsw;
        rsw.groundFile = "big.gnd";
        rsw.attrFile = "big.gat";
        for (int i = 0; i < kModels; ++i) {
            RswFixtureObject o;
            o.fileName = "m" + std::to_string(i % 10) + ".rsm";
            o.nodeName = "node";
            o.position[0] = static_cast<float>((i % 25) * 150 - 1800);
            o.position[2] = static_cast<float>((i / 25) * 180 - 1800);
            rsw.objects.push_back(o);
        }
        dir.Write("data/big.rsw", Str(rsw.Build()));
        for (int i = 0; i < 10; ++i) dir.Write("data/model/m" + std::to_string(i) + ".rsm", Str(RsmFixture::Triangle().Build()));
    }
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
};

class WorldLoad : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        MakeFreshResourceManager();
        CClientData::CreateInstance();
        InstanceCClientData()->m_playerX = 400;
        InstanceCClientData()->m_playerY = 400;
        CEffectMgr::CreateInstance();
        mode.SetWorldName("big.rsw");
    }
    void TearDown(benchmark::State&) override {
        CEffectMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
    }

    // Runs Init on a new world (with waitForAll also places every model) and
    // answers the seconds that took; the world is released afterwards.
    double Load(bool waitForAll) {
        const auto begin = std::chrono::steady_clock::now();
        auto world = std::make_unique<CWorld>();
        world->m_gameMode = &mode;
        mode.m_world = world.get();
        world->Init();
        // Every record of this map makes a model.
        while (waitForAll && world->GetPlacedModelCount() < kModels) {
            world->ProcessActors();
            std::this_thread::yield();
        }
        const auto end = std::chrono::steady_clock::now();
        world->Release();
        world.reset();
        mode.m_world = nullptr;
        return std::chrono::duration<double>(end - begin).count();
    }

    MapOnDisk map;
    CGameMode mode;
    platform::RecordingMessageBoxes boxes;
};

BENCHMARK_DEFINE_F(WorldLoad, FirstFrame)(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(Load(false));
}
BENCHMARK_REGISTER_F(WorldLoad, FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(WorldLoad, AllModelsPlaced)(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(Load(true));
}
BENCHMARK_REGISTER_F(WorldLoad, AllModelsPlaced)->UseManualTime()->Unit(benchmark::kMillisecond);

// The map entered through the game mode with the OpenGL device open and the
// loading window up: the loading screen while the files are read, then the
// mode's first frame, until it is shown. Beside it, in the same loop, the
// world's load alone (no window, no renderer). Leaving the mode and
// releasing the world are not timed.
void BM_BigMapFirstFrameOnScreenVsLoadAlone(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    RealGlScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    MapOnDisk map;
    platform::RecordingMessageBoxes boxes;
    InitTrigTables();
    MakeFreshResourceManager();
    CTexMgr::CreateInstance();
    CWeatherMgr::CreateInstance();
    CClientData::DestroyInstance();
    CClientData::CreateInstance();
    InstanceCClientData()->m_playerX = 400;
    InstanceCClientData()->m_playerY = 400;
    CEffectMgr::DestroyInstance();
    CEffectMgr::CreateInstance();
    const int32_t savedSoundMode = SetupSettings.soundMode;
    SetupSettings.soundMode = 0;
    CPathFinder pathFinder;
    CPathFinder* savedPathFinder = g_pathFinder;
    g_pathFinder = &pathFinder;
    UIWindowMgr windows;
    windows.SetScreenSize(640, 480);
    UIWindowMgr* savedWindows = UIWindowMgr::ReplaceInstance(&windows);
    RegisterLoadingWindow();

    std::unique_ptr<CGameMode> mode;
    CGameMode loadOnlyMode;
    loadOnlyMode.SetWorldName("big.rsw");
    std::unique_ptr<CWorld> world;
    bool everyModelRead = true;
    effectbench::RunInterleavedPrepared(
        state,
        [&] {
            if (mode) mode->OnExit();
            mode.reset();
            if (world) world->Release();
            world.reset();
            loadOnlyMode.m_world = nullptr;
        },
        [&] {
            mode = std::make_unique<CGameMode>();
            mode->OnInit("big.rsw");
            mode->OnUpdate();
            everyModelRead = everyModelRead && mode->m_world && !mode->m_world->m_models.empty();
        },
        [&] {
            UIWindowMgr::ReplaceInstance(nullptr);
            CRenderer* renderer = g_renderer;
            g_renderer = nullptr;
            world = std::make_unique<CWorld>();
            world->m_gameMode = &loadOnlyMode;
            loadOnlyMode.m_world = world.get();
            world->Init();
            g_renderer = renderer;
            UIWindowMgr::ReplaceInstance(&windows);
        });
    if (mode) mode->OnExit();
    mode.reset();
    if (world) world->Release();
    world.reset();
    loadOnlyMode.m_world = nullptr;
    if (!everyModelRead) state.SkipWithError("the map came up without its near models");

    windows.DeleteAllWindows();
    windows.ProcessPostDeletes();
    UIWindowMgr::ReplaceInstance(savedWindows);
    g_pathFinder = savedPathFinder;
    SetupSettings.soundMode = savedSoundMode;
    CEffectMgr::DestroyInstance();
    CClientData::DestroyInstance();
    CWeatherMgr::DestroyInstance();
    CResMgr::DestroyInstance();  // its models hold textures of the texture manager
    CTexMgr::DestroyInstance();
    platform::ClearPathCache();
}
BENCHMARK(BM_BigMapFirstFrameOnScreenVsLoadAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
