#include "effect/particle.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/effect.h"
#include "gamemode/gamemode.h"

void MakeUnitQuad(TLVertex* vertices) {
    static constexpr float kCorners[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = kCorners[i][0];
        vertices[i].y = kCorners[i][1];
        vertices[i].z = 1.0f;
    }
}

const CView* GetEffectView() {
    const CGameMode* mode = GetEffectGameMode();
    return mode ? mode->m_view.get() : nullptr;
}

namespace {

// The same position to the bit, so that projecting it again gives the same
// vertex.
bool SamePlace(const TLVertex& a, const TLVertex& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

}  // namespace

bool IsDrawableQuad(const TLVertex* vertices, int count) {
    for (int i = 0; i < count; ++i) {
        const TLVertex& v = vertices[i];
        // Behind the eye (or at it) a pre-transformed vertex has no place on
        // the screen; a NaN or infinite one never reaches the device.
        if (!(v.rhw > 0.0f) || !std::isfinite(v.rhw) || !std::isfinite(v.x) || !std::isfinite(v.y) ||
            !std::isfinite(v.z))
            return false;
    }
    return true;
}

CParticle::CParticle(float x, float y, float z, int32_t renderFlags) : m_pos{x, y, z}, m_renderFlags(renderFlags) {
    m_prim.stagePreset = kQuadStagePreset;
    MakeUnitQuad(m_corners);
}

CParticle::~CParticle() = default;

void CParticle::Reset() {
    m_texture = nullptr;
    m_renderFlags = -1;
    m_size = 1.0f;
    m_velocity = {};
    m_r = m_g = m_b = 255;
    m_alpha = 255;
    m_speed = 0.0f;
    m_angle = 0.0f;
    m_life = 0.0f;
    m_offset = {};
    m_direction = {};
    m_age = 0;
    m_flags = 0;
    m_prim = RenderQuadPrim();
    m_prim.stagePreset = kQuadStagePreset;
    m_matrix.MakeIdentity();
    MakeUnitQuad(m_corners);
    m_srcBlend = kDefaultSrcBlend;
    m_destBlend = kDefaultDestBlend;
    m_depthBias = 0.0f;
    m_drawCallback = &CParticle::DefaultDrawCallback;
}

void CParticle::SetColor(int16_t red, int16_t green, int16_t blue) {
    if (red != -1) m_r = red;
    if (green != -1) m_g = green;
    if (blue != -1) m_b = blue;
}

void CParticle::SetTexture(const char* fileName) {
    if (g_texMgr && fileName) m_texture = g_texMgr->GetTexture(fileName, false, false);
}

void CParticle::FillQuadColorUV(TLVertex* vertices, float vA, float vB, float uA, float uB) const {
    const uint32_t colour = PackedColor();
    const float u[4] = {uA, uB, uA, uB};
    const float v[4] = {vA, vA, vB, vB};
    for (int i = 0; i < 4; ++i) {
        vertices[i].diffuse = colour;
        vertices[i].u = u[i];
        vertices[i].v = v[i];
    }
}

void CParticle::Render(bool unbillboarded, float vA, float vB, float uA, float uB, uint8_t, bool useDepth) {
    QueueQuad(m_prim, unbillboarded, vA, vB, uA, uB, useDepth);
}

void CParticle::RenderCopy(const ParticleRenderDesc& desc) {
    if (!g_renderer) return;
    RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
    *prim = m_prim;
    QueueQuad(*prim, desc.unbillboarded != 0, desc.vA, desc.vB, desc.uA, desc.uB, desc.useDepth != 0);
}

void CParticle::QueueQuad(RenderQuadPrim& prim, bool unbillboarded, float vA, float vB, float uA, float uB,
                          bool useDepth) {
    const auto atOrigin = [](const TLVertex& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; };
    if (std::all_of(std::begin(m_corners), std::end(m_corners), atOrigin)) return;
    const CView* view = GetEffectView();
    if (!g_renderer || !view) return;

    // Copies in locals: the quad written below may be this particle's own,
    // and a value read through a pointer after each write would be read
    // again from memory every corner.
    const C3dMatrix transform = view->QuadToCamera(m_matrix, unbillboarded ? nullptr : &m_pos);
    const CRenderer& renderer = *g_renderer;
    const float depthBias = m_depthBias;
    const uint32_t colour = PackedColor();
    const float u[4] = {uA, uB, uA, uB};
    const float v[4] = {vA, vA, vB, vB};
    // Each corner is written once, straight from the particle's own: its
    // position projected, the colour and (u, v) of the call, its specular.
    for (int i = 0; i < 4; ++i) {
        const TLVertex& corner = m_corners[i];
        TLVertex& vertex = prim.quad[i];
        vertex.diffuse = colour;
        vertex.specular = corner.specular;
        vertex.u = u[i];
        vertex.v = v[i];
        // A quad narrowed to a point at one end (a ray's tip) has two corners
        // at one place: the second takes the projection of the first.
        if (i > 0 && SamePlace(corner, m_corners[i - 1])) {
            const TLVertex& before = prim.quad[i - 1];
            vertex.x = before.x;
            vertex.y = before.y;
            vertex.z = before.z;
            vertex.rhw = before.rhw;
            continue;
        }
        renderer.ProjectVertex({corner.x, corner.y, corner.z}, transform, &vertex);
        vertex.rhw += depthBias;
        vertex.z = useDepth ? GetDepthFromRhw(vertex.rhw) : 0.0f;
    }
    if (!IsDrawableQuad(prim.quad, 4)) return;
    prim.texture = m_texture;
    prim.srcBlend = static_cast<uint32_t>(m_srcBlend);
    prim.destBlend = static_cast<uint32_t>(m_destBlend);
    g_renderer->AddPrimitive(&prim, static_cast<uint32_t>(m_renderFlags));
}

void CParticle::RenderDesc(const ParticleRenderDesc& desc) {
    Render(desc.unbillboarded != 0, desc.vA, desc.vB, desc.uA, desc.uB, desc.unused, desc.useDepth != 0);
}

void CParticle::DefaultDrawCallback(RenderPrim* prim, int32_t renderFlags) {
    if (g_renderer && prim) g_renderer->AddPrimitive(prim, static_cast<uint32_t>(renderFlags));
}
