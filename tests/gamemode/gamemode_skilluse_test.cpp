// The skill-use report on the handler bench: the user's state, call-out and
// facing, and the per-skill rows (amounts and levels, conditions, removals,
// aimed and created effects, grids and quarters), with the scripts' effects
// for a skill without a row.
#include <cmath>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "3dlib/trig.h"
#include "base/random.h"
#include "platform/path.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "fight_fixture.h"
#include "support/data_script.h"

namespace fighttest {
namespace {

constexpr uint32_t kUser = 440004;
constexpr uint32_t kAim = 440005;
constexpr int32_t kPcJob = 4;

class SkillUseTest : public FightBench {
protected:
    void SetUp() override {
        FightBench::SetUp();
        if (HasFatalFailure()) return;
        user_ = AddProbe(kUser, kPcJob, kPlayerX, kPlayerY);
        aim_ = AddProbe(kAim, kMonsterJob, kPlayerX + 3, kPlayerY);
    }
    void Use(uint16_t skill, int32_t level, uint32_t target = kAim, uint32_t source = kUser, uint8_t result = 1) {
        Feed(SkillUsePacket(skill, level, target, source, result));
    }
    ProbeActor* user_ = nullptr;
    ProbeActor* aim_ = nullptr;
};

TEST_F(SkillUseTest, HealAmountsPickTheirEffectAndShowTheirNumber) {
    struct Case {
        int32_t amount, effect;
    };
    for (const Case& c : {Case{4500, 325}, Case{2000, 313}, Case{200, 312}, Case{150, 7}}) {
        Use(28, c.amount);
        EXPECT_EQ(Classic(aim_, c.effect), 1u) << c.amount;
        const ProbeActor::Message* number = aim_->Last(ACTOR_MSG_SHOW_NUMBER);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->a1, c.amount);
        EXPECT_EQ(number->a2, 0xFF00FF00ll);
        EXPECT_EQ(number->a3, 114);
    }
    // Skill 9's amount is not cut to 10; it is blue.
    Use(9, 25);
    EXPECT_EQ(aim_->Last(ACTOR_MSG_SHOW_NUMBER)->a1, 25);
    EXPECT_EQ(aim_->Last(ACTOR_MSG_SHOW_NUMBER)->a2, 0xFF0000FFll);
    // A failed use shows the call-out and the state but no effects.
    const size_t numbers = aim_->Count(ACTOR_MSG_SHOW_NUMBER);
    Use(28, 4500, kAim, kUser, 0);
    EXPECT_EQ(aim_->Count(ACTOR_MSG_SHOW_NUMBER), numbers);
}

TEST_F(SkillUseTest, TheLevelIsClampedWhereARowTakesIt) {
    // Two copies of the wind and of the level's effect: one of each stays.
    for (int i = 0; i < 2; ++i) {
        user_->LaunchEffect(461, {}, 0.0f);
        user_->LaunchEffect(476, {}, 0.0f);
    }
    Use(425, 25);
    EXPECT_EQ(Classic(user_, 461), 1u);
    EXPECT_EQ(Classic(user_, 476), 1u);  // 466 + 10, not 466 + 25
    Use(425, -3);
    EXPECT_EQ(Classic(user_, 467), 1u);  // raised to level 1
    // A monster using skill 9 plays its table motion and takes no casting state.
    data_->SetJobName(kMonsterJob, "GRELL");
    dir_.Write("data/MonsterSkillInfo.xml",
               "<Monster_Action_Table><grell><_9><action>3</action><loopType>0</loopType></_9></grell>"
               "</Monster_Action_Table>");
    platform::ClearPathCache();
    data_->LoadTalkTables();
    aim_->m_state = 0;
    Use(9, 5, kUser, kAim);
    EXPECT_EQ(aim_->m_baseAction, 16);  // (3 - 1) * 8
    EXPECT_EQ(aim_->m_state, 0);
}

TEST_F(SkillUseTest, Skill411DependsOnWhatTheUserCarries) {
    Use(411, 1);
    EXPECT_EQ(Classic(user_, 442), 1u);  // neither: 442
    Use(411, 1);
    EXPECT_EQ(Classic(user_, 442), 1u);  // 442 without 443: nothing
    EXPECT_EQ(Classic(user_, 444), 0u);
    user_->LaunchEffect(443, {}, 0.0f);
    Use(411, 1);
    EXPECT_EQ(Classic(user_, 444), 1u);  // 443: 444
}

TEST_F(SkillUseTest, LettingTheHomunculusGoClosesItsWindowsOnlyForThePlayer) {
    mode_.m_homunculusFlag = 1;
    data_->m_homun.hp = 77;
    windows_.MakeWindow(113);
    windows_.MakeWindow(114);
    Use(244, 1, kAim, kUser);
    EXPECT_NE(windows_.GetWindow(113), nullptr);
    EXPECT_EQ(data_->m_homun.hp, 77);
    Use(244, 1, kAim, kPlayerAid, 0);  // also when the use failed
    EXPECT_EQ(windows_.GetWindow(113), nullptr);
    EXPECT_EQ(windows_.GetWindow(114), nullptr);
    EXPECT_EQ(data_->m_homun.hp, 0);
    EXPECT_EQ(mode_.m_homunculusFlag, 0);
}

TEST_F(SkillUseTest, Skill12TurnsTowardThePackedCell) {
    for (const auto& cell : {std::pair{kPlayerX + 5, kPlayerY}, std::pair{kPlayerX, kPlayerY + 5}}) {
        CRenderObject expected;
        expected.m_pos = user_->m_pos;
        float x = 0.0f, z = 0.0f;
        mode_.CellToWorld(cell.first, cell.second, x, z);
        expected.TurnTo(x, z);
        const auto packed = static_cast<uint32_t>(cell.first) << 16 | static_cast<uint32_t>(cell.second);
        Use(12, 1, packed);
        EXPECT_FLOAT_EQ(user_->m_dirAngle, expected.m_dirAngle) << cell.first << "," << cell.second;
    }
}

TEST_F(SkillUseTest, FrostShardsFollowTheSeededAngles) {
    ClientSrand(777);
    Use(720, 1);
    ClientSrand(777);
    size_t i = 0;
    for (const CTevEffect* effect : user_->GetAttachedEffects()) {
        if (effect->GetEffectId() != 801) continue;
        const float angle = DegreesToRadians(static_cast<float>(static_cast<int32_t>(i) * 36 + ClientRand() % 36));
        const C3dVector aim = AimOf(effect);
        EXPECT_NEAR(aim.x, user_->m_pos.x + std::cos(angle) * 80.0f, 1e-3) << i;
        EXPECT_NEAR(aim.z, user_->m_pos.z + std::sin(angle) * 80.0f, 1e-3) << i;
        ++i;
    }
    EXPECT_EQ(i, 10u);
    ASSERT_FALSE(sound_.played.empty());
    EXPECT_EQ(sound_.played.back(), "jack_frost.wav");
    // Without a target nothing is thrown.
    Use(720, 1, kGhost);
    EXPECT_EQ(Classic(user_, 801), 10u);
}

TEST_F(SkillUseTest, ElementalStrikesBurstInTheFourQuarters) {
    RegisterProbes({1270, 1266, 1278, 1437, 1433, 1279});
    sound_.played.clear();
    Use(2218, 1);
    EXPECT_EQ(Probes(kAim, 1270).size(), 1u);
    EXPECT_EQ(Probes(kAim, 1266).size(), 1u);
    const std::vector<ProbeEffect*> bursts = Probes(0, 1278);
    ASSERT_EQ(bursts.size(), 4u);
    const int signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (size_t k = 0; k < 4; ++k) {
        const float dx = bursts[k]->m_pos.x - aim_->m_pos.x;
        const float dz = bursts[k]->m_pos.z - (aim_->m_pos.z - 5.0f);
        EXPECT_GE(dx * static_cast<float>(signs[k][0]), 10.0f) << k;
        EXPECT_LE(dx * static_cast<float>(signs[k][0]), 34.0f) << k;
        EXPECT_GE(dz * static_cast<float>(signs[k][1]), 10.0f) << k;
        EXPECT_LE(dz * static_cast<float>(signs[k][1]), 34.0f) << k;
    }
    EXPECT_EQ(sound_.played.size(), 3u);
    // The alternate ids on maps that keep effects small.
    data_->m_minimalEffects = 1;
    Use(2219, 1);
    EXPECT_EQ(Probes(kAim, 1437).size(), 1u);
    EXPECT_EQ(Probes(kAim, 1433).size(), 1u);
    EXPECT_EQ(Probes(0, 1279).size(), 4u);
}

TEST_F(SkillUseTest, BlastsInAGridAroundTheUser) {
    Use(5007, 1);  // the manager has no class for 1059: nothing
    RegisterProbes({1059});
    Use(5007, 1);
    const std::vector<ProbeEffect*> blasts = Probes(0, 1059);
    ASSERT_EQ(blasts.size(), 9u);
    const float d = 5.0f * 3.0f;  // cell size * (level + 2)
    size_t k = 0;
    for (float dz : {d, 0.0f, -d})
        for (float dx : {-d, 0.0f, d}) {
            EXPECT_FLOAT_EQ(blasts[k]->m_pos.x, user_->m_pos.x + dx) << k;
            EXPECT_FLOAT_EQ(blasts[k]->m_pos.z, user_->m_pos.z + dz) << k;
            ++k;
        }
}

TEST_F(SkillUseTest, RowsActOnlyOnTheActorsTheyHave) {
    // Both needed: nothing without the target.
    Use(374, 1, kGhost);
    EXPECT_EQ(Classic(user_, 384), 0u);
    Use(374, 1);
    CTevEffect* beam = FirstClassic(user_, 384);
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(AimOf(beam).y, static_cast<float>(kAim));  // aimed by the target's id
    EXPECT_EQ(Classic(aim_, 385), 1u);
    // A removal and launch leave one copy; a sound waits for the row's actor.
    Use(60, 1);
    Use(60, 1);
    EXPECT_EQ(Classic(user_, 130), 1u);
    sound_.played.clear();
    Use(463, 1, kGhost);
    EXPECT_TRUE(sound_.played.empty());
    Use(306, 1, kAim, kGhost);  // "in any case"
    EXPECT_EQ(sound_.played.size(), 1u);
    // Created effects: owned by the actor, at its place when the row says so.
    RegisterProbes({1113});
    Use(747, 1);
    ASSERT_EQ(Probes(kAim, 1113).size(), 1u);
    EXPECT_FLOAT_EQ(Probes(kAim, 1113)[0]->m_pos.x, aim_->m_pos.x);
    EXPECT_EQ(Probes(kUser, 1113).size(), 1u);
}

TEST_F(SkillUseTest, PlainRowsShowTheirOneEffect) {
    struct Case {
        uint16_t skill;
        bool onSource;
        int32_t effect;
    };
    // The user's use effect, the skill's own hit effect, or the support light.
    const Case cases[] = {
        {50, true, 16},   {53, true, 16},   {81, true, 62},   {108, true, 101}, {112, true, 103}, {114, true, 104},
        {173, true, 183}, {66, false, 84},  {67, false, 88},  {68, false, 152}, {74, false, 76},  {75, false, 75},
        {76, false, 87},  {78, false, 85},  {88, false, 28},  {2005, false, 122}, {8, false, 543}, {30, false, 543},
        {31, false, 543}, {32, false, 543}, {33, false, 543}, {34, false, 543}, {35, false, 543}, {72, false, 543},
        {111, false, 543}, {113, false, 543}, {2565, false, 543}, {8239, false, 543},
    };
    for (const Case& c : cases) {
        ProbeActor* on = c.onSource ? user_ : aim_;
        const size_t before = Classic(on, c.effect);
        Use(c.skill, 1);
        EXPECT_EQ(Classic(on, c.effect), before + 1) << c.skill;
        // The row plays no script's effects, and without its actor nothing.
        Use(c.skill, 1, c.onSource ? kAim : kGhost, c.onSource ? kGhost : kUser);
        EXPECT_EQ(Classic(on, c.effect), before + 1) << c.skill;
    }
    // A support skill used on oneself lights its user.
    Use(30, 1, kUser, kUser);
    EXPECT_EQ(Classic(user_, 543), 1u);
}

TEST_F(SkillUseTest, Skill2017BlastsTheTargetEvenWithoutASource) {
    sound_.played.clear();
    Use(2017, 1, kAim, kGhost);
    EXPECT_EQ(Classic(aim_, 263), 1u);
    EXPECT_EQ(Classic(aim_, 330), 1u);
    EXPECT_TRUE(sound_.played.empty());  // the sound waits for the source
    Use(2017, 1);
    EXPECT_EQ(Classic(user_, 17), 1u);
    EXPECT_EQ(Classic(aim_, 263), 2u);
    EXPECT_EQ(sound_.played.size(), 1u);
}

TEST_F(SkillUseTest, TheRechargeGaugeRunsForTheLevelAsGiven) {
    struct Case {
        int32_t level;
        bool wide;
        int64_t ms;
    };
    for (const Case& c : {Case{3, false, 1200}, Case{0, false, 0}, Case{6000000, true, 2400000000ll}}) {
        user_->m_state = 0;
        Feed(SkillUsePacket(61, c.level, kAim, kUser, 1, c.wide));
        const ProbeActor::Message* gauge = user_->Last(ACTOR_MSG_SHOW_CAST_GAUGE);
        ASSERT_NE(gauge, nullptr) << c.level;
        EXPECT_EQ(gauge->a1, c.ms) << c.level;
        EXPECT_EQ(user_->m_state, 13) << c.level;
    }
}

TEST_F(SkillUseTest, ASkillWithoutARowPlaysWhatTheScriptsSay) {
    ASSERT_EQ(testsupport::InstallDataScript(*data_,
                                             "function HaveSkillEffectInfo(s) return s == 7001 end\n"
                                             "function GetEffectWaveFileName(s) return 'effect\\\\boom.wav' end\n"
                                             "function GetEffectNum(s) return 1 end\n"
                                             "function GetEffectID(s, i) return 444 end\n"
                                             "function IsOnTarget(s) return true end\n"),
              "");
    Use(7001, 3);
    CTevEffect* effect = FirstClassic(user_, 444);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(AimOf(effect).x, aim_->m_pos.x);
    ASSERT_FALSE(sound_.played.empty());
    EXPECT_EQ(sound_.played.back(), "effect\\boom.wav");
    // A skill the scripts do not know shows nothing more.
    const size_t effects = user_->GetAttachedEffects().size();
    Use(7002, 3);
    EXPECT_EQ(user_->GetAttachedEffects().size(), effects);
}

}  // namespace
}  // namespace fighttest
