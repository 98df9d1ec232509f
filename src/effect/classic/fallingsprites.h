#pragma once
// Sprites, falling things and spoken lines: cherry petals falling around
// the owner, the angel with its wings and feathers, item pictures scattered
// on the ground around the player, the valentine sprites, and the player's
// scream or joke line in chat.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// A petal on every even frame below 300; started over (and endless) by the
// frame 99999998.
void ProcessEffect163(CTevEffect& effect);
// One part of the angel: 0 the angel, 1 its wings, 2 to 4 feathers, 10
// the dressed angel and 11 its wings; the angels also open two rings.
void ProcessEffect338(CTevEffect& effect, int32_t part);
// Four item pictures of the kind on the ground around the player.
void ProcessEffect573(CTevEffect& effect, int32_t kind);
// A valentine sprite of the kind (0 to 4).
void ProcessEffect363(CTevEffect& effect, int32_t kind);
// The player says a line in chat on frame 0 (kind 1: a joke, 0: a scream).
void ProcessEffect295(CTevEffect& effect, int32_t kind);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunFallingSpriteRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg);

}  // namespace tevroutines
