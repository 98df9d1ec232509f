// Reading a stream of records through the bounds-checked reader against a raw memcpy.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/bytereader.h"

static void BM_ByteReaderU32(benchmark::State& state) {
    std::vector<uint8_t> data(1 << 20, 7);
    for (auto _ : state) {
        ByteReader r(data.data(), data.size());
        uint32_t sum = 0;
        while (r.CanRead(4)) sum += r.U32();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
// Read against BM_MemcpyU32: this time over its time is the bounds-checked
// reader's cost in raw memcpy reads of the same words; 1 would say the checks
// cost nothing.
BENCHMARK(BM_ByteReaderU32);

static void BM_MemcpyU32(benchmark::State& state) {
    std::vector<uint8_t> data(1 << 20, 7);
    for (auto _ : state) {
        uint32_t sum = 0;
        for (size_t i = 0; i + 4 <= data.size(); i += 4) {
            uint32_t v;
            std::memcpy(&v, data.data() + i, 4);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
// The reference of BM_ByteReaderU32: no ratio of its own, the same words read
// by memcpy.
BENCHMARK(BM_MemcpyU32);
