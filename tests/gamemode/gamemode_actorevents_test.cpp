// Effect, sound and count events on actors through the real dispatcher:
// effects by kind and id, values with floating numbers, recoveries, ranks,
// timed sounds, count effects and devotion links.
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "effect/emittereffect.h"
#include "effect/teveffect.h"
#include "fight_fixture.h"

namespace fighttest {
namespace {

constexpr uint32_t kTarget = 440005;

class ActorEventTest : public FightBench {
protected:
    void SetUp() override {
        FightBench::SetUp();
        if (HasFatalFailure()) return;
        target_ = AddProbe(kTarget, 4);
    }
    ProbeActor* target_ = nullptr;
};

TEST_F(ActorEventTest, EffectsByKindAndById) {
    Feed(ActorIdValue(0x019B, kTarget, 3));
    Feed(ActorIdValue(0x019B, kTarget, 4));  // kind 4 has no effect
    Feed(ActorIdValue(0x019B, kPlayerAid, 0));  // never the player's own object
    EXPECT_EQ(Classic(target_, 154), 1u);
    EXPECT_EQ(target_->GetAttachedEffects().size(), 1u);
    EXPECT_EQ(Classic(player_, 371), 0u);

    // While effects are kept small, 92 is shown as 1163, the manager's when
    // it has the class, else as the classic 92.
    data_->m_minimalEffects = 1;
    WithoutClasses({1163});
    Feed(ActorIdValue(0x01F3, kTarget, 92));
    EXPECT_EQ(Classic(target_, 92), 1u);
    RegisterProbes({1163});
    Feed(ActorIdValue(0x01F3, kTarget, 92));
    EXPECT_EQ(Probes(kTarget, 1163).size(), 1u);
    EXPECT_EQ(Classic(target_, 92), 1u);
    // 0x01F3 finds the player's own object too.
    Feed(ActorIdValue(0x01F3, kPlayerAid, 300));
    EXPECT_EQ(Classic(player_, 300), 1u);
}

TEST_F(ActorEventTest, Effect1021BringsItsSmokeColumn) {
    Feed(ActorIdValue(0x01F3, kTarget, 1021));
    auto* smoke = dynamic_cast<CEmitterEffect*>(InstanceCEffectMgr()->FindEffect(0, CEmitterEffect::kEffectId));
    ASSERT_NE(smoke, nullptr);
    EXPECT_FLOAT_EQ(smoke->m_pos.x, target_->m_pos.x);
    EXPECT_FLOAT_EQ(smoke->m_velocityMax.y, -1.0f);
    EXPECT_FLOAT_EQ(smoke->m_accel.y, -7.5f);
    EXPECT_EQ(smoke->m_color, (std::array<int32_t, 4>{255, 255, 100, 100}));
    EXPECT_FLOAT_EQ(smoke->m_sizeMin, 30.0f);
    EXPECT_FLOAT_EQ(smoke->m_speed, 3.0f);
    EXPECT_EQ(smoke->m_particleCount, 30);
    EXPECT_EQ(smoke->m_textureName, "smoke2.bmp");
    EXPECT_EQ(smoke->m_lifeFrames, 1250);
    smoke->m_frameCount = 1250;
    EXPECT_TRUE(smoke->IsAlive());
    smoke->m_frameCount = 1251;
    EXPECT_FALSE(smoke->IsAlive());
    EXPECT_EQ(Classic(target_, 1021), 1u);
}

TEST_F(ActorEventTest, ValuesShowTheirNumberAndChangeThePlayersHpAndSp) {
    data_->m_hp = 300;
    data_->m_sp = 40;
    data_->m_maxHp = 500;
    data_->m_maxSp = 90;
    const size_t objects = player_->GetAttachedObjects().size();
    ByteWriter zero;
    zero.U16(0x0284).U32(kPlayerAid).I32(331).I32(0);
    Feed(zero.Take());
    EXPECT_EQ(data_->m_hp, 300);
    EXPECT_GT(player_->GetAttachedObjects().size(), objects);  // the green 0
    EXPECT_EQ(Classic(player_, 331), 1u);
    ByteWriter sp;
    sp.U16(0x0B69).U32(kPlayerAid).I32(332).I64(-15);
    Feed(sp.Take());
    EXPECT_EQ(data_->m_sp, 25);
    // Another actor's value shows its number only.
    ByteWriter other;
    other.U16(0x0284).U32(kTarget).I32(659).I32(1234);
    Feed(other.Take());
    const ProbeActor::Message* number = target_->Last(ACTOR_MSG_SHOW_NUMBER);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->a1, 1234);
    EXPECT_EQ(number->a2, 0xFFFF0000ll);
    EXPECT_EQ(data_->m_hp, 300);
    // Recoveries go to the player whatever the packet's version.
    ByteWriter hp;
    hp.U16(0x013D).I16(5).I16(25);
    Feed(hp.Take());
    EXPECT_EQ(data_->m_hp, 325);
    ByteWriter unknown;
    unknown.U16(0x013D).I16(6).I16(25);
    Feed(unknown.Take());
    EXPECT_EQ(data_->m_hp, 325);
}

TEST_F(ActorEventTest, RemovingAnEffectTakesEveryCopy) {
    for (int i = 0; i < 3; ++i) target_->LaunchEffect(212, {}, 0.0f);
    RegisterProbes({212});
    InstanceCEffectMgr()->CreateEffect(kTarget, 212, 0, 0, 0);
    InstanceCEffectMgr()->CreateEffect(kTarget, 212, 0, 0, 0);
    Feed(ActorIdValue(0x0B0D, kTarget, 212));
    EXPECT_EQ(Classic(target_, 212), 0u);
    EXPECT_EQ(InstanceCEffectMgr()->FindEffect(kTarget, 212), nullptr);
    // The manager's effects go also when the actor has left.
    InstanceCEffectMgr()->CreateEffect(kGhost, 212, 0, 0, 0);
    Feed(ActorIdValue(0x0B0D, kGhost, 212));
    EXPECT_EQ(InstanceCEffectMgr()->FindEffect(kGhost, 212), nullptr);
}

TEST_F(ActorEventTest, RanksShowInFightsOnly) {
    const auto rank = [&](uint32_t actor, int32_t value, int32_t place) {
        ByteWriter w;
        w.U16(0x019A).U32(actor).I32(place).I32(value);
        Feed(w.Take());
    };
    rank(kPlayerAid, 5, 3);
    EXPECT_EQ(Classic(player_, 159), 0u);  // not a fight map
    World().m_mapModeFlags[0] = 1;
    World().m_player->m_rank = 12;
    rank(kPlayerAid, 5, 3);
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0].substr(windows_.chatLines[0].size() - 5), " in 3");
    ASSERT_EQ(Classic(player_, 159), 1u);
    EXPECT_EQ(FirstClassic(player_, 159)->m_level, 3);
    EXPECT_EQ(World().m_player->m_rank, 3);
    EXPECT_EQ(World().m_player->m_rankCount, 5);
    rank(kPlayerAid, 5, 11);
    ASSERT_EQ(windows_.chatLines.size(), 2u);
    EXPECT_EQ(windows_.chatLines[1].substr(windows_.chatLines[1].size() - 7), " out 11");
    EXPECT_EQ(Classic(player_, 159), 0u);
    // Rank 1 starts its clock; another rank stops it.
    rank(kPlayerAid, 5, 1);
    EXPECT_EQ(mode_.m_rank1StartTime, clock_.Now());
    rank(kPlayerAid, 5, 2);
    EXPECT_EQ(mode_.m_rank1StartTime, 0u);
    // Hidden actors show no rank.
    target_->m_optionWord = 1 << 6;
    rank(kTarget, 1, 4);
    EXPECT_EQ(target_->Count(114), 0u);
    target_->m_optionWord = 0;
    rank(kTarget, 1, 4);
    EXPECT_EQ(target_->Count(114), 1u);
    EXPECT_EQ(Classic(target_, 159), 1u);
}

TEST_F(ActorEventTest, TimedSoundsAreKeptAndStoppedByName) {
    const auto sound = [&](const std::string& name, uint8_t action, int32_t interval) {
        ByteWriter w;
        w.U16(0x01D3).FixedString(name, 24).U8(action).I32(interval).U32(kTarget);
        Feed(w.Take());
    };
    sound("bell.wav", 1, 2000);
    ASSERT_EQ(mode_.m_ambientSounds.size(), 1u);
    EXPECT_EQ(mode_.m_ambientSounds[0].nextTime, clock_.Now() + 2000);
    ASSERT_FALSE(sound_.played.empty());
    EXPECT_EQ(sound_.played.back(), "bell.wav");
    sound("gong.wav", 2, 0);
    EXPECT_EQ(mode_.m_ambientSounds.size(), 1u);
    sound("bell.wav", 2, 0);
    EXPECT_TRUE(mode_.m_ambientSounds.empty());
    // A name that leaves the data folders is not played.
    sound_.played.clear();
    sound("..\\..\\secret.wav", 0, 0);
    sound("drum.wav", 0, 0);
    EXPECT_EQ(sound_.played, (std::vector<std::string>{"drum.wav"}));
    // Past the most kept at once a repeated sound still plays once.
    for (int i = 0; i < 64; ++i) sound("rain" + std::to_string(i) + ".wav", 1, 5000);
    ASSERT_EQ(mode_.m_ambientSounds.size(), 64u);
    sound_.played.clear();
    sound("surf.wav", 1, 5000);
    EXPECT_EQ(mode_.m_ambientSounds.size(), 64u);
    EXPECT_EQ(sound_.played, (std::vector<std::string>{"surf.wav"}));
    mode_.m_ambientSounds.clear();
}

TEST_F(ActorEventTest, CountEffectsReplaceAddAndUpdate) {
    const auto count = [&](uint16_t id, int16_t value, int16_t mode) {
        ByteWriter w;
        w.U16(id).U32(kTarget).I16(value);
        if (id == 0x0440) w.I16(mode);
        Feed(w.Take());
    };
    count(0x0440, 3, 0);
    ASSERT_EQ(Classic(target_, 228), 1u);
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, 3.0f);
    count(0x0440, 5, 1);  // already there: nothing changes
    EXPECT_EQ(Classic(target_, 228), 1u);
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, 3.0f);
    count(0x01D0, 5, 0);  // the update always replaces it
    EXPECT_EQ(Classic(target_, 228), 1u);
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, 5.0f);
    count(0x01E1, 6, 0);  // shown only while none is attached
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, 5.0f);
    // A count below 1 still replaces the effect: it is told the count and
    // draws nothing, and stays attached.
    count(0x01D0, -1, 0);
    ASSERT_EQ(Classic(target_, 228), 1u);
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, -1.0f);
    count(0x0440, -2, 0);
    ASSERT_EQ(Classic(target_, 228), 1u);
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, -2.0f);
    count(0x0440, 4, 1);  // one is attached: nothing changes
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, -2.0f);
    count(0x01D0, 5, 0);
    // A hidden actor loses its count effect.
    target_->m_optionWord = 1 << 1;
    count(0x0440, 2, 0);
    EXPECT_EQ(Classic(target_, 228), 0u);
    // With the effects switched off nothing is shown.
    target_->m_optionWord = 0;
    mode_.m_effectsOn = 0;
    count(0x0440, 2, 0);
    EXPECT_EQ(Classic(target_, 228), 0u);
    mode_.m_effectsOn = 1;
    count(0x01E1, -1, 0);
    ASSERT_EQ(Classic(target_, 228), 1u);
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(target_, 228)).x, -1.0f);
}

TEST_F(ActorEventTest, DevotionLinksOnePerLinkedId) {
    ByteWriter w;
    w.U16(0x01CF).U32(kTarget).U32(7).U32(0).U32(0).U32(9).U32(0).I16(0);
    const Bytes links = w.Take();
    Feed(links);
    ASSERT_EQ(Classic(target_, 232), 2u);
    std::vector<float> linked;
    for (const CTevEffect* effect : target_->GetAttachedEffects()) {
        EXPECT_FLOAT_EQ(AimOf(effect).x, static_cast<float>(kTarget));
        linked.push_back(AimOf(effect).y);
    }
    EXPECT_EQ(linked, (std::vector<float>{7.0f, 9.0f}));
    Feed(links);  // the old links go first
    EXPECT_EQ(Classic(target_, 232), 2u);
}

}  // namespace
}  // namespace fighttest
