#pragma once
// Four corners of a quad through the view side by side, a lane each, with
// SSE2 (the build's target). Each lane takes the operations of
// C3dMatrix::TransformPoint and CRenderer::ProjectVertex in the same order,
// so every corner comes out to the bit as projected alone.
#include <immintrin.h>

#include "3dlib/renderer.h"

namespace corner_lanes {

// Points (x, y, z) through a transform (anything with a matrix's twelve
// fields m00 .. tz).
template <class Transform>
inline void TransformPoints(const Transform& t, __m128 x, __m128 y, __m128 z, __m128& px, __m128& py, __m128& pz) {
    px = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(t.m00)), _mm_mul_ps(y, _mm_set1_ps(t.m10))),
                               _mm_mul_ps(z, _mm_set1_ps(t.m20))),
                    _mm_set1_ps(t.tx));
    py = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(t.m01)), _mm_mul_ps(y, _mm_set1_ps(t.m11))),
                               _mm_mul_ps(z, _mm_set1_ps(t.m21))),
                    _mm_set1_ps(t.ty));
    pz = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(t.m02)), _mm_mul_ps(y, _mm_set1_ps(t.m12))),
                               _mm_mul_ps(z, _mm_set1_ps(t.m22))),
                    _mm_set1_ps(t.tz));
}

// A camera-space coordinate on the screen, with its rhw r: scale and centre
// of one axis.
inline __m128 OnScreen(__m128 p, __m128 r, float scale, float centre) {
    return _mm_add_ps(_mm_mul_ps(_mm_mul_ps(p, r), _mm_set1_ps(scale)), _mm_set1_ps(centre));
}

// GetDepthFromRhw.
inline __m128 DepthFromRhw(__m128 rhw) {
    return _mm_mul_ps(
        _mm_mul_ps(_mm_sub_ps(_mm_div_ps(_mm_set1_ps(1.0f), rhw), _mm_set1_ps(kViewNear)), _mm_set1_ps(1.0067114f)),
        rhw);
}

// All four lanes of x, y, z and rhw fit for the device: the rhw in front of
// the eye, every value finite (x - x is 0 for finite x alone).
inline bool Drawable(__m128 x, __m128 y, __m128 z, __m128 rhw) {
    const __m128 zero = _mm_setzero_ps();
    __m128 fit = _mm_cmpgt_ps(rhw, zero);
    fit = _mm_and_ps(fit, _mm_cmpeq_ps(_mm_sub_ps(rhw, rhw), zero));
    fit = _mm_and_ps(fit, _mm_cmpeq_ps(_mm_sub_ps(x, x), zero));
    fit = _mm_and_ps(fit, _mm_cmpeq_ps(_mm_sub_ps(y, y), zero));
    fit = _mm_and_ps(fit, _mm_cmpeq_ps(_mm_sub_ps(z, z), zero));
    return _mm_movemask_ps(fit) == 0xF;
}

// Four vertices, each its x, y, z, rhw (xyzw[i]) and its diffuse, specular,
// u, v (rest[i]): two stores a vertex.
inline void StoreVertices(TLVertex* to, const __m128 (&xyzw)[4], const __m128 (&rest)[4]) {
    static_assert(sizeof(TLVertex) == 32, "a vertex is two halves of four lanes");
    auto* f = reinterpret_cast<float*>(to);
    for (int i = 0; i < 4; ++i) {
        _mm_storeu_ps(f + 8 * i, xyzw[i]);
        _mm_storeu_ps(f + 8 * i + 4, rest[i]);
    }
}

}  // namespace corner_lanes
