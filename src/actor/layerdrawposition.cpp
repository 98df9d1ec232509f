#include "actor/layerdrawposition.h"

#include <array>

#include "resource/imfres.h"

namespace {
constexpr int32_t kDrawPositionCount = 9;
constexpr int32_t kNoLayerAtPosition = 9;
// The .imf file's say: its layers of priority 0 and 1.
constexpr int32_t kImfFirst = -100, kImfSecond = -101;
// Facing away (directions 2-5) the last fixed slot moves behind the body and head.
constexpr std::array<int32_t, kDrawPositionCount> kPositionsFacingAway = {6, 5, 8, 4, 3, 2, kImfFirst, kImfSecond, 7};
constexpr std::array<int32_t, kDrawPositionCount> kPositionsFacing = {7, 6, 5, 8, 4, 3, 2, kImfFirst, kImfSecond};
}  // namespace

int32_t GetLayerAtDrawPosition(const CImfRes* imf, int32_t position, int32_t actionBase, int32_t actionIndex,
                               int32_t motionIndex) {
    const int32_t direction = actionIndex - actionBase;
    if (position < 0 || position >= kDrawPositionCount || direction < 0 || direction > 7) return kNoLayerAtPosition;
    const bool away = direction >= 2 && direction <= 5;
    const int32_t entry = (away ? kPositionsFacingAway : kPositionsFacing)[static_cast<size_t>(position)];
    if (entry != kImfFirst && entry != kImfSecond) return entry;
    if (!imf) return -1;
    return imf->GetLayerByPriority(entry == kImfFirst ? 0 : 1, actionIndex, motionIndex);
}
