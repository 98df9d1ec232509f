// Strikes, projectiles and bursts. The aimed sprites fly from 10 above the
// owner to the target in the primitive's lifetime, in an arc up and down.
#include "effect/classic/strikes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <initializer_list>

#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "actor/renderobject.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;
using effectprim::Whole;

namespace tevroutines {
namespace {

// A macro rather than a constant because the compiler joins only neighbouring string literals, so
// each path below is one fixed string with nothing built at run time.
#define TEV_EFFECTS_FOLDER "\xc0\xcc\xc6\xd1\xc6\xae\\"
constexpr const char* kParticle5 = TEV_EFFECTS_FOLDER "particle5";
constexpr const char* kParticle7 = TEV_EFFECTS_FOLDER "particle7";
constexpr const char* kWaterball = TEV_EFFECTS_FOLDER "Waterball";
constexpr const char* kSightFlame = TEV_EFFECTS_FOLDER "Sight";
constexpr const char* kSpearSprite = TEV_EFFECTS_FOLDER "\xc3\xa2";  // "창" (spear)
#undef TEV_EFFECTS_FOLDER
// The shadow sprite under the sight flames lies outside the effects folder.
constexpr const char* kFlameShadow = "Shadow";
constexpr const char* kYellowRing = "effect\\ring_yellow.tga";
constexpr const char* kIceTexture = "effect\\ice.tga";
constexpr const char* kSoftTwirl = "effect\\twirl_soft.bmp";

constexpr int32_t kAimedTrailParts = 12;
constexpr float kAimedRise = 3.5f;
constexpr float kAimedPitchSpeed = -2.0f;

// The soul strike bolts by level 1 to 7: how many, and the roll of the
// first and the step between them (the first is the byte 166 read signed).
struct StrikeRoll {
    // How many bolts the level gets in all; ProcessEffect15 stops launching once its counter
    // passes this.
    int32_t bolts;
    // The roll is start + step * q with q counted from 1, so start lies one step before the first
    // bolt's roll. Level 3 gives -90 + 90 * q, which is 0, 90 and 180.
    int32_t start, step;
};
// Indexed by the level itself, so row 0 is only a filler that keeps level 1 at index 1.
// ProcessEffect15 checks the level against the size of this table before it reads a row.
constexpr std::array<StrikeRoll, 8> kStrikeRolls = {{
    {0, 0, 0}, {1, 0, 1}, {2, -90, 180}, {3, -90, 90}, {4, -90, 60}, {5, -90, 45}, {6, -90, 30}, {7, -90, 25},
}};
constexpr int32_t kStrikeSpacing = 11;
// Shifts the launch frames: a bolt leaves when frame + 5 is a multiple of 11, which makes them 6,
// 17, 28 and so on.
constexpr int32_t kStrikeLead = 5;

constexpr int32_t kAnimationLife = 9999;

// The texture slots a primitive steps through, one per animation frame.
void SetTextureSlots(CEffectPrim& prim, std::initializer_list<const char*> names) {
    // The count has to be set before the slots are allocated from it. A null name, or no texture
    // manager, still takes up its slot with a null texture, so the later names keep their
    // animation frames.
    prim.m_spriteFrameCount = static_cast<int32_t>(names.size());
    prim.AllocTextures(prim.m_spriteFrameCount);
    int32_t slot = 0;
    for (const char* name : names)
        prim.SetTextureAt(slot++, g_texMgr && name ? g_texMgr->GetTexture(name, false, false) : nullptr);
}

// 180 degrees less the angle, kept from 0 up: the way a bolt's picture
// faces once it is turned toward its target.
float TurnedAround(float degrees) {
    // One correction is enough for angles up to 540. For example 90 stays 90, while 200 gives -20
    // and comes out as 340.
    const float turned = 180.0f - degrees;
    return turned < 0.0f ? turned + 360.0f : turned;
}

// A bolt flying straight at the effect's target in its lifetime: it moves
// along its matrix's z axis backwards, so its speed is negative. A target
// at the bolt's own place leaves it standing (TurnTo keeps the facing).
void AimStraight(CEffectPrim& bolt, const CTevEffect& effect) {
    // The order matters here: TurnTo sets m_dirAngle, m_angle takes its negative, and only then is
    // m_dirAngle replaced by the turned angle. Swapping the last two would give the bolt a wrong
    // heading.
    bolt.TurnTo(effect.m_targetPos.x, effect.m_targetPos.z);
    bolt.m_angle = -bolt.m_dirAngle;
    bolt.m_dirAngle = TurnedAround(bolt.m_dirAngle);
    // The lifetime must already be set by the caller, as the speed is worked out from it. The
    // fallback to 1 avoids a division by zero.
    const auto life = static_cast<float>(bolt.m_lifeFrames > 0 ? bolt.m_lifeFrames : 1);
    // Covers the whole distance in exactly the lifetime: a target 60 away and a life of 15 give -4
    // per frame.
    bolt.m_moveSpeed = -bolt.GetDistance(effect.m_targetPos.x, effect.m_targetPos.z) / life;
    bolt.HeadingY(bolt.m_angle);
}

// A point `reach` out from the owner at a whole-degree angle (0: toward -z),
// at `height` (negative: above).
C3dVector AroundOwner(int32_t degrees, float reach, float height) {
    // At 0 degrees the point is (0, height, -reach), at 90 degrees (reach, height, 0). With a
    // height of 0 the result also serves as a level velocity pointing away from the owner, as in
    // ProcessEffect62.
    return {reach * SinDeg(degrees), height, -reach * CosDeg(degrees)};
}

// The shadow under a flame at the same place on the ground.
CEffectPrim* LaunchFlameShadow(CTevEffect& effect, const CEffectPrim& flame) {
    // Reads the flame's anchor, so the flame must be placed first. The caller still has to set the
    // size and the rest of the look and then call ApplyToAllParts; a null return means there was
    // no primitive to launch.
    CEffectPrim* shadow = Launch(effect, 5);
    if (!shadow) return nullptr;
    shadow->m_anchorOffset = {flame.m_anchorOffset.x, 0.0f, flame.m_anchorOffset.z};
    shadow->SetPrimSprite(kFlameShadow);
    return shadow;
}

// The shadow the flames circling the caster (33 and 22) both lay: small,
// shrinking and stepping every second frame; only its alpha differs.
CEffectPrim* LaunchCirclingFlameShadow(CTevEffect& effect, const CEffectPrim& flame, float alpha) {
    CEffectPrim* shadow = LaunchFlameShadow(effect, flame);
    if (!shadow) return nullptr;
    // It lives as long as its flame: its shrinking reaches nothing by then,
    // where the primitive's full life of 100 would take its size below 0 and
    // draw it turned over, growing again to three times its start without
    // the flame it stands for.
    shadow->m_lifeFrames = flame.m_lifeFrames;
    shadow->m_primFrameDelay = 2;
    shadow->m_size = 1.5f;
    // Over a life of 25 this takes the size from 1.5 to just 0; over a life of 20 it ends at 0.3.
    // A longer flame life needs a slower shrinking here.
    shadow->m_sizeSpeed = -0.06f;
    shadow->m_alpha = alpha;
    return shadow;
}

// The storm gust's ice shards come this many times on their frames.
constexpr int32_t kStormShardsPerFrame = 2;
// Each shard lives for kStormShardLife less its launch frame, so the four groups live 157, 128, 99
// and 70 frames and all end together at frame 215.
constexpr int32_t kStormShardFrames[] = {58, 87, 116, 145};
constexpr int32_t kStormShardLife = 215;

// The thunder bolts, flashes and blasts of the variants: the second look
// (variant 1) is the soft twirl where the first has thunder.
constexpr std::array<const char*, 6> kThunderBall = {
    "effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
    "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp",
};
constexpr int32_t kFlashEvery = 20;
constexpr int32_t kBlastFrame = 10;
constexpr int32_t kBlastLife = 300;

}  // namespace

// Sets up position, heading, speed and arc of a sprite already launched. m_lifeFrames must be set
// before the call because every speed here is divided by it; the callers add roll, size and
// picture afterwards and finish with ApplyToAllParts.
void AimSprite(CEffectPrim& sprite, const CTevEffect& effect) {
    sprite.m_anchorOffset = {0.0f, -10.0f, 0.0f};
    sprite.m_radius = sprite.GetDistance(effect.m_targetPos.x, effect.m_targetPos.z);
    // With the target at the sprite's own place there is no direction to turn to, so the present
    // facing is kept and the speed below comes out as 0.
    if (sprite.m_radius > 0.0f) sprite.TurnTo(effect.m_targetPos.x, effect.m_targetPos.z);
    sprite.m_angle = -sprite.m_dirAngle;
    const auto life = static_cast<float>(sprite.m_lifeFrames > 0 ? sprite.m_lifeFrames : 1);
    sprite.m_moveSpeed = sprite.m_radius / life;
    sprite.m_riseSpeed = kAimedRise;
    // Reverses the rise speed over the lifetime, so the height gained in the first half is given
    // back in the second. With a life of 40 the acceleration is -0.175: the speed is 3.5 at the
    // start, 0 at frame 20 and -3.5 at the end.
    sprite.m_riseAccel = -2.0f * sprite.m_riseSpeed / life;
    sprite.m_pitchSpeed = kAimedPitchSpeed;
    // The pitch follows the same scheme as the rise, from -2 through 0 at half the lifetime to +2,
    // so that the sprite tips over with its arc.
    sprite.m_pitchAccel = -2.0f * sprite.m_pitchSpeed / life;
    // The heading has to be in place before Forward is asked for a direction along it just below.
    sprite.HeadingY(sprite.m_angle);
    // The sprite rolls about its way of flight.
    sprite.m_drift = sprite.Forward(1.0f);
    sprite.m_primTargetPos = sprite.m_drift;
    sprite.m_partCount = kAimedTrailParts;
}

// Launches at most one bolt per call and keeps no counter of its own: which bolt is due is worked
// out from the frame number and the level alone.
void ProcessEffect15(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const int32_t level = effect.m_level;
    // Levels outside 1 to 7 launch nothing and play no sound; the check also keeps the table index
    // in range.
    if (level < 1 || level >= static_cast<int32_t>(kStrikeRolls.size())) return;
    const StrikeRoll& roll = kStrikeRolls[static_cast<size_t>(level)];
    const int32_t lead = effect.m_frame + kStrikeLead;
    if (lead % kStrikeSpacing != 0) return;
    // The bolt's number. Frame 6 gives lead 11 and q 1, frame 28 gives 33 and q 3; at level 3
    // frame 39 would be q 4 and is turned away by the next check.
    const int32_t q = lead / kStrikeSpacing;
    if (q < 1 || q > roll.bolts) return;
    PlayEffectWave(effect, "effect\\EF_SoulStrike.wav");
    CEffectPrim* bolt = Launch(effect, 8);
    if (!bolt) return;
    // Has to come before AimSprite, which divides the distance and the arc by it.
    bolt->m_lifeFrames = 40;
    AimSprite(*bolt, effect);
    bolt->m_roll = static_cast<float>(roll.start + roll.step * q);
    bolt->m_size = 2.75f;
    bolt->SetPrimSprite(variant == 1 ? kParticle5 : kParticle1);
    bolt->ApplyToAllParts();
}

// A single ball on frame 0, flown by the same AimSprite arc as the soul strike bolts but with no
// roll and a smaller size.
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

// The visible part is the str animation, advanced on each call; its result is handed back to the
// caller instead of a fixed true.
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
    // Two bursts of 12 sparks, on frames 0 and 7, with the sound only on the first. If a launch
    // fails, the rest of that burst is dropped.
    if (effect.m_frame != 0 && effect.m_frame != 7) return;
    for (int32_t i = 0; i < 12; ++i) {
        CEffectPrim* spark = Launch(effect, 7);
        if (!spark) return;
        spark->m_lifeFrames = 50;
        spark->m_radiusSpeed = 0.2f;
        spark->m_riseSpeed = -2.0f;
        // Matched to the lifetime: at 0.08 the rise speed of -2 is used up after 25 frames and the
        // spark is back near its starting height at 50, when it ends. The random part spreads the
        // sparks a little.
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
        // A random offset in the direction just set by pitch and angle. m_drift keeps it as it is,
        // while the anchor also moves it 10 up, so the sparks are scattered around a point above
        // the owner.
        const C3dVector jitter = spark->Forward(static_cast<float>(RandomFrom(4, 4)));
        spark->m_drift = jitter;
        spark->m_anchorOffset = {jitter.x, jitter.y - 10.0f, jitter.z};
        // The sparks live as long as the effect, so the rates below are all worked out from its
        // duration; a duration of 0 or less is treated as 1 in the divisions.
        spark->m_lifeFrames = effect.GetDuration();
        const auto life = static_cast<float>(spark->m_lifeFrames > 0 ? spark->m_lifeFrames : 1);
        spark->m_moveSpeed = static_cast<float>(RandomFrom(50, 50)) / 100.0f;
        // Takes away half of the speed over the lifetime: a speed of 1 and a life of 50 give -0.01
        // per frame and leave 0.5 at the end.
        spark->m_moveAccel = -spark->m_moveSpeed / life / 2.0f;
        spark->m_riseSpeed = -static_cast<float>(RandomFrom(90, 60)) / 100.0f;
        spark->m_riseAccel = -2.0f * spark->m_riseSpeed / life;
        spark->m_size = static_cast<float>(RandomFrom(100, 100)) / 100.0f;
        spark->m_sizeSpeed = -spark->m_size / life;
        // Fading fills the last third, in whole frames: a life of 50 gives 50 - 16 = 34.
        spark->m_fadeOutFrame = spark->m_lifeFrames - spark->m_lifeFrames / 3;
        spark->SetPrimSprite(kParticle7);
        spark->ApplyToAllParts();
    }
}

void ProcessEffect33(CTevEffect& effect) {
    FollowOwner(effect);
    // Each flame stands where it was launched; the circling comes from a new flame every third
    // frame at an angle taken from the frame number. Old flames shrink from 3.0 to 0.5 in 25
    // frames and form the tail.
    if (effect.m_frame % 3 != 0) return;
    // The flame turns 5 degrees for every 1.3 frames.
    const int32_t a = Whole(static_cast<float>(effect.m_frame) / 1.3f * -5.0f);
    CEffectPrim* flame = Launch(effect, 5);
    if (!flame) return;
    flame->m_lifeFrames = 25;
    flame->m_anchorOffset = AroundOwner(a, 15.0f, -10.0f);
    flame->SetPrimSprite(kParticle2);
    flame->m_size = 3.0f;
    flame->m_sizeSpeed = -0.1f;
    flame->m_alpha = 250.0f;
    flame->m_roll = -3.0f;
    flame->ApplyToAllParts();
    // The shadow copies the flame's anchor and lifetime, so both must be set on the flame before
    // this call.
    CEffectPrim* shadow = LaunchCirclingFlameShadow(effect, *flame, 150.0f);
    if (!shadow) return;
    shadow->m_roll = -2.5f;
    shadow->ApplyToAllParts();
}

void ProcessEffect22(CTevEffect& effect) {
    FollowOwner(effect);
    UpdateScreenAnchor(effect);
    if (effect.m_frame % 2 != 0) return;
    // Five degrees for each frame, so ten between neighbouring flames, and a full turn takes 72
    // frames.
    const int32_t a = Whole(static_cast<float>(effect.m_frame) * -5.0f);
    CEffectPrim* flame = Launch(effect, 5);
    if (!flame) return;
    flame->m_lifeFrames = 20;
    flame->m_anchorOffset = AroundOwner(a, 15.0f, -20.0f);
    // Negative y is up, so this pulls the flame down towards the ground from its start 20 above
    // the owner.
    flame->m_acceleration.y = 0.1f;
    flame->m_primFrameDelay = 3;
    flame->m_size = 2.5f;
    flame->m_sizeSpeed = -0.1f;
    flame->m_alpha = 150.0f;
    flame->m_alphaSpeed = -3.0f;
    flame->SetPrimSprite(kSightFlame);
    flame->ApplyToAllParts();
    CEffectPrim* shadow = LaunchCirclingFlameShadow(effect, *flame, 120.0f);
    if (!shadow) return;
    shadow->m_alphaSpeed = -1.0f;
    shadow->ApplyToAllParts();
}

void ProcessEffect62(CTevEffect& effect) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    if (f == 0) {
        PlayEffectWave(effect, "effect\\wizard_sightrasher.wav");
        // The sight's flames give way to the blast.
        if (effect.m_owner) effect.m_owner->SendMsg(&effect, CAbleToMakeEffect::EFFECT_MSG_REMOVE, 22);
    }
    // Four rounds, on frames 0, 5, 10 and 15, of eight flames 45 degrees apart. Each round starts
    // a little further out and lower and is smaller and fainter than the one before.
    if (f <= 15 && f % 5 == 0) {
        const auto ff = static_cast<float>(f);
        for (int32_t a = 0; a > -360; a -= 45) {
            CEffectPrim* flame = Launch(effect, 5);
            if (!flame) return;
            flame->m_flags |= 0x400;
            // The round's frame is subtracted from the lifetime, the change frame and the fade
            // frame, so all rounds slow down together at effect frame 35, fade from 65 and end at
            // 85, whenever they were launched.
            flame->m_lifeFrames = 85 - f;
            // The reach grows 5, 6, 7, 8 over the rounds while the height goes from 20 above the
            // owner to 15 above.
            flame->m_anchorOffset = AroundOwner(a, ff / 5.0f + 5.0f, ff / 3.0f - 20.0f);
            flame->m_velocity = AroundOwner(a, 1.0f, 0.0f);
            flame->m_acceleration = {};
            flame->m_changeFrame = 35 - f;
            // After the change the flame keeps its direction at half the speed, with a slight
            // sideways pull that is the same for all directions.
            flame->m_nextVelocity = AroundOwner(a, 0.5f, 0.0f);
            flame->m_nextAcceleration = {-0.004f, 0.0f, 0.004f};
            flame->m_primFrameDelay = 3 + RandomFrom(2, 0);
            flame->m_size = 2.5f - ff / 10.0f;
            flame->m_alpha = 150.0f - 2.0f * ff;
            flame->m_fadeOutFrame = 65 - f;
            flame->SetPrimSprite(kSightFlame);
            flame->ApplyToAllParts();
            // The shadow takes over the flame's movement, both before and after the change, so
            // that it stays under it. This has to follow the flame's own setup, or the copies
            // would hold the old values.
            CEffectPrim* shadow = LaunchFlameShadow(effect, *flame);
            if (!shadow) return;
            shadow->m_flags = flame->m_flags;
            shadow->m_velocity = flame->m_velocity;
            shadow->m_acceleration = flame->m_acceleration;
            shadow->m_changeFrame = flame->m_changeFrame;
            shadow->m_nextVelocity = flame->m_nextVelocity;
            shadow->m_nextAcceleration = flame->m_nextAcceleration;
            shadow->m_primFrameDelay = 3;
            shadow->m_size = 1.0f - ff / 30.0f;
            shadow->ApplyToAllParts();
        }
    }
    // One ring on frame 10, the same frame as the third round of flames.
    if (f != 10) return;
    CEffectPrim* ring = Launch(effect, 12);
    if (!ring) return;
    ring->m_lifeFrames = 30;
    ring->m_pitch = 90.0f;
    ring->m_radiusSpeed = 2.5f;
    // Leaves the ring a third of its speed at the end of its 30 frames: 2.5 loses about 0.056 per
    // frame and ends near 0.83. A different lifetime needs the 30 changed too.
    ring->m_radiusAccel = ring->m_radiusSpeed / 30.0f / -1.5f;
    ring->m_extentX = -10.0f;  // the ring's breadth limit
    ring->m_alpha = 150.0f;
    ring->m_fadeOutFrame = 20;
    ring->SetPrimTexture(kYellowRing);
    ring->ApplyToAllParts();
}

void ProcessEffect122(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\assasin_sonicblow.wav");
    CEffectPrim* cut = Launch(effect, 13);
    if (!cut) return;
    cut->m_lifeFrames = 12;
    cut->m_angle = static_cast<float>(FacingAngle(effect));
    cut->m_pitch = -90.0f;
    // Builds m_moveMatrix, from which the up axis is read next, so pitch and angle must be final
    // by now.
    cut->HeadingXThenY(cut->m_pitch, cut->m_angle);
    // One step back along the cut's own up axis, taken at once.
    const C3dVector up = cut->m_moveMatrix.TransformDirection({0.0f, 1.0f, 0.0f});
    cut->m_velocity = {-2.0f * up.x, -2.0f * up.y, -2.0f * up.z};
    cut->m_offset = effectprim::Plus(cut->m_offset, cut->m_velocity);
    // The x part is divided as a whole number before the cast, the y part as a float: a roll of 7
    // gives x 1, not 1.75, but y 3.5 - 11 = -7.5.
    cut->m_anchorOffset = {static_cast<float>((RandomFrom(10, 1)) / 4),
                           static_cast<float>(RandomFrom(20, 1)) / 2.0f - 11.0f, 0.0f};
    cut->m_moveSpeed = 0.4f;
    // Halves the speed, from 0.4 to 0.2, over the cut's 12 frames; the 12 here is the lifetime set
    // above.
    cut->m_moveAccel = -cut->m_moveSpeed / 12.0f / 2.0f;
    cut->m_extentY = 7.0f;  // top radius
    cut->m_extentX = 4.0f;  // bottom radius
    cut->m_length = 3.5f;
    cut->m_fadeOutFrame = 6;
    cut->SetPrimTexture("effect\\magic_red.tga");
}

void ProcessEffect80(CTevEffect& effect) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    // Four spears, on frames 0, 4, 8 and 12, each with its own sound and aimed at where the target
    // is at its launch.
    if (f > 12 || f % 4 != 0) return;
    PlayEffectWave(effect, "effect\\EF_FireBall.wav");
    CEffectPrim* spear = Launch(effect, 5);
    if (!spear) return;
    // It goes once it is within 3 of the target, and turns with the camera.
    spear->m_flags = 0x120;
    spear->m_lifeFrames = 15;
    spear->m_anchorOffset.y = -15.0f;
    AimStraight(*spear, effect);
    spear->m_size = 1.0f;
    spear->m_primFrameDelay = 1;
    // The later spears are fainter: 180, 130 and 80.
    if (f > 0) spear->m_alpha = static_cast<float>(230 - 50 * (f / 4));
    spear->SetPrimSprite(kSpearSprite);
    spear->ApplyToAllParts();
}

void ProcessEffect72(CTevEffect& effect) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    if (f % 10 != 0) return;
    // Each launch pulls the end nearer: the last comes on frame 250.
    effect.SetDuration(500 - f);
    CEffectPrim* mote = Launch(effect, 7);
    if (!mote) return;
    mote->m_lifeFrames = 300;
    mote->m_radius = 0.1f;
    mote->m_radiusSpeed = 0.15f;
    mote->m_riseSpeed = 0.15f;
    mote->m_angle = 2.0f;
    mote->m_angleSpeed = 8.0f;
    // Slows the circling gently, from 8 degrees per frame to 5 by the end of the 300 frames.
    mote->m_angleAccel = -0.01f;
    mote->m_size = 1.2f;
    mote->HeadingY(mote->m_angle);
    // On its circle 30 above the owner.
    const C3dVector out = mote->Forward(mote->m_radius);
    mote->m_anchorOffset = {out.x, out.y - 30.0f, out.z};
    // At age 95 the circle starts to close.
    mote->m_radiusKeyed = 1;
    // By age 95 the radius has grown from 0.1 by 0.15 per frame to about 14; the key then turns
    // the speed to -0.15, which closes the circle at the same rate.
    mote->m_keyFrames = {95.0f};
    mote->m_keyValues = {-0.15f};
    // Passes on the present acceleration, so that the key changes only the speed.
    mote->m_keyValues2 = {mote->m_radiusAccel};
    mote->SetPrimSprite(kParticle1);
    mote->ApplyToAllParts();
}

void ProcessEffect942(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    effectprim::PlayListenerWave("effect\\wizard_waterball_chulung.wav");
    // Starts the primitive invisible and raises it at a rate that would reach m_alphaMax in 15
    // frames; it has two thirds of that at frame 10, where the fade-out is set.
    const auto fadeIn = [](CEffectPrim& prim) {
        prim.m_alpha = 0.0f;
        prim.m_alphaSpeed = prim.m_alphaMax / 15.0f;
        prim.m_fadeOutFrame = 10;
    };
    // A failed launch leaves only this helper, so the ball and the other ring are still tried.
    const auto flatRing = [&](int32_t life) {
        CEffectPrim* ring = Launch(effect, 12);
        if (!ring) return;
        ring->m_lifeFrames = life;
        ring->m_flags |= 0x200;
        ring->m_pitch = 90.0f;
        ring->m_radiusSpeed = 1.75f;
        // Either ring ends at half its starting speed, but the one with the life of 20 has less
        // time to grow and stays smaller than the one with 30.
        ring->m_radiusAccel = -ring->m_radiusSpeed / static_cast<float>(life) / 2.0f;
        ring->m_extentX = 12.0f;  // the ring's breadth limit
        fadeIn(*ring);
        ring->SetPrimTexture(kRingBlue);
        ring->ApplyToAllParts();
    };
    flatRing(30);
    if (CEffectPrim* ball = Launch(effect, 14)) {
        ball->m_lifeFrames = 30;
        ball->m_radiusSpeed = 1.15f;
        ball->m_radiusAccel = -ball->m_radiusSpeed / 30.0f / 2.0f;
        ball->m_angleSpeed = 3.0f;
        fadeIn(*ball);
        ball->SetPrimTexture(kIceTexture);
    }
    flatRing(20);
}

void ProcessEffect93(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\hunter_shockwavetrap.wav");
    const bool soft = variant == 1;
    // The common part of both primitives: they share aim, lifetime and speed and so fly as one,
    // the animated ball around the smaller core. The lifetime is set before AimStraight, which
    // needs it.
    const auto bolt = [&](float extent) -> CEffectPrim* {
        CEffectPrim* prim = Launch(effect, 15);
        if (!prim) return nullptr;
        prim->m_lifeFrames = 20;
        prim->m_flags |= 0x40 | 0x400;
        // Added rather than or-ed, so it sets the bit only on a value that lacks it; adding it a
        // second time would carry into another bit.
        prim->m_primRenderFlags += 2;
        prim->m_anchorOffset.y = -5.0f;
        AimStraight(*prim, effect);
        prim->m_width = prim->m_length = extent;
        return prim;
    };
    if (CEffectPrim* core = bolt(3.5f)) {
        core->m_alpha = 170.0f;
        core->SetPrimTexture(soft ? kSoftTwirl : "effect\\thunder_center.bmp");
    }
    if (CEffectPrim* ball = bolt(4.5f)) {
        ball->m_loop = 1;
        ball->m_primFrameDelay = 1;
        // Six slots in both looks. The soft look replaces only the slots 0, 2 and 4, so its twirl
        // alternates with the thunder pictures of slots 1, 3 and 5.
        SetTextureSlots(*ball, {soft ? kSoftTwirl : kThunderBall[0], kThunderBall[1], soft ? kSoftTwirl : kThunderBall[2],
                                kThunderBall[3], soft ? kSoftTwirl : kThunderBall[4], kThunderBall[5]});
    }
}

void ProcessEffect94(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const bool soft = variant == 1;
    const int32_t f = effect.m_frame;
    // A new flash on frame 0 and every 20 frames after it for as long as the routine is called;
    // each lives 10 frames, so there is a gap between them.
    if (f % kFlashEvery == 0) {
        if (CEffectPrim* flash = Launch(effect, 15)) {
            flash->m_lifeFrames = 10;
            flash->m_flags |= 0x40;
            flash->m_primRenderFlags += 2 + 0x200;
            flash->m_anchorOffset.y = -5.0f;
            flash->m_widthSpeed = flash->m_lengthSpeed = 2.5f;
            // The flash stops growing half way through its life.
            flash->m_changeFrame = 10;
            flash->m_nextWidthSpeed = flash->m_nextLengthSpeed = 0.0f;
            flash->m_nextWidthAccel = flash->m_nextLengthAccel = 0.0f;
            flash->m_fadeOutFrame = 1;
            flash->SetPrimTexture(soft ? "effect\\pokjuk_d.bmp" : "effect\\thunder_pang.bmp");
        }
    }
    // The blast is launched only once, between the first two flashes, and loops its five pictures
    // for its 300 frames.
    if (f != kBlastFrame) return;
    CEffectPrim* blast = Launch(effect, 15);
    if (!blast) return;
    blast->m_lifeFrames = kBlastLife;
    blast->m_flags |= 0x40;
    blast->m_primRenderFlags += 0x200 + 2;
    blast->m_loop = 1;
    blast->m_anchorOffset.y = -5.0f;
    blast->m_width = blast->m_length = 7.5f;
    blast->m_primFrameDelay = 1;
    if (soft)
        SetTextureSlots(*blast, {kSoftTwirl, kThunderBall[1], kSoftTwirl, kThunderBall[2], kSoftTwirl});
    else
        SetTextureSlots(*blast, {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                                 kThunderBall[3], kThunderBall[4], kThunderBall[5]});
}

bool ProcessEffect89(CTevEffect& effect) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    if (f == 0) PlayEffectWave(effect, "effect\\wizard_stormgust.wav");
    const bool shardFrame = std::find(std::begin(kStormShardFrames), std::end(kStormShardFrames), f) !=
                            std::end(kStormShardFrames);
    // Minimum effect mode leaves out only the shards; the sound and the str animation are kept.
    if (shardFrame && !IsMinEffectMode()) {
        for (int32_t i = 0; i < kStormShardsPerFrame; ++i) {
            CEffectPrim* shard = Launch(effect, 9);
            // Leaves the loop, not the function: the str animation below still has to be advanced
            // on this frame.
            if (!shard) break;
            shard->m_flags |= 1;
            shard->m_lifeFrames = kStormShardLife - f;
            const int32_t e = RandomFrom(360, 0);
            const auto h = static_cast<float>(RandomFrom(25, 3));
            // The same layout as AroundOwner, at a random angle and distance. The height of +20 is
            // below the owner, since negative is up.
            shard->m_anchorOffset = {SinDeg(e) * h, 20.0f, -CosDeg(e) * h};
            shard->m_size = Hundredths(RandomFrom(100, 400));
            shard->m_length = 20.0f;
            shard->m_angle = static_cast<float>(RandomFrom(360, 0));
            shard->m_pitch = 100.0f;
            shard->HeadingXThenY(shard->m_pitch, shard->m_angle);
            // Drawn the way it flies; the copy is taken after the heading has been set, or it
            // would hold the old direction.
            shard->m_drawMatrix = shard->m_moveMatrix;
            shard->m_moveSpeed = 1.5f;
            shard->m_moveAccel = 0.0f;
            shard->m_alpha = 250.0f;
            shard->m_stopFrame = 3;  // flag 1 stops the shard's flight here
            // The fade covers the last 10 frames of whatever lifetime the launch frame left, so
            // frames 205 to 215 of the effect for all the groups.
            shard->m_fadeOutFrame = shard->m_lifeFrames - 10;
            shard->SetPrimTexture(kIceTexture);
        }
    }
    return effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
}

// Passes firstArg on as the variant to ProcessEffect15, 93 and 94 and ignores it for the rest. The
// two routines driven by a str animation return its result, and the others count as true even on a
// frame where they launch nothing.
std::optional<bool> RunStrikeRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg) {
    using R = EffectRoutine;
    switch (routine) {
    case R::ProcessEffect15: ProcessEffect15(effect, firstArg); break;
    case R::ProcessEffect117: ProcessEffect117(effect); break;
    case R::ProcessEffect130: return ProcessEffect130(effect);
    case R::ProcessEffect100: ProcessEffect100(effect); break;
    case R::ProcessEffect18: ProcessEffect18(effect); break;
    case R::ProcessEffect33: ProcessEffect33(effect); break;
    case R::ProcessEffect22: ProcessEffect22(effect); break;
    case R::ProcessEffect62: ProcessEffect62(effect); break;
    case R::ProcessEffect122: ProcessEffect122(effect); break;
    case R::ProcessEffect80: ProcessEffect80(effect); break;
    case R::ProcessEffect72: ProcessEffect72(effect); break;
    case R::ProcessEffect942: ProcessEffect942(effect); break;
    case R::ProcessEffect93: ProcessEffect93(effect, firstArg); break;
    case R::ProcessEffect94: ProcessEffect94(effect, firstArg); break;
    case R::ProcessEffect89: return ProcessEffect89(effect);
    // An empty result means the routine does not belong here, which the caller must keep apart
    // from a false returned by one that ran.
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
