/*
 * Builds, combines and inverts affine transforms for row vectors. The Make methods overwrite all
 * twelve elements, while the Append methods multiply the current matrix on the right. Scale and
 * translation are appended in place, since such a product changes few terms; the appended
 * rotations build a temporary and go through MakeProduct. Angles are in radians.
 */
#include "3dlib/matrix.h"

#include <cmath>

#include "3dlib/trig.h"

C3dVector Normalize(const C3dVector& v) { return v * (1.0f / SqrtF(Dot(v, v))); }

const C3dMatrix& C3dMatrix::Identity() {
    // Constant-initialised: no constructor runs before main.
    static constexpr C3dMatrix identity{};
    return identity;
}

void C3dMatrix::MakeTranslate(float x, float y, float z) {
    *this = Identity();
    tx = x;
    ty = y;
    tz = z;
}

void C3dMatrix::MakeScale(float sx, float sy, float sz) {
    *this = Identity();
    m00 = sx;
    m11 = sy;
    m22 = sz;
}

// A positive angle turns y towards z; the Y version turns z towards x and the Z version x towards
// y. At a quarter turn row 1 becomes (0, 0, 1), the image of the y axis.
void C3dMatrix::MakeXRotation(float a) {
    const float c = CosRad(a), s = SinRad(a);
    *this = Identity();
    m11 = c;
    m12 = s;
    m21 = -s;
    m22 = c;
}

void C3dMatrix::MakeYRotation(float a) {
    const float c = CosRad(a), s = SinRad(a);
    *this = Identity();
    m00 = c;
    m02 = -s;
    m20 = s;
    m22 = c;
}

void C3dMatrix::MakeZRotation(float a) {
    const float c = CosRad(a), s = SinRad(a);
    *this = Identity();
    m00 = c;
    m01 = s;
    m10 = -s;
    m11 = c;
}

// The axis must already have unit length: its length goes straight into the quaternion, and
// MakeFromQuat yields a pure rotation only for a unit quaternion.
void C3dMatrix::MakeRotationAxisAngle(const C3dVector& axis, float a) {
    const float s = SinRad(a * 0.5f);
    MakeFromQuat({axis.x * s, axis.y * s, axis.z * s, CosRad(a * 0.5f)});
}

void C3dMatrix::MakeFromQuat(const C3dQuat& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m00 = 1 - 2 * (y * y + z * z);
    m01 = 2 * (x * y + w * z);
    m02 = 2 * (x * z - w * y);
    m10 = 2 * (x * y - w * z);
    m11 = 1 - 2 * (x * x + z * z);
    m12 = 2 * (y * z + w * x);
    m20 = 2 * (x * z + w * y);
    m21 = 2 * (y * z - w * x);
    m22 = 1 - 2 * (x * x + y * y);
    tx = ty = tz = 0;
}

// The result is collected in a local because either operand may be this matrix. The last row
// carries a's translation through b before adding b's own: a move by 1 along x followed by a scale
// of 2 gives tx = 2, the reverse order tx = 1.
void C3dMatrix::MakeProduct(const C3dMatrix& a, const C3dMatrix& b) {
    C3dMatrix r;
    r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
    r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
    r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
    r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
    r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
    r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
    r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
    r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
    r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
    r.tx = a.tx * b.m00 + a.ty * b.m10 + a.tz * b.m20 + b.tx;
    r.ty = a.tx * b.m01 + a.ty * b.m11 + a.tz * b.m21 + b.ty;
    r.tz = a.tx * b.m02 + a.ty * b.m12 + a.tz * b.m22 + b.tz;
    *this = r;
}

void C3dMatrix::MakeInverse(const C3dMatrix& src) {
    const C3dMatrix m = src;  // the source may be this matrix
    // This cofactor serves both the determinant and m00; the 3x3 part of the inverse is the
    // transposed cofactors over the determinant, which must not be zero.
    const float c = m.m11 * m.m22 - m.m12 * m.m21;
    const float det = m.m00 * c - m.m01 * (m.m10 * m.m22 - m.m20 * m.m12) + m.m02 * (m.m10 * m.m21 - m.m20 * m.m11);
    const float r = 1.0f / det;
    m00 = c * r;
    m01 = -(m.m01 * m.m22 - m.m21 * m.m02) * r;
    m02 = (m.m01 * m.m12 - m.m02 * m.m11) * r;
    m10 = -(m.m10 * m.m22 - m.m20 * m.m12) * r;
    m11 = (m.m00 * m.m22 - m.m02 * m.m20) * r;
    m12 = -(m.m00 * m.m12 - m.m02 * m.m10) * r;
    m20 = (m.m21 * m.m10 - m.m20 * m.m11) * r;
    m21 = -(m.m21 * m.m00 - m.m01 * m.m20) * r;
    m22 = (m.m11 * m.m00 - m.m01 * m.m10) * r;
    // These rows read the inverted 3x3 elements just written together with the old translation, so
    // they must come last. A scale of 2 with tx = 6 inverts to m00 = 0.5 and tx = -3.
    tx = -(m.tx * m00 + m.ty * m10 + m.tz * m20);
    ty = -(m.tx * m01 + m.ty * m11 + m.tz * m21);
    tz = -(m.tx * m02 + m.ty * m12 + m.tz * m22);
}

// The axes go into the columns, so a point is measured along right, up and forward; eye lands on
// the origin and target on the positive z axis. The eye must differ from the target and up must
// not be parallel to the view direction, or Normalize receives a zero vector.
void C3dMatrix::MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up) {
    const C3dVector f = Normalize(target - eye);
    const C3dVector r = Normalize(Cross(up, f));
    const C3dVector u = Normalize(Cross(f, r));
    m00 = r.x;
    m10 = r.y;
    m20 = r.z;
    m01 = u.x;
    m11 = u.y;
    m21 = u.z;
    m02 = f.x;
    m12 = f.y;
    m22 = f.z;
    tx = -Dot(r, eye);
    ty = -Dot(u, eye);
    tz = -Dot(f, eye);
}

// Scales whole columns, translation included, because the scale applies after the existing move:
// tx = 3 with sx = 2 becomes 6.
void C3dMatrix::AppendScale(float sx, float sy, float sz) {
    m00 *= sx;
    m10 *= sx;
    m20 *= sx;
    tx *= sx;
    m01 *= sy;
    m11 *= sy;
    m21 *= sy;
    ty *= sy;
    m02 *= sz;
    m12 *= sz;
    m22 *= sz;
    tz *= sz;
}

void C3dMatrix::AppendTranslate(const C3dVector& v) {
    tx += v.x;
    ty += v.y;
    tz += v.z;
}

void C3dMatrix::AppendXRotation(float a) {
    C3dMatrix r;
    r.MakeXRotation(a);
    MakeProduct(*this, r);
}

void C3dMatrix::AppendYRotation(float a) {
    C3dMatrix r;
    r.MakeYRotation(a);
    MakeProduct(*this, r);
}

void C3dMatrix::AppendZRotation(float a) {
    C3dMatrix r;
    r.MakeZRotation(a);
    MakeProduct(*this, r);
}

bool C3dMatrix::IsIdentity() const {
    float e[12], id[12];
    GetElements(e);
    Identity().GetElements(id);
    for (int i = 0; i < 12; ++i)
        if (std::fabs(static_cast<double>(e[i]) - id[i]) > 1e-5) return false;
    return true;
}

void C3dMatrix::SetElements(const float (&e)[12]) {
    m00 = e[0], m01 = e[1], m02 = e[2];
    m10 = e[3], m11 = e[4], m12 = e[5];
    m20 = e[6], m21 = e[7], m22 = e[8];
    tx = e[9], ty = e[10], tz = e[11];
}

void C3dMatrix::GetElements(float (&e)[12]) const {
    const float v[12] = {m00, m01, m02, m10, m11, m12, m20, m21, m22, tx, ty, tz};
    for (int i = 0; i < 12; ++i) e[i] = v[i];
}

C3dRotKey QuatFromMatrix(const C3dMatrix& m) {
    C3dRotKey key;
    // For a rotation, 1 + trace equals 4w², and each difference of mirrored elements equals 4w
    // times one axis component. A quarter turn about z has trace 1, so w = 0.707, d = 2.828 and z
    // = 2 / 2.828 = 0.707. The 3x3 part must hold no scale, which would distort both.
    const float w = SqrtF(m.m00 + 1 + m.m11 + m.m22) * 0.5f;
    const float d = 4 * w;
    key.q = {(m.m12 - m.m21) / d, (m.m20 - m.m02) / d, (m.m01 - m.m10) / d, w};
    return key;
}
