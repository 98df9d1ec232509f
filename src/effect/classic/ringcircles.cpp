// Ring circles, ripples and casting cylinders. The ripple primitive grows
// its three rings from the centre one after another (ages 0, −10, −20) and
// starts them over; its fourth record only counts the frames. The other
// routines set their ring bands up on their first frame and leave the
// turning, widening and fading to the ring primitives.
#include "effect/classic/ringcircles.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "3dlib/texture.h"
#include "effect/classic/ringbands.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace {

// Both intervals are tested as frame modulo interval, so frame 0 counts as a hit: the portal
// sounds on frames 0, 14, 28, and the white ripples open on frames 0, 100, 200.
constexpr int32_t kPortalWaveEvery = 14;
constexpr int32_t kRippleSetEvery = 100;

using effectprim::RandomFrom;

// A signal put in the frame counter, not a time that is reached by counting; ProcessEffect321
// tests for it before its other frame checks.
constexpr int32_t kCircleRestartFrame = 99999998;
constexpr int32_t kSparkEvery = 10;
// "이팩트\particle1" (effects folder).
constexpr const char* kSparkStem = "\xc0\xcc\xc6\xd1\xc6\xae\\particle1";
constexpr const char* kCircleCloudTexture = "effect\\cloud11.tga";
constexpr const char* kBubbleSeries = "effect\\W_bubble%02d.tga";
constexpr int32_t kBubbleSlots = 27;


// Texture slots from a numbered series: slot i holds the name with i + 1.
void SetSeries(CEffectPrim& prim, const char* format, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        char name[128];
        // The format must take exactly one integer. With the bubble series, slot 0 gets
        // W_bubble01.tga and slot 26 gets W_bubble27.tga. A name too long for the buffer is cut
        // short but still terminated.
        std::snprintf(name, sizeof name, format, i + 1);
        prim.SetTextureAt(i, tevroutines::ShapeTexture(name));
    }
}

// Lengthens a short effect and never shortens one: with a least value of 100, a duration of 80
// becomes 100 and one of 300 stays. The callers do this before they launch their cylinder.
void RaiseDuration(CTevEffect& effect, int32_t least) {
    if (effect.GetDuration() < least) effect.SetDuration(least);
}

// The four walls of a spinning cylinder a quarter turn apart.
void SetCylinder(CEffectPrim& prim, float rise, const int16_t (&tilts)[4], int16_t arc, const float (&heights)[4],
                 const int16_t (&alphas)[4], int32_t kind) {
    // The index ties a wall's start angle to its height, alpha and tilt, so the first entries of
    // the caller's lists belong to the wall at 180 degrees. ProcessEffect1286 replaces these
    // starts afterwards.
    constexpr int16_t kStarts[4] = {180, 270, 0, 90};
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = prim.m_images[k];
        ring.spin = arc;
        ring.scale = heights[k];
        ring.value = kStarts[k];
        ring.alpha = alphas[k];
        // One radius serves all four walls; despite its name, `rise` ends up in the record's
        // reach, not in its height.
        ring.reach = rise;
        ring.tilt = tilts[k];
        ring.angle = static_cast<int16_t>(kind);
    }
}

// The spinning ring walls of the healing kinds: widening slowly (accel 99)
// or fast, one a quarter turn from the next.
void LaunchSpinningWalls(CTevEffect& effect, const char* texture, float size, float height, int16_t tilt,
                         int32_t kind, bool slow) {
    CEffectPrim* walls = tevroutines::LaunchShapePrim(effect, 31, texture, size, CEffectPrim::kImageCount);
    if (!walls) return;
    // The fast form leaves the acceleration as the launch set it, so this is the one difference
    // that `slow` makes.
    if (slow) walls->m_moveAccel = 99.0f;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = walls->m_images[k];
        ring.spin = 360;
        ring.scale = height;
        ring.value = static_cast<int16_t>(90 * k);
        // The walls start invisible; bringing them up and fading them is left to the primitive.
        ring.alpha = 0;
        // The radii start at 1, 2, 3 and 4, which keeps the four walls apart from the first frame.
        ring.reach = static_cast<float>(k + 1);
        ring.tilt = tilt;
        ring.angle = static_cast<int16_t>(kind);
    }
}

// One of the two funnels of 321: four rings narrowing towards the owner.
void LaunchFunnel(CTevEffect& effect, const char* texture, float size, int16_t turn, float widen,
                  const int16_t (&tilts)[4]) {
    CEffectPrim* funnel = tevroutines::LaunchShapePrim(effect, 65, texture, size, CEffectPrim::kImageCount);
    if (!funnel) return;
    constexpr int16_t kStarts[4] = {270, 0, 90, 180};
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = funnel->m_images[k];
        ring.spin = 360;
        // `turn` shifts the whole set: with 1 the starts are 271, 1, 91 and 181, so the second
        // funnel does not lie exactly over the first.
        ring.value = static_cast<int16_t>(kStarts[k] + turn);
        ring.alpha = 0;
        // Radius and height are kept equal. With `widen` 0 they are 2.5, 5, 7.5 and 10; with 0.2
        // they are 2.7, 5.2, 7.7 and 10.2.
        ring.reach = ring.scale = 2.5f * static_cast<float>(k + 1) + widen;
        ring.tilt = tilts[k];
    }
}

// A spark circling the owner on a slowly widening path, rising and fading.
void LaunchRingSpark(CTevEffect& effect) {
    CEffectPrim* spark = tevroutines::Launch(effect, 7);
    if (!spark) return;
    spark->SetPrimSprite(kSparkStem);
    // One draw picks between two starting radii, so the sparks run on an inner or an outer path
    // and not on radii in between.
    spark->m_radius = RandomFrom(200, 0) >= 100 ? 5.25f : 4.5f;
    spark->m_radiusSpeed = 0.0005f;
    spark->m_lifeFrames = 70;
    spark->m_angle = static_cast<float>(RandomFrom(360, 0));
    const float spin = 0.1f * static_cast<float>(RandomFrom(11, 0));
    // A second draw picks the direction; the two branches are the same speed with opposite signs.
    // A first draw of 10 makes `spin` 1.0 and the speed 1.5 or -1.5, while a draw of 0 gives 2.5
    // or -2.5.
    spark->m_angleSpeed = RandomFrom(2, 0) == 0 ? 2.5f - spin : spin - 2.5f;
    spark->m_riseSpeed = -0.3f;
    // Needs the rise speed and the life set above. The result, -0.3 / 70 / -1.5, is about 0.00286
    // and opposes the speed. Applied once a frame it takes off 0.2 over the 70 frames, so the
    // spark slows to about -0.1 without turning back.
    spark->m_riseAccel = spark->m_riseSpeed / static_cast<float>(spark->m_lifeFrames) / -1.5f;
    // The heading has to be set before Forward is asked for the offset, so that the spark starts
    // on its circle at the drawn angle.
    spark->HeadingY(spark->m_angle);
    spark->m_anchorOffset = spark->Forward(spark->m_radius);
    spark->m_size = 0.7f;
    // The fade covers the last third of the life, in whole frames: 70 - 23 = 47.
    spark->m_fadeOutFrame = spark->m_lifeFrames - spark->m_lifeFrames / 3;
    spark->ApplyToAllParts();
}

// The glowing ring under 321 that lives as long as the effect.
void LaunchFunnelGlow(CTevEffect& effect) {
    CEffectPrim* glow = tevroutines::Launch(effect, 12);
    if (!glow) return;
    glow->m_primRenderFlags = effectprim::kAdditiveFlags;
    glow->m_lifeFrames = CTevEffect::kEndless;
    glow->m_flags = 1;
    glow->m_radius = 15.0f;
    glow->m_anchorOffset.y = -1.5f;
    glow->m_pitch = 90.0f;
    glow->m_alpha = 0.0f;
    glow->m_alphaMax = 128.0f;
    // A tenth of the maximum per frame, 12.8, takes the glow from 0 to 128 in ten frames; the
    // fade-out below is given the same ten frames before the end of the life.
    glow->m_alphaSpeed = glow->m_alphaMax / 10.0f;
    glow->m_fadeOutFrame = glow->m_lifeFrames - 10;
    glow->ApplyToAllParts();
    glow->SetPrimTexture("effect\\alpha_down.tga");
}

}  // namespace

namespace tevroutines {

// The rings differ in their start count, start angle and slope; the delay between them comes
// entirely from the negative counters. The caller decides how often to launch a set, since nothing
// here looks at the frame.
void LaunchRipples(CTevEffect& effect, const char* texture, float size, int16_t lastCode) {
    CEffectPrim* ripples = tevroutines::LaunchBandPrim(effect, 63, texture);
    if (!ripples) return;
    ripples->m_size = size;
    // Clearing must come before the records are filled. It also leaves the fourth record inactive,
    // so that it can carry `lastCode` without being drawn as a ring.
    tevroutines::ClearImages(*ripples, 3);
    for (int32_t k = 0; k < 3; ++k) {
        PrimImage& ring = ripples->m_images[k];
        // A ring with a negative counter still has to wait: the second starts ten frames after the
        // first and the third twenty.
        ring.counter = -10 * k;
        ring.spin = 360;
        // 6.001 lifts the band off the ground.
        ring.scale = 6.001f;
        ring.value = static_cast<int16_t>(25 * k);
        ring.alpha = 0;
        ring.reach = 0.0f;
        // Slopes of 2, 3 and 4 degrees keep the rings almost flat on the ground.
        ring.tilt = static_cast<int16_t>(2 + k);
        ring.angle = 100;
        std::fill(std::begin(ring.marks), std::end(ring.marks), int8_t{1});
    }
    ripples->m_images[3].angle = lastCode;
}

void ProcessEffect389(CTevEffect& effect, int32_t kind) {
    // Called ahead of the frame test so that the effect keeps following its owner on later frames,
    // when nothing more is launched. Moving it below the test would leave the effect behind a
    // walking owner.
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* clouds = tevroutines::LaunchShapePrim(effect, 62, kCircleCloudTexture, kind == 1 ? 8.0f : 5.0f, CEffectPrim::kImageCount);
    if (!clouds) return;
    constexpr float kHeights[4][4] = {{5, 7, 9, 11}, {3, 5, 7, 9}, {48, 43, 38, 33}, {28, 23, 18, 13}};
    constexpr float kRadii[2][4] = {{14, 12, 10, 8}, {6, 5, 4, 3}};
    // Keeps the table lookups in range: a kind of -1 is drawn as kind 0 and a kind of 9 as kind 3.
    const int32_t row = std::clamp(kind, 0, 3);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = clouds->m_images[k];
        ring.spin = 30;
        ring.value = static_cast<int16_t>(90 * k);
        ring.alpha = 0;
        ring.angle = row >= 2 ? 2 : 1;
        ring.scale = kHeights[row][k];
        // The two low kinds draw their radii at random, kind 0 from 4.5 upwards (a draw of 100
        // gives 7.5) and kind 1 from 2.5 (a draw of 100 gives 3.5). The tall kinds use fixed
        // radii; the table holds just their two rows, hence `row - 2`.
        if (row == 0)
            ring.reach = 4.5f + 0.03f * static_cast<float>(RandomFrom(101, 0));
        else if (row == 1)
            ring.reach = 2.5f + 0.01f * static_cast<float>(RandomFrom(101, 0));
        else
            ring.reach = kRadii[row - 2][k];
        // Each band leans a little differently around the upright: a draw of 0 gives 80 degrees,
        // 10 gives 90 and 20 gives 100.
        ring.tilt = static_cast<int16_t>(80 + RandomFrom(21, 0));
        std::fill(std::begin(ring.values), std::end(ring.values), 1.0f);
    }
}

void ProcessEffect248(CTevEffect& effect, const char* texture, int32_t bare) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // A bare call leaves the primitive with no rings in it.
    CEffectPrim* rings = tevroutines::LaunchShapePrim(effect, 41, texture, 5.0f, bare != 0 ? 0 : CEffectPrim::kImageCount);
    // The bare primitive still exists and stays with the effect; what is skipped here is filling
    // its records, none of which were switched on.
    if (!rings || bare != 0) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = rings->m_images[k];
        ring.counter = 200;
        ring.spin = 360;
        ring.scale = 120.0f;
        ring.value = static_cast<int16_t>(90 * k);
        ring.alpha = 40;
        // Radii of 6, 6.5, 7 and 7.5 go with slopes of 83, 82, 81 and 80 degrees, so the wider a
        // wall is, the further it leans.
        ring.reach = 6.0f + 0.5f * static_cast<float>(k);
        ring.tilt = static_cast<int16_t>(83 - k);
        ring.angle = 1;
    }
}

void ProcessEffect444(CTevEffect& effect, int32_t turn) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* circles = tevroutines::LaunchShapePrim(effect, 75, "effect\\magic_blue.tga", 4.0f, CEffectPrim::kImageCount);
    if (!circles) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = circles->m_images[k];
        // The circles start with no height and no brightness; the primitive has to open them.
        ring.scale = 0.0f;
        // `turn` rotates the whole set: with 45 the starts are 45, 135, 225 and 315.
        ring.value = static_cast<int16_t>(90 * k + turn);
        ring.alpha = 0;
        ring.reach = 2.0f;
        ring.values[0] = 1.0f;
        ring.marks[0] = 1;
    }
}

void ProcessEffect552(CTevEffect& effect, const char* texture, int32_t fadeCode) {
    if (effect.m_frame != 0) return;
    CEffectPrim* walls = tevroutines::LaunchShapePrim(effect, 121, texture, 4.0f, 3);
    if (!walls) return;
    // The walls get both target vectors once, at launch. This routine does not follow the owner,
    // so a later change to the effect's targets is not passed on from here.
    walls->m_offset = effect.m_targetPos;
    walls->m_anchorOffset = effect.m_targetPos2;
    // The second target's height doubles as a switch: any value but exactly 0 makes the walls
    // narrower by 1, with radii of 2.4, 2.6 and 2.8 instead of 3.4, 3.6 and 3.8.
    const bool raised = effect.m_targetPos2.y != 0.0f;
    for (int32_t k = 0; k < 3; ++k) {
        PrimImage& ring = walls->m_images[k];
        const float kf = static_cast<float>(k);
        ring.spin = 315;
        ring.scale = 13.0f - 2.0f * kf;
        ring.value = static_cast<int16_t>(90 * k);
        ring.alpha = 0;
        ring.reach = (raised ? 2.4f : 3.4f) + 0.2f * kf;
        ring.tilt = static_cast<int16_t>(55 - 5 * k);
        ring.angle = static_cast<int16_t>(fadeCode);
    }
}

void ProcessEffect304(CTevEffect& effect, const char* texture, int32_t spread) {
    if (effect.m_frame != 0) return;
    // The owner's position is taken on the first frame alone, because the frame test stands above
    // this call; the walls' effect does not follow afterwards.
    FollowOwner(effect);
    PlayEffectWave(effect, "effect\\EF_Teleportation.wav");
    CEffectPrim* walls = tevroutines::LaunchShapePrim(effect, 57, texture, 4.0f, CEffectPrim::kImageCount);
    if (!walls) return;
    // `spread` makes the walls taller and tighter. For the second wall, 0 gives height 70 and
    // radius 3, and 1 gives height 130 and radius 1.
    const float s = static_cast<float>(spread);
    constexpr float kHeights[4] = {100, 70, 40, 15};
    constexpr int16_t kStarts[4] = {180, 270, 0, 90};
    constexpr int16_t kAlphas[4] = {100, 80, 60, 40};
    constexpr float kRadii[4] = {1.5f, 3.0f, 4.0f, 5.0f};
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = walls->m_images[k];
        ring.spin = 360;
        ring.scale = 60.0f * s + kHeights[k];
        ring.value = kStarts[k];
        ring.alpha = kAlphas[k];
        ring.reach = kRadii[k] - 2.0f * s;
        ring.tilt = static_cast<int16_t>(90 - k);
        // The height the wall swings to, as a byte.
        ring.marks[1] = static_cast<int8_t>(static_cast<uint8_t>(TruncToInt32(ring.scale) & 0xFF));
    }
}

void ProcessEffect261(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // These are the walls ProcessEffectGroup223 launches for a kind other than 2 or 3, but in the
    // slow form.
    LaunchSpinningWalls(effect, texture, 0.0f, 25.0f, 80, kind, true);
}

void ProcessEffectGroup223(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Kind 2 has lower walls that lean further out, and kind 3 differs in its size of 17. The kind
    // also goes into the ring records for the primitive to read.
    const bool low = kind == 2;
    LaunchSpinningWalls(effect, texture, kind == 3 ? 17.0f : 0.0f, low ? 15.0f : 25.0f, low ? 70 : 80, kind, false);
}

void ProcessEffect224(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* clouds = tevroutines::LaunchShapePrim(effect, 62, kCircleCloudTexture, 4.0f, CEffectPrim::kImageCount);
    // Played before the null check, so the heal is heard even if no primitive could be launched.
    PlayEffectWave(effect, "_heal_effect.wav");
    if (!clouds) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = clouds->m_images[k];
        const float kf = static_cast<float>(k);
        // The arcs shrink by 20 degrees while their starts move on by 10, so they nest around 45
        // degrees: 0 to 90, 10 to 80, 20 to 70 and 30 to 60.
        ring.spin = static_cast<int16_t>(90 - 20 * k);
        ring.scale = 8.0f;
        ring.value = static_cast<int16_t>(10 * k);
        ring.alpha = 0;
        ring.reach = 3.0f + 0.2f * kf;
        ring.tilt = 90;
        ring.angle = 0;
        std::fill(std::begin(ring.values), std::end(ring.values), 3.0f - 0.5f * kf);
    }
}

void ProcessEffect321(CTevEffect& effect, const char* texture, int32_t kind) {
    // The restart keeps the effect's end as it is.
    if (effect.m_frame == kCircleRestartFrame) {
        // Going back to 0 before the tests below is what makes the restart work: this same call
        // launches a new glow and spark, and the next two frames launch both funnels again.
        effect.m_frame = 0;
        effect.m_framesOfEarlierCycles = 0;
    }
    if (effect.m_frame == 0) LaunchFunnelGlow(effect);
    // Not tied to the start, unlike the glow and the funnels: sparks keep coming on frames 0, 10,
    // 20 and so on for as long as the routine is called.
    if (effect.m_frame % kSparkEvery == 0) LaunchRingSpark(effect);
    if (effect.m_frame == 1) {
        FollowOwner(effect);
        LaunchFunnel(effect, texture, kind == 1 ? 18.0f : 11.0f, 0, 0.0f, {53, 60, 55, 50});
    } else if (effect.m_frame == 2) {
        FollowOwner(effect);
        // The second funnel comes one frame later, turned by 1 degree, 0.2 wider and 1 degree
        // flatter in every ring. Kind 1 gives both funnels size 18; other kinds use 11 for the
        // first and 4 for this one.
        LaunchFunnel(effect, texture, kind == 1 ? 18.0f : 4.0f, 1, 0.2f, {52, 59, 54, 49});
    }
}

void ProcessEffectGroup758(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* counter = tevroutines::LaunchShapePrim(effect, 147, texture, 0.0f, 1);
    if (!counter) return;
    PrimImage& mark = counter->m_images[0];
    mark.reach = kind == 1 || kind == 2 ? 21.0f : 13.0f;
    // The mark's code for the primitive: kind 1 gives 6, kind 2 gives 7 and any other kind gives
    // 5. Kinds outside 1 and 2 also get the smaller radius of 13.
    mark.marks[4] = static_cast<int8_t>(kind == 1 ? 6 : kind == 2 ? 7 : 5);
    mark.alpha = 0;
}

void ProcessEffect880(CTevEffect& effect, int32_t baseAlpha, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    RaiseDuration(effect, 100);
    CEffectPrim* bubbles = tevroutines::LaunchShapePrim(effect, 158, nullptr, kind == 1 ? 4.0f : 0.0f, CEffectPrim::kImageCount);
    if (!bubbles) return;
    // The primitive is launched without a texture, so its pictures come from this series.
    SetSeries(*bubbles, kBubbleSeries, kBubbleSlots);
    // Narrowed once here; the sums below are cast again because adding to an int16_t yields an
    // int, which a braced int16_t list does not accept. A base of 20 gives alphas of 155, 110, 65
    // and 20.
    const auto a = static_cast<int16_t>(baseAlpha);
    SetCylinder(*bubbles, 3.5f, {80, 80, 80, 80}, 360, {30, 29, 28, 27},
                {static_cast<int16_t>(a + 135), static_cast<int16_t>(a + 90), static_cast<int16_t>(a + 45), a}, kind);
}

void ProcessEffect830(CTevEffect& effect, int32_t baseAlpha, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Kinds 0 to 3 only: another kind would leave the cylinder without
    // pictures to draw.
    if (kind < 0 || kind > 3) return;
    // Comes after the kind test, so a rejected kind leaves the effect's duration as it was.
    RaiseDuration(effect, 100);
    // The kind holds two choices: 0 and 1 show bubbles, 2 and 3 the water tops, and the odd one of
    // each pair has size 4 instead of 0.
    const bool tops = kind >= 2;
    CEffectPrim* cylinder =
        tevroutines::LaunchShapePrim(effect, 144, nullptr, kind == 1 || kind == 3 ? 4.0f : 0.0f, CEffectPrim::kImageCount);
    if (!cylinder) return;
    if (tops)
        SetSeries(*cylinder, "effect\\W_A_top%02d.tga", 29);
    else
        SetSeries(*cylinder, kBubbleSeries, kBubbleSlots);
    const auto a = static_cast<int16_t>(baseAlpha);
    SetCylinder(*cylinder, 4.1f, {80, 80, 80, 80}, 360, {30, 29, 28, 27},
                {static_cast<int16_t>(a + 135), static_cast<int16_t>(a + 90), static_cast<int16_t>(a + 45), a}, kind);
}

void ProcessEffectGroup831(CTevEffect& effect, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    effectprim::PlayPrimWave("effect\\EF_BeginSpell.wav", effect.m_pos.x, effect.m_pos.z, -100.0f);
    RaiseDuration(effect, 120);
    CEffectPrim* cylinder = tevroutines::LaunchShapePrim(effect, 149, nullptr, 0.0f, CEffectPrim::kImageCount);
    if (!cylinder) return;
    // The picture count must match the series: kind 10 has 4 flame pictures, every other kind the
    // 27 bubbles.
    if (kind == 10)
        SetSeries(*cylinder, "effect\\YBfire_%02d.bmp", 4);
    else
        SetSeries(*cylinder, kBubbleSeries, kBubbleSlots);
    // The heights are equal, so the falling slopes alone, from 75 down to 40 degrees, fan the
    // walls outwards.
    SetCylinder(*cylinder, 4.3f, {75, 63, 52, 40}, 360, {23, 23, 23, 23}, {0, 0, 0, 0}, kind);
}

void ProcessEffect1286(CTevEffect& effect, int32_t kind, float rise) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    effectprim::PlayPrimWave("effect\\EF_BeginSpell.wav", effect.m_pos.x, effect.m_pos.z, -100.0f);
    RaiseDuration(effect, 120);
    CEffectPrim* notes = tevroutines::LaunchShapePrim(effect, 173, nullptr, 0.0f, CEffectPrim::kImageCount);
    if (!notes) return;
    SetSeries(*notes, "effect\\new_severerainstorm\\new_severerainstorm_cylinder\\music_%02d.tga", 9);
    constexpr int16_t kStarts[4] = {0, 90, 180, 270};
    SetCylinder(*notes, rise, {60, 55, 65, 70}, 120, {20, 20, 20, 20}, {0, 0, 0, 0}, kind);
    // Must follow SetCylinder, which writes its own starts of 180, 270, 0 and 90. With arcs of 120
    // degrees starting 90 apart, neighbouring bands overlap by 30 degrees in angle.
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) notes->m_images[k].value = kStarts[k];
}

void ProcessEffect316(CTevEffect& effect) {
    if (effect.m_frame % kPortalWaveEvery != 0) return;
    FollowOwner(effect);
    PlayEffectWave(effect, "effect\\EF_ReadyPortal.wav");
    // Frame 0 passes the interval test above, so the ripples open together with the first sound;
    // later passes just follow the owner and repeat the sound.
    if (effect.m_frame == 0) LaunchRipples(effect, kRingBlue, 5.0f, 1);
}

void ProcessEffect754Part2(CTevEffect& effect) {
    if (effect.m_frame % kRippleSetEvery != 0) return;
    LaunchRipples(effect, "effect\\ring_white.tga", 16.0f, 1);
}

// An empty result tells the caller that the routine belongs to another family. True means that the
// routine was called, not that it launched anything: most calls after frame 0 return early and
// still give true.
std::optional<bool> RunRingCircleRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text) {
    using R = EffectRoutine;
    switch (routine) {
    case R::ProcessEffect316: ProcessEffect316(effect); break;
    case R::ProcessEffect754Part2: ProcessEffect754Part2(effect); break;
    case R::ProcessEffect389: ProcessEffect389(effect, firstArg); break;
    case R::ProcessEffect248: ProcessEffect248(effect, text, firstArg); break;
    case R::ProcessEffect444: ProcessEffect444(effect, firstArg); break;
    case R::ProcessEffect552: ProcessEffect552(effect, text, firstArg); break;
    case R::ProcessEffect304: ProcessEffect304(effect, text, firstArg); break;
    case R::ProcessEffect261: ProcessEffect261(effect, text, firstArg); break;
    case R::ProcessEffectGroup223: ProcessEffectGroup223(effect, text, firstArg); break;
    case R::ProcessEffect224: ProcessEffect224(effect); break;
    case R::ProcessEffect321: ProcessEffect321(effect, text, firstArg); break;
    case R::ProcessEffectGroup758: ProcessEffectGroup758(effect, text, firstArg); break;
    // For this routine and the next, the first argument is the base alpha and the second the kind.
    // The other cases ignore the second argument.
    case R::ProcessEffect880: ProcessEffect880(effect, firstArg, secondArg); break;
    case R::ProcessEffect830: ProcessEffect830(effect, firstArg, secondArg); break;
    case R::ProcessEffectGroup831: ProcessEffectGroup831(effect, firstArg); break;
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
