// Path searches on a 512 x 512 grid with one cell in eight blocked: short
// click-to-walk searches (up to 8 cells away) and searches that run into the
// node limit (a destination far away). Reports searches per second.
// Then whole-map searches (the large node store) at 128, 512 and 1024 cells
// square, 64 fixed pairs each, beside a plain A* written here on the same
// grid with the same rules: the finder's cost over the plain one, and its
// growth with the grid, are what is watched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <queue>
#include <random>
#include <memory>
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

// One grid per size with one cell in eight blocked, and 64 pairs of walkable
// cells at least half the grid apart.
struct WideField {
    C3dAttr attr;
    std::vector<std::pair<int, int>> from, to;
    explicit WideField(int size) {
        attr.width = size;
        attr.height = size;
        attr.cells.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
        std::mt19937 random(static_cast<uint32_t>(size));
        for (CAttrCell& c : attr.cells) c.type = random() % 8 == 0 ? 1 : 0;
        std::uniform_int_distribution<int> cell(0, size - 1);
        while (from.size() < 64) {
            const int x0 = cell(random), y0 = cell(random), x1 = cell(random), y1 = cell(random);
            if (!attr.IsWalkable(x0, y0) || !attr.IsWalkable(x1, y1)) continue;
            if (std::abs(x1 - x0) + std::abs(y1 - y0) < size / 2) continue;
            from.emplace_back(x0, y0);
            to.emplace_back(x1, y1);
        }
    }
};

const WideField& FieldOf(int size) {
    static std::map<int, std::unique_ptr<WideField>> fields;
    auto& field = fields[size];
    if (!field) field = std::make_unique<WideField>(size);
    return *field;
}

// A textbook A*: arrays over the grid, a binary heap of (f, cell) with stale
// entries skipped. Same steps and costs (10 straight, 14 diagonal), same
// neighbour order, no cutting corners, estimate 10 x Manhattan; a cheaper
// route to a closed cell is taken but the cell is not expanded again.
class PlainAStar {
public:
    explicit PlainAStar(const C3dAttr& attr)
        : attr_(attr), w_(attr.width), h_(attr.height), g_(static_cast<size_t>(w_) * h_, -1),
          state_(g_.size(), 0), parent_(g_.size(), -1) {}

    // Cells on the path found (0 when none); the cells touched go to touched.
    int Find(int sx, int sy, int dx, int dy, int64_t& touched) {
        for (int32_t c : used_) g_[c] = -1, state_[c] = 0, parent_[c] = -1;
        used_.clear();
        using Entry = std::pair<int32_t, int32_t>;  // (f, cell)
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        const auto estimate = [&](int x, int y) { return 10 * (std::abs(x - dx) + std::abs(y - dy)); };
        const int32_t start = sy * w_ + sx, goal = dy * w_ + dx;
        g_[start] = 0;
        state_[start] = 1;
        used_.push_back(start);
        open.emplace(estimate(sx, sy), start);
        static constexpr int kStep[8][3] = {{1, -1, 14}, {1, 0, 10},  {1, 1, 14},   {0, 1, 10},
                                            {-1, 1, 14}, {-1, 0, 10}, {-1, -1, 14}, {0, -1, 10}};
        while (!open.empty()) {
            const auto [f, cell] = open.top();
            open.pop();
            if (state_[cell] != 1 || f != g_[cell] + estimate(cell % w_, cell / w_)) continue;
            if (cell == goal) break;
            state_[cell] = 2;
            const int x = cell % w_, y = cell / w_;
            for (const auto& s : kStep) {
                const int nx = x + s[0], ny = y + s[1];
                if (!Open(nx, ny)) continue;
                if (s[0] && s[1] && (!Open(x, ny) || !Open(nx, y))) continue;
                const int32_t next = ny * w_ + nx;
                const int32_t g = g_[cell] + s[2];
                if (g_[next] >= 0 && g >= g_[next]) continue;
                if (g_[next] < 0) used_.push_back(next);
                g_[next] = g;
                parent_[next] = cell;
                if (state_[next] == 2) continue;
                state_[next] = 1;
                open.emplace(g + estimate(nx, ny), next);
            }
        }
        touched += static_cast<int64_t>(used_.size());
        if (g_[goal] < 0) return 0;
        int cells = 1;
        for (int32_t c = goal; c != start; c = parent_[c]) ++cells;
        return cells;
    }

private:
    bool Open(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
        const int32_t type = attr_.cells[static_cast<size_t>(y) * w_ + x].type;
        return type != 1 && type != 5;
    }

    const C3dAttr& attr_;
    int w_, h_;
    std::vector<int32_t> g_;
    std::vector<uint8_t> state_;
    std::vector<int32_t> parent_;
    std::vector<int32_t> used_;
};

void BM_PathFinderWhole(benchmark::State& state) {
    const WideField& field = FieldOf(static_cast<int>(state.range(0)));
    CPathFinder finder;
    finder.SetAttr(const_cast<C3dAttr*>(&field.attr));
    finder.SetLargeNodeStore(true);
    CPathInfo path;
    // Its node store is made for the grid by the first search, as the plain
    // search's arrays are by its constructor: neither is timed.
    finder.FindPath(0, field.from[0].first, field.from[0].second, 8, 8, field.to[0].first, field.to[0].second, 150,
                    path, 0);
    int64_t touched = 0, cells = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < field.from.size(); ++i) {
            const auto [x0, y0] = field.from[i];
            const auto [x1, y1] = field.to[i];
            if (finder.FindPath(0, x0, y0, 8, 8, x1, y1, 150, path, 0)) cells += static_cast<int64_t>(path.cells.size());
            touched += finder.UsedNodes();
        }
    }
    const double searches = static_cast<double>(state.iterations()) * static_cast<double>(field.from.size());
    state.counters["touched"] = static_cast<double>(touched) / searches;
    state.counters["pathcells"] = static_cast<double>(cells) / searches;
    state.SetComplexityN(state.range(0) * state.range(0));
}

void BM_PlainAStarWhole(benchmark::State& state) {
    const WideField& field = FieldOf(static_cast<int>(state.range(0)));
    PlainAStar search(field.attr);
    int64_t touched = 0, cells = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < field.from.size(); ++i) {
            const auto [x0, y0] = field.from[i];
            const auto [x1, y1] = field.to[i];
            cells += search.Find(x0, y0, x1, y1, touched);
        }
    }
    const double searches = static_cast<double>(state.iterations()) * static_cast<double>(field.from.size());
    state.counters["touched"] = static_cast<double>(touched) / searches;
    state.counters["pathcells"] = static_cast<double>(cells) / searches;
    state.SetComplexityN(state.range(0) * state.range(0));
}

}  // namespace

// Read against BM_PlainAStarWhole of the same size: this time over its time
// is the finder's whole-map search in a textbook A* on the same grid with the
// same rules; 1 would say the finder costs what a textbook A* does, and the
// ratio staying flat over the sizes says it grows as that one does.
BENCHMARK(BM_PathFinderWhole)->Arg(128)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
// The reference of BM_PathFinderWhole: no ratio of its own, a textbook A* on
// the same grid and pairs.
BENCHMARK(BM_PlainAStarWhole)->Arg(128)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
// No reference: short click-to-walk searches per second.
BENCHMARK(BM_PathSearchNear);
// No reference: searches that run into the node limit, per second.
BENCHMARK(BM_PathSearchFar);
