// Aimed strokes, arcs and bubbles on the handler bench, run by the effects'
// own dispatcher rows: on which frames each id launches its primitives, the
// values that aim them at the target or around the owner, and every id's
// whole life in the world's passes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/bytewriter.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

// Runs aimed strokes, arcs, particles and bubbles through their real rows and checks schedules,
// aim and lifetimes. Aimed launches an id on the struck monster and sends it a target, then Frames
// steps that one effect, or Tick, Pass, DrawPass and EndFrame run the world as in play. PrimsOf
// filters the effect's primitives by kind, and the tests read the images inside each, where the
// routines leave their angles, start points and marks. The target has to arrive before the first
// frame, since routines that launch on frame 0 aim then.
class ClassicStrokeTest : public SkillBench {
protected:
    // An effect of the id on the struck monster, aimed at `target`, long
    // enough for every schedule of these ids.
    CTevEffect* Aimed(int32_t effectId, const C3dVector& target) {
        // Null is passed on to the caller, which asserts it; the message below must not be sent to
        // an effect that was not launched.
        CTevEffect* effect = struck_->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) return nullptr;
        const float xyz[3] = {target.x, target.y, target.z};
        // The target travels as the address of a local array of three floats, which is valid just
        // until this method returns.
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(xyz));
        effect->SetDuration(200);
        return effect;
    }
    // A point level with the monster and the given distance along +x, so an expected x offset is
    // simply that distance.
    C3dVector East(float distance) const { return struck_->m_pos + C3dVector{distance, 0.0f, 0.0f}; }
};

TEST_F(ClassicStrokeTest, SkillHitsStartTheArcsOnTheCaster) {
    CPlayer* player = mode_.m_world->m_player;
    // The arcs are looked up on the caster, not on the monster that was struck, so the test needs
    // a live player.
    ASSERT_NE(player, nullptr);
    // The skill-hit packets of two skills whose caster shows arcs: 2272 the
    // fanned arcs (781), 2270 the turning ones (794, beside 780).
    for (const uint16_t skill : {2272, 2270}) {
        ByteWriter hit;
        // The caster's id goes before the struck monster's. The two decide who shows the arcs and
        // which way the caster turns, so their order matters.
        hit.U16(0x01DE).U16(skill).U32(static_cast<uint32_t>(player->GetAID())).U32(kStruck).U32(7000).I32(400);
        hit.I32(300).I32(10).I16(1).I16(1).U8(8);
        Feed(hit.Take());
    }
    CTevEffect* fanned = player->FindEffect(781);
    CTevEffect* turning = player->FindEffect(794);
    ASSERT_NE(fanned, nullptr);
    ASSERT_NE(turning, nullptr);
    // Six frames are enough for the launches on frames 0 to 3, and leave the turning arcs time to
    // move visibly while their last image still waits.
    for (int32_t f = 0; f < 6; ++f) {
        Tick();
        Pass();
        DrawPass();
        EndFrame();
    }
    EXPECT_EQ(PrimsOf(*fanned, 101).size(), 8u) << "two a frame on frames 0 to 3";
    const std::vector<CEffectPrim*> arcs = PrimsOf(*turning, 135);
    ASSERT_EQ(arcs.size(), 2u);
    // Both start from the side of the caster, turned to the monster as it
    // struck; the first arc of each turns at once, 2 degrees a frame, one
    // each way, the last waits past age 30.
    const int32_t side = (static_cast<int32_t>(player->m_dirAngle) + 270) % 360;
    EXPECT_EQ(arcs[0]->m_images[3].tilt, side);
    EXPECT_EQ(arcs[1]->m_images[3].tilt, side);
    // The last image still shows the starting angle, so comparing the first image with the same
    // value proves that it has moved, and which way.
    EXPECT_LT(arcs[0]->m_images[0].tilt, side);
    EXPECT_GT(arcs[1]->m_images[0].tilt, side);
    EXPECT_EQ(arcs[0]->m_images[0].angle, 0);
    EXPECT_EQ(arcs[1]->m_images[0].angle, 1);
    // Both effects must end by themselves; the limit is there to catch one that stays.
    EXPECT_LT(PassesUntilGone(fanned), 2000);
    EXPECT_LT(PassesUntilGone(turning), 2000);
}

TEST_F(ClassicStrokeTest, EachIdLaunchesOnItsFrames) {
    // Beyond the last entry of each finite schedule, the latest being frame 96 for 726, so a
    // launch that comes too late is seen as well.
    constexpr int32_t kFramesRun = 120;
    // The flickers go on for as long as the effect lives.
    std::vector<int32_t> evenFrames;
    // Frames 0, 2, 4 and so on up to 118, sixty entries in all.
    for (int32_t f = 0; f < kFramesRun; f += 2) evenFrames.push_back(f);
    // One entry per primitive: the frame it was launched on.
    struct Case {
        int32_t id;
        int32_t primId;
        // A repeated frame stands for several primitives: {40, 40} is two on frame 40. Ids that
        // share a primitive kind can still differ in their timing, as 781, 888 and 432 do by
        // starting on 0, 11 and 20.
        std::vector<int32_t> frames;
    } cases[] = {
        {303, 55, {40, 40}},
        {456, 16, evenFrames},
        {777, 16, evenFrames},
        {791, 134, {0, 0, 0}},
        {928, 134, {0, 0, 0}},
        {302, 51, {0}},
        {433, 102, {0, 0}},
        {781, 101, {0, 0, 1, 1, 2, 2, 3, 3}},
        {888, 101, {11, 11, 12, 12, 13, 13, 14, 14}},
        {432, 101, {20, 20, 21, 21, 22, 22, 23, 23}},
        {378, 8, {0, 0, 0}},
        {383, 8, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
        {1207, 8, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
        {331, 59, {0, 4, 8, 12, 16, 20}},
        {332, 59, {0, 4, 8, 12, 16, 20}},
        {785, 59, {0, 4, 8, 12, 16, 20}},
        {793, 59, {0, 4, 8, 12, 16, 20}},
        {726, 59, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96}},
        {794, 135, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The duration of 200 set by Aimed outlasts the 120 frames run here, so no schedule is cut
        // short by the effect's end.
        CTevEffect* effect = Aimed(c.id, East(40.0f));
        ASSERT_NE(effect, nullptr);
        std::vector<int32_t> frames;
        for (int32_t f = 0; f < kFramesRun; ++f) {
            // Counts one kind of primitive, so anything else the same id launches does not disturb
            // the schedule.
            const size_t before = PrimsOf(*effect, c.primId).size();
            Frames(effect);
            // Adds the frame once for each new primitive. The difference is unsigned, so the count
            // must not fall between the two readings.
            frames.insert(frames.end(), PrimsOf(*effect, c.primId).size() - before, f);
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(ClassicStrokeTest, SlashesFanTowardTheTargetFromTheOwnersHeight) {
    // Straight along z, on the owner's own level.
    CTevEffect* slashes = Aimed(303, struck_->m_pos + C3dVector{0.0f, 0.0f, 50.0f});
    ASSERT_NE(slashes, nullptr);
    // Launching happens on frame 40, which is the forty-first frame run.
    Frames(slashes, 41);
    const std::vector<CEffectPrim*> launched = PrimsOf(*slashes, 55);
    ASSERT_EQ(launched.size(), 2u);
    // The two calls mirror each other: the first fans to the negative side and the second to the
    // positive.
    const float sides[2] = {-1.0f, 1.0f};
    for (size_t side = 0; side < 2; ++side) {
        const CEffectPrim& slash = *launched[side];
        EXPECT_EQ(slash.m_primRenderFlags, 0x205);
        // The second call stands on the owner again before it launches.
        EXPECT_FLOAT_EQ(slash.m_pos.y, struck_->m_pos.y);
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
            const PrimImage& stroke = slash.m_images[k];
            EXPECT_EQ(stroke.active, 1);
            // The strokes of a slash spread by 2.5 each, so the four stand at 15, 17.5, 20 and
            // 22.5, with the sign of their side.
            EXPECT_FLOAT_EQ(stroke.values[0], sides[side] * (15.0f + 2.5f * static_cast<float>(k)));
            // One angle toward the target serves both slashes and all their strokes; the fan comes
            // from values[0] alone.
            EXPECT_EQ(stroke.tilt, launched[0]->m_images[0].tilt);
        }
    }
    // The effect itself is left 9 higher, since smaller y is up, although both slashes start at
    // the owner's height.
    EXPECT_FLOAT_EQ(slashes->m_pos.y, struck_->m_pos.y - 9.0f);
}

TEST_F(ClassicStrokeTest, SnowBlowsFromTheTargetBackPastTheEffect) {
    const C3dVector target = East(60.0f);
    CTevEffect* snow = Aimed(791, target);
    ASSERT_NE(snow, nullptr);
    Frames(snow);
    const std::vector<CEffectPrim*> launched = PrimsOf(*snow, 134);
    ASSERT_EQ(launched.size(), 3u);
    int16_t fromTarget = 0;
    // Measured from the target to the effect, the line along which the snow is laid out; the
    // result comes back as whole degrees.
    VectorToAngle(snow->m_pos.x - target.x, snow->m_pos.z - target.z, &fromTarget);
    for (const CEffectPrim* prim : launched) {
        EXPECT_EQ(prim->GetTextureCount(), 4);
        EXPECT_FLOAT_EQ(prim->m_offset.x, target.x);
        for (const PrimImage& flake : prim->m_images) {
            EXPECT_EQ(flake.active, 1);
            // The remainder of a negative number is negative in C++, so 360 is added and the
            // remainder taken again. With a tilt of 10 and a base of 350, -340 becomes 20.
            const int32_t turned = ((flake.tilt - fromTarget) % 360 + 360) % 360;
            // The flakes scatter up to 20 degrees either way around 180, so the whole spread stays
            // centred on the line.
            EXPECT_GE(turned, 160);
            EXPECT_LE(turned, 200);
            // The stored angle must already be wrapped after the scatter is added, whatever the
            // base angle was.
            EXPECT_GE(flake.tilt, 0);
            EXPECT_LT(flake.tilt, 360);
            EXPECT_FLOAT_EQ(flake.points[0].x, target.x);
            // The start mixes two places: x is the target's, while the height is taken from the
            // effect, 12 above it.
            EXPECT_FLOAT_EQ(flake.points[0].y, snow->m_pos.y - 12.0f);
            EXPECT_EQ(flake.marks[0], 3);
            // Varies from flake to flake, so the test holds it to its range, both ends included.
            EXPECT_GE(flake.marks[5], 40);
            EXPECT_LE(flake.marks[5], 60);
        }
    }
}

TEST_F(ClassicStrokeTest, ArcsAimAtTheTargetOrFanAroundTheOwner) {
    CTevEffect* aimed = Aimed(433, struck_->m_pos + C3dVector{0.0f, 0.0f, 30.0f});
    ASSERT_NE(aimed, nullptr);
    Frames(aimed);
    int16_t toTarget = 0;
    // The same offset as the target has from the owner, so the arcs' angle can be compared
    // exactly.
    VectorToAngle(0.0f, 30.0f, &toTarget);
    for (const CEffectPrim* prim : PrimsOf(*aimed, 102))
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
            const PrimImage& arc = prim->m_images[k];
            EXPECT_EQ(arc.tilt, toTarget);
            // Images alternate between the two halves: 0 and 2 start at 0, 1 and 3 at 180.
            EXPECT_FLOAT_EQ(arc.values[0], k % 2 == 0 ? 0.0f : 180.0f);
            EXPECT_GE(arc.points[1].x, 0.2f);
            // The small allowance is for float rounding at the upper end of the range.
            EXPECT_LE(arc.points[1].x, 0.25f + 1e-6f);
            EXPECT_FLOAT_EQ(arc.points[1].y, 20.0f);
        }

    // 781 stands 5 above the feet and spins; 888 and 432 stand at the effect.
    struct Case {
        int32_t id;
        int32_t frames;
        float raised;
        int16_t spin;
    } cases[] = {{781, 1, 5.0f, 3}, {888, 12, 0.0f, 0}, {432, 21, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* fanned = Aimed(c.id, East(30.0f));
        ASSERT_NE(fanned, nullptr);
        Frames(fanned, c.frames);
        const std::vector<CEffectPrim*> launched = PrimsOf(*fanned, 101);
        ASSERT_EQ(launched.size(), 2u);
        for (size_t call = 0; call < 2; ++call)
            for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
                const PrimImage& arc = launched[call]->m_images[k];
                // The two calls share out the circle in steps of 45: the first takes 0, 45, 90 and
                // 135, the second 180, 225, 270 and 315.
                EXPECT_EQ(arc.tilt, static_cast<int16_t>(180 * call + 45 * k));
                // Compared with the effect's present height, and subtracted because smaller y is
                // higher.
                EXPECT_FLOAT_EQ(arc.points[0].y, fanned->m_pos.y - c.raised);
                EXPECT_EQ(arc.spin, c.spin);
                EXPECT_LE(arc.points[1].x, 0.1f + 1e-6f);
            }
    }
}

TEST_F(ClassicStrokeTest, ParticlesArcFromTheTargetOrRiseInTheirColour) {
    const C3dVector target = East(60.0f);
    CTevEffect* arcing = Aimed(378, target);
    ASSERT_NE(arcing, nullptr);
    Frames(arcing);
    const std::vector<CEffectPrim*> launched = PrimsOf(*arcing, 8);
    ASSERT_EQ(launched.size(), 3u);
    // The three particles of a frame are launched in this order, so the roll also tells which one
    // it is.
    const float rolls[3] = {-90.0f, 0.0f, 90.0f};
    for (size_t i = 0; i < launched.size(); ++i) {
        const CEffectPrim& p = *launched[i];
        EXPECT_FLOAT_EQ(p.m_roll, rolls[i]);
        // The particle is anchored to the owner but starts at the target, so the offset is the
        // full 60.
        EXPECT_FLOAT_EQ(p.m_anchorOffset.x, 60.0f);
        EXPECT_FLOAT_EQ(p.m_anchorOffset.y, -10.0f);
        EXPECT_FLOAT_EQ(p.m_radius, 30.0f) << "half way to the target";
        EXPECT_FLOAT_EQ(p.m_moveSpeed, 1.0f);
        // The two accelerations have the same size and opposite signs, 4 spread over 60 frames,
        // about 0.067 a frame.
        EXPECT_FLOAT_EQ(p.m_riseAccel, -4.0f / 60.0f);
        EXPECT_FLOAT_EQ(p.m_pitchAccel, 4.0f / 60.0f);
        EXPECT_EQ(p.m_blue, 255);
        // Red is drawn at random while blue stays full, so the colour ranges from blue toward
        // violet or paler and no exact value can be expected.
        EXPECT_GE(p.m_red, 160);
        EXPECT_LE(p.m_red, 240);
        EXPECT_EQ(p.m_partCount, 7);
    }

    // 383 rises from the effect itself: no distance, no speed, nothing
    // undefined; variant 0 green, the rows' other variants pale white.
    struct Case {
        int32_t id;
        bool green;
    } cases[] = {{383, true}, {1207, false}, {1208, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The target is the owner's own place. With a distance of zero the radius and speed must
        // come out as plain zeros.
        CTevEffect* rising = Aimed(c.id, struck_->m_pos);
        ASSERT_NE(rising, nullptr);
        Frames(rising);
        for (const CEffectPrim* p : PrimsOf(*rising, 8)) {
            EXPECT_FLOAT_EQ(p->m_radius, 0.0f);
            EXPECT_FLOAT_EQ(p->m_moveSpeed, 0.0f);
            // The angle and the drift depend on a direction that does not exist here, so they are
            // checked for being finite and not for a value.
            EXPECT_TRUE(std::isfinite(p->m_angle) && std::isfinite(p->m_drift.x) && std::isfinite(p->m_drift.z));
            if (c.green) {
                EXPECT_EQ(p->m_green, 255);
            } else {
                // Equal channels make a grey without tint; the range from 200 to 254 keeps it
                // pale.
                EXPECT_EQ(p->m_red, p->m_green);
                EXPECT_EQ(p->m_green, p->m_blue);
                EXPECT_GE(p->m_red, 200);
                EXPECT_LE(p->m_red, 254);
            }
        }
    }
}

TEST_F(ClassicStrokeTest, FlickersAndTheDemonstrationSprite) {
    // 456 narrow, 777 (variant 2) wider and faster.
    struct Case {
        int32_t id;
        // Lower ends of the random ranges. Width spans 10 and speed 0.5 above them, so 456 gets 2
        // to 12 and 0.2 to 0.7, and 777 gets 4 to 14 and 0.4 to 0.9, upper ends excluded.
        float widthFrom, speedFrom;
    } cases[] = {{456, 2.0f, 0.2f}, {777, 4.0f, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* flickers = Aimed(c.id, East(10.0f));
        ASSERT_NE(flickers, nullptr);
        // One flicker on each even frame gives ten samples of the random ranges.
        Frames(flickers, 20);
        for (const CEffectPrim* p : PrimsOf(*flickers, 16)) {
            EXPECT_GE(p->m_width, c.widthFrom);
            EXPECT_LT(p->m_width, c.widthFrom + 10.0f);
            EXPECT_GE(p->m_moveSpeed, c.speedFrom);
            EXPECT_LT(p->m_moveSpeed, c.speedFrom + 0.5f);
            EXPECT_EQ(p->m_lifeFrames, 50);
            // Fading starts at 30 of a life of 50, which leaves 20 frames for it.
            EXPECT_EQ(p->m_fadeOutFrame, 30);
            EXPECT_FLOAT_EQ(p->m_alphaMax, 60.0f);
            // The start on the small ring is the offset the flicker follows
            // the effect by, not the drift it rises along.
            const float out = std::hypot(p->m_anchorOffset.x, p->m_anchorOffset.z);
            // The distance from the centre is checked because the angle on the ring is random; it
            // lies between 2 and 8.
            EXPECT_GE(out, 2.0f - 1e-4f);
            EXPECT_LE(out, 8.0f + 1e-4f);
            EXPECT_NEAR(p->m_offset.x, 0.0f, 1e-3f);
            EXPECT_NEAR(p->m_offset.z, 0.0f, 1e-3f);
        }
    }

    // A copy, taken before the owner is moved below; a reference would move along with it.
    const C3dVector start = struck_->m_pos;
    CTevEffect* demo = Aimed(302, East(10.0f));
    ASSERT_NE(demo, nullptr);
    Frames(demo);
    const std::vector<CEffectPrim*> sprites = PrimsOf(*demo, 51);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0]->m_size, 1.2f);
    EXPECT_FLOAT_EQ(sprites[0]->m_alpha, 200.0f);
    EXPECT_FLOAT_EQ(sprites[0]->m_images[0].points[2].y, start.y - 1.0f);
    EXPECT_EQ(sprites[0]->m_primFrameDelay, 4);
    // The sprite stays on the spot where the effect began.
    struck_->m_pos.x += 25.0f;
    // More frames have to run after the owner's step, since an effect that followed its owner
    // would catch up then.
    Frames(demo, 3);
    EXPECT_FLOAT_EQ(demo->m_pos.x, start.x);
}

TEST_F(ClassicStrokeTest, BubblesByKindAndSnowAroundTheEffect) {
    struct Case {
        int32_t id;
        // How many of the images a kind uses, how far they may scatter on each axis, the mark it
        // leaves and whether both textures are the same.
        int32_t active;
        int32_t spread;
        int8_t scheme;
        bool sameTextures;
    } cases[] = {
        {331, 4, 3, 11, false}, {332, 4, 3, 1, false}, {753, 4, 3, 1, false},
        {785, 2, 9, 11, true},  {793, 4, 3, 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* bubbles = Aimed(c.id, East(10.0f));
        ASSERT_NE(bubbles, nullptr);
        Frames(bubbles);
        const std::vector<CEffectPrim*> launched = PrimsOf(*bubbles, 59);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.GetTextureCount(), 2);
        if (c.sameTextures) {
            EXPECT_EQ(prim.GetTextureAt(0), prim.GetTextureAt(1));
        }
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
            const PrimImage& bubble = prim.m_images[k];
            // The images in use come first: for 785 these are 0 and 1, while 2 and 3 stay
            // inactive.
            ASSERT_EQ(bubble.active, k < c.active ? 1 : 0);
            // An unused image has no bubble in it, so its place and marks mean nothing.
            if (!bubble.active) continue;
            EXPECT_EQ(bubble.marks[2], c.scheme);
            EXPECT_EQ(bubble.marks[1], 1);
            // Each axis is limited by itself, so the bubbles fill a square around the effect and a
            // corner may lie farther out than the spread.
            EXPECT_LE(std::fabs(bubble.points[0].x - bubbles->m_pos.x), static_cast<float>(c.spread));
            EXPECT_LE(std::fabs(bubble.points[0].z - bubbles->m_pos.z), static_cast<float>(c.spread));
            EXPECT_FLOAT_EQ(bubble.points[0].y, bubbles->m_pos.y - 6.0f);
        }
    }

    // Uses the same primitive kind as the bubbles, but fills all the images and scatters them in a
    // circle.
    CTevEffect* snow = Aimed(726, East(10.0f));
    ASSERT_NE(snow, nullptr);
    Frames(snow);
    const std::vector<CEffectPrim*> flakes = PrimsOf(*snow, 59);
    ASSERT_EQ(flakes.size(), 1u);
    for (const PrimImage& flake : flakes[0]->m_images) {
        EXPECT_EQ(flake.active, 1);
        const float dx = flake.points[0].x - snow->m_pos.x, dz = flake.points[0].z - snow->m_pos.z;
        // Here the distance itself is limited, to 40, unlike the square of the bubbles.
        EXPECT_LE(std::hypot(dx, dz), 40.0f + 1e-3f);
        EXPECT_LE(flake.points[0].y, snow->m_pos.y - 6.0f);
        // Together with the line above this gives a band from 6 to 36 above the effect, since
        // smaller y is higher.
        EXPECT_GE(flake.points[0].y, snow->m_pos.y - 36.0f);
        EXPECT_EQ(flake.marks[2], 1) << "726 passes the kind 1";
    }
}

TEST_F(ClassicStrokeTest, TurningArcsStartBesideTheOwner) {
    struct Case {
        float facing;
        int16_t tilt;
    } cases[] = {{200.0f, 110}, {45.0f, 315}, {90.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        // Set before the launch, because the arcs take the owner's facing on their first frame.
        struck_->m_dirAngle = c.facing;
        CTevEffect* arcs = Aimed(794, East(10.0f));
        ASSERT_NE(arcs, nullptr);
        Frames(arcs);
        const std::vector<CEffectPrim*> launched = PrimsOf(*arcs, 135);
        ASSERT_EQ(launched.size(), 2u);
        // One alpha per image, falling from the leading arc to the last; both calls use the same
        // four.
        const int16_t alphas[4] = {250, 110, 80, 50};
        for (size_t call = 0; call < 2; ++call)
            for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
                const PrimImage& arc = launched[call]->m_images[k];
                EXPECT_EQ(arc.tilt, c.tilt);
                EXPECT_EQ(arc.alpha, alphas[k]);
                EXPECT_EQ(arc.angle, static_cast<int16_t>(call)) << "turning one way, then the other";
                EXPECT_FLOAT_EQ(arc.points[0].y, arcs->m_pos.y - 10.0f);
            }
    }
}

TEST_F(ClassicStrokeTest, EveryIdLivesItsLifeInTheWorld) {
    // The world's passes and the view's drawing run the primitives' own
    // updates and drawings; every effect ends and takes its primitives.
    for (const int32_t id : {303, 456, 777, 779, 791, 928, 302, 433, 781, 888, 432, 378, 383, 1207, 1208, 331, 332,
                             753, 785, 793, 726, 794}) {
        SCOPED_TRACE(id);
        CTevEffect* effect = Aimed(id, East(50.0f));
        ASSERT_NE(effect, nullptr);
        // Replaces the 200 set by Aimed. It still lies past frame 40, so the late launches happen
        // before the effect ends.
        effect->SetDuration(110);
        int32_t passes = 0;
        // The limit of 400 turns an effect that stays into a failed check instead of an endless
        // loop.
        while (InWorld(effect) && passes < 400) {
            Tick();
            Pass();
            DrawPass();
            EndFrame();
            ++passes;
        }
        EXPECT_LT(passes, 400);
    }
    // Checked after the last effect has gone, so a primitive left behind by any of the ids above
    // shows up here.
    EXPECT_EQ(PrimsInWorld(), 0u);
}

}  // namespace
}  // namespace effecttest
