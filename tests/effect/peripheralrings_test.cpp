// The sparkles, casting rings and lightning that no effect id names, each
// put under an id of the test's own on the real manager and run through its
// tick and draw passes.
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/castingringeffects.h"
#include "effect/lightningeffect.h"
#include "effect/peripheralfx.h"
#include "effect/sparkleeffects.h"
#include "effect/spriteparticle.h"
#include "peripheral_fixture.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

// Ties each look to the update that produces it: alphas and sizes against hand-worked steps,
// heights against SinTable, and the number of queued quads against the segments that carry one.
// Particles are read from the effects' own lists, so a test must stop reading them once the effect
// has given them back. Where a sound is expected, a RecordingSound is set up before the effect is
// made. Most tests run the life out to its last update and one beyond; those that check the pools
// do so after that.
constexpr int32_t kRingTestId = 59002;
// "이팩트\" (the effects folder of the sprites).
constexpr const char* kSparkFolder = "\xc0\xcc\xc6\xd1\xc6\xae\\";

// Adds the two spark sprites to the bench before a test makes its effect, so that the effects
// drawing them find files to load.
class PeripheralRingTest : public PeripheralBench {
protected:
    void SetUp() override {
        PeripheralBench::SetUp();
        // A fatal assertion leaves only the function it is in, so a failed base SetUp would
        // otherwise carry on here with a bench that is not ready.
        if (HasFatalFailure()) return;
        WriteBall(4, std::string(kSparkFolder) + "particle2");
        WriteBall(4, std::string(kSparkFolder) + "particle7");
    }
};

TEST_F(PeripheralRingTest, HealSparksFadeAfterTwentyFramesAndFollowTheRingAtTheEnd) {
    ClientSrand(160u);
    CHealSp* effect = Make<CHealSp>(kRingTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_ringParticles.size(), 30u);
    Tick();
    // The sparks are not made with the effect but by its updates, the first of them by the first
    // update. It is followed by pointer from here on.
    ASSERT_EQ(effect->m_sparks.size(), 1u);
    CSpriteParticle* first = effect->m_sparks.front();
    std::vector<int32_t> alphas{first->m_alpha};
    size_t most = 0;
    for (int32_t frame = 1; frame < 30; ++frame) {
        Tick();
        alphas.push_back(first->m_alpha);
        // The peak of 15 fits one new spark every second update, each living for 30.
        most = std::max(most, effect->m_sparks.size());
    }
    for (size_t age = 0; age < 20; ++age) EXPECT_EQ(alphas[age], 254) << age;
    // Twenty entries hold 254, then each update takes 26: 254 - 9 x 26 = 20, and the last step
    // stops at 0 instead of going below.
    EXPECT_EQ(std::vector<int32_t>(alphas.begin() + 20, alphas.end()),
              (std::vector<int32_t>{228, 202, 176, 150, 124, 98, 72, 46, 20, 0}));
    EXPECT_EQ(effect->m_sparks.front(), first);
    Tick();
    // By now the spark has been given back, so its pointer is only compared and not followed.
    EXPECT_NE(effect->m_sparks.front(), first) << "given back after 30 updates";
    EXPECT_EQ(most, 15u);
    // The rings' levels after 30 updates: the integer parts of 16, 32, 64.
    EXPECT_EQ(effect->m_ringParticles[0]->m_alpha, 16);
    EXPECT_EQ(effect->m_ringParticles[10]->m_alpha, 32);
    EXPECT_EQ(effect->m_ringParticles[20]->m_alpha, 64);

    DrawPass();
    EXPECT_GE(Queued().size(), 30u + effect->m_sparks.size());
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
    Ticks(80 - 31);
    // 80 updates came before, so this one runs frame 80. 64 - 3.2 is 60.8, kept as 60, and the
    // sparks take that level instead of their own. Twenty such falls make 64, so 19 more reach 0.
    Tick();  // frame 80: the 64-peak ring falls by 3.2
    EXPECT_EQ(effect->m_lastRingAlpha, 60);
    for (const CSpriteParticle* spark : effect->m_sparks) EXPECT_EQ(spark->m_alpha, 60);
    Ticks(19);
    EXPECT_EQ(effect->m_lastRingAlpha, 0);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
    EndFrame();
    EXPECT_EQ(InUse(), 0u);
}

// Runs the sparks for 50 updates in all, with one bounce forced in the middle by moving the
// effect.
TEST_F(PeripheralRingTest, StealSparksSlowShrinkAndBounceBackWithTwoThirdsOfTheirSpeed) {
    ClientSrand(18u);
    CSteal* effect = Make<CSteal>(kRingTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_sparks.size(), 10u);
    // Copied before the first update, in the list's order, because the final speeds are compared
    // with half of these.
    std::vector<float> startSpeed, startSize;
    for (const CSpriteParticle* spark : effect->m_sparks) {
        startSpeed.push_back(spark->m_speed);
        startSize.push_back(spark->m_size);
    }
    Ticks(25);
    // Below the ground (greater y), a falling spark turns back.
    CSpriteParticle& spark = *effect->m_sparks.front();
    effect->m_pos.y += 100.0f;
    // A known downward speed makes the bounce exact: with a pull of 0.1 the result is 1.0 / -1.5,
    // two thirds of it and upward.
    spark.m_work[6].f = 0.9f;
    const float pull = spark.m_work[7].f;
    Tick();
    EXPECT_FLOAT_EQ(spark.m_work[6].f, (0.9f + pull) / -1.5f);
    // Puts the effect back, so that the remaining updates are not run with the shifted ground
    // test.
    effect->m_pos.y -= 100.0f;
    Ticks(24);
    size_t n = 0;
    for (const CSpriteParticle* s : effect->m_sparks) {
        EXPECT_NEAR(s->m_speed, startSpeed[n] * 0.5f, 1e-4f) << n;
        EXPECT_NEAR(s->m_size, 0.0f, 1e-4f) << n;
        EXPECT_GE(s->m_speed, 0.0f);
        ++n;
    }
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

TEST_F(PeripheralRingTest, MappillarWallsRiseOneAfterAnotherAndNeverEnd) {
    CMappillarEffect* effect = Make<CMappillarEffect>(kRingTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 88u);
    const CParticle& wall = *effect->m_particles[5];
    Ticks(200);
    EXPECT_EQ(wall.m_work[3].f, 0.0f) << "no height until its age 200";
    Ticks(46);  // the update at age 245
    // The rise begins at age 200, so age 245 is 45 degrees into the sine: 0.7071 x 120 = 84.85.
    // The matrix takes that over 100 and times 1.1, about 0.933.
    EXPECT_NEAR(wall.m_work[3].f, SinTable[45] * 120.0f, 1e-3f);
    EXPECT_NEAR(wall.m_matrix.m11, SinTable[45] * 120.0f / 100.0f * 1.1f, 1e-4f);
    DrawPass();
    // Four walls of 22 segments lose two each: 88 - 8 = 80.
    EXPECT_EQ(Queued().size(), 80u) << "segments 0 and 21 carry no quad";
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
    // Far past the age of 800 at which the wall has sunk, the manager still holds the effect:
    // sinking does not end it.
    Ticks(1000);
    EXPECT_EQ(g_effectMgr->EffectCount(), 1u);
    EXPECT_EQ(wall.m_speed, 0.0f) << "sunk from age 800";
}

TEST_F(PeripheralRingTest, FlowerPetalsOpenWithTheirSound) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CFlowerCastingEffect* effect = Make<CFlowerCastingEffect>(kRingTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 168u);
    // "T_안락한마법.wav"
    EXPECT_EQ(sound.played, (std::vector<std::string>{"effect\\T_\xbe\xc8\xb6\xf4\xc7\xd1\xb8\xb6\xb9\xfd.wav"}));
    Ticks(46);  // segment 10 of ring 0, layer 0, at age 45
    const CParticle& middle = *effect->m_particles[10];
    // SinTable[180] is the sine of 180 degrees, practically 0, so the height is 27 x 0.7071 =
    // 19.09. Segment 10 reaches nearly all of it, while segment 20, at the petal's edge, stays on
    // the ground.
    const float h = (SinTable[180] * 2.5f + 27.0f) * SinTable[45];
    EXPECT_NEAR(middle.m_corners[1].y, -h * SinTable[85], 1e-3f);
    EXPECT_NEAR(effect->m_particles[20]->m_corners[1].y, 0.0f, 1e-4f);
    EXPECT_EQ(middle.m_alpha, 95);
    DrawPass();
    // Each of the 8 rings has 21 particles and queues 20 quads.
    EXPECT_EQ(Queued().size(), 160u);
    EndFrame();
    Ticks(CFlowerCastingEffect::kLife - 46);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

// One class takes its colours, life, start levels and sound from the id it is made under, so each
// part makes it anew after Clear.
TEST_F(PeripheralRingTest, SaintCastingLooksByIdPulseAndFade) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    // Id 12: ring 0 from 0 up by 10 to 90, then down by 3 to 0 at frame 40.
    CSaintCastingEffect* effect = Make<CSaintCastingEffect>(12);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 168u);
    EXPECT_EQ(effect->m_life, 56);
    EXPECT_EQ(sound.played.size(), 1u);
    std::vector<int32_t> ring0, ring3;
    // 56 updates, equal to the life, so the effect still exists when its particles are read after
    // the loop.
    for (int32_t frame = 0; frame <= 55; ++frame) {
        Tick();
        ring0.push_back(effect->m_particles[1]->m_alpha);
        ring3.push_back(effect->m_particles[3 * 21 + 1]->m_alpha);
    }
    EXPECT_EQ(ring0[1], 0);
    EXPECT_EQ(ring0[2], 10);
    EXPECT_EQ(ring0[10], 90);
    // From 90 at entry 10 the level falls by 3: one step gives 87, and 30 steps give 0 at entry
    // 40.
    EXPECT_EQ(ring0[11], 87);
    EXPECT_EQ(ring0[40], 0);
    EXPECT_EQ(ring0[55], 0) << "no second pulse";
    // The size grows on 54 of the 56 updates, to 3.37 + 3.78 = 7.15.
    EXPECT_NEAR(effect->m_particles[1]->m_size, 3.37f + 0.07f * 54.0f, 1e-3f);
    EXPECT_EQ(ring3[25], 90) << "15 frames later";
    g_effectMgr->Clear();

    // Id 342: the rings start bright, the layers apart.
    effect = Make<CSaintCastingEffect>(342);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_life, 1000);
    // Within a layer each ring starts 45 below the one before it; the second layer repeats this 20
    // lower.
    const std::vector<int32_t> starts{180, 135, 90, 45, 160, 115, 70, 25};
    for (size_t ring = 0; ring < 8; ++ring) EXPECT_EQ(effect->m_particles[ring * 21]->m_alpha, starts[ring]) << ring;
    g_effectMgr->Clear();

    // Id 826: silent, dark rings blended over what lies behind.
    sound.played.clear();
    effect = Make<CSaintCastingEffect>(826);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(effect->m_life, 60);
    Ticks(5);
    DrawPass();
    const std::vector<const RenderPrim*> queued = Queued();
    ASSERT_FALSE(queued.empty());
    for (const RenderPrim* prim : queued) EXPECT_EQ(prim->destBlend, 6u);
    EXPECT_EQ(effect->m_particles[1]->PackedColor() & 0xFFFFFFu, 0x323232u);
    EndFrame();
    g_effectMgr->Clear();

    // An id without a look: nothing, over after 60 updates.
    effect = Make<CSaintCastingEffect>(kRingTestId);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->m_particles.empty());
    // The 60 updates of its life and the one that removes it.
    Ticks(61);
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

TEST_F(PeripheralRingTest, ElectricArcsGrowFromUpdateTwentyAndCrackleOnce) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    ClientSrand(162u);
    CElectricEffect* effect = Make<CElectricEffect>(kRingTestId);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_life, 300);
    Ticks(20);
    EXPECT_TRUE(effect->m_particles.empty());
    for (size_t tick = 20; tick < 24; ++tick) {
        Tick();
        // Updates 21 to 24 add 640 particles each, so the list goes from 640 to 2560.
        EXPECT_EQ(effect->m_particles.size(), 640u * (tick - 19));
    }
    Tick();
    EXPECT_TRUE(sound.played.empty());
    // The sound belongs to update 26: the list of played names was still empty after update 25.
    Tick();
    // "T_전기.wav"
    EXPECT_EQ(sound.played, (std::vector<std::string>{"effect\\T_\xc0\xfc\xb1\xe2.wav"}));
    Ticks(4);
    // Faces 1 to 3 of segments 1 to 18: 1,728 quads, paler toward the tips.
    DrawPass();
    // The 2560 particles are 32 strips of 80, and 3 x 18 of each strip carry a quad: 32 x 54 =
    // 1728.
    EXPECT_EQ(Queued().size(), 1728u);
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
    for (const CParticle* p : effect->m_particles) {
        EXPECT_GE(p->m_alpha, 0);
        if (p->m_kind > 0 && p->m_index == 18) {
            EXPECT_EQ(p->m_r, 108);
        }
    }
    // The side of the last segment course, 90 degrees off its ground heading.
    const int32_t heading = peripheralfx::GroundHeading(effect->m_arcStart.x - effect->m_arcEnd.x,
                                                        effect->m_arcStart.z - effect->m_arcEnd.z, 180);
    // The heading is worked out again from the arc's two ends, and the remainder keeps the side
    // below 360, so a heading of 300 gives 30.
    EXPECT_EQ(effect->m_sideAngle, (heading + 90) % 360);
    // Two points on one spot have no heading: the side is 270.
    EXPECT_EQ((peripheralfx::GroundHeading(0.0f, 0.0f, 180) + 90) % 360, 270);
    EXPECT_EQ(peripheralfx::GroundHeading(1.0f, 0.0f, 180), 0);
    // The true direction is about 296.6 degrees; the result is its whole part.
    EXPECT_EQ(peripheralfx::GroundHeading(1.0f, -2.0f, 180), 296);
    // 180 is also the answer when nothing is found, so a heading of 180 and no heading cannot be
    // told apart by the result.
    EXPECT_EQ(peripheralfx::GroundHeading(-1.0f, 0.0f, 179), 180) << "a search that stops short finds none";
    // 30 updates have run, so this completes the 300 of m_life and the next one clears the effect
    // and its pool particles.
    Ticks(300 - 30);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
    EndFrame();
    EXPECT_EQ(InUse(), 0u);
}

// At 300 units from the player the effect's own count stays at 0 over 40 updates, so the time
// spent waiting does not use up its life.
TEST_F(PeripheralRingTest, ElectricArcsWaitWhileThePlayerIsFar) {
    CElectricEffect* effect = Make<CElectricEffect>(kRingTestId, PlayerPos() + C3dVector{300.0f, 0.0f, 0.0f});
    ASSERT_NE(effect, nullptr);
    Ticks(40);
    EXPECT_EQ(effect->m_tick, 0);
    EXPECT_TRUE(effect->m_particles.empty());
}

}  // namespace
}  // namespace effecttest
