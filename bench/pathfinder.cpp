// Path searches on a 512 x 512 grid with one cell in eight blocked: short
// click-to-walk searches (up to 8 cells away) and searches that run into the
// node limit (a destination far away). Reports searches per second.
#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "3dlib/pathfinder.h"
#include "3dlib/pathinfo.h"
#include "resource/attr.h"

namespace {

constexpr int kSize = 512;

struct Field {
    C3dAttr attr;
    std::vector<std::pair<int, int>> starts;
    Field() {
        attr.width = kSize;
        attr.height = kSize;
        attr.cells.resize(static_cast<size_t>(kSize) * kSize);
        std::mt19937 random(11);
        for (CAttrCell& c : attr.cells) c.type = random() % 8 == 0 ? 1 : 0;
        std::uniform_int_distribution<int> cell(16, kSize - 17);
        while (starts.size() < 1024) {
            const int x = cell(random), y = cell(random);
            if (attr.IsWalkable(x, y)) starts.emplace_back(x, y);
        }
    }
};

void Search(benchmark::State& state, int reach) {
    static Field field;
    CPathFinder finder;
    finder.SetAttr(&field.attr);
    CPathInfo path;
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const auto [x, y] = field.starts[i % field.starts.size()];
        const int dx = static_cast<int>(i * 7 % (2 * reach + 1)) - reach;
        const int dy = static_cast<int>(i * 13 % (2 * reach + 1)) - reach;
        found += finder.FindPath(0, x, y, 8, 8, x + dx, y + dy, 150, path, 14);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

void BM_PathSearchNear(benchmark::State& state) { Search(state, 8); }
void BM_PathSearchFar(benchmark::State& state) { Search(state, 60); }

}  // namespace

BENCHMARK(BM_PathSearchNear);
BENCHMARK(BM_PathSearchFar);
