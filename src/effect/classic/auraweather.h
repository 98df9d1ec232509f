#pragma once
// Auras, rings, weather and screen effects: glows and pillars around the
// owner, the snow that falls around the player, and the owner's tint with
// its camera shake.
#include <cstdint>
#include <optional>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// The snow around the local player: two flakes a frame while more than
// kSnowStopFrames frames of the effect remain.
inline constexpr int32_t kSnowStopFrames = 160;
void ProcessEffect162(CTevEffect& effect);
// The owner tinted (yellow for 756, red for 220), a pillar of light, a
// shake on frame 18 and light rising about the owner; the tint ends with
// the effect on its 152nd call.
bool ProcessEffect756(CTevEffect& effect);
bool ProcessEffect220(CTevEffect& effect);
// A base ring, blue rings closing in and rising sparks; the cycle starts
// again at frame 145.
void ProcessEffect61(CTevEffect& effect);
// Yellow rings spreading every 20 frames and sparks circling the owner.
void ProcessEffect8(CTevEffect& effect);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunAuraWeatherRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                          int32_t secondArg, const char* text);

}  // namespace tevroutines
