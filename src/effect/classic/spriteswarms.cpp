// Sprite swarms, afterimages and sound-only effects. The sprite primitives
// carry their motion in their first sub-image record (circling, rising,
// falling); the routines only seed it.
#include "effect/classic/spriteswarms.h"

#include <cstdio>
#include <memory>
#include <string>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/actorcopies.h"
#include "actor/gameactor.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomAngle;
using effectprim::RandomFrom;

namespace tevroutines {
namespace {

// Sprites of the effects folder ("이팩트\…"): a ghost, a bat, cherry
// blossom, a maple leaf, a stop sign, the confinement mark.
#define TEV_EFFECTS_FOLDER "\xc0\xcc\xc6\xd1\xc6\xae\\"
// The name bytes are written as hex escapes, so they stay the same whatever encoding the source is
// saved in.
constexpr const char* kGhostSprite = TEV_EFFECTS_FOLDER "\xc0\xaf\xb7\xc9";  // 유령
constexpr const char* kBatSprite = TEV_EFFECTS_FOLDER "\xb9\xda\xc1\xe3";    // 박쥐
constexpr const char* kPetalSprite = TEV_EFFECTS_FOLDER "sakura01";
// Only a stem, because ProcessEffect333 appends ".act" and ".spr" itself; the other sprite names
// here go to SetPrimSprite as they are.
constexpr const char* kLeafStem = TEV_EFFECTS_FOLDER "\xb4\xdc\xc7\xb3";  // 단풍
constexpr const char* kStopSprite = TEV_EFFECTS_FOLDER "\xbd\xba\xc5\xe9";  // 스톱
constexpr const char* kConfineSprite = TEV_EFFECTS_FOLDER "cconfine";
#undef TEV_EFFECTS_FOLDER
// "effect\폭죽.wav" (firecracker).
constexpr const char* kFireworkWave = "effect\\\xc6\xf8\xc1\xd7.wav";

constexpr uint32_t kSpriteBlend = 0x201;
constexpr int32_t kSwarmSprites = 10;
constexpr int32_t kPetals = 20;
constexpr int32_t kLeafFrames = 200;
// The afterimage loop starts again here, before any end frame is reached.
constexpr int32_t kAfterimageRewind = 9998;
// The firework crackle: first on frame 300, then the frame count goes back
// to 299 past 2300.
constexpr int32_t kFireworkFirstSound = 300;
constexpr int32_t kFireworkRewindAbove = 2300;
// One below the first sound frame, so that the next advance of the count lands on 300 and meets
// the equality test again.
constexpr int32_t kFireworkRewindTo = 299;
// The tint message of an owner copy (red, green, blue).
constexpr int64_t kCopyTintMsg = 0;


// Shared start of the sprite routines. A null from Launch is handed on, so each caller has to test
// the result before seeding it. Only record 0 is switched on, and that is the record the routines
// then fill.
CEffectPrim* LaunchSprite(CTevEffect& effect, int32_t primId) {
    CEffectPrim* prim = Launch(effect, primId);
    if (!prim) return nullptr;
    prim->m_lifeFrames = effect.GetDuration();
    prim->m_images[0].active = 1;
    return prim;
}

// The owner in the afterimage colour, and an afterimage every `period` frames.
void TintWithAfterimages(CTevEffect& effect, int32_t red, int32_t green, int32_t blue, int32_t period) {
    // The effect has nothing to draw; its position carries the colour.
    effect.m_pos = {static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue)};
    SetOwnerArgb(effect, -1, red, green, blue);
    // The rewind comes before the modulo test, so 9998 turns into 0 and makes an afterimage in the
    // same call. With a period of 20 the last one before it fell on 9980, so this single gap is 18
    // frames.
    if (effect.m_frame == kAfterimageRewind) effect.m_frame = 0;
    if (effect.m_frame % period != 0) return;
    // An owner that is missing or is not a CPc still went through the tint call above; it just
    // leaves no afterimages.
    auto* owner = dynamic_cast<CPc*>(effect.m_owner);
    CWorld* world = EffectWorld();
    if (!owner || !world) return;
    auto copy = std::make_unique<CBlurPC>(*owner);
    copy->SendMsg(&effect, kCopyTintMsg, red, green, blue, 0);
    // The world takes ownership here, so the copy must get its tint message before the move;
    // afterwards the pointer is empty.
    world->AddGameObject(std::move(copy));
}

}  // namespace

void ProcessEffect358(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    // One sprite per frame, so the ten come from ten separate calls. The owner is followed before
    // this test, which keeps the position current after the last launch too.
    if (effect.m_frame < 0 || effect.m_frame >= kSwarmSprites) return;
    CEffectPrim* sprite = LaunchSprite(effect, 84);
    if (!sprite) return;
    sprite->m_size = 1.5f;
    sprite->m_primRenderFlags = kSpriteBlend;
    sprite->m_alpha = 0.0f;
    sprite->m_primFrameDelay = 2;
    PrimImage& circle = sprite->m_images[0];
    circle.points[0] = effect.m_pos;
    circle.value = 0;
    circle.tilt = 0;
    circle.reach = 16.0f;
    circle.scale = 4.0f;
    circle.marks[0] = static_cast<int8_t>(variant == 2 ? 2 : 1);
    circle.marks[2] = static_cast<int8_t>(variant);
    // The frame number grades the swarm: frame 0 gives 30, frame 5 gives 15 and frame 9 gives 3.
    // Variant 2 makes an exception of its first sprite, which gets 250.
    circle.values[1] = variant == 2 && effect.m_frame == 0 ? 250.0f : static_cast<float>((10 - effect.m_frame) * 3);
    sprite->SetPrimSprite(variant == 0 ? kGhostSprite : kBatSprite);
    sprite->UpdateMotionSpeed(0, 16, 1);
    sprite->ApplyToAllParts();
}

void ProcessEffect618(CTevEffect& effect) {
    FollowOwner(effect);
    // This block does not return, so frames 12 to 15 both sound and launch a petal. Each frame
    // draws its own wave, numbered 1 to 3.
    if (effect.m_frame >= 12 && effect.m_frame <= 15) {
        char wave[48];
        std::snprintf(wave, sizeof wave, "effect\\EF_FireArrow%d.wav", 1 + RandomFrom(3, 0));
        PlayEffectWave(effect, wave);
    }
    if (effect.m_frame < 0 || effect.m_frame >= kPetals) return;
    CEffectPrim* petal = LaunchSprite(effect, 124);
    if (!petal) return;
    petal->m_alpha = 250.0f;
    // The draw is 22 to 27, which gives a size of about 0.31 to 0.39.
    petal->m_size = static_cast<float>(RandomFrom(6, 22)) / 70.0f;
    PrimImage& drift = petal->m_images[0];
    drift.scale = 0.15f * static_cast<float>(RandomFrom(3, 2));
    const int32_t a = RandomFrom(360, 0);
    // The petal starts on a circle of radius 8 around the effect, at the effect's own height; one
    // angle feeds both the cosine and the sine, so the distance is the same for every petal.
    drift.points[2] = {effect.m_pos.x + 8.0f * CosDeg(a), effect.m_pos.y, effect.m_pos.z + 8.0f * SinDeg(a)};
    for (int32_t k = 0; k < 4; ++k) drift.values[k] = RandomAngle();
    petal->SetPrimSprite(kPetalSprite);
    petal->UpdateMotionSpeed(RandomFrom(3, 0), 36, 0);
    petal->ApplyToAllParts();
}

void ProcessEffect333(CTevEffect& effect) {
    FollowOwner(effect);
    // Called ahead of the frame test so that a frame count changed by a restart is judged in this
    // same call.
    TakeRestart(effect);
    // Even frames 0 to 198 pass, which makes 100 leaves in a full run.
    if (effect.m_frame < 0 || effect.m_frame >= kLeafFrames || effect.m_frame % 2 != 0) return;
    CEffectPrim* leaf = LaunchSprite(effect, 40);
    if (!leaf) return;
    leaf->m_alpha = 200.0f;
    leaf->m_size = static_cast<float>(RandomFrom(6, 35)) / 100.0f;
    PrimImage& fall = leaf->m_images[0];
    fall.scale = 0.03f * static_cast<float>(RandomFrom(4, 2));
    const float dx = static_cast<float>(RandomFrom(300, -150));
    const float dz = static_cast<float>(RandomFrom(300, -150));
    // Leaves start 200 above the effect, since a smaller y is higher, and are scattered over a
    // square reaching about 150 to each side.
    fall.points[2] = {effect.m_pos.x + dx, effect.m_pos.y - 200.0f, effect.m_pos.z + dz};
    for (int32_t k = 0; k < 4; ++k) fall.values[k] = RandomAngle();
    fall.marks[0] = 1;
    const std::string stem(kLeafStem);
    leaf->SetActName((stem + ".act").c_str());
    leaf->SetSprName((stem + ".spr").c_str());
    leaf->UpdateMotionSpeed(0, 36, 0);
    leaf->ApplyToAllParts();
}

void ProcessEffect453(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* mark = LaunchSprite(effect, 51);
    if (!mark) return;
    mark->m_primRenderFlags = kSpriteBlend;
    mark->m_size = 1.0f;
    mark->m_images[0].scale = 0.0f;
    mark->m_images[0].marks[4] = 1;
    // Only variant 2 holds its last picture; every other value takes the stop mark and has its
    // motion started by UpdateMotionSpeed.
    if (variant == 2) {
        mark->m_alpha = 100.0f;
        mark->SetPrimSprite(kConfineSprite);
        mark->m_primFrameDelay = 12;
        mark->m_loop = 0;
        mark->m_flags |= 0x800;  // stops on its last picture
    } else {
        mark->m_alpha = 200.0f;
        mark->SetPrimSprite(kStopSprite);
        mark->m_primFrameDelay = 4;
        mark->UpdateMotionSpeed(0, 16, 0);
    }
    mark->ApplyToAllParts();
}

// Neither afterimage routine calls FollowOwner, because the effect's position is used to hold the
// colour and must not be replaced by a place.
void ProcessEffect617(CTevEffect& effect) { TintWithAfterimages(effect, 155, 155, 255, 20); }

void ProcessEffect752(CTevEffect& effect) { TintWithAfterimages(effect, 225, 225, 255, 10); }

void ProcessEffect244(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    PlayEffectWave(effect, "effect\\sage_magic rod.wav");
}

void ProcessEffect301(CTevEffect& effect) {
    if (effect.m_frame == kFireworkFirstSound) effectprim::PlayListenerWave(kFireworkWave);
    // Tested after the sound, so the call that sees 2301 is silent and sets 299; the next advance
    // gives 300. From 300 through 2301 that is 2002 frames between crackles.
    if (effect.m_frame > kFireworkRewindAbove) effect.m_frame = kFireworkRewindTo;
}

// The result tells whether the routine belongs here, not whether something was launched: a frame
// on which a routine does nothing still gives true.
std::optional<bool> RunSpriteSwarmRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg) {
    using R = EffectRoutine;
    switch (routine) {
    case R::ProcessEffect358: ProcessEffect358(effect, firstArg); break;
    case R::ProcessEffect333: ProcessEffect333(effect); break;
    case R::ProcessEffect453: ProcessEffect453(effect, firstArg); break;
    case R::ProcessEffect244: ProcessEffect244(effect); break;
    case R::ProcessEffect301: ProcessEffect301(effect); break;
    case R::ProcessEffect617: ProcessEffect617(effect); break;
    case R::ProcessEffect618: ProcessEffect618(effect); break;
    case R::ProcessEffect752: ProcessEffect752(effect); break;
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
