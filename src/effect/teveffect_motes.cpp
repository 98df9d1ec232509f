// The sprite motes, bursts and owner changes: poison and cure motes, a
// wandering glow, the holy-water motes, a coin shower, a cloaked owner and
// the animations with sounds at fixed frames (effect ids 10, 20, 21, 45, 71,
// 86, 102, 120, 125, 153 and 493).
#include <cstdio>

#include "3dlib/trig.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"

using effectprim::RandomFrom;

namespace {

// "이팩트\particle3" and "이팩트\동전" (effects folder, coin).
constexpr const char* kParticle3 = "\xc0\xcc\xc6\xd1\xc6\xae\\particle3";
constexpr const char* kCoinSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb5\xbf\xc0\xfc";
constexpr int32_t kCloakedAlpha = 50;
// ProcessEffect10 returns false from this frame on, whatever its animation reports.
constexpr int32_t kCoinEffectEnd = 100;
// The gaps widen, 5, 6, 7, 8 and then 14 frames, so the repeated sound slows down.
constexpr int32_t kPoisonWaveFrames[] = {0, 5, 11, 18, 26, 40};

// A sprite launched on a rising orbit 30 above the owner.
struct RisingOrbit {
    int32_t life;
    float radius, riseSpeed, riseAccel;
};

// Leaves the sprite unset: the caller chooses it, adds any fields of its own and then has to call
// ApplyToAllParts. Returns null if the launch failed.
CEffectPrim* LaunchRisingOrbit(CTevEffect& effect, const RisingOrbit& orbit, float angle) {
    CEffectPrim* mote = tevroutines::Launch(effect, 7);
    if (!mote) return nullptr;
    mote->m_lifeFrames = orbit.life;
    mote->m_radius = orbit.radius;
    mote->m_riseSpeed = orbit.riseSpeed;
    mote->m_riseAccel = orbit.riseAccel;
    mote->m_angle = angle;
    mote->m_size = 1.2f;
    mote->HeadingY(mote->m_angle);
    // The heading has to be set first, since its matrix swings the radius round to the mote's
    // angle; the 30 upwards is unaffected by a turn about the vertical.
    mote->m_anchorOffset = mote->m_moveMatrix.TransformPoint({0.0f, -30.0f, mote->m_radius});
    return mote;
}

}  // namespace

namespace tevroutines {

// speed is {range, base} in hundredths; size is {range, base, divisor}. Sizes {50, 40, 100} give
// 0.40 to 0.89, and a divisor of 170 brings the same draw down to about 0.24 to 0.52.
void LaunchMote(CTevEffect& effect, const char* sprite, const int32_t (&speed)[2], const int32_t (&size)[3]) {
    CEffectPrim* mote = Launch(effect, 5);
    if (!mote) return;
    mote->m_lifeFrames = 40;
    mote->HeadingY(static_cast<float>(RandomFrom(360, 0)));
    // Placed 2 to 7 units out on the random heading before the next line swaps that heading for a
    // vertical one; the other way round, the motes would not be spread about the owner.
    mote->m_anchorOffset = mote->Forward(static_cast<float>(RandomFrom(6, 2)));
    mote->m_moveMatrix.MakeXRotation(DegToRad(90));
    mote->m_moveSpeed = static_cast<float>(RandomFrom(speed[0], speed[1])) / 100.0f;
    mote->Brake();
    mote->m_size = static_cast<float>(RandomFrom(size[0], size[1])) / static_cast<float>(size[2]);
    mote->m_rollSpeed = 3.0f;
    mote->m_alpha = 0.0f;
    mote->m_alphaSpeed = mote->m_alphaMax / 10.0f;
    // The last fifth of the life: the fade starts at frame 32.
    mote->m_fadeOutFrame = 40 - 40 / 5;
    mote->SetPrimSprite(sprite);
    mote->ApplyToAllParts();
}

void ProcessEffect493(CTevEffect& effect) {
    for (const int32_t frame : kPoisonWaveFrames)
        if (effect.m_frame == frame) PlayEffectWave(effect, "effect\\assasin_enchantpoison.wav");
    if (effect.m_frame % 3 == 0) LaunchMote(effect, kParticle3, {50, 30}, {20, 20, 100});
}

void ProcessEffect71(CTevEffect& effect) {
    // Passes on frames 0, 130, 260 and so on, and each pass sets the duration to 200 again. The
    // mote's life of 300 is longer than the gap, so two can be in the air together.
    if (effect.m_frame % 130 != 0) return;
    effect.m_duration = 200;
    CEffectPrim* mote = LaunchRisingOrbit(effect, {300, 0.1f, 0.1f, 0.005f}, 2.0f);
    if (!mote) return;
    // From 0.1 the radius grows by 0.2 a frame while the angle advances by about 15, so the mote
    // climbs in a widening spiral.
    mote->m_radiusSpeed = 0.2f;
    mote->m_angleSpeed = 15.0f;
    mote->m_angleAccel = -0.01f;
    mote->SetPrimSprite(kParticle1);
    mote->ApplyToAllParts();
}

void ProcessEffect21(CTevEffect& effect) {
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\EF_Detoxication.wav");
    // Reduced effects keep one mote in three.
    const int32_t period = IsMinEffectMode() ? 15 : 5;
    if (effect.m_frame % period == 0) LaunchMote(effect, kParticle2, {30, 30}, {50, 40, 100});
}

// Variant 0 has the sounds and a mote every 5 frames; any other variant is silent, with smaller
// motes every 9 frames.
void ProcessEffect20(CTevEffect& effect, int32_t variant) {
    if (variant == 0) {
        if (effect.m_frame == 0) {
            PlayEffectWave(effect, "effect\\assasin_enchantpoison.wav");
            PlayEffectWave(effect, "effect\\EF_PoisonAttack.wav");
        }
        if (effect.m_frame % 5 == 0) LaunchMote(effect, kParticle3, {30, 30}, {50, 40, 100});
        return;
    }
    if (effect.m_frame % 9 == 0) LaunchMote(effect, kParticle3, {30, 30}, {50, 40, 170});
}

void ProcessEffect45(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    CEffectPrim* glow = Launch(effect, 5);
    if (!glow) return;
    glow->m_flags |= 0x4 | 0x80;
    glow->m_lifeFrames = 140;
    // Kept equal to the glow's life, so the effect and its one prim last the same time.
    effect.m_duration = 140;
    glow->m_moveSpeed = static_cast<float>(RandomFrom(35, 15)) / 100.0f;
    glow->m_angle = static_cast<float>(RandomFrom(360, 0));
    glow->m_pitch = static_cast<float>(RandomFrom(360, 0));
    // Has to come before Forward, which places the glow 2 to 14 units along this heading.
    glow->HeadingYThenX(glow->m_pitch, glow->m_angle);
    const C3dVector ahead = glow->Forward(static_cast<float>(RandomFrom(13, 2)));
    glow->m_anchorOffset = {ahead.x, ahead.y - 10.0f, ahead.z};
    glow->m_stopFrame = RandomFrom(25, 5);
    glow->m_size = static_cast<float>(RandomFrom(70, 30)) / 100.0f;
    glow->m_alpha = 0.0f;
    glow->m_alphaMax = 80.0f;
    // About 53 a step, so the maximum of 80 is reached on the second.
    glow->m_alphaSpeed = glow->m_alphaMax / 1.5f;
    glow->m_alphaKeyed = 1;
    glow->m_keyIndex = 0;
    glow->m_keyFrames = {40.0f, 100.0f};
    glow->m_keyValues = {120.0f, 0.0f};
    glow->m_keyValues2 = {200.0f, 80.0f};
    glow->SetPrimSprite(kParticle1);
    glow->ApplyToAllParts();
}

// Returns false on the frame that equals the duration, without stepping the animation. The
// animation's own result is not used, unlike in ProcessEffect153 and ProcessEffect102.
bool ProcessEffect86(CTevEffect& effect) {
    if (effect.m_frame == 70) PlayEffectWave(effect, "effect\\priest_aspersio.wav");
    // True on frames 65, 70 and so on to 135, which makes 15 motes.
    if (effect.m_frame % 5 == 0 && effect.m_frame > 60 && effect.m_frame < 140) {
        // The duration the effect came with counts until frame 65; from there on it is 400.
        effect.m_duration = 400;
        if (CEffectPrim* mote = LaunchRisingOrbit(effect, {40, 1.5f, 0.19f, 0.01f},
                                                  static_cast<float>(RandomFrom(360, 0)))) {
            mote->m_fadeOutFrame = 30;
            mote->SetPrimSprite(kParticle1);
            mote->ApplyToAllParts();
        }
    }
    if (effect.m_frame == effect.m_duration) return false;
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    return true;
}

// Reduced effects lose the five coins but keep the animation and the same ending.
bool ProcessEffect10(CTevEffect& effect) {
    if (!IsMinEffectMode() && effect.m_frame == 20) {
        for (int i = 0; i < 5; ++i) {
            CEffectPrim* coin = Launch(effect, 6);
            if (!coin) continue;
            coin->m_lifeFrames = RandomFrom(30, 40);
            // One of twelve directions, 30 degrees apart, so two coins can share one.
            coin->m_angle = static_cast<float>(30 * RandomFrom(12, 0));
            coin->HeadingY(coin->m_angle);
            const C3dVector ahead = coin->Forward(static_cast<float>(RandomFrom(2, 2)));
            coin->m_anchorOffset = {ahead.x, ahead.y - 10.0f, ahead.z};
            coin->HeadingY(coin->m_angle);
            coin->m_moveSpeed = static_cast<float>(RandomFrom(50, 50)) / 100.0f;
            const auto life = static_cast<float>(coin->m_lifeFrames);
            // Takes away only 1 / 3.5 of the speed, about 29 percent, so the coins are still
            // moving outwards at the end.
            coin->m_moveAccel = coin->m_moveSpeed / life / -3.5f;
            coin->m_riseSpeed = static_cast<float>(RandomFrom(100, 50)) / -25.0f;
            // Four times what would cancel the rise: -2.0 over 40 frames gives 0.2 a frame. The
            // coin stops climbing after about 10 frames, a quarter of its life, and falls for the
            // rest.
            coin->m_riseAccel = -coin->m_riseSpeed / life * 4.0f;
            coin->m_size = 2.0f;
            coin->m_fadeOutFrame = coin->m_lifeFrames - coin->m_lifeFrames / 3;
            coin->m_subMode = 1;
            coin->m_primFrameDelay = 1;
            coin->SetPrimSprite(kCoinSprite);
            coin->m_partCount = 2;
            coin->ApplyToAllParts();
        }
    }
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    return effect.m_frame < kCoinEffectEnd;
}

void ProcessEffect120(CTevEffect& effect) {
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\assasin_cloaking.wav");
    // Applied on every frame, not just the first, together with the hidden state below.
    SetOwnerArgb(effect, kCloakedAlpha, -1, -1, -1);
    effect.m_notHidden = 0;
}

bool ProcessEffect153(CTevEffect& effect) {
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\ac_concentration.wav");
    return effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
}

bool ProcessEffect102(CTevEffect& effect) {
    if (effect.m_frame == 30) PlayEffectWave(effect, "effect\\wizard_fire_pillar_b.wav");
    // Five frames after the sound; the view is shaken only if there is a game mode to send the
    // message to.
    if (effect.m_frame == 35)
        if (CGameMode* mode = GetEffectGameMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, 0);
    return effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
}

}  // namespace tevroutines
