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
// The sight's flames circling the owner with their shadows: slowly every
// third frame (33), or every other frame on the screen anchor (22); the
// sight rasher blows them out in eight directions with a yellow ring (62).
void ProcessEffect33(CTevEffect& effect);
void ProcessEffect22(CTevEffect& effect);
void ProcessEffect62(CTevEffect& effect);
// A red cut beside the owner.
void ProcessEffect122(CTevEffect& effect);
// Four spears flying straight at the target, each fainter than the last.
void ProcessEffect80(CTevEffect& effect);
// Motes circling up the owner every 10 frames until frame 250.
void ProcessEffect72(CTevEffect& effect);
// Two flat blue rings and an ice ball swelling at the owner.
void ProcessEffect942(CTevEffect& effect);
// Two thunder bolts flying at the target (variant 1: soft twirls).
void ProcessEffect93(CTevEffect& effect, int32_t variant);
// A thunder flash every 20 frames and a lasting blast from frame 10
// (variant 1: the firework's look).
void ProcessEffect94(CTevEffect& effect, int32_t variant);
// Ice shards of the storm gust on frames 58, 87, 116 and 145 unless
// effects are reduced; lives while its animation runs.
bool ProcessEffect89(CTevEffect& effect);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunStrikeRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg);

}  // namespace tevroutines
