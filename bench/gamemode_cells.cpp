// The game mode's cell look-ups the input pass makes every frame: the cell
// under the mouse on a 400 x 400 map (beside the bare ray-to-cell tests it
// makes), and the walk test of a clicked cell on a 400 x 400 map with one
// cell in eight blocked (beside the path finder's bare search for the same
// cells).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "3dlib/geometry.h"
#include "3dlib/pathfinder.h"
#include "3dlib/pathinfo.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dlib/worldtree.h"
#include "actor/gameactor.h"
#include "base/mouse.h"
#include "gamemode/gamemode.h"
#include "platform/winmsg.h"
#include "resource/attr.h"
#include "support/recording_renderer.h"

namespace {

constexpr int kCells = 400;

// A world of 400 x 400 attribute cells with gentle hills, its tree built
// over the cells, and a game mode and camera on it.
struct CellWorld {
    CWorld world;
    CGameMode mode;
    std::unique_ptr<C3dAttr> attr = std::make_unique<C3dAttr>();

    explicit CellWorld(bool blocked) {
        attr->width = attr->height = kCells;
        attr->cells.resize(static_cast<size_t>(kCells) * kCells);
        std::mt19937 random(7);
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x) {
                CAttrCell& cell = attr->cells[static_cast<size_t>(x + z * kCells)];
                for (float& h : cell.height) h = static_cast<float>((x * 7 + z * 3) % 11) * -0.5f;
                cell.type = blocked && random() % 8 == 0 ? 1 : 0;
            }
        world.m_attr = attr.get();
        const float half = static_cast<float>(kCells * attr->cellSize) / 2.0f;
        world.m_rootNode.boxMin = {-half, -10.0f, -half};
        world.m_rootNode.boxMax = {half - 1.0f, 10.0f, half - 1.0f};
        world.m_rootNode.Build(0);
        world.m_rootNode.SetAttrCells(attr.get(), 0);
        world.m_gameMode = &mode;
        mode.m_world = &world;
        mode.m_view = std::make_unique<CView>();
        mode.m_view->ResetCamera();
        mode.m_view->SetWorld(&world);
        mode.m_view->BuildViewMatrix();
    }
    ~CellWorld() {
        mode.m_view.reset();
        mode.m_world = nullptr;
        world.m_attr = nullptr;
    }
};

void PointAt(int32_t x, int32_t y) {
    g_mouse.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(x, y));
    g_mouse.ReadState();
}

void BM_GetMouseCell400(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{640, 480};
    CellWorld field(false);
    int64_t found = 0;
    int32_t i = 0;
    for (auto _ : state) {
        PointAt(100 + i % 440, 80 + (i * 7) % 320);
        int32_t x = 0, y = 0;
        found += field.mode.GetMouseCell(x, y) ? 1 : 0;
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
// Read against BM_RayCellTests400: this time over its time is the game
// mode's look-up of the cell under the pointer in the bare ray-to-cell tests
// it makes; 1 would say the look-up does nothing beyond those tests.
BENCHMARK(BM_GetMouseCell400);

// The reference: the same ray against the same cells (the tree's answer
// for each pointer position found beforehand).
void BM_RayCellTests400(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{640, 480};
    CellWorld field(false);
    struct Probe {
        C3dRay ray;
        std::vector<std::pair<int32_t, int32_t>> cells;
    };
    std::vector<Probe> probes;
    for (int32_t i = 0; i < 64; ++i) {
        PointAt(100 + i % 440, 80 + (i * 7) % 320);
        Probe probe;
        g_renderer->ScreenToRay(static_cast<float>(g_mouse.GetXPos()), static_cast<float>(g_mouse.GetYPos()),
                                field.mode.m_view->m_eye, field.mode.m_view->m_inverseMatrix, &probe.ray);
        CWorldRayQuery query;
        query.Run(probe.ray.origin, probe.ray.direction, field.world.m_rootNode);
        for (const CWorldTreeNode* node : query.result)
            for (int32_t y = node->attrCells[1]; y <= node->attrCells[3]; ++y)
                for (int32_t x = node->attrCells[0]; x <= node->attrCells[2]; ++x) probe.cells.emplace_back(x, y);
        probes.push_back(std::move(probe));
    }
    size_t i = 0;
    for (auto _ : state) {
        const Probe& probe = probes[i++ % probes.size()];
        float best = C3dAttr::kNoHit;
        for (const auto& [x, y] : probe.cells) {
            const float t = field.attr->IntersectRay(probe.ray, x, y);
            if (t > 0.0f && t < best) best = t;
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations());
}
// The reference of BM_GetMouseCell400: no ratio of its own, the same ray
// against the same cells, the tree's answer found beforehand.
BENCHMARK(BM_RayCellTests400);

// Clicked cells up to 8 cells from the player, as a ground click gives them.
std::vector<std::pair<int32_t, int32_t>> ClickTargets(const C3dAttr& attr, int32_t px, int32_t py) {
    std::vector<std::pair<int32_t, int32_t>> targets;
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> offset(-8, 8);
    while (targets.size() < 256) {
        const int32_t x = px + offset(random), y = py + offset(random);
        if (attr.IsWalkable(x, y) && (x != px || y != py)) targets.emplace_back(x, y);
    }
    return targets;
}

void BM_CanMoveTo400(benchmark::State& state) {
    InitTrigTables();
    CellWorld field(true);
    auto player = std::make_unique<CPlayer>();
    field.mode.CellToWorld(kCells / 2, kCells / 2, player->m_pos.x, player->m_pos.z);
    field.world.m_player = player.get();
    const auto targets = ClickTargets(*field.attr, kCells / 2, kCells / 2);
    size_t i = 0;
    int64_t reachable = 0;
    for (auto _ : state) {
        const auto& [x, y] = targets[i++ % targets.size()];
        reachable += field.mode.CanMoveTo(x, y) ? 1 : 0;
    }
    field.world.m_player = nullptr;
    state.SetItemsProcessed(state.iterations());
    state.counters["reachable"] =
        benchmark::Counter(static_cast<double>(reachable) / static_cast<double>(state.iterations()));
}
// Read against BM_BarePathSearch400: this time over its time is the walk
// test of a clicked cell in bare path searches for the same cells; 1 would
// say the test costs no more than the search.
BENCHMARK(BM_CanMoveTo400);

// The reference: the path finder's search alone for the same cells.
void BM_BarePathSearch400(benchmark::State& state) {
    CellWorld field(true);
    CPathFinder finder;
    finder.SetAttr(field.attr.get());
    const auto targets = ClickTargets(*field.attr, kCells / 2, kCells / 2);
    CPathInfo path;
    size_t i = 0;
    for (auto _ : state) {
        const auto& [x, y] = targets[i++ % targets.size()];
        benchmark::DoNotOptimize(finder.FindPath(0, kCells / 2, kCells / 2, 8, 8, x, y, 150, path, 14));
    }
    state.SetItemsProcessed(state.iterations());
}
// The reference of BM_CanMoveTo400: no ratio of its own, the path finder's
// search alone.
BENCHMARK(BM_BarePathSearch400);

}  // namespace
