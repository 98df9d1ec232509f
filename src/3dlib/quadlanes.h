#pragma once
// Eight quads' placements and places turned into lanes, a quad a lane, for
// CView::QuadsToCamera: each entry of the eight matrices (m00, m01, ...,
// tz) one row of eight floats, as the transforms are made. With AVX2 only,
// for the callers that choose it at run time.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "3dlib/matrix.h"

namespace quad_lanes {

// The three quarters of a matrix's twelve floats, `at` 0, 4 or 8, of a in
// the low half and of b in the high.
__attribute__((target("avx2"), always_inline)) inline __m256 QuarterPair(const C3dMatrix& a, const C3dMatrix& b,
                                                                          int at) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(&a.m00 + at)), _mm_loadu_ps(&b.m00 + at), 1);
}

// Four lanes of rows a, b, c, d into the lanes' order 0, 1, 2, 3 of each
// half (_MM_TRANSPOSE4_PS in each half).
__attribute__((target("avx2"), always_inline)) inline void TransposeHalves(__m256& a, __m256& b, __m256& c,
                                                                           __m256& d) {
    const __m256 t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpacklo_ps(c, d);
    const __m256 t2 = _mm256_unpackhi_ps(a, b), t3 = _mm256_unpackhi_ps(c, d);
    a = _mm256_shuffle_ps(t0, t1, 0x44), b = _mm256_shuffle_ps(t0, t1, 0xEE);
    c = _mm256_shuffle_ps(t2, t3, 0x44), d = _mm256_shuffle_ps(t2, t3, 0xEE);
}

// placementOf(i) into lane i of `out`: a quarter of matrices i and i + 4 a
// register (i < 4), turned in each half.
template <class PlacementOf>
__attribute__((target("avx2"), always_inline)) inline void PlacementsInLanes(PlacementOf placementOf,
                                                                             float (&out)[12][8]) {
    const C3dMatrix* m[8];
    for (size_t i = 0; i < 8; ++i) m[i] = &placementOf(i);
    for (int at = 0; at < 12; at += 4) {
        __m256 a = QuarterPair(*m[0], *m[4], at), b = QuarterPair(*m[1], *m[5], at);
        __m256 c = QuarterPair(*m[2], *m[6], at), d = QuarterPair(*m[3], *m[7], at);
        TransposeHalves(a, b, c, d);
        _mm256_store_ps(out[at], a);
        _mm256_store_ps(out[at + 1], b);
        _mm256_store_ps(out[at + 2], c);
        _mm256_store_ps(out[at + 3], d);
    }
}

// A place as x, y, z and a zero lane, read as its three floats.
__attribute__((target("avx2"), always_inline)) inline __m128 PlaceLanes(const C3dVector& v) {
    return _mm_movelh_ps(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i_u*>(&v.x))),
                         _mm_load_ss(&v.z));
}

// The places of the billboards among eight quads (bit i of `billboards`
// for placeOf(i)), x, y and z a lane a quad; a lane not a billboard's is 0
// and its place never read.
template <class PlaceOf>
__attribute__((target("avx2"), always_inline)) inline void PlacesInLanes(PlaceOf placeOf, uint32_t billboards,
                                                                         float (&at)[3][8]) {
    __m128 v[8];
    for (size_t i = 0; i < 8; ++i) v[i] = (billboards >> i & 1) ? PlaceLanes(placeOf(i)) : _mm_setzero_ps();
    __m256 x = _mm256_set_m128(v[4], v[0]), y = _mm256_set_m128(v[5], v[1]);
    __m256 z = _mm256_set_m128(v[6], v[2]), w = _mm256_set_m128(v[7], v[3]);
    TransposeHalves(x, y, z, w);
    _mm256_store_ps(at[0], x);
    _mm256_store_ps(at[1], y);
    _mm256_store_ps(at[2], z);
}

}  // namespace quad_lanes
