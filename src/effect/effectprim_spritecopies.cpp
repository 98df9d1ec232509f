// Primitives that draw the layered sprite of their own action file through
// the sprite quad path: ghost copies wandering about the sprite with a green
// outline, outlined copies at the parts, a cloud of glowing copies, and a
// sprite standing on the ground like an object of the world (ids 152, 153,
// 167, 168).
#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "effect/effectprim.h"
#include "effect/effectprim_facing.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "resource/actres.h"
#include "resource/sprres.h"

using namespace effectprim;

namespace {

// Rows of a layer lean in depth by this much per pixel from the anchor.
constexpr float kDepthLean = 0.16f;
// These are added to the reciprocal depth in LeanRows, not to the depth itself, so the larger bias
// gives the larger rhw. At depth 100 the rhw is 0.01, and adding 0.0002 makes it 0.0102, the rhw
// of a depth of about 98.
constexpr float kNearBias = 0.0001f, kFarBias = 0.0002f, kStandingBias = 0.00001f;
// The render flags of the glowing and the plain copies.
constexpr uint32_t kGlowFlags = 5, kPlainFlags = 0x101;
// The owner effect whose sprite pulses with its actor.
constexpr int32_t kPulsingEffect = 1240;
constexpr uint32_t kTintedColours = 0x200;

// Where a sprite is anchored on the screen, its scale there and its depth.
struct ScreenAnchor {
    float x = 0.0f, y = 0.0f, scale = 0.0f, depth = 0.0f;
};
// The depth is taken from the view transform rather than recovered from rhw, because LeanRows has
// to add a per-row lean to it before taking the reciprocal.
ScreenAnchor Anchor(const C3dMatrix& view, const C3dVector& at) {
    ScreenAnchor out;
    float rhw = 0.0f;
    g_renderer->ProjectPoint(at, view, &out.x, &out.y, &rhw);
    out.scale = g_renderer->GetScreenScale(rhw);
    out.depth = view.TransformPoint(at).z;
    return out;
}

// A layer's rectangle for a copy of size `size`; false when it lies wholly
// off the screen.
bool LayerRect(const ScreenAnchor& anchor, const CSprClip& clip, const CSprImage& image, float size, LayerQuad& quad) {
    // A picture whose halved mark is 1 is stored at half size and counts double here: a stored
    // width of 32 gives 64. With a mark of 0 the width stands as it is.
    const float width = static_cast<float>(image.m_width * (image.m_halvedWidth + 1));
    const float height = static_cast<float>(image.m_height * (image.m_halvedHeight + 1));
    // The clip's offset and its size share these factors, so a layer grows about the anchor. With
    // the anchor at 100, clip.x at -10, a width of 20 and kx at 2, the edges fall at 80 and 120.
    const float kx = size * clip.zoomX * anchor.scale, ky = size * clip.zoomY * anchor.scale;
    float left = anchor.x + static_cast<float>(clip.x) * kx;
    float right = anchor.x + (static_cast<float>(clip.x) + width) * kx;
    quad.top = anchor.y + static_cast<float>(clip.y) * ky;
    quad.bottom = anchor.y + (static_cast<float>(clip.y) + height) * ky;
    const auto screenWidth = static_cast<float>(g_renderer->m_width);
    const auto screenHeight = static_cast<float>(g_renderer->m_height);
    // The tests are negated so that an edge that is not a number also fails. They need left below
    // right, which is why mirroring comes after them. On failure left and right are not written to
    // the quad.
    if (!(left < screenWidth) || !(right > 0.0f) || !(quad.top < screenHeight) || !(quad.bottom > 0.0f)) return false;
    if (clip.mirror & 1) std::swap(left, right);
    quad.left = left;
    quad.right = right;
    return true;
}

// The rhw of both rows, leaning by `lean` per pixel; false when either is
// not a number a vertex can take.
bool LeanRows(LayerQuad& quad, const ScreenAnchor& anchor, float lean, float bias) {
    // With a positive lean, rows above the anchor come nearer: at depth 100, a top edge 50 pixels
    // up gets 100 - 8 = 92. A sum of exactly zero divides to infinity, which the check below turns
    // away. The edges must be final before this runs, since the lean is measured from them.
    quad.topDepth = 1.0f / ((quad.top - anchor.y) * lean + anchor.depth) + bias;
    quad.bottomDepth = 1.0f / ((quad.bottom - anchor.y) * lean + anchor.depth) + bias;
    return std::isfinite(quad.topDepth) && std::isfinite(quad.bottomDepth);
}

// Grown by `pixels` on every side, whichever way round its edges are.
LayerQuad Grown(const LayerQuad& quad, float pixels) {
    LayerQuad out = quad;
    // A mirrored quad has left beyond right, so outward is the other way for both edges: 120 and
    // 80 grown by 2 become 122 and 78.
    const bool mirrored = quad.left > quad.right;
    out.left += mirrored ? pixels : -pixels;
    out.right += mirrored ? -pixels : pixels;
    out.top -= pixels;
    out.bottom += pixels;
    return out;
}

LayerQuad Shifted(const LayerQuad& quad, float dx, float dy) {
    LayerQuad out = quad;
    out.left += dx;
    out.right += dx;
    out.top += dy;
    out.bottom += dy;
    return out;
}

uint32_t Argb(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    // Each channel is clamped before it is shifted, so a value out of range cannot spill into its
    // neighbour. Argb(300, 10, 255, 10) gives 0xFF0AFF0A.
    const auto byte = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

// Calls `draw` with every layer of the primitive's current motion that has
// a picture: its clip, picture and rectangle at `at` for a copy of `size`.
// A layer off the screen is passed over, or ends the walk when
// `stopOffScreen`; so does a layer without a picture.
template <class DrawFn>
void ForEachLayer(CEffectPrim& prim, const C3dMatrix& view, const C3dVector& at, float size, bool stopOffScreen,
                  DrawFn&& draw, float scaleFactor = 1.0f) {
    CActRes* act = prim.GetActRes();
    CSprRes* spr = prim.GetSprRes();
    if (!act || !spr || !g_renderer) return;
    ScreenAnchor anchor = Anchor(view, at);
    // Applied after the projection, so the anchor stays where it is on the screen while every
    // layer's offset and size scale about it.
    anchor.scale *= scaleFactor;
    // A negative index is raised to 0 first, because the cast to unsigned would turn it into a
    // huge one. The upper end is not limited here.
    const CMotion& motion = act->GetMotion(static_cast<uint32_t>(std::max(prim.m_actionIndex, 0)),
                                           static_cast<uint32_t>(std::max(prim.m_frameIndex, 0)));
    for (const CSprClip& clip : motion.m_sprClips) {
        const CSprImage* image = clip.sprIndex == -1 ? nullptr : spr->GetImage(clip.sprType, clip.sprIndex);
        LayerQuad quad;
        if (!image || !LayerRect(anchor, clip, *image, size, quad)) {
            // Layers earlier in the motion have already been handed to `draw` by now; this drops
            // the remaining ones.
            if (stopOffScreen) return;
            continue;
        }
        // LayerRect fills in only the edges. Colour and row depths are left to `draw`, which takes
        // the quad as const and works on its own copies, so each copy starts from the same
        // rectangle.
        quad.image = image;
        quad.angle = static_cast<float>(clip.angle) + prim.m_roll;
        draw(clip, quad, anchor, spr->m_palette);
    }
}

// The ghost copies' angles wander by 2 degrees a step towards their
// targets, a new target when one is reached.
void WanderTowards(float& angle, float& target) {
    // The difference is not folded to the shorter way round: from 350 to a target of 10 the angle
    // walks down through 340 degrees, in 170 steps.
    const float difference = target - angle;
    if (std::fabs(difference) <= 2.0f) {
        angle = target;
        target = static_cast<float>(RandomFrom(360, 0));
    } else {
        angle += difference > 0.0f ? 2.0f : -2.0f;
    }
    angle = IntoCircle(angle);
}

}  // namespace

// Overwrites just the channels the owner has set; -1 means not set. The caller must fill in all
// three beforehand, as they stay untouched without an owner.
void CEffectPrim::GetOwnerColor(uint8_t& red, uint8_t& green, uint8_t& blue) const {
    if (!m_owner) return;
    if (m_owner->m_primColor[0] != -1) red = static_cast<uint8_t>(m_owner->m_primColor[0]);
    if (m_owner->m_primColor[1] != -1) green = static_cast<uint8_t>(m_owner->m_primColor[1]);
    if (m_owner->m_primColor[2] != -1) blue = static_cast<uint8_t>(m_owner->m_primColor[2]);
}

bool CEffectPrim::ProcessPrim152() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // Young for 30 updates: the ramp reads the count before this one.
        const int32_t before = image.counter++;
        image.tilt = ToShort(IntoCircle(static_cast<int64_t>(image.tilt)));
        image.value = ToShort(IntoCircle(static_cast<int64_t>(image.value)));
        if (before < 30) {
            const float ceiling = image.marks[0] == 2 ? 100.0f : 10.0f;
            // The alpha belongs to the primitive, so each active record raises it. The outer test
            // keeps an alpha already above the ceiling from being cut down to it. From zero, one
            // record with mark 2 reaches 90 in its 30 young updates; with another mark it reaches
            // 10 after ten.
            if (m_alpha < ceiling) m_alpha = std::min(m_alpha + (image.marks[0] == 2 ? 3.0f : 1.0f), ceiling);
        }
        // Thirty updates at 3 take off 90, as much as mark 2 gains while young. With a life below
        // 60 the two spans overlap, and in the shared updates a mark 2 record's rise and fall
        // cancel out below the ceiling.
        if (image.counter > m_lifeFrames - 30) m_alpha = std::max(m_alpha - 3.0f, 0.0f);
        // Values 0 to 5 are the current angles and 6 to 11 their targets, one pair for each axis
        // of the three ghosts.
        for (int32_t i = 0; i < 6; ++i) WanderTowards(image.values[i], image.values[i + 6]);
        const float v = image.reach;
        const auto turn = [&](int32_t i) { return Whole(image.values[i]); };
        // Each axis follows its own angle, so a ghost drifts irregularly instead of circling. The
        // shifts add up from update to update, by at most the reach per axis, and nothing here
        // pulls them back.
        image.points[2].x += CosDeg(turn(0)) * v;
        image.points[2].y += SinDeg(turn(1)) * v;
        image.points[0].x -= CosDeg(turn(2)) * v;
        image.points[0].y += SinDeg(turn(3)) * v;
        image.points[3].x -= CosDeg(turn(4)) * v;
        image.points[3].y -= SinDeg(turn(5)) * v;
    }
    ApplyTimedValues();
    ShiftParts();
    return AdvanceSpriteFrame();
}

void CEffectPrim::RenderPrim152(const C3dMatrix& view) {
    if (!(m_alpha > 0.0f)) return;
    const int32_t a = Whole(m_alpha);
    const int32_t parts = std::clamp(m_partCount, 0, kPartCount);
    for (const PrimImage& image : m_images) {
        // Any positive state is drawn, while ProcessPrim152 steps only state 1; a record in
        // another positive state shows with its ghosts standing still.
        if (image.active <= 0) continue;
        const int32_t outlineRed = image.marks[0] == 2 ? 10 : 100;
        const uint32_t outline = Argb(a, outlineRed, 255, outlineRed);
        for (int32_t i = 0; i < parts; ++i) {
            ForEachLayer(*this, view, m_parts[i].pos, m_parts[i].size, false,
                         [&](const CSprClip& clip, const LayerQuad& quad, const ScreenAnchor& anchor,
                             const uint32_t* palette) {
                             // The record's points serve as screen shifts in pixels here, not as
                             // places in the world, since they are added to a rectangle already
                             // projected. The halving is whole: an alpha of 9 gives 4.
                             const struct {
                                 const C3dVector& shift;
                                 int32_t alpha;
                             } ghosts[3] = {{image.points[2], a}, {image.points[0], a / 2}, {image.points[3], a}};
                             for (const auto& ghost : ghosts) {
                                 LayerQuad copy = Shifted(quad, ghost.shift.x, ghost.shift.y);
                                 copy.color = Argb(ghost.alpha, clip.r, clip.g, clip.b);
                                 if (LeanRows(copy, anchor, kDepthLean, kNearBias))
                                     DrawQuad(copy, palette, kPlainFlags);
                                 // Grown from the shifted copy, so the outline follows its ghost.
                                 // It takes the full alpha even around the ghost drawn at half.
                                 LayerQuad edge = Grown(copy, 2.0f);
                                 edge.color = outline;
                                 if (LeanRows(edge, anchor, kDepthLean, kFarBias)) DrawQuad(edge, palette, kGlowFlags);
                             }
                         });
        }
    }
}

bool CEffectPrim::ProcessPrim153() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        // The outer max leaves an alpha already above 150 alone: 200 gives min(205, 150) = 150,
        // then max(200, 150) = 200. From zero, a single record reaches 150 in 30 updates.
        if (image.counter < 50) m_alpha = std::max(m_alpha, std::min(m_alpha + 5.0f, 150.0f));
        if (image.counter > m_lifeFrames - 50) m_alpha = std::max(m_alpha - 5.0f, 0.0f);
    }
    ApplyTimedValues();
    ShiftParts();
    return AdvanceSpriteFrame();
}

void CEffectPrim::RenderPrim153(const C3dMatrix& view) {
    if (!(m_alpha > 0.0f)) return;
    const int32_t a = Whole(m_alpha);
    const int32_t parts = std::clamp(m_partCount, 0, kPartCount);
    for (const PrimImage& image : m_images) {
        if (image.active <= 0) continue;
        const uint32_t flags = image.marks[2] == 1 ? kGlowFlags : kPlainFlags;
        for (int32_t i = 0; i < parts; ++i) {
            ForEachLayer(*this, view, m_parts[i].pos, m_parts[i].size, false,
                         [&](const CSprClip& clip, const LayerQuad& quad, const ScreenAnchor& anchor,
                             const uint32_t* palette) {
                             uint8_t red = clip.r, green = clip.g, blue = clip.b;
                             // The clip's own colours go in as defaults and survive in each
                             // channel the owner leaves at -1.
                             GetOwnerColor(red, green, blue);
                             LayerQuad copy = quad;
                             copy.color = Argb(a, red, green, blue);
                             if (LeanRows(copy, anchor, kDepthLean, 0.0f)) DrawQuad(copy, palette, flags);
                             // The edge keeps the copy's colour and alpha, but its rows have moved
                             // by a pixel, so its depths are worked out again.
                             LayerQuad edge = Grown(copy, 1.0f);
                             if (LeanRows(edge, anchor, kDepthLean, kNearBias)) DrawQuad(edge, palette, kGlowFlags);
                         });
        }
    }
}

bool CEffectPrim::ProcessPrim167() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const float v = image.values[0];
        image.points[0].x += CosDeg(image.value) * v;
        image.points[0].z += SinDeg(image.value) * v;
    }
    return ProcessPrim5();
}

void CEffectPrim::RenderPrim167(const C3dMatrix& view) {
    const bool tinted = (m_flags & kTintedColours) != 0;
    const int32_t parts = std::clamp(m_partCount, 0, kPartCount);
    // Records are drawn whatever their active state, although only those in state 1 drift.
    for (const PrimImage& image : m_images) {
        const bool blue = image.marks[0] == 1;
        for (int32_t i = 0; i < parts; ++i) {
            const PrimPart& part = m_parts[i];
            ForEachLayer(*this, view, Plus(image.points[0], part.pos), part.size, false,
                         [&](const CSprClip& clip, const LayerQuad& quad, const ScreenAnchor& anchor,
                             const uint32_t* palette) {
                             const int32_t glow = Whole(0.85f * static_cast<float>(clip.a));
                             const int32_t halo = Whole(0.5f * static_cast<float>(clip.a));
                             LayerQuad copy = quad;
                             // Without the tint flag both layers use the part's colour as it is,
                             // its alpha included, and the clip's alpha has no effect. With it, a
                             // clip alpha of 200 gives 170 for the copy and 100 for the halo.
                             copy.color = !tinted ? part.color
                                          : blue  ? Argb(glow, 55, 55, 255)
                                                  : Argb(glow, clip.r, clip.g, clip.b);
                             if (LeanRows(copy, anchor, kDepthLean, kNearBias)) DrawQuad(copy, palette, kGlowFlags);
                             LayerQuad edge = Grown(quad, 4.0f);
                             edge.color = !tinted ? part.color
                                          : blue  ? Argb(halo, 55, 55, 255)
                                                  : Argb(halo, clip.r, 55, 55);
                             if (LeanRows(edge, anchor, kDepthLean, kFarBias)) DrawQuad(edge, palette, kGlowFlags);
                         });
        }
    }
}

bool CEffectPrim::ProcessPrim168() {
    FollowOwner();
    // The result is dropped and true returned on every update, unlike ids 152 and 153, which pass
    // it on to their caller.
    AdvanceSpriteFrame();
    return true;
}

void CEffectPrim::RenderPrim168(const C3dMatrix& view) {
    // Following again at drawing time means the ground height below is looked up for the owner's
    // current place, not that of the last update.
    FollowOwner();
    const float ground = GroundHeightAt(m_pos.x, m_pos.z);
    // Where the ground has no finite height, the primitive's own height stands in.
    const C3dVector at{m_pos.x, std::isfinite(ground) ? ground : m_pos.y, m_pos.z};
    // Stays 1, leaving the size unchanged, unless the owner effect has the pulsing id and belongs
    // to a game actor.
    float pulse = 1.0f;
    if (m_owner && m_owner->GetEffectId() == kPulsingEffect)
        if (const auto* actor = dynamic_cast<const CGameActor*>(m_owner->GetOwner())) actor->ApplyPulseScale(pulse);
    const auto shift = static_cast<float>(m_offsetH);
    ForEachLayer(
        *this, view, at, 1.0f, true,
        [&](const CSprClip& clip, const LayerQuad& quad, const ScreenAnchor& anchor, const uint32_t* palette) {
            LayerQuad copy = quad;
            // The extra pixel goes to the right edge as seen on the screen, which is `left` in a
            // mirrored quad: 120 and 80 become 121 and 80.
            const bool mirrored = copy.left > copy.right;
            (mirrored ? copy.left : copy.right) += 1.0f;
            copy.bottom += 1.0f;
            copy = Shifted(copy, shift, 0.0f);
            copy.color = Argb(clip.a, clip.r, clip.g, clip.b);
            // The lean is reversed from the other ids here: rows above the anchor recede, so at
            // depth 100 a top edge 50 pixels up lies at 108 instead of 92.
            if (LeanRows(copy, anchor, -kDepthLean, kStandingBias))
                DrawQuad(copy, palette, static_cast<uint32_t>(m_primRenderFlags));
        },
        pulse);
}
