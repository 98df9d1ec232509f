// Auras, rings, weather and screen effects. The weather ones follow the
// local player rather than their owner, so the snow keeps falling around
// whoever plays.
#include "effect/classic/auraweather.h"

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "effect/effectprim_util.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace tevroutines {
namespace {

// "이팩트\ef_snow" (effects folder, snow).
constexpr const char* kSnowSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\ef_snow";
constexpr int32_t kFlakesPerFrame = 2;
// At two flakes a frame, a life of 320 frames means up to about 640 flakes can be alive at once,
// so raising either number multiplies the load.
constexpr int32_t kFlakeLife = 320;
// Flakes start this far above the ground and within this far behind the player.
constexpr float kFlakeHeight = 100.0f;
constexpr int32_t kFlakeSpread = 300;

// Leaves the effect where it was when there is no world or no local player yet. It has to run
// before any flake is launched, because the flake reads its ground height at m_pos.
void FollowLocalPlayer(CTevEffect& effect) {
    const CWorld* world = EffectWorld();
    if (world && world->m_player) effect.m_pos = world->m_player->m_pos;
}

// Starts one flake at a random heading and distance. The start offset is worked out from the
// heading first, and only then is the matrix remade for the fall.
void LaunchSnowflake(CTevEffect& effect) {
    CEffectPrim* flake = Launch(effect, 21);
    if (!flake) return;
    flake->m_lifeFrames = kFlakeLife;
    flake->HeadingY(static_cast<float>(RandomFrom(360, 0)));
    const float ground = effectprim::GroundHeightAt(effect.m_pos.x, effect.m_pos.z);
    // This is a reference to the flake's live matrix, so the up vector is copied out of it here,
    // before MakeXRotation below changes it.
    const C3dMatrix& orient = flake->m_moveMatrix;
    const C3dVector up{orient.m10, orient.m11, orient.m12};
    const float behind = static_cast<float>(RandomFrom(kFlakeSpread, -kFlakeSpread));
    // Heights shrink upwards, so subtracting kFlakeHeight lifts the start: ground at 20 gives -80.
    // Both terms depend on the random heading's matrix and must stay above the next line.
    flake->m_anchorOffset = up * (ground - kFlakeHeight) + flake->Forward(behind);
    flake->m_moveMatrix.MakeXRotation(DegToRad(90));
    flake->m_moveSpeed = -0.5f;
    flake->m_moveAccel = 0.0f;
    // The draw runs from 25 to 39, which gives sizes from 0.5 to 0.78.
    flake->m_size = static_cast<float>(RandomFrom(15, 25)) / 50.0f;
    flake->m_rollSpeed = 0.0f;
    flake->m_alpha = 0.0f;
    // Starting from zero, the flake reaches its full alpha in ten steps, whatever maximum Launch
    // left in it.
    flake->m_alphaSpeed = flake->m_alphaMax / 10.0f;
    // The fade starts at age 320 - 64 = 256, leaving the last fifth of the life for it.
    flake->m_fadeOutFrame = kFlakeLife - kFlakeLife / 5;
    flake->SetPrimSprite(kSnowSprite);
}

// The tinted auras: the owner's tint, the colour of the rising light, and
// the sound the red one plays with its shake.
struct TintedAura {
    int32_t red, green, blue;
    int32_t quadRed, quadGreen, quadBlue;
    // Null means the shake comes without a sound, as for the yellow aura.
    const char* wave;
};
constexpr TintedAura kYellowAura = {250, 250, 200, 240, 240, 120, nullptr};
constexpr TintedAura kRedAura = {250, 120, 120, 240, 0, 0, "effect\\ac_concentration.wav"};
constexpr int32_t kAuraShakeFrame = 18;
// Frame 150 still counts as running; the call on frame 151 is the one that ends the tint and
// returns false.
constexpr int32_t kAuraLastFrame = 150;
// Used by ProcessEffect61 only; the tinted auras above run once and do not loop.
constexpr int32_t kLoopFrame = 145;

// Runs one frame of either aura and returns whether the effect goes on. The tint is sent once on
// frame 0 and stays until the end message, so an exit added between the two would leave the owner
// tinted.
bool ProcessTintedAura(CTevEffect& effect, const TintedAura& aura) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (frame == 0) {
        if (effect.m_owner) effect.m_owner->SendMsg(&effect, ACTOR_MSG_TINT, aura.red, aura.green, aura.blue);
        LaunchPrim13(effect, 1.0f, 50);
    }
    if (frame == kAuraShakeFrame) {
        ShakeView(1);
        if (aura.wave) effectprim::PlayListenerWave(aura.wave);
    }
    // Launches 24 lights, on frames 16, 20 and so on to 108. The last one lives 40 frames, to
    // frame 148, so all are gone before the aura ends.
    if (frame >= 16 && frame <= 108 && frame % 4 == 0) {
        if (CEffectPrim* light = Launch(effect, 16)) {
            light->m_lifeFrames = 40;
            light->HeadingY(static_cast<float>(RandomFrom(360, 0)));
            // Puts the light 2 to 8 units from the centre along its random heading. This must come
            // before the matrix is remade for the rise, or the heading would be lost.
            light->m_anchorOffset = light->Forward(static_cast<float>(RandomFrom(7, 2)));
            light->m_moveMatrix.MakeXRotation(DegToRad(90));
            light->m_moveSpeed = static_cast<float>(RandomFrom(50, 20)) / 60.0f;
            light->m_width = static_cast<float>(RandomFrom(60, 30)) / 10.0f;
            light->m_length = 0.2f;
            light->m_red = aura.quadRed;
            light->m_green = aura.quadGreen;
            light->m_blue = aura.quadBlue;
            light->m_alpha = 0.0f;
            // 180 at 9 a frame takes 20 frames, which is exactly where the fade-out begins, so the
            // light peaks at half its life and never holds.
            light->m_alphaMax = 180.0f;
            light->m_alphaSpeed = 9.0f;
            light->m_fadeOutFrame = 20;
            light->SetPrimTexture("effect\\ac_center2.tga");
        }
    }
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    if (frame <= kAuraLastFrame) return true;
    if (effect.m_owner) effect.m_owner->SendMsg(&effect, ACTOR_MSG_END_TINT);
    return false;
}

// A spark circling the owner (primitive 7), its radius and turn drawn by d.
CEffectPrim* LaunchCirclingSpark(CTevEffect& effect, int32_t life, float radius, float headingSpeed) {
    CEffectPrim* spark = Launch(effect, 7);
    if (!spark) return nullptr;
    spark->m_lifeFrames = life;
    spark->m_radius = radius;
    // The same angle serves as the heading below, so the spark's first offset lies at the point of
    // the circle where its turning starts.
    spark->m_angle = static_cast<float>(RandomFrom(360, 0));
    spark->m_angleSpeed = headingSpeed;
    spark->HeadingY(spark->m_angle);
    spark->m_anchorOffset = spark->Forward(spark->m_radius);
    // Whole-number division: a life of 130 fades from age 87, one of 40 from age 27.
    spark->m_fadeOutFrame = life - life / 3;
    spark->SetPrimSprite(kParticle1);
    return spark;
}

}  // namespace

// Sets only what the rings share; radius, alpha and fade are left to the caller, who must first
// check for null.
CEffectPrim* LaunchFlatRing(CTevEffect& effect, int32_t life, const char* texture) {
    CEffectPrim* ring = Launch(effect, 12);
    if (!ring) return nullptr;
    ring->m_lifeFrames = life;
    ring->m_pitch = 90.0f;
    ring->SetPrimTexture(texture);
    return ring;
}

bool ProcessEffect756(CTevEffect& effect) { return ProcessTintedAura(effect, kYellowAura); }

bool ProcessEffect220(CTevEffect& effect) { return ProcessTintedAura(effect, kRedAura); }

void ProcessEffect61(CTevEffect& effect) {
    FollowOwner(effect);
    // The rewind has to come before the frame is copied, so that call 145 runs as frame 0 and
    // launches the next base ring at once.
    if (effect.m_frame == kLoopFrame) effect.m_frame = 0;
    const int32_t frame = effect.m_frame;
    if (frame == 0) {
        if (CEffectPrim* base = LaunchFlatRing(effect, 158, "effect\\alpha_down.tga")) {
            base->m_flags |= 1;
            base->m_radius = 15.0f;
            base->m_anchorOffset.y = -1.0f;
            base->m_alpha = 0.0f;
            base->m_alphaMax = 128.0f;
            base->m_alphaSpeed = 12.8f;
            // The base ring lives 158 frames but the cycle is 145, so the old ring fades out while
            // its successor, ten steps from full alpha, is brightening. Changing the cycle length
            // alone would open a gap.
            base->m_fadeOutFrame = 148;
        }
    }
    // Gives five rings a cycle, on frames 0, 28, 56, 84 and 112; the bound keeps out frame 140,
    // just before the restart.
    if (frame % 28 == 0 && frame < 117) {
        if (CEffectPrim* ring = LaunchFlatRing(effect, 80, "effect\\ring_blue.tga")) {
            ring->m_extentX = 4.0f;
            ring->m_anchorOffset.y = -1.0f;
            ring->m_radius = 14.0f;
            // Over 80 frames the radius shrinks by 12, from 14 to 2, so the ring is gone before it
            // closes completely.
            ring->m_radiusSpeed = -0.15f;
            ring->m_alpha = 5.0f;
            ring->m_alphaMax = 200.0f;
            ring->m_alphaSpeed = 10.0f;
            // At age 20 the ring stops brightening: its alpha speed becomes 0.
            ring->m_alphaSpeedKeyed = 1;
            ring->m_keyFrames = {20.0f};
            ring->m_keyValues = {0.0f};
            ring->m_fadeOutFrame = 80 - 80 / 5;
        }
    }
    if (frame % 10 == 0) {
        const float d = static_cast<float>(RandomFrom(200, 0) / 100);
        if (CEffectPrim* spark = LaunchCirclingSpark(effect, 130, 0.75f * d + 5.0f, 2.0f)) {
            spark->m_radiusSpeed = 0.0005f;
            spark->m_riseSpeed = -0.2f;
            // The two minus signs leave a small positive value, about 0.001, against the negative
            // rise speed. Over 130 frames the speed falls from -0.2 to about -0.067, so the spark
            // slows but never turns back.
            spark->m_riseAccel = spark->m_riseSpeed / 130.0f / -1.5f;
            spark->m_size = 0.7f;
            // Called last in each routine here, once the primitive's fields are set; put new
            // settings above it.
            spark->ApplyToAllParts();
        }
    }
}

void ProcessEffect8(CTevEffect& effect) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (frame % 20 == 0) {
        const int32_t life = effect.GetDuration();
        if (CEffectPrim* ring = LaunchFlatRing(effect, life, "EFFECT\\RING_YELLOW.TGA")) {
            ring->m_primRenderFlags += 0x200;
            ring->m_radius = 2.0f;
            ring->m_segmentAngle = 22.5f;
            ring->m_extentX = 10.0f;
            ring->m_radiusSpeed = 1.25f;
            // Takes away half the speed over the ring's life: with a life of 100, 0.00625 a frame
            // brings 1.25 down to 0.625. The test avoids dividing by a zero duration.
            ring->m_radiusAccel = life > 0 ? -ring->m_radiusSpeed / static_cast<float>(life) / 2.0f : 0.0f;
            ring->m_alpha = 200.0f;
            ring->m_fadeOutFrame = life / 2;
        }
    }
    if (frame % 2 == 0) {
        const float d = static_cast<float>(RandomFrom(200, 0) / 100);
        if (CEffectPrim* spark = LaunchCirclingSpark(effect, 40, 0.7f * d + 1.0f, 3.0f * d + 3.0f)) {
            // Ranges from 0.6 down to -1.79, so most sparks rise and some sink. The acceleration
            // below has the opposite sign either way and halves the speed over the 40 frames.
            spark->m_riseSpeed = static_cast<float>(60 - RandomFrom(240, 0)) / 100.0f;
            spark->m_riseAccel = -spark->m_riseSpeed / 40.0f / 2.0f;
            spark->m_size = 0.2f;
            spark->ApplyToAllParts();
        }
    }
}

void ProcessEffect162(CTevEffect& effect) {
    FollowLocalPlayer(effect);
    // Widened to 64 bits so that the subtraction cannot overflow, whatever the duration and frame
    // are.
    const int64_t left = static_cast<int64_t>(effect.GetDuration()) - effect.m_frame;
    // Exactly 160 frames left already stops the snow: with a duration of 1000 the last flakes
    // start on frame 839, and a duration of 160 or less gives none.
    if (left <= kSnowStopFrames) return;
    for (int32_t i = 0; i < kFlakesPerFrame; ++i) LaunchSnowflake(effect);
}

std::optional<bool> RunAuraWeatherRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                          int32_t secondArg, const char* text) {
    using R = EffectRoutine;
    // Routines that return a bool decide for themselves when the effect ends; the others break out
    // to the final return and always report true.
    switch (routine) {
    case R::ProcessEffect162: ProcessEffect162(effect); break;
    case R::ProcessEffect220: return ProcessEffect220(effect);
    case R::ProcessEffect756: return ProcessEffect756(effect);
    case R::ProcessEffect61: ProcessEffect61(effect); break;
    case R::ProcessEffect8: ProcessEffect8(effect); break;
    case R::ProcessEffect46: ProcessEffect46(effect); break;
    case R::ProcessEffect40: return ProcessEffect40(effect);
    case R::ProcessEffect48: ProcessEffect48(effect); break;
    case R::ProcessEffect215: ProcessEffect215(effect); break;
    case R::ProcessEffect82: ProcessEffect82(effect); break;
    case R::ProcessEffect416: ProcessEffect416(effect, text); break;
    case R::ProcessEffect438: ProcessEffect438(effect, text); break;
    case R::ProcessEffect437: ProcessEffect437(effect, text); break;
    case R::ProcessEffect367: ProcessEffect367(effect); break;
    case R::ProcessEffect366: ProcessEffect366(effect, text, firstArg, secondArg); break;
    case R::ProcessEffect487: ProcessEffect487(effect, text); break;
    case R::ProcessEffectGroup334: ProcessEffectGroup334(effect, firstArg); break;
    case R::ProcessEffect374: ProcessEffect374(effect, text, firstArg); break;
    case R::ProcessEffectGroup467: ProcessEffectGroup467(effect, text, firstArg, secondArg); break;
    // An empty result is not the same as false. Testing the optional itself only tells whether the
    // routine belongs here; the value inside tells whether the effect goes on.
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
