#pragma once
// Glows, flares, swirls and drifting lights around the owner.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// A glow facing the camera as it stood at the launch: it brightens for 180
// frames, dims for 180 and stays dark.
void ProcessEffect410(CTevEffect& effect, const char* texture);
// A coloured puff; its colour word holds c1 in the lowest byte, c2 in the
// next and c3 above them. Starts over at frame 99999998.
void ProcessEffect669(CTevEffect& effect, int32_t mode, int32_t c1, int32_t c2, int32_t c3);
// The colour word of 669's puff.
uint32_t PuffColour(int32_t c1, int32_t c2, int32_t c3);
// Lens-flare sparks: one primitive per call, the effect left 9 above its
// owner (262 follows its owner again each call, 276 only on frame 0).
void ProcessEffect262(CTevEffect& effect, const char* texture, int32_t mode);
void ProcessEffect276(CTevEffect& effect, const char* texture, int32_t mode);
// Wandering lights: kind 1 one element with its first point at the centre,
// kinds 0 and 2 four elements scattered within 20. Starts over at frame
// 99999998.
void ProcessEffect713(CTevEffect& effect, int32_t kind);
// A storm swirl; mode 10 a smaller one that fades late, mode 2 one that
// never fades by itself.
void ProcessEffect435(CTevEffect& effect, const char* texture, int32_t mode);
// A pair of wings on the owner's back that follow the player's facing.
void ProcessEffect345(CTevEffect& effect, const char* texture);
// A light that arcs over the owner from one side to the other.
void ProcessEffect503Part2(CTevEffect& effect, const char* texture);
// Two lights drifting at the target (mode 2 and 3: their own brightness
// codes).
void ProcessEffect506(CTevEffect& effect, const char* texture, int32_t mode);
// Spinning ivy sparks thrown out from the owner, four per call a quarter
// turn apart from `angle`; 346 with kind 1 at the larger size.
void ProcessEffect408(CTevEffect& effect, const char* texture, int32_t angle);
void ProcessEffect346(CTevEffect& effect, const char* texture, int32_t angle, int32_t kind);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunGlowRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg, int32_t secondArg,
                                   const char* text, int32_t thirdArg, int32_t fourthArg = 0);

}  // namespace tevroutines
