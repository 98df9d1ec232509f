/*
 * Builds, multiplies and inverts 4x4 affine matrices, and converts between them and transforms of
 * position, quaternion and per-axis scale. The images of the axes fill the first three rows and
 * the translation elements 12 to 14. Both conversions and the blend go through NormalizeQuat, so a
 * zero or non-finite quaternion becomes no rotation instead of spreading. The functions keep no
 * state.
 */
#include "platform/grannymath.h"

#include <cmath>
#include <cstring>

#include "platform/granny.h"

namespace platform::grannymath {

void Identity(float (&m)[16]) {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void Multiply(const float* a, const float* b, float* out) {
    // Built aside because out may be a or b: writing straight into it would change elements that
    // later sums still read.
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i * 4 + j] =
                a[i * 4 + 0] * b[0 * 4 + j] + a[i * 4 + 1] * b[1 * 4 + j] + a[i * 4 + 2] * b[2 * 4 + j] + a[i * 4 + 3] * b[3 * 4 + j];
    std::memcpy(out, r, sizeof(r));
}

// Divides the adjugate of the upper 3x3 by its determinant, then carries the translation through
// that inverse. The result is built aside, so out may be m itself.
void InverseAffine(const float* m, float* out) {
    const float a = m[0], b = m[1], c = m[2];
    const float d = m[4], e = m[5], f = m[6];
    const float g = m[8], h = m[9], i = m[10];
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float det = a * c00 + b * c01 + c * c02;
    float r[16];
    // A scale of 0 on one axis gives a determinant of 0, and NaN or overflowing elements a
    // non-finite one; neither has a usable reciprocal.
    if (det == 0.0f || !std::isfinite(det)) {
        Identity(reinterpret_cast<float(&)[16]>(r));
        std::memcpy(out, r, sizeof(r));
        return;
    }
    const float inv = 1.0f / det;
    r[0] = c00 * inv;
    r[1] = -(b * i - c * h) * inv;
    r[2] = (b * f - c * e) * inv;
    r[3] = 0.0f;
    r[4] = c01 * inv;
    r[5] = (a * i - c * g) * inv;
    r[6] = -(a * f - c * d) * inv;
    r[7] = 0.0f;
    r[8] = c02 * inv;
    r[9] = -(a * h - b * g) * inv;
    r[10] = (a * e - b * d) * inv;
    r[11] = 0.0f;
    const float tx = m[12], ty = m[13], tz = m[14];
    // From v' = v * A + t follows v = v' * A^-1 - t * A^-1. With a plain x scale of 2 and tx = 6,
    // r[0] is 0.5 and r[12] is -3.
    r[12] = -(tx * r[0] + ty * r[4] + tz * r[8]);
    r[13] = -(tx * r[1] + ty * r[5] + tz * r[9]);
    r[14] = -(tx * r[2] + ty * r[6] + tz * r[10]);
    r[15] = 1.0f;
    std::memcpy(out, r, sizeof(r));
}

void TransformToMatrix(const GrannyTransform& t, float* out) {
    float q[4] = {t.Orientation[0], t.Orientation[1], t.Orientation[2], t.Orientation[3]};
    NormalizeQuat(q);
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    // Rows are the images of the axes (the transpose of the column form).
    const float rot[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
                          2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                          2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    for (int r = 0; r < 3; ++r) {
        // Scaling whole rows puts the scale before the rotation. For a quarter turn about z, row 0
        // of rot is (0, 1, 0); with Scale[0] = 2 the point (1, 0, 0) lands at (0, 2, 0) plus
        // Position.
        for (int c = 0; c < 3; ++c) out[r * 4 + c] = rot[r * 3 + c] * t.Scale[r];
        out[r * 4 + 3] = 0.0f;
    }
    out[12] = t.Position[0];
    out[13] = t.Position[1];
    out[14] = t.Position[2];
    out[15] = 1.0f;
}

void MatrixToTransform(const float* m, GrannyTransform& t) {
    t.Position[0] = m[12];
    t.Position[1] = m[13];
    t.Position[2] = m[14];
    float rows[3][3];
    for (int r = 0; r < 3; ++r) {
        const float len = std::sqrt(m[r * 4] * m[r * 4] + m[r * 4 + 1] * m[r * 4 + 1] + m[r * 4 + 2] * m[r * 4 + 2]);
        t.Scale[r] = len;
        // A row of length 0 has lost its direction, so the matching unit axis stands in.
        for (int c = 0; c < 3; ++c) rows[r][c] = len > 0.0f ? m[r * 4 + c] / len : (r == c ? 1.0f : 0.0f);
    }
    const float det = rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1]) -
                      rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0]) +
                      rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]);
    // Scale (1, -1, 1) without rotation comes back as Scale (-1, 1, 1) with the quaternion (0, 0,
    // 1, 0), a half turn about z: other numbers, same matrix.
    if (det < 0.0f) {
        // A mirror: carry it in the x scale so the rest is a rotation.
        t.Scale[0] = -t.Scale[0];
        for (float& v : rows[0]) v = -v;
    }
    // The rows hold the transpose of the column-form rotation R: rows[i][j] = R[j][i].
    const float r00 = rows[0][0], r11 = rows[1][1], r22 = rows[2][2];
    const float trace = r00 + r11 + r22;
    float q[4];
    // Each branch divides by s, four times the component it solves directly. A positive trace
    // means w is above 0.5; otherwise the largest of x, y and z is at least 0.5, so for a rotation
    // s stays at 2 or more.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q[3] = 0.25f * s;
        q[0] = (rows[1][2] - rows[2][1]) / s;
        q[1] = (rows[2][0] - rows[0][2]) / s;
        q[2] = (rows[0][1] - rows[1][0]) / s;
    } else if (r00 > r11 && r00 > r22) {
        const float s = std::sqrt(1.0f + r00 - r11 - r22) * 2.0f;
        q[3] = (rows[1][2] - rows[2][1]) / s;
        q[0] = 0.25f * s;
        q[1] = (rows[1][0] + rows[0][1]) / s;
        q[2] = (rows[2][0] + rows[0][2]) / s;
    } else if (r11 > r22) {
        const float s = std::sqrt(1.0f + r11 - r00 - r22) * 2.0f;
        q[3] = (rows[2][0] - rows[0][2]) / s;
        q[0] = (rows[1][0] + rows[0][1]) / s;
        q[1] = 0.25f * s;
        q[2] = (rows[2][1] + rows[1][2]) / s;
    } else {
        const float s = std::sqrt(1.0f + r22 - r00 - r11) * 2.0f;
        q[3] = (rows[0][1] - rows[1][0]) / s;
        q[0] = (rows[2][0] + rows[0][2]) / s;
        q[1] = (rows[2][1] + rows[1][2]) / s;
        q[2] = 0.25f * s;
    }
    NormalizeQuat(q);
    for (int k = 0; k < 4; ++k) t.Orientation[k] = q[k];
}

void NormalizeQuat(float* q) {
    const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // A NaN length fails the first comparison and so ends in the identity too.
    if (len > 0.0f && std::isfinite(len)) {
        for (int k = 0; k < 4; ++k) q[k] /= len;
    } else {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
    }
}

void SlerpQuat(const float* a, const float* b, float t, float* out) {
    float bb[4] = {b[0], b[1], b[2], b[3]};
    float cosom = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // q and -q are the same rotation; flipping b keeps the angle between the two at 90 degrees or
    // less.
    if (cosom < 0.0f) {
        cosom = -cosom;
        for (float& v : bb) v = -v;
    }
    float s0 = 1.0f - t, s1 = t;
    // Near 1 the sine approaches 0, and rounding can lift the dot product above 1, where acos
    // gives NaN; the linear weights serve there. With a dot product of 0 and t = 0.5 both weights
    // are sin(45 degrees) / 1 = 0.707.
    if (cosom < 0.9995f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    for (int k = 0; k < 4; ++k) out[k] = s0 * a[k] + s1 * bb[k];
    NormalizeQuat(out);
}

}  // namespace platform::grannymath
