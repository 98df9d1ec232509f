#pragma once
// Auras, rings, weather and screen effects: glows and pillars around the
// owner, the snow that falls around the player, and the owner's tint with
// its camera shake.
#include <cstdint>
#include <optional>

class CEffectPrim;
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

// A ring (primitive 12) laid flat at the owner.
CEffectPrim* LaunchFlatRing(CTevEffect& effect, int32_t life, const char* texture);

// Sand blown across the screen on the even frames before 60.
void ProcessEffect46(CTevEffect& effect);
// A disc and twenty light rays at the owner's screen place on frame 30;
// true while the effect's animation layers run.
bool ProcessEffect40(CTevEffect& effect);
// Water rings: eight pond panels, ripples every 10 frames, a ring every 20.
void ProcessEffect48(CTevEffect& effect);
// Twenty light rays on frame 0; the owner's marker (message 63) on frame 35.
void ProcessEffect215(CTevEffect& effect);
// A closing disc with falling rays, the bash sound on 37, a ripple on 50.
void ProcessEffect82(CTevEffect& effect);
// The band shapes set up on their first frame (438 again on frame 4, 487
// on frames 1 and 2), each with the texture its row gives.
void ProcessEffect416(CTevEffect& effect, const char* texture);
void ProcessEffect438(CTevEffect& effect, const char* texture);
void ProcessEffect437(CTevEffect& effect, const char* texture);
void ProcessEffect487(CTevEffect& effect, const char* texture);
// The white and yellow turning rings (at least 56 frames).
void ProcessEffect367(CTevEffect& effect);
// One of the turning discs of a row (`call` of its calls) in the row's
// variant: the discs turn 22 degrees apart (7 for variant 3).
void ProcessEffect366(CTevEffect& effect, const char* texture, int32_t call, int32_t variant);
// The blind veil: variant 0 the plain one, 1 to 10 the blind levels.
void ProcessEffectGroup334(CTevEffect& effect, int32_t variant);
// The imprisoning columns by kind (0, 1; 10, 11; 20, 21).
void ProcessEffect374(CTevEffect& effect, const char* texture, int32_t kind);
// A moon or an item picture on the start frame: kind 2 the moon item, a
// start frame below 1 the texture given, else a random item.
void ProcessEffectGroup467(CTevEffect& effect, const char* texture, int32_t startFrame, int32_t kind);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunAuraWeatherRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                          int32_t secondArg, const char* text);

}  // namespace tevroutines
