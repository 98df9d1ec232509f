#pragma once
// Strikes, projectiles and bursts: sprites aimed at the target, layered
// animations that live while their layers run, and bursts at the owner.
#include <cstdint>
#include <optional>

class CTevEffect;
class CEffectPrim;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// A sprite primitive that flies to the effect's target in an arc, rolling
// about its way (12 trail parts); a target at the sprite's own place gives
// it no speed and keeps the heading of its facing.
void AimSprite(CEffectPrim& sprite, const CTevEffect& effect);
// Soul strikes: by `level` 1 to 7 that many bolts on frames 6, 17, 28, ...
// (variant 1 in the other colour); other levels launch nothing.
void ProcessEffect15(CTevEffect& effect, int32_t variant);
// A water ball aimed at the target.
void ProcessEffect117(CTevEffect& effect);
// The animation alone, lasting as long as its layers run.
bool ProcessEffect130(CTevEffect& effect);
// Sparks falling about the owner on frames 0 and 7.
void ProcessEffect100(CTevEffect& effect);
// Ten sparks bursting from the owner.
void ProcessEffect18(CTevEffect& effect);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunStrikeRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg);

}  // namespace tevroutines
