// Tubes: thin three-sided tubes along a bouncing path (70) or a single hop
// (100), a cylinder that grows from its start to its target (38) and two
// five-sided cylinders between two points (69). All in world coordinates.
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::QuadLook;
using effectprim::Sum;

namespace hoptubes {

// RenderPrim70 reads this many entries of both `values` and `marks` in a record, so raising it
// needs room in both.
constexpr int32_t kSamples = 21;
// Applied once per bounce, so after two bounces a hop is 0.49 of the first.
constexpr float kBounceKeep = 0.7f;

// The ring of a tube's section at the end points: radius r across the
// direction `side`, shifted by k in height.
struct Section {
    // One section serves both ends of a tube piece, which keeps the two rings parallel and their
    // corners matched by angle.
    float radius;
    int32_t side;  // the direction across the tube, degrees
    float shift;
    // The ring stands upright even when the piece slopes. With side = 0 and radius = 2, c = 0 lies
    // 2 along x and c = 90 lies 2 along y, with the shift added to y alone.
    C3dVector At(const C3dVector& end, int32_t c) const {
        return {end.x + CosDeg(c) * radius * CosDeg(side), end.y + SinDeg(c) * radius + shift,
                end.z + CosDeg(c) * radius * SinDeg(side)};
    }
};

// The direction across a segment from `from` to `to`.
int32_t SideOf(const C3dVector& from, const C3dVector& to) {
    // Given a value beforehand, so the result is defined even if the call should store nothing.
    int16_t heading = 180;
    VectorToAngle(from.x - to.x, from.z - to.z, &heading);
    // A quarter turn from the heading gives the direction across the piece, which Section uses to
    // widen its ring.
    return effectprim::TurnOnce(heading + 90);
}

// The sides of a tube whose ring angles step by `step` round a full turn,
// each side from the previous ring angle to the next. `frontFirst` puts the
// start ring's previous angle first (38, 69, 70); else the current (100).
void DrawSides(CEffectPrim& prim, int32_t* count, const C3dVector& from, const C3dVector& to, const Section& section,
               int32_t step, int32_t alpha, const QuadLook& look, const C3dMatrix& view, bool frontFirst) {
    // The step must be above 0 or the loop would not end, and must divide 360 for the ring to
    // close. 120 gives the three sides 0-120, 120-240 and 240-360; 72 gives five and 36 gives ten.
    for (int32_t c = step; c <= 360; c += step) {
        const int32_t last = c - step;
        if (frontFirst)
            effectprim::DrawLookQuad(prim, count, alpha, section.At(from, last), section.At(from, c), section.At(to, c),
                                     section.At(to, last), view, look, true);
        else
            effectprim::DrawLookQuad(prim, count, alpha, section.At(from, c), section.At(to, c), section.At(to, last),
                                     section.At(from, last), view, look, true);
    }
}

// The weak channels gain 7 a segment, so the colour pales along the trail. RenderPrim70 passes at
// most 19, which adds 133, and the highest sum, 193, still fits a byte.
QuadLook BounceLook(int16_t style, int32_t j) {
    const auto q = static_cast<uint8_t>(7 * j);
    if (style == 2) return {effectprim::kAdd, 255, static_cast<uint8_t>(60 + q), static_cast<uint8_t>(60 + q)};
    if (style == 8) return {effectprim::kAdd, static_cast<uint8_t>(10 + q), static_cast<uint8_t>(10 + q), 255};
    return {effectprim::kAdd, static_cast<uint8_t>(10 + q), 200, static_cast<uint8_t>(10 + q)};
}

// Styles 0 and 2 share red and green and differ only in the blue step, 30 or 50 a segment. Styles
// other than 0, 1 and 2 are grey.
QuadLook HopLook(int16_t style, int32_t j) {
    if (style == 0) return {effectprim::kAdd, 255, 200, static_cast<uint8_t>(30 * j)};
    if (style == 1) return {effectprim::kAdd, static_cast<uint8_t>(22 * j + 10), static_cast<uint8_t>(22 * j + 10), 255};
    if (style == 2) return {effectprim::kAdd, 255, 200, static_cast<uint8_t>(50 * j)};
    const auto grey = static_cast<uint8_t>(30 * j + 105);
    return {effectprim::kAdd, grey, grey, grey};
}

// One layer of the growing cylinder (38): its look and alpha by style.
struct Layer {
    // The alpha is kept beside the look because DrawSides takes the two separately.
    QuadLook look;
    int32_t alpha;
};

Layer CylinderLayer(float style, int32_t layer, int32_t alpha) {
    // Style 4 returns before the layer is considered, so both layers get the same dark grey at
    // half alpha.
    if (style == 4.0f) return {{effectprim::kBlend, 50, 50, 50}, alpha / 2};
    // The outer layer gets twice the record's alpha, 60 becoming 120.
    const int32_t shown = layer == 0 ? alpha : 2 * alpha;
    if (style == 3.0f) return {{effectprim::kAdd, 255, 89, 182}, shown};
    if (style == 2.0f)
        return {layer == 0 ? QuadLook{effectprim::kAdd, 0, 100, 150} : QuadLook{effectprim::kAdd, 255, 50, 0}, shown};
    return {layer == 0 ? QuadLook{effectprim::kAdd, 255, 255, 0} : QuadLook{effectprim::kAdd, 0, 0, 255}, shown};
}

}  // namespace hoptubes

void CEffectPrim::RenderPrim70(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0 || image.counter <= 0) continue;
        const float l = image.reach;
        const int32_t w = image.tilt;
        const C3dVector& start = image.points[0];
        // The places are worked out first and joined afterwards, since each piece needs the sample
        // after it as well as its own.
        C3dVector at[hoptubes::kSamples];
        for (int32_t j = 0; j < hoptubes::kSamples; ++j) {
            // Each sample holds its angle within the current hop, and its mark holds how many
            // bounces came before.
            const float angle = image.values[j];
            const int32_t bounces = image.marks[j];
            // Each hop keeps 0.7 of the one before, in length and height.
            float keep = 1.0f, done = 0.0f;
            // `done` sums the sizes of the finished hops and `keep` is the size of the present
            // one: two bounces give 1.7 and 0.49.
            for (int32_t n = 0; n < bounces; ++n) {
                done += keep;
                keep *= hoptubes::kBounceKeep;
            }
            // A full hop of 180 degrees covers 2 * l * keep, so the path joins up where one hop
            // ends and the next begins. With l = 10, one bounce and angle 90, d = 20 + 7 = 27.
            float d = 2.0f * l * done;
            if (angle > 0.0f) d += l * keep * angle / 90.0f;
            // The top of a hop is at 90 degrees. In the same example it is 10.5 above the start,
            // with smaller y meaning higher.
            const float y = start.y - 1.5f * l * keep * SinDeg(TruncToInt32(angle));
            at[j] = {start.x + d * CosDeg(w), y, start.z + d * SinDeg(w)};
        }
        for (int32_t j = 0; j + 1 < hoptubes::kSamples; ++j) {
            // The trail loses 5 a segment, so an alpha of 50 shows ten segments, the last at 5.
            const int32_t alpha = image.alpha - 5 * j;
            if (alpha <= 0) continue;
            const hoptubes::Section section{image.scale, hoptubes::SideOf(at[j], at[j + 1]), 0.0f};
            hoptubes::DrawSides(*this, &count, at[j], at[j + 1], section, 120, alpha,
                                hoptubes::BounceLook(image.angle, j), view, true);
        }
    }
}

void CEffectPrim::RenderPrim100(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        // points[1] holds plain numbers in this effect, not a place: y is the count of samples and
        // x the height factor.
        const float samples = image.points[1].y;
        if (image.active != 1 || image.alpha <= 0 || image.counter <= 0 || !(samples > 0.0f)) continue;
        // A negative style draws nothing, although HopLook would return its grey for it.
        if (image.angle < 0) continue;
        const float l = image.reach, height = image.points[1].x;
        const int32_t w = image.tilt;
        const C3dVector& start = image.points[0];
        // Both ends of a piece are computed when needed. With l = 10 and height = 1.5, angle 90 is
        // 10 out and 15 up, and angle 180 is 20 out and back at the start's height.
        const auto sample = [&](int32_t j) {
            const float angle = image.values[j];
            const float d = angle > 0.0f ? angle / 90.0f * l : 0.0f;
            return C3dVector{start.x + d * CosDeg(w), start.y - SinDeg(TruncToInt32(angle)) * l * height,
                             start.z + d * SinDeg(w)};
        };
        // The trail holds 21 samples: at most 20 segments.
        for (int32_t j = 0; static_cast<float>(j) < samples && j + 1 < hoptubes::kSamples; ++j) {
            // The fade is twice as steep as in the bouncing trail: an alpha of 100 shows ten
            // segments.
            const int32_t alpha = image.alpha - 10 * j;
            if (alpha <= 0) continue;
            const C3dVector from = sample(j), to = sample(j + 1);
            const int32_t side = hoptubes::SideOf(from, to);
            // The shift of -5 lifts the whole tube by 5, since smaller y is higher.
            hoptubes::DrawSides(*this, &count, from, to, {image.scale, side, -5.0f}, 120, alpha,
                                hoptubes::HopLook(image.angle, j), view, false);
            if (image.angle != 3) continue;
            // Style 3 wraps the tube in a faint blue sheath.
            const auto sheathAlpha = static_cast<int32_t>(static_cast<float>(alpha) * 0.5f);
            // Halving can leave nothing: an alpha of 1 becomes 0 after the cast, and the sheath is
            // left out while the tube itself is drawn.
            if (sheathAlpha <= 0) continue;
            hoptubes::DrawSides(*this, &count, from, to, {4.0f * image.scale, side, -5.0f}, 120, sheathAlpha,
                                QuadLook{effectprim::kAdd, 0, 0, 255}, view, false);
        }
    }
}

void CEffectPrim::RenderPrim38(const C3dMatrix& view) {
    int32_t count = 0;
    const PrimImage& image = m_images[0];
    if (image.active != 1 || image.alpha <= 0) return;
    const C3dVector& from = image.points[1];
    const C3dVector& target = image.points[3];
    C3dVector to = target;
    // The sine makes the growth start fast and slow down: nothing at 0, half the way at counter 5,
    // and the whole way at 15, where the target itself takes over.
    if (image.counter < 15) {
        const float grown = SinDeg(6 * image.counter);
        to = Sum(from, effectprim::Times(effectprim::Minus(target, from), grown));
    }
    // Taken from the full path and not from `to`, because at counter 0 `to` equals `from` and
    // gives no direction.
    const int32_t side = hoptubes::SideOf(from, target);
    for (int32_t layer = 0; layer < 2; ++layer) {
        const hoptubes::Layer look = hoptubes::CylinderLayer(image.values[4], layer, image.alpha);
        const float radius = layer == 0 ? image.scale : 2.0f * image.scale;
        hoptubes::DrawSides(*this, &count, from, to, {radius, side, 0.0f}, 36, look.alpha, look.look, view, true);
    }
}

void CEffectPrim::RenderPrim69(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float style = image.values[4];
        // The direction comes from the record's own angle, so it is not derived from the two
        // points as in the other tubes.
        const int32_t side = effectprim::IntoTurn(image.value + 90);
        // Negated, so a positive values[0] raises both cylinders.
        const float shift = -image.values[0];
        // In each style the inner cylinder is blended and the outer one additive; the branches
        // below change colour and, for 4 and 5, the depth setting.
        QuadLook inner{effectprim::kBlend, 255, 255, 55}, outer{effectprim::kAdd, 255, 255, 200};
        if (style == 2.0f) {
            inner = {effectprim::kBlend};
            outer = {effectprim::kAdd};
        } else if (style == 3.0f) {
            inner = {effectprim::kBlend, 255, 89, 182};
            outer = {effectprim::kAdd, 255, 89, 182};
        } else if (style == 4.0f || style == 5.0f) {
            // Style 4 is blue, while style 5 has all three channels at 55 and is a dark grey.
            const uint8_t blue = style == 4.0f ? 255 : 55;
            inner = {effectprim::kBlend, 55, 55, blue, effectprim::kInFront};
            outer = {effectprim::kAdd, 55, 55, blue, effectprim::kInFront};
        }
        // The outer radius is always set apart from the inner one. With scale = 1 it is 2 for
        // style 3 and 1.25 for the others.
        const float outerRadius = style == 3.0f ? 2.0f * image.scale : image.scale + 0.25f;
        hoptubes::DrawSides(*this, &count, image.points[0], image.points[1], {image.scale, side, shift}, 72,
                            image.alpha, inner, view, true);
        hoptubes::DrawSides(*this, &count, image.points[0], image.points[1], {outerRadius, side, shift}, 72,
                            image.alpha, outer, view, true);
    }
}
