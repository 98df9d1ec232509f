#pragma once
// The affine transform of every 3D part, with the vector and quaternion types
// it works on. Vectors are rows: a point transforms as v' = v * M, and
// applying first A, then B is the product A * B.
#include <cstdint>

struct C3dVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    C3dVector operator+(const C3dVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    C3dVector operator-(const C3dVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    C3dVector operator*(float s) const { return {x * s, y * s, z * s}; }
    C3dVector& operator+=(const C3dVector& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    bool operator==(const C3dVector&) const = default;
};

inline float Dot(const C3dVector& a, const C3dVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline C3dVector Cross(const C3dVector& a, const C3dVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Scales to unit length; a zero vector gives non-finite values, as callers expect.
C3dVector Normalize(const C3dVector& v);

// A rotation as (axis * sin(angle / 2), cos(angle / 2)); w last, as the key
// tracks store it. The axis is never normalised here.
struct C3dQuat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
    bool operator==(const C3dQuat&) const = default;
};

// A rotation key: a time and a quaternion, 20 bytes in the model files.
struct C3dRotKey {
    int32_t time = 0;
    C3dQuat q;
};

class C3dMatrix {
public:
    // Rows: the images of the x, y and z axes, then the translation.
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 1;
    float tx = 0, ty = 0, tz = 0;

    static const C3dMatrix& Identity();

    void MakeIdentity() { *this = Identity(); }
    void MakeTranslate(float x, float y, float z);
    void MakeScale(float sx, float sy, float sz);
    void MakeXRotation(float a);
    void MakeYRotation(float a);
    void MakeZRotation(float a);
    void MakeRotationAxisAngle(const C3dVector& axis, float a);
    void MakeFromQuat(const C3dQuat& q);
    // this = a * b (a applied first). `this` may be a or b.
    void MakeProduct(const C3dMatrix& a, const C3dMatrix& b);
    // this = inverse of the affine src; no test for a zero determinant.
    void MakeInverse(const C3dMatrix& src);
    void MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up);

    // M = M * X: X applies after what M already does.
    void AppendScale(float sx, float sy, float sz);
    void AppendTranslate(const C3dVector& v);
    void AppendXRotation(float a);
    void AppendYRotation(float a);
    void AppendZRotation(float a);

    bool IsIdentity() const;

    C3dVector TransformPoint(const C3dVector& v) const {
        return {v.x * m00 + v.y * m10 + v.z * m20 + tx, v.x * m01 + v.y * m11 + v.z * m21 + ty,
                v.x * m02 + v.y * m12 + v.z * m22 + tz};
    }
    C3dVector TransformDirection(const C3dVector& v) const {
        return {v.x * m00 + v.y * m10 + v.z * m20, v.x * m01 + v.y * m11 + v.z * m21,
                v.x * m02 + v.y * m12 + v.z * m22};
    }

    // The twelve elements in row order (the stored order of the model files).
    void SetElements(const float (&e)[12]);
    void GetElements(float (&e)[12]) const;
};

// The rotation of m's 3x3 part as a key at time 0 (trace form only; the
// caller guarantees 1 + trace > 0).
C3dRotKey QuatFromMatrix(const C3dMatrix& m);
