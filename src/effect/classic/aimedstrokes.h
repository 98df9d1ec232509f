#pragma once
// Aimed strokes, orbiting spheres and scattered clouds: line strokes toward
// the effect's target, a mark at the target turned to the camera, spheres
// circling the owner (as many as the effect's target x asks), and the
// clouds, fog and stars of an ambience scattered around the local player.
#include <cstdint>
#include <optional>
#include <span>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// Four strokes toward the target: blue (code below 10), white (10 to 19)
// or green (20 and up), to the left of the line for a code ending in 0 and
// to the right for one ending in 1.
void ProcessEffect439(CTevEffect& effect, int32_t code);
// A mark standing at the target, its action by the quarter the camera sees
// it from.
void ProcessEffect267(CTevEffect& effect, int32_t variant);
// The spheres circling the owner: the whole part of the target x, at most 5.
int32_t SphereCount(float targetX);
void ProcessEffect228(CTevEffect& effect, int32_t variant);

// The ambience around the local player, by variant.
struct Ambience {
    enum class Look : uint8_t { Clouds, Fog, Stars };
    enum class Spread : uint8_t {
        Around,     // x and z each 150 either way of the player
        Ground,     // as Around, at the ground's height
        Scattered,  // 25 to 224 away on each axis, either way
        Stars,      // as Scattered, 424 on the wide map
    };
    int8_t variant;
    Look look;
    Spread spread;
    int16_t heightBase;  // y = base + rand() % spread (Ground: below the ground)
    int16_t heightSpread;
    int8_t code2;
};
std::span<const Ambience> Ambiences();
// The map whose stars spread twice as far.
inline constexpr const char* kWideStarMap = "ecl_fild01.rsw";
// Four clouds (fog, stars) of the variant around the player on frame 0;
// endless, started over by the frame 99999998.
void ProcessEffectGroup229(CTevEffect& effect, int32_t variant);
// The ambience of 1115: its four kinds of clouds in turn.
void ProcessEffect1115(CTevEffect& effect);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunAimedStrokeRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg);

}  // namespace tevroutines
