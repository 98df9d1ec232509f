// The settings store's write of a store just under its size limit, as the
// program's last write at its end: one value changed, then the whole store
// streamed to the temporary file, synced and renamed over the file. The
// reference is the least such a write must do: the same bytes, already made,
// written to a file beside it in one go, synced and renamed. Three shapes of
// the same size: many small numbers and many short texts (the writer's work
// a value dominates) and fewer large binary values (the bytes dominate). The
// stop grace has to cover this write, twice at worst (one under way when the
// stop request comes, then the last one).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "interleaved.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kKey = "Software\\Halvern Soft\\Tervalon\\UIRectInfo";

enum Shape : int64_t { kNumbers = 0, kTexts = 1, kBinary = 2 };

void SetOne(platform::HKEY key, Shape shape, uint32_t count) {
    const std::string name = "Window" + std::to_string(count);
    switch (shape) {
        case kNumbers:
            platform::RegSetValueExA(key, name, platform::REG_DWORD, &count, 4);
            break;
        case kTexts: {
            // A name and a chat line in CP949, as the client keeps them.
            const std::string text = "\xC5\xD7\xBD\xBA\xC6\xAE " + std::to_string(count) + " \xB1\xE6\xB5\xE5";
            platform::RegSetValueExA(key, name, platform::REG_SZ, text.data(), static_cast<uint32_t>(text.size()));
            break;
        }
        case kBinary: {
            const std::string bytes(4096, static_cast<char>(count));
            platform::RegSetValueExA(key, name, platform::REG_BINARY, bytes.data(), 4096);
            break;
        }
    }
}

// Fills the store until its file is within a few percent of the limit: a
// hundred values tell their size in the file, most of the rest follows at
// once (the later names are longer), then 1 % of the limit at a time.
bool FillToTheLimit(const std::filesystem::path& file, platform::HKEY key, Shape shape) {
    const uint64_t target = platform::kMaxRegistryFileBytes * 97 / 100;
    uint32_t count = 0;
    for (; count < 100; ++count) SetOne(key, shape, count);
    if (!platform::FlushRegistry()) return false;
    const uint64_t perValue = std::filesystem::file_size(file) / count + 1;
    for (const uint64_t bulk = target * 9 / 10 / perValue; count < bulk; ++count) SetOne(key, shape, count);
    const uint64_t step = platform::kMaxRegistryFileBytes / 100 / perValue + 1;
    for (;;) {
        if (!platform::FlushRegistry()) return false;
        if (std::filesystem::file_size(file) >= target) return true;
        for (uint64_t i = 0; i < step; ++i) SetOne(key, shape, count++);
    }
}

// The floor: bytes already made, written once, synced and renamed.
bool WriteOnce(const std::filesystem::path& file, const std::string& bytes) {
    const std::string temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    return ok && std::rename(temp.c_str(), file.c_str()) == 0;
}

void BM_RegistryWriteAtTheLimit(benchmark::State& state) {
    const Shape shape = static_cast<Shape>(state.range(0));
    // The sync is part of the cost: where the temporary folder is held in
    // memory, TMPDIR points the benchmark at a folder on a disk.
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "registry.json";
    const std::filesystem::path floorFile = dir.Path() / "floor.json";
    const std::filesystem::path previous = platform::SetRegistryFile(file);
    platform::HKEY key = 0;
    platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, kKey, &key);
    if (!FillToTheLimit(file, key, shape)) {
        state.SkipWithError("the store could not be filled");
        platform::SetRegistryFile(previous);
        return;
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    uint32_t round = 0;
    bool written = true;
    effectbench::RunInterleaved(
        state,
        [&] {
            ++round;
            platform::RegSetValueExA(key, "Round", platform::REG_DWORD, &round, 4);
            written = platform::FlushRegistry() && written;
        },
        [&] { written = WriteOnce(floorFile, bytes) && written; });
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    if (!written) state.SkipWithError("a write failed");
    platform::RegCloseKey(key);
    platform::SetRegistryFile(previous);
}

BENCHMARK(BM_RegistryWriteAtTheLimit)
    ->ArgName("shape")
    ->Arg(kNumbers)
    ->Arg(kTexts)
    ->Arg(kBinary)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
