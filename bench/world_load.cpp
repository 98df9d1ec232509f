// Loading a 400 x 400 map with 500 models: the time until the world can draw
// its first frame (Init returns with the near models in the tree), and the
// time until the loader has placed every model as well. Only the load is
// timed: the world's Release and destruction are not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/world.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"
#include "platform/messagebox.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/modelfiles.h"
#include "support/temp_dir.h"
#include "support/worldfiles.h"

namespace {

constexpr int kModels = 500;

std::string Str(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The map files on disk: ground 400 x 400, attributes 800 x 800, and 500
// models spread over the map in a grid, ten model files.
class MapOnDisk {
public:
    MapOnDisk() {
        dir.Write("data/big.gat", Str(GatFixture::Flat(800, 800).Build()));
        dir.Write("data/big.gnd", Str(GndFixture::Grid(400, 400).Build()));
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

}  // namespace
