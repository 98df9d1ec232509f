// The rings, walls and auras on the owner: ground rings, columns of light
// with rising motes, blessing and heal auras, feathers and green rings,
// square walls of light, a blast of rings and the plain rising panels
// (effect ids 6, 7, 9, 13, 14, 42, 73, 114, 115, 119, 137, 138 and 170);
// the blast of 17, the portal of 36, the aimed ring of 81, the fading
// column several rows launch, the bursts in quarter circles and the
// waterfalls.
#include <algorithm>
#include <iterator>
#include <utility>

#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

constexpr const char* kRingYellow = "effect\\ring_yellow.tga";
constexpr const char* kHealWave = "_heal_effect.wav";
// "이팩트\particle6" and "이팩트\축복" (effects folder, blessing).
constexpr const char* kParticle6 = "\xc0\xcc\xc6\xd1\xc6\xae\\particle6";
constexpr const char* kBlessingSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc3\xe0\xba\xb9";
// Used as a real duration in frames for walls 137 and 114, not as a flag. Both the strips' life
// and their fade frame count from it, so a new value has to be carried into the literal fade frame
// in ProcessWalls.
constexpr int32_t kEndlessWall = 9999;
// The last frame count for ProcessEffect170: its second blast starts at frame 20 and lives 20
// frames, so the rings are long over by then and the rest of the time belongs to the str
// animation.
constexpr int32_t kBlastEnd = 300;

// The frame at which the last 1/n of a life begins. The division is whole-number, so the fade is
// rounded down: a life of 55 with n = 3 gives 55 - 18 = 37. A life of 0 gives 0, and n must not be
// 0.
int32_t FadeAt(int32_t life, int32_t n) { return life - life / n; }

// The blue ring colour with the alpha rising to `ceiling` over 30 frames.
void BlueRing(CEffectPrim& prim, float ceiling) {
    // Sets colour and alpha together and overwrites what the prim had, so the fade-out frame is
    // left for the caller to choose. With a ceiling of 64 the alpha climbs by about 2.13 a frame.
    prim.m_red = 32;
    prim.m_green = 176;
    prim.m_blue = 232;
    prim.m_alpha = 0.0f;
    prim.m_alphaMax = ceiling;
    prim.m_alphaSpeed = ceiling / 30.0f;
}

// One row per wall effect. A wall is two pairs of facing strips, and index 0 or 1 picks the pair:
// near goes with width[0], far with width[1].
struct WallLook {
    int32_t effectId;
    float near, far;  // d of the first and the second strip of each pair
    float width[2];
    float length;
    const char* texture;
};
// In each row the width of one pair equals the distance of the other: row 13 stands its first pair
// 2.6 out with width 3.0 and its second pair 3.0 out with width 2.6. Change the two together, or
// the sides no longer match at the corners.
constexpr WallLook kWalls[] = {
    {137, 2.5f, 2.5f, {2.5f, 2.5f}, 15.0f, "effect\\magic_green.tga"},
    {114, 5.0f, 5.0f, {5.0f, 5.0f}, 15.0f, "effect\\magic_violet.tga"},
    {13, 2.6f, 3.0f, {3.0f, 2.6f}, 40.0f, tevroutines::kRingBlue},
};
constexpr int32_t kGlassWall = 13;
constexpr int32_t kGreenWall = 137;

}  // namespace

namespace tevroutines {

// Launches one mote at a random place on a circle of radius 3 around the effect. The life divides
// the rise speed, so it must not be 0; ProcessEffect7 passes 50 and ProcessEffect14 passes 30.
void LaunchRisingMote(CTevEffect& effect, int32_t life, const char* sprite) {
    CEffectPrim* mote = Launch(effect, 7);
    if (!mote) return;
    mote->m_radius = 3.0f;
    mote->m_lifeFrames = life;
    mote->m_angle = static_cast<float>(RandomFrom(360, 0));
    mote->m_riseSpeed = -1.2f;
    // Dividing by a negative number turns the sign against the rise. Acceleration times life is
    // 0.8 for any life, so the speed of -1.2 eases to about -0.4: with a life of 50 the step is
    // 0.016 a frame.
    mote->m_riseAccel = mote->m_riseSpeed / static_cast<float>(life) / -1.5f;
    mote->HeadingY(mote->m_angle);
    // Needs the heading set just before: the offset is taken along it, which is what puts the mote
    // on the circle at its drawn angle.
    mote->m_anchorOffset = mote->Forward(mote->m_radius);
    mote->m_size = 0.55f;
    mote->m_fadeOutFrame = FadeAt(life, 3);
    mote->SetPrimSprite(sprite);
    mote->ApplyToAllParts();
}

// Launches two rings at once that live 55 frames and turn against each other, at -10 and +10
// degrees. Each is checked on its own, so one still appears when the other could not be launched.
void ProcessEffect6(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    if (CEffectPrim* ring = Launch(effect, 13)) {
        ring->m_lifeFrames = 55;
        ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
        ring->m_moveAccel = -0.00007f;
        ring->m_angleSpeed = -10.0f;
        ring->m_extentY = 6.0f;
        ring->m_extentYSpeed = 0.08f;
        ring->m_extentX = 5.0f;
        ring->m_length = 6.5f;
        // Over 55 frames the length shrinks from 6.5 to about 1.0. A longer life would need a
        // slower shrink, since the length would reach zero at frame 65.
        ring->m_lengthSpeed = -0.1f;
        ring->m_alpha = 5.0f;
        ring->m_alphaMax = 245.0f;
        // From 5 to 245 in steps of 10 takes 24 frames, well before the fade begins at frame 44.
        ring->m_alphaSpeed = 10.0f;
        ring->m_fadeOutFrame = FadeAt(55, 5);
        ring->SetPrimTexture(kRingBlue);
    }
    if (CEffectPrim* ring = Launch(effect, 13)) {
        ring->m_lifeFrames = 55;
        ring->m_segmentAngle = 45.0f;
        ring->m_angleSpeed = 10.0f;
        ring->m_extentY = ring->m_extentX = 4.5f;
        ring->m_lengthSpeed = 2.5f;
        // Twice the speed spread over the life brings the growth to a stop halfway, near frame 27,
        // and then reverses it, so the ring rises and sinks back to about its starting length.
        ring->m_lengthAccel = ring->m_lengthSpeed / 55.0f * -2.0f;
        ring->m_alpha = 160.0f;
        ring->m_fadeOutFrame = FadeAt(55, 3);
        ring->SetPrimTexture(kRingBlue);
    }
}

// Keeps to the owner on each step, launches the column and the sound once, and adds motes while it
// runs. The motes are the part that minimum effect mode drops; column and sound stay.
void ProcessEffect7(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        // Replaces whatever duration the effect was given, so that the effect lasts as long as the
        // column's life of 100.
        effect.m_duration = 100;
        if (CEffectPrim* column = Launch(effect, 13)) {
            column->m_lifeFrames = 100;
            column->m_extentY = column->m_extentX = 4.5f;
            column->m_length = 35.0f;
            column->m_alpha = 0.0f;
            column->m_alphaMax = 90.0f;
            column->m_alphaSpeed = column->m_alphaMax / 30.0f;
            column->m_fadeOutFrame = 100 - 20;
            column->SetPrimTexture(kAlphaDown);
        }
        PlayEffectWave(effect, kHealWave);
    }
    // The first mote comes on frame 0 and the next ones on 9, 18, 27 and so on.
    if (!IsMinEffectMode() && effect.m_frame % 9 == 0) LaunchRisingMote(effect, 50, kParticle1);
}

void ProcessEffect14(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        effect.m_duration = 100;
        const struct {
            // From the inner column to the outer one, width, height and brightness all grow. A
            // column that fails to launch is skipped and the others still appear.
            float extent, length, ceiling;
        } columns[] = {{2.5f, 15.0f, 16.0f}, {3.5f, 25.0f, 32.0f}, {4.5f, 35.0f, 64.0f}};
        for (const auto& look : columns) {
            CEffectPrim* column = Launch(effect, 13);
            if (!column) continue;
            column->m_lifeFrames = 100;
            column->m_angleSpeed = 5.0f;
            column->m_fadeOutFrame = 100 - 20;
            column->SetPrimTexture(kAlphaDown);
            column->m_extentX = column->m_extentY = look.extent;
            column->m_length = look.length;
            BlueRing(*column, look.ceiling);
        }
        PlayEffectWave(effect, kHealWave);
    }
    if (effect.m_frame % 2 == 0) LaunchRisingMote(effect, 30, kParticle2);
}

// The ring and the column are made once on frame 0 and last for the effect's duration; beams are
// then added for as long as the effect steps. The frame 0 block does not return, so the first beam
// comes on that same frame.
void ProcessEffect9(CTevEffect& effect) {
    if (effect.m_frame == 0) {
        if (CEffectPrim* ring = Launch(effect, 12)) {
            ring->m_lifeFrames = effect.GetDuration();
            ring->m_segmentAngle = 22.5f;
            ring->m_size = 7.0f;
            ring->m_pitch = 90.0f;
            ring->m_moveMatrix.MakeXRotation(DegToRad(90));
            ring->m_alpha = 128.0f;
            ring->m_fadeOutFrame = FadeAt(ring->m_lifeFrames, 3);
            ring->ApplyToAllParts();
            ring->SetPrimTexture(kRingYellow);
        }
        if (CEffectPrim* column = Launch(effect, 13)) {
            column->m_lifeFrames = effect.GetDuration();
            column->m_extentY = column->m_extentX = 6.0f;
            column->m_lengthSpeed = 2.0f;
            // A life of 0 (a duration of 0 given by message) would make the
            // acceleration infinite, and the column's length with it.
            if (column->m_lifeFrames != 0)
                column->m_lengthAccel = column->m_lengthSpeed / static_cast<float>(column->m_lifeFrames) / -1.5f;
            // The column would often outgrow this limit. With a life of 60 its speed falls from
            // 2.0 to about 0.67, which adds up to some 80 units, so the length is held at 50 for
            // the later part.
            column->m_lengthMax = 50.0f;
            column->m_alpha = 128.0f;
            column->m_fadeOutFrame = FadeAt(column->m_lifeFrames, 3);
            column->SetPrimTexture(kAlphaDown);
        }
    }
    // A beam on frames 0, 5, 10 and so on, or a third as many, on 0, 15, 30, in minimum effect
    // mode.
    if (effect.m_frame % (IsMinEffectMode() ? 15 : 5) != 0) return;
    CEffectPrim* beam = Launch(effect, 16);
    if (!beam) return;
    beam->m_lifeFrames = 50;
    beam->HeadingY(static_cast<float>(RandomFrom(360, 0)));
    beam->m_anchorOffset = beam->Forward(static_cast<float>(RandomFrom(5, 2)));
    // Has to come after the offset is taken. The random heading serves to place the beam; this
    // call then replaces the move matrix, so that the movement no longer follows that heading.
    // Done earlier, it would lose the random placement.
    beam->m_moveMatrix.MakeXRotation(DegToRad(90));
    beam->m_moveSpeed = 2.0f;
    beam->m_width = 7.0f;
    beam->m_length = 0.25f;
    beam->SetPrimTexture(kAlphaDown);
    beam->m_images[0].active = 0;
}

void ProcessEffect73(CTevEffect& effect) {
    if (effect.m_frame == 0 || effect.m_frame == 5) {
        const int32_t f = effect.m_frame;
        if (CEffectPrim* ring = Launch(effect, 13)) {
            // The later ring lives shorter by its delay, so both end together: 0 + 20 and 5 + 15
            // both give frame 20. The second also starts 100 degrees further round, with an alpha
            // of 205 instead of 240.
            ring->m_lifeFrames = 20 - f;
            ring->m_angle = static_cast<float>(FacingAngle(effect) + 20 * f);
            ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
            ring->m_extentY = 8.0f;
            ring->m_extentYSpeed = 0.5f;
            ring->m_extentYAccel = -0.03f;
            ring->m_extentX = 3.0f;
            ring->m_extentXSpeed = 0.5f;
            ring->m_extentXAccel = -0.03f;
            ring->m_length = 3.5f;
            ring->m_alpha = static_cast<float>(240 - 7 * f);
            ring->m_fadeOutFrame = FadeAt(ring->m_lifeFrames, 2);
            ring->SetPrimTexture(kRingBlue);
        }
    }
    if (effect.m_frame != 0) return;
    CEffectPrim* ring = Launch(effect, 12);
    if (!ring) return;
    ring->m_lifeFrames = 50;
    ring->m_primRenderFlags |= 0x200;
    ring->m_pitch = 90.0f;
    ring->m_radius = 8.0f;
    ring->m_radiusSpeed = 0.7f;
    // Slows the spread to a stop after 30 frames if left alone; by the change frame at 20 the
    // speed has dropped from 0.7 to about 0.23.
    ring->m_radiusAccel = -ring->m_radiusSpeed / 30.0f;
    ring->m_extentX = 5.0f;
    ring->m_changeFrame = 20;
    ring->m_nextMoveAccel = 0.0f;
    ring->m_nextMoveSpeed = 0.08f;
    ring->m_alpha = 45.0f;
    ring->m_fadeOutFrame = 35;
    ring->ApplyToAllParts();
    ring->SetPrimTexture(kRingYellow);
}

// Builds the aura in three layers: a ground ring on frame 0, four glows on the owner, and small
// motes that go on coming. The owner's position is taken first, so that prims launched in this
// step start from where the owner is now.
void ProcessEffect42(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, "effect\\EF_Blessing.wav");
        if (CEffectPrim* ring = Launch(effect, 12)) {
            ring->m_lifeFrames = effect.GetDuration();
            ring->m_flags |= 1;
            ring->m_primRenderFlags |= 0x200;
            ring->m_radius = 10.0f;
            ring->m_pitch = 90.0f;
            BlueRing(*ring, 100.0f);
            // Mirrors the 30 frames BlueRing takes to reach its ceiling. A duration of at least 60
            // is needed for the ring to show its full alpha of 100 before it fades.
            ring->m_fadeOutFrame = ring->m_lifeFrames - 30;
            ring->ApplyToAllParts();
            ring->SetPrimTexture(kAlphaDown);
        }
    }
    // Runs on frames 0, 3, 6 and 9, with alphas of 200, 182, 164 and 146. The glows overlap with
    // their animations three frames apart, each fainter than the one before.
    if (effect.m_frame <= 9 && effect.m_frame % 3 == 0) {
        if (CEffectPrim* glow = Launch(effect, 5)) {
            glow->m_lifeFrames = effect.GetDuration();
            glow->m_primFrameDelay = 2;
            glow->m_alpha = static_cast<float>(200 - 6 * effect.m_frame);
            glow->m_anchorOffset = {0.0f, -25.0f, 0.0f};
            glow->SetPrimSprite(kBlessingSprite);
            glow->ApplyToAllParts();
        }
    }
    if (effect.m_frame % 4 != 0) return;
    CEffectPrim* mote = Launch(effect, 5);
    if (!mote) return;
    mote->m_lifeFrames = 80;
    mote->m_flags |= 0x80;
    mote->HeadingY(static_cast<float>(RandomFrom(360, 0)));
    const auto e = static_cast<float>(RandomFrom(7, 2));
    mote->m_anchorOffset = mote->m_moveMatrix.TransformPoint({0.0f, -25.0f, e});
    // Replaces the random heading, which was needed for the offset in the line before; the mote
    // then moves by this rotation instead of outwards.
    mote->m_moveMatrix.MakeXRotation(DegToRad(-90));
    mote->m_moveSpeed = static_cast<float>(RandomFrom(20, 20)) / 100.0f;
    // Takes half of the drawn speed away over the 80 frames, so fast and slow motes slow down in
    // the same proportion.
    mote->m_moveAccel = mote->m_moveSpeed / 80.0f * -0.5f;
    mote->m_alpha = 0.0f;
    mote->m_size = 0.5f;
    mote->m_fadeOutFrame = FadeAt(80, 5);
    // Uses the ceiling the prim came with, as nothing here sets one. Full alpha is reached in 10
    // frames.
    mote->m_alphaSpeed = mote->m_alphaMax / 10.0f;
    mote->SetPrimSprite(kParticle6);
    mote->ApplyToAllParts();
}

// Ten feathers on frame 0, then one ring per effect level from frame 36 on, with the two sounds on
// their own frames. Without an owner the facing is taken as 0 degrees.
void ProcessEffect115(CTevEffect& effect) {
    if (effect.m_frame == 5) PlayEffectWave(effect, "effect\\hunter_blitzbeat_1st.wav");
    if (effect.m_frame == 30) PlayEffectWave(effect, "effect\\hunter_blitzbeat.wav");
    FollowOwner(effect);
    const float facing = effect.m_owner ? effect.m_owner->m_dirAngle : 0.0f;
    // One ring count for every blitz: a blitz that starts begins it again,
    // and blitzes running together launch their rings from it.
    static int32_t sharedRings = 0;
    if (effect.m_frame == 0) {
        sharedRings = 0;
        for (int i = 0; i < 10; ++i) {
            CEffectPrim* feather = Launch(effect, 16);
            if (!feather) continue;
            feather->m_lifeFrames = 20;
            feather->m_primRenderFlags |= 0x200;
            feather->m_angle = facing;
            feather->HeadingY(feather->m_angle);
            // The point 15 units ahead along the owner's facing. The heading has to be set first,
            // and the offset is then shifted by this amount, so the feathers start in front and
            // the negative move speed draws them back.
            feather->m_velocity = feather->m_moveMatrix.TransformPoint({0.0f, 0.0f, 15.0f});
            feather->m_offset = effectprim::Plus(feather->m_offset, feather->m_velocity);
            const int32_t c = RandomFrom(360, 0);
            // Spreads the feathers on a circle of radius 3.5 at a height of -7. A draw of 90 gives
            // (3.5, -7, 0).
            feather->m_anchorOffset = {SinDeg(c) * 3.5f, -7.0f, -CosDeg(c) * 3.5f};
            feather->m_moveSpeed = -1.2f;
            feather->m_moveAccel = -0.1f;
            feather->m_width = static_cast<float>(RandomFrom(40, 20)) / 10.0f;
            feather->m_length = 0.2f;
            feather->m_widthSpeed = 0.1f;
            feather->m_widthAccel = -0.01f;
            feather->m_alpha = 0.0f;
            feather->m_alphaMax = 250.0f;
            feather->m_changeFrame = 10;
            feather->m_nextMoveSpeed = -0.3f;
            feather->m_nextMoveAccel = 0.001f;
            // Half the ceiling per frame, so a feather is fully visible after two frames, matching
            // the two frames left after the fade begins at 18.
            feather->m_alphaSpeed = feather->m_alphaMax * 0.5f;
            feather->m_fadeOutFrame = 20 - 2;
            feather->SetPrimTexture("effect\\ac_center2.tga");
            feather->m_images[0].active = 0;
        }
    }
    // The first ring comes on frame 36, then one each third frame until the count reaches the
    // level: level 5 gives frames 36, 39, 42, 45 and 48 if this blitz has the count to itself. A
    // level of 0 gives none.
    if (effect.m_frame <= 35 || effect.m_frame % 3 != 0 || sharedRings >= effect.m_level) return;
    CEffectPrim* ring = Launch(effect, 13);
    if (!ring) return;
    ring->m_lifeFrames = 12;
    ring->m_angle = static_cast<float>(effectprim::Whole(facing));
    ring->m_pitch = -90.0f;
    ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
    ring->m_velocity = ring->m_moveMatrix.TransformPoint({0.0f, -2.0f, 1.0f});
    ring->m_offset = effectprim::Plus(ring->m_offset, ring->m_velocity);
    // Whole-number division makes the places coarse steps rather than a smooth spread. A draw of 7
    // gives x = 7 / 5 = 1, and a draw of 7 for y gives 7 / 2 - 12 = -9.
    const int32_t x = RandomFrom(10, 1) / 5;
    const int32_t y = RandomFrom(20, 1) / 2 - 12;
    ring->m_anchorOffset = {static_cast<float>(x), static_cast<float>(y), 0.0f};
    ring->m_moveSpeed = 0.4f;
    ring->Brake();
    ring->m_extentY = 1.5f;
    ring->m_extentX = 0.5f;
    ring->m_length = 3.5f;
    ring->m_fadeOutFrame = FadeAt(12, 2);
    ring->SetPrimTexture("effect\\magic_green.tga");
    // Counted after the launch has succeeded, so a ring that could not be made is tried again
    // three frames later instead of being lost.
    ++sharedRings;
}

// Builds the four strips once, squared to the owner's facing. The result matters for the glass
// wall, whose end it reports; the other walls and an id that is not in the table give true.
bool ProcessWalls(CTevEffect& effect, int32_t effectId) {
    const WallLook* look = nullptr;
    for (const WallLook& row : kWalls)
        if (row.effectId == effectId) look = &row;
    if (!look) return true;
    const bool glass = effectId == kGlassWall;
    if (effect.m_frame == 0) {
        // Must come before the strips are made, since each reads its life from the effect's
        // duration.
        if (!glass) effect.m_duration = kEndlessWall;
        if (glass) PlayEffectWave(effect, "effect\\EF_GlassWall.wav");
        // The same angle turns the offsets and the strips themselves, which keeps the walls square
        // to the owner. With a facing of 30, the first pair stands at angle 120 and the second at
        // 30.
        const int32_t a = FacingAngle(effect);
        const C3dMatrix turn = effectprim::RotationY(static_cast<float>(a));
        for (const float n : {1.0f, -1.0f}) {
            for (int32_t strip = 0; strip < 2; ++strip) {
                CEffectPrim* wall = Launch(effect, 15);
                if (!wall) continue;
                const float d = strip == 0 ? look->near : look->far;
                wall->m_lifeFrames = effect.GetDuration();
                wall->m_flags = 0x28;
                wall->m_flipPeriod = 50;
                wall->m_anchorOffset = turn.TransformPoint(strip == 0 ? C3dVector{0.0f, 0.0f, n * d}
                                                                      : C3dVector{n * d, 0.0f, 0.0f});
                wall->m_angle = static_cast<float>(strip == 0 ? a + 90 : a);
                wall->m_width = look->width[strip];
                wall->m_length = look->length;
                wall->m_lengthSpeed = 0.25f;
                if (effectId == kGreenWall) {
                    wall->m_alpha = 180.0f;
                    // Equal to kEndlessWall - 35, the same point the violet wall works out from
                    // its life. It is a literal and does not follow the constant.
                    wall->m_fadeOutFrame = 9964;
                } else {
                    wall->m_alpha = 0.0f;
                    wall->m_alphaMax = 180.0f;
                    wall->m_alphaSpeed = 30.0f;
                    // The glass wall rises to 180 in 6 frames at 30 a frame and has the same 6
                    // frames to fade; the violet wall is given 35.
                    wall->m_fadeOutFrame = wall->m_lifeFrames - (glass ? 6 : 35);
                }
                wall->SetPrimTexture(look->texture);
            }
        }
    }
    if (!glass) return true;
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    // False on the one frame that equals the duration. The animation has already been advanced on
    // that frame, unlike in ProcessEffect170, which tests for its end first.
    return effect.m_frame != effect.GetDuration();
}

// Sets off the same blast twice, on frames 7 and 20, as a flat ring and a sphere that spread
// together while the str animation runs underneath. Returns false from kBlastEnd on.
bool ProcessEffect170(CTevEffect& effect) {
    if (effect.m_frame == 7 || effect.m_frame == 20) {
        PlayEffectWave(effect, "effect\\EF_MagnumBreak.wav");
        if (CEffectPrim* ring = Launch(effect, 12)) {
            ring->m_lifeFrames = 20;
            ring->m_primRenderFlags |= 0x200;
            ring->m_alphaMax = 180.0f;
            ring->m_pitch = 90.0f;
            ring->m_radiusSpeed = 1.75f;
            ring->m_radiusAccel = ring->m_radiusSpeed / 20.0f * -0.5f;
            ring->m_extentX = 5.0f;
            ring->m_alpha = 0.0f;
            ring->m_alphaSpeed = ring->m_alphaMax / 15.0f;
            // Frame 5 falls before the alpha has finished rising: at 12 a frame the ring is near
            // 60 of its 180 by then, so the blast stays a brief flash.
            ring->m_fadeOutFrame = 20 - 15;
            ring->ApplyToAllParts();
            ring->SetPrimTexture(kRingYellow);
        }
        if (CEffectPrim* sphere = Launch(effect, 14)) {
            sphere->m_lifeFrames = 20;
            sphere->m_radiusSpeed = 1.35f;
            sphere->m_radiusAccel = sphere->m_radiusSpeed / 20.0f * -0.5f;
            sphere->m_angleSpeed = 3.0f;
            sphere->m_alpha = 0.0f;
            sphere->m_alphaMax = 240.0f;
            sphere->m_alphaSpeed = sphere->m_alphaMax / 7.0f;
            sphere->m_fadeOutFrame = 20 - 15;
            sphere->SetPrimTexture(kBigBlast);
        }
    }
    if (effect.m_frame >= kBlastEnd) return false;
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    return true;
}

void ProcessEffect138(CTevEffect& effect, int32_t variant) {
    if (effect.m_frame != 0) return;
    for (int32_t i = 0; i < 3; ++i) {
        CEffectPrim* ring = Launch(effect, 13);
        if (!ring) continue;
        ring->m_lifeFrames = effect.GetDuration();
        ring->m_angleSpeed = -3.0f;
        ring->m_extentY = static_cast<float>(i + 4);
        ring->m_extentX = static_cast<float>(i) + 2.5f;
        // The wider the ring, the lower it is: the three lengths are 27.5, 15.5 and 7.5, while the
        // extents grow by 1 each time. Together they step down like a cone.
        ring->m_length = static_cast<float>((4 - i) * (6 - 2 * i)) + 3.5f;
        ring->m_rollSpeed = -0.5f;
        ring->m_alpha = 240.0f;
        ring->SetPrimTexture(variant == 1 ? "effect\\ring_white.tga" : "effect\\magic_red.tga");
    }
}

// The variant picks the sound, the timing and the colour independently. Variant 6, for example, is
// quick and dark but silent, and 3 is quick with neither sound nor colour of its own. The sound is
// played even if the panel cannot be launched.
void ProcessEffect119(CTevEffect& effect, int32_t variant) {
    if (effect.m_frame != 0) return;
    switch (variant) {
    case 0: PlayEffectWave(effect, "effect\\hunter_detecting.wav"); break;
    case 2: PlayEffectWave(effect, "effect\\priest_benedictio.wav"); break;
    case 4: PlayEffectWave(effect, "effect\\cru_grand cross.wav"); break;
    case 5: PlayEffectWave(effect, "effect\\ANALYZE.wav"); break;
    default: break;
    }
    CEffectPrim* panel = Launch(effect, 15);
    if (!panel) return;
    panel->m_lifeFrames = 57;
    panel->m_widthSpeed = panel->m_lengthSpeed = 1.5f;
    panel->m_widthAccel = panel->m_widthSpeed / 14.0f;
    panel->m_lengthAccel = panel->m_lengthSpeed / 14.0f;
    panel->m_velocity.y = -0.5f;
    panel->m_roll = 90.0f;
    // Quick variants change over to the slow growth at frame 10 instead of 17 and begin to fade at
    // 30 instead of 40; the life is 57 for both.
    const bool quick = variant == 3 || variant == 6;
    panel->m_changeFrame = quick ? 10 : 17;
    panel->m_fadeOutFrame = quick ? 30 : 40;
    const struct {
        int32_t variant, red, green, blue;
    } colours[] = {{4, 255, 140, 140}, {5, 210, 250, 210}, {6, 10, 10, 10}, {7, 250, 210, 140}, {8, 140, 255, 140}};
    // A variant without a row here keeps the colour the prim was launched with.
    for (const auto& colour : colours) {
        if (colour.variant != variant) continue;
        panel->m_red = colour.red;
        panel->m_green = colour.green;
        panel->m_blue = colour.blue;
    }
    panel->m_nextWidthSpeed = panel->m_nextLengthSpeed = 0.1f;
    panel->m_nextWidthAccel = panel->m_nextLengthAccel = 0.1f / 30.0f;
    panel->m_anchorOffset.y = -5.0f;
    panel->SetPrimTexture("effect\\fashasha.tga");
}

}  // namespace tevroutines

namespace tevroutines {

// RunRowLead uses this for effects 218 and 219. The result is null when no prim could be launched,
// so a caller that wants to adjust the column has to check it.
CEffectPrim* LaunchPrim13(CTevEffect& effect, float lengthSpeed, int32_t life) {
    CEffectPrim* column = Launch(effect, 13);
    if (!column) return nullptr;
    column->m_lifeFrames = life;
    column->m_extentY = column->m_extentX = 4.5f;
    column->m_length = 10.0f;
    column->m_lengthSpeed = lengthSpeed;
    column->m_lengthAccel = 0.01f;
    column->m_alpha = 0.0f;
    column->m_alphaMax = 90.0f;
    column->m_alphaSpeed = column->m_alphaMax / 20.0f;
    // The alpha needs 20 frames to reach 90 and the last 10 are for fading, so 30 is the shortest
    // life that shows the column at full. Effect 219 passes exactly that.
    column->m_fadeOutFrame = column->m_lifeFrames - 10;
    column->SetPrimTexture(kAlphaDown);
    return column;
}

void ProcessEffect17(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_MagnumBreak.wav");
    // A flat yellow ring as long as the effect, a sphere of the blast, and
    // a short second ring.
    auto flatRing = [&effect](int32_t life) {
        CEffectPrim* ring = Launch(effect, 12);
        if (!ring) return;
        ring->m_lifeFrames = life;
        ring->m_primRenderFlags |= 0x200;
        ring->m_pitch = 90.0f;
        ring->m_radiusSpeed = 1.75f;
        // Whatever the life, the spread ends at half its starting speed, 0.875. The test keeps a
        // duration of 0 from dividing by zero.
        ring->m_radiusAccel = life != 0 ? ring->m_radiusSpeed / static_cast<float>(life) * -0.5f : 0.0f;
        ring->m_extentX = 12.0f;
        ring->m_alpha = 0.0f;
        ring->m_alphaSpeed = ring->m_alphaMax / 15.0f;
        ring->m_fadeOutFrame = life - 15;
        ring->ApplyToAllParts();
        ring->SetPrimTexture(kRingYellow);
    };
    flatRing(effect.GetDuration());
    if (CEffectPrim* sphere = Launch(effect, 14)) {
        const int32_t life = effect.GetDuration();
        sphere->m_lifeFrames = life;
        sphere->m_radiusSpeed = 1.15f;
        sphere->m_radiusAccel = life != 0 ? sphere->m_radiusSpeed / static_cast<float>(life) * -0.5f : 0.0f;
        sphere->m_angleSpeed = 3.0f;
        sphere->m_alpha = 0.0f;
        sphere->m_alphaSpeed = sphere->m_alphaMax / 15.0f;
        sphere->m_fadeOutFrame = life - 15;
        sphere->SetPrimTexture(kBigBlast);
    }
    // With a life of 30 the fade starts at frame 15, just as the alpha has finished rising, so
    // this ring swells and goes with no steady stretch between.
    flatRing(30);
}

void ProcessEffect36(CTevEffect& effect) {
    if (effect.m_frame == 0) {
        struct Look {
            float extent, angleSpeed, length;
        };
        for (const Look look : {Look{3.5f, 4.0f, 40.0f}, Look{4.0f, 5.0f, 50.0f}}) {
            CEffectPrim* ring = Launch(effect, 13);
            if (!ring) continue;
            ring->m_lifeFrames = effect.GetDuration();
            ring->m_segmentAngle = 36.0f;
            ring->m_alpha = 0.0f;
            ring->m_alphaMax = 128.0f;
            ring->m_alphaSpeed = ring->m_alphaMax / 6.0f;
            // The 6 frames of fading match the 6 the alpha takes to rise to 128.
            ring->m_fadeOutFrame = ring->m_lifeFrames - 6;
            ring->m_extentY = ring->m_extentX = look.extent;
            ring->m_angleSpeed = look.angleSpeed;
            ring->m_length = look.length;
            ring->SetPrimTexture(kRingBlue);
        }
    }
    // The portal's rising ring, without its sound.
    if (effect.m_frame % 14 == 0) LaunchPortalRing(effect);
}

void ProcessEffect81(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    CEffectPrim* ring = Launch(effect, 13);
    if (!ring) return;
    ring->m_lifeFrames = 15;
    // Aimed the way the owner faces.
    ring->m_angle = static_cast<float>(FacingAngle(effect));
    ring->m_pitch = -90.0f;
    // Reads the pitch and angle set above, so both must be in place first; changing them
    // afterwards would not turn the direction of movement.
    ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
    ring->m_anchorOffset = {0.0f, -10.0f, 0.0f};
    ring->m_moveSpeed = 0.7f;
    ring->m_moveAccel = ring->m_moveSpeed / static_cast<float>(ring->m_lifeFrames) * -0.5f;
    ring->m_extentY = 11.0f;
    ring->m_extentX = 6.0f;
    ring->m_length = 2.5f;
    ring->m_fadeOutFrame = FadeAt(ring->m_lifeFrames, 2);
    ring->SetPrimTexture(kRingYellow);
}

}  // namespace tevroutines

namespace {

constexpr int32_t kPeongFrame = 35;
// The second texture is listed twice, so a round of ProcessPeongQuarters launches it twice as
// often as the others.
constexpr const char* kPeongTextures[] = {"effect\\peong1.tga", "effect\\peong2.tga", "effect\\peong3.tga",
                                          "effect\\peong2.tga"};

// Four angles of a particle record, each a random whole degree.
void RandomTurns(PrimImage& image, int32_t from) {
    // Fills values[from] to values[from + 3]. ProcessEffect349Part2 calls it with 0, 4, 8 and 12
    // to give each of its four points a block of its own.
    for (int32_t i = from; i < from + 4; ++i) image.values[i] = static_cast<float>(RandomFrom(360, 0));
}

}  // namespace

namespace tevroutines {

// Launches one burst whose particles lie in the quarter circle beginning at `angle`. Variant 0
// waits for frame 35 and any other variant starts on frame 0; on other frames nothing happens, so
// it can be called on each step.
void ProcessEffect411(CTevEffect& effect, const char* texture, int32_t angle, int32_t variant) {
    if (effect.m_frame != (variant == 0 ? kPeongFrame : 0)) return;
    CEffectPrim* burst = LaunchBandPrim(effect, 94, texture);
    if (!burst) return;
    burst->m_size = 0.0f;
    // Has to precede the loop, which sets some of the fields of each image and leaves the rest as
    // cleared.
    ClearImages(*burst, CEffectPrim::kImageCount);
    for (PrimImage& image : burst->m_images) {
        int32_t a = angle + RandomFrom(90, 0);
        // One subtraction is enough as long as the starting angle is below 360;
        // ProcessPeongQuarters passes 0, 90, 180 and 270.
        if (a >= 360) a -= 360;
        image.tilt = static_cast<int16_t>(a);
        image.points[2] = {4.0f * CosDeg(a), 0.0f, 4.0f * SinDeg(a)};
        image.points[0].y = -4.0f;
        image.scale = 0.03f;
        image.reach = 2.5f + 0.2f * static_cast<float>(RandomFrom(11, 0));
        // Starts at zero or below by a random amount, so that the particles do not all run in
        // step.
        image.counter = -RandomFrom(11, 0);
        RandomTurns(image, 0);
    }
}

// Four quarters times four textures makes 16 bursts that together close the full circle.
void ProcessPeongQuarters(CTevEffect& effect, int32_t variant) {
    for (int32_t q = 0; q < 4; ++q)
        for (const char* texture : kPeongTextures) ProcessEffect411(effect, texture, 90 * q, variant);
}

void ProcessEffect411Part2(CTevEffect& effect, const char* texture, int32_t variant) {
    if (effect.m_frame != (variant == 0 ? kPeongFrame : 0)) return;
    CEffectPrim* glow = LaunchBandPrim(effect, 96, texture);
    if (!glow) return;
    glow->m_size = 0.0f;
    const bool wide = variant != 0;
    // Variant 0 uses a single image and the others use the whole set. The count here and in the
    // loop must agree, so that no image is filled without having been cleared.
    ClearImages(*glow, wide ? CEffectPrim::kImageCount : 1);
    for (int32_t k = 0; k < (wide ? CEffectPrim::kImageCount : 1); ++k) {
        PrimImage& image = glow->m_images[k];
        image.scale = wide ? 0.08f + 0.005f * static_cast<float>(RandomFrom(11, 0))
                           : 0.1f + 0.01f * static_cast<float>(RandomFrom(16, 0));
        image.reach = wide ? 2.0f + 0.05f * static_cast<float>(RandomFrom(11, 0))
                           : 3.0f + 0.1f * static_cast<float>(RandomFrom(11, 0));
        image.counter = -RandomFrom(26, 0);
        const int32_t a = RandomFrom(360, 0);
        const float d = wide ? 3.5f : 2.5f;
        // The places lie on a circle of radius 3.5 or 2.5, each lifted by a random whole amount;
        // the minus sign makes the height zero or negative.
        image.points[2] = {d * CosDeg(a), -static_cast<float>(RandomFrom(8, 0)), d * SinDeg(a)};
        RandomTurns(image, 0);
        image.marks[0] = static_cast<int8_t>(wide ? 2 : 1);
    }
}

void ProcessEffect349(CTevEffect& effect, int32_t a, int32_t b, int32_t c) {
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    // Launched without a texture because the prim gets three of its own just below, from the set
    // that `c` selects.
    CEffectPrim* fall = LaunchBandPrim(effect, 79, nullptr);
    if (!fall) return;
    const char* const kFalls[2][3] = {
        {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"},
        {"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"},
    };
    fall->AllocTextures(3);
    // Without a texture manager the slots are set to null and the launch goes on.
    for (int32_t i = 0; i < 3; ++i)
        fall->SetTextureAt(i, g_texMgr ? g_texMgr->GetTexture(kFalls[c != 0 ? 1 : 0][i], false, false) : nullptr);
    ClearImages(*fall, CEffectPrim::kImageCount);
    // The width the skill's message gave, in whole units.
    const int32_t width = effectprim::Whole(effect.m_params[0]);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = fall->m_images[k];
        image.alpha = 80;
        image.marks[0] = static_cast<int8_t>(a);
        image.reach = static_cast<float>((b == 0 ? 36 : 18) + k);
        // Kept in an int8_t, so the width from the message has to fit in that range, at most 127.
        image.marks[2] = static_cast<int8_t>(width);
        for (int32_t i = 0; i < 20; ++i) image.values[i] = static_cast<float>(40 * i);
        image.points[0].z = static_cast<float>(k - 1);
        // Later images are smaller and reach further: the scale goes 80, 67, 54 while the reach
        // grows by 1 and the depth moves on from -1.
        image.scale = static_cast<float>(80 - 13 * k);
        image.marks[1] = 0;
    }
}

void ProcessEffect349Part2(CTevEffect& effect, int32_t a, int32_t b) {
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    // Drawn once for the whole spray, so texture and reach agree: all of its particles are drops
    // with reach 7, or all are the small ice picture with 4.5.
    const bool drop = RandomFrom(10, 0) == 0;
    CEffectPrim* spray = LaunchBandPrim(effect, 80, drop ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp");
    if (!spray) return;
    spray->m_size = 4.0f;
    ClearImages(*spray, CEffectPrim::kImageCount);
    for (PrimImage& image : spray->m_images) {
        image.scale = 0.05f;
        image.marks[11] = static_cast<int8_t>(a);
        image.marks[12] = static_cast<int8_t>(b);
        image.reach = drop ? 7.0f : 4.5f;
        // The offset, the position and the two further points, each with
        // its four turns.
        constexpr int32_t kPointOrder[4] = {2, 0, 3, 1};
        for (int32_t p = 0; p < 4; ++p) {
            // A b other than 0 halves the spread, in line with ProcessEffect349, which halves its
            // reach from 36 to 18 for the same argument.
            float x = static_cast<float>(b == 0 ? RandomFrom(45, -22) : RandomFrom(23, -11));
            const auto y = static_cast<float>(RandomFrom(30, 0));
            float z = static_cast<float>(RandomFrom(11, -5));
            // Turns the spray by a quarter: the wide spread is drawn for x and the narrow one for
            // z, and for a == 1 they change places before the point is stored.
            if (a == 1) std::swap(x, z);
            image.points[kPointOrder[p]] = {x, y, z};
            // The turns follow the order of filling, not the point's index: points[2] goes with
            // values 0 to 3, points[0] with 4 to 7, points[3] with 8 to 11 and points[1] with 12
            // to 15.
            RandomTurns(image, 4 * p);
        }
        image.marks[0] = 2;
    }
}

}  // namespace tevroutines
