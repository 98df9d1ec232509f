// The storage windows' list work on a storage of 1000 entries, each against
// its reference in the same loop: a rebuild (the entries copied, their kept
// display names put in, sorted ascending by name) against std::stable_sort
// of the same names as plain strings; and a name search for a double-byte
// piece against a plain byte search over the same names. The names are
// built once and kept, so the rebuild should stay near the plain sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "interleaved.h"
#include "ui/windows/itemstoreorder.h"

namespace {

constexpr int32_t kStoredEntries = 1000;
constexpr int32_t kFirstStoredItem = 48000;
// "물약" (potion) in CP949, in a third of the names.
constexpr const char* kStoredPotionWord = "\xb9\xb0\xbe\xe0";

struct StorageListScene {
    std::vector<ITEM_RECORD> storage;
    std::vector<std::string> names;
    // The item table keeps pointers to its names: they live here.
    std::vector<std::string> tableNames;
    itemstore::DisplayNameCache cache;

    StorageListScene() {
        tableNames.reserve(kStoredEntries);
        for (int32_t i = 0; i < kStoredEntries; ++i) {
            const int32_t id = kFirstStoredItem + i;
            char name[64];
            // Names in no order, some equal, a third with the double-byte word.
            std::snprintf(name, sizeof name, "%s %03d %s", i % 3 == 0 ? kStoredPotionWord : "Tonic", (i * 7919) % 997,
                          i % 2 ? "Blue" : "Red");
            tableNames.emplace_back(name);
            ItemDescTable()[id].identifiedName = tableNames.back().c_str();
            ITEM_RECORD entry;
            entry.index = i + 2;
            entry.count = 1;
            entry.isIdentified = 1;
            entry.SetItemId(id);
            storage.push_back(entry);
        }
        // The first rebuild builds every name; the benchmark measures the kept ones.
        std::vector<ITEM_RECORD> first = storage;
        for (ITEM_RECORD& entry : first) {
            cache.Name(entry);
            names.push_back(entry.displayText);
        }
    }
    ~StorageListScene() {
        for (int32_t i = 0; i < kStoredEntries; ++i) ItemDescTable().erase(kFirstStoredItem + i);
    }
};

void BM_StorageRebuildSortedVersusStableSort(benchmark::State& state) {
    StorageListScene scene;
    std::vector<ITEM_RECORD> list;
    std::vector<std::string> plain;
    effectbench::RunInterleaved(
        state,
        [&] {
            list = scene.storage;
            for (ITEM_RECORD& entry : list) scene.cache.Name(entry);
            itemstore::SortByName(list, itemstore::kSortAscending);
            benchmark::DoNotOptimize(list.data());
        },
        [&] {
            plain = scene.names;
            std::stable_sort(plain.begin(), plain.end());
            benchmark::DoNotOptimize(plain.data());
        });
}
// Ratio: the storage list's rebuild of 1000 entries (copied, named, sorted)
// over std::stable_sort of the same names as plain strings; 1 would say the
// rebuild costs no more than the sort.
BENCHMARK(BM_StorageRebuildSortedVersusStableSort)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StorageSearchVersusByteSearch(benchmark::State& state) {
    StorageListScene scene;
    std::vector<ITEM_RECORD> named = scene.storage;
    for (ITEM_RECORD& entry : named) scene.cache.Name(entry);
    std::vector<ITEM_RECORD> list;
    size_t plainHits = 0;
    effectbench::RunInterleavedPrepared(
        state, [&] { list = named; },
        [&] {
            itemstore::FilterByName(list, kStoredPotionWord);
            benchmark::DoNotOptimize(list.data());
        },
        [&] {
            plainHits = 0;
            for (const std::string& name : scene.names)
                plainHits += name.find(kStoredPotionWord) != std::string::npos ? 1 : 0;
            benchmark::DoNotOptimize(plainHits);
        });
}
// Ratio: the storage's name search for a double-byte piece over a plain byte
// search over the same names; 1 would say the character stepping costs
// nothing.
BENCHMARK(BM_StorageSearchVersusByteSearch)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
