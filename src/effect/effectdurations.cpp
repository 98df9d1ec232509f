/*
 * Answers how many frames an effect id runs, trying three sources in turn: a sorted table of
 * exceptions, the id itself for high ids, and a usual value for the rest. The table is constant
 * and its order is checked while compiling, so a lookup is a binary search with no set-up.
 */
#include "effect/effectdurations.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kLastTableId = 1860;
constexpr int32_t kUsualDuration = 100;
constexpr int32_t kEndlessDuration = 99999999;
// From this id on, an effect without a value of its own runs as many frames
// as its id.
constexpr int32_t kOwnNumberFrom = 1096;

struct DurationRow {
    int16_t id;
    int32_t frames;
};
// The ids whose durations are known (those of the classic hits, spikes,
// bolts, rings, flashes and motes among them); sorted.
constexpr DurationRow kDurations[] = {
    {0, 50}, {1, 50}, {2, 50}, {3, 50}, {4, 50}, {5, 50}, {6, 100}, {7, 50}, {8, 80}, {9, 80}, {11, 80}, {12, 40},
    {13, 9999}, {14, 50}, {16, 40}, {17, 30}, {22, 270}, {26, 160}, {27, 150}, {31, 160}, {42, 150}, {44, 50},
    {50, 50}, {51, 50}, {60, 9999}, {63, 250}, {71, 250}, {73, 250}, {74, 250}, {79, 250}, {86, 999}, {98, 250}, {99, 250},
    {100, 70}, {102, 9999}, {114, 350}, {115, 250}, {118, 250}, {119, 250}, {120, 250}, {123, 250}, {125, 250},
    {132, 250}, {137, 350}, {138, 8000}, {142, 250}, {145, 32797}, {153, 999}, {161, 0}, {162, kEndlessDuration},
    {163, kEndlessDuration}, {164, 999999999}, {165, 1000}, {170, 999}, {180, 50}, {183, 9999}, {184, 0}, {196, 150},
    {212, 500}, {216, 200}, {217, 200}, {229, kEndlessDuration}, {230, kEndlessDuration}, {233, kEndlessDuration},
    {267, 16}, {297, kEndlessDuration}, {301, kEndlessDuration}, {307, 36000}, {333, kEndlessDuration}, {373, 50},
    {401, 200}, {426, 14}, {493, 120}, {515, kEndlessDuration}, {516, kEndlessDuration}, {592, kEndlessDuration},
    {605, 2}, {619, 250}, {697, kEndlessDuration}, {698, kEndlessDuration}, {718, 90}, {744, kEndlessDuration},
    {750, 999}, {795, 999}, {801, 150}, {924, 400}, {945, kEndlessDuration}, {1021, 20000}, {1045, kEndlessDuration},
    {1052, 200}, {1064, 9}, {1081, 9999}, {1115, kEndlessDuration}, {1145, kEndlessDuration}, {1399, 75},
    {1860, 9999},
};

// The binary search below needs rising ids. Equal neighbours fail as well, so an id cannot have
// two rows.
constexpr bool DurationsSorted() {
    for (size_t i = 1; i < std::size(kDurations); ++i)
        if (kDurations[i - 1].id >= kDurations[i].id) return false;
    return true;
}
static_assert(DurationsSorted(), "the duration rows are sorted by id");

}  // namespace

int32_t GetEffectDuration(int32_t effectId) {
    // This test comes first so that an id such as 2000 gets 100 frames and not its own number.
    if (effectId < 0 || effectId > kLastTableId) return kUsualDuration;
    const auto it = std::lower_bound(std::begin(kDurations), std::end(kDurations), effectId,
                                     [](const DurationRow& row, int32_t id) { return row.id < id; });
    // The search stops at the first row not below the id, which may belong to another id: 10 has
    // no row and lands on 11, so without the equality test it would take that row's 80 instead of
    // 100.
    if (it != std::end(kDurations) && it->id == effectId) return it->frames;
    // Reached only without a row: 1100 runs 1100 frames, while 1115 has a row and returned above.
    return effectId >= kOwnNumberFrom ? effectId : kUsualDuration;
}
