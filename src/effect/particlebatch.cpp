// Quads of many particles drawn through one transform (a light sphere's
// hundreds of rays), projected a group at a time and written into the
// stream with one reservation a run of alike quads, where a quad at a time
// would choose the list, reserve and write its fog once each. Each corner
// takes the operations of CParticle::ProjectAndQueue in the same order, so
// the vertices come out to the bit as they do one quad at a time. With AVX2
// (asked of the processor at run time: the build targets SSE2) eight quads
// go through together, one corner each, the transform broadcast once a
// batch, and a run's groups are built straight into the stream (a light
// ray's tip, two corners at one point, is projected once, and so is the foot
// its group's rays share; rays whose effect keeps their tips and feet in
// lanes are read from there, eight tips a row, and each pair of feet is
// projected once a draw); else a quad's four corners, built aside a chunk at
// a time and copied.
#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/renderer_quad_inline.h"
#include "effect/cornerlanes.h"
#include "effect/particle.h"
#include "effect/tipfootlanes.h"

namespace {

constexpr size_t kGroup = 8;
// Quads the four-lane path builds aside before they go to the stream: a
// run of alike ones among them takes one reservation.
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

// Quads from `from` into the stream at `to`.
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

// A particle's texture, colour, flags and blend factors, side by side in
// 32 bytes: the look of its quad (but for its preset and type) is compared
// and its colour packed from one load.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t kLookAt = offsetof(CParticle, m_texture);
static_assert(offsetof(CParticle, m_r) == kLookAt + 8 && offsetof(CParticle, m_g) == kLookAt + 10 &&
                  offsetof(CParticle, m_b) == kLookAt + 12 && offsetof(CParticle, m_alpha) == kLookAt + 16 &&
                  offsetof(CParticle, m_renderFlags) == kLookAt + 20 &&
                  offsetof(CParticle, m_srcBlend) == kLookAt + 24 && offsetof(CParticle, m_destBlend) == kLookAt + 28,
              "the look words lie side by side");
static_assert(offsetof(RenderPrim, primType) == offsetof(RenderPrim, stagePreset) + 4,
              "the preset and type lie side by side");
// PrefetchParticleDrawThrough asks for a line an address.
static_assert(offsetof(CParticle, m_prim.stagePreset) / 64 == (offsetof(CParticle, m_prim.primType) + 3) / 64 &&
                  offsetof(CParticle, m_corners) % 64 == 0 && sizeof(CParticle::m_corners) == 128 &&
                  offsetof(CParticle, m_texture) / 64 == (offsetof(CParticle, m_depthBias) + 3) / 64,
              "the lines a quad drawn through a transform reads");
#pragma GCC diagnostic pop

// The look words of a quad that make it draw alike: texture, flags and
// blend factors; not the colour.
constexpr uint32_t kLookBytes = 0xFFF000FFu;  // a bit a byte of the 32

struct LookWords {
    const __m256i* words;
    const uint64_t* presetAndType;
};

inline LookWords LookWordsOf(const CParticle* p) {
    return {reinterpret_cast<const __m256i*>(reinterpret_cast<const unsigned char*>(p) + kLookAt),
            reinterpret_cast<const uint64_t*>(&p->m_prim.stagePreset)};
}

// The broadcasts a batch projects through, made once.
struct WideLanes {
    __m256 m00, m10, m20, m01, m11, m21, m02, m12, m22, tx, ty, tz;
    __m256 xScale, yScale, halfWidth, halfHeight;
    __m256 uv[4];  // u and v of a corner, in turn
};

__attribute__((target("avx2"))) void MakeWideLanes(const Projection& p, WideLanes& c) {
    c.m00 = _mm256_set1_ps(p.m00), c.m10 = _mm256_set1_ps(p.m10), c.m20 = _mm256_set1_ps(p.m20);
    c.m01 = _mm256_set1_ps(p.m01), c.m11 = _mm256_set1_ps(p.m11), c.m21 = _mm256_set1_ps(p.m21);
    c.m02 = _mm256_set1_ps(p.m02), c.m12 = _mm256_set1_ps(p.m12), c.m22 = _mm256_set1_ps(p.m22);
    c.tx = _mm256_set1_ps(p.tx), c.ty = _mm256_set1_ps(p.ty), c.tz = _mm256_set1_ps(p.tz);
    c.xScale = _mm256_set1_ps(p.xScale), c.yScale = _mm256_set1_ps(p.yScale);
    c.halfWidth = _mm256_set1_ps(p.halfWidth), c.halfHeight = _mm256_set1_ps(p.halfHeight);
    for (int k = 0; k < 4; ++k) c.uv[k] = _mm256_unpacklo_ps(_mm256_set1_ps(p.u[k]), _mm256_set1_ps(p.v[k]));
}

// The colours of two particles a and b from their look words, saturated
// to 16 bits as PackChannels does: blue, green, red and alpha as words, a's
// in the low lane's first four words, b's in the high lane's last four, the
// rest 0.
__attribute__((target("avx2"))) inline __m256i ChannelPair(__m256i a, __m256i b) {
    // Red, green and blue in the first lane of each, alpha at the second's
    // start: the lanes of a beside those of b.
    const __m256i first = _mm256_permute2x128_si256(a, b, 0x20), second = _mm256_permute2x128_si256(a, b, 0x31);
    const __m256i words = _mm256_unpackhi_epi64(first, _mm256_packs_epi32(second, second));
    return _mm256_shuffle_epi8(words, _mm256_setr_epi8(4, 5, 2, 3, 0, 1, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                       -1, -1, -1, -1, -1, -1, 4, 5, 2, 3, 0, 1, 8, 9));
}

// The packed colours of eight particles from their look words, a lane each.
__attribute__((target("avx2"), always_inline)) inline __m256 ColoursOf(const __m256i (&l)[8]) {
    // Saturated to 8 bits: quads 0 and 2 (4 and 6) in the low lane's words
    // 0 and 2, quads 1 and 3 (5 and 7) in the high lane's 1 and 3.
    const __m256i low = _mm256_packus_epi16(ChannelPair(l[0], l[1]), ChannelPair(l[2], l[3]));
    const __m256i high = _mm256_packus_epi16(ChannelPair(l[4], l[5]), ChannelPair(l[6], l[7]));
    const __m256i c03 = _mm256_or_si256(low, _mm256_permute2x128_si256(low, low, 0x01));
    const __m256i c47 = _mm256_or_si256(high, _mm256_permute2x128_si256(high, high, 0x01));
    return _mm256_castsi256_ps(_mm256_blend_epi32(c03, c47, 0xF0));
}

// What a group's build says of its eight quads, a bit a quad.
struct GroupMasks {
    uint32_t nothing;   // every corner at the origin (CParticle::HasNoCorners)
    uint32_t drawable;  // every corner in front of the eye and finite
    bool alike;         // all eight draw as `look` does
    uint32_t finite;    // every value of every corner finite, or (not Exact) a sum of them overflowed
};

// What the corners of a group gather for its masks as they are built.
struct CornerChecks {
    __m256i set;     // the bits of x, y and z, or'ed
    __m256 sum;      // the vertices' values summed (see ProjectCorner)
    __m256 nearest;  // the least rhw
};

// Points through the batch's transform onto the screen, a point a lane,
// each lane's rhw moved by its depth bias: the vertex's x, y, depth and
// rhw (f0 to f3).
template <bool UseDepth>
__attribute__((target("avx2"), always_inline)) inline void ProjectLanes(__m256 x, __m256 y, __m256 z,
                                                                        const WideLanes& c, __m256 bias,
                                                                        __m256 (&f)[4]) {
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 px = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, c.m00), _mm256_mul_ps(y, c.m10)), _mm256_mul_ps(z, c.m20)), c.tx);
    const __m256 py = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, c.m01), _mm256_mul_ps(y, c.m11)), _mm256_mul_ps(z, c.m21)), c.ty);
    const __m256 pz = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, c.m02), _mm256_mul_ps(y, c.m12)), _mm256_mul_ps(z, c.m22)), c.tz);
    const __m256 r = _mm256_div_ps(one, pz);
    f[0] = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(px, r), c.xScale), c.halfWidth);
    f[1] = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(py, r), c.yScale), c.halfHeight);
    f[3] = _mm256_add_ps(r, bias);
    f[2] = UseDepth ? _mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_div_ps(one, f[3]), _mm256_set1_ps(kViewNear)),
                                                  _mm256_set1_ps(1.0067114f)),
                                    f[3])
                    : _mm256_setzero_ps();
}

// Corner k of eight quads projected into `out`, one quad a lane, from rows
// of its x, y, z and specular, and its values taken into `checks`. Any
// corner off the origin (a float is 0 when its bits but the sign's are);
// every value summed, finite where all are (a sum of finite values can also
// overflow: Exact tells those apart, summing each value less itself, 0 for
// finite values alone). With depth the rhw needs no place in the sum: an
// infinite or NaN rhw makes the depth NaN or infinite too. TipTwice: corner
// k + 1 is at corner k's point with its specular (a light ray's tip), and
// its vertex is corner k's with corner k + 1's u and v: the same operations
// on the same bits give the same values.
template <bool UseDepth, bool Exact, bool TipTwice = false>
__attribute__((target("avx2"), always_inline)) inline void ProjectRow(__m256 x, __m256 y, __m256 z, __m256 specular,
                                                                      int k, const WideLanes& c, __m256 colour,
                                                                      __m256 bias, CornerChecks& checks,
                                                                      TLVertex (*out)[4]) {
    checks.set = _mm256_or_si256(checks.set, _mm256_castps_si256(_mm256_or_ps(_mm256_or_ps(x, y), z)));
    __m256 f[4];
    ProjectLanes<UseDepth>(x, y, z, c, bias, f);
    const __m256 f0 = f[0], f1 = f[1], f2 = f[2], f3 = f[3];
    // The value the sum needs besides x and y: the depth, or the rhw where
    // the depth is 0.
    const __m256 f23 = UseDepth ? f2 : f3;
    if (Exact)
        checks.sum = _mm256_add_ps(
            checks.sum,
            _mm256_add_ps(_mm256_add_ps(_mm256_sub_ps(f0, f0), _mm256_sub_ps(f1, f1)), _mm256_sub_ps(f23, f23)));
    else
        checks.sum = _mm256_add_ps(checks.sum, _mm256_add_ps(_mm256_add_ps(f0, f1), f23));
    // A NaN rhw leaves the least anything: the sum above has caught it.
    checks.nearest = _mm256_min_ps(checks.nearest, f3);
    // 8x8 transpose: lane i becomes quad i's vertex k. The u, v pair is the
    // same in every lane.
    const __m256 t0 = _mm256_unpacklo_ps(f0, f1), t1 = _mm256_unpackhi_ps(f0, f1);
    const __m256 t2 = _mm256_unpacklo_ps(f2, f3), t3 = _mm256_unpackhi_ps(f2, f3);
    const __m256 t4 = _mm256_unpacklo_ps(colour, specular), t5 = _mm256_unpackhi_ps(colour, specular);
    const __m256 uv = c.uv[k];
    const __m256 s0 = _mm256_shuffle_ps(t0, t2, 0x44), s1 = _mm256_shuffle_ps(t0, t2, 0xEE);
    const __m256 s2 = _mm256_shuffle_ps(t1, t3, 0x44), s3 = _mm256_shuffle_ps(t1, t3, 0xEE);
    const __m256 s4 = _mm256_shuffle_ps(t4, uv, 0x44), s5 = _mm256_shuffle_ps(t4, uv, 0xEE);
    const __m256 s6 = _mm256_shuffle_ps(t5, uv, 0x44), s7 = _mm256_shuffle_ps(t5, uv, 0xEE);
    const __m256 v[kGroup] = {_mm256_permute2f128_ps(s0, s4, 0x20), _mm256_permute2f128_ps(s1, s5, 0x20),
                              _mm256_permute2f128_ps(s2, s6, 0x20), _mm256_permute2f128_ps(s3, s7, 0x20),
                              _mm256_permute2f128_ps(s0, s4, 0x31), _mm256_permute2f128_ps(s1, s5, 0x31),
                              _mm256_permute2f128_ps(s2, s6, 0x31), _mm256_permute2f128_ps(s3, s7, 0x31)};
    for (size_t j = 0; j < kGroup; ++j) _mm256_storeu_ps(&out[j][k].x, v[j]);
    if (TipTwice)
        for (size_t j = 0; j < kGroup; ++j)
            _mm256_storeu_ps(&out[j][k + 1].x, _mm256_blend_ps(v[j], c.uv[k + 1], 0xC0));
}

// Corner k of eight quads, read from their records, projected into `out`
// (ProjectRow).
template <bool UseDepth, bool Exact>
__attribute__((target("avx2"), always_inline)) inline void ProjectCorner(const CParticle* const* q, int k,
                                                                         const WideLanes& c, __m256 colour,
                                                                         __m256 bias, CornerChecks& checks,
                                                                         TLVertex (*out)[4]) {
    // Corner k of each quad, turned into rows of x, y, z and specular with a
    // lane a quad.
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
    ProjectRow<UseDepth, Exact>(x, y, z, specular, k, c, colour, bias, checks, out);
}

// Corner 1 of each of the eight quads at corner 0's point with its
// specular, to the bit (a light ray's tip is two corners at one point): its
// vertex is then corner 0's with corner 1's u and v, and written so. The
// same operations on the same bits give the same values, so nothing of it
// needs projecting again, nor checking.
__attribute__((target("avx2"), always_inline)) inline bool WriteTipTwice(const CParticle* const* q,
                                                                         const WideLanes& c, TLVertex (*out)[4]) {
    __m256i differ = _mm256_setzero_si256();
    for (size_t j = 0; j < kGroup; ++j) {
        const auto* corners = reinterpret_cast<const __m256i*>(q[j]->m_corners);
        differ =
            _mm256_or_si256(differ, _mm256_xor_si256(_mm256_loadu_si256(corners + 1), _mm256_loadu_si256(corners)));
    }
    // x, y, z and specular.
    if (!_mm256_testz_si256(differ, _mm256_setr_epi32(-1, -1, -1, 0, 0, -1, 0, 0))) return false;
    for (size_t j = 0; j < kGroup; ++j)
        _mm256_storeu_ps(&out[j][1].x, _mm256_blend_ps(_mm256_loadu_ps(&out[j][0].x), c.uv[1], 0xC0));
    return true;
}

// The words of a vertex that the projection reads: x, y, z and specular.
constexpr int32_t kPlaceWords[8] = {-1, -1, -1, 0, 0, -1, 0, 0};

// Whether corners 2 and 3 of each of the eight quads are `c2` and `c3` in
// every word the projection reads, to the bit.
__attribute__((target("avx2"), always_inline)) inline bool FeetAre(const CParticle* const* q, __m256i c2,
                                                                   __m256i c3) {
    __m256i differ = _mm256_setzero_si256();
    for (size_t j = 0; j < kGroup; ++j) {
        const auto* corners = reinterpret_cast<const __m256i*>(q[j]->m_corners);
        differ = _mm256_or_si256(differ, _mm256_or_si256(_mm256_xor_si256(_mm256_loadu_si256(corners + 2), c2),
                                                         _mm256_xor_si256(_mm256_loadu_si256(corners + 3), c3)));
    }
    return _mm256_testz_si256(differ, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kPlaceWords)));
}

// A light ray's foot (corners 2 and 3) is one point a corner for every ray
// of an orientation, all with one depth bias. Projected once, it is kept
// for the groups after it whose eight feet and biases are the same to the
// bit: the same operations on the same bits give their vertices, which then
// differ in the colour alone. Kept only where its vertices draw (finite, in
// front of the eye), so a group with it is told drawable by its tips.
struct SharedFoot {
    __m256i corners[2];  // corners 2 and 3 as read
    __m256 bias;         // the depth bias, in every lane
    __m256 vertex[2];    // their vertices, the diffuse 0
    __m256i set;         // their x, y and z or'ed, in every lane
    bool made = false;
    bool drawable = false;
};

__attribute__((target("avx2"), always_inline)) inline bool SameBits(__m256 a, __m256 b) {
    const __m256i differ = _mm256_xor_si256(_mm256_castps_si256(a), _mm256_castps_si256(b));
    return _mm256_testz_si256(differ, differ);
}

// The foot of corners a (2) and b (3) made the shared one, for quads of
// depth bias `one` (in every lane); whether it draws.
template <bool UseDepth>
__attribute__((target("avx2"))) bool ProjectFoot(const TLVertex& a, const TLVertex& b, __m256 one,
                                                 const WideLanes& c, SharedFoot& foot) {
    // Corner 2 in the low lanes, corner 3 in the high ones.
    __m256 f[4];
    ProjectLanes<UseDepth>(_mm256_set_m128(_mm_set1_ps(b.x), _mm_set1_ps(a.x)),
                           _mm256_set_m128(_mm_set1_ps(b.y), _mm_set1_ps(a.y)),
                           _mm256_set_m128(_mm_set1_ps(b.z), _mm_set1_ps(a.z)), c, one, f);
    const __m256 zero = _mm256_setzero_ps();
    __m256 fit = _mm256_cmp_ps(f[3], zero, _CMP_GT_OQ);
    for (const __m256 v : f) fit = _mm256_and_ps(fit, _mm256_cmp_ps(_mm256_sub_ps(v, v), zero, _CMP_EQ_OQ));
    alignas(32) float values[4][8];
    alignas(32) float uv[2][8];
    for (int i = 0; i < 4; ++i) _mm256_store_ps(values[i], f[i]);
    _mm256_store_ps(uv[0], c.uv[2]);
    _mm256_store_ps(uv[1], c.uv[3]);
    const TLVertex* from[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        alignas(32) TLVertex v{};
        v.x = values[0][4 * k], v.y = values[1][4 * k], v.z = values[2][4 * k], v.rhw = values[3][4 * k];
        v.diffuse = 0;
        v.specular = from[k]->specular;
        v.u = uv[k][0], v.v = uv[k][1];
        foot.vertex[k] = _mm256_load_ps(&v.x);
    }
    uint32_t set = 0;
    for (const float value : {a.x, a.y, a.z, b.x, b.y, b.z}) set |= std::bit_cast<uint32_t>(value);
    foot.set = _mm256_set1_epi32(static_cast<int32_t>(set));
    foot.corners[0] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&a));
    foot.corners[1] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&b));
    foot.bias = one;
    foot.made = true;
    foot.drawable = _mm256_movemask_ps(fit) == 0xFF;
    return foot.drawable;
}

// The foot of the group's first quad made the shared one where all eight
// share it and its bias; whether it draws. Rare: once an orientation.
template <bool UseDepth>
__attribute__((target("avx2"), noinline)) bool MakeSharedFoot(const CParticle* const* q, __m256 bias,
                                                              const WideLanes& c, SharedFoot& foot) {
    const CParticle& first = *q[0];
    const auto* corners = reinterpret_cast<const __m256i*>(first.m_corners);
    const __m256i c2 = _mm256_loadu_si256(corners + 2), c3 = _mm256_loadu_si256(corners + 3);
    const __m256 one = _mm256_set1_ps(first.m_depthBias);
    if (!SameBits(bias, one) || !FeetAre(q, c2, c3)) return false;
    return ProjectFoot<UseDepth>(first.m_corners[2], first.m_corners[3], one, c, foot);
}

// Whether the group's feet are the shared one, made now where they all
// share another, and it draws.
template <bool UseDepth>
__attribute__((target("avx2"), always_inline)) inline bool HasSharedFoot(const CParticle* const* q, __m256 bias,
                                                                         const WideLanes& c, SharedFoot& foot) {
    if (foot.made && SameBits(bias, foot.bias) && FeetAre(q, foot.corners[0], foot.corners[1])) [[likely]]
        return foot.drawable;
    return MakeSharedFoot<UseDepth>(q, bias, c, foot);
}

// Corners 2 and 3 of the eight quads written from the shared foot, each
// with its quad's colour.
__attribute__((target("avx2"), always_inline)) inline void WriteSharedFoot(const SharedFoot& foot, __m256 colour,
                                                                           TLVertex (*out)[4]) {
    // Quad j's colour in lane 4, where a vertex keeps its diffuse.
    const __m256 low = _mm256_permute2f128_ps(colour, colour, 0x00);
    const __m256 lane4[kGroup] = {low,
                                  _mm256_permute_ps(low, 1),
                                  _mm256_permute_ps(low, 2),
                                  _mm256_permute_ps(low, 3),
                                  colour,
                                  _mm256_permute_ps(colour, 1),
                                  _mm256_permute_ps(colour, 2),
                                  _mm256_permute_ps(colour, 3)};
    // Read once: the stores could be the foot's as far as the compiler
    // knows, and it would read both vertices again after each.
    const __m256 corner2 = foot.vertex[0], corner3 = foot.vertex[1];
    for (size_t j = 0; j < kGroup; ++j) {
        _mm256_storeu_ps(&out[j][2].x, _mm256_blend_ps(corner2, lane4[j], 0x10));
        _mm256_storeu_ps(&out[j][3].x, _mm256_blend_ps(corner3, lane4[j], 0x10));
    }
}

// The look of eight quads against the run's: their colours, depth biases,
// and whether all eight draw as `look` does (known alike where Alike).
struct GroupLook {
    __m256 colour, bias;
    bool alike;
};

template <bool Alike = false>
__attribute__((target("avx2"), always_inline)) inline GroupLook LookOfGroup(const CParticle* const* q,
                                                                           const LookWords& look) {
    __m256i l[kGroup];
    for (size_t j = 0; j < kGroup; ++j) l[j] = _mm256_loadu_si256(LookWordsOf(q[j]).words);
    const __m256 bias = _mm256_setr_ps(q[0]->m_depthBias, q[1]->m_depthBias, q[2]->m_depthBias, q[3]->m_depthBias,
                                       q[4]->m_depthBias, q[5]->m_depthBias, q[6]->m_depthBias, q[7]->m_depthBias);
    if (Alike) return {ColoursOf(l), bias, true};
    // Alike: no look byte differs from the run's, nor the preset and type.
    const __m256i ref = _mm256_loadu_si256(look.words);
    __m256i differ = _mm256_xor_si256(l[0], ref);
    for (size_t j = 1; j < kGroup; ++j) differ = _mm256_or_si256(differ, _mm256_xor_si256(l[j], ref));
    // The presets and types, two quads a lane.
    __m128i pairs[kGroup / 2];
    for (size_t j = 0; j < kGroup; j += 2)
        pairs[j / 2] = _mm_insert_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(LookWordsOf(q[j]).presetAndType)),
                                        static_cast<int64_t>(*LookWordsOf(q[j + 1]).presetAndType), 1);
    const __m256i presetRef = _mm256_set1_epi64x(static_cast<int64_t>(*look.presetAndType));
    const __m256i presetDiffers =
        _mm256_or_si256(_mm256_xor_si256(_mm256_set_m128i(pairs[1], pairs[0]), presetRef),
                        _mm256_xor_si256(_mm256_set_m128i(pairs[3], pairs[2]), presetRef));
    const auto same = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(differ, _mm256_setzero_si256())));
    return {ColoursOf(l), bias, (~same & kLookBytes) == 0 && _mm256_testz_si256(presetDiffers, presetDiffers)};
}

// What a group's corners, as built, say of its quads.
__attribute__((target("avx2"), always_inline)) inline GroupMasks MasksOf(const CornerChecks& checks, bool alike) {
    const __m256 zero = _mm256_setzero_ps();
    const auto nothing = static_cast<uint32_t>(_mm256_movemask_ps(
        _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_slli_epi32(checks.set, 1), _mm256_setzero_si256()))));
    const auto finite = static_cast<uint32_t>(
        _mm256_movemask_ps(_mm256_cmp_ps(_mm256_sub_ps(checks.sum, checks.sum), zero, _CMP_EQ_OQ)));
    const auto front = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_cmp_ps(checks.nearest, zero, _CMP_GT_OQ)));
    return {nothing, finite & front, alike, finite};
}

// Eight quads built into `out`, one corner of each in a lane; the group
// after them is asked of the cache where a whole one follows.
// No lambdas: they would not take the function's target.
template <bool UseDepth, bool Exact>
__attribute__((target("avx2"), always_inline)) inline GroupMasks BuildGroupAvx2(const CParticle* const* q,
                                                                                CParticle* const* next, bool ahead,
                                                                                const LookWords& look,
                                                                                const WideLanes& c,
                                                                                SharedFoot* foot,
                                                                                TLVertex (*out)[4]) {
    if (ahead)
        for (size_t j = 0; j < kGroup; ++j) PrefetchParticleDrawThrough(next[j]);
    const GroupLook g = LookOfGroup(q, look);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 colour = g.colour, bias = g.bias;
    CornerChecks checks{_mm256_setzero_si256(), zero, _mm256_set1_ps(1.0f)};
    ProjectCorner<UseDepth, Exact>(q, 0, c, colour, bias, checks, out);
    if (!WriteTipTwice(q, c, out)) ProjectCorner<UseDepth, Exact>(q, 1, c, colour, bias, checks, out);
    // A shared foot draws (finite, in front of the eye): its values need no
    // place in the sum, nor in the least rhw.
    if (!Exact && HasSharedFoot<UseDepth>(q, bias, c, *foot)) {
        WriteSharedFoot(*foot, colour, out);
        checks.set = _mm256_or_si256(checks.set, foot->set);
    } else {
        ProjectCorner<UseDepth, Exact>(q, 2, c, colour, bias, checks, out);
        ProjectCorner<UseDepth, Exact>(q, 3, c, colour, bias, checks, out);
    }
    return MasksOf(checks, g.alike);
}

// A group built again, testing each value: rare, so kept out of the run's
// loop.
template <bool UseDepth>
__attribute__((target("avx2"), noinline)) GroupMasks BuildGroupExactly(const CParticle* const* q,
                                                                       const LookWords& look, const WideLanes& c,
                                                                       TLVertex (*out)[4]) {
    return BuildGroupAvx2<UseDepth, true>(q, nullptr, false, look, c, nullptr, out);
}

// A group built, its masks told exactly: built again, testing each value,
// where a sum said a quad has a value that is not finite.
template <bool UseDepth>
__attribute__((target("avx2"), always_inline)) inline GroupMasks BuildGroup(const CParticle* const* q,
                                                                            CParticle* const* next, bool ahead,
                                                                            const LookWords& look, const WideLanes& c,
                                                                            SharedFoot& foot, TLVertex (*out)[4]) {
    const GroupMasks masks = BuildGroupAvx2<UseDepth, false>(q, next, ahead, look, c, &foot, out);
    if (masks.finite == 0xFF) [[likely]]
        return masks;
    return BuildGroupExactly<UseDepth>(q, look, c, out);
}

// Where the rays of a run are drawn from their lanes (tipfootlanes.h): ray
// i of the run is ray at + i of `rays`, and feet[k] the shared foot of its
// feet k, projected once a draw. Without lanes, from the records.
struct RayCursor {
    const TipAndFootLanes* rays = nullptr;
    size_t at = 0;
    SharedFoot* feet = nullptr;  // TipAndFootLanes::kMaxFeet of them
};

// What a ray drawn from its lanes reads of its record, asked of the cache a
// line an address: its look, colour and depth bias, and (unless all rays
// are known to draw alike) its preset and type.
inline void PrefetchRayLook(const CParticle* particle, bool alike) {
    if (!alike) __builtin_prefetch(&particle->m_prim.stagePreset);
    __builtin_prefetch(&particle->m_texture);
}

// The shared foot of `feet` for quads of depth bias `bias`, where all eight
// have the first's; whether it draws. Once a pair of feet a draw.
template <bool UseDepth>
__attribute__((target("avx2"), noinline)) bool MakeRayFoot(const C3dVector (&feet)[2], __m256 bias,
                                                           const WideLanes& c, SharedFoot& foot) {
    const __m256 one = _mm256_permutevar8x32_ps(bias, _mm256_setzero_si256());
    if (!SameBits(bias, one)) return false;
    // The corners as a record holds them: no other word of theirs is read.
    TLVertex corners[2];
    for (int k = 0; k < 2; ++k) corners[k].x = feet[k].x, corners[k].y = feet[k].y, corners[k].z = feet[k].z;
    return ProjectFoot<UseDepth>(corners[0], corners[1], one, c, foot);
}

// Rays i to i + 7 of the run at `q`, from their lanes: the tips a row a
// coordinate, each projected once for both its corners, and the feet
// written from their shared projection. A group whose rays stand on
// different feet, or whose feet do not draw for its depth biases, is built
// from its records, as is one with a value that is not finite.
template <bool UseDepth>
__attribute__((target("avx2"), always_inline)) inline GroupMasks BuildRayGroup(const CParticle* const* q,
                                                                               CParticle* const* next, bool ahead,
                                                                               const LookWords& look,
                                                                               const WideLanes& c,
                                                                               const RayCursor& rays, size_t i,
                                                                               SharedFoot& foot, TLVertex (*out)[4]) {
    const TipAndFootLanes& r = *rays.rays;
    const size_t at = rays.at + i;
    uint64_t kinds;
    std::memcpy(&kinds, r.foot + at, sizeof kinds);
    const uint64_t kind = kinds & 0xFF;
    if (kinds != kind * 0x0101010101010101ull || kind >= r.feetCount) [[unlikely]]
        return BuildGroup<UseDepth>(q, next, ahead, look, c, foot, out);
    if (ahead)
        for (size_t j = 0; j < kGroup; ++j) PrefetchRayLook(next[j], r.alike);
    const GroupLook g = r.alike ? LookOfGroup<true>(q, look) : LookOfGroup(q, look);
    SharedFoot& shared = rays.feet[kind];
    const bool footDraws = shared.made && SameBits(g.bias, shared.bias)
                               ? shared.drawable
                               : MakeRayFoot<UseDepth>(r.feet[kind], g.bias, c, shared);
    if (!footDraws) [[unlikely]]
        return BuildGroup<UseDepth>(q, next, false, look, c, foot, out);
    CornerChecks checks{_mm256_setzero_si256(), _mm256_setzero_ps(), _mm256_set1_ps(1.0f)};
    const __m256 specular = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int32_t>(TLVertex{}.specular)));
    ProjectRow<UseDepth, false, true>(_mm256_loadu_ps(r.tipX + at), _mm256_loadu_ps(r.tipY + at),
                                      _mm256_loadu_ps(r.tipZ + at), specular, 0, c, g.colour, g.bias, checks, out);
    WriteSharedFoot(shared, g.colour, out);
    checks.set = _mm256_or_si256(checks.set, shared.set);
    const GroupMasks masks = MasksOf(checks, g.alike);
    if (masks.finite == 0xFF) [[likely]]
        return masks;
    return BuildGroupExactly<UseDepth>(q, look, c, out);
}

// How many of the first `n` quads draw as `look` does, one after another.
size_t AlikeFor(const CParticle* const* q, size_t n, const CParticle* look) {
    size_t i = 0;
    while (i < n && look->DrawsAlike(*q[i])) ++i;
    return i;
}

// What WriteRunAvx2 did: `written` quads went into the stream; else the
// first `alone` (at least one) are to be drawn one at a time.
struct RunDone {
    size_t written, alone;
};

// How many of a group's first `n` quads, one after another, go into the
// run of `head`: set, drawable and alike.
inline size_t FitOf(const GroupMasks& masks, size_t n, const CParticle* const* q, const CParticle& head) {
    const uint32_t good = masks.drawable & ~masks.nothing & ((1u << n) - 1);
    const auto fit = static_cast<size_t>(__builtin_ctz(~good));
    return masks.alike ? fit : AlikeFor(q, fit, &head);
}

// Quads [from, from + n) of `particles` (n at most a group), built aside
// into `aside`, the last repeated past n; how many go into the run.
template <bool UseDepth>
__attribute__((target("avx2"), noinline)) size_t BuildAside(CParticle* const* particles, size_t from, size_t n,
                                                            size_t count, const WideLanes& c, SharedFoot& foot,
                                                            TLVertex (*aside)[4]) {
    const CParticle* padded[kGroup];
    for (size_t j = 0; j < kGroup; ++j) padded[j] = particles[from + (j < n ? j : n - 1)];
    const CParticle& head = *particles[0];
    const GroupMasks masks = BuildGroup<UseDepth>(padded, particles + from + n, count - from - n >= kGroup,
                                                  LookWordsOf(&head), c, foot, aside);
    return FitOf(masks, n, padded, head);
}

// A run of quads from the first of `particles` written straight into the
// stream: drawable, set and alike, as many as the stream's chunk holds, with
// one reservation. The first group is built aside, and the room taken only
// when it starts a run; the whole groups after it go straight into the
// room, a group the room ends within is built aside, and where one holds a
// quad that ends the run, the room after it is given back.
template <bool UseDepth, bool Lanes>
__attribute__((target("avx2"))) RunDone WriteRunAvx2(CParticle* const* particles, size_t count, const WideLanes& c,
                                                    SharedFoot& foot, const RayCursor& rays, CRenderer& renderer) {
    alignas(32) TLVertex aside[kGroup][4];
    const CParticle& head = *particles[0];
    const size_t first = count < kGroup ? count : kGroup;
    size_t fit = BuildAside<UseDepth>(particles, 0, first, count, c, foot, aside);
    if (fit == 0) return {0, 1};
    uint32_t granted = 0;
    TLVertex* const out = renderer.BeginQuadsInline(
        static_cast<uint32_t>(head.m_renderFlags), head.m_texture, head.m_prim.stagePreset,
        static_cast<uint32_t>(head.m_srcBlend), static_cast<uint32_t>(head.m_destBlend), head.m_prim.primType,
        static_cast<uint32_t>(count), &granted);
    // Another list, or the streams off: records, one at a time.
    if (!out) return {0, fit};
    const size_t room = granted < count ? granted : count;
    if (fit > room) fit = room;
    CopyQuadsAvx2(out, aside, static_cast<uint32_t>(fit));
    size_t written = fit;
    if (fit == first) {
        const LookWords look = LookWordsOf(&head);
        for (; written + kGroup <= room; written += kGroup) {
            CParticle* const* group = particles + written;
            const bool ahead = count - written >= 2 * kGroup;
            auto* const to = reinterpret_cast<TLVertex(*)[4]>(out + 4 * written);
            const GroupMasks masks =
                Lanes ? BuildRayGroup<UseDepth>(group, group + kGroup, ahead, look, c, rays, written, foot, to)
                      : BuildGroup<UseDepth>(group, group + kGroup, ahead, look, c, foot, to);
            if (((masks.drawable & ~masks.nothing) & 0xFF) != 0xFF || !masks.alike) [[unlikely]] {
                written += FitOf(masks, kGroup, group, head);
                fit = 0;
                break;
            }
        }
        if (fit != 0 && written < room) {
            fit = BuildAside<UseDepth>(particles, written, room - written, count, c, foot, aside);
            CopyQuadsAvx2(out + 4 * written, aside, static_cast<uint32_t>(fit));
            written += fit;
        }
    }
    renderer.EndQuadsWrittenInline(out, static_cast<uint32_t>(room), static_cast<uint32_t>(written));
    return {written, 0};
}

// The batch with AVX2: runs written straight into the stream, and the
// quads that start none drawn one at a time.
__attribute__((target("avx2"))) void RenderAllAvx2(CParticle* const* particles, size_t count, const Projection& p,
                                                   const C3dMatrix& t, const TipAndFootLanes* rays,
                                                   CRenderer& renderer) {
    WideLanes lanes;
    MakeWideLanes(p, lanes);
    SharedFoot foot;
    SharedFoot feet[TipAndFootLanes::kMaxFeet];
    for (size_t i = 0; i < count;) {
        CParticle* const* const run = particles + i;
        const size_t left = count - i;
        const RayCursor cursor{rays, i, feet};
        RunDone done;
        if (rays)
            done = p.useDepth ? WriteRunAvx2<true, true>(run, left, lanes, foot, cursor, renderer)
                              : WriteRunAvx2<false, true>(run, left, lanes, foot, cursor, renderer);
        else
            done = p.useDepth ? WriteRunAvx2<true, false>(run, left, lanes, foot, cursor, renderer)
                              : WriteRunAvx2<false, false>(run, left, lanes, foot, cursor, renderer);
        i += done.written;
        for (const size_t end = i + done.alone; i < end; ++i)
            particles[i]->RenderThrough(t, p.v[0], p.v[2], p.u[0], p.u[1], p.useDepth);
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

}  // namespace

void CParticle::RenderAllThrough(CParticle* const* particles, size_t count, const C3dMatrix& t, float vA, float vB,
                                 float uA, float uB, bool useDepth, const TipAndFootLanes* rays) {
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
    if (renderer.WideVertexBuilding()) {
        RenderAllAvx2(particles, count, projection, t, rays, renderer);
        return;
    }
    BuiltChunk built;
    for (size_t first = 0; first < count; first += kChunk) {
        const size_t n = count - first < kChunk ? count - first : kChunk;
        CParticle* const* chunk = particles + first;
        const size_t ahead = count - first - n < kGroup ? count - first - n : kGroup;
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
            while (end < n && built.state[end] == Built::kDrawable && p.DrawsAlike(*chunk[end])) ++end;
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
                std::memcpy(static_cast<void*>(out), built.quads[i], granted * sizeof(built.quads[0]));
                renderer.EndQuads(out, granted);
                i += granted;
            }
        }
    }
}
