// The primitives of the classic effects on the handler bench: their shared
// steps, their update by id, the two quad writers on the recording renderer,
// and the test whether the player may see them.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/trig.h"
#include "clientdata/clientdata.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "platform/messagebox.h"

namespace effecttest {
namespace {

// An actor id below 2^24, so it keeps its exact value when the draw test below passes it to the
// effect as a float.
constexpr uint32_t kSecond = 440022;

// The bench in PrimBench supplies effect_, its carrier, the game mode, the view and the helpers
// that read the renderer's queue. Launch(id) gives a primitive of that id on effect_. The tests
// write a primitive's fields after its launch and then call one step of it.
class EffectPrimTest : public PrimBench {
protected:
    // Updates until the primitive ends; the number of updates.
    static int32_t UpdatesUntilEnd(CEffectPrim& prim) {
        // The update that returns false is counted too, so a primitive that ends at once gives 1.
        // The bound of 10000 keeps a primitive that never ends from hanging the test; it then
        // returns 10000, which no expectation here matches.
        int32_t updates = 0;
        while (updates < 10000) {
            ++updates;
            if (!prim.OnProcess()) break;
        }
        return updates;
    }
    // A quad a little in front of the camera, relative to the primitive.
    struct Quad {
        // The quad writers split this along the diagonal from p0 to p2, into p0, p1, p2 and p3,
        // p2, p0. The tests rely on that order when they pick a vertex by its index.
        C3dVector p0{-5, 0, 0}, p1{5, 0, 0}, p2{5, -10, 0}, p3{-5, -10, 0};
    };
};

TEST_F(EffectPrimTest, AFreshPrimitiveStartsAtItsEffectWithTheDefaults) {
    CEffectPrim* prim = effect_->LaunchEffectPrim(13, 1.0f, 2.0f, 3.0f);
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->m_owner, effect_);
    EXPECT_EQ(prim->m_primId, 13);
    // The launch offset of 1, 2, 3 is kept in m_offset alone; it is not yet added to the position.
    // The three numbers differ so that swapped axes would show.
    EXPECT_EQ(prim->m_pos, effect_->m_pos);
    EXPECT_EQ(prim->m_origin, effect_->m_pos);
    EXPECT_EQ(prim->m_offset, (C3dVector{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(prim->m_lifeFrames, 100);
    EXPECT_EQ(prim->m_primFrameDelay, 4);
    EXPECT_EQ(prim->m_partCount, 1);
    EXPECT_EQ(prim->m_loop, 1);
    EXPECT_FLOAT_EQ(prim->m_alpha, 254.0f);
    EXPECT_FLOAT_EQ(prim->m_alphaMax, 254.0f);
    EXPECT_FLOAT_EQ(prim->m_alphaMin, 0.0f);
    EXPECT_EQ(prim->m_color, 0xFFFFFFFFu);
    EXPECT_EQ(prim->m_primRenderFlags, 1);
    EXPECT_FLOAT_EQ(prim->m_segmentAngle, 36.0f);
    EXPECT_FLOAT_EQ(prim->m_size, 1.0f);
    EXPECT_EQ(prim->GetTriangle(0).vertices[0].specular, 0xFF000000u);
    EXPECT_EQ(effect_->GetPrimList(), std::list<CEffectPrim*>{prim});
    EXPECT_EQ(mode_.m_world->m_gameObjectList.back().get(), prim) << "at the end of the world's list";

    // Only message 24 with a first argument of 0 lets the owner go.
    prim->SendMsg(nullptr, 24, 1);
    // The refused message has to come first: once the owner is null, nothing could show that an
    // argument of 1 is ignored.
    EXPECT_EQ(prim->m_owner, effect_);
    prim->SendMsg(nullptr, 24, 0);
    EXPECT_EQ(prim->m_owner, nullptr);
}

TEST_F(EffectPrimTest, TheMoversStepByTheirVelocity) {
    // These three ids share the same step, so one loop holds them all to it.
    for (int32_t id : {9, 13, 18}) {
        CEffectPrim* mover = Launch(id);
        mover->m_moveSpeed = 2.0f;
        mover->m_pitch = 30.0f;
        mover->m_angle = 45.0f;
        // Pitch and angle are changed after the launch, so the matrix is set to agree with them.
        mover->m_moveMatrix = effectprim::RotationXThenY(30.0f, 45.0f);
        mover->OnProcess();
        // The comparison after this one would also hold if both vectors stayed zero, so the
        // velocity must first be shown to have changed.
        EXPECT_NE(mover->m_velocity, C3dVector{}) << id;
        EXPECT_EQ(mover->m_offset, mover->m_velocity) << id << ": the step from a zero offset";
        mover->OnProcess();
        // The place is the fixed origin plus the whole offset so far, not a step added to an
        // earlier place. Offset and position must therefore agree once an update is done.
        EXPECT_EQ(mover->m_pos, effectprim::Plus(mover->m_origin, mover->m_offset)) << id;
    }
}

TEST_F(EffectPrimTest, TheFrameCountEndsOnlyWhenTheIndexStepsOntoIt) {
    CEffectPrim* prim = Launch(17);
    prim->m_loop = 0;
    prim->m_primFrameDelay = 1;
    prim->m_spriteFrameCount = 3;
    // With a delay of 1 every call steps the index. It goes 1 to 2, which is below the count of 3,
    // then 2 to 3, which is the count and ends a primitive that does not loop.
    prim->m_frameIndex = 1;
    EXPECT_TRUE(prim->AdvanceFrameCount());
    EXPECT_FALSE(prim->AdvanceFrameCount()) << "onto the count";
    // An index already past the count runs on.
    prim->m_frameIndex = 5;
    // The end is a test for equality with the count. From 5 the index goes to 6, never meets 3,
    // and the call still returns true.
    EXPECT_TRUE(prim->AdvanceFrameCount());
    EXPECT_EQ(prim->m_frameIndex, 6);
    // Looping wraps; an update between the delay's steps changes nothing.
    prim->m_loop = 1;
    // Looping turns the step from 2 onto 3 into 0 and keeps the primitive alive.
    prim->m_frameIndex = 2;
    EXPECT_TRUE(prim->AdvanceFrameCount());
    EXPECT_EQ(prim->m_frameIndex, 0);
    prim->m_primFrameDelay = 2;
    // A frame counter of 1 is no multiple of the delay of 2, so the index stays at 0.
    prim->m_frameCounter = 1;
    EXPECT_TRUE(prim->AdvanceFrameCount());
    EXPECT_EQ(prim->m_frameIndex, 0);
}

TEST_F(EffectPrimTest, TheAlphaScheduleFadesSwingsAndFollowsItsKeys) {
    // The fade at frame 80 of 100 from alpha 200: -10 a frame, 0 at 99.
    CEffectPrim* fade = Launch(17);
    // A very long effect keeps the fade of the owner's last ten frames out of this case, so only
    // the primitive's own fade acts.
    effect_->SetDuration(100000);
    fade->m_fadeOutFrame = 80;
    fade->m_alpha = 200.0f;
    fade->m_alphaMax = 255.0f;
    for (int32_t frame = 0; frame <= 99; ++frame) {
        // ApplyTimedValues is called without OnProcess, so the test itself has to move the frame
        // counter on.
        fade->m_frameCounter = frame;
        fade->ApplyTimedValues();
        if (frame == 80) {
            // The speed is worked out when the counter reaches the fade frame: 200 / (100 - 80) =
            // 10 downwards. It is applied in the same call, so frame 80 already shows 190, and the
            // twenty steps of frames 80 to 99 take off the whole 200.
            EXPECT_FLOAT_EQ(fade->m_alphaSpeed, -10.0f);
            EXPECT_FLOAT_EQ(fade->m_alpha, 190.0f);
        }
    }
    EXPECT_NEAR(fade->m_alpha, 0.0f, 1e-3f);
    // The alpha is also written to the top byte of the colour, so the two must reach 0 together.
    EXPECT_EQ(fade->m_color >> 24, 0u);

    // The owner's last ten frames: a primitive with 30 left fades with it,
    // one with 11 left does not.
    // An owner past its end gives a rising speed; one at its very end gives
    // none (nothing to divide by).
    effect_->SetDuration(20);
    // The speed is the alpha over the frames the owner has left, negated. With a duration of 20
    // and alpha 200, frame 10 gives -200 / 10 = -20, and frame 24 gives -200 / -4 = 50. Frame 20
    // would divide by 0, so no fade starts.
    struct OwnerCase {
        int32_t ownerFrame, framesLeft;
        bool fades;
        float speed;
    } ownerCases[] = {{10, 30, true, -20.0f}, {10, 11, false, 0.0f}, {24, 30, true, 50.0f}, {20, 30, false, 0.0f}};
    for (const OwnerCase& c : ownerCases) {
        effect_->m_frame = c.ownerFrame;
        CEffectPrim* prim = Launch(17);
        prim->m_lifeFrames = c.framesLeft;
        prim->m_alpha = 200.0f;
        // The swing is switched on beforehand so that its clearing can be seen. An end fade takes
        // over from the swing, which would otherwise turn the speed round again at the floor.
        prim->m_flags = CEffectPrim::kFlagAlphaSwing;
        prim->ApplyTimedValues();
        EXPECT_EQ(prim->m_endFadeStarted != 0, c.fades) << c.ownerFrame << " " << c.framesLeft;
        EXPECT_FLOAT_EQ(prim->m_alphaSpeed, c.speed) << c.ownerFrame << " " << c.framesLeft;
        EXPECT_EQ((prim->m_flags & CEffectPrim::kFlagAlphaSwing) == 0, c.fades) << c.ownerFrame << " " << c.framesLeft;
    }
    // The long duration and frame 0 return, or the cases that follow would start inside the
    // owner's last frames and fade.
    effect_->SetDuration(100000);
    effect_->m_frame = 0;

    // Swing: the speed turns at the ceiling and at the floor.
    CEffectPrim* swing = Launch(17);
    swing->m_flags = CEffectPrim::kFlagAlphaSwing;
    swing->m_alphaMin = 100.0f;
    swing->m_alpha = 254.0f;
    // The alpha stands at its ceiling of 254 with a rising speed. The speed turns before it is
    // applied, so the first call gives 254 - 100 = 154. The second would give 54 and is held at
    // 100, and the third turns the speed upwards again.
    swing->m_alphaSpeed = 100.0f;
    swing->ApplyTimedValues();
    EXPECT_FLOAT_EQ(swing->m_alphaSpeed, -100.0f);
    EXPECT_FLOAT_EQ(swing->m_alpha, 154.0f);
    swing->ApplyTimedValues();
    EXPECT_FLOAT_EQ(swing->m_alpha, 100.0f) << "held at the floor";
    swing->ApplyTimedValues();
    EXPECT_FLOAT_EQ(swing->m_alphaSpeed, 100.0f);

    // Key modes: A sets alpha and ceiling, B the speed; a table shorter than
    // its key frames skips the step.
    CEffectPrim* keyed = Launch(17);
    keyed->m_alphaKeyed = 1;
    keyed->m_keyFrames = {0.0f, 2.0f};
    keyed->m_keyValues = {50.0f, 120.0f};
    keyed->m_keyValues2 = {60.0f, 130.0f};
    // A key acts when the frame counter meets its key frame. Frame 2 meets entry 1, so 120 and 130
    // are taken and the index moves on to 2, one past the last key.
    keyed->m_frameCounter = 2;
    keyed->m_keyIndex = 1;
    keyed->ApplyTimedValues();
    EXPECT_FLOAT_EQ(keyed->m_alpha, 120.0f);
    EXPECT_FLOAT_EQ(keyed->m_alphaMax, 130.0f);
    EXPECT_EQ(keyed->m_keyIndex, 2);
    // Frame 0 suits entry 0. The index goes back to 0 and that key is applied within the same
    // call, which is why it ends at 1 and the alpha is already 50.
    keyed->m_frameCounter = 0;
    keyed->ApplyTimedValues();
    EXPECT_EQ(keyed->m_keyIndex, 1) << "an index past the end starts again at 0";
    EXPECT_FLOAT_EQ(keyed->m_alpha, 50.0f);

    CEffectPrim* speedKeyed = Launch(17);
    speedKeyed->m_alphaSpeedKeyed = 1;
    speedKeyed->m_keyFrames = {0.0f};
    // The key's speed is set before the alpha is stepped, so one call gives 254 - 4 = 250.
    speedKeyed->m_keyValues = {-4.0f};
    speedKeyed->ApplyTimedValues();
    EXPECT_FLOAT_EQ(speedKeyed->m_alphaSpeed, -4.0f);
    EXPECT_FLOAT_EQ(speedKeyed->m_alpha, 250.0f);

    CEffectPrim* shortTable = Launch(17);
    shortTable->m_alphaKeyed = 1;
    shortTable->m_keyFrames = {0.0f, 1.0f};
    // Entry 0 does have a value here, yet the step is skipped because the table as a whole is
    // shorter than its two key frames. The alpha stays at 254 instead of 10, and the index does
    // not move.
    shortTable->m_keyValues = {10.0f};
    shortTable->ApplyTimedValues();
    EXPECT_FLOAT_EQ(shortTable->m_alpha, 254.0f);
    EXPECT_EQ(shortTable->m_keyIndex, 0);
}

TEST_F(EffectPrimTest, RingsAndBladesLaunchedBelowZeroMoveFromTheirFirstUpdate) {
    // A count below 0 is no start delay for the rings of 30 and the blades
    // of 126 and 119: they widen, spin and fly from the first update.
    CEffectPrim* ring = Launch(30);
    PrimImage& band = ring->m_images[0];
    band.active = 1;
    // The counter still climbs towards 0, from -5 to -4, while tilt and reach already change. A
    // routine that waited for 0 would leave them at 80 and 3.
    band.counter = -5;
    band.tilt = 80;
    band.reach = 3.0f;
    ring->OnProcess();
    EXPECT_EQ(band.counter, -4);
    EXPECT_EQ(band.tilt, 79);
    EXPECT_FLOAT_EQ(band.reach, 3.07f);
    EXPECT_EQ(band.alpha, 10) << "brightening while narrower than 4";

    for (int32_t id : {126, 119}) {
        CEffectPrim* blades = Launch(id);
        PrimImage& head = blades->m_images[0];
        head.active = 1;
        // The update raises this to -3, the value the trail's check is about. Heading 0 lies along
        // x, so a step of 1.5 puts the head at x = 1.5, and image 1 takes over that point in the
        // same update.
        head.counter = -4;
        head.value = 0;
        head.values[1] = 1.5f;
        blades->OnProcess();
        EXPECT_EQ(head.tilt, 30) << id;
        EXPECT_FLOAT_EQ(head.points[0].x, 1.5f) << id << ": along its launch heading";
        EXPECT_EQ(blades->m_images[1].points[0], head.points[0]) << id << ": -3 is a multiple of 3, so the trail moves on";
    }
}

TEST_F(EffectPrimTest, MotesWanderBothTheirPairs) {
    // Pair 1 (values 2 and 3) sweeps too: a rising pair steps up by the
    // routine's step.
    struct Case {
        int32_t id;
        float up;
    } cases[] = {{123, 1.0f}, {33, 1.0f}, {27, 1.0f}, {124, 3.0f}, {40, 3.0f}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(c.id);
        PrimImage& image = prim->m_images[0];
        image.active = 1;
        image.value = 1000;  // a firefly far from its fade
        // The first value of a pair moves and the second is where it is heading. At 100 against
        // 200 the pair is rising, so one update adds the step and leaves the 200 alone.
        image.values[2] = 100.0f;
        image.values[3] = 200.0f;
        prim->OnProcess();
        EXPECT_FLOAT_EQ(image.values[2], 100.0f + c.up) << c.id;
        EXPECT_FLOAT_EQ(image.values[3], 200.0f) << c.id;
    }

    // A spreading mote of 29 at |x| = 9 is measured by its z.
    CEffectPrim* column = Launch(29);
    PrimImage& motes = column->m_images[0];
    motes.active = 1;
    motes.marks[0] = 15;
    motes.points[2] = {9.0f, 0.0f, 11.0f};
    column->OnProcess();
    EXPECT_EQ(motes.marks[1], 5);
}

TEST_F(EffectPrimTest, DustKeepsTheHeightOfItsSecondPointAndTheIvyLaunchesForAsLongAsItLives) {
    CEffectPrim* dust = Launch(69);
    PrimImage& puff = dust->m_images[0];
    puff.active = 1;
    puff.reach = 2.0f;
    // The two points have different heights so that a copy of the whole first point would show: y
    // would become -5, while only the second point's x and z may follow.
    puff.points[0] = {1.0f, -5.0f, 1.0f};
    puff.points[1] = {0.0f, -9.0f, 0.0f};
    dust->OnProcess();
    EXPECT_FLOAT_EQ(puff.points[1].x, 3.0f);
    EXPECT_FLOAT_EQ(puff.points[1].y, -9.0f);

    CEffectPrim* ivy = Launch(97);
    // The life must be longer than the 1032 updates run here, or the primitive would end before
    // its launches pass 256. One launch in four updates makes 1032 / 4 = 258.
    ivy->m_lifeFrames = 5000;
    ivy->m_images[0].active = 1;
    for (int32_t update = 0; update < 1032; ++update) ivy->OnProcess();
    EXPECT_EQ(ivy->GetLaunchesMade(), 258) << "one every fourth update, past 256";
}

TEST_F(EffectPrimTest, AnglesOfVectorsAndTrailsOfParts) {
    InitTrigTables();
    // Angles are whole degrees, counted from the x axis towards positive y. A vector without a
    // direction, whether zero or not a number, gets 180, the same as one pointing along negative
    // x.
    struct Case {
        float x, y;
        int16_t angle;
    } cases[] = {{0, 1, 90}, {0, -1, 270}, {-1, 0, 180}, {1, 0, 0}, {0, 0, 180}, {NAN, 1, 180}};
    for (const Case& c : cases) {
        // No case expects -1, so a call that leaves the angle unwritten fails.
        int16_t angle = -1;
        VectorToAngle(c.x, c.y, &angle);
        EXPECT_EQ(angle, c.angle) << c.x << ", " << c.y;
    }

    CEffectPrim* single = Launch(17);
    // This is a marker in a part beyond the part count, to show whether the shift writes there.
    single->m_parts[1].size = 7.0f;
    single->m_pos = {1.0f, 2.0f, 3.0f};
    single->ShiftParts();
    EXPECT_EQ(single->m_parts[0].pos, (C3dVector{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(single->m_parts[1].size, 7.0f) << "one part: only part 0 changes";

    CEffectPrim* trail = Launch(17);
    trail->m_partCount = 3;
    trail->m_size = 6.0f;
    trail->m_alpha = 240.0f;
    // Each shift moves the parts back one place and puts the present position into part 0. After
    // positions 0, 1 and 2 the parts hold 2, 1 and 0, newest first.
    for (int step = 0; step < 3; ++step) {
        trail->m_pos = {static_cast<float>(step), 0.0f, 0.0f};
        trail->ShiftParts();
    }
    EXPECT_FLOAT_EQ(trail->m_parts[0].pos.x, 2.0f);
    EXPECT_FLOAT_EQ(trail->m_parts[1].pos.x, 1.0f);
    EXPECT_FLOAT_EQ(trail->m_parts[2].pos.x, 0.0f);
    // Each place back loses a third of the alpha, as there are three parts: 240, then 160, which
    // is the 0xA0 in part 1's colour, then 80. The size shrinks more slowly, from 6 to 4 at part
    // 2.
    EXPECT_FLOAT_EQ(trail->m_parts[2].alpha, 80.0f);
    EXPECT_FLOAT_EQ(trail->m_parts[2].size, 4.0f);
    EXPECT_EQ(trail->m_parts[1].color, 0xA0FFFFFFu);
}

TEST_F(EffectPrimTest, UpdatesEndByLifeOwnerAndRoutineAndReportBadIdsEveryUpdate) {
    CEffectPrim* instant = Launch(17);
    // A life of 0 still gets one update. The final update, the one that returns false, also raises
    // the frame counter, so a life of 5 takes six updates and leaves the counter at 6.
    instant->m_lifeFrames = 0;
    EXPECT_EQ(UpdatesUntilEnd(*instant), 1);

    CEffectPrim* counted = Launch(17);
    counted->m_lifeFrames = 5;
    EXPECT_EQ(UpdatesUntilEnd(*counted), 6);
    EXPECT_EQ(counted->m_frameCounter, 6);

    // A bad id shows its text on each of its lifeFrames + 1 updates and
    // otherwise lives out its life.
    for (int32_t id : {83, 200, -1}) {
        // The recorder lives for one pass of the loop, so each id is checked against its own boxes
        // alone.
        platform::RecordingMessageBoxes boxes;
        CEffectPrim* bad = Launch(id);
        bad->m_lifeFrames = 3;
        EXPECT_EQ(UpdatesUntilEnd(*bad), 4) << id;
        const std::string text = "Illegal Effect PrimitiveId " + std::to_string(id);
        std::vector<std::string> texts;
        for (const platform::MessageBoxRecord& box : boxes.Boxes()) {
            texts.push_back(box.text);
            EXPECT_EQ(box.type, 0u) << id;
        }
        EXPECT_EQ(texts, std::vector<std::string>(4, text)) << id;
    }

    // An owner that let go ends the primitive without another frame.
    CEffectPrim* orphan = Launch(17);
    orphan->OnProcess();
    orphan->SendMsg(nullptr, CEffectPrim::kMsgOwnerGone, 0);
    EXPECT_FALSE(orphan->OnProcess());
    // The missing owner is noticed before the frame is counted, so the counter keeps the 1 of the
    // update before.
    EXPECT_EQ(orphan->m_frameCounter, 1);

    // Id 23 starts every update from the effect's current place.
    CEffectPrim* follower = Launch(23);
    CEffectPrim* stayer = Launch(17);
    // Moving the effect after both launches tells the two kinds apart. Id 23 takes up the new
    // place, while id 17 stays with the origin it was given at its launch.
    effect_->m_pos = {40.0f, -3.0f, 9.0f};
    follower->OnProcess();
    stayer->OnProcess();
    EXPECT_EQ(follower->m_pos, effect_->m_pos);
    EXPECT_NE(stayer->m_pos, effect_->m_pos);
}

TEST_F(EffectPrimTest, QuadsTakeTheirBlendsColoursDepthsAndRoom) {
    CEffectPrim* prim = Launch(26);
    // The quad's points are relative to this position, so the primitive has to stand where the
    // view can project it.
    prim->m_pos = PlayerPos();
    const Quad q;
    // Mode 0 and mode 10 have their own pairs. Modes 99 and 1 both give 5 and 6, the pair for a
    // mode without one of its own.
    struct BlendCase {
        int16_t mode;
        uint32_t src, dest;
    } blends[] = {{0, 5, 2}, {10, 2, 1}, {99, 5, 6}, {1, 5, 6}};
    for (const BlendCase& c : blends) {
        // QueuedTriangle counts from the start of the queue, so the queue must be emptied before
        // each draw for index 0 to be the new quad.
        g_renderer->ResetLists();
        int32_t count = 0;
        prim->DrawPrimQuad(&count, 200, q.p0, q.p1, q.p2, q.p3, &View(), c.mode, 0, false, 255, 40, 40, 0.0f, 1.0f,
                           0.0f, 1.0f, 0);
        ASSERT_EQ(count, 2) << c.mode;
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(QueuedTriangle(t).srcBlend, c.src) << c.mode;
            EXPECT_EQ(QueuedTriangle(t).destBlend, c.dest) << c.mode;
        }
    }
    // The vertices in order, with their texture corners.
    ScreenVertex expected;
    MakeScreenVertex(&expected, &View(), q.p2 + prim->m_pos);
    // The loop empties the queue only before it draws, so the quad of the last blend case is still
    // there to be examined.
    const PrimTriangle& first = QueuedTriangle(0);
    EXPECT_FLOAT_EQ(first.vertices[2].x, expected.x);
    EXPECT_FLOAT_EQ(first.vertices[2].u, 1.0f);
    EXPECT_FLOAT_EQ(first.vertices[2].v, 0.0f);
    EXPECT_FLOAT_EQ(QueuedTriangle(1).vertices[0].v, 0.0f);
    EXPECT_FLOAT_EQ(QueuedTriangle(1).vertices[2].v, 1.0f);
    // The colour packs alpha, red, green and blue: 200 is C8, 255 is FF, and 40 is 28 twice.
    EXPECT_EQ(first.vertices[0].diffuse, 0xC8FF2828u);
    // Every corner of both triangles is exactly its point's projection:
    // p0, p1, p2, then p3, p2, p0.
    const C3dVector order[2][3] = {{q.p0, q.p1, q.p2}, {q.p3, q.p2, q.p0}};
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 3; ++i) {
            ScreenVertex want;
            MakeScreenVertex(&want, &View(), order[t][i] + prim->m_pos);
            const ScreenVertex& got = QueuedTriangle(t).vertices[i];
            EXPECT_EQ(got.x, want.x) << t << "," << i;
            EXPECT_EQ(got.y, want.y) << t << "," << i;
            EXPECT_EQ(got.z, want.z) << t << "," << i;
            EXPECT_EQ(got.rhw, want.rhw) << t << "," << i;
        }

    // The effect's override replaces the channels it sets.
    effect_->SendMsg(nullptr, CTevEffect::MSG_PRIM_COLOR, -1, 0, -1);
    g_renderer->ResetLists();
    int32_t count = 0;
    prim->DrawPrimQuad(&count, 255, q.p0, q.p1, q.p2, q.p3, &View(), 0, 0, false, 255, 40, 40, 0.0f, 1.0f, 0.0f,
                       1.0f, 0);
    EXPECT_EQ(QueuedTriangle(0).vertices[0].diffuse, 0xFFFF0028u);
    // Three times -1 takes the override off again. The white quads and the 1, 2, 3 colour counted
    // further down depend on it.
    effect_->SendMsg(nullptr, CTevEffect::MSG_PRIM_COLOR, -1, -1, -1);

    // Depth modes: 1 in front, 2 a little nearer, 3 a billboard on the
    // primitive's projected place, 30 lines of a 480-line screen up.
    ScreenVertex plain[3];
    g_renderer->ResetLists();
    count = 0;
    prim->DrawPrimQuad(&count, 255, q.p0, q.p1, q.p2, q.p3, &View(), 0, 0, false, 255, 255, 255, 0, 1, 0, 1, 0);
    // The vertices are copied because the queue is emptied before each of the depth modes they are
    // compared with.
    for (int i = 0; i < 3; ++i) plain[i] = QueuedTriangle(0).vertices[i];
    g_renderer->ResetLists();
    count = 0;
    prim->DrawPrimQuad(&count, 255, q.p0, q.p1, q.p2, q.p3, &View(), 0, 0, false, 255, 255, 255, 0, 1, 0, 1, 1);
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[0].z, 0.000000001f);
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[0].rhw, 1.0f);
    g_renderer->ResetLists();
    count = 0;
    prim->DrawPrimQuad(&count, 255, q.p0, q.p1, q.p2, q.p3, &View(), 0, 0, false, 255, 255, 255, 0, 1, 0, 1, 2);
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[1].rhw, plain[1].rhw + 0.000045f);
    // The depth is worked out from the raised rhw, so the two values still belong together.
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[1].z, GetDepthFromRhw(plain[1].rhw + 0.000045f));
    g_renderer->ResetLists();
    count = 0;
    prim->DrawPrimQuad(&count, 255, q.p0, q.p1, q.p2, q.p3, &View(), 0, 0, false, 255, 255, 255, 0, 1, 0, 1, 3);
    ScreenVertex centre;
    MakeScreenVertex(&centre, &View(), prim->m_pos);
    // The billboard is as wide as the first edge, p0 to p1, appears on the screen, with half on
    // either side of the projected centre. Its heights remain those of its own corners, moved up.
    const float half = std::fabs(plain[0].x - plain[1].x) * 0.5f;
    const ScreenVertex* board = QueuedTriangle(0).vertices;
    EXPECT_NEAR(board[0].x, centre.x + half, 1e-3f);
    EXPECT_NEAR(board[1].x, centre.x - half, 1e-3f);
    EXPECT_NEAR(board[0].y, plain[0].y - 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(board[2].rhw, 1.0f);

    // Absolute points are not moved to the primitive.
    g_renderer->ResetLists();
    count = 0;
    // With the flag for absolute points set, the caller adds the position. The result must equal
    // the relative quad, which shows that it is not added twice.
    prim->DrawPrimQuad(&count, 255, q.p0 + prim->m_pos, q.p1 + prim->m_pos, q.p2 + prim->m_pos,
                       q.p3 + prim->m_pos, &View(), 0, 0, true, 255, 255, 255, 0, 1, 0, 1, 0);
    EXPECT_FLOAT_EQ(QueuedTriangle(0).vertices[0].x, plain[0].x);

    // 255 quads fit; the 256th finds the count at 510 and is refused.
    g_renderer->ResetLists();
    count = 0;
    for (int i = 0; i < 256; ++i)
        prim->DrawPrimQuad(&count, 255, q.p0, q.p1, q.p2, q.p3, &View(), 0, 0, false, 1, 2, 3, 0, 1, 0, 1, 0);
    EXPECT_EQ(count, 510);
    // The colour made from 1, 2 and 3 marks these quads, so the queue itself is counted as well as
    // the counter: 255 quads of two triangles each.
    EXPECT_EQ(QueuedWithColour(0xFF010203u), 510u);
}

TEST_F(EffectPrimTest, QuadDepthModesActOnEveryCornerOfBothTrianglesBitForBit) {
    CEffectPrim* prim = Launch(26);
    prim->m_pos = PlayerPos();
    const Quad q;
    const C3dVector order[2][3] = {{q.p0, q.p1, q.p2}, {q.p3, q.p2, q.p0}};
    ScreenVertex plain[2][3];
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 3; ++i) MakeScreenVertex(&plain[t][i], &View(), order[t][i] + prim->m_pos);
    ScreenVertex centre;
    MakeScreenVertex(&centre, &View(), prim->m_pos);
    // The division comes before the cast, so an integer height loses its fraction: 600 lines give
    // -18000 / 480 = -37, not -37.5. The expected value has to be cut in the same place to match
    // bit for bit.
    const float lift = static_cast<float>((-30 * g_renderer->m_height) / 480) * prim->m_screenScale;
    // Mode 3 stands each triangle on the primitive's place: p0 and p3 to the right.
    const bool right[2][3] = {{true, false, false}, {true, false, true}};
    for (const uint8_t mode : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        g_renderer->ResetLists();
        int32_t count = 0;
        prim->DrawPrimQuad(&count, 255, q.p0, q.p1, q.p2, q.p3, &View(), 0, 0, false, 255, 255, 255, 0, 1, 0, 1,
                           mode);
        ASSERT_EQ(count, 2);
        for (int t = 0; t < 2; ++t) {
            // Each triangle takes the width of its own first edge: p0 to p1 for one, p3 to p2 for
            // the other. The two edges can differ on the screen, so one shared width would not do.
            const float half = std::fabs(plain[t][0].x - plain[t][1].x) * 0.5f;
            for (int i = 0; i < 3; ++i) {
                const ScreenVertex& got = QueuedTriangle(t).vertices[i];
                const ScreenVertex& was = plain[t][i];
                // The expectation starts as the plain projection, so whatever a mode does not
                // change is checked as well, such as x and y in modes 1 and 2.
                ScreenVertex want = was;
                if (mode == 2) {
                    want.rhw = was.rhw + 0.000045f;
                    want.z = GetDepthFromRhw(want.rhw);
                } else {
                    want.rhw = 1.0f;
                    want.z = 0.000000001f;
                }
                if (mode == 3) {
                    want.x = right[t][i] ? centre.x + half : centre.x - half;
                    want.y = was.y + lift;
                }
                // The plus sign turns the uint8_t into an int, so a failure prints the mode as a
                // number and not as a character.
                EXPECT_EQ(got.x, want.x) << +mode << ":" << t << "," << i;
                EXPECT_EQ(got.y, want.y) << +mode << ":" << t << "," << i;
                EXPECT_EQ(got.z, want.z) << +mode << ":" << t << "," << i;
                EXPECT_EQ(got.rhw, want.rhw) << +mode << ":" << t << "," << i;
                EXPECT_EQ(got.specular, 0xFF000000u);
            }
        }
    }
}

TEST_F(EffectPrimTest, CellsTakeThePresetOfTheSizeAndTheirStripOfTheTexture) {
    CEffectPrim* prim = Launch(26);
    prim->m_pos = PlayerPos();
    const Quad q;
    // Cells 0 to 20 are strips one twenty-first of the texture wide, so cell 3 spans 3/21 to 4/21.
    // Cells 100, 101 and 150 are a tenth wide, starting at 0.35, 0.45 and 0.55. The size chooses
    // colour, alpha and blend: 18.7 is cut to 18 and gives red, and 3 turns alpha 200 into 80,
    // which is 0x50.
    struct Case {
        float size;
        int32_t cell;
        int16_t alpha;
        uint32_t diffuse, dest;
        float uStart, uEnd, nearV;
    } cases[] = {
        {18.7f, 3, 200, 0xC8FF0000u, 2, 3.0f / 21.0f, 4.0f / 21.0f, 1.0f},
        {5.0f, 0, 200, 0xC8FFFFFFu, 2, 0.0f, 1.0f / 21.0f, 1.0f},
        {3.0f, 100, 200, 0x50FFFFFFu, 6, 0.35f, 0.45f, 1.0f},
        {100.0f, 101, 200, 0xC8FAFAFFu, 6, 0.45f, 0.55f, 0.9f},
        {-4.0f, 150, 200, 0xC8FFFFFFu, 2, 0.55f, 0.65f, 1.0f},
        {NAN, 20, 10, 0x0AFFFFFFu, 2, 20.0f / 21.0f, 1.0f, 1.0f},
        // Sizes are cut towards 0; unlisted and out-of-range ones are white
        // and additive.
        {-0.5f, 3, 200, 0xC8FFFFFFu, 6, 3.0f / 21.0f, 4.0f / 21.0f, 1.0f},
        {41.9f, 3, 200, 0xC81E1EFFu, 2, 3.0f / 21.0f, 4.0f / 21.0f, 1.0f},
        {35.0f, 3, 200, 0xC8FFFFFFu, 2, 3.0f / 21.0f, 4.0f / 21.0f, 1.0f},
        {100.9f, 3, 200, 0xC8FAFAFFu, 6, 3.0f / 21.0f, 4.0f / 21.0f, 0.9f},
        {101.0f, 3, 200, 0xC8FFFFFFu, 2, 3.0f / 21.0f, 4.0f / 21.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // The size is not an argument; DrawPrimCell reads it from the primitive, so it must be set
        // before the call.
        prim->m_size = c.size;
        g_renderer->ResetLists();
        int32_t count = 0;
        prim->DrawPrimCell(&count, c.cell, c.alpha, 0, q.p0, q.p1, q.p2, q.p3, &View(), 0);
        ASSERT_EQ(count, 2) << c.size;
        const PrimTriangle& one = QueuedTriangle(0);
        const PrimTriangle& two = QueuedTriangle(1);
        EXPECT_EQ(one.vertices[0].diffuse, c.diffuse) << c.size;
        EXPECT_EQ(one.srcBlend, 5u);
        EXPECT_EQ(one.destBlend, c.dest) << c.size;
        EXPECT_FLOAT_EQ(one.vertices[0].u, c.uStart) << c.size;
        EXPECT_FLOAT_EQ(one.vertices[1].u, c.uEnd) << c.size;
        EXPECT_FLOAT_EQ(one.vertices[0].v, c.nearV) << c.size;
        EXPECT_FLOAT_EQ(one.vertices[2].v, 0.0f);
        // Vertex 2 of the second triangle is p0 again, so its v must equal that of vertex 0 in the
        // first, or the texture would tear along the diagonal.
        EXPECT_FLOAT_EQ(two.vertices[2].v, c.nearV) << c.size;
    }
    // The fourth argument changes nothing.
    prim->m_size = 7.0f;
    g_renderer->ResetLists();
    int32_t count = 0;
    prim->DrawPrimCell(&count, 4, 99, 0, q.p0, q.p1, q.p2, q.p3, &View(), 0);
    // This is a copy, not a reference, because the queue is emptied and written again before the
    // comparison.
    const PrimTriangle before = QueuedTriangle(1);
    g_renderer->ResetLists();
    count = 0;
    prim->DrawPrimCell(&count, 4, 99, 1234, q.p0, q.p1, q.p2, q.p3, &View(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QueuedTriangle(1).vertices[i].x, before.vertices[i].x);
        EXPECT_EQ(QueuedTriangle(1).vertices[i].diffuse, before.vertices[i].diffuse);
    }
    // Corners projected first, as a wall's strip shares them between its
    // cells, give the same records bit for bit, and keep the same room.
    const PrimTriangle pointed[2] = {QueuedTriangle(0), QueuedTriangle(1)};
    const CEffectPrim::ScreenCorner corners[4] = {prim->ProjectCorner(&View(), q.p0), prim->ProjectCorner(&View(), q.p1),
                                                  prim->ProjectCorner(&View(), q.p2), prim->ProjectCorner(&View(), q.p3)};
    // A quite different cell is drawn in between, with another size, cell and alpha and the
    // corners reversed. Records left over from the earlier draw can then not make the byte
    // comparison succeed.
    prim->m_size = 5.0f;
    g_renderer->ResetLists();
    count = 0;
    prim->DrawPrimCell(&count, 0, 1, 0, q.p3, q.p2, q.p1, q.p0, &View(), 0);
    prim->m_size = 7.0f;
    g_renderer->ResetLists();
    count = 0;
    prim->DrawProjectedCell(&count, 4, 99, corners, 0);
    ASSERT_EQ(count, 2);
    for (int t = 0; t < 2; ++t)
        EXPECT_EQ(std::memcmp(&QueuedTriangle(t), &pointed[t], sizeof(PrimTriangle)), 0) << t;
    // A cell needs two triangles and only one is left, so it is refused whole and the count stays
    // as it was.
    count = CEffectPrim::kTriangleCount - 1;
    prim->DrawProjectedCell(&count, 4, 99, corners, 0);
    EXPECT_EQ(count, CEffectPrim::kTriangleCount - 1);
}

// A strip's cells written into room taken once for them are the cells one
// at a time would write, in the same places, however close the records are
// to full: the room holds only the cells that will be drawn.
TEST_F(EffectPrimTest, AStripsCellsInRoomTakenOnceAreThoseDrawnOneAtATime) {
    CEffectPrim* prim = Launch(26);
    prim->m_pos = PlayerPos();
    prim->m_size = 18.7f;
    const Quad q;
    constexpr int32_t kCells = 9;
    constexpr int32_t kRoom = CEffectPrim::kTriangleCount - 2;
    const auto cornersOf = [&](int32_t cell) {
        // Every cell is moved by another half unit, so a swapped or repeated cell changes the
        // list.
        const C3dVector shift{0.5f * static_cast<float>(cell), 0.0f, 0.0f};
        const auto at = [&](const C3dVector& p) {
            return prim->ProjectCorner(&View(), C3dVector{p.x + shift.x, p.y + shift.y, p.z + shift.z});
        };
        return std::array<CEffectPrim::ScreenCorner, 4>{at(q.p0), at(q.p1), at(q.p2), at(q.p3)};
    };
    // Each queued triangle becomes one string: its vertex bytes, whether it lies directly behind
    // the one before it in memory, its blend and its texture. Comparing the lists therefore checks
    // content, order and placement without comparing vertex addresses, which may differ between
    // two draws.
    const auto listed = [&] {
        std::vector<std::string> out;
        const TLVertex* last = nullptr;
        for (const RenderPrim* p : Queued()) {
            std::string text(reinterpret_cast<const char*>(p->vertices), sizeof(TLVertex) * p->vertexCount);
            text += last && p->vertices == last + 3 ? "follows" : "apart";
            text += std::to_string(p->destBlend) + std::to_string(reinterpret_cast<uintptr_t>(p->texture));
            out.push_back(std::move(text));
            last = p->vertices;
        }
        return out;
    };
    // A blended list drawn in the order its primitives came (the stream),
    // and the primitive's own (records).
    const auto ownFlags = prim->m_primRenderFlags;
    // The starting counts lie around kRoom: nine cells, 18 triangles, ending exactly on it or one
    // past it, odd and even counts with space for only a few cells, one already there, and a
    // negative one.
    for (const bool streamed : {true, false})
    for (const int32_t start : {0, kRoom - 2 * kCells, kRoom - 2 * kCells + 1, kRoom - 7, kRoom - 6, kRoom - 1, kRoom,
                                -1}) {
        prim->m_primRenderFlags = streamed ? 0x5 : ownFlags;
        int32_t oneCount = start, roomCount = start;
        g_renderer->ResetLists();
        for (int32_t cell = 0; cell < kCells; ++cell) {
            const auto c = cornersOf(cell);
            const CEffectPrim::ScreenCorner corners[4] = {c[0], c[1], c[2], c[3]};
            prim->DrawProjectedCell(&oneCount, cell, 180, corners, 0);
        }
        // The list has to be read before the queue is emptied for the second way of drawing.
        const std::vector<std::string> one = listed();
        g_renderer->ResetLists();
        CEffectPrim::CellRoom room;
        for (int32_t cell = 0; cell < kCells; ++cell) {
            const auto c = cornersOf(cell);
            const CEffectPrim::ScreenCorner corners[4] = {c[0], c[1], c[2], c[3]};
            // The second argument is the number of cells still to come, this one included: 9 at
            // the first call and 1 at the last. That lets the first call take room for the whole
            // strip.
            prim->DrawProjectedCell(room, kCells - cell, &roomCount, cell, 180, corners, 0);
        }
        EXPECT_EQ(room.cells, 0u) << start << ": room left unwritten";
        EXPECT_EQ(roomCount, oneCount) << start;
        EXPECT_EQ(listed(), one) << start;
        if (start == 0) {
            EXPECT_EQ(one.size(), static_cast<size_t>(2 * kCells));
            // With the stream flags the room is taken for all 9 cells. With the primitive's own
            // flags no room is taken, and the cells still come out the same.
            EXPECT_EQ(room.taken, streamed ? static_cast<uint32_t>(kCells) : 0u) << "the strip's room taken once";
        }
    }
}

TEST_F(EffectPrimTest, TheDrawTestHidesEffectsThePlayerMayNotSee) {
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    CEffectPrim* prim = Launch(26);
    const auto shown = [&] { return prim->IsShownToPlayer(); };

    EXPECT_TRUE(shown()) << "a shown monster";
    mode_.m_effectsOn = 0;
    EXPECT_FALSE(shown()) << "effects off";
    // The effects are still switched off here, so forcing is shown to beat the switch. The switch
    // is then turned on again before option bit 2 is tried alone.
    effect_->m_forceRender = true;
    EXPECT_TRUE(shown()) << "forced";
    mode_.m_effectsOn = 1;
    carrier_->m_optionWord = 0x4;
    EXPECT_TRUE(shown()) << "forced beats option bit 2";
    effect_->m_forceRender = false;
    EXPECT_FALSE(shown()) << "option bit 2";

    // A party member is seen through bit 2 only where a map flag is 1.
    CPartyMemberInfo member;
    // Membership is found by comparing the account id with the carrier's id.
    member.accountId = static_cast<int32_t>(kCarrier);
    data->m_partyMembers.push_back(member);
    EXPECT_FALSE(shown());
    mode_.m_world->m_mapModeFlags[2] = 1;
    EXPECT_TRUE(shown());
    // Flag and party are both put back, so the next check rests on the exemption alone while
    // option bit 2 is still set.
    mode_.m_world->m_mapModeFlags[2] = 0;
    data->m_partyMembers.clear();
    carrier_->m_effectsExempt = 1;
    EXPECT_TRUE(shown()) << "exempt";
    carrier_->m_effectsExempt = 0;
    carrier_->m_optionWord = 0;
    carrier_->m_notHidden = 0;
    EXPECT_FALSE(shown()) << "hidden";
    carrier_->m_notHidden = 1;

    // Effect 232 needs its second actor shown too; a missing one hides nothing.
    CGameActor* second = AddMonster(kSecond, PlayerPos());
    ASSERT_NE(second, nullptr);
    effect_->m_effectId = 232;
    // Effect 232 carries the id of its second actor in the y of its target position, as a float.
    effect_->m_targetPos.y = static_cast<float>(kSecond);
    EXPECT_TRUE(shown());
    second->m_isVisible = 0;
    EXPECT_FALSE(shown()) << "second actor hidden";
    effect_->m_targetPos.y = 12345.0f;
    EXPECT_TRUE(shown()) << "no such second actor";
    // Above 2^24 neighbouring ids share a float: the exact id that the
    // launcher keeps finds the hidden second actor, not its neighbour.
    constexpr uint32_t kRounded = 100000000, kExact = 100000003;
    ASSERT_EQ(static_cast<float>(kExact), static_cast<float>(kRounded));
    ASSERT_NE(AddMonster(kRounded, PlayerPos()), nullptr);
    CGameActor* exact = AddMonster(kExact, PlayerPos());
    ASSERT_NE(exact, nullptr);
    exact->m_isVisible = 0;
    effect_->m_targetPos.y = static_cast<float>(kExact);
    EXPECT_TRUE(shown()) << "the float alone finds the shown neighbour";
    combat::AimAtActors(effect_, kCarrier, kExact);
    EXPECT_EQ(effect_->m_targetActorId, kExact);
    EXPECT_FALSE(shown()) << "the exact id finds the hidden actor";
    // Without this clearing, an effect aimed at a point would still be judged by the actor it was
    // aimed at before.
    combat::Aim(effect_, {0.0f, 12345.0f, 0.0f});
    EXPECT_EQ(effect_->m_targetActorId, 0u) << "a later point without an id forgets it";
    // With another effect id the rule about the second actor no longer applies to the checks
    // below.
    effect_->m_effectId = 105;

    // The player's own effects, and a primitive without an effect.
    CTevEffect* own = mode_.m_world->m_player->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(own, nullptr);
    CEffectPrim* ownPrim = own->LaunchEffectPrim(26, 0.0f, 0.0f, 0.0f);
    // The same bit hid the carrier's effect above; on the player it hides nothing of the player's
    // own.
    mode_.m_world->m_player->m_optionWord = 0x4;
    EXPECT_TRUE(ownPrim->IsShownToPlayer());
    // The message sets the owner to null, so there is no effect left to ask, and the switch turned
    // off next has no say.
    prim->SendMsg(nullptr, CEffectPrim::kMsgOwnerGone, 0);
    mode_.m_effectsOn = 0;
    EXPECT_TRUE(shown()) << "no effect: always drawn";
    mode_.m_effectsOn = 1;
}

// A drawing pass works the draw test out once for an effect, whatever the
// number of its primitives, and the next pass works it out afresh.
class DrawTestPassTest : public EffectPrimTest {
protected:
    static constexpr int16_t kAlpha = 200;
    // The colour the effect's squares are drawn in, which nothing else has.
    static constexpr uint32_t kSquareColour = 0xC80C2238u;

    // Primitives of level squares, each of one square in front of the camera.
    void LaunchSquares(CTevEffect* effect, int32_t count) {
        effect->m_primColor[0] = 0x0C;
        effect->m_primColor[1] = 0x22;
        effect->m_primColor[2] = 0x38;
        for (int32_t k = 0; k < count; ++k) {
            CEffectPrim* prim = effect->LaunchEffectPrim(26, 0.0f, 0.0f, 0.0f);
            ASSERT_NE(prim, nullptr);
            // Only image 0 is switched on, so a primitive gives one square, which is two triangles
            // in the queue.
            prim->m_images[0].active = 1;
            prim->m_images[0].alpha = kAlpha;
            prim->m_images[0].reach = 5.0f;
        }
    }
    // One pass: the squares it queued.
    size_t PassSquares() {
        // The frame is ended first so that squares of an earlier pass are not counted again; two
        // passes in a row give the same number, not twice as many.
        EndFrame();
        DrawPass();
        return QueuedWithColour(kSquareColour);
    }
};

TEST_F(DrawTestPassTest, APassWorksTheTestOutOnceForAnEffectOfManyPrimitives) {
    LaunchSquares(effect_, 40);
    // The second effect sits on an actor of its own, so a result kept for one effect and used for
    // the other would show in the two counters.
    CGameActor* other = AddMonster(kCarrier + 1, PlayerPos() + C3dVector{-5.0f, 0.0f, 5.0f});
    ASSERT_NE(other, nullptr);
    CTevEffect* second = other->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(second, nullptr);
    LaunchSquares(second, 25);

    const size_t squares = PassSquares();
    EXPECT_EQ(squares, 65u * 2u) << "every primitive drew its square's two triangles";
    EXPECT_EQ(effect_->m_drawTestsWorkedOut, 1u);
    EXPECT_EQ(second->m_drawTestsWorkedOut, 1u);
    EXPECT_EQ(g_renderer->GetDrawPass(), 0u) << "no pass under way once the view is done";

    EXPECT_EQ(PassSquares(), squares);
    // The counter grows by one for each pass, not for each primitive: 40 and 25 primitives, but 2
    // tests for each effect after two passes.
    EXPECT_EQ(effect_->m_drawTestsWorkedOut, 2u);
    EXPECT_EQ(second->m_drawTestsWorkedOut, 2u);
}

TEST_F(DrawTestPassTest, TheNextPassAsksTheTestAfresh) {
    LaunchSquares(effect_, 8);
    const size_t squares = PassSquares();
    ASSERT_EQ(squares, 16u);

    // Only the actor's field changes and the effect is told nothing, so a result kept from the
    // pass before would still draw the squares.
    carrier_->m_notHidden = 0;
    EXPECT_EQ(PassSquares(), 0u) << "the carrier hidden since the last pass";
    carrier_->m_notHidden = 1;
    EXPECT_EQ(PassSquares(), squares) << "shown again";
    mode_.m_effectsOn = 0;
    EXPECT_EQ(PassSquares(), 0u) << "effects switched off";
    effect_->m_forceRender = true;
    EXPECT_EQ(PassSquares(), squares) << "forced";
    effect_->m_forceRender = false;
    mode_.m_effectsOn = 1;
    EXPECT_EQ(PassSquares(), squares) << "switched on again";
    // Six passes have run, and each counts once, including the two that drew nothing.
    EXPECT_EQ(effect_->m_drawTestsWorkedOut, 6u);

    // Outside a pass the test is asked each time, and kept for no pass.
    EndFrame();
    carrier_->m_notHidden = 0;
    // Render is called directly, with no pass under way. Each primitive then asks for itself, and
    // the counter stays at 6 because it counts only the tests made for a pass.
    for (CEffectPrim* prim : effect_->GetPrimList()) prim->Render(View());
    EXPECT_EQ(QueuedWithColour(kSquareColour), 0u);
    carrier_->m_notHidden = 1;
    // The squares come back at once within the same frame, which shows that the hidden answer just
    // given was not kept.
    for (CEffectPrim* prim : effect_->GetPrimList()) prim->Render(View());
    EXPECT_EQ(QueuedWithColour(kSquareColour), squares);
    EXPECT_EQ(effect_->m_drawTestsWorkedOut, 6u);
}

}  // namespace
}  // namespace effecttest
