/*
 * Pins the conventions of the matrix, quaternion, degree table and ray code by pushing known
 * points through them and comparing the results with small tolerances. The matrix tests fix the
 * sense of rotation, the order in which products and appended operations act, and how far a matrix
 * may stray and still count as identity. The table tests need InitTrigTables to run first, which
 * their fixture does; the others need no setup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "3dlib/geometry.h"
#include "3dlib/matrix.h"
#include "3dlib/trig.h"

namespace {

constexpr float kHalfPi = 1.5707963f;

void ExpectNear(const C3dVector& v, float x, float y, float z, float eps = 1e-5f) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

class TrigTables : public ::testing::Test {
protected:
    void SetUp() override { InitTrigTables(); }
};

TEST(C3dMatrixTest, AxisRotationsByQuarterTurn) {
    C3dMatrix m;
    m.MakeXRotation(kHalfPi);
    ExpectNear(m.TransformPoint({0, 1, 0}), 0, 0, 1);
    m.MakeYRotation(kHalfPi);
    ExpectNear(m.TransformPoint({0, 0, 1}), 1, 0, 0);
    m.MakeZRotation(kHalfPi);
    ExpectNear(m.TransformPoint({1, 0, 0}), 0, 1, 0);
}

TEST(C3dMatrixTest, ProductAppliesLeftOperandFirst) {
    C3dMatrix t, r, p;
    // The origin moves to (1, 0, 0) and the quarter turn about z then takes it to (0, 1, 0). Were
    // the right operand applied first, the turn would leave the origin in place and the result
    // would be (1, 0, 0).
    t.MakeTranslate(1, 0, 0);
    r.MakeZRotation(kHalfPi);
    p.MakeProduct(t, r);
    ExpectNear(p.TransformPoint({0, 0, 0}), 0, 1, 0);
    // The operands may alias the result.
    t.MakeProduct(t, r);
    ExpectNear(t.TransformPoint({0, 0, 0}), 0, 1, 0);
}

TEST(C3dMatrixTest, AppendOperationsMatchProducts) {
    C3dMatrix m;
    m.MakeYRotation(0.3f);
    // The copy lets the rotation part be compared exactly: appending a translation may touch tx,
    // ty and tz but must not recompute the other elements.
    C3dMatrix before = m;
    m.AppendTranslate({1, 2, 3});
    EXPECT_EQ(m.m00, before.m00);
    EXPECT_EQ(m.m02, before.m02);
    EXPECT_EQ(m.m20, before.m20);
    EXPECT_FLOAT_EQ(m.tx, 1);
    EXPECT_FLOAT_EQ(m.ty, 2);
    EXPECT_FLOAT_EQ(m.tz, 3);

    C3dMatrix a, x, expected;
    a.MakeTranslate(1, 2, 3);
    a.AppendXRotation(0.7f);
    a.AppendScale(2, 3, 4);
    expected.MakeTranslate(1, 2, 3);
    x.MakeXRotation(0.7f);
    expected.MakeProduct(expected, x);
    x.MakeScale(2, 3, 4);
    expected.MakeProduct(expected, x);
    ExpectNear(a.TransformPoint({1, 1, 1}), expected.TransformPoint({1, 1, 1}).x,
               expected.TransformPoint({1, 1, 1}).y, expected.TransformPoint({1, 1, 1}).z);
}

TEST(C3dMatrixTest, IdentityToleranceIsOneHundredThousandth) {
    C3dMatrix m;
    EXPECT_TRUE(m.IsIdentity());
    m.m01 = 1e-5f;
    EXPECT_TRUE(m.IsIdentity());
    m.m01 = 2e-5f;
    EXPECT_FALSE(m.IsIdentity());
    m = C3dMatrix::Identity();
    m.tz = -2e-5f;
    EXPECT_FALSE(m.IsIdentity());
}

TEST(C3dMatrixTest, AxisAngleEqualsAxisRotation) {
    C3dMatrix a, b;
    a.MakeRotationAxisAngle({0, 0, 1}, 0.6f);
    b.MakeZRotation(0.6f);
    ExpectNear(a.TransformPoint({1, 2, 3}), b.TransformPoint({1, 2, 3}).x, b.TransformPoint({1, 2, 3}).y,
               b.TransformPoint({1, 2, 3}).z);
    a.MakeRotationAxisAngle({1, 0, 0}, -1.1f);
    b.MakeXRotation(-1.1f);
    ExpectNear(a.TransformPoint({1, 2, 3}), b.TransformPoint({1, 2, 3}).x, b.TransformPoint({1, 2, 3}).y,
               b.TransformPoint({1, 2, 3}).z);
}

TEST(C3dMatrixTest, QuaternionRoundTrip) {
    // The axis is (1, 2, -3) divided by its length, the root of 14, and 0.4 is half the angle, so
    // this is a unit quaternion for a turn of 0.8. Its w is positive, which matters because q and
    // -q give the same matrix and the way back can return just one of them.
    const float s = std::sin(0.4f), c = std::cos(0.4f);
    const float n = 1.0f / std::sqrt(14.0f);
    const C3dQuat q{1 * n * s, 2 * n * s, -3 * n * s, c};
    C3dMatrix m;
    m.MakeFromQuat(q);
    const C3dRotKey key = QuatFromMatrix(m);
    EXPECT_EQ(key.time, 0);
    EXPECT_NEAR(key.q.x, q.x, 1e-5f);
    EXPECT_NEAR(key.q.y, q.y, 1e-5f);
    EXPECT_NEAR(key.q.z, q.z, 1e-5f);
    EXPECT_NEAR(key.q.w, q.w, 1e-5f);
}

TEST(C3dMatrixTest, InverseUndoesAffineTransform) {
    C3dMatrix m, inv, p;
    m.MakeScale(2, 3, 0.5f);
    m.AppendYRotation(0.9f);
    m.AppendTranslate({5, -7, 11});
    inv.MakeInverse(m);
    p.MakeProduct(m, inv);
    EXPECT_TRUE(p.IsIdentity());
    ExpectNear(inv.TransformPoint(m.TransformPoint({1, 2, 3})), 1, 2, 3, 1e-4f);
}

TEST(C3dMatrixTest, LookAtPutsTargetOnPositiveZ) {
    C3dMatrix v;
    v.MakeLookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(v.TransformPoint({0, 0, 0}), 0, 0, 10);
    ExpectNear(v.TransformPoint({1, 0, 0}), 1, 0, 10);
    ExpectNear(v.TransformPoint({0, 1, -10}), 0, 1, 0);
}

TEST_F(TrigTables, DegreeLookups) {
    // Whole turns drop out on both sides of zero: 450 reads as 90 and -390 as -30. DegToRad keeps
    // the sign and leaves 360 as a full 6.283184, while 720 comes back as 0.
    struct Case {
        float (*fn)(int32_t);
        int32_t degrees;
        float expected;
    } cases[] = {
        {SinDeg, 90, 1.0f},     {SinDeg, 450, 1.0f},    {SinDeg, -30, -0.5f},
        {CosDeg, -60, 0.5f},    {CosDeg, 360, 1.0f},    {DegToRad, -180, -3.141592f},
        {SinDeg, -360, 0.0f},   {DegToRad, 360, 6.283184f}, {SinDeg, -390, -0.5f},
        {DegToRad, 720, 0.0f},  {CosDeg, 0, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.fn(c.degrees), c.expected, 1e-5f) << c.degrees;
    // Built from the single-precision angle of 3.141592, not from pi.
    EXPECT_NEAR(CosTable[90], 3.1e-7f, 1e-7f);
    EXPECT_EQ(SinTable[30], SinDeg(30));
}

TEST(IntersectRayTriangleTest, HitsMissesAndParallel) {
    const C3dVector a{0, 0, 0}, b{1, 0, 0}, c{0, 0, 1};
    // The outputs start at -1 so that the first hit proves they were written.
    float u = -1, v = -1, t = -1;
    C3dRay ray{{0.25f, 5, 0.25f}, {0, -1, 0}, 0};
    ASSERT_TRUE(IntersectRayTriangle(ray, a, b, c, u, v, t));
    EXPECT_NEAR(u, 0.25f, 1e-6f);
    EXPECT_NEAR(v, 0.25f, 1e-6f);
    EXPECT_NEAR(t, 5.0f, 1e-5f);

    ray.direction = {0, 1, 0};  // the hit lies behind the origin
    // A hit behind the origin still returns true, with t = -5, so a caller that wants hits in
    // front must test the sign of t itself.
    ASSERT_TRUE(IntersectRayTriangle(ray, a, b, c, u, v, t));
    EXPECT_NEAR(t, -5.0f, 1e-5f);

    ray.direction = {1, 0, 0};  // parallel to the plane
    EXPECT_FALSE(IntersectRayTriangle(ray, a, b, c, u, v, t));

    // Both coordinates lie within 0 to 1 here, but their sum is 1.6, so testing them one by one
    // would accept this miss.
    ray = {{0.8f, 5, 0.8f}, {0, -1, 0}, 0};  // outside: u + v > 1
    EXPECT_FALSE(IntersectRayTriangle(ray, a, b, c, u, v, t));
}

}  // namespace
