// Casting on the handler bench: instant casts, frozen poses, ground scopes,
// the chat lines of the player's and the party's casts, and the target's
// lock-on marker.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "clientdata/clientdata.h"
#include "clientdata/partymemberinfo.h"
#include "effect/teveffect.h"
#include "fight_fixture.h"

namespace fighttest {
namespace {

// The tests share one pattern: a cast packet is fed through the bench, then the actors, the
// world's object list and the recorded messages and chat lines are read back. The two helpers only
// query that state and store nothing themselves.
class SkillCastTest : public FightBench {
protected:
    // The pointers are borrowed from the world's object list, so they last only as long as the
    // scopes do. Call this again after a packet to see newly added scopes.
    std::vector<const CGroundScope*> Scopes() {
        std::vector<const CGroundScope*> scopes;
        for (const auto& object : World().m_gameObjectList)
            if (const auto* scope = dynamic_cast<const CGroundScope*>(object.get())) scopes.push_back(scope);
        return scopes;
    }
    // The count covers every message 86 since the list was last cleared, so tests clear it before
    // their first cast and compare running totals afterwards.
    size_t CallOuts() const {
        return static_cast<size_t>(std::count_if(mode_.messages.begin(), mode_.messages.end(),
                                                 [](const auto& m) { return m.first == 86; }));
    }
};

TEST_F(SkillCastTest, AnInstantCastOf2564StartsOrRestartsItsEffect) {
    RegisterProbes({1140});
    Feed(CastPacket(0x013E, kMonster, kPlayerAid, 0, 0, 2564, 0));
    ASSERT_EQ(Probes(static_cast<int32_t>(kMonster), 1140).size(), 1u);
    ProbeEffect* effect = Probes(static_cast<int32_t>(kMonster), 1140)[0];
    EXPECT_EQ(effect->inits, 1);
    Feed(CastPacket(0x013E, kMonster, kPlayerAid, 0, 0, 2564, 0));
    // The second cast must reuse the attached effect: the count stays at 1 while the same object's
    // init counter goes from 1 to 2. That is why the pointer taken after the first cast can still
    // be read.
    EXPECT_EQ(Probes(static_cast<int32_t>(kMonster), 1140).size(), 1u);
    EXPECT_EQ(effect->inits, 2);
    EXPECT_EQ(monster_->m_state, 0);
    EXPECT_EQ(monster_->m_castGauge, nullptr);
}

TEST_F(SkillCastTest, OtherInstantCastsShowOnlyTheirChatLine) {
    mode_.messages.clear();
    Feed(CastPacket(0x013E, kPlayerAid, kMonster, 0, 0, 28, 0));
    EXPECT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(player_->m_castGauge, nullptr);
    EXPECT_EQ(CallOuts(), 0u);
    // Skill 73 also turns its caster and calls out.
    player_->m_dirAngle = 0.0f;
    Feed(CastPacket(0x013E, kPlayerAid, kMonster, 0, 0, 73, 0));
    EXPECT_EQ(CallOuts(), 1u);
    // A separate object at the player's position makes the same turn, so the expected angle is
    // calculated instead of written in as a constant.
    CRenderObject expected;
    expected.m_pos = player_->m_pos;
    expected.TurnTo(monster_->m_pos.x, monster_->m_pos.z);
    EXPECT_FLOAT_EQ(player_->m_dirAngle, expected.m_dirAngle);
    EXPECT_EQ(player_->m_castGauge, nullptr);
}

TEST_F(SkillCastTest, FrozenCastsHaveNoBarCircleOrCallOut) {
    mode_.messages.clear();
    Feed(CastPacket(0x013E, kMonster, kPlayerAid, 0, 0, 57, 1200));
    EXPECT_EQ(monster_->m_state, 2);  // the casting state of skill 57
    EXPECT_EQ(monster_->m_castGauge, nullptr);
    EXPECT_EQ(monster_->m_primaryEffect, nullptr);
    EXPECT_EQ(CallOuts(), 0u);
    EXPECT_EQ(monster_->m_motionFrozen, 1);
    // The pose is held for the packet's whole cast time, counted from the bench clock, so 1200 in
    // the packet gives an end of now + 1200.
    EXPECT_EQ(monster_->m_freezeEndTime, clock_.Now() + 1200);
    // The target still gets its marker.
    EXPECT_NE(player_->m_secondaryEffect, nullptr);
}

TEST_F(SkillCastTest, AGroundCastGetsAScopeUntilTheCastTime) {
    // With no target the two cell values count: 44 and 45 become the scope's centre, 21 its skill,
    // and 3000 its lifetime.
    Feed(CastPacket(0x013E, kMonster, 0, 44, 45, 21, 3000));
    const std::vector<const CGroundScope*> scopes = Scopes();
    ASSERT_EQ(scopes.size(), 1u);
    EXPECT_EQ(scopes[0]->m_owner, static_cast<int32_t>(kMonster));
    EXPECT_EQ(std::pair(scopes[0]->m_centreX, scopes[0]->m_centreY), std::pair(44, 45));
    EXPECT_EQ(scopes[0]->m_endTime, clock_.Now() + 3000);
    EXPECT_EQ(scopes[0]->m_skillId, 21);
    // A caster nobody has drops the packet.
    Feed(CastPacket(0x013E, kGhost, 0, 44, 45, 21, 3000));
    EXPECT_EQ(Scopes().size(), 1u);
}

TEST_F(SkillCastTest, ChatLinesOfThePlayerAndOfThePartyMembers) {
    CPartyMemberInfo member;
    member.state = 1;
    // The caster is matched to the party by this account id, so it must equal the id in the cast
    // packet below.
    member.accountId = static_cast<int32_t>(kOtherPc);
    data_->m_partyMembers.push_back(member);
    Feed(CastPacket(0x07FB, kOtherPc, kMonster, 0, 0, 28, 800));
    Feed(CastPacket(0x07FB, kPlayerAid, 0, 40, 42, 21, 800));
    ASSERT_EQ(windows_.chatLines.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(windows_.chatLines[0].rfind("[someone] at Grell: cast ", 0), 0u) << windows_.chatLines[0];
    EXPECT_EQ(windows_.chatKinds[0], 16);
    EXPECT_EQ(windows_.chatLines[1].rfind("cast ", 0), 0u) << windows_.chatLines[1];
    EXPECT_EQ(windows_.chatKinds[1], 15);
    // Nobody else's casts reach the chat.
    Feed(CastPacket(0x07FB, kMonster, kPlayerAid, 0, 0, 28, 800));
    EXPECT_EQ(windows_.chatLines.size(), 2u);
}

TEST_F(SkillCastTest, TheValueCastAndTheTargetsOwnEffects) {
    Feed(CastPacket(0x0B1A, kPlayerAid, kMonster, 0, 0, 5203, 0, 0, 300));
    EXPECT_NE(player_->m_castGauge, nullptr);  // 5203 goes on at cast time 0
    Feed(CastPacket(0x013E, kPlayerAid, kMonster, 0, 0, 2259, 900));
    CTevEffect* aimed = FirstClassic(player_, 787);
    ASSERT_NE(aimed, nullptr);
    // The effect hangs on the caster, but its aim is the target's position.
    EXPECT_FLOAT_EQ(AimOf(aimed).x, monster_->m_pos.x);
    Feed(CastPacket(0x013E, kPlayerAid, kMonster, 0, 0, 2204, 900));
    ASSERT_NE(monster_->m_secondaryEffect, nullptr);
    EXPECT_EQ(monster_->m_secondaryEffect->GetEffectId(), 1448);
    // A packet cut short is dropped by the dispatcher.
    Bytes cut = CastPacket(0x013E, kMonster, kPlayerAid, 0, 0, 21, 900);
    cut.resize(20);
    // The state is set to a known 0 first, so a cast that got through would show as a change.
    monster_->m_state = 0;
    mode_.DispatchPacket(0x013E, cut);
    EXPECT_EQ(monster_->m_state, 0);
}

// A skill without a casting circle (51) still hands the cast time to the
// caster's held effect: message 85 with the circle id -1.
TEST_F(SkillCastTest, NoCircleHandsTheCastTimeToTheCastersHeldEffect) {
    constexpr uint32_t kCaster = 330077;
    ProbeActor* caster = AddProbe(kCaster, kMonsterJob, kPlayerX + 2, kPlayerY);
    ASSERT_NE(caster, nullptr);
    Feed(CastPacket(0x013E, kCaster, kPlayerAid, 0, 0, 51, 1600));
    const ProbeActor::Message* held = caster->Last(CAbleToMakeEffect::EFFECT_MSG_SET_PRIMARY);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->a1, -1);
    // The cast time of 1600 arrives here as 100, a sixteenth of the packet's value.
    EXPECT_EQ(held->a2, 100);
}

// A player-target skill cast at a mercenary sets the caster's target only on
// a fight map; a guild-war map counts whichever packet flagged it.
TEST_F(SkillCastTest, ACastAtAMercenarySetsTheTargetOnEveryGuildWarMap) {
    constexpr uint32_t kCaster = 330078, kMerc = 330079;
    ProbeActor* caster = AddProbe(kCaster, 4, kPlayerX + 2, kPlayerY);
    ASSERT_NE(AddProbe(kMerc, 6018, kPlayerX + 3, kPlayerY), nullptr);
    struct Case {
        const char* map;
        int32_t modeFlag1;
        uint8_t guildWar;
        size_t targets;
    };
    // Each guild war row sets just one of the two flags, which proves that either is enough alone.
    // The plain row sets neither and expects no target message.
    const Case cases[] = {{"plain", 0, 0, 0}, {"guild war by map type", 1, 0, 1}, {"guild war by map flags", 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        World().m_mapModeFlags[1] = c.modeFlag1;
        World().m_isGuildWarMap = c.guildWar;
        // Messages pile up on the probe, so without this the second guild war case would count 2
        // instead of 1.
        caster->messages.clear();
        Feed(CastPacket(0x013E, kCaster, kMerc, 0, 0, 28, 900));
        EXPECT_EQ(caster->Count(ACTOR_MSG_SET_TARGET), c.targets);
    }
    // The loop uses only EXPECT checks, so a failing case does not return early and the flags are
    // still put back.
    World().m_mapModeFlags[1] = 0;
    World().m_isGuildWarMap = 0;
}

}  // namespace
}  // namespace fighttest
