// Loading a 400 x 400 map with 500 models (50 model files of 288 triangles,
// each with two textures of 64 to 256 pixels a side): the time until the
// world can draw its first frame (Init returns with the near models in the
// tree), and the time until the loader has placed every model as well. Only
// the load is timed: the world's Release and destruction are not. And the
// same map entered through the game mode on a real display (OpenGL; Mesa's
// software renderer under Xvfb), its loading screen and first frame drawn,
// beside the world's whole load alone in the same loop (Init and every model
// placed, after the mode's own loader has finished and the mode has left the
// map, untimed). Each side starts cold and reads every file of the map:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_all --benchmark_filter="WorldLoad|BigMap"
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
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
// The map's distinct model files: each a closed column of kModelSides x
// kModelRings quads (two triangles each) under two textures of its own.
constexpr int kModelFiles = 50;
constexpr int kModelSides = 12, kModelRings = 12;

std::string Str(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A picture of side 64, 128 or 256 with a pattern of its own.
std::vector<uint8_t> ModelTexture(int file, int which) {
    const int side = 64 << ((file + which) % 3);
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[static_cast<size_t>(y * side + x)] =
                static_cast<uint32_t>(((x * (3 + file) + y * (5 + which)) & 0xFF) * 0x010101) ^ (0x203040u * file);
    return WriteBmp24(side, side, pixels);
}

// A column of rings around the vertical axis, wider at the foot, its sides
// alternating between the model's two textures: 288 triangles.
RsmFixture ColumnModel(int file) {
    RsmFixture model;
    model.textures = {"model" + std::to_string(file) + "a.bmp", "model" + std::to_string(file) + "b.bmp"};
    RsmFixtureNode node;
    node.textureIndices = {0, 1};
    const float height = 20.0f + static_cast<float>(file % 7) * 6.0f;
    for (int ring = 0; ring <= kModelRings; ++ring) {
        const float radius = 8.0f + static_cast<float>(file % 5) - static_cast<float>(ring) * 0.4f;
        for (int side = 0; side <= kModelSides; ++side) {
            const float a = static_cast<float>(side) * 6.2831853f / kModelSides;
            node.points.push_back({radius * std::cos(a), -height * static_cast<float>(ring) / kModelRings,
                                   radius * std::sin(a)});
            node.tverts.push_back({0xFFFFFFFFu, static_cast<float>(side) / kModelSides,
                                   static_cast<float>(ring) / kModelRings});
        }
    }
    const auto at = [](int ring, int side) { return static_cast<uint16_t>(ring * (kModelSides + 1) + side); };
    for (int ring = 0; ring < kModelRings; ++ring)
        for (int side = 0; side < kModelSides; ++side) {
            const uint16_t a = at(ring, side), b = at(ring, side + 1), c = at(ring + 1, side), d = at(ring + 1, side + 1);
            for (const std::array<uint16_t, 3>& corners : {std::array<uint16_t, 3>{a, b, c}, {b, d, c}}) {
                ModelFixtureFace face;
                for (int k = 0; k < 3; ++k) face.vertex[k] = face.tvertex[k] = corners[static_cast<size_t>(k)];
                face.textureIndex = static_cast<uint16_t>(side % 2);
                node.faces.push_back(face);
            }
        }
    model.nodes.push_back(node);
    return model;
}

// The map files: ground 400 x 400, attributes 800 x 800, and 500 models
// spread over the map in a grid, of kModelFiles files. Written once, by the
// first benchmark that loads the map, and kept for the others.
std::unique_ptr<TempDir> WriteBigMap() {
    auto dir = std::make_unique<TempDir>();
    dir->Write("data/big.gat", Str(GatFixture::Flat(800, 800).Build()));
    GndFixture gnd = GndFixture::Grid(400, 400);
    GiveEachCubeItsSurface(gnd);
    dir->Write("data/big.gnd", Str(gnd.Build()));
    // The ground's texture, and the game mode's marker.
    dir->Write("data/texture/ground/grass.bmp", Str(WriteBmp24(4, 4, std::vector<uint32_t>(16, 0x00A000u))));
    ActFile cursorAct;
    cursorAct.actions.assign(4, {ActMotion{}});
    dir->Write("data/sprite/cursors.act", Str(WriteAct(cursorAct)));
    dir->Write("data/sprite/cursors.spr", Str(WriteSpr(SprFile{})));
    RswFixture rsw;
    rsw.groundFile = "big.gnd";
    rsw.attrFile = "big.gat";
    for (int i = 0; i < kModels; ++i) {
        RswFixtureObject o;
        o.fileName = "m" + std::to_string(i % kModelFiles) + ".rsm";
        o.nodeName = "node";
        o.position[0] = static_cast<float>((i % 25) * 150 - 1800);
        o.position[2] = static_cast<float>((i / 25) * 180 - 1800);
        rsw.objects.push_back(o);
    }
    dir->Write("data/big.rsw", Str(rsw.Build()));
    for (int i = 0; i < kModelFiles; ++i) {
        dir->Write("data/model/m" + std::to_string(i) + ".rsm", Str(ColumnModel(i).Build()));
        dir->Write("data/texture/model" + std::to_string(i) + "a.bmp", Str(ModelTexture(i, 0)));
        dir->Write("data/texture/model" + std::to_string(i) + "b.bmp", Str(ModelTexture(i, 1)));
    }
    return dir;
}

const TempDir& BigMapFolder() {
    static const std::unique_ptr<TempDir> folder = WriteBigMap();
    return *folder;
}

// The map's folder as the working folder while a benchmark runs.
struct MapOnDisk {
    MapOnDisk() : cwd(BigMapFolder().Path()) { platform::ClearPathCache(); }
    ~MapOnDisk() { platform::ClearPathCache(); }
    MapOnDisk(const MapOnDisk&) = delete;
    MapOnDisk& operator=(const MapOnDisk&) = delete;
    ScopedWorkingDir cwd;
};

// Places what the world's loader has read until every model of the map is
// placed; false when that has not happened within a minute.
bool PlaceEveryModel(CWorld& world) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (world.GetPlacedModelCount() < kModels) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        world.ProcessActors();
        std::this_thread::yield();
    }
    return true;
}

class WorldLoad : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        map = std::make_unique<MapOnDisk>();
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
        map.reset();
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
        if (waitForAll) everyModelPlaced = PlaceEveryModel(*world) && everyModelPlaced;
        const auto end = std::chrono::steady_clock::now();
        world->Release();
        world.reset();
        mode.m_world = nullptr;
        // The map's files go as when the client leaves a map, so that every
        // round reads them again.
        CResMgr* res = InstanceCResMgr();
        for (const char* extension : {"rsm", "rsw", "gat"}) res->UnloadType(extension);
        return std::chrono::duration<double>(end - begin).count();
    }

    bool everyModelPlaced = true;
    // Made when a benchmark of the fixture runs, not when it is registered.
    std::unique_ptr<MapOnDisk> map;
    CGameMode mode;
    platform::RecordingMessageBoxes boxes;
};

BENCHMARK_DEFINE_F(WorldLoad, FirstFrame)(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(Load(false));
}
// No reference: the time until the world can draw its first frame, read
// against WorldLoad/AllModelsPlaced and the big-map goal.
BENCHMARK_REGISTER_F(WorldLoad, FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(WorldLoad, AllModelsPlaced)(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(Load(true));
    if (!everyModelPlaced) state.SkipWithError("the loader did not place every model");
}
// No reference: the time until the loader has placed every model, read
// against WorldLoad/FirstFrame (the far models' share) and the big-map goal.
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
    bool everyModelRead = true, everyModelPlaced = true, startedCold = true;
    // The mode leaves as the client leaves a map: its exit drops the map's
    // files, and with the model files go their textures.
    const auto leaveMode = [&] {
        if (mode) mode->OnExit();
        mode.reset();
    };
    // The load-alone world is let go the same way, so that the next round
    // reads every file again too.
    const auto releaseAlone = [&] {
        if (world) world->Release();
        world.reset();
        loadOnlyMode.m_world = nullptr;
        CResMgr* res = InstanceCResMgr();
        for (const char* extension : {"rsm", "rsw", "gat"}) res->UnloadType(extension);
        res->UnloadUnused();
        if (g_texMgr) g_texMgr->ReleaseUnused();
    };
    // Each side starts with nothing of the map in memory: no model file,
    // no map file and no model texture left by the round before (the
    // ground's few textures stay for their idle age, as in the client).
    const int modelType = InstanceCResMgr()->GetTypeIndex("rsm");
    const int worldType = InstanceCResMgr()->GetTypeIndex("rsw");
    size_t texturesAtRest = 0;
    const auto checkCold = [&] {
        const CResMgr* res = InstanceCResMgr();
        startedCold = startedCold && modelType >= 0 && worldType >= 0 && res->GetCachedCount(modelType) == 0 &&
                      res->GetCachedCount(worldType) == 0 && g_texMgr->Count() <= texturesAtRest;
    };
    const auto firstFrame = [&] {
        mode = std::make_unique<CGameMode>();
        mode->OnInit("big.rsw");
        mode->OnUpdate();
        everyModelRead = everyModelRead && mode->m_world && !mode->m_world->m_models.empty();
    };
    // The world alone, until its loader has placed the far models too.
    const auto loadAlone = [&] {
        UIWindowMgr::ReplaceInstance(nullptr);
        CRenderer* renderer = g_renderer;
        g_renderer = nullptr;
        world = std::make_unique<CWorld>();
        world->m_gameMode = &loadOnlyMode;
        loadOnlyMode.m_world = world.get();
        world->Init();
        everyModelPlaced = PlaceEveryModel(*world) && everyModelPlaced;
        g_renderer = renderer;
        UIWindowMgr::ReplaceInstance(&windows);
    };
    // The mode's loader finishes its far models and the mode leaves the map,
    // untimed, before the reference's clock starts: the two never share the
    // core, and the reference reads every file as the mode did.
    const auto finishModeLoad = [&] {
        if (mode && mode->m_world) everyModelPlaced = PlaceEveryModel(*mode->m_world) && everyModelPlaced;
        leaveMode();
    };
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    // One untimed round first, as the other interleaved benchmarks do.
    firstFrame();
    finishModeLoad();
    loadAlone();
    releaseAlone();
    texturesAtRest = g_texMgr->Count();
    double workSeconds = 0.0, referenceSeconds = 0.0;
    for (auto _ : state) {
        releaseAlone();
        checkCold();
        const Clock::time_point start = Clock::now();
        firstFrame();
        const Clock::time_point shown = Clock::now();
        finishModeLoad();
        checkCold();
        const Clock::time_point referenceStart = Clock::now();
        loadAlone();
        const Clock::time_point end = Clock::now();
        workSeconds += seconds(start, shown);
        referenceSeconds += seconds(referenceStart, end);
        state.SetIterationTime(seconds(start, shown));
    }
    if (state.iterations() > 0) state.counters["reference_ms"] = referenceSeconds / static_cast<double>(state.iterations()) * 1e3;
    if (referenceSeconds > 0.0) state.counters["ratio"] = workSeconds / referenceSeconds;
    releaseAlone();
    if (!startedCold) state.SkipWithError("a round found the map's files still loaded");
    if (!everyModelRead) state.SkipWithError("the map came up without its near models");
    if (!everyModelPlaced) state.SkipWithError("a loader did not place every model");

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
// Ratio: the map entered through the game mode until its first frame is shown
// (loading screen and first frame drawn) over the world's whole load alone,
// both cold; 1 would say the mode and its screen add nothing to the load.
BENCHMARK(BM_BigMapFirstFrameOnScreenVsLoadAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
