#pragma once
// The effect ids the manager makes and the class that plays each, as data:
// one entry per effect class with its id ranges. The manager's Init registers
// one allocator per id from it, then the hat effects the scripts' table
// counts and the spare effect-file ids.
#include <cstdint>
#include <memory>
#include <span>

class CAllocator;

struct EffectIdRange {
    int32_t first;
    int32_t last;  // inclusive
};

struct EffectClassEntry {
    const char* className;
    std::unique_ptr<CAllocator> (*makeAllocator)();
    std::span<const EffectIdRange> ids;
};

// Hat effects take the ids from here on, one per entry of the scripts'
// "hatEffectTable"; the spare effect-file ids lie between the fixed ones.
inline constexpr int32_t kFirstHatEffectId = 1862;
inline constexpr int32_t kFirstSpareStrEffectId = 1244;
inline constexpr int32_t kLastSpareStrEffectId = 1253;

// Whether one of the ranges holds the id.
constexpr bool IsIdInRanges(std::span<const EffectIdRange> ranges, int32_t id) {
    for (const EffectIdRange& range : ranges)
        if (id >= range.first && id <= range.last) return true;
    return false;
}

std::span<const EffectClassEntry> EffectClassTable();
// The allocator of the effect-file effect (hats and spare ids).
std::unique_ptr<CAllocator> MakeEffectFileAllocator();
// The number of hat effects the scripts' table holds (0 without scripts or
// when the call fails), at most what keeps the ids within the valid range.
int32_t HatEffectCount();
