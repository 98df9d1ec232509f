#pragma once
// Matrix and quaternion helpers of the model runtime: 4x4 matrices of 16
// floats, row after row, for row vectors (v' = v * M).
#include <cstdint>

namespace platform {

struct GrannyTransform;

namespace grannymath {

void Identity(float (&m)[16]);
// out = a * b (a applied first); out may alias a or b.
void Multiply(const float* a, const float* b, float* out);
// Inverse of an affine matrix (last column 0, 0, 0, 1); the identity when
// the matrix cannot be inverted.
void InverseAffine(const float* m, float* out);
// Scale, then rotation, then translation.
void TransformToMatrix(const GrannyTransform& t, float* out);
// The opposite of TransformToMatrix for a matrix without shear.
void MatrixToTransform(const float* m, GrannyTransform& t);
void NormalizeQuat(float* q);
// Spherical blend along the shorter arc; t in 0..1.
void SlerpQuat(const float* a, const float* b, float t, float* out);

}  // namespace grannymath
}  // namespace platform
