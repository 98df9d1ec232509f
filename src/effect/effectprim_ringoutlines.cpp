// Outlines around the points of the records, at fixed orientations: a flat
// ring of ten segments between two centres (129), a five-sided prism (66), a
// square in a tilted plane (78) and a pair of thin spikes (89).
#include <cstdint>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::QuadLook;
using effectprim::Sum;
using effectprim::Toward;

namespace ringoutlines {

// Shared by 129 and 66, so a change here recolours both.
constexpr QuadLook kPaleGreen{effectprim::kAdd, 230, 255, 230};
constexpr int8_t kBluePrism = 13;

// Half widths are in whole degrees either side of the spike's direction: 2 gives a base 4 degrees
// wide, 5 gives one of 10.
struct SpikeLooks {
    int32_t narrowHalf, wideHalf;
    QuadLook narrow, wide;
};

// The kind is a float matched by exact equality, so 1, 2.5 or any other unlisted value keeps the
// defaults set first. Kind 2 replaces the widths too; kinds 3 to 6 change only the looks and stay
// at 2 and 5 degrees.
SpikeLooks LooksOfKind(float kind) {
    const uint8_t front = effectprim::kInFront;
    SpikeLooks looks{2, 5, {effectprim::kAdd, 0, 250, 250}, {effectprim::kAdd, 250, 0, 0}};
    if (kind == 2.0f) {
        looks = {1, 2, {effectprim::kAdd, 0, 0, 250}, {effectprim::kAdd, 250, 250, 0}};
    } else if (kind == 3.0f) {
        looks.narrow = {effectprim::kAdd, 250, 250, 250};
        looks.wide = {effectprim::kBlend, 250, 250, 250};
    } else if (kind == 4.0f) {
        looks.narrow = {effectprim::kAdd, 0, 0, 250};
        looks.wide = {effectprim::kBlend, 250, 250, 0};
    } else if (kind == 5.0f) {
        looks.narrow = {effectprim::kAdd, 50, 50, 50};
        looks.wide = {effectprim::kBlend, 250, 250, 250};
    } else if (kind == 6.0f) {
        looks.narrow = {effectprim::kAdd, 0, 0, 255, front};
        looks.wide = {effectprim::kAdd, 50, 50, 255, front};
    }
    return looks;
}

}  // namespace ringoutlines

void CEffectPrim::RenderPrim129(const C3dMatrix& view) {
    // Declared outside the record loop, so the count runs on from one record to the next.
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float r = image.scale;
        C3dVector lastOuter, lastInner;
        // Point 10 falls on point 0, so ten quads close the ring.
        for (int32_t i = 0; i <= 10; ++i) {
            const int32_t q = image.value + 36 * i;
            const C3dVector outer = Sum(image.points[1], Toward(q, 4.0f * r));
            const C3dVector inner = Sum(image.points[3], Toward(q, r));
            // The first pass only stores an edge, as a quad needs two. The corners go out along
            // the outer rim and back along the inner one; another order would cross the quad's
            // sides.
            if (i > 0)
                effectprim::DrawLookQuad(*this, &count, image.alpha, lastOuter, outer, inner, lastInner, view,
                                         ringoutlines::kPaleGreen, true);
            lastOuter = outer;
            lastInner = inner;
        }
    }
}

// Adds the same offset to both centres, so the two pentagons match and the sides run parallel to
// the line between points 0 and 2. Only the five sides are drawn, not the ends.
void CEffectPrim::RenderPrim66(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const QuadLook look =
            image.marks[0] == ringoutlines::kBluePrism ? QuadLook{effectprim::kAdd, 80, 80, 255} : ringoutlines::kPaleGreen;
        C3dVector lastA, lastB;
        // Six points make five quads: 72 * 5 = 360 brings the last point back to the first.
        for (int32_t i = 0; i <= 5; ++i) {
            const C3dVector around = Toward(image.value + 72 * i, image.scale);
            const C3dVector a = Sum(image.points[0], around), b = Sum(image.points[2], around);
            if (i > 0) effectprim::DrawLookQuad(*this, &count, image.alpha, lastA, a, b, lastB, view, look, true);
            lastA = a;
            lastB = b;
        }
    }
}

void CEffectPrim::RenderPrim78(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const float r = image.scale;
        const int32_t w = image.tilt;
        // The corners lie on a circle of radius r, so the scale is half the square's diagonal. The
        // tilt turns that circle about the x axis: at w = 0 it lies in the xy plane, at w = 90 in
        // the xz plane, where q = 90 gives (0, 0, r).
        const auto corner = [&](int32_t q) {
            return Sum(image.points[0], {r * CosDeg(q), r * SinDeg(q) * CosDeg(w), r * SinDeg(q) * SinDeg(w)});
        };
        const QuadLook look{effectprim::kAdd, effectprim::ByteOf(image.values[0]), effectprim::ByteOf(image.values[1]),
                            effectprim::ByteOf(image.values[2])};
        const int32_t a = image.value;
        effectprim::DrawLookQuad(*this, &count, image.alpha, corner(a), corner(a + 90), corner(a + 180),
                                 corner(a + 270), view, look, false);
    }
}

void CEffectPrim::RenderPrim89(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float y = image.values[0], r = image.reach;
        const int32_t b = image.value, a = image.tilt;
        const C3dVector centre{0.0f, y, 0.0f};
        // A point on a circle of radius r around the centre. With b = 0, q = 0 gives (r, y, 0); q
        // = 90 gives (0, y, r) whatever b is.
        const auto point = [&](int32_t q) {
            return C3dVector{r * CosDeg(q) * CosDeg(b), r * CosDeg(q) * SinDeg(b) + y, r * SinDeg(q)};
        };
        const ringoutlines::SpikeLooks looks = ringoutlines::LooksOfKind(image.values[4]);
        // Passing the centre twice collapses the quad into a triangle with its tip there and its
        // base on the circle. Both spikes share direction a, so the narrow one lies within the
        // wide one: at r = 10 their bases are about 0.7 and 1.7 long.
        effectprim::DrawLookQuad(*this, &count, image.alpha, point(a - looks.narrowHalf), point(a + looks.narrowHalf),
                                 centre, centre, view, looks.narrow, false);
        effectprim::DrawLookQuad(*this, &count, image.alpha, point(a - looks.wideHalf), point(a + looks.wideHalf),
                                 centre, centre, view, looks.wide, false);
    }
}
