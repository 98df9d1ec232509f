// The route guidance's three heavy steps, each beside a plain version written
// here over the same data:
// - the route search over a graph of 1000 maps and 5000 warp links, beside a
//   textbook Dijkstra and A* over the same links and walking distances (the
//   guidance keeps the cheapest route of the fewest links, the plain searches
//   the cheapest route: the costs found are reported with the times);
// - reading the navigation scripts of 1000 maps and 20,000 NPCs, beside bare
//   lua_pcall calls asking the same rows;
// - one word search over every name, beside a scan of names folded at load.
#include <benchmark/benchmark.h>

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/luabridge.h"
#include "navigation/navi_map.h"
#include "navigation/navi_object.h"
#include "navigation/navi_textmatch.h"
#include "navigation/navimgr.h"
#include "support/navidata.h"

namespace {

// ---- The route search ----

// Maps on a 40 x 25 grid; each has five links to maps at most two grid steps
// away. A link's passes lead to every link of the map it arrives on, each at
// a walking distance of 10 to 200 cells.
constexpr int kGridWidth = 40;
constexpr int kGridHeight = 25;
constexpr int kMapCount = kGridWidth * kGridHeight;
constexpr int kLinksPerMap = 5;
constexpr int kMinWalk = 10;
constexpr int kPairs = 16;

struct RouteGraph {
    CNaviMgr navi;
    // Start maps and target maps at least half the grid apart.
    std::vector<std::pair<int, int>> pairs;

    RouteGraph() {
        std::mt19937 random(90);
        for (int m = 0; m < kMapCount; ++m)
            navi.AddMap(std::make_unique<CNavi_Map>(0, "map" + std::to_string(m), "", 100, 100, 5001));
        std::uniform_int_distribution<int> step(-2, 2), walk(kMinWalk, 200), cell(5, 95);
        for (int m = 0; m < kMapCount; ++m) {
            CNavi_Map* from = navi.m_maps[static_cast<size_t>(m)].get();
            for (int l = 0; l < kLinksPerMap; ++l) {
                int gx = 0, gy = 0;
                do {
                    gx = m % kGridWidth + step(random);
                    gy = m / kGridWidth + step(random);
                } while (gx < 0 || gy < 0 || gx >= kGridWidth || gy >= kGridHeight || gy * kGridWidth + gx == m);
                CNavi_Map* to = navi.m_maps[static_cast<size_t>(gy * kGridWidth + gx)].get();
                auto link = std::make_unique<CNavi_Link>(200, 0, "gate", "", cell(random), cell(random), from, to,
                                                         cell(random), cell(random));
                link->SetId(l + 1);
                from->AddLink(std::move(link));
            }
        }
        for (const auto& map : navi.m_maps)
            for (const auto& link : map->Links())
                for (const auto& next : link->GetDestMap()->Links()) link->AddPass({next.get(), walk(random)});
        std::uniform_int_distribution<int> any(0, kMapCount - 1);
        while (pairs.size() < kPairs) {
            const int a = any(random), b = any(random);
            if (std::abs(a % kGridWidth - b % kGridWidth) + std::abs(a / kGridWidth - b / kGridWidth) >= kGridWidth / 2)
                pairs.emplace_back(a, b);
        }
    }
    CNavi_Map* Map(int m) const { return navi.m_maps[static_cast<size_t>(m)].get(); }
    static int GridDistance(const CNavi_Map* a, const CNavi_Map* b) {
        const int ax = a->GetIndex() % kGridWidth, ay = a->GetIndex() / kGridWidth;
        const int bx = b->GetIndex() % kGridWidth, by = b->GetIndex() / kGridWidth;
        // A link moves at most two grid steps on each axis.
        return (std::max(std::abs(ax - bx), std::abs(ay - by)) + 1) / 2;
    }
    // The walks the guidance measures on the start and target maps, made up
    // here from the links' places.
    void Prepare(int start, int target) {
        navi.m_startLinks.clear();
        for (const auto& link : Map(start)->Links()) navi.m_startLinks.push_back({link.get(), link->X()});
        navi.SetRouteTarget(Map(target), 50, 50);
        navi.CollectLinksInto(Map(target), navi.m_targetLinks);
        for (CNavi_LinkDistance& entry : navi.m_targetLinks) entry.distance = entry.object->Y();
    }
};

RouteGraph& Graph() {
    static RouteGraph graph;
    return graph;
}

// Dijkstra (estimate 0) or A* (the least walking the grid distance still
// asks) over the links, from the start links to the target links.
int32_t PlainRoute(const CNaviMgr& navi, bool astar, int64_t& expanded) {
    std::unordered_map<const CNavi_Object*, int32_t> best, toTarget;
    for (const CNavi_LinkDistance& entry : navi.m_targetLinks) toTarget[entry.object] = entry.distance;
    const CNavi_Map* target = navi.m_routeTargetMap;
    const auto estimate = [&](const CNavi_Link* link) {
        return astar && link->GetDestMap() != target ? kMinWalk * RouteGraph::GridDistance(link->GetDestMap(), target)
                                                     : 0;
    };
    using Entry = std::tuple<int32_t, int32_t, const CNavi_Link*>;  // (cost + estimate, cost, link)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (const CNavi_LinkDistance& entry : navi.m_startLinks) {
        const auto* link = static_cast<const CNavi_Link*>(entry.object);
        best[link] = entry.distance;
        open.emplace(entry.distance + estimate(link), entry.distance, link);
    }
    int32_t result = -1;
    while (!open.empty()) {
        const auto [f, cost, link] = open.top();
        open.pop();
        if (cost != best[link]) continue;
        if (result >= 0 && f >= result) break;
        ++expanded;
        if (const auto end = toTarget.find(link); end != toTarget.end())
            if (result < 0 || cost + end->second < result) result = cost + end->second;
        for (const CNavi_LinkDistance& pass : link->Passes()) {
            const auto* next = static_cast<const CNavi_Link*>(pass.object);
            const int32_t g = cost + pass.distance;
            const auto known = best.find(next);
            if (known != best.end() && known->second <= g) continue;
            best[next] = g;
            open.emplace(g + estimate(next), g, next);
        }
    }
    return result;
}

void BM_NaviFindRoute(benchmark::State& state) {
    RouteGraph& graph = Graph();
    std::vector<CNavi_Link*> route;
    int64_t cost = 0, links = 0;
    for (auto _ : state) {
        for (const auto& [start, target] : graph.pairs) {
            state.PauseTiming();
            graph.Prepare(start, target);
            state.ResumeTiming();
            cost += graph.navi.FindRoute(route, false, true, false, true, 0);
            links += static_cast<int64_t>(route.size());
        }
    }
    const double searches = static_cast<double>(state.iterations()) * kPairs;
    state.counters["cost"] = static_cast<double>(cost) / searches;
    state.counters["links"] = static_cast<double>(links) / searches;
}

void PlainRouteBench(benchmark::State& state, bool astar) {
    RouteGraph& graph = Graph();
    int64_t cost = 0, expanded = 0;
    for (auto _ : state) {
        for (const auto& [start, target] : graph.pairs) {
            state.PauseTiming();
            graph.Prepare(start, target);
            state.ResumeTiming();
            cost += PlainRoute(graph.navi, astar, expanded);
        }
    }
    const double searches = static_cast<double>(state.iterations()) * kPairs;
    state.counters["cost"] = static_cast<double>(cost) / searches;
    state.counters["expanded"] = static_cast<double>(expanded) / searches;
}
void BM_PlainDijkstraRoute(benchmark::State& state) { PlainRouteBench(state, false); }
void BM_PlainAStarRoute(benchmark::State& state) { PlainRouteBench(state, true); }

// ---- Reading the scripts ----

constexpr int kLoadMaps = 1000;
constexpr int kLoadNpcs = 20000;

const std::string& LoadScript() {
    static const std::string script = [] {
        testsupport::NaviData data;
        for (int m = 0; m < kLoadMaps; ++m)
            data.maps.push_back({"field" + std::to_string(m), "Field " + std::to_string(m), 5001, 300, 300});
        for (int n = 0; n < kLoadNpcs; ++n)
            data.npcs.push_back({"field" + std::to_string(n % kLoadMaps), n + 1, 101, 0,
                                 "Keeper " + std::to_string(n), "", n % 300, n / 300});
        return data.Script();
    }();
    return script;
}

void BM_NaviLoadLuaData(benchmark::State& state) {
    CLuaBridge lua;
    lua.Init();
    luaL_dostring(lua.GetState(), LoadScript().c_str());
    CNaviMgr navi;
    for (auto _ : state) navi.LoadLuaData(lua);
    state.counters["maps"] = static_cast<double>(navi.GetMapCount());
}

// The same rows asked with lua_pcall and read off the stack, nothing built.
void BM_RawLuaRows(benchmark::State& state) {
    CLuaBridge lua;
    lua.Init();
    lua_State* L = lua.GetState();
    luaL_dostring(L, LoadScript().c_str());
    int64_t bytes = 0;
    const auto ask = [&](const char* function, int row, int results) {
        lua_getglobal(L, function);
        lua_pushinteger(L, row);
        if (lua_pcall(L, 1, results, 0) != 0) {
            lua_pop(L, 1);
            return false;
        }
        const bool more = !lua_isnil(L, -results);
        size_t length = 0;
        if (more) lua_tolstring(L, -results, &length);
        bytes += static_cast<int64_t>(length);
        lua_pop(L, results);
        return more;
    };
    for (auto _ : state) {
        for (int row = 1; ask("queryNavi_MapInfo", row, 5); ++row) {}
        for (int row = 1; ask("queryNavi_NpcInfo", row, 7); ++row) {}
    }
    benchmark::DoNotOptimize(bytes);
}

// ---- The word search ----

CNaviMgr& SearchGraph() {
    static CNaviMgr navi;
    static const bool loaded = [] {
        CLuaBridge lua;
        lua.Init();
        luaL_dostring(lua.GetState(), LoadScript().c_str());
        navi.LoadLuaData(lua);
        return true;
    }();
    (void)loaded;
    return navi;
}

void BM_NaviTextSearch(benchmark::State& state) {
    CNaviMgr& navi = SearchGraph();
    std::vector<CNavi_SearchResult> results;
    for (auto _ : state) navi.RunTextSearch("KEEPER 1999", 0, results);
    state.counters["found"] = static_cast<double>(results.size());
}

// Every map's and NPC's folded name scanned for the folded words.
void BM_PlainFoldedScan(benchmark::State& state) {
    CNaviMgr& navi = SearchGraph();
    std::vector<std::u16string> names;
    for (const auto& map : navi.m_maps) {
        names.push_back(NaviFoldText(map->Name() + " " + map->GetDisplayName()));
        for (const auto& npc : map->Npcs()) names.push_back(npc->FoldedName());
    }
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::u16string> words = NaviFoldWords({"KEEPER", "1999"});
        found = 0;
        for (const std::u16string& name : names) found += NaviMatchesAll(name, words);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}

}  // namespace

// Read against BM_PlainDijkstraRoute and BM_PlainAStarRoute: this time over
// theirs is the guidance's route search in textbook searches over the same
// links (they find the cheapest route, the guidance the cheapest of the
// fewest links: the costs are counters); 1 would say the guidance's search
// costs what a textbook one does.
BENCHMARK(BM_NaviFindRoute)->Unit(benchmark::kMicrosecond);
// A reference of BM_NaviFindRoute: no ratio of its own, a textbook Dijkstra
// over the same links.
BENCHMARK(BM_PlainDijkstraRoute)->Unit(benchmark::kMicrosecond);
// A reference of BM_NaviFindRoute: no ratio of its own, a textbook A* over the
// same links.
BENCHMARK(BM_PlainAStarRoute)->Unit(benchmark::kMicrosecond);
// Read against BM_RawLuaRows: this time over its time is reading the
// navigation scripts of 1000 maps and 20,000 NPCs in bare lua_pcall calls
// asking the same rows; 1 would say building the tables costs nothing beyond
// the calls.
BENCHMARK(BM_NaviLoadLuaData)->Unit(benchmark::kMillisecond);
// The reference of BM_NaviLoadLuaData: no ratio of its own, the same rows
// asked and read off the stack, nothing built.
BENCHMARK(BM_RawLuaRows)->Unit(benchmark::kMillisecond);
// Read against BM_PlainFoldedScan: this time over its time is one word search
// over every name in a scan of names folded at load; 1 would say the search
// costs no more than that scan.
BENCHMARK(BM_NaviTextSearch)->Unit(benchmark::kMicrosecond);
// The reference of BM_NaviTextSearch: no ratio of its own, the folded names
// scanned for the folded words.
BENCHMARK(BM_PlainFoldedScan)->Unit(benchmark::kMicrosecond);
