#pragma once
// The four points of a particle primitive's sub-image record by what they
// hold. The primitives read them in these slots; the routines that fill
// them in their own order (offset, position, point3, point2) walk
// kPointsInFillOrder.
#include <cstdint>

namespace tevroutines {

inline constexpr int32_t kPointPosition = 0;
inline constexpr int32_t kPoint2 = 1;
inline constexpr int32_t kPointOffset = 2;
inline constexpr int32_t kPoint3 = 3;
inline constexpr int32_t kPointsInFillOrder[4] = {kPointOffset, kPointPosition, kPoint3, kPoint2};

}  // namespace tevroutines
