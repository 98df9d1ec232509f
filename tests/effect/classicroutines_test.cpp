// The classic routines of sprite swarms, afterimages, sparks and bursts on
// the effect bench: what each launches on which frames, the sounds it plays,
// the owner's tint and afterimages, and the camera shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "actor/actorcopies.h"
#include "base/random.h"
#include "effect/classic/auraweather.h"
#include "effect/classic/glows.h"
#include "effect/classic/particlepoints.h"
#include "effect/classic/sparkbursts.h"
#include "effect/classic/spriteswarms.h"
#include "effect/classic/strikes.h"
#include "clientdata/clientdata.h"
#include "effect_fixture.h"
#include "gamemode/gamemode.h"
#include "support/media_writer.h"
#include "support/recording_sound.h"

namespace {

using Routine = std::function<void(CTevEffect&)>;

// Tests drive a routine in one of two ways. Either they call it by hand on a Carrier effect, where
// no step of the effect's own interferes, or they launch the real id and run Pass, which also
// covers the arguments that id's row hands to the routine.
class ClassicRoutineTest : public effecttest::SkillBench {
protected:
    // An effect of an id without a step of its own on the actor, for calling
    // a routine by hand as its row would.
    CTevEffect* Carrier(CGameActor* owner) {
        CTevEffect* effect = owner->LaunchEffect(105, C3dVector{}, 0.0f);
        // This has to be an EXPECT, because the fatal ASSERT macros return without a value and
        // cannot stand in a function that returns a pointer. A failed launch therefore comes back
        // as null, and the caller has to stop on it.
        EXPECT_NE(effect, nullptr);
        // Endless, so that a routine that looks at the remaining duration does not stop in a long
        // run of calls. A test about the duration sets its own afterwards.
        if (effect) effect->SetDuration(CTevEffect::kEndless);
        return effect;
    }
    // Counts over the world's whole object list, whoever owns the objects, so a test that launches
    // more than one effect has to compare with an earlier count.
    size_t CountInWorld(const std::function<bool(const CGameObject*)>& match) const {
        const auto& list = mode_.m_world->m_gameObjectList;
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [&](const auto& o) { return match(o.get()); }));
    }
    // The recorded messages add up over a test, so callers take this count before the routine runs
    // and check the difference.
    size_t ShakeMessages() const {
        return static_cast<size_t>(std::count_if(mode_.messages.begin(), mode_.messages.end(), [](const auto& m) {
            return m.first == CGameMode::MSG_SHAKE_VIEW;
        }));
    }
};

TEST_F(ClassicRoutineTest, CirclingSpritesAreTenEachFainterThanTheOneBefore) {
    CTevEffect* effect = Carrier(struck_);
    ASSERT_NE(effect, nullptr);
    // Every takes first, last and step with the last included: (0, 9, 1) is the ten frames 0 to 9.
    // The thirty calls leave twenty in which a late launch would show.
    EXPECT_EQ(LaunchFrames(*effect, [](CTevEffect& e) { tevroutines::ProcessEffect358(e, 0); }, 30), Every(0, 9, 1));
    std::vector<float> limits;
    // values[1] is the alpha a sprite may rise to. It falls by 3 with each launch: the sprite of
    // frame 0 gets 30, the one of frame 9 gets 30 - 27 = 3.
    for (CEffectPrim* prim : Prims(*effect)) limits.push_back(prim->m_images[0].values[1]);
    EXPECT_EQ(limits, (std::vector<float>{30, 27, 24, 21, 18, 15, 12, 9, 6, 3}));
    // Bats of variant 2: the first one reaches full alpha, the circle is squeezed.
    CTevEffect* bats = Carrier(struck_);
    LaunchFrames(*bats, [](CTevEffect& e) { tevroutines::ProcessEffect358(e, 2); }, 2);
    ASSERT_EQ(Prims(*bats).size(), 2u);
    EXPECT_EQ(Prims(*bats)[0]->m_images[0].values[1], 250.0f);
    // The second bat is back in the ordinary series, 30 - 3 = 27, so the high limit belongs to the
    // first bat alone.
    EXPECT_EQ(Prims(*bats)[1]->m_images[0].values[1], 27.0f);
    EXPECT_EQ(Prims(*bats)[0]->m_images[0].marks[2], 2);
}

TEST_F(ClassicRoutineTest, PetalsLeavesAndMarksLaunchOnTheirFrames) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* petals = Carrier(struck_);
    EXPECT_EQ(LaunchFrames(*petals, tevroutines::ProcessEffect618, 40), Every(0, 19, 1));
    // rfind with position 0 can match at the very start of the name only, so this is a prefix
    // test, and numbered variants of the sound count together.
    EXPECT_EQ(std::count_if(sound.played.begin(), sound.played.end(),
                            [](const std::string& w) { return w.rfind("effect\\EF_FireArrow", 0) == 0; }),
              4);
    CTevEffect* leaves = Carrier(struck_);
    // This fixes how many frames launch a leaf, not which ones; 260 calls are enough for all
    // hundred.
    EXPECT_EQ(LaunchFrames(*leaves, tevroutines::ProcessEffect333, 260).size(), 100u);
    for (CEffectPrim* leaf : Prims(*leaves)) {
        const C3dVector& at = leaf->m_images[0].points[2];
        EXPECT_LE(std::fabs(at.x - leaves->m_pos.x), 150.0f);
        // Heights grow towards negative y, so 200 less is above the effect. The height is exact,
        // while x is spread up to 150 to either side.
        EXPECT_FLOAT_EQ(at.y, leaves->m_pos.y - 200.0f);
    }
    // Frame 99999998 starts the leaves over, endless, with a leaf at once.
    leaves->SetDuration(500);
    leaves->m_frame = 99999998;
    const size_t fallen = Prims(*leaves).size();
    // The routine leaves advancing m_frame to its caller, which is why the frame still reads 0
    // after this call.
    tevroutines::ProcessEffect333(*leaves);
    EXPECT_EQ(leaves->m_frame, 0);
    // The duration was put to 500 before the call so that this can tell a fresh endless setting
    // from the one Carrier had already made.
    EXPECT_EQ(leaves->GetDuration(), CTevEffect::kEndless);
    EXPECT_EQ(Prims(*leaves).size(), fallen + 1);
    for (int32_t variant : {0, 2}) {
        CTevEffect* mark = Carrier(struck_);
        EXPECT_EQ(LaunchFrames(*mark, [variant](CTevEffect& e) { tevroutines::ProcessEffect453(e, variant); }, 5),
                  std::vector<int32_t>{0});
        // Both variants launch once, on frame 0, and differ in the loop flag: variant 0 gives 1,
        // variant 2 gives 0.
        EXPECT_EQ(Prims(*mark)[0]->m_loop, variant == 2 ? 0 : 1);
    }
}

TEST_F(ClassicRoutineTest, SwarmSpritesAreSetUpWholeBeforeTheirFirstUpdate) {
    // Each sprite's drawn part carries its launch size and alpha at once,
    // before the world's pass has moved it.
    struct Case {
        // Several effects share a primitive kind: 358 to 360 all launch kind 84, and 453 and 604
        // both launch kind 51.
        int32_t effectId, primId;
    } cases[] = {{358, 84}, {359, 84}, {360, 84}, {618, 124}, {333, 40}, {453, 51}, {604, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        // The sprites are looked at straight after this, with no Pass in between, since a later
        // update could fill in a part that the launch had left unset.
        Frames(effect);
        const std::vector<CEffectPrim*> sprites = PrimsOf(*effect, c.primId);
        ASSERT_FALSE(sprites.empty());
        const CEffectPrim& sprite = *sprites.front();
        // The part is compared with the sprite's own fields, not with fixed numbers, so the test
        // holds for whatever size and alpha a routine launches with.
        EXPECT_FLOAT_EQ(sprite.m_parts[0].size, sprite.m_size);
        EXPECT_FLOAT_EQ(sprite.m_parts[0].alpha, sprite.m_alpha);
        EXPECT_FLOAT_EQ(sprite.m_parts[0].pos.x, sprite.m_pos.x);
    }
}

TEST_F(ClassicRoutineTest, AfterimagesComeEveryTwentyFramesInTheOwnersTint) {
    CPlayer* player = mode_.m_world->m_player;
    const uint32_t colourBefore = player->m_color;
    CTevEffect* effect = Carrier(player);
    ASSERT_NE(effect, nullptr);
    const auto afterimages = [&] {
        return CountInWorld([](const CGameObject* o) { return dynamic_cast<const CBlurPC*>(o) != nullptr; });
    };
    // Forty-one calls run frames 0 to 40, so the last one just reaches the third afterimage; forty
    // calls would give two.
    for (int32_t i = 0; i < 41; ++i) {
        tevroutines::ProcessEffect617(*effect);
        ++effect->m_frame;
    }
    EXPECT_EQ(afterimages(), 3u);  // frames 0, 20, 40
    // The mask drops the top byte, which is not under test. 0x9B is 155 and 0xFF is 255, the same
    // three numbers that the effect's position holds below.
    EXPECT_EQ(player->m_color & 0xFFFFFFu, 0x9B9BFFu);
    // The effect's position carries the colour, not the owner's place.
    EXPECT_EQ(effect->m_pos, (C3dVector{155.0f, 155.0f, 255.0f}));
    // Frame 9998 starts the cycle again with an afterimage at once.
    effect->m_frame = 9998;
    tevroutines::ProcessEffect617(*effect);
    EXPECT_EQ(effect->m_frame, 0);
    EXPECT_EQ(afterimages(), 4u);
    EXPECT_NE(player->m_color, colourBefore);

    // The afterimages of the first effect are still in the world, so the second effect is measured
    // against this count.
    const size_t before = afterimages();
    CTevEffect* pale = Carrier(player);
    // Twenty-one calls end on frame 20. This routine launches every ten frames where the one above
    // takes twenty.
    for (int32_t i = 0; i < 21; ++i) {
        tevroutines::ProcessEffect752(*pale);
        ++pale->m_frame;
    }
    EXPECT_EQ(afterimages(), before + 3);  // frames 0, 10 and 20
    EXPECT_EQ(pale->m_pos, (C3dVector{225.0f, 225.0f, 255.0f}));
}

TEST_F(ClassicRoutineTest, TheFireworkCrackleRepeatsEveryTwoThousandAndTwoFrames) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* effect = Carrier(struck_);
    // Holds the test's own call numbers, not m_frame, so the period is measured correctly even
    // when the routine sets the frame back.
    std::vector<int32_t> calls;
    for (int32_t call = 0; call < 4400; ++call) {
        const size_t before = sound.played.size();
        tevroutines::ProcessEffect301(*effect);
        if (sound.played.size() > before) calls.push_back(call);
        ++effect->m_frame;
    }
    // The gaps are 2302 - 300 = 2002 and 4304 - 2302 = 2002. A fourth crackle would fall on call
    // 6306, beyond the 4400 made here.
    EXPECT_EQ(calls, (std::vector<int32_t>{300, 2302, 4304}));
    // The name is given as byte escapes, so it does not depend on the encoding of the source. A
    // hex escape runs on over every hex digit after it; here the dot ends the last one.
    EXPECT_EQ(sound.played.back(), "effect\\\xc6\xf8\xc1\xd7.wav");
}

TEST_F(ClassicRoutineTest, BubbleFramesOfEachVariant) {
    for (int32_t variant : {1, 2, 3}) {
        CTevEffect* effect = Carrier(struck_);
        const auto frames =
            LaunchFrames(*effect, [variant](CTevEffect& e) { tevroutines::ProcessEffect543(e, variant); }, 140);
        // Variant 2 starts 40 frames later but launches as often as the others: (120 - 40) / 4 + 1
        // = 21 and 80 / 4 + 1 = 21.
        EXPECT_EQ(frames, variant == 2 ? Every(40, 120, 4) : Every(0, 80, 4)) << variant;
        EXPECT_EQ(Prims(*effect).front()->m_images[0].marks[2], variant == 3 ? 13 : 1);
    }
}

TEST_F(ClassicRoutineTest, FlecksAreOnePrimitivePerCallAndLiftTheEffectOnce) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* effect = struck_->LaunchEffect(227, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    Pass();
    EXPECT_EQ(Prims(*effect).size(), 20u);
    // One pass launched twenty flecks, yet the effect has risen by 9 in all, so the lift must not
    // be applied once per fleck.
    EXPECT_FLOAT_EQ(effect->m_pos.y, struck_->m_pos.y - 9.0f);
    for (CEffectPrim* prim : Prims(*effect)) EXPECT_EQ(prim->m_primId, 43);
    EXPECT_NE(std::find(sound.played.begin(), sound.played.end(), "effect\\EF_Bash.wav"), sound.played.end());
}

TEST_F(ClassicRoutineTest, SparkFountainsLaunchOnlyForTheirVariants) {
    // Id 428 passes variant 0: an empty window.
    CTevEffect* none = struck_->LaunchEffect(428, C3dVector{}, 0.0f);
    ASSERT_NE(none, nullptr);
    for (int i = 0; i < 10; ++i) Pass();
    EXPECT_TRUE(Prims(*none).empty());
    CTevEffect* shortOne = Carrier(struck_);
    // The variant sets how long the fountain launches: 1 gives two frames and 3 gives five, while
    // 429 below waits until frame 6 and then runs for four.
    EXPECT_EQ(LaunchFrames(*shortOne, [](CTevEffect& e) { tevroutines::ProcessEffect428(e, 1); }, 10),
              (std::vector<int32_t>{0, 1}));
    // The short fountain starts ten steps into its arc.
    EXPECT_FLOAT_EQ(Prims(*shortOne)[0]->m_images[0].values[0], 60.0f);
    CTevEffect* longOne = Carrier(struck_);
    EXPECT_EQ(LaunchFrames(*longOne, [](CTevEffect& e) { tevroutines::ProcessEffect428(e, 3); }, 10), Every(0, 4, 1));
    CTevEffect* late = Carrier(struck_);
    EXPECT_EQ(LaunchFrames(*late, tevroutines::ProcessEffect429, 20), Every(6, 9, 1));
}

TEST_F(ClassicRoutineTest, SparkFountainsDrawTheirTrailsInTheColourOfTheirRows) {
    // The first segment of a trail: the fountains (100) by their scheme, 1
    // blue and 3 grey; the bouncing sparks (70) by theirs, 2 red, 8 blue and
    // any other green.
    struct Case {
        int32_t id;
        uint32_t rgb;
    };
    const Case cases[] = {{434, 0x0A0AFFu}, {431, 0x696969u}, {429, 0x696969u}, {430, 0x696969u},
                          {376, 0xFF3C3Cu}, {887, 0x0A0AFFu}, {330, 0x0AC80Au}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* effect = struck_->LaunchEffect(c.id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        // The colour may need up to 90 passes to appear, so the effect must not end by its own
        // duration first.
        effect->SetDuration(CTevEffect::kEndless);
        bool drawn = false;
        // A trail's first segment need not be drawn on the first pass, so this looks at every pass
        // and stops at the first match.
        for (int32_t pass = 0; pass < 90 && !drawn; ++pass) {
            Pass();
            DrawPass();
            // The vertex count is tested first because a quad without vertices has no vertices[0]
            // to read. The mask leaves the alpha out, as a fading trail changes it.
            for (const RenderPrim* quad : Queued())
                if (quad->vertexCount > 0 && (quad->vertices[0].diffuse & 0xFFFFFFu) == c.rgb) drawn = true;
            EndFrame();
        }
        EXPECT_TRUE(drawn);
        // The effect is ended and run out before the next case. Three cases in a row expect the
        // same grey, and trails left over from one would let the next pass without drawing
        // anything.
        effect->SetDuration(effect->m_frame + 1);
        PassesUntilGone(effect);
    }
}

TEST_F(ClassicRoutineTest, StreakHeightsStandWhereTheStreakDrawsThem) {
    CTevEffect* effect = Carrier(struck_);
    ASSERT_NE(effect, nullptr);
    // Any seed would do, as long as the routine and the replay below start from the same one.
    constexpr uint32_t kSeed = 173;
    ClientSrand(kSeed);
    tevroutines::ProcessEffect203(*effect, 4, 0);
    ASSERT_EQ(Prims(*effect).size(), 1u);
    const CEffectPrim& streaks = *Prims(*effect)[0];
    // The same draws again: streak j's slot, angle and height offset, the
    // height in the point the streak is drawn at (offset, position, point3,
    // point2 for streaks 0 to 3).
    ClientSrand(kSeed);
    // The replay covers every image, in order. A draw added, dropped or moved in the routine
    // shifts all later numbers and fails here, even if the picture looks the same.
    for (const PrimImage& image : streaks.m_images) {
        for (int32_t j = 0; j < 4; ++j) {
            // Three separate statements keep the order of the draws fixed: slot 0 to 4, angle 0 to
            // 359, height 0 to 9. As arguments of one call, their order would be left to the
            // compiler.
            const int32_t slot = ClientRand() % 5;
            const int32_t angle = ClientRand() % 360;
            const int32_t height = ClientRand() % 10;
            // Each streak owns four values and the slot is the third of them, so streak 3 keeps
            // its slot in values[14] and its angle in values[15].
            EXPECT_EQ(image.values[4 * j + 2], static_cast<float>(slot)) << j;
            EXPECT_EQ(image.values[4 * j + 3], static_cast<float>(angle)) << j;
            EXPECT_EQ(image.points[tevroutines::kPointsInFillOrder[j]].y, -static_cast<float>(height)) << j;
        }
    }
}

TEST_F(ClassicRoutineTest, SparksFromATargetAtTheEffectsOwnPlaceStayFinite) {
    CTevEffect* effect = Carrier(struck_);
    effect->m_pos = struck_->m_pos;
    // The way from target to effect now has length zero and so no direction; dividing by that
    // length would give NaN.
    effect->m_targetPos = struck_->m_pos;
    EXPECT_EQ(LaunchFrames(*effect, tevroutines::ProcessEffect430, 6), Every(0, 2, 1));
    for (CEffectPrim* prim : Prims(*effect))
        for (const PrimImage& spark : prim->m_images) {
            // A NaN fails both comparisons, so the range check also covers an angle that is not a
            // number.
            EXPECT_GE(spark.tilt, 0);
            EXPECT_LT(spark.tilt, 360);
        }
}

TEST_F(ClassicRoutineTest, DebrisIsAHundredPiecesAndAShakeInOneFrame) {
    CTevEffect* effect = Carrier(struck_);
    const size_t shakes = ShakeMessages();
    EXPECT_EQ(LaunchFrames(*effect, tevroutines::ProcessEffect522, 5), std::vector<int32_t>{0});
    EXPECT_EQ(Prims(*effect).size(), 100u);
    EXPECT_EQ(ShakeMessages(), shakes + 1);
    // The pieces are moved once before the check, so that a bad speed or direction shows in their
    // positions too.
    Pass();
    for (CEffectPrim* piece : Prims(*effect)) {
        EXPECT_TRUE(std::isfinite(piece->m_pos.x) && std::isfinite(piece->m_pos.y));
        EXPECT_EQ(piece->m_lifeFrames, 250);
    }
}

TEST_F(ClassicRoutineTest, AFireworkRocketWaitsOverThePlayer) {
    CTevEffect* effect = Carrier(struck_);
    tevroutines::ProcessEffect297(*effect);
    ASSERT_EQ(Prims(*effect).size(), 1u);
    const CEffectPrim& rocket = *Prims(*effect)[0];
    EXPECT_EQ(rocket.m_primId, 52);
    for (const PrimImage& image : rocket.m_images) {
        EXPECT_EQ(image.active, 1);
        // The counter starts below zero, from -349 to -300, and that is the rocket's wait.
        EXPECT_LE(image.counter, -300);
        EXPECT_GT(image.counter, -350);
        // The x is taken from the player's place, although the effect belongs to the struck actor.
        EXPECT_FLOAT_EQ(image.points[0].x, PlayerPos().x - 15.0f);
    }
}

TEST_F(ClassicRoutineTest, SoulStrikesLaunchOnlyForTheirLevels) {
    struct Case {
        int32_t level;
        std::vector<int32_t> frames;
    };
    // Bolt k leaves on frame 6 + 11k: level 3 gives 6, 17 and 28, and level 7 ends on 6 + 66 = 72.
    // Levels of 0 or less and of 8 or more must launch nothing at all.
    const Case cases[] = {{3, {6, 17, 28}}, {1, {6}}, {7, Every(6, 72, 11)}, {0, {}}, {8, {}}, {-1, {}}, {50, {}}};
    for (const Case& c : cases) {
        CTevEffect* effect = Carrier(struck_);
        effect->m_level = c.level;
        effect->m_targetPos = PlayerPos();
        EXPECT_EQ(LaunchFrames(*effect, [](CTevEffect& e) { tevroutines::ProcessEffect15(e, 0); }, 100), c.frames)
            << c.level;
    }
    // Level 3's bolts roll from -90 in steps of 90.
    CTevEffect* effect = Carrier(struck_);
    effect->m_level = 3;
    // Thirty calls run frames 0 to 29, just past the third bolt on frame 28.
    LaunchFrames(*effect, [](CTevEffect& e) { tevroutines::ProcessEffect15(e, 1); }, 30);
    std::vector<float> rolls;
    for (CEffectPrim* bolt : Prims(*effect)) rolls.push_back(bolt->m_roll);
    // The step is added before the first bolt is launched, so the first roll is -90 + 90 = 0.
    EXPECT_EQ(rolls, (std::vector<float>{0.0f, 90.0f, 180.0f}));
}

TEST_F(ClassicRoutineTest, AnAimedSpriteAtItsOwnPlaceStandsStill) {
    CTevEffect* effect = Carrier(struck_);
    effect->m_targetPos = struck_->m_pos;
    // The actor is given a facing of its own, to show that the ball does not fly off along it when
    // the target gives no way.
    struck_->m_dirAngle = 45.0f;
    tevroutines::ProcessEffect117(*effect);
    ASSERT_EQ(Prims(*effect).size(), 1u);
    CEffectPrim& ball = *Prims(*effect)[0];
    EXPECT_EQ(ball.m_moveSpeed, 0.0f);
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_TRUE(std::isfinite(ball.m_pos.x) && std::isfinite(ball.m_pos.y) && std::isfinite(ball.m_pos.z));
    // A target 40 away: the ball covers it in its 40 frames.
    CTevEffect* aimed = Carrier(struck_);
    aimed->m_targetPos = struck_->m_pos + C3dVector{40.0f, 0.0f, 0.0f};
    tevroutines::ProcessEffect117(*aimed);
    // The speed is the distance over the flight time, 40 / 40 = 1 a frame. At distance zero the
    // same sum gives the 0 checked above.
    EXPECT_NEAR(Prims(*aimed)[0]->m_moveSpeed, 1.0f, 1e-4f);
    // Its drift is the unit step of its way, the start point the same.
    const CEffectPrim& flying = *Prims(*aimed)[0];
    const C3dVector way = flying.Forward(1.0f);
    // The comparison is exact, so the drift must come from the same calculation as Forward and not
    // from a second one that rounds differently.
    EXPECT_EQ(flying.m_drift, way);
    EXPECT_EQ(flying.m_primTargetPos, way);
    // The steal's sparks keep the jitter their offset was made from.
    CTevEffect* steal = Carrier(struck_);
    tevroutines::ProcessEffect18(*steal);
    ASSERT_EQ(Prims(*steal).size(), 10u);
    for (const CEffectPrim* spark : Prims(*steal)) {
        EXPECT_EQ(spark->m_drift.x, spark->m_anchorOffset.x);
        // The offset is the jitter raised by 10: a drift y of 3 goes with an offset y of -7. The x
        // and z are taken over unchanged.
        EXPECT_EQ(spark->m_drift.y - 10.0f, spark->m_anchorOffset.y);
        EXPECT_EQ(spark->m_drift.z, spark->m_anchorOffset.z);
        const float length = std::sqrt(spark->m_drift.x * spark->m_drift.x + spark->m_drift.y * spark->m_drift.y +
                                       spark->m_drift.z * spark->m_drift.z);
        // The jitter is between 4 and 7 long in any direction; the small margin allows for
        // rounding in the squares and the root.
        EXPECT_GE(length, 4.0f - 1e-4f);
        EXPECT_LE(length, 7.0f + 1e-4f);
    }
}

TEST_F(ClassicRoutineTest, TheTwoHandAnimationsEffectLivesItsDurationAfterItsLayersRunOut) {
    // The step's answer is not read: the effect outlives its twenty-frame
    // animation and ends with its duration.
    const std::vector<uint8_t> str = WriteStrKeys(
        20, {{{}, {}}, {{"owner_spark"}, {StrSquareKey(0, 320.0f, 240.0f, 4.0f), StrSquareKey(19, 320.0f, 240.0f, 4.0f)}}});
    // The size is passed along because the data is binary, and a view made from the pointer alone
    // would end at the first zero byte. The file has to be in place before the effects are
    // launched.
    dir_.Write("data/texture/effect/TwoHand.str", std::string_view(reinterpret_cast<const char*>(str.data()), str.size()));
    for (int32_t id : {130, 250}) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << id;
        Pass();
        EXPECT_EQ(effect->GetDuration(), 9999) << id;
        // The helper gives up after 100 passes, so an answer of 100 here means the effect is still
        // alive. With the pass before it, that makes frame 101, far beyond the animation's twenty.
        EXPECT_EQ(PassesUntilGone(effect, 100), 100) << id;
        EXPECT_EQ(effect->m_frame, 101) << id;
        // Brings the end near instead of running all 9999 frames; three more passes must then
        // remove the effect.
        effect->SetDuration(effect->m_frame + 3);
        EXPECT_EQ(PassesUntilGone(effect), 3) << id;
    }
}

TEST_F(ClassicRoutineTest, TheTintedAuraEndsOnItsHundredAndFiftySecondCallAfterTheTint) {
    const size_t shakes = ShakeMessages();
    struct Case {
        // The routine answers true while it runs and false on the call that ends it.
        bool (*routine)(CTevEffect&);
        int32_t red, green, blue;  // the owner's tint while it runs
    };
    for (const Case& c : {Case{tevroutines::ProcessEffect756, 250, 250, 200},
                          Case{tevroutines::ProcessEffect220, 250, 120, 120}}) {
        CTevEffect* effect = Carrier(struck_);
        int32_t calls = 0;
        bool running = true;
        // The limit of 400 keeps a routine that never ends from hanging the test; the count check
        // below then fails instead.
        while (running && calls < 400) {
            running = c.routine(*effect);
            ++calls;
            ++effect->m_frame;
            // Looks at the tint in the middle of the run, since the routine takes it off again
            // before it ends. Entries 1 to 3 hold red, green and blue.
            if (calls == 20) {
                EXPECT_EQ(struck_->m_colorLocked, 1);
                EXPECT_EQ(struck_->m_tintColor[1], c.red);
                EXPECT_EQ(struck_->m_tintColor[2], c.green);
                EXPECT_EQ(struck_->m_tintColor[3], c.blue);
            }
        }
        // The last call is the one made on frame 151. The lights counted below come to (108 - 16)
        // / 4 + 1 = 24.
        EXPECT_EQ(calls, 152);
        EXPECT_EQ(struck_->m_colorLocked, 0);  // the tint ended
        // A pillar on frame 0, then a light every 4th frame from 16 to 108.
        EXPECT_EQ(Prims(*effect).size(), 1u + 24u);
    }
    // One shake from each of the two routines, so neither may repeat its own during the 152 calls.
    EXPECT_EQ(ShakeMessages(), shakes + 2);
}

TEST_F(ClassicRoutineTest, TheBlueRingsLoopAtFrameHundredAndFortyFive) {
    CTevEffect* effect = Carrier(struck_);
    // Other rings may be in the list as well; kind 12 together with a life of 158 frames picks out
    // the base ring.
    const auto bases = [&] {
        return std::count_if(effect->GetPrimList().begin(), effect->GetPrimList().end(),
                             [](const CEffectPrim* p) { return p->m_primId == 12 && p->m_lifeFrames == 158; });
    };
    // These calls process frames 0 to 144 and leave the effect standing on 145, so the loop has
    // not happened yet.
    LaunchFrames(*effect, tevroutines::ProcessEffect61, 145);
    EXPECT_EQ(bases(), 1);
    EXPECT_EQ(effect->m_frame, 145);
    tevroutines::ProcessEffect61(*effect);  // frame 145 becomes 0: a new base ring
    EXPECT_EQ(effect->m_frame, 0);
    EXPECT_EQ(bases(), 2);
}

TEST_F(ClassicRoutineTest, SnowStopsFallingInTheEffectsLastHundredAndSixtyFrames) {
    CTevEffect* effect = Carrier(struck_);
    // With 200 frames the quiet stretch starts at 200 - 160 = 40, so flakes fall on frames 0 to
    // 39, two a frame, which makes the 80 below.
    effect->SetDuration(200);
    const auto frames = LaunchFrames(*effect, tevroutines::ProcessEffect162, 60);
    EXPECT_EQ(frames, Every(0, 39, 1));
    EXPECT_EQ(Prims(*effect).size(), 80u);
    // A flake starts at its offset from the effect (above the ground and
    // behind the player) and has moved nowhere yet.
    for (const CEffectPrim* flake : Prims(*effect)) {
        EXPECT_EQ(flake->m_offset, C3dVector{});
        EXPECT_FALSE(flake->m_anchorOffset == C3dVector{});
    }
}

TEST_F(ClassicRoutineTest, FlaresAreFewerWhileEffectsAreReducedAndLiftTheEffect) {
    for (const bool reduced : {false, true}) {
        // Set before the launch, because the number of flares is settled in the first pass. The
        // lift of 9 is the same in both cases.
        data_->m_minimalEffects = reduced ? 1 : 0;
        CTevEffect* effect = struck_->LaunchEffect(889, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        Pass();
        EXPECT_EQ(Prims(*effect).size(), reduced ? 6u : 20u);
        for (CEffectPrim* flare : Prims(*effect)) EXPECT_EQ(flare->m_images[0].marks[1], 24);
        EXPECT_FLOAT_EQ(effect->m_pos.y, struck_->m_pos.y - 9.0f);
    }
    // Back to full effects, or the launch of 276 below would not give its twenty flares.
    data_->m_minimalEffects = 0;
    // 276 follows its owner on frame 0 only: the lift stays.
    CTevEffect* lens = struck_->LaunchEffect(276, C3dVector{}, 0.0f);
    ASSERT_NE(lens, nullptr);
    Pass();
    Pass();
    // Still twenty after the second pass, so the flares are launched on the first frame and not
    // again.
    EXPECT_EQ(Prims(*lens).size(), 20u);
    EXPECT_FLOAT_EQ(lens->m_pos.y, struck_->m_pos.y - 9.0f);
}

TEST_F(ClassicRoutineTest, WanderingLightsStartOverAndThePuffColourWordIsAsBuilt) {
    for (const int32_t kind : {0, 1, 2}) {
        CTevEffect* effect = Carrier(struck_);
        // A finite duration makes the later change to endless visible, and the forty calls below
        // go past it without a second launch.
        effect->SetDuration(30);
        EXPECT_EQ(LaunchFrames(*effect, [kind](CTevEffect& e) { tevroutines::ProcessEffect713(e, kind); }, 40),
                  std::vector<int32_t>{0});
        const CEffectPrim& lights = *Prims(*effect)[0];
        EXPECT_EQ(lights.m_images[1].active, kind == 1 ? 0 : 1);
        if (kind == 1) {
            // The first point, the one the primitive moves, starts at the centre.
            EXPECT_EQ(lights.m_images[0].points[2].x, 0.0f);
            EXPECT_EQ(lights.m_images[0].points[2].z, 0.0f);
        }
        // Covers the points of inactive images too, so nothing is left outside the 20 units around
        // the centre.
        for (const PrimImage& image : lights.m_images)
            for (const C3dVector& p : image.points) EXPECT_LE(std::fabs(p.x), 20.0f);
        effect->m_frame = 99999998;
        tevroutines::ProcessEffect713(*effect, kind);
        EXPECT_EQ(Prims(*effect).size(), 2u);
        EXPECT_EQ(effect->GetDuration(), CTevEffect::kEndless);
    }
    // Red goes into the low byte and blue into the high one, the reverse of the RRGGBB words
    // checked elsewhere in these tests. Swapping them to the usual order would change the colour
    // of every puff built this way.
    EXPECT_EQ(tevroutines::PuffColour(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(tevroutines::PuffColour(0, 0, 255), 0xFF0000u);
    CTevEffect* blue = Carrier(struck_);
    tevroutines::ProcessEffect669(*blue, 2, 0, 0, 255);
    ASSERT_EQ(Prims(*blue).size(), 1u);
    EXPECT_EQ(Prims(*blue)[0]->m_color, 0x00FF0000u);
    EXPECT_EQ(Prims(*blue)[0]->m_images[0].marks[10], 2);
}

TEST_F(ClassicRoutineTest, TheGlowAndTheSwirlsKeepTheirTimelines) {
    CTevEffect* effect = struck_->LaunchEffect(410, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->SetDuration(CTevEffect::kEndless);
    Pass();
    ASSERT_EQ(Prims(*effect).size(), 1u);
    // The reference is read over the next 400 passes, so the primitive has to stay alive for all
    // of them, even once it has faded to nothing.
    const CEffectPrim& glow = *Prims(*effect)[0];
    std::vector<int16_t> alphas;
    for (int i = 0; i < 400; ++i) {
        Pass();
        // Samples the glow near its height, near the end of its fade and after it. One pass was
        // made before the loop, so index 170 is the 172nd pass in all.
        if (i == 170 || i == 350 || i == 399) alphas.push_back(glow.m_images[0].alpha);
    }
    EXPECT_GT(alphas[0], 150);
    EXPECT_LT(alphas[1], 30);
    EXPECT_EQ(alphas[2], 0);
    struct Case {
        int32_t mode;
        float extent;
        int8_t fade;
    };
    // The mode changes extent and fade independently: 10 shrinks the swirl from 40 to 14 with a
    // fade of 1, while 2 keeps it at 40 with a fade of 10.
    for (const Case& c : {Case{0, 40.0f, 0}, Case{10, 14.0f, 1}, Case{2, 40.0f, 10}}) {
        CTevEffect* swirl = Carrier(struck_);
        tevroutines::ProcessEffect435(*swirl, "effect\\storm2.tga", c.mode);
        const PrimImage& image = Prims(*swirl)[0]->m_images[0];
        EXPECT_EQ(image.scale, c.extent);
        EXPECT_EQ(image.marks[5], c.fade);
    }
}

TEST_F(ClassicRoutineTest, GlitterAndStreaksFollowTheirRows) {
    CTevEffect* glitter = struck_->LaunchEffect(348, C3dVector{}, 0.0f);
    ASSERT_NE(glitter, nullptr);
    Pass();
    // Counts by kind and not by the length of the list, so other primitives of the same effect do
    // not disturb the number.
    const auto glitters = std::count_if(glitter->GetPrimList().begin(), glitter->GetPrimList().end(),
                                        [](const CEffectPrim* p) { return p->m_primId == 81; });
    EXPECT_EQ(glitters, 80);
    // 254 lights four elements, 203 one; 455's streaks are red.
    for (const auto& [id, elements, red] : {std::tuple{203, 1, 0}, std::tuple{254, 4, 0}, std::tuple{455, 2, 1}}) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        Pass();
        ASSERT_EQ(Prims(*effect).size(), 1u) << id;
        const CEffectPrim& streaks = *Prims(*effect)[0];
        int32_t active = 0;
        // Each flag is 0 or 1, so their sum is the number of elements lit.
        for (const PrimImage& image : streaks.m_images) active += image.active;
        EXPECT_EQ(active, elements) << id;
        EXPECT_EQ(streaks.m_images[0].marks[4], red) << id;
    }
}

}  // namespace
