#include "effect/particle.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "3dlib/renderer_quad_inline.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/cornerlanes.h"
#include "effect/effect.h"
#include "effect/particlequadrun.h"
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

// Four floats, one for each corner of a quad.
using CornerLanes = float __attribute__((vector_size(16)));
using CornerMask = int32_t __attribute__((vector_size(16)));
constexpr CornerLanes kNoLanes = {};

bool AllLanes(CornerMask mask) { return (mask[0] & mask[1] & mask[2] & mask[3]) != 0; }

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
    QueueQuad(&m_prim, unbillboarded, vA, vB, uA, uB, useDepth);
}

void CParticle::RenderCopy(const ParticleRenderDesc& desc) {
    if (!g_renderer) return;
    QueueQuad(nullptr, desc.unbillboarded != 0, desc.vA, desc.vB, desc.uA, desc.uB, desc.useDepth != 0);
}

RenderQuadPrim& CParticle::RecordFor(RenderQuadPrim* own) {
    if (own) return *own;
    RenderQuadPrim* lent = g_renderer->BorrowQuadPrimitive();
    *lent = m_prim;
    return *lent;
}

bool CParticle::HasNoCorners() const {
    const CornerLanes x = {m_corners[0].x, m_corners[1].x, m_corners[2].x, m_corners[3].x};
    const CornerLanes y = {m_corners[0].y, m_corners[1].y, m_corners[2].y, m_corners[3].y};
    const CornerLanes z = {m_corners[0].z, m_corners[1].z, m_corners[2].z, m_corners[3].z};
    return AllLanes((x == kNoLanes) & (y == kNoLanes) & (z == kNoLanes));
}

void CParticle::QueueQuad(RenderQuadPrim* own, bool unbillboarded, float vA, float vB, float uA, float uB,
                          bool useDepth) {
    const CView* view = GetEffectView();
    if (HasNoCorners() || !g_renderer || !view) {
        // A copy nothing draws still took its record, as it always has: the
        // records lent after it stay where they were.
        if (!own && g_renderer) RecordFor(own);
        return;
    }
    ProjectAndQueue(own, view->QuadToCamera(m_matrix, unbillboarded ? nullptr : &m_pos), vA, vB, uA, uB, useDepth);
}

void CParticle::RenderThrough(const C3dMatrix& toCamera, float vA, float vB, float uA, float uB, bool useDepth) {
    if (HasNoCorners()) return;
    if (!g_renderer) return;
    ProjectAndQueue(&m_prim, toCamera, vA, vB, uA, uB, useDepth);
}

namespace {

// ARGB of four channels, each within 0..255: the saturating packs clamp as
// ClampChannel does (a channel beyond 16 bits saturates first to the same
// end).
uint32_t PackChannels(int32_t alpha, int32_t r, int32_t g, int32_t b) {
    const __m128i lanes = _mm_setr_epi32(b, g, r, alpha);
    const __m128i words = _mm_packs_epi32(lanes, lanes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

}  // namespace

void CParticle::ProjectAndQueue(RenderQuadPrim* own, const C3dMatrix& t, float vA, float vB, float uA, float uB,
                                bool useDepth) {
    if (g_renderer->WideVertexBuilding())
        ProjectAndQueueWide(own, t, vA, vB, uA, uB, useDepth);
    else
        ProjectAndQueueNarrow(own, t, vA, vB, uA, uB, useDepth);
}

void CParticle::ProjectAndQueueNarrow(RenderQuadPrim* own, const C3dMatrix& t, float vA, float vB, float uA, float uB,
                                      bool useDepth) {
    ProjectAndQueueIn(own, t, vA, vB, uA, uB, useDepth);
}

void CParticle::ProjectAndQueueWide(RenderQuadPrim* own, const C3dMatrix& t, float vA, float vB, float uA, float uB,
                                    bool useDepth) {
    ProjectAndQueueIn(own, t, vA, vB, uA, uB, useDepth);
}

namespace {

// A particle's quad through `t`, built in registers: rows of x, y, z, rhw
// (xyzw) and of diffuse, specular, u, v (rest) turned into its vertices'
// two halves. True where every corner can go to the device.
__attribute__((always_inline)) inline bool BuildQuad(const CParticle& p, const C3dMatrix& t, const CRenderer& renderer,
                                                     float vA, float vB, float uA, float uB, bool useDepth,
                                                     __m128 (&xyzw)[4], __m128 (&rest)[4]) {
    // The corners side by side, a lane each (corner_lanes).
    const auto* c = reinterpret_cast<const float*>(p.m_corners);
    __m128 x = _mm_loadu_ps(c), y = _mm_loadu_ps(c + 8), z = _mm_loadu_ps(c + 16), w = _mm_loadu_ps(c + 24);
    _MM_TRANSPOSE4_PS(x, y, z, w);
    __m128 d = _mm_loadu_ps(c + 4), s = _mm_loadu_ps(c + 12), uu = _mm_loadu_ps(c + 20), vv = _mm_loadu_ps(c + 28);
    _MM_TRANSPOSE4_PS(d, s, uu, vv);
    __m128 px, py, pz;
    corner_lanes::TransformPoints(t, x, y, z, px, py, pz);
    const __m128 r = _mm_div_ps(_mm_set1_ps(1.0f), pz);
    xyzw[0] = corner_lanes::OnScreen(px, r, renderer.m_xScale, static_cast<float>(renderer.m_halfWidth));
    xyzw[1] = corner_lanes::OnScreen(py, r, renderer.m_yScale, static_cast<float>(renderer.m_halfHeight));
    xyzw[3] = _mm_add_ps(r, _mm_set1_ps(p.m_depthBias));
    xyzw[2] = useDepth ? corner_lanes::DepthFromRhw(xyzw[3]) : _mm_setzero_ps();
    // Behind the eye (or at it) a pre-transformed vertex has no place on the
    // screen; a NaN or infinite one never reaches the device.
    const bool drawable = corner_lanes::Drawable(xyzw[0], xyzw[1], xyzw[2], xyzw[3]);
    rest[0] = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int32_t>(PackChannels(p.m_alpha, p.m_r, p.m_g, p.m_b))));
    rest[1] = s;
    const __m128 u2 = _mm_unpacklo_ps(_mm_set_ss(uA), _mm_set_ss(uB));  // uA uB
    rest[2] = _mm_movelh_ps(u2, u2);
    rest[3] = _mm_movelh_ps(_mm_set1_ps(vA), _mm_set1_ps(vB));  // vA vA vB vB
    _MM_TRANSPOSE4_PS(xyzw[0], xyzw[1], xyzw[2], xyzw[3]);
    _MM_TRANSPOSE4_PS(rest[0], rest[1], rest[2], rest[3]);
    return drawable;
}

}  // namespace

inline void CParticle::ProjectAndQueueIn(RenderQuadPrim* own, const C3dMatrix& t, float vA, float vB, float uA,
                                         float uB, bool useDepth) {
    CRenderer& renderer = *g_renderer;
    __m128 xyzw[4], rest[4];
    const bool drawable = BuildQuad(*this, t, renderer, vA, vB, uA, uB, useDepth, xyzw, rest);
    // Where the list is streamed the quad is written once, where the frame
    // draws it from; the record (the particle's own, or a copy's) is then
    // neither written nor kept.
    if (drawable) {
        if (TLVertex* out = renderer.BeginQuadInline(static_cast<uint32_t>(m_renderFlags), m_texture,
                                                     m_prim.stagePreset, static_cast<uint32_t>(m_srcBlend),
                                                     static_cast<uint32_t>(m_destBlend), m_prim.primType)) {
            corner_lanes::StoreVertices(out, xyzw, rest);
            renderer.EndQuadInline();
            return;
        }
    }
    FileRecord(own, xyzw, rest, drawable);
}

void CParticle::FileRecord(RenderQuadPrim* own, const __m128 (&xyzw)[4], const __m128 (&rest)[4], bool drawable) {
    RenderQuadPrim& prim = RecordFor(own);
    corner_lanes::StoreVertices(prim.quad, xyzw, rest);
    if (!drawable) return;
    prim.texture = m_texture;
    prim.srcBlend = static_cast<uint32_t>(m_srcBlend);
    prim.destBlend = static_cast<uint32_t>(m_destBlend);
    g_renderer->AddPrimitive(&prim, static_cast<uint32_t>(m_renderFlags));
}

namespace {

using particle_quads::QuadRun;

// One quad of the batch, as RenderDesc draws it.
__attribute__((always_inline)) inline void QueueOne(CParticle& p, const ParticleRenderDesc& d, const CView& view,
                                                    CRenderer& renderer, QuadRun& run, size_t left) {
    const C3dMatrix& t = view.QuadToCamera(p.m_matrix, d.unbillboarded ? nullptr : &p.m_pos);
    __m128 xyzw[4], rest[4];
    const bool drawable = BuildQuad(p, t, renderer, d.vA, d.vB, d.uA, d.uB, d.useDepth != 0, xyzw, rest);
    if (drawable)
        if (TLVertex* to = run.Next(renderer, p, left)) {
            corner_lanes::StoreVertices(to, xyzw, rest);
            return;
        }
    // Another list, the streams off, or nowhere on the screen: its own
    // record, as one at a time (one nowhere touches no list, so the run
    // goes on after it).
    p.FileRecord(&p.m_prim, xyzw, rest, drawable);
}

void RenderAllDescNarrow(CParticle* const* particles, const ParticleRenderDesc* descs, size_t count,
                         const CView& view, CRenderer& renderer) {
    QuadRun run;
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count) PrefetchParticleDrawOwn(particles[i + 1]);
        CParticle& p = *particles[i];
        if (!p.HasNoCorners()) QueueOne(p, descs[i], view, renderer, run, count - i);
    }
    run.Close(renderer);
}

}  // namespace

void CParticle::RenderAllDesc(CParticle* const* particles, const ParticleRenderDesc* descs, size_t count) {
    const CView* view = GetEffectView();
    if (!g_renderer || !view || count == 0) return;
    if (g_renderer->WideVertexBuilding())
        particle_quads::RenderAllDescWide(particles, descs, count, *view, *g_renderer);
    else
        RenderAllDescNarrow(particles, descs, count, *view, *g_renderer);
}

void CParticle::RenderDesc(const ParticleRenderDesc& desc) {
    Render(desc.unbillboarded != 0, desc.vA, desc.vB, desc.uA, desc.uB, desc.unused, desc.useDepth != 0);
}

void CParticle::DefaultDrawCallback(RenderPrim* prim, int32_t renderFlags) {
    if (g_renderer && prim) g_renderer->AddPrimitive(prim, static_cast<uint32_t>(renderFlags));
}
