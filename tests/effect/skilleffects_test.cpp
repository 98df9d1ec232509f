// The classic skill effects on the handler bench: a hit flash launched by the
// effect packet with its ring and sparks drawn, the short and the reduced
// hits, the halo with its streaks, spike lines and fields, the blast and coin
// effects that end by their own frame, and the aspersion's longer life.
#include <algorithm>
#include <memory>
#include <vector>

#include "3dlib/texture.h"
#include "base/bytewriter.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effectdurations.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

using SkillEffectTest = SkillBench;

TEST_F(SkillEffectTest, TheHitFlashOfThePacketShowsItsRingAndSparksAndEndsAfterItsFiftiethFrame) {
    ByteWriter packet;
    packet.U16(0x01F3).U32(kStruck).I32(0);
    Feed(packet.Take());
    CTevEffect* effect = struck_->FindEffect(0);
    ASSERT_NE(effect, nullptr) << "the effect packet launches the classic hit flash";
    EXPECT_EQ(effect->GetDuration(), 50);

    Pass();
    const std::vector<CEffectPrim*> prims = Prims(*effect);
    ASSERT_EQ(prims.size(), 5u);
    const CTexture* ringBlue = g_texMgr->GetTexture("effect\\ring_blue.tga", false, false);
    EXPECT_EQ(prims[0]->m_primId, 13);
    EXPECT_EQ(prims[0]->m_lifeFrames, 10);
    EXPECT_EQ(prims[0]->GetTextureAt(0), ringBlue);
    std::vector<int32_t> sparkIds;
    for (size_t i = 1; i < prims.size(); ++i) {
        sparkIds.push_back(prims[i]->m_primId);
        EXPECT_NE(prims[i]->GetSprRes(), nullptr) << "the spark sprite loads";
        EXPECT_NE(prims[i]->GetActRes(), nullptr);
        EXPECT_EQ(prims[i]->m_frameCounter, 1) << "updated in the launching pass";
    }
    EXPECT_EQ(sparkIds, (std::vector<int32_t>{5, 5, 6, 6}));

    DrawPass();
    EXPECT_EQ(Queued(3, ringBlue), 20u) << "the tube: ten segments of two triangles";
    EXPECT_GT(Queued(4), 0u) << "the sparks' sprite layers";
    EndFrame();

    // The ring ends by its life, the effect after its fiftieth frame.
    for (int pass = 1; pass < 11; ++pass) Pass();
    EXPECT_FALSE(InWorld(prims[0]));
    EXPECT_TRUE(InWorld(effect));
    EXPECT_EQ(PassesUntilGone(effect), 50 - 11);
    EXPECT_EQ(PrimsInWorld(), 0u);
}

TEST_F(SkillEffectTest, OnlyTheBlueHitRingHasALengthAndSparkCDrawsOneSpeed) {
    CTevEffect* blue = struck_->LaunchEffect(0, C3dVector{}, 0.0f);
    CTevEffect* lens = struck_->LaunchEffect(2, C3dVector{}, 0.0f);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(lens, nullptr);
    blue->OnProcess();
    ASSERT_FALSE(Prims(*blue).empty());
    EXPECT_FLOAT_EQ(Prims(*blue)[0]->m_length, 3.5f);

    // The lens rings start without a length; each spark C draws its turn,
    // pitch and reach, then one speed, its life and its size.
    ClientSrand(4242);
    std::vector<int32_t> draws(12);
    for (int32_t& draw : draws) draw = ClientRand();
    ClientSrand(4242);
    lens->OnProcess();
    const std::vector<CEffectPrim*> prims = Prims(*lens);
    ASSERT_EQ(prims.size(), 10u);
    EXPECT_EQ(prims[0]->m_length, 0.0f);
    EXPECT_EQ(prims[1]->m_length, 0.0f);
    EXPECT_FLOAT_EQ(prims[2]->m_moveSpeed, static_cast<float>(draws[3] % 120 + 80) / 100.0f);
    EXPECT_EQ(prims[2]->m_lifeFrames, draws[4] % 24 + 6);
    EXPECT_FLOAT_EQ(prims[2]->m_size, static_cast<float>(draws[5] % 100 + 60) / 100.0f);
    EXPECT_FLOAT_EQ(prims[3]->m_moveSpeed, static_cast<float>(draws[9] % 120 + 80) / 100.0f);
    EXPECT_EQ(prims[3]->m_lifeFrames, draws[10] % 24 + 6);
}

TEST_F(SkillEffectTest, LightRaysDrawTheirTurnAndWidthBeforeTheirLength) {
    // The bash (16) and the flasher (99): a disc or a flash that draws
    // nothing, then twenty rays, each drawing its angle, turn speed and
    // width, then its length and length speed.
    struct Case {
        int32_t effectId;
        int32_t speedBase;  // of the length speed, in tenths
    } cases[] = {{16, 20}, {99, 50}};
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        ClientSrand(977);
        std::vector<int32_t> draws(10);
        for (int32_t& draw : draws) draw = ClientRand();
        ClientSrand(977);
        effect->OnProcess();
        const std::vector<CEffectPrim*> prims = Prims(*effect);
        ASSERT_EQ(prims.size(), 21u) << c.effectId;
        for (size_t k = 0; k < 2; ++k) {
            const CEffectPrim& ray = *prims[k + 1];
            const int32_t* d = &draws[5 * k];
            EXPECT_EQ(ray.m_primId, 3) << c.effectId;
            EXPECT_EQ(ray.m_angle, static_cast<float>(d[0] % 360)) << c.effectId << " ray " << k;
            EXPECT_FLOAT_EQ(ray.m_angleSpeed, static_cast<float>(d[1] % 60 + 10) / 10.0f) << c.effectId << " ray " << k;
            EXPECT_FLOAT_EQ(ray.m_segmentAngle, static_cast<float>(d[2] % 25 + 5) / 10.0f) << c.effectId << " ray " << k;
            EXPECT_EQ(ray.m_length, static_cast<float>(d[3] % 40 + 20)) << c.effectId << " ray " << k;
            EXPECT_FLOAT_EQ(ray.m_lengthSpeed, static_cast<float>(d[4] % 30 + c.speedBase) / 10.0f)
                << c.effectId << " ray " << k;
        }
    }
}

TEST_F(SkillEffectTest, ReducedHitsShowOnlyTheRingAndAHitOfNoDurationStillLaunches) {
    data_->m_minimalEffects = 1;
    CTevEffect* reduced = struck_->LaunchEffect(0, C3dVector{}, 0.0f);
    ASSERT_NE(reduced, nullptr);
    Pass();
    EXPECT_EQ(reduced->GetPrimList().size(), 1u);
    data_->m_minimalEffects = 0;

    // Id 184 has no frames left after its first: its step still launches,
    // and its primitives end as soon as it is gone.
    CTevEffect* dark = struck_->LaunchEffect(184, C3dVector{}, 0.0f);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->GetDuration(), 0);
    EXPECT_FALSE(dark->OnProcess());
    const std::vector<CEffectPrim*> prims = Prims(*dark);
    ASSERT_EQ(prims.size(), 5u);
    EXPECT_EQ(prims[1]->m_red, 20) << "dark sparks";
    reduced->SendMsg(nullptr, CTevEffect::MSG_PRIM_GONE, 1);
    Pass();
    EXPECT_FALSE(InWorld(dark));
    EXPECT_EQ(PrimsInWorld(), 0u);
}

TEST_F(SkillEffectTest, TheEnduranceHaloAddsAStreakOnEachOfItsFirstFiftyFrames) {
    CTevEffect* halo = struck_->LaunchEffect(11, C3dVector{}, 0.0f);
    ASSERT_NE(halo, nullptr);
    size_t launched = 0;
    const auto countNew = [&] {
        for (const CEffectPrim* prim : halo->GetPrimList())
            if (prim->m_frameCounter == 1) ++launched;
    };
    for (int pass = 0; pass < 50; ++pass) {
        Pass();
        countNew();
    }
    // The halo and the streaks of frames 10 to 49 (each lives 40 frames).
    EXPECT_EQ(halo->GetPrimList().size(), 41u);
    for (int pass = 0; pass < 10; ++pass) {
        Pass();
        countNew();
    }
    EXPECT_EQ(halo->GetPrimList().size(), 31u) << "no streak after frame 49";
    EXPECT_EQ(launched, 51u) << "the halo and fifty streaks in all";
    DrawPass();
    EXPECT_GT(Queued(3), 0u) << "the screen rectangles";
    EndFrame();
}

TEST_F(SkillEffectTest, SpikeLinesStopAtTheirTargetAndFieldsLastAboutTheirEffect) {
    // A target 5 units along the line: the first head stands on it, so
    // exactly one spike rises.
    CTevEffect* line = struck_->LaunchEffect(27, C3dVector{}, 0.0f);
    ASSERT_NE(line, nullptr);
    line->m_targetPos = {line->m_pos.x + 5.0f, line->m_pos.y, line->m_pos.z};
    for (int pass = 0; pass < 10; ++pass) Pass();
    EXPECT_EQ(line->GetPrimList().size(), 1u);
    EXPECT_EQ(line->m_counter, 1);

    // A far target gets one spike a frame until the head reaches it.
    CTevEffect* far = struck_->LaunchEffect(27, C3dVector{}, 0.0f);
    far->m_targetPos = {far->m_pos.x, far->m_pos.y, far->m_pos.z - 25.0f};
    for (int pass = 0; pass < 30; ++pass) Pass();
    EXPECT_EQ(far->GetPrimList().size(), 10u) << "heads at 5, 7, ..., 23";

    data_->m_minimalEffects = 1;
    CTevEffect* reduced = struck_->LaunchEffect(27, C3dVector{}, 0.0f);
    reduced->m_targetPos = far->m_targetPos;
    for (int pass = 0; pass < 5; ++pass) Pass();
    EXPECT_TRUE(reduced->GetPrimList().empty());
    data_->m_minimalEffects = 0;

    CTevEffect* field = struck_->LaunchEffect(142, C3dVector{}, 0.0f);
    ASSERT_NE(field, nullptr);
    Pass();
    EXPECT_EQ(field->GetDuration(), GetEffectDuration(142) + 50);
    ASSERT_EQ(field->GetPrimList().size(), 25u);
    for (const CEffectPrim* spike : field->GetPrimList()) {
        EXPECT_GE(spike->m_lifeFrames, field->GetDuration() - 10);
        EXPECT_LE(spike->m_lifeFrames, field->GetDuration() + 19);
    }
    DrawPass();
    EXPECT_GE(Queued(3), 25u * 4u) << "four triangles a shard";
    EndFrame();
    // Some spikes would live past the field; they end with it all the same.
    EXPECT_TRUE(std::any_of(field->GetPrimList().begin(), field->GetPrimList().end(),
                            [&](const CEffectPrim* spike) { return spike->m_lifeFrames > field->GetDuration(); }));
    const std::vector<CEffectPrim*> spikes = Prims(*field);
    PassesUntilGone(field);
    Pass();
    EXPECT_TRUE(std::none_of(spikes.begin(), spikes.end(), [&](const CEffectPrim* spike) { return InWorld(spike); }));
}

TEST_F(SkillEffectTest, StepsThatEndTheirEffectAndTheAspersionsLongerLife) {
    struct Case {
        int32_t effectId;
        int32_t passes;
    };
    // The blast answers false from frame 300, the coins from frame 100,
    // however long their durations.
    for (const Case& c : {Case{170, 301}, Case{10, 101}}) {
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        effect->SetDuration(CTevEffect::kEndless);
        EXPECT_EQ(PassesUntilGone(effect), c.passes) << c.effectId;
    }

    CTevEffect* aspersion = struck_->LaunchEffect(86, C3dVector{}, 0.0f);
    for (int pass = 0; pass < 65; ++pass) Pass();
    EXPECT_EQ(aspersion->GetDuration(), GetEffectDuration(86));
    Pass();
    EXPECT_EQ(aspersion->GetDuration(), 400) << "its first mote at frame 65";
    EXPECT_EQ(aspersion->GetPrimList().size(), 1u);
}

TEST_F(SkillEffectTest, FallingArrowsOnePerLevelWithinTheirWindow) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t level;
        size_t arrows;
    };
    // Frames 12, 22, ... while below level x 10; at most 15 in 160 frames.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{50, 15}}) {
        CTevEffect* arrows = struck_->LaunchEffect(26, C3dVector{}, 0.0f);
        ASSERT_NE(arrows, nullptr);
        arrows->SendMsg(nullptr, CTevEffect::MSG_LEVEL, c.level);
        size_t launched = 0, rings = 0;
        while (InWorld(arrows)) {
            Pass();
            if (!InWorld(arrows)) break;
            // A primitive launched in this pass has had one update.
            for (const CEffectPrim* prim : arrows->GetPrimList()) {
                if (prim->m_frameCounter != 1) continue;
                if (prim->m_primId == 16) ++launched;
                if (prim->m_primId == 12) ++rings;
            }
        }
        EXPECT_EQ(launched, c.arrows) << c.level;
        // Each arrow that lands rings the ground once.
        EXPECT_LE(rings, c.arrows) << c.level;
        if (c.arrows > 0) {
            EXPECT_GT(rings, 0u) << c.level;
        }
    }
    EXPECT_EQ(std::count_if(sound.played.begin(), sound.played.end(),
                            [](const std::string& name) { return name.rfind("effect\\EF_IceArrow", 0) == 0; }),
              3) << "the sound plays at frame 12 whatever the level";
}

TEST_F(SkillEffectTest, BlitzesRunningTogetherShareOneRingCount) {
    struct Case {
        int32_t firstLevel, secondLevel;
        size_t rings;  // of both together
    };
    // The count starts over with each blitz and is shared: the higher level
    // bounds the rings of both.
    for (const Case& c : {Case{0, 0, 0}, Case{4, 4, 4}, Case{2, 6, 6}, Case{6, 2, 6}}) {
        CTevEffect* first = struck_->LaunchEffect(115, C3dVector{}, 0.0f);
        CTevEffect* second = struck_->LaunchEffect(115, C3dVector{}, 0.0f);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        first->SendMsg(nullptr, CTevEffect::MSG_LEVEL, c.firstLevel);
        second->SendMsg(nullptr, CTevEffect::MSG_LEVEL, c.secondLevel);
        const uint64_t ids[2] = {first->GetObjectId(), second->GetObjectId()};
        size_t feathers = 0, rings = 0;
        while (InWorldById(ids[0]) || InWorldById(ids[1])) {
            Pass();
            for (int k = 0; k < 2; ++k) {
                if (!InWorldById(ids[k])) continue;
                const CTevEffect* blitz = k == 0 ? first : second;
                // A primitive launched in this pass has had one update.
                for (const CEffectPrim* prim : blitz->GetPrimList()) {
                    if (prim->m_frameCounter != 1) continue;
                    if (prim->m_primId == 16) ++feathers;
                    if (prim->m_primId == 13) ++rings;
                }
            }
        }
        EXPECT_EQ(feathers, 20u) << c.firstLevel << " " << c.secondLevel;
        EXPECT_EQ(rings, c.rings) << c.firstLevel << " " << c.secondLevel;
    }
}

}  // namespace
}  // namespace effecttest
