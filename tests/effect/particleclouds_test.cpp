// Particle clouds, sparkles and tints on the handler bench: the orbs counted
// by the target's x, the converging sparkles, the droplets coloured by the
// server's value, the debris every ten frames, the drifting specks, and the
// owner's colour after the darkening ends.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/random.h"
#include "effect/classic/particleclouds.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

// The tests launch effects by number on struck_ or the player, hand over their parameters by
// message, run frames, and then read the primitives that PrimsOf finds for a given primitive id.
class ParticleCloudTest : public SkillBench {
protected:
    // Launches the effect on struck_ and sends the target before the caller runs a frame. Returns
    // null when the launch fails, so callers assert on the result first. The message carries the
    // address of a local array as an integer; that address is good only during SendMsg, because
    // the array is gone once Aimed returns.
    CTevEffect* Aimed(int32_t effectId, float x) {
        CTevEffect* effect = struck_->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) return nullptr;
        const float xyz[3] = {x, 0.0f, 0.0f};
        effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(xyz));
        return effect;
    }
};

// The count stops at five, but the step between orbs is 360 divided by the x as sent. So 7.5 gives
// five orbs 48 degrees apart, ending at 192 and leaving the circle open, and infinity gives five
// orbs with a step of 0. Zero and NaN launch none.
TEST_F(ParticleCloudTest, OrbsShareTheCircleByTheTargetsX) {
    struct Case {
        float x;
        std::vector<float> angles;
    } cases[] = {
        {3.0f, {0.0f, 120.0f, 240.0f}},
        {7.5f, {0.0f, 48.0f, 96.0f, 144.0f, 192.0f}},
        {0.0f, {}},
        {std::numeric_limits<float>::quiet_NaN(), {}},
        {std::numeric_limits<float>::infinity(), {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CTevEffect* orbs = Aimed(833, c.x);
        ASSERT_NE(orbs, nullptr);
        Frames(orbs);
        const std::vector<CEffectPrim*> launched = PrimsOf(*orbs, 145);
        // Must stop the test on a mismatch, since the loop below indexes c.angles by the launched
        // count.
        ASSERT_EQ(launched.size(), c.angles.size());
        for (size_t j = 0; j < launched.size(); ++j) {
            EXPECT_FLOAT_EQ(launched[j]->m_images[0].values[6], c.angles[j]);
            EXPECT_EQ(launched[j]->GetTextureCount(), 2);
            EXPECT_EQ(launched[j]->m_images[0].active, 1);
            EXPECT_EQ(launched[j]->m_images[1].active, 0);
            EXPECT_EQ(launched[j]->m_images[3].counter, -60);
        }
    }
}

TEST_F(ParticleCloudTest, SparklesStartOnTheirSphereAndDropletsTakeTheServersColour) {
    CTevEffect* sparkles = struck_->LaunchEffect(882, C3dVector{}, 0.0f);
    ASSERT_NE(sparkles, nullptr);
    Frames(sparkles);
    const std::vector<CEffectPrim*> launched = PrimsOf(*sparkles, 159);
    ASSERT_EQ(launched.size(), 40u);
    for (const CEffectPrim* prim : launched)
        for (const PrimImage& sparkle : prim->m_images) {
            const C3dVector& p = sparkle.points[0];
            // The sphere has radius 70 and its centre at y = -5, hence the 5 added to p.y. The
            // tolerance absorbs float rounding.
            EXPECT_NEAR(std::sqrt(p.x * p.x + (p.y + 5.0f) * (p.y + 5.0f) + p.z * p.z), 70.0f, 0.05f);
            EXPECT_LE(sparkle.counter, 0);
            EXPECT_GE(sparkle.counter, -100);
        }

    // The third value packs the colour as decimal pairs: red is v / 10000 % 100, green v / 100 %
    // 100, blue v % 100. So 305 gives 0, 3, 5 and 1500000 gives 50, 0, 0. Out of range values are
    // clamped to 32 unsigned bits first: -7 becomes 0, and 1e20 becomes 4294967295, which gives
    // 96, 72, 95. The second value is a turn brought into the circle, -30 becoming 330.
    struct Case {
        float values[3];
        float g;
        int16_t turn;
        int8_t red, green, blue;
    } cases[] = {
        {{5.0f, 30.0f, 305.0f}, 1.0f, 30, 0, 3, 5},
        {{20.0f, -30.0f, 1.5e6f}, 2.0f, 330, 50, 0, 0},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, -7.0f}, 1.0f, 0, 0, 0, 0},
        {{10.0f, 0.0f, 1e20f}, 1.0f, 0, 96, 72, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values[2]);
        CTevEffect* drops = struck_->LaunchEffect(846, C3dVector{}, 0.0f);
        ASSERT_NE(drops, nullptr);
        const float params[4] = {c.values[0], c.values[1], c.values[2], 0.0f};
        drops->SendMsg(nullptr, CTevEffect::MSG_PARAMS, reinterpret_cast<int64_t>(params));
        Frames(drops);
        const std::vector<CEffectPrim*> rising = PrimsOf(*drops, 150);
        ASSERT_EQ(rising.size(), 40u);
        for (const CEffectPrim* prim : rising) {
            const PrimImage& drop = prim->m_images[0];
            EXPECT_EQ(drop.spin, c.turn);
            EXPECT_EQ(drop.marks[10], c.red);
            EXPECT_EQ(drop.marks[11], c.green);
            EXPECT_EQ(drop.marks[12], c.blue);
            // Each droplet has one of two reaches, both scaled by g; a first value of 5 or NaN
            // still expects a scale of 1.
            EXPECT_TRUE(drop.reach == 7.0f * c.g || drop.reach == 4.5f * c.g) << drop.reach;
            for (const C3dVector& p : drop.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
        }
    }
}

TEST_F(ParticleCloudTest, DebrisEveryTenFramesAndSpecksEveryOtherFrame) {
    CTevEffect* debris = struck_->LaunchEffect(857, C3dVector{}, 0.0f);
    ASSERT_NE(debris, nullptr);
    debris->SetDuration(1200);
    for (int32_t f = 0; f < 1100; ++f) Pass();
    // At one launch per ten frames, 1100 passes would give 110, so 100 also shows that launching
    // stops after frame 990 while the duration of 1200 is still running.
    EXPECT_EQ(PrimsOf(*debris, 157).size(), 100u) << "frames 0, 10, ..., 990";

    CTevEffect* specks = struck_->LaunchEffect(813, C3dVector{}, 0.0f);
    ASSERT_NE(specks, nullptr);
    std::vector<int32_t> counts;
    for (int32_t f = 0; f < 6; ++f) {
        Pass();
        counts.push_back(static_cast<int32_t>(PrimsOf(*specks, 16).size()));
    }
    // Launches fall on the first, third and fifth pass, and earlier specks are still there to be
    // counted.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 2, 2, 3, 3}));
}

TEST_F(ParticleCloudTest, SpecksDrawTheirColourAfterTheirPlaceAndWidth) {
    // The draws in order: the turn, the distance out, the width, the colour.
    struct Case {
        int32_t id;
        float lowered;
    } cases[] = {{813, 20.0f}, {848, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        constexpr uint32_t kSeed = 4242;
        ClientSrand(kSeed);
        int draws[4];
        // Records the first four numbers of the seed, so the expectations below follow the
        // generator instead of fixed constants.
        for (int& draw : draws) draw = ClientRand();
        CTevEffect* specks = struck_->LaunchEffect(c.id, C3dVector{}, 0.0f);
        ASSERT_NE(specks, nullptr);
        // Seeding again after the launch makes the first frame start from draws[0], whatever the
        // launch itself may have drawn.
        ClientSrand(kSeed);
        Frames(specks);
        const std::vector<CEffectPrim*> launched = PrimsOf(*specks, 16);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& speck = *launched[0];
        // The hypotenuse of x and z gives the distance out whatever the turn, so draws[0] needs no
        // check. The distance runs from 3 to 9.
        EXPECT_NEAR(std::hypot(speck.m_anchorOffset.x, speck.m_anchorOffset.z), 3.0f + draws[1] % 7, 1e-3f);
        EXPECT_FLOAT_EQ(speck.m_anchorOffset.y, -c.lowered);
        EXPECT_FLOAT_EQ(speck.m_width, static_cast<float>(30 + draws[2] % 60) / 10.0f);
        if (c.id == 813) {
            // Two remainders out of three give 140, the third gives 255.
            const int32_t grey = draws[3] % 3 != 0 ? 140 : 255;
            EXPECT_EQ(speck.m_red, grey);
            EXPECT_EQ(speck.m_blue, grey);
        } else {
            // Red and green share one draw while blue stays full, so the colour runs from pure
            // blue to white.
            EXPECT_EQ(speck.m_red, draws[3] % 256);
            EXPECT_EQ(speck.m_green, draws[3] % 256);
            EXPECT_EQ(speck.m_blue, 255);
        }
    }
}

TEST_F(ParticleCloudTest, FlakesDustAndTheTrailOfLightsOnTheirActor) {
    struct Case {
        int32_t id;
        int32_t frames;
        int32_t primId;
        size_t count;
    } cases[] = {{861, 12, 132, 2}, {877, 12, 132, 2}, {892, 5, 69, 2}, {1030, 5, 69, 2}, {931, 2, 151, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* effect = Aimed(c.id, 40.0f);
        ASSERT_NE(effect, nullptr);
        effect->SetDuration(100);
        Frames(effect, c.frames);
        EXPECT_EQ(PrimsOf(*effect, c.primId).size(), c.count);
    }
    // The trail is left on the actor the target's y names, as the circling
    // emitter's update runs; an id no actor has leaves none.
    for (const uint32_t id : {987654u, kStruck}) {
        // Launched on the player, so finding 850 on struck_ shows that the actor was looked up by
        // the id in y.
        CTevEffect* trail = mode_.m_world->m_player->LaunchEffect(849, C3dVector{}, 0.0f);
        ASSERT_NE(trail, nullptr);
        const float xyz[3] = {0.0f, static_cast<float>(id), 0.0f};
        trail->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(xyz));
        for (int32_t f = 0; f < 12; ++f) {
            Tick();
            Pass();
            DrawPass();
            EndFrame();
        }
        EXPECT_EQ(struck_->HasEffect(850), id == kStruck) << id;
    }
}

TEST_F(ParticleCloudTest, TheDarkenedOwnerKeepsItsColourWhenTheEffectEnds) {
    const uint32_t before = struck_->m_color;
    CTevEffect* cloak = struck_->LaunchEffect(809, C3dVector{}, 0.0f);
    ASSERT_NE(cloak, nullptr);
    cloak->SetDuration(5);
    Pass();
    // The top byte is alpha: 0x32 is 50, and the three colour bytes are zero.
    EXPECT_EQ(struck_->m_color, 0x32000000u) << "alpha 50, black";
    EXPECT_LT(PassesUntilGone(cloak, 50), 50);
    // Nothing puts the colour from before back.
    EXPECT_NE(struck_->m_color, before);
    EXPECT_EQ(struck_->m_color, 0x32000000u);
}

}  // namespace
}  // namespace effecttest
