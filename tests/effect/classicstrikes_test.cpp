// The strike, projectile and burst routines on the effect bench: which
// primitives each launches on which frames when its effect id runs through
// the real step tables, where the aimed ones fly, and how the shards, the
// motes and the sight's flames keep their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clientdata/clientdata.h"
#include "effect/classic/strikes.h"
#include "effect_fixture.h"
#include "support/image_writer.h"
#include "support/media_writer.h"
#include "support/recording_sound.h"

namespace {

// Checks strike, projectile and burst effects launched on one struck actor. A test either launches
// a real id and lets Pass run it, which exercises the step rows, or hands a Carrier effect
// straight to a routine, which keeps the rows out of it. LaunchFrames drives the second way and
// advances m_frame itself, so the growth of the primitive list counts the launches. The tests then
// read the fields of the primitives in launch order. Aimed routines take m_targetPos from the
// effect, so it has to be set before the routine or the first Pass runs.
class ClassicStrikeTest : public effecttest::SkillBench {
protected:
    // An effect of an id without a step of its own, for calling a routine by
    // hand as its row would; it runs until stopped.
    CTevEffect* Carrier() {
        // A failed launch is recorded as a test failure here, but null still comes back, so each
        // caller asserts the pointer before using it.
        CTevEffect* effect = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
        EXPECT_NE(effect, nullptr);
        if (effect) effect->SetDuration(CTevEffect::kEndless);
        return effect;
    }
    // Calls the routine once per frame from frame 0 without running the
    // primitives, so none goes: how many it launched on each frame that
    // launched any.
    struct Launched {
        int32_t frame;
        size_t count;
        bool operator==(const Launched&) const = default;
    };
    // Compares the length of the primitive list before and after each call and keeps just the
    // frames where it grew. The frame is read before the call and advanced after it, by hand,
    // because no Pass runs here. A routine that launches two on frame 3 yields the entry {3, 2}; a
    // quiet frame yields nothing.
    static std::vector<Launched> LaunchFrames(CTevEffect& effect, const std::function<void(CTevEffect&)>& routine,
                                              int32_t frames) {
        std::vector<Launched> launched;
        for (int32_t i = 0; i < frames; ++i) {
            const size_t before = effect.GetPrimList().size();
            const int32_t frame = effect.m_frame;
            routine(effect);
            if (effect.GetPrimList().size() > before) launched.push_back({frame, effect.GetPrimList().size() - before});
            ++effect.m_frame;
        }
        return launched;
    }
    // Builds the expected list for a regular schedule, with both ends included: Every(0, 9, 3, 2)
    // gives two launches on each of frames 0, 3, 6 and 9.
    static std::vector<Launched> Every(int32_t first, int32_t last, int32_t step, size_t count) {
        std::vector<Launched> frames;
        for (int32_t f = first; f <= last; f += step) frames.push_back({f, count});
        return frames;
    }
    // Writes an STR animation of the given length into the bench's data folder: an empty first
    // layer, then one layer with a single texture and a single key on frame 0. It has to be on
    // disk before the effect that reads it is launched.
    void WriteStr(const char* name, int32_t frames) {
        const std::vector<uint8_t> str =
            WriteStrKeys(frames, {{{}, {}}, {{"owner_spark"}, {StrSquareKey(0, 320.0f, 240.0f, 4.0f)}}});
        // The size is passed along with the pointer because the bytes are binary; a zero byte
        // inside them would otherwise end the text early.
        dir_.Write(std::string("data/texture/effect/") + name,
                   std::string_view(reinterpret_cast<const char*>(str.data()), str.size()));
    }
    // Keeps the launch order, so comparing the result with a list checks order and number as well
    // as kind.
    static std::vector<int32_t> PrimIds(const std::vector<CEffectPrim*>& prims) {
        std::vector<int32_t> ids;
        for (const CEffectPrim* prim : prims) ids.push_back(prim->m_primId);
        return ids;
    }
    // False if even one coordinate is infinite or not a number, which is what a division by a zero
    // distance would leave behind.
    static bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

// Each id through its own step row: the primitives of its first frame, in
// launch order, and the sound it plays then.
TEST_F(ClassicStrikeTest, EachIdsRowReachesItsRoutine) {
    struct Case {
        int32_t effectId;
        std::vector<int32_t> primIds;
        const char* wave;  // null: silent
    };
    // The lists are exact: an additional primitive fails the case just as a missing one does.
    // Effect 62 launches sixteen of kind 5 on its first frame.
    const Case cases[] = {
        {33, {5, 5}, nullptr},
        {22, {5, 5}, nullptr},
        {62, std::vector<int32_t>(16, 5), "effect\\wizard_sightrasher.wav"},
        {122, {13}, "effect\\assasin_sonicblow.wav"},
        {80, {5}, "effect\\EF_FireBall.wav"},
        {72, {7}, nullptr},
        {942, {12, 14, 12}, "effect\\wizard_waterball_chulung.wav"},
        {93, {15, 15}, "effect\\hunter_shockwavetrap.wav"},
        {94, {15}, nullptr},
        {452, {15}, nullptr},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the list of played sounds holds nothing from the
        // case before.
        RecordingSound sound;
        ASSERT_TRUE(sound.ok());
        CTevEffect* effect = struck_->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        // Set between the launch and the first Pass, because the aimed rows read the target on
        // frame 0.
        effect->m_targetPos = PlayerPos();
        Pass();
        EXPECT_EQ(PrimIds(Prims(*effect)), c.primIds) << c.effectId;
        // A null wave becomes an empty list, so a silent row fails if it plays anything at all.
        EXPECT_EQ(sound.played, c.wave ? std::vector<std::string>{c.wave} : std::vector<std::string>{})
            << c.effectId;
        // Let it go, so that its later frames sound no more.
        struck_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, c.effectId);
    }
}

TEST_F(ClassicStrikeTest, LaunchFramesOfEachRoutine) {
    struct Case {
        const char* name;
        std::function<void(CTevEffect&)> routine;
        int32_t frames;
        std::vector<Launched> launched;
    };
    // Gives frames 0, 5, 10 and 15 with sixteen launches each; index 2 is therefore frame 10, the
    // one that gets the additional ring.
    std::vector<Launched> sight = Every(0, 15, 5, 16);
    sight[2].count = 17;  // the yellow ring on frame 10
    // Starts as frames 0, 20, 40, 60 and 80. The single launch on frame 10 goes in at index 1,
    // which keeps the list in frame order: 0, 10, 20, 40, 60, 80.
    std::vector<Launched> thunder = Every(0, 80, 20, 1);
    thunder.insert(thunder.begin() + 1, Launched{10, 1});
    // The frame counts reach at least the last expected launch. For 94 that takes 81 calls, since
    // frame 80 is the eighty-first; for 80 the run goes on to frame 29, which also shows that
    // nothing follows frame 12. The routines with a variant argument are wrapped to pass variant
    // 0.
    const Case cases[] = {
        {"33", tevroutines::ProcessEffect33, 12, Every(0, 9, 3, 2)},
        {"22", tevroutines::ProcessEffect22, 7, Every(0, 6, 2, 2)},
        {"62", tevroutines::ProcessEffect62, 40, sight},
        {"122", tevroutines::ProcessEffect122, 20, {{0, 1}}},
        {"80", tevroutines::ProcessEffect80, 30, Every(0, 12, 4, 1)},
        {"942", tevroutines::ProcessEffect942, 20, {{0, 3}}},
        {"93", [](CTevEffect& e) { tevroutines::ProcessEffect93(e, 0); }, 20, {{0, 2}}},
        {"94", [](CTevEffect& e) { tevroutines::ProcessEffect94(e, 0); }, 81, thunder},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = Carrier();
        ASSERT_NE(effect, nullptr);
        effect->m_targetPos = PlayerPos();
        const std::vector<Launched> launched = LaunchFrames(*effect, c.routine, c.frames);
        // Has to stop the test on a mismatch, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(launched.size(), c.launched.size()) << c.name;
        for (size_t i = 0; i < launched.size(); ++i) {
            EXPECT_EQ(launched[i].frame, c.launched[i].frame) << c.name << " launch " << i;
            EXPECT_EQ(launched[i].count, c.launched[i].count) << c.name << " launch " << i;
        }
    }
}

TEST_F(ClassicStrikeTest, SightFlamesCircleWithTheirShadowsAndTheRasherBlowsTheSightOut) {
    // The carrier's frame can be set freely, so the angle is tested away from frame 0, where it
    // would be zero and hide an error in the factor. Frame 9 is also one of the frames on which
    // this routine launches.
    CTevEffect* flames = Carrier();
    ASSERT_NE(flames, nullptr);
    flames->m_frame = 9;  // 9 / 1.3 x -5 = -34.6: the flame stands at -34 degrees
    tevroutines::ProcessEffect33(*flames);
    ASSERT_EQ(Prims(*flames).size(), 2u);
    const CEffectPrim& flame = *Prims(*flames)[0];
    const CEffectPrim& shadow = *Prims(*flames)[1];
    // The angle loses its fraction before the sine is taken: -34.6 becomes -34, so on a ring of
    // radius 15 the flame stands at about x = -8.39 and z = -12.44.
    EXPECT_NEAR(flame.m_anchorOffset.x, 15.0f * std::sin(-34.0f * 3.14159265f / 180.0f), 1e-3f);
    // Height counts downward, so a negative y is above the ground; the flame hangs 10 up while its
    // shadow below has y = 0.
    EXPECT_FLOAT_EQ(flame.m_anchorOffset.y, -10.0f);
    EXPECT_NEAR(flame.m_anchorOffset.z, -15.0f * std::cos(-34.0f * 3.14159265f / 180.0f), 1e-3f);
    // The shadow lies on the ground under its flame and is gone with it.
    EXPECT_FLOAT_EQ(shadow.m_anchorOffset.x, flame.m_anchorOffset.x);
    EXPECT_FLOAT_EQ(shadow.m_anchorOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(shadow.m_anchorOffset.z, flame.m_anchorOffset.z);
    EXPECT_EQ(shadow.m_lifeFrames, flame.m_lifeFrames);
    // Size plus speed times life is the size at the end. It may reach zero but must not pass below
    // it, apart from a small rounding allowance.
    EXPECT_GE(shadow.m_size + shadow.m_sizeSpeed * static_cast<float>(shadow.m_lifeFrames), -1e-4f);

    // The rasher takes the sight's flames off its owner and throws its own
    // outward, slowing by frame 35.
    CTevEffect* sightEffect = struck_->LaunchEffect(22, C3dVector{}, 0.0f);
    ASSERT_NE(sightEffect, nullptr);
    ASSERT_TRUE(struck_->HasEffect(22));
    CTevEffect* rasher = struck_->LaunchEffect(62, C3dVector{}, 0.0f);
    ASSERT_NE(rasher, nullptr);
    // One pass is enough, because the rasher removes effect 22 and throws its own flames on its
    // first frame.
    Pass();
    EXPECT_FALSE(struck_->HasEffect(22));
    const std::vector<CEffectPrim*> thrown = Prims(*rasher);
    ASSERT_EQ(thrown.size(), 16u);
    // The sixteen primitives come in pairs, flame then shadow, so an even index is a flame and the
    // next odd one its shadow. Index 4 is the flame of the third pair.
    const CEffectPrim& east = *thrown[4];  // a = -90: straight out along -x
    EXPECT_EQ(east.m_flags & 0x400u, 0x400u);
    EXPECT_NEAR(east.m_velocity.x, -1.0f, 1e-4f);
    // The speed is halved at the change: 1 a frame outward up to frame 35, then 0.5 along the same
    // axis.
    EXPECT_NEAR(east.m_nextVelocity.x, -0.5f, 1e-4f);
    EXPECT_EQ(east.m_changeFrame, 35);
    EXPECT_EQ(east.m_lifeFrames, 85);
    EXPECT_EQ(thrown[5]->m_changeFrame, 35);  // its shadow moves with it
    EXPECT_FLOAT_EQ(thrown[5]->m_anchorOffset.y, 0.0f);
    // It does not shrink, so it keeps the primitive's own life of 100.
    EXPECT_EQ(thrown[5]->m_lifeFrames, 100);
    EXPECT_FLOAT_EQ(thrown[5]->m_sizeSpeed, 0.0f);
}

TEST_F(ClassicStrikeTest, SpearsAndThunderBoltsReachTheTargetAndGo) {
    // Offset on both ground axes and level with the owner, so a swapped or dropped axis changes
    // the distance, which is the square root of 1300, about 36.06.
    const C3dVector target = struck_->m_pos + C3dVector{30.0f, 0.0f, -20.0f};
    for (const int32_t effectId : {80, 93}) {
        CTevEffect* effect = Carrier();
        ASSERT_NE(effect, nullptr);
        effect->m_pos = struck_->m_pos;
        effect->m_targetPos = target;
        if (effectId == 80)
            tevroutines::ProcessEffect80(*effect);
        else
            tevroutines::ProcessEffect93(*effect, 0);
        const std::vector<CEffectPrim*> launched = Prims(*effect);
        ASSERT_FALSE(launched.empty());
        const float distance = std::hypot(30.0f, 20.0f);
        const int32_t life = launched.front()->m_lifeFrames;
        for (CEffectPrim* prim : launched) {
            // The speed is the distance spread over the primitive's own life, and negative because
            // of the way it faces. A life of 20 frames would need about -1.80 a frame.
            EXPECT_NEAR(prim->m_moveSpeed, -distance / static_cast<float>(prim->m_lifeFrames), 1e-3f) << effectId;
            EXPECT_EQ(prim->m_flags & 0x100u, effectId == 80 ? 0x100u : 0u);
        }
        // Each comes within 3 of the target by the end of its life, and goes
        // (the last position seen is at most one step before that).
        int32_t passes = 0;
        // Starts at the full distance, so a primitive that flew away from the target could not
        // lower it and the check after the loop would fail.
        float nearest = distance;
        // The limit of 30 passes keeps the test from hanging if a primitive stays; the emptiness
        // check after the loop then reports it.
        while (!Prims(*effect).empty() && passes < 30) {
            // Measured before the pass, since a primitive that arrives is gone afterwards. The
            // list is fetched anew each time, so no pointer to a removed primitive is kept.
            for (CEffectPrim* prim : Prims(*effect)) nearest = std::min(nearest, prim->GetDistance(target.x, target.z));
            Pass();
            ++passes;
        }
        EXPECT_TRUE(Prims(*effect).empty()) << effectId;
        // The last measured position can lie one step short of the arrival, so one step, the
        // distance divided by the life, is added to the 3.
        EXPECT_LE(nearest, 3.0f + distance / static_cast<float>(life)) << effectId;
        EXPECT_LE(passes, life + 1) << effectId;
    }
    // The later spears are fainter.
    CTevEffect* spears = Carrier();
    ASSERT_NE(spears, nullptr);
    spears->m_targetPos = target;
    // Thirteen calls cover frames 0 to 12 and so catch the launches on 0, 4, 8 and 12, one for
    // each alpha expected below.
    LaunchFrames(*spears, tevroutines::ProcessEffect80, 13);
    std::vector<float> alphas;
    for (CEffectPrim* spear : Prims(*spears)) alphas.push_back(spear->m_alpha);
    EXPECT_EQ(alphas, (std::vector<float>{254.0f, 180.0f, 130.0f, 80.0f}));
    // A target at the bolt's own place: no speed, nothing that is no number.
    CTevEffect* still = Carrier();
    ASSERT_NE(still, nullptr);
    // Position and target coincide, so the distance is zero and so is the speed, and the direction
    // has no defined angle. The pass that follows shows that moving the primitives leaves their
    // positions finite.
    still->m_pos = struck_->m_pos;
    still->m_targetPos = struck_->m_pos;
    tevroutines::ProcessEffect93(*still, 0);
    tevroutines::ProcessEffect80(*still);
    for (CEffectPrim* prim : Prims(*still)) EXPECT_EQ(prim->m_moveSpeed, 0.0f);
    Pass();
    for (CEffectPrim* prim : Prims(*still)) EXPECT_TRUE(Finite(prim->m_pos));
}

TEST_F(ClassicStrikeTest, ThunderTexturesOfBothVariants) {
    // Pictures of their own, so that the slots can be told apart.
    const std::vector<uint8_t> picture = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x336699u));
    // The files share the same pixels and differ in name; the checks below compare the textures
    // that the slots return, not colours.
    for (const char* name : {"thunder_ball_a", "thunder_ball_c", "thunder_ball_d", "thunder_plazma_blast_a",
                             "twirl_soft"})
        dir_.Write(std::string("data/texture/effect/") + name + ".bmp",
                   std::string_view(reinterpret_cast<const char*>(picture.data()), picture.size()));
    struct Case {
        int32_t variant;
        size_t boltSlots, blastSlots;
        bool softFirst;
    };
    // Both variants fill the same number of slots, so the counts alone cannot tell them apart;
    // whether slots 0 and 2 share a texture does.
    for (const Case& c : {Case{0, 6, 5, false}, Case{1, 6, 5, true}}) {
        CTevEffect* bolts = Carrier();
        ASSERT_NE(bolts, nullptr);
        tevroutines::ProcessEffect93(*bolts, c.variant);
        ASSERT_EQ(Prims(*bolts).size(), 2u);
        const CEffectPrim& ball = *Prims(*bolts)[1];
        EXPECT_EQ(static_cast<size_t>(ball.GetTextureCount()), c.boltSlots);
        EXPECT_EQ(ball.m_spriteFrameCount, 6);
        // Soft twirls on slots a, c and e of the second look.
        EXPECT_EQ(ball.GetTextureAt(0) == ball.GetTextureAt(2), c.softFirst) << c.variant;
        EXPECT_EQ(ball.m_primRenderFlags, 3);

        CTevEffect* thunder = Carrier();
        ASSERT_NE(thunder, nullptr);
        // Eleven calls run frames 0 to 10, so the list holds the flash from frame 0 and then the
        // blast from frame 10.
        LaunchFrames(*thunder, [&](CTevEffect& e) { tevroutines::ProcessEffect94(e, c.variant); }, 11);
        ASSERT_EQ(Prims(*thunder).size(), 2u);
        const CEffectPrim& flash = *Prims(*thunder)[0];
        const CEffectPrim& blast = *Prims(*thunder)[1];
        EXPECT_EQ(flash.m_primRenderFlags, 0x203);
        EXPECT_EQ(flash.m_changeFrame, 10);
        EXPECT_EQ(flash.m_nextWidthSpeed, 0.0f);
        EXPECT_EQ(blast.m_lifeFrames, 300);
        EXPECT_EQ(static_cast<size_t>(blast.GetTextureCount()), c.blastSlots);
        EXPECT_EQ(blast.GetTextureAt(0) == blast.GetTextureAt(2), c.softFirst) << c.variant;
    }
    // The blast steps through its five pictures one a frame, and draws.
    CTevEffect* thunder = struck_->LaunchEffect(94, C3dVector{}, 0.0f);
    ASSERT_NE(thunder, nullptr);
    // Leaves room for the eleven passes up to the blast and the six that follow.
    thunder->SetDuration(40);
    for (int i = 0; i < 11; ++i) Pass();
    CEffectPrim* blast = nullptr;
    // The life of 300 picks the blast out of the list, so its place there does not matter.
    for (CEffectPrim* prim : Prims(*thunder))
        if (prim->m_lifeFrames == 300) blast = prim;
    ASSERT_NE(blast, nullptr);
    // Six steps through five pictures are sure to cross the wrap, where picture 4 is followed by
    // (4 + 1) % 5 = 0.
    for (int i = 0; i < 6; ++i) {
        const int32_t picture = blast->m_frameIndex;
        Pass();
        EXPECT_EQ(blast->m_frameIndex, (picture + 1) % 5);
    }
    DrawPass();
    EXPECT_GT(Queued(3, nullptr), 0u);
}

TEST_F(ClassicStrikeTest, MotesRiseEveryTenFramesUntilTwoHundredAndFifty) {
    CTevEffect* effect = struck_->LaunchEffect(72, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    size_t launched = 0;
    std::vector<int32_t> durations;
    int32_t passes = 0;
    // Held as an untyped address because it is compared and not read through; the mote it names
    // may already be gone.
    const void* last = nullptr;
    while (InWorld(effect) && passes < 600) {
        Pass();
        ++passes;
        // InWorld has to come first: once the effect has ended, its m_lastPrim must not be read.
        if (InWorld(effect) && effect->m_lastPrim != last) {
            last = effect->m_lastPrim;
            ++launched;
            durations.push_back(effect->GetDuration());
        }
    }
    EXPECT_EQ(passes, 251);  // frames 0 to 250
    // The duration shrinks as the motes are launched. The first leaves 500 and the twenty-fifth,
    // on frame 240, leaves 260, which is 10 less for each of the 24 launches between.
    EXPECT_EQ(durations.front(), 500);
    EXPECT_EQ(durations.back(), 260);
    EXPECT_EQ(launched, 25u);  // the 26th, on frame 250, goes with the effect

    // The circle closes from age 95, its turn slowing.
    CTevEffect* carrier = Carrier();
    ASSERT_NE(carrier, nullptr);
    tevroutines::ProcessEffect72(*carrier);
    CEffectPrim& mote = *Prims(*carrier)[0];
    EXPECT_FLOAT_EQ(mote.m_anchorOffset.y, -30.0f);
    EXPECT_EQ(mote.m_radiusKeyed, 1);
    // Carries the mote a little past age 95, so that the changed radius speed is already in force.
    for (int i = 0; i < 97; ++i) Pass();
    EXPECT_FLOAT_EQ(mote.m_radiusSpeed, -0.15f);
    EXPECT_LT(mote.m_angleSpeed, 8.0f);
}

TEST_F(ClassicStrikeTest, StormGustShardsComeOnTheirFramesUnlessEffectsAreReduced) {
    // Written before the loop, so that both runs find the animation when effect 89 is launched.
    WriteStr("StormGust.str", 200);
    for (const bool reduced : {false, true}) {
        RecordingSound sound;
        ASSERT_TRUE(sound.ok());
        data_->m_minimalEffects = reduced ? 1 : 0;
        CTevEffect* effect = struck_->LaunchEffect(89, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        effect->SetDuration(300);
        std::vector<int32_t> frames, lives;
        // Runs frames 0 to 149, which takes in the launch on 145; the shards come 29 frames apart.
        for (int32_t i = 0; i < 150 && InWorld(effect); ++i) {
            // Frame and count are both read before the pass, because the pass advances the one and
            // may change the other.
            const int32_t frame = effect->m_frame;
            const size_t before = Prims(*effect).size();
            Pass();
            if (Prims(*effect).size() > before) {
                frames.push_back(frame);
                EXPECT_EQ(Prims(*effect).size() - before, 2u) << frame;
                lives.push_back(Prims(*effect).back()->m_lifeFrames);
            }
        }
        EXPECT_EQ(frames, reduced ? std::vector<int32_t>{} : (std::vector<int32_t>{58, 87, 116, 145}));
        if (!reduced) {
            // Each life ends on the same frame of the effect: 58 + 157, 87 + 128, 116 + 99 and 145
            // + 70 all make 215. Later shards live shorter so that they all go together.
            EXPECT_EQ(lives, (std::vector<int32_t>{157, 128, 99, 70}));
        }
        // Holds in both runs: the reduced setting drops the shards but not the sound.
        EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "effect\\wizard_stormgust.wav"), 1);
        for (CEffectPrim* shard : Prims(*effect)) {
            EXPECT_EQ(shard->m_stopFrame, 3);
            EXPECT_EQ(shard->m_flags & 1u, 1u);
            EXPECT_TRUE(Finite(shard->m_pos));
        }
    }
    // The last run leaves the setting at 1, so it is put back to the full effects.
    data_->m_minimalEffects = 0;
}

TEST_F(ClassicStrikeTest, TheCutAndTheIceBallKeepTheirShapes) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    // Set before the launch, and larger than 180, so that the expected angle has to wrap round
    // instead of staying at -20.
    struck_->m_dirAngle = 200.0f;
    CTevEffect* cut = struck_->LaunchEffect(122, C3dVector{}, 0.0f);
    ASSERT_NE(cut, nullptr);
    Pass();
    ASSERT_EQ(Prims(*cut).size(), 1u);
    const CEffectPrim& pillar = *Prims(*cut)[0];
    EXPECT_FLOAT_EQ(pillar.m_angle, 340.0f);  // 180 - 200 + 360
    EXPECT_FLOAT_EQ(pillar.m_extentY, 7.0f);
    EXPECT_FLOAT_EQ(pillar.m_extentX, 4.0f);
    EXPECT_GE(pillar.m_anchorOffset.x, 0.0f);
    EXPECT_LE(pillar.m_anchorOffset.x, 2.0f);
    // Equal to its own floor means a whole number, so the sideways offset can be 0, 1 or 2 and
    // nothing between.
    EXPECT_EQ(pillar.m_anchorOffset.x, std::floor(pillar.m_anchorOffset.x));
    EXPECT_GE(pillar.m_anchorOffset.y, -10.5f);
    EXPECT_LE(pillar.m_anchorOffset.y, -0.5f);

    // The ice ball's sound plays at the listener; its rings fade in.
    CTevEffect* ice = struck_->LaunchEffect(942, C3dVector{}, 0.0f);
    ASSERT_NE(ice, nullptr);
    // Drops the place of the cut's sound, so that the single entry after the next pass belongs to
    // the ice ball.
    sound.placed.clear();
    Pass();
    ASSERT_EQ(sound.placed.size(), 1u);
    EXPECT_EQ(sound.placed[0].x, 0.0f);
    EXPECT_EQ(sound.placed[0].z, 0.0f);
    const std::vector<CEffectPrim*> shapes = Prims(*ice);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->m_lifeFrames, 30);
    EXPECT_EQ(shapes[2]->m_lifeFrames, 20);
    EXPECT_FLOAT_EQ(shapes[2]->m_radiusAccel, -1.75f / 20.0f / 2.0f);
    // At 254 / 15, about 16.9 a frame, a shape that starts invisible reaches 254 after fifteen
    // frames.
    for (CEffectPrim* shape : shapes) EXPECT_NEAR(shape->m_alphaSpeed, 254.0f / 15.0f, 1e-3f);
}

}  // namespace
