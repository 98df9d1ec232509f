// Single sprites and shapes an effect launches and sets up itself: the
// holy-water scoop, the chimney smoke, the great blast sphere, the festive
// sprite and the dark breath (effect ids 39, 44, 63, 165, 212 and 373), the
// portal rings, torch, poison hit, water column, stone curse, lock-on and
// party rings, rising particles and the four graces (34 to 1051); the
// screen blasts (32), lock-on squares (60), the stone curse of 128 and the
// chant of 87 with its five sounds.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "3dlib/matrix.h"
#include "3dlib/texture.h"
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
// "이팩트\torch_01", "이팩트\PoisonHit" and "이팩트\particle3".
constexpr const char* kTorchSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\torch_01";
constexpr const char* kPoisonHitSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\PoisonHit";
constexpr const char* kParticle3Sprite = "\xc0\xcc\xc6\xd1\xc6\xae\\particle3";
constexpr const char* kCurseDisc = "effect\\alpha_center.tga";
// The lock-on and party rings start over before their life of 9999 ends.
constexpr int32_t kRingRestartFrame = 9998;
// Must stay above kRingRestartFrame: the replacement ring is launched on frame 9998, while the old
// one still has a frame of life left, so no gap shows between them.
constexpr int32_t kRingLife = 9999;
// A marker rather than a strength. It lies just past the 0 to 10 that the colour formula in
// ProcessGroundRing can take, and it is tested there before the formula is used.
constexpr int32_t kLockOnFriendLevel = 11;

// The frame from which a primitive fades: after 1 - 1/divisor of its life.
void FadeFrom(CEffectPrim& prim, int32_t divisor) { prim.m_fadeOutFrame = prim.m_lifeFrames - prim.m_lifeFrames / divisor; }

// The textures of a primitive, one per sprite frame.
void SetPrimTextures(CEffectPrim& prim, std::initializer_list<const char*> names) {
    // The frame count, the allocated slots and the list length are kept equal here. The slots must
    // exist before the loop fills them. A null name, or no texture manager, still uses up its
    // index and stores a null texture, so later textures keep their places.
    prim.m_spriteFrameCount = static_cast<int32_t>(names.size());
    prim.AllocTextures(prim.m_spriteFrameCount);
    int32_t index = 0;
    for (const char* name : names)
        prim.SetTextureAt(index++, g_texMgr && name ? g_texMgr->GetTexture(name, false, false) : nullptr);
}

C3dMatrix UprightTurn() {
    C3dMatrix turn;
    turn.MakeXRotation(DegToRad(90));
    return turn;
}

}  // namespace

namespace tevroutines {

// The owner is followed on each call, since the frame test comes after it; the wave and the sprite
// belong to frame 0 alone. Without an owner the position stays as it was.
void ProcessEffect39(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_Aqua.wav");
    CEffectPrim* scoop = Launch(effect, 5);
    // A launch can give null, and each routine here tests for it before setting anything. The wave
    // has already sounded by then, so a failed launch loses only the picture.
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
    // Launch always passes zero coordinates, so the smoke calls LaunchEffectPrim itself to hand
    // over the target position. It then has to store m_lastPrim itself, as Launch would have done.
    effect.m_lastPrim = effect.LaunchEffectPrim(5, at.x, at.y, at.z);
    CEffectPrim* smoke = effect.m_lastPrim;
    if (!smoke) return;
    smoke->m_lifeFrames = effect.m_duration;
    smoke->m_rollSpeed = 0.75f;
    // The tilt about X is set first and the heading about Y appended to it. Rotations do not
    // commute, so swapping the two would change the direction the smoke drifts in.
    smoke->m_moveMatrix.MakeXRotation(DegToRad(RandomFrom(30, 75)));
    smoke->m_moveMatrix.AppendYRotation(DegToRad(RandomFrom(360, 0)));
    smoke->m_anchorOffset.y = -9.0f;
    smoke->m_moveSpeed = static_cast<float>(RandomFrom(3, 3)) / 10.0f;
    smoke->m_size = 1.5f;
    // The last third is the fade, in whole numbers: a life of 100 gives 100 - 33 = 67. The life
    // has to be set before this line.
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
    // The values come from outside the client: one that is not a number
    // takes the fallback too, so that no NaN size or delay is drawn.
    if (!(params[0] > 0.0f)) params[0] = 1.0f;
    if (params[1] < 1.0f) params[1] = 1.0f;
    // A delay that is not a number or too large to count still shows the
    // sprite's frames, one per update at least.
    const int32_t delay = effectprim::Whole(params[1]);
    sprite->m_primFrameDelay = delay >= 1 ? delay : 1;
    sprite->SetPrimSprite(kFestiveSprite);
    // One draw settles both the size and the first argument of UpdateMotionSpeed, so the two are
    // tied together. A draw of 4 gives size 0.01 and passes 2; a draw of 5 gives size 1 and also
    // passes 2.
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
    // Subtracted from the offset the launch left, where the other sprites overwrite it.
    breath->m_anchorOffset.y -= 20.0f;
    breath->m_size = 0.8f;
    breath->m_primFrameDelay = 1;
    breath->m_green = 0;
    breath->m_blue = 0;
    // A fixed frame, five before the end of the life of 65. It does not follow m_lifeFrames, so
    // change the two together.
    breath->m_fadeOutFrame = 60;
    breath->SetPrimSprite(kDarkBreathSprite);
    breath->ApplyToAllParts();
}

void ProcessEffect34(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_Teleportation.wav");
    CEffectPrim* ring = Launch(effect, 13);
    if (!ring) return;
    ring->m_lifeFrames = 60;
    ring->m_flags |= 1;
    ring->m_extentY = ring->m_extentX = 4.0f;
    ring->m_lengthSpeed = 5.0f;
    ring->m_lengthAccel = 0.25f;
    ring->m_angleSpeed = 2.0f;
    ring->m_fadeOutFrame = 0;
    ring->SetPrimTexture(kRingBlue);
}

// A new ring and its wave come on frames 0, 14, 28 and so on. Each ring lives 30 frames, so up to
// three overlap: on frame 28 those of frames 0 and 14 are still there.
void ProcessEffect35(CTevEffect& effect) {
    if (effect.m_frame % 14 != 0) return;
    PlayEffectWave(effect, "effect\\EF_ReadyPortal.wav");
    LaunchPortalRing(effect);
}

// Takes no account of the frame: the caller decides when a ring is due, and each call launches one
// more.
void LaunchPortalRing(CTevEffect& effect) {
    CEffectPrim* ring = Launch(effect, 12);
    if (!ring) return;
    ring->m_lifeFrames = 30;
    ring->m_anchorOffset.y = -1.0f;
    ring->m_extentX = 8.0f;
    ring->m_pitch = 90.0f;
    ring->m_moveMatrix = UprightTurn();
    ring->m_radiusSpeed = 1.0f;
    // Half the speed spread over the life, so the ring slows without stopping: 1 / 30 * -0.5 is
    // about -0.017 a frame, which leaves a speed near 0.5 at the end. Both the life and the speed
    // must be set before this line.
    ring->m_radiusAccel = ring->m_radiusSpeed / static_cast<float>(ring->m_lifeFrames) * -0.5f;
    FadeFrom(*ring, 2);
    ring->ApplyToAllParts();
    ring->SetPrimTexture(kRingBlue);
}

void ProcessEffect47(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* torch = Launch(effect, 5);
    if (!torch) return;
    torch->m_flags |= 0x200;
    torch->m_lifeFrames = effect.GetDuration();
    torch->m_anchorOffset.y = -10.0f;
    // This points into the effect itself, so the fallbacks below are written back to it and do not
    // only serve this sprite.
    float* params = effect.m_params;
    // The values come from outside the client: one that is not a number
    // takes the fallback too, so that no NaN size or delay is drawn.
    if (!(params[0] > 0.0f)) params[0] = 1.0f;
    // Written as a negated comparison because a NaN fails every comparison and so lands in the
    // fallback. A value of 0.5 becomes 1, and 3 stays 3.
    if (!(params[1] >= 1.0f)) params[1] = 1.0f;
    torch->m_size = params[0];
    // A delay too large to count still shows the frames.
    const int32_t delay = effectprim::Whole(params[1]);
    torch->m_primFrameDelay = delay >= 1 ? delay : 1;
    torch->SetPrimSprite(kTorchSprite);
    torch->ApplyToAllParts();
}

void ProcessEffect53(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    CEffectPrim* hit = Launch(effect, 5);
    if (!hit) return;
    hit->m_lifeFrames = effect.GetDuration();
    hit->m_size = 1.5f;
    hit->m_primFrameDelay = 2;
    hit->m_flags |= 0x200;
    hit->m_loop = 0;
    hit->SetPrimSprite(kPoisonHitSprite);
    hit->ApplyToAllParts();
}

void ProcessEffect116(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\wizard_waterball_chulung.wav");
    CEffectPrim* column = Launch(effect, 15);
    if (!column) return;
    // Set before the velocity, which spreads a rise of 25 units over this life. The column climbs
    // the same height whatever the duration: 50 frames give -0.5 a frame, 100 give -0.25.
    column->m_lifeFrames = effect.GetDuration();
    // Assigned, not or-ed, so any flags from the launch are dropped, while the render flags on the
    // next line keep theirs and gain 2.
    column->m_flags = 0x40 | 0x100;
    column->m_primRenderFlags |= 2;
    column->m_loop = 1;
    column->m_width = column->m_length = 3.5f;
    // A life of 0 rises by nothing rather than by a division by zero.
    column->m_velocity.y = column->m_lifeFrames > 0 ? -25.0f / static_cast<float>(column->m_lifeFrames) : 0.0f;
    column->m_anchorOffset.y = -5.0f;
    column->m_primFrameDelay = 5;
    SetPrimTextures(*column, {"effect\\water_out_a.bmp", "effect\\water_out_b.bmp", "effect\\water_out_c.bmp"});
}

void ProcessEffect121(CTevEffect& effect) {
    // Done before the frame test so that the anchor tracks the owner on screen on each call. With
    // no owner, view or renderer the last anchor stays.
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_StoneCurse.wav");
    CEffectPrim* disc = Launch(effect, 4);
    if (!disc) return;
    disc->m_lifeFrames = effect.GetDuration();
    disc->m_fadeOutFrame = 0;
    disc->m_anchorOffset.y = -20.0f;
    disc->m_segmentAngle = 10.0f;
    disc->m_extentX = 10.0f;
    disc->m_radiusSpeed = 7.0f;
    // A life of -40 (a duration given so by message) would divide by zero:
    // an infinite acceleration.
    const int32_t span = disc->m_lifeFrames + 40;
    // The speed runs out at half of the span. A life of 100 gives a span of 140 and -0.1 a frame,
    // so the disc widens until frame 70 and then draws in again.
    disc->m_radiusAccel = span != 0 ? disc->m_radiusSpeed / static_cast<float>(span) * -2.0f : 0.0f;
    disc->SetPrimTexture(kCurseDisc);
}

void ProcessEffect140(CTevEffect& effect) {
    if (effect.m_frame % 25 != 0) return;
    CEffectPrim* ring = Launch(effect, 13);
    if (!ring) return;
    ring->m_lifeFrames = 60;
    ring->m_angleSpeed = 1.5f;
    ring->m_angleAccel = 0.03f;
    ring->m_extentY = 10.5f;
    // The shrinking speed is used up after 0.12 / 0.003 = 40 frames, about 2.4 units smaller; over
    // the last 20 frames of the life the ring widens slightly.
    ring->m_extentXSpeed = ring->m_extentYSpeed = -0.12f;
    ring->m_extentXAccel = ring->m_extentYAccel = 0.003f;
    ring->m_extentX = 7.5f;
    ring->m_length = 7.5f;
    ring->m_alpha = 240.0f;
    FadeFrom(*ring, 2);
    if (effect.m_frame == 0) {
        // The first ring stays as long as the effect.
        ring->m_lifeFrames = effect.GetDuration();
        ring->m_extentXSpeed = ring->m_extentXAccel = ring->m_extentYSpeed = ring->m_extentYAccel = 0.0f;
        ring->m_angleSpeed = 1.5f;
        ring->m_extentY = 11.0f;
        ring->m_extentX = 7.5f;
        // The fade frame set above was worked out from a life of 60, so it must be taken again
        // after the life changes. A duration of 200 now fades from frame 180.
        FadeFrom(*ring, 10);
    }
    ring->SetPrimTexture("effect\\ring_yellow.tga");
}

void ProcessGroundRing(CTevEffect& effect) {
    FollowOwner(effect);
    // Comes before the test for frame 0, so the same call launches the next ring. The test is for
    // equality, so it relies on the frame counter reaching exactly this value.
    if (effect.m_frame == kRingRestartFrame) effect.m_frame = 0;
    if (effect.m_frame == 0) {
        if (CEffectPrim* ring = Launch(effect, 15)) {
            ring->m_lifeFrames = kRingLife;
            ring->m_angle = 0.0f;
            ring->m_roll = 90.0f;
            ring->m_width = ring->m_length = 4.0f;
            if (effect.m_effectId == 159) {
                // Red fading to white over the levels; green for a friend.
                ring->m_angleSpeed = 4.5f;
                const int32_t level = effect.m_level;
                const bool friendly = level == kLockOnFriendLevel;
                // Level 0 gives 250, 250, 250; level 4 gives 250, 150, 150; level 10 gives pure
                // red. The friend level would make the formula negative, -25, which is why it has
                // its own branch.
                ring->m_red = friendly ? 0 : 250;
                ring->m_green = friendly ? 250 : (10 - level) * 25;
                ring->m_blue = friendly ? 0 : (10 - level) * 25;
                ring->SetPrimTexture("effect\\LockOn128.tga");
            } else {
                ring->m_red = ring->m_green = 50;
                ring->m_blue = 253;
                ring->SetPrimTexture("effect\\party.tga");
            }
        }
    }
    // Must follow FollowOwner, which has just copied the owner's height. It runs on each call,
    // launch or not, and keeps the ring 2 units above the ground, since negative y is up.
    effect.m_pos.y = effectprim::GroundHeightAt(effect.m_pos.x, effect.m_pos.z) - 2.0f;
}

void ProcessEffect171(CTevEffect& effect) {
    if (effect.m_frame % 5 != 0) return;
    CEffectPrim* mote = Launch(effect, 5);
    if (!mote) return;
    mote->m_lifeFrames = 10;
    mote->m_moveMatrix = UprightTurn();
    mote->m_moveSpeed = static_cast<float>(RandomFrom(20, 20)) / 80.0f;
    // The mote loses half its speed over its life: 0.4 gives -0.02 a frame and ends near 0.2.
    mote->m_moveAccel = mote->m_moveSpeed / static_cast<float>(mote->m_lifeFrames) * -0.5f;
    mote->m_size = 0.8f;
    mote->m_rollSpeed = 3.0f;
    mote->m_alpha = 70.0f;
    mote->m_alphaSpeed = mote->m_alphaMax / 10.0f;
    FadeFrom(*mote, 5);
    mote->SetPrimSprite(kParticle3Sprite);
    mote->ApplyToAllParts();
}

void ProcessEffect1051(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    for (int32_t a = 0; a < 360; a += 90) {
        // Four primitives, told apart by the angle in values[6]: 0, 90, 180 and 270. One failed
        // launch skips only its own quarter. Each launch overwrites m_lastPrim, so the effect ends
        // up remembering the last one.
        CEffectPrim* grace = Launch(effect, 171);
        if (!grace) continue;
        grace->m_primRenderFlags = 5;
        grace->m_lifeFrames = effect.GetDuration();
        PrimImage& image = grace->m_images[0];
        image.active = 1;
        image.alpha = 0;
        image.counter = 0;
        // Clears the first eleven values, so it has to come before the angle and the -8 are stored
        // among them.
        std::fill(std::begin(image.values), std::begin(image.values) + 11, 0.0f);
        image.values[6] = static_cast<float>(a);
        image.values[7] = -8.0f;
        image.marks[0] = 1;
        image.reach = 8.0f;
        grace->m_spriteFrameCount = 1;
        grace->SetPrimTexture("effect\\lg_kings_grace.tga");
    }
}

}  // namespace tevroutines

namespace {

// "effect\폭발%d.TGA" (blast), frames 1 to 8.
constexpr const char* kBlastFrame = "effect\\\xc6\xf8\xb9\xdf%d.TGA";
constexpr int32_t kBlastFrames = 8;
constexpr int32_t kBlastCount = 15;
constexpr int32_t kStoneCurseLife = 9999;

}  // namespace

namespace tevroutines {

void ProcessEffect32(CTevEffect& effect) {
    UpdateScreenAnchor(effect);
    // After frames 0 to 14, fifteen blasts in all, only the anchor update above still runs.
    if (effect.m_frame >= kBlastCount) return;
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\EF_NapalmBeat.wav");
    // One blast a frame on the screen around the owner, a little above it.
    CEffectPrim* blast = Launch(effect, 0);
    if (!blast) return;
    blast->m_lifeFrames = 30;
    const int32_t d = RandomFrom(50, 10);
    const int32_t a = RandomFrom(360, 0);
    // A point at distance d and angle a, raised by 20. With d = 30, an angle of 0 gives (0, -50)
    // and an angle of 90 gives (30, -20).
    blast->m_anchorOffset.x = SinDeg(a) * static_cast<float>(d);
    blast->m_anchorOffset.y = -CosDeg(a) * static_cast<float>(d) - 20.0f;
    const auto s = static_cast<float>(RandomFrom(40, 20));
    blast->m_length = blast->m_width = s;
    // The blast starts invisible, reaches full alpha in ten frames and fades from frame 20 of its
    // 30.
    blast->m_alpha = 0.0f;
    blast->m_alphaSpeed = blast->m_alphaMax / 10.0f;
    FadeFrom(*blast, 3);
    blast->m_loop = 0;
    blast->m_primFrameDelay = 2;
    blast->m_spriteFrameCount = kBlastFrames;
    blast->AllocTextures(kBlastFrames);
    for (int32_t i = 0; i < kBlastFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kBlastFrame, i + 1);
        blast->SetTextureAt(i, g_texMgr ? g_texMgr->GetTexture(name, false, false) : nullptr);
    }
    blast->m_images[0].active = 0;
}

void ProcessEffect60(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        // Two lock-on squares a half turn apart, shrinking for 20 frames.
        for (const float angle : {0.0f, 45.0f}) {
            CEffectPrim* square = Launch(effect, 15);
            if (!square) continue;
            square->m_lifeFrames = effect.GetDuration();
            square->m_flags |= 0x800;
            square->m_angle = angle;
            square->m_angleSpeed = 4.5f;
            square->m_roll = 90.0f;
            square->m_width = square->m_length = 30.0f;
            // One unit a frame for 20 frames takes the square from 30 to 10. The zero speeds and
            // accelerations that take over at m_changeFrame then hold it there; without them it
            // would shrink on past nothing.
            square->m_widthSpeed = square->m_lengthSpeed = -1.0f;
            square->m_changeFrame = 20;
            square->m_nextWidthSpeed = square->m_nextLengthSpeed = 0.0f;
            square->m_nextWidthAccel = square->m_nextLengthAccel = 0.0f;
            square->m_colorStepDelay = 20;
            square->m_red = 250;
            square->m_green = 150;
            square->m_blue = 150;
            // Ten steps of 15 bring green and blue from 150 to exactly 0, while red stays at 250,
            // so the square turns from pale to pure red.
            square->m_greenStep = square->m_blueStep = -15;
            square->SetPrimTexture("effect\\LockOn128.tga");
        }
    }
    // Replaces the owner's height copied by FollowOwner, so this has to stay after it.
    effect.m_pos.y = effectprim::GroundHeightAt(effect.m_pos.x, effect.m_pos.z) - 2.0f;
}

void ProcessEffect128(CTevEffect& effect) {
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\black_overthrust.wav");
    UpdateScreenAnchor(effect);
    if (effect.m_frame != 0) return;
    // Stays until its owner goes.
    effect.SetDuration(kStoneCurseLife);
    PlayEffectWave(effect, "effect\\EF_StoneCurse.wav");
    CEffectPrim* disc = Launch(effect, 4);
    if (!disc) return;
    // The disc has a short life of its own; the effect, set to 9999 above, outlasts it and goes on
    // updating the anchor.
    disc->m_lifeFrames = 40;
    disc->m_anchorOffset.y = -20.0f;
    disc->m_segmentAngle = 10.0f;
    disc->m_extentX = 10.0f;
    disc->m_radiusSpeed = 7.0f;
    // With a life of 40 this is 7 / 80 * -2 = -0.175 a frame, so the widening stops just as the
    // disc ends. The divisor is a fixed 80 and needs no test for zero.
    disc->m_radiusAccel = disc->m_radiusSpeed / static_cast<float>(disc->m_lifeFrames + 40) * -2.0f;
    disc->m_fadeOutFrame = 0;
    disc->SetPrimTexture(kCurseDisc);
}

// Launches no primitive. Each listed frame plays the same wave once, and the animation is advanced
// on each call, whose result goes straight back to the caller.
bool ProcessEffect87(CTevEffect& effect) {
    for (const int32_t frame : {0, 20, 35, 60, 70})
        if (effect.m_frame == frame) PlayEffectWave(effect, "effect\\priest_lexdivina.wav");
    return effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
}

}  // namespace tevroutines
