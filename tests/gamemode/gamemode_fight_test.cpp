// A fight on the handler bench: a monster casts at the player, uses its
// skill and hits; the action reports of every version with their motion
// times, ignored damage, the monster's talk and the pet's reaction.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "base/bytewriter.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "fight_fixture.h"
#include "platform/path.h"

namespace fighttest {
namespace {

constexpr int32_t kCastSkill = 2017;

class FightTest : public FightBench {
protected:
    size_t GameMessages(int32_t message) const {
        return static_cast<size_t>(std::count_if(mode_.messages.begin(), mode_.messages.end(),
                                                 [&](const auto& m) { return m.first == message; }));
    }
};

TEST_F(FightTest, AMonsterCastsUsesItsSkillAndHitsThePlayer) {
    // The cast: the monster's casting pose, bar and circle for the cast time,
    // the lock-on marker on the player; no chat line for a monster.
    Feed(CastPacket(0x013E, kMonster, kPlayerAid, 0, 0, kCastSkill, 2000));
    EXPECT_EQ(monster_->m_state, 8);
    EXPECT_NE(monster_->m_castGauge, nullptr);
    ASSERT_NE(monster_->m_primaryEffect, nullptr);
    EXPECT_EQ(monster_->m_primaryEffect->GetEffectId(), 16);
    EXPECT_EQ(monster_->m_primaryEffect->GetDuration(), 2000 / 16);
    ASSERT_NE(player_->m_secondaryEffect, nullptr);
    EXPECT_EQ(player_->m_secondaryEffect->GetEffectId(), 60);
    EXPECT_TRUE(windows_.chatLines.empty());

    // The use: the skill's row puts its effects on the monster and the player.
    mode_.messages.clear();
    Feed(SkillUsePacket(kCastSkill, 5, kPlayerAid, kMonster));
    EXPECT_EQ(GameMessages(86), 1u);  // the monster's call-out
    EXPECT_EQ(Classic(monster_, 17), 1u);
    EXPECT_EQ(Classic(player_, 263), 1u);
    EXPECT_EQ(Classic(player_, 330), 1u);
    EXPECT_EQ(GameMessages(CGameMode::MSG_SHAKE_VIEW), 1u);

    // The hit: the blow waits on the player, then shows its number and pose.
    Feed(SkillHitPacket(0x01DE, kCastSkill, kMonster, kPlayerAid, 57, 5));
    ASSERT_EQ(player_->GetPendingHitCount(), 1u);
    EXPECT_EQ(player_->GetPendingHits().At(0).record.damage, 57);
    const size_t digitsBefore = player_->GetAttachedObjects().size();
    clock_.Advance(3000);
    player_->DispatchPendingHits();
    EXPECT_EQ(player_->GetPendingHitCount(), 0u);
    EXPECT_EQ(player_->m_state, 4);  // the hit pose
    EXPECT_EQ(player_->GetAttachedObjects().size(), digitsBefore + 2);  // "5" and "7"

    // The player's HP shown follows the recovery reported for it.
    const int32_t hp = data_->m_hp = 100;
    data_->m_maxHp = 500;
    ByteWriter w;
    w.U16(0x0A27).I16(5).I32(40);
    Feed(w.Take());
    EXPECT_EQ(data_->m_hp, hp + 40);
}

TEST_F(FightTest, ThePlayersOwnCastGoesToTheChatAsKind15) {
    Feed(CastPacket(0x07FB, kPlayerAid, kMonster, 0, 0, kCastSkill, 1500));
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0].rfind("at Grell: cast ", 0), 0u) << windows_.chatLines[0];
    EXPECT_EQ(windows_.chatKinds[0], 15);
    // The quiet flag keeps the line out.
    Feed(CastPacket(0x07FB, kPlayerAid, kMonster, 0, 0, kCastSkill, 1500, 1));
    EXPECT_EQ(windows_.chatLines.size(), 1u);
}

TEST_F(FightTest, IgnoredDamageChangesNothingInAnyVersion) {
    ProbeActor* source = AddProbe(440004, kMonsterJob);
    for (uint16_t id : {0x008A, 0x02E1, 0x08C8}) {
        Feed(ActionPacket(id, 440004, kPlayerAid, -30000, 1, 0));
        EXPECT_EQ(source->Count(ACTOR_MSG_ATTACK), 0u) << std::hex << id;
    }
    EXPECT_EQ(source->m_state, 0);
    EXPECT_EQ(player_->GetPendingHitCount(), 0u);
    // Any other damage is an attack.
    Feed(ActionPacket(0x02E1, 440004, kPlayerAid, -29999, 1, 0));
    EXPECT_EQ(source->Count(ACTOR_MSG_ATTACK), 1u);
}

TEST_F(FightTest, SkillHitsShowTheCallOutOrTheMonstersMotion) {
    data_->SetJobName(kMonsterJob, "GRELL");
    dir_.Write("data/MonsterSkillInfo.xml",
               "<Monster_Action_Table><grell><_5><action>4</action><loopType>1</loopType></_5></grell>"
               "</Monster_Action_Table>");
    platform::ClearPathCache();
    data_->LoadTalkTables();
    ProbeActor* grell = AddProbe(440004, kMonsterJob);
    mode_.messages.clear();
    Feed(SkillHitPacket(0x0114, 5, 440004, kPlayerAid, 30, 1));
    EXPECT_EQ(grell->m_baseAction, 24);  // (4 - 1) * 8
    EXPECT_EQ(grell->m_playMode, 0);     // loop type 1
    EXPECT_EQ(GameMessages(86), 0u);
    Feed(SkillHitPacket(0x0114, 5, kPlayerAid, 440004, 30, 1));
    EXPECT_EQ(GameMessages(86), 1u);
    // Skill 2242 aimed at the player is not shown at all.
    const size_t before = grell->messages.size();
    Feed(SkillHitPacket(0x01DE, 2242, 440004, kPlayerAid, 30, 1));
    EXPECT_EQ(grell->messages.size(), before);
    Feed(SkillHitPacket(0x01DE, 2242, 440004, kOtherPc, 30, 1));
    EXPECT_EQ(grell->Count(ACTOR_MSG_SKILL_ATTACK), 2u);
}

TEST_F(FightTest, TheActionRecordOfEachVersion) {
    ProbeActor* source = AddProbe(440004, kMonsterJob);
    struct Case {
        uint16_t id;
        uint8_t type;
        int32_t attack, attacked;
        int32_t wantAttack, wantAttacked;
    };
    const Case cases[] = {
        {0x008A, 8, 0, 0, 1440, 1440},  {0x008A, 0, 0, 0, 1440, 0},    {0x02E1, 4, 0, 0, 1440, 0},
        {0x08C8, 10, 500, 0, 500, 1440}, {0x08C8, 0, 0, 300, 1440, 300}, {0x02E1, 13, 700, 600, 700, 600},
    };
    for (const Case& c : cases) {
        Feed(ActionPacket(c.id, 440004, kPlayerAid, 100, 3, c.type, c.attack, c.attacked, c.id == 0x08C8));
        EXPECT_EQ(source->action.attackMotionTime, c.wantAttack) << std::hex << c.id << " type " << int(c.type);
        EXPECT_EQ(source->action.hitDelayValue, c.wantAttacked) << std::hex << c.id << " type " << int(c.type);
        EXPECT_EQ(source->action.attackType, c.type);
        EXPECT_EQ(source->action.hitCount, 3);
        EXPECT_EQ(source->action.targetId, static_cast<int32_t>(kPlayerAid));
        EXPECT_EQ(source->action.startTime, 7000u);
        EXPECT_EQ(source->action.blueFlag, c.id == 0x08C8 ? 1 : 0);
    }
    // The hit count is read signed; a source nobody has makes nothing.
    Feed(ActionPacket(0x008A, 440004, kPlayerAid, 100, -2, 8));
    EXPECT_EQ(source->action.hitCount, -2);
    const size_t before = source->messages.size();
    Feed(ActionPacket(0x008A, kGhost, 440004, 100, 1, 0));
    EXPECT_EQ(source->messages.size(), before);
}

TEST_F(FightTest, AMonsterTalksOncePerNewTarget) {
    data_->SetJobName(kMonsterJob, "GRELL");
    dir_.Write("data/MonsterTalkTable.xml",
               "<enemy_monster_talk_table><grell><attack>Hss!</attack></grell></enemy_monster_talk_table>");
    platform::ClearPathCache();
    data_->LoadTalkTables();
    ProbeActor* grell = AddProbe(440004, kMonsterJob);
    mode_.SetActorName(440004, "Grell");
    const auto attack = [&](uint32_t target) {
        grell->m_state = 0;  // standing again
        Feed(ActionPacket(0x008A, 440004, target, 10, 1, 0));
    };
    attack(kPlayerAid);
    ASSERT_EQ(grell->Count(ACTOR_MSG_CHAT_BALLOON), 1u);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{"Grell : Hss!"}));
    attack(kPlayerAid);
    EXPECT_EQ(grell->Count(ACTOR_MSG_CHAT_BALLOON), 1u);
    attack(kOtherPc);
    EXPECT_EQ(grell->Count(ACTOR_MSG_CHAT_BALLOON), 2u);
    // A posture change says nothing; the talk filter keeps the line out of
    // the chat but not off the balloon.
    grell->m_state = 0;
    Feed(ActionPacket(0x008A, 440004, kMonster, 0, 1, 3));
    EXPECT_EQ(grell->Count(ACTOR_MSG_CHAT_BALLOON), 2u);
    mode_.m_hideTalk = 1;
    attack(kPlayerAid);
    EXPECT_EQ(grell->Count(ACTOR_MSG_CHAT_BALLOON), 3u);
    EXPECT_EQ(windows_.chatLines.size(), 2u);
}

TEST_F(FightTest, ThePetReactsToAboutOneAttackInFour) {
    data_->m_petActorId = static_cast<int32_t>(kOtherPc);  // the pet is in view
    data_->m_petJob = 1002;
    data_->m_petFullness = 80;
    int32_t reacted = 0;
    for (uint32_t target = 500000; target < 500200; ++target) {
        player_->m_state = 0;
        mode_.messages.clear();
        Feed(ActionPacket(0x08C8, kPlayerAid, target, 10, 1, 0));
        std::vector<intptr_t> values;
        for (const auto& m : mode_.messages)
            if (m.first == 148) values.push_back(m.second);
        ASSERT_TRUE(values.empty() || values.size() == 2u) << values.size();
        if (values.empty()) continue;
        ++reacted;
        EXPECT_EQ(values[0], data_->MakePetTalkCode(1002, 1, CClientData::GetPetFullnessGrade(80)));
    }
    EXPECT_GT(reacted, 30);
    EXPECT_LT(reacted, 70);
    // Without the pet in view nobody reacts.
    data_->m_petActorId = static_cast<int32_t>(kGhost);
    int32_t after = 0;
    for (uint32_t target = 600000; target < 600040; ++target) {
        player_->m_state = 0;
        mode_.messages.clear();
        Feed(ActionPacket(0x08C8, kPlayerAid, target, 10, 1, 0));
        after += static_cast<int32_t>(GameMessages(148));
    }
    EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace fighttest
