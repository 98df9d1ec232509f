#include "effect/particle.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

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
// True where it went onto the run.
__attribute__((always_inline)) inline bool QueueOneThrough(CParticle& p, const ParticleRenderDesc& d,
                                                           const C3dMatrix& t, CRenderer& renderer, QuadRun& run,
                                                           size_t left) {
    __m128 xyzw[4], rest[4];
    const bool drawable = BuildQuad(p, t, renderer, d.vA, d.vB, d.uA, d.uB, d.useDepth != 0, xyzw, rest);
    if (drawable)
        if (TLVertex* to = run.Next(renderer, p, left)) {
            corner_lanes::StoreVertices(to, xyzw, rest);
            return true;
        }
    // Another list, the streams off, or nowhere on the screen: its own
    // record, as one at a time (one nowhere touches no list, so the run
    // goes on after it).
    p.FileRecord(&p.m_prim, xyzw, rest, drawable);
    return false;
}

// One quad of the batch, as RenderDesc draws it.
__attribute__((always_inline)) inline void QueueOne(CParticle& p, const ParticleRenderDesc& d, const CView& view,
                                                    CRenderer& renderer, QuadRun& run, size_t left) {
    QueueOneThrough(p, d, view.QuadToCamera(p.m_matrix, d.unbillboarded ? nullptr : &p.m_pos), renderer, run, left);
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

// ---- Eight quads a lane each (AVX2) ----
//
// A batch is drawn eight quads at a time, quad i of the eight in lane i of
// every register: the eight transforms lie in lanes as they are made
// (CView::QuadsToCamera), so corner k of the eight is a row of eight x, y
// and z, projected with BuildQuad's operations in its order (every lane's
// bits are the ones BuildQuad gives its quad), then turned into the eight
// vertices of corner k and stored where each quad goes. A run of alike
// quads with room for the eight is written without a look at each quad;
// anything else goes quad by quad as one at a time.

// The screen's scale and centre, as BuildQuad reads them from the renderer,
// broadcast once for a batch: drawing its quads changes neither.
struct LaneScreen {
    __m256 xScale, yScale, halfWidth, halfHeight;
};

__attribute__((target("avx2"), always_inline)) inline LaneScreen LaneScreenOf(const CRenderer& renderer) {
    return {_mm256_set1_ps(renderer.m_xScale), _mm256_set1_ps(renderer.m_yScale),
            _mm256_set1_ps(static_cast<float>(renderer.m_halfWidth)),
            _mm256_set1_ps(static_cast<float>(renderer.m_halfHeight))};
}

// 16 bytes at a in the low half, at b in the high.
__attribute__((target("avx2"), always_inline)) inline __m256 HalvesOf(const void* a, const void* b) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(static_cast<const float*>(a))),
                                _mm_loadu_ps(static_cast<const float*>(b)), 1);
}

// The colours of quads a and b as PackChannels packs each, a's in the low
// word of the low half, b's of the high: one load a particle of its red,
// green, blue (16 bits each) and alpha (32, saturated to 16 first), the
// word between them ignored.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CParticle, m_g) == offsetof(CParticle, m_r) + 2 &&
                  offsetof(CParticle, m_b) == offsetof(CParticle, m_r) + 4 &&
                  offsetof(CParticle, m_alpha) == offsetof(CParticle, m_r) + 8 &&
                  offsetof(CParticle, m_r) + 16 <= sizeof(CParticle),
              "a particle's channels lie in 16 bytes");
#pragma GCC diagnostic pop

__attribute__((target("avx2"), always_inline)) inline __m256 ColourPair(const CParticle& a, const CParticle& b) {
    const __m256i v = _mm256_castps_si256(HalvesOf(&a.m_r, &b.m_r));
    const __m256i saturated = _mm256_packs_epi32(v, v);  // word 2: alpha within 16 bits
    const __m256i bgr = _mm256_shuffle_epi8(v, _mm256_setr_epi8(4, 5, 2, 3, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                                -1, 4, 5, 2, 3, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                                -1, -1));
    const __m256i alpha = _mm256_shuffle_epi8(saturated,
                                              _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, 4, 5, -1, -1, -1, -1, -1, -1,
                                                               -1, -1, -1, -1, -1, -1, -1, -1, 4, 5, -1, -1, -1, -1,
                                                               -1, -1, -1, -1));
    const __m256i channels = _mm256_blend_epi16(bgr, alpha, 0x08);  // b g r alpha
    return _mm256_castsi256_ps(_mm256_packus_epi16(channels, channels));
}

// The look a run of alike quads shares (DrawsAlike), read once: the words
// from the texture on (its pointer, the colour between them left out, the
// list, the blends) and the 16 bytes ending with the primitive's preset and
// type (the record's blends before them left out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CParticle, m_renderFlags) == offsetof(CParticle, m_texture) + 20 &&
                  offsetof(CParticle, m_srcBlend) == offsetof(CParticle, m_texture) + 24 &&
                  offsetof(CParticle, m_destBlend) == offsetof(CParticle, m_texture) + 28 &&
                  sizeof(CTexture*) == 8,
              "the look lies in 32 bytes from the texture on");
static_assert(offsetof(RenderPrim, destBlend) == offsetof(RenderPrim, srcBlend) + 4 &&
                  offsetof(RenderPrim, stagePreset) == offsetof(RenderPrim, srcBlend) + 8 &&
                  offsetof(RenderPrim, primType) == offsetof(RenderPrim, srcBlend) + 12,
              "a primitive's preset and type end 16 bytes from its blends");
#pragma GCC diagnostic pop

struct RunLook {
    __m256i words;
    __m128i kind;
};

__attribute__((target("avx2"), always_inline)) inline RunLook RunLookOf(const CParticle& p) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(&p.m_texture)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&p.m_prim.srcBlend))};
}

// The bits where p's look differs from `look`, added to `words` and
// `kind`; none where the look is alike (LookedAlike).
__attribute__((target("avx2"), always_inline)) inline void AddLookDifference(const RunLook& look, const CParticle& p,
                                                                          __m256i& words, __m128i& kind) {
    words = _mm256_or_si256(
        words, _mm256_xor_si256(look.words, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&p.m_texture))));
    kind = _mm_or_si128(kind,
                        _mm_xor_si128(look.kind, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&p.m_prim.srcBlend))));
}

__attribute__((target("avx2"), always_inline)) inline bool LookedAlike(__m256i words, __m128i kind) {
    return _mm256_testz_si256(words, _mm256_setr_epi32(-1, -1, 0, 0, 0, -1, -1, -1)) &&
           _mm_testz_si128(kind, _mm_setr_epi32(0, 0, -1, -1));
}

__attribute__((target("avx2"), always_inline)) inline bool SameLook(const RunLook& look, const CParticle& p) {
    __m256i words = _mm256_setzero_si256();
    __m128i kind = _mm_setzero_si128();
    AddLookDifference(look, p, words, kind);
    return LookedAlike(words, kind);
}

// Whether quads [from, 8) of the eight at `p` draw as `look` does.
__attribute__((target("avx2"), always_inline)) inline bool LookAlikeFrom(const RunLook& look,
                                                                      const CParticle* const* p, size_t from) {
    __m256i words = _mm256_setzero_si256();
    __m128i kind = _mm_setzero_si128();
    for (size_t i = from; i < 8; ++i) AddLookDifference(look, *p[i], words, kind);
    return LookedAlike(words, kind);
}

// A bit for each quad i > 0 of the eight that draws as quad i - 1.
__attribute__((target("avx2"), always_inline)) inline uint32_t LooksAsTheOneBefore(const CParticle* const* p) {
    if (LookAlikeFrom(RunLookOf(*p[0]), p, 1)) return 0xFE;
    uint32_t alike = 0;
    for (size_t i = 1; i < 8; ++i) alike |= static_cast<uint32_t>(SameLook(RunLookOf(*p[i - 1]), *p[i])) << i;
    return alike;
}

// A bit a lane. `fit`: the quad's every vertex fit for the device, as
// corner_lanes::Drawable finds them (a quad whose values are all finite but
// add up beyond a float's range is left out too: drawn one at a time, it
// is drawn as one at a time draws it). `maybeNothing`: every corner's x 0
// (of either sign), the quads that may have no corners.
struct EightBuilt {
    uint32_t fit, maybeNothing;
};

// A desc's vA, vB, uA, uB in 16 bytes, and its useDepth in the word after.
static_assert(offsetof(ParticleRenderDesc, vB) == offsetof(ParticleRenderDesc, vA) + 4 &&
                  offsetof(ParticleRenderDesc, uA) == offsetof(ParticleRenderDesc, vA) + 8 &&
                  offsetof(ParticleRenderDesc, uB) == offsetof(ParticleRenderDesc, vA) + 12 &&
                  offsetof(ParticleRenderDesc, useDepth) == offsetof(ParticleRenderDesc, unused) + 1 &&
                  offsetof(ParticleRenderDesc, unused) % 4 == 0 &&
                  offsetof(ParticleRenderDesc, unused) + 4 <= sizeof(ParticleRenderDesc),
              "a desc's strip lies in 16 bytes, its depth in the second byte of a word");

// A desc's unbillboarded in the low byte of its first word.
static_assert(offsetof(ParticleRenderDesc, unbillboarded) == 0 && offsetof(ParticleRenderDesc, vA) == 4,
              "a desc's unbillboarded is the first byte of its first word");

inline int32_t FirstWord(const ParticleRenderDesc& d) {
    uint32_t word;
    std::memcpy(&word, &d, sizeof word);
    return static_cast<int32_t>(word);
}

inline int32_t DepthWord(const ParticleRenderDesc& d) {
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const char*>(&d) + offsetof(ParticleRenderDesc, unused), sizeof word);
    return static_cast<int32_t>(word);
}

// What every row of corners of a chunk takes besides its corners and
// transforms.
struct EightCommon {
    // Of quads j (low half) and j + 4 (high): the packed colour in word 0,
    // and vA, vB, uA, uB.
    __m256 colour[4], uv[4];
    __m256 bias;     // each quad's depth bias
    __m256 noDepth;  // all bits in the lanes of the quads that take no depth
    uint32_t depths;  // a bit each for the quads that take depth
};

// The depth's constants, eight of each, read as operands where they are
// used: broadcast into registers each time they would take an instruction
// each, and there are no registers to keep them in beside a row's values.
struct alignas(32) DepthLanes {
    float near[8], scale[8];
};
inline constexpr DepthLanes kDepthLanes = {
    {kViewNear, kViewNear, kViewNear, kViewNear, kViewNear, kViewNear, kViewNear, kViewNear},
    {1.0067114f, 1.0067114f, 1.0067114f, 1.0067114f, 1.0067114f, 1.0067114f, 1.0067114f, 1.0067114f}};

// Corner K of the eight quads at `p` through their transforms in `t`,
// projected as BuildQuad projects it, and stored as vertex K of each quad
// i < n (every one where Full) at to + 4 * i. `fitRhw` takes the least
// rhw, `sum` every value, `anyX` the bits of every x, over the corners.
template <int K, bool Full>
__attribute__((target("avx2"), always_inline)) inline void BuildCornerOfEight(
    const CParticle* const* p, const EightCommon& c, const CView::QuadLanes& t, const LaneScreen& screen,
    TLVertex* to, size_t n, __m256& fitRhw, __m256& sum, __m256& anyX) {
    const __m256 one = _mm256_set1_ps(1.0f);
    // The transforms' entries read where they lie for each corner: held
    // for the chunk, the twelve would not fit in registers beside the
    // corners.
    const float(*lanes)[8] = t.m;
    asm("" : "+r"(lanes));
    const DepthLanes* depth = &kDepthLanes;
    asm("" : "+r"(depth));
    const auto row = [lanes](int e) __attribute__((target("avx2"), always_inline)) { return _mm256_load_ps(lanes[e]); };
    // x, y, z, rhw of corner K of quads j and j + 4.
    __m256 a[4];
    for (int j = 0; j < 4; ++j) a[j] = HalvesOf(&p[j]->m_corners[K].x, &p[j + 4]->m_corners[K].x);
    const __m256 t0 = _mm256_unpacklo_ps(a[0], a[1]), t1 = _mm256_unpacklo_ps(a[2], a[3]);
    const __m256 t2 = _mm256_unpackhi_ps(a[0], a[1]), t3 = _mm256_unpackhi_ps(a[2], a[3]);
    const __m256 x = _mm256_shuffle_ps(t0, t1, 0x44), y = _mm256_shuffle_ps(t0, t1, 0xEE);
    const __m256 z = _mm256_shuffle_ps(t2, t3, 0x44);
    anyX = _mm256_or_ps(anyX, x);
    // As corner_lanes::TransformPoints, a transform a lane.
    const __m256 px = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, row(0)), _mm256_mul_ps(y, row(3))), _mm256_mul_ps(z, row(6))),
        row(9));
    const __m256 py = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, row(1)), _mm256_mul_ps(y, row(4))), _mm256_mul_ps(z, row(7))),
        row(10));
    const __m256 pz = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, row(2)), _mm256_mul_ps(y, row(5))), _mm256_mul_ps(z, row(8))),
        row(11));
    // As corner_lanes::OnScreen and DepthFromRhw.
    const __m256 r = _mm256_div_ps(one, pz);
    const __m256 f0 = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(px, r), screen.xScale), screen.halfWidth);
    const __m256 f1 = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(py, r), screen.yScale), screen.halfHeight);
    const __m256 f3 = _mm256_add_ps(r, c.bias);
    __m256 f2 = _mm256_setzero_ps();
    __m256 values = _mm256_add_ps(_mm256_add_ps(f0, f1), f3);
    if (c.depths != 0) {
        f2 = _mm256_mul_ps(
            _mm256_mul_ps(_mm256_sub_ps(_mm256_div_ps(one, f3), _mm256_load_ps(depth->near)),
                          _mm256_load_ps(depth->scale)),
            f3);
        // No test for all eight taking depth: the mask is then empty, and
        // clearing through it costs less than the branch.
        f2 = _mm256_andnot_ps(c.noDepth, f2);
        values = _mm256_add_ps(values, f2);
    }
    // As corner_lanes::Drawable, over the four corners: the least rhw in
    // front of the eye (a NaN among them is caught by the sum) and the sum
    // of all values finite (an infinite or NaN value makes it one too).
    fitRhw = K == 0 ? f3 : _mm256_min_ps(fitRhw, f3);
    sum = K == 0 ? values : _mm256_add_ps(sum, values);
    // x, y, z, rhw of quad j in the low half of v[j], of quad j + 4 in the
    // high; with colour, specular (the corner's own, put in from the
    // record), u and v, the two vertices.
    const __m256 s0 = _mm256_unpacklo_ps(f0, f1), s1 = _mm256_unpacklo_ps(f2, f3);
    const __m256 s2 = _mm256_unpackhi_ps(f0, f1), s3 = _mm256_unpackhi_ps(f2, f3);
    const __m256 v[4] = {_mm256_shuffle_ps(s0, s1, 0x44), _mm256_shuffle_ps(s0, s1, 0xEE),
                         _mm256_shuffle_ps(s2, s3, 0x44), _mm256_shuffle_ps(s2, s3, 0xEE)};
    // u, v of corner K: (uA, vA), (uB, vA), (uA, vB), (uB, vB) of vA vB uA uB.
    constexpr int kUv = (2 + (K & 1)) << 4 | (K >> 1) << 6;
    for (int j = 0; j < 4; ++j) {
        // colour, any, u, v of quads j (low) and j + 4 (high).
        const __m256 cuv = _mm256_shuffle_ps(c.colour[j], c.uv[j], kUv);
        const __m256 low = _mm256_blend_ps(_mm256_permute2f128_ps(v[j], cuv, 0x20),
                                           _mm256_loadu_ps(&p[j]->m_corners[K].x), 0x20);
        const __m256 high = _mm256_blend_ps(_mm256_permute2f128_ps(v[j], cuv, 0x31),
                                            _mm256_loadu_ps(&p[j + 4]->m_corners[K].x), 0x20);
        if (Full || static_cast<size_t>(j) < n) _mm256_storeu_ps(&to[4 * j + K].x, low);
        if (Full || static_cast<size_t>(j + 4) < n) _mm256_storeu_ps(&to[4 * (j + 4) + K].x, high);
    }
}

// The eight quads at `p`, with the descs at `d`, built and stored at `to`
// (quad i at to + 4 * i, for i < n; every one where Full), each vertex to
// the bit as BuildQuad builds it where the quad is drawable.
template <bool Full>
__attribute__((target("avx2"), always_inline)) inline EightBuilt BuildEight(const CParticle* const* p,
                                                                         const ParticleRenderDesc* d,
                                                                         const CView::QuadLanes& t,
                                                                         const LaneScreen& screen, TLVertex* to,
                                                                         size_t n) {
    EightCommon c;
    for (int j = 0; j < 4; ++j) {
        c.colour[j] = ColourPair(*p[j], *p[j + 4]);
        c.uv[j] = HalvesOf(&d[j].vA, &d[j + 4].vA);
    }
    c.bias = _mm256_setr_ps(p[0]->m_depthBias, p[1]->m_depthBias, p[2]->m_depthBias, p[3]->m_depthBias,
                            p[4]->m_depthBias, p[5]->m_depthBias, p[6]->m_depthBias, p[7]->m_depthBias);
    const __m256i depthWords = _mm256_setr_epi32(DepthWord(d[0]), DepthWord(d[1]), DepthWord(d[2]), DepthWord(d[3]),
                                                 DepthWord(d[4]), DepthWord(d[5]), DepthWord(d[6]), DepthWord(d[7]));
    c.noDepth = _mm256_castsi256_ps(
        _mm256_cmpeq_epi32(_mm256_and_si256(depthWords, _mm256_set1_epi32(0xFF00)), _mm256_setzero_si256()));
    c.depths = ~static_cast<uint32_t>(_mm256_movemask_ps(c.noDepth)) & 0xFF;
    __m256 fitRhw, sum, anyX = _mm256_setzero_ps();
    BuildCornerOfEight<0, Full>(p, c, t, screen, to, n, fitRhw, sum, anyX);
    BuildCornerOfEight<1, Full>(p, c, t, screen, to, n, fitRhw, sum, anyX);
    BuildCornerOfEight<2, Full>(p, c, t, screen, to, n, fitRhw, sum, anyX);
    BuildCornerOfEight<3, Full>(p, c, t, screen, to, n, fitRhw, sum, anyX);
    const __m256 zero = _mm256_setzero_ps();
    EightBuilt built;
    built.fit = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_and_ps(
        _mm256_cmp_ps(fitRhw, zero, _CMP_GT_OQ), _mm256_cmp_ps(_mm256_sub_ps(sum, sum), zero, _CMP_EQ_OQ))));
    built.maybeNothing = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(
        _mm256_cmpeq_epi32(_mm256_slli_epi32(_mm256_castps_si256(anyX), 1), _mm256_setzero_si256()))));
    return built;
}

// Whether a and b take the same transform: their placements and places
// alike to the bit (the 60 bytes from the placement on, read as two 32
// overlapping by 4), `lead` holding a's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CParticle, m_pos) == offsetof(CParticle, m_matrix) + sizeof(C3dMatrix) &&
                  sizeof(C3dMatrix) == 48 && sizeof(C3dVector) == 12,
              "a placement and its place lie in 60 bytes of the record");
#pragma GCC diagnostic pop

struct Placing {
    __m256i first, last;
};

__attribute__((target("avx2"), always_inline)) inline Placing PlacingOf(const CParticle& p) {
    const auto* at = reinterpret_cast<const char*>(&p.m_matrix);
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 28))};
}

// The bits where p's placing differs from `lead`'s; none where alike.
__attribute__((target("avx2"), always_inline)) inline __m256i PlacingDifference(const Placing& lead,
                                                                             const CParticle& p) {
    const auto* at = reinterpret_cast<const char*>(&p.m_matrix);
    return _mm256_or_si256(_mm256_xor_si256(lead.first, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))),
                           _mm256_xor_si256(lead.last, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 28))));
}

__attribute__((target("avx2"), always_inline)) inline bool PlacedAs(const Placing& lead, const CParticle& p) {
    const __m256i differ = PlacingDifference(lead, p);
    return _mm256_testz_si256(differ, differ);
}

// The transforms of a batch's chunks of eight, each quad's in its lane,
// and what they were made of where all lanes hold one (`alike`, a
// billboard or not as `alikeBillboard` says), else null.
struct EightTransforms {
    CView::QuadLanes lanes;
    const CParticle* alike = nullptr;
    bool alikeBillboard = false;
};

// The transforms of quads [first, first + n) of a batch of `count` into
// `out`: apart from the quads' building, so the two costs show apart. An
// effect's ribbon places all its quads alike: a chunk placed as the lanes
// already are takes them as they stand, and one placed alike otherwise
// takes the view's one-at-a-time transform in every lane. The same inputs
// make the same matrices to the bit, either way. Past the end, the last
// quad again: its transform is dropped.
// What the transforms of every chunk of a batch are made from, handed over
// as one: the call is made once a chunk, and eight arguments of their own
// cost as many moves each time.
struct TransformSource {
    const CView& view;
    const CView::QuadsToCameraTables& tables;
    CParticle* const* particles;
    const ParticleRenderDesc* descs;
    size_t count;
};

__attribute__((target("avx2"), noinline)) void MakeEightTransforms(const TransformSource& source, size_t first,
                                                                  size_t n, EightTransforms& out) {
    constexpr size_t kAtOnce = CView::kQuadsToCameraAtOnce;
    const CView& view = source.view;
    const CView::QuadsToCameraTables& tables = source.tables;
    CParticle* const* particles = source.particles;
    const ParticleRenderDesc* descs = source.descs;
    const size_t count = source.count;
    // The placements of the chunk after next (and, for the first, of the
    // next), read when it starts.
    if (first != 0 && first + 3 * kAtOnce <= count) {
#pragma GCC unroll 8
        for (size_t j = first + 2 * kAtOnce; j < first + 3 * kAtOnce; ++j)
            __builtin_prefetch(&particles[j]->m_matrix.m00);
    } else {
        for (size_t j = first == 0 ? kAtOnce : first + 2 * kAtOnce; j < first + 3 * kAtOnce && j < count; ++j)
            __builtin_prefetch(&particles[j]->m_matrix.m00);
    }
    // Bit j for a billboard (past the end, the last quad again).
    const auto lane = [first, n](size_t j) { return first + (j < n ? j : n - 1); };
    // The chunk's descs from one address: each lane's at a fixed offset
    // from it in a whole chunk.
    const ParticleRenderDesc* d = descs + first;
    const auto word = [d, n](size_t j) { return FirstWord(d[j < n ? j : n - 1]); };
    const __m256i billboardWords = _mm256_setr_epi32(word(0), word(1), word(2), word(3), word(4), word(5), word(6),
                                                     word(7));
    const uint32_t billboards = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(
        _mm256_and_si256(billboardWords, _mm256_set1_epi32(0xFF)), _mm256_setzero_si256()))));
    const CParticle& lead = *particles[first];
    const bool leadBillboard = (billboards & 1) != 0;
    const Placing leadPlacing = PlacingOf(lead);
    // A chunk placed otherwise most often shows it in its second quad; past
    // that, the rest are looked at together, not one branch a quad.
    bool uniform = (billboards == 0 || billboards == 0xFF) &&
                   (n == 1 || PlacedAs(leadPlacing, *particles[first + 1]));
    if (uniform && n > 2) {
        __m256i differ = _mm256_setzero_si256();
        const auto add = [&](size_t j) __attribute__((target("avx2"), always_inline)) {
            differ = _mm256_or_si256(differ, PlacingDifference(leadPlacing, *particles[first + j]));
        };
        if (n == kAtOnce) {
#pragma GCC unroll 8
            for (size_t j = 2; j < kAtOnce; ++j) add(j);
        } else {
            for (size_t j = 2; j < n; ++j) add(j);
        }
        uniform = _mm256_testz_si256(differ, differ);
    }
    if (uniform) {
        if (out.alike && out.alikeBillboard == leadBillboard && PlacedAs(leadPlacing, *out.alike)) return;
        // One transform for all eight: the one the view keeps for what it
        // made last (another batch of the same ribbon, most often), in
        // every lane.
        const C3dMatrix& t = view.QuadToCamera(lead.m_matrix, leadBillboard ? &lead.m_pos : nullptr);
        const float* e = &t.m00;
        for (size_t k = 0; k < 12; ++k) _mm256_store_ps(out.lanes.m[k], _mm256_broadcast_ss(e + k));
        out.alike = &lead;
        out.alikeBillboard = leadBillboard;
        return;
    }
    alignas(32) float places[3][kAtOnce];
    const auto load = [&](auto at) __attribute__((target("avx2"), always_inline)) {
        quad_lanes::PlacementsInLanes([&](size_t j) -> const C3dMatrix& { return particles[at(j)]->m_matrix; },
                                      out.lanes.m);
        const auto placeOf = [&](size_t j) -> const C3dVector& { return particles[at(j)]->m_pos; };
        if (billboards == 0xFF)
            quad_lanes::PlacesInLanes(placeOf, 0xFF, places);
        else
            quad_lanes::PlacesInLanes(placeOf, billboards, places);
    };
    if (n == kAtOnce)
        load([first](size_t j) { return first + j; });
    else
        load(lane);
    view.QuadsToCamera(tables, places, billboards, out.lanes);
    out.alike = nullptr;
}

// `quads` quads' vertices from `from` to `to`.
__attribute__((target("avx2"), always_inline)) inline void CopyQuads(TLVertex* to, const TLVertex* from,
                                                                  size_t quads) {
    for (size_t i = 0; i < quads; ++i, to += 4, from += 4) {
        // A few quads: four moves each, not a call to copy them.
        asm("" : "+r"(to));
        for (int k = 0; k < 4; ++k) _mm256_storeu_ps(&to[k].x, _mm256_loadu_ps(&from[k].x));
    }
}

// Quad i of a chunk, whose vertices were built at `built`, as RenderDesc
// draws it: none with no corners; one fit onto the run (or one begun for
// it and the `left` quads from it on), or into its record where its list
// is not streamed; any other built again one at a time through its lane's
// transform (the lanes may leave another NaN in a vertex than one at a
// time does) and drawn as one at a time draws it. True where it went onto
// the run.
__attribute__((target("avx2"), always_inline)) inline bool QueueBuilt(CParticle& p, const ParticleRenderDesc& d,
                                                                   const TLVertex* built, bool fit,
                                                                   const CView::QuadLanes& t, size_t lane,
                                                                   CRenderer& renderer, QuadRun& run, size_t left) {
    if (fit) {
        if (TLVertex* to = run.Next(renderer, p, left)) {
            CopyQuads(to, built, 1);
            return true;
        }
        const auto* from = reinterpret_cast<const float*>(built);
        __m128 xyzw[4], rest[4];
        for (int i = 0; i < 4; ++i) {
            xyzw[i] = _mm_loadu_ps(from + 8 * i);
            rest[i] = _mm_loadu_ps(from + 8 * i + 4);
        }
        p.FileRecord(&p.m_prim, xyzw, rest, true);
        return false;
    }
    C3dMatrix m;
    float* e = &m.m00;
    for (size_t k = 0; k < 12; ++k) e[k] = t.m[k][lane];
    return QueueOneThrough(p, d, m, renderer, run, left);
}

// What a chunk's quads' building reads of the quads at `p`, asked of the
// cache a line an address (their placements are asked for with their
// transforms).
inline void PrefetchEight(CParticle* const* p, size_t n) {
    if (n == CView::kQuadsToCameraAtOnce) {
#pragma GCC unroll 8
        for (size_t j = 0; j < CView::kQuadsToCameraAtOnce; ++j) PrefetchParticleDrawThrough(p[j]);
        return;
    }
    for (size_t j = 0; j < n; ++j) PrefetchParticleDrawThrough(p[j]);
}

__attribute__((target("avx2"))) void RenderAllDescWide(CParticle* const* particles, const ParticleRenderDesc* descs,
                                                       size_t count, const CView& view, CRenderer& renderer) {
    constexpr size_t kAtOnce = CView::kQuadsToCameraAtOnce;
    static_assert(kAtOnce == 8, "a quad a lane of eight");
    QuadRun run;
    const LaneScreen screen = LaneScreenOf(renderer);
    const TransformSource source{view, view.QuadsToCameraTablesOfNow(), particles, descs, count};
    EightTransforms transforms;
    // The run's look, read again only where a quad went as one at a time.
    RunLook head{};
    // Where a chunk cannot go straight onto the run (raw: written before
    // it is read).
    alignas(32) unsigned char builtBytes[kAtOnce * 4 * sizeof(TLVertex)];
    auto* const built = reinterpret_cast<TLVertex*>(builtBytes);
    // The descs of the last chunk, the last again past the end (raw,
    // copied in before they are read).
    alignas(alignof(ParticleRenderDesc)) unsigned char lastDescBytes[kAtOnce * sizeof(ParticleRenderDesc)];
    static_assert(std::is_trivially_copyable_v<ParticleRenderDesc>, "a desc copies as its bytes");
    if (count > kAtOnce) PrefetchEight(particles + kAtOnce, std::min(count - kAtOnce, kAtOnce));
    for (size_t first = 0; first < count; first += kAtOnce) {
        const size_t n = count - first < kAtOnce ? count - first : kAtOnce;
        // The chunk after next.
        if (first + 2 * kAtOnce < count) {
            if (first + 3 * kAtOnce <= count)
                PrefetchEight(particles + first + 2 * kAtOnce, kAtOnce);
            else
                PrefetchEight(particles + first + 2 * kAtOnce, count - first - 2 * kAtOnce);
        }
        MakeEightTransforms(source, first, n, transforms);
        // The chunk's quads (the last again past the end) in a local array:
        // the vertices stored through `to` could be the batch's array as far
        // as the compiler knows, and it would read every address again after
        // each store.
        const CParticle* p[kAtOnce];
        const ParticleRenderDesc* d = descs + first;
        if (n == kAtOnce) {
#pragma GCC unroll 8
            for (size_t j = 0; j < kAtOnce; ++j) p[j] = particles[first + j];
        } else {
            for (size_t j = 0; j < kAtOnce; ++j) {
                p[j] = particles[first + (j < n ? j : n - 1)];
                std::memcpy(lastDescBytes + j * sizeof(ParticleRenderDesc), &d[j < n ? j : n - 1],
                            sizeof(ParticleRenderDesc));
            }
            d = reinterpret_cast<const ParticleRenderDesc*>(lastDescBytes);
        }
        // The usual chunk: all drawn, onto the run that has room for them
        // and draws as they do, written there as they are built. Anything
        // else as one at a time, from where they were built.
        const bool onRun = run.room - run.written >= n && run.room != 0 && LookAlikeFrom(head, p, 0);
        TLVertex* to = onRun ? run.out + 4 * run.written : built;
        const EightBuilt b = n == kAtOnce ? BuildEight<true>(p, d, transforms.lanes, screen, to, n)
                                          : BuildEight<false>(p, d, transforms.lanes, screen, to, n);
        const uint32_t all = (1u << n) - 1;
        const uint32_t good = b.fit & ~b.maybeNothing & all;
        if (onRun && good == all) [[likely]] {
            run.written += static_cast<uint32_t>(n);
            continue;
        }
        size_t from = 0;
        if (onRun) {
            // The quads before the first that is not drawn as the run's are
            // in place; the rest are drawn from a copy, as the room after
            // the run may be given to another.
            from = static_cast<size_t>(__builtin_ctz(~good));
            run.written += static_cast<uint32_t>(from);
            CopyQuads(built + 4 * from, to + 4 * from, n - from);
        } else if (run.room == 0 && good == all && LookAlikeFrom(RunLookOf(*p[0]), p, 1)) {
            // A chunk that begins a run (a batch's first, most often): its
            // first quad begins it, as one at a time, and the rest follow
            // it as far as the run has room.
            from = 1;
            if (QueueBuilt(*particles[first], descs[first], built, true, transforms.lanes, 0, renderer, run,
                           count - first)) {
                const size_t onto = std::min<size_t>(n, run.room);
                CopyQuads(run.out + 4, built + 4, onto - 1);
                run.written = static_cast<uint32_t>(onto);
                from = onto;
            }
        }
        // One at a time; after a quad that went onto the run, the quads
        // that follow it drawn as it is, fit for the device, as many as
        // the run has room for, copied on together.
        uint32_t asBefore = 0;
        bool asBeforeKnown = false;
        for (size_t i = from; i < n;) {
            CParticle& quad = *particles[first + i];
            if ((b.maybeNothing >> i & 1) && quad.HasNoCorners()) {
                ++i;
                continue;
            }
            const bool onto = QueueBuilt(quad, descs[first + i], built + 4 * i, (b.fit >> i & 1) != 0,
                                         transforms.lanes, i, renderer, run, count - first - i);
            ++i;
            if (!onto || i == n) continue;
            if (!asBeforeKnown) {
                asBefore = LooksAsTheOneBefore(p);
                asBeforeKnown = true;
            }
            size_t k = std::min<size_t>(i + static_cast<size_t>(__builtin_ctz(~((asBefore & good) >> i))), n);
            k = std::min<size_t>(k, i + (run.room - run.written));
            CopyQuads(run.out + 4 * run.written, built + 4 * i, k - i);
            run.written += static_cast<uint32_t>(k - i);
            i = k;
        }
        if (run.room != 0) head = RunLookOf(*run.head);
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
