// Aimed streaks, projectiles and summoned sprites. The streak bundles and
// punches aim by the direction to the effect's target; the summoned sprites
// stand on the ground around the owner.
#include "effect/classic/aimedstreaks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "effect/classic/ringbands.h"
#include "effect/classic/spritebursts.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "resource/attr.h"

namespace tevroutines {
namespace {

using effectprim::RandomFrom;

// The streak prim that the bundles below launch; LaunchStreakBundle fills in its image records.
constexpr int32_t kStreakPrim = 56;
constexpr int32_t kStreakRise = 100;
// The spread of the random value each streak gets in values[1], 0 to 199, so that the streaks of a
// bundle differ from one another.
constexpr int32_t kPathLength = 200;
constexpr StreakBundle kBlueBundle{5, 0.3f, 4, 20, 31, 30, 1.5f, 21};
constexpr StreakBundle kYellowBundle{513, 0.3f, 4, 20, 31, 0, 1.5f, 21};
constexpr StreakBundle kThrowBundle{513, 0.5f, 6, 40, 31, 10, 1.0f, 11};

// "이팩트\남_로켓트펀치" (effects folder): the rocket punch.
constexpr const char* kPunchStem = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb3\xb2_\xb7\xce\xc4\xcf\xc6\xae\xc6\xdd\xc4\xa1";
// The speed in LaunchPunch divides the distance by the same 20, so a change here needs the same
// change there to keep life and flight matched.
constexpr int32_t kPunchLife = 20;
// With launches on even frames this gives four punches, at frames 0, 2, 4 and 6.
constexpr int32_t kPunchLastFrame = 6;
constexpr uint32_t kEndsAtTarget = 0x100;
// Set on the first punch of a series and on the sprites of 901 and 851.
constexpr uint32_t kOwnLook = 0x200;
// The punch's action by the quarter it is seen from.
constexpr int32_t kPunchActions[4] = {0, 6, 4, 2};

void LaunchPunch(CTevEffect& effect, bool green) {
    const int32_t frame = effect.m_frame;
    CEffectPrim* punch = Launch(effect, 5);
    // A failed launch drops this one punch; the later frames still try theirs.
    if (!punch) return;
    if (green) punch->m_primRenderFlags = effectprim::kAdditiveFlags;
    punch->m_lifeFrames = kPunchLife;
    punch->m_flags = kEndsAtTarget | (frame == 0 ? kOwnLook : 0u);
    punch->m_anchorOffset = {0.0f, -15.0f, 0.0f};
    punch->TurnTo(effect.m_targetPos.x, effect.m_targetPos.z);
    // TurnTo has to run first, as it sets the m_dirAngle read here. The sign is turned and the
    // result brought back to 0 or above: 90 becomes -90, then 270.
    float heading = -punch->m_dirAngle;
    if (heading < 0.0f) heading += 360.0f;
    punch->m_angle = heading;
    // A target 60 away gives a speed of -3, the whole way spread over the 20 frames of life.
    punch->m_moveSpeed = -punch->GetDistance(effect.m_targetPos.x, effect.m_targetPos.z) / 20.0f;
    punch->HeadingY(heading);
    punch->m_size = 1.0f;
    punch->m_primFrameDelay = 1;
    if (green) {
        punch->m_red = 105;
        punch->m_green = 255;
        punch->m_blue = 105;
        punch->m_alpha = static_cast<float>(200 - 40 * frame);
    } else if (frame != 0) {
        // The later punches are fainter echoes at 60, 40 and 20 for frames 2, 4 and 6, while the
        // first keeps the alpha it was launched with.
        punch->m_alpha = static_cast<float>(80 - 10 * frame);
    }
    punch->SetPrimSprite(kPunchStem);
    // The table has four entries, so ViewQuarter has to give 0 to 3.
    punch->UpdateMotionSpeed(kPunchActions[ViewQuarter(effect)], 16, 1);
    // Comes last, once colour, alpha, sprite and action are set.
    punch->ApplyToAllParts();
}

constexpr int32_t kSummonPrim = 153;
constexpr int32_t kMelodyStreakPrim = 154;
constexpr int32_t kDriftingNotePrim = 155;
constexpr int32_t kBobbingNotePrim = 156;
constexpr int32_t kBubbleWavePrim = 146;
// Sizes the texture list and bounds the file names in ProcessEffect832, so it must match the
// number of W_bubble pictures used there.
constexpr int32_t kBubblePictures = 13;
constexpr int32_t kOutwardPrim = 167;
constexpr int32_t kWanderPrim = 152;
// One prim is launched on each of these frames, so this is also the number of prims.
constexpr int32_t kWanderFrames = 10;
// "이팩트\m_ef05" and "이팩트\m_ef03" (effects folder), "몬스터\mavka" (monsters folder).
constexpr const char* kOutwardFive = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef05";
constexpr const char* kOutwardThree = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef03";
constexpr const char* kWanderStem = "\xb8\xf3\xbd\xba\xc5\xcd\\mavka";

// A whole degree wrapped into 0..359.
int16_t Wrapped(int32_t degrees) {
    // The remainder keeps the sign of the dividend in C++: -30 stays -30 and needs the 360 added
    // to become 330, while 395 gives 35 at once.
    const int32_t a = degrees % 360;
    return static_cast<int16_t>(a < 0 ? a + 360 : a);
}

// The rings of the summoned monster sprites, by variant (0 and 1 alike).
// Names under "몬스터\" (monsters folder): 워그, violy, succubus, mineral,
// ktullanux, garm, miyabi_ningyo, garden_keeper, ifrit, ginseng_bullet,
// nepenthes2_bullet, imp and geographer.
constexpr SummonedSprites kSummons[] = {
    {0, 50, 0, {{5.0f, 45, 0.7f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\geographer", 4, 0, {0}, 1, 0, 0, 0},
    {1, 50, 0, {{5.0f, 45, 0.7f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\geographer", 4, 0, {0}, 1, 0, 1, 0},
    {2, 10, 36, {{40.0f, 0, 0.6f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\\xbf\xf6\xb1\xd7", 6, 3, {0}, 1, 8, 2, 0},
    {3, 10, 36, {{40.0f, 0, 1.0f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\violy", 6, 3, {0}, 1, 8, 3, 0},
    {4, 10, 36, {{40.0f, 0, 1.0f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\succubus", 6, 3, {56, 48, 40}, 3, 8, 4, 0},
    {5, 10, 36, {{40.0f, 0, 1.0f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\mineral", 6, 3, {0}, 1, 8, 4, 0},
    {6, 10, 36, {{40.0f, 0, 1.0f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\ktullanux", 6, 3, {0}, 1, 8, 6, 0},
    {7, 10, 36, {{40.0f, 0, 1.0f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\garm", 6, 3, {0}, 1, 8, 7, 0},
    {8, 10, 36, {{40.0f, 0, 1.0f, 0, 0.0f}}, 1, "\xb8\xf3\xbd\xba\xc5\xcd\\miyabi_ningyo", 6, 3, {48}, 1, 8, 8, 0},
    // Even frames on the inner ring, odd frames on the outer.
    {9, 20, 18, {{12.0f, 0, 0.85f, 0, 0.0f}, {24.0f, 0, 0.95f, 0, 0.0f}}, 2,
     "\xb8\xf3\xbd\xba\xc5\xcd\\garden_keeper", 4, 0, {16}, 1, 8, 9, 0},
    {10, 20, 18, {{6.0f, 0, 0.4f, 11, 0.03f}, {12.0f, 0, 0.5f, 11, 0.03f}}, 2,
     "\xb8\xf3\xbd\xba\xc5\xcd\\ifrit", 4, 0, {32}, 1, 8, 4, 0},
    {11, 20, 18, {{6.0f, 0, 0.4f, 11, 0.03f}, {12.0f, 0, 0.5f, 11, 0.03f}}, 2,
     "\xb8\xf3\xbd\xba\xc5\xcd\\ifrit", 4, 0, {32}, 1, 8, 6, 0},
    {12, 20, 18, {{6.0f, 0, 0.4f, 11, 0.03f}, {12.0f, 0, 0.5f, 11, 0.03f}}, 2,
     "\xb8\xf3\xbd\xba\xc5\xcd\\ifrit", 4, 0, {32}, 1, 8, 8, 0},
    {13, 30, 12, {{8.0f, 0, 0.9f, 0, 0.0f}, {15.0f, 0, 1.0f, 0, 0.0f}, {22.0f, 0, 1.1f, 0, 0.0f}}, 3,
     "\xb8\xf3\xbd\xba\xc5\xcd\\ginseng_bullet", 3, 0, {0}, 1, 8, 13, 0},
    {14, 30, 12, {{8.0f, 0, 0.5f, 0, 0.0f}, {14.0f, 0, 0.65f, 0, 0.0f}, {20.0f, 0, 0.8f, 0, 0.0f}}, 3,
     "\xb8\xf3\xbd\xba\xc5\xcd\\nepenthes2_bullet", 4, 0, {0}, 1, 0, 8, 0},
    {15, 20, 18, {{4.0f, 0, 1.5f, 11, 0.05f}, {10.0f, 0, 2.0f, 11, 0.05f}}, 2,
     "\xb8\xf3\xbd\xba\xc5\xcd\\imp", 4, 0, {0}, 1, 8, 8, 1},
};

// Looks the row up by its variant field and not by its place in the table, so rows may be
// reordered. An unknown variant gives null, which ProcessEffectGroup853 takes as nothing to
// launch.
const SummonedSprites* FindSummons(int32_t variant) {
    const auto it = std::find_if(std::begin(kSummons), std::end(kSummons),
                                 [variant](const SummonedSprites& row) { return row.variant == variant; });
    return it != std::end(kSummons) ? it : nullptr;
}

}  // namespace

// The heading in whole degrees on the ground plane from the effect to its target; height plays no
// part. The result follows m_pos, so callers run FollowOwner before asking for it.
int16_t AngleToTarget(const CTevEffect& effect) {
    int16_t angle = 0;
    VectorToAngle(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z, &angle);
    return angle;
}

// Shared by 893, 836 and 1409, which differ in texture and bundle. The effect keeps following its
// owner on each frame, but the streaks are launched and filled on frame 0 alone.
void LaunchStreakBundle(CTevEffect& effect, int32_t code, const char* texture, const StreakBundle& bundle) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* streaks = LaunchBandPrim(effect, kStreakPrim, texture);
    if (!streaks) return;
    streaks->m_primRenderFlags = bundle.renderFlags;
    // All records are reset before the loop, which writes only some fields of each; a code ending
    // in neither 0 nor 1 leaves values[0] as the reset made it.
    ClearImages(*streaks, CEffectPrim::kImageCount);
    // Taken once, so all streaks of the bundle share one direction.
    const int16_t tilt = AngleToTarget(effect);
    for (PrimImage& streak : streaks->m_images) {
        streak.reach = static_cast<float>(kStreakRise);
        streak.alpha = 0;
        streak.tilt = tilt;
        streak.values[1] = static_cast<float>(RandomFrom(kPathLength, 0));
        // A sideways distance of 15 to 25. The last digit of the code picks the side: 10 makes it
        // negative, 11 positive.
        const float shift = static_cast<float>(15 + RandomFrom(11, 0));
        if (code % 10 == 0) streak.values[0] = -shift;
        if (code % 10 == 1) streak.values[0] = shift;
        // The steps are tenths above the base: four steps add 0, 0.1, 0.2 or 0.3. The speed in
        // values[3] is drawn the same way.
        streak.scale = bundle.widthBase + 0.1f * static_cast<float>(RandomFrom(bundle.widthSteps, 0));
        streak.values[2] = static_cast<float>(RandomFrom(bundle.lengthSpread, bundle.lengthBase));
        // One of three consecutive codes starting at the bundle's codeBase, so bundles whose bases
        // lie at least three apart don't share codes.
        streak.marks[0] = static_cast<int8_t>(RandomFrom(3, bundle.codeBase));
        streak.values[3] = bundle.speedBase + 0.1f * static_cast<float>(RandomFrom(bundle.speedSteps, 0));
    }
}

void ProcessEffect893(CTevEffect& effect, int32_t code) {
    LaunchStreakBundle(effect, code, "effect\\line3.tga", kBlueBundle);
}

void ProcessEffect836(CTevEffect& effect, int32_t code, const char* texture) {
    LaunchStreakBundle(effect, code, texture, kThrowBundle);
}

void ProcessEffect1409(CTevEffect& effect, int32_t code) {
    LaunchStreakBundle(effect, code, "effect\\line3y.tga", kYellowBundle);
}

void ProcessEffect1568(CTevEffect& effect) {
    // The switch is read on each pass: a change between the two passes of
    // one frame shows in the second.
    const bool reduced = IsMinEffectMode();
    const char* pitch = reduced ? "effect\\mineffect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga"
                                : "effect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga";
    const char* red = reduced ? "effect\\mineffect\\new_crossimpact\\new_crossimpact_line\\line_red.tga"
                              : "effect\\new_crossimpact\\new_crossimpact_line\\line_red.tga";
    // Four bundles on frame 0, each texture once for either side, since codes 10 and 11 differ in
    // their last digit.
    for (const char* texture : {pitch, red})
        for (const int32_t code : {10, 11}) ProcessEffect836(effect, code, texture);
}

void ProcessEffect806(CTevEffect& effect, bool green) {
    FollowOwner(effect);
    // Lets frames 0, 2, 4 and 6 through. The check for negative frames is needed, as -2 is even
    // too.
    if (effect.m_frame < 0 || effect.m_frame > kPunchLastFrame || effect.m_frame % 2 != 0) return;
    LaunchPunch(effect, green);
}

void ProcessEffect891(CTevEffect& effect, bool pale) {
    struct Volley {
        int32_t first;
        float extraTurn;
        int32_t redGreen;
    };
    // Three volleys of four balls, each fading 200, 160, 120, 80.
    constexpr Volley kVolleys[] = {{0, 0.0f, 55}, {6, -5.0f, 30}, {12, 5.0f, 5}};
    // The same timing and turns as above, with red and green raised by 100, which makes the blue
    // paler.
    constexpr Volley kPaleVolleys[] = {{0, 0.0f, 155}, {6, -5.0f, 130}, {12, 5.0f, 105}};
    FollowOwner(effect);
    // Tied to the frame and not to a volley, so it is played once, one frame before the second
    // volley starts.
    if (effect.m_frame == 5) effectprim::PlayListenerWave("effect\\EF_FireBall.wav");
    for (const Volley& volley : pale ? kPaleVolleys : kVolleys) {
        // Frames since this volley began. The windows are 0 to 3, 6 to 9 and 12 to 15; they don't
        // overlap, so a frame launches at most one ball.
        const int32_t step = effect.m_frame - volley.first;
        if (step < 0 || step > 3) continue;
        LaunchFireball(effect, 1.0f, volley.extraTurn);
        // LaunchFireball returns nothing that is used here, so the ball is picked up from
        // m_lastPrim, which has to be read before another launch replaces it.
        CEffectPrim* ball = effect.m_lastPrim;
        if (!ball) return;
        ball->m_red = volley.redGreen;
        ball->m_green = volley.redGreen;
        ball->m_blue = 255;
        ball->m_alpha = static_cast<float>(200 - 40 * step);
        // The colour and alpha are changed after the launch, so they are applied to the parts
        // again.
        ball->ApplyToAllParts();
    }
}

// A single streak launched on frame 0 towards the target as it stands then. Only the first image
// record is used, and the variant travels to the prim in marks[0].
void ProcessEffect858(CTevEffect& effect, int32_t variant, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* streak = LaunchShapePrim(effect, kMelodyStreakPrim, texture, 1.0f, 1);
    if (!streak) return;
    streak->m_size = 1.0f;
    PrimImage& line = streak->m_images[0];
    line.reach = 100.0f;
    line.values[0] = 50.0f;
    line.scale = 5.0f;
    line.values[2] = 80.0f;
    line.tilt = AngleToTarget(effect);
    line.alpha = 0;
    line.marks[0] = static_cast<int8_t>(variant);
}

void ProcessEffect858Part2(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    // Three notes in all, ten frames apart; each draws its own size, reach and headings and aims
    // at the target's place of that frame.
    if (f != 0 && f != 10 && f != 20) return;
    CEffectPrim* note = LaunchShapePrim(effect, kDriftingNotePrim, texture, 0.0f, 1);
    if (!note) return;
    PrimImage& part = note->m_images[0];
    // Gives 0.8 to 1.0 in hundredths; the reach below gives 3.0 to 5.0 in tenths.
    part.scale = 0.8f + 0.01f * static_cast<float>(RandomFrom(21, 0));
    part.reach = 3.0f + 0.1f * static_cast<float>(RandomFrom(21, 0));
    const int32_t t = AngleToTarget(effect);
    part.tilt = static_cast<int16_t>(t);
    part.points[2] = {0.0f, -5.0f, 0.0f};
    part.points[0] = {0.0f, -5.0f, 0.0f};
    // Each of the two parts: its start, two headings near it, and two
    // pitches straight ahead.
    for (const int32_t first : {0, 5}) {
        part.values[first] = Wrapped(t);
        // The draw is 0 to 90, so the heading strays up to 45 degrees to either side. With t at
        // 350 and a draw of 90 the sum is 395, wrapped to 35.
        part.values[first + 1] = Wrapped(t + RandomFrom(91, 0) - 45);
        part.values[first + 2] = Wrapped(t + RandomFrom(91, 0) - 45);
        part.values[first + 3] = 180.0f;
        part.values[first + 4] = 180.0f;
    }
    part.values[12] = 0.0f;
    part.values[13] = 0.0f;
    part.marks[0] = static_cast<int8_t>(variant);
}

void ProcessEffect856(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* note = LaunchShapePrim(effect, kBobbingNotePrim, texture, 0.0f, 1);
    if (!note) return;
    PrimImage& bob = note->m_images[0];
    bob.reach = 6.0f;
    bob.values[8] = 0.0f;
    bob.alpha = 120;
    // The effect's place is copied into the record at launch; this routine doesn't renew it on
    // later frames.
    bob.points[0].x = effect.m_pos.x;
    bob.points[0].z = effect.m_pos.z;
    // Negative y points up here, so this is 6 above the effect, the same amount as the reach.
    bob.points[2].y = effect.m_pos.y - 6.0f;
    // A random whole degree from 0 to 359, so notes launched together don't start alike.
    bob.value = static_cast<int16_t>(RandomFrom(360, 0));
    bob.spin = 45;
    bob.marks[0] = 0;
    bob.marks[1] = static_cast<int8_t>(variant);
}

void ProcessEffect832(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Launched without a texture, because the thirteen pictures are set one by one below.
    CEffectPrim* bubbles = LaunchShapePrim(effect, kBubbleWavePrim, nullptr, 1.0f, CEffectPrim::kImageCount);
    if (!bubbles) return;
    // The waves cycle through all of the pictures as they drift.
    bubbles->m_spriteFrameCount = kBubblePictures;
    // Makes room for the pictures and so has to come before SetTextureAt.
    bubbles->AllocTextures(kBubblePictures);
    for (int32_t i = 0; i < kBubblePictures; ++i) {
        char name[32];
        // The files carry even numbers: i = 0 gives W_bubble02 and i = 12 gives W_bubble26. The
        // longest name is 21 characters, well within the buffer.
        std::snprintf(name, sizeof name, "effect\\W_bubble%02d.tga", 2 * (i + 1));
        bubbles->SetTextureAt(i, ShapeTexture(name));
    }
    // The sum can pass a full turn and is wrapped: a target at 200 gives 395, then 35.
    const int32_t heading = Wrapped(AngleToTarget(effect) + 195);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& wave = bubbles->m_images[k];
        // Each wave's counter starts 8 lower than the one before it: 0, -8, -16 and so on. Reach
        // and tilt fall along with it, so wave 2 has 2.8 and 60.
        wave.counter = -8 * k;
        wave.scale = 30.0f;
        wave.value = static_cast<int16_t>(heading);
        wave.spin = 315;
        wave.alpha = 0;
        wave.reach = 3.0f - 0.1f * static_cast<float>(k);
        wave.tilt = static_cast<int16_t>(70 - 5 * k);
        wave.points[0].y = 0.0f;
        wave.points[1].x = 0.0f;
        wave.points[1].z = 0.0f;
        wave.points[3].x = variant == 1 ? 7.0f : 0.0f;
    }
}

void ProcessEffect901(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    // Two launches on consecutive frames, each filling a whole prim of sprites.
    if (f != 0 && f != 1) return;
    CEffectPrim* sprites = Launch(effect, kOutwardPrim);
    if (!sprites) return;
    sprites->m_lifeFrames = effect.GetDuration();
    sprites->m_anchorOffset.y = 0.0f;
    sprites->m_primRenderFlags = effectprim::kAdditiveFlags;
    sprites->m_flags |= kOwnLook;
    sprites->m_loop = 0;
    sprites->m_primFrameDelay = 4;
    // The sprite and action files share one stem, so they have to exist as a pair. Variants other
    // than 20 use the second stem.
    const std::string stem(variant == 20 ? kOutwardFive : kOutwardThree);
    sprites->SetSprName((stem + ".spr").c_str());
    sprites->SetActName((stem + ".act").c_str());
    ClearImages(*sprites, CEffectPrim::kImageCount);
    // Variant 9 becomes code 0, 10 becomes 1, and the others, 20 among them, become 4.
    const int8_t code = static_cast<int8_t>(variant == 9 ? 0 : variant == 10 ? 1 : 4);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& one = sprites->m_images[k];
        // Sprites stand 45 degrees apart, and the second launch is turned by half a circle: k = 1
        // gives 45 on frame 0 and 225 on frame 1.
        const int32_t heading = 45 * k + 180 * f;
        one.value = static_cast<int16_t>(heading);
        one.values[0] = 0.3f;
        // Here the cosine goes to x and the sine to z, the other way round from
        // ProcessEffectGroup853. Heading 90 puts a sprite at (0, -5, 5).
        one.points[0] = {5.0f * CosDeg(heading), -5.0f, 5.0f * SinDeg(heading)};
        one.marks[0] = code;
    }
    sprites->ApplyToAllParts();
}

void ProcessEffect851(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    // One prim on each of frames 0 to 9. Each gets the full duration as its life, so they end one
    // after another in the order they came.
    if (effect.m_frame < 0 || effect.m_frame >= kWanderFrames) return;
    CEffectPrim* sprites = Launch(effect, kWanderPrim);
    if (!sprites) return;
    sprites->m_lifeFrames = effect.GetDuration();
    sprites->m_primRenderFlags = effectprim::kAdditiveFlags;
    sprites->m_size = 0.3f;
    sprites->m_alpha = 0.0f;
    ClearImages(*sprites, CEffectPrim::kImageCount);
    for (PrimImage& one : sprites->m_images) {
        one.reach = 2.0f;
        // Twelve separate random degrees for each sprite, so no two are likely to move alike.
        for (int32_t v = 0; v < 12; ++v) one.values[v] = static_cast<float>(RandomFrom(360, 0));
        one.marks[0] = static_cast<int8_t>(variant);
    }
    const std::string stem(kWanderStem);
    sprites->SetSprName((stem + ".spr").c_str());
    sprites->SetActName((stem + ".act").c_str());
    sprites->m_primFrameDelay = 8;
    sprites->m_flags |= kOwnLook;
    sprites->UpdateMotionSpeed(0, 16, 1);
    sprites->ApplyToAllParts();
}

// A view of the constant table, which lasts as long as the program, so the caller may keep it.
std::span<const SummonedSprites> SummonedSpriteRows() { return kSummons; }

// Launches one sprite a frame for as many frames as the variant's row says. With a turn per frame
// the sprites fill the circle evenly, as 10 frames of 36 degrees or 20 of 18; with a turn of 0
// each lands in a random direction.
void ProcessEffectGroup853(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const SummonedSprites* row = FindSummons(variant);
    const int32_t f = effect.m_frame;
    if (!row || f < 0 || f >= row->frames) return;
    CEffectPrim* sprite = Launch(effect, kSummonPrim);
    if (!sprite) return;
    // Later sprites live shorter, so all end on the same frame: with a duration of 100 the one
    // from frame 9 gets 91.
    sprite->m_lifeFrames = effect.GetDuration() - f;
    sprite->m_primRenderFlags = effectprim::kAdditiveFlags;
    // Only the first record is on: the sprite fades in and out by its age.
    ClearImages(*sprite, 1);
    sprite->m_images[0].counter = 0;
    sprite->m_alpha = 0.0f;
    // Rings take turns by frame: with three rings, frames 0, 3, 6 use the first. The lower bound
    // of 1 keeps the remainder from dividing by 0.
    const SummonRing& ring = row->rings[f % std::max<int32_t>(row->ringCount, 1)];
    const int32_t b = row->turnPerFrame != 0 ? row->turnPerFrame * f : RandomFrom(360, 0);
    // Variant 0 has a distance of 5 and a spread of 45, which puts its sprites 5 to 49 away.
    const float k = static_cast<float>(RandomFrom(ring.distanceSpread, 0)) + ring.distance;
    // The inner ring of variant 10 runs from 0.4 to 0.7, eleven sizes 0.03 apart.
    sprite->m_size = ring.size + ring.sizeStep * static_cast<float>(RandomFrom(ring.sizeSteps, 0));
    sprite->m_pos.x = effect.m_pos.x + k * SinDeg(b);
    sprite->m_pos.z = effect.m_pos.z + k * CosDeg(b);
    const CWorld* world = EffectWorld();
    // The ground height is read at the sprite's own x and z, so those must be set first; on a
    // slope each sprite then stands at its own height. Without a world or its height data the
    // effect's height serves.
    sprite->m_pos.y = world && world->m_attr ? world->m_attr->GetHeight(sprite->m_pos.x, sprite->m_pos.z)
                                             : effect.m_pos.y;
    sprite->m_images[0].marks[0] = row->code0;
    sprite->m_images[0].marks[2] = row->code2;
    sprite->m_images[1].marks[1] = static_cast<int8_t>(RandomFrom(3, 0));
    const std::string stem(row->stem);
    sprite->SetSprName((stem + ".spr").c_str());
    sprite->SetActName((stem + ".act").c_str());
    sprite->m_primFrameDelay = RandomFrom(row->frameDelaySpread, row->frameDelay);
    // Only a row with a choice of bases draws one.
    const int32_t choice = row->actionBaseCount > 1 ? RandomFrom(row->actionBaseCount, 0) : 0;
    // Entries past actionBaseCount are not drawn, so the count in a row has to match the bases
    // listed there.
    const int32_t base = row->actionBases[choice];
    // Picks an action within the chosen base's run: the succubus row takes 56, 48 or 40 and adds 0
    // to 7.
    sprite->UpdateMotionSpeed(RandomFrom(row->actionSpread, base), 16, 1);
    sprite->ApplyToAllParts();
}

// Maps a routine id to its function and returns true when it ran one. firstArg serves as code,
// variant or on/off switch depending on the routine, and text is passed on as the texture name;
// some functions take the two in the opposite order, so check the signature when adding a case.
std::optional<bool> RunAimedStreakRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                          const char* text) {
    switch (routine) {
    case EffectRoutine::ProcessEffect893:
        ProcessEffect893(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect836:
        ProcessEffect836(effect, firstArg, text);
        return true;
    case EffectRoutine::ProcessEffect1409:
        ProcessEffect1409(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect1568:
        ProcessEffect1568(effect);
        return true;
    case EffectRoutine::ProcessEffect806:
        ProcessEffect806(effect, firstArg != 0);
        return true;
    case EffectRoutine::ProcessEffect891:
        ProcessEffect891(effect, firstArg != 0);
        return true;
    // 935 and 913 are 806 and 891 in their second colours.
    case EffectRoutine::ProcessEffect935:
        ProcessEffect806(effect, true);
        return true;
    case EffectRoutine::ProcessEffect913:
        ProcessEffect891(effect, true);
        return true;
    case EffectRoutine::ProcessEffectGroup853:
        ProcessEffectGroup853(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect858:
        ProcessEffect858(effect, firstArg, text);
        return true;
    case EffectRoutine::ProcessEffect858Part2:
        ProcessEffect858Part2(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect856:
        ProcessEffect856(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect832:
        ProcessEffect832(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect901:
        ProcessEffect901(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect851:
        ProcessEffect851(effect, firstArg);
        return true;
    default:
        // An empty result, not false, tells the caller that the routine doesn't belong to this
        // group.
        return std::nullopt;
    }
}

}  // namespace tevroutines
