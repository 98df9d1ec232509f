// The bouncing hit lines, the pocket picture and the bursts (flash, ring
// with sphere, glass panes), each put under an id of the test's own on the
// real manager and run through its tick and draw passes.
#include <cmath>
#include <set>
#include <vector>

#include "3dlib/trig.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/bursteffects.h"
#include "effect/ez2streffect.h"
#include "effect/hitlineeffects.h"
#include "peripheral_fixture.h"

namespace effecttest {
namespace {

// Follows each effect update by update and compares alphas, sizes and angles with series worked
// out by hand. The tests read the effects' particle lists directly and keep values in vectors,
// where entry n is the state after update n + 1. Draw passes are put in the middle of a life,
// while the particles are lit, and closed with EndFrame so that the next count starts from
// nothing. Two tests also compare the pools' use at the end, to show that every particle went
// back.
constexpr int32_t kTestId = 59001;

using PeripheralBurstTest = PeripheralBench;

// Rebuilds each streak's phase and bounce count with a loop of its own and compares them with the
// particle and with the effect's separate list of counts, which runs parallel to the particles.
TEST_F(PeripheralBurstTest, HitLineStreaksBounceWithTheirOwnCountsAndDrawThreeFacesAPiece) {
    ClientSrand(129u);
    CHitLineEffect* effect = Make<CHitLineEffect>(kTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 320u);
    ASSERT_EQ(effect->m_bounceCounts.size(), 320u);
    constexpr int32_t kTicks = 60;
    Ticks(kTicks);
    for (size_t n = 0; n < effect->m_particles.size(); ++n) {
        const CParticle& p = *effect->m_particles[n];
        // The bounces of the trail never spill over the particle's values.
        EXPECT_EQ(p.m_speed, 14.0f);
        EXPECT_EQ(p.m_size, 0.1f);
        EXPECT_EQ(p.m_variant, 0);
        // The head's phase and bounces as the steps of 8 degrees give them:
        // a phase of exactly 180 stays, 188 becomes 8 with one more bounce.
        const int32_t startAge = kTicks - p.m_age;
        // This is the age less one, and 0 for a streak still waiting. At age 25 there are 24
        // steps: step 23 reaches 184 and becomes 4 with one bounce, step 24 gives 12.
        const int32_t active = std::max(0, kTicks - startAge - 1);
        int32_t phase = 0, bounces = 0;
        for (int32_t k = 0; k < active; ++k) {
            phase += 8;
            if (phase > 180) {
                ++bounces;
                phase -= 180;
            }
        }
        EXPECT_EQ(p.m_work[3].f, static_cast<float>(phase)) << n;
        EXPECT_EQ(effect->m_bounceCounts[n][0], bounces) << n;
        // The trail moves back after the head is stored: entry 1 repeats
        // the head, entry 2 is the head of one frame before.
        EXPECT_EQ(p.m_work[4].f, p.m_work[3].f) << n;
        if (active > 1) {
            // Undoes one step, across a bounce if need be: a phase of 4 came from 176, and 8 came
            // from 180, since 180 itself does not wrap. In the very first step 8 came from 0,
            // which is why a single active step is left out.
            const float previous = phase - 8 > 0 ? static_cast<float>(phase - 8) : static_cast<float>(phase + 172);
            EXPECT_EQ(p.m_work[5].f, previous) << n;
        }
    }
    // The path: the first bounce rises 21 units at its top, the next 0.7 as far.
    CParticle& head = *effect->m_particles[0];
    // Up is negative y. At 90 degrees the path is at its top, 21 units up, and after one bounce
    // 14.7.
    EXPECT_NEAR(CHitLineEffect::PathPoint(head, 90.0f, 0).y, -21.0f, 1e-4f);
    EXPECT_NEAR(CHitLineEffect::PathPoint(head, 90.0f, 1).y, -21.0f * 0.7f, 1e-4f);
    // At phase 0 of the second bounce the point is on the ground, so this is the length of one
    // whole hop.
    const C3dVector oneBounce = CHitLineEffect::PathPoint(head, 0.0f, 1);
    EXPECT_NEAR(std::hypot(oneBounce.x, oneBounce.z), 28.0f, 1e-4f);

    // Drawn: three faces of a triangular tube for every lit piece, each its
    // own record, dimmer and bluer toward the tail.
    g_renderer->ResetLists();
    DrawPass();
    size_t lit = 0;
    for (const CParticle* p : effect->m_particles) {
        // A piece is dark while it waits, or once its place in the trail has used up the light:
        // with 30 in m_work[0], piece 6 gets 30 - 30 = 0 and queues nothing.
        if (p->m_age <= 0 || p->m_work[0].i - 5 * p->m_index <= 0) continue;
        ++lit;
        EXPECT_EQ(p->m_b, 7 * p->m_index + 10);
        EXPECT_EQ(p->m_alpha, p->m_work[0].i - 5 * p->m_index);
    }
    EXPECT_GT(lit, 100u);
    const std::vector<const RenderPrim*> queued = Queued();
    EXPECT_EQ(queued.size(), 3 * lit);
    // A set drops repeated pointers, so equal sizes mean that no record was queued twice.
    EXPECT_EQ(std::set<const RenderPrim*>(queued.begin(), queued.end()).size(), queued.size());
    EndFrame();
    // Brings the total to exactly kLife updates, at which the effect must still be held; the next
    // one removes it.
    Ticks(CHitLineEffect::kLife - kTicks);
    EXPECT_EQ(g_effectMgr->EffectCount(), 1u);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u) << "200 frames";
    EndFrame();
    EXPECT_EQ(InUse(), 0u);
}

TEST_F(PeripheralBurstTest, RichManKimIsTheKissWithAPocketRisingFaster) {
    ClientSrand(279u);
    CRichManKim* effect = Make<CRichManKim>(kTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 1u);
    const CParticle& p = *effect->m_particles[0];
    EXPECT_EQ(p.m_texture, Texture("effect\\pocket.bmp"));
    EXPECT_EQ(p.m_alpha, 200);
    // 0xC8 is 200, so the alpha and all three colours are at the same level.
    EXPECT_EQ(p.PackedColor(), 0xC8C8C8C8u);
    // Kept before the update, because the next value is worked out from it. Negative is upward.
    const float rise = p.m_work[3].f;
    EXPECT_GE(rise, -9.0f);
    EXPECT_LE(rise, -5.0f);
    Tick();
    const double c = CosDeg(effect->m_swayAngle);
    // Uses the sway angle as the update left it. With a cosine of 1, a rise of -7 becomes -7.08,
    // while a negative cosine slows it. The sum is made in double and narrowed last.
    EXPECT_FLOAT_EQ(p.m_work[3].f, static_cast<float>(rise - c * 0.08));
    EXPECT_FLOAT_EQ(p.m_work[4].f, static_cast<float>(c * 0.003));
    // Scale (breadth + 2, 5, 1), then turned over about X.
    EXPECT_FLOAT_EQ(p.m_matrix.m00, p.m_work[4].f + 2.0f);
    // Turning over about X changes the sign of this element, so only its size is compared.
    EXPECT_NEAR(std::fabs(p.m_matrix.m11), 5.0f, 1e-4f);
}

TEST_F(PeripheralBurstTest, BashFlashFadesItsDiscAndSpikesOnTheScreen) {
    for (const int32_t minimal : {1, 0}) {
        InstanceCClientData()->m_minimalEffects = minimal;
        CBash* effect = Make<CBash>(kTestId);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->m_ringParticles.size(), 10u);
        // The minimal setting halves the spikes and leaves the disc's ten wedges as they are.
        EXPECT_EQ(effect->m_spikeParticles.size(), minimal ? 10u : 20u);
        g_effectMgr->Clear();
    }
    InstanceCClientData()->m_minimalEffects = 0;
    ClientSrand(159u);
    CBash* effect = Make<CBash>(kTestId);
    ASSERT_NE(effect, nullptr);
    std::vector<int32_t> disc, spike;
    for (int32_t frame = 0; frame < CBash::kLife; ++frame) {
        Tick();
        disc.push_back(effect->m_ringParticles[0]->m_alpha);
        spike.push_back(effect->m_spikeParticles[0]->m_alpha);
        if (frame == 5) {
            // Ten wedges and twenty spikes straight in screen coordinates.
            DrawPass();
            const std::vector<const RenderPrim*> queued = Queued();
            ASSERT_EQ(queued.size(), 30u);
            for (const RenderPrim* prim : queued) {
                // All quads share one depth, and the fourth corner of each lies on the effect's
                // centre on the screen.
                EXPECT_EQ(prim->vertices[0].rhw, 0.999999f);
                EXPECT_EQ(prim->vertices[3].x, effect->m_screenX);
                EXPECT_EQ(prim->vertices[3].y, effect->m_screenY);
            }
            EndFrame();
        }
    }
    // The disc gains 28 an update until 196 would pass the limit of 170. From entry 30 it loses
    // 17: 170 - 9 x 17 leaves 17 at entry 38 and 0 at 39.
    const std::vector<int32_t> discStart{28, 56, 84, 112, 140, 168, 170};
    EXPECT_EQ(std::vector<int32_t>(disc.begin(), disc.begin() + 7), discStart);
    EXPECT_EQ(disc[29], 170);
    EXPECT_EQ(disc[30], 153);
    EXPECT_EQ(disc[38], 17);
    EXPECT_EQ(disc[39], 0);
    EXPECT_EQ(spike[9], 200);
    // The spikes lose 15 a frame here: twelve frames after 185 leave 185 - 180 = 5.
    EXPECT_EQ(spike[27], 185);
    EXPECT_EQ(spike[39], 5);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
}

TEST_F(PeripheralBurstTest, MagnumBreakSharesOneAlphaAndKeepsItsBandsNarrow) {
    CMagnumBreak* effect = Make<CMagnumBreak>(kTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_ringParticles.size(), 20u);
    ASSERT_EQ(effect->m_shellParticles.size(), 50u);
    CParticle& band = *effect->m_ringParticles[0];
    CParticle& tile = *effect->m_shellParticles[0];
    std::vector<int32_t> shown;
    // Stays -1 until a band first reaches 12, so later frames at that width do not overwrite the
    // first.
    int32_t widest = -1;
    for (int32_t frame = 0; frame < CMagnumBreak::kLife; ++frame) {
        Tick();
        shown.push_back(band.m_alpha);
        // Checked on every frame, since bands and tiles take their alpha from one value and must
        // not drift apart.
        EXPECT_EQ(tile.m_alpha, band.m_alpha);
        EXPECT_LE(band.m_size, 12.0f);
        if (widest < 0 && band.m_size == 12.0f) widest = frame;
        if (frame == 10) {
            DrawPass();
            EXPECT_EQ(Queued().size(), 70u);
            EXPECT_TRUE(QueuedAreSound());
            EndFrame();
        }
    }
    EXPECT_EQ(widest, 7) << "the eighth update";
    // The first update still shows 0. The level climbs by 16 to 240 at entry 15 and comes down by
    // the same step: 240 - 14 x 16 = 16 at entry 29.
    for (int32_t k = 0; k < 15; ++k) EXPECT_EQ(shown[static_cast<size_t>(k)], 16 * k) << k;
    EXPECT_EQ(shown[15], 240);
    EXPECT_EQ(shown[16], 224);
    EXPECT_EQ(shown[29], 16);
    EXPECT_EQ(effect->m_sharedAlpha, 0);
    EXPECT_NEAR(band.m_speed, 0.875f, 1e-4f);
    EXPECT_NEAR(tile.m_speed, 0.575f, 1e-4f);
}

TEST_F(PeripheralBurstTest, GlassWallPanesSwayFadeAndTurnWithTheirOwner) {
    constexpr uint32_t kOwner = 459013;
    CGameActor* owner = AddMonster(kOwner, PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f});
    ASSERT_NE(owner, nullptr);
    owner->m_dirAngle = 200.0f;
    // Taken once the owner exists and before the wall is made, so the comparison at the end covers
    // the wall alone.
    const size_t before = InUse();
    CGlassWall* effect = Make<CGlassWall>(kTestId, owner->m_pos, static_cast<int32_t>(kOwner));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_panes.size(), 4u);
    ASSERT_NE(effect->m_strEffect, nullptr);
    // -20 becomes 340; the panes across take 430, turned as 70 degrees.
    EXPECT_EQ(effect->m_panes[0]->m_angle, 430.0f);
    // With the owner facing 200, 180 - 200 is the -20 that wraps to 340; the panes across stand 90
    // further on, with no second wrap.
    EXPECT_EQ(effect->m_panes[2]->m_angle, 340.0f);
    std::vector<float> heights;
    for (int32_t frame = 0; frame <= 100; ++frame) {
        Tick();
        heights.push_back(effect->m_panes[0]->m_work[3].f);
    }
    // The height moves by 0.25 an update: 49 steps down from 40.25 give 28, one more gives 27.75,
    // then it climbs and is back at 40.25 a hundred updates after the first.
    EXPECT_FLOAT_EQ(heights[0], 40.25f);
    EXPECT_FLOAT_EQ(heights[49], 28.0f);
    EXPECT_FLOAT_EQ(heights[50], 27.75f);
    EXPECT_FLOAT_EQ(heights[99], 40.0f);
    EXPECT_FLOAT_EQ(heights[100], 40.25f);
    C3dMatrix turn;
    turn.MakeYRotation(DegToRad(70));
    EXPECT_NEAR(effect->m_panes[0]->m_matrix.m00, turn.m00, 1e-6f);
    EXPECT_NEAR(effect->m_panes[0]->m_matrix.m02, turn.m02, 1e-6f);
    EXPECT_FLOAT_EQ(effect->m_panes[0]->m_matrix.tz, owner->m_pos.z + 2.6f);
    EXPECT_EQ(effect->m_panes[0]->m_alpha, 180);
    DrawPass();
    // A lower limit, because the animation held in m_strEffect may queue quads besides the four
    // panes.
    EXPECT_GE(Queued().size(), 4u);
    EXPECT_TRUE(QueuedAreSound());
    EndFrame();
    // The animation's particle goes back with the effect.
    g_effectMgr->Clear();
    EXPECT_EQ(InUse(), before);
}

TEST_F(PeripheralBurstTest, GlassWallWithoutAnOwnerFacesTheDefaultWay) {
    CGlassWall* effect = Make<CGlassWall>(kTestId);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_panes.size(), 4u);
    EXPECT_EQ(effect->m_panes[0]->m_angle, 270.0f);
    EXPECT_EQ(effect->m_panes[2]->m_angle, 180.0f);
    // The last six updates lose 30 a frame.
    effect->m_frameCount = CGlassWall::kLife - 20;
    // Moving the frame count near the end saves running the whole life. These 14 updates stop six
    // short of kLife, with the alpha still full; the last six take 6 x 30 = 180 away.
    Ticks(14);
    EXPECT_EQ(effect->m_panes[0]->m_alpha, 180);
    Ticks(6);
    EXPECT_EQ(effect->m_panes[0]->m_alpha, 0);
}

}  // namespace
}  // namespace effecttest
