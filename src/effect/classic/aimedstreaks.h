#pragma once
// Aimed streaks, projectiles and summoned sprites: bundles of line streaks
// running toward the effect's target, rocket punches and fireballs flying
// to it, and monster sprites that appear in a ring around the owner for a
// moment.
#include <cstdint>
#include <optional>
#include <span>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// The whole degree (0..359) of the direction from the effect to its target.
int16_t AngleToTarget(const CTevEffect& effect);

// How one bundle's four streaks look: their width, length, colour code and
// speed along the path, each drawn per streak.
struct StreakBundle {
    int32_t renderFlags;
    float widthBase;
    int32_t widthSteps;  // width + 0.1 x rand() % steps
    int32_t lengthBase;
    int32_t lengthSpread;
    int32_t codeBase;  // colour code + rand() % 3
    float speedBase;
    int32_t speedSteps;  // speed + 0.1 x rand() % steps
};
// On frame 0, four streaks of the bundle along the direction to the target,
// shifted to the left of it for a code ending in 0 and to the right for one
// ending in 1.
void LaunchStreakBundle(CTevEffect& effect, int32_t code, const char* texture, const StreakBundle& bundle);

// Four streaks toward the target, shifted to the left of the line (code
// 0, 10) or to its right (1, 11): the blue bundle, the white throws
// (textured by the caller) and the yellow bundle.
void ProcessEffect893(CTevEffect& effect, int32_t code);
void ProcessEffect836(CTevEffect& effect, int32_t code, const char* texture);
void ProcessEffect1409(CTevEffect& effect, int32_t code);
// The cross impact: the throws with its pitch and red lines (the reduced
// textures while effects are reduced).
void ProcessEffect1568(CTevEffect& effect);
// Four rocket punches on frames 0, 2, 4 and 6 (green: the plain punch's
// green copy).
void ProcessEffect806(CTevEffect& effect, bool green);
// Three volleys of four fireballs, the second and third turned aside
// (pale: the paler blue of 913).
void ProcessEffect891(CTevEffect& effect, bool pale);

// The melody: a flat streak toward the target (858), and on frames 0, 10
// and 20 a note drifting toward it (858Part2); a note bobbing on the owner
// (856); waves of bubbles drifting toward the target (832).
void ProcessEffect858(CTevEffect& effect, int32_t variant, const char* texture);
void ProcessEffect858Part2(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect856(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect832(CTevEffect& effect, int32_t variant);
// Sprites flying out in eight directions over frames 0 and 1.
void ProcessEffect901(CTevEffect& effect, int32_t variant);
// Wandering monster sprites, one a frame over frames 0 to 9.
void ProcessEffect851(CTevEffect& effect, int32_t variant);

// The summoned monster sprites: one a frame while the frame is below the
// variant's count, each on its ring around the owner.
struct SummonRing {
    float distance;
    int16_t distanceSpread;  // distance + rand() % spread
    float size;
    int16_t sizeSteps;  // size + sizeStep x rand() % sizeSteps
    float sizeStep;
};
struct SummonedSprites {
    int8_t variant;
    int16_t frames;            // launched while the frame is below this
    int16_t turnPerFrame;      // ring angle = turn x frame; 0: a random angle
    SummonRing rings[3];       // taken by frame % ringCount
    uint8_t ringCount;
    const char* stem;          // "<stem>.spr" and "<stem>.act"
    int16_t frameDelay;
    int16_t frameDelaySpread;  // frameDelay + rand() % spread
    int16_t actionBases[3];    // one drawn when there are several
    uint8_t actionBaseCount;
    int16_t actionSpread;      // action = base + rand() % spread
    int8_t code0;
    int8_t code2;
};
std::span<const SummonedSprites> SummonedSpriteRows();
void ProcessEffectGroup853(CTevEffect& effect, int32_t variant);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunAimedStreakRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                          const char* text);

}  // namespace tevroutines
