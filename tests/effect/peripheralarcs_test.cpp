// The ribbon rings, arcs, orbits, fireworks, stars and shards that no effect
// id names, each put under an id of the test's own (or the id that chooses
// its look) on the real manager and run through its tick and draw passes.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/arcorbiteffects.h"
#include "effect/ribbonringeffects.h"
#include "effect/sparkstareffects.h"
#include "peripheral_fixture.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

// Checks the effects against numbers worked out by hand after an exact count of updates. Each test
// makes a class through Make, steps it with Tick or Ticks, and reads the effect's own particle
// fields. Most tests then run a draw pass, look at the queued primitives and call EndFrame, which
// empties the queue for the next look. Tests that seed ClientSrand do so before Make, so that the
// values drawn at creation repeat. A final single Tick often pins the end of the life, and the
// effect's pointer must not be read after it.
constexpr int32_t kArcTestId = 59003;

using PeripheralArcTest = PeripheralBench;

// Measures over x and z only, so a corner lifted by a column's height still gives the ring's
// radius.
float GroundLength(const TLVertex& v, const C3dVector& from) { return std::hypot(v.x - from.x, v.z - from.z); }

TEST_F(PeripheralArcTest, MagicZoneTurnsItsRingsAndKeepsItsCircles) {
    CMapMagicZoneEffect* effect = Make<CMapMagicZoneEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    // 70 is 2 circles, 2 sparkles and 3 ribbon rings of 22 particles; one particle of each ring
    // draws no piece, which is why only 67 primitives are queued below.
    EXPECT_EQ(effect->m_circles.size() + effect->m_sparkles.size() + effect->m_ribbons.size(), 70u);
    Ticks(3);
    const CParticle& ring2 = *effect->m_ribbons[2 * 22];
    EXPECT_EQ(ring2.m_angle, 180.0f + 15.0f) << "5 degrees a frame";
    const CParticle& circle = *effect->m_circles[0];
    // The length over the ground stays 27 however far the circle has turned, so the check needs no
    // angle.
    EXPECT_NEAR(std::hypot(circle.m_corners[0].x, circle.m_corners[0].z), 27.0f, 1e-4f);
    DrawPass();
    // Two circles, two sparkles and 3 x 21 ribbon pieces.
    EXPECT_EQ(Queued().size(), 67u);
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
    // With the first three that makes 603 updates, and the effect is still held: it has no end
    // within them.
    Ticks(600);
    EXPECT_EQ(g_effectMgr->EffectCount(), 1u);
}

// Counts updates exactly: 11 to the peak, fadeFrames from there to dark, and one more until the
// manager lets the effect go.
TEST_F(PeripheralArcTest, VolcanoRingsRiseByTheirIdAndEndWhenDark) {
    struct Case {
        int32_t id;
        int32_t peak;
        int32_t fadeFrames;
    };
    // The fade counts fit a steady fall of 8 and of 2 a frame: 221 - 27 x 8 leaves 5, so frame 28
    // reaches 0, and 111 - 55 x 2 leaves 1, so frame 56 does.
    for (const Case& c : {Case{223, 221, 28}, Case{263, 111, 56}}) {
        CVolcanoEffect* effect = Make<CVolcanoEffect>(c.id);
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->m_particles.size(), 88u);
        Ticks(11);
        EXPECT_EQ(effect->m_particles[0]->m_alpha, c.peak) << c.id;
        // Stops one update short of dark, so the pair of checks around the next Tick fixes the
        // very frame at which the alpha reaches 0.
        Ticks(c.fadeFrames - 1);
        EXPECT_GT(effect->m_particles[0]->m_alpha, 0) << c.id;
        Tick();
        EXPECT_EQ(effect->m_particles[0]->m_alpha, 0) << c.id;
        // This update removes the effect, so its particles have to be read before it.
        Tick();
        EXPECT_EQ(g_effectMgr->EffectCount(), 0u) << c.id;
        EndFrame();
    }
    CVolcanoEffect* slow = Make<CVolcanoEffect>(261);
    ASSERT_NE(slow, nullptr);
    Ticks(49);
    // The value steps from 31 to 30 on update 50 and then holds, as the check five updates later
    // shows.
    EXPECT_EQ(slow->m_particles[0]->m_work[1].i, 31);
    Tick();
    EXPECT_EQ(slow->m_particles[0]->m_work[1].i, 30);
    Ticks(5);
    EXPECT_EQ(slow->m_particles[0]->m_work[1].i, 30);
    // 49 + 1 + 5 updates have run, each adding 0.1 to a size of 1, which gives 6.5.
    EXPECT_NEAR(slow->m_particles[0]->m_size, 1.0f + 0.1f * 55.0f, 1e-3f);
    g_effectMgr->Clear();
    // The class is still created for an id it does not know, only with an empty particle list, so
    // the result can be dereferenced here.
    EXPECT_EQ(Make<CVolcanoEffect>(kArcTestId)->m_particles.size(), 0u) << "an id without a look";
}

// The 176 particles are two layers of 4 rings with 22 entries each, so adding 4 * 22 to an index
// finds the same place in the outer layer.
TEST_F(PeripheralArcTest, RedLineColumnsRiseAndTheOuterLayerIsWider) {
    ClientSrand(800u);
    CRedLineEffect* effect = Make<CRedLineEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 176u);
    Tick();
    const CParticle& inner = *effect->m_particles[3];
    const CParticle& outer = *effect->m_particles[4 * 22 + 3];
    EXPECT_NEAR(GroundLength(inner.m_corners[3], inner.m_offset), inner.m_size, 1e-4f);
    EXPECT_NEAR(GroundLength(outer.m_corners[3], outer.m_offset), outer.m_size * 1.5f, 1e-4f);
    // A column's height by its age: none at 99, the full 120 at 115.
    CParticle& p = *effect->m_particles[1];
    p.m_age = 99;
    Tick();
    EXPECT_NEAR(p.m_corners[1].y, 0.0f, 1e-4f);
    p.m_age = 115;
    Tick();
    // Up is toward smaller y, so a column standing 120 high has its top corner 120 below its foot
    // in value.
    EXPECT_NEAR(p.m_corners[1].y - p.m_corners[3].y, -120.0f, 1e-3f);
    DrawPass();
    size_t dark = 0, light = 0;
    // The blend tells the two halves apart. Each ring of 22 queues 21 quads, so 4 rings give 84 on
    // either side.
    for (const RenderPrim* prim : Queued()) (prim->destBlend == 6 ? dark : light)++;
    EXPECT_EQ(dark, 84u);
    EXPECT_EQ(light, 84u);
    EndFrame();
    // Three single updates ran above, so this brings the total to kLife and the Tick after it is
    // the one that must leave no effect.
    Ticks(CRedLineEffect::kLife - 3);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

TEST_F(PeripheralArcTest, RainbowStandsAgainstTheCameraInItsSevenColours) {
    // Set before Make because the direction is taken from the view at creation: m_work[1] already
    // holds 270 before the first update.
    mode_.m_view->m_rotation = 90.0f;
    CRainbowEffect* effect = Make<CRainbowEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 147u);
    EXPECT_EQ(effect->m_particles[0]->m_work[1].i, 270);
    Tick();
    EXPECT_EQ(effect->m_particles[0]->PackedColor() & 0xFFFFFFu, 0xFF0000u);
    // Each band has 21 pieces, so index 6 * 21 is the first piece of the seventh band. The mask
    // drops the alpha byte.
    EXPECT_EQ(effect->m_particles[6 * 21]->PackedColor() & 0xFFFFFFu, 0xFF00FFu);
    // Band k between (1 - 0.05 (k + 1)) and (1 - 0.05 k) of 50, at segment 0
    // (angle 1): its edge lies in the plane of direction 270.
    for (int32_t k = 0; k < 7; ++k) {
        const CParticle& p = *effect->m_particles[static_cast<size_t>(21 * k + 1)];
        const float q = CosDeg(10), radius = 50.0f * q;
        // For band 0 the radius is 50 x cos 10 = 49.24, with the inner edge at 0.95 of it, 46.78.
        // The inner edge of band k is the outer edge of band k + 1, so the bands meet without a
        // gap.
        EXPECT_NEAR(std::fabs(p.m_corners[1].z), radius * (1.0f - 0.05f * static_cast<float>(k)), 1e-3f) << k;
        EXPECT_NEAR(std::fabs(p.m_corners[0].z), radius * (1.0f - 0.05f * static_cast<float>(k + 1)), 1e-3f) << k;
        EXPECT_NEAR(p.m_corners[1].x, 0.0f, 1e-3f) << k;
    }
    // Update 300 still shows an alpha of 62: the effect is cut off by its life, not by fading out.
    Ticks(299);
    EXPECT_EQ(effect->m_particles[0]->m_alpha, 62);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

TEST_F(PeripheralArcTest, SphereWindsOrbitInTheirColours) {
    // Has to exist before the effects are made, since the one sound expected below is played at
    // creation.
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    for (const auto& [id, colour] : {std::pair{346, 0x6464FFu}, std::pair{394, 0xFF6464u}}) {
        CSphereWindEffect* effect = Make<CSphereWindEffect>(id);
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->m_particles.size(), 420u);
        Ticks(100);
        // The top byte 0x64 is an alpha of 100, unchanged after 100 updates; the lower three bytes
        // are the colour chosen by the id.
        EXPECT_EQ(effect->m_particles[7]->PackedColor(), 0x64000000u | colour) << "never fades";
        g_effectMgr->Clear();
    }
    EXPECT_TRUE(sound.played.empty());

    ClientSrand(408u);
    CSphereWind2Effect* effect = Make<CSphereWind2Effect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(sound.played, (std::vector<std::string>{"effect\\EF_Blessing.wav"}));
    CParticle& arm = *effect->m_particles[3];
    // A waiting arm has a negative age. One that starts at -7 needs 8 updates before the growth
    // measured below begins from size 5 and alpha 0.
    const int32_t delay = -arm.m_age;
    Ticks(delay + 1);
    EXPECT_EQ(arm.m_alpha, 0);
    EXPECT_EQ(arm.m_size, 5.0f);
    Ticks(10);
    // Ten updates of one per cent each take 5 to about 5.52.
    EXPECT_NEAR(arm.m_size, 5.0f * std::pow(1.01f, 10.0f), 1e-4f);
    EXPECT_EQ(arm.m_alpha, 20);
    DrawPass();
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
    // The arm's delay cancels out: delay + 1, 10 and 200 - delay - 11 make 200 updates, and the
    // next one ends the effect.
    Ticks(200 - delay - 11);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

TEST_F(PeripheralArcTest, RotateBgStacksItsFunnelAndSpiralsItsClouds) {
    CRotateBgEffect* effect = Make<CRotateBgEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_storm.size(), 20u);
    ASSERT_EQ(effect->m_clouds.size(), 84u);
    Tick();
    // The step between layers shrinks by 0.4 each time: 4.0, 3.6, 3.2 and so on down to 0.8.
    const std::vector<float> sizes{40.0f, 36.0f, 32.4f, 29.2f, 26.4f, 24.0f, 22.0f, 20.4f, 19.2f, 18.4f};
    for (size_t i = 0; i < 10; ++i) {
        const CParticle& layer = *effect->m_storm[i];
        EXPECT_EQ(layer.m_alpha, 1);
        const C3dMatrix& m = layer.m_matrix;
        // The length of the matrix's first row is the scale along x whatever the turn. It is half
        // the layer's size, so 40 gives 20.
        EXPECT_NEAR(std::sqrt(m.m00 * m.m00 + m.m01 * m.m01 + m.m02 * m.m02), sizes[i] * 0.5f, 1e-3f) << i;
        EXPECT_NEAR(m.ty, -30.0f + 5.0f * static_cast<float>(i), 1e-4f) << i;
    }
    // Cloud i stands at 5 x (i + 1) after one update and cloud 0 at 10 after two, so neighbours
    // stay 5 degrees apart as they turn.
    for (size_t i = 0; i < 21; ++i) EXPECT_EQ(effect->m_clouds[i]->m_angle, 5.0f * static_cast<float>(i + 1)) << i;
    Tick();
    EXPECT_EQ(effect->m_clouds[0]->m_angle, 10.0f);
    DrawPass();
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
    Ticks(58);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

TEST_F(PeripheralArcTest, PokJukSparksFlickerBurstAndStartAgain) {
    ClientSrand(297u);
    CPokJukEffect* effect = Make<CPokJukEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 640u);
    CParticle& spark = *effect->m_particles[0];
    const size_t b = CPokJukEffect::SparkOf(spark);
    // A start written by hand ties the ages checked below to a known flicker.
    effect->m_flickerStart[b] = 40;
    spark.m_age = 150;
    std::vector<int32_t> pictures;
    for (int32_t age = 150; age < 222; ++age) {
        Tick();
        pictures.push_back(effect->m_sparkTexture[b]);
        if (age == 155) {
            EXPECT_EQ(effect->m_sparkState[b], CPokJukEffect::BURSTING);
            EXPECT_EQ(spark.m_alpha, 250);
        }
    }
    // Turns an age into its place in the list, which begins at age 150: age 215 is entry 65.
    const auto at = [&](int32_t age) { return pictures[static_cast<size_t>(age - 150)]; };
    EXPECT_EQ(at(215), 1);
    EXPECT_EQ(at(217), 2);
    EXPECT_EQ(at(219), 1);
    EXPECT_EQ(at(216), 0);
    EXPECT_EQ(at(199), 0);

    // Drawn at age 221, plain: the head at full alpha and the trail at half;
    // flickering at 215 (pok3): a half and a quarter.
    for (const auto& [age, picture, alphas] :
         {std::tuple{215, "effect\\pok3.tga", std::pair{2, 4}}, std::tuple{221, "effect\\pok1.tga", std::pair{1, 2}}}) {
        spark.m_age = age;
        Tick();
        const int32_t alpha = spark.m_alpha;
        DrawPass();
        std::vector<uint32_t> seen;
        // Other sparks may share the picture and even the colour, so the test looks for the
        // expected alphas among the matches and does not count them. The division is whole: an
        // alpha of 101 gives 50 and 25.
        for (const RenderPrim* prim : Queued())
            if (prim->texture == Texture(picture) && (prim->vertices[0].diffuse & 0xFFFFFFu) == (spark.PackedColor() & 0xFFFFFFu))
                seen.push_back(prim->vertices[0].diffuse >> 24);
        EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(alpha / alphas.first)), seen.end()) << age;
        EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(alpha / alphas.second)), seen.end()) << age;
        EXPECT_EQ(spark.m_alpha, alpha) << "put back";
        EndFrame();
    }
    // Past its last age the spark is not given back but starts over at age 1, with its trail and
    // state reset.
    spark.m_age = 2001;
    Tick();
    EXPECT_EQ(spark.m_age, 1);
    EXPECT_EQ(effect->m_trails[b][0].x, -15.0f);
    EXPECT_EQ(effect->m_sparkState[b], CPokJukEffect::RISING);
}

TEST_F(PeripheralArcTest, StarsFadeAndAppearElsewhere) {
    ClientSrand(945u);
    CStarEffect* effect = Make<CStarEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 260u);
    CParticle& star = *effect->m_particles[0];
    // Fixes how long this star shines, so that an age of 301 further down is just past it and
    // starts the fade.
    star.m_work[7].f = 300.0f;
    Ticks(80);
    EXPECT_EQ(star.m_alpha, 240);
    star.m_work[8].f = 6.0f;
    star.m_age = 84;
    Tick();
    EXPECT_EQ(star.m_work[8].f, 1.0f) << "picture 6 is followed by picture 1";
    EXPECT_EQ(star.m_texture, Texture("effect\\star01.bmp"));
    star.m_age = 301;
    const C3dVector place = star.m_offset;
    // From 240 the alpha falls by 1 an update: 1 is left after 239, and update 240 both reaches 0
    // and moves the star.
    Ticks(239);
    EXPECT_EQ(star.m_alpha, 1);
    Tick();
    EXPECT_EQ(star.m_alpha, 0);
    EXPECT_EQ(star.m_age, 1) << "reset";
    // The sum is 0 only if neither x nor z changed, so a move along either axis is enough.
    EXPECT_NE(std::fabs(star.m_offset.x - place.x) + std::fabs(star.m_offset.z - place.z), 0.0f);
    DrawPass();
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
}

TEST_F(PeripheralArcTest, StormGustThrowsTwoShardsUnlessEffectsAreMinimal) {
    // The setting counts when the effect is made, so it is written before each Make; the effect
    // without shards must still get through a whole frame.
    InstanceCClientData()->m_minimalEffects = 1;
    CStormGustEffect* effect = Make<CStormGustEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->m_particles.empty());
    Frame();
    g_effectMgr->Clear();
    InstanceCClientData()->m_minimalEffects = 0;
    effect = Make<CStormGustEffect>(kArcTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 2u);
    const CParticle& shard = *effect->m_particles[0];
    const C3dVector start = shard.m_offset;
    Ticks(10);
    const C3dVector moved = shard.m_offset - start;
    // Compares the distance and not the direction, which may differ from shard to shard: 4.5 in
    // ten updates.
    EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z), 4.5f, 1e-4f);
    EXPECT_EQ(shard.m_alpha, 250);
    DrawPass();
    EXPECT_EQ(Queued().size(), 2u);
    EndFrame();
}

}  // namespace
}  // namespace effecttest
