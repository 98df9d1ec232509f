#pragma once
// Thrown objects, slashes and wind blades: a shield or weapon flying out to
// the target and back, bottles and knives thrown on an arc, and wind blades
// that fly out from the owner or home in on an actor.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// The ground distance from the effect to its target, at least 1 unit: the
// routines divide by it.
float GroundDistanceToTarget(const CTevEffect& effect);
// A boomerang of the texture: out to the target and back to the owner.
void ProcessEffect249(CTevEffect& effect, const char* texture);
// The ivy thrown at the target (sized by the level).
void ProcessEffect412(CTevEffect& effect);
// A thrown item of the kind on an arc to the target (kinds 10 and 11 on
// frames 5 and 10).
void ProcessEffectGroup298(CTevEffect& effect, const char* texture, int32_t kind);
// Four faint blades from the owner toward the target.
void ProcessEffect551(CTevEffect& effect, int32_t kind);
// Four wind blades homing in on the actor whose account id the target's y
// holds (mode: size, side and how soon they fade).
void ProcessEffect553(CTevEffect& effect, const char* texture, int32_t mode);
// One homing wind blade on the side given (called once per level).
void ProcessEffect621(CTevEffect& effect, const char* texture, int32_t side);
// Slashes from five points around the owner on frames 0 to 4.
void ProcessEffect624(CTevEffect& effect, const char* texture);

// Pictures flying off the target (495, 907, 627, 770, 820, 869; kind 1:
// notes and trinkets, 7: the pinpoint shield and sword).
void ProcessEffect495(CTevEffect& effect, const char* texture, int32_t size, int32_t kind);
// Coins flying off the target.
void ProcessEffect274(CTevEffect& effect, const char* texture);
// Five boomerang shields spinning out on frames 0 to 12.
void ProcessEffect520(CTevEffect& effect, const char* texture);
// The flicked ivy: out to the target and back.
void ProcessEffect265(CTevEffect& effect);
// Bolts falling at the target, scattered outward.
void ProcessEffect264(CTevEffect& effect);
// Thin streaks from around the effect to the target (frames 0-3, 0-8),
// and short cloud streaks with the three blows (329).
void ProcessEffect388(CTevEffect& effect);
void ProcessEffect393(CTevEffect& effect);
void ProcessEffect329(CTevEffect& effect);
// Wandering notes of the texture on frames 0, 10 and 20 (kind 3: smaller,
// one note of the pair).
void ProcessEffect969(CTevEffect& effect, const char* texture, int32_t kind);
// One slash of the star flying outward at the angle.
void ProcessEffect409(CTevEffect& effect, int32_t angle);
// Four slashes at the target (kind 1: the sonic waves, aimed narrowly).
void ProcessEffect361(CTevEffect& effect, int32_t kind);
// One bright blade at the target, its three afterimages behind it.
void ProcessEffect547(CTevEffect& effect, const char* texture);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunThrownObjectRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                           int32_t secondArg, const char* text);

}  // namespace tevroutines
