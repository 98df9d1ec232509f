// Single sprites and shapes launched on an effect's first frame: the
// holy-water scoop, the chimney smoke, the great blast sphere, the festive
// sprite and the dark breath (effect ids 39, 44, 63, 165, 212 and 373).
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

// "이팩트\성수뜨기" (holy-water scoop), "이팩트\굴뚝연기" (chimney smoke),
// "이팩트\크리스마스" (festive) and "이팩트\DarkBreath", effects folder.
constexpr const char* kHolyWaterSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xba\xbc\xf6\xb6\xdf\xb1\xe2";
constexpr const char* kChimneySmokeSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xbc\xb6\xd2\xbf\xac\xb1\xe2";
constexpr const char* kFestiveSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba";
constexpr const char* kDarkBreathSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\DarkBreath";
// The festive sprite's motion slot.
constexpr int32_t kFestiveMotionPlay = 1;

}  // namespace

namespace tevroutines {

void ProcessEffect39(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_Aqua.wav");
    CEffectPrim* scoop = Launch(effect, 5);
    if (!scoop) return;
    scoop->m_lifeFrames = effect.m_duration;
    scoop->m_anchorOffset.y = -20.0f;
    scoop->m_primFrameDelay = 2;
    scoop->m_loop = 0;
    scoop->SetPrimSprite(kHolyWaterSprite);
    scoop->ApplyToAllParts();
}

void ProcessEffect44(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    const C3dVector at = effect.m_targetPos;
    effect.m_lastPrim = effect.LaunchEffectPrim(5, at.x, at.y, at.z);
    CEffectPrim* smoke = effect.m_lastPrim;
    if (!smoke) return;
    smoke->m_lifeFrames = effect.m_duration;
    smoke->m_rollSpeed = 0.75f;
    smoke->m_moveMatrix.MakeXRotation(DegToRad(RandomFrom(30, 75)));
    smoke->m_moveMatrix.AppendYRotation(DegToRad(RandomFrom(360, 0)));
    smoke->m_anchorOffset.y = -9.0f;
    smoke->m_moveSpeed = static_cast<float>(RandomFrom(3, 3)) / 10.0f;
    smoke->m_size = 1.5f;
    smoke->m_fadeOutFrame = smoke->m_lifeFrames - smoke->m_lifeFrames / 3;
    smoke->SetPrimSprite(kChimneySmokeSprite);
    smoke->ApplyToAllParts();
}

void ProcessEffect63(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    CEffectPrim* sphere = Launch(effect, 14);
    if (!sphere) return;
    sphere->m_lifeFrames = 250;
    sphere->m_radius = 13.5f;
    sphere->m_anchorOffset.y = -10.0f;
    sphere->m_angle = 2.0f;
    sphere->m_alpha = 100.0f;
    sphere->SetPrimTexture(kBigBlast);
}

void ProcessEffect165(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* sprite = Launch(effect, 5);
    if (!sprite) return;
    sprite->m_flags |= 0x200;
    sprite->m_lifeFrames = 125;
    sprite->m_anchorOffset.y = -10.0f;
    float* params = effect.m_params;
    if (!(params[0] > 0.0f)) params[0] = 1.0f;
    if (params[1] < 1.0f) params[1] = 1.0f;
    // A delay that is not a number or too large to count still shows the
    // sprite's frames, one per update at least.
    const int32_t delay = effectprim::Whole(params[1]);
    sprite->m_primFrameDelay = delay >= 1 ? delay : 1;
    sprite->SetPrimSprite(kFestiveSprite);
    const int32_t a = RandomFrom(10, 0);
    sprite->m_size = a % 3 == 1 ? 0.01f : 1.0f;
    sprite->UpdateMotionSpeed(a / 2, 1, kFestiveMotionPlay);
    sprite->ApplyToAllParts();
}

void ProcessEffect212(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    CEffectPrim* breath = Launch(effect, 5);
    if (!breath) return;
    breath->m_lifeFrames = 65;
    breath->m_primRenderFlags |= 0x200;
    breath->m_anchorOffset.y -= 20.0f;
    breath->m_size = 0.8f;
    breath->m_primFrameDelay = 1;
    breath->m_green = 0;
    breath->m_blue = 0;
    breath->m_fadeOutFrame = 60;
    breath->SetPrimSprite(kDarkBreathSprite);
    breath->ApplyToAllParts();
}

}  // namespace tevroutines
