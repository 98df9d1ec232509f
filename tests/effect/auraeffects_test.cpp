// The auras on actors and the healing light: the level-150 bubbles, rings
// and shock waves, the level crown the lightning look makes, the cloud bands
// and the healing curtains, cones and sparkles, made by the manager for an
// actor and stepped as the game mode steps them.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "actor/actormsgid.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/healeffect.h"
#include "effect/level150effects.h"
#include "effect/ribboneffects.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

// The manager files effects under their owner's id, so this number serves both to create the
// wearer's effects and to find or count them.
constexpr uint32_t kAuraWearer = 680001;

class AuraEffectTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure is
        // asked for here before the world is used.
        if (HasFatalFailure()) return;
        ClientSrand(150);
        wearer_ = AddMonster(kAuraWearer, PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f});
        ASSERT_NE(wearer_, nullptr);
    }
    template <class T>
    T* Wear(int32_t effectId) {
        // The cast yields null when the manager makes an effect of another class, so a wrong class
        // and no effect at all are both reported. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value; callers check the pointer themselves.
        auto* effect = dynamic_cast<T*>(g_effectMgr->CreateEffect(static_cast<int32_t>(kAuraWearer), effectId,
                                                                  wearer_->m_pos.x, wearer_->m_pos.y, wearer_->m_pos.z));
        EXPECT_NE(effect, nullptr) << effectId;
        return effect;
    }
    // Packs the colour as 0xRRGGBB: red 100, green 100 and blue 255 give 0x6464FF.
    static uint32_t Rgb(const CParticle& p) {
        return static_cast<uint32_t>(p.m_r) << 16 | static_cast<uint32_t>(p.m_g) << 8 | static_cast<uint32_t>(p.m_b);
    }
    CGameActor* wearer_ = nullptr;
};

TEST_F(AuraEffectTest, TheActorsLevelAuraWearsTheBubblesAndTheWaves) {
    mode_.m_aura = 1;
    const int32_t cap = InstanceCClientData()->Tables().levelCaps.baseLevel;
    // One level above the table's cap, written before the message that makes the actor act on it.
    // The field is a byte, so cap + 1 has to stay below 256.
    wearer_->m_auraShown = static_cast<uint8_t>(cap + 1);
    wearer_->SendMsg(nullptr, ACTOR_MSG_LEVEL_AURA_147);
    auto* bubbles = dynamic_cast<CLevel150Effect*>(g_effectMgr->FindEffect(static_cast<int32_t>(kAuraWearer), 978));
    auto* waves = dynamic_cast<CLevel150SubEffect*>(g_effectMgr->FindEffect(static_cast<int32_t>(kAuraWearer), 979));
    ASSERT_NE(bubbles, nullptr);
    ASSERT_NE(waves, nullptr);
    // That is 176 segments, 22 to each strip.
    EXPECT_EQ(bubbles->GetBubbles().size(), 2u * 4u * 22u);
    EXPECT_EQ(bubbles->GetRings().size(), 4u);
    EXPECT_EQ(waves->GetWaves().size(), 8u);
    for (int i = 0; i < 5; ++i) Tick();
    // The quads are marked before the draw pass so that WasQueued can recognise them in the queue
    // afterwards.
    MarkQuads(bubbles->GetRings());
    DrawPass();
    EXPECT_TRUE(WasQueued(bubbles->GetRings()[0]));
    EndFrame();
    // The wearer leaves: both go on the next tick and give their particles back.
    mode_.m_world->RemoveActor(kAuraWearer);
    Tick();
    EndFrame();
    // Ended effects are removed only by this flush here, so it must precede the counts. After it,
    // bubbles and waves point to deleted effects.
    g_effectMgr->FlushDeleted();
    EXPECT_EQ(g_effectMgr->OwnerEffectCount(static_cast<int32_t>(kAuraWearer)), 0u);
    // The pool is shared, so zero shows that both effects returned their particles and that
    // nothing else in the bench holds any.
    EXPECT_EQ(g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_PARTICLE), 0u);
}

// Each drawn segment shows the bubble picture of its age; the pictures stay
// in the texture manager through the idle release of a map change for as
// long as the aura shows them, however long it has been worn.
TEST_F(AuraEffectTest, BubbleSegmentsShowThePictureOfTheirAgeAndKeepItThroughTheIdleRelease) {
    auto* aura = Wear<CLevel150Effect>(978);
    ASSERT_NE(aura, nullptr);
    const auto pictureOf = [](const CParticle& p) {
        return p.m_texture ? p.m_texture->m_name : std::string();
    };
    // File names carry two digits, so picture 6 becomes "06" while 10 and above need no padding.
    const auto bubbleName = [](int32_t picture) {
        return std::string("effect\\W_bubble") + (picture < 10 ? "0" : "") + std::to_string(picture) + ".tga";
    };
    EXPECT_EQ(pictureOf(*aura->GetBubbles()[5]), bubbleName(6)) << "segment 5 starts with picture 6";
    // The ages are reached one after another on the same aura, not from a fresh start, so each
    // round only steps the difference.
    for (int frames : {1, 26, 27, 30}) {
        SCOPED_TRACE(frames);
        while (aura->GetBubbles()[1]->m_age < frames) {
            Tick();
            // The clock jumps far more than a frame per tick, so the manager's idle age passes
            // within these few ticks.
            clock_.Advance(1000);
        }
        DrawPass();
        EndFrame();
        for (const CParticle* p : aura->GetBubbles()) {
            // Segments with an index below 1 are not held to the picture of their age.
            if (p->m_index < 1) continue;
            // The age picks the picture and wraps at kBubblePictures; the 1 is added because the
            // files are numbered from 1, so age 0 shows picture 1.
            ASSERT_EQ(pictureOf(*p), bubbleName(p->m_age % CLevel150Effect::kBubblePictures + 1));
        }
    }
    // More than the idle age has passed since the pictures were first found:
    // the release keeps every one of them, the same textures as before.
    std::vector<const CTexture*> pictures;
    // The list keeps an entry for each segment, the skipped ones too, so that its indices match
    // GetBubbles in the loop after the release.
    for (const CParticle* p : aura->GetBubbles()) pictures.push_back(p->m_texture);
    g_texMgr->ReleaseUnused();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const CParticle& segment = *aura->GetBubbles()[i];
        if (segment.m_index < 1) continue;
        const std::string name = bubbleName(segment.m_age % CLevel150Effect::kBubblePictures + 1);
        // Compares pointers and not names: a texture that was released and loaded again would
        // carry the same name but would normally be another object.
        ASSERT_EQ(g_texMgr->GetTexture(name.c_str(), false, false), pictures[i]);
    }
}

TEST_F(AuraEffectTest, EachVariantHasItsColours) {
    struct Case {
        // One row per colour variant: the two effect ids that belong together, then the colour of
        // a bubble segment, of a ring and of a wave.
        int32_t bubbleId, waveId;
        uint32_t band, ring3, wave1;
    };
    const Case cases[] = {
        {978, 979, 0x6464FF, 0x2323FF, 0x0505FF},
        {1022, 1023, 0xFFFF64, 0xFFFF23, 0xFFFF05},
        {1226, 1227, 0xFF9B9B, 0xFF3737, 0xFF0505},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bubbleId);
        auto* bubbles = Wear<CLevel150Effect>(c.bubbleId);
        auto* waves = Wear<CLevel150SubEffect>(c.waveId);
        ASSERT_TRUE(bubbles && waves);
        EXPECT_EQ(Rgb(*bubbles->GetBubbles()[0]), c.band);
        EXPECT_EQ(Rgb(*bubbles->GetRings()[2]), c.ring3);  // BuildRings(3) comes second
        // Waves come in pairs, two to a ring, so index 2 is the first wave of ring 1.
        EXPECT_EQ(Rgb(*waves->GetWaves()[2]), c.wave1);
    }
}

TEST_F(AuraEffectTest, BubbleSegmentsPulseAndRingsAndWavesKeepTheirTimes) {
    auto* aura = Wear<CLevel150Effect>(978);
    ASSERT_NE(aura, nullptr);
    CParticle* segment = aura->GetBubbles()[0];  // first ring of the first band
    ASSERT_EQ(segment->m_alpha, 180);
    ASSERT_EQ(segment->m_size, 3.5f);
    aura->Update();
    // Alpha falls by 3 an update, so the 180 it starts with lasts exactly 60 updates.
    EXPECT_EQ(segment->m_alpha, 177);
    EXPECT_FLOAT_EQ(segment->m_size, 3.57f);
    // Starts at 1 because one update has already run above, which makes 60 in all.
    for (int i = 1; i < 60; ++i) aura->Update();
    EXPECT_EQ(segment->m_alpha, 0);
    // 2.87 lies nine steps of 0.07 below the starting size of 3.5, and the pulse below comes back
    // to the same value.
    EXPECT_FLOAT_EQ(segment->m_size, 2.87f);
    EXPECT_EQ(segment->m_work[1].i, 74);
    // Then a 39-update pulse: nine of growth, thirty of fading.
    std::vector<int32_t> pulse;
    for (int i = 0; i < 39; ++i) {
        aura->Update();
        pulse.push_back(segment->m_alpha);
        // The counter must stay above 34 all through the pulse, and it stands at 74 again when the
        // pulse is over.
        ASSERT_GT(segment->m_work[1].i, 34);
    }
    // Nine updates add 10 each up to 90, then each takes off 3, so 87 is the first value of the
    // fade. Thirty such steps use up the 90: index 37 holds 87 - 28 * 3 = 3 and index 38 holds 0.
    EXPECT_EQ((std::vector<int32_t>(pulse.begin(), pulse.begin() + 10)),
              (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 87}));
    EXPECT_EQ(pulse[37], 3);
    EXPECT_EQ(pulse[38], 0);
    EXPECT_FLOAT_EQ(segment->m_size, 2.87f);
    EXPECT_EQ(segment->m_work[1].i, 74);

    // A ground ring's phase 358 becomes 1.
    aura->GetRings()[0]->m_work[1].i = 358;
    aura->Update();
    EXPECT_EQ(aura->GetRings()[0]->m_work[1].i, 1);

    // A value of -1 leads to blend 2, while 6 is taken over as it is, by bubbles and rings alike.
    aura->SetParticleInt(-1);
    EXPECT_EQ(aura->GetRings()[0]->m_destBlend, 2);
    aura->SetParticleInt(6);
    EXPECT_TRUE(std::all_of(aura->GetBubbles().begin(), aura->GetBubbles().end(),
                            [](const CParticle* p) { return p->m_destBlend == 6; }));
    EXPECT_EQ(aura->GetRings()[1]->m_destBlend, 6);

    // Waves: ring 0 grows from the second update, ring 3 from the 62nd.
    auto* waves = Wear<CLevel150SubEffect>(979);
    ASSERT_NE(waves, nullptr);
    const CParticle* ring0 = waves->GetWaves()[0];
    // With two waves to a ring, ring 3 starts at index 6.
    const CParticle* ring3 = waves->GetWaves()[6];
    waves->Update();
    EXPECT_EQ(ring0->m_work[3].f, 10.0f);
    waves->Update();
    EXPECT_FLOAT_EQ(ring0->m_work[3].f, 10.2f);
    // Runs 59 more updates after the two above, 61 in all, so ring 3 is checked on the last update
    // before it grows. It therefore starts 60 updates after ring 0.
    for (int i = 2; i < 61; ++i) waves->Update();
    EXPECT_EQ(ring3->m_work[3].f, 10.0f);
    waves->Update();
    EXPECT_FLOAT_EQ(ring3->m_work[3].f, 10.2f);
}

TEST_F(AuraEffectTest, TheLightningLookWearsTheCrownInItsTextureAndColour) {
    g_effectMgr->CreateActorEffect(wearer_, true, 0);
    auto* crown = dynamic_cast<CLevel99Effect*>(g_effectMgr->FindEffect(static_cast<int32_t>(kAuraWearer), 200));
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->GetGlitter().size(), 2u);
    EXPECT_EQ(crown->GetCrown().size(), 3u * 22u);
    // The literal is split because a hex escape takes in each hex digit that follows: joined up,
    // the 3 of the file name would become part of the escape before it.
    const CTexture* lightning = g_texMgr->GetTexture("effect\\\xb9\xf8\xb0\xb3" "3.bmp", false, false);
    for (const auto* list : {&crown->GetGlitter(), &crown->GetCrown()}) {
        for (const CParticle* p : *list) {
            EXPECT_EQ(p->m_texture, lightning);
            EXPECT_EQ(Rgb(*p), 0x5050FFu);
        }
    }
    // The glitter discs pulse in opposite phase; the crown turns 3 + band
    // degrees a frame.
    const float start = crown->GetCrown()[22]->m_angle;
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(crown->GetCrown()[22]->m_angle, start + 40.0f);
    MarkQuads(crown->GetCrown());
    MarkQuads(crown->GetGlitter());
    DrawPass();
    // The crown's first segment was marked like the others, so its absence from the queue means it
    // was not drawn.
    EXPECT_FALSE(WasQueued(crown->GetCrown()[0]));
    EXPECT_TRUE(WasQueued(crown->GetGlitter()[0]));
    EndFrame();
}

TEST_F(AuraEffectTest, TheCloudBandsLookByTheirIdAndEndAfterASecond) {
    struct Case {
        int32_t effectId;
        uint32_t rgb;
        int32_t destBlend;
        float size;  // of the first band
    };
    for (const Case& c : {Case{986, 0x323232, 6, 7.0f}, Case{1000, 0x6464FF, 2, 10.0f}}) {
        SCOPED_TRACE(c.effectId);
        // Asks only for some effect here; the cast that follows checks the class.
        CEffect* bands = Wear<CEffect>(c.effectId);
        auto* lines = dynamic_cast<CRotateLineEffect*>(bands);
        ASSERT_NE(lines, nullptr);
        ASSERT_EQ(lines->GetParticles().size(), 84u);
        const CParticle* first = lines->GetParticles()[0];
        EXPECT_EQ(Rgb(*first), c.rgb);
        EXPECT_EQ(first->m_destBlend, c.destBlend);
        EXPECT_EQ(first->m_size, c.size);
        // Sixty ticks are the whole life of the bands. The particles are still read after that,
        // which works as long as no flush of ended effects comes in between.
        for (int i = 0; i < 60; ++i) Tick();
        EXPECT_FALSE(lines->IsAlive());
        // Each segment is one step further than the one before it: fading now.
        EXPECT_EQ(lines->GetParticles()[1]->m_alpha, lines->GetParticles()[0]->m_alpha - 1);
    }
}

// Shares the wearer and the seed of the aura tests and only shortens how a healing effect is made.
class HealLightTest : public AuraEffectTest {
protected:
    CHealEffect* Heal(int32_t effectId) { return Wear<CHealEffect>(effectId); }
};

TEST_F(HealLightTest, EachIdFollowsItsSchedule) {
    struct Case {
        int32_t effectId;
        size_t curtains, cones, sparkles;
    };
    // Sparkles come four to a step. For 312 the nine steps 0 to 48 give 36, and 325 adds six steps
    // of its second kind, 24 more, for 60. For 320 the five steps 0 to 24 give 20. One build makes
    // 42 curtains, so 84 means two builds.
    const Case cases[] = {
        {312, 42, 0, 36},   // sparkles on steps 0, 6, ..., 48
        {325, 84, 84, 60},  // two builds; sparkles on 0, 6, ..., 48 and on 2, 11, ..., 47
        {253, 42, 42, 0},
        {320, 42, 0, 20},   // steps 0 to 24
        {1144, 42, 0, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CHealEffect* heal = Heal(c.effectId);
        ASSERT_NE(heal, nullptr);
        EXPECT_EQ(heal->m_life, 100);
        int32_t twinkles = 0;
        // The loop runs for the full life of 100, so the totals below cover the complete schedule.
        for (int i = 0; i < 100; ++i) {
            heal->Update();
            for (const CParticle* p : heal->GetSparkles())
                if (p->m_texture == g_texMgr->GetTexture("effect\\pok3.tga", false, false)) ++twinkles;
        }
        EXPECT_EQ(heal->GetCurtains().size(), c.curtains);
        EXPECT_EQ(heal->GetCones().size(), c.cones);
        EXPECT_EQ(heal->GetSparkles().size(), c.sparkles);
        // twinkles counts sightings over all updates, not particles, so only whether it is above
        // zero means anything. The texture must turn up for each id with sparkles except 312.
        EXPECT_EQ(twinkles > 0, c.effectId != 312 && c.sparkles > 0);
    }
    // Id 325's second build comes on step 1.
    CHealEffect* heal = Heal(325);
    heal->Update();
    EXPECT_EQ(heal->GetCurtains().size(), 42u);
    // The second update is step 1. Its build doubles the curtains but adds no sparkles, so the
    // four from step 0 stand alone until step 2.
    heal->Update();
    EXPECT_EQ(heal->GetCurtains().size(), 84u);
    EXPECT_EQ(heal->GetSparkles().size(), 4u);
    heal->Update();
    EXPECT_EQ(heal->GetSparkles().size(), 8u);  // kind 2 on step 2
}

TEST_F(HealLightTest, CurtainsRiseHoldAndFadeAndTheHealLivesAHundredFrames) {
    CHealEffect* heal = Heal(313);
    ASSERT_NE(heal, nullptr);
    std::vector<int32_t> alpha;
    for (int i = 0; i < 70; ++i) {
        Tick();
        // Entry i is read after i + 1 ticks. Alpha rises by 5 a tick, so entry 14 holds 15 * 5 =
        // 75 and entry 15 reaches the top of 80, which holds up to entry 59; entry 60 is the first
        // of the fade, down by 2.
        alpha.push_back(heal->GetCurtains()[5]->m_alpha);
    }
    EXPECT_EQ(alpha[14], 75);
    EXPECT_EQ(alpha[15], 80);
    EXPECT_EQ(alpha[59], 80);
    EXPECT_EQ(alpha[60], 78);  // fade frame 60
    // Curtains stand straight up from their foot circle.
    const CParticle* segment = heal->GetCurtains()[5];
    // Corners 1 and 3 are the two ends of one edge: the same x means it does not lean, and the
    // smaller y of corner 1 puts it above, as y grows downward.
    EXPECT_NEAR(segment->m_corners[1].x, segment->m_corners[3].x, 1e-3f);
    EXPECT_LT(segment->m_corners[1].y, segment->m_corners[3].y);
    for (int i = 70; i < 100; ++i) Tick();
    EXPECT_FALSE(heal->IsAlive());
    // One more tick lets the manager drop the ended effect; the flush then deletes it, and heal
    // must not be used any more.
    Tick();
    EndFrame();
    g_effectMgr->FlushDeleted();
    EXPECT_EQ(g_effectMgr->OwnerEffectCount(static_cast<int32_t>(kAuraWearer)), 0u);
    EXPECT_EQ(g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_PARTICLE), 0u);
}

TEST_F(HealLightTest, SparklesStayDimOnOneMap) {
    int32_t brightest[2] = {};
    const char* maps[2] = {"ecl_fild01.rsw", "small.rsw"};
    for (int m = 0; m < 2; ++m) {
        // The map name is set before the effect is made, so the whole run sees the same map.
        mode_.SetWorldName(maps[m]);
        CHealEffect* heal = Heal(313);
        ASSERT_NE(heal, nullptr);
        for (int i = 0; i < 12; ++i) {
            heal->Update();
            // Keeps the highest alpha seen over all sparkles and updates, because a single moment
            // could miss the peak.
            for (const CParticle* p : heal->GetSparkles()) brightest[m] = std::max(brightest[m], p->m_alpha);
        }
    }
    // The first map must reach exactly 100 and no more, while the other has to go beyond it.
    EXPECT_EQ(brightest[0], 100);
    EXPECT_GT(brightest[1], 100);
}

TEST(HealTurnToCamera, AnyCameraRotationReadsTheTablesWithinTheirRange) {
    // Needs no bench, but the tables that the turn reads have to be filled first.
    InitTrigTables();
    const C3dVector start[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    struct Case {
        // The last two are the same angles brought into a single turn, which must give the same
        // result.
        float latitude, rotation, sameLatitude, sameRotation;
    };
    // The rows cover two full turns (720 becomes 0), a negative angle (-30 becomes 330) and both
    // angles past one turn (500 becomes 140, 400 becomes 40).
    for (const Case& c : {Case{-45, 720, -45, 0}, Case{-45, -30, -45, 330}, Case{500, 400, 140, 40}}) {
        C3dVector turned[4], reference[4];
        // TurnToCamera changes the points in place, so each call gets its own copy of the start.
        std::copy(start, start + 4, turned);
        std::copy(start, start + 4, reference);
        TurnToCamera(turned, c.latitude, c.rotation);
        TurnToCamera(reference, c.sameLatitude, c.sameRotation);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(turned[i].x, reference[i].x, 1e-5f) << c.rotation;
            EXPECT_NEAR(turned[i].y, reference[i].y, 1e-5f) << c.rotation;
            EXPECT_NEAR(turned[i].z, reference[i].z, 1e-5f) << c.rotation;
        }
    }
}

}  // namespace
}  // namespace effecttest
