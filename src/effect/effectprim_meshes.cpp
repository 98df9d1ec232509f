// The projected meshes: flat rings in a tilted plane, an open tube or cone, a
// textured sphere and a four-sided pyramid, built in world units and
// projected vertex by vertex (ids 12, 13, 14, 9 and 117).
#include <algorithm>
#include <cmath>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"

using effectprim::Plus;
using effectprim::ProjectedCorner;
using effectprim::ProjectTriangle;
using effectprim::Whole;
using effectprim::kSegmentUStep;
using effectprim::kAdditiveFlags;

namespace {

// Builds textured triangles at draw time from a primitive's radii, angles and sizes. Each render
// method works out points with a small helper, projects them into consecutive records of
// m_triangles and queues each record right after filling it. The three round shapes take
// m_segmentAngle as their step and stop when fewer than two records are left, so a very fine step
// leaves the shape open instead of running past the array. The methods themselves write the
// triangle records and, for the flickering pyramid, m_color.
constexpr float kPyramidUStep = 0.2f;
// The second longitude of a sphere cell is taken a quarter degree further,
// so that its truncation does not fall one degree short.
constexpr float kLongitudeNudge = 0.25f;
// Compared with marks[0] of the first image; with another value there the pyramid keeps the
// m_color it already has.
constexpr int32_t kStyleBlueFlicker = 3;

// A segment angle that gives a loop at all (a positive number).
bool UsableSegment(float s) { return s > 0.0f && std::isfinite(s); }

// Whole drops the fraction before the sine and cosine are taken, so points sit on whole degrees: a
// step of 22.5 gives corners at 0, 22, 45 and 67.
C3dVector RingPoint(float a, float radius, float y) {
    const int32_t d = Whole(a);
    return {radius * CosDeg(d), y, radius * SinDeg(d)};
}

}  // namespace

// Draws one flat ring per part, between part.radius and that radius less m_size. Points are laid
// out in the local xy plane, turned by m_moveMatrix and then moved by part.pos, so the rings share
// one tilt but not one centre.
void CEffectPrim::RenderPrim12(const C3dMatrix& view) {
    const float s = m_segmentAngle;
    // A step of 0 would never advance the angle and would fill the records with empty triangles; a
    // negative one would run backwards until they ran out.
    if (!UsableSegment(s)) return;
    const int32_t parts = std::min(std::max(m_partCount, 0), kPartCount);
    int32_t record = 0;
    float u0 = 0.0f;
    CTexture* texture = GetTextureAt(0);
    const auto place = [&](const PrimPart& part, float a, float r) {
        const int32_t d = Whole(a);
        return Plus(m_moveMatrix.TransformPoint({r * CosDeg(d), r * SinDeg(d), 0.0f}), part.pos);
    };
    for (int32_t k = 0; k < parts; ++k) {
        const PrimPart& part = m_parts[k];
        const float outer = part.radius, inner = part.radius - m_size;
        // The u sequence and the records run on from one ring to the next.
        for (float a = 0.0f; a <= 360.0f - s && record + 1 < kTriangleCount; a += s) {
            const C3dVector i0 = place(part, a, inner), i1 = place(part, a + s, inner);
            const C3dVector o0 = place(part, a, outer), o1 = place(part, a + s, outer);
            // The two triangles of a cell share the edge from i1 to o0; v is 1 along the inner
            // edge and 0 along the outer one.
            ProjectTriangle(m_triangles[record], view, {{i0, u0, 1}, {i1, u0 + kSegmentUStep, 1}, {o0, u0, 0}},
                            part.color, texture);
            QueueTriangle(record++, static_cast<uint32_t>(m_primRenderFlags));
            ProjectTriangle(m_triangles[record], view,
                            {{o1, u0 + kSegmentUStep, 0}, {o0, u0, 0}, {i1, u0 + kSegmentUStep, 1}}, part.color, texture);
            QueueTriangle(record++, static_cast<uint32_t>(m_primRenderFlags));
            u0 += kSegmentUStep;
            if (u0 >= 1.0f) u0 = 0.0f;
        }
    }
}

// Joins a ring of radius m_extentX at local y 0 to one of radius m_extentY at y -m_length, without
// end caps. Equal radii give a tube, and an m_extentY of 0 closes the second ring to a point.
void CEffectPrim::RenderPrim13(const C3dMatrix& view) {
    const float s = m_segmentAngle;
    if (!UsableSegment(s)) return;
    CTexture* texture = GetTextureAt(m_frameIndex);
    const auto place = [&](const C3dVector& local) { return Plus(m_moveMatrix.TransformPoint(local), m_pos); };
    int32_t record = 0;
    float u0 = 0.0f;
    // Only whole segments are drawn: a step of 30 gives 12 of them, while 50 gives 7 and leaves
    // the last 10 degrees open.
    for (float a = 0.0f; a <= 360.0f - s && record + 1 < kTriangleCount; a += s) {
        const C3dVector b0 = place(RingPoint(a, m_extentX, 0.0f)), b1 = place(RingPoint(a + s, m_extentX, 0.0f));
        const C3dVector t0 = place(RingPoint(a, m_extentY, -m_length));
        const C3dVector t1 = place(RingPoint(a + s, m_extentY, -m_length));
        ProjectTriangle(m_triangles[record], view, {{b0, u0, 1}, {t0, u0, 0}, {b1, u0 + kSegmentUStep, 1}}, m_color,
                        texture);
        QueueTriangle(record++, 1);
        ProjectTriangle(m_triangles[record], view, {{b1, u0 + kSegmentUStep, 1}, {t0, u0, 0}, {t1, u0 + kSegmentUStep, 0}},
                        m_color, texture);
        QueueTriangle(record++, 1);
        u0 += kSegmentUStep;
        if (u0 >= 1.0f) u0 = 0.0f;
    }
}

// Cuts the sphere into latitude bands and each band into longitude cells. A step of 30 asks for 6
// bands of 12 cells, or 144 triangles. m_angle is added to the longitudes, so the turn
// ProcessPrim14 gives it spins the sphere about the y axis.
void CEffectPrim::RenderPrim14(const C3dMatrix& view) {
    const float s = m_segmentAngle;
    if (!UsableSegment(s)) return;
    CTexture* texture = GetTextureAt(0);
    const auto point = [&](float latitude, float longitude) {
        C3dMatrix turn;
        // Latitude must come before longitude: the point starts on the z axis, is tipped about x
        // and is then carried round y.
        turn.MakeXRotation(DegToRad(Whole(latitude)));
        turn.AppendYRotation(DegToRad(Whole(longitude)));
        return Plus(turn.TransformPoint({0.0f, 0.0f, m_radius}), m_pos);
    };
    const float du = s / 360.0f, dv = s / 180.0f;
    int32_t record = 0;
    float vb = 0.0f;
    // Small segment angles stop at the last pair of records.
    for (float m = -90.0f; m <= 90.0f - s && record + 1 < kTriangleCount; m += s, vb += dv) {
        float u = 0.0f;
        for (float l = 0.0f; l <= 360.0f - s && record + 1 < kTriangleCount; l += s, u += du) {
            const float l0 = l + m_angle, l1 = l + s + kLongitudeNudge + m_angle;
            const C3dVector p00 = point(m, l0), p10 = point(m + s, l0);
            const C3dVector p01 = point(m, l1), p11 = point(m + s, l1);
            ProjectTriangle(m_triangles[record], view, {{p00, u, vb}, {p10, u, vb + dv}, {p01, u + du, vb}},
                            m_color, texture);
            QueueTriangle(record++, 1);
            ProjectTriangle(m_triangles[record], view,
                            {{p11, u + du, vb + dv}, {p01, u + du, vb}, {p10, u, vb + dv}}, m_color, texture);
            QueueTriangle(record++, 1);
        }
    }
}

// Raises four sides from a base square of half side m_size to an apex m_length along local z; the
// base is not drawn.
void CEffectPrim::RenderPrim9(const C3dMatrix& view) {
    const float e = m_size;
    const auto place = [&](const C3dVector& local) { return Plus(m_drawMatrix.TransformPoint(local), m_pos); };
    const C3dVector apex = place({0.0f, 0.0f, m_length});
    const C3dVector a = place({-e, -e, 0.0f}), b = place({e, -e, 0.0f}), c = place({-e, e, 0.0f}),
                    d = place({e, e, 0.0f});
    const C3dVector sides[4][2] = {{a, b}, {a, c}, {c, d}, {d, b}};
    const bool flicker = m_images[0].marks[0] == kStyleBlueFlicker;
    if (flicker) {
        // Picked once before the loop, so the four sides share one tint in a draw; the colour
        // stays in m_color afterwards.
        const int32_t red = effectprim::RandomFrom(11, 40);
        const int32_t green = effectprim::RandomFrom(11, 40);
        m_color = PackPrimColor(255.0f, red, green, 255);
    }
    CTexture* texture = GetTextureAt(0);
    float u1 = 0.0f;
    for (int32_t t = 0; t < 4; ++t, u1 += kPyramidUStep) {
        ProjectTriangle(m_triangles[t], view, {{sides[t][0], u1, 1}, {apex, u1, 0}, {sides[t][1], u1 + kPyramidUStep, 1}},
                        m_color, texture);
        if (flicker) {
            m_triangles[t].srcBlend = 5;
            m_triangles[t].destBlend = 2;
        }
        QueueTriangle(t, flicker ? kAdditiveFlags : 1, flicker);
    }
}
