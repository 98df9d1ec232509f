#pragma once
// Particle clouds, splashes, sparkles and tints: orbs circling the owner
// with their sparkles, sparkles converging on the effect, debris falling
// around it, drifting specks, rising droplets in a colour the server gives,
// rising bubbles and snow, electric arcs turning around the owner, and the
// darkening of the owner while it hides.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// The orbs circling the owner: the whole part of the target x, at most 5.
void ProcessEffect833(CTevEffect& effect);
// Four sparkles on a sphere around the effect that converge on it.
void ProcessEffect882(CTevEffect& effect, const char* texture, int32_t variant);
// Four droplets rising in the colour of the effect's third value (red,
// green and blue as the decimal digit pairs of its last six digits), in
// boxes turned by its second value and sized by its first.
void ProcessEffect846(CTevEffect& effect);
// The droplets' colour codes of a third value: red, green and blue 0..99.
struct DropletColour {
    int8_t red, green, blue;
};
DropletColour DropletColourOf(float value);
// Debris falling around the effect every 10 frames below 1000.
void ProcessEffect857(CTevEffect& effect, const char* texture);
// A speck drifting up (813) or down (847) around the owner on every even
// frame; the screen anchor follows the owner on every frame.
void ProcessEffect813(CTevEffect& effect);
void ProcessEffect847(CTevEffect& effect, int32_t variant);
// Pulsing ice flakes on frames 0 and 10.
void ProcessEffect861(CTevEffect& effect, const char* texture, int32_t variant);
// Dust thrown toward the target on frames 0 and 1, with two hit sounds (the
// wide cloud: 1030).
void ProcessEffect892(CTevEffect& effect, bool wide);
// The emitter circling the effect that leaves a trail of lights on the
// actor whose account id the target's y holds.
void ProcessEffect849(CTevEffect& effect, const char* texture, int32_t variant);
// The owner drawn dark and faint while the effect lasts.
void ProcessEffect809(CTevEffect& effect);

// Bubbles rising from the effect every 4 frames up to frame 20: healing
// (kind 0), drawing in (1), the item picture of the texture (2, two
// bubbles a launch), or the copy's fading (3).
void ProcessEffect331(CTevEffect& effect, const char* texture, int32_t kind);
// Snow rising around the effect every 8 frames up to frame 96 (the kind
// picks the flakes' colour scheme).
void ProcessEffect726Part2(CTevEffect& effect, int32_t kind);
// Four electric arcs turning around the owner from its side, one way or the
// other by `turn` (1: the other way).
void ProcessEffect794(CTevEffect& effect, int32_t turn);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunParticleCloudRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                            const char* text, int32_t secondArg = 0);

}  // namespace tevroutines
