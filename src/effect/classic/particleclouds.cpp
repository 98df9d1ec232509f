// Particle clouds, splashes, sparkles and tints. The primitives' own updates
// move, grow and fade the pieces; the routines give each piece its start.
#include "effect/classic/particleclouds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/classic/aimedstreaks.h"
#include "effect/classic/aimedstrokes.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace tevroutines {
namespace {

using effectprim::RandomAngle;
using effectprim::RandomFrom;


constexpr int32_t kOrbPrim = 145;
constexpr int32_t kConvergePrim = 159;
constexpr float kConvergeRadius = 70.0f;
constexpr int32_t kDropletPrim = 150;
constexpr int32_t kDebrisPrim = 157;
constexpr int32_t kDebrisEvery = 10;
// The bound is exclusive. With a launch every 10 frames, the last set comes on frame 990, so an
// effect that lives that long opens 100 sets.
constexpr int32_t kDebrisFrames = 1000;
constexpr int32_t kSpeckPrim = 16;
constexpr int32_t kFlakePrim = 132;
constexpr int32_t kDustPrim = 69;
constexpr int32_t kTrailEmitterPrim = 151;
// LaunchSpeck starts the fade-out 20 frames before this life ends, on frame 30. A life of 20 or
// less would put that start at zero or below.
constexpr int32_t kSpeckLife = 50;
// The droplets' boxes are sized by the first value, at least this.
constexpr float kLeastDropletScale = 10.0f;
// The remainder by this number keeps the six lowest decimal digits, three pairs of 0 to 99, and
// each pair fits a signed byte.
constexpr uint32_t kColourDigits = 1000000;

// The droplet point of a box corner drawn at random, scaled and turned.
C3dVector DropletPoint(float g, int32_t turn) {
    const float x = static_cast<float>(RandomFrom(45, -22)) * g;
    const float y = static_cast<float>(RandomFrom(30, 0)) * g;
    const float z = static_cast<float>(RandomFrom(11, -5)) * g;
    // The turn is about the vertical axis, so y passes through unchanged. At 90 degrees the point
    // (10, 5, 2) becomes (-2, 5, 10). The box is scaled before it is turned, so its long side
    // follows the turn.
    const float c = CosDeg(turn), s = SinDeg(turn);
    return {x * c - z * s, y, x * s + z * c};
}

// The speck's colour is drawn by the caller after the speck's own draws.
CEffectPrim* LaunchSpeck(CTevEffect& effect, float lowered, float accel) {
    CEffectPrim* speck = Launch(effect, kSpeckPrim);
    if (!speck) return nullptr;
    speck->m_lifeFrames = kSpeckLife;
    // The random heading gives the direction of the offset read on the next line. That read has to
    // come before the heading is changed again below, or the specks would lose their scatter
    // around the anchor.
    speck->HeadingY(RandomAngle());
    speck->m_anchorOffset = speck->Forward(static_cast<float>(RandomFrom(7, 3)));
    // A smaller y is higher up, as with the bubbles' raised start, so a larger value starts the
    // speck higher: 813 passes 20 and 847 passes 5.
    speck->m_anchorOffset.y -= lowered;
    speck->HeadingXThenY(-90.0f, 0.0f);
    speck->m_moveAccel = accel;
    speck->m_width = static_cast<float>(RandomFrom(60, 30)) / 10.0f;
    speck->m_length = 0.18f;
    speck->m_alpha = 0.0f;
    speck->m_alphaMax = 200.0f;
    // A twentieth of the peak is 10, so a rise of that much a frame takes 20 frames, as long as
    // the stretch left after the fade-out frame.
    speck->m_alphaSpeed = speck->m_alphaMax / 20.0f;
    speck->m_fadeOutFrame = speck->m_lifeFrames - 20;
    speck->SetPrimTexture("effect\\ac_center2.tga");
    return speck;
}

void SetSpeckColour(CEffectPrim& speck, int32_t red, int32_t green, int32_t blue) {
    speck.m_red = red;
    speck.m_green = green;
    speck.m_blue = blue;
}

constexpr int32_t kBubblePrim = 59;
constexpr int32_t kHealBubbleEvery = 4;
// This bound is inclusive: the launches fall on frames 0, 4, 8, 12, 16 and 20, six in all.
constexpr int32_t kHealBubbleLast = 20;
constexpr int32_t kSnowBubbleEvery = 8;
// Not a multiple of 8, so the last launch is on frame 96, the thirteenth.
constexpr int32_t kSnowBubbleLast = 100;
// The bubbles start 6 above the effect's feet.
constexpr float kBubbleRaised = 6.0f;
// The kind of 331 whose bubbles show the texture it is given (an item
// picture), two a launch, scattered wider.
constexpr int32_t kPictureBubbles = 2;
// "effect\흡기.wav" (drawing in).
constexpr const char* kDrawInBubbleWave = "effect\\\xc8\xed\xb1\xe2.wav";

constexpr int32_t kTurningArcPrim = 135;
// One opacity for each image, read by index in 794. If the image count grew, the entries not
// listed here would silently be zero.
constexpr int16_t kTurningArcAlphas[CEffectPrim::kImageCount] = {250, 110, 80, 50};

// A bubble primitive at the effect with its two textures and `active`
// bubbles, each starting as every bubble of these routines does; the
// caller places them and gives their size, rise and colour scheme.
CEffectPrim* LaunchRisingBubbles(CTevEffect& effect, const char* first, const char* second, int32_t active) {
    // No texture is passed because the two slots are filled by hand below, once they have been
    // allocated.
    CEffectPrim* bubbles = LaunchShapePrim(effect, kBubblePrim, nullptr, 0.0f, active);
    if (!bubbles) return nullptr;
    bubbles->AllocTextures(2);
    bubbles->SetTextureAt(0, ShapeTexture(first));
    bubbles->SetTextureAt(1, ShapeTexture(second));
    bubbles->m_pos = effect.m_pos;
    // The second test keeps a too large `active` from writing past the image array. Images beyond
    // `active` get none of these starting values, so a caller has to skip them, as 331 does.
    for (int32_t k = 0; k < active && k < CEffectPrim::kImageCount; ++k) {
        PrimImage& bubble = bubbles->m_images[k];
        bubble.values[8] = 0.0f;
        bubble.alpha = 0;
        bubble.value = 0;
        bubble.values[1] = 0.0f;
        bubble.spin = 0;
        bubble.marks[0] = 0;
        bubble.marks[1] = 1;
        bubble.values[7] = 0.0f;
    }
    return bubbles;
}

// The test for a negative frame is needed because -4 % 4 is also 0 and would pass as a launch
// frame.
bool OnLaunchFrame(int32_t frame, int32_t every, int32_t last) { return frame >= 0 && frame <= last && frame % every == 0; }

}  // namespace

void ProcessEffect833(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The target position carries a number here, not a place: its x is the wanted count of orbs.
    // The loop runs to the whole number SphereCount makes of it, while the spacing below divides
    // by the raw value.
    const float count = effect.m_targetPos.x;
    const int32_t n = SphereCount(count);
    for (int32_t j = 0; j < n; ++j) {
        CEffectPrim* orb = LaunchBandPrim(effect, kOrbPrim, "effect\\thunder_center.bmp");
        // A failed launch ends the whole routine. Orbs launched earlier in the loop stay, and
        // since the frame test passes only on frame 0, the rest are not tried again later.
        if (!orb) return;
        orb->AllocTextures(2);
        orb->SetTextureAt(0, ShapeTexture("effect\\thunder_center.bmp"));
        orb->SetTextureAt(1, ShapeTexture("effect\\freeze_a.bmp"));
        ClearImages(*orb, 1);
        PrimImage& centre = orb->m_images[0];
        for (int32_t v = 0; v < 6; ++v) centre.values[v] = RandomAngle();
        // Spaces the orbs evenly round a full turn: a count of 4 gives 0, 90, 180 and 270 degrees.
        centre.values[6] = 360.0f * static_cast<float>(j) / count;
        centre.values[7] = -15.0f;
        centre.reach = 1.0f;
        centre.values[10] = 0.0f;
        centre.marks[0] = 1;
        centre.values[8] = RandomAngle();
        centre.alpha = 0;
        // Image 0 is included, so the centre set up above also receives these fields. Its counter
        // is 0, and each later image starts 20 further back: -20, -40 and so on.
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
            PrimImage& sparkle = orb->m_images[k];
            sparkle.counter = -20 * k;
            sparkle.spin = static_cast<int16_t>(RandomFrom(360, 0));
            sparkle.scale = 3.0f;
            sparkle.value = static_cast<int16_t>(RandomFrom(360, 0));
            sparkle.tilt = 200;
        }
    }
}

void ProcessEffect882(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* sparkles = LaunchBandPrim(effect, kConvergePrim, texture);
    if (!sparkles) return;
    ClearImages(*sparkles, CEffectPrim::kImageCount);
    for (PrimImage& sparkle : sparkles->m_images) {
        sparkle.values[4] = 0.0f;
        sparkle.counter = -RandomFrom(101, 0);
        sparkle.reach = 4.0f;
        sparkle.alpha = 0;
        const int32_t phi = RandomFrom(360, 0);
        const int32_t theta = RandomFrom(360, 0);
        // The stored angles must be the same draws that place the point below, so the two are
        // drawn once into locals and used for both.
        sparkle.tilt = static_cast<int16_t>(phi);
        sparkle.value = static_cast<int16_t>(theta);
        sparkle.values[0] = -5.0f;
        sparkle.values[1] = 0.5f;
        sparkle.marks[0] = 0;
        sparkle.marks[1] = 0;
        sparkle.marks[2] = static_cast<int8_t>(variant);
        // A point on a sphere of radius 70 whose centre lies at y = -5. With theta 90 and phi 0 it
        // is (0, 65, 0). Because both angles are drawn evenly, the points crowd towards the two
        // ends of the z axis.
        sparkle.points[0] = {kConvergeRadius * CosDeg(theta) * CosDeg(phi),
                             kConvergeRadius * SinDeg(theta) * CosDeg(phi) - 5.0f, kConvergeRadius * SinDeg(phi)};
    }
}

// Reads a decimal number as three two-digit parts: 123456 gives red 12, green 34 and blue 56, and
// digits above the sixth are dropped. A float holds every whole number only up to 16777216, so the
// lowest digits of larger values may already be rounded.
DropletColour DropletColourOf(float value) {
    // The server's value may be anything a float holds: negative and
    // non-numbers count as 0, huge ones as the largest whole number.
    const uint32_t h = TruncToUint32(value) % kColourDigits;
    return {static_cast<int8_t>(h / 10000), static_cast<int8_t>(h / 100 % 100), static_cast<int8_t>(h % 100)};
}

void ProcessEffect846(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // One draw for the whole launch picks both the texture and, further down, the larger reach, so
    // all droplets of a launch match.
    const bool splash = RandomFrom(10, 0) == 0;
    CEffectPrim* droplets =
        LaunchBandPrim(effect, kDropletPrim, splash ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp");
    if (!droplets) return;
    droplets->m_size = 4.0f;
    float* params = effect.m_params;
    // Written as a negated comparison so that a non-number, which fails every comparison, is also
    // replaced by the least scale. The corrected value is stored back in the effect's own
    // parameters.
    if (!(params[0] >= kLeastDropletScale)) params[0] = kLeastDropletScale;
    const int32_t whole = TruncToInt32(params[0]);
    // A first value of 25 gives g = 2.5, so the reach is 11.25, or 17.5 for a splash. The least
    // value of 10 keeps g at 1 or more.
    const float g = static_cast<float>(whole) / 10.0f;
    int32_t turn = TruncToInt32(params[1]) % 360;
    // The remainder keeps the sign of its left side, so -90 stays -90 and becomes 270 here.
    if (turn < 0) turn += 360;
    const DropletColour colour = DropletColourOf(params[2]);
    ClearImages(*droplets, CEffectPrim::kImageCount);
    for (PrimImage& drop : droplets->m_images) {
        drop.spin = static_cast<int16_t>(turn);
        // Only this stored copy is capped to what 16 bits hold; the box and the reach use the full
        // value through g.
        drop.tilt = static_cast<int16_t>(std::min(whole, static_cast<int32_t>(INT16_MAX)));
        drop.marks[10] = colour.red;
        drop.marks[11] = colour.green;
        drop.marks[12] = colour.blue;
        drop.scale = 0.05f;
        drop.reach = (splash ? 7.0f : 4.5f) * g;
        // The droplets: offset, position, point 3 and point 2, each with
        // its four drifting angles.
        constexpr int32_t kPointOrder[4] = {2, 0, 3, 1};
        for (int32_t p = 0; p < 4; ++p) {
            drop.points[kPointOrder[p]] = DropletPoint(g, turn);
            // The angles are grouped by drawing order, not by point index: values 0 to 3 go with
            // point 2, 4 to 7 with point 0, 8 to 11 with point 3 and 12 to 15 with point 1.
            for (int32_t a = 0; a < 4; ++a) drop.values[4 * p + a] = RandomAngle();
        }
        drop.marks[0] = 2;
    }
}

void ProcessEffect857(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    if (f < 0 || f >= kDebrisFrames || f % kDebrisEvery != 0) return;
    CEffectPrim* debris = LaunchShapePrim(effect, kDebrisPrim, texture, 0.0f, CEffectPrim::kImageCount);
    if (!debris) return;
    for (PrimImage& piece : debris->m_images) {
        piece.scale = 2.5f + 0.01f * static_cast<float>(RandomFrom(51, 0));
        piece.reach = 7.0f + 0.1f * static_cast<float>(RandomFrom(31, 0));
        piece.spin = static_cast<int16_t>(RandomFrom(360, 0));
        piece.values[0] = static_cast<float>(RandomFrom(33, 0));
        piece.points[0].y = static_cast<float>(RandomFrom(21, -80));
        piece.alpha = 0;
        piece.marks[0] = static_cast<int8_t>(RandomFrom(3, 0));
    }
}

void ProcessEffect813(CTevEffect& effect) {
    // Both updates stand before the frame test, so the anchor and position are also kept current
    // on the odd frames, which launch nothing.
    UpdateScreenAnchor(effect);
    FollowOwner(effect);
    // There is no last launch frame: a speck is launched on every even frame for as long as the
    // effect is processed.
    if (effect.m_frame % 2 != 0) return;
    CEffectPrim* speck = LaunchSpeck(effect, 20.0f, 0.015f);
    if (!speck) return;
    const int32_t grey = RandomFrom(3, 0) != 0 ? 140 : 255;
    SetSpeckColour(*speck, grey, grey, grey);
}

void ProcessEffect847(CTevEffect& effect, int32_t variant) {
    UpdateScreenAnchor(effect);
    FollowOwner(effect);
    if (effect.m_frame % 2 != 0) return;
    CEffectPrim* speck = LaunchSpeck(effect, 5.0f, -0.015f);
    if (!speck) return;
    const int32_t shade = RandomFrom(256, 0);
    // The shared shade sets how pale the tint is: 0 gives pure blue or red, 255 gives white.
    // Variants other than 2 are red.
    if (variant == 2) SetSpeckColour(*speck, shade, shade, 255);
    else SetSpeckColour(*speck, 255, shade, shade);
}

void ProcessEffect861(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    // Two sets are launched, ten frames apart.
    if (effect.m_frame != 0 && effect.m_frame != 10) return;
    CEffectPrim* flakes = LaunchShapePrim(effect, kFlakePrim, texture, 1.0f, CEffectPrim::kImageCount);
    if (!flakes) return;
    flakes->m_primRenderFlags = 0;
    flakes->m_flags = 5;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& flake = flakes->m_images[k];
        flake.counter = -20 * k;
        flake.spin = static_cast<int16_t>(RandomFrom(360, 0));
        flake.scale = 10.0f;
        flake.value = static_cast<int16_t>(RandomFrom(360, 0));
        flake.alpha = 100;
        flake.values[4] = 10.0f;
        flake.values[3] = static_cast<float>(k);
        flake.values[5] = static_cast<float>(variant);
    }
}

void ProcessEffect892(CTevEffect& effect, bool wide) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    // The sounds have to be tested before the return below, which lets only frames 0 and 1
    // through. They play even if the dust could not be launched.
    if (f == 10) PlayEffectWave(effect, "effect\\EF_hit2.wav");
    if (f == 20) PlayEffectWave(effect, "effect\\EF_hit4.wav");
    if (f != 0 && f != 1) return;
    CEffectPrim* dust = LaunchShapePrim(effect, kDustPrim, "effect\\cloud11.tga", 0.0f, CEffectPrim::kImageCount);
    if (!dust) return;
    dust->m_offset = effect.m_targetPos;
    const int16_t toTarget = AngleToTarget(effect);
    for (PrimImage& puff : dust->m_images) {
        puff.counter = -RandomFrom(20, 0);
        puff.value = toTarget;
        puff.alpha = 0;
        const float spread = wide ? 0.3f : 0.06f;
        // Half the width that `spread` covers over 100 steps, which centres the box on the effect:
        // about 15 to each side when wide, 3 otherwise.
        const float from = wide ? 15.0f : 3.0f;
        puff.points[0].x = effect.m_pos.x - from + spread * static_cast<float>(RandomFrom(100, 0));
        puff.points[0].z = effect.m_pos.z - from + spread * static_cast<float>(RandomFrom(100, 0));
        puff.points[0].y = effect.m_pos.y;
        puff.values[1] = wide ? 100.0f : 0.15f * static_cast<float>(RandomFrom(100, 0));
        // Moves the start back against the target angle, by 100 when wide and by a random shorter
        // distance otherwise. At angle 0 a wide puff moves 100 towards negative x.
        puff.points[0].x -= CosDeg(toTarget) * puff.values[1];
        puff.points[0].z -= SinDeg(toTarget) * puff.values[1];
        // Copies the start point, so it has to follow the shift above.
        puff.points[1] = {puff.points[0].x, effect.m_pos.y, puff.points[0].z};
        puff.scale = 0.25f;
        puff.values[0] = 8.0f + 0.04f * static_cast<float>(RandomFrom(100, 0));
        puff.reach = wide ? 100.0f + 0.5f * static_cast<float>(RandomFrom(100, 0))
                          : 20.0f + 0.2f * static_cast<float>(RandomFrom(100, 0));
        puff.values[4] = wide ? 5.0f : 4.0f;
    }
}

void ProcessEffect849(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* emitter = LaunchShapePrim(effect, kTrailEmitterPrim, texture, 0.0f, 1);
    if (!emitter) return;
    emitter->m_primRenderFlags = 0;
    emitter->m_flags = 5;
    PrimImage& path = emitter->m_images[0];
    path.reach = 2.5f;
    // As in 833, the target position serves as a parameter: only its y is read.
    path.values[10] = effect.m_targetPos.y;
    path.values[15] = path.values[16] = path.values[17] = 0.0f;
    for (int32_t v = 0; v < 4; ++v) path.values[v] = RandomAngle();
    path.points[1].x = 5.0f;
    path.points[2] = {-30.0f, -40.0f, 0.0f};
    path.marks[0] = static_cast<int8_t>(variant);
}

void ProcessEffect809(CTevEffect& effect) {
    FollowOwner(effect);
    // The sound is limited to the first frame, but the colouring below repeats on every call, so a
    // colour set elsewhere in between is overwritten while the effect runs.
    if (effect.m_frame == 0) PlayEffectWave(effect, "effect\\assasin_cloaking.wav");
    // Set on the owner itself, not through the tint the effect undoes when it
    // ends: the cloaked owner stays faint and dark until something else
    // colours it again.
    if (effect.m_owner) effect.m_owner->SetArgb(50, 0, 0, 0);
}

void ProcessEffect331(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    if (f == 0 && kind == 0) effectprim::PlayPrimWave("_heal_effect.wav", effect.m_pos.x, effect.m_pos.z, -40.0f);
    if (f == 0 && kind == 1) effectprim::PlayPrimWave(kDrawInBubbleWave, effect.m_pos.x, effect.m_pos.z, -80.0f);
    // The sounds above come first, so they do not depend on the bubbles being launched. Kinds
    // other than 0 and 1 are silent.
    if (!OnLaunchFrame(f, kHealBubbleEvery, kHealBubbleLast)) return;
    const bool picture = kind == kPictureBubbles;
    // The picture fills both texture slots, since the helper always sets two.
    CEffectPrim* bubbles = picture ? LaunchRisingBubbles(effect, texture, texture, 2)
                                   : LaunchRisingBubbles(effect, "effect\\pok1.tga", "effect\\pok3.tga", CEffectPrim::kImageCount);
    if (!bubbles) return;
    // Kinds 0 and 2 share scheme 11, kind 3 takes 18 and any other kind takes 1.
    const int8_t scheme = kind == 0 || picture ? 11 : kind == 3 ? 18 : 1;
    for (PrimImage& bubble : bubbles->m_images) {
        // A picture launch has only two active images; the others were not given starting values.
        if (!bubble.active) continue;
        bubble.reach = picture ? 2.0f + 0.1f * static_cast<float>(RandomFrom(11, 0))
                               : 1.5f + 0.1f * static_cast<float>(RandomFrom(10, 0));
        const int32_t spread = picture ? 9 : 3;
        bubble.points[0].x = effect.m_pos.x + static_cast<float>(RandomFrom(2 * spread + 1, -spread));
        bubble.points[0].z = effect.m_pos.z + static_cast<float>(RandomFrom(2 * spread + 1, -spread));
        bubble.points[0].y = effect.m_pos.y - kBubbleRaised;
        bubble.values[2] = 0.2f + 0.01f * static_cast<float>(RandomFrom(20, 0));
        bubble.marks[2] = scheme;
    }
}

void ProcessEffect726Part2(CTevEffect& effect, int32_t kind) {
    FollowOwner(effect);
    if (!OnLaunchFrame(effect.m_frame, kSnowBubbleEvery, kSnowBubbleLast)) return;
    CEffectPrim* flakes =
        LaunchRisingBubbles(effect, "effect\\E9_snow03.tga", "effect\\E9_snow02.tga", CEffectPrim::kImageCount);
    if (!flakes) return;
    const int8_t scheme = kind == 0 ? 11 : kind == 3 ? 13 : 1;
    // No test for active images is needed, because the launch above asked for all of them.
    for (PrimImage& flake : flakes->m_images) {
        flake.reach = 1.5f + 0.1f * static_cast<float>(RandomFrom(6, 0));
        const auto r = static_cast<float>(RandomFrom(41, 0));
        const int32_t b = RandomFrom(360, 0);
        // The radius is drawn evenly, not by area, so the flakes stand denser near the middle of
        // the circle.
        flake.points[0].x = effect.m_pos.x + r * CosDeg(b);
        flake.points[0].z = effect.m_pos.z + r * SinDeg(b);
        flake.points[0].y = effect.m_pos.y - kBubbleRaised - static_cast<float>(RandomFrom(31, 0));
        flake.values[2] = 0.1f + 0.01f * static_cast<float>(RandomFrom(20, 0));
        flake.marks[2] = scheme;
    }
}

void ProcessEffect794(CTevEffect& effect, int32_t turn) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* arcs = LaunchShapePrim(effect, kTurningArcPrim, "effect\\elec1.tga", 0.0f, CEffectPrim::kImageCount);
    if (!arcs) return;
    // From the owner's side; a facing outside 0..359 is brought into it.
    const int32_t facing = effect.m_owner ? effectprim::Whole(effect.m_owner->m_dirAngle) : 0;
    // A facing of 30 gives -60, then 300 after the step below. Without an owner the facing counts
    // as 0 and the side is 270.
    int32_t side = (facing - 90) % 360;
    if (side < 0) side += 360;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& arc = arcs->m_images[k];
        arc.scale = 0.1f;
        arc.alpha = kTurningArcAlphas[k];
        arc.tilt = static_cast<int16_t>(side);
        arc.reach = 20.0f;
        arc.points[1] = {0.01f * static_cast<float>(RandomFrom(11, 0)), 20.0f, 0.0f};
        arc.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f, effect.m_pos.z};
        arc.angle = static_cast<int16_t>(turn);
        arc.spin = 0;
    }
}

// Runs the routine if it belongs to this group and reports true, even when that call launched
// nothing. An empty result means the routine is not handled here, so it must not be read as a
// failure.
std::optional<bool> RunParticleCloudRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                            const char* text, int32_t secondArg) {
    switch (routine) {
    case EffectRoutine::ProcessEffect331:
        ProcessEffect331(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect726Part2:
        ProcessEffect726Part2(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect794:
        // The one case that takes its number from the second argument.
        ProcessEffect794(effect, secondArg);
        return true;
    case EffectRoutine::ProcessEffect833:
        ProcessEffect833(effect);
        return true;
    case EffectRoutine::ProcessEffect882:
        ProcessEffect882(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect846:
        ProcessEffect846(effect);
        return true;
    case EffectRoutine::ProcessEffect857:
        ProcessEffect857(effect, text);
        return true;
    case EffectRoutine::ProcessEffect813:
        ProcessEffect813(effect);
        return true;
    case EffectRoutine::ProcessEffect847:
        ProcessEffect847(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect809:
        ProcessEffect809(effect);
        return true;
    case EffectRoutine::ProcessEffect861:
        ProcessEffect861(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect892:
        ProcessEffect892(effect, firstArg != 0);
        return true;
    // 1030 is 892's dust in its second form.
    case EffectRoutine::ProcessEffect1030:
        ProcessEffect892(effect, true);
        return true;
    case EffectRoutine::ProcessEffect849:
        ProcessEffect849(effect, text, firstArg);
        return true;
    default:
        return std::nullopt;
    }
}

}  // namespace tevroutines
