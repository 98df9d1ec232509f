#pragma once
// Sparks, bubbles and particle bursts: spark fountains that arc up and
// fall, rising bubbles, flying flecks, fireworks and flying debris.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// Spark fountains (primitive 100): variant 1 on frames 0 and 1, variant 3 on
// frames 0 to 4; any other variant launches nothing.
void ProcessEffect428(CTevEffect& effect, int32_t variant);
void ProcessEffect429(CTevEffect& effect);
// Sparks thrown back from the target, frames 0 to 2.
void ProcessEffect430(CTevEffect& effect);
// Bouncing sparks, frames 0 to 3, coloured by the variant.
void ProcessEffect330(CTevEffect& effect, int32_t variant);
// Flecks flying out from the target; one primitive per call, the effect
// left 9 above its owner.
void ProcessEffect227(CTevEffect& effect, int32_t variant);
// Rising bubbles around the owner, one primitive per call on frame 0.
void ProcessEffect310(CTevEffect& effect);
// Bubbles every 4th frame from 0 to 80 (variant 2: from 40 to 120).
void ProcessEffect543(CTevEffect& effect, int32_t variant);
// One firework rocket over the local player.
void ProcessEffect297(CTevEffect& effect);
// A bubble of light with its wobble, and the heal sound.
void ProcessEffect309(CTevEffect& effect);
// Glitter around the owner, blue or pale blue (one primitive per call).
void ProcessEffect348(CTevEffect& effect, const char* texture);
// `count` elements of four streaks each (red with `red` 1).
void ProcessEffect203(CTevEffect& effect, int32_t count, int32_t red);
// A camera shake and a hundred pieces of stone and ice flying out.
void ProcessEffect522(CTevEffect& effect);
// Thunder bubbles rising from the target (the effect stays where it is).
void ProcessEffect556(CTevEffect& effect);
// Shimmer of four wandering points per element; the variant picks the
// texture, the elements and how the points move. Starts over at frame
// 99999998.
void ProcessEffect202(CTevEffect& effect, int32_t variant);
// One layer of shimmer `height` × 2 above the owner (mode 2: the second
// look of primitive 27).
void ProcessEffect651(CTevEffect& effect, const char* texture, int32_t height, int32_t mode);
// A burst of three streaks per element on frame 30.
void ProcessEffect518(CTevEffect& effect, const char* texture);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunSparkBurstRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text);

}  // namespace tevroutines
