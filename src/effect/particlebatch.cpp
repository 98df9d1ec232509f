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

// A group's quads as built, before they go to the stream.
struct BuiltGroup {
    alignas(32) TLVertex quads[kGroup][4];
    bool drawable[kGroup];
    // Every corner at the origin: a quad nothing set, drawn as nothing
    // (CParticle::HasNoCorners).
    bool nothing[kGroup];
};

struct Projection {
    float m00, m10, m20, tx, m01, m11, m21, ty, m02, m12, m22, tz;
    float xScale, yScale, halfWidth, halfHeight;
    float u[4], v[4];
    bool useDepth;
};

// The group's particles, corner by corner, a lane a particle.
struct GroupLanes {
    alignas(32) float x[4][kGroup], y[4][kGroup], z[4][kGroup];
    alignas(32) uint32_t specular[4][kGroup];
    alignas(32) uint32_t colour[kGroup];
    alignas(32) float bias[kGroup];
};

// The one corner of eight quads, transposed into a vertex of each. No
// lambdas: they would not take the function's target.
__attribute__((target("avx2"))) void BuildGroupAvx2(const GroupLanes& in, const Projection& p, BuiltGroup& out) {
    __m256 drawable = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    __m256 nothing = drawable;
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 bias = _mm256_load_ps(in.bias);
    const __m256 colour = _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(in.colour)));
    for (int k = 0; k < 4; ++k) {
        const __m256 x = _mm256_load_ps(in.x[k]), y = _mm256_load_ps(in.y[k]), z = _mm256_load_ps(in.z[k]);
        nothing = _mm256_and_ps(nothing, _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_EQ_OQ),
                                                       _mm256_and_ps(_mm256_cmp_ps(y, zero, _CMP_EQ_OQ),
                                                                     _mm256_cmp_ps(z, zero, _CMP_EQ_OQ))));
        const __m256 px = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(p.m00)), _mm256_mul_ps(y, _mm256_set1_ps(p.m10))),
                          _mm256_mul_ps(z, _mm256_set1_ps(p.m20))),
            _mm256_set1_ps(p.tx));
        const __m256 py = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(p.m01)), _mm256_mul_ps(y, _mm256_set1_ps(p.m11))),
                          _mm256_mul_ps(z, _mm256_set1_ps(p.m21))),
            _mm256_set1_ps(p.ty));
        const __m256 pz = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(p.m02)), _mm256_mul_ps(y, _mm256_set1_ps(p.m12))),
                          _mm256_mul_ps(z, _mm256_set1_ps(p.m22))),
            _mm256_set1_ps(p.tz));
        const __m256 r = _mm256_div_ps(one, pz);
        const __m256 f0 =
            _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(px, r), _mm256_set1_ps(p.xScale)), _mm256_set1_ps(p.halfWidth));
        const __m256 f1 =
            _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(py, r), _mm256_set1_ps(p.yScale)), _mm256_set1_ps(p.halfHeight));
        const __m256 f3 = _mm256_add_ps(r, bias);
        const __m256 f2 = p.useDepth ? _mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_div_ps(one, f3),
                                                                                 _mm256_set1_ps(kViewNear)),
                                                                   _mm256_set1_ps(1.0067114f)),
                                                     f3)
                                     : zero;
        const __m256 f5 =
            _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(in.specular[k])));
        const __m256 f6 = _mm256_set1_ps(p.u[k]), f7 = _mm256_set1_ps(p.v[k]);
        // Behind the eye, or not finite (x - x is 0 for finite x alone).
        drawable = _mm256_and_ps(drawable, _mm256_cmp_ps(f3, zero, _CMP_GT_OQ));
        drawable = _mm256_and_ps(drawable, _mm256_cmp_ps(_mm256_sub_ps(f3, f3), zero, _CMP_EQ_OQ));
        drawable = _mm256_and_ps(drawable, _mm256_cmp_ps(_mm256_sub_ps(f0, f0), zero, _CMP_EQ_OQ));
        drawable = _mm256_and_ps(drawable, _mm256_cmp_ps(_mm256_sub_ps(f1, f1), zero, _CMP_EQ_OQ));
        drawable = _mm256_and_ps(drawable, _mm256_cmp_ps(_mm256_sub_ps(f2, f2), zero, _CMP_EQ_OQ));
        // 8x8 transpose: lane i becomes quad i's vertex k.
        const __m256 t0 = _mm256_unpacklo_ps(f0, f1), t1 = _mm256_unpackhi_ps(f0, f1);
        const __m256 t2 = _mm256_unpacklo_ps(f2, f3), t3 = _mm256_unpackhi_ps(f2, f3);
        const __m256 t4 = _mm256_unpacklo_ps(colour, f5), t5 = _mm256_unpackhi_ps(colour, f5);
        const __m256 t6 = _mm256_unpacklo_ps(f6, f7), t7 = _mm256_unpackhi_ps(f6, f7);
        const __m256 s0 = _mm256_shuffle_ps(t0, t2, 0x44), s1 = _mm256_shuffle_ps(t0, t2, 0xEE);
        const __m256 s2 = _mm256_shuffle_ps(t1, t3, 0x44), s3 = _mm256_shuffle_ps(t1, t3, 0xEE);
        const __m256 s4 = _mm256_shuffle_ps(t4, t6, 0x44), s5 = _mm256_shuffle_ps(t4, t6, 0xEE);
        const __m256 s6 = _mm256_shuffle_ps(t5, t7, 0x44), s7 = _mm256_shuffle_ps(t5, t7, 0xEE);
        _mm256_store_ps(&out.quads[0][k].x, _mm256_permute2f128_ps(s0, s4, 0x20));
        _mm256_store_ps(&out.quads[1][k].x, _mm256_permute2f128_ps(s1, s5, 0x20));
        _mm256_store_ps(&out.quads[2][k].x, _mm256_permute2f128_ps(s2, s6, 0x20));
        _mm256_store_ps(&out.quads[3][k].x, _mm256_permute2f128_ps(s3, s7, 0x20));
        _mm256_store_ps(&out.quads[4][k].x, _mm256_permute2f128_ps(s0, s4, 0x31));
        _mm256_store_ps(&out.quads[5][k].x, _mm256_permute2f128_ps(s1, s5, 0x31));
        _mm256_store_ps(&out.quads[6][k].x, _mm256_permute2f128_ps(s2, s6, 0x31));
        _mm256_store_ps(&out.quads[7][k].x, _mm256_permute2f128_ps(s3, s7, 0x31));
    }
    const int mask = _mm256_movemask_ps(drawable), none = _mm256_movemask_ps(nothing);
    for (size_t i = 0; i < kGroup; ++i) {
        out.drawable[i] = (mask >> i & 1) != 0;
        out.nothing[i] = (none >> i & 1) != 0;
    }
}

// A quad's four corners side by side, transposed into its four vertices.
void BuildGroupSse2(const GroupLanes& in, const Projection& p, BuiltGroup& out) {
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 u = _mm_loadu_ps(p.u), v = _mm_loadu_ps(p.v);
    for (size_t i = 0; i < kGroup; ++i) {
        const __m128 x = _mm_setr_ps(in.x[0][i], in.x[1][i], in.x[2][i], in.x[3][i]);
        const __m128 y = _mm_setr_ps(in.y[0][i], in.y[1][i], in.y[2][i], in.y[3][i]);
        const __m128 z = _mm_setr_ps(in.z[0][i], in.z[1][i], in.z[2][i], in.z[3][i]);
        out.nothing[i] = _mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(x, zero),
                                                    _mm_and_ps(_mm_cmpeq_ps(y, zero), _mm_cmpeq_ps(z, zero)))) == 0xF;
        __m128 px, py, pz;
        corner_lanes::TransformPoints(p, x, y, z, px, py, pz);
        const __m128 r = _mm_div_ps(one, pz);
        __m128 f0 = corner_lanes::OnScreen(px, r, p.xScale, p.halfWidth);
        __m128 f1 = corner_lanes::OnScreen(py, r, p.yScale, p.halfHeight);
        __m128 f3 = _mm_add_ps(r, _mm_set1_ps(in.bias[i]));
        __m128 f2 = p.useDepth ? corner_lanes::DepthFromRhw(f3) : zero;
        out.drawable[i] = corner_lanes::Drawable(f0, f1, f2, f3);
        __m128 f4 = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int32_t>(in.colour[i])));
        __m128 f5 = _mm_castsi128_ps(_mm_setr_epi32(
            static_cast<int32_t>(in.specular[0][i]), static_cast<int32_t>(in.specular[1][i]),
            static_cast<int32_t>(in.specular[2][i]), static_cast<int32_t>(in.specular[3][i])));
        __m128 f6 = u, f7 = v;
        _MM_TRANSPOSE4_PS(f0, f1, f2, f3);
        _MM_TRANSPOSE4_PS(f4, f5, f6, f7);
        corner_lanes::StoreVertices(out.quads[i], {f0, f1, f2, f3}, {f4, f5, f6, f7});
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
    GroupLanes lanes{};
    BuiltGroup built;
    bool skip[kGroup];
    for (size_t first = 0; first < count; first += kGroup) {
        const size_t n = count - first < kGroup ? count - first : kGroup;
        CParticle* const* group = particles + first;
        for (size_t i = 0; i < kGroup; ++i) {
            if (first + kGroup + i < count) PrefetchParticleDrawThrough(particles[first + kGroup + i]);
            // Lanes past the last particle project nothing anyone reads.
            const CParticle* p = group[i < n ? i : 0];
            for (int k = 0; k < 4; ++k) {
                lanes.x[k][i] = p->m_corners[k].x;
                lanes.y[k][i] = p->m_corners[k].y;
                lanes.z[k][i] = p->m_corners[k].z;
                lanes.specular[k][i] = p->m_corners[k].specular;
            }
            lanes.colour[i] = p->PackedColor();
            lanes.bias[i] = p->m_depthBias;
        }
        if (wide)
            BuildGroupAvx2(lanes, projection, built);
        else
            BuildGroupSse2(lanes, projection, built);
        for (size_t i = 0; i < kGroup; ++i) skip[i] = i >= n || built.nothing[i];
        for (size_t i = 0; i < n;) {
            CParticle& p = *group[i];
            if (skip[i]) {
                ++i;
                continue;
            }
            if (!built.drawable[i]) {
                // Filed as it is one at a time: its record keeps the corners.
                p.ProjectAndQueue(&p.m_prim, t, vA, vB, uA, uB, useDepth);
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < n && !skip[end] && built.drawable[end] && DrawAlike(p, *group[end])) ++end;
            while (i < end) {
                uint32_t granted = 0;
                TLVertex* out = renderer.BeginQuads(
                    static_cast<uint32_t>(p.m_renderFlags), p.m_texture, p.m_prim.stagePreset,
                    static_cast<uint32_t>(p.m_srcBlend), static_cast<uint32_t>(p.m_destBlend), p.m_prim.primType,
                    static_cast<uint32_t>(end - i), &granted);
                if (!out) {
                    // Another list, or the streams off: records, one at a time.
                    for (; i < end; ++i)
                        group[i]->ProjectAndQueue(&group[i]->m_prim, t, vA, vB, uA, uB, useDepth);
                    break;
                }
                std::memcpy(static_cast<void*>(out), built.quads[i], granted * sizeof(built.quads[0]));
                renderer.EndQuads(out, granted);
                i += granted;
            }
        }
    }
}
