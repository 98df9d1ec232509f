// Thrown objects, slashes and wind blades. The primitives aim at the point
// they are given as their offset (the target position) and fly there on
// their own; the routines set where they start and how fast they go.
#include "effect/classic/thrownobjects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "3dlib/trig.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace tevroutines {
namespace {

using effectprim::RandomFrom;

// Launches sprite primitives for thrown things, slashes, blades, streaks and notes, and fills in
// their starting state. RunThrownObjectRoutine picks a routine, which as a rule moves the effect
// to its owner with FollowOwner, tests m_frame, launches a primitive by one of the ids below and
// writes its four PrimImage elements. After that launch the routine keeps no hold on the
// primitive, so what it writes there must be complete. The order matters: the owner's position is
// taken before start points, distances and headings are worked out from m_pos, and elements are
// cleared before they are written. A failed launch gives null and the routine simply leaves.
constexpr int32_t kBoomerangPrim = 42;
constexpr int32_t kIvyPrim = 97;
constexpr int32_t kThrownPrim = 53;
constexpr int32_t kFaintBladePrim = 120;
constexpr int32_t kHomingBladePrim = 122;
constexpr int32_t kSideBladePrim = 125;
constexpr int32_t kSlashPrim = 126;
// Both the number of launch frames of 624 and the number of rows in its shift table, which is
// indexed by the frame, so the two must change together.
constexpr int32_t kSlashFrames = 5;
constexpr int32_t kFleckPrim = 43;
constexpr int32_t kFallingBoltPrim = 45;
constexpr int32_t kStreakPrim = 69;
constexpr int32_t kAimedSlashPrim = 86;
constexpr int32_t kOutwardSlashPrim = 92;
constexpr int32_t kSpinningShieldPrim = 116;
constexpr int32_t kBrightBladePrim = 119;
constexpr int32_t kNotePrim = 170;
// The boomerang shields of 520 leave every third frame, five of them.
constexpr int32_t kShieldEvery = 3;
constexpr int32_t kShieldCount = 5;
// The notes of 969 rise on frames 0, 10 and 20.
constexpr int32_t kNoteEvery = 10;
constexpr int32_t kNoteFrames = 30;
// A distance counted in the flight's frames stops looking here.
constexpr int32_t kMostFlightFrames = 100;

// rand n as a float.
float Drawn(int32_t n) { return static_cast<float>(RandomFrom(n, 0)); }

// The ground distance from the effect to its target (0 when not a number).
float GroundDistance(const CTevEffect& effect) {
    // Height is left out: only x and z count. A result that is not finite becomes 0 here, so
    // callers can compare and add it without a NaN spreading into the elements.
    const float d = std::hypot(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z);
    return std::isfinite(d) ? d : 0.0f;
}

// An aimed primitive: it stands on the effect and flies at the target.
CEffectPrim* LaunchAimed(CTevEffect& effect, int32_t primId, const char* texture) {
    // The elements are not filled in here. The callers run ClearImages themselves before writing
    // them, in contrast to LaunchFlier, which sets up its elements at once.
    CEffectPrim* prim = LaunchShapePrim(effect, primId, texture, 0.0f, 0);
    if (!prim) return nullptr;
    prim->m_offset = effect.m_targetPos;
    prim->m_pos = effect.m_pos;
    return prim;
}

// The flier and its three trail elements (inactive until it passes them on).
CEffectPrim* LaunchFlier(CTevEffect& effect, int32_t primId, const char* texture, float speed) {
    // Element 0 alone carries the flight; speed is in units per frame. Callers may overwrite the
    // fields set here afterwards, as LaunchIvy does with alpha and ProcessEffectGroup298 with
    // spin.
    CEffectPrim* prim = LaunchShapePrim(effect, primId, texture, 0.0f, CEffectPrim::kImageCount);
    if (!prim) return nullptr;
    prim->m_offset = effect.m_targetPos;
    PrimImage& flier = prim->m_images[0];
    // The distance is at least 1, which keeps the division by scale below from dividing by zero.
    // It has to be stored before values[2] is worked out from it.
    flier.scale = GroundDistanceToTarget(effect);
    flier.alpha = 255;
    flier.value = 0;
    flier.values[1] = speed;
    // The climb per frame that brings the flier to the target's height just as it has covered the
    // ground distance. With speed 2, distance 50 and a target 10 lower in y, it is 2 / 50 * -10 =
    // -0.4, and the 25 frames of flight add up to -10.
    flier.values[2] = speed / flier.scale * (effect.m_targetPos.y - effect.m_pos.y);
    flier.spin = 0;
    for (int32_t k = 1; k < CEffectPrim::kImageCount; ++k) prim->m_images[k].alpha = 0;
    return prim;
}

// The ivy sized by the level, fading in as it flies: 412 drops more of it
// on the way (its primitive does), 265 flies out and back.
void LaunchIvy(CTevEffect& effect, int32_t primId) {
    // The primitive id is what tells the two ivies apart; the elements start the same for both.
    // Speed is fixed at 2, so a farther target means a longer flight.
    CEffectPrim* ivy = LaunchFlier(effect, primId, "effect\\blue_ivy.bmp", 2.0f);
    if (!ivy) return;
    PrimImage& flier = ivy->m_images[0];
    flier.counter = -15;
    // The size grows in a straight line with the level: level 1 gives 2.4, level 5 gives 4.0,
    // level 10 gives 6.0.
    flier.reach = 2.0f + 0.4f * static_cast<float>(effect.m_level);
    // Replaces the full 255 that LaunchFlier gave, so the ivy starts almost unseen.
    flier.alpha = 5;
    flier.marks[2] = 1;
    flier.points[0] = {effect.m_pos.x, effect.m_pos.y - 8.0f, effect.m_pos.z};
}

// Flecks flying off the target (the pictures of 495 and 274): four
// elements on the target, each waiting its own while before it shows.
struct FleckLook {
    float grow;   // values 0
    float size;   // values 1
    int8_t kind;  // codes 0
};

// Unlike most routines here, this one follows the owner on frame 0 alone, because the frame test
// comes first. The flecks themselves take their place from the target, not from the effect's
// position.
void LaunchFlecks(CTevEffect& effect, const char* texture, const FleckLook& look) {
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    CEffectPrim* flecks = LaunchShapePrim(effect, kFleckPrim, texture, 0.0f, CEffectPrim::kImageCount);
    // The next call of the frame starts from the owner again.
    effect.m_pos.y -= 12.0f;
    if (!flecks) return;
    for (PrimImage& fleck : flecks->m_images) {
        fleck.points[0] = effect.m_targetPos;
        // A wait of at least 18 frames plus a random part drawn for each fleck, so the four do not
        // appear together.
        fleck.counter = -18 - RandomFrom(30, 0);
        fleck.reach = 12.0f;
        fleck.values[0] = look.grow;
        fleck.values[1] = look.size;
        fleck.values[2] = static_cast<float>(RandomFrom(360, 0));
        fleck.tilt = RandomDegree();
        fleck.spin = RandomDegree();
        fleck.value = RandomDegree();
        fleck.alpha = 0;
        fleck.marks[0] = look.kind;
    }
}

// The thin streaks of 388, 393 and 329: on each frame of the row four of
// them start scattered around the effect, a little behind it, pointing at
// the target; those of 388 and 393 reach it, 329's are short.
struct StreakVolley {
    // The last frame is included, so 388 launches on frames 0 to 3, which makes 4 volleys of 4
    // streaks, 16 in all; 393 makes 9 volleys and 329 makes 2.
    int32_t lastFrame;   // frames 0 to this launch
    const char* texture;
    int32_t ageFrom;     // age = ageFrom - rand ageSpread
    int32_t ageSpread;
    float scatter;       // start spread: scatter x rand 100 - 50 x scatter
    float extentFrom;    // extent = extentFrom + extentStep x rand extentSpread
    float extentStep;
    int32_t extentSpread;
    float lengthBase;    // values 0 = lengthBase + lengthStep x rand 100
    float lengthStep;
    bool reachesTarget;  // rise starts at the ground distance (else at 20)
    float riseStep;      // rise + riseStep x rand 100
    float fade;          // values 4: the primitive's fade
};

// The values go by position in the order of the struct's fields, so a field added or moved there
// has to be matched in the three rows here.
constexpr StreakVolley kStreaks388{3, "effect\\alpha_center.tga", -45, 20, 0.08f, 0.05f, 0.0f, 0, 8.0f, 0.04f,
                                   true, 0.6f, 2.0f};
constexpr StreakVolley kStreaks393{8, "effect\\alpha_center.tga", -30, 110, 0.08f, 0.02f, 0.008f, 11, 4.0f, 0.06f,
                                   true, 0.3f, 3.0f};
constexpr StreakVolley kStreaks329{1, "effect\\cloud11.tga", 0, 20, 0.06f, 0.25f, 0.0f, 0, 8.0f, 0.04f, false,
                                   0.2f, 0.0f};

// The position is refreshed even on frames past the last launch, since FollowOwner runs before the
// frame test. A volley's heading and distance are measured anew on its own launch frame, so later
// volleys take account of an owner or target that has moved.
void LaunchStreakVolley(CTevEffect& effect, const StreakVolley& volley) {
    FollowOwner(effect);
    if (effect.m_frame < 0 || effect.m_frame > volley.lastFrame) return;
    CEffectPrim* streaks = LaunchShapePrim(effect, kStreakPrim, volley.texture, 0.0f, CEffectPrim::kImageCount);
    if (!streaks) return;
    streaks->m_offset = effect.m_targetPos;
    const C3dVector& at = effect.m_pos;
    // Set beforehand so that the heading has a defined value even if VectorToAngle should leave it
    // untouched.
    int16_t heading = 180;
    VectorToAngle(effect.m_targetPos.x - at.x, effect.m_targetPos.z - at.z, &heading);
    // The plain distance may be 0 here, since it is only added to the reach and nothing is divided
    // by it.
    const float distance = GroundDistance(effect);
    // Half the spread is taken off each draw to centre the scatter on the effect: with scatter
    // 0.08 the draw covers about 0 to 8, and less 4 it becomes about -4 to 4.
    const float halfScatter = 50.0f * volley.scatter;
    for (PrimImage& streak : streaks->m_images) {
        streak.counter = volley.ageFrom - RandomFrom(volley.ageSpread, 0);
        streak.value = heading;
        streak.points[0].x = at.x + volley.scatter * static_cast<float>(RandomFrom(100, 0)) - halfScatter;
        streak.points[0].y = at.y;
        streak.points[0].z = at.z + volley.scatter * static_cast<float>(RandomFrom(100, 0)) - halfScatter;
        // The way back along the heading, up to about 15 units. It is kept in values[1] and used
        // by the two lines that shift the start point.
        streak.values[1] = 0.15f * static_cast<float>(RandomFrom(100, 0));
        streak.points[0].x -= CosDeg(heading) * streak.values[1];
        streak.points[0].z -= SinDeg(heading) * streak.values[1];
        // Copied after the scatter and the step back, so both points begin at the final start;
        // copied earlier, they would lie apart.
        streak.points[1] = streak.points[0];
        streak.scale = volley.extentFrom + volley.extentStep * Drawn(volley.extentSpread);
        streak.values[0] = volley.lengthBase + volley.lengthStep * Drawn(100);
        // Rows that reach the target use the distance measured on this frame; the others use a
        // fixed 20, however far the target is. The random part lengthens some streaks, by up to
        // about 60 units for 388.
        streak.reach = (volley.reachesTarget ? distance : 20.0f) + volley.riseStep * Drawn(100);
        streak.values[4] = volley.fade;
        streak.alpha = 0;
    }
}

// Four slashes at about the owner's chest height, heading 0 at speed 0.8:
// the callers give them their waits and headings.
void PlaceSlashes(CEffectPrim& slashes, const CTevEffect& effect) {
    for (PrimImage& slash : slashes.m_images) {
        slash.reach = 20.0f;
        slash.alpha = 0;
        slash.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f + static_cast<float>(RandomFrom(5, 0)),
                           effect.m_pos.z};
        slash.value = 0;
        slash.values[1] = 0.8f;
    }
}

}  // namespace

// The result is never below 1, so it may be divided by, as LaunchFlier does, and a speed made from
// it is never 0, as in ProcessEffectGroup298. Streaks use the plain GroundDistance instead.
float GroundDistanceToTarget(const CTevEffect& effect) {
    const float d = GroundDistance(effect);
    // A target on the effect itself (or not a number) flies one unit.
    return d >= 1.0f ? d : 1.0f;
}

// The effect goes on following its owner after the launch, because FollowOwner comes before the
// frame test. The sound is started before the primitive is asked for, so it does not depend on the
// launch succeeding.
void ProcessEffect249(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\cru_shield boomerang.wav");
    CEffectPrim* boomerang = LaunchFlier(effect, kBoomerangPrim, texture, 2.0f);
    if (!boomerang) return;
    // LaunchFlier has already set distance, speed, climb and alpha; only the size and the start
    // point, 8 above the effect, are added.
    PrimImage& flier = boomerang->m_images[0];
    flier.reach = 7.0f;
    flier.points[0] = {effect.m_pos.x, effect.m_pos.y - 8.0f, effect.m_pos.z};
}

void ProcessEffect412(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    LaunchIvy(effect, kIvyPrim);
}

void ProcessEffect265(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // "effect\mon_탄지신통.wav" (the flicked finger).
    PlayEffectWave(effect, "effect\\mon_\xc5\xba\xc1\xf6\xbd\xc5\xc5\xeb.wav");
    // Uses the same primitive as the boomerang of 249, which is why this ivy comes back while that
    // of 412 does not.
    LaunchIvy(effect, kBoomerangPrim);
}

// The kind decides launch frame, speed, size and marks together. Kinds 10 and 11 are the same
// throw started on frames 5 and 10; the others start on frame 0. Distance and speed are measured
// on the launch frame, after the owner has been followed.
void ProcessEffectGroup298(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    const int32_t launchFrame = kind == 10 ? 5 : kind == 11 ? 10 : 0;
    if (effect.m_frame != launchFrame) return;
    const float distance = GroundDistanceToTarget(effect);
    // Kinds 2 and 3 fly at a fixed speed, so their flight time grows with the distance. The rest
    // cover any distance in 25 frames: 50 units at 2 per frame, 100 units at 4.
    const float speed = kind == 2 ? 2.0f : kind == 3 ? 3.0f : distance / 25.0f;
    CEffectPrim* thrown = LaunchFlier(effect, kThrownPrim, texture, speed);
    if (!thrown) return;
    PrimImage& item = thrown->m_images[0];
    item.reach = kind == 2 ? 2.0f : kind == 3 ? 4.0f : 3.0f;
    // The ground position and the height are stored apart: points[0] has y 0, and points[2].y
    // holds the height 8 above the effect.
    item.points[0] = {effect.m_pos.x, 0.0f, effect.m_pos.z};
    item.points[2].y = effect.m_pos.y - 8.0f;
    item.spin = kind == 3 ? 330 : 0;
    switch (kind) {
    case 0: item.marks[2] = 8; break;
    case 1:
        item.marks[2] = 9;
        // Kind 1 passes the effect's level on in marks[3], where kinds 10 and up use a fixed 4.
        // Kinds 4 to 9 set neither mark and keep what the launch left.
        item.marks[3] = static_cast<int8_t>(effect.m_level);
        break;
    case 2: item.marks[2] = 0; break;
    case 3: item.marks[2] = 15; break;
    default:
        if (kind >= 10) {
            item.marks[2] = 9;
            item.marks[3] = 4;
        }
        break;
    }
    // The flight time in frames: the first whole count that covers the way.
    for (int32_t n = 0; n < kMostFlightFrames; ++n) {
        // The test is strict, so an exact fit takes one frame more: at speed 2 and distance 50, n
        // = 25 gives 50, which is not enough, and marks[1] becomes 26. If no count below 100
        // passes, as for kind 2 from 198 units on, marks[1] keeps the launch's value. The limit
        // also keeps n within an int8_t.
        if (static_cast<float>(n) * speed > distance) {
            item.marks[1] = static_cast<int8_t>(n);
            break;
        }
    }
}

// Goes through Launch without a texture, so lifetime, size, target and position are set by hand
// here rather than by LaunchAimed.
void ProcessEffect551(CTevEffect& effect, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* blades = Launch(effect, kFaintBladePrim);
    if (!blades) return;
    blades->m_lifeFrames = effect.GetDuration();
    blades->m_size = 0.0f;
    blades->m_offset = effect.m_targetPos;
    blades->m_pos = effect.m_pos;
    ClearImages(*blades, CEffectPrim::kImageCount);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& blade = blades->m_images[k];
        // The counters run -3, -2, -1, 0, which sets the four elements a frame apart, the last of
        // them with no wait.
        blade.counter = k - 3;
        blade.alpha = 0;
        blade.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f + static_cast<float>(RandomFrom(5, 0)),
                           effect.m_pos.z};
        blade.value = 0;
        blade.values[1] = 0.8f;
        blade.marks[0] = static_cast<int8_t>(kind);
    }
}

// The mode is split into separate marks. Odd modes set marks[2] to 1; modes 2 and 3 are the small
// ones. Mode 3 gives reach 6 and marks[2..4] = 1, 2, 1, while mode 5 gives reach 25 and 1, 3, 0.
// The four blades start with equal values, without random parts or staggered counters.
void ProcessEffect553(CTevEffect& effect, const char* texture, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* blades = LaunchAimed(effect, kHomingBladePrim, texture);
    if (!blades) return;
    ClearImages(*blades, CEffectPrim::kImageCount);
    const bool small = mode == 2 || mode == 3;
    for (PrimImage& blade : blades->m_images) {
        blade.alpha = 0;
        blade.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f, effect.m_pos.z};
        blade.value = 0;
        blade.tilt = 0;
        blade.values[1] = 2.0f;
        blade.reach = small ? 6.0f : 25.0f;
        blade.marks[3] = static_cast<int8_t>(mode >= 4 ? 3 : small ? 2 : 0);
        blade.marks[2] = static_cast<int8_t>(mode % 2);
        blade.marks[4] = small ? 1 : 0;
    }
}

// Size and speed are drawn for each blade, so four that leave one point spread out along the way:
// sizes from 10 to 15 in steps of 0.5, speeds from 1 to 3 in steps of 0.1.
void ProcessEffect621(CTevEffect& effect, const char* texture, int32_t side) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* blades = LaunchAimed(effect, kSideBladePrim, texture);
    if (!blades) return;
    ClearImages(*blades, CEffectPrim::kImageCount);
    for (PrimImage& blade : blades->m_images) {
        blade.reach = 10.0f + 0.5f * static_cast<float>(RandomFrom(11, 0));
        blade.alpha = 0;
        blade.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f, effect.m_pos.z};
        blade.value = 0;
        blade.tilt = 0;
        blade.values[1] = 1.0f + 0.1f * static_cast<float>(RandomFrom(21, 0));
        blade.marks[2] = static_cast<int8_t>(side);
        blade.marks[3] = 1;
    }
}

void ProcessEffect624(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    // Besides ending the launches after frame 4, this test keeps the frame a valid index into
    // kShifts.
    if (f < 0 || f >= kSlashFrames) return;
    // The launches form a cross around the effect, one arm per frame: frame 0 in the middle, then
    // 5 units to either side in x, then in z. With four slashes a launch, that makes 20.
    constexpr float kShifts[kSlashFrames][2] = {{0.0f, 0.0f}, {5.0f, 0.0f}, {-5.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, -5.0f}};
    CEffectPrim* slashes = LaunchAimed(effect, kSlashPrim, texture);
    if (!slashes) return;
    ClearImages(*slashes, CEffectPrim::kImageCount);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& slash = slashes->m_images[k];
        slash.counter = k - 3;
        slash.reach = 20.0f;
        slash.alpha = 0;
        slash.points[0].x = effect.m_pos.x + kShifts[f][0];
        slash.points[0].z = effect.m_pos.z + kShifts[f][1];
        slash.points[0].y = effect.m_pos.y - 10.0f + static_cast<float>(RandomFrom(5, 0));
        // Each slash draws its own heading, so the four elements of one launch cross each other
        // although they share a ground position.
        slash.value = static_cast<int16_t>(RandomFrom(360, 0));
        slash.tilt = static_cast<int16_t>(k);
        slash.values[1] = 1.5f;
        slash.marks[3] = 1;
    }
}

void ProcessEffect495(CTevEffect& effect, const char* texture, int32_t size, int32_t kind) {
    // Kinds 1 and 7 have codes of their own; any other kind falls back to 2.
    const int8_t code = kind == 1 ? 6 : kind == 7 ? 7 : 2;
    LaunchFlecks(effect, texture, {1.0f, static_cast<float>(size), code});
}

void ProcessEffect274(CTevEffect& effect, const char* texture) { LaunchFlecks(effect, texture, {1.5f, 3.5f, 1}); }

// Takes no account of the target: each shield flies along a random heading through the owner.
void ProcessEffect520(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    // Launches on frames 0, 3, 6, 9 and 12; frame 15 gives 15 / 3 = 5 and is refused. The test for
    // a negative frame is needed because -3 would pass both of the others.
    if (f < 0 || f % kShieldEvery != 0 || f / kShieldEvery >= kShieldCount) return;
    if (f == 0) PlayEffectWave(effect, "effect\\cru_shield boomerang.wav");
    CEffectPrim* shield = LaunchShapePrim(effect, kSpinningShieldPrim, texture, 0.0f, CEffectPrim::kImageCount);
    if (!shield) return;
    PrimImage& flier = shield->m_images[0];
    flier.value = RandomDegree();
    flier.values[1] = 2.5f;
    // It starts 15 frames' flight behind the owner, so it passes through
    // the owner on its way out.
    const float back = 15.0f * flier.values[1];
    // The start lies 15 * 2.5 = 37.5 units back against the heading. Heading 0 puts it at x -
    // 37.5, so after 15 frames at 2.5 the shield is level with the owner.
    flier.points[0] = {effect.m_pos.x - back * CosDeg(flier.value), effect.m_pos.y - 8.0f,
                       effect.m_pos.z - back * SinDeg(flier.value)};
    flier.reach = 5.0f;
    flier.alpha = 25;
    flier.spin = 0;
    for (int32_t k = 1; k < CEffectPrim::kImageCount; ++k) shield->m_images[k].alpha = 0;
}

// The elements start 8 above the target rather than at the effect, although LaunchAimed sets the
// primitive's own position to the effect.
void ProcessEffect264(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* bolts = LaunchAimed(effect, kFallingBoltPrim, "effect\\thunder_center.bmp");
    if (!bolts) return;
    ClearImages(*bolts, CEffectPrim::kImageCount);
    for (PrimImage& bolt : bolts->m_images) {
        // Each bolt waits somewhere from 31 to 40 frames, so the four come down close together but
        // not at once.
        bolt.counter = RandomFrom(10, -40);
        bolt.reach = 0.1f + 0.05f * static_cast<float>(RandomFrom(16, 0));
        bolt.alpha = 0;
        bolt.points[0] = {effect.m_targetPos.x, effect.m_targetPos.y - 8.0f, effect.m_targetPos.z};
        bolt.value = 0;
        bolt.values[1] = 0.75f + 0.01f * static_cast<float>(RandomFrom(50, 0));
        // Taking 1 off a draw of 0 to about 2 makes this value signed, so bolts differ in
        // direction as well as in amount.
        bolt.values[2] = 0.01f * static_cast<float>(RandomFrom(200, 0)) - 1.0f;
        bolt.spin = 0;
        bolt.marks[2] = 2;
    }
}

void ProcessEffect388(CTevEffect& effect) { LaunchStreakVolley(effect, kStreaks388); }

void ProcessEffect393(CTevEffect& effect) { LaunchStreakVolley(effect, kStreaks393); }

void ProcessEffect329(CTevEffect& effect) {
    // The sounds go by the frame alone and come after the volley call, which returns early on
    // these frames without stopping this routine.
    LaunchStreakVolley(effect, kStreaks329);
    // The blows land as the streaks reach: two light, one heavy between.
    if (effect.m_frame == 10 || effect.m_frame == 30) PlayEffectWave(effect, "effect\\EF_hit2.wav");
    if (effect.m_frame == 20) PlayEffectWave(effect, "effect\\EF_hit4.wav");
}

// Launches on frames 0, 10 and 20, four notes each time. The primitive is asked for directly, so
// flags, lifetime, texture and size are set here by hand.
void ProcessEffect969(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    if (f < 0 || f >= kNoteFrames || f % kNoteEvery != 0) return;
    // Several notes a frame: none of them becomes the effect's last primitive.
    CEffectPrim* notes = effect.LaunchEffectPrim(kNotePrim, 0.0f, 0.0f, 0.0f);
    if (!notes) return;
    notes->m_primRenderFlags = effectprim::kAdditiveFlags;
    notes->m_lifeFrames = effect.GetDuration();
    notes->SetPrimTexture(texture);
    notes->m_size = 0.0f;
    ClearImages(*notes, CEffectPrim::kImageCount);
    int16_t heading = 180;
    VectorToAngle(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z, &heading);
    // A heading off the target's by a random turn, kept within 0..360.
    const auto wander = [heading] {
        // One subtraction is enough while the heading is at most 360, because the draw adds less
        // than a full turn: 350 + 100 = 450 becomes 90. A sum of exactly 360 stays as it is.
        const int32_t a = heading + RandomFrom(360, 0);
        return static_cast<float>(a > 360 ? a - 360 : a);
    };
    for (PrimImage& note : notes->m_images) {
        note.scale = 0.4f + 0.001f * static_cast<float>(RandomFrom(21, 0));
        note.reach = kind == 3 ? 1.0f + 0.1f * static_cast<float>(RandomFrom(41, 0))
                               : 3.0f + 0.1f * static_cast<float>(RandomFrom(21, 0));
        note.tilt = heading;
        // These points are offsets, not places built from the effect's position as in the other
        // routines; both begin 5 above the origin.
        note.points[2] = note.points[0] = {0.0f, -5.0f, 0.0f};
        note.values[0] = note.values[5] = static_cast<float>(heading);
        // The ten values form two groups of five, 0 to 4 and 5 to 9, laid out alike: the target's
        // heading, two wandering headings and two of 180. wander runs anew for each index, so the
        // groups differ in their random parts.
        for (const int32_t v : {1, 2, 6, 7}) note.values[v] = wander();
        for (const int32_t v : {3, 4, 8, 9}) note.values[v] = 180.0f;
        note.marks[0] = static_cast<int8_t>(kind);
    }
}

void ProcessEffect409(CTevEffect& effect, int32_t angle) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* slashes = LaunchShapePrim(effect, kOutwardSlashPrim, "effect\\purpleslash.tga", 0.0f,
                                           CEffectPrim::kImageCount);
    if (!slashes) return;
    // One wait for the whole slash, its four parts a frame apart.
    const int32_t wait = RandomFrom(6, 0);
    PlaceSlashes(*slashes, effect);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        slashes->m_images[k].counter = -28 - wait + k;
        // Written after PlaceSlashes, which sets the heading to 0. The direction comes from the
        // angle argument, not from the target.
        slashes->m_images[k].value = static_cast<int16_t>(angle);
    }
}

void ProcessEffect361(CTevEffect& effect, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* slashes = LaunchAimed(effect, kAimedSlashPrim, "effect\\purpleslash.tga");
    if (!slashes) return;
    if (kind == 1) {
        constexpr const char* kSonicWaves[] = {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga",
                                               "effect\\sonic_wave3.tga", "effect\\sonic_wave4.tga"};
        // Room for the four pictures is made before they are put in. Kinds other than 1 keep the
        // single texture given at the launch.
        slashes->AllocTextures(4);
        for (int32_t t = 0; t < 4; ++t) slashes->SetTextureAt(t, ShapeTexture(kSonicWaves[t]));
    }
    ClearImages(*slashes, CEffectPrim::kImageCount);
    PlaceSlashes(*slashes, effect);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        // Counters -28 to -25: a fixed wait, without the random part that 409 adds.
        slashes->m_images[k].counter = k - 28;
        // Kind 1 aims the narrow way.
        slashes->m_images[k].marks[1] = static_cast<int8_t>(kind);
    }
}

void ProcessEffect547(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* blade = LaunchAimed(effect, kBrightBladePrim, texture);
    if (!blade) return;
    ClearImages(*blade, CEffectPrim::kImageCount);
    // The heading 0 and speed 0.8 set by PlaceSlashes are kept; only the stagger of a frame per
    // element and the tilt are written afterwards.
    PlaceSlashes(*blade, effect);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        blade->m_images[k].counter = k - 3;
        blade->m_images[k].tilt = 0;
    }
}

// An empty result means the routine is not one of this family, so a caller can tell that from
// having run it. True comes back even on frames that launch nothing or when a launch fails. The
// text is the texture for the routines that take one. The first argument changes its meaning with
// the routine: a size for 495, an angle for 409, a side for 621, a kind or mode for others. Only
// 495 uses the second.
std::optional<bool> RunThrownObjectRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                           int32_t secondArg, const char* text) {
    switch (routine) {
    case EffectRoutine::ProcessEffect495:
        ProcessEffect495(effect, text, firstArg, secondArg);
        return true;
    case EffectRoutine::ProcessEffect274:
        ProcessEffect274(effect, text);
        return true;
    case EffectRoutine::ProcessEffect520:
        ProcessEffect520(effect, text);
        return true;
    case EffectRoutine::ProcessEffect265:
        ProcessEffect265(effect);
        return true;
    case EffectRoutine::ProcessEffect264:
        ProcessEffect264(effect);
        return true;
    case EffectRoutine::ProcessEffect388:
        ProcessEffect388(effect);
        return true;
    case EffectRoutine::ProcessEffect393:
        ProcessEffect393(effect);
        return true;
    case EffectRoutine::ProcessEffect329:
        ProcessEffect329(effect);
        return true;
    case EffectRoutine::ProcessEffect969:
        ProcessEffect969(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect409:
        ProcessEffect409(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect361:
        ProcessEffect361(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect547:
        ProcessEffect547(effect, text);
        return true;
    case EffectRoutine::ProcessEffect249:
        ProcessEffect249(effect, text);
        return true;
    case EffectRoutine::ProcessEffect412:
        ProcessEffect412(effect);
        return true;
    case EffectRoutine::ProcessEffectGroup298:
        ProcessEffectGroup298(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect551:
        ProcessEffect551(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect553:
        ProcessEffect553(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect621:
        ProcessEffect621(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect624:
        ProcessEffect624(effect, text);
        return true;
    default:
        return std::nullopt;
    }
}

}  // namespace tevroutines
