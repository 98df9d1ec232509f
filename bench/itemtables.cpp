// Start-up cost of the item data: the item tables of 30,000 items and the
// item information script with 30,000 entries, each against reading the same
// bytes from the disk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/file.h"
#include "base/filemgr.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/itemtables.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/lua_compile.h"
#include "support/temp_dir.h"

namespace {

constexpr int kItems = 30000;

std::string ItemFile() {
    std::string text;
    for (int i = 0; i < kItems; ++i) {
        const std::string id = std::to_string(1000 + i);
        text += id + "#\r\nItem_Name_" + id + "#\r\nA first line of item " + id + ".\r\nA second line.\r\n#\r\n";
        if (i % 2)
            text += "idenitfied equal unidentified#\r\n";
        else
            text += "Unknown_Item_" + id + "#\r\nNot identified yet.\r\n#\r\n";
    }
    return text;
}

std::string CardTables(std::string& prefixes) {
    std::string cards;
    for (int i = 0; i < 500; ++i) {
        const std::string id = std::to_string(4001 + i);
        cards += id + "#";
        prefixes += id + "#Card" + id + "#\r\n";
    }
    return cards + "\r\n";
}

std::string ItemScript() {
    std::string source = "tbl = {\n";
    for (int i = 0; i < kItems; ++i) {
        const std::string id = std::to_string(1000 + i);
        source += "[" + id + "] = {\"Unknown " + id + "\", \"res" + id + "\", \"Item " + id + "\", \"res" + id +
                  "\", " + std::to_string(i % 5) + ", 0, {\"Line one of " + id + "\", \"Line two\"}},\n";
    }
    source +=
        "}\n"
        "function main()\n"
        "  for id, v in pairs(tbl) do\n"
        "    local ok, msg = AddItem(id, v[1], v[2], v[3], v[4], v[5], v[6])\n"
        "    if not ok then return false, msg end\n"
        "    for _, line in ipairs(v[7]) do AddItemIdentifiedDesc(id, line) end\n"
        "  end\n"
        "  return true, 'good'\n"
        "end\n";
    return source;
}

// The fixture folder, written by the first benchmark that needs it and kept
// for the others.
const TempDir& FixtureFolder() {
    static const std::unique_ptr<TempDir> dir = [] {
        auto made = std::make_unique<TempDir>();
        made->Write("data/item.txt", ItemFile());
        std::string prefixes;
        made->Write("data/CardItemNameTable.txt", CardTables(prefixes));
        made->Write("data/CardPrefixNameTable.txt", prefixes);
        std::string moves;
        for (int i = 0; i < 1000; ++i) moves += std::to_string(1000 + i) + "\t1\t0\t0\t0\t0\t0\t0\t1\t\r\n";
        made->Write("data/ItemMoveInfoV5.txt", moves);
        made->Write(CItemInfoMgr::kScriptFile, CompileLua(ItemScript()));
        return made;
    }();
    return *dir;
}

// The folder as the working folder while one benchmark runs.
struct Fixture {
    Fixture() : cwd(FixtureFolder().Path()) {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
    }
    ~Fixture() { platform::ClearPathCache(); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    ScopedWorkingDir cwd;
    platform::RecordingMessageBoxes boxes;
};

void BM_LoadItemTables(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) LoadItemTables();
    state.counters["items"] = static_cast<double>(ItemDescTable().size());
}
// Read against BM_ReadItemTableBytes: this time over its time is loading the
// item tables of 30,000 items in reads of the same bytes from the disk; 1
// would say the parsing costs nothing beyond the read.
BENCHMARK(BM_LoadItemTables)->Unit(benchmark::kMillisecond);

void BM_ReadItemTableBytes(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        for (const char* name : {"item.txt", "CardItemNameTable.txt", "CardPrefixNameTable.txt", "ItemMoveInfoV5.txt"}) {
            CFile file;
            benchmark::DoNotOptimize(file.Open(name, CFile::MODE_READ));
            benchmark::DoNotOptimize(file.GetBuffer());
        }
    }
}
// The reference of BM_LoadItemTables: no ratio of its own, the same bytes read
// from the disk.
BENCHMARK(BM_ReadItemTableBytes)->Unit(benchmark::kMillisecond);

void BM_LoadItemScript(benchmark::State& state) {
    Fixture fixture;
    size_t entries = 0;
    for (auto _ : state) {
        CItemInfoMgr mgr;
        benchmark::DoNotOptimize(mgr.Load());
        entries = mgr.GetTable().size();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
// Read against BM_ReadItemScriptBytes: this time over its time is loading the
// item information script of 30,000 entries in reads of the same bytes; 1
// would say running the script costs nothing beyond the read.
BENCHMARK(BM_LoadItemScript)->Unit(benchmark::kMillisecond);

void BM_ReadItemScriptBytes(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        CFile file;
        benchmark::DoNotOptimize(file.Open(CItemInfoMgr::kScriptFile, CFile::MODE_READ, false, true));
        benchmark::DoNotOptimize(file.GetBuffer());
    }
}
// The reference of BM_LoadItemScript: no ratio of its own, the same bytes read
// from the disk.
BENCHMARK(BM_ReadItemScriptBytes)->Unit(benchmark::kMillisecond);

}  // namespace
