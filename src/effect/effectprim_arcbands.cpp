// Bands swept along an arc, one quad per step: a curved sheet with its own
// height at every sample (121), a funnel (73), a tilted ring (77, 91), a ring
// with per-sample heights (62), a seven-colour rainbow with its own segment
// quad (93) and a fan of flaps (76).
#include <algorithm>
#include <cstdint>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_quads.h"

using effectprim::ArcWalk;
using effectprim::QuadLook;
using effectprim::Sum;
using effectprim::WalkArc;

namespace arcbands {

// A quad adds two triangles and starts only while the count is below this limit, so the count ends
// at kTriangleCount - 1 at most.
constexpr int32_t kBandRoom = CEffectPrim::kTriangleCount - 2;
// The funnel leaves the rest of the records once half of them are used.
constexpr int32_t kFunnelRoom = CEffectPrim::kTriangleCount / 2;
// A sheet record of this angle is drawn grey and blended by its alpha.
constexpr int16_t kGreySheet = 99;
// Equal in number to kGreySheet but separate in use: this one goes to DrawPrimQuad as the blend
// mode, the other is compared with a record's angle.
constexpr int16_t kGreySheetBlend = 99;
constexpr uint32_t kSourceAlpha = 5, kInverseSourceAlpha = 6, kOne = 2;

// The rainbow's bands, outermost first.
constexpr uint8_t kRainbow[7][3] = {{255, 0, 0},   {255, 126, 0},  {255, 255, 0}, {0, 255, 0},
                                    {0, 0, 255},   {115, 50, 200}, {255, 0, 255}};

// The edge of a band at distance `height` from its base along the lean `f`.
C3dVector Edge(int32_t a, int32_t f, float height) {
    // Lean 0 lays the edge flat, pointing outward along azimuth a. Lean 90 gives (0, -height, 0),
    // which is straight up because y grows downward here.
    return {CosDeg(f) * height * CosDeg(a), -SinDeg(f) * height, CosDeg(f) * height * SinDeg(a)};
}

}  // namespace arcbands

// Adds one quad as two triangles, with the corners given relative to m_pos. The second alpha is
// ignored, so the whole quad takes the first one.
void CEffectPrim::DrawBandQuad(int32_t* count, int32_t segment, int16_t alpha, int16_t, C3dVector p0, C3dVector p1,
                               C3dVector p2, C3dVector p3, const C3dMatrix* view, int16_t blendMode, uint8_t red,
                               uint8_t green, uint8_t blue) {
    // The room is tested once for both triangles, so a quad is drawn whole or not at all.
    if (!count || *count < 0 || *count >= arcbands::kBandRoom) return;
    GetOwnerColor(red, green, blue);
    // The alpha's low byte is packed as it stands: the rainbow's update keeps
    // its records' alphas within 0..250.
    const auto a = static_cast<uint32_t>(alpha) & 0xFFu;
    const uint32_t diffuse = a << 24 | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
    // The texture is cut into 21 strips: segment 0 covers v 0 to 1/21 and segment 20 covers 20/21
    // to 1. A higher segment would run past the texture's edge.
    const float vStart = static_cast<float>(segment) / 21.0f, vEnd = static_cast<float>(segment + 1) / 21.0f;
    CTexture* texture = GetTextureAt(0);
    // Only zero or non-zero counts here: zero adds the quad to the picture, any other mode blends
    // it by its alpha.
    const uint32_t destBlend = blendMode != 0 ? arcbands::kInverseSourceAlpha : arcbands::kOne;
    CRenderer* const renderer = g_renderer;
    // Each triangle is written once, where the renderer draws it from;
    // without a renderer it is only counted.
    const auto fill = [&](const C3dVector (&points)[3], const float (&us)[3], const float (&vs)[3]) {
        ++*count;
        if (!renderer) return;
        ScreenVertex* out = renderer->BeginTriangles(static_cast<uint32_t>(m_primRenderFlags), texture,
                                                     arcbands::kSourceAlpha, destBlend, 1);
        for (int i = 0; i < 3; ++i) {
            MakeScreenVertex(&out[i], view, effectprim::Sum(points[i], m_pos));
            out[i].diffuse = diffuse;
            out[i].u = us[i];
            out[i].v = vs[i];
        }
        renderer->EndTriangles();
    };
    // The triangles share the diagonal p0 to p2, so both must give those corners the same u and v.
    // The p0-p1 side has u 1 and the p2-p3 side u 0, while v runs from p0 to p1.
    fill({p0, p1, p2}, {1.0f, 1.0f, 0.0f}, {vStart, vEnd, vEnd});
    fill({p3, p2, p0}, {0.0f, 0.0f, 1.0f}, {vStart, vEnd, vStart});
}

void CEffectPrim::RenderPrim121(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const bool grey = image.angle == arcbands::kGreySheet;
        const QuadLook look = grey ? QuadLook{arcbands::kGreySheetBlend, 70, 70, 70} : QuadLook{effectprim::kAdd, 90, 90, 255};
        const float r = image.reach;
        C3dVector lastBase, lastTop;
        const ArcWalk walk{image.spin, 20, image.value, ArcWalk::Wrap::Remainder};
        // Sample 0 only stores its edge; each later sample joins its own edge to the stored one.
        // The samples must therefore arrive in order.
        WalkArc(walk, [&](int32_t i, int32_t a) {
            // Unlike the other bands here, this one adds m_offset to its base points itself.
            const C3dVector base{r * CosDeg(a) + m_offset.x, m_offset.y, r * SinDeg(a) + m_offset.z};
            const C3dVector top = Sum(base, arcbands::Edge(a, image.tilt, image.values[i]));
            if (i > 0) {
                // Sample 5 draws the strip from u 4/21 to 5/21.
                const float uLeft = static_cast<float>(i - 1) / 21.0f, uRight = static_cast<float>(i) / 21.0f;
                DrawPrimQuad(&count, image.alpha, lastBase, base, top, lastTop, &view, look.blend, 0, true, look.red,
                             look.green, look.blue, 0.0f, 1.0f, uLeft, uRight, 0);
            }
            lastBase = base;
            lastTop = top;
        });
    }
}

void CEffectPrim::RenderPrim73(const C3dMatrix& view) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        // The room is tested per record and not per quad, so a record begun just under the limit
        // still walks its full arc.
        if (image.active != 1 || count >= arcbands::kFunnelRoom) continue;
        const float r = image.reach, d = image.scale;
        const ArcWalk walk{image.spin, 20, image.value};
        WalkArc(walk, [&](int32_t i, int32_t a) {
            image.points[0] = {r * CosDeg(a), -3.0f, r * SinDeg(a)};
            // With d = 10 and a tilt of 60, the rim's radius is r + 5 and its y is about -11.66.
            image.points[1] = Sum(image.points[0], arcbands::Edge(a, image.tilt, d));
            if (i > 0 && image.alpha > 0)
                DrawPrimCell(&count, i - 1, image.alpha, image.alpha, image.points[2], image.points[0], image.points[1],
                             image.points[3], &view, 0);
            // Points 2 and 3 carry the previous edge to the next sample. They are stored even when
            // alpha hides the quad, and sample 0 never reads what the last frame left in them.
            image.points[2] = image.points[0];
            image.points[3] = image.points[1];
        });
    }
}

void CEffectPrim::RenderPrim77(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const float r = image.reach, h = image.scale, lift = image.values[0];
        const float cf = CosDeg(image.tilt), sf = SinDeg(image.tilt);
        C3dVector lastUpper, lastLower;
        const ArcWalk walk{image.spin, 20, image.value};
        WalkArc(walk, [&](int32_t i, int32_t a) {
            if (a < 0) a += 360;
            // The ring's plane is turned by the tilt about the z axis, and the two edges lie h to
            // either side along its normal, so the band is 2h wide. At tilt 0 they are at y lift +
            // h and lift - h; at tilt 90 they are at x -h and +h.
            const C3dVector upper{r * cf * CosDeg(a) - h * sf, h * cf + r * sf * CosDeg(a) + lift, r * SinDeg(a)};
            const C3dVector lower{r * cf * CosDeg(a) + h * sf, r * sf * CosDeg(a) - h * cf + lift, r * SinDeg(a)};
            if (i > 0)
                DrawPrimCell(&count, i - 1, image.alpha, image.alpha, lastUpper, upper, lower, lastLower, &view, 0);
            lastUpper = upper;
            lastLower = lower;
        });
    }
}

void CEffectPrim::RenderPrim62(const C3dMatrix& view) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        if (image.active != 1 || image.spin <= 0) continue;
        const float r = image.reach, d = image.scale;
        const ArcWalk walk{image.spin, 21, image.value, ArcWalk::Wrap::Remainder, ArcWalk::Close::AtHold, true};
        WalkArc(walk, [&](int32_t i, int32_t a) {
            image.points[0] = {r * CosDeg(a), -d, r * SinDeg(a)};
            // Here the record's scale only sets the height of the base; the length of each edge
            // comes from its own sample value.
            image.points[1] = Sum(image.points[0], arcbands::Edge(a, image.tilt, image.values[i]));
            if (i > 0)
                DrawPrimCell(&count, i - 1, image.alpha, image.alpha, image.points[2], image.points[0], image.points[1],
                             image.points[3], &view, 0);
            image.points[2] = image.points[0];
            image.points[3] = image.points[1];
        });
    }
}

void CEffectPrim::RenderPrim93(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t span = image.spin, step = span / 20;
        // A span under 20 gives a step of 0, which would keep the loop over t from ending.
        if (span < 0 || step <= 0) continue;
        const float r = image.reach;
        const int32_t f = image.tilt;
        // Stood in the plane of azimuth f, stretched twice in height.
        const auto point = [&](float k, int32_t a) {
            return C3dVector{k * r * CosDeg(a) * CosDeg(f), 2.0f * k * r * SinDeg(a), k * r * CosDeg(a) * SinDeg(f)};
        };
        for (int32_t b = 0; b < 7; ++b) {
            // Band 0 spans 1.0 to 0.95 of the radius and band 6 spans 0.70 to 0.65. Each inner
            // edge is the next band's outer edge, so no gap shows.
            const float outer = 1.0f - 0.05f * static_cast<float>(b);
            const float inner = 1.0f - 0.05f * static_cast<float>(b + 1);
            int32_t segment = 0;
            // Each band reaches one step beyond the sweep.
            for (int32_t t = 0; t <= span; t += step) {
                const int32_t a = effectprim::TurnOnce(image.value + t);
                // With a = 350 and a step of 18 the far edge wraps to 8.
                const int32_t next = a + step >= 360 ? a + step - 360 : a + step;
                DrawBandQuad(&count, segment, image.alpha, image.alpha, point(outer, next), point(inner, next),
                             point(inner, a), point(outer, a), &view, effectprim::kAdd, arcbands::kRainbow[b][0],
                             arcbands::kRainbow[b][1], arcbands::kRainbow[b][2]);
                // Because the step is rounded down there can be more than 21 quads: a span of 50
                // gives a step of 2 and 26 quads. The extra ones repeat strip 20.
                segment = std::min(segment + 1, 20);
            }
        }
    }
}

void CEffectPrim::RenderPrim76(const C3dMatrix& view) {
    int32_t count = 0;
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        const int32_t w = image.value;
        const float r = image.reach, y = image.values[0];
        // The flaps hang on the chord between the points 65 degrees to either side of w.
        const C3dVector left{r * CosDeg(effectprim::IntoTurn(w - 65)), y, r * SinDeg(effectprim::IntoTurn(w - 65))};
        const C3dVector right{r * CosDeg(effectprim::IntoTurn(w + 65)), y, r * SinDeg(effectprim::IntoTurn(w + 65))};
        for (int32_t i = 0; i < 10; ++i) {
            const bool outerFlaps = i >= 5;
            // The outer five flaps swing with the tilt between scale and scale + 1 in length; the
            // inner five keep to scale.
            const float length = outerFlaps ? image.scale + 0.5f + 0.5f * SinDeg(image.tilt) : image.scale;
            // Outer flaps lean at fixed angles from 45 to 57 degrees, in steps of 3. Inner ones
            // use the same step but start at the record's spin.
            const int32_t e = outerFlaps ? 3 * (i + 10) : 3 * i + image.spin;
            const C3dVector o{CosDeg(w) * CosDeg(e) * length, -SinDeg(e) * length, SinDeg(w) * CosDeg(e) * length};
            // Each pass overwrites these, so the record keeps the offset of flap 9.
            image.points[0].x = o.x;
            image.points[0].z = o.z;
            if (k >= 2) continue;  // records 2 and 3 only take the offsets
            // Record 1 runs the chord the other way, which reverses the order of its corners
            // against record 0.
            const C3dVector& from = k == 0 ? right : left;
            const C3dVector& to = k == 0 ? left : right;
            int32_t alpha = image.alpha;
            QuadLook look{effectprim::kBlend, 205, 205, 255};
            // The last flap of each five keeps the full alpha and is blended; the others are
            // added. The product is cut to a whole number at each pass: 255 becomes 178, 124, 86
            // and then 60 for the first flap.
            if (i % 5 < 4) {
                // Each step further from the last flap keeps 0.7 of the alpha.
                for (int32_t n = 0; n < 4 - i % 5; ++n) alpha = static_cast<int32_t>(static_cast<float>(alpha) * 0.7f);
                look = {effectprim::kAdd, 105, 105, 255};
            }
            effectprim::DrawLookQuad(*this, &count, alpha, from, Sum(from, o), Sum(to, o), to, view, look, false);
        }
    }
}
