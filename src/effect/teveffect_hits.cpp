// The hit flashes and sparks: on its first frame a hit effect puts a short
// flash on the struck owner and sprays small sprite sparks, then lives out
// its duration while they fade (effect ids 0 to 5, 180, 183, 184 and 401).
#include <cmath>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

constexpr const char* kLens1 = "effect\\lens1.tga";
constexpr const char* kLens2 = "effect\\lens2.tga";
// Written to red, green and blue alike by FinishSpark, where 0 would mean no change.
constexpr int32_t kDarkSpark = 20;
// Given to red and green only; blue keeps its value, which is what shifts the rays of
// ProcessEffect1 towards blue.
constexpr int32_t kBlueTint = 120;

}  // namespace

namespace tevroutines {

// The ring the hit effects share, laid out from the owner's facing. It returns the prim so that a
// caller can add to it, or null if the launch failed. Neither life nor fadeDivisor may be 0, and
// the y extent comes before the x extent.
CEffectPrim* LaunchHitRing(CTevEffect& effect, const char* texture, float extentY, float extentX, float lengthSpeed,
                           float lengthAccel, int32_t life, int32_t fadeDivisor) {
    CEffectPrim* ring = Launch(effect, 13);
    if (!ring) return nullptr;
    ring->m_lifeFrames = life;
    ring->m_angle = static_cast<float>(FacingAngle(effect));
    ring->m_pitch = -90.0f;
    ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
    ring->m_anchorOffset = {0.0f, -10.0f, 0.0f};
    ring->m_moveSpeed = 0.7f;
    // Brake takes no arguments and works from the prim's own fields, so it follows the life and
    // the speed here and wherever else it is called.
    ring->Brake();
    ring->m_extentY = extentY;
    ring->m_extentX = extentX;
    ring->m_lengthSpeed = lengthSpeed;
    ring->m_lengthAccel = lengthAccel;
    // A life of 10 with divisor 2 fades from frame 5; 15 with divisor 3 fades from frame 10.
    ring->m_fadeOutFrame = life - life / fadeDivisor;
    ring->SetPrimTexture(texture);
    return ring;
}

}  // namespace tevroutines

namespace {

// The start both sparks share: turned from the facing by `turn` within 80
// degrees, pitched within 50, a few units out on that heading and 10 up.
CEffectPrim* StartSpark(CTevEffect& effect, int32_t primId, int32_t turn) {
    CEffectPrim* spark = tevroutines::Launch(effect, primId);
    if (!spark) return nullptr;
    // The draw adds 0 to 79, so a turn of -40 spreads the spark from -40 to 39 about the facing,
    // and 140 spreads it from 140 to 219, about the back.
    spark->m_angle = static_cast<float>(tevroutines::FacingAngle(effect) + turn + RandomFrom(80, 0));
    spark->m_pitch = static_cast<float>(RandomFrom(100, -50));
    spark->HeadingYThenX(spark->m_pitch, spark->m_angle);
    // 4 to 7 units along the heading, which therefore has to be set first.
    spark->m_drift = spark->Forward(static_cast<float>(RandomFrom(4, 4)));
    spark->m_anchorOffset = {spark->m_drift.x, spark->m_drift.y - 10.0f, spark->m_drift.z};
    return spark;
}

// The end both sparks share: size, no fade, colour, the sprite on 3 parts.
void FinishSpark(CEffectPrim& spark, int32_t darkness) {
    spark.m_size = tevroutines::Hundredths(RandomFrom(100, 60));
    spark.m_fadeOutFrame = 0;
    // 0 leaves the prim's own colour alone.
    if (darkness) spark.m_red = spark.m_green = spark.m_blue = darkness;
    spark.SetPrimSprite(tevroutines::kParticle1);
    // Set between choosing the sprite and ApplyToAllParts, so that the final call works with three
    // parts.
    spark.m_partCount = 3;
    spark.ApplyToAllParts();
}

}  // namespace

namespace tevroutines {

// The ring of ids 0, 180 and 184, the one hit ring with a length of its own.
void LaunchBlueHitRing(CTevEffect& effect) {
    // The length is set afterwards because LaunchHitRing has no parameter for it; a failed launch
    // is passed over.
    if (CEffectPrim* ring = LaunchHitRing(effect, kRingBlue, 10.0f, 5.0f, 0.0f, 0.0f, 10, 2)) ring->m_length = 3.5f;
}

// Spark A: out at the facing within 40 degrees, braking; its speed drawn as
// rand() % speedRange + speedBase hundredths.
CEffectPrim* LaunchForwardSpark(CTevEffect& effect, int32_t darkness, int32_t speedRange, int32_t speedBase) {
    // The heading StartSpark leaves, pitch included, is also the line of flight here; LaunchSparkB
    // levels it.
    CEffectPrim* spark = StartSpark(effect, 5, -40);
    if (!spark) return nullptr;
    spark->m_moveSpeed = Hundredths(RandomFrom(speedRange, speedBase));
    // 6 to 29 frames, never 0, which the divisions by the life in LaunchSparkC and ProcessEffect3
    // rely on.
    spark->m_lifeFrames = RandomFrom(24, 6);
    spark->Brake();
    FinishSpark(*spark, darkness);
    return spark;
}

// Speeds of 0.60 to 1.49; LaunchSparkC draws 0.80 to 1.99 instead.
void LaunchSparkA(CTevEffect& effect, int32_t darkness) { LaunchForwardSpark(effect, darkness, 90, 60); }

// Spark B: backwards from the facing, on a level heading, thrown up.
void LaunchSparkB(CTevEffect& effect, int32_t darkness) {
    CEffectPrim* spark = StartSpark(effect, 6, 140);
    if (!spark) return;
    // The random pitch has done its work in placing the start. Levelling the heading now leaves
    // all movement up and down to the rise fields below.
    spark->HeadingY(spark->m_angle);
    spark->m_lifeFrames = RandomFrom(24, 6);
    spark->m_moveSpeed = Hundredths(RandomFrom(90, 60));
    spark->Brake();
    spark->m_riseSpeed = -Hundredths(RandomFrom(90, 30));
    // Twice what would cancel the rise: -0.6 over 20 frames gives 0.06 a frame, 1.2 in all, so the
    // spark turns at mid-life and ends falling at 0.6.
    spark->m_riseAccel = -spark->m_riseSpeed / static_cast<float>(spark->m_lifeFrames) * 2.0f;
    FinishSpark(*spark, darkness);
}

// Spark C: spark A with a speed of its own (the one draw in the place of
// spark A's), shrinking.
void LaunchSparkC(CTevEffect& effect) {
    CEffectPrim* spark = LaunchForwardSpark(effect, 0, 120, 80);
    if (!spark) return;
    // Brings the size to 0 as the life ends: 1.2 over 24 frames is -0.05 a frame.
    spark->m_sizeSpeed = -spark->m_size / static_cast<float>(spark->m_lifeFrames);
    // FinishSpark already made this call, but before the shrinking was set, so it is repeated to
    // carry the new value to the parts.
    spark->ApplyToAllParts();
}

// With reduced effects the ring is still shown and only the four sparks are dropped.
void ProcessEffect0(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    LaunchBlueHitRing(effect);
    if (IsMinEffectMode()) return;
    LaunchSparkA(effect, 0);
    LaunchSparkA(effect, 0);
    LaunchSparkB(effect, 0);
    LaunchSparkB(effect, 0);
}

// ProcessEffect0 with darkened sparks, and without its check for reduced effects.
void ProcessEffect180(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    LaunchBlueHitRing(effect);
    LaunchSparkA(effect, kDarkSpark);
    LaunchSparkA(effect, kDarkSpark);
    LaunchSparkB(effect, kDarkSpark);
    LaunchSparkB(effect, kDarkSpark);
}

void ProcessEffect2(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_hit3.wav");
    // Two rings of the same texture and life lie over each other; they differ in y extent and in
    // how fast they lengthen.
    LaunchHitRing(effect, kLens2, 1.5f, 1.5f, 0.5f, 0.2f, 15, 3);
    LaunchHitRing(effect, kLens2, 4.0f, 1.5f, 0.25f, 0.2f, 15, 3);
    for (int i = 0; i < 8; ++i) LaunchSparkC(effect);
}

void ProcessEffect3(CTevEffect& effect) {
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_hit4.wav");
    LaunchHitRing(effect, kLens2, 4.0f, 0.5f, 0.25f, 0.15f, 15, 3);
    for (int i = 0; i < 5; ++i) {
        LaunchSparkA(effect, 0);
        // LaunchSparkA returns nothing, so the prim is reached through m_lastPrim to get the
        // shrinking of LaunchSparkC at spark A's lower speeds.
        if (CEffectPrim* spark = effect.m_lastPrim) {
            spark->m_sizeSpeed = -spark->m_size / static_cast<float>(spark->m_lifeFrames);
            spark->ApplyToAllParts();
        }
    }
}

// Eight rays, one for each 45 degrees. Any tint other than 0 gives the same blue; its size does
// not matter.
void ProcessEffect1(CTevEffect& effect, int32_t tint) {
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_hit2.wav");
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t d = 45 * k;
        CEffectPrim* ray = Launch(effect, 0);
        if (!ray) continue;
        ray->m_flags = 1;
        ray->m_lifeFrames = RandomFrom(20, 10);
        // Strays from 15 degrees before d to 14 after it, so neighbouring rays keep their order.
        ray->m_angle = ray->m_roll = static_cast<float>(d - 15 + RandomFrom(30, 0));
        ray->m_moveSpeed = static_cast<float>(RandomFrom(45, 5)) / 10.0f;
        ray->Brake();
        ray->m_width = static_cast<float>(RandomFrom(15, 5));
        ray->m_length = static_cast<float>(RandomFrom(20, 20));
        // The ray narrows to nothing by the end of its life while it goes on lengthening, ever
        // faster.
        ray->m_widthSpeed = -ray->m_width / static_cast<float>(ray->m_lifeFrames);
        ray->m_lengthSpeed = 1.5f;
        ray->m_lengthAccel = 0.25f;
        const auto r = static_cast<float>(RandomFrom(5, 0));
        ray->m_anchorOffset = {SinDeg(d) * r, -CosDeg(d) * r - 20.0f, 0.0f};
        if (tint != 0) ray->m_red = ray->m_green = kBlueTint;
        ray->m_alpha = 0.0f;
        ray->m_alphaSpeed = ray->m_alphaMax / 8.0f;
        ray->m_images[0].active = 0;
        ray->SetPrimTexture(k % 2 == 0 ? kLens1 : kLens2);
    }
}

// Width and length are {range, base} pairs for RandomFrom. The two flashes share one random roll,
// and with it the right angle between them, but each draws its own size.
void LaunchCrossedFlashes(CTevEffect& effect, const int32_t (&width)[2], const int32_t (&length)[2], float lengthSpeed) {
    const int32_t c = RandomFrom(360, 0);
    for (const int32_t roll : {c, c + 90}) {
        CEffectPrim* flash = Launch(effect, 0);
        if (!flash) continue;
        flash->m_roll = static_cast<float>(roll);
        flash->m_lifeFrames = 17;
        flash->m_anchorOffset.y = -20.0f;
        flash->m_rollSpeed = -5.0f;
        // About 0.2 a frame against the roll, which takes away two thirds of the 5 over the 17
        // frames.
        flash->m_rollAccel = flash->m_rollSpeed / static_cast<float>(flash->m_lifeFrames) / -1.5f;
        flash->m_width = static_cast<float>(RandomFrom(width[0], width[1]));
        flash->m_length = static_cast<float>(RandomFrom(length[0], length[1]));
        flash->m_widthSpeed = -flash->m_width / static_cast<float>(flash->m_lifeFrames);
        flash->m_lengthSpeed = lengthSpeed;
        flash->m_lengthAccel = 0.5f;
        // 17 - 8: the fade starts at frame 9.
        flash->m_fadeOutFrame = flash->m_lifeFrames - flash->m_lifeFrames / 2;
        flash->SetPrimTexture(kLens2);
        flash->m_images[0].active = 0;
    }
}

void ProcessEffect4(CTevEffect& effect) {
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_hit5.wav");
    // Widths of 20 to 24 and lengths of 30 to 39; ProcessEffect5 uses 10 to 14 and 15 to 19, and
    // lengthens more slowly.
    LaunchCrossedFlashes(effect, {5, 20}, {10, 30}, 2.5f);
}

void ProcessEffect5(CTevEffect& effect) {
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_hit6.wav");
    LaunchCrossedFlashes(effect, {5, 10}, {5, 15}, 1.7f);
}

}  // namespace tevroutines
