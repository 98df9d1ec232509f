// The projected panels: a scrolling panel, two crossed panels, one free quad
// per part record, a thin white sliver and a sign standing on a world point
// that keeps its size on the screen (ids 15, 16, 10, 11, 20 and 22).
#include <algorithm>

#include "effect/effectprim.h"
#include "effect/effectprim_util.h"

using effectprim::Plus;
using effectprim::ProjectedCorner;
using effectprim::ProjectTriangle;
using effectprim::kAdditiveFlags;

namespace {

// Turns each primitive into pairs of triangles, or a single one for the sliver, in m_triangles and
// queues them for drawing. The panels and free quads project world corners through
// ProjectTriangle, while the sliver and the sign set screen coordinates by hand after projecting
// their position. A triangle's vertices have to be complete before QueueTriangle is called for it.
// The two halves of a quad repeat two corners with the same texture coordinates, so the picture
// runs on across the seam.
constexpr float kSliverHeight = 10.0f;
constexpr uint32_t kSliverBase = 0x9CFFFFFFu, kSliverRest = 0x9BFFFFFFu;
constexpr float kSignDepth = 0.8f;

}  // namespace

void CEffectPrim::RenderPrim15(const C3dMatrix& view) {
    const float w = m_width, l = m_length;
    // Flag 0x80 moves only the -l edge: with a length of 10 the panel spans -20 to 10 instead of
    // -10 to 10, and the same texture range is stretched over it.
    const float top = (m_flags & 0x80) ? -2.0f * l : -l;
    // The matrix is applied to the local corner before the position is added, so the panel turns
    // about m_pos.
    const auto place = [&](const C3dVector& local) { return Plus(m_drawMatrix.TransformPoint(local), m_pos); };
    const C3dVector p1 = place({0.0f, top, w}), p2 = place({0.0f, top, -w});
    const C3dVector p3 = place({0.0f, l, w}), p4 = place({0.0f, l, -w});
    CTexture* texture = GetTextureAt(m_frameIndex);
    const auto flags = static_cast<uint32_t>(m_primRenderFlags);
    ProjectTriangle(m_triangles[0], view, {{p1, 0, m_vMin}, {p2, 1, m_vMin}, {p3, 0, m_vMax}}, m_color, texture);
    QueueTriangle(0, flags);
    ProjectTriangle(m_triangles[1], view, {{p4, 1, m_vMax}, {p3, 0, m_vMax}, {p2, 1, m_vMin}}, m_color, texture);
    QueueTriangle(1, flags);
}

void CEffectPrim::RenderPrim16(const C3dMatrix& view) {
    const float w = m_width, l = m_length;
    const auto place = [&](const C3dVector& local) { return Plus(m_moveMatrix.TransformPoint(local), m_pos); };
    // Both panels run along the local z axis and cross there, one flat in y and the other flat in
    // x.
    const C3dVector panels[2][4] = {
        {place({-l, 0.0f, w}), place({-l, 0.0f, -w}), place({l, 0.0f, w}), place({l, 0.0f, -w})},
        {place({0.0f, -l, w}), place({0.0f, -l, -w}), place({0.0f, l, w}), place({0.0f, l, -w})}};
    CTexture* texture = GetTextureAt(m_frameIndex);
    int32_t record = 0;
    for (const auto& p : panels) {
        ProjectTriangle(m_triangles[record], view, {{p[0], 0, 1}, {p[1], 1, 1}, {p[2], 0, 0}}, m_color, texture);
        QueueTriangle(record++, 1);
        ProjectTriangle(m_triangles[record], view, {{p[3], 1, 0}, {p[2], 0, 0}, {p[1], 1, 1}}, m_color, texture);
        QueueTriangle(record++, 1);
    }
}

void CEffectPrim::RenderPrim10(const C3dMatrix& view) {
    // The clamp keeps the loop inside m_parts, and a negative count draws nothing. Part k owns
    // triangles 2k and 2k + 1, so part 3 fills 6 and 7. Its corners are projected as stored,
    // without a matrix or m_pos, and in the part's own color.
    const int32_t parts = std::clamp(m_partCount, 0, kPartCount);
    CTexture* texture = GetTextureAt(0);
    for (int32_t k = 0; k < parts; ++k) {
        const PrimPart& part = m_parts[k];
        const C3dVector* c = part.corners;
        ProjectTriangle(m_triangles[2 * k], view, {{c[0], 0, 1}, {c[1], 1, 1}, {c[2], 0, 0}}, part.color,
                        texture);
        QueueTriangle(2 * k, 1);
        ProjectTriangle(m_triangles[2 * k + 1], view, {{c[3], 1, 0}, {c[2], 0, 0}, {c[1], 1, 1}}, part.color,
                        texture);
        QueueTriangle(2 * k + 1, 1);
    }
}

void CEffectPrim::RenderPrim20(const C3dMatrix& view) {
    PrimTriangle& triangle = m_triangles[0];
    ProjectTriangle(triangle, view,
                    {{m_pos, 0, 0}, {m_pos, 0, 0}, {{m_pos.x, m_pos.y - kSliverHeight, m_pos.z}, 0, 0}},
                    kSliverRest, nullptr);
    // The first two corners project to the same point, which would leave the triangle without
    // area. Moving one by a single unit on the screen gives it a width that does not shrink with
    // distance.
    triangle.vertices[1].x = triangle.vertices[0].x + 1.0f;
    triangle.vertices[0].diffuse = kSliverBase;
    for (ScreenVertex& v : triangle.vertices) v.rhw = effectprim::kScreenShapeRhw;
    QueueTriangle(0, kAdditiveFlags);
}

void CEffectPrim::RenderPrim22(const C3dMatrix& view) {
    if (!g_renderer) return;
    float x = 0.0f, y = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
    // The scale is taken from the depth of the projected point and applied to both sides. The
    // point is one bottom corner: at (100, 200) with w = 30 and h = 20 the sign covers x 100 to
    // 130 and y 180 to 200.
    const float k = g_renderer->GetScreenScale(rhw);
    const float w = m_width * k, h = m_length * k;
    const struct {
        float x, y, u, v;
    } corners[2][3] = {{{x, y, 0, 0}, {x + w, y, 1, 0}, {x, y - h, 0, 1}},
                       {{x + w, y, 1, 0}, {x, y - h, 0, 1}, {x + w, y - h, 1, 1}}};
    CTexture* texture = GetTextureAt(m_frameIndex);
    for (int t = 0; t < 2; ++t) {
        PrimTriangle& triangle = m_triangles[t];
        for (int i = 0; i < 3; ++i) {
            ScreenVertex& v = triangle.vertices[i];
            // Clears whatever the vertex held from an earlier frame, so it must come before the
            // fields are set.
            v = ScreenVertex{};
            v.specular = 0xFF000000u;
            v.x = corners[t][i].x;
            v.y = corners[t][i].y;
            v.z = kSignDepth;
            // The same value on every vertex keeps the texture mapping flat, without perspective.
            v.rhw = 1.0f;
            v.diffuse = m_color;
            v.u = corners[t][i].u;
            v.v = corners[t][i].v;
        }
        triangle.texture = texture;
        QueueTriangle(t, static_cast<uint32_t>(m_primRenderFlags));
    }
}
