// Messages 37 and 38: the blows a skill queues on its target, the caster's
// pose and casting effect, the ground effects of ground skills; and the skill
// effects of the data scripts and the built-in target table.
#include <algorithm>
#include <cmath>

#include "3dlib/view.h"
#include "actor/arroweffect.h"
#include "actor/skilleffects_fixture.h"
#include "actor/skillrecords.h"
#include "clientdata/clientdata.h"
#include "effect/effectdurations.h"
#include "platform/clock.h"

namespace {

using SkillIds = std::vector<int32_t>;

// The caster (id 5001) uses skills on the target (id 5002). Both are logging actors: launched
// classic effects are read from their log, and blows from the copies in queued. The data script
// tests skip the messages and call the client data's launch functions directly.
class SkillUseTest : public SkillEffectsTest {
protected:
    // The record goes by address. A temporary passed in lives until the whole call expression
    // ends, so Use(Record(...)) is valid while the message is handled.
    void Use(const SKILLSTRUCT& r) { caster_->SendMsg(nullptr, ACTOR_MSG_SKILL_ATTACK, reinterpret_cast<intptr_t>(&r)); }
    void UseOnGround(const GROUNDSKILLSTRUCT& r) {
        caster_->SendMsg(nullptr, ACTOR_MSG_GROUND_SKILL, reinterpret_cast<intptr_t>(&r));
    }
    // Gives a record of level 1 aimed at the fixture's target; tests change single fields where
    // they need a missing target or another level.
    SKILLSTRUCT Record(int32_t skill, int32_t type, int32_t count, int32_t damage) {
        SKILLSTRUCT r;
        r.skillId = skill;
        r.attackType = type;
        r.hitCount = count;
        r.damage = damage;
        r.targetId = target_->GetAID();
        r.level = 1;
        r.hitDelayValue = 288;
        return r;
    }
    // The records queued on an actor, in order.
    static std::vector<LoggingActor::Queued> QueuedOn(const LoggingActor* actor) { return actor->queued; }
    // The delay before the first blow, in milliseconds: attack frame times frame delay times 24,
    // cut to a whole number. Frame 5 with a frame delay of 1 would give 120.
    uint32_t HitDelay() const {
        return static_cast<uint32_t>(static_cast<int32_t>(caster_->m_attackFrame * caster_->m_frameDelay * 24.0));
    }
};

TEST_F(SkillUseTest, BlowsOfTheAttackTypes) {
    caster_->m_attackFrame = 5.0f;
    // Read once for all due times below, which holds only as long as the test does not advance the
    // clock.
    const uint32_t now = platform::timeGetTime();

    // 300 is split over three hits into 100 each, and then a single blow of 100 is queued. The
    // running amount stays 0.
    Use(Record(9999, 6, 3, 300));  // the count falls to 1 after the split
    auto queued = QueuedOn(target_);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].hit.damage, 100);
    EXPECT_EQ(queued[0].hit.message, ACTOR_MSG_HIT_97);
    EXPECT_EQ(queued[0].amount, 0);
    EXPECT_EQ(queued[0].hit.dueTime, now + HitDelay());
    EXPECT_EQ(queued[0].hit.motionFactor, 1.0f);

    // The log of queued blows only grows, so it is emptied before each skill to count that skill's
    // blows alone.
    target_->queued.clear();
    // Type 8 queues every blow: they are 200 milliseconds apart, and the amount is the running sum
    // 100, 200, 300.
    Use(Record(9999, 8, 3, 300));
    queued = QueuedOn(target_);
    ASSERT_EQ(queued.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(queued[i].hit.dueTime, now + HitDelay() + 200 * i);
        EXPECT_EQ(queued[i].amount, static_cast<int64_t>(100 * (i + 1)));
        EXPECT_EQ(queued[i].message, ACTOR_MSG_QUEUE_HIT);
    }

    target_->queued.clear();
    // Skill 56 has its own spacing of 280 milliseconds instead of 200, and its blows carry the hit
    // count as their total.
    Use(Record(56, 8, 4, 400));
    queued = QueuedOn(target_);
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[0].hit.total, 4);
    EXPECT_EQ(queued[1].hit.dueTime - queued[0].hit.dueTime, 280u);

    target_->queued.clear();
    // Skill 415 starts 300 milliseconds later than the plain hit delay and keeps the spacing of
    // 200, so its blows fall at +300 and +500. The second of the two goes out under a message of
    // its own.
    Use(Record(415, 8, 2, 200));
    queued = QueuedOn(target_);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].message, ACTOR_MSG_QUEUE_HIT_TOTAL);
    EXPECT_EQ(queued[0].hit.dueTime, now + HitDelay() + 300);
    EXPECT_EQ(queued[1].message, ACTOR_MSG_QUEUE_HIT_TOTAL_133);
    EXPECT_EQ(queued[1].hit.dueTime, now + HitDelay() + 500);

    target_->queued.clear();
    Use(Record(170, 4, 3, 300));  // counts as type 10, no further blows
    queued = QueuedOn(target_);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].hit.message, ACTOR_MSG_HIT_93);
}

TEST_F(SkillUseTest, ShortHitLeavesTheCasterAlone) {
    caster_->m_attackFrame = 2.0f;
    // An angle picked to stand out: if the skill turned the caster to the target, the 33 would be
    // lost.
    caster_->m_dirAngle = 33.0f;
    const int32_t state = caster_->m_state;
    Use(Record(9999, 5, 1, 80));
    const auto queued = QueuedOn(target_);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].hit.message, ACTOR_MSG_HIT_96);
    // -1 in both effect fields means that the blow brings no hit effect.
    EXPECT_EQ(queued[0].hit.hitEffect, -1);
    EXPECT_EQ(queued[0].hit.secondEffect, -1);
    EXPECT_EQ(queued[0].hit.dueTime, platform::timeGetTime() + HitDelay());
    EXPECT_EQ(caster_->m_state, state);
    EXPECT_EQ(caster_->m_dirAngle, 33.0f);
    EXPECT_TRUE(caster_->log.empty());

    // Without a target nothing is queued.
    SKILLSTRUCT r = Record(9999, 6, 1, 80);
    // No actor has this id, so the skill finds no one to queue a blow on.
    r.targetId = 424242;
    target_->queued.clear();
    Use(r);
    EXPECT_TRUE(QueuedOn(target_).empty());
}

TEST_F(SkillUseTest, CastingEffectAndTargetEffectsOnce) {
    int32_t castEffect = 0, castState = 0;
    // The expected casting effect is asked from the client data instead of being written out, so
    // the test follows that table if it changes.
    InstanceCClientData()->GetSkillBeginEffect(2258, castEffect, castState);
    SKILLSTRUCT r = Record(2258, 14, 1, 10);  // a full-show skill, table row C776
    Use(r);
    // Exactly one: the target effects must not be launched a second time later in the handling of
    // the same message.
    EXPECT_EQ(std::count(caster_->log.begin(), caster_->log.end(), "+776"), 1);
    EXPECT_EQ(caster_->log.front(), "+776");  // the target effects come first for type 14
    EXPECT_NE(std::find(caster_->log.begin(), caster_->log.end(), "+" + std::to_string(castEffect)),
              caster_->log.end());

    caster_->log.clear();
    // A level of -2 suppresses the casting effect, while the same record with level 1 showed it.
    r.level = -2;
    Use(r);
    EXPECT_EQ(std::find(caster_->log.begin(), caster_->log.end(), "+" + std::to_string(castEffect)),
              caster_->log.end());
}

TEST_F(SkillUseTest, GroundSkills) {
    // The effect depends on the level range: 5 still gives 497, 6 already gives 498, and 10 gives
    // 499.
    for (const auto& [level, effect] : {std::pair{5, 497}, std::pair{6, 498}, std::pair{10, 499}}) {
        // Launchers() walks the whole world, so launchers of the previous round have to go. That
        // removes the actors too, hence the new caster; target_ is not made again and must not be
        // used in the rest of this test.
        world_.ClearObjects();
        caster_ = static_cast<LoggingActor*>(world_.AddActor(std::make_unique<LoggingActor>()));
        GROUNDSKILLSTRUCT r;
        r.skillId = 478;
        r.level = level;
        UseOnGround(r);
        const auto launchers = Launchers();
        ASSERT_EQ(launchers.size(), 1u) << level;
        EXPECT_EQ(launchers[0].first, effect);
    }

    // Managed() casts without checking, so an id has to be registered as a recording effect before
    // its fields are read.
    Register({1062});
    // Facing, state and attack target get known values: the skill has to keep the first two and
    // drop the third.
    caster_->m_dirAngle = 12.0f;
    caster_->m_state = 0;
    caster_->m_attackTargetId = 5;
    GROUNDSKILLSTRUCT r;
    r.skillId = 774;
    r.cellX = 40;
    UseOnGround(r);
    EXPECT_EQ(caster_->m_curAction, 88);
    EXPECT_EQ(caster_->m_dirAngle, 12.0f);
    EXPECT_EQ(caster_->m_state, 0);
    EXPECT_EQ(caster_->m_attackTargetId, 0);
    // Owner 0 means that the effect belongs to the ground and not to the caster.
    ASSERT_NE(Managed(0, 1062), nullptr);
    EXPECT_EQ(Managed(0, 1062)->fraction, 0.4f);
}

// ---- The data scripts' skill effects ----

TEST_F(SkillUseTest, ScriptsDescribeSkillEffects) {
    Register({1500});
    // Skill 10 works throughout, 11 raises an error when its effects are counted, and 12 raises
    // one when its target effects are counted. Effect indices start at 1, so skill 10 yields 41,
    // then -1, then 1500.
    Scripts(R"(
        function HaveSkillEffectInfo(id) return id == 10 or id == 11 or id == 12 end
        function GetEffectWaveFileName(id) return "" end
        function GetEffectNum(id) if id == 11 then error("no") end return 3 end
        function GetEffectID(id, i) if i == 2 then return -1 end if i == 3 then return 1500 end return 40 + i end
        function IsOnTarget(id) return true end
        function GetTargetEffectNum(id) if id == 12 then return nil + 1 end return 1 end
        function GetTargetEffectID(id, i) return 77 end
    )");
    // Skill 9 is not described by the script. All three calls return false and launch nothing,
    // which tells the caller to go on with its own effects.
    EXPECT_FALSE(CClientData::LaunchSkillUseEffects(9, 1, caster_, target_));
    EXPECT_FALSE(CClientData::LaunchScriptSkillTargetEffects(9, 1, caster_, target_));
    EXPECT_FALSE(CClientData::LaunchSkillGroundEffects(9, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(caster_->log.empty());

    EXPECT_TRUE(CClientData::LaunchSkillUseEffects(10, 1, caster_, target_));
    EXPECT_EQ(caster_->log, (std::vector<std::string>{"+41"}));  // the -1 skipped, 1500 is the manager's
    // The two kinds are aimed differently: a classic effect gets the target's position, the
    // manager's effect gets the target's id. The latter is filed under the caster's id.
    EXPECT_EQ(caster_->FindEffect(41)->m_targetPos.x, target_->m_pos.x);
    ASSERT_NE(Managed(caster_->GetAID(), 1500), nullptr);
    EXPECT_EQ(Managed(caster_->GetAID(), 1500)->m_targetId, target_->GetAID());

    // A wave and a failing count: the caller's own effects play as well.
    EXPECT_FALSE(CClientData::LaunchSkillUseEffects(11, 1, caster_, target_));
    // A failing target count still takes care of the skill.
    EXPECT_TRUE(CClientData::LaunchScriptSkillTargetEffects(12, 1, caster_, target_));
    EXPECT_TRUE(target_->Attached().empty());
    EXPECT_TRUE(CClientData::LaunchScriptSkillTargetEffects(10, 1, caster_, target_));
    EXPECT_EQ(target_->Attached(), SkillIds{77});

    // Used on oneself: the manager's effect names no target.
    InstanceCEffectMgr()->Clear();
    EXPECT_TRUE(CClientData::LaunchSkillUseEffects(10, 1, caster_, caster_));
    EXPECT_EQ(Managed(caster_->GetAID(), 1500)->m_targetId, 0);

    // A described skill never reaches the built-in table (21 would show 30).
    Scripts("function HaveSkillEffectInfo(id) return true end");
    CClientData::LaunchSkillTargetEffects(21, 1, caster_, target_);
    // The 77 was already there from skill 10; a 30 from the built-in table would stand beside it.
    EXPECT_EQ(target_->Attached(), SkillIds{77});
}

TEST_F(SkillUseTest, ScriptUseEffectsWithoutAnActorAndGroundEffects) {
    Register({1500});
    // Effect 1 is the manager's 1500 and effect 2 the classic 41. On the ground the list is 1500,
    // a skipped -1 and the classic 52. Skill 21 fails only when its ground effects are counted.
    Scripts(R"(
        function HaveSkillEffectInfo(id) return id == 20 or id == 21 end
        function GetEffectNum(id) return 2 end
        function GetEffectID(id, i) if i == 1 then return 1500 end return 41 end
        function IsOnTarget(id) return true end
        function GetGroundEffectNum(id) if id == 21 then error("none") end return 3 end
        function GetGroundEffectID(id, i) if i == 1 then return 1500 end if i == 2 then return -1 end return 52 end
    )");
    // Without a caster the manager's effect belongs to no one, at the origin;
    // the classic one has nothing to ride on.
    EXPECT_TRUE(CClientData::LaunchSkillUseEffects(20, 1, nullptr, target_));
    RecordingEffect* unowned = Managed(0, 1500);
    ASSERT_NE(unowned, nullptr);
    EXPECT_EQ(unowned->m_pos.x, 0.0f);
    // The missing caster does not cost the effect its aim; it still names the target.
    EXPECT_EQ(unowned->m_targetId, target_->GetAID());
    // The classic 41 is dropped, not moved over to the target.
    EXPECT_TRUE(target_->log.empty());
    // Aimed effects without a target play unaimed.
    InstanceCEffectMgr()->Clear();
    EXPECT_TRUE(CClientData::LaunchSkillUseEffects(20, 1, caster_, nullptr));
    EXPECT_EQ(caster_->log, (std::vector<std::string>{"+41"}));
    // The caster's effect must not have picked up the target's position from anywhere, since no
    // target was given.
    EXPECT_NE(caster_->FindEffect(41)->m_targetPos.x, target_->m_pos.x);

    // Ground effects: the manager's as a map effect at the point, a classic
    // one through an invisible launcher for its own duration and 10 more.
    InstanceCEffectMgr()->Clear();
    EXPECT_TRUE(CClientData::LaunchSkillGroundEffects(20, 30.0f, 4.0f, 60.0f));
    RecordingEffect* ground = Managed(0, 1500);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->m_pos.x, 30.0f);
    EXPECT_EQ(ground->m_pos.z, 60.0f);
    EXPECT_EQ(ground->m_targetId, 0);
    // One launcher only: the -1 makes none, and 1500 goes to the manager.
    EXPECT_EQ(Launchers(), (std::vector<std::pair<int32_t, int32_t>>{{52, GetEffectDuration(52) + 10}}));
    // A described skill whose ground count fails is still taken care of.
    world_.ClearObjects();
    EXPECT_TRUE(CClientData::LaunchSkillGroundEffects(21, 30.0f, 4.0f, 60.0f));
    EXPECT_TRUE(Launchers().empty());
}

// Runs one skill for each way a row of the built-in table can place its effect: on the target, the
// caster or the player, aimed or not, with or without the level, or by way of the game mode.
TEST_F(SkillUseTest, TargetTableNotation) {
    RecordingPlayer* player = MakePlayer();
    // The player, caster and target all stand at different points, so a coordinate found in an
    // effect tells whose position was used.
    player->m_pos = {1.0f, 2.0f, 3.0f};
    caster_->m_pos = {-4.0f, 0.0f, 6.0f};
    // Effects are taken off all three actors first, so each check sees the effects of one skill
    // only.
    const auto show = [&](int32_t skill, int32_t level = 1) {
        caster_->DetachEffects();
        target_->DetachEffects();
        player->DetachEffects();
        CClientData::LaunchSkillTargetEffects(skill, level, caster_, target_);
    };
    show(21);
    EXPECT_EQ(target_->Attached(), SkillIds{30});
    show(14, 7);
    // This row hands the skill level on to the effect.
    EXPECT_EQ(target_->FindEffect(26)->m_level, 7);
    show(15);
    // The effect rides on the caster and is aimed at the target.
    EXPECT_EQ(caster_->FindEffect(27)->m_targetPos.x, target_->m_pos.x);
    show(62);
    // Here the caster's own position is the aim, z being 6 and not the target's 20.
    EXPECT_EQ(caster_->FindEffect(149)->m_targetPos.z, caster_->m_pos.z);
    show(540, 9);
    // This row puts the target's id, 5002, in the y of the aim instead of a height. A float holds
    // whole numbers exactly only up to 16777216, so larger ids could be rounded.
    EXPECT_EQ(caster_->FindEffect(621)->m_targetPos.y, 5002.0f);
    EXPECT_EQ(caster_->FindEffect(621)->m_level, 9);
    show(219);
    EXPECT_EQ(player->GetAttachedEffects().size(), 1u);
    show(152);
    // The launch goes through the game mode, which logs the effect id in onActor.
    EXPECT_EQ(effectMode_.onActor, SkillIds{308});
    show(8425, 9);
    // The skill was used at level 9, but this row launches its effect at a fixed level of 1.
    EXPECT_EQ(target_->FindEffect(31)->m_level, 1);
    // Emptied so that the list below holds only what skill 271 sends: one shake of the view, next
    // to its effect on the target.
    effectMode_.modeMessages.clear();
    show(271);
    EXPECT_EQ(effectMode_.modeMessages, SkillIds{CGameMode::MSG_SHAKE_VIEW});
    EXPECT_EQ(target_->Attached(), SkillIds{266});
    show(8009, 3);
    // The level picks the effect: level 3 shows 567 and level 1 shows 565, both being 564 plus the
    // level.
    EXPECT_EQ(target_->Attached(), SkillIds{567});
    show(8009, 1);
    EXPECT_EQ(target_->Attached(), SkillIds{565});
    show(9999);  // not in the table
    EXPECT_TRUE(target_->Attached().empty() && caster_->Attached().empty());
}

TEST_F(SkillUseTest, SpecialRows) {
    Register({1293, 1294, 1319, 1482, 1314, 1477, 1408, 1404, 1375, 1373, 1369, 1370, 1371, 1372});
    CClientData::LaunchSkillTargetEffects(47, 1, caster_, target_);
    size_t arrows = 0;
    // The comparison adds 1 for each object that is an arrow, and the caster and target in the
    // same list add 0.
    for (auto& object : world_.m_gameObjectList) arrows += dynamic_cast<CArrowEffect*>(object.get()) != nullptr;
    EXPECT_EQ(arrows, 9u);

    // Used on oneself this skill shows nothing. It is tried first, while the manager is still
    // empty, so the count of 0 means something; on another actor it makes four effects owned by
    // the target.
    CClientData::LaunchSkillTargetEffects(728, 1, caster_, caster_);
    EXPECT_EQ(InstanceCEffectMgr()->EffectCount(), 0u);
    CClientData::LaunchSkillTargetEffects(728, 1, caster_, target_);
    EXPECT_EQ(InstanceCEffectMgr()->OwnerEffectCount(target_->GetAID()), 4u);

    effectMode_.m_view->m_rotation = 350.0f;
    caster_->m_dirAngle = 20.0f;
    CClientData::LaunchSkillTargetEffects(2037, 1, caster_, target_);
    EXPECT_NE(Managed(caster_->GetAID(), 1319), nullptr);
    // The minimal effects setting makes the same skill show 1482. The earlier 1319 is still in the
    // manager, so only the new effect is checked.
    InstanceCClientData()->m_minimalEffects = 1;
    CClientData::LaunchSkillTargetEffects(2037, 1, caster_, target_);
    EXPECT_NE(Managed(caster_->GetAID(), 1482), nullptr);
    // The client data is shared, so the setting is turned off before the rows that follow.
    InstanceCClientData()->m_minimalEffects = 0;

    // 2307 while the caster has 1408: only the aimed effect and the wave.
    effectMode_.m_view->m_rotation = 0.0f;
    caster_->m_dirAngle = 0.0f;
    // The start delay follows the frame delay: 1.5 gives the 250 checked here, while 1.0 gives 200
    // in the next test.
    caster_->m_frameDelay = 1.5f;
    CClientData::LaunchSkillTargetEffects(2307, 1, caster_, target_);
    ASSERT_NE(Managed(caster_->GetAID(), 1404), nullptr);
    EXPECT_EQ(Managed(caster_->GetAID(), 1404)->startDelay, 250);
    // Only 1404 is deleted; 1408 stays on the caster. When the skill is used again, 1404 must not
    // come back, and 1409 is the only classic effect launched.
    InstanceCEffectMgr()->DeleteEffectById(caster_->GetAID(), 1404);
    caster_->log.clear();
    CClientData::LaunchSkillTargetEffects(2307, 1, caster_, target_);
    EXPECT_EQ(Managed(caster_->GetAID(), 1404), nullptr);
    EXPECT_EQ(caster_->log, (std::vector<std::string>{"+1409"}));

    // 2308 by the quarter of the facing angle; 360 and more are brought back.
    CClientData::LaunchSkillTargetEffects(2308, 1, caster_, target_);
    EXPECT_NE(Managed(caster_->GetAID(), 1375), nullptr);
    // 450 is brought back to 90, the next quarter, which shows 1373 where the angle 0 above showed
    // 1375.
    caster_->m_dirAngle = 450.0f;
    CClientData::LaunchSkillTargetEffects(2308, 1, caster_, target_);
    EXPECT_NE(Managed(caster_->GetAID(), 1373), nullptr);
    EXPECT_EQ(Managed(target_->GetAID(), 1369)->startDelay, 250);
    // -1 is the recording effect's starting value, so no start delay was ever set on this one,
    // while the effect on the target waits 250.
    EXPECT_EQ(Managed(caster_->GetAID(), 1371)->startDelay, -1);
}

TEST_F(SkillUseTest, MoreSpecialRows) {
    Register({1258, 1259, 1274, 1275, 1363, 1364, 1296, 1297, 1324, 1323, 1310, 1311, 1101, 1100, 1128, 1129});
    const int32_t c = caster_->GetAID(), t = target_->GetAID();
    caster_->m_frameDelay = 1.0f;  // start delay 200
    // Only the logs are emptied. Attached and managed effects stay, so a skill shown twice meets
    // what its first use left behind, and several checks below rest on that.
    const auto show = [&](int32_t skill, int32_t level = 4) {
        caster_->log.clear();
        target_->log.clear();
        CClientData::LaunchSkillTargetEffects(skill, level, caster_, target_);
    };
    show(57);
    // The effect sits on the target and is aimed at the target's own position.
    EXPECT_EQ(target_->FindEffect(70)->m_targetPos.z, target_->m_pos.z);
    show(490);
    show(2323);
    // The two skills leave two launchers on the ground, with lifetimes of 100 and 260. The log was
    // emptied between them, so 886 on the caster comes from 2323 alone.
    EXPECT_EQ(Launchers(), (std::vector<std::pair<int32_t, int32_t>>{{537, 100}, {142, 260}}));
    EXPECT_EQ(caster_->log, (std::vector<std::string>{"+886"}));

    show(2040, 6);
    // The level is handed to the manager's effect as its parameter.
    EXPECT_EQ(Managed(t, 1258)->m_param, 6);
    EXPECT_EQ(Managed(t, 1259)->m_targetId, t);
    show(2211);
    EXPECT_NE(Managed(t, 1275), nullptr);
    show(2280);
    show(2280);
    EXPECT_NE(Managed(c, 1364), nullptr);
    // After two uses in a row the caster owns two of the manager's effects, and 1364 is one of
    // them.
    EXPECT_EQ(InstanceCEffectMgr()->OwnerEffectCount(c), 2u);
    show(2288);
    EXPECT_EQ(Managed(t, 1296)->startDelay, 200);
    // This one has no owner, yet it names the target and waits the same 200 as the effect owned by
    // the target.
    EXPECT_EQ(Managed(0, 1324)->startDelay, 200);
    EXPECT_EQ(Managed(0, 1324)->m_targetId, t);
    show(2320);
    EXPECT_EQ(caster_->log, (std::vector<std::string>{"+886", "+890", "+58", "+885"}));
    show(2320);
    // On the second use 886 and 890 are left out, and only 58 and 885 are launched again.
    EXPECT_EQ(caster_->log, (std::vector<std::string>{"+58", "+885"}));
    show(2327);
    EXPECT_EQ(target_->log, (std::vector<std::string>{"+548", "+550"}));
    show(2330);
    EXPECT_NE(Managed(c, 1323), nullptr);
    // This skill shows on both sides: 1323 belongs to the caster, and 889 is launched on the
    // target.
    EXPECT_EQ(target_->log, (std::vector<std::string>{"+889"}));
    show(2332);
    EXPECT_NE(Managed(c, 1311), nullptr);
    EXPECT_EQ(caster_->log, (std::vector<std::string>{"+886"}));
    show(5026);
    // The caster owns this effect and the target is its aim, while its companion 1101 is filed
    // under owner 0.
    EXPECT_EQ(Managed(c, 1100)->m_targetId, t);
    EXPECT_NE(Managed(0, 1101), nullptr);
    show(5046);
    // The target is both owner and aim here; 1128 belongs to the caster.
    EXPECT_EQ(Managed(t, 1129)->m_targetId, t);
    EXPECT_NE(Managed(c, 1128), nullptr);
    show(8435);
    show(8435);
    // The log holds the second use only: 466 is launched anew each time, and no removal message is
    // sent before it.
    EXPECT_EQ(target_->log, (std::vector<std::string>{"+466"}));
}

}  // namespace
