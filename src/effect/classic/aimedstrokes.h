#pragma once
// Aimed strokes, orbiting spheres and scattered clouds: line strokes toward
// the effect's target, a mark at the target turned to the camera, spheres
// circling the owner (as many as the effect's target x asks), the clouds,
// fog and stars of an ambience scattered around the local player, flat
// flickers around the owner, snow blown from the target, lightning arcs,
// and sprite particles arcing between the effect and its target.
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

// Two slashes at the owner on frame 40, fanned to the left of the line to
// the target (side 0) or to its right (side 1).
void ProcessEffect303(CTevEffect& effect, int32_t side);
// A flat flicker rising around the owner on every even frame (variants 2
// and 3 faster and wider); the screen anchor follows the owner.
void ProcessEffect456(CTevEffect& effect, int32_t variant);
// Snow blown from the target back past the effect (code 4 of the flakes:
// the argument).
void ProcessEffect791(CTevEffect& effect, int32_t code);
// The demonstration sprite standing on the spot the effect began.
void ProcessEffect302(CTevEffect& effect);
// Two pairs of lightning arcs toward the target.
void ProcessEffect433(CTevEffect& effect, int32_t fadeAge);
// Lightning arcs fanned around the owner at 45 degrees from the base angle,
// on four frames in a row: 781 from frame 0 (5 above the feet, spinning),
// 888 from frame 11 and 432 from frame 20 (at the effect, still).
struct ArcBurst {
    int32_t firstFrame;
    float raised;
    int16_t spin;
};
inline constexpr ArcBurst kArcBurst781{0, 5.0f, 3};
inline constexpr ArcBurst kArcBurst888{11, 0.0f, 0};
inline constexpr ArcBurst kArcBurst432{20, 0.0f, 0};
void LaunchArcBurst(CTevEffect& effect, const ArcBurst& burst, int32_t fadeAge, int32_t baseAngle);
// Three sprite particles arcing from the target back to the effect (378),
// or rising from the effect on frames 0 to 4 (383: green for variant 0,
// pale white for the others).
void ProcessEffect378(CTevEffect& effect);
void ProcessEffect383(CTevEffect& effect, int32_t variant);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunAimedStrokeRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                          int32_t secondArg = 0);

}  // namespace tevroutines
