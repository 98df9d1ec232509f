// The screen-space flashes and stat pictures: light rays, a disc, a halo
// with inward streaks, the pictures of stat changes with their sparkles and
// an ice burst with smoke, and a spinning fire ring, all at the owner's
// screen anchor (effect ids 11, 16, 37, 38, 43, 50, 51, 98 and 99).
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

constexpr const char* kAlphaCenter = "EFFECT\\alpha_center.tga";
constexpr const char* kSparkleTexture = "effect\\ac_center2.tga";
constexpr int32_t kRays = 20;

// RandomFrom yields whole numbers, so fractions are drawn in tenths: RandomFrom(60, 10) gives 10
// to 69, which comes out as 1.0 to 6.9.
float Tenths(int32_t n) { return static_cast<float>(n) / 10.0f; }

// One row per effect id, looked up by ProcessStatPicture. The wave, texture, angle, speed and
// length go to the single large picture; active is shared with the sparkles.
struct StatPicture {
    int32_t effectId;
    const char* wave;
    const char* texture;
    float angle, speed;
    // Summed over the whole life the acceleration comes to speed * factor. 1.5 * -1.2 is -1.8,
    // more than the starting speed, while 1.0 * -1.0 cancels the speed exactly.
    float accelFactor;  // moveAccel = moveSpeed / lifeFrames * factor
    float length;
    uint8_t active;
};
constexpr StatPicture kStatPictures[] = {
    {37, "effect\\EF_IncAgility.wav", "effect\\agi_up.bmp", 0.0f, 1.5f, -1.2f, 20.0f, 99},
    {43, "effect\\EF_IncAgiDex.wav", "effect\\dex_agi_up.bmp", 0.0f, 1.5f, -1.2f, 20.0f, 0},
    {38, "effect\\EF_DecAgility.wav", "effect\\slow.bmp", 180.0f, 1.0f, -1.0f, 10.0f, 0},
};
constexpr int32_t kSinkingPicture = 38;

}  // namespace

namespace tevroutines {

// Shared by effects 16 and 99. Each two-element array is a {range, base} pair for RandomFrom, so
// {40, 20} draws 20 to 59. The life must not be 0, because the slowing of the turn is divided by
// it.
void LaunchLightRay(CTevEffect& effect, int32_t life, const int32_t (&length)[2], const int32_t (&lengthSpeed)[2]) {
    CEffectPrim* ray = Launch(effect, 3);
    // Leaving here, before the first draw, means a ray that could not be launched takes no numbers
    // from the generator.
    if (!ray) return;
    ray->m_lifeFrames = life;
    ray->m_anchorOffset.y = -40.0f;
    ray->m_angle = static_cast<float>(RandomFrom(360, 0));
    ray->m_angleSpeed = Tenths(RandomFrom(60, 10));
    // Takes away two thirds of the turn over the life: a speed of 3.0 and a life of 40 give -0.05
    // a frame, -2.0 in all, leaving 1.0.
    ray->m_angleAccel = ray->m_angleSpeed / static_cast<float>(life) / -1.5f;
    ray->m_segmentAngle = Tenths(RandomFrom(25, 5));
    // The length and its speed take the generator's numbers after the turn
    // and the width, as every ray draws them.
    ray->m_length = static_cast<float>(RandomFrom(length[0], length[1]));
    // Drawn in tenths, unlike the length: {30, 20} gives 2.0 to 4.9.
    ray->m_lengthSpeed = Tenths(RandomFrom(lengthSpeed[0], lengthSpeed[1]));
    ray->m_alpha = 0.0f;
    ray->m_alphaMax = 200.0f;
    // From 0 to the maximum of 200 in ten steps of 20.
    ray->m_alphaSpeed = ray->m_alphaMax / 10.0f;
    // Integer division, so the fade takes the last third rounded down: it starts at frame 27 of a
    // life of 40 and at frame 47 of 70.
    ray->m_fadeOutFrame = life - life / 3;
    ray->SetPrimTexture(kAlphaCenter);
}

// The anchor is refreshed on every frame, while the sound, the disc and the rays belong to frame 0
// alone. With reduced effects all of it is skipped, the anchor included.
void ProcessEffect16(CTevEffect& effect) {
    if (IsMinEffectMode()) return;
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_Bash.wav");
    if (CEffectPrim* disc = Launch(effect, 4)) {
        disc->m_lifeFrames = 40;
        // Adds one bit and keeps the flags the prim already has; ProcessEffect99 assigns its flags
        // outright instead.
        disc->m_flags |= 1;
        disc->m_anchorOffset.y = -40.0f;
        disc->m_radius = 100.0f;
        disc->m_alpha = 0.0f;
        disc->m_alphaMax = 170.0f;
        disc->m_alphaSpeed = disc->m_alphaMax / 6.0f;
        disc->m_fadeOutFrame = disc->m_lifeFrames - 10;
        disc->SetPrimTexture(kAlphaDown);
    }
    for (int i = 0; i < kRays; ++i) LaunchLightRay(effect, 40, {40, 20}, {30, 20});
}

// The same rays as ProcessEffect16 around a different centre, but living 70 frames instead of 40
// and drawn with reduced effects too.
void ProcessEffect99(CTevEffect& effect) {
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\hunter_flasher.wav");
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    if (CEffectPrim* flash = Launch(effect, 15)) {
        flash->m_lifeFrames = 70;
        // A plain assignment: flags set on the prim before this line are lost, so any further bit
        // has to go into this value or be added below it.
        flash->m_flags = 0x41;
        flash->m_primRenderFlags |= 2;
        flash->m_anchorOffset.y = -10.0f;
        flash->m_width = 20.0f;
        flash->m_length = 20.0f;
        flash->m_alpha = 0.0f;
        flash->m_alphaMax = 200.0f;
        flash->m_alphaSpeed = flash->m_alphaMax / 6.0f;
        flash->m_alphaKeyed = 1;
        // The three pairs belong together by index: 120 and 200 go with key 40, 0 and 80 with key
        // 100. ProcessEffect45 gives its glow the same keys.
        flash->m_keyFrames = {40.0f, 100.0f};
        flash->m_keyValues = {120.0f, 0.0f};
        flash->m_keyValues2 = {200.0f, 80.0f};
        flash->m_fadeOutFrame = flash->m_lifeFrames - 10;
        flash->SetPrimTexture("effect\\thunder_center.bmp");
    }
    // The speed pair {30, 50} gives 5.0 to 7.9, so these rays lengthen faster than those of
    // ProcessEffect16.
    for (int i = 0; i < kRays; ++i) LaunchLightRay(effect, 70, {40, 20}, {30, 50});
}

// Rays and motes are launched on frame 0 only. The second sound comes at frame 30, so its test has
// to stay above the early return.
void ProcessEffect98(CTevEffect& effect) {
    if (effect.m_frame == 0) {
        effect.m_duration = 300;
        PlayEffectWave(effect, "effect\\black_adrenalinerush_a.wav");
    } else if (effect.m_frame == 30) {
        PlayEffectWave(effect, "effect\\black_adrenalinerush_b.wav");
    }
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    for (int i = 0; i < kRays; ++i) {
        CEffectPrim* ray = Launch(effect, 3);
        // A failed launch costs just this ray; the loop goes on to the next.
        if (!ray) continue;
        ray->m_lifeFrames = 80;
        ray->m_anchorOffset.y = -40.0f;
        ray->m_angle = static_cast<float>(RandomFrom(360, 0));
        ray->m_angleSpeed = Tenths(RandomFrom(60, 10));
        // The 80 repeats m_lifeFrames and has to change with it; as in LaunchLightRay, two thirds
        // of the turn are taken away over the life.
        ray->m_angleAccel = ray->m_angleSpeed / 80.0f / -1.5f;
        ray->m_segmentAngle = Tenths(RandomFrom(25, 5));
        ray->m_length = 0.0f;
        // 50 to 69 divided by 13, or about 3.8 to 5.3.
        ray->m_lengthSpeed = static_cast<float>(RandomFrom(20, 50)) / 13.0f;
        // Halfway through the life of 80. The m_next fields below hold the values for the second
        // half: movement at 1.0 to 2.4 and no more growth in length.
        ray->m_changeFrame = 40;
        ray->m_nextMoveSpeed = Tenths(RandomFrom(10, 15));
        ray->m_nextMoveAccel = 0.0f;
        ray->m_nextLengthSpeed = 0.0f;
        ray->SetPrimTexture(kAlphaCenter);
    }
    // Four motes a quarter turn apart; nothing about them is random.
    for (const int32_t a : {0, 90, 180, 270}) {
        CEffectPrim* mote = Launch(effect, 7);
        if (!mote) continue;
        mote->m_lifeFrames = 100;
        mote->m_radius = 7.0f;
        mote->m_riseSpeed = -0.1f;
        // The same sign as the rise speed, so the climb quickens: over 100 frames it adds -0.2 to
        // the starting -0.1.
        mote->m_riseAccel = -0.002f;
        mote->m_angle = static_cast<float>(a);
        mote->m_angleAccel = 0.2f;
        mote->m_angleSpeed = 0.3f;
        mote->m_size = 1.2f;
        mote->HeadingY(mote->m_angle);
        mote->m_fadeOutFrame = mote->m_lifeFrames - mote->m_lifeFrames / 10;
        mote->SetPrimSprite(kParticle1);
        mote->ApplyToAllParts();
    }
}

// One halo spans the whole effect, and each of the frames 0 to 49 adds one streak, so up to 50
// streaks gather towards it.
void ProcessEffect11(CTevEffect& effect) {
    UpdateScreenAnchor(effect);
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, "effect\\EF_Endure.wav");
        if (CEffectPrim* halo = Launch(effect, 0)) {
            halo->m_lifeFrames = effect.GetDuration();
            halo->m_flags |= 2;
            halo->m_anchorOffset.y = -20.0f;
            halo->m_width = halo->m_length = 150.0f;
            halo->m_widthSpeed = halo->m_lengthSpeed = -5.0f;
            // The shrinking slows to nothing by this frame. With a duration of 75 the stop frame
            // is 40, and 5 / 40 = 0.125 a frame brings the speed from -5 to 0.
            halo->m_stopFrame = halo->m_lifeFrames - 35;
            // A stop frame of 0 (a duration of 35) would make the slowing
            // infinite, and the halo's size with it.
            if (halo->m_stopFrame != 0) {
                halo->m_widthAccel = -halo->m_widthSpeed / static_cast<float>(halo->m_stopFrame);
                halo->m_lengthAccel = -halo->m_lengthSpeed / static_cast<float>(halo->m_stopFrame);
            }
            halo->m_alpha = 0.0f;
            // m_alphaMax is not set here, so the rise uses the value the prim came with, in 20
            // steps.
            halo->m_alphaSpeed = halo->m_alphaMax / 20.0f;
            halo->m_fadeOutFrame = halo->m_lifeFrames - halo->m_lifeFrames / 3;
            halo->SetPrimTexture("effect\\endure.tga");
            halo->m_images[0].active = 0;
        }
    }
    if (effect.m_frame >= 50) return;
    CEffectPrim* streak = Launch(effect, 0);
    if (!streak) return;
    streak->m_lifeFrames = 40;
    // One draw serves both, so the picture is turned to the line the streak moves along.
    streak->m_angle = streak->m_roll = static_cast<float>(RandomFrom(360, 0));
    streak->m_moveSpeed = -4.0f;
    // 0.1 a frame, which cancels the -4 just as the life of 40 ends. The way covered adds up to
    // about 80, less than the smallest starting radius of 100.
    streak->m_moveAccel = -streak->m_moveSpeed / 40.0f;
    streak->m_width = static_cast<float>(RandomFrom(100, 60)) / 100.0f;
    streak->m_length = static_cast<float>(RandomFrom(20, 30));
    streak->m_alpha = 0.0f;
    streak->m_alphaSpeed = streak->m_alphaMax / 20.0f;
    streak->m_fadeOutFrame = 40 - 40 / 3;
    const auto r = static_cast<float>(RandomFrom(40, 100));
    const int32_t a = effectprim::Whole(streak->m_angle);
    // A point on a circle of radius r about a centre 20 above the anchor: 0 degrees lies straight
    // above it and 90 degrees at x = r. The negative speed then draws the streak inwards.
    streak->m_anchorOffset = {SinDeg(a) * r, -CosDeg(a) * r - 20.0f, 0.0f};
    streak->SetPrimTexture(kAlphaDown);
    streak->m_images[0].active = 0;
}

// Runs every frame. The row is found by id each time, since the sparkles need it long after the
// picture is launched; an id without a row does nothing at all.
void ProcessStatPicture(CTevEffect& effect, int32_t effectId) {
    const StatPicture* row = nullptr;
    for (const StatPicture& candidate : kStatPictures)
        if (candidate.effectId == effectId) row = &candidate;
    if (!row) return;
    // Id 38 alone moves downwards: its picture starts 80 higher and its sparkles are turned the
    // other way.
    const bool sinking = effectId == kSinkingPicture;
    UpdateScreenAnchor(effect);
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, row->wave);
        if (CEffectPrim* picture = Launch(effect, 0)) {
            if (sinking) picture->m_anchorOffset.y -= 80.0f;
            picture->m_lifeFrames = effect.GetDuration();
            picture->m_angle = row->angle;
            picture->m_moveSpeed = row->speed;
            // A life of 0 (a duration of 0 given by message) would make the
            // acceleration infinite and send the picture off to infinity.
            if (picture->m_lifeFrames != 0)
                picture->m_moveAccel = picture->m_moveSpeed / static_cast<float>(picture->m_lifeFrames) * row->accelFactor;
            picture->m_width = 40.0f;
            picture->m_length = row->length;
            picture->m_alpha = 0.0f;
            picture->m_alphaMax = 200.0f;
            picture->m_alphaSpeed = picture->m_alphaMax / 15.0f;
            // The last 15 frames, matching the 15 steps of the rise in alpha above.
            picture->m_fadeOutFrame = picture->m_lifeFrames - 15;
            picture->SetPrimTexture(row->texture);
            picture->m_images[0].active = row->active;
        }
    }
    // A sparkle on every even frame, frame 0 included, for as long as the effect is stepped.
    if (effect.m_frame % 2 != 0) return;
    CEffectPrim* sparkle = Launch(effect, 16);
    if (!sparkle) return;
    sparkle->m_lifeFrames = 50;
    sparkle->HeadingY(static_cast<float>(RandomFrom(360, 0)));
    // 2 to 8 out from the owner on the random heading. This has to come before the next line,
    // which replaces the heading with a vertical one; afterwards Forward would no longer lead
    // sideways.
    sparkle->m_anchorOffset = sparkle->Forward(static_cast<float>(RandomFrom(7, 2)));
    sparkle->m_moveMatrix.MakeXRotation(DegToRad(sinking ? -90 : 90));
    if (sinking) {
        sparkle->m_anchorOffset.y -= 20.0f;
        // A sinking sparkle is given no starting speed and gathers it, 0.015 * 50 = 0.75 over its
        // life. A rising one gets a speed of 0.20 to 0.69 and no acceleration.
        sparkle->m_moveAccel = 0.015f;
    } else {
        sparkle->m_moveSpeed = static_cast<float>(RandomFrom(50, 20)) / 100.0f;
    }
    sparkle->m_width = Tenths(RandomFrom(60, 30));
    sparkle->m_length = 0.18f;
    sparkle->m_alpha = 0.0f;
    sparkle->m_alphaMax = 200.0f;
    sparkle->m_alphaSpeed = sparkle->m_alphaMax / 20.0f;
    sparkle->m_fadeOutFrame = sparkle->m_lifeFrames - 20;
    sparkle->SetPrimTexture(kSparkleTexture);
    sparkle->m_images[0].active = row->active;
}

// Nine shards burst out on frame 0, and a puff of smoke follows on frame 0 and another on frame 7.
void ProcessEffect51(CTevEffect& effect) {
    if (effect.m_frame == 0) {
        for (int32_t k = 0; k < 9; ++k) {
            const int32_t d = 40 * k;
            CEffectPrim* shard = Launch(effect, 2);
            if (!shard) continue;
            shard->m_lifeFrames = 15;
            // Each shard strays within its own sector: from 15 degrees before d to 44 after it.
            shard->m_angle = shard->m_roll = static_cast<float>(d - 15 + RandomFrom(60, 0));
            // Shards 0, 3 and 6 are the big ones, so they stand about 120 degrees apart with two
            // small ones between.
            const bool big = k % 3 == 0;
            shard->m_length = static_cast<float>(big ? RandomFrom(10, 100) : RandomFrom(5, 45));
            shard->m_width = big ? 10.0f : 4.0f;
            const float base = big ? 12.8f : 4.8f;
            // The division is done on whole numbers, before the cast, so it adds 0, 1, 2, 3 or 4:
            // a small shard gets 4.8 to 8.8, a big one 12.8 to 16.8.
            shard->m_moveSpeed = static_cast<float>(RandomFrom(45, 0) / 10) + base;
            shard->m_moveAccel = -(shard->m_moveSpeed / 15.0f) / 1.5f;
            const auto r = static_cast<float>(RandomFrom(5, 0));
            // Uses the even angle d, not the strayed one, with a radius of 0 to 4.
            shard->m_anchorOffset = {SinDeg(d) * r, -CosDeg(d) * r - 20.0f, 0.0f};
            shard->HeadingXThenY(shard->m_pitch, shard->m_angle);
            // Copied after the heading is set, so the shard is drawn pointing the way it flies;
            // before it, the copy would hold the old matrix.
            shard->m_drawMatrix = shard->m_moveMatrix;
            shard->m_stopFrame = 20;
            shard->m_alpha = 200.0f;
            // Fading starts at frame 5 of 15; there is no fade in, as the alpha starts at 200.
            shard->m_fadeOutFrame = 15 - 10;
            shard->SetPrimTexture("effect\\ice.tga");
        }
    }
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0 && effect.m_frame != 7) return;
    CEffectPrim* smoke = Launch(effect, 0);
    if (!smoke) return;
    smoke->m_lifeFrames = 25;
    smoke->m_moveSpeed = 0.85f;
    smoke->m_angle = static_cast<float>(RandomFrom(40, -20));
    smoke->m_width = smoke->m_length = 1.0f;
    // The puff swells at 6.0 a frame at first; these slower rates are for the time after
    // m_changeFrame.
    smoke->m_nextWidthSpeed = smoke->m_nextLengthSpeed = 0.5f;
    smoke->m_lengthSpeed = smoke->m_widthSpeed = 6.0f;
    smoke->m_changeFrame = 10;
    smoke->m_fadeOutFrame = 25 - 25 / 3;
    smoke->SetPrimTexture("effect\\smoke.tga");
    smoke->m_images[0].active = 0;
}

void ProcessEffect50(CTevEffect& effect) {
    UpdateScreenAnchor(effect);
    // One number is drawn every frame; the first one turns the ring.
    const int32_t turn = RandomFrom(360, 0);
    // The draw has to stay above this return. Below it, later frames would draw nothing and
    // whatever uses the generator next would get different numbers.
    if (effect.m_frame != 0) return;
    CEffectPrim* ring = Launch(effect, 0);
    if (!ring) return;
    ring->m_lifeFrames = 30;
    ring->m_anchorOffset.y = -20.0f;
    ring->m_width = ring->m_length = 10.0f;
    ring->m_widthSpeed = ring->m_lengthSpeed = 5.7f;
    ring->m_roll = static_cast<float>(turn);
    ring->m_rollSpeed = -18.0f;
    // 0.24 a frame, against the spin: over 30 frames it takes 7.2 off the 18, so the ring is still
    // turning when it ends.
    ring->m_rollAccel = ring->m_rollSpeed / 30.0f / -2.5f;
    ring->m_fadeOutFrame = 30 - 30 / 2;
    ring->SetPrimTexture("effect\\FireRing.tga");
    ring->m_images[0].active = 0;
}

}  // namespace tevroutines
