// Quads that keep their own orientation rather than facing the camera: an
// upright diamond (98), a wall between two ground points (48), a rectangle
// and a strip lying on the ground (55, 56) and an upright square turned by an
// angle (132).
#include <cstdint>
#include <optional>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::QuadLook;
using effectprim::Raised;
using effectprim::Sum;
using effectprim::Times;
using effectprim::Toward;

namespace groundquads {

// The strip of id 56 floats this high over the ground.
constexpr float kStripHeight = 6.0f;

// The kind is a whole number kept in a float, so exact comparison works. Any other kind gets the
// default look and the wall is still drawn.
QuadLook WallLook(float kind) {
    if (kind == 1.0f) return {effectprim::kBlend, 255, 155, 155};
    if (kind == 2.0f) return {effectprim::kBlend, 155, 255, 155};
    if (kind == 3.0f) return {effectprim::kAdd, 255, 255, 100};
    if (kind == 4.0f) return {effectprim::kAdd, 255, 150, 150};
    return {};
}

struct StripStyle {
    int8_t code;
    QuadLook look;
};
// The tens of a code choose the tint and the units its depth: 0, 1 and 2 lower the weak channels
// from 225 to 205 to 185. The 30s are additive, drop by 40 instead, and carry kInFront.
constexpr StripStyle kStripStyles[] = {
    {0, {effectprim::kBlend, 225, 225, 255}},  {1, {effectprim::kBlend, 205, 205, 255}},
    {2, {effectprim::kBlend, 185, 185, 255}},  {10, {effectprim::kBlend, 255, 255, 225}},
    {11, {effectprim::kBlend, 255, 255, 205}}, {12, {effectprim::kBlend, 255, 255, 185}},
    {20, {effectprim::kBlend, 225, 255, 225}}, {21, {effectprim::kBlend, 205, 255, 205}},
    {22, {effectprim::kBlend, 185, 255, 185}}, {30, {effectprim::kAdd, 105, 105, 255, effectprim::kInFront}},
    {31, {effectprim::kAdd, 65, 65, 255, effectprim::kInFront}},
    {32, {effectprim::kAdd, 25, 25, 255, effectprim::kInFront}},
};

// A code outside the table, such as 3, gives no look, and RenderPrim56 then skips the record
// instead of drawing it in a default colour.
std::optional<QuadLook> StripLook(int8_t code) {
    for (const StripStyle& style : kStripStyles)
        if (style.code == code) return style.look;
    return std::nullopt;
}

// The upright square of id 132: its shade sets the weak channels; only the
// four shades 0..3 have one, so another shade draws nothing.
std::optional<QuadLook> SquareLook(float kind, float shadeCode) {
    uint8_t s = 0;
    if (shadeCode == 0.0f)
        s = 105;
    else if (shadeCode == 1.0f)
        s = 5;
    else if (shadeCode == 2.0f)
        s = 55;
    else if (shadeCode == 3.0f)
        s = 155;
    else
        return std::nullopt;
    const uint8_t front = effectprim::kInFront;
    // The kind chooses which channels are full and the shade fills the rest: kind 4 with shade 2
    // gives 255, 255, 55.
    if (kind == 2.0f) return QuadLook{effectprim::kAdd, s, 255, s, front};
    if (kind == 3.0f) return QuadLook{effectprim::kAdd, s, s, 255, front};
    if (kind == 4.0f) return QuadLook{effectprim::kAdd, 255, 255, s, front};
    if (kind == 5.0f) return QuadLook{effectprim::kAdd, 255, s, s, front};
    if (kind == 6.0f) return QuadLook{effectprim::kAdd, 255, s, 255, front};
    if (kind == 7.0f) return QuadLook{effectprim::kAdd, s, 255, 255, front};
    // Grey has no full channel, so the shade sets all three; shade 3 is the exception and gives
    // full white instead of 155.
    if (kind == 8.0f) {
        if (shadeCode == 3.0f) return QuadLook{effectprim::kAdd, 255, 255, 255, front};
        return QuadLook{effectprim::kAdd, s, s, s, front};
    }
    // Remaining kinds share the blue of kind 3 but pass 0 where the others pass kInFront.
    return QuadLook{effectprim::kAdd, s, s, 255, 0};
}

}  // namespace groundquads

void CEffectPrim::RenderPrim98(const C3dMatrix& view) {
    int32_t count = 0;
    const QuadLook look{effectprim::kAdd, 60, 60, 255};
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const C3dVector& c = image.points[0];
        const float r = image.reach;
        const int32_t t = image.tilt;
        // q runs round a circle in an upright plane and t turns that plane about the vertical.
        // With r = 10 and t = 0, corner(180) lies 10 below c in x and corner(90) is 10 above it in
        // the value of y.
        const auto corner = [&](int32_t q) {
            return C3dVector{c.x + r * CosDeg(q) * CosDeg(t), c.y + r * SinDeg(q), c.z + r * CosDeg(q) * SinDeg(t)};
        };
        effectprim::DrawLookQuad(*this, &count, image.alpha, corner(90), corner(180), corner(270), corner(0), view,
                                 look, true);
    }
}

void CEffectPrim::RenderPrim48(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        // The points' own heights are dropped, so the wall's foot stays at height 0 whatever is
        // stored in them.
        const C3dVector a{image.points[0].x, 0.0f, image.points[0].z};
        const C3dVector b{image.points[2].x, 0.0f, image.points[2].z};
        // The corners go along the foot from a to b and back along the top; another order would
        // cross the quad over itself.
        effectprim::DrawLookQuad(*this, &count, image.alpha, a, b, Raised(b, image.scale), Raised(a, image.scale),
                                 view, groundquads::WallLook(image.values[0]), false);
    }
}

void CEffectPrim::RenderPrim55(const C3dMatrix& view) {
    int32_t count = 0;
    const QuadLook look{effectprim::kBlend};
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t a = image.tilt;
        // The centre is moved sideways by values[0], and the two ends lie `scale` to either side
        // of it. With values[0] = 10 and scale = 4 they are 6 and 14 away in the direction a - 90.
        const C3dVector middle = Toward(a - 90, image.values[0]);
        const C3dVector end1 = Sum(middle, Toward(a + 90, image.scale));
        const C3dVector end2 = Sum(middle, Toward(a - 90, image.scale));
        // `half` is added on one side and taken off on the other, so the rectangle is twice
        // `reach` long.
        const C3dVector half = Toward(a, image.reach);
        effectprim::DrawLookQuad(*this, &count, image.alpha, Sum(end1, half), Sum(end1, Times(half, -1.0f)),
                                 Sum(end2, Times(half, -1.0f)), Sum(end2, half), view, look, false);
    }
}

void CEffectPrim::RenderPrim56(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const std::optional<QuadLook> look = groundquads::StripLook(image.marks[0]);
        if (!look) continue;
        const int32_t a = image.tilt;
        // Height grows towards negative y here, hence the minus sign.
        const C3dVector lift{0.0f, -groundquads::kStripHeight, 0.0f};
        const C3dVector middle = Sum(Toward(a - 90, image.values[0]), lift);
        const C3dVector plus = Sum(middle, Toward(a + 90, image.scale));
        const C3dVector minus = Sum(middle, Toward(a - 90, image.scale));
        // The strip starts at values[1] less `reach` and is values[2] long. With values[1] = 20,
        // values[2] = 5 and reach = 30 it covers -10 to -5 along the direction a.
        const float from = image.values[1] - image.reach;
        const float to = image.values[1] + image.values[2] - image.reach;
        effectprim::DrawLookQuad(*this, &count, image.alpha, Sum(plus, Toward(a, to)), Sum(plus, Toward(a, from)),
                                 Sum(minus, Toward(a, from)), Sum(minus, Toward(a, to)), view, *look, false);
    }
}

void CEffectPrim::RenderPrim132(const C3dMatrix& view) {
    int32_t count = 0;
    // The record is not const because the two foot corners are written back into its points below.
    for (PrimImage& image : m_images) {
        const float side = image.values[2];
        // Written as a negated test so that a side that is not a number is skipped along with zero
        // and negative ones. A counter that has not passed 0 also keeps the square hidden.
        if (image.active != 1 || image.alpha <= 0 || image.counter <= 0 || !(side > 0.0f)) continue;
        // This comes before the points are written, so a record with an unknown shade keeps its
        // old ones.
        const std::optional<QuadLook> look = groundquads::SquareLook(image.values[5], image.values[3]);
        if (!look) continue;
        const float half = side / 2.0f;
        // The foot is half a side below the centre, and the centre is values[4] above the origin.
        // With side = 10 and values[4] = 20 the foot is at y = -15 and the top at -25.
        const C3dVector up{0.0f, half - image.values[4], 0.0f};
        // The two foot corners lie in opposite directions, half a side out each, so the width
        // equals `side`.
        image.points[2] = Sum(Toward(image.value, half), up);
        image.points[0] = Sum(Toward(image.value + 180, half), up);
        effectprim::DrawLookQuad(*this, &count, image.alpha, image.points[2], image.points[0],
                                 Raised(image.points[0], side), Raised(image.points[2], side), view, *look, false);
    }
}
