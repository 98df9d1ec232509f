// The effect classes built on effect-file particles, made by the manager on
// the handler bench: the grass field, the cannon ball and the arrow in
// flight, the rain storm's bursts, the elemental balls, the lift and the
// drifting companion.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "base/bytewriter.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effectmemorymgr.h"
#include "effect/ez2strparticle.h"
#include "effect/strcompanions.h"
#include "effect/strprojectiles.h"
#include "effect/tetraballeffect.h"
#include "effect_fixture.h"
#include "gamemode/gamecamera.h"
#include "resource/attr.h"
#include "support/media_writer.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

constexpr uint32_t kOwner = 330011;
constexpr uint32_t kTarget = 330012;

// Effects are made through the manager and looked up again by owner and id, so a test sees
// creation, ticking and removal as the manager does them, and reads the effect's fields in
// between.
class StrClassesTest : public EffectBench {
protected:
    // A file of `frames` frames with one layer of two keys.
    void WriteStr(const std::string& slashedName, int32_t frames) {
        // Two keys with the same values, on frame 0 and on the last frame, hold the layer still
        // and opaque at the canvas centre for the whole play. Only the length matters to the
        // tests: 10 frames put the keys on 0 and 9.
        CEZKeyFrame first, last;
        first.frame = 0;
        last.frame = frames - 1;
        for (CEZKeyFrame* k : {&first, &last}) {
            k->kind = 0;
            k->x = 320.0f;
            k->y = 240.0f;
            k->crA = 255.0f;
        }
        // The first layer is left empty, without texture or keys; the picture is in the second.
        const std::vector<uint8_t> bytes = WriteStrKeys(frames, {{{}, {}}, {{"spark"}, {first, last}}});
        dir_.Write("data/texture/effect/" + slashedName,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // Paths are cached, so the cache is dropped after the write to let the next lookup see the
        // new file.
        platform::ClearPathCache();
    }
    C3dVector Near(float dx, float dz) { return PlayerPos() + C3dVector{dx, 0.0f, dz}; }
    template <class T>
    T* Make(int32_t id, int32_t owner, const C3dVector& at, int32_t target = 0, int32_t param = -1) {
        // The cast gives null both when nothing was made and when the id made another class, so
        // the callers' null check also proves which class an id belongs to.
        return dynamic_cast<T*>(g_effectMgr->CreateEffect(owner, id, at.x, at.y, at.z, target, param));
    }
    // One logic tick and the frame's end; whether the effect is still listed.
    bool Frame(int32_t owner, int32_t id) {
        // The list is asked between the tick and the frame's end, so an effect that ends in this
        // tick already answers false. Callers stop touching their pointer at that answer.
        Tick();
        const bool listed = g_effectMgr->HasEffect(owner, id);
        EndFrame();
        return listed;
    }
    // Height of the map's ground under a point. Negative y is up here, so an actor 20 units in the
    // air stands at this value less 20.
    float Ground(const C3dVector& at) { return mode_.m_world->m_attr->GetHeight(at.x, at.z); }
};

TEST_F(StrClassesTest, GrassFieldsGrowWithTheLevel) {
    // The field needs a living owner: it ends once its owner is gone, as the last lines check.
    AddMonster(kOwner, Near(5.0f, 5.0f));
    struct Case {
        int32_t level, side;
    } cases[] = {{1, 5}, {2, 5}, {3, 7}, {4, 7}, {5, 9}, {0, 0}, {6, 0}};
    for (const Case& c : cases) {
        // The level travels in the effect's parameter. Levels 1 to 5 give odd sides, so a plant
        // stands in the middle; 0 and 6 lie outside the table and give an effect with no plants at
        // all.
        auto* grass = Make<CNyanggrassEffect>(1125, kOwner, Near(5.0f, 5.0f), 0, c.level);
        ASSERT_NE(grass, nullptr) << c.level;
        EXPECT_EQ(grass->m_gridSize, c.side) << c.level;
        ASSERT_EQ(grass->m_particles.size(), static_cast<size_t>(c.side * c.side)) << c.level;
        // An empty field has no first or last particle to look at, so the corners are checked only
        // for a real side.
        if (c.side > 0) {
            // Plants stand 5 units apart about the centre. Side 7 has 7 / 2 = 3 plants to each
            // side of the middle, a reach of 15; side 9 reaches 20.
            const float reach = 5.0f * static_cast<float>(c.side / 2);
            const CEZ2STRParticle* first = grass->m_particles.front();
            const CEZ2STRParticle* last = grass->m_particles.back();
            EXPECT_FLOAT_EQ(first->m_pos.x - grass->m_pos.x, -reach) << c.level;
            EXPECT_FLOAT_EQ(first->m_pos.z - grass->m_pos.z, -reach) << c.level;
            EXPECT_FLOAT_EQ(last->m_pos.x - grass->m_pos.x, reach) << c.level;
            EXPECT_FLOAT_EQ(last->m_pos.z - grass->m_pos.z, reach) << c.level;
            EXPECT_TRUE(first->m_loopForever);
            EXPECT_EQ(first->m_strFileName, "su_nyanggrass\\su_nyanggrass.str");
        }
        EXPECT_TRUE(Frame(kOwner, 1125)) << "the field stays while its owner does";
        // Each level reuses the same owner and id, so the old field must go before the next is
        // made, or the lookup could answer for the wrong one.
        g_effectMgr->DeleteEffectById(kOwner, 1125);
        EndFrame();
    }
    ASSERT_NE(Make<CNyanggrassEffect>(1125, kOwner, Near(5.0f, 5.0f), 0, 1), nullptr);
    ASSERT_TRUE(World().RemoveActor(kOwner));
    EXPECT_FALSE(Frame(kOwner, 1125));
}

TEST_F(StrClassesTest, TheCannonBallFliesToItsTargetAndEnds) {
    struct Case {
        float distance;
        int32_t delay;
        float step;       // units a flight frame
        int updates;      // updates before it is retired
    } cases[] = {
        {80.0f, 0, 8.0f, 11},
        {20.0f, 0, 4.0f, 6},
        {80.0f, 200, 8.0f, 11 + 13},  // 200, 184, ..., 8: thirteen waits
        {0.0f, 0, 0.0f, 0},           // fired at its own place: ends at once
    };
    for (const Case& c : cases) {
        const C3dVector from = Near(-40.0f, 0.0f);
        const C3dVector to = from + C3dVector{c.distance, 0.0f, 0.0f};
        // The target is placed anew for every distance and removed at the end of the case, which
        // leaves its id free for the next. It also serves as the effect's owner, so the lookups go
        // by its id.
        CGameActor* target = AddMonster(kTarget, to);
        ASSERT_NE(target, nullptr);
        auto* cannon = Make<CCartCannon>(1357, kTarget, from, kTarget);
        ASSERT_NE(cannon, nullptr);
        cannon->SetStartDelay(c.delay);
        const C3dVector start = cannon->m_startPos;
        // With no distance there is no direction to move the start along, so the start is checked
        // only for a real flight. The 10 taken from y raise the muzzle above the ground.
        if (c.distance > 0.0f) {
            EXPECT_FLOAT_EQ(start.x, from.x + 4.0f) << "four units along the way";
            EXPECT_FLOAT_EQ(start.y, from.y - 10.0f);
        }
        int updates = 0;
        // The limit of 100 keeps a shell that never ends from hanging the test; the count check
        // below then fails instead.
        while (Frame(kTarget, 1357) && updates < 100) {
            ++updates;
            // The delay falls by 16 an update and a remainder costs one more wait: 200 / 16 is 12
            // with 8 left, so 13 updates wait and the fourteenth flies.
            if (updates > c.delay / 16 + (c.delay % 16 ? 1 : 0)) {
                // The counter has already moved on when the update returns, so the position
                // belongs to the frame before it: the first flight update leaves the counter at 1
                // and the shell still at its start.
                const int flight = cannon->m_flightFrame - 1;
                EXPECT_FLOAT_EQ(cannon->m_shellPos.x, start.x + c.step * static_cast<float>(flight))
                    << c.distance << " update " << updates;
                EXPECT_FLOAT_EQ(cannon->m_shell->m_pos.x, cannon->m_shellPos.x);
            } else {
                EXPECT_EQ(cannon->m_flightFrame, 0) << "waiting";
            }
        }
        // The flight takes distance / step updates plus one for the start: 80 / 8 + 1 = 11, and 20
        // / 4 + 1 = 6.
        EXPECT_EQ(updates, c.updates) << c.distance << " delay " << c.delay;
        ASSERT_TRUE(World().RemoveActor(kTarget));
    }
    // The reduced file in the minimal-effect mode.
    InstanceCClientData()->m_minimalEffects = 1;
    // The mode is set before the shell is made, because the file name is checked straight after
    // creation, with no tick between.
    AddMonster(kTarget, Near(30.0f, 0.0f));
    auto* reduced = Make<CCartCannon>(1357, kTarget, Near(-30.0f, 0.0f), kTarget);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->m_shell->m_strFileName, "mineffect\\new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str");
    InstanceCClientData()->m_minimalEffects = 0;
}

TEST_F(StrClassesTest, TheArrowTakesItsStepsAfterItsDelay) {
    struct Case {
        float distance;
        int32_t delay;
        bool target;
        float speedFactor;
        int waits, steps;
    } cases[] = {
        {100.0f, 0, true, 1.0f, 0, 9},    // steps 0 to 8
        {20.0f, 0, true, 2.0f, 0, 5},     // steps of 5 units, 0 to 4
        {100.0f, 100, true, 1.0f, 7, 9},  // 100, 84, ..., 4: seven waits
        {0.0f, 0, true, 1.0f, 0, 0},      // the target where it starts
        {100.0f, 0, false, 1.0f, 0, 0},   // no target actor
    };
    for (const Case& c : cases) {
        const C3dVector from = Near(-50.0f, 0.0f);
        AddMonster(kTarget, from + C3dVector{c.distance, 0.0f, 0.0f});
        // This arrow has no owner, so it is listed under owner 0. In the last case the monster
        // stands there but its id is not handed over, which shows that the arrow goes by the id
        // alone.
        auto* arrow = Make<CTriangleShotArrow>(1324, 0, from, c.target ? kTarget : 0);
        ASSERT_NE(arrow, nullptr);
        arrow->SetStartDelay(c.delay);
        // The factor is already settled at creation, before any tick: the short shot of 20 units
        // gets 2, the others 1.
        EXPECT_FLOAT_EQ(arrow->m_speedFactor, c.speedFactor) << c.distance;
        int updates = 0;
        std::vector<float> xs;
        while (Frame(0, 1324) && updates < 100) {
            ++updates;
            // Positions are gathered only after the waits, so the first entry is step 0 and each
            // later pair of neighbours is one step apart.
            if (updates > c.waits) xs.push_back(arrow->m_curPos.x);
        }
        // A step count includes step 0: 100 units in eighths of 12.5 make 9 updates, and 20 units
        // in fives make 5. A wait of 100 adds 7, as 100 / 16 leaves a remainder.
        EXPECT_EQ(updates, c.waits + c.steps) << c.distance << " delay " << c.delay;
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], c.distance < 40.0f ? 5.0f : c.distance / 8.0f, 1e-3f) << i;
        ASSERT_TRUE(World().RemoveActor(kTarget));
    }
}

TEST_F(StrClassesTest, TheStormBurstsEveryThirdFrameUntilFrame240) {
    // The test draws the storm's random numbers ahead of it, then seeds again so that the storm
    // draws the same ones. The order must match the storm's: sign and size for x, then sign and
    // size for z. Separate statements keep that order fixed, and nothing else may draw between the
    // second seeding and the first burst.
    ClientSrand(5);
    const int signX = ClientRand() % 10 < 5 ? -1 : 1;
    const int r1 = ClientRand() % 251;
    const int signZ = ClientRand() % 10 < 5 ? -1 : 1;
    const int r2 = ClientRand() % 251;
    ClientSrand(5);
    const C3dVector at = Near(0.0f, 0.0f);
    auto* storm = Make<CSevereRainStorm>(1276, 0, at);
    ASSERT_NE(storm, nullptr);
    ASSERT_TRUE(Frame(0, 1276));
    ASSERT_EQ(storm->m_particles.size(), 1u);
    // A size of 0 to 250 in tenths scatters a burst up to 25 units either way. On z the middle
    // lies 10 units further, so bursts fall from 15 before the storm's place to 35 beyond it.
    EXPECT_FLOAT_EQ(storm->m_particles[0]->m_pos.x, at.x + static_cast<float>(signX * r1) * 0.1f);
    EXPECT_FLOAT_EQ(storm->m_particles[0]->m_pos.z, at.z + 10.0f + static_cast<float>(signZ * r2) * 0.1f);
    EXPECT_EQ(storm->m_particles[0]->m_renderFlags, 5);
    // Counting starts at 1 because the tick that brought the first burst has already run.
    int frames = 1;
    while (Frame(0, 1276)) ++frames;
    EXPECT_EQ(frames, 241) << "ticks 0 to 240";
}

TEST_F(StrClassesTest, AStormsEndedBurstsGoBackToThePool) {
    // A file of two frames ends before the next burst is due, so ended bursts show up quickly.
    WriteStr("new_severerainstorm/new_severerainstorm/new_severerainstorm.str", 2);
    auto* storm = Make<CSevereRainStorm>(1276, 0, Near(0.0f, 0.0f));
    ASSERT_NE(storm, nullptr);
    // The largest list seen is kept rather than the last one. At one burst in three ticks, 30
    // ticks bring ten, so a storm that never freed any would reach 10 here.
    size_t most = 0;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(Frame(0, 1276));
        most = std::max(most, storm->m_particles.size());
    }
    EXPECT_LE(most, 2u) << "a burst of two frames is freed after its play";
}

TEST_F(StrClassesTest, ElementalBallsTakeTheirSlotsAndSpreadTheirAnimations) {
    // The files must exist with a known length, since a ball's starting frame is worked out from
    // its animation's length.
    WriteStr("tetravortex/tetra_ball_01_fire/tetra_01_fire.str", 10);
    WriteStr("tetravortex/tetra_ball_04_water/tetra_04_water.str", 10);
    AddMonster(kOwner, Near(0.0f, 5.0f));
    auto* balls = Make<CTetraBallEffect>(1262, kOwner, Near(0.0f, 5.0f));
    ASSERT_NE(balls, nullptr);
    EXPECT_TRUE(balls->m_unique);
    // Creation alone already fills slot 0 with a fire ball, which is why one added ball makes a
    // count of two.
    ASSERT_NE(balls->GetBallParticle(0), nullptr);
    EXPECT_EQ(balls->GetBallParticle(0)->m_strFileName, "tetravortex\\tetra_ball_01_fire\\tetra_01_fire.str");

    balls->AddBall(CTetraBallEffect::kWaterBall, 3);
    EXPECT_EQ(balls->GetBallCount(), 2);
    EXPECT_EQ(balls->GetBallParticle(0)->m_frameCounter, 0) << "slot 0 starts at 0";
    EXPECT_EQ(balls->GetBallParticle(3)->m_frameCounter, 5) << "slot 3 at 3/2 of ten frames, looped once";

    // Replacing a ball must be even for the pool: one particle back, one taken. If the old ball
    // were kept, the free count would drop by one.
    const size_t freeBefore = g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_EZ2STR);
    balls->AddBall(CTetraBallEffect::kFireBall, 3);
    EXPECT_EQ(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_EZ2STR), freeBefore)
        << "the slot's old ball went back and was taken again";
    EXPECT_EQ(balls->GetBall(3), CTetraBallEffect::kFireBall);
    // An unknown kind still takes its slot and a particle and counts as a ball, but has no
    // animation resource behind it.
    balls->AddBall(4711, 2);
    ASSERT_NE(balls->GetBallParticle(2), nullptr);
    EXPECT_EQ(balls->GetBallParticle(2)->m_strRes, nullptr) << "no element: a ball of no file";

    balls->MoveFirstBallTo(0);
    EXPECT_NE(balls->GetBallParticle(0), nullptr) << "slot 0 onto itself: nothing";
    // The pointer is kept to show that a move hands over the same particle instead of making a new
    // one. Slot 3 was occupied, so its fire ball gives way and the count falls from three to two.
    CEZ2STRParticle* first = balls->GetBallParticle(0);
    balls->MoveFirstBallTo(3);
    EXPECT_EQ(balls->GetBallParticle(3), first);
    EXPECT_EQ(balls->GetBallParticle(0), nullptr);
    balls->RemoveBall(3);
    // The second removal meets an empty slot and must change nothing; only the ball in slot 2 is
    // left.
    balls->RemoveBall(3);
    EXPECT_EQ(balls->GetBallCount(), 1);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Frame(kOwner, 1262));
    EXPECT_FLOAT_EQ(balls->GetBallParticle(2)->m_pos.x, balls->m_pos.x) << "the balls sit at their owner";
    ASSERT_TRUE(World().RemoveActor(kOwner));
    EXPECT_FALSE(Frame(kOwner, 1262));
}

TEST_F(StrClassesTest, TheLiftHoldsItsOwnerUpAndPutsItBack) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    // "effect\t_공격력.wav", the landing.
    const std::string landing = "effect\\t_\xb0\xf8\xb0\xdd\xb7\xc2.wav";
    CGameActor* owner = AddMonster(kOwner, Near(5.0f, 0.0f));
    ASSERT_NE(owner, nullptr);
    // A lift whose animation particle the pool did not give still lands its
    // owner with the sound when it goes.
    for (const bool withParticle : {true, false}) {
        SCOPED_TRACE(withParticle ? "with its particle" : "without a particle");
        sound.played.clear();
        // Both rounds start from the ground, so the height left by one cannot help the other.
        owner->m_pos.y = Ground(owner->m_pos);
        auto* lift = Make<CHalvernControlEffect>(1201, kOwner, owner->m_pos);
        ASSERT_NE(lift, nullptr);
        // The owner's height and the silent sound list right after show that starting again
        // neither moves the owner nor lands it.
        lift->Init();  // a second Init only starts the animation again
        ASSERT_NE(lift->m_particle, nullptr);
        EXPECT_FLOAT_EQ(owner->m_pos.y, Ground(owner->m_pos));
        EXPECT_TRUE(sound.played.empty()) << "no landing before the lift ends";
        if (withParticle) {
            for (int update = 1; update <= 60; ++update) {
                ASSERT_TRUE(Frame(kOwner, 1201));
                // The owner rises half a unit an update: 10 units after update 20, the full 20 at
                // update 40, and updates 41 to 60 check that it stays there.
                const float height = std::max(-20.0f, -0.5f * static_cast<float>(update));
                ASSERT_FLOAT_EQ(owner->m_pos.y, Ground(owner->m_pos) + height) << update;
            }
        } else {
            // The particle goes back to the pool and the pointer is cleared, so the lift cannot
            // give it back a second time. No tick runs in this round, so the owner is raised by
            // hand to have something to land from.
            FreeParticle(lift->m_particle);
            lift->m_particle = nullptr;
            owner->m_pos.y = Ground(owner->m_pos) - 20.0f;
        }
        g_effectMgr->DeleteEffectById(kOwner, 1201);
        EndFrame();
        EXPECT_FLOAT_EQ(owner->m_pos.y, Ground(owner->m_pos)) << "back on the ground";
        // The list was cleared at the start of the round, so exactly one landing belongs to this
        // lift.
        EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), landing), 1);
    }
}

TEST_F(StrClassesTest, TheCompanionPlaysOnceDriftsAndFollowsTheZoom) {
    WriteStr("RL_fallen_angel/Penne.str", 5);
    CGameActor* owner = AddMonster(kOwner, Near(5.0f, 0.0f));
    ASSERT_NE(owner, nullptr);
    auto* angel = Make<CFallenAngelEffect>(1140, kOwner, owner->m_pos);
    ASSERT_NE(angel, nullptr);
    ASSERT_NE(angel->m_particle, nullptr);
    CEZ2STRParticle* particle = angel->m_particle;

    // Standing where it began there is no drift (and no NaN).
    ASSERT_TRUE(Frame(kOwner, 1140));
    EXPECT_FLOAT_EQ(particle->m_pos.x, angel->m_startPos.x);
    // The owner walks on: the picture drifts back toward the start.
    owner->m_pos.x += 10.0f;
    // The picture is put right on the owner so that one tick's drift can be read off. The start
    // now lies 10 units back along x, and the tick moves the picture 0.09 that way.
    particle->m_pos = owner->m_pos;
    ASSERT_TRUE(Frame(kOwner, 1140));
    EXPECT_FLOAT_EQ(particle->m_pos.x, owner->m_pos.x - 0.09f);

    const float zoom = g_gameCamera.distance, least = g_gameCamera.minDistance;
    angel->MoveTo(1.0f, 2.0f, 3.0f);
    // The height grows by a sixteenth of the zoom beyond the closest one: at the closest zoom y is
    // 12, and 16 units further out it is 13. The particle follows within the same call, without a
    // tick.
    EXPECT_FLOAT_EQ(angel->m_pos.y, 2.0f + 10.0f + (zoom - least) * 0.0625f);
    EXPECT_FLOAT_EQ(particle->m_pos.z, 3.0f);

    angel->Init();
    EXPECT_EQ(angel->m_particle, particle) << "a second use starts the same animation again";
    // Two ticks of the five-frame play have already gone by, so the full count below also shows
    // that the restart went back to the first frame.
    int frames = 0;
    while (Frame(kOwner, 1140) && frames < 50) ++frames;
    EXPECT_EQ(frames, 6) << "five frames of play and the frame that ends it";
}

// A cast without cast time of the companion's skill, as the map server sends it.
TEST_F(StrClassesTest, TheCompanionSkillCastBringsTheCompanionAndASecondCastRestartsIt) {
    WriteStr("RL_fallen_angel/Penne.str", 5);
    CGameActor* owner = AddMonster(kOwner, Near(5.0f, 0.0f));
    ASSERT_NE(owner, nullptr);
    // Both casts are built by the same code and carry the same bytes, so any difference in the
    // outcome comes from the companion that is already there.
    auto cast = [] {
        ByteWriter w;
        w.U16(0x013E).U32(kOwner).U32(kOwner).U16(0).U16(0).U16(2564).I32(1).U32(0);
        return w.Take();
    };
    Feed(cast());
    // The packet's handler makes the effect, so the test has to find it by owner and id.
    auto* angel = dynamic_cast<CFallenAngelEffect*>(g_effectMgr->FindEffect(kOwner, 1140));
    ASSERT_NE(angel, nullptr);
    ASSERT_NE(angel->m_particle, nullptr);
    EXPECT_FLOAT_EQ(angel->m_startPos.x, owner->m_pos.x);
    CEZ2STRParticle* particle = angel->m_particle;
    // The animation must have left frame 0 before the second cast, or the final check would hold
    // without any restart.
    ASSERT_TRUE(Frame(kOwner, 1140));
    ASSERT_TRUE(Frame(kOwner, 1140));
    EXPECT_GT(particle->m_frameCounter, 0);

    Feed(cast());
    // The same effect and the same particle come back, so the second cast reuses the companion
    // rather than replacing it with a new one.
    EXPECT_EQ(g_effectMgr->FindEffect(kOwner, 1140), angel) << "one companion";
    EXPECT_EQ(angel->m_particle, particle);
    EXPECT_EQ(particle->m_frameCounter, 0) << "its animation starts again";
}

}  // namespace
}  // namespace effecttest
