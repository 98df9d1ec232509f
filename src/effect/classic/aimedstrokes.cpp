// Aimed strokes, orbiting spheres and scattered clouds. The strokes and the
// mark aim by the direction between the effect and its target; the spheres
// are counted by the target's x; the ambience follows the local player.
#include "effect/classic/aimedstrokes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/classic/aimedstreaks.h"
#include "effect/classic/ringbands.h"
#include "effect/classic/spritebursts.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace tevroutines {
namespace {

using effectprim::RandomAngle;
using effectprim::RandomFrom;

// Widths run in steps of 0.1 from the base: blue 0.3 + 0.1 x (0 to 3) gives 0.3 to 0.6, and its
// speed 1.5 + 0.1 x (0 to 20) gives 1.5 to 3.5. The colour code bases 0, 10 and 20 follow the same
// tens that ProcessEffect439 selects the bundle by.
constexpr StreakBundle kBlueStrokes{513, 0.3f, 4, 20, 31, 0, 1.5f, 21};
constexpr StreakBundle kWhiteStrokes{513, 0.5f, 6, 40, 31, 10, 1.0f, 11};
constexpr StreakBundle kGreenStrokes{513, 0.4f, 4, 30, 31, 20, 1.5f, 21};

// The marks at the target, by variant: its sprite under "이팩트\" (effects
// folder) — 침투경_ (0), wink (1), fvoice (2), 헌드레드스피어 (12).
struct TargetMark {
    // The key ProcessEffect267 searches for. The numbers have gaps, so the table is searched and
    // must not be indexed by variant.
    int32_t variant;
    // Path without its ending; ".spr" and ".act" are added at launch.
    const char* stem;
    // Null for a mark that appears without a sound.
    const char* sound;
};
constexpr TargetMark kTargetMarks[] = {
    {0, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc4\xa7\xc5\xf5\xb0\xe6_", "effect\\mon_\xc4\xa7\xc5\xf5\xb0\xe6.wav"},
    {1, "\xc0\xcc\xc6\xd1\xc6\xae\\wink", nullptr},
    {2, "\xc0\xcc\xc6\xd1\xc6\xae\\fvoice", nullptr},
    {12, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xe5\xb5\xe5\xb7\xb9\xb5\xe5\xbd\xba\xc7\xc7\xbe\xee", nullptr},
};
// The mark's action by the quarter the camera sees it from (0-89, 90-179,
// 180-269, 270-359).
constexpr int32_t kMarkActions[4] = {2, 1, 0, 3};
constexpr int32_t kMarkPrim = 46;

constexpr int32_t kSpherePrim = 32;
// Spheres stand 72 degrees apart, so five fill the circle; a sixth would land at 360, on top of
// the first.
constexpr int32_t kMaxSpheres = 5;

// Variants 4 and 10 to 13 have their own picture; all others, 0, 1 and 3 included, share the
// default one.
const char* SphereTexture(int32_t variant) {
    switch (variant) {
    case 4: return "effect\\RL_richs_coin_B\\rcoin1.bmp";
    case 10: return "effect\\fire-1.bmp";
    case 11: return "effect\\lightning-1.bmp";
    case 12: return "effect\\water-1.bmp";
    case 13: return "effect\\stone-1.bmp";
    default: return "effect\\thunder_center.bmp";
    }
}

constexpr int32_t kCloudPrim = 33;
using Look = Ambience::Look;
using Spread = Ambience::Spread;
// The two numbers after the spread are the base height and its random spread, the last is the code
// copied into each image. Variants 6 and 10 have no row, so asking for them launches nothing.
constexpr Ambience kAmbiences[] = {
    {0, Look::Clouds, Spread::Around, -125, 10, 0},
    {1, Look::Clouds, Spread::Scattered, 40, 10, 0},
    {2, Look::Clouds, Spread::Around, 0, 10, 0},
    {3, Look::Fog, Spread::Ground, -20, 5, 12},
    {4, Look::Clouds, Spread::Scattered, 40, 10, 0},
    {5, Look::Clouds, Spread::Around, 20, 10, 14},
    {7, Look::Clouds, Spread::Scattered, 40, 10, 16},
    {8, Look::Clouds, Spread::Scattered, 40, 10, 17},
    {9, Look::Stars, Spread::Stars, 80, 10, 23},
    {11, Look::Clouds, Spread::Scattered, 40, 10, 14},
    {12, Look::Clouds, Spread::Scattered, 40, 10, 16},
    {13, Look::Clouds, Spread::Scattered, 40, 10, 17},
    {14, Look::Clouds, Spread::Scattered, 40, 10, 24},
    {15, Look::Stars, Spread::Stars, 80, 10, 25},
};
// One of the three is drawn per launch, so all clouds of one launch share a picture. The fogs work
// the same way, while a star launch loads all six of its pictures.
constexpr const char* kClouds[3] = {"effect\\cloud4.tga", "effect\\cloud1.tga", "effect\\cloud2.tga"};
constexpr const char* kFogs[3] = {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"};
constexpr const char* kStars[6] = {"effect\\star01.bmp", "effect\\star02.bmp", "effect\\star03.bmp",
                                   "effect\\star04.bmp", "effect\\star05.bmp", "effect\\star06.bmp"};
// Variant 0's clouds start late when the player stands below this height
// (y grows downward).
constexpr float kHighCloudHeight = -152.0f;
constexpr int32_t kLateCloudAge = 300;

// Returns a pointer into the static table, which the caller does not own, or null for a variant
// without a row.
const Ambience* FindAmbience(int32_t variant) {
    const auto it = std::find_if(std::begin(kAmbiences), std::end(kAmbiences),
                                 [variant](const Ambience& row) { return row.variant == variant; });
    return it != std::end(kAmbiences) ? it : nullptr;
}

// A distance of 25 up to (but not including) 25 + reach, to either side.
float EitherSide(int32_t reach) {
    // With a reach of 200 this gives 25 to 224, which leaves a band of 25 on both sides of the
    // centre empty.
    const float away = static_cast<float>(RandomFrom(reach, 25));
    return RandomFrom(2, 0) == 0 ? -away : away;
}

// Without a game mode the answer is false, so the stars fall back to the shorter reach.
bool OnWideStarMap() {
    const CGameMode* mode = GetEffectGameMode();
    return mode && mode->GetWorldName() == kWideStarMap;
}

// Builds an offset around zero first and adds the effect's x and z at the end. The y is not
// shifted: it is a world height taken from the row, or, for the ground spread, one measured from
// the terrain.
C3dVector CloudPlace(const CTevEffect& effect, const Ambience& row) {
    C3dVector p;
    // For a base of -125 and a spread of 10 this yields -125 to -116.
    const auto height = [&row] { return static_cast<float>(RandomFrom(row.heightSpread, row.heightBase)); };
    switch (row.spread) {
    case Spread::Around:
        p.y = height();
        // Whole offsets from -150 to 149 on both axes. Unlike the scattered spread there is no gap
        // in the middle, so a cloud can stand right over the centre.
        p.x = static_cast<float>(RandomFrom(300, -150));
        p.z = static_cast<float>(RandomFrom(300, -150));
        break;
    case Spread::Ground: {
        p.x = static_cast<float>(RandomFrom(300, -150));
        p.z = static_cast<float>(RandomFrom(300, -150));
        const CWorld* world = EffectWorld();
        // p is still an offset here, so the effect's position has to be added for the lookup.
        // Without a world or its height data the effect's own height serves as the ground.
        const float ground = world && world->m_attr
                                 ? world->m_attr->GetHeight(p.x + effect.m_pos.x, p.z + effect.m_pos.z)
                                 : effect.m_pos.y;
        // y grows downward, so a negative base lifts the fog and the random part lifts it further:
        // -20 with a spread of 5 places it 20 to 24 above the ground.
        p.y = ground + static_cast<float>(row.heightBase - RandomFrom(row.heightSpread, 0));
        break;
    }
    case Spread::Stars: {
        p.y = height();
        // Distances run from 25 to 424 on the wide map and from 25 to 224 elsewhere.
        const int32_t reach = OnWideStarMap() ? 400 : 200;
        p.x = static_cast<float>(RandomFrom(reach, 25));
        p.z = static_cast<float>(RandomFrom(reach, 25));
        // The two signs are tossed separately, so the stars reach all four quarters around the
        // centre.
        if (RandomFrom(2, 0) == 0) p.x = -p.x;
        if (RandomFrom(2, 0) == 0) p.z = -p.z;
        break;
    }
    case Spread::Scattered:
    default:
        p.y = height();
        p.x = EitherSide(200);
        p.z = EitherSide(200);
        break;
    }
    // The one place where the offset becomes a position; adding the effect's x and z in a case
    // above as well would shift it twice.
    p.x += effect.m_pos.x;
    p.z += effect.m_pos.z;
    return p;
}

// The whole degree (0..359) of the direction from the target to the effect.
int16_t AngleFromTarget(const CTevEffect& effect) {
    int16_t angle = 0;
    VectorToAngle(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z, &angle);
    return angle;
}

constexpr int32_t kSlashFanPrim = 55;
constexpr int32_t kSlashFrame = 40;
// Each slash is launched 9 higher than the one before it in the frame.
constexpr float kSlashStep = 9.0f;

constexpr int32_t kFlickerPrim = 16;
constexpr int32_t kFlickerLife = 50;
constexpr float kFlickerMaxAlpha = 60.0f;
// "effect\소울 체인지.wav" (soul change).
constexpr const char* kSoulChangeWave = "effect\\\xbc\xd2\xbf\xef \xc3\xbc\xc0\xce\xc1\xf6.wav";

constexpr int32_t kSnowPrim = 134;
constexpr const char* kSnowFlakes[4] = {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga",
                                        "effect\\E9_snow03.tga"};
// The flakes start 12 above the effect's feet.
constexpr float kSnowRaised = 12.0f;

constexpr int32_t kDemoPrim = 51;
// "이팩트\데몬스트레이션" (effects folder, demonstration).
constexpr const char* kDemoStem =
    "\xc0\xcc\xc6\xd1\xc6\xae\\\xb5\xa5\xb8\xf3\xbd\xba\xc6\xae\xb7\xb9\xc0\xcc\xbc\xc7";

constexpr int32_t kAimedArcPrim = 102;
constexpr int32_t kFannedArcPrim = 101;
constexpr const char* kArcTexture = "effect\\elec1.tga";
// An arc burst launches on this many frames in a row.
constexpr int32_t kArcBurstFrames = 4;

constexpr int32_t kArcParticlePrim = 8;
constexpr int32_t kArcParticleLife = 60;
// The particles of 378 and 383 are launched in threes, one for each roll.
constexpr float kArcParticleRolls[3] = {-90.0f, 0.0f, 90.0f};
constexpr int32_t kArcParticleTrail = 7;
// 383 sends its particles on frames 0 to this one.
constexpr int32_t kLastRisingFrame = 4;

// One of the sprite particles of 378 and 383: set off at `anchor` from the
// effect, its radius its ground distance to (distX, distZ), heading away
// from (turnX, turnZ) and arcing up over its life. The caller colours and
// sizes it.
CEffectPrim* LaunchArcParticle(CTevEffect& effect, float roll, const C3dVector& anchor, float distX, float distZ,
                               float turnX, float turnZ) {
    CEffectPrim* particle = Launch(effect, kArcParticlePrim);
    if (!particle) return nullptr;
    particle->m_lifeFrames = kArcParticleLife;
    const auto life = static_cast<float>(kArcParticleLife);
    particle->m_anchorOffset = anchor;
    // The two callers use this differently: 378 passes the midpoint to the target, so the radius
    // is half the gap, while 383 passes the effect's own place, so the radius and the move speed
    // below become 0.
    particle->m_radius = particle->GetDistance(distX, distZ);
    particle->TurnTo(turnX, turnZ);
    // Has to follow TurnTo, as it is taken from the direction angle; the heading and the drift
    // below are derived from it in turn.
    particle->m_angle = -particle->m_dirAngle;
    // Covers twice the radius over the life. With a gap of 60 in 378 the radius is 30 and the
    // speed 2 x 30 / 60 = 1 a frame, which spans the whole gap in 60 frames.
    particle->m_moveSpeed = 2.0f * particle->m_radius / life;
    particle->m_riseSpeed = 2.0f;
    // Brings the rise to zero at half life and to its opposite at the end: 2 - 30 x (4 / 60) = 0
    // at frame 30, then -2 at frame 60, so the particle comes down as far as it went up. The pitch
    // below swings from -2 to 2 by the same formula.
    particle->m_riseAccel = -2.0f * particle->m_riseSpeed / life;
    particle->m_pitchSpeed = -2.0f;
    particle->m_pitchAccel = -2.0f * particle->m_pitchSpeed / life;
    particle->m_roll = roll;
    // The angle is cut to a whole degree before it becomes the heading. Forward must come after
    // this call, since it reads the heading.
    particle->HeadingY(static_cast<float>(effectprim::Whole(particle->m_angle)));
    particle->m_drift = particle->Forward(1.0f);
    particle->m_primTargetPos = particle->m_drift;
    particle->SetPrimSprite(kParticle1);
    particle->m_partCount = kArcParticleTrail;
    return particle;
}

}  // namespace

// The tens of the code pick the bundle and its last digit the side, so 11 is a white bundle to the
// right. There is no frame test here because LaunchStreakBundle launches on frame 0 only.
void ProcessEffect439(CTevEffect& effect, int32_t code) {
    if (code < 10) LaunchStreakBundle(effect, code, "effect\\line3.tga", kBlueStrokes);
    else if (code < 20) LaunchStreakBundle(effect, code, "effect\\line3y.tga", kWhiteStrokes);
    else LaunchStreakBundle(effect, code, "effect\\line3y.tga", kGreenStrokes);
}

void ProcessEffect267(CTevEffect& effect, int32_t variant) {
    // Stands ahead of the frame test, so it runs on every call and not just at launch.
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    const auto row = std::find_if(std::begin(kTargetMarks), std::end(kTargetMarks),
                                  [variant](const TargetMark& mark) { return mark.variant == variant; });
    // A variant without a row ends here, before any sound or sprite.
    if (row == std::end(kTargetMarks)) return;
    // Played before the launch, so it is heard even if no primitive can be had.
    if (row->sound) PlayEffectWave(effect, row->sound);
    CEffectPrim* mark = Launch(effect, kMarkPrim);
    if (!mark) return;
    mark->m_lifeFrames = effect.GetDuration();
    ClearImages(*mark, 1);
    mark->m_images[0].scale = 0.0f;
    // The target's position is taken once, on frame 0; this routine does not move the mark if the
    // target walks on.
    mark->m_images[0].points[2] = effect.m_targetPos;
    const std::string stem(row->stem);
    mark->SetSprName((stem + ".spr").c_str());
    mark->SetActName((stem + ".act").c_str());
    // Variant 0 is the large, translucent mark with the short frame delay. The others are smaller,
    // slower, have their loop switched off and keep the alpha they were launched with.
    if (variant == 0) {
        mark->m_alpha = 200.0f;
        mark->m_primFrameDelay = 2;
        mark->m_size = 2.5f;
    } else {
        mark->m_primFrameDelay = 6;
        mark->m_size = 1.0f;
        mark->m_loop = 0;
        mark->m_flags |= 0x200;
    }
    // A different field from m_flags above, though the bit is the same. It is added with OR so
    // that the render flags already set at launch stay.
    mark->m_primRenderFlags |= 0x200;
    // The quarter must be 0 to 3 to stay inside the table. Seen from 100 degrees it is 1, which
    // gives action 1. It is chosen at launch only, so turning the camera later does not change it
    // here.
    mark->UpdateMotionSpeed(kMarkActions[ViewQuarter(effect)], 16, 1);
    // Comes last, after size, alpha, frame delay and motion are set, as in the other sprite
    // launches here.
    mark->ApplyToAllParts();
}

int32_t SphereCount(float targetX) {
    // Not a number, or none asked for: no spheres; a huge count: the most.
    if (!(targetX >= 1.0f)) return 0;
    // Tested before the conversion below, since turning a float too large for int32_t into one is
    // undefined behaviour.
    if (targetX >= static_cast<float>(kMaxSpheres)) return kMaxSpheres;
    // Drops the fraction: 3.9 gives 3 spheres.
    return static_cast<int32_t>(targetX);
}

// The target's x is used here as a number of spheres and not as a place. The launch loop is capped
// at five, but the uncapped count still decides spacing, reach and marks, so a count above five
// shows as different spheres instead of more of them.
void ProcessEffect228(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    const float count = effect.m_targetPos.x;
    const int32_t n = SphereCount(count);
    for (int32_t i = 0; i < n; ++i) {
        CEffectPrim* sphere = LaunchBandPrim(effect, kSpherePrim, SphereTexture(variant));
        // Spheres launched in earlier rounds stay when a later launch fails.
        if (!sphere) return;
        ClearImages(*sphere, 1);
        PrimImage& orbit = sphere->m_images[0];
        orbit.alpha = 0;
        // Random whole degrees from 0 to 359. Slot 6 is skipped here because it holds the sphere's
        // place on the circle, set by variant below.
        for (int32_t v = 0; v < 6; ++v) orbit.values[v] = static_cast<float>(RandomFrom(360, 0));
        orbit.values[8] = static_cast<float>(RandomFrom(360, 0));
        const float left = count - static_cast<float>(i);  // spheres from this one on
        if (variant == 1) {
            orbit.values[6] = static_cast<float>(72 * i);
            orbit.values[7] = -14.0f;
            orbit.reach = 1.3f;
            orbit.values[10] = 1.0f;
            orbit.marks[0] = 0;
        } else if (variant == 3 || variant == 4) {
            // Up to five spheres share the circle evenly: a count of 3 gives 0, 120 and 240
            // degrees. Above five, the five launched keep the fixed 72 degree spacing.
            orbit.values[6] = count <= 5.0f ? 360.0f * static_cast<float>(i) / count : static_cast<float>(72 * i);
            orbit.values[7] = -15.0f;
            // One sphere gets the longer reach for each one asked for above five: with a count of
            // 7, left runs 7, 6, 5, 4, 3 and the first two get 2.0.
            orbit.reach = count > 5.0f && left >= 6.0f ? 2.0f : 1.0f;
            orbit.values[10] = 0.0f;
            orbit.marks[0] = 1;
        } else {
            orbit.values[6] = static_cast<float>(72 * i);
            orbit.values[7] = -15.0f;
            orbit.reach = 2.0f;
            orbit.values[10] = 0.0f;
            orbit.marks[0] = 0;
            // The mark steps up for each sphere asked for above five, and again above ten. A count
            // of 7 gives 20, 20, 0, 0, 0; a count of 12 gives left 12 to 8 and so 21, 21, 20, 20,
            // 20.
            if (count > 10.0f) orbit.marks[0] = left >= 11.0f ? 21 : 20;
            else if (count > 5.0f && left >= 6.0f) orbit.marks[0] = 20;
        }
        // These variants have already passed through the last branch above; here their reach and
        // mark are replaced and their even spacing is broken up by a random turn.
        if (variant >= 10 && variant <= 13) {
            orbit.values[6] += static_cast<float>(RandomFrom(360, 0));
            // One subtraction is enough, as the largest sum is 288 + 359 = 647, which becomes 287.
            if (orbit.values[6] >= 360.0f) orbit.values[6] -= 360.0f;
            orbit.marks[0] = static_cast<int8_t>(variant);
            orbit.reach = 6.0f;
        }
    }
}

// The span refers to a static table, so it stays valid for as long as the program runs.
std::span<const Ambience> Ambiences() { return kAmbiences; }

void ProcessEffectGroup229(CTevEffect& effect, int32_t variant) {
    const CWorld* world = EffectWorld();
    // Done on every call and before the clouds are placed, since CloudPlace measures from this
    // position. Without a local player the effect keeps the place it had.
    if (world && world->m_player) effect.m_pos = world->m_player->m_pos;
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    const Ambience* row = FindAmbience(variant);
    if (!row) return;
    // One primitive carries the whole ambience, with one cloud, fog patch or star in each of its
    // image slots.
    CEffectPrim* clouds = LaunchBandPrim(effect, kCloudPrim, nullptr);
    if (!clouds) return;
    if (row->look == Look::Stars) {
        clouds->AllocTextures(static_cast<int32_t>(std::size(kStars)));
        for (int32_t i = 0; i < static_cast<int32_t>(std::size(kStars)); ++i)
            clouds->SetTextureAt(i, ShapeTexture(kStars[i]));
    } else {
        const char* const* firsts = row->look == Look::Fog ? kFogs : kClouds;
        clouds->AllocTextures(3);
        clouds->SetTextureAt(0, ShapeTexture(firsts[RandomFrom(3, 0)]));
    }
    ClearImages(*clouds, CEffectPrim::kImageCount);
    for (PrimImage& cloud : clouds->m_images) {
        cloud.values[7] = static_cast<float>(variant);
        cloud.spin = 45;
        if (variant == 0) {
            cloud.values[6] = kHighCloudHeight;
            // y grows downward, so greater means lower: a player at -100 gets the late start, one
            // at -200 does not.
            if (effect.m_pos.y > kHighCloudHeight) cloud.counter = kLateCloudAge;
        }
        cloud.alpha = 0;
        cloud.marks[0] = 0;
        // Drawn for each image, 300 to 499, so that the images do not all share one value.
        cloud.value = static_cast<int16_t>(RandomFrom(200, 300));
        cloud.points[0] = CloudPlace(effect, *row);
        for (int32_t v = 0; v < 4; ++v) cloud.values[v] = static_cast<float>(RandomFrom(360, 0));
        // Fog patches get 35 to 44, clouds and stars 30 to 49.
        cloud.reach = row->look == Look::Fog ? static_cast<float>(RandomFrom(10, 35))
                                             : static_cast<float>(RandomFrom(20, 30));
        cloud.values[8] = static_cast<float>(RandomFrom(360, 0));
        cloud.marks[2] = row->code2;
    }
}

void ProcessEffect1115(CTevEffect& effect) {
    // Launches four cloud layers on the same frame. Their rows place clouds alike, scattered at
    // height 40, and differ only in the last code; each layer draws its own texture and places.
    for (int32_t variant = 11; variant <= 14; ++variant) ProcessEffectGroup229(effect, variant);
}

void ProcessEffect303(CTevEffect& effect, int32_t side) {
    FollowOwner(effect);
    // A single launch on frame 40; on all other frames only the following takes place.
    if (effect.m_frame != kSlashFrame) return;
    CEffectPrim* slash = LaunchBandPrim(effect, kSlashFanPrim, "effect\\slash01.tga");
    // Stands before the null check, so the step is taken even when the launch fails. y grows
    // downward, so subtracting raises the effect.
    effect.m_pos.y -= kSlashStep;
    if (!slash) return;
    slash->m_primRenderFlags |= 0x200;
    ClearImages(*slash, CEffectPrim::kImageCount);
    const int16_t toTarget = AngleToTarget(effect);
    // Any side other than 1 counts as the negative one.
    const float sign = side == 1 ? 1.0f : -1.0f;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& stroke = slash->m_images[k];
        stroke.reach = 100.0f;
        stroke.scale = 1.0f;
        stroke.alpha = 0;
        stroke.tilt = toTarget;
        // The strokes fan out from the direction to the target in steps of 2.5: 15, 17.5, 20 and
        // so on, all to the same side.
        stroke.values[0] = sign * (15.0f + 2.5f * static_cast<float>(k));
    }
}

void ProcessEffect456(CTevEffect& effect, int32_t variant) {
    UpdateScreenAnchor(effect);
    FollowOwner(effect);
    if (effect.m_frame == 0) PlayEffectWave(effect, variant == 3 ? kSoulChangeWave : "effect\\EF_IncAgility.wav");
    // One flicker on every even frame, frame 0 included, for as long as the effect runs.
    if (effect.m_frame % 2 != 0) return;
    CEffectPrim* flicker = Launch(effect, kFlickerPrim);
    if (!flicker) return;
    flicker->m_lifeFrames = kFlickerLife;
    // The order matters: the offset of 2 to 8 is taken along the random heading, and only then is
    // the heading replaced by the fixed one for the movement. Swapped, all flickers would start on
    // the same side.
    flicker->HeadingY(RandomAngle());
    flicker->m_anchorOffset = flicker->Forward(static_cast<float>(RandomFrom(7, 2)));
    flicker->HeadingXThenY(90.0f, 0.0f);
    const bool wide = variant == 2 || variant == 3;
    // Dividing whole random numbers gives fine steps: speeds of 0.20 to 0.69, or 0.40 to 0.89 when
    // wide, and widths of 2.0 to 11.9, or 4.0 to 13.9.
    flicker->m_moveSpeed = static_cast<float>(RandomFrom(50, wide ? 40 : 20)) / 100.0f;
    flicker->m_width = static_cast<float>(RandomFrom(100, wide ? 40 : 20)) / 10.0f;
    flicker->m_length = wide ? 0.1f + 0.05f * static_cast<float>(RandomFrom(6, 0))
                             : 0.1f + 0.1f * static_cast<float>(RandomFrom(4, 0));
    flicker->m_alpha = 0.0f;
    flicker->m_alphaMax = kFlickerMaxAlpha;
    // 60 / 20 = 3 a frame, so the flicker is at full alpha after 20 frames, holds it for 10 and
    // starts to fade at frame 50 - 20 = 30.
    flicker->m_alphaSpeed = flicker->m_alphaMax / 20.0f;
    flicker->m_fadeOutFrame = flicker->m_lifeFrames - 20;
    flicker->SetPrimTexture("effect\\ac_center2.tga");
}

void ProcessEffect791(CTevEffect& effect, int32_t code) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* snow = LaunchBandPrim(effect, kSnowPrim, nullptr);
    if (!snow) return;
    snow->AllocTextures(static_cast<int32_t>(std::size(kSnowFlakes)));
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kSnowFlakes)); ++i)
        snow->SetTextureAt(i, ShapeTexture(kSnowFlakes[i]));
    snow->m_size = 0.0f;
    snow->m_offset = effect.m_targetPos;
    ClearImages(*snow, CEffectPrim::kImageCount);
    // Kept in 32 bits, as the tilt below adds up to 200 degrees before it is wrapped and narrowed.
    const int32_t fromTarget = AngleFromTarget(effect);
    const float startY = effect.m_pos.y - kSnowRaised;
    for (PrimImage& flake : snow->m_images) {
        flake.alpha = 0;
        // 2.5 to 4.1 in steps of 0.08.
        flake.reach = 2.5f + 0.08f * static_cast<float>(RandomFrom(21, 0));
        flake.points[2].y = startY;
        // 0 to 3, matching the four flake textures; the range has to change along with that table.
        flake.marks[2] = static_cast<int8_t>(RandomFrom(4, 0));
        flake.spin = RandomDegree();
        // 160 to 200 degrees off the direction back to the effect, that is within 20 degrees of
        // straight on past the target. From 300 a draw of 200 gives 500, wrapped to 140; the
        // largest sum, 559, also needs just one subtraction.
        int32_t tilt = fromTarget + RandomFrom(41, 160);
        if (tilt >= 360) tilt -= 360;
        flake.tilt = static_cast<int16_t>(tilt);
        // The flakes take their ground position from the target but their height from the effect.
        flake.points[0] = {effect.m_targetPos.x, startY, effect.m_targetPos.z};
        flake.value = RandomDegree();
        flake.marks[0] = 3;
        flake.marks[4] = static_cast<int8_t>(code);
        // 40 to 60, drawn for each flake.
        flake.marks[5] = static_cast<int8_t>(60 - RandomFrom(21, 0));
    }
}

void ProcessEffect302(CTevEffect& effect) {
    // The sprite stays where the effect began.
    if (effect.m_frame != 0) return;
    // After the frame test here, unlike in the other routines, so the position is taken once and
    // not refreshed.
    FollowOwner(effect);
    CEffectPrim* demo = Launch(effect, kDemoPrim);
    if (!demo) return;
    demo->m_lifeFrames = effect.GetDuration();
    ClearImages(*demo, 1);
    PrimImage& stand = demo->m_images[0];
    stand.scale = 0.0f;
    // One unit above the effect's position, as y grows downward.
    stand.points[2] = {effect.m_pos.x, effect.m_pos.y - 1.0f, effect.m_pos.z};
    stand.marks[4] = 0;
    demo->m_size = 1.2f;
    demo->m_alpha = 200.0f;
    const std::string stem(kDemoStem);
    demo->SetSprName((stem + ".spr").c_str());
    demo->SetActName((stem + ".act").c_str());
    demo->m_primFrameDelay = 4;
    demo->UpdateMotionSpeed(0, 16, 0);
    demo->ApplyToAllParts();
}

void ProcessEffect433(CTevEffect& effect, int32_t fadeAge) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* arcs = LaunchShapePrim(effect, kAimedArcPrim, kArcTexture, 0.0f, CEffectPrim::kImageCount);
    if (!arcs) return;
    // Aimed once at launch and shared by all arcs, so later movement of the target does not turn
    // them.
    const int16_t toTarget = AngleToTarget(effect);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& arc = arcs->m_images[k];
        arc.scale = 0.1f;
        arc.alpha = 0;
        arc.reach = 0.0f;
        arc.tilt = toTarget;
        // Even arcs get 0 and odd ones 180, so neighbours lie on opposite sides.
        arc.values[0] = k % 2 == 0 ? 0.0f : 180.0f;
        // x falls between 0.20 and 0.25.
        arc.points[1] = {0.2f + 0.01f * static_cast<float>(RandomFrom(6, 0)), 20.0f, 0.0f};
        arc.points[0] = effect.m_pos;
        arc.angle = static_cast<int16_t>(fadeAge);
    }
}

void LaunchArcBurst(CTevEffect& effect, const ArcBurst& burst, int32_t fadeAge, int32_t baseAngle) {
    FollowOwner(effect);
    // Counts from the burst's own first frame: with a first frame of 10 the arcs launch on frames
    // 10 to 13. Following the owner comes before this, so each of the four launches starts from
    // the position of its own frame.
    const int32_t step = effect.m_frame - burst.firstFrame;
    if (step < 0 || step >= kArcBurstFrames) return;
    CEffectPrim* arcs = LaunchShapePrim(effect, kFannedArcPrim, kArcTexture, 0.0f, CEffectPrim::kImageCount);
    if (!arcs) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& arc = arcs->m_images[k];
        arc.scale = 0.1f;
        arc.alpha = 0;
        arc.reach = 0.0f;
        // A fan in steps of 45 degrees: a base angle of 20 gives 20, 65, 110 and so on. The sum is
        // not wrapped at 360 here.
        arc.tilt = static_cast<int16_t>(baseAngle + 45 * k);
        arc.values[0] = 0.0f;
        arc.points[1] = {0.01f * static_cast<float>(RandomFrom(11, 0)), 20.0f, 0.0f};
        arc.points[0] = {effect.m_pos.x, effect.m_pos.y - burst.raised, effect.m_pos.z};
        arc.angle = static_cast<int16_t>(fadeAge);
        arc.spin = burst.spin;
    }
}

void ProcessEffect378(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    const C3dVector& from = effect.m_pos;
    const C3dVector& target = effect.m_targetPos;
    for (const float roll : kArcParticleRolls) {
        // The midpoint sets the radius to half the gap, and the turn point is the target mirrored
        // through the effect. With the effect at x 10 and the target at x 30 these are 20 and -10.
        // The anchor lies 10 above the effect's height.
        CEffectPrim* particle =
            LaunchArcParticle(effect, roll, {target.x - from.x, -10.0f, target.z - from.z}, (from.x + target.x) / 2.0f,
                              (from.z + target.z) / 2.0f, 2.0f * from.x - target.x, 2.0f * from.z - target.z);
        if (!particle) return;
        // Red and green of 160 to 240 under a full blue give shades of light blue.
        particle->m_red = RandomFrom(81, 160);
        particle->m_green = RandomFrom(81, 160);
        particle->m_blue = 255;
        particle->m_size = 1.5f + 0.1f * static_cast<float>(RandomFrom(6, 0));
        particle->ApplyToAllParts();
    }
}

void ProcessEffect383(CTevEffect& effect, int32_t variant) {
    if (effect.m_frame < 0 || effect.m_frame > kLastRisingFrame) return;
    const C3dVector& from = effect.m_pos;
    for (const float roll : kArcParticleRolls) {
        // A whole offset of -3 to 3 on each axis gives each particle its own random direction to
        // turn by.
        const auto turnX = from.x + static_cast<float>(RandomFrom(7, -3));
        const auto turnZ = from.z + static_cast<float>(RandomFrom(7, -3));
        // The distance point is the effect's own place, so the radius and the move speed are 0 and
        // the particles rise and sink without crossing the ground.
        CEffectPrim* particle = LaunchArcParticle(effect, roll, {0.0f, -10.0f, 0.0f}, from.x, from.z, turnX, turnZ);
        if (!particle) return;
        if (variant == 0) {
            particle->m_red = RandomFrom(81, 160);
            particle->m_green = 255;
            particle->m_blue = RandomFrom(81, 160);
        } else {
            // Every other variant the pale white (the rows pass 1 and 2).
            const int32_t grey = RandomFrom(55, 200);
            // One draw of 200 to 254 is shared by all three channels; separate draws would tint
            // the particle.
            particle->m_red = particle->m_green = particle->m_blue = grey;
        }
        particle->m_size = 1.0f + 0.1f * static_cast<float>(RandomFrom(6, 0));
        particle->ApplyToAllParts();
    }
}

std::optional<bool> RunAimedStrokeRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                          int32_t secondArg) {
    // True means that the routine belongs to this family and was called, not that it drew
    // something: most calls return early because of their frame test.
    switch (routine) {
    case EffectRoutine::ProcessEffect303:
        ProcessEffect303(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect456:
        ProcessEffect456(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect791:
        ProcessEffect791(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect302:
        ProcessEffect302(effect);
        return true;
    case EffectRoutine::ProcessEffect433:
        ProcessEffect433(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect781:
        // Three routines share one launcher and differ in their burst settings. They are the only
        // ones here that use the second argument, as the base angle; the first is the fade age.
        LaunchArcBurst(effect, kArcBurst781, firstArg, secondArg);
        return true;
    case EffectRoutine::ProcessEffect888:
        LaunchArcBurst(effect, kArcBurst888, firstArg, secondArg);
        return true;
    case EffectRoutine::ProcessEffect432:
        LaunchArcBurst(effect, kArcBurst432, firstArg, secondArg);
        return true;
    case EffectRoutine::ProcessEffect378:
        ProcessEffect378(effect);
        return true;
    case EffectRoutine::ProcessEffect383:
        ProcessEffect383(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect439:
        ProcessEffect439(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect267:
        ProcessEffect267(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect228:
        ProcessEffect228(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffectGroup229:
        ProcessEffectGroup229(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect1115:
        ProcessEffect1115(effect);
        return true;
    default:
        // An empty result, distinct from true, tells the caller that nothing was run.
        return std::nullopt;
    }
}

}  // namespace tevroutines
