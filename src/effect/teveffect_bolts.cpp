// The projectiles and bolts: fireballs flying from the owner to its target,
// rows of arrows falling from the sky onto the owner (one per level) with
// their impact rings, and homing motes that curve toward the target (effect
// ids 24, 26, 31, 216, 217 and 751).
#include <cmath>
#include <cstdio>

#include "3dlib/texture.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

// "이팩트\fireball", "이팩트\particle4" (effects folder) and the six
// frames "effect\불화살1.tga" to "effect\불화살6.tga" (fire arrow).
constexpr const char* kFireballSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\fireball";
// The bytes are the Korean folder name in its legacy encoding, kept as escapes so that the path
// doesn't depend on how the source file is saved.
constexpr const char* kParticle4 = "\xc0\xcc\xc6\xd1\xc6\xae\\particle4";
constexpr const char* kFireArrowFrame = "effect\\\xba\xd2\xc8\xad\xbb\xec%d.tga";
// Sets the texture slots, the sprite's frame count and the file numbers 1 to 6 together, so
// raising it needs matching image files.
constexpr int32_t kFireArrowFrames = 6;
// Arrows fall from this frame on, one every 10 frames while the level's
// window lasts.
constexpr int32_t kFirstArrowFrame = 12;
constexpr int32_t kArrowSpacing = 10;

}  // namespace

namespace tevroutines {

// Sends one ball at the effect's target point, turned aside by extraTurn degrees. Callers that
// recolour the ball afterwards call ApplyToAllParts again.
void LaunchFireball(CTevEffect& effect, float size, float extraTurn) {
    CEffectPrim* ball = Launch(effect, 5);
    if (!ball) return;
    ball->m_lifeFrames = 20;
    ball->m_flags |= 0x120;
    ball->m_anchorOffset = {0.0f, -15.0f, 0.0f};
    ball->TurnTo(effect.m_targetPos.x, effect.m_targetPos.z);
    // Adding 360 before the remainder keeps small negative turns in range: direction 2 with a turn
    // of -5 becomes 357.
    ball->m_dirAngle = std::fmod(ball->m_dirAngle + extraTurn + 360.0f, 360.0f);
    ball->m_angle = -ball->m_dirAngle;
    // Mirrored only after m_angle has taken the unmirrored direction, so these steps can't be
    // swapped. A direction of 270 gives -90, which the next line wraps back to 270.
    ball->m_dirAngle = 180.0f - ball->m_dirAngle;
    if (ball->m_dirAngle < 0.0f) ball->m_dirAngle += 360.0f;
    // The divisor equals the 20 life frames, so the ball covers the whole distance just as it
    // expires: a target 100 units away gives a speed of -5.
    ball->m_moveSpeed = -ball->GetDistance(effect.m_targetPos.x, effect.m_targetPos.z) / 20.0f;
    ball->HeadingY(ball->m_angle);
    ball->m_primFrameDelay = 1;
    ball->SetPrimSprite(kFireballSprite);
    ball->m_size = size;
    ball->ApplyToAllParts();
}

// Fires one ball on each of frames 20, 24, 28 and 32. The frames are matched exactly, so at most
// one row applies per call.
void ProcessEffect24(CTevEffect& effect) {
    struct Trail {
        int32_t frame;
        // A negative value marks the leading ball, which keeps the colour and alpha it was
        // launched with.
        float alpha;
    };
    constexpr Trail kTrail[] = {{20, -1.0f}, {24, 180.0f}, {28, 130.0f}, {32, 80.0f}};
    for (const Trail& step : kTrail) {
        if (effect.m_frame != step.frame) continue;
        PlayEffectWave(effect, "effect\\EF_FireBall.wav");
        LaunchFireball(effect, 1.3f, 0.0f);
        CEffectPrim* ball = effect.m_lastPrim;
        if (!ball || step.alpha < 0.0f) return;
        // The later balls trail the first as fading copies.
        ball->m_red = 246;
        ball->m_green = 199;
        ball->m_blue = 76;
        ball->m_alpha = step.alpha;
        ball->ApplyToAllParts();
    }
}

void ProcessEffect751(CTevEffect& effect) {
    struct Volley {
        int32_t first;
        float extraTurn;
        int32_t red, green, blue;
    };
    // Three volleys of four balls, each fading 200, 160, 120, 80.
    constexpr Volley kVolleys[] = {{0, 0.0f, 155, 155, 255}, {6, -5.0f, 155, 255, 155}, {12, 5.0f, 255, 155, 155}};
    if (effect.m_frame == 5) effectprim::PlayListenerWave("effect\\EF_FireBall.wav");
    for (const Volley& volley : kVolleys) {
        // Position within the volley. On frame 8 the rows give 8, 2 and -4, so only the second
        // fires, with alpha 200 - 80 = 120.
        const int32_t step = effect.m_frame - volley.first;
        if (step < 0 || step > 3) continue;
        LaunchFireball(effect, 1.0f, volley.extraTurn);
        CEffectPrim* ball = effect.m_lastPrim;
        if (!ball) return;
        ball->m_red = volley.red;
        ball->m_green = volley.green;
        ball->m_blue = volley.blue;
        ball->m_alpha = static_cast<float>(200 - 40 * step);
        ball->ApplyToAllParts();
    }
}

// Runs every frame in three independent parts: the arrow due now, the embers of the fire version,
// and an impact ring when m_counter asks for one.
void ProcessFallingArrows(CTevEffect& effect, bool fire) {
    FollowOwner(effect);
    if (effect.m_frame == kFirstArrowFrame) {
        char wave[40];
        std::snprintf(wave, sizeof wave, fire ? "effect\\EF_FireArrow%d.wav" : "effect\\EF_IceArrow%d.wav",
                      RandomFrom(3, 1));
        PlayEffectWave(effect, wave);
        // Turns the level into a window in frames, once, before the test below reads it. Level 3
        // becomes 30, so arrows fall on frames 12, 22 and 32; level 0 drops none.
        effect.m_level *= 10;
    }
    const int32_t since = effect.m_frame - kFirstArrowFrame;
    if (since >= 0 && since % kArrowSpacing == 0 && since < effect.m_level) {
        if (CEffectPrim* arrow = Launch(effect, 16)) {
            arrow->m_lifeFrames = 70;
            arrow->m_flags = 0x14;
            const auto ax = static_cast<float>(RandomFrom(10, 25));
            const auto az = static_cast<float>(RandomFrom(10, 15));
            arrow->m_anchorOffset = {ax, -60.0f, az};
            const auto jx = static_cast<float>(RandomFrom(4, -2));
            const auto jz = static_cast<float>(RandomFrom(4, -2));
            const float w = effectprim::PointAngle(ax, az, jx, jz);
            arrow->m_angle = -w;
            // The bearing, and the pitch below, are also kept on the effect because later embers
            // take their direction from the latest arrow.
            effect.m_dirAngle = -w;
            const float d = std::sqrt(ax * ax + az * az);
            // The tilt comes from the 60 units of height against the horizontal distance to the
            // centre, without the aim jitter: offsets 30 and 16 give a distance of 34.
            arrow->m_pitch = effectprim::PointAngle(-std::fabs(arrow->m_anchorOffset.y), d, 0.0f, 0.0f);
            effect.m_tiltAngle = arrow->m_pitch;
            arrow->HeadingXThenY(arrow->m_pitch, arrow->m_angle);
            arrow->m_moveSpeed = -2.75f;
            arrow->m_fadeOutFrame = arrow->m_lifeFrames - 20;
            arrow->m_images[0].active = 0;
            if (fire) {
                arrow->m_width = 14.0f;
                arrow->m_length = 3.5f;
                arrow->m_spriteFrameCount = kFireArrowFrames;
                arrow->m_primFrameDelay = 1;
                arrow->AllocTextures(kFireArrowFrames);
                for (int32_t k = 0; k < kFireArrowFrames; ++k) {
                    char name[40];
                    // File numbers start at 1 while texture slots start at 0.
                    std::snprintf(name, sizeof name, kFireArrowFrame, k + 1);
                    arrow->SetTextureAt(k, g_texMgr ? g_texMgr->GetTexture(name, false, false) : nullptr);
                }
            } else {
                arrow->m_width = 11.5f;
                arrow->m_length = 3.8f;
                arrow->SetPrimTexture("effect\\icearrow.tga");
            }
        }
    }
    if (fire && effect.m_frame > 0 && effect.m_frame % 4 == 0) {
        if (CEffectPrim* ember = Launch(effect, 5)) {
            ember->m_lifeFrames = RandomFrom(24, 6);
            // Scatters embers roughly 20 degrees around the arrow's bearing and, below, 10 around
            // its pitch.
            ember->m_angle = effect.m_dirAngle - 20.0f + static_cast<float>(RandomFrom(40, 0));
            ember->m_pitch = effect.m_tiltAngle - 10.0f + static_cast<float>(RandomFrom(20, 0));
            ember->HeadingXThenY(ember->m_pitch, ember->m_angle);
            ember->m_anchorOffset = effect.m_targetPos;
            ember->m_moveSpeed = static_cast<float>(RandomFrom(90, 60)) / 100.0f;
            const auto life = static_cast<float>(ember->m_lifeFrames);
            // Leaves a third of the speed at the end of life: 0.9 over 20 frames loses 0.03 a
            // frame and ends at 0.3.
            ember->m_moveAccel = ember->m_moveSpeed / life / -1.5f;
            ember->m_size = static_cast<float>(RandomFrom(30, 20)) / 100.0f;
            // Shrinks the ember to nothing exactly when its life ends.
            ember->m_sizeSpeed = -ember->m_size / life;
            ember->m_fadeOutFrame = 0;
            ember->SetPrimSprite(kParticle4);
            ember->ApplyToAllParts();
        }
    }
    // A nonzero m_counter is a request for one ring. It is cleared before the launch, so a failed
    // launch isn't retried, and several requests before this point yield a single ring.
    if (effect.m_counter == 0) return;
    effect.m_counter = 0;
    CEffectPrim* ring = Launch(effect, 12);
    if (!ring) return;
    ring->m_lifeFrames = 30;
    ring->m_pitch = 90.0f;
    ring->m_radiusSpeed = 1.2f;
    // The extra 40 frames soften the braking: growth would stop after 35 frames, past the ring's
    // life of 30, so it never shrinks back.
    ring->m_radiusAccel = ring->m_radiusSpeed / (30.0f + 40.0f) * -2.0f;
    ring->m_extentX = 10.0f;
    ring->m_alpha = 0.0f;
    ring->m_alphaSpeed = ring->m_alphaMax / 10.0f;
    ring->m_fadeOutFrame = 30 - 10;
    ring->ApplyToAllParts();
    ring->SetPrimTexture(fire ? "effect\\ring_yellow.tga" : "effect\\ring_blue.tga");
}

// Launches all motes on frame 0; later calls do nothing.
void ProcessEffect216(CTevEffect& effect, int32_t count, bool blue) {
    if (effect.m_frame != 0) return;
    for (int32_t i = 0; i < count; ++i) {
        CEffectPrim* mote = Launch(effect, 8);
        // A failed launch skips just this mote; the others keep their own roll.
        if (!mote) continue;
        mote->m_lifeFrames = 60;
        mote->m_anchorOffset = {0.0f, -10.0f, 0.0f};
        mote->m_radius = mote->GetDistance(effect.m_targetPos.x, effect.m_targetPos.z);
        mote->TurnTo(effect.m_targetPos.x, effect.m_targetPos.z);
        mote->m_angle = -mote->m_dirAngle;
        mote->m_moveSpeed = mote->m_radius / 60.0f * 2.0f;
        mote->m_riseSpeed = 2.0f;
        // Reverses the rise over the 60-frame life: 2 falls to 0 at frame 30 and reaches -2 at the
        // end. The pitch speed below swings from -2 to 2 the same way.
        mote->m_riseAccel = mote->m_riseSpeed / 60.0f * -2.0f;
        mote->m_pitchSpeed = -2.0f;
        mote->m_pitchAccel = mote->m_pitchSpeed / 60.0f * -2.0f;
        // Fans the motes a quarter turn apart: three get -90, 0 and 90 degrees.
        mote->m_roll = static_cast<float>(90 * i - 90);
        mote->HeadingY(mote->m_angle);
        mote->m_drift = mote->Forward(1.0f);
        mote->m_primTargetPos = mote->m_drift;
        mote->m_size = 1.7f;
        mote->SetPrimSprite(kParticle1);
        mote->m_partCount = 7;
        mote->m_red = blue ? 100 : 250;
        mote->m_green = 100;
        mote->m_blue = blue ? 250 : 100;
        mote->ApplyToAllParts();
    }
}

}  // namespace tevroutines
