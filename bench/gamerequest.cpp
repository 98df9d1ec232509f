// The game mode's requests as they are built: a fixed request (the NPC talk
// request) and a chat line of 200 bytes, each made and filled in its record,
// against the same bytes written into a vector made for each request. The
// counters give the allocations a request costs (none is wanted for either).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "gamemode/gamerequest.h"

namespace {

constexpr size_t kChatLine = 200;

void BM_GameRequestBuilt(benchmark::State& state) {
    const std::string line(kChatLine, 'a');
    uint32_t npc = 110000;
    const int64_t before = g_benchAllocations.load();
    int64_t requests = 0;
    for (auto _ : state) {
        GameRequest talk(0x0090);
        talk.U32(2, ++npc).U8(6, 1);
        benchmark::DoNotOptimize(talk.Bytes().data());
        GameRequest chat = GameRequest::Variable(0x00F3, 4 + line.size());
        chat.Text(4, line, line.size());
        benchmark::DoNotOptimize(chat.Bytes().data());
        requests += 2;
    }
    state.counters["allocations_per_request"] =
        static_cast<double>(g_benchAllocations.load() - before) / static_cast<double>(requests ? requests : 1);
}
BENCHMARK(BM_GameRequestBuilt);

// The reference: one vector a request, as a heap-held record would be.
void BM_GameRequestVectorReference(benchmark::State& state) {
    const std::string line(kChatLine, 'a');
    uint32_t npc = 110000;
    const int64_t before = g_benchAllocations.load();
    int64_t requests = 0;
    for (auto _ : state) {
        std::vector<uint8_t> talk(7, 0);
        talk[0] = 0x90;
        talk[2] = static_cast<uint8_t>(++npc);
        talk[6] = 1;
        benchmark::DoNotOptimize(talk.data());
        std::vector<uint8_t> chat(4 + line.size(), 0);
        chat[0] = 0xF3;
        std::copy(line.begin(), line.end(), chat.begin() + 4);
        benchmark::DoNotOptimize(chat.data());
        requests += 2;
    }
    state.counters["allocations_per_request"] =
        static_cast<double>(g_benchAllocations.load() - before) / static_cast<double>(requests ? requests : 1);
}
BENCHMARK(BM_GameRequestVectorReference);

}  // namespace
