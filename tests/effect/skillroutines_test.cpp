// The classic skill effects told as single routines on the handler bench:
// the sprites and shapes of their first frame, the fireball volleys, the
// routines of the ids above 490, the festive sprite's frame delay, and the
// trail of owner copies that ends with its effect.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "actor/actorcopies.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

class SkillRoutineTest : public SkillBench {
protected:
    std::vector<const CHalluPC*> CopiesInWorld() const {
        std::vector<const CHalluPC*> copies;
        for (const auto& object : mode_.m_world->m_gameObjectList)
            if (const auto* copy = dynamic_cast<const CHalluPC*>(object.get())) copies.push_back(copy);
        return copies;
    }
};

TEST_F(SkillRoutineTest, FirstFrameRoutinesLaunchTheirPrimitivesWhichTheViewDraws) {
    // "이팩트\성수뜨기": the scoop plays its frames once and would end at
    // once without them.
    WriteBall(4, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xba\xbc\xf6\xb6\xdf\xb1\xe2");
    struct Case {
        int32_t effectId;
        std::vector<int32_t> primIds;
        int32_t life;  // of the first primitive; -1: the effect's duration
        int32_t duration;
    } cases[] = {
        {39, {5}, -1, 100},  {44, {5}, -1, 50},     {50, {0}, 30, 50},  {63, {14}, 250, 250}, {71, {7}, 300, 200},
        {118, {15}, -1, 250}, {165, {5}, 125, 1000}, {196, {15}, 9999, 150}, {212, {5}, 65, 500},
        {373, {5}, -1, 50},  {493, {5}, 40, 120},   {732, {9, 9, 9}, 9999, 9999}, {751, {5}, 20, 100},
        {772, {5}, 40, 100}, {924, {5}, 40, 400}, {725, {15}, 57, 100}, {1052, {8}, 60, 200},
        // Rows around the rings and panels: the rings of 138 before the
        // calls still to come, the panel of 119 beside the owner steps.
        {718, {13, 13, 13}, -1, 90}, {722, {15}, 57, 100}, {724, {15}, 57, 100}, {786, {15}, 57, 100},
        {812, {15}, 57, 100},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        Pass();
        std::vector<int32_t> ids;
        for (const CEffectPrim* prim : effect->GetPrimList()) ids.push_back(prim->m_primId);
        EXPECT_EQ(ids, c.primIds) << c.effectId;
        EXPECT_EQ(effect->GetDuration(), c.duration) << c.effectId;
        if (effect->GetPrimList().empty()) continue;
        const CEffectPrim* first = effect->GetPrimList().front();
        EXPECT_EQ(first->m_lifeFrames, c.life < 0 ? c.duration : c.life) << c.effectId;
    }
    // The shapes among them reach the renderer (the sprites have no
    // files here, which draws nothing).
    DrawPass();
    EXPECT_GT(Queued(3), 0u);
    EndFrame();
}

TEST_F(SkillRoutineTest, TheFestiveSpriteShowsItsFramesAtLeastOneUpdateApart) {
    struct Case {
        float delay;
        int32_t expected;
    } cases[] = {
        {0.0f, 1},  // never set
        {-4.0f, 1},
        {3.7f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 1},
        {1e30f, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(165, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        const float params[4] = {0.0f, c.delay, 0.0f, 0.0f};
        effect->SendMsg(nullptr, CTevEffect::MSG_PARAMS, reinterpret_cast<int64_t>(params));
        Pass();
        ASSERT_EQ(effect->GetPrimList().size(), 1u) << c.delay;
        const CEffectPrim* sprite = effect->GetPrimList().front();
        EXPECT_EQ(sprite->m_primFrameDelay, c.expected) << c.delay;
        EXPECT_EQ(effect->m_params[0], 1.0f) << "the first value not above 0 reads 1";
        EXPECT_EQ(sprite->m_flags & 0x200u, 0x200u);
    }
}

TEST_F(SkillRoutineTest, ThreeVolleysOfFireballsInTheirColoursAndOneSoundAtTheListener) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* volleys = struck_->LaunchEffect(751, C3dVector{}, 0.0f);
    ASSERT_NE(volleys, nullptr);
    volleys->m_targetPos = struck_->m_pos + C3dVector{30.0f, 0.0f, 0.0f};
    std::vector<const CEffectPrim*> balls;
    for (int pass = 0; pass < 16; ++pass) {
        Pass();
        for (const CEffectPrim* prim : volleys->GetPrimList())
            if (prim->m_frameCounter == 1) balls.push_back(prim);
    }
    ASSERT_EQ(balls.size(), 12u);
    const uint32_t colours[] = {0x9B9BFFu, 0x9BFF9Bu, 0xFF9B9Bu};
    for (size_t i = 0; i < balls.size(); ++i) {
        const uint32_t rgb = static_cast<uint32_t>(balls[i]->m_red) << 16 |
                             static_cast<uint32_t>(balls[i]->m_green) << 8 | static_cast<uint32_t>(balls[i]->m_blue);
        EXPECT_EQ(rgb, colours[i / 4]) << i;
    }
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "effect\\EF_FireBall.wav"), 1);
}

TEST_F(SkillRoutineTest, OwnerCopiesCloseInOnTheOwnerAndEndWithTheirEffect) {
    CPlayer* player = mode_.m_world->m_player;
    ASSERT_NE(player, nullptr);
    CTevEffect* trail = player->LaunchEffect(1081, C3dVector{}, 0.0f);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetDuration(), 9999);
    const C3dVector home = player->m_pos;
    trail->m_targetPos = home + C3dVector{16.0f, 0.0f, 0.0f};
    for (int pass = 0; pass < 11; ++pass) Pass();
    std::vector<const CHalluPC*> copies = CopiesInWorld();
    ASSERT_EQ(copies.size(), 3u) << "frames 0, 5 and 10";
    const float distances[] = {16.0f, 8.0f, 4.0f};
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_NEAR(copies[i]->m_pos.x - home.x, distances[i], 1e-4f) << "halving the way each time";
        EXPECT_FLOAT_EQ(copies[i]->m_pos.z, home.z);
    }
    EXPECT_EQ(player->m_color & 0x00FFFFFFu, 0xC8C800u) << "the owner turns yellow";
    EXPECT_EQ(copies[0]->m_color & 0x00FFFFFFu, 0xC800C8u) << "the copies purple";

    // The effect's end takes its copies along at their next update.
    trail->SetDuration(trail->m_frame + 1);
    Pass();
    Pass();
    EXPECT_TRUE(CopiesInWorld().empty());

    // A monster has no looks to copy: only its colour changes.
    CTevEffect* monsterTrail = struck_->LaunchEffect(1081, C3dVector{}, 0.0f);
    ASSERT_NE(monsterTrail, nullptr);
    for (int pass = 0; pass < 6; ++pass) Pass();
    EXPECT_TRUE(CopiesInWorld().empty());
    EXPECT_EQ(struck_->m_color & 0x00FFFFFFu, 0xC8C800u);
}

TEST_F(SkillRoutineTest, InSwitchLaunchesKeepTheirCadenceAndSettings) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t effectId;
        int32_t duration;
        int32_t passes;
        std::vector<int32_t> launchFrames;  // frames with a new primitive
        std::vector<int32_t> lives;         // of those primitives
        const char* wave;                   // played once per launch
    } cases[] = {
        {35, 30, 30, {0, 14, 28}, {30, 30, 30}, "effect\\EF_ReadyPortal.wav"},
        // Only the first ring lasts as long as the effect.
        {140, 100, 60, {0, 25, 50}, {100, 60, 60}, nullptr},
        {171, 100, 12, {0, 5, 10}, {10, 10, 10}, nullptr},
    };
    for (const Case& c : cases) {
        sound.played.clear();
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        effect->SetDuration(c.duration);
        std::vector<int32_t> frames, lives;
        for (int32_t frame = 0; frame < c.passes && InWorld(effect); ++frame) {
            Pass();
            if (!InWorld(effect)) break;
            for (const CEffectPrim* prim : Prims(*effect))
                if (prim->m_frameCounter == 1) {
                    frames.push_back(frame);
                    lives.push_back(prim->m_lifeFrames);
                }
        }
        EXPECT_EQ(frames, c.launchFrames) << c.effectId;
        EXPECT_EQ(lives, c.lives) << c.effectId;
        if (c.wave) {
            EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), c.wave),
                      static_cast<std::ptrdiff_t>(c.launchFrames.size()));
        }
    }

    // The lock-on ring's colour by level: red fading to white, green for 11.
    struct Ring {
        int32_t level;
        int32_t red, green, blue;
    } rings[] = {{10, 250, 0, 0}, {11, 0, 250, 0}, {0, 250, 250, 250}};
    for (const Ring& r : rings) {
        CTevEffect* lockOn = struck_->LaunchEffect(159, C3dVector{}, 0.0f);
        ASSERT_NE(lockOn, nullptr);
        lockOn->SendMsg(nullptr, CTevEffect::MSG_LEVEL, r.level);
        Pass();
        ASSERT_EQ(lockOn->GetPrimList().size(), 1u);
        const CEffectPrim* ring = lockOn->GetPrimList().front();
        EXPECT_EQ(ring->m_lifeFrames, 9999);
        EXPECT_EQ((std::vector<int32_t>{ring->m_red, ring->m_green, ring->m_blue}),
                  (std::vector<int32_t>{r.red, r.green, r.blue}))
            << r.level;
    }

    // The four graces at a quarter turn each; the torch with no values set.
    CTevEffect* graces = struck_->LaunchEffect(1051, C3dVector{}, 0.0f);
    ASSERT_NE(graces, nullptr);
    Pass();
    std::vector<float> turns;
    for (const CEffectPrim* prim : Prims(*graces)) {
        EXPECT_EQ(prim->m_primId, 171);
        EXPECT_EQ(prim->m_lifeFrames, graces->GetDuration());
        turns.push_back(prim->m_images[0].values[6]);
    }
    EXPECT_EQ(turns, (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
    CTevEffect* torch = struck_->LaunchEffect(47, C3dVector{}, 0.0f);
    ASSERT_NE(torch, nullptr);
    Pass();
    ASSERT_EQ(torch->GetPrimList().size(), 1u);
    EXPECT_EQ(torch->GetPrimList().front()->m_size, 1.0f);
    EXPECT_EQ(torch->GetPrimList().front()->m_primFrameDelay, 1);
}

}  // namespace
}  // namespace effecttest
