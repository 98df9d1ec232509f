#pragma once
// Ground marks, magic circles, auras and beams: the classic effects whose
// look is one shape at the owner or between the owner and a target —
// footprints, cloud columns, flashes and falling icons, auras turning with
// the owner, growing and spinning circles, a torch aimed at the target and
// beams to another actor.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// A footprint turned by the whole degrees of the effect's target x
// (variant 1: the second trail's larger print).
void ProcessEffect326(CTevEffect& effect, const char* texture, int32_t variant);
// A cloud column from the effect down-and-out to its target.
void ProcessEffect307(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect513(CTevEffect& effect);
// An expanding flash that waits `delay` frames (negative), of a shape.
void ProcessEffect365(CTevEffect& effect, const char* texture, int32_t delay, int32_t shape);
// An icon falling onto the owner with a trail of three.
void ProcessEffect365Part2(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect496(CTevEffect& effect, const char* texture);
void ProcessEffect336(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect436(CTevEffect& effect, const char* texture);
// Four growing circles turned by `turn` on frame 5; the call with turn 0
// also steps the animation layers and answers their result.
bool ProcessEffect337(CTevEffect& effect, int32_t turn);
void ProcessEffect590(CTevEffect& effect, int32_t turn);
void ProcessEffect201(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect650Part2(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect650Part3(CTevEffect& effect, const char* texture);
void ProcessEffect335(CTevEffect& effect, int32_t variant);
void ProcessEffect787(CTevEffect& effect, int32_t variant);
// Beams from the effect to the actor whose id the effect's target y holds.
void ProcessEffect384(CTevEffect& effect);
void ProcessEffect395(CTevEffect& effect);
void ProcessEffect232(CTevEffect& effect, int32_t variant);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunGroundMarkRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text);

}  // namespace tevroutines
