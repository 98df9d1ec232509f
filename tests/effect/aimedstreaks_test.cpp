// Aimed streaks, projectiles and summoned sprites on the handler bench: the
// knuckle arrow's streak bundle from a skill-hit packet to the struck
// monster, the cross impact's textures, the rocket punches, the fireball
// volleys and the rings of summoned monster sprites.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "base/bytewriter.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/classic/aimedstreaks.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/image_writer.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

class AimedStreakTest : public SkillBench {
protected:
    // Distance in the x-z plane with the height left out: (3, 9, 4) lies 5 from the origin.
    static float Ground(const C3dVector& a, const C3dVector& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(AimedStreakTest, AKnuckleArrowHitSendsEightStreaksFromThePlayerToTheMonsterAndEnds) {
    CPlayer* player = mode_.m_world->m_player;
    ASSERT_NE(player, nullptr);
    // A fixed seed makes the random streak values the same on each run; the checks below are still
    // ranges, not exact draws.
    ClientSrand(7);
    // The skill-hit packet of the knuckle arrow: the player strikes the monster.
    ByteWriter hit;
    // The fields are written in wire order, the player's id before the monster's, and their widths
    // add up to 33 bytes: 4 for the two leading words, 12 for the three ids and times, 12 for the
    // three signed values, 4 for the two shorts and 1 for the last byte.
    hit.U16(0x01DE).U16(2336).U32(static_cast<uint32_t>(player->GetAID())).U32(kStruck).U32(7000).I32(400).I32(300);
    hit.I32(10).I16(1).I16(1).U8(8);
    Feed(hit.Take());
    CTevEffect* bundle = player->FindEffect(893);
    ASSERT_NE(bundle, nullptr) << "the hit launches the streak bundle from the player";
    // Only x and z are compared, so the height the bundle aims at is left open.
    EXPECT_FLOAT_EQ(bundle->m_targetPos.x, struck_->m_pos.x);
    EXPECT_FLOAT_EQ(bundle->m_targetPos.z, struck_->m_pos.z);

    Pass();
    // One pass is enough for the whole bundle: all eight prims must be there after the first step.
    const std::vector<CEffectPrim*> streaks = PrimsOf(*bundle, 56);
    ASSERT_EQ(streaks.size(), 8u) << "four calls on each side";
    int16_t toMonster = 0;
    // The expected heading is computed from the positions with the same helper type of angle the
    // streaks store in tilt, so the test holds wherever the bench places the two actors.
    VectorToAngle(struck_->m_pos.x - player->m_pos.x, struck_->m_pos.z - player->m_pos.z, &toMonster);
    int32_t left = 0, right = 0;
    for (const CEffectPrim* prim : streaks) {
        EXPECT_EQ(prim->m_primRenderFlags, 5);
        for (const PrimImage& streak : prim->m_images) {
            EXPECT_EQ(streak.active, 1);
            EXPECT_EQ(streak.tilt, toMonster);
            EXPECT_GE(streak.marks[0], 30);
            EXPECT_LE(streak.marks[0], 32);
            // The size is checked without its sign, which tells the side. As it is at least 15, it
            // cannot be zero and each streak falls clearly to the left or the right.
            EXPECT_GE(std::fabs(streak.values[0]), 15.0f);
            EXPECT_LE(std::fabs(streak.values[0]), 25.0f);
            (streak.values[0] < 0.0f ? left : right) += 1;
        }
    }
    // Left and right together make 32 streaks, which over eight prims is four images each.
    EXPECT_EQ(left, 16);
    EXPECT_EQ(right, 16);

    // A few frames on, the streaks are drawn as the view's pass queues them.
    for (int32_t i = 0; i < 3; ++i) Pass();
    // The queue is read between DrawPass and EndFrame, while it still holds this frame's prims.
    DrawPass();
    size_t drawn = 0;
    for (const RenderPrim* prim : Queued())
        if (prim->vertexCount > 0) ++drawn;
    EXPECT_GT(drawn, 0u);
    EndFrame();
    // This comes last because it steps until the bundle has gone; the pointer must not be read
    // afterwards. The limit of 2000 turns a bundle that never ends into a failure.
    EXPECT_LT(PassesUntilGone(bundle), 2000) << "the bundle ends";
}

TEST_F(AimedStreakTest, TheThrowsAndTheCrossImpactLaunchEightBundlesWithTheirTextures) {
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    // One opaque grey 2 by 2 picture serves for all the files, since the test looks at texture
    // names and not at pixels.
    const auto tga = WriteTga(2, 2, std::vector<uint32_t>(4, 0xFF808080u), 32, false);
    // Two folders times two names give four files, so both the full and the reduced look find
    // either line texture.
    for (const char* folder : {"", "mineffect/"})
        for (const char* line : {"line_pitch", "line_red"})
            dir_.Write(std::string("data/texture/effect/") + folder + "new_crossimpact/new_crossimpact_line/" + line +
                           ".tga",
                       std::string_view(reinterpret_cast<const char*>(tga.data()), tga.size()));
    // Has to follow the writes, so that a path already looked up is looked up again and finds the
    // new files.
    platform::ClearPathCache();
    const C3dVector at = struck_->m_pos;
    // These ids share the shape of the knuckle arrow's bundle: eight prims of id 56 after a single
    // pass.
    for (const int32_t id : {836, 904, 1409, 893}) {
        CTevEffect* effect = LaunchAimed(id, at);
        ASSERT_NE(effect, nullptr) << id;
        Pass();
        EXPECT_EQ(PrimsOf(*effect, 56).size(), 8u) << id;
    }
    for (const int32_t reduced : {0, 1}) {
        // Set before the launch, so the effect is made under the setting whose folder is checked
        // below.
        data->m_minimalEffects = reduced;
        CTevEffect* impact = LaunchAimed(1568, at);
        ASSERT_NE(impact, nullptr);
        Pass();
        const std::vector<CEffectPrim*> lines = PrimsOf(*impact, 56);
        ASSERT_EQ(lines.size(), 8u) << reduced;
        for (const CEffectPrim* line : lines) {
            EXPECT_EQ(line->m_primRenderFlags, 513);
            const CTexture* texture = line->GetTextureAt(0);
            ASSERT_NE(texture, nullptr);
            const std::string name = texture->m_name;
            // Tests both directions at once: with the setting at 0 the name must not contain the
            // folder, with 1 it must.
            EXPECT_EQ(name.find("mineffect") != std::string::npos, reduced == 1) << name;
            for (const PrimImage& streak : line->m_images) {
                EXPECT_GE(streak.marks[0], 10);
                EXPECT_LE(streak.marks[0], 12);
            }
        }
    }
    // The client data is a singleton that the loop changed in place, so the setting goes back to
    // 0.
    data->m_minimalEffects = 0;
}

TEST_F(AimedStreakTest, RocketPunchesFlyAtTheTargetAndFade) {
    ASSERT_NE(mode_.m_view, nullptr);
    const C3dVector from = mode_.m_world->m_player->m_pos;
    CTevEffect* punches = LaunchAimed(806, from + C3dVector{100.0f, 0.0f, 0.0f});
    ASSERT_NE(punches, nullptr);
    std::vector<float> alphas;
    // Each round compares the number of punches before and after one pass, which finds the launch
    // frames without asking the effect. Launches on frames 0, 2, 4 and 6 give the four alphas
    // expected below.
    for (int32_t f = 0; f <= 7; ++f) {
        const size_t before = PrimsOf(*punches, 5).size();
        Pass();
        const std::vector<CEffectPrim*> now = PrimsOf(*punches, 5);
        if (now.size() == before) continue;
        ASSERT_EQ(f % 2, 0) << "punches on even frames only";
        // The newest punch is taken from the end of the list, so this relies on new prims being
        // appended.
        const CEffectPrim* punch = now.back();
        // A speed of 5 over the 20 frames of life covers the 100 units to the target; the sign is
        // negative by the prim's convention for moving that way.
        EXPECT_FLOAT_EQ(punch->m_moveSpeed, -5.0f);
        EXPECT_EQ(punch->m_lifeFrames, 20);
        EXPECT_EQ(punch->m_flags & 0x100u, 0x100u);
        // This flag belongs to the first punch alone, while the one above it is on in each punch.
        EXPECT_EQ((punch->m_flags & 0x200u) != 0, f == 0);
        alphas.push_back(punch->m_alpha);
    }
    ASSERT_EQ(alphas.size(), 4u);
    EXPECT_FLOAT_EQ(alphas[2], 40.0f) << "the punch of frame 4";
    EXPECT_FLOAT_EQ(alphas[3], 20.0f);

    // A target on the effect itself: no speed, nothing undefined.
    CTevEffect* still = LaunchAimed(935, from);
    ASSERT_NE(still, nullptr);
    Frames(still);
    ASSERT_EQ(PrimsOf(*still, 5).size(), 1u);
    const CEffectPrim* green = PrimsOf(*still, 5)[0];
    EXPECT_EQ(green->m_moveSpeed, 0.0f);
    // A direction of zero length could turn the angle into NaN, which a comparison would not show
    // clearly; isfinite catches it.
    EXPECT_TRUE(std::isfinite(green->m_angle));
    EXPECT_EQ(green->m_green, 255);
    EXPECT_EQ(green->m_primRenderFlags, 5);
}

TEST_F(AimedStreakTest, FireballVolleysTurnAsideAndSoundAfterTheFirst) {
    // Created before the launch so that no sound of the effect is missed.
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    const C3dVector from = mode_.m_world->m_player->m_pos;
    CTevEffect* volleys = LaunchAimed(891, from + C3dVector{0.0f, 0.0f, 100.0f});
    ASSERT_NE(volleys, nullptr);
    std::vector<int32_t> launchFrames;
    std::vector<float> headings;
    int32_t soundFrame = -1;
    for (int32_t f = 0; f < 20; ++f) {
        // Both counts are taken before the step, so whatever grows during it belongs to frame f.
        const size_t before = PrimsOf(*volleys, 5).size();
        const size_t waves = sound.played.size();
        Frames(volleys);
        // Keeps the first sound only; later ones find soundFrame already set.
        if (sound.played.size() > waves && soundFrame < 0) soundFrame = f;
        const std::vector<CEffectPrim*> now = PrimsOf(*volleys, 5);
        if (now.size() == before) continue;
        launchFrames.push_back(f);
        headings.push_back(now.back()->m_angle);
    }
    // Three volleys of four fireballs, one a frame, starting six frames apart with two frames of
    // rest between them.
    EXPECT_EQ(launchFrames, (std::vector<int32_t>{0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}));
    // The first sound falls in the rest after volley one, a frame before the second volley starts
    // on 6.
    EXPECT_EQ(soundFrame, 5);
    ASSERT_EQ(headings.size(), 12u);
    // remainder brings the difference into -180 to 180, so headings on both sides of the wrap
    // compare properly: 4 against 359 gives 5, not -355.
    const auto turned = [](float a, float b) { return std::remainder(a - b, 360.0f); };
    // Index 4 opens the second volley and index 8 the third, so these compare the first fireball
    // of each with that of the first volley: one turns 5 degrees one way, the other 5 degrees the
    // other way.
    EXPECT_NEAR(turned(headings[4], headings[0]), 5.0f, 1e-3f);
    EXPECT_NEAR(turned(headings[8], headings[0]), -5.0f, 1e-3f);
}

TEST_F(AimedStreakTest, SummonedSpritesStandOnTheirRings) {
    const C3dVector owner = struck_->m_pos;
    // 916: twenty fire spirits, 18 degrees apart, 12 and 6 units out by turns.
    CTevEffect* spirits = struck_->LaunchEffect(916, C3dVector{}, 0.0f);
    ASSERT_NE(spirits, nullptr);
    // Twenty-five passes leave a few to spare for the twenty spirits, so the size check also shows
    // that no more than twenty come.
    for (int32_t i = 0; i < 25; ++i) Pass();
    const std::vector<CEffectPrim*> ring = PrimsOf(*spirits, 153);
    ASSERT_EQ(ring.size(), 20u);
    for (size_t f = 0; f < ring.size(); ++f) {
        const float expected = f % 2 == 1 ? 12.0f : 6.0f;
        EXPECT_NEAR(Ground(ring[f]->m_pos, owner), expected, 1e-3f) << f;
        // With x before z the angle starts at +z and grows toward +x, so spirit 5 at 90 degrees
        // stands on the +x side.
        const float angle = std::atan2(ring[f]->m_pos.x - owner.x, ring[f]->m_pos.z - owner.z) * 180.0f / 3.14159265f;
        // atan2 gives -180 to 180 while 18 * f runs up to 342; remainder removes the full turn.
        // Spirit 15 reads -90 against 270, and the difference of -360 becomes 0.
        EXPECT_NEAR(std::remainder(angle - 18.0f * static_cast<float>(f), 360.0f), 0.0f, 0.05f) << f;
        // Leaves eight possible values, 32 to 39.
        EXPECT_GE(ring[f]->m_baseAction, 32);
        EXPECT_LT(ring[f]->m_baseAction, 40);
        // The first record alone is on, so the sprite fades in as it ages.
        EXPECT_EQ(ring[f]->m_images[0].active, 1) << f;
        for (int32_t k = 1; k < CEffectPrim::kImageCount; ++k) EXPECT_EQ(ring[f]->m_images[k].active, 0) << f;
        EXPECT_GT(ring[f]->m_alpha, 0.0f) << f;
        EXPECT_EQ(ring[f]->m_primRenderFlags, 5) << f;
    }
    // 853: fifty geographers at random angles, 5 to 49 units out.
    ClientSrand(11);
    CTevEffect* field = struck_->LaunchEffect(853, C3dVector{}, 0.0f);
    ASSERT_NE(field, nullptr);
    for (int32_t i = 0; i < 60; ++i) Pass();
    const std::vector<CEffectPrim*> geographers = PrimsOf(*field, 153);
    ASSERT_EQ(geographers.size(), 50u);
    for (const CEffectPrim* one : geographers) {
        const float d = Ground(one->m_pos, owner);
        // The tolerance at the lower end allows for rounding when the distance is worked out again
        // from the position.
        EXPECT_GE(d, 5.0f - 1e-3f);
        EXPECT_LT(d, 50.0f);
        EXPECT_FLOAT_EQ(one->m_size, 0.7f);
    }
    // Pins the table's length: adding or removing a row has to be matched here.
    ASSERT_EQ(tevroutines::SummonedSpriteRows().size(), 16u);
}

TEST_F(AimedStreakTest, MelodiesBubblesAndSpritesLaunchOnTheirFrames) {
    const C3dVector target = mode_.m_world->m_player->m_pos + C3dVector{0.0f, 0.0f, 60.0f};
    // Each row gives an effect id, how many frames to step it and how many prims of one id must
    // exist by then. An id stands twice where two kinds of prim are counted.
    struct Case {
        int32_t id;
        int32_t frames;
        int32_t primId;
        size_t count;
    } cases[] = {
        {858, 25, 154, 1}, {858, 25, 155, 6},  // the streak; two notes on frames 0, 10 and 20
        {863, 25, 155, 0}, {863, 25, 154, 1},  // the streak alone
        {856, 5, 156, 1},   {860, 5, 156, 1},  {832, 3, 146, 1},
        {901, 5, 167, 2},   {941, 5, 167, 2},  {851, 15, 152, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each row launches a fresh effect, so the two rows of 858 do not add to one another's
        // counts.
        CTevEffect* effect = LaunchAimed(c.id, target);
        ASSERT_NE(effect, nullptr);
        // The duration is set well above the longest run of 25 frames, so no effect ends before it
        // is counted.
        effect->SetDuration(100);
        Frames(effect, c.frames);
        EXPECT_EQ(PrimsOf(*effect, c.primId).size(), c.count) << c.primId;
    }
    // The two launches of the outward sprites point eight ways.
    CTevEffect* outward = LaunchAimed(901, target);
    ASSERT_NE(outward, nullptr);
    // Two frames give two prims with four images each, which makes the eight headings below.
    Frames(outward, 2);
    std::vector<int16_t> headings;
    for (const CEffectPrim* prim : PrimsOf(*outward, 167))
        for (const PrimImage& one : prim->m_images) headings.push_back(one.value);
    // Sorted because the order in which the two launches share out the directions is not under
    // test.
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(headings, (std::vector<int16_t>{0, 45, 90, 135, 180, 225, 270, 315}));
}

TEST_F(AimedStreakTest, BubbleWavesShowEachOfTheirPicturesByTheirAge) {
    // Two waves eight updates apart show different ones of the 13 pictures.
    for (const int32_t id : {832, 943}) {
        SCOPED_TRACE(id);
        CTevEffect* bubbles = LaunchAimed(id, mode_.m_world->m_player->m_pos + C3dVector{0.0f, 0.0f, 60.0f});
        ASSERT_NE(bubbles, nullptr);
        bubbles->SetDuration(100);
        // After thirteen passes both waves are out, and they sit as images in the single prim
        // checked below.
        for (int32_t i = 0; i < 13; ++i) Pass();
        const std::vector<CEffectPrim*> waves = PrimsOf(*bubbles, 146);
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_EQ(waves[0]->m_spriteFrameCount, 13);
        DrawPass();
        // The names are copied while the queue is still filled; only prims with vertices and a
        // bubble texture count, so other things drawn in the frame do not disturb the result.
        std::vector<std::string> shown;
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount > 0 && prim->texture && prim->texture->m_name.find("W_bubble") != std::string::npos)
                shown.push_back(prim->texture->m_name);
        EndFrame();
        // unique drops only neighbouring duplicates, so the names have to be sorted first.
        std::sort(shown.begin(), shown.end());
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        // Two names are the least that shows the waves do not share one picture.
        EXPECT_GE(shown.size(), 2u);
    }
}

TEST_F(AimedStreakTest, ThrownThingsFlyTheirWayOnTheirFrames) {
    const C3dVector from = mode_.m_world->m_player->m_pos;
    // The boomerang to a target 30 east and 10 up (y grows downward).
    CTevEffect* boomerang = LaunchAimed(249, from + C3dVector{30.0f, -10.0f, 0.0f});
    ASSERT_NE(boomerang, nullptr);
    Frames(boomerang);
    ASSERT_EQ(PrimsOf(*boomerang, 42).size(), 1u);
    const PrimImage& flier = PrimsOf(*boomerang, 42)[0]->m_images[0];
    // The way is measured along the ground: the slanted distance to this target would be about
    // 31.6, not 30.
    EXPECT_FLOAT_EQ(flier.scale, 30.0f);
    EXPECT_NEAR(flier.values[2], -0.667f, 1e-3f);

    // A bottle thrown 100 away: speed 4, 26 frames of flight.
    CTevEffect* bottle = LaunchAimed(298, from + C3dVector{0.0f, 0.0f, 100.0f});
    ASSERT_NE(bottle, nullptr);
    Frames(bottle);
    ASSERT_EQ(PrimsOf(*bottle, 53).size(), 1u);
    const PrimImage& item = PrimsOf(*bottle, 53)[0]->m_images[0];
    EXPECT_FLOAT_EQ(item.values[1], 4.0f);
    // At 4 units a frame 100 units take 25 frames, and the expected count is one more than that.
    EXPECT_EQ(item.marks[1], 26);
    EXPECT_EQ(item.marks[2], 8);

    // Targets on the effect itself: a way of one unit, nothing undefined.
    for (const int32_t id : {249, 298, 412}) {
        CTevEffect* still = LaunchAimed(id, from);
        ASSERT_NE(still, nullptr) << id;
        Frames(still);
        for (const CEffectPrim* prim : still->GetPrimList()) {
            // Dividing by a distance of zero would give infinity or NaN in the values checked
            // next; a length of 1 avoids it.
            EXPECT_EQ(prim->m_images[0].scale, 1.0f) << id;
            EXPECT_TRUE(std::isfinite(prim->m_images[0].values[1])) << id;
            EXPECT_TRUE(std::isfinite(prim->m_images[0].values[2])) << id;
        }
    }

    // The slashes come from five points, one a frame; frame 2 is 5 toward -x.
    CTevEffect* slashes = LaunchAimed(624, from + C3dVector{50.0f, 0.0f, 0.0f});
    ASSERT_NE(slashes, nullptr);
    // Five slashes at one a frame need five frames; the three extra ones show that no sixth
    // follows.
    Frames(slashes, 8);
    const std::vector<CEffectPrim*> cuts = PrimsOf(*slashes, 126);
    ASSERT_EQ(cuts.size(), 5u);
    // Index 2 is the slash of frame 2, and each of its images must start from the same x.
    for (const PrimImage& slash : cuts[2]->m_images) EXPECT_FLOAT_EQ(slash.points[0].x, from.x - 5.0f);

    // The wind with level 0 blows no blade; with level 3 three.
    for (const int32_t level : {0, 3}) {
        CTevEffect* wind = LaunchAimed(621, from + C3dVector{50.0f, 0.0f, 0.0f});
        ASSERT_NE(wind, nullptr);
        // The level must arrive before the first Pass, because the blades are counted right after
        // it.
        wind->SendMsg(nullptr, CTevEffect::MSG_LEVEL, level);
        Pass();
        EXPECT_EQ(PrimsOf(*wind, 125).size(), static_cast<size_t>(level));
    }
}

TEST_F(AimedStreakTest, HomingBladesWithoutTheirActorTurnBack) {
    // The target's y names an account id no actor has.
    CTevEffect* blades = LaunchAimed(553, C3dVector{0.0f, 987654.0f, 0.0f});
    ASSERT_NE(blades, nullptr);
    Pass();
    // The pointers are kept across the next three passes, so this relies on the blades still
    // living then.
    const std::vector<CEffectPrim*> launched = PrimsOf(*blades, 122);
    ASSERT_EQ(launched.size(), 2u);
    for (int32_t i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(launched[0]->m_images[0].marks[1], 20) << "the returning state";
    // Aimed at the monster's id, they home in instead.
    CTevEffect* homing = LaunchAimed(553, C3dVector{0.0f, static_cast<float>(kStruck), 0.0f});
    ASSERT_NE(homing, nullptr);
    // Four passes in one go, the same age as the lost blades above had at their check, so the two
    // states 20 and 0 are compared at equal times.
    for (int32_t i = 0; i < 4; ++i) Pass();
    ASSERT_EQ(PrimsOf(*homing, 122).size(), 2u);
    EXPECT_EQ(PrimsOf(*homing, 122)[0]->m_images[0].marks[1], 0);
}

}  // namespace
}  // namespace effecttest
