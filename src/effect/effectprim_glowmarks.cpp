// The glowing marks over heads: a record standing on its owner at a kept
// height, turned towards the camera, pulsing by a few per cent of its size,
// spinning and fading by its kind, and drawn in its style's colours.
#include <algorithm>
#include <iterator>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"

namespace {

int16_t ClampAlpha(int32_t alpha) { return static_cast<int16_t>(std::clamp(alpha, 0, 255)); }

// The alpha a kind keeps while the mark is young (`age` the count before
// this update).
int32_t YoungAlpha(int32_t kind, int32_t age, int32_t alpha) {
    // Kind 0 has no ceiling of its own; ClampAlpha stops it at 255 in ProcessPrim82.
    if (kind == 0) return alpha + 1;
    // From 0 the rise reaches 220 in 22 updates. The fall that starts at age 199 then needs 44
    // updates to reach 0.
    if (kind == 1 || kind == 3) return age >= 199 ? std::max(0, alpha - 5) : std::min(220, alpha + 10);
    // These kinds keep what they came with. Kind 2 is moved afterwards, by its own step in
    // ProcessPrim82.
    if (kind == 2 || (kind >= 4 && kind <= 9) || kind < 0) return alpha;
    if (kind >= 10 && kind <= 12) return 150;
    if (kind == 14) return 50;
    if (kind >= 16 && kind <= 18) return 100;
    if (kind == 20) return std::min(200, alpha + 5);
    if (kind == 22) return std::min(220, alpha + 10);
    // Kinds named above have already returned, so this holds 13, 15, 19, 21 and everything from 23
    // up.
    return 250;
}

// Only odd ages turn the mark, so it moves one degree every second update. Kinds not listed keep
// their angle.
void Spin(PrimImage& mark, int32_t kind, int32_t age) {
    const bool odd = age % 2 != 0;
    if (kind == 10 || kind == 13 || kind == 14 || kind == 15 || kind == 19) {
        if (odd && ++mark.spin >= 360) mark.spin = static_cast<int16_t>(mark.spin - 360);
    } else if (kind == 11 || kind == 12 || kind == 16 || kind == 17) {
        if (odd && --mark.spin < 0) mark.spin = static_cast<int16_t>(mark.spin + 360);
    } else if (kind == 18) {
        // Kind 18 does not turn; a negative angle is only brought up by whole turns, -30 becoming
        // 330.
        if (mark.spin < 0) mark.spin = static_cast<int16_t>(mark.spin % 360 + 360);
    }
}

struct MarkColour {
    uint8_t red, green, blue;
};
// The cascade of styles: each draws its own colour, then those after it.
constexpr int8_t kCascadeStyles[] = {2, 4, 5, 10, 12, 15};
// Paired by index with kCascadeStyles: RenderPrim82 uses a place in that list to read this one, so
// both must keep the same length and order.
constexpr MarkColour kCascadeColours[] = {{130, 130, 250}, {255, 255, 255}, {125, 255, 125},
                                          {150, 150, 150}, {50, 50, 50},    {51, 153, 153}};
constexpr int16_t kAdditive = 0, kBlended = 1;
constexpr uint8_t kBillboardDepth = 3;

// The outline's corners about the centre, before the turn: a square, two
// rectangles, or nothing.
void Outline(float f, int32_t a, float look, C3dVector (&p)[4]) {
    // With any look other than 0, 1 or 2 the four angles stay equal, so the corners fall on one
    // point and the quad has no area.
    int32_t q[4] = {a, a, a, a};
    if (look == 0.0f) {
        q[1] = a - 90, q[2] = a - 180, q[3] = a - 270;
    } else if (look == 1.0f) {
        // Gaps of 60 and 120 degrees alternate round the circle, so opposite corners stay 180
        // degrees apart and the shape is a rectangle.
        q[1] = a - 60, q[2] = a - 180, q[3] = a - 240;
    } else if (look == 2.0f) {
        q[1] = a - 130, q[2] = a - 180, q[3] = a + 50;
    }
    for (int i = 0; i < 4; ++i) {
        // The remainder of a negative angle is negative in C++, hence the added turn: -90 gives
        // 270.
        const int32_t d = (q[i] % 360 + 360) % 360;
        p[i] = {f * CosDeg(d), 0.0f, f * SinDeg(d)};
    }
}

}  // namespace

bool CEffectPrim::ProcessPrim82() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    PrimImage& mark = m_images[0];
    // An inactive mark still takes the camera angles and follows its owner, but its counter stands
    // still.
    if (mark.active != 1) return true;
    const int32_t age = mark.counter++;
    const int32_t kind = mark.marks[4];
    int32_t alpha = mark.alpha;
    // From age 299 on the kind's rule no longer applies, and alpha stays unless a step below
    // changes it.
    if (age < 299) alpha = YoungAlpha(kind, age, alpha);
    // The counter has already been stepped, so this begins at age 40. Ages 40 to 60 add 8 each,
    // 168 in all, and later ages take 8 away until the clamp holds alpha at 0.
    if (kind == 2 && mark.counter > 40) {
        alpha += age <= 60 ? 8 : -8;
        if (alpha > 0) m_anchorOffset.y += 0.7f;
    }
    if ((kind <= 9) && mark.counter > 300 && alpha > 0) --alpha;
    Spin(mark, kind, age);
    mark.alpha = ClampAlpha(alpha);
    // Two degrees an update make one pulse last 180 updates. RenderPrim82 takes the sine of this
    // phase.
    if (kind < 30) {
        mark.values[8] += 2.0f;
        if (mark.values[8] >= 360.0f) mark.values[8] -= 360.0f;
    }
    mark.points[0] = {m_pos.x, mark.points[2].y, m_pos.z};
    return true;
}

void CEffectPrim::RenderPrim82(const C3dMatrix& view) {
    int32_t count = 0;
    // The turns come from the first two records whichever mark is being drawn, so they are read
    // once before the loop.
    const auto turnA = static_cast<int16_t>(m_images[0].angle);
    const auto turnB = static_cast<int16_t>(m_images[1].angle);
    for (const PrimImage& mark : m_images) {
        if (mark.active != 1 || mark.alpha <= 0) continue;
        const int32_t phase = effectprim::Whole(mark.values[8]);
        // The sine runs from -1 to 1, so a reach of 10 swings between 9.5 and 10.5.
        const float f = SinDeg(phase) * mark.reach * 0.05f + mark.reach;
        C3dVector p[4];
        Outline(f, mark.spin, mark.values[10], p);
        const int32_t style = mark.marks[2];
        // The shift is made before the turn, so it stays in the mark's own plane and turns with
        // it.
        if (style == 3 || (style >= 17 && style <= 31))
            for (C3dVector& corner : p) {
                if (style == 3) corner.x += 3.1f;
                corner.z += 6.0f;
            }
        // The corners are still about the origin here. Adding the position first would swing the
        // mark away from its place.
        RotateQuadPoints(&p[0], &p[1], &p[2], &p[3], turnA, turnB);
        for (C3dVector& corner : p) corner = effectprim::Plus(corner, mark.points[0]);
        const auto texture = static_cast<int8_t>(mark.marks[0]);
        // With `straight` false the corners are swapped in pairs while the texture range stays the
        // same, which mirrors the picture.
        const auto quad = [&](bool straight, int16_t blend, MarkColour c, uint8_t depth = 0) {
            if (straight)
                DrawPrimQuad(&count, mark.alpha, p[0], p[1], p[2], p[3], &view, blend, texture, true, c.red, c.green,
                             c.blue, 0.0f, 1.0f, 0.0f, 1.0f, depth);
            else
                DrawPrimQuad(&count, mark.alpha, p[1], p[0], p[3], p[2], &view, blend, texture, true, c.red, c.green,
                             c.blue, 0.0f, 1.0f, 0.0f, 1.0f, depth);
        };
        constexpr MarkColour kWhite{255, 255, 255};
        const auto* cascade = std::find(std::begin(kCascadeStyles), std::end(kCascadeStyles), style);
        if (style == 0 || style == 3) {
            quad(true, kBlended, kWhite);
        } else if (cascade != std::end(kCascadeStyles)) {
            // Style 10 is at index 3, so it draws the colours of 10, 12 and 15 over one another;
            // style 15 draws only its own.
            for (auto i = cascade - std::begin(kCascadeStyles); i < std::ssize(kCascadeStyles); ++i)
                quad(false, kAdditive, kCascadeColours[i]);
        } else if (style == 16) {
            quad(false, kBlended, kWhite, kBillboardDepth);
        } else if (style == 17) {
            quad(false, kAdditive, kWhite);
        } else if (style == 18) {
            quad(false, kAdditive, {5, 5, 255});
            quad(false, kAdditive, {155, 155, 255});
        } else if (style == 19) {
            quad(false, kAdditive, {5, 255, 5});
            quad(false, kAdditive, {155, 255, 155});
        } else if (style == 20) {
            quad(false, kAdditive, {255, 5, 5});
            quad(false, kAdditive, {255, 155, 155});
        } else if (style == 32) {
            // Styles without a branch, such as 1 or 21, draw nothing.
            quad(false, kAdditive, {255, 5, 5});
        }
    }
}
