// Archive entry reads (decode + inflate) against plain zlib on the same bytes,
// and opening an archive of 100,000 entries.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "base/hashedname.h"
#include "base/vpak.h"
#include "support/archive_writer.h"
#include "support/memory_memfile.h"

namespace {

std::string SampleData(size_t n) {
    std::string s;
    uint32_t x = 12345;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        s += "sprite frame ";
        s += std::to_string(x % 1000);
        s.push_back(static_cast<char>(x >> 24));
    }
    s.resize(n);
    return s;
}

void BM_ArchiveEntryRead(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const uint8_t flags = static_cast<uint8_t>(state.range(1));
    ArchiveWriter w(0x200);
    w.Add("data\\entry.bin", SampleData(size), flags);
    CMemoryMemFile file(w.Build());
    CVPak pak;
    pak.Open(&file);
    CPakEntry entry;
    pak.FindEntry(CHashedName("data\\entry.bin"), &entry);
    std::vector<uint8_t> out(entry.realSize + 8);
    for (auto _ : state) {
        bool ok = pak.ReadEntry(entry, out.data());
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
// Flags 1: inflate only; 3: mixed decoding + inflate; 5: leading blocks + inflate.
// Read against BM_ZlibUncompress of the same size: this time over its time is
// an archive entry read (the entry's decoding and its inflate) in plain zlib
// inflates of the same bytes; 1 would say the archive adds nothing to zlib.
BENCHMARK(BM_ArchiveEntryRead)->Args({262144, 1})->Args({262144, 3})->Args({262144, 5})->Args({4096, 3});

// Each thread reads its own entry of one shared archive: with one thread this
// is the plain read; with four, the throughput shows whether the reads wait
// for one another.
void BM_ArchiveParallelReads(benchmark::State& state) {
    static const std::string bytes = [] {
        ArchiveWriter w(0x200);
        for (int i = 0; i < 8; ++i) w.Add("data\\entry" + std::to_string(i) + ".bin", SampleData(262144), 3);
        return w.Build();
    }();
    static CMemoryMemFile file(bytes);
    static CVPak pak;
    static const bool opened = pak.Open(&file);
    benchmark::DoNotOptimize(opened);
    CPakEntry entry;
    pak.FindEntry(CHashedName("data\\entry" + std::to_string(state.thread_index() % 8) + ".bin"), &entry);
    std::vector<uint8_t> out(entry.realSize + 8);
    for (auto _ : state) {
        bool ok = pak.ReadEntry(entry, out.data());
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 262144);
}
// No reference: the throughput of four threads over one thread's says whether
// reads of one shared archive wait for one another (4 would say they never do).
BENCHMARK(BM_ArchiveParallelReads)->Threads(1)->Threads(4)->UseRealTime();

void BM_ZlibUncompress(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const std::string packed = Deflate(SampleData(size));
    std::vector<uint8_t> out(size + 8);
    for (auto _ : state) {
        uLongf len = static_cast<uLongf>(size);
        int r = uncompress(out.data(), &len, reinterpret_cast<const Bytef*>(packed.data()), packed.size());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
// The reference of BM_ArchiveEntryRead: no ratio of its own, plain zlib
// inflating the same bytes.
BENCHMARK(BM_ZlibUncompress)->Arg(262144)->Arg(4096);

void BM_OpenArchive100k(benchmark::State& state) {
    ArchiveWriter w(0x200);
    for (int i = 0; i < 100000; ++i)
        w.Add("data\\texture\\folder" + std::to_string(i % 97) + "\\file" + std::to_string(i) + ".bmp", "", 0);
    const std::string bytes = w.Build();
    for (auto _ : state) {
        CMemoryMemFile file(bytes);
        CVPak pak;
        bool ok = pak.Open(&file);
        benchmark::DoNotOptimize(ok);
    }
}
// No reference: the time to open an archive of 100,000 entries, read against
// what a start-up can spend on it.
BENCHMARK(BM_OpenArchive100k)->Unit(benchmark::kMillisecond);

void BM_FindEntry100k(benchmark::State& state) {
    ArchiveWriter w(0x200);
    for (int i = 0; i < 100000; ++i) w.Add("data\\file" + std::to_string(i) + ".bmp", "", 0);
    CMemoryMemFile file(w.Build());
    CVPak pak;
    pak.Open(&file);
    int i = 0;
    for (auto _ : state) {
        CHashedName name("data\\FILE" + std::to_string(i++ % 100000) + ".BMP");
        benchmark::DoNotOptimize(pak.FindEntry(name, nullptr));
    }
}
// No reference: the time of one name look-up (hashing included) among 100,000
// entries.
BENCHMARK(BM_FindEntry100k);

}  // namespace
