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
// The ids whose durations are known; sorted.
constexpr DurationRow kDurations[] = {
    {0, 50},         {1, 50},      {2, 50},      {3, 50},         {4, 50},     {5, 50},
    {6, 100},        {8, 80},      {12, 40},     {13, 9999},      {17, 30},    {22, 270},
    {100, 70},       {138, 8000},  {145, 32797}, {161, 0},        {162, kEndlessDuration}, {163, kEndlessDuration},
    {164, 999999999}, {184, 0},    {229, kEndlessDuration}, {230, kEndlessDuration}, {233, kEndlessDuration}, {267, 16},
    {297, kEndlessDuration}, {301, kEndlessDuration}, {307, 36000}, {333, kEndlessDuration}, {426, 14}, {515, kEndlessDuration},
    {516, kEndlessDuration}, {592, kEndlessDuration}, {605, 2},  {697, kEndlessDuration}, {698, kEndlessDuration}, {945, kEndlessDuration},
    {1021, 20000},   {1045, kEndlessDuration}, {1064, 9}, {1115, kEndlessDuration}, {1145, kEndlessDuration}, {1860, 9999},
};

constexpr bool DurationsSorted() {
    for (size_t i = 1; i < std::size(kDurations); ++i)
        if (kDurations[i - 1].id >= kDurations[i].id) return false;
    return true;
}
static_assert(DurationsSorted(), "the duration rows are sorted by id");

}  // namespace

int32_t GetEffectDuration(int32_t effectId) {
    if (effectId < 0 || effectId > kLastTableId) return kUsualDuration;
    const auto it = std::lower_bound(std::begin(kDurations), std::end(kDurations), effectId,
                                     [](const DurationRow& row, int32_t id) { return row.id < id; });
    if (it != std::end(kDurations) && it->id == effectId) return it->frames;
    return effectId >= kOwnNumberFrom ? effectId : kUsualDuration;
}
