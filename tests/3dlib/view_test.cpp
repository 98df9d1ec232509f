#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "3dlib/geometry.h"
#include "3dlib/quadlanes.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/worldtree.h"
#include "base/drawworker.h"
#include "base/random.h"
#include "platform/clock.h"
#include "resource/attr.h"
#include "support/recording_renderer.h"
#include "worldtree_fixture.h"

namespace {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        g_isFixedCamera = 0;
        view_.ResetCamera();
    }
    void TearDown() override { g_isFixedCamera = 0; }
    // Makes the current camera its own target, so that easing moves nothing.
    void Settle() {
        view_.m_targetLookAt = view_.m_lookAt;
        view_.m_targetLatitude = view_.m_latitude;
        view_.m_targetDistance = view_.m_distance;
        view_.m_targetRotation = view_.m_rotation;
    }
    ScopedRecordingRenderer renderer_{640, 480};
    CView view_;
};

TEST_F(ViewTest, ResetGivesTheDefaults) {
    EXPECT_EQ(view_.m_latitude, -45.0f);
    EXPECT_EQ(view_.m_targetLatitude, -45.0f);
    EXPECT_EQ(view_.m_distance, 300.0f);
    EXPECT_EQ(view_.m_targetDistance, 300.0f);
    EXPECT_EQ(view_.m_rotation, 0.0f);
    EXPECT_EQ(view_.m_up, (C3dVector{0, 1, 0}));
}

TEST_F(ViewTest, RotationEasesTheShortWayAndWraps) {
    struct Case {
        float target, rotation, expectTarget, expectRotation;
    };
    const Case cases[] = {
        {350, 10, 350, 8},      // across 0, downwards
        {10, 350, 10, 352},     // across 0, upwards
        {-30, 0, 330, 357},     // the target is first brought to 330
        {720 + 90, 0, 90, 9},
        {180, 0, 180, 342},     // half a turn counts as -180
        {100, 50, 100, 55},
    };
    for (const Case& c : cases) {
        view_.m_targetRotation = c.target;
        view_.m_rotation = c.rotation;
        view_.EaseToTargets();
        EXPECT_FLOAT_EQ(view_.m_targetRotation, c.expectTarget) << c.target;
        EXPECT_FLOAT_EQ(view_.m_rotation, c.expectRotation) << c.target << " from " << c.rotation;
    }
}

TEST_F(ViewTest, EasingCoversATenthAndTheFixedCameraFollowsAtOnce) {
    const C3dVector player{100, -20, 50};
    view_.m_targetLatitude = -65;
    view_.m_targetDistance = 400;
    view_.Follow(&player, nullptr);
    EXPECT_FLOAT_EQ(view_.m_lookAt.x, 10.0f);
    EXPECT_FLOAT_EQ(view_.m_lookAt.y, -2.0f);
    EXPECT_FLOAT_EQ(view_.m_latitude, -47.0f);
    EXPECT_FLOAT_EQ(view_.m_distance, 310.0f);

    g_isFixedCamera = 1;
    for (int i = 0; i < 3; ++i) {
        const C3dVector moved{100.0f + i, -20, 50.0f - i};
        view_.Follow(&moved, nullptr);
        EXPECT_EQ(view_.m_lookAt, moved);
    }
    EXPECT_LT(view_.m_latitude, -47.0f);  // still easing
    EXPECT_GT(view_.m_latitude, -65.0f);
}

TEST_F(ViewTest, SpriteAndDistanceScalesFollowLatitudeAndDistance) {
    view_.EaseToTargets();  // latitude -45, distance 300
    EXPECT_NEAR(g_spriteScale[0], 0.16f, 1e-5f);
    EXPECT_NEAR(g_spriteScale[1], 0.16f, 1e-5f);
    EXPECT_NEAR(g_distanceScale[0], 0.000009f, 1e-9f);
    EXPECT_NEAR(g_distanceScale[1], 0.000036f, 1e-9f);
    view_.m_latitude = view_.m_targetLatitude = -60.7f;  // whole degree 60
    view_.m_distance = view_.m_targetDistance = 600.0f;
    view_.EaseToTargets();
    EXPECT_NEAR(g_spriteScale[0], 0.16f * std::tan(60.0f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(g_distanceScale[1], 0.000018f, 1e-9f);
}

TEST_F(ViewTest, ShakeDurationCodes) {
    platform::ScopedFakeClock clock(5000);
    const std::pair<int, uint32_t> cases[] = {{0, 650}, {1, 200}, {650, 650}, {900, 900}};
    for (const auto& [code, ms] : cases) {
        view_.StartShake(1, code, 1.0f, 0.24f, 0.2f);
        EXPECT_EQ(view_.m_shakeDuration, ms) << code;
        EXPECT_EQ(view_.m_shakeStart, 5000u);
    }
}

TEST_F(ViewTest, ShakeAdvancesOncePerFrameAndEndsOnTheTargets) {
    platform::ScopedFakeClock clock(0xFFFFFF00u);  // the shake runs across the clock's wrap
    ClientSrand(3);
    Settle();
    view_.StartShake(1, 1, 1.0f, 0.24f, 0.2f);

    // Before any frame was drawn the shake does not move.
    view_.BuildViewMatrix();
    EXPECT_EQ(view_.m_lookAt, view_.m_targetLookAt);

    view_.OnProcess();
    clock.Advance(50);
    view_.BuildViewMatrix();
    const C3dVector shaken = view_.m_lookAt;
    const float latitude = view_.m_latitude;
    EXPECT_NE(shaken, view_.m_targetLookAt);
    // A second logic step in the same frame only eases.
    view_.BuildViewMatrix();
    EXPECT_FLOAT_EQ(view_.m_lookAt.x, shaken.x - shaken.x / 10.0f);
    EXPECT_FLOAT_EQ(view_.m_latitude, latitude + (-45.0f - latitude) / 10.0f);

    view_.OnProcess();
    clock.Advance(149);  // 199 ms: still shaking
    view_.BuildViewMatrix();
    EXPECT_EQ(view_.m_shakeActive, 1);
    clock.Advance(1);  // 200 ms
    view_.BuildViewMatrix();
    EXPECT_EQ(view_.m_shakeActive, 0);
    EXPECT_EQ(view_.m_lookAt, view_.m_targetLookAt);
    EXPECT_EQ(view_.m_latitude, -45.0f);
    EXPECT_EQ(view_.m_distance, 300.0f);
}

TEST_F(ViewTest, ShakeJoltsAlternate) {
    platform::ScopedFakeClock clock(1000);
    Settle();
    // Amplitudes far above the random part (at most 0.2) show the sign.
    view_.StartShake(1, 5000, 10.0f, 10.0f, 10.0f);
    float last = view_.m_distance;
    float lastDelta = 0.0f;
    for (int i = 0; i < 4; ++i) {
        view_.OnProcess();
        view_.m_distance = view_.m_targetDistance = last;  // no easing in between
        view_.BuildViewMatrix();
        const float delta = view_.m_distance - last;
        EXPECT_GT(std::fabs(delta), 9.0f);
        if (i > 0) {
            EXPECT_LT(delta * lastDelta, 0.0f);
        }
        lastDelta = delta;
        last = view_.m_distance;
    }
}

TEST_F(ViewTest, EyeIsLiftedAboveTheGroundOnly) {
    C3dAttr ground;
    ground.width = ground.height = 400;  // 2000 units wide around the origin
    for (float h : {500.0f, -500.0f}) {
        ground.cells.assign(400 * 400, CAttrCell{{h, h, h, h}, 0});
        Settle();
        view_.BuildMatrices(&ground);
        // At latitude -45 and distance 300 the eye sits 212 units up.
        if (h > 0) {
            EXPECT_NEAR(view_.m_eye.y, -212.13f, 0.01f);
        } else {
            EXPECT_EQ(view_.m_eye.y, -500.0f);
        }
        EXPECT_EQ(view_.m_lookAt, (C3dVector{0, 0, 0}));
        // The view matrix puts the look-at point straight ahead.
        const C3dVector ahead = view_.m_viewMatrix.TransformPoint(view_.m_lookAt);
        EXPECT_NEAR(ahead.x, 0.0f, 1e-3f);
        EXPECT_NEAR(ahead.y, 0.0f, 1e-3f);
        EXPECT_GT(ahead.z, 0.0f);
    }
}

TEST_F(ViewTest, NoWorldNoPlayerDoesNotCrash) {
    view_.SetWorld(nullptr);
    for (int i = 0; i < 3; ++i) {
        view_.BuildViewMatrix();
        view_.OnProcess();
    }
    EXPECT_TRUE(std::isfinite(view_.m_eye.y));
    C3dVector direction;
    view_.GetViewDirection(direction);
    EXPECT_NEAR(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(renderer_->m_viewVector[1], direction.y);
    EXPECT_TRUE(view_.m_frustum.fullyVisible.empty());
}

TEST_F(ViewTest, FrustumPlanes) {
    Settle();
    view_.BuildMatrices(nullptr);
    CViewFrustum& f = view_.m_frustum;
    f.BuildPlanes(renderer_->m_cotAspect, renderer_->m_cot, view_.m_viewMatrix);
    const C3dVector half{1, 1, 1};
    EXPECT_EQ(f.TestBox(view_.m_lookAt, half), FrustumSide::Inside);
    EXPECT_EQ(f.TestBox(view_.m_eye, half), FrustumSide::Outside);          // nearer than 10
    const C3dVector forward = Normalize(view_.m_lookAt - view_.m_eye);
    EXPECT_EQ(f.TestBox(view_.m_eye + forward * 1600.0f, half), FrustumSide::Outside);  // past 1500
    EXPECT_EQ(f.TestBox(view_.m_eye + forward * 1500.0f, half), FrustumSide::Crossing);
    EXPECT_EQ(f.TestBox(view_.m_lookAt + C3dVector{400, 0, 0}, half), FrustumSide::Outside);  // beside
    C3dOBB box;
    box.centre = view_.m_lookAt;
    box.halfExtent[0] = box.halfExtent[1] = box.halfExtent[2] = 5;
    EXPECT_EQ(f.TestOBB(box), FrustumSide::Inside);
    box.halfExtent[0] = 2000;  // reaches past the sides
    EXPECT_EQ(f.TestOBB(box), FrustumSide::Crossing);
}

// Eight quads' transforms as a drawer makes them: the placements and the
// billboards' places read into lanes, the lanes through the view's tables,
// then each lane's matrix read back.
__attribute__((target("avx2"))) void QuadsToCameraOfEight(const CView& view,
                                                           const C3dMatrix* const (&placements)[CView::kQuadsToCameraAtOnce],
                                                           const C3dVector* const (&places)[CView::kQuadsToCameraAtOnce],
                                                           uint32_t billboards,
                                                           C3dMatrix (&out)[CView::kQuadsToCameraAtOnce]) {
    CView::QuadsToCameraTables tables;
    view.MakeQuadsToCameraTables(tables);
    CView::QuadLanes lanes;
    quad_lanes::PlacementsInLanes([&](size_t i) -> const C3dMatrix& { return *placements[i]; }, lanes.m);
    alignas(32) float at[3][CView::kQuadsToCameraAtOnce];
    quad_lanes::PlacesInLanes([&](size_t i) -> const C3dVector& { return *places[i]; }, billboards & 0xFF, at);
    view.QuadsToCamera(tables, at, billboards, lanes);
    for (size_t i = 0; i < CView::kQuadsToCameraAtOnce; ++i) {
        float* to = &out[i].m00;
        for (size_t e = 0; e < 12; ++e) to[e] = lanes.m[e][i];
    }
}

// Quads' transforms made eight at a time are the ones made one at a time,
// to the bit: billboards and not in one batch, all billboards, none,
// negative zeros (a zero place added to a negative zero is a positive one),
// and values that are not numbers or not finite.
TEST_F(ViewTest, QuadsToCameraTogetherAreTheOnesMadeOneAtATime) {
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "the batch form takes AVX2";
    Settle();
    view_.m_rotation = 37.0f;
    view_.BuildMatrices(nullptr);
    constexpr size_t kQuads = 11;
    std::vector<C3dMatrix> placements(kQuads);
    std::vector<C3dVector> places(kQuads);
    for (size_t i = 0; i < kQuads; ++i) {
        const auto f = static_cast<float>(i);
        placements[i].MakeScale(1.0f + 0.1f * f, 0.5f + 0.3f * f, 1.0f);
        placements[i].AppendYRotation(0.07f * f);
        placements[i].tx = 3.0f * f - 11.0f;
        placements[i].tz = 0.25f * f;
        places[i] = {0.5f * f, -2.0f * f, 100.0f - f};
    }
    placements[2].m01 = placements[2].tx = -0.0f;
    places[2].x = 0.0f;
    places[3].y = -0.0f;
    placements[3].ty = -0.0f;
    placements[5].m10 = std::numeric_limits<float>::quiet_NaN();
    placements[6].tz = std::numeric_limits<float>::infinity();
    places[9].z = -std::numeric_limits<float>::infinity();
    for (const size_t first : {size_t{0}, size_t{3}}) {
        const C3dMatrix* from[CView::kQuadsToCameraAtOnce];
        const C3dVector* at[CView::kQuadsToCameraAtOnce];
        uint32_t billboards = 0;
        for (size_t i = 0; i < CView::kQuadsToCameraAtOnce; ++i) {
            from[i] = &placements[first + i];
            at[i] = &places[first + i];
            if ((first + i) % 3 != 1) billboards |= 1u << i;
        }
        // All billboards, and none.
        for (const uint32_t take : {billboards, 0xFFu, 0u}) {
            C3dMatrix together[CView::kQuadsToCameraAtOnce];
            QuadsToCameraOfEight(view_, from, at, take, together);
            for (size_t i = 0; i < CView::kQuadsToCameraAtOnce; ++i) {
                const C3dMatrix alone = view_.QuadToCamera(*from[i], (take >> i & 1) ? at[i] : nullptr);
                EXPECT_EQ(std::memcmp(&alone, &together[i], sizeof alone), 0) << "quad " << first + i << " of " << take;
            }
        }
    }
}

// The tables a run of batches of quads is made through are kept for each
// drawing thread: whichever thread asks, after the camera turned, moved or
// changed by one bit since it last asked, gets the tables of the camera of
// now, to the bit; and a thread's asking leaves another's kept tables as
// they were, so workers never write what another reads.
TEST_F(ViewTest, KeptQuadTablesAreThoseOfTheCameraOfNowForEachThread) {
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "the batch form takes AVX2";
    Settle();
    view_.BuildMatrices(nullptr);
    const auto sameTables = [](const CView::QuadsToCameraTables& a, const CView::QuadsToCameraTables& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    struct Step {
        const char* what;
        int worker;  // -1: a thread drawing for none
        std::function<void()> change;
    };
    const auto nextUp = [](float& f) { f = std::nextafter(f, HUGE_VALF); };
    const Step steps[] = {
        {"first asked", -1, [] {}},
        {"first asked on a worker", 3, [] {}},
        {"turned", 3, [&] { view_.m_rotation = 52.5f; }},
        {"turned, asked where not yet", -1, [] {}},
        {"moved", 0, [&] {
             view_.m_lookAt.x += 4.0f;
             view_.BuildMatrices(nullptr);
         }},
        {"moved, asked on another worker", 3, [] {}},
        {"one bit of the view matrix", -1, [&] { nextUp(view_.m_viewMatrix.m21); }},
        {"one bit of the turn", 0, [&] { nextUp(view_.m_rotation); }},
        {"negative zero turn", 3, [&] { view_.m_rotation = -0.0f; }},
        {"zero turn", 3, [&] { view_.m_rotation = 0.0f; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // What another thread holds before this step.
        draw_worker::Bind(step.worker == 3 ? 0 : 3);
        const CView::QuadsToCameraTables& other = view_.QuadsToCameraTablesOfNow();
        const CView::QuadsToCameraTables otherBefore = other;
        draw_worker::Bind(-1);
        step.change();
        draw_worker::Bind(step.worker);
        const CView::QuadsToCameraTables& kept = view_.QuadsToCameraTablesOfNow();
        draw_worker::Bind(-1);
        CView::QuadsToCameraTables fresh;
        view_.MakeQuadsToCameraTables(fresh);
        EXPECT_TRUE(sameTables(kept, fresh));
        EXPECT_NE(&kept, &other);
        EXPECT_TRUE(sameTables(other, otherBefore)) << "another thread's tables untouched";
    }
}

void ForEachLeaf(CWorldTreeNode& n, const std::function<void(CWorldTreeNode&)>& f) {
    if (n.IsLeaf()) return f(n);
    for (auto& c : n.children) ForEachLeaf(*c, f);
}

TEST_F(ViewTest, LeavesAreCollectedByTheirOutermostDecidingBox) {
    CWorldTreeNode root;
    root.boxMin = {-1000, 0, -1000};
    root.boxMax = {1000, 0, 1000};
    root.Build(0);
    SetExtents(root);
    // High above, looking almost straight down, so that whole leaves fit.
    view_.m_rotation = 30;
    view_.m_latitude = -85;
    view_.m_distance = 1200;
    view_.BuildMatrices(nullptr);
    CViewFrustum& f = view_.m_frustum;
    f.Build(renderer_->m_cotAspect, renderer_->m_cot, view_.m_viewMatrix, &root);

    // A leaf is visible unless it or an ancestor below the root lies outside,
    // and wholly visible when it or an ancestor lies inside.
    size_t visible = 0, whole = 0;
    ForEachLeaf(root, [&](CWorldTreeNode& leaf) {
        std::vector<CWorldTreeNode*> chain;  // from below the root down to the leaf
        for (CWorldTreeNode* n = &leaf; n != &root; n = n->parent) chain.insert(chain.begin(), n);
        bool outside = false, inside = false;
        for (CWorldTreeNode* n : chain) {
            const FrustumSide side = f.TestBox(n->centre, n->halfExtent);
            outside = side == FrustumSide::Outside;
            inside = side == FrustumSide::Inside;
            if (outside || inside) break;
        }
        const auto in = [&](const std::vector<CWorldTreeNode*>& list) {
            return std::find(list.begin(), list.end(), &leaf) != list.end();
        };
        EXPECT_EQ(in(f.fullyVisible), !outside && inside);
        EXPECT_EQ(in(f.partlyVisible), !outside && !inside);
        visible += !outside;
        whole += !outside && inside;
    });
    EXPECT_EQ(f.fullyVisible.size() + f.partlyVisible.size(), visible);
    EXPECT_GT(whole, 0u);
    EXPECT_GT(visible, whole);
    EXPECT_LT(visible, 1024u);
}

}  // namespace
