// Strikes, projectiles and bursts. The aimed sprites fly from 10 above the
// owner to the target in the primitive's lifetime, in an arc up and down.
#include "effect/classic/strikes.h"

#include <array>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace tevroutines {
namespace {

#define TEV_EFFECTS_FOLDER "\xc0\xcc\xc6\xd1\xc6\xae\\"
constexpr const char* kParticle5 = TEV_EFFECTS_FOLDER "particle5";
constexpr const char* kParticle7 = TEV_EFFECTS_FOLDER "particle7";
constexpr const char* kWaterball = TEV_EFFECTS_FOLDER "Waterball";
#undef TEV_EFFECTS_FOLDER

constexpr int32_t kAimedTrailParts = 12;
constexpr float kAimedRise = 3.5f;
constexpr float kAimedPitchSpeed = -2.0f;

// The soul strike bolts by level 1 to 7: how many, and the roll of the
// first and the step between them (the first is the byte 166 read signed).
struct StrikeRoll {
    int32_t bolts;
    int32_t start, step;
};
constexpr std::array<StrikeRoll, 8> kStrikeRolls = {{
    {0, 0, 0}, {1, 0, 1}, {2, -90, 180}, {3, -90, 90}, {4, -90, 60}, {5, -90, 45}, {6, -90, 30}, {7, -90, 25},
}};
constexpr int32_t kStrikeSpacing = 11;
constexpr int32_t kStrikeLead = 5;

constexpr int32_t kAnimationLife = 9999;

}  // namespace

void AimSprite(CEffectPrim& sprite, const CTevEffect& effect) {
    sprite.m_anchorOffset = {0.0f, -10.0f, 0.0f};
    sprite.m_radius = sprite.GetDistance(effect.m_targetPos.x, effect.m_targetPos.z);
    if (sprite.m_radius > 0.0f) sprite.TurnTo(effect.m_targetPos.x, effect.m_targetPos.z);
    sprite.m_angle = -sprite.m_dirAngle;
    const auto life = static_cast<float>(sprite.m_lifeFrames > 0 ? sprite.m_lifeFrames : 1);
    sprite.m_moveSpeed = sprite.m_radius / life;
    sprite.m_riseSpeed = kAimedRise;
    sprite.m_riseAccel = -2.0f * sprite.m_riseSpeed / life;
    sprite.m_pitchSpeed = kAimedPitchSpeed;
    sprite.m_pitchAccel = -2.0f * sprite.m_pitchSpeed / life;
    sprite.HeadingY(sprite.m_angle);
    // The sprite rolls about its way of flight.
    sprite.m_primTargetPos = sprite.Forward(1.0f);
    sprite.m_partCount = kAimedTrailParts;
}

void ProcessEffect15(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const int32_t level = effect.m_level;
    if (level < 1 || level >= static_cast<int32_t>(kStrikeRolls.size())) return;
    const StrikeRoll& roll = kStrikeRolls[static_cast<size_t>(level)];
    const int32_t lead = effect.m_frame + kStrikeLead;
    if (lead % kStrikeSpacing != 0) return;
    const int32_t q = lead / kStrikeSpacing;
    if (q < 1 || q > roll.bolts) return;
    PlayEffectWave(effect, "effect\\EF_SoulStrike.wav");
    CEffectPrim* bolt = Launch(effect, 8);
    if (!bolt) return;
    bolt->m_lifeFrames = 40;
    AimSprite(*bolt, effect);
    bolt->m_roll = static_cast<float>(roll.start + roll.step * q);
    bolt->m_size = 2.75f;
    bolt->SetPrimSprite(variant == 1 ? kParticle5 : kParticle1);
    bolt->ApplyToAllParts();
}

void ProcessEffect117(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\wizard_waterball_chulung.wav");
    CEffectPrim* ball = Launch(effect, 8);
    if (!ball) return;
    ball->SetPrimSprite(kWaterball);
    ball->m_lifeFrames = 40;
    AimSprite(*ball, effect);
    ball->m_roll = 0.0f;
    ball->m_size = 0.75f;
    ball->ApplyToAllParts();
}

bool ProcessEffect130(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, "effect\\knight_twohandquicken.wav");
        effect.m_duration = kAnimationLife;
    }
    return effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
}

void ProcessEffect100(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\hunter_removetrap.wav");
    if (effect.m_frame != 0 && effect.m_frame != 7) return;
    for (int32_t i = 0; i < 12; ++i) {
        CEffectPrim* spark = Launch(effect, 7);
        if (!spark) return;
        spark->m_lifeFrames = 50;
        spark->m_radiusSpeed = 0.2f;
        spark->m_riseSpeed = -2.0f;
        spark->m_riseAccel = static_cast<float>(RandomFrom(10, 0)) / 1000.0f + 0.08f;
        spark->m_angle = static_cast<float>(RandomFrom(360, 0));
        spark->m_size = 0.8f;
        spark->HeadingY(spark->m_angle);
        spark->m_anchorOffset = spark->Forward(spark->m_radius);
        spark->m_fadeOutFrame = 35;
        spark->SetPrimSprite(kParticle1);
        spark->ApplyToAllParts();
    }
}

void ProcessEffect18(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_Steal.wav");
    for (int32_t i = 0; i < 10; ++i) {
        CEffectPrim* spark = Launch(effect, 6);
        if (!spark) return;
        spark->m_angle = static_cast<float>(RandomFrom(360, 0));
        spark->m_pitch = static_cast<float>(RandomFrom(100, -50));
        spark->HeadingXThenY(spark->m_pitch, spark->m_angle);
        const C3dVector jitter = spark->Forward(static_cast<float>(RandomFrom(4, 4)));
        spark->m_anchorOffset = {jitter.x, jitter.y - 10.0f, jitter.z};
        spark->m_lifeFrames = effect.GetDuration();
        const auto life = static_cast<float>(spark->m_lifeFrames > 0 ? spark->m_lifeFrames : 1);
        spark->m_moveSpeed = static_cast<float>(RandomFrom(50, 50)) / 100.0f;
        spark->m_moveAccel = -spark->m_moveSpeed / life / 2.0f;
        spark->m_riseSpeed = -static_cast<float>(RandomFrom(90, 60)) / 100.0f;
        spark->m_riseAccel = -2.0f * spark->m_riseSpeed / life;
        spark->m_size = static_cast<float>(RandomFrom(100, 100)) / 100.0f;
        spark->m_sizeSpeed = -spark->m_size / life;
        spark->m_fadeOutFrame = spark->m_lifeFrames - spark->m_lifeFrames / 3;
        spark->SetPrimSprite(kParticle7);
        spark->ApplyToAllParts();
    }
}

std::optional<bool> RunStrikeRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg) {
    using R = EffectRoutine;
    switch (routine) {
    case R::ProcessEffect15: ProcessEffect15(effect, firstArg); break;
    case R::ProcessEffect117: ProcessEffect117(effect); break;
    case R::ProcessEffect130: return ProcessEffect130(effect);
    case R::ProcessEffect100: ProcessEffect100(effect); break;
    case R::ProcessEffect18: ProcessEffect18(effect); break;
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
