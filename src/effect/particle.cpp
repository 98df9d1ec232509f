#include "effect/particle.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/quadlanes.h"
#include "3dlib/renderer_quad_inline.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/cornerlanes.h"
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

// The run of alike quads being written: room for `room` quads drawn as
// `head` is at `out`, `written` of them written. A quad of another look
// closes it first, so the list holds what one at a time gives.
struct QuadRun {
    TLVertex* out = nullptr;
    const CParticle* head = nullptr;
    uint32_t room = 0, written = 0;

    // Where the vertices of `p`, drawable, go: on the run, or on one begun
    // for it and the `left` quads from it on; null where its list is not
    // streamed (its record takes it).
    __attribute__((always_inline)) inline TLVertex* Next(CRenderer& renderer, const CParticle& p, size_t left) {
        if (written < room && head->DrawsAlike(p)) [[likely]]
            return out + 4 * written++;
        Close(renderer);
        uint32_t granted = 0;
        out = renderer.BeginQuads(static_cast<uint32_t>(p.m_renderFlags), p.m_texture, p.m_prim.stagePreset,
                                  static_cast<uint32_t>(p.m_srcBlend), static_cast<uint32_t>(p.m_destBlend),
                                  p.m_prim.primType, static_cast<uint32_t>(left), &granted);
        if (!out) return nullptr;
        head = &p;
        room = granted;
        written = 1;
        return out;
    }
    void Close(CRenderer& renderer) {
        if (out) renderer.EndQuadsWritten(out, room, written);
        out = nullptr;
        room = written = 0;
    }
};

// One quad of the batch through its transform `t`, as RenderDesc draws it.
__attribute__((always_inline)) inline void QueueOneThrough(CParticle& p, const ParticleRenderDesc& d,
                                                           const C3dMatrix& t, CRenderer& renderer, QuadRun& run,
                                                           size_t left) {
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

// One quad of the batch, as RenderDesc draws it.
__attribute__((always_inline)) inline void QueueOne(CParticle& p, const ParticleRenderDesc& d, const CView& view,
                                                    CRenderer& renderer, QuadRun& run, size_t left) {
    QueueOneThrough(p, d, view.QuadToCamera(p.m_matrix, d.unbillboarded ? nullptr : &p.m_pos), renderer, run, left);
}

// Two quads built side by side with AVX2, a quad a half: rows of x, y, z,
// rhw and of diffuse, specular, u, v of each corner, quad a's in the low
// half, b's in the high; every lane takes BuildQuad's operations in its
// order. A bit a lane in `nothing` (the corner at the origin) and in `fit`
// (the corner fit for the device).
struct QuadPair {
    __m256 xyzw[4], rest[4];
    uint32_t nothing, fit;
};

__attribute__((target("avx2"), always_inline)) inline __m256 HalvesOf(const float* a, const float* b) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(a)), _mm_loadu_ps(b), 1);
}

__attribute__((target("avx2"), always_inline)) inline __m256 BothHalves(float a, float b) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_set1_ps(a)), _mm_set1_ps(b), 1);
}

// The screen's scale and centre, as BuildQuad reads them from the renderer,
// broadcast once for a batch: drawing its quads changes neither.
struct PairScreen {
    __m256 xScale, yScale, halfWidth, halfHeight;
};

__attribute__((target("avx2"), always_inline)) inline PairScreen PairScreenOf(const CRenderer& renderer) {
    return {_mm256_set1_ps(renderer.m_xScale), _mm256_set1_ps(renderer.m_yScale),
            _mm256_set1_ps(static_cast<float>(renderer.m_halfWidth)),
            _mm256_set1_ps(static_cast<float>(renderer.m_halfHeight))};
}

// The colours of a pair as PackChannels packs each, a's in every lane of the
// low half, b's of the high: one load a particle of its red, green, blue
// (16 bits each) and alpha (32, saturated to 16 first), the word between
// them ignored.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CParticle, m_g) == offsetof(CParticle, m_r) + 2 &&
                  offsetof(CParticle, m_b) == offsetof(CParticle, m_r) + 4 &&
                  offsetof(CParticle, m_alpha) == offsetof(CParticle, m_r) + 8 &&
                  offsetof(CParticle, m_r) + 16 <= sizeof(CParticle),
              "a particle's channels lie in 16 bytes");
#pragma GCC diagnostic pop

__attribute__((target("avx2"), always_inline)) inline __m256 ColourPair(const CParticle& a, const CParticle& b) {
    const __m128i la = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&a.m_r));
    const __m128i lb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&b.m_r));
    const __m128i rgb = _mm_unpacklo_epi64(la, lb);                         // r g b - of a, then of b
    const __m128i words = _mm_packs_epi32(_mm_unpackhi_epi32(la, lb), la);  // alpha of a, of b, in words 0, 1
    const __m128i bgr = _mm_shuffle_epi8(rgb, _mm_setr_epi8(4, 5, 2, 3, 0, 1, -1, -1, 12, 13, 10, 11, 8, 9, -1, -1));
    const __m128i a16 =
        _mm_shuffle_epi8(words, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 0, 1, -1, -1, -1, -1, -1, -1, 2, 3));
    const __m128i channels = _mm_blend_epi16(bgr, a16, 0x88);  // b g r alpha of a, then of b
    const __m128i packed = _mm_packus_epi16(channels, channels);
    return _mm256_castsi256_ps(
        _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(packed), _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1)));
}

// Quads a and b of a pair, whose transforms lie in lanes `pair` * 2 and
// `pair` * 2 + 1 of `t` (in every lane where `Alike`).
template <bool Alike>
__attribute__((target("avx2"), always_inline)) inline void BuildPair(const CParticle& a, const CParticle& b,
                                                                   const ParticleRenderDesc& da,
                                                                   const ParticleRenderDesc& db,
                                                                   const CView::QuadLanes& t, __m256i pair,
                                                                   const PairScreen& screen, QuadPair& out) {
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    // Entry e of a's transform in the low half, of b's in the high, each
    // read from the lanes where it is taken: held for the pair, the twelve
    // would not fit in registers beside the corners.
    const float(*lanes)[8] = t.m;
    asm("" : "+r"(lanes));  // read again for each pair, never held across them
    const auto entry = [&](int e) __attribute__((target("avx2"), always_inline)) {
        return Alike ? _mm256_load_ps(lanes[e]) : _mm256_permutevar8x32_ps(_mm256_load_ps(lanes[e]), pair);
    };
    // The corners side by side: x, y, z and specular a lane a corner.
    __m256 v[4], d[4];
    for (int k = 0; k < 4; ++k) {
        v[k] = HalvesOf(&a.m_corners[k].x, &b.m_corners[k].x);
        d[k] = HalvesOf(reinterpret_cast<const float*>(&a.m_corners[k].diffuse),
                        reinterpret_cast<const float*>(&b.m_corners[k].diffuse));
    }
    const __m256 t0 = _mm256_unpacklo_ps(v[0], v[1]), t1 = _mm256_unpacklo_ps(v[2], v[3]);
    const __m256 t2 = _mm256_unpackhi_ps(v[0], v[1]), t3 = _mm256_unpackhi_ps(v[2], v[3]);
    const __m256 x = _mm256_shuffle_ps(t0, t1, 0x44), y = _mm256_shuffle_ps(t0, t1, 0xEE);
    const __m256 z = _mm256_shuffle_ps(t2, t3, 0x44);
    const __m256 specular = _mm256_shuffle_ps(_mm256_unpacklo_ps(d[0], d[1]), _mm256_unpacklo_ps(d[2], d[3]), 0xEE);
    out.nothing = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_and_ps(
        _mm256_cmp_ps(x, zero, _CMP_EQ_OQ), _mm256_and_ps(_mm256_cmp_ps(y, zero, _CMP_EQ_OQ),
                                                          _mm256_cmp_ps(z, zero, _CMP_EQ_OQ)))));
    // As corner_lanes::TransformPoints, a transform a half.
    const __m256 px = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, entry(0)), _mm256_mul_ps(y, entry(3))), _mm256_mul_ps(z, entry(6))),
        entry(9));
    const __m256 py = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, entry(1)), _mm256_mul_ps(y, entry(4))), _mm256_mul_ps(z, entry(7))),
        entry(10));
    const __m256 pz = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, entry(2)), _mm256_mul_ps(y, entry(5))), _mm256_mul_ps(z, entry(8))),
        entry(11));
    const __m256 r = _mm256_div_ps(one, pz);
    const __m256 f0 = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(px, r), screen.xScale), screen.halfWidth);
    const __m256 f1 = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(py, r), screen.yScale), screen.halfHeight);
    const __m256 f3 = _mm256_add_ps(r, BothHalves(a.m_depthBias, b.m_depthBias));
    __m256 f2 = zero;
    if ((da.useDepth | db.useDepth) != 0) {
        // As corner_lanes::DepthFromRhw; a half whose quad takes no depth is 0.
        const __m256 depth = _mm256_mul_ps(
            _mm256_mul_ps(_mm256_sub_ps(_mm256_div_ps(one, f3), _mm256_set1_ps(kViewNear)), _mm256_set1_ps(1.0067114f)),
            f3);
        if (da.useDepth != 0 && db.useDepth != 0) {
            f2 = depth;
        } else {
            const __m256i takes = _mm256_set_m128i(_mm_set1_epi32(db.useDepth != 0 ? -1 : 0),
                                                   _mm_set1_epi32(da.useDepth != 0 ? -1 : 0));
            f2 = _mm256_and_ps(depth, _mm256_castsi256_ps(takes));
        }
    }
    // As corner_lanes::Drawable.
    // The four differences are each 0 for a finite value and not a number
    // otherwise, so their sum is 0 exactly where all four are.
    const __m256 finite = _mm256_add_ps(_mm256_add_ps(_mm256_sub_ps(f3, f3), _mm256_sub_ps(f0, f0)),
                                        _mm256_add_ps(_mm256_sub_ps(f1, f1), _mm256_sub_ps(f2, f2)));
    out.fit = static_cast<uint32_t>(_mm256_movemask_ps(
        _mm256_and_ps(_mm256_cmp_ps(f3, zero, _CMP_GT_OQ), _mm256_cmp_ps(finite, zero, _CMP_EQ_OQ))));
    const __m256 colour = ColourPair(a, b);
    // vA vB uA uB of each desc: uA uB uA uB and vA vA vB vB.
    const __m256 uv = HalvesOf(&da.vA, &db.vA);
    const __m256 u = _mm256_permute_ps(uv, 0xEE), vv = _mm256_permute_ps(uv, 0x50);
    // _MM_TRANSPOSE4_PS in each half.
    const __m256 s0 = _mm256_unpacklo_ps(f0, f1), s1 = _mm256_unpacklo_ps(f2, f3);
    const __m256 s2 = _mm256_unpackhi_ps(f0, f1), s3 = _mm256_unpackhi_ps(f2, f3);
    out.xyzw[0] = _mm256_shuffle_ps(s0, s1, 0x44), out.xyzw[1] = _mm256_shuffle_ps(s0, s1, 0xEE);
    out.xyzw[2] = _mm256_shuffle_ps(s2, s3, 0x44), out.xyzw[3] = _mm256_shuffle_ps(s2, s3, 0xEE);
    const __m256 e0 = _mm256_unpacklo_ps(colour, specular), e1 = _mm256_unpacklo_ps(u, vv);
    const __m256 e2 = _mm256_unpackhi_ps(colour, specular), e3 = _mm256_unpackhi_ps(u, vv);
    out.rest[0] = _mm256_shuffle_ps(e0, e1, 0x44), out.rest[1] = _mm256_shuffle_ps(e0, e1, 0xEE);
    out.rest[2] = _mm256_shuffle_ps(e2, e3, 0x44), out.rest[3] = _mm256_shuffle_ps(e2, e3, 0xEE);
}

// The quad of half `Half` of a pair, its four vertices at `to`.
template <int Half>
__attribute__((target("avx2"), always_inline)) inline void StoreHalf(float* to, const QuadPair& q) {
    for (int i = 0; i < 4; ++i)
        _mm256_storeu_ps(to + 8 * i, _mm256_permute2f128_ps(q.xyzw[i], q.rest[i], Half ? 0x31 : 0x20));
}

// The quad of half `Half` of a pair, as RenderDesc draws it.
template <int Half>
__attribute__((target("avx2"), always_inline)) inline void QueueHalf(CParticle& p, const QuadPair& q,
                                                                   CRenderer& renderer, QuadRun& run, size_t left) {
    constexpr int kShift = 4 * Half;
    if ((q.nothing >> kShift & 0xF) == 0xF) return;
    const bool drawable = (q.fit >> kShift & 0xF) == 0xF;
    if (drawable)
        if (TLVertex* to = run.Next(renderer, p, left)) {
            StoreHalf<Half>(reinterpret_cast<float*>(to), q);
            return;
        }
    __m128 xyzw[4], rest[4];
    for (int i = 0; i < 4; ++i) {
        xyzw[i] = Half ? _mm256_extractf128_ps(q.xyzw[i], 1) : _mm256_castps256_ps128(q.xyzw[i]);
        rest[i] = Half ? _mm256_extractf128_ps(q.rest[i], 1) : _mm256_castps256_ps128(q.rest[i]);
    }
    p.FileRecord(&p.m_prim, xyzw, rest, drawable);
}

// What a quad drawn through its own transform reads, asked of the cache a
// line an address: what PrefetchParticleDrawThrough asks, and the placement
// and place (60 bytes in one line, the record starting a line); not the
// record's own vertices, which only a quad filed as a record is written
// into.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CParticle, m_matrix) / 64 == (offsetof(CParticle, m_pos) + sizeof(C3dVector) - 1) / 64,
              "a particle's placement and place lie in one line");
#pragma GCC diagnostic pop
inline void PrefetchParticleDrawOwn(const CParticle* particle) {
    PrefetchParticleDrawThrough(particle);
    __builtin_prefetch(&particle->m_matrix.m00);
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

// DrawsAlike in two compares against a look read once: the words from the
// texture on (its pointer, the colour between them left out, the list, the
// blends) and the primitive's preset and type side by side.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CParticle, m_renderFlags) == offsetof(CParticle, m_texture) + 20 &&
                  offsetof(CParticle, m_srcBlend) == offsetof(CParticle, m_texture) + 24 &&
                  offsetof(CParticle, m_destBlend) == offsetof(CParticle, m_texture) + 28 &&
                  sizeof(CTexture*) == 8,
              "the look lies in 32 bytes from the texture on");
static_assert(offsetof(RenderPrim, primType) == offsetof(RenderPrim, stagePreset) + 4 &&
                  offsetof(RenderPrim, stagePreset) % 8 == 0,
              "a primitive's preset and type lie in one word");
#pragma GCC diagnostic pop

struct RunLook {
    __m256i words;
    uint64_t kind;
};

__attribute__((target("avx2"), always_inline)) inline RunLook RunLookOf(const CParticle& p) {
    RunLook look;
    look.words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&p.m_texture));
    std::memcpy(&look.kind, &p.m_prim.stagePreset, sizeof look.kind);
    return look;
}

__attribute__((target("avx2"), always_inline)) inline bool SameLook(const RunLook& look, const CParticle& p) {
    const __m256i differ =
        _mm256_xor_si256(look.words, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&p.m_texture)));
    uint64_t kind;
    std::memcpy(&kind, &p.m_prim.stagePreset, sizeof kind);
    return _mm256_testz_si256(differ, _mm256_setr_epi32(-1, -1, 0, 0, 0, -1, -1, -1)) && kind == look.kind;
}

// Whether a and b take the same transform, each a billboard as `billboard`
// says: their placements and places alike to the bit (the 60 bytes from the
// placement on, read as 64: the life after the place left out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CParticle, m_pos) == offsetof(CParticle, m_matrix) + sizeof(C3dMatrix) &&
                  sizeof(C3dMatrix) == 48 && sizeof(C3dVector) == 12 &&
                  offsetof(CParticle, m_matrix) + 64 <= sizeof(CParticle),
              "a placement and its place lie in 60 bytes of the record");
#pragma GCC diagnostic pop

__attribute__((target("avx2"), always_inline)) inline bool SamePlacing(const CParticle& a, const CParticle& b) {
    const auto* pa = reinterpret_cast<const __m256i*>(&a.m_matrix);
    const auto* pb = reinterpret_cast<const __m256i*>(&b.m_matrix);
    const __m256i first = _mm256_xor_si256(_mm256_loadu_si256(pa), _mm256_loadu_si256(pb));
    const __m256i second = _mm256_xor_si256(_mm256_loadu_si256(pa + 1), _mm256_loadu_si256(pb + 1));
    return _mm256_testz_si256(first, first) && _mm256_testz_si256(second, _mm256_setr_epi32(-1, -1, -1, -1, -1, -1, -1, 0));
}

// The pairs of quads [first, first + n) of a batch of `count`, through the
// transforms in `toCamera` (each lane's alike where `Alike`): the number of
// quads drawn, the odd one at the end left.
template <bool Alike>
__attribute__((target("avx2"), always_inline)) inline size_t DrawPairs(CParticle* const* particles,
                                                                     const ParticleRenderDesc* descs, size_t count,
                                                                     size_t first, size_t n,
                                                                     const CView::QuadLanes& toCamera,
                                                                     const PairScreen& screen, CRenderer& renderer,
                                                                     QuadRun& run) {
    constexpr size_t kAtOnce = CView::kQuadsToCameraAtOnce;
    size_t j = 0;
    __m256i pair = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    // The run's look, read again only where a quad went as one at a time.
    RunLook head = run.room != 0 ? RunLookOf(*run.head) : RunLook{};
    for (; j + 2 <= n; j += 2, pair = _mm256_add_epi32(pair, _mm256_set1_epi32(2))) {
        const size_t i = first + j;
        // The next chunk's, whose placements are read when it starts.
        if (i + kAtOnce < count) PrefetchParticleDrawOwn(particles[i + kAtOnce]);
        if (i + kAtOnce + 1 < count) PrefetchParticleDrawOwn(particles[i + kAtOnce + 1]);
        CParticle& a = *particles[i];
        CParticle& b = *particles[i + 1];
        // A quad with no corners is built with the rest and dropped: its
        // transform, made for nothing, changes nothing drawn.
        QuadPair q;
        BuildPair<Alike>(a, b, descs[i], descs[i + 1], toCamera, pair, screen, q);
        // The usual pair: both drawn, onto the run that has room for
        // them and draws as they do. Anything else as one at a time.
        if (q.nothing == 0 && q.fit == 0xFF && run.written + 2 <= run.room && SameLook(head, a) &&
            SameLook(head, b)) [[likely]] {
            auto* to = reinterpret_cast<float*>(run.out + 4 * run.written);
            StoreHalf<0>(to, q);
            StoreHalf<1>(to + 32, q);
            run.written += 2;
            continue;
        }
        QueueHalf<0>(a, q, renderer, run, count - i);
        QueueHalf<1>(b, q, renderer, run, count - i - 1);
        if (run.room != 0) head = RunLookOf(*run.head);
    }
    return j;
}

__attribute__((target("avx2"))) void RenderAllDescWide(CParticle* const* particles, const ParticleRenderDesc* descs,
                                                       size_t count, const CView& view, CRenderer& renderer) {
    QuadRun run;
    const PairScreen screen = PairScreenOf(renderer);
    // The quads' transforms, made a few at a time ahead of the pairs that
    // take them, and left in lanes.
    constexpr size_t kAtOnce = CView::kQuadsToCameraAtOnce;
    static_assert(kAtOnce % 2 == 0, "pairs of quads take whole chunks of transforms");
    const CView::QuadsToCameraTables& tables = view.QuadsToCameraTablesOfNow();
    CView::QuadLanes toCamera;
    // Where every lane of toCamera holds one quad's transform: that quad (a
    // billboard or not as `alikeBillboard` says), else null. An effect's
    // ribbon places all its quads alike: a batch of eight placed as the
    // lanes already are takes them as they stand, and one placed alike
    // otherwise takes the view's one-at-a-time transform in every lane. The
    // same inputs make the same matrices to the bit, either way.
    const CParticle* alike = nullptr;
    bool alikeBillboard = false;
    for (size_t first = 0; first < count; first += kAtOnce) {
        const size_t n = count - first < kAtOnce ? count - first : kAtOnce;
        const CParticle& lead = *particles[first];
        const bool leadBillboard = descs[first].unbillboarded == 0;
        bool uniform = true;
        for (size_t j = 1; j < n && uniform; ++j)
            uniform = (descs[first + j].unbillboarded == 0) == leadBillboard && SamePlacing(*particles[first + j], lead);
        if (uniform && !(alike && alikeBillboard == leadBillboard && SamePlacing(*alike, lead))) {
            // One transform for all eight: the one the view keeps for what
            // it made last (another batch of the same ribbon, most often),
            // in every lane.
            const C3dMatrix& t = view.QuadToCamera(lead.m_matrix, leadBillboard ? &lead.m_pos : nullptr);
            const float* e = &t.m00;
            for (size_t k = 0; k < 12; ++k) _mm256_store_ps(toCamera.m[k], _mm256_set1_ps(e[k]));
            alike = &lead;
            alikeBillboard = leadBillboard;
        } else if (!uniform) {
            alignas(32) float places[3][kAtOnce];
            uint32_t billboards = 0;
            const auto load = [&](auto at) __attribute__((target("avx2"), always_inline)) {
                for (size_t j = 0; j < kAtOnce; ++j)
                    billboards |= static_cast<uint32_t>(descs[at(j)].unbillboarded == 0) << j;
                quad_lanes::PlacementsInLanes(
                    [&](size_t j) -> const C3dMatrix& { return particles[at(j)]->m_matrix; }, toCamera.m);
                const auto placeOf = [&](size_t j) -> const C3dVector& { return particles[at(j)]->m_pos; };
                if (billboards == 0xFF)
                    quad_lanes::PlacesInLanes(placeOf, 0xFF, places);
                else
                    quad_lanes::PlacesInLanes(placeOf, billboards, places);
            };
            // Past the end, the last quad again: its transform is dropped.
            if (n == kAtOnce)
                load([first](size_t j) { return first + j; });
            else
                load([first, n](size_t j) { return first + (j < n ? j : n - 1); });
            view.QuadsToCamera(tables, places, billboards, toCamera);
            alike = nullptr;
        }
        const size_t j = alike ? DrawPairs<true>(particles, descs, count, first, n, toCamera, screen, renderer, run)
                               : DrawPairs<false>(particles, descs, count, first, n, toCamera, screen, renderer, run);
        if (j < n && !particles[first + j]->HasNoCorners()) {
            C3dMatrix t;
            float* to = &t.m00;
            for (size_t e = 0; e < 12; ++e) to[e] = toCamera.m[e][j];
            QueueOneThrough(*particles[first + j], descs[first + j], t, renderer, run, 1);
        }
    }
    run.Close(renderer);
}

}  // namespace

void CParticle::RenderAllDesc(CParticle* const* particles, const ParticleRenderDesc* descs, size_t count) {
    const CView* view = GetEffectView();
    if (!g_renderer || !view || count == 0) return;
    if (g_renderer->WideVertexBuilding())
        RenderAllDescWide(particles, descs, count, *view, *g_renderer);
    else
        RenderAllDescNarrow(particles, descs, count, *view, *g_renderer);
}

void CParticle::RenderDesc(const ParticleRenderDesc& desc) {
    Render(desc.unbillboarded != 0, desc.vA, desc.vB, desc.uA, desc.uB, desc.unused, desc.useDepth != 0);
}

void CParticle::DefaultDrawCallback(RenderPrim* prim, int32_t renderFlags) {
    if (g_renderer && prim) g_renderer->AddPrimitive(prim, static_cast<uint32_t>(renderFlags));
}
