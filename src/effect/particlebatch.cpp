// Quads of many particles drawn through one transform (a light sphere's
// hundreds of rays), projected a group at a time and written into the
// stream with one reservation a run of alike quads, where a quad at a time
// would choose the list, reserve and write its fog once each. Each corner
// takes the operations of CParticle::ProjectAndQueue in the same order, so
// the vertices come out to the bit as they do one quad at a time. With AVX2
// (asked of the processor at run time: the build targets SSE2) eight quads
// go through together, one corner each; else a quad's four corners.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "3dlib/renderer.h"
#include "effect/cornerlanes.h"
#include "effect/particle.h"

namespace {

constexpr size_t kGroup = 8;
// Quads built before they go to the stream: a run of alike ones takes one
// reservation however many groups it spans.
constexpr size_t kChunk = 64;

// What became of a quad as built.
enum class Built : uint8_t {
    kDrawable,
    // Every corner at the origin: a quad nothing set, drawn as nothing
    // (CParticle::HasNoCorners).
    kNothing,
    // A corner behind the eye or not finite: filed as a record, as one at a
    // time does.
    kNowhere,
};

// A chunk's quads as built, before they go to the stream.
struct BuiltChunk {
    alignas(32) TLVertex quads[kChunk][4];
    Built state[kChunk];
};

struct Projection {
    float m00, m10, m20, tx, m01, m11, m21, ty, m02, m12, m22, tz;
    float xScale, yScale, halfWidth, halfHeight;
    float u[4], v[4];
    bool useDepth;
};

// The colour channels of a particle as the lanes PackChannels packs: blue,
// green, red, alpha.
__attribute__((target("avx2"))) inline __m128i ChannelsOf(const CParticle* p) {
    return _mm_setr_epi32(p->m_b, p->m_g, p->m_r, p->m_alpha);
}

// Quads [0, n) of `particles` built into `out`: eight at a time, one corner
// of each in a lane, the matrix broadcast once for the chunk. Past n the
// lanes repeat the last particle; the `ahead` particles after the chunk
// are asked of the cache a group before they are read. No lambdas: they
// would not take the function's target.
__attribute__((target("avx2"))) void BuildChunkAvx2(CParticle* const* particles, size_t n, size_t ahead,
                                                    const Projection& p, BuiltChunk& out) {
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 m00 = _mm256_set1_ps(p.m00), m10 = _mm256_set1_ps(p.m10), m20 = _mm256_set1_ps(p.m20);
    const __m256 m01 = _mm256_set1_ps(p.m01), m11 = _mm256_set1_ps(p.m11), m21 = _mm256_set1_ps(p.m21);
    const __m256 m02 = _mm256_set1_ps(p.m02), m12 = _mm256_set1_ps(p.m12), m22 = _mm256_set1_ps(p.m22);
    const __m256 tx = _mm256_set1_ps(p.tx), ty = _mm256_set1_ps(p.ty), tz = _mm256_set1_ps(p.tz);
    const __m256 xScale = _mm256_set1_ps(p.xScale), yScale = _mm256_set1_ps(p.yScale);
    const __m256 halfWidth = _mm256_set1_ps(p.halfWidth), halfHeight = _mm256_set1_ps(p.halfHeight);
    const __m256 near = _mm256_set1_ps(kViewNear), depthScale = _mm256_set1_ps(1.0067114f);
    for (size_t first = 0; first < n; first += kGroup) {
        const CParticle* q[kGroup];
        for (size_t j = 0; j < kGroup; ++j) q[j] = particles[first + j < n ? first + j : n - 1];
        for (size_t j = first + kGroup; j < first + 2 * kGroup && j < n + ahead; ++j)
            PrefetchParticleDrawThrough(particles[j]);
        // The colours: saturated to 16 bits, then to 8, as PackChannels does.
        const __m128i c03 = _mm_packus_epi16(_mm_packs_epi32(ChannelsOf(q[0]), ChannelsOf(q[1])),
                                             _mm_packs_epi32(ChannelsOf(q[2]), ChannelsOf(q[3])));
        const __m128i c47 = _mm_packus_epi16(_mm_packs_epi32(ChannelsOf(q[4]), ChannelsOf(q[5])),
                                             _mm_packs_epi32(ChannelsOf(q[6]), ChannelsOf(q[7])));
        const __m256 colour = _mm256_castsi256_ps(_mm256_set_m128i(c47, c03));
        const __m256 bias = _mm256_setr_ps(q[0]->m_depthBias, q[1]->m_depthBias, q[2]->m_depthBias,
                                           q[3]->m_depthBias, q[4]->m_depthBias, q[5]->m_depthBias,
                                           q[6]->m_depthBias, q[7]->m_depthBias);
        // Any corner off the origin (a float is 0 when its bits but the
        // sign's are), and, summed, each value less itself: 0 for finite
        // values alone.
        __m256i set = _mm256_setzero_si256();
        __m256 unfinite = zero;
        __m256 nearest = _mm256_set1_ps(1.0f);
        for (int k = 0; k < 4; ++k) {
            // Corner k of each quad, turned into rows of x, y, z and
            // specular with a lane a quad.
            const __m256 v0 = _mm256_loadu_ps(&q[0]->m_corners[k].x), v1 = _mm256_loadu_ps(&q[1]->m_corners[k].x);
            const __m256 v2 = _mm256_loadu_ps(&q[2]->m_corners[k].x), v3 = _mm256_loadu_ps(&q[3]->m_corners[k].x);
            const __m256 v4 = _mm256_loadu_ps(&q[4]->m_corners[k].x), v5 = _mm256_loadu_ps(&q[5]->m_corners[k].x);
            const __m256 v6 = _mm256_loadu_ps(&q[6]->m_corners[k].x), v7 = _mm256_loadu_ps(&q[7]->m_corners[k].x);
            const __m256 l01 = _mm256_unpacklo_ps(v0, v1), h01 = _mm256_unpackhi_ps(v0, v1);
            const __m256 l23 = _mm256_unpacklo_ps(v2, v3), h23 = _mm256_unpackhi_ps(v2, v3);
            const __m256 l45 = _mm256_unpacklo_ps(v4, v5), h45 = _mm256_unpackhi_ps(v4, v5);
            const __m256 l67 = _mm256_unpacklo_ps(v6, v7), h67 = _mm256_unpackhi_ps(v6, v7);
            const __m256 xd03 = _mm256_shuffle_ps(l01, l23, 0x44), ys03 = _mm256_shuffle_ps(l01, l23, 0xEE);
            const __m256 xd47 = _mm256_shuffle_ps(l45, l67, 0x44), ys47 = _mm256_shuffle_ps(l45, l67, 0xEE);
            const __m256 zu03 = _mm256_shuffle_ps(h01, h23, 0x44), zu47 = _mm256_shuffle_ps(h45, h67, 0x44);
            const __m256 x = _mm256_permute2f128_ps(xd03, xd47, 0x20);
            const __m256 y = _mm256_permute2f128_ps(ys03, ys47, 0x20);
            const __m256 specular = _mm256_permute2f128_ps(ys03, ys47, 0x31);
            const __m256 z = _mm256_permute2f128_ps(zu03, zu47, 0x20);
            set = _mm256_or_si256(set, _mm256_castps_si256(_mm256_or_ps(_mm256_or_ps(x, y), z)));
            const __m256 px = _mm256_add_ps(
                _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, m00), _mm256_mul_ps(y, m10)), _mm256_mul_ps(z, m20)),
                tx);
            const __m256 py = _mm256_add_ps(
                _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, m01), _mm256_mul_ps(y, m11)), _mm256_mul_ps(z, m21)),
                ty);
            const __m256 pz = _mm256_add_ps(
                _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, m02), _mm256_mul_ps(y, m12)), _mm256_mul_ps(z, m22)),
                tz);
            const __m256 r = _mm256_div_ps(one, pz);
            const __m256 f0 = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(px, r), xScale), halfWidth);
            const __m256 f1 = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(py, r), yScale), halfHeight);
            const __m256 f3 = _mm256_add_ps(r, bias);
            const __m256 f2 = p.useDepth
                                  ? _mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_div_ps(one, f3), near), depthScale), f3)
                                  : zero;
            unfinite = _mm256_add_ps(unfinite, _mm256_add_ps(_mm256_add_ps(_mm256_sub_ps(f0, f0), _mm256_sub_ps(f1, f1)),
                                                             _mm256_add_ps(_mm256_sub_ps(f2, f2), _mm256_sub_ps(f3, f3))));
            // A NaN rhw leaves the least anything: the sum above has caught it.
            nearest = _mm256_min_ps(nearest, f3);
            const __m256 f6 = _mm256_set1_ps(p.u[k]), f7 = _mm256_set1_ps(p.v[k]);
            // 8x8 transpose: lane i becomes quad i's vertex k.
            const __m256 t0 = _mm256_unpacklo_ps(f0, f1), t1 = _mm256_unpackhi_ps(f0, f1);
            const __m256 t2 = _mm256_unpacklo_ps(f2, f3), t3 = _mm256_unpackhi_ps(f2, f3);
            const __m256 t4 = _mm256_unpacklo_ps(colour, specular), t5 = _mm256_unpackhi_ps(colour, specular);
            const __m256 t6 = _mm256_unpacklo_ps(f6, f7);  // the same as the high half: u, v in each lane
            const __m256 s0 = _mm256_shuffle_ps(t0, t2, 0x44), s1 = _mm256_shuffle_ps(t0, t2, 0xEE);
            const __m256 s2 = _mm256_shuffle_ps(t1, t3, 0x44), s3 = _mm256_shuffle_ps(t1, t3, 0xEE);
            const __m256 s4 = _mm256_shuffle_ps(t4, t6, 0x44), s5 = _mm256_shuffle_ps(t4, t6, 0xEE);
            const __m256 s6 = _mm256_shuffle_ps(t5, t6, 0x44), s7 = _mm256_shuffle_ps(t5, t6, 0xEE);
            TLVertex(*quads)[4] = out.quads + first;
            _mm256_store_ps(&quads[0][k].x, _mm256_permute2f128_ps(s0, s4, 0x20));
            _mm256_store_ps(&quads[1][k].x, _mm256_permute2f128_ps(s1, s5, 0x20));
            _mm256_store_ps(&quads[2][k].x, _mm256_permute2f128_ps(s2, s6, 0x20));
            _mm256_store_ps(&quads[3][k].x, _mm256_permute2f128_ps(s3, s7, 0x20));
            _mm256_store_ps(&quads[4][k].x, _mm256_permute2f128_ps(s0, s4, 0x31));
            _mm256_store_ps(&quads[5][k].x, _mm256_permute2f128_ps(s1, s5, 0x31));
            _mm256_store_ps(&quads[6][k].x, _mm256_permute2f128_ps(s2, s6, 0x31));
            _mm256_store_ps(&quads[7][k].x, _mm256_permute2f128_ps(s3, s7, 0x31));
        }
        const int nothing =
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_slli_epi32(set, 1), _mm256_setzero_si256())));
        const int drawable = _mm256_movemask_ps(
            _mm256_and_ps(_mm256_cmp_ps(unfinite, zero, _CMP_EQ_OQ), _mm256_cmp_ps(nearest, zero, _CMP_GT_OQ)));
        for (size_t j = 0; j < kGroup && first + j < n; ++j)
            out.state[first + j] = (nothing >> j & 1)    ? Built::kNothing
                                   : (drawable >> j & 1) ? Built::kDrawable
                                                         : Built::kNowhere;
    }
}

// A quad's four corners side by side, transposed into its four vertices.
void BuildChunkSse2(CParticle* const* particles, size_t n, size_t ahead, const Projection& p, BuiltChunk& out) {
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 u = _mm_loadu_ps(p.u), v = _mm_loadu_ps(p.v);
    for (size_t i = 0; i < n; ++i) {
        if (i + kGroup < n + ahead) PrefetchParticleDrawThrough(particles[i + kGroup]);
        const CParticle& q = *particles[i];
        const auto* c = reinterpret_cast<const float*>(q.m_corners);
        __m128 x = _mm_loadu_ps(c), y = _mm_loadu_ps(c + 8), z = _mm_loadu_ps(c + 16), w = _mm_loadu_ps(c + 24);
        _MM_TRANSPOSE4_PS(x, y, z, w);
        const __m128 origin =
            _mm_and_ps(_mm_cmpeq_ps(x, zero), _mm_and_ps(_mm_cmpeq_ps(y, zero), _mm_cmpeq_ps(z, zero)));
        if (_mm_movemask_ps(origin) == 0xF) {
            out.state[i] = Built::kNothing;
            continue;
        }
        __m128 px, py, pz;
        corner_lanes::TransformPoints(p, x, y, z, px, py, pz);
        const __m128 r = _mm_div_ps(one, pz);
        __m128 f0 = corner_lanes::OnScreen(px, r, p.xScale, p.halfWidth);
        __m128 f1 = corner_lanes::OnScreen(py, r, p.yScale, p.halfHeight);
        __m128 f3 = _mm_add_ps(r, _mm_set1_ps(q.m_depthBias));
        __m128 f2 = p.useDepth ? corner_lanes::DepthFromRhw(f3) : zero;
        out.state[i] = corner_lanes::Drawable(f0, f1, f2, f3) ? Built::kDrawable : Built::kNowhere;
        const __m128i channels = _mm_setr_epi32(q.m_b, q.m_g, q.m_r, q.m_alpha);
        const __m128i words = _mm_packs_epi32(channels, channels);
        __m128 f4 = _mm_castsi128_ps(_mm_set1_epi32(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))));
        __m128 f5 = _mm_castsi128_ps(_mm_setr_epi32(
            static_cast<int32_t>(q.m_corners[0].specular), static_cast<int32_t>(q.m_corners[1].specular),
            static_cast<int32_t>(q.m_corners[2].specular), static_cast<int32_t>(q.m_corners[3].specular)));
        __m128 f6 = u, f7 = v;
        _MM_TRANSPOSE4_PS(f0, f1, f2, f3);
        _MM_TRANSPOSE4_PS(f4, f5, f6, f7);
        corner_lanes::StoreVertices(out.quads[i], {f0, f1, f2, f3}, {f4, f5, f6, f7});
    }
}

// Quads from `from` into the stream at `to`, eight lanes at a time with
// AVX2 where it is chosen, else four.
__attribute__((target("avx2"))) void CopyQuadsAvx2(TLVertex* to, const TLVertex (*from)[4], uint32_t quads) {
    auto* d = reinterpret_cast<float*>(to);
    const auto* s = reinterpret_cast<const float*>(from);
    for (uint32_t i = 0; i < quads; ++i, d += 32, s += 32) {
        const __m256 a = _mm256_load_ps(s), b = _mm256_load_ps(s + 8), c = _mm256_load_ps(s + 16),
                     e = _mm256_load_ps(s + 24);
        _mm256_storeu_ps(d, a);
        _mm256_storeu_ps(d + 8, b);
        _mm256_storeu_ps(d + 16, c);
        _mm256_storeu_ps(d + 24, e);
    }
}

// Whether two particles' quads draw alike, in the same list.
bool DrawAlike(const CParticle& a, const CParticle& b) {
    return a.m_renderFlags == b.m_renderFlags && a.m_texture == b.m_texture &&
           a.m_prim.stagePreset == b.m_prim.stagePreset && a.m_srcBlend == b.m_srcBlend &&
           a.m_destBlend == b.m_destBlend && a.m_prim.primType == b.m_prim.primType;
}

}  // namespace

void CParticle::RenderAllThrough(CParticle* const* particles, size_t count, const C3dMatrix& t, float vA, float vB,
                                 float uA, float uB, bool useDepth) {
    if (!g_renderer || count == 0) return;
    CRenderer& renderer = *g_renderer;
    static_assert(sizeof(TLVertex) == 32, "a quad's vertex is eight lanes");
    const Projection projection{t.m00,
                                t.m10,
                                t.m20,
                                t.tx,
                                t.m01,
                                t.m11,
                                t.m21,
                                t.ty,
                                t.m02,
                                t.m12,
                                t.m22,
                                t.tz,
                                renderer.m_xScale,
                                renderer.m_yScale,
                                static_cast<float>(renderer.m_halfWidth),
                                static_cast<float>(renderer.m_halfHeight),
                                {uA, uB, uA, uB},
                                {vA, vA, vB, vB},
                                useDepth};
    const bool wide = renderer.WideVertexBuilding();
    BuiltChunk built;
    for (size_t first = 0; first < count; first += kChunk) {
        const size_t n = count - first < kChunk ? count - first : kChunk;
        CParticle* const* chunk = particles + first;
        const size_t ahead = count - first - n < kGroup ? count - first - n : kGroup;
        if (wide)
            BuildChunkAvx2(chunk, n, ahead, projection, built);
        else
            BuildChunkSse2(chunk, n, ahead, projection, built);
        for (size_t i = 0; i < n;) {
            CParticle& p = *chunk[i];
            if (built.state[i] == Built::kNothing) {
                ++i;
                continue;
            }
            if (built.state[i] == Built::kNowhere) {
                // Filed as it is one at a time: its record keeps the corners.
                p.ProjectAndQueue(&p.m_prim, t, vA, vB, uA, uB, useDepth);
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < n && built.state[end] == Built::kDrawable && DrawAlike(p, *chunk[end])) ++end;
            while (i < end) {
                uint32_t granted = 0;
                TLVertex* out = renderer.BeginQuads(
                    static_cast<uint32_t>(p.m_renderFlags), p.m_texture, p.m_prim.stagePreset,
                    static_cast<uint32_t>(p.m_srcBlend), static_cast<uint32_t>(p.m_destBlend), p.m_prim.primType,
                    static_cast<uint32_t>(end - i), &granted);
                if (!out) {
                    // Another list, or the streams off: records, one at a time.
                    for (; i < end; ++i)
                        chunk[i]->ProjectAndQueue(&chunk[i]->m_prim, t, vA, vB, uA, uB, useDepth);
                    break;
                }
                if (wide)
                    CopyQuadsAvx2(out, built.quads + i, granted);
                else
                    std::memcpy(static_cast<void*>(out), built.quads[i], granted * sizeof(built.quads[0]));
                renderer.EndQuads(out, granted);
                i += granted;
            }
        }
    }
}
