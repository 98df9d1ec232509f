// Ground marks, circles, auras and beams of the classic effects on the
// handler bench: a walking marked character's footprint as the world makes
// it, and the shapes each row launches, followed by the effect trace.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/texture.h"
#include "actor/dummyeffectlauncher.h"
#include "clientdata/clientdata.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "gamemode/combatops.h"
#include "support/effect_trace.h"

namespace effecttest {
namespace {

using testsupport::EffectTrace;
using testsupport::RunEffect;
using testsupport::TraceEffect;

// Fixture for the tests below, which put an effect on struck_ or take one from the world, let it
// run a few frames and read the numbers its primitives hold. The monster is shared by the cases of
// a test, so loops that launch on it end with DetachEffects and a Pass before the next case
// starts.
class GroundMarkTest : public SkillBench {
protected:
    // The effects the world's launchers carry, in the world's order.
    std::vector<CTevEffect*> LauncherEffects() const {
        // Effects made by the world hang on launcher objects in its object list rather than on an
        // actor, so the cast picks the launchers out and skips the other objects. The result is
        // empty when no launcher carries an effect.
        std::vector<CTevEffect*> out;
        for (const auto& object : mode_.m_world->m_gameObjectList)
            if (const auto* launcher = dynamic_cast<const CDummyEffectLauncher*>(object.get()))
                for (CTevEffect* effect : launcher->GetAttachedEffects()) out.push_back(effect);
        return out;
    }
    // An effect on the struck monster aimed at (x, y, z) before its first frame.
    CTevEffect* LaunchAimed(int32_t effectId, float x, float y, float z) {
        // The aim has to arrive before the first update, because shapes launched on frame 0
        // already use it. The three floats are not always a position: footprints take a direction
        // in x, and beams take an actor id in y.
        CTevEffect* effect = struck_->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) return nullptr;
        const float target[3] = {x, y, z};
        // The message carries the address of a local array as an integer. The array ends with this
        // function, so the address means something only while SendMsg runs.
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(target));
        return effect;
    }
    static std::vector<int32_t> Ages(const EffectTrace& trace) {
        // The counter of a primitive's first image, in launch order. A shape that still waits has
        // a negative counter, so -10 stands for ten frames to go.
        std::vector<int32_t> ages;
        for (const testsupport::TracedPrim& prim : trace.prims) ages.push_back(prim.images[0].counter);
        return ages;
    }
};

TEST_F(GroundMarkTest, AWalkingMarkedCharacterLeavesAFootprintTurnedTheWayItWalked) {
    CPlayer* player = mode_.m_world->m_player;
    ASSERT_NE(player, nullptr);
    player->m_optionWord = 1 << 14;
    player->m_footprintStep = 11;
    // The old position has to be copied before the player moves. The 3 units added to x afterwards
    // are then the whole step, which gives the print a direction along +x; copied later, the two
    // points would coincide.
    player->m_footprintPos = player->m_pos;
    player->m_pos.x += 3.0f;
    // Drawing the player is what leaves the print: no effect is launched by hand here, and the
    // print is then looked for among the world's launchers.
    player->Render(C3dMatrix::Identity());

    const std::vector<CTevEffect*> prints = LauncherEffects();
    // Exactly one print for one step; a second would mean that a single Render left two.
    ASSERT_EQ(prints.size(), 1u);
    CTevEffect* print = prints[0];
    EXPECT_EQ(print->GetEffectId(), 326);
    const EffectTrace trace = TraceEffect(*mode_.m_world, print, 1);
    ASSERT_EQ(trace.PrimIdsOn(0), std::vector<int32_t>{67});
    const testsupport::TracedPrim& foot = trace.prims[0];
    EXPECT_EQ(foot.renderFlags, 1);
    EXPECT_EQ(foot.size, 0.0f);
    EXPECT_EQ(foot.textureCount, 1);
    const PrimImage& mark = foot.images[0];
    EXPECT_EQ(mark.active, 1);
    EXPECT_EQ(mark.alpha, 150);
    EXPECT_EQ(mark.reach, 5.0f);
    EXPECT_EQ(mark.value, 135) << "walked along +x";
    EXPECT_EQ(mark.values[0], -0.2f);
    // A footprint is a single picture, so the second image slot stays unused.
    EXPECT_EQ(foot.images[1].active, 0);

    // A direction with a fraction points at its whole degree; the second
    // trail's print is the larger one.
    struct Case {
        int32_t id;
        float x;
        int16_t value;
        // The aimed x is cut to a whole number, not rounded: 90.7 gives 90 and 359.9 gives 359,
        // while -1 stays -1 and is not wrapped to 359. 448 differs from the other two in size and
        // reach.
        float size, reach;
    } cases[] = {{326, 90.7f, 90, 0.0f, 5.0f}, {448, 359.9f, 359, 100.0f, 6.0f}, {327, -1.0f, -1, 0.0f, 5.0f}};
    for (const Case& c : cases) {
        CTevEffect* effect = LaunchAimed(c.id, c.x, 0.0f, 0.0f);
        ASSERT_NE(effect, nullptr) << c.id;
        const EffectTrace one = TraceEffect(*mode_.m_world, effect, 1);
        ASSERT_EQ(one.prims.size(), 1u) << c.id;
        EXPECT_EQ(one.prims[0].images[0].value, c.value) << c.id;
        EXPECT_EQ(one.prims[0].size, c.size) << c.id;
        EXPECT_EQ(one.prims[0].images[0].reach, c.reach) << c.id;
    }
}

TEST_F(GroundMarkTest, RowsLaunchTheirShapesOnTheirFramesInTheirOrder) {
    struct Case {
        int32_t id;
        int32_t passes;
        // Frames on which something was launched, counted from 0. The passes must go beyond them:
        // 590 launches on frame 15 and so gets 20 passes, where 3 would show nothing.
        std::vector<int32_t> frames;
        std::vector<int32_t> prims;  // every primitive launched, in order
    } cases[] = {
        {650, 3, {0}, {26, 26, 28, 23}},
        {687, 3, {0}, {26, 26, 26}},
        {365, 3, {0}, {87, 88}},
        {930, 3, {0}, {87, 87, 87, 88}},
        {337, 8, {5}, {75, 75}},
        {834, 8, {5}, {75, 75}},
        {590, 20, {15}, {75, 75}},
        {881, 3, {0}, {28, 28}},
        {680, 3, {0}, {28}},
        {675, 3, {0}, {61}},
        {496, 3, {0}, {61}},
        {436, 3, {0}, {104}},
        {513, 3, {0}, {112}},
        {335, 3, {0}, {72}},
        {581, 3, {0}, {66}},
        {787, 3, {0}, {133}},
    };
    for (const Case& c : cases) {
        // The seed 7 is fixed so that a row gives the same trace on each run, and the closing 200
        // lies far above the longest run of 20 passes.
        const EffectTrace trace = RunEffect(*mode_.m_world, *struck_, c.id, c.passes, 7, nullptr, nullptr, 200);
        EXPECT_EQ(trace.LaunchFrames(), c.frames) << c.id;
        // The ids are gathered over the whole run, not for one frame, so a shape too many on a
        // later pass fails here as well as in the frame list.
        std::vector<int32_t> ids;
        for (const testsupport::TracedPrim& prim : trace.prims) ids.push_back(prim.primId);
        EXPECT_EQ(ids, c.prims) << c.id;
        // Without this the row's shapes would still hang on the monster when the next row is
        // launched on it.
        struck_->DetachEffects();
        Pass();
    }

    // 650's circles: the dark one turning one way, the faint one back from
    // 358; 337's four circles a quarter turn apart, the second call's 45 on.
    const EffectTrace circles = RunEffect(*mode_.m_world, *struck_, 650, 1, 7);
    // Stops the test before the indexing below if a shape is absent. The order is that of 650's
    // row above: two circles (26), a disc (28), then 23.
    ASSERT_EQ(circles.prims.size(), 4u);
    EXPECT_EQ(circles.prims[0].size, 110.0f);
    EXPECT_EQ(circles.prims[0].images[0].reach, 30.0f);
    EXPECT_EQ(circles.prims[0].images[0].alpha, 200);
    EXPECT_EQ(circles.prims[1].images[0].value, 358);
    EXPECT_EQ(circles.prims[1].images[0].alpha, 50);
    EXPECT_EQ(circles.prims[1].images[0].values[4], 1.0f);
    // The discs face up and down (0 and 180) as launched.
    EXPECT_EQ(circles.prims[2].images[0].tilt, 0);
    EXPECT_EQ(circles.prims[2].images[1].tilt, 180);
    EXPECT_EQ(circles.prims[2].images[0].reach, 46.0f);
    struck_->DetachEffects();
    Pass();
    const EffectTrace growing = RunEffect(*mode_.m_world, *struck_, 337, 8, 7);
    ASSERT_EQ(growing.prims.size(), 2u);
    // The first call's circles stand at 0, 90, 180 and 270, the second's at 45, 135, 225 and 315,
    // so together they are spaced evenly by 45 degrees. Eight passes were needed because the row
    // launches on frame 5.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(growing.prims[0].images[k].value, 90 * k) << k;
        EXPECT_EQ(growing.prims[1].images[k].value, 90 * k + 45) << k;
    }
    EXPECT_EQ(growing.prims[0].size, 9.0f);
    struck_->DetachEffects();
    Pass();
}

TEST_F(GroundMarkTest, FlashesWaitTheirTurnAndTheLayeredCircleTakesTheGivenRadius) {
    // 799's six thunder balls wait 10 to 30 frames, one after another.
    const EffectTrace balls = RunEffect(*mode_.m_world, *struck_, 799, 1, 3);
    // Ball i starts at -10 - 4 * i. Comparing the whole list also fixes the number of balls at
    // six, which the loop below does not check.
    EXPECT_EQ(Ages(balls), (std::vector<int32_t>{-10, -14, -18, -22, -26, -30}));
    for (const testsupport::TracedPrim& ball : balls.prims) {
        EXPECT_EQ(ball.primId, 88);
        EXPECT_EQ(ball.size, 111.0f);
        EXPECT_EQ(ball.images[0].reach, 13.0f);
        // This value is held to a range, both ends included, and not to one number.
        EXPECT_GE(ball.images[0].values[0], -10.0f);
        EXPECT_LE(ball.images[0].values[0], -5.0f);
    }
    struck_->DetachEffects();
    Pass();

    // 687's outer circles take the first message value as their radius; a
    // value that is no radius keeps 40.
    struct Case {
        float given;
        // Only 25 is accepted. Zero, a negative number and NaN fall back to 40; NaN needs its own
        // case because each ordered comparison with it is false, so a test for "zero or less"
        // alone would let it through.
        float radius;
    } cases[] = {{0.0f, 40.0f}, {25.0f, 25.0f}, {-3.0f, 40.0f}, {std::numeric_limits<float>::quiet_NaN(), 40.0f}};
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(687, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        const float params[4] = {c.given, 0.0f, 0.0f, 0.0f};
        // Sent before the trace starts, since 687 launches its circles on frame 0 and a later
        // message would find them already made.
        effect->SendMsg(nullptr, CTevEffect::MSG_PARAMS, reinterpret_cast<int64_t>(params));
        const EffectTrace trace = TraceEffect(*mode_.m_world, effect, 1);
        ASSERT_EQ(trace.prims.size(), 3u) << c.given;
        EXPECT_EQ(trace.prims[0].size, 111.0f);
        EXPECT_EQ(trace.prims[0].images[0].reach, c.radius) << c.given;
        EXPECT_EQ(trace.prims[1].images[0].values[4], 14.0f) << "the middle circle turns backwards";
        // The first and third circles are the outer ones and share the radius. The middle one is
        // left out of the radius check.
        EXPECT_EQ(trace.prims[2].images[0].reach, c.radius) << c.given;
        struck_->DetachEffects();
        Pass();
    }
}

TEST_F(GroundMarkTest, BeamsReachOnlyAnActorThatIsThere) {
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    // The account id belongs to the client data, which outlives this test, so the old value is
    // kept here and put back at the end. The known id set below lets a beam aimed at 2000123 find
    // the player.
    const uint32_t ownId = data->m_accountId;
    data->m_accountId = 2000123;
    // Placed away from the player, so a beam that ends at the wrong one of the two shows in its
    // end point.
    CGameActor* other = AddMonster(440077, PlayerPos() + C3dVector{-6.0f, 0.0f, 2.0f});
    ASSERT_NE(other, nullptr);
    struct Case {
        int32_t id;
        // The actor's id as a float, sent in the y place of the aim. The ids used here lie below
        // 2^24 = 16,777,216, so a float holds them exactly. 0, 999 and -5 belong to no actor.
        float target;
        bool active;
        C3dVector end;
        float width, fading;
    } cases[] = {
        {384, 0.0f, false, {}, 0.2f, 2.0f},
        {384, 999.0f, false, {}, 0.2f, 2.0f},
        {384, 2000123.0f, true, PlayerPos(), 0.2f, 2.0f},
        {395, 440077.0f, true, other->m_pos, 0.7f, 3.0f},
        {819, 440077.0f, true, other->m_pos, 0.4f, 4.0f},
        {1210, -5.0f, false, {}, 0.4f, 0.0f},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = LaunchAimed(c.id, 0.0f, c.target, 0.0f);
        ASSERT_NE(effect, nullptr) << c.id;
        const EffectTrace trace = TraceEffect(*mode_.m_world, effect, 1);
        // The beam primitive is launched even when no actor is found; what changes is the active
        // flag of its image.
        ASSERT_EQ(trace.PrimIdsOn(0), std::vector<int32_t>{38}) << c.id << " " << c.target;
        const PrimImage& beam = trace.prims[0].images[0];
        EXPECT_EQ(beam.active, c.active ? 1 : 0) << c.id << " " << c.target;
        // The id asked for stays in the image whether or not it matched an actor.
        EXPECT_EQ(beam.values[0], c.target) << c.id;
        EXPECT_EQ(beam.scale, c.width) << c.id;
        EXPECT_EQ(beam.values[4], c.fading) << c.id;
        EXPECT_FLOAT_EQ(beam.points[1].x, struck_->m_pos.x) << c.id;
        // Cases without an actor carry an empty end, which is no expectation, so the far point is
        // compared only for active beams. Point 1 lies at the struck monster and point 3 at the
        // actor aimed at.
        if (c.active) {
            EXPECT_FLOAT_EQ(beam.points[3].x, c.end.x) << c.id;
            EXPECT_FLOAT_EQ(beam.points[3].z, c.end.z) << c.id;
        }
        struck_->DetachEffects();
        Pass();
    }
    data->m_accountId = ownId;
}

TEST_F(GroundMarkTest, ABeamAimedByIdFindsItsActorAmongItsFloatNeighbours) {
    // Above 2^24 neighbouring ids share a float: the exact id tells them apart.
    constexpr uint32_t kRounded = 100000000, kExact = 100000003;
    // Between 2^26 and 2^27 floats lie 8 apart, so 100000003 rounds down to 100000000. The
    // assertion proves that the two ids really collide before the test relies on it.
    ASSERT_EQ(static_cast<float>(kExact), static_cast<float>(kRounded));
    // The decoy owns the rounded id. A search by the float alone could end at this monster, at -6
    // and 2 from the player, instead of the aimed one at 7 and -3.
    ASSERT_NE(AddMonster(kRounded, PlayerPos() + C3dVector{-6.0f, 0.0f, 2.0f}), nullptr);
    CGameActor* aimed = AddMonster(kExact, PlayerPos() + C3dVector{7.0f, 0.0f, -3.0f});
    ASSERT_NE(aimed, nullptr);
    for (int32_t id : {384, 395}) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << id;
        // Hands over the id as an integer, unlike LaunchAimed with its floats, and before the
        // first frame, when the beam looks for its actor.
        combat::AimAtActors(effect, 0, kExact);
        const EffectTrace trace = TraceEffect(*mode_.m_world, effect, 1);
        ASSERT_EQ(trace.PrimIdsOn(0), std::vector<int32_t>{38}) << id;
        const PrimImage& beam = trace.prims[0].images[0];
        EXPECT_EQ(beam.active, 1) << id;
        EXPECT_EQ(beam.targetId, kExact) << id;
        EXPECT_FLOAT_EQ(beam.points[3].x, aimed->m_pos.x) << id;
        EXPECT_FLOAT_EQ(beam.points[3].z, aimed->m_pos.z) << id;
        struck_->DetachEffects();
        Pass();
    }
}

TEST_F(GroundMarkTest, TheTorchBurnsAtItsTargetFacingTheCaster) {
    const C3dVector at = struck_->m_pos;
    CTevEffect* torch = LaunchAimed(787, at.x + 10.0f, at.y, at.z);
    ASSERT_NE(torch, nullptr);
    const EffectTrace trace = TraceEffect(*mode_.m_world, torch, 1);
    ASSERT_EQ(trace.PrimIdsOn(0), std::vector<int32_t>{133});
    EXPECT_EQ(trace.prims[0].textureCount, 13);
    const PrimImage& flame = trace.prims[0].images[0];
    EXPECT_FLOAT_EQ(flame.points[0].x, at.x + 10.0f);
    EXPECT_FLOAT_EQ(flame.points[0].y, at.y - 12.0f);
    // The caster lies along −x of the target: 180 degrees, turned round.
    EXPECT_EQ(flame.tilt, 0);
    EXPECT_EQ(flame.spin, 135);
    EXPECT_EQ(flame.marks[2], 4);
}


TEST_F(GroundMarkTest, GroundSquaresAndTheVortexStepThroughEveryPictureOfTheirSeries) {
    // The square shows the next of its pictures every fourth update and wraps
    // after the last; the vortex steps every third and holds its last one.
    struct Case {
        int32_t effectId, primId, pictures;
        // Index of the picture, counted from 0. Square: 25 / 4 = 6, short of the wrap, which nine
        // pictures reach only at update 36. Vortex: 25 / 3 = 8, held at the last index, 7.
        int32_t lastShown;  // after 25 updates: the square at its 7th, the vortex held at its 8th
    } cases[] = {{827, 143, 9, 6},  {829, 143, 13, 6}, {838, 143, 51, 6},
                 {804, 140, 8, 7},  {970, 140, 8, 7},  {973, 140, 8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CTevEffect* effect = LaunchAimed(c.effectId, struck_->m_pos.x, struck_->m_pos.y, struck_->m_pos.z);
        ASSERT_NE(effect, nullptr);
        // Long enough to outlast the 25 updates, since the shape is read by reference throughout
        // and must not go away with its effect.
        effect->SetDuration(200);
        // The shape exists only after the first update, so this pass comes before the search for
        // it. It also counts as the first of the 25.
        Pass();
        const std::vector<CEffectPrim*> shapes = PrimsOf(*effect, c.primId);
        ASSERT_FALSE(shapes.empty());
        CEffectPrim& shape = *shapes.front();
        EXPECT_EQ(shape.m_spriteFrameCount, c.pictures);
        EXPECT_EQ(shape.GetTextureCount(), c.pictures);
        // The two kinds keep the picture shown in different places: the ground square (143) in
        // values[1], the vortex (140) in marks[0].
        const auto shown = [&shape] {
            const PrimImage& image = shape.m_images[0];
            return shape.m_primId == 143 ? static_cast<int32_t>(image.values[1]) : static_cast<int32_t>(image.marks[0]);
        };
        int32_t most = 0;
        for (int32_t i = 0; i < 24; ++i) {
            Pass();
            // The highest index seen equals the last one here, as neither kind falls back within
            // 25 updates. A picture that never moves leaves 0 and fails.
            most = std::max(most, shown());
        }
        EXPECT_EQ(most, c.lastShown) << "the slot shown moves on";
    }
}

TEST_F(GroundMarkTest, GroundSignsWaterSheetsAndRingWallsTakeTheirMessagesAndFrames) {
    // 829: three torch squares a third of a turn apart, then one ripple set.
    const EffectTrace torches = RunEffect(*mode_.m_world, *struck_, 829, 2, 5);
    ASSERT_EQ(torches.PrimIdsOn(0), (std::vector<int32_t>{143, 143, 143, 63}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(torches.prims[i].images[0].value, 120 * i);
        EXPECT_EQ(torches.prims[i].textureCount, 13);
        EXPECT_EQ(torches.prims[i].images[0].reach, 18.0f);
    }
    EXPECT_EQ(torches.prims[3].size, 6.0f);

    // The message's size and angle, or their fallbacks: water (838), the
    // compass (839) and the water surface (821).
    const auto runWithMessage = [this](int32_t effectId, float size, float angle) {
        CTevEffect* effect = struck_->LaunchEffect(effectId, C3dVector{}, 0.0f);
        // An empty trace makes the size check in the case loop fail with the effect's id, instead
        // of a null pointer being used.
        if (!effect) return EffectTrace{};
        // Written straight into the effect rather than sent as a message, but still before the
        // first frame.
        effect->m_params[0] = size;
        effect->m_params[1] = angle;
        return TraceEffect(*mode_.m_world, effect, 1);
    };
    struct Case {
        int32_t effectId;
        float size, angle;
        float reach;
        // Size and angle are judged apart: 821 with 15 and 30 falls back to 40 yet keeps its 30
        // degrees. The least size differs too, as 838 accepts 12 while 821 refuses 15. An angle of
        // 400 is replaced, not wrapped to 40, and a fraction is cut, 90.5 to 90.
        int16_t turn;
    } cases[] = {
        {838, 3.0f, 400.0f, 20.0f, 45}, {838, 12.0f, 90.5f, 12.0f, 90}, {838, NAN, -1.0f, 20.0f, 45},
        {839, 30.0f, 359.0f, 30.0f, 359}, {821, 15.0f, 30.0f, 40.0f, 30}, {821, 25.0f, 400.0f, 25.0f, 0},
        {821, INFINITY, NAN, 40.0f, 0},
    };
    for (const Case& c : cases) {
        const EffectTrace trace = runWithMessage(c.effectId, c.size, c.angle);
        ASSERT_EQ(trace.prims.size(), 1u) << c.effectId;
        EXPECT_EQ(trace.prims[0].images[0].reach, c.reach) << c.effectId << " " << c.size;
        EXPECT_EQ(trace.prims[0].images[0].value, c.turn) << c.effectId << " " << c.angle;
    }
    EXPECT_EQ(runWithMessage(838, 3.0f, 0.0f).prims[0].images[0].values[2], 1.0f) << "water does not turn";
    EXPECT_EQ(runWithMessage(821, 0.0f, 0.0f).prims[0].textureCount, 117);
    // The water's four numbered series, each from its own first number.
    CTevEffect* water = struck_->LaunchEffect(821, C3dVector{}, 0.0f);
    ASSERT_NE(water, nullptr);
    Pass();
    ASSERT_EQ(water->GetPrimList().size(), 1u);
    const CEffectPrim& sheet = *water->GetPrimList().front();
    // The first and last slots of the series show where they join: 30 pictures from slot 0, 30
    // from slot 30, 27 bubbles from slot 60 and 30 from slot 87, together the 117 counted above.
    // The bubbles are numbered from 01, so slot 86 holds number 27.
    const std::pair<int32_t, const char*> slots[] = {{0, "W_C_water_00.tga"},  {29, "W_C_water_29.tga"},
                                                     {30, "W_B_water_00.tga"}, {60, "W_bubble01.tga"},
                                                     {86, "W_bubble27.tga"},   {116, "W_A_water_29.tga"}};
    for (const auto& [slot, name] : slots) {
        ASSERT_NE(sheet.GetTextureAt(slot), nullptr) << slot;
        // Looks for the name inside the stored one, so a folder in front of it does not matter.
        EXPECT_NE(sheet.GetTextureAt(slot)->m_name.find(name), std::string::npos)
            << slot << " " << sheet.GetTextureAt(slot)->m_name;
    }

    // 899: six wall sets, each of size 4, 40 or 41 at one chance in three.
    std::vector<float> sizes;
    // Twenty seeds with six sets each give the 120 sizes expected below. Fixed seeds make the
    // counts the same on each run.
    for (uint32_t seed = 1; seed <= 20; ++seed)
        for (const testsupport::TracedPrim& walls : RunEffect(*mode_.m_world, *struck_, 899, 1, seed).prims) {
            EXPECT_EQ(walls.primId, 137);
            sizes.push_back(walls.size);
        }
    ASSERT_EQ(sizes.size(), 120u);
    for (float size : {4.0f, 40.0f, 41.0f}) {
        const auto n = std::count(sizes.begin(), sizes.end(), size);
        // An even share would be 40 of the 120; from 21 to 59 is accepted, which still catches a
        // size that is never or nearly always chosen.
        EXPECT_GT(n, 20) << size;
        EXPECT_LT(n, 60) << size;
    }

    // 972: vortex sheets on 0, 25, 50 and 75, seven walls carrying the way
    // to the target on frame 0, the view shaken on 0, 40 and 80.
    CTevEffect* vortex = struck_->LaunchEffect(972, C3dVector{}, 0.0f);
    ASSERT_NE(vortex, nullptr);
    vortex->SetDuration(100);
    // Set before the trace, because the walls launched on frame 0 carry the way to it.
    vortex->m_targetPos = struck_->m_pos + C3dVector{30.0f, 0.0f, -20.0f};
    // The hundred passes cover frames 0 to 99, so the sheets stop at 75 and the shakes at 80. The
    // mode's message list is passed along so that the trace can tell on which frame a message
    // came.
    const EffectTrace storm = TraceEffect(*mode_.m_world, vortex, 100, nullptr, &mode_.messages);
    EXPECT_EQ(storm.LaunchFrames(), (std::vector<int32_t>{0, 25, 50, 75}));
    const std::vector<int32_t> first = storm.PrimIdsOn(0);
    // Shapes are counted by kind, which leaves their order on the frame open.
    EXPECT_EQ(std::count(first.begin(), first.end(), 140), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), 137), 7);
    for (const testsupport::TracedPrim& prim : storm.prims) {
        if (prim.primId == 140) {
            EXPECT_EQ(prim.images[0].marks[2], 17);
        } else if (prim.primId == 137) {
            // The walls hold the offset from the monster, not a place in the world, hence 30 and
            // not the target's own x. The tolerance allows for rounding when the position is added
            // and taken away again.
            EXPECT_NEAR(prim.images[0].points[3].x, 30.0f, 1e-3f);
        }
    }
    std::vector<int32_t> shakes;
    for (const testsupport::TracedMessage& m : storm.messages)
        if (m.message == 122) shakes.push_back(m.frame);
    EXPECT_EQ(shakes, (std::vector<int32_t>{0, 40, 80}));

    // 805: its life raised to 56, the rings starting dark one after another.
    const EffectTrace rings = RunEffect(*mode_.m_world, *struck_, 805, 100, 5, nullptr, nullptr, 40);
    // The run was allowed 100 passes and given a life of 40; it ends after 56, so the raised life
    // stops it, not the limit on passes.
    EXPECT_EQ(rings.passes, 56);
    ASSERT_EQ(rings.PrimIdsOn(0), (std::vector<int32_t>{139, 139}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rings.prims[0].images[k].alpha, 0) << k;
        // The counters start at 0, -5, -10 and -15. As with the thunder balls a negative count is
        // a wait, so the rings follow one another five frames apart.
        EXPECT_EQ(rings.prims[0].images[k].counter, -5 * k) << k;
    }
    EXPECT_EQ(rings.prims[0].size, 4.0f);
}

}  // namespace
}  // namespace effecttest
