// The guild members tab sorts its rows by name on every draw: 200 members
// sorted by the UTF-16 keys the tab converts once when it copies the list,
// (the conversion timed with the sort) against the same sort of the same
// rows converting both CP949 names at every comparison, in the same loop. Each round starts from the same unsorted order (untimed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "interleaved.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uiguildmembermanagewnd.h"

namespace {

constexpr int32_t kSortedMembers = 200;

// A CP949 name: two Hangul syllables picked from the index, then digits, so
// the order is neither the list's nor its reverse.
std::string SortBenchName(int32_t i) {
    const int32_t k = (i * 37) % kSortedMembers;
    std::string name;
    name += static_cast<char>(0xB0 + k % 23);
    name += static_cast<char>(0xA1 + (k * 7) % 90);
    name += static_cast<char>(0xB0 + (k * 3) % 23);
    name += static_cast<char>(0xA1 + (k * 11) % 90);
    name += std::to_string(k % 10);
    return name;
}

void BM_GuildMembersSortByName(benchmark::State& state) {
    using Row = UIGuildMemberManageWnd::Row;
    std::vector<Row> rows;
    for (int32_t i = 0; i < kSortedMembers; ++i) {
        GUILD_MEMBER_RECORD member;
        member.name = SortBenchName(i);
        rows.push_back({member, {}, {}});  // no key yet: the timed sort makes them
    }
    std::vector<Row> sortedRows, referenceRows;
    // The ratio: the tab's sort of its rows by the keys converted once (the
    // conversion timed with it, as the tab pays it when it copies the
    // list), over the same sort of the same rows converting both names at
    // every comparison. Both start from rows without keys and move the same
    // rows; 1 would say converting the keys once saves nothing.
    effectbench::RunInterleavedPrepared(
        state,
        [&] {
            sortedRows = rows;
            referenceRows = rows;
        },
        [&] {
            for (Row& row : sortedRows) row.nameKey = UIGuildMemberManageWnd::SortKey(row.member.name);
            std::stable_sort(sortedRows.begin(), sortedRows.end(),
                             [](const Row& a, const Row& b) { return a.nameKey < b.nameKey; });
            benchmark::DoNotOptimize(sortedRows.data());
        },
        [&] {
            std::stable_sort(referenceRows.begin(), referenceRows.end(), [](const Row& a, const Row& b) {
                return UIGuildMemberManageWnd::SortKey(a.member.name) < UIGuildMemberManageWnd::SortKey(b.member.name);
            });
            benchmark::DoNotOptimize(referenceRows.data());
        });
    bool same = true;
    for (size_t i = 0; i < sortedRows.size(); ++i)
        same = same && sortedRows[i].member.name == referenceRows[i].member.name;
    if (!same) state.SkipWithError("the two sorts disagree");
}
BENCHMARK(BM_GuildMembersSortByName)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
