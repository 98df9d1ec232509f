// Runs one fuzz target's entry over its seeds the way a short fuzzing session
// would start: each seed whole, cut at many lengths, and changed in a few
// bytes at a time, with a fixed random seed so that every run hands over the
// same inputs. A reader that reads out of bounds, overflows or crashes on any
// of them fails under the sanitizers.
//   seedreplay <target> <seed folder>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#define FUZZ_ENTRY(name) extern "C" int FuzzEntry_##name(const uint8_t* data, size_t size);
#include "fuzzentries.inc"
#undef FUZZ_ENTRY

#if defined(__SANITIZE_ADDRESS__)
#define SEEDREPLAY_WATCHES_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SEEDREPLAY_WATCHES_ALLOCATIONS 1
#endif
#endif

#ifdef SEEDREPLAY_WATCHES_ALLOCATIONS
// The address sanitizer's runtime calls this after every allocation.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                        void (*freeHook)(const volatile void*));
extern "C" void __sanitizer_print_stack_trace();
#endif

namespace {

#ifdef SEEDREPLAY_WATCHES_ALLOCATIONS
// The fuzzing sessions' -malloc_limit_mb (scripts/fuzz): a reader asking for
// more than this for an input of a few kilobytes trusted a size it read
// before checking that the input holds what the size claims.
constexpr size_t kMostBytesOneAllocation = size_t{1024} * 1024 * 1024;

void RefuseHugeAllocation(const volatile void*, size_t size) {
    if (size <= kMostBytesOneAllocation) return;
    std::fprintf(stderr, "seedreplay: one allocation of %zu bytes, over the fuzzing limit\n", size);
    __sanitizer_print_stack_trace();
    std::abort();
}

void IgnoreFree(const volatile void*) {}
#endif

struct SeedReplayEntry {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};

constexpr SeedReplayEntry kSeedReplayEntries[] = {
#define FUZZ_ENTRY(name) {#name, FuzzEntry_##name},
#include "fuzzentries.inc"
#undef FUZZ_ENTRY
};

// Each seed is cut and changed as often as up to sixteen seeds allow; a
// target with more (one seed for each packet id) shares that many runs among
// them, so that its test takes about as long as a file reader's.
constexpr size_t kCutsPerTarget = 16 * 128;
constexpr size_t kMutationsPerTarget = 16 * 4000;
constexpr size_t kLeastCutsPerSeed = 8;
constexpr size_t kLeastMutationsPerSeed = 24;
constexpr size_t kMostCutsPerSeed = 128;
constexpr size_t kMostMutationsPerSeed = 4000;

std::vector<uint8_t> ReadSeed(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy with one to four bytes replaced, or a run of bytes dropped or
// doubled.
std::vector<uint8_t> Mutated(const std::vector<uint8_t>& seed, std::mt19937& random) {
    std::vector<uint8_t> out = seed;
    if (out.empty()) return out;
    std::uniform_int_distribution<size_t> at(0, out.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    switch (random() % 4) {
    case 0: {
        const size_t from = at(random);
        const size_t count = std::min<size_t>(1 + random() % 16, out.size() - from);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(from), out.begin() + static_cast<std::ptrdiff_t>(from + count));
        break;
    }
    case 1: {
        const size_t from = at(random);
        const size_t count = std::min<size_t>(1 + random() % 16, out.size() - from);
        const std::vector<uint8_t> run(out.begin() + static_cast<std::ptrdiff_t>(from),
                                       out.begin() + static_cast<std::ptrdiff_t>(from + count));
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(from), run.begin(), run.end());
        break;
    }
    default: {
        // Values that make lengths and counts large or negative are the ones
        // that matter most.
        static constexpr uint8_t kEdgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
            out[at(random)] = random() % 2 ? kEdgeBytes[random() % std::size(kEdgeBytes)]
                                           : static_cast<uint8_t>(byte(random));
        break;
    }
    }
    return out;
}

void Run(const SeedReplayEntry& entry, const std::vector<uint8_t>& input) {
    // The entries are handed a buffer of exactly the input's size, so that the
    // sanitizer sees any read past its end.
    std::vector<uint8_t> exact(input);
    entry.run(exact.empty() ? nullptr : exact.data(), exact.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: seedreplay <target> <seed folder>\n");
        return 2;
    }
#ifdef SEEDREPLAY_WATCHES_ALLOCATIONS
    __sanitizer_install_malloc_and_free_hooks(RefuseHugeAllocation, IgnoreFree);
#endif
    const SeedReplayEntry* entry = nullptr;
    for (const SeedReplayEntry& e : kSeedReplayEntries)
        if (std::string_view(e.name) == argv[1]) entry = &e;
    if (!entry) {
        std::fprintf(stderr, "seedreplay: no target %s\n", argv[1]);
        return 2;
    }
    // The folder is read before any target may change the working folder.
    const std::filesystem::path folder = std::filesystem::absolute(argv[2]);
    std::vector<std::filesystem::path> seeds;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error))
        if (file.is_regular_file()) seeds.push_back(file.path());
    std::sort(seeds.begin(), seeds.end());
    const size_t shares = std::max<size_t>(1, seeds.size());
    const size_t cutsPerSeed = std::clamp(kCutsPerTarget / shares, kLeastCutsPerSeed, kMostCutsPerSeed);
    const size_t mutationsPerSeed = std::clamp(kMutationsPerTarget / shares, kLeastMutationsPerSeed, kMostMutationsPerSeed);
    size_t runs = 0;
    Run(*entry, {});
    ++runs;
    for (const std::filesystem::path& path : seeds) {
        const std::vector<uint8_t> seed = ReadSeed(path);
        std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(path.filename().string())));
        Run(*entry, seed);
        const size_t step = std::max<size_t>(1, seed.size() / cutsPerSeed);
        for (size_t cut = 0; cut < seed.size(); cut += step, ++runs)
            Run(*entry, std::vector<uint8_t>(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(cut)));
        for (size_t m = 0; m < mutationsPerSeed; ++m, ++runs) Run(*entry, Mutated(seed, random));
    }
    // The file readers work in a scratch folder of their own, named by the
    // process; it goes with the process.
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("tervalon-fuzz-" + std::to_string(getpid())),
                                error);
    std::printf("seedreplay %s: %zu seeds, %zu runs\n", entry->name, seeds.size(), runs);
    return 0;
}
