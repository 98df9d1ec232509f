// Auras, rings and screen effects of the second kind: sand blown over the
// screen, bursts of light rays at the owner's screen place, water rings,
// and the band primitives set up once (the shock, the cloud and blue rings,
// the turning discs, the dark rings, the blind veil, the imprisoning
// columns and the moons). Each routine stands the effect on its owner.
#include <cstdint>
#include <string>

#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "effect/classic/auraweather.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

using tevroutines::FollowOwner;
using tevroutines::Launch;
using tevroutines::LaunchBandPrim;
using tevroutines::LaunchShapePrim;
using tevroutines::PlayEffectWave;

constexpr const char* kCentreLight = "EFFECT\\alpha_center.tga";
constexpr const char* kFlatCentreLight = "effect\\alpha_center.tga";
constexpr const char* kSandTexture = "effect\\sand1.bmp";
constexpr const char* kPondTexture = "effect\\pond_water.bmp";
constexpr const char* kRingLiner = "effect\\ring_liner.tga";
constexpr const char* kFullBlack = "effect\\fullb.tga";
constexpr const char* kWhiteBack = "effect\\white02.bmp";
// The first frame without sand: with one launch on each even frame, the last falls on frame 58, 30
// in all.
constexpr int32_t kSandLastFrame = 60;
// Shared by the bursts of ProcessEffect40 and ProcessEffect215; ProcessEffect82 launches only five
// rays.
constexpr int32_t kBurstRays = 20;
constexpr int32_t kChargeFrame = 30;
constexpr int32_t kSpiritFrame = 35;
constexpr int32_t kBashFrame = 37, kRippleFrame = 50;
// The moon of the song effects, and the two ranges their random items come
// from (9 + rand 12, 80 + rand 13).
constexpr int32_t kMoonItem = 2285;
// The `kind` for which ProcessEffectGroup467 shows the fixed item kMoonItem instead of a texture
// or a random item.
constexpr int32_t kMoonKind = 2;
constexpr float kVeilLift = 9.0f;

// Lets whole random numbers give fractions. RandomFrom takes the spread first and the base second,
// so RandomFrom(60, 10) runs from 10 to 69 and becomes 1.0 to 6.9.
float RayTenths(int32_t n) { return static_cast<float>(n) / 10.0f; }

// Screen-space primitives stand at the owner's screen place.
void FollowOnScreen(CTevEffect& effect) {
    FollowOwner(effect);
    tevroutines::UpdateScreenAnchor(effect);
}

// A light ray of the bursts (primitive 3) turning out from the owner's
// screen place: its turn slows to a third of its speed over its life.
CEffectPrim* LaunchBurstRay(CTevEffect& effect, int32_t life, int32_t thinnest, int32_t thicknessSpread) {
    // Sets what the bursts share; the caller adds the length, its speed and the fade, and must
    // test for null because a launch can fail. `life` must not be 0, as the turn's slowing is
    // divided by it.
    CEffectPrim* ray = Launch(effect, 3);
    if (!ray) return nullptr;
    ray->m_lifeFrames = life;
    ray->m_anchorOffset.y = -40.0f;
    ray->m_alpha = 0.0f;
    ray->m_angle = static_cast<float>(RandomFrom(360, 0));
    ray->m_angleSpeed = RayTenths(RandomFrom(60, 10));
    // Over the whole life this takes off two thirds of the speed. A ray turning 6 degrees a frame
    // for 40 frames slows by 0.1 each frame and ends at 2.
    ray->m_angleAccel = -ray->m_angleSpeed / static_cast<float>(life) / 1.5f;
    // A call with thinnest 15 and spread 25 gives 1.5 to 3.9; one with 5 and 25 gives 0.5 to 2.9.
    ray->m_segmentAngle = RayTenths(RandomFrom(thicknessSpread, thinnest));
    ray->SetPrimTexture(kCentreLight);
    return ray;
}

// A flat disc (primitive 4) at the owner's screen place, fading in over six
// frames.
CEffectPrim* LaunchScreenDisc(CTevEffect& effect, int32_t life, float radius, float alphaMax) {
    CEffectPrim* disc = Launch(effect, 4);
    if (!disc) return nullptr;
    disc->m_lifeFrames = life;
    disc->m_flags |= 1;
    disc->m_anchorOffset.y = -40.0f;
    disc->m_radius = radius;
    disc->m_alpha = 0.0f;
    disc->m_alphaMax = alphaMax;
    // For a maximum of 170 this is about 28.3 a frame, starting from the alpha of 0 set above.
    disc->m_alphaSpeed = alphaMax / 6.0f;
    disc->SetPrimTexture(tevroutines::kAlphaDown);
    return disc;
}

// The direction of `degrees` on the ground, `distance` long.
C3dVector GroundDirection(float degrees, float distance) {
    // Turns a vector along z about the upright axis, so the result has no height and 0 degrees
    // points along positive z. ProcessEffect48 adds its height afterwards.
    return effectprim::RotationY(degrees).TransformPoint({0.0f, 0.0f, distance});
}

// The four records of the ring-band shapes that turn at 0, 45, 90 and 135
// degrees from the ground.
constexpr int16_t kQuarterTilts[CEffectPrim::kImageCount] = {0, 45, 90, 135};

// 374's numbers by its kind: the imprisoning columns (kinds 0 and 1), the
// blue ring columns (10, 11) and the white ones (20, 21).
struct ColumnLook {
    bool tall;          // kinds 0, 10, 20
    int16_t innerFade;  // age from which the inner walls fade
    float innerWidth;   // first inner value (0.4 more for the second wall)
    float outerWidth;
    float riseStep, riseShift;
};
// Kinds pair up as an even one and the odd one after it (0 and 1, 10 and 11, 20 and 21). Kinds 1
// and 11 take the default inner fade of 2385.
ColumnLook ColumnLookOf(int32_t kind) {
    ColumnLook look{};
    look.tall = kind == 0 || kind == 10 || kind == 20;
    switch (kind) {
    case 0: look.innerFade = 2415; break;
    case 10: look.innerFade = 2415; break;
    case 20: look.innerFade = 2170; break;
    case 21: look.innerFade = 2140; break;
    default: look.innerFade = 2385; break;
    }
    const bool narrow = kind == 10 || kind == 20;
    const bool narrowOdd = kind == 11 || kind == 21;
    look.innerWidth = narrow ? 7.0f : narrowOdd ? 8.5f : kind == 0 ? 12.5f : 14.0f;
    // Each outer width is 0.8 above its inner one. As the second inner wall adds 0.4, the walls
    // are evenly spaced: 12.5, 12.9 and 13.3 for kind 0.
    look.outerWidth = narrow ? 7.8f : narrowOdd ? 9.3f : kind == 0 ? 13.3f : 14.8f;
    const bool small = narrow || narrowOdd;
    look.riseStep = small ? 30.2f : 53.2f;
    // The odd kinds start half a step up, so their bands fall between those of the even kind. Kind
    // 0 has them at 0 and 53.2, kind 1 at 26.6 and 79.8.
    look.riseShift = (kind == 10 || kind == 20 || kind == 0) ? 0.0f : look.riseStep / 2.0f;
    return look;
}

// The blue ring columns fade 90 frames before the effect ends (at most at
// age 30000).
constexpr int32_t kRingColumnFadeLead = 90, kRingColumnFadeCap = 30000;
// Kinds outside 10 to 19 keep the fade they were given. An end at frame 1000 gives 910, and an end
// at 40000 gives the cap of 30000, which still fits the 16-bit result.
int16_t RingColumnFade(int32_t kind, int16_t fade, int32_t endFrame) {
    if (kind < 10 || kind > 19) return fade;
    return static_cast<int16_t>(endFrame <= kRingColumnFadeCap ? endFrame - kRingColumnFadeLead : kRingColumnFadeCap);
}

}  // namespace

namespace tevroutines {

// Only even frames below kSandLastFrame launch a grain, but the anchor is updated on every call,
// before that test, so grains already launched still have a current screen place.
void ProcessEffect46(CTevEffect& effect) {
    FollowOnScreen(effect);
    const int32_t frame = effect.m_frame;
    if (frame >= kSandLastFrame || frame % 2 != 0) return;
    CEffectPrim* sand = Launch(effect, 0);
    if (!sand) return;
    sand->m_flags |= 8;
    // Each grain's life is the effect's duration less 0 to 99 frames, so grains launched together
    // with the same duration do not all end at once.
    sand->m_lifeFrames = effect.GetDuration() - RandomFrom(100, 0);
    sand->m_moveSpeed = Hundredths(RandomFrom(300, 260));
    sand->m_angle = static_cast<float>(RandomFrom(15, 130));
    sand->m_width = 30.0f;
    sand->m_length = 30.0f;
    // The starting places fill a strip 640 wide and 50 high: x from -500 to 139 and y from -240 to
    // -191, measured from the anchor.
    sand->m_anchorOffset.x = static_cast<float>(RandomFrom(640, -500));
    sand->m_anchorOffset.y = static_cast<float>(RandomFrom(50, -240));
    sand->m_stopFrame = RandomFrom(10, 10);
    sand->m_alpha = 128.0f;
    // The last third is the fade. The division drops the fraction, so a life of 100 starts fading
    // at 67.
    sand->m_fadeOutFrame = sand->m_lifeFrames - sand->m_lifeFrames / 3;
    sand->SetPrimTexture(kSandTexture);
    sand->m_images[0].active = 0;
}

// Returns whether the key-frame animation goes on. RestartStrAnimation sets m_frame back to 0, so
// a repeated cycle that lasts long enough passes frame 30 again and brings the sounds and the
// burst back.
bool ProcessEffect40(CTevEffect& effect) {
    FollowOnScreen(effect);
    if (effect.m_frame == kChargeFrame) {
        PlayEffectWave(effect, "effect\\EF_Signum.wav");
        PlayEffectWave(effect, "effect\\EF_Bash.wav");
        if (CEffectPrim* disc = LaunchScreenDisc(effect, 40, 100.0f, 170.0f))
            disc->m_fadeOutFrame = disc->m_lifeFrames - disc->m_lifeFrames / 3;
        for (int32_t i = 0; i < kBurstRays; ++i) {
            CEffectPrim* ray = LaunchBurstRay(effect, 35, 15, 25);
            // A ray that could not be launched is skipped and the rest of the burst goes on.
            if (!ray) continue;
            ray->m_length = static_cast<float>(RandomFrom(60, 30));
            ray->m_lengthSpeed = RayTenths(RandomFrom(35, 95));
            ray->m_alphaMax = 200.0f;
            // From the alpha of 0 set by LaunchBurstRay, 20 a frame reaches the maximum of 200 in
            // ten frames.
            ray->m_alphaSpeed = 20.0f;
        }
    }
    return effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
}

// The burst comes on frame 0 and the message to the owner on frame 35, while the rays, which live
// 40 frames and fade from 27, are still going out.
void ProcessEffect215(CTevEffect& effect) {
    FollowOnScreen(effect);
    if (effect.m_frame == 0) {
        for (int32_t i = 0; i < kBurstRays; ++i) {
            CEffectPrim* ray = LaunchBurstRay(effect, 40, 5, 25);
            if (!ray) continue;
            ray->m_length = static_cast<float>(RandomFrom(40, 20));
            ray->m_lengthSpeed = RayTenths(RandomFrom(30, 20));
            ray->m_alphaMax = 200.0f;
            ray->m_alphaSpeed = 20.0f;
            ray->m_fadeOutFrame = 40 - 40 / 3;
        }
    }
    // The owner is tested because MSG_OWNER_GONE may have cleared it since the burst began.
    if (effect.m_frame == kSpiritFrame && effect.m_owner)
        effect.m_owner->SendMsg(&effect, ACTOR_MSG_SHOW_MARKER_63);
}

// Runs in three steps on one clock: a disc and five rays closing in on frame 0, a sound on frame
// 37 and a ripple spreading on frame 50.
void ProcessEffect82(CTevEffect& effect) {
    FollowOnScreen(effect);
    const int32_t frame = effect.m_frame;
    if (frame == 0) {
        if (CEffectPrim* disc = LaunchScreenDisc(effect, 20, 370.0f, 130.0f)) {
            // The radius of 370 shrinks by 18.5 a frame and so reaches 0 just as the disc's 20
            // frames end.
            disc->m_radiusSpeed = -18.5f;
            disc->m_fadeOutFrame = 10;
        }
        for (int32_t i = 0; i < 5; ++i) {
            CEffectPrim* ray = LaunchBurstRay(effect, 20, 5, 25);
            if (!ray) continue;
            ray->m_stopFrame = -1;
            // The first two parts of m_velocity hold the owner's world x and z here, not a speed.
            // Without an owner they stay as Launch left them.
            if (effect.m_owner) ray->m_velocity = {effect.m_owner->m_pos.x, effect.m_owner->m_pos.z, 0.0f};
            ray->m_length = static_cast<float>(RandomFrom(30, 350));
            // The sign is turned, so these rays start long and draw in: one of 360 at -16 a frame
            // is down to 40 after its 20 frames.
            ray->m_lengthSpeed = -RayTenths(RandomFrom(30, 150));
            ray->m_alphaMax = 150.0f;
            ray->m_alphaSpeed = 15.0f;
            ray->m_fadeOutFrame = 20 - 20 / 3;
        }
    }
    if (frame == kBashFrame) PlayEffectWave(effect, "effect\\EF_Bash.wav");
    if (frame == kRippleFrame) {
        CEffectPrim* ripple = Launch(effect, 15);
        if (!ripple) return;
        ripple->m_lifeFrames = 30;
        ripple->m_roll = 90.0f;
        ripple->m_widthSpeed = ripple->m_lengthSpeed = 1.5f;
        ripple->m_widthAccel = ripple->m_lengthAccel = 0.15f;
        ripple->m_anchorOffset.y = -7.0f;
        ripple->m_alpha = 150.0f;
        ripple->m_fadeOutFrame = 20;
        // The life of 30 is split in two halves. The second pair of speeds starts at 0.5 and loses
        // 1/30 a frame, so over the remaining 15 frames the growth comes to rest at the end of the
        // life.
        ripple->m_changeFrame = 15;
        ripple->m_nextWidthSpeed = ripple->m_nextLengthSpeed = 0.5f;
        ripple->m_nextWidthAccel = ripple->m_nextLengthAccel = -1.0f / 30.0f;
        ripple->SetPrimTexture(kRingLiner);
    }
}

// The parts overlap on purpose-set lives: the pond panels come once and live 130 frames, the
// ripples come every 10 frames and live 30, and the flat ring comes every 20 and lives 25.
// Changing an interval without its life alters how many sets are seen together.
void ProcessEffect48(CTevEffect& effect) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    // The eight pond panels first, then the eight ripples: the primitives
    // stand in the effect's list (and are drawn) in this order.
    for (int32_t k = 0; k < 8 && frame == 0; ++k) {
        const float a = 45.0f * static_cast<float>(k);
        if (CEffectPrim* pond = Launch(effect, 15)) {
            pond->m_flags |= 2;
            pond->m_lifeFrames = 130;
            // Panels stand 45 degrees apart at 12.2 from the centre, inside the ripples at 13.8.
            // The -2 raises them, as y grows downward here.
            pond->m_anchorOffset = GroundDirection(a, 12.2f) + C3dVector{0.0f, -2.0f, 0.0f};
            pond->m_drawMatrix.MakeYRotation(DegToRad(a + 112.5f));
            pond->m_alpha = 120.0f;
            pond->m_width = 5.0f;
            pond->m_length = 2.7f;
            pond->SetPrimTexture(kPondTexture);
        }
    }
    for (int32_t k = 0; k < 8 && frame % 10 == 0; ++k) {
        const float a = 45.0f * static_cast<float>(k);
        if (CEffectPrim* wave = Launch(effect, 15)) {
            wave->m_lifeFrames = 30;
            wave->m_anchorOffset = GroundDirection(a, 13.8f);
            // The order matters because rotations do not commute: the panel is first tipped by 90
            // degrees about z, replacing the old matrix, and then turned to its place in the
            // circle.
            wave->m_drawMatrix.MakeZRotation(DegToRad(90.0f));
            wave->m_drawMatrix.AppendYRotation(DegToRad(a + 112.5f));
            wave->m_alpha = 100.0f;
            // With a fade frame of 0 the ripple is fading from its first frame, so it has no
            // steady stage.
            wave->m_fadeOutFrame = 0;
            wave->m_width = 5.5f;
            wave->m_length = 1.0f;
            wave->SetPrimTexture(kAlphaDown);
        }
    }
    if (frame % 20 == 0) {
        if (CEffectPrim* ring = LaunchFlatRing(effect, 25, kFlatCentreLight)) {
            ring->m_radius = 13.0f;
            ring->m_segmentAngle = 10.0f;
            ring->m_size = 1.25f;
            ring->m_radiusSpeed = 0.25f;
            // Slows the growth by 0.01 a frame, to nothing at the end of the 25 frames; the radius
            // goes from 13 to about 16.
            ring->m_radiusAccel = -ring->m_radiusSpeed / 25.0f;
            ring->m_alpha = 100.0f;
            ring->m_fadeOutFrame = 0;
        }
    }
}

// Works only on frame 0 and copies the target then, so a target message that arrives later changes
// neither the stored point nor the tilt.
void ProcessEffect416(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* shock = LaunchShapePrim(effect, 98, texture, 0.0f, 1);
    if (!shock) return;
    PrimImage& image = shock->m_images[0];
    image.counter = 0;
    image.reach = 5.0f;
    image.alpha = 0;
    image.points[0] = effect.m_targetPos;
    image.spin = RandomDegree();
    int16_t toTarget = 0;
    // A target at the effect's own place gives the fixed angle of the zero
    // vector, never a NaN.
    VectorToAngle(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z, &toTarget);
    // The remainder of a negative number is negative in C++, so 360 is added and the remainder
    // taken again to stay within 0 to 359. An angle of -100 gives -10, then 350.
    image.tilt = static_cast<int16_t>(((toTarget + 90) % 360 + 360) % 360);
}

// Launches two sets of the same clouds, on frames 0 and 4, so the second runs four frames behind
// the first.
void ProcessEffect438(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0 && effect.m_frame != 4) return;
    CEffectPrim* clouds = LaunchShapePrim(effect, 106, texture, 4.0f, CEffectPrim::kImageCount);
    if (!clouds) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = clouds->m_images[k];
        image.tilt = kQuarterTilts[k];
        image.counter = 0;
        image.scale = 8.0f;
        image.alpha = 0;
        image.reach = 8.0f;
        image.spin = 360;
        image.values[0] = 10.0f;
        // Sets the four records apart from one another: 0, 22, 44 and 66.
        image.values[1] = 22.0f * static_cast<float>(k);
    }
}

void ProcessEffect437(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* rings = LaunchShapePrim(effect, 105, texture, 100.0f, CEffectPrim::kImageCount);
    if (!rings) return;
    // 513 is 1 + 0x200, the same flags ProcessEffectGroup334 gives its veil.
    rings->m_primRenderFlags = 513;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = rings->m_images[k];
        image.tilt = kQuarterTilts[k];
        image.scale = 8.0f;
        image.alpha = 0;
        image.reach = 8.0f;
        image.spin = 360;
        image.values[0] = 20.0f;
    }
}

// Has no frame test of its own, so both launch calls are made each time the routine runs.
void ProcessEffect367(CTevEffect& effect) {
    LaunchTexturePrim(effect, 45, "effect\\ring_white.tga", 22);
    LaunchTexturePrim(effect, 25, "effect\\ring_yellow.tga", 22);
}

// Meant to be called with different `call` numbers, which only turn the set. Call 1 with 22
// degrees a call puts the discs at 22, 112, 202 and 292.
void ProcessEffect366(CTevEffect& effect, const char* texture, int32_t call, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* discs = LaunchShapePrim(effect, 89, texture, 1.0f, CEffectPrim::kImageCount);
    if (!discs) return;
    const bool startsAtOnce = variant == 2 || variant == 3 || variant == 6;
    const int32_t turnPerCall = variant == 3 ? 7 : 22;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = discs->m_images[k];
        image.values[4] = static_cast<float>(variant);
        // Variants 2, 3 and 6 begin with the counter at 0; the others begin 24 below it.
        image.counter = startsAtOnce ? 0 : -24;
        image.reach = 2.0f;
        image.tilt = static_cast<int16_t>(call * turnPerCall + 90 * k);
        image.spin = RandomDegree();
        image.alpha = 0;
        image.values[0] = -12.0f;
    }
}

// Two sets of three rings, on frames 1 and 2; frame 0 launches nothing. The second set has starts
// of 271, 91 and 181 and radii of 2.7, 7.7 and 10.2.
void ProcessEffect487(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (frame != 1 && frame != 2) return;
    CEffectPrim* rings = LaunchShapePrim(effect, 107, texture, 12.0f, 3);
    if (!rings) return;
    // The second frame's rings stand a degree further round and a little wider.
    const int16_t turn = static_cast<int16_t>(frame - 1);
    const float wider = frame == 2 ? 0.2f : 0.0f;
    constexpr int16_t kStarts[3] = {270, 90, 180};
    constexpr float kRadii[3] = {2.5f, 7.5f, 10.0f};
    for (int32_t k = 0; k < 3; ++k) {
        PrimImage& image = rings->m_images[k];
        image.counter = 0;
        image.spin = 360;
        image.value = static_cast<int16_t>(kStarts[k] + turn);
        image.alpha = 0;
        image.reach = kRadii[k] + wider;
    }
}

// For the variants above 0 the reach is 140 less 10 for each level: variant 1 gives 130 and
// variant 5 gives 90.
void ProcessEffectGroup334(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* veil = LaunchBandPrim(effect, 71, kFullBlack);
    if (!veil) return;
    // The plain blend with the veil's darkening bit on.
    veil->m_primRenderFlags = 1 + 0x200;
    // Room for both textures has to be made before either slot is set.
    veil->AllocTextures(2);
    veil->SetTextureAt(0, ShapeTexture(kFullBlack));
    veil->SetTextureAt(1, ShapeTexture(kWhiteBack));
    // The veil starts a little above its owner's feet.
    effect.m_pos.y -= kVeilLift;
    // Clears the record before the values below are filled in; run later, it would wipe them.
    ClearImages(*veil, 1);
    PrimImage& image = veil->m_images[0];
    image.counter = 0;
    image.alpha = 0;
    // The plain veil (variant 0) is the narrowest; the blind levels close in
    // from 130 as they rise.
    image.reach = variant == 0 ? 65.0f : static_cast<float>(140 - 10 * variant);
    image.marks[0] = variant == 0 ? 0 : 1;
}

// The first two records are the inner walls and the rest the outer bands. The texture, the widths
// and the fade ages are all settled on frame 0.
void ProcessEffect374(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* columns = LaunchShapePrim(effect, 90, texture, 0.0f, CEffectPrim::kImageCount);
    if (!columns) return;
    const ColumnLook look = ColumnLookOf(kind);
    // Read once at launch, so a duration set later does not move the fade of kinds 10 to 19.
    const int32_t endFrame = effect.GetDuration();
    const float extentBase = look.tall ? 30.0f : 20.0f;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = columns->m_images[k];
        image.counter = 0;
        image.scale = extentBase + static_cast<float>(k);
        image.values[4] = static_cast<float>(kind);
        // Both inner walls differ only in width and scale, while the outer bands share one width
        // and differ in reach, a riseStep apart.
        if (k < 2) {
            image.alpha = look.tall ? 65 : 32;
            image.angle = RingColumnFade(kind, look.innerFade, endFrame);
            image.values[0] = image.values[1] = 0.4f * static_cast<float>(k) + look.innerWidth;
        } else {
            image.reach = static_cast<float>(k - 2) * look.riseStep + look.riseShift;
            image.values[0] = image.values[1] = look.outerWidth;
            image.values[2] = kind < 10 ? 26.6f : 18.6f;
            image.alpha = 15;
            // For kinds 1 and 21 the outer bands fade 30 frames after the inner walls (2415
            // against 2385, 2170 against 2140). For kinds 10 to 19 the number passed is replaced
            // by one from the duration.
            image.angle = RingColumnFade(kind, kind < 20 ? 2415 : 2170, endFrame);
        }
    }
}

// Launches once, on startFrame. The moon kind is tested first and so wins over any texture;
// otherwise a start on frame 0 shows the given texture, with null read as an empty name, and a
// later start shows a random item.
void ProcessEffectGroup467(CTevEffect& effect, const char* texture, int32_t startFrame, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != startFrame) return;
    std::string picture;
    if (kind == kMoonKind) {
        picture = CClientData::GetItemBmpName(std::to_string(kMoonItem), true);
    } else if (startFrame < 1) {
        picture = texture ? texture : "";
    } else {
        // Either range is as likely as the other: items 9 to 20 or items 80 to 92.
        const int32_t item = RandomFrom(2, 0) == 0 ? RandomFrom(12, 9) : RandomFrom(13, 80);
        picture = CClientData::GetItemBmpName(std::to_string(item), true);
    }
    LaunchBandPrim(effect, 68, picture.c_str());
}

}  // namespace tevroutines
