// The thrown items, the storm kick, the textured quads, the ring walls and
// the powder and poison puffs, made by the real effect manager on the
// handler bench and stepped and drawn as the game mode does.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "base/bytewriter.h"
#include "effect/powdercloudeffects.h"
#include "effect/ringwalleffects.h"
#include "effect/stormkickeffect.h"
#include "effect/texturedquadeffects.h"
#include "effect/throwitemeffect.h"
#include "effect_fixture.h"

namespace throwwalltest {
namespace {

// Drives real effects by hand: a fixture puts a monster in the world as owner, a test creates an
// effect by its numeric id, advances it tick by tick and reads its particles, life and sounds
// directly. The expected values are frame-exact, so the number of ticks made so far decides what
// each later check means, and adding or moving one shifts the checks after it. Lifetimes are
// tested at the boundary, with the effect still found on its last tick and gone one tick later.
// Several tests finish by checking that the particle pools are back to zero in use.
constexpr uint32_t kThrower = 440901;
constexpr uint32_t kAimed = 440902;

// A null particle and a particle without a texture both give an empty name, so a failed lookup
// shows up as a string mismatch instead of a crash.
std::string QuadTexture(const CParticle* p) { return p && p->m_texture ? p->m_texture->m_name : std::string(); }

// Compares the floats exactly, on purpose: a shared edge has to carry the very same coordinates,
// and two edges that merely come out close would count as different.
bool SameCorner(const TLVertex& a, const TLVertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

class ThrowWallTest : public effecttest::EffectBench {
protected:
    // A failed ASSERT in the base SetUp only returns from that function, so the fatal state is
    // checked here before the world is used. The owner stands 3 units from the player on x and z.
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        owner_ = AddMonster(kThrower, PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f});
        ASSERT_NE(owner_, nullptr);
    }
    // The effect is placed at owner_'s position even when another id is passed as owner. A missing
    // effect or one of the wrong type gives null and a non-fatal failure, since ASSERT cannot be
    // used in a function that returns a value; the tests therefore assert on the pointer
    // themselves before going on.
    template <class T>
    T* Create(int32_t effectId, int32_t owner = kThrower, int32_t target = 0, int32_t param = -1) {
        const C3dVector at = owner_->m_pos;
        CEffect* made = g_effectMgr->CreateEffect(owner, effectId, at.x, at.y, at.z, target, param);
        T* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << "effect " << effectId;
        return typed;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    // The quads the effect queues by itself, on lists emptied before.
    size_t QuadsOf(CEffect& effect) {
        // Without this first flush, primitives left from an earlier draw would be counted as this
        // effect's. The flush after the count keeps its quads out of the next one. No tick is
        // made, so ages and alphas stay as they were.
        EndFrame();
        effect.Render();
        const size_t n = Queued().size();
        EndFrame();
        return n;
    }
    // Counts over the whole pool, not for one effect, so a zero at the end of a test means that
    // every effect made in it has given its quads back.
    size_t QuadsInUse() const { return g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_PARTICLE); }

    // Points at the monster the bench added, and Create reads its position. The tests that remove
    // this actor from the world do not use the pointer, or Create, afterwards.
    CGameActor* owner_ = nullptr;
};

// ---- thrown items ----

TEST_F(ThrowWallTest, ASkillLobsABottleAtAMonsterAHundredUnitsAwayOnAnArcAndItFades) {
    CGameActor* aim = AddMonster(kAimed, owner_->m_pos + C3dVector{100.0f, 0.0f, 0.0f});
    ASSERT_NE(aim, nullptr);
    // Skill 231 at level 5: the bottle of the fifth kind.
    ByteWriter w;
    // The target's id goes in before the thrower's. The effect is then looked up under the thrower
    // with id 299, which is not the skill number 231.
    w.U16(0x011A).U16(231).I16(5).U32(kAimed).U32(kThrower).U8(1);
    Feed(w.Take());
    auto* bottle = dynamic_cast<CThrowItemEffect*>(g_effectMgr->FindEffect(kThrower, 299));
    ASSERT_NE(bottle, nullptr);
    ASSERT_EQ(bottle->m_particles.size(), 4u);
    // 25 x 4 is exactly 100 and does not count as above it, so the flight takes 26 frames.
    EXPECT_EQ(bottle->m_flightFrames, 26) << "the first i with i x 4 above 100";
    EXPECT_FLOAT_EQ(bottle->m_arcHeight, 30.0f);
    EXPECT_EQ(bottle->m_life, 300);
    const CParticle& head = *bottle->m_particles[0];
    EXPECT_EQ(QuadTexture(&head), "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xF3\xC6\xF7\xBC\xC7\xBA\xB4.bmp");
    EXPECT_FLOAT_EQ(head.m_speed, 4.0f);
    // The arc is measured from 8 above the owner's position. Up is negative y here, which is why
    // the height is startY minus the matrix's y and not the other way round.
    const float startY = owner_->m_pos.y - 8.0f;
    float highest = 0.0f;
    for (int f = 0; f < 28; ++f) {
        Tick();
        if (f == 0) {
            EXPECT_EQ(head.m_r, 135) << "the kind arrives after the effect is made";
            EXPECT_EQ(head.m_b, 255);
        }
        highest = std::max(highest, startY - head.m_matrix.ty);
        std::vector<int32_t> alphas;
        for (const CParticle* p : bottle->m_particles) alphas.push_back(p->m_alpha);
        // The head stays opaque while the three quads behind it hold 105, 80 and 55, each 25
        // dimmer than the one before. None of them may start to fade during these 28 ticks.
        EXPECT_EQ(alphas, (std::vector<int32_t>{255, 105, 80, 55})) << "frame " << f;
        DrawPass();
        EndFrame();
    }
    EXPECT_FLOAT_EQ(highest, 30.0f) << "the top of the arc at frame 13";
    // The head moves on all 28 ticks, 112 units in total, so it passes the target at 100 before it
    // stops.
    EXPECT_NEAR(head.m_offset.x, owner_->m_pos.x + 28 * 4.0f, 1e-3f);
    Tick();
    EXPECT_EQ(head.m_alpha, 235) << "the flight is over: it fades where it stopped";
    EXPECT_NEAR(head.m_offset.x, owner_->m_pos.x + 28 * 4.0f, 1e-3f);
    // With the tick above this makes 13 fading steps of 20. 255 - 13 x 20 would be -5, so the
    // alpha has to stop at 0.
    Steps(12);
    EXPECT_EQ(head.m_alpha, 0);
    EXPECT_EQ(QuadsOf(*bottle), 4u) << "faded quads are still handed on";
    // 28 + 1 + 12 = 41 ticks have been made, and this brings the total to 300, the last one on
    // which the effect still exists.
    Steps(300 - 41);
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 299)) << "300 frames";
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kThrower, 299));
}

TEST_F(ThrowWallTest, TheKunaiRingThrowsEightWaysAndSpinsItsThrower) {
    ASSERT_NE(AddMonster(kAimed, owner_->m_pos + C3dVector{0.0f, 0.0f, 20.0f}), nullptr);
    auto* ring = Create<CThrowItemEffect>(981, kThrower, kAimed);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->m_particles.size(), 32u);
    for (const CParticle* p : ring->m_particles) {
        // Eight throws of four quads make the 32, and m_group is the number of the throw. The
        // modulo matters from throw 6 on: 90 + 45 x 6 = 360 becomes 0, and throw 7 gets 45.
        EXPECT_EQ(p->m_work[1].i, (90 + 45 * p->m_group) % 360) << "throw " << p->m_group;
        EXPECT_FLOAT_EQ(p->m_size, 3.0f);
    }
    EXPECT_EQ(ring->m_life, 200);
    owner_->m_dirAngle = 0.0f;
    Tick();
    EXPECT_FLOAT_EQ(owner_->m_dirAngle, 60.0f) << "the head turned from 330 to 15, the thrower 45 beyond";
    Tick();
    // A second tick adds another 45 to the 60, so the spin goes on from frame to frame and is not
    // a single turn.
    EXPECT_FLOAT_EQ(owner_->m_dirAngle, 105.0f);

    // Without a target the ring aims 8 units along minus x.
    auto* lone = Create<CThrowItemEffect>(981, kAimed);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->m_particles[0]->m_work[1].i, 180);
    EXPECT_FLOAT_EQ(lone->m_particles[0]->m_work[3].f, 8.0f);
    EXPECT_EQ(lone->m_flightFrames, 6);
}

TEST_F(ThrowWallTest, OrbThrowsFollowTheOwnersSpheresAndStayWithinBounds) {
    ASSERT_NE(AddMonster(kAimed, owner_->m_pos + C3dVector{30.0f, 0.0f, 0.0f}), nullptr);
    struct Case {
        int32_t kind, count;
        size_t quads;
        const char* texture;
    };
    // One quad per sphere, except at the ends of the range: a count of a million is cut to 36, and
    // -4 gives an effect without quads instead of a failure. Kind 9 still gets its three quads.
    for (const Case& c : {Case{3, 5, 5, "effect\\FireOrb.bmp"}, Case{1, 2, 2, "effect\\WaterOrb.bmp"},
                          Case{4, 1000000, 36, "effect\\LightningOrb.bmp"}, Case{9, 3, 3, ""}, Case{2, -4, 0, ""}}) {
        // The kind and count have to be on the owner before Create, because the quads are checked
        // straight after it with no tick between. The previous 989 is deleted so that each case
        // starts alone.
        owner_->m_counterKind = c.kind;
        owner_->m_counterCount = c.count;
        g_effectMgr->DeleteEffectById(kThrower, 989);
        auto* orbs = Create<CThrowItemEffect>(989, kThrower, kAimed);
        ASSERT_NE(orbs, nullptr);
        ASSERT_EQ(orbs->m_particles.size(), c.quads) << c.count;
        if (c.quads == 0) continue;
        EXPECT_EQ(QuadTexture(orbs->m_particles[0]), c.texture);
        EXPECT_EQ(orbs->m_life, 200);
        EXPECT_EQ(orbs->m_particles[0]->m_destBlend, CParticle::kDefaultDestBlend) << "additive";
    }
    // On the map the throw keeps its defaults: one throw of four bare quads.
    auto* bare = Create<CThrowItemEffect>(989, 0, kAimed);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->m_particles.size(), 4u);
    EXPECT_EQ(bare->m_life, 60);
    EXPECT_EQ(bare->m_particles[0]->m_texture, nullptr);
}

TEST_F(ThrowWallTest, ThrowsWaitTheirTurnAndAThrowAtItsOwnPlaceDoesNotMove) {
    ASSERT_NE(AddMonster(kAimed, owner_->m_pos + C3dVector{50.0f, 0.0f, 0.0f}), nullptr);
    auto* fire = Create<CThrowItemEffect>(539, kThrower, kAimed);
    ASSERT_NE(fire, nullptr);
    const float startX = fire->m_particles[0]->m_offset.x;
    Steps(5);
    EXPECT_FLOAT_EQ(fire->m_particles[0]->m_offset.x, startX) << "still for five frames";
    Tick();
    // The sixth tick is the first that moves the quad. 50 units over 25 frames make 2 a frame.
    EXPECT_FLOAT_EQ(fire->m_particles[0]->m_offset.x, startX + 2.0f) << "50 units in 25 frames";

    // Thrown at itself: no distance to fly, whatever the speed; the quads
    // fade where they are.
    for (int32_t id : {298, 308, 613}) {
        // Owner and target are the same actor, so the distance is 0. A direction or speed got by
        // dividing by it would be NaN or infinite, which the isfinite checks below would catch in
        // both the offset and the matrix.
        auto* still = Create<CThrowItemEffect>(id, kThrower, kThrower);
        ASSERT_NE(still, nullptr);
        const C3dVector start = still->m_particles[0]->m_offset;
        Steps(3);
        for (const CParticle* p : still->m_particles) {
            EXPECT_TRUE(std::isfinite(p->m_offset.x) && std::isfinite(p->m_offset.y) && std::isfinite(p->m_offset.z));
            EXPECT_TRUE(std::isfinite(p->m_matrix.tx) && std::isfinite(p->m_matrix.ty));
        }
        EXPECT_FLOAT_EQ(still->m_particles[0]->m_offset.x, start.x) << id;
        EXPECT_FLOAT_EQ(still->m_particles[0]->m_offset.z, start.z) << id;
        // Three steps of 20 leave 195: with no flight to wait for, the fade begins on the very
        // first tick.
        EXPECT_EQ(still->m_particles[0]->m_alpha, 255 - 3 * 20) << id;
    }
    struct Sound {
        int32_t id;
        const char* wave;
    };
    for (const Sound& s : {Sound{298, "_heal_effect.wav"},
                           Sound{615, "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav"}}) {
        auto* made = Create<CThrowItemEffect>(s.id, kThrower, kAimed);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->m_sounds.size(), 1u);
        EXPECT_EQ(made->m_sounds[0].wavName, s.wave);
    }
    EXPECT_TRUE(Create<CThrowItemEffect>(308, kThrower, kAimed)->m_sounds.empty());
}

// ---- the storm kick ----

TEST_F(ThrowWallTest, TheStormKickTurnsItsOwnerThirtyDegreesAFrameForFortyEightFrames) {
    auto* storm = Create<CStormKickEffect>(435);
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->m_stormParticles.size(), 10u);
    EXPECT_EQ(storm->m_cloudParticles.size(), 168u);
    EXPECT_EQ(storm->m_life, 100);
    ASSERT_EQ(storm->m_sounds.size(), 1u);
    EXPECT_EQ(storm->m_sounds[0].frame, 5);
    owner_->m_dirAngle = 0.0f;
    int turns = 0;
    for (int f = 0; f < 60; ++f) {
        const float before = owner_->m_dirAngle;
        Tick();
        if (owner_->m_dirAngle != before) {
            ++turns;
            // Adding 360 before the modulo keeps the check right when the angle wraps: from 360 to
            // 30 the difference is -330, and -330 + 360 is again 30.
            EXPECT_FLOAT_EQ(std::fmod(owner_->m_dirAngle - before + 360.0f, 360.0f), 30.0f) << f;
        }
        if (f == 40) {
            EXPECT_EQ(storm->m_stormParticles[0]->m_alpha, 41) << "risen by one a frame to frame 40";
        }
    }
    EXPECT_EQ(turns, 48);
    // 48 x 30 = 1440 degrees. The angle ends at 360 and not at 0, so a full turn is left standing
    // and only a value beyond it wraps.
    EXPECT_FLOAT_EQ(owner_->m_dirAngle, 360.0f) << "four full turns, kept";
    EXPECT_EQ(storm->m_stormParticles[0]->m_alpha, 41) << "held to frame 60";
    Tick();
    Tick();
    // The loop made 60 ticks and these are the 61st and 62nd. The alpha is down by just one, so
    // only the second of them lowers it.
    EXPECT_EQ(storm->m_stormParticles[0]->m_alpha, 40);

    // Each ring is one ribbon: a quad starts where the one before ended, and
    // the first quad of a ring is not drawn.
    for (size_t i = 1; i < storm->m_cloudParticles.size(); ++i) {
        // The list holds 8 rings of 21 quads one after another. Index 0 starts a new ring and has
        // no predecessor in it, so it is skipped; the others must share corners 0 and 2 with the
        // previous quad's corners 1 and 3.
        const CParticle& a = *storm->m_cloudParticles[i - 1];
        const CParticle& b = *storm->m_cloudParticles[i];
        if (b.m_index == 0) continue;
        EXPECT_TRUE(SameCorner(b.m_corners[0], a.m_corners[1]) && SameCorner(b.m_corners[2], a.m_corners[3])) << i;
    }
    // The 10 storm quads and 20 of the 21 in each of the 8 rings, 170 in total.
    EXPECT_EQ(QuadsOf(*storm), 10u + 8u * 20u);
    Steps(100 - 62);
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 435));
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kThrower, 435));

    // The small whirl: clouds only, no sound, sixty frames.
    auto* small = Create<CStormKickEffect>(1223);
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->m_stormParticles.empty());
    EXPECT_EQ(small->m_cloudParticles.size(), 168u);
    EXPECT_TRUE(small->m_sounds.empty());
    EXPECT_EQ(small->m_life, 60);
    Steps(31);
    // Frame 30 is the 31st tick, and 31 x 3 = 93. The next tick already takes 3 off again.
    EXPECT_EQ(small->m_cloudParticles[0]->m_alpha, 93) << "up 3 a frame to frame 30";
    Tick();
    EXPECT_EQ(small->m_cloudParticles[0]->m_alpha, 90);
    EndFrame();
    g_effectMgr->Clear();
    EndFrame();
    EXPECT_EQ(QuadsInUse(), 0u);
}

// ---- the textured quads ----

TEST_F(ThrowWallTest, TheKissSwaysOnceEvery361Frames) {
    auto* kiss = Create<CFortuneKiss>(293);
    ASSERT_NE(kiss, nullptr);
    ASSERT_EQ(kiss->m_particles.size(), 1u);
    const float rise0 = kiss->m_particles[0]->m_work[3].f;
    EXPECT_TRUE(rise0 <= -5.0f && rise0 >= -9.0f);
    // Set by hand just below the wrap, to reach it without 359 ticks. The angle takes the values 0
    // to 360 inclusive, which is why a cycle is 361 ticks and not 360.
    kiss->m_swayAngle = 359;
    Tick();
    EXPECT_EQ(kiss->m_swayAngle, 360);
    Tick();
    EXPECT_EQ(kiss->m_swayAngle, 0) << "past 360 it starts again";
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 361; ++i) {
        Tick();
        low = std::min(low, kiss->m_particles[0]->m_work[3].f);
        high = std::max(high, kiss->m_particles[0]->m_work[3].f);
    }
    EXPECT_EQ(kiss->m_swayAngle, 0) << "a whole cycle";
    EXPECT_NEAR(high - low, 5.73f, 0.05f);
}

TEST_F(ThrowWallTest, TrapDecalsLieFlatAndFixedToTheWorld) {
    struct Case {
        int32_t id;
        float size;
    };
    for (const Case& c : {Case{1069, 9.0f}, Case{1070, 15.0f}, Case{1071, 21.0f}}) {
        auto* trap = Create<CBindTrapEffect>(c.id);
        ASSERT_NE(trap, nullptr);
        ASSERT_EQ(trap->m_particles.size(), 1u);
        EXPECT_FLOAT_EQ(trap->m_particles[0]->m_size, c.size);
        EXPECT_EQ(QuadTexture(trap->m_particles[0]), "effect\\hero_011.tga");
    }
    // The three traps of the loop are all still alive under the same owner, so the middle one, of
    // size 15, is picked out by its id.
    auto* trap = dynamic_cast<CBindTrapEffect*>(g_effectMgr->FindEffect(kThrower, 1070));
    ASSERT_NE(trap, nullptr);
    const CParticle& decal = *trap->m_particles[0];
    // Where a corner lands in the world, as the billboarded draw places it.
    const auto corner = [&](float rotation) {
        mode_.m_view->m_rotation = rotation;
        Tick();
        C3dMatrix placed = decal.m_matrix;
        placed.AppendYRotation(DegreesToRadians(rotation));
        placed.AppendTranslate(decal.m_pos);
        return placed.TransformPoint({decal.m_corners[1].x, decal.m_corners[1].y, decal.m_corners[1].z});
    };
    const C3dVector a = corner(0.0f), b = corner(70.0f);
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
    // m_size is half a side, so a corner lies 15 x sqrt(2), about 21.2, from the centre.
    EXPECT_NEAR(std::hypot(a.x - decal.m_pos.x, a.z - decal.m_pos.z), 15.0f * std::sqrt(2.0f), 1e-3f);
    // Flat: the four corners lie at one height.
    C3dMatrix placed = decal.m_matrix;
    // Uses 70 degrees because the last call of corner left the decal's matrix built for that view.
    // The position is not added here, so it is taken off a.y in the comparison.
    placed.AppendYRotation(DegreesToRadians(70.0f));
    for (const TLVertex& v : decal.m_corners)
        EXPECT_NEAR(placed.TransformPoint({v.x, v.y, v.z}).y, a.y - decal.m_pos.y, 1e-3f);
}

TEST_F(ThrowWallTest, WarningPlanesPulseOutOfStepAndEndByTheClock) {
    auto* warning = Create<CWarningPlaneEffect>(1114);
    ASSERT_NE(warning, nullptr);
    const C3dVector at = owner_->m_pos;
    warning->AddPlane(at.x, at.y, at.z);
    warning->AddPlane(at.x + 5.0f, at.y, at.z);
    ASSERT_EQ(warning->m_particles.size(), 2u);
    EXPECT_EQ(warning->m_particles[1]->m_r, 255);
    EXPECT_EQ(warning->m_particles[1]->m_g, 0);
    // Not armed: frozen, hidden, never ending by time.
    clock_.Advance(1000000);
    Steps(10);
    EXPECT_EQ(warning->m_particles[0]->m_alpha, 150);
    EXPECT_EQ(QuadsOf(*warning), 0u);
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 1114));

    // Setting the end time arms the effect. From here the planes pulse and are drawn, and the
    // first falls from 150 to 50 over the 50 ticks.
    warning->m_endTime = clock_.Now() + 5000;
    Steps(50);
    EXPECT_EQ(warning->m_particles[0]->m_alpha, 50);
    EXPECT_EQ(warning->m_particles[1]->m_alpha, 54) << "the second already rises";
    EXPECT_EQ(QuadsOf(*warning), 2u);
    // Ticks do not move this clock, so the time is exactly the end time now. The effect ends only
    // when the clock is past it, which takes one more unit.
    clock_.Advance(5000);
    Tick();
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 1114)) << "not past the end yet";
    clock_.Advance(1);
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kThrower, 1114));

    // Across the clock's wrap, and a rectangle far too large.
    clock_.Set(0xFFFFFF00u);
    auto* wide = Create<CWarningPlaneEffect>(1114);
    ASSERT_NE(wide, nullptr);
    // 3000 requests go in and only kMaxPlanes are kept. The particles and the list of planes must
    // stop at the same length.
    for (int i = 0; i < 3000; ++i) wide->AddPlane(at.x + static_cast<float>(i % 60), at.y, at.z);
    EXPECT_EQ(wide->m_particles.size(), CWarningPlaneEffect::kMaxPlanes);
    EXPECT_EQ(wide->GetPlanes().size(), CWarningPlaneEffect::kMaxPlanes);
    // In 32 bits 0xFFFFFF00 + 0x200 wraps to 0x100. Advancing by 0x1FF gives 0xFF, one before the
    // end, and 2 more give 0x101, one past it.
    wide->m_endTime = clock_.Now() + 0x200u;
    clock_.Advance(0x1FF);
    Tick();
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 1114)) << "the end lies past the wrap";
    clock_.Advance(2);
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kThrower, 1114));
    EndFrame();
    EXPECT_EQ(QuadsInUse(), 0u);
}

TEST_F(ThrowWallTest, ACloudStaysInvisibleUntilItsLookIsSet) {
    auto* cloud = Create<CCloud>(1146);
    ASSERT_NE(cloud, nullptr);
    ASSERT_NE(cloud->m_particle, nullptr);
    EXPECT_EQ(cloud->m_particle->m_destBlend, 6);
    Steps(100);
    const CParticle& p = *cloud->m_particle;
    EXPECT_EQ(p.m_alpha, 0);
    EXPECT_FLOAT_EQ(p.m_size, 0.0f);
    EXPECT_FLOAT_EQ(p.m_pos.y, 0.0f) << "the height is the offset alone";
    EXPECT_EQ(p.m_age, 100) << "it never respawns";

    CCloud::Look look;
    look.baseScale = 10.0f;
    look.pulseAmount = 0.2f;
    look.fadeInEnd = 20;
    look.fadeOutStart = 30;
    look.fadeInStep = 5.0f;
    look.fadeOutStep = 4.0f;
    look.spreadBase = 10.0f;
    look.spreadRange = 20;
    look.heightBase = -30.0f;
    look.heightRange = 10;
    look.red = 200;
    cloud->SetLook(look);
    // The values of the new look are read after an explicit respawn, which also restarts the age,
    // so the 20 steps below count from 0.
    cloud->Respawn();
    EXPECT_EQ(p.m_r, 200);
    // The offset may fall on either side of the centre but not closer than spreadBase, hence the
    // absolute value. The height is heightBase plus something from 0 up to, but not including,
    // heightRange: -30 to just under -20.
    EXPECT_GE(std::fabs(p.m_offset.x), 10.0f);
    EXPECT_TRUE(p.m_offset.y >= -30.0f && p.m_offset.y < -20.0f);
    Steps(20);
    EXPECT_EQ(p.m_alpha, 100) << "5 a frame for 20 frames";
    EXPECT_GT(p.m_size, 0.0f);
    const std::string texture = QuadTexture(&p);
    EXPECT_TRUE(texture.rfind("effect\\cloud", 0) == 0) << texture;
    // Fading out from age 31 at 4 a frame: below 0 after 25 more frames, when
    // the cloud starts again elsewhere.
    int steps = 0;
    // The age is 20 on entry and only grows until the cloud starts again, so an age below 20 means
    // a respawn. The limit of 100 keeps the test from hanging if that never happens.
    while (p.m_age >= 20 && steps < 100) {
        Tick();
        ++steps;
    }
    EXPECT_EQ(p.m_age, 1) << "respawned within its step";
    EXPECT_LT(steps, 100);
}

// ---- the ring walls ----

TEST_F(ThrowWallTest, TheSongCylinderRisesTurnsAndSinks) {
    struct Case {
        int32_t age;
        float factor;
    };
    // The values at ages 20, 110 and 140 follow 120 x sin(age - 20) in degrees: sin 0 gives 0, sin
    // 90 gives 120 and sin 120 gives 103.923. The pairs 19 and 20, and 140 and 141, sit on either
    // side of a change of formula.
    for (const Case& c : {Case{0, 1.0f}, Case{19, 1.0f}, Case{20, 0.0f}, Case{110, 120.0f}, Case{140, 103.923f},
                          Case{141, 118.3f}}) {
        float height = 120.0f;
        EXPECT_NEAR(CFriggSongEffect::HeightFactor(c.age, height), c.factor, 1e-3f) << c.age;
    }
    auto* song = Create<CFriggSongEffect>(1059);
    ASSERT_NE(song, nullptr);
    ASSERT_EQ(song->m_particles.size(), 22u);
    ASSERT_EQ(song->m_sounds.size(), 1u) << "its wave plays for the id it is made for";
    EXPECT_EQ(song->m_sounds[0].wavName, "effect\\wm_frigg_song.wav");
    // Segment 20 closes the ring at angle 0: its new edge is segment 0's.
    const CParticle& closing = *song->m_particles[20];
    EXPECT_NEAR(closing.m_corners[3].x, 2.5f, 1e-5f);
    EXPECT_NEAR(closing.m_corners[3].z, 0.0f, 1e-5f);
    EXPECT_NEAR(closing.m_corners[1].y, -120.0f, 1e-4f) << "a wall 120 high";
    EXPECT_EQ(QuadsOf(*song), 22u) << "every segment, the first and the last with their unit quads";
    // u runs from (index - 1) / 21 to index / 21: the first strip starts a
    // strip before the texture, the last ends on its edge.
    MarkQuads(song->m_particles);
    song->Render();
    const auto quadOf = [&](size_t segment) -> const TLVertex* {
        const std::vector<const RenderPrim*> drawn = QueuedQuadsOf(song->m_particles[segment]);
        EXPECT_EQ(drawn.size(), 1u) << "segment " << segment;
        // An all-zero quad stands in when a segment queued nothing, so the u checks fail with a
        // message instead of reading through an empty list.
        static const TLVertex kNone[4] = {};
        return drawn.empty() ? kNone : drawn[0]->vertices;
    };
    EXPECT_NEAR(quadOf(0)[0].u, -1.0f / 21.0f, 1e-6f);
    EXPECT_NEAR(quadOf(0)[1].u, 0.0f, 1e-6f);
    EXPECT_NEAR(quadOf(21)[0].u, 20.0f / 21.0f, 1e-6f);
    EXPECT_NEAR(quadOf(21)[1].u, 1.0f, 1e-6f);
    EndFrame();
    // 111 ticks, since the first one is frame 0. Frame 110 is where the height factor reaches its
    // full 120.
    Steps(111);
    EXPECT_NEAR(song->m_particles[5]->m_work[3].f, 120.0f, 1e-3f);
    EXPECT_NEAR(song->m_particles[5]->m_matrix.m11, 1.32f, 1e-4f) << "1.32 times its height at frame 110";
    Steps(350 - 111);
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 1059));
    EXPECT_FLOAT_EQ(song->m_particles[5]->m_work[3].f, 0.0f) << "sunk";
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kThrower, 1059));
}

TEST_F(ThrowWallTest, FireWallsSwingTheirBlueAndFadeAfterTheirTime) {
    auto* walls = Create<CRectUpEffect>(1088);
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->m_particles.size(), 45u);
    ASSERT_EQ(walls->m_sounds.size(), 1u);
    EXPECT_EQ(walls->m_sounds[0].wavName, "effect\\EF_FireWall.wav");
    EXPECT_EQ(QuadTexture(walls->m_particles[0]), "effect\\ring_yellow.tga");
    Steps(90);
    for (const CParticle* p : walls->m_particles) {
        // m_work[0] holds the middle value of the blue for each wall, so the swing is checked
        // against it and not against a fixed colour. After 90 ticks it stands 100 above, and after
        // 270, three quarters of a turn, 100 below.
        EXPECT_EQ(p->m_b, p->m_work[0].i + 100) << "the blue at its top, a quarter turn in";
        EXPECT_EQ(p->m_r, 255);
    }
    Steps(180);
    for (const CParticle* p : walls->m_particles) EXPECT_EQ(p->m_b, p->m_work[0].i - 100);
    // Corner number 0 only starts each cell's square: 4 walls a cell.
    EXPECT_EQ(QuadsOf(*walls), 36u);
    const CParticle& second = *walls->m_particles[1];
    EXPECT_NEAR(second.m_corners[0].x, 3.5f * std::cos(45.0f / 180.0f * 3.141592f), 1e-4f);
    EXPECT_NEAR(second.m_corners[1].z, 3.5f * std::sin(135.0f / 180.0f * 3.141592f), 1e-4f);

    // The ages are set by hand to just before the fade, which saves some 1600 ticks. From there
    // the alpha loses 2 a tick: 120, 118, and 0 after 59 more.
    for (CParticle* p : walls->m_particles) p->m_age = 1880;
    Tick();
    EXPECT_EQ(walls->m_particles[0]->m_alpha, 120);
    Tick();
    EXPECT_EQ(walls->m_particles[0]->m_alpha, 118) << "falling from age 1881";
    Steps(59);
    EXPECT_EQ(walls->m_particles[0]->m_alpha, 0) << "gone at age 1940";
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 1088)) << "it stands while its owner does";
}

// ---- powder and poison puffs ----

TEST_F(ThrowWallTest, PowderCoversASquareByTheLevelAndDiesOutWithoutItsOwner) {
    struct Case {
        int32_t level;
        size_t each;
    };
    // The squares are 3 x 3, 5 x 5 and 7 x 7, with as many sparkles as puffs. Levels 0 and 9 lie
    // outside the range and give an empty field.
    for (const Case& c : {Case{1, 9}, Case{4, 25}, Case{5, 49}, Case{0, 0}, Case{9, 0}}) {
        g_effectMgr->DeleteEffectById(kThrower, 1104);
        auto* powder = Create<CPowderingEffect>(1104, kThrower, 0, c.level);
        ASSERT_NE(powder, nullptr);
        EXPECT_EQ(powder->m_smoke.size(), c.each) << c.level;
        EXPECT_EQ(powder->m_sparkles.size(), c.each) << c.level;
        if (c.level == 5) {
            for (const CParticle* p : powder->m_smoke) {
                EXPECT_TRUE(p->m_offset.x >= -16.0f && p->m_offset.x <= 18.0f);
                EXPECT_TRUE(p->m_offset.z >= -16.0f && p->m_offset.z <= 18.0f);
            }
            for (const CSpriteParticle* p : powder->m_sparkles)
                EXPECT_TRUE(p->m_spriteOffset.y <= -7.0f && p->m_spriteOffset.y >= -13.0f);
        }
        if (c.each == 0) {
            Tick();
            EXPECT_FALSE(g_effectMgr->HasEffect(kThrower, 1104)) << "an empty field ends at once";
        }
    }
    auto* powder = Create<CPowderingEffect>(1104, kThrower, 0, 5);
    ASSERT_NE(powder, nullptr);
    ASSERT_EQ(powder->m_sounds.size(), 1u);
    // A puff of peak 149 and fade length 30 rises by 4 and peaks at frame 38.
    CParticle& puff = *powder->m_smoke[0];
    // Peak and fade length are overwritten so that the curve is known. 149 / 30 in whole numbers
    // is 4, so 37 ticks give 148; the 38th would give 152, is held at the peak of 149 and turns
    // the phase, and the 39th gives 145.
    puff.m_work[0].i = 149;
    puff.m_work[2].i = 30;
    Steps(37);
    EXPECT_EQ(puff.m_alpha, 148);
    EXPECT_EQ(puff.m_phase, CPowderingEffect::PHASE_IN);
    Tick();
    EXPECT_EQ(puff.m_alpha, 149);
    EXPECT_EQ(puff.m_phase, CPowderingEffect::PHASE_OUT);
    Tick();
    EXPECT_EQ(puff.m_alpha, 145);

    // Losing the owner does not cut the effect off: it ends once the puffs and sparkles have run
    // out. The loop is bounded so that one that kept renewing itself would fail the test and not
    // hang it.
    mode_.m_world->RemoveActor(kThrower);
    int steps = 0;
    while (g_effectMgr->HasEffect(kThrower, 1104) && steps < 400) {
        Tick();
        ++steps;
    }
    EXPECT_LT(steps, 400) << "every puff and sparkle finishes";
    EndFrame();
    EXPECT_EQ(QuadsInUse(), 0u);
    EXPECT_EQ(g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_SPRITE), 0u);
}

TEST_F(ThrowWallTest, ThePoisonCloudSpawnsOnItsCadenceAndEndsAfterItsOwner) {
    WriteBall(2, "\xC0\xCC\xC6\xD1\xC6\xAE\\particle3");
    auto* cloud = Create<CCloudKillEffect>(1080);
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(cloud->m_rising.empty() && cloud->m_ring.empty()) << "nothing before its first step";
    // This tick is frame 0, so the tick inside the loop below is the one numbered by frame. It
    // also counts as the first puff's first step, which is why stepped starts at 1.
    Tick();
    ASSERT_EQ(cloud->m_rising.size(), 1u);
    EXPECT_EQ(cloud->m_ring.size(), 36u) << "frame 0 spawns both";
    const CSpriteParticle* first = cloud->m_rising.front();
    const float startY = first->m_pos.y;
    // The first puff is followed until it is freed (its particle may come
    // back as a later puff).
    bool firstLives = true;
    const auto firstListed = [&] {
        return std::find(cloud->m_rising.begin(), cloud->m_rising.end(), first) != cloud->m_rising.end();
    };
    int stepped = 1, drawnWithFirst = 0;
    for (int frame = 1; frame <= 45; ++frame) {
        if (firstLives) {
            if (QuadsOf(*cloud) > 0) ++drawnWithFirst;
            EXPECT_LE(first->m_pos.y, startY) << "it rises";
        }
        Tick();
        // Once the puff has left the list, firstLives stays false for good. Searching again could
        // find the same address in use for a later puff, and reading through the pointer would
        // then show another puff's position.
        if (firstLives && firstListed()) ++stepped;
        else firstLives = false;
        if (frame == 4) {
            EXPECT_EQ(cloud->m_rising.size(), 1u);
        }
        if (frame == 5) {
            EXPECT_EQ(cloud->m_rising.size(), 2u);
        }
        if (frame == 8) {
            EXPECT_EQ(cloud->m_ring.size(), 36u);
        }
        if (frame == 9) {
            EXPECT_EQ(cloud->m_ring.size(), 72u);
        }
    }
    EXPECT_EQ(stepped, 10) << "stepped at ages 0 to 9, freed at 10";
    EXPECT_EQ(drawnWithFirst, 10);
    // Puffs come every 5 frames and rings every 9. The puff of frame 35 was stepped in frames 35
    // to 44 and is freed in 45. The rings left are those of frames 9, 18, 27, 36 and 45, the one
    // of frame 0 having gone at 40.
    EXPECT_EQ(cloud->m_rising.size(), 2u) << "frames 40 and 45: two puffs of ten frames";
    EXPECT_EQ(cloud->m_ring.size(), 36u * 5u) << "frames 9 to 45: five rings of forty frames";

    mode_.m_world->RemoveActor(kThrower);
    Tick();
    EXPECT_EQ(cloud->m_spawning, 0);
    const size_t rising = cloud->m_rising.size(), ring = cloud->m_ring.size();
    Steps(5);
    EXPECT_LE(cloud->m_rising.size(), rising) << "no more puffs";
    EXPECT_LE(cloud->m_ring.size(), ring);
    // Ticks since the owner left: 1 + 5 + 44 = 50. The last ring, of frame 45, has outlived its
    // forty frames by then, so the effect is still present but holds no particles; the 51st tick
    // removes it.
    Steps(44);
    EXPECT_TRUE(g_effectMgr->HasEffect(kThrower, 1080));
    EXPECT_TRUE(cloud->m_rising.empty() && cloud->m_ring.empty());
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kThrower, 1080)) << "fifty frames after its owner left";
    EndFrame();
    EXPECT_EQ(g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_SPRITE), 0u);
}

}  // namespace
}  // namespace throwwalltest
