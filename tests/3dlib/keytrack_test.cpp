/*
 * Checks how lists of timed keys turn into matrices and texture values, and how such lists are
 * read from bytes. The evaluators take keys and a time and write into the caller's matrix or
 * array, so several tests fill that output beforehand to show what a call replaces and what it
 * leaves. Version 2 tracks with several keys also start from an implicit key at time 0, which is
 * unit scale or comes from a base matrix. The reader tests write their bytes in the order in which
 * the readers consume them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "3dlib/keytrack.h"
#include "3dlib/trig.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"

namespace {

// A quaternion holds the sine and cosine of half the angle: 1.0 gives z = sin(0.5) and w =
// cos(0.5), and angle 0 gives w = 1 exactly.
C3dRotKey ZKey(int32_t time, float angle) {
    return {time, {0, 0, std::sin(angle / 2), std::cos(angle / 2)}};
}

void ExpectSameRotation(const C3dMatrix& a, const C3dMatrix& b) {
    // Moving a point compares the effect of the matrices. Its three different, nonzero coordinates
    // reveal swapped or negated axes, and also any stray translation.
    const C3dVector p{1, 2, 3};
    const C3dVector pa = a.TransformPoint(p), pb = b.TransformPoint(p);
    EXPECT_NEAR(pa.x, pb.x, 1e-4f);
    EXPECT_NEAR(pa.y, pb.y, 1e-4f);
    EXPECT_NEAR(pa.z, pb.z, 1e-4f);
}

TEST(KeyTrackV1Test, RotationHalfwayAndAfterLastKey) {
    const std::vector<C3dRotKey> keys{ZKey(0, 0.0f), ZKey(100, 1.0f)};
    C3dMatrix m, expected;
    EvalRotationV1(keys, 50, m);
    expected.MakeZRotation(0.5f);
    ExpectSameRotation(m, expected);
    // From the last key on, its rotation holds. `m` still contains the previous result, so the
    // call must replace the matrix and not add to it.
    for (int32_t t : {100, 250}) {
        EvalRotationV1(keys, t, m);
        expected.MakeZRotation(1.0f);
        ExpectSameRotation(m, expected);
    }
}

TEST(KeyTrackV1Test, IdentityPairSkipsInterpolation) {
    // Both w exactly 1 (the x parts would otherwise turn the matrix).
    const std::vector<C3dRotKey> keys{{0, {0.5f, 0, 0, 1.0f}}, {10, {0.2f, 0, 0, 1.0f}}};
    C3dMatrix m;
    // Starting from a scaled matrix proves that the identity is written by the call.
    m.MakeScale(3, 3, 3);
    EvalRotationV1(keys, 5, m);
    EXPECT_TRUE(m.IsIdentity());
}

TEST(KeyTrackV1Test, OppositeQuaternionsTakeShortArc) {
    const C3dRotKey a = ZKey(0, 0.8f);
    C3dRotKey b = a;
    b.time = 10;
    // Negating all four parts describes the same rotation. Halfway between the two, a plain blend
    // would cancel to zero, so one sign has to be flipped first.
    b.q = {-a.q.x, -a.q.y, -a.q.z, -a.q.w};
    C3dMatrix m, expected;
    expected.MakeZRotation(0.8f);
    for (int32_t t : {0, 5, 10}) {
        EvalRotationV1({a, b}, t, m);
        ExpectSameRotation(m, expected);
    }
}

TEST(KeyTrackV1Test, PositionAndScale) {
    std::vector<C3dPosKey> pos;
    C3dMatrix m;
    EvalPositionV1(pos, 5, m);
    EXPECT_TRUE(m.IsIdentity());
    AddPosKey(pos, 0, 0, 0, 0);
    AddPosKey(pos, 10, 10, 20, -30);
    EvalPositionV1(pos, 5, m);
    EXPECT_FLOAT_EQ(m.tx, 5);
    EXPECT_FLOAT_EQ(m.ty, 10);
    EXPECT_FLOAT_EQ(m.tz, -15);

    std::vector<C3dScaleKey> scale;
    AddScaleKey(scale, 0, 2, 3, 4, 0, 1, 0, 0);
    EvalScaleV1(scale, 99, m);
    EXPECT_EQ(m.m00, 2);
    EXPECT_EQ(m.m11, 3);
    EXPECT_EQ(m.m22, 4);
}

TEST(KeyTrackV2Test, ImplicitKeyAtTimeZero) {
    // Scale: from (1, 1, 1) at time 0 to the first key.
    const std::vector<C3dVecKey> scale{{10, 3, 5, 7, 0}};
    const std::vector<C3dVecKey> scale2{{10, 3, 5, 7, 0}, {20, 1, 1, 1, 0}};
    C3dMatrix m;
    // Time 5 is halfway from (1, 1, 1) at time 0 to (3, 5, 7) at time 10, which gives (2, 3, 4).
    EvalScaleV2(scale2, 5, m);
    EXPECT_FLOAT_EQ(m.m00, 2);
    EXPECT_FLOAT_EQ(m.m11, 3);
    EXPECT_FLOAT_EQ(m.m22, 4);
    EvalScaleV2(scale, 5, m);  // one key holds at every time
    EXPECT_FLOAT_EQ(m.m00, 3);

    // Rotation: before the first key the base rotation holds at time 0.
    C3dMatrix base, expected;
    base.MakeYRotation(0.4f);
    // The translation is there to be ignored: with rotation keys only the base's rotation counts,
    // and a leaked (1, 2, 3) would fail the point comparison below.
    base.AppendTranslate({1, 2, 3});
    const std::vector<C3dRotKey> rot{ZKey(10, 1.0f), ZKey(20, 0.0f)};
    m = C3dMatrix::Identity();
    EvalRotationV2(rot, 0, base, m);
    expected.MakeYRotation(0.4f);
    ExpectSameRotation(m, expected);

    // No keys: the whole base matrix, translation included.
    m = C3dMatrix::Identity();
    EvalRotationV2({}, 3, base, m);
    EXPECT_FLOAT_EQ(m.tx, 1);
    EXPECT_FLOAT_EQ(m.tz, 3);
}

TEST(KeyTrackV2Test, PositionKeys) {
    C3dMatrix base, m;
    base.MakeTranslate(4, 5, 6);
    m.MakeScale(2, 2, 2);
    EvalPositionV2({}, 7, base, m);
    EXPECT_EQ(m.tx, 4);
    EXPECT_EQ(m.m00, 2);  // only the translation changes
    // A single key holds even before its own time, so neither the base nor time 0 plays a part.
    EvalPositionV2({{50, 1, 1, 1, 9}}, 7, base, m);
    EXPECT_EQ(m.tx, 1);
    // The implicit key takes the base position: from x = 4 at time 0 to 14 at time 10, time 5
    // gives 9.
    EvalPositionV2({{10, 14, 5, 6, 0}, {20, 0, 0, 0, 0}}, 5, base, m);
    EXPECT_FLOAT_EQ(m.tx, 9);
    EvalPositionV2({{10, 14, 5, 6, 0}, {20, 0, 0, 0, 0}}, 25, base, m);
    EXPECT_FLOAT_EQ(m.tx, 0);
}

TEST(KeyTrackTest, TextureChannelsExtrapolateAndHold) {
    C3dTexChannelMap channels;
    channels[0] = {{0, 0.0f}, {10, 1.0f}};
    channels[4] = {{3, 0.25f}};
    // The 9s mark entries that no channel has written.
    float out[kTexChannelCount] = {9, 9, 9, 9, 9};
    EvalTexChannels(channels, -10, out);
    // Before the first key the line through the first two is extended: 0.1 per unit of time gives
    // -1 at -10. After the last key the value holds, so time 20 gives 1 and not 2.
    EXPECT_FLOAT_EQ(out[0], -1.0f);
    EXPECT_FLOAT_EQ(out[4], 0.25f);
    EXPECT_EQ(out[1], 9);  // no keys: unchanged
    EvalTexChannels(channels, 20, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // Comparisons with NaN are false, so a key search cannot count on them to stop it. The NaN is
    // expected to come out as the value.
    EvalTexChannels(channels, NAN, out);  // never reads past the keys
    EXPECT_TRUE(std::isnan(out[0]));
}

TEST(KeyTrackTest, RepeatedChannelsMergeInFileOrder) {
    ByteWriter w;
    w.I32(3);
    // Each record is a channel number, a key count and then time and value pairs. Channel 2
    // appears twice, with one key and then two, and ends up with three.
    w.I32(2).I32(1).I32(0).F32(0.5f);
    w.I32(7).I32(0);  // no keys: no entry
    w.I32(2).I32(2).I32(5).F32(1.5f).I32(9).F32(2.5f);
    ByteReader r(w.Data());
    C3dTexChannelMap channels;
    ASSERT_TRUE(ReadTexChannels(r, channels));
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[2].size(), 3u);
    EXPECT_EQ(channels[2][1].time, 5);
    EXPECT_EQ(channels[2][2].value, 2.5f);
}

// A negative count is refused; a count past the end of the data keeps the
// keys that are there.
TEST(KeyTrackTest, ReadersKeepTheKeysTheDataHolds) {
    const struct {
        int32_t count;
        bool ok;
        size_t kept;
    } cases[] = {{-1, false, 0}, {2, true, 1}, {0x7FFFFFFF, true, 1}};
    // Rotation and vector keys both take five 4-byte fields, so the same bytes serve both readers.
    // The largest count shows that the data, not the stated count, limits what is kept.
    for (const auto& c : cases) {
        ByteWriter w;
        w.I32(c.count).I32(0).F32(0).F32(0).F32(0).F32(1);  // room for one key only
        ByteReader r(w.Data());
        std::vector<C3dRotKey> keys;
        EXPECT_EQ(ReadRotKeys(r, keys), c.ok) << c.count;
        ASSERT_EQ(keys.size(), c.kept) << c.count;
        if (c.kept) {
            EXPECT_EQ(keys[0].q.w, 1.0f);
        }
        ByteReader r2(w.Data());
        std::vector<C3dVecKey> vkeys;
        EXPECT_EQ(ReadVecKeys(r2, vkeys), c.ok) << c.count;
        EXPECT_EQ(vkeys.size(), c.kept) << c.count;
    }
    ByteWriter w;
    w.I32(1).I32(7).F32(0.1f).F32(0.2f).F32(0.3f).F32(0.9f);
    ByteReader r(w.Data());
    std::vector<C3dRotKey> keys;
    ASSERT_TRUE(ReadRotKeysV1(r, keys));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].time, 7);
    // The four parts are not of unit length, and w still comes back exactly as stored.
    EXPECT_EQ(keys[0].q.w, 0.9f);
}

}  // namespace
