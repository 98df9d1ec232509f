// The generated per-action tables of the sprite data manager. For now they
// hold two action files: a player body and a mercenary body.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/spritedatainfomgr.h"

namespace {

// "rebellion_남.act" (남 = 0xB3 0xB2).
const char* const kRebellionMale = "rebellion_\xB3\xB2.act";
// "검용병.act" (검용병 = sword mercenary).
const char* const kSwordMercenary = "\xB0\xCB\xBF\xEB\xBA\xB4.act";

// Player bodies have 13 actions in 8 directions.
constexpr std::array<int32_t, 13> kBodyFrames = {8, 8, 8, 6, 3, 3, 6, 8, 3, 8, 6, 6, 6};
constexpr std::array<float, 13> kBodyDelays = {4.0f, 2.0f, 4.0f, 3.0f, 4.0f, 4.0f, 2.5f,
                                               4.0f, 4.0f, 4.0f, 2.5f, 2.5f, 2.5f};
// The mercenary: stand, walk, attack, hurt and dead.
constexpr std::array<int32_t, 5> kMercenaryFrames = {4, 8, 6, 3, 4};
constexpr std::array<float, 5> kMercenaryDelays = {4.0f, 2.0f, 2.5f, 4.0f, 4.0f};

// One value per action, repeated for the eight directions.
template <typename T, size_t N>
std::vector<T> PerDirection(const std::array<T, N>& perAction) {
    std::vector<T> values;
    values.reserve(N * 8);
    for (const T value : perAction) values.insert(values.end(), 8, value);
    return values;
}

}  // namespace

void CSpriteDataInfoMgr::BuildFrameCountTable() {
    InsertFrameCounts(kRebellionMale, PerDirection(kBodyFrames));
    InsertFrameCounts(kSwordMercenary, PerDirection(kMercenaryFrames));
}

void CSpriteDataInfoMgr::BuildFrameDelayTable() {
    InsertFrameDelays(kRebellionMale, PerDirection(kBodyDelays));
    InsertFrameDelays(kSwordMercenary, PerDirection(kMercenaryDelays));
}
