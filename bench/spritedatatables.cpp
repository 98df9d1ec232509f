// The look-ups of the sprite data manager's built-in tables, as every action
// an object takes up makes them: the frame count and the frame delay for the
// whole tables' names and as many names they do not hold, against a plain
// std::map<std::string, int>::find over the same names.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/spritedatainfomgr.h"

namespace {

struct Tables {
    Tables() {
        CSpriteDataInfoMgr::CreateInstance();
        mgr = InstanceCSpriteDataInfoMgr();
        mgr->Init();
        int i = 0;
        for (const auto& [file, counts] : mgr->FrameCountTable()) {
            names.push_back(file);
            // A costume body: never in the tables.
            names.push_back(file.substr(0, file.size() - 4) + "_1.act");
            reference.emplace(file, i++);
        }
    }
    ~Tables() { CSpriteDataInfoMgr::DestroyInstance(); }

    CSpriteDataInfoMgr* mgr = nullptr;
    std::vector<std::string> names;  // present and absent in turn
    std::map<std::string, int> reference;
};

Tables& SharedTables() {
    static Tables tables;
    return tables;
}

void BM_GetFrameCount(benchmark::State& state) {
    Tables& t = SharedTables();
    for (auto _ : state)
        for (const std::string& name : t.names) benchmark::DoNotOptimize(t.mgr->GetFrameCount(name, 80));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(t.names.size()));
}
// Read against BM_ReferenceMapFind: this time over its time is a frame-count
// look-up in the built-in tables in one find in an ordered map of the same
// names; 1 would say the tables cost what a map find does.
BENCHMARK(BM_GetFrameCount);

void BM_GetFrameDelay(benchmark::State& state) {
    Tables& t = SharedTables();
    for (auto _ : state)
        for (const std::string& name : t.names) benchmark::DoNotOptimize(t.mgr->GetFrameDelay(name, 8));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(t.names.size()));
}
// Read against BM_ReferenceMapFind: this time over its time is a frame-delay
// look-up in the built-in tables in one find in an ordered map of the same
// names; 1 would say the tables cost what a map find does.
BENCHMARK(BM_GetFrameDelay);

// The reference: one find in an ordered map of the same keys.
void BM_ReferenceMapFind(benchmark::State& state) {
    Tables& t = SharedTables();
    for (auto _ : state)
        for (const std::string& name : t.names) benchmark::DoNotOptimize(t.reference.find(name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(t.names.size()));
}
// The reference of BM_GetFrameCount and BM_GetFrameDelay: no ratio of its
// own, one find in a std::map of the same keys.
BENCHMARK(BM_ReferenceMapFind);

}  // namespace
