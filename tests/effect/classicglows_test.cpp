// Shimmer, thunder bubbles, streak bursts, wings, arcing and drifting lights
// and ivy sparks, each launched by its effect id on the effect bench so the
// step rows call the routines as the running program does, then moved by
// the primitives' own updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "effect/classic/particlepoints.h"
#include "effect/classic/sparkbursts.h"
#include "effect_fixture.h"

namespace {

// Checks the glow and spark effects by comparing the primitives they launch with expected numbers.
// A test usually launches an effect through Start, sets its target or duration, and runs Pass, on
// which the effect's step launches primitives that also get their first update. PrimsOf then picks
// out the primitives of one id, and the test reads their m_images. Targets have to be set before
// the pass that launches, since the launch takes its positions from them. Carrier serves the other
// path, where a test calls a tevroutines function directly and sees the start values before any
// update has touched them.
class ClassicGlowTest : public effecttest::SkillBench {
protected:
    // A failed launch is recorded here without stopping the test, so callers assert the pointer
    // again before they use it.
    CTevEffect* Start(int32_t id) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        EXPECT_NE(effect, nullptr) << id;
        return effect;
    }
    // An effect of an id without a step of its own, for calling a routine
    // with arguments no row passes.
    CTevEffect* Carrier() {
        CTevEffect* effect = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
        // Endless, so the carrier's own duration cannot end it while a test is still calling
        // routines on it.
        if (effect) effect->SetDuration(CTevEffect::kEndless);
        return effect;
    }
    static int32_t Active(const CEffectPrim& prim) {
        int32_t n = 0;
        // Adds the flags themselves, so the sum is a count of elements as long as active is 0 or
        // 1.
        for (const PrimImage& image : prim.m_images) n += image.active;
        return n;
    }
};

using tevroutines::kPoint2;
using tevroutines::kPoint3;
using tevroutines::kPointOffset;
using tevroutines::kPointPosition;

TEST_F(ClassicGlowTest, ThunderBubblesRiseFromTheTargetAndTheEffectStaysPut) {
    CTevEffect* effect = Start(556);
    ASSERT_NE(effect, nullptr);
    const C3dVector target = PlayerPos() + C3dVector{30.0f, 0.0f, -20.0f};
    // Set before the first pass, because the bubbles are launched on that pass. The offset from
    // the player lets the checks tell a launch at the target from one at the effect's own place.
    effect->m_targetPos = target;
    const C3dVector before = effect->m_pos;
    Pass();
    const auto bubbles = PrimsOf(*effect, 59);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->GetTextureCount(), 2);
    EXPECT_EQ(Active(*bubbles[0]), 4);
    for (const PrimImage& bubble : bubbles[0]->m_images) {
        EXPECT_EQ(bubble.marks[1], 1);
        EXPECT_EQ(bubble.marks[2], 1);
        EXPECT_GE(bubble.reach, 1.2f);
        // The upper bound is 1.2 + 0.72 = 1.92, with a little slack for float rounding.
        EXPECT_LE(bubble.reach, 1.2f + 0.08f * 9 + 1e-4f);
        // Launched at the target 6 up; the first update moves it by less
        // than a unit.
        EXPECT_NEAR(bubble.points[kPointPosition].x, target.x, 5.0f);
        EXPECT_NEAR(bubble.points[kPointPosition].z, target.z, 5.0f);
        // Up is negative y, so 6 above the target is target.y - 6.
        EXPECT_NEAR(bubble.points[kPointPosition].y, target.y - 6.0f, 1.0f);
    }
    EXPECT_FLOAT_EQ(effect->m_pos.x, before.x);
    EXPECT_FLOAT_EQ(effect->m_pos.z, before.z);
    // Five more passes must not add a second primitive: the launch happens once.
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(PrimsOf(*effect, 59).size(), 1u);
}

TEST_F(ClassicGlowTest, ShimmerVariantsFollowTheirIds) {
    struct Case {
        int32_t id;
        size_t prims;  // primitives 29 after the first frame
        int32_t elements;
        float rise, extent, size;
        int8_t mode;
    };
    const Case cases[] = {
        {202, 1, 4, 0.8f, 0.15f, 0.0f, 0},  {362, 1, 4, 2.4f, 0.15f, 0.0f, 1}, {678, 1, 4, 0.8f, 0.15f, 7.0f, 0},
        {692, 1, 1, 3.2f, 0.6f, 0.0f, 11},  {703, 1, 4, 2.4f, 0.15f, 0.0f, 14}, {710, 1, 4, 2.4f, 0.15f, 0.0f, 15},
        {711, 2, 4, 2.4f, 0.15f, 0.0f, 16}, {712, 1, 2, 0.8f, 0.15f, 0.0f, 15},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = Start(c.id);
        ASSERT_NE(effect, nullptr);
        Pass();
        const auto shimmer = PrimsOf(*effect, 29);
        // Stops the test on a wrong count, so shimmer[0] below exists. Of 711's two primitives
        // only the first is examined.
        ASSERT_EQ(shimmer.size(), c.prims) << c.id;
        const CEffectPrim& prim = *shimmer[0];
        EXPECT_EQ(Active(prim), c.elements) << c.id;
        EXPECT_FLOAT_EQ(prim.m_size, c.size) << c.id;
        const PrimImage& image = prim.m_images[0];
        EXPECT_FLOAT_EQ(image.reach, c.rise) << c.id;
        EXPECT_FLOAT_EQ(image.scale, c.extent) << c.id;
        EXPECT_EQ(image.marks[0], c.mode) << c.id;
        // All sixteen values are angles in the half-open range from 0 up to but not including 360.
        for (int32_t v = 0; v < 16; ++v) {
            EXPECT_GE(image.values[v], 0.0f) << c.id;
            EXPECT_LT(image.values[v], 360.0f) << c.id;
        }
        // These two ids share mode 15, so marks[5] is what separates them besides their element
        // count and rise.
        if (c.id == 710 || c.id == 712) {
            EXPECT_EQ(image.marks[5], c.id == 710 ? 5 : 7);
        }
    }
}

TEST_F(ClassicGlowTest, FallingShimmerStartsItsPointsAtFourHeights) {
    CTevEffect* effect = Carrier();
    ASSERT_NE(effect, nullptr);
    // Called directly with no pass afterwards, so the heights can be compared exactly. They step
    // up by 10 in the order offset, position, point 3, point 2.
    tevroutines::ProcessEffect202(*effect, 4);
    const auto shimmer = PrimsOf(*effect, 29);
    ASSERT_EQ(shimmer.size(), 1u);
    const PrimImage& image = shimmer[0]->m_images[0];
    EXPECT_EQ(image.points[kPointOffset].y, -40.0f);
    EXPECT_EQ(image.points[kPointPosition].y, -50.0f);
    EXPECT_EQ(image.points[kPoint3].y, -60.0f);
    EXPECT_EQ(image.points[kPoint2].y, -70.0f);
    // The ghost's one element keeps its points within 8 of the centre.
    CTevEffect* ghost = Carrier();
    tevroutines::ProcessEffect202(*ghost, 3);
    for (const C3dVector& p : PrimsOf(*ghost, 29)[0]->m_images[0].points) {
        EXPECT_LE(std::fabs(p.x), 8.0f);
        EXPECT_LE(std::fabs(p.z), 8.0f);
    }
    // Started over at 99999998 it launches again and runs on.
    ghost->m_frame = 99999998;
    tevroutines::ProcessEffect202(*ghost, 3);
    EXPECT_EQ(PrimsOf(*ghost, 29).size(), 2u);
    EXPECT_EQ(ghost->GetDuration(), CTevEffect::kEndless);
}

TEST_F(ClassicGlowTest, ShimmerColumnsStackTenLayers) {
    for (const auto& [id, look] : {std::pair{651, 0}, std::pair{695, 2}}) {
        CTevEffect* effect = Start(id);
        ASSERT_NE(effect, nullptr);
        Pass();
        const auto layers = PrimsOf(*effect, 27);
        ASSERT_EQ(layers.size(), 10u) << id;
        std::vector<float> heights;
        for (const CEffectPrim* layer : layers) {
            EXPECT_EQ(Active(*layer), 4);
            EXPECT_EQ(layer->m_images[0].marks[0], 1);
            EXPECT_EQ(layer->m_images[0].marks[1], look) << id;
            heights.push_back(layer->m_images[0].points[kPoint2].y);
        }
        // Sorted so the check does not depend on launch order. Only the ends are compared; ten
        // layers 4 apart would run from -40 to -40 + 9 x 4 = -4.
        std::sort(heights.begin(), heights.end());
        EXPECT_EQ(heights.front(), -40.0f) << id;
        EXPECT_EQ(heights.back(), -4.0f) << id;
    }
}

TEST_F(ClassicGlowTest, StreakBurstLaunchesOnFrameThirtyAndFliesOut) {
    CTevEffect* effect = Start(518);
    ASSERT_NE(effect, nullptr);
    effect->SetDuration(CTevEffect::kEndless);
    // Thirty passes run frames 0 to 29, so nothing may exist yet; the next pass runs frame 30 and
    // launches the bursts.
    for (int i = 0; i < 30; ++i) Pass();
    EXPECT_TRUE(PrimsOf(*effect, 115).empty());
    Pass();
    const auto bursts = PrimsOf(*effect, 115);
    ASSERT_EQ(bursts.size(), 4u);
    // Refers to the live primitive, not a copy, so the starting values must be checked before the
    // 40 passes below change them.
    const PrimImage& image = bursts[0]->m_images[0];
    EXPECT_EQ(image.values[12], 230.0f);
    EXPECT_EQ(image.values[14], 230.0f);
    EXPECT_GE(image.values[15], 1.0f);
    EXPECT_LE(image.values[15], 3.0f);
    // Each streak owns four values, and its third is tested: indices 2, 6 and 10.
    for (int32_t streak = 0; streak < 3; ++streak) EXPECT_LT(image.values[4 * streak + 2], 180.0f);
    for (int i = 0; i < 40; ++i) Pass();
    // The streaks left the centre and dimmed after age 25.
    const PrimImage& later = bursts[0]->m_images[0];
    float reach = 0.0f;
    // Sums the absolute coordinates rather than taking the true length. A sum above 10 still means
    // a straight distance of at least 10 / sqrt(3), about 5.8.
    for (const C3dVector& p : later.points) reach = std::max(reach, std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
    EXPECT_GT(reach, 10.0f);
    EXPECT_LT(later.values[12], 230.0f);
    EXPECT_LT(later.scale, 1.0f);
    EXPECT_EQ(PrimsOf(*effect, 115).size(), 4u);
}

TEST_F(ClassicGlowTest, WingsTakeTheirHeightFromTheUnwrittenCameraAngle) {
    CTevEffect* effect = Start(345);
    ASSERT_NE(effect, nullptr);
    Pass();
    const auto wings = PrimsOf(*effect, 76);
    ASSERT_EQ(wings.size(), 1u);
    EXPECT_FLOAT_EQ(wings[0]->m_size, 4.0f);
    EXPECT_EQ(Active(*wings[0]), 2);
    // The alpha, scale and height below are read after this second pass.
    Pass();
    for (int32_t k = 0; k < 2; ++k) {
        const PrimImage& wing = wings[0]->m_images[k];
        EXPECT_EQ(wing.alpha, 200);
        EXPECT_FLOAT_EQ(wing.scale, 10.0f);
        // -9 - 0.17 x (0 - 115): the second element's angle stays 0.
        EXPECT_NEAR(wing.values[0], 10.55f, 1e-3f);
    }
}

TEST_F(ClassicGlowTest, ArcingLightTravelsFromOneSideToTheOther) {
    CTevEffect* effect = Start(503);
    ASSERT_NE(effect, nullptr);
    effect->SetDuration(CTevEffect::kEndless);
    // The 7 units of height come back in values[10] below, which shows that the light takes its
    // height from the target.
    effect->m_targetPos = PlayerPos() + C3dVector{0.0f, -7.0f, 0.0f};
    Pass();
    const auto arcs = PrimsOf(*effect, 109);
    ASSERT_EQ(arcs.size(), 1u);
    const PrimImage& light = arcs[0]->m_images[0];
    EXPECT_EQ(Active(*arcs[0]), 1);
    EXPECT_FLOAT_EQ(light.values[10], PlayerPos().y - 7.0f);
    EXPECT_FLOAT_EQ(light.reach, 2.5f);
    // The tolerance allows for the first update, which has already moved the light a little from
    // its start at -30.
    EXPECT_NEAR(light.points[kPointOffset].x, -30.0f, 1.0f);
    // The light refers into the primitive, so the loop quits once that leaves the world, and the
    // assertion then ends the test before the light is read again.
    for (int i = 0; i < 150 && InWorld(arcs[0]); ++i) Pass();
    ASSERT_TRUE(InWorld(arcs[0]));
    EXPECT_GT(light.points[kPointOffset].x, 0.0f);
    EXPECT_GT(light.values[13], 0.0f);
}

TEST_F(ClassicGlowTest, DriftingLightsStartAtTheTargetWithTheirBrightnessCodes) {
    struct Case {
        int32_t id;
        // Equal bounds demand an exact value: 506 must give 0 and 850 must give 4, while 932 may
        // fall anywhere from 1 to 3.
        float low, high;  // values 15
    };
    for (const Case& c : {Case{506, 0.0f, 0.0f}, Case{850, 4.0f, 4.0f}, Case{932, 1.0f, 3.0f}}) {
        CTevEffect* effect = Start(c.id);
        ASSERT_NE(effect, nullptr);
        const C3dVector target = PlayerPos() + C3dVector{10.0f, 0.0f, 10.0f};
        // Ten units away on both axes, so lights started at the player would miss the tolerance of
        // 1 used below.
        effect->m_targetPos = target;
        Pass();
        const auto lights = PrimsOf(*effect, 111);
        ASSERT_EQ(lights.size(), 1u) << c.id;
        EXPECT_EQ(Active(*lights[0]), 2) << c.id;
        for (int32_t k = 0; k < 2; ++k) {
            const PrimImage& light = lights[0]->m_images[k];
            EXPECT_GE(light.values[15], c.low) << c.id;
            EXPECT_LE(light.values[15], c.high) << c.id;
            EXPECT_NEAR(light.points[kPoint3].x, target.x, 1.0f) << c.id;
            EXPECT_NEAR(light.points[kPoint3].z, target.z, 1.0f) << c.id;
            // Brightened once by the first update.
            EXPECT_EQ(light.values[12], 20.0f) << c.id;
        }
    }
}

TEST_F(ClassicGlowTest, IvySparksAreFiveCallsOfFourAQuarterTurnApart) {
    struct Case {
        int32_t id;
        int32_t primId;
        float size;
        int16_t alpha;
    };
    for (const Case& c : {Case{408, 91, 10.0f, 0}, Case{346, 77, 4.0f, 100}, Case{394, 77, 10.0f, 100}}) {
        CTevEffect* effect = Start(c.id);
        ASSERT_NE(effect, nullptr);
        Pass();
        const auto ivy = PrimsOf(*effect, c.primId);
        ASSERT_EQ(ivy.size(), 5u) << c.id;
        std::vector<int32_t> firstTilts;
        for (const CEffectPrim* prim : ivy) {
            EXPECT_FLOAT_EQ(prim->m_size, c.size) << c.id;
            EXPECT_EQ(Active(*prim), 4) << c.id;
            // The first element's tilt is the base for its call; the other three are expected 45,
            // 90 and 135 beyond it.
            const int16_t base = prim->m_images[0].tilt;
            firstTilts.push_back(base);
            for (int32_t k = 0; k < 4; ++k) {
                const PrimImage& spark = prim->m_images[k];
                if (c.primId == 77) {
                    // Primitive 77 leaves the tilt alone.
                    EXPECT_EQ(spark.tilt, base + 45 * k) << c.id;
                    EXPECT_EQ(spark.alpha, c.alpha) << c.id;
                }
                EXPECT_GE(spark.spin, 180) << c.id;
                EXPECT_LE(spark.spin, 270) << c.id;
            }
        }
        if (c.primId == 77) {
            // Sorted because the order of the calls in the list does not matter. With bases 9
            // apart and elements 45 apart, the twenty sparks take every multiple of 9 from 0 to 36
            // + 135 = 171, with no two alike.
            std::sort(firstTilts.begin(), firstTilts.end());
            EXPECT_EQ(firstTilts, (std::vector<int32_t>{0, 9, 18, 27, 36})) << c.id;
        }
    }
}

}  // namespace
