// Model instances: placement, bounds, volume boxes, the two animation clocks
// and what happens with resources that do not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "3dlib/instance.h"
#include "3dlib/trig.h"
#include "platform/clock.h"
#include "support/modelres_builder.h"

namespace {

// Compares each component on its own with an absolute tolerance, so a failure names the axis that
// is off. The checks are non-fatal, and the test goes on after a mismatch.
void ExpectNear(const C3dVector& actual, const C3dVector& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A box-spanning version 1 model: points from `mn` to `mx`.
std::unique_ptr<C3dModelResV1> BoxModelV1(const C3dVector& mn, const C3dVector& mx, int32_t animLength = 0) {
    auto model = MakeModelResV1(0, animLength);
    // The third point reuses coordinates of the two corners. It completes the face without making
    // the box any larger than `mn` to `mx`.
    AddModelNodeV1(*model, "box", nullptr,
                   MakeModelMesh({mn, mx, {mn.x, mx.y, mn.z}}, {MakeModelFace(0, 1, 2)}));
    return model;
}

class InstanceTest : public ::testing::Test {
protected:
    // gtest runs this before each test body, so the tables are set up even when a test runs alone.
    void SetUp() override { InitTrigTables(); }
};

TEST_F(InstanceTest, Version1CentresTheBaseOfItsBoxOnTheOrigin) {
    auto model = BoxModelV1({0, -10, 0}, {4, 0, 4});
    C3dActorV1 instance;
    // The position is set before Create here, and the placement still takes it into account.
    instance.SetPosition({100, 5, 200});
    ASSERT_TRUE(instance.Create(model.get()));
    ExpectNear(instance.m_centreOffset, {-2, 0, -2});
    instance.UpdateMatrix();
    // The centre of the box's top lands on the position.
    ExpectNear(instance.m_worldMatrix.TransformPoint({2, 0, 2}), {100, 5, 200});
    // Model minimum (0, -10, 0) plus offset (-2, 0, -2) plus position (100, 5, 200) gives (98, -5,
    // 198). The maximum (4, 0, 4) gives (102, 5, 202) in the same way.
    ExpectNear(instance.m_boundMin, {98, -5, 198});
    ExpectNear(instance.m_boundMax, {102, 5, 202});
    ExpectNear(instance.m_worldCorners[0], {98, -5, 198});
    ExpectNear(instance.m_worldCorners[3], {102, 5, 198});  // max x, max y, min z
    ExpectNear(instance.m_worldCorners[7], {102, 5, 202});
    ExpectNear(instance.m_obb.centre, {100, 0, 200});
    EXPECT_FLOAT_EQ(instance.m_obb.halfExtent[1], 5.0f);
}

TEST_F(InstanceTest, Version2MirrorsTheModelsYAxis) {
    auto model = MakeModelResV2();
    // The y values run from 1 to 2 and stay off zero, so that a mirrored axis shows in both the
    // points and the bounds.
    AddModelNodeV2(*model, "n", nullptr, MakeModelMesh({{0, 1, 0}, {1, 1, 0}, {0, 2, 0}}, {MakeModelFace(0, 1, 2)}));
    C3dActorV2 instance;
    instance.SetPosition({10, 20, 30});
    ASSERT_TRUE(instance.Create(model.get()));
    // Version 2 keeps the model's own origin, with no centring offset like that of version 1.
    ExpectNear(instance.m_centreOffset, {0, 0, 0});
    EXPECT_TRUE(instance.m_matrixDirty);  // bounds leave the matrix to be rebuilt
    instance.UpdateMatrix();
    // Model y is subtracted from the position: 20 - 1 = 19. The inverse matrix must lead back to
    // the same model point.
    ExpectNear(instance.m_worldMatrix.TransformPoint({0, 1, 0}), {10, 19, 30});
    ExpectNear(instance.m_inverseWorldMatrix.TransformPoint({10, 19, 30}), {0, 1, 0});
    // Mirroring swaps the ends of the y range. Model y = 2 becomes the minimum, 20 - 2 = 18, and y
    // = 1 becomes the maximum, 19.
    ExpectNear(instance.m_boundMin, {10, 18, 30});
    ExpectNear(instance.m_boundMax, {11, 19, 30});
}

TEST_F(InstanceTest, PlacementOrderIsScaleThenYXZRotationThenPosition) {
    // With all points at the origin the centring offset is zero, so the matrix can be compared
    // with plain scale, rotation and translation.
    auto model = BoxModelV1({0, 0, 0}, {0, 0, 0});
    C3dActorV1 instance;
    ASSERT_TRUE(instance.Create(model.get()));
    instance.SetScale(2, 1, 1);
    instance.SetRotation(0, 90, 0);
    instance.SetPosition({1, 2, 3});
    // The setters only leave the matrix marked as stale. UpdateMatrix rebuilds it and clears the
    // flag.
    EXPECT_TRUE(instance.m_matrixDirty);
    instance.UpdateMatrix();
    EXPECT_FALSE(instance.m_matrixDirty);
    C3dMatrix expected;
    expected.MakeScale(2, 1, 1);
    expected.AppendYRotation(DegreesToRadians(90));
    expected.AppendTranslate({1, 2, 3});
    // The unequal scale makes the order visible. Scaled first, (1, 0, 0) grows to length 2 before
    // it turns; rotated first, it would lie along z and miss the x scale. The second point checks
    // that z stays unscaled.
    ExpectNear(instance.m_worldMatrix.TransformPoint({1, 0, 0}), expected.TransformPoint({1, 0, 0}));
    ExpectNear(instance.m_worldMatrix.TransformPoint({0, 0, 1}), expected.TransformPoint({0, 0, 1}));
}

TEST_F(InstanceTest, MirroredWhenAnOddNumberOfScalesIsNegative) {
    // Each negative scale flips the handedness once, so two cancel out: (-1, -1, 1) is a half
    // turn, while (-1, -1, -1) still mirrors.
    const struct {
        float sx, sy, sz;
        bool mirrored;
    } cases[] = {{1, 1, 1, false}, {-1, 1, 1, true},  {1, -1, 1, true},  {1, 1, -1, true},
                 {-1, -1, 1, false}, {-1, 1, -1, false}, {-1, -1, -1, true}};
    for (const auto& c : cases) {
        C3dActorV2 instance;
        // No model is created, because the scale alone decides the answer.
        instance.SetScale(c.sx, c.sy, c.sz);
        EXPECT_EQ(instance.IsMirrored(), c.mirrored) << c.sx << " " << c.sy << " " << c.sz;
    }
}

TEST_F(InstanceTest, OrientedBoxFollowsScaleAndRotation) {
    auto model = BoxModelV1({-1, -4, -2}, {1, 0, 2});
    C3dActorV1 instance;
    instance.SetScale(-3, 1, 1);
    instance.SetRotation(0, 90, 0);
    ASSERT_TRUE(instance.Create(model.get()));
    // Create alone fills the oriented box; UpdateMatrix is not called here. The half width of 1
    // times scale -3 gives 3, as extents stay positive, and y and z keep 4 / 2 = 2.
    EXPECT_FLOAT_EQ(instance.m_obb.halfExtent[0], 3.0f);
    EXPECT_FLOAT_EQ(instance.m_obb.halfExtent[1], 2.0f);
    EXPECT_FLOAT_EQ(instance.m_obb.halfExtent[2], 2.0f);
    // Unit axes: the scaled x axis turned by 90 degrees about y.
    C3dMatrix axes;
    axes.MakeScale(-3, 1, 1);
    axes.AppendYRotation(DegreesToRadians(90));
    // Dividing by 3, not -3, keeps the sign of the scale, so the box axis points the way the
    // mirrored x axis does.
    ExpectNear(instance.m_obb.axis[0], C3dVector{axes.m00, axes.m01, axes.m02} * (1.0f / 3.0f));
    ExpectNear(instance.m_obb.axis[1], {0, 1, 0});
}

TEST_F(InstanceTest, VolumeBoxesGetTheirMatricesAndWorldCorners) {
    auto model = BoxModelV1({-1, -2, -1}, {1, 0, 1});
    C3dVolumeBox box;
    box.halfSize[0] = 1;
    box.halfSize[1] = 2;
    box.halfSize[2] = 3;
    box.position = {5, 0, 0};
    box.rotation[2] = 90;  // about z
    box.flag = 7;
    C3dActorV1 instance;
    // The boxes are handed over before Create, which then works out their matrices and world
    // corners.
    instance.CopyVolumeBoxes({box});
    instance.SetPosition({100, 0, 0});
    ASSERT_TRUE(instance.Create(model.get()));
    ASSERT_EQ(instance.m_volumeBoxes.size(), 1u);
    const C3dVolumeBox& placed = instance.m_volumeBoxes[0];
    EXPECT_EQ(placed.flag, 7);
    // Corner 0 (-1, -2, -3) turned 90 degrees about z, moved to the box
    // position, then by the centring offset (0, 0, 0 here) and the position.
    C3dMatrix rotation;
    rotation.MakeZRotation(DegreesToRadians(90));
    const C3dVector turned = rotation.TransformPoint({-1, -2, -3});
    // The offset of 105 is the instance's 100 plus the box's own 5. It is added after the turn, so
    // the rotation is about the centre of the box.
    ExpectNear(placed.worldCorners[0], turned + C3dVector{105, 0, 0});
    // Volume boxes number their corners differently from `m_worldCorners`: the corner with all
    // maxima is 6 here but 7 there.
    ExpectNear(placed.worldCorners[6], rotation.TransformPoint({1, 2, 3}) + C3dVector{105, 0, 0});
    ExpectNear(placed.inverseBoxMatrix.TransformPoint(placed.boxMatrix.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(InstanceTest, Version1ClockAdvancesBySpeedPerTickAndLoops) {
    auto model = BoxModelV1({0, 0, 0}, {1, 1, 1}, 1000);
    platform::ScopedFakeClock clock(1000);
    C3dActorV1 instance;
    instance.SetAnimSpeed(3);  // stored as 1: 100 per frame
    EXPECT_FLOAT_EQ(instance.m_animSpeed, 1.0f);
    ASSERT_TRUE(instance.Create(model.get()));
    std::vector<int32_t> times;
    for (int frame = 0; frame < 11; ++frame) {
        // The clock has to move between frames, since a second call in the same tick does not
        // step.
        clock.Advance(1);
        instance.AnimateFrame();
        times.push_back(instance.m_animTime);
    }
    // The tenth step reaches the length, 900 + 100 = 1000, and gives 0, so the time stays below
    // the length. The mode was not set, so looping is the default.
    EXPECT_EQ(times, (std::vector<int32_t>{100, 200, 300, 400, 500, 600, 700, 800, 900, 0, 100}));
    instance.AnimateFrame();  // the same tick: no step
    EXPECT_EQ(instance.m_animTime, 100);
}

TEST_F(InstanceTest, Version1PlayOnceHoldsAndStillModesKeepTheirTime) {
    auto model = BoxModelV1({0, 0, 0}, {1, 1, 1}, 250);
    platform::ScopedFakeClock clock(1000);
    C3dActorV1 once;
    once.SetAnimSpeed(3);
    once.m_animMode = C3dActor::ANIM_ONCE;
    ASSERT_TRUE(once.Create(model.get()));
    for (int frame = 0; frame < 5; ++frame) {
        clock.Advance(1);
        once.AnimateFrame();
    }
    // The steps go 100, 200, and then 300 would pass the length of 250. The time holds at length -
    // 1 = 249 for the remaining frames.
    EXPECT_EQ(once.m_animTime, 249);

    C3dActorV1 still;
    still.SetAnimSpeed(3);
    // Mode 0 neither loops nor plays once, so AnimateFrame must leave the time set by hand alone.
    still.m_animMode = 0;
    ASSERT_TRUE(still.Create(model.get()));
    still.SetAnimTime(42);
    clock.Advance(1);
    still.AnimateFrame();
    EXPECT_EQ(still.m_animTime, 42);
}

// A version 2 model whose root moves from x = 0 at frame 0 to x = 100 at
// frame 10 (10 frames per second: one second).
std::unique_ptr<C3dModelResV2> MovingModelV2() {
    auto model = MakeModelResV2(0, 10, 10.0f);
    C3dNodeResV2& node =
        AddModelNodeV2(*model, "n", nullptr, MakeModelMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {MakeModelFace(0, 1, 2)}));
    // The root moves 10 units per frame and a frame lasts 100 ms, so at speed 1 the expected x is
    // the elapsed milliseconds divided by 10.
    node.posKeys = {C3dVecKey{0, 0, 0, 0, 0}, C3dVecKey{10, 100, 0, 0, 0}};
    return model;
}

TEST_F(InstanceTest, Version2ClockFollowsElapsedTime) {
    auto model = MovingModelV2();
    platform::ScopedFakeClock clock(5000);
    C3dActorV2 instance;
    instance.SetAnimSpeed(1);
    ASSERT_TRUE(instance.Create(model.get()));
    EXPECT_DOUBLE_EQ(instance.m_animLengthMs, 1000.0);
    const C3dNode& root = *instance.m_roots[0];
    clock.Set(5500);
    instance.AnimateFrame();
    // 500 ms after the start is frame 5, halfway between the keys: x = 50.
    EXPECT_NEAR(root.m_animMatrix.tx, 50.0f, 1e-3f);
    clock.Set(6250);  // past the end: loops from now
    instance.AnimateFrame();
    // The restart takes the current tick and drops the 250 ms of overrun. That is why 200 ms later
    // x is 20; counting from 6000 would give 45.
    EXPECT_EQ(instance.m_startTick, 6250u);
    EXPECT_NEAR(root.m_animMatrix.tx, 0.0f, 1e-3f);
    clock.Set(6450);
    instance.AnimateFrame();
    EXPECT_NEAR(root.m_animMatrix.tx, 20.0f, 1e-3f);
}

TEST_F(InstanceTest, Version2PlayOnceHoldsTheLastMillisecond) {
    auto model = MovingModelV2();
    platform::ScopedFakeClock clock(5000);
    C3dActorV2 instance;
    instance.SetAnimSpeed(2);  // version 2 keeps the value
    EXPECT_FLOAT_EQ(instance.m_animSpeed, 2.0f);
    instance.m_animMode = C3dActor::ANIM_ONCE;
    ASSERT_TRUE(instance.Create(model.get()));
    // Speed 2 turns the first 600 ms into 1200 ms, already past the length of 1000. Each sample
    // therefore holds at 999 ms, which is frame 9.99 and x = 99.9.
    for (uint32_t now : {5600u, 9000u, 60000u}) {
        clock.Set(now);
        instance.AnimateFrame();
        EXPECT_NEAR(instance.m_roots[0]->m_animMatrix.tx, 99.9f, 1e-3f) << now;
    }
    // Unlike looping, playing once leaves the start tick where Create put it.
    EXPECT_EQ(instance.m_startTick, 5000u);
}

TEST_F(InstanceTest, ClockValuesFromFilesStayDefined) {
    // Speeds and frame rates come from world and model files.
    platform::ScopedFakeClock clock(1000);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In C++, converting NaN or a float outside the integer's range to an integer is undefined, so
    // such speeds need handling before the time becomes a whole number.
    for (float speed : {nan, 1e30f, -1e30f, -5.0f}) {
        auto v1 = BoxModelV1({0, 0, 0}, {1, 1, 1}, 1000);
        C3dActorV1 a;
        a.SetAnimSpeed(speed);
        ASSERT_TRUE(a.Create(v1.get()));
        clock.Advance(1);
        a.AnimateFrame();
        EXPECT_GE(a.m_animTime, INT32_MIN);

        auto v2 = MovingModelV2();
        v2->framesPerSecond = 0.0f;  // a length without end
        C3dActorV2 b;
        b.SetAnimSpeed(speed);
        b.m_animMode = C3dActor::ANIM_ONCE;
        ASSERT_TRUE(b.Create(v2.get()));
        clock.Advance(100);
        b.AnimateFrame();
        // The endless length and the odd speeds must not reach the interpolated position as NaN or
        // infinity.
        EXPECT_TRUE(std::isfinite(b.m_roots[0]->m_animMatrix.tx));
    }
    auto empty = MakeModelResV1(0, INT32_MIN);  // no nodes, a negative length
    C3dActorV1 c;
    c.SetAnimSpeed(3);
    c.m_animMode = C3dActor::ANIM_ONCE;
    ASSERT_TRUE(c.Create(empty.get()));
    clock.Advance(1);
    c.AnimateFrame();
    // Playing once normally holds at length - 1, but INT32_MIN - 1 does not fit in 32 bits. The
    // expected time for such a length is 0.
    EXPECT_EQ(c.m_animTime, 0);
}

TEST_F(InstanceTest, ResourcesOfTheOtherVersionAreRefused) {
    auto v1 = BoxModelV1({0, 0, 0}, {1, 1, 1});
    auto v2 = MovingModelV2();
    C3dActorV1 a;
    C3dActorV2 b;
    EXPECT_FALSE(a.Create(v2.get()));
    EXPECT_FALSE(b.Create(v1.get()));
    // A refused resource leaves the instance without nodes.
    EXPECT_EQ(a.m_root, nullptr);
    EXPECT_TRUE(b.m_roots.empty());
    EXPECT_NE(dynamic_cast<C3dActorV1*>(MakeModelInstance(*v1).get()), nullptr);
    EXPECT_NE(dynamic_cast<C3dActorV2*>(MakeModelInstance(*v2).get()), nullptr);
    // The object is still a version 1 resource by type, so this shows that the factory goes by the
    // version number and returns null for one it does not know.
    v1->majorVersion = 3;
    EXPECT_EQ(MakeModelInstance(*v1), nullptr);
}

// The tree is a > x > deep, followed by b > x. The search finishes everything below the first root
// before it enters the second.
TEST_F(InstanceTest, FindNodeSearchesDepthFirstThroughTheRootsInOrder) {
    auto model = MakeModelResV2();
    auto tri = [] { return MakeModelMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {MakeModelFace(0, 1, 2)}); };
    C3dNodeResV2& a = AddModelNodeV2(*model, "a", nullptr, tri());
    C3dNodeResV2& a1 = AddModelNodeV2(*model, "x", &a, tri());
    AddModelNodeV2(*model, "deep", &a1, tri());
    AddModelNodeV2(*model, "b", nullptr, tri());
    AddModelNodeV2(*model, "x", model->FindNode("b"), tri());
    model->rootNames.push_back("missing");  // names no node: left out
    C3dActorV2 instance;
    ASSERT_TRUE(instance.Create(model.get()));
    ASSERT_EQ(instance.m_roots.size(), 2u);
    C3dNode* x = instance.FindNode("x");
    ASSERT_NE(x, nullptr);
    // Two nodes are called "x", and the parent tells which one was found: the one under the first
    // root.
    EXPECT_EQ(x->m_parent, instance.m_roots[0].get());
    EXPECT_EQ(instance.FindNode("deep")->m_parent, x);
    // The explicit length makes the zero byte part of the name. A comparison that stopped at the
    // terminator would wrongly match "deep".
    EXPECT_EQ(instance.FindNode(std::string("deep\0", 5)), nullptr);  // exact length
    EXPECT_EQ(instance.FindNode("missing"), nullptr);
}

}  // namespace
