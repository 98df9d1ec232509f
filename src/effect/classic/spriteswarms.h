#pragma once
// Sprite swarms, afterimages and sound-only effects: ghosts and bats circling
// the owner, rising petals, falling leaves, a stop or confinement mark, the
// owner's tinted afterimages, and effects that only sound.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// Ten circling sprites on frames 0 to 9, each fainter than the one before:
// ghosts (variant 0) or bats (1; 2 squeezes the circle).
void ProcessEffect358(CTevEffect& effect, int32_t variant);
// Twenty rising petals, with four crackles on frames 12 to 15.
void ProcessEffect618(CTevEffect& effect);
// A leaf every other frame below 200.
void ProcessEffect333(CTevEffect& effect);
// A stop mark (variant 0) or the confinement mark (2) at the effect.
void ProcessEffect453(CTevEffect& effect, int32_t variant);
// The owner tinted blue with an afterimage every 20 frames (617) or a paler
// blue every 10 (752); the tint goes when the effect does.
void ProcessEffect617(CTevEffect& effect);
void ProcessEffect752(CTevEffect& effect);
void ProcessEffect244(CTevEffect& effect);
// The firework crackle on frame 300 and every 2002 frames after.
void ProcessEffect301(CTevEffect& effect);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunSpriteSwarmRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg);

}  // namespace tevroutines
