#pragma once
// Ring circles and ripples: the sets of rippling rings that open under a
// portal being readied and under the glass walls.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// The readied portal: its sound every 14 frames, its ripples once.
void ProcessEffect316(CTevEffect& effect);
// A set of white ripples every 100 frames, each on top of the last.
void ProcessEffect754Part2(CTevEffect& effect);

// One call of a row's routine of this family; nothing for another family's.
std::optional<bool> RunRingCircleRoutine(CTevEffect& effect, EffectRoutine routine);

}  // namespace tevroutines
