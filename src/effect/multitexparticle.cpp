/*
 * Lays a two-texture quad over one ground attribute cell and queues it with the renderer.
 * AllocVertices must have made at least four vertices first. RenderGroundCell copies textures,
 * coordinates and scroll into the primitive at each call, so a change to them shows at the next
 * one.
 */
#include "effect/multitexparticle.h"

#include <cmath>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/renderobject.h"

namespace {

// A patch lies this much (in depth) in front of the ground it covers.
constexpr float kGroundDepthLift = 0.000030517578125f;
// Far more vertices than a ground patch needs: a count from elsewhere is cut.
constexpr int32_t kMaxPatchVertices = 4096;
constexpr uint32_t kTriangleStrip = 5;

}  // namespace

CMultiTexParticle::~CMultiTexParticle() = default;

void CMultiTexParticle::Reset() {
    CParticle::Reset();
    // The vertex array and both coordinate tables keep their contents through a reset.
    m_texture1 = nullptr;
    m_texture2 = nullptr;
    m_uvScroll[0] = m_uvScroll[1] = 0.0f;
}

void CMultiTexParticle::AllocVertices(int32_t count) {
    // Dropped before the count is checked, so a refused count leaves a primitive without vertices,
    // which RenderGroundCell does not draw.
    m_vertices.clear();
    m_multiPrim.vertices = nullptr;
    m_multiPrim.vertexCount = 0;
    if (count < 1 || count > kMaxPatchVertices) return;
    TLVertex2 blank;
    blank.diffuse = 0xFFFFFFFFu;
    blank.specular = 0xFFFFFFFFu;
    m_vertices.assign(static_cast<size_t>(count), blank);
    m_multiPrim.vertices = m_vertices.data();
    m_multiPrim.vertexCount = count;
}

void CMultiTexParticle::RenderGroundCell(int32_t cellX, int32_t cellY) {
    CWorld* world = CurrentWorld();
    const C3dGround* ground = world ? world->m_ground.get() : nullptr;
    const CView* view = GetEffectView();
    if (!ground || !view || !g_renderer || m_multiPrim.vertexCount < 4 || !m_multiPrim.vertices) return;
    C3dVector corners[4];
    if (!ground->GetAttrCellRect(cellX, cellY, corners)) return;
    m_multiPrim.primType = kTriangleStrip;  // the corners in strip order
    m_multiPrim.texture0 = m_texture1;
    m_multiPrim.texture1 = m_texture2;
    for (int i = 0; i < 4; ++i) {
        TLVertex2& v = m_multiPrim.vertices[i];
        g_renderer->ProjectMultiTexVertex(corners[i], view->m_viewMatrix, &v);
        v.z -= kGroundDepthLift;
        v.diffuse = 0xFFFFFFFFu;
        // The scroll moves the first texture only; the second stays fixed to the cell.
        v.u0 = m_uv1[i][0] + m_uvScroll[0];
        v.v0 = m_uv1[i][1] + m_uvScroll[1];
        v.u1 = m_uv2[i][0];
        v.v1 = m_uv2[i][1];
        // Written negated so that a NaN rhw is refused too. One bad corner drops the whole patch,
        // as it is queued only after the loop.
        if (!(v.rhw > 0.0f) || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
    }
    g_renderer->AddMultiTexPrim(&m_multiPrim);
}
