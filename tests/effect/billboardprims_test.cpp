// Camera-facing records, homing bolts, trails, wandering motes and sprite
// creatures on the handler bench: primitives launched on a classic effect
// and run by the world's passes, with monsters to home on that leave by the
// server's word.
#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

constexpr uint32_t kPrey = 440031;

testsupport::Bytes PreyLeaves(uint32_t id) {
    ByteWriter w;
    w.U16(0x0080).U32(id).U8(0);
    return w.Take();
}

int16_t HeadingBetween(const C3dVector& from, const C3dVector& to) {
    int16_t angle = 0;
    VectorToAngle(to.x - from.x, to.z - from.z, &angle);
    return angle;
}

class BillboardPrimTest : public PrimBench {
protected:
    void SetUp() override {
        PrimBench::SetUp();
        if (HasFatalFailure()) return;
        effect_->SetDuration(20000);
    }
    void Pass() { mode_.m_world->ProcessActors(); }
    // A homing bolt of `id` from the carrier's effect towards the actor id.
    CEffectPrim* Bolt(int32_t id, uint32_t target, int8_t side = 0) {
        CEffectPrim* bolt = Launch(id);
        bolt->m_lifeFrames = 1000;
        PrimImage& head = bolt->m_images[0];
        head.active = 1;
        head.values[1] = 1.0f;
        head.marks[2] = side;
        head.points[0] = bolt->m_pos;
        billboard::SetTargetId(bolt->m_offset.y, head.targetId, target);
        return bolt;
    }
};

TEST_F(BillboardPrimTest, AHomingBoltStartsSidewaysTurnsOntoItsMonsterReachesItAndFades) {
    CGameActor* prey = AddMonster(kPrey, carrier_->m_pos + C3dVector{60.0f, 0.0f, 0.0f});
    ASSERT_NE(prey, nullptr);
    CEffectPrim* bolt = Bolt(122, kPrey);
    const PrimImage& head = bolt->m_images[0];
    const int16_t toPrey = HeadingBetween(bolt->m_pos, prey->m_pos);
    Pass();
    EXPECT_EQ(head.value, billboard::Wrap360(toPrey + 90)) << "side 0 starts off a quarter turn aside";
    float nearest = std::numeric_limits<float>::max();
    int32_t fadingFrom = -1;
    for (int32_t update = 2; update <= 320; ++update) {
        Pass();
        nearest = std::min(nearest, effectprim::GroundDistance(head.points[0], prey->m_pos));
        if (fadingFrom < 0 && head.marks[1] == 10) fadingFrom = update;
        if (update == 20) {
            EXPECT_EQ(head.alpha, 250);
        }
    }
    EXPECT_LT(nearest, 3.0f) << "it reaches the monster";
    EXPECT_EQ(fadingFrom, 141) << "it fades after its 140th update";
    EXPECT_EQ(head.active, 0);
    EXPECT_EQ(head.alpha, 0);
}

TEST_F(BillboardPrimTest, ABoltWhoseMonsterLeavesIsLostForFiftyUpdatesAndALinkSwitchesOff) {
    CGameActor* prey = AddMonster(kPrey, carrier_->m_pos + C3dVector{40.0f, 0.0f, 30.0f});
    ASSERT_NE(prey, nullptr);
    CEffectPrim* bolt = Bolt(122, kPrey);
    CEffectPrim* link = Launch(38);
    link->m_lifeFrames = 1000;
    PrimImage& beam = link->m_images[0];
    beam.active = 1;
    beam.values[4] = 2.0f;
    billboard::SetTargetId(beam.values[0], beam.targetId, kPrey);
    for (int32_t update = 1; update <= 10; ++update) Pass();
    EXPECT_EQ(bolt->m_images[0].marks[1], 0);
    EXPECT_EQ(beam.points[3], (C3dVector{prey->m_pos.x, prey->m_pos.y - 8.0f, prey->m_pos.z}));
    EXPECT_EQ(beam.active, 1);

    Feed(PreyLeaves(kPrey));
    ASSERT_EQ(mode_.m_world->GetGameActorByAID(kPrey), nullptr);
    Pass();
    EXPECT_EQ(bolt->m_images[0].marks[1], 20) << "target lost";
    EXPECT_EQ(beam.active, 0);
    EXPECT_EQ(beam.alpha, 0);
    for (int32_t update = 12; update <= 50; ++update) Pass();
    EXPECT_EQ(bolt->m_images[0].marks[1], 20);
    Pass();
    EXPECT_EQ(bolt->m_images[0].marks[1], 10) << "after update 50 it fades";
}

TEST_F(BillboardPrimTest, ABoltWithoutItsTargetAtTheFirstUpdateDoesNothingAndUnknownIdsLaunchNothing) {
    struct Case {
        int32_t id;
        int8_t state;
    } cases[] = {{122, 20}, {125, 10}};
    for (const Case& c : cases) {
        CEffectPrim* bolt = Bolt(c.id, 999999);
        const C3dVector start = bolt->m_images[0].points[0];
        Pass();
        const PrimImage& head = bolt->m_images[0];
        EXPECT_EQ(head.marks[1], c.state) << c.id;
        EXPECT_EQ(head.points[0], start) << c.id;
        EXPECT_EQ(head.tilt, 0) << c.id << " no spin";
        EXPECT_EQ(head.value, 0) << c.id << " no heading";
    }
    // A glowing diamond naming nobody asks nothing of anyone.
    CEffectPrim* diamond = Launch(109);
    diamond->m_images[0].active = 1;
    diamond->m_images[0].values[10] = 999999.0f;
    diamond->Render(View());
    Pass();
    EXPECT_EQ(diamond->GetLaunchesMade(), 0);
}

TEST_F(BillboardPrimTest, AnIdTheFloatCannotHoldStillFindsItsOwnActor) {
    // 2^24 + 1 is 2^24 as a float: the neighbour would be found by the float.
    constexpr uint32_t kNeighbour = 16777216, kFar = 16777217;
    ASSERT_EQ(static_cast<float>(kFar), static_cast<float>(kNeighbour));
    CGameActor* neighbour = AddMonster(kNeighbour, carrier_->m_pos + C3dVector{50.0f, 0.0f, 0.0f});
    CGameActor* far = AddMonster(kFar, carrier_->m_pos + C3dVector{0.0f, 0.0f, -50.0f});
    ASSERT_TRUE(neighbour && far);
    CEffectPrim* bolt = Bolt(122, kFar);
    Pass();
    EXPECT_EQ(bolt->m_images[0].value, billboard::Wrap360(HeadingBetween(bolt->m_pos, far->m_pos) + 90));
}

TEST_F(BillboardPrimTest, AHomingBoltTurnsByItsSideEvenTheLongWayRound) {
    CGameActor* prey = AddMonster(kPrey, carrier_->m_pos + C3dVector{30.0f, 0.0f, 30.0f});
    ASSERT_NE(prey, nullptr);
    struct Case {
        int8_t side;
        int32_t turn;
    } cases[] = {{0, -5}, {1, 5}};
    for (const Case& c : cases) {
        CEffectPrim* bolt = Bolt(122, kPrey, c.side);
        PrimImage& head = bolt->m_images[0];
        head.counter = 5;  // the next update homes
        const int16_t toPrey = HeadingBetween(head.points[0], prey->m_pos);
        head.value = billboard::Wrap360(toPrey - 10);  // the short way is +10
        Pass();
        EXPECT_EQ(head.value, billboard::Wrap360(toPrey - 10 + c.turn)) << int{c.side};
    }
}

TEST_F(BillboardPrimTest, TheCameraAnglesAreTakenEveryUpdateEvenWithNoActiveRecord) {
    struct Case {
        float rotation, latitude;
        int16_t turn, tilt;
    } cases[] = {{30.0f, 45.0f, 330, 45}, {0.0f, 100.0f, 360, 350}, {359.7f, -30.0f, 1, 120}};
    for (int32_t id : {54, 29, 130, 45}) {
        CEffectPrim* prim = Launch(id);
        for (const Case& c : cases) {
            mode_.m_view->m_rotation = c.rotation;
            mode_.m_view->m_latitude = c.latitude;
            prim->OnProcess();
            EXPECT_EQ(prim->m_images[0].angle, c.turn) << id;
            EXPECT_EQ(prim->m_images[1].angle, c.tilt) << id;
        }
    }
}

TEST_F(BillboardPrimTest, EnvelopesSinkHoldAndCycleAsTheirKindsSay) {
    // A kind-2 glow sinks while it shows and stops once it faded out.
    CEffectPrim* glow = Launch(82);
    glow->m_lifeFrames = 1000;
    glow->m_images[0].active = 1;
    glow->m_images[0].marks[4] = 2;
    float sunk = 0.0f;
    for (int32_t update = 1; update <= 200; ++update) {
        glow->OnProcess();
        if (update == 60) {
            EXPECT_GT(glow->m_images[0].alpha, 0);
        }
        if (update == 100) sunk = glow->m_anchorOffset.y;
    }
    EXPECT_EQ(glow->m_images[0].alpha, 0);
    EXPECT_GT(sunk, 0.0f);
    EXPECT_FLOAT_EQ(glow->m_anchorOffset.y, sunk) << "no sinking once faded out";

    // Id 95 holds at 255 once the fade-in would pass it and fades after 30.
    CEffectPrim* held = Launch(95);
    held->m_images[0].active = 1;
    for (int32_t update = 1; update <= 30; ++update) held->OnProcess();
    EXPECT_EQ(held->m_images[0].alpha, 255);
    held->OnProcess();
    EXPECT_EQ(held->m_images[0].alpha, 252);

    // Id 133 steps its frame every 4th update, back to 0 at the count.
    struct Case {
        int32_t frames;
        int8_t after8;
    } cases[] = {{1, 0}, {3, 2}, {2, 0}};
    for (const Case& c : cases) {
        CEffectPrim* cycle = Launch(133);
        cycle->m_spriteFrameCount = c.frames;
        cycle->m_images[0].active = 1;
        for (int32_t update = 1; update <= 8; ++update) cycle->OnProcess();
        EXPECT_EQ(cycle->m_images[0].marks[0], c.after8) << c.frames;
    }
}

TEST_F(BillboardPrimTest, TrailsFollowTheirHeadAndTheFlyersLaunchStopAndEndOnTime) {
    // The point trail moves on every third update at four fifths of the alpha.
    CEffectPrim* streak = Launch(126);
    streak->m_offset = streak->m_pos + C3dVector{50.0f, 0.0f, 0.0f};
    PrimImage& head = streak->m_images[0];
    head.active = 1;
    head.values[1] = 1.0f;
    head.alpha = 100;
    streak->OnProcess();
    streak->OnProcess();
    EXPECT_EQ(streak->m_images[1].alpha, 0);
    streak->OnProcess();
    EXPECT_EQ(streak->m_images[1].alpha, static_cast<int16_t>(0.8 * head.alpha));
    EXPECT_EQ(streak->m_images[1].points[0], head.points[0]);
    const C3dVector left = streak->m_images[1].points[0];
    streak->OnProcess();
    EXPECT_EQ(streak->m_images[1].points[0], left);

    // A blade whose head has faded out goes on counting: the trail behind
    // it takes the head's alpha of 0 down to the last record.
    for (int32_t id : {126, 119}) {
        CEffectPrim* blade = Launch(id);
        blade->m_offset = blade->m_pos + C3dVector{50.0f, 0.0f, 0.0f};
        blade->m_images[0].active = 1;
        blade->m_images[0].counter = 59;
        blade->m_images[0].alpha = 2;
        for (int r = 1; r <= 3; ++r) {
            blade->m_images[r].active = 1;
            blade->m_images[r].alpha = 50;
        }
        blade->OnProcess();
        ASSERT_EQ(blade->m_images[0].active, 0) << id;
        for (int update = 0; update < 9; ++update) blade->OnProcess();
        EXPECT_EQ(blade->m_images[0].counter, 69) << id;
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(blade->m_images[r].alpha, 0) << id << " record " << r;
    }

    // Id 125 stops homing as soon as it heads within 3 degrees of its target.
    CGameActor* prey = AddMonster(kPrey, carrier_->m_pos + C3dVector{0.0f, 0.0f, 80.0f});
    ASSERT_NE(prey, nullptr);
    CEffectPrim* dart = Bolt(125, kPrey);
    int32_t endedAt = -1;
    for (int32_t update = 1; update <= 20 && endedAt < 0; ++update) {
        const int16_t toPrey = HeadingBetween(dart->m_images[0].points[0], prey->m_pos);
        Pass();
        if (dart->m_images[0].marks[1] == 10) {
            endedAt = update;
            EXPECT_LE(std::abs(dart->m_images[0].value - toPrey), 3);
        }
    }
    EXPECT_GE(endedAt, 6);
    EXPECT_LT(endedAt, 20);

    // Id 97 has the player launch effect 416 at its head every 4 updates.
    CEffectPrim* ivy = Launch(97);
    ivy->m_offset = ivy->m_pos + C3dVector{0.0f, 0.0f, 40.0f};
    PrimImage& vine = ivy->m_images[0];
    vine.active = 1;
    vine.marks[2] = 1;
    vine.values[1] = 1.0f;
    vine.points[0] = ivy->m_pos;
    for (int32_t update = 1; update <= 8; ++update) {
        ivy->OnProcess();
        if (update == 3) {
            EXPECT_EQ(mode_.m_world->m_player->FindEffect(416), nullptr);
        }
        if (update == 4) {
            const CTevEffect* drop = mode_.m_world->m_player->FindEffect(416);
            ASSERT_NE(drop, nullptr);
            EXPECT_EQ(drop->m_targetPos, vine.points[0]) << "the head's place";
        }
    }
    EXPECT_EQ(ivy->GetLaunchesMade(), 2);

    // Id 53 jumps for its flight time and only fades past 1.05 of it; a
    // flight time of 0 stands still.
    for (int8_t flight : {int8_t{20}, int8_t{0}}) {
        CEffectPrim* hop = Launch(53);
        hop->m_offset = hop->m_pos + C3dVector{30.0f, 0.0f, 0.0f};
        PrimImage& hopper = hop->m_images[0];
        hopper.active = 1;
        hopper.marks[1] = flight;
        hopper.values[1] = 1.0f;
        hopper.alpha = 200;
        hopper.points[0] = hopper.points[2] = hop->m_pos;
        const C3dVector start = hopper.points[0];
        for (int32_t update = 1; update <= 21; ++update) hop->OnProcess();
        const C3dVector landed = hopper.points[0];
        hop->OnProcess();
        EXPECT_EQ(hopper.points[0], landed) << int{flight};
        if (flight == 0) {
            EXPECT_EQ(landed, start);
            continue;
        }
        EXPECT_NEAR(landed.x - start.x, 21.0f, 0.01f);
        EXPECT_EQ(hopper.alpha, 180);
    }
}

TEST_F(BillboardPrimTest, MotesWanderFromZeroRestartBelowGroundAndTheSingleFieldMovesOneMote) {
    // Angle pairs at 0: the new target is drawn without a division by zero.
    CEffectPrim* column = Launch(29);
    PrimImage& motes = column->m_images[0];
    motes.active = 1;
    column->OnProcess();
    EXPECT_EQ(motes.values[0], 0.0f);
    EXPECT_EQ(motes.values[1], 359.0f);

    // A kind-16 mote falls until it is below the ground, then starts at -40.
    CEffectPrim* rain = Launch(29);
    PrimImage& drops = rain->m_images[0];
    drops.active = 1;
    drops.marks[0] = 16;
    drops.scale = 0.5f;
    drops.points[2] = {5.0f, -1.0f, 5.0f};
    for (int32_t update = 1; update <= 3; ++update) rain->OnProcess();
    EXPECT_EQ(drops.points[2], (C3dVector{5.0f, 0.5f, 5.0f}));
    rain->OnProcess();
    EXPECT_FLOAT_EQ(drops.points[2].y, -39.5f);
    EXPECT_EQ(drops.points[2].z, 0.0f);
    EXPECT_LE(std::fabs(drops.points[2].x), 17.0f);

    // The single field (mode 1) moves only mote A of its first active record.
    CEffectPrim* field = Launch(130);
    for (int32_t k : {0, 1}) {
        field->m_images[k].active = 1;
        field->m_images[k].values[0] = 90.0f;
        field->m_images[k].values[2] = 90.0f;
    }
    field->m_images[0].marks[0] = 1;
    field->OnProcess();
    const PrimImage& first = field->m_images[0];
    EXPECT_EQ(first.marks[11], 1);
    EXPECT_EQ(first.marks[12], 0) << "mote B does not brighten";
    EXPECT_NE(first.points[2].y, 0.0f);
    EXPECT_EQ(first.points[2].x, 0.0f);
    EXPECT_EQ(first.points[0], C3dVector{});
    EXPECT_EQ(field->m_images[1].marks[11], 0) << "the second record waits";
    EXPECT_EQ(field->m_images[1].points[2], C3dVector{});
}

TEST_F(BillboardPrimTest, FirefliesScatterTwiceAsFarOnTheWideField) {
    struct Case {
        const char* map;
        float limit;
        bool beyond200;
    } cases[] = {{"halvern_dale.rsw", 225.0f, false}, {"ecl_fild01.rsw", 425.0f, true}};
    for (const Case& c : cases) {
        mode_.SetWorldName(c.map);
        CEffectPrim* flies = Launch(33);
        for (PrimImage& fly : flies->m_images) fly.active = 1, fly.values[7] = 1.0f;
        float widest = 0.0f;
        for (int32_t update = 0; update < 100; ++update) {
            for (PrimImage& fly : flies->m_images) fly.alpha = -2;  // goes out this update
            flies->OnProcess();
            for (const PrimImage& fly : flies->m_images) {
                const float out = std::max(std::fabs(fly.points[0].x - flies->m_pos.x),
                                           std::fabs(fly.points[0].z - flies->m_pos.z));
                widest = std::max(widest, out);
                EXPECT_GE(out, 24.9f) << c.map;
            }
        }
        EXPECT_LE(widest, c.limit) << c.map;
        EXPECT_EQ(widest > 226.0f, c.beyond200) << c.map;
    }
}

TEST_F(BillboardPrimTest, DriftingRecordsTakeTheSineOfTheWholeDegreeTheirPairsReachEvenOffTheCircle) {
    // Pairs 0 and 1 step by 1 towards a target no step reaches (no new one is
    // drawn), then the record drifts by r x the sine of the whole degree the
    // angle truncates to: the table's edges, fractions below 0 (towards 0,
    // not down), angles past a turn or below minus one (kept the sign of the
    // angle), the saturated ends and NaN (degree 0).
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float angle, target;
        int32_t whole;  // of the angle after its step
    } cases[] = {
        {30.7f, -100.0f, 29},     {0.5f, -100.0f, 0},       {359.5f, -100.0f, 358},  {361.9f, -100.0f, 360},
        {362.5f, -100.0f, 1},     {721.0f, -100.0f, 0},     {1000.25f, -100.0f, 279}, {-10.5f, 500.0f, -9},
        {-1.75f, 500.0f, 0},      {-360.5f, 500.0f, -359},  {-400.5f, 500.0f, -39},  {3e9f, -100.0f, 127},
        {-3e9f, 500.0f, -128},    {kInf, -100.0f, 127},     {-kInf, 500.0f, -128},   {kNaN, 5.0f, 0},
        {358.5f, 400.0f, 359},
    };
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    struct Record {
        int32_t id;
        float rate;
    } records[] = {{33, 0.05f}, {123, 0.1f}};
    for (const Record& record : records) {
        CEffectPrim* prim = Launch(record.id);
        for (const Case& c : cases) {
            PrimImage& image = prim->m_images[0];
            image.active = 1;
            image.alpha = 100;
            image.values[7] = 1.0f;  // a firefly of kind 1
            image.points[0] = {};
            for (int32_t pair : {0, 1}) {
                image.values[2 * pair] = c.angle;
                image.values[2 * pair + 1] = c.target;
            }
            ClientSrand(5);
            const int next = ClientRand();
            ClientSrand(5);
            prim->OnProcess();
            const std::string at = std::to_string(record.id) + " at " + std::to_string(c.angle);
            const float drift = record.rate * SinDeg(c.whole);
            EXPECT_EQ(bits(image.points[0].x), bits(drift)) << at;
            EXPECT_EQ(bits(image.points[0].z), bits(drift)) << at;
            EXPECT_EQ(bits(image.values[1]), bits(c.target)) << at;
            EXPECT_EQ(ClientRand(), next) << at << ": nothing drawn";
        }
    }
}

TEST_F(BillboardPrimTest, CreaturesTurnWithTheCameraWidenLateAndCirclesFadeWhenTheOwnerMoves) {
    // A kind-0 creature shows action 0 or 6 by its way on screen.
    CEffectPrim* critter = Launch(84);
    critter->m_primFrameDelay = 0;
    PrimImage& roam = critter->m_images[0];
    roam.active = 1;
    roam.value = 100;
    for (const auto& [rotation, action] : {std::pair{0.0f, 0}, std::pair{100.0f, 6}, std::pair{300.0f, 0}}) {
        mode_.m_view->m_rotation = rotation;
        critter->OnProcess();
        EXPECT_EQ(critter->m_actionIndex, action) << rotation;
    }

    // The turning step grows every 360 / n updates from update 2600 on; a
    // step with no whole period is held.
    struct Case {
        int32_t counter;
        int8_t step;
        int8_t after;
    } cases[] = {{2590, 10, 10}, {2626, 10, 11}, {2700, 0, 0}, {2999, 127, 127}, {2700, -5, -5}};
    for (const Case& c : cases) {
        CEffectPrim* wanderer = Launch(84);
        wanderer->m_primFrameDelay = 0;
        PrimImage& w = wanderer->m_images[0];
        w.active = 1;
        w.marks[2] = 1;
        w.counter = c.counter;
        w.marks[0] = c.step;
        w.reach = 10.0f;
        wanderer->OnProcess();
        wanderer->OnProcess();
        EXPECT_EQ(w.marks[0], c.after) << c.counter << " " << int{c.step};
    }

    // A kind-20 circle starts fading only when its owner moved after update
    // 200 while the fade start is still unset (above 2000).
    CEffectPrim* circles = Launch(90);
    circles->m_lifeFrames = 1000;
    PrimImage& ring = circles->m_images[0];
    ring.active = 1;
    ring.values[4] = 20.0f;
    ring.angle = 3000;
    ring.scale = 10.0f;
    for (int32_t update = 1; update <= 205; ++update) {
        if (update == 100) effect_->m_pos.x += 5.0f;
        circles->OnProcess();
    }
    EXPECT_EQ(ring.angle, 3000) << "an early move starts nothing";
    EXPECT_FLOAT_EQ(ring.values[2], 10.0f);
    effect_->m_pos.x += 5.0f;
    circles->OnProcess();
    EXPECT_EQ(ring.angle, 206);
    circles->OnProcess();
    EXPECT_FLOAT_EQ(ring.values[2], 10.0f * SinDeg(85));
}

TEST_F(BillboardPrimTest, TheRisingSpriteTakesNoTimedValues) {
    CEffectPrim* riser = Launch(85);
    riser->m_alpha = 0.0f;
    riser->m_alphaSpeed = 50.0f;
    riser->m_images[0].active = 1;
    riser->m_images[0].marks[0] = 1;
    riser->OnProcess();
    EXPECT_FLOAT_EQ(riser->m_alpha, 5.0f) << "only its own climb";
    riser->m_images[0].counter = 32;
    riser->OnProcess();
    EXPECT_EQ(riser->m_frameIndex, 1) << "a frame on every third update after 30";
}

TEST(BillboardWanderTest, APairStepsTowardsItsTargetHeldToTheCircleAndDrawsAnotherOnArrival) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float angle, target, up, down;
        float angleAfter;
        // -1: the target stays; 0: a new one below the angle; 1: above it.
        int drawn;
        float targetAfter;  // when it stays or cannot be drawn
    } cases[] = {
        {10.0f, 50.0f, 3.0f, 2.0f, 13.0f, -1, 50.0f},     // rising
        {50.0f, 10.0f, 3.0f, 2.0f, 48.0f, -1, 10.0f},     // falling
        {358.5f, 500.0f, 3.0f, 2.0f, 359.0f, -1, 500.0f}, // held at 359
        {1.0f, -9.0f, 3.0f, 2.0f, 0.0f, -1, -9.0f},       // held at 0
        {20.0f, 20.0f, 3.0f, 2.0f, 18.0f, 1, 0.0f},       // equal falls and arrives
        {20.0f, 21.0f, 3.0f, 2.0f, 23.0f, 0, 0.0f},       // passes its target
        {30.0f, 29.0f, 1.0f, 1.0f, 29.0f, 1, 0.0f},       // reaches it falling
        {0.5f, 2.0f, 3.0f, 2.0f, 3.5f, 0, 0.0f},          // a new target below 3
        {0.5f, 0.2f, 3.0f, 2.0f, 0.0f, -2, 359.0f},       // at 0 the target is 359, no draw
        {0.1f, 0.2f, 0.5f, 2.0f, 0.6f, -2, 0.0f},         // above it with no room below: 0
        {0.2f, 0.5f, 0.1f, 2.0f, 0.3f, -1, 0.5f},
        {kNaN, 5.0f, 3.0f, 2.0f, kNaN, -1, 5.0f},         // a bad angle stays bad, nothing drawn
        {5.0f, kNaN, 3.0f, 2.0f, 3.0f, -1, kNaN},
    };
    for (const Case& c : cases) {
        ClientSrand(77);
        const int next = ClientRand();
        ClientSrand(77);
        float angle = c.angle, target = c.target;
        billboard::Wander(angle, target, c.up, c.down);
        const std::string at = std::to_string(c.angle) + " -> " + std::to_string(c.target);
        if (std::isnan(c.angleAfter))
            EXPECT_TRUE(std::isnan(angle)) << at;
        else
            EXPECT_EQ(angle, c.angleAfter) << at;
        const int whole = c.drawn >= 0 ? static_cast<int>(c.angleAfter) : 0;
        if (c.drawn == 0)
            EXPECT_EQ(target, static_cast<float>(next % whole)) << at;
        else if (c.drawn == 1)
            EXPECT_EQ(target, static_cast<float>(359 - next % whole)) << at;
        else if (std::isnan(c.targetAfter))
            EXPECT_TRUE(std::isnan(target)) << at;
        else
            EXPECT_EQ(target, c.targetAfter) << at;
        // A draw is made only when the pair arrives and there is room below.
        EXPECT_EQ(ClientRand() == next, c.drawn < 0) << at;
    }
}

TEST(BillboardWanderTest, PairsWalkedTogetherStepAndDrawAsOnePairAfterTheOther) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Pairs that rise, fall, arrive (drawing or not), are held at the circle's
    // ends or carry a NaN, dealt out over the record's ten pairs in turn.
    const float pairs[][2] = {{10.0f, 50.0f}, {50.0f, 10.0f}, {358.5f, 500.0f}, {1.0f, -9.0f}, {20.0f, 20.0f},
                              {20.0f, 21.0f}, {30.0f, 29.0f}, {0.5f, 2.0f},     {0.5f, 0.2f},  {0.1f, 0.2f},
                              {kNaN, 5.0f},   {5.0f, kNaN},   {359.0f, 358.0f}, {200.0f, 201.5f}};
    constexpr size_t kPairs = std::size(pairs);
    const auto bits = [](const PrimImage& image) {
        std::vector<uint32_t> out;
        for (float v : image.values) out.push_back(std::bit_cast<uint32_t>(v));
        return out;
    };
    struct Range {
        int32_t first, last;
        float up, down;
    } ranges[] = {{0, 7, 3.0f, 2.0f}, {0, 7, 1.0f, 1.0f}, {0, 1, 3.0f, 2.0f}, {0, 5, 3.0f, 2.0f},
                  {0, 2, 1.0f, 1.0f}, {2, 7, 3.0f, 2.0f}, {0, 12, 0.5f, 2.0f}};
    for (const Range& range : ranges) {
        for (size_t shift = 0; shift < kPairs; ++shift) {
            PrimImage together;
            for (size_t k = 0; k < 10; ++k) {
                together.values[2 * k] = pairs[(k + shift) % kPairs][0];
                together.values[2 * k + 1] = pairs[(k + shift) % kPairs][1];
            }
            together.values[20] = 7.0f;
            PrimImage alone = together;
            ClientSrand(static_cast<uint32_t>(91 + shift));
            billboard::WanderPairs(together, range.first, range.last, range.up, range.down);
            const int afterTogether = ClientRand();
            ClientSrand(static_cast<uint32_t>(91 + shift));
            for (int32_t k = range.first; k <= range.last && k < 10; ++k)
                billboard::Wander(alone.values[2 * k], alone.values[2 * k + 1], range.up, range.down);
            const int afterAlone = ClientRand();
            const std::string at = std::to_string(range.first) + ".." + std::to_string(range.last) + " shift " +
                                   std::to_string(shift);
            EXPECT_EQ(bits(together), bits(alone)) << at;
            EXPECT_EQ(afterTogether, afterAlone) << at << ": as many draws";
        }
    }
}

}  // namespace
}  // namespace effecttest
