// The world map's overlay pass over a world of 300 maps, each marked by a
// search, a route of 10 maps and the 8 arrows of a teleport service from the
// hovered map: the primitives it queues per frame (counter "prims") and its
// time, against a reference doing the same number of texture look-ups by
// name in a hash map and copies of a four-corner quad into a list.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "3dlib/renderer.h"
#include "navigation/worldviewdata.h"
#include "support/recording_renderer.h"
#include "ui/mapservicelist.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

constexpr int kMaps = 300, kColumns = 20, kRouteMaps = 10, kServiceArrows = 8;

std::string BenchMapName(int i) { return "bench" + std::to_string(i) + ".rsw"; }

struct OverlayScene {
    ScopedRecordingRenderer renderer{1024, 768};
    std::unique_ptr<UIQoMapWnd> map;

    OverlayScene() {
        CWorldViewData& data = InstanceCWorldViewData();
        auto world = std::make_unique<CWorldViewWorldInfo>();
        world->name = "Bench";
        for (int i = 0; i < kMaps; ++i) {
            auto info = std::make_unique<CWorldViewMapInfo>();
            const int x = 20 + (i % kColumns) * 48, y = 40 + (i / kColumns) * 44;
            info->rect = {x, y, x + 40, y + 36};
            info->name = BenchMapName(i);
            world->AddMap(120, std::move(info));
        }
        data.m_worlds.push_back(std::move(world));
        data.m_currentWorld = 0;
        for (int i = 0; i < kMaps; ++i) data.AddSearchResultMap(BenchMapName(i), 1 + i % 5);
        for (int i = 0; i < kRouteMaps; ++i) data.AddRouteMap(BenchMapName(i * 7));
        std::vector<std::string>& services = ServiceMapList()[BenchMapName(0)];
        for (int i = 1; i <= kServiceArrows; ++i) services.push_back(BenchMapName(i * 31));
        map = std::make_unique<UIQoMapWnd>();
        map->OnMouseMove(40, 58);  // over the first map, the service's
    }
    ~OverlayScene() {
        map.reset();
        ServiceMapList().clear();
        DestroyCWorldViewData();
    }
    size_t Queued() const {
        size_t n = 0;
        for (size_t list = 0; list < kPrimListCount; ++list) n += renderer->GetList(static_cast<RenderList>(list)).size();
        return n;
    }
};

size_t& QueuedPerFrame() {
    static size_t queued = 0;
    return queued;
}

void BM_WorldMapOverlayPass(benchmark::State& state) {
    OverlayScene scene;
    size_t queued = 0;
    for (auto _ : state) {
        scene.map->DrawOverlays();
        queued = scene.Queued();
        scene.renderer->ResetLists();
    }
    QueuedPerFrame() = queued;
    state.counters["prims"] = static_cast<double>(queued);
}

// As many look-ups of a picture by its name and quad copies as the pass queued.
void BM_WorldMapOverlayReferenceLookupsAndCopies(benchmark::State& state) {
    const size_t count = QueuedPerFrame() ? QueuedPerFrame() : 2 * kMaps + 2 * kRouteMaps + 2 * kServiceArrows;
    std::unordered_map<std::string, int> textures;
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        names.push_back("worldview_interface\\wv_Sreach" + std::to_string(i) + ".bmp");
        textures.emplace(names.back(), i);
    }
    struct Corner {
        float x, y, z, rhw;
        uint32_t colour;
        float u, v;
    };
    const std::array<Corner, 4> quad{};
    std::vector<std::array<Corner, 4>> queue;
    queue.reserve(count);
    for (auto _ : state) {
        int found = 0;
        for (size_t i = 0; i < count; ++i) {
            found += textures.find(names[i % names.size()])->second;
            queue.push_back(quad);
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(queue.data());
        queue.clear();
    }
    state.counters["prims"] = static_cast<double>(count);
}

}  // namespace

// Read against BM_WorldMapOverlayReferenceLookupsAndCopies: this time over
// its time is the overlay pass in as many picture look-ups by name in a hash
// map and quad copies as it queued; 1 would say the pass does nothing beyond
// them.
BENCHMARK(BM_WorldMapOverlayPass);
// The reference of BM_WorldMapOverlayPass: no ratio of its own, the same
// number of look-ups and quad copies.
BENCHMARK(BM_WorldMapOverlayReferenceLookupsAndCopies);
