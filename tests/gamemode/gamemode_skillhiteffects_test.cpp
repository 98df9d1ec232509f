// The effects of skill hits and of skills cast on cells, and the skill
// area warnings, fast moves and counted effects, on the handler bench.
#include <cmath>
#include <string>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/arroweffect.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "effect/effectmgr.h"
#include "effect/orbitingeffects.h"
#include "effect/teveffect.h"
#include "effect/texturedquadeffects.h"
#include "fight_fixture.h"
#include "support/data_script.h"

namespace fighttest {
namespace {

constexpr uint32_t kCaster = 440004;
constexpr uint32_t kHit = 440005;

class SkillEffectsTest : public FightBench {
protected:
    void SetUp() override {
        FightBench::SetUp();
        if (HasFatalFailure()) return;
        caster_ = AddProbe(kCaster, 4, kPlayerX, kPlayerY);
        hit_ = AddProbe(kHit, kMonsterJob, kPlayerX + 3, kPlayerY);
    }
    ProbeActor* caster_ = nullptr;
    ProbeActor* hit_ = nullptr;
};

TEST_F(SkillEffectsTest, PsychicWavesComeHalfASecondApart) {
    RegisterProbes({1288, 1289});
    Feed(GroundSkillPacket(736, kCaster, 3, 50, 52));
    const std::vector<ProbeEffect*> first = Probes(0, 1288);
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(Probes(0, 1289).size(), 5u);
    const C3dVector cell = [&] {
        C3dVector c;
        mode_.CellToWorld(50, 52, c.x, c.z);
        return c;
    }();
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k]->startDelay, static_cast<int32_t>(k) * 500);
        EXPECT_FLOAT_EQ(first[k]->m_pos.x, cell.x);
        EXPECT_FLOAT_EQ(first[k]->m_pos.z, cell.z);
    }
    EXPECT_EQ(Classic(caster_, 886), 1u);
    EXPECT_EQ(caster_->Count(ACTOR_MSG_GROUND_SKILL), 1u);
    Feed(GroundSkillPacket(736, kCaster, -2, 50, 52));
    EXPECT_EQ(Probes(0, 1288).size(), 5u);  // no wave at -2
    // A level the skill never has still makes a bounded number of waves.
    Feed(GroundSkillPacket(736, kCaster, 30000, 50, 52));
    EXPECT_EQ(Probes(0, 1288).size(), 5u + 32u);
}

TEST_F(SkillEffectsTest, NineArrowsTheFirstFromTheCasterToItself) {
    Feed(GroundSkillPacket(47, kCaster, 5, 50, 52));
    std::vector<const CArrowEffect*> arrows;
    for (const auto& object : World().m_gameObjectList)
        if (const auto* arrow = dynamic_cast<const CArrowEffect*>(object.get())) arrows.push_back(arrow);
    ASSERT_EQ(arrows.size(), 9u);
    EXPECT_FLOAT_EQ(arrows[0]->m_start.x, caster_->m_pos.x);
    // Without a caster no arrow flies, but the call-out and sounds of other
    // skills still come.
    Feed(GroundSkillPacket(47, kGhost, 5, 50, 52));
    EXPECT_EQ(Arrows(), 9u);
    sound_.played.clear();
    Feed(GroundSkillPacket(369, kGhost, 5, 50, 52));
    EXPECT_EQ(sound_.played.size(), 1u);
}

TEST_F(SkillEffectsTest, AMonstersGroundSkillHasNoCallOut) {
    mode_.messages.clear();
    Feed(GroundSkillPacket(712, kHit, 1, 50, 52));
    EXPECT_EQ(Classic(hit_, 409), 1u);
    for (const auto& m : mode_.messages) EXPECT_NE(m.first, 86);
    // A monster's other ground skills show only its record.
    Feed(GroundSkillPacket(2203, kHit, 1, 50, 52));
    EXPECT_EQ(Dummies(726), 0u);
    Feed(GroundSkillPacket(2203, kCaster, 1, 50, 52));
    EXPECT_EQ(Dummies(726), 1u);
}

TEST_F(SkillEffectsTest, HitRowsByLevelAndByFacing) {
    Feed(SkillHitPacket(0x01DE, 141, kCaster, kHit, 10, 1));
    EXPECT_EQ(Classic(hit_, 129), 0u);
    Feed(SkillHitPacket(0x01DE, 141, kCaster, kHit, 10, -1));
    EXPECT_EQ(Classic(hit_, 129), 1u);

    // The caster turns to its target; the camera's turn is added to that.
    RegisterProbes({1381, 1380, 1378, 1379});
    CRenderObject turned;
    turned.m_pos = caster_->m_pos;
    turned.TurnTo(hit_->m_pos.x, hit_->m_pos.z);
    const auto viewFacing = [&](float angle) { mode_.m_view->m_rotation = std::fmod(angle - turned.m_dirAngle + 720.0f, 360.0f); };
    viewFacing(45.0f);
    Feed(SkillHitPacket(0x01DE, 731, kCaster, kHit, 10, 1));
    ASSERT_EQ(Probes(kCaster, 1381).size(), 1u);
    EXPECT_EQ(Probes(kCaster, 1381)[0]->startDelay, 200);
    EXPECT_EQ(Probes(kHit, 1378).size(), 1u);
    Feed(SkillHitPacket(0x01DE, 731, kCaster, kHit, 10, 1));
    EXPECT_EQ(Probes(kCaster, 1381).size(), 1u);  // no second while one is attached
    EXPECT_EQ(Probes(kHit, 1378).size(), 2u);
    viewFacing(135.0f);
    Feed(SkillHitPacket(0x01DE, 2008, kCaster, kHit, 10, 1));
    EXPECT_EQ(Probes(kCaster, 1380).size(), 1u);
    // Without the source the target's rows still play, the pair's do not.
    Feed(SkillHitPacket(0x01DE, 2454, kGhost, kHit, 10, 1));
    EXPECT_EQ(Classic(hit_, 894), 0u);
    Feed(SkillHitPacket(0x01DE, 2239, kGhost, kHit, 10, 1));
    EXPECT_EQ(Classic(hit_, 585), 1u);
}

TEST_F(SkillEffectsTest, BurstsLandNearTheTarget) {
    RegisterProbes({1355, 1356});
    Feed(SkillHitPacket(0x01DE, 2261, kCaster, kHit, 10, 1));
    const std::vector<ProbeEffect*> bursts = Probes(0, 1355);
    ASSERT_EQ(bursts.size(), 4u);
    for (size_t k = 0; k < bursts.size(); ++k) {
        EXPECT_EQ(bursts[k]->startDelay, static_cast<int32_t>(k + 1) * 90);
        const float dx = std::fabs(bursts[k]->m_pos.x - hit_->m_pos.x);
        const float dz = std::fabs(bursts[k]->m_pos.z - hit_->m_pos.z);
        EXPECT_LE(dx, 10.0f);
        EXPECT_LE(dz, 10.0f);
        EXPECT_FALSE(dx == 10.0f && dz == 10.0f);
    }
    EXPECT_EQ(Probes(kHit, 1355).size(), 1u);
}

TEST_F(SkillEffectsTest, WarningSquaresCoverTheScriptsArea) {
    ASSERT_EQ(testsupport::InstallDataScript(*data_,
                                             "function GetSkillScale(s, l)\n"
                                             "  if s == 1 then return 3, 3 elseif s == 2 then return 2, 2 end\n"
                                             "  if s == 4 then error('no area for this skill') end\n"
                                             "  return 0, 0\n"
                                             "end\n"),
              "");
    const auto warn = [&](uint32_t actor, uint16_t skill) {
        ByteWriter w;
        w.U16(0x0A41).U32(actor).U16(skill).I16(1).I16(50).I16(50).U32(4000);
        Feed(w.Take());
        return dynamic_cast<CWarningPlaneEffect*>(
            InstanceCEffectMgr()->FindEffect(static_cast<int32_t>(actor), CWarningPlaneEffect::kEffectId));
    };
    const auto cellsOf = [&](const CWarningPlaneEffect& effect) {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const C3dVector& p : effect.GetPlanes()) {
            int32_t x = 0, y = 0;
            mode_.WorldToCell(p.x, p.z, x, y);
            cells.emplace_back(x, y);
        }
        return cells;
    };
    CWarningPlaneEffect* nine = warn(kHit, 1);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(cellsOf(*nine), (std::vector<std::pair<int32_t, int32_t>>{
                                  {49, 49}, {49, 50}, {49, 51}, {50, 49}, {50, 50}, {50, 51},
                                  {51, 49}, {51, 50}, {51, 51}}));
    EXPECT_EQ(nine->m_endTime, clock_.Now() + 4000);
    CWarningPlaneEffect* four = warn(kCaster, 2);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(cellsOf(*four),
              (std::vector<std::pair<int32_t, int32_t>>{{49, 49}, {49, 50}, {50, 49}, {50, 50}}));
    // An empty area makes the effect without planes; a script that fails and
    // an unknown actor make nothing.
    const size_t effects = InstanceCEffectMgr()->EffectCount();
    EXPECT_EQ(warn(kMonster, 4), nullptr) << "a failed script call shows no warning";
    CWarningPlaneEffect* empty = warn(kMonster, 3);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPlanes().size(), 0u);
    EXPECT_EQ(empty->m_endTime, clock_.Now() + 4000) << "an empty warning still ends at its time";
    EXPECT_EQ(warn(kGhost, 1), nullptr);
    EXPECT_EQ(InstanceCEffectMgr()->EffectCount(), effects + 1);
    // The squares end by the system clock, also while a replay plays (whose
    // own clock stands at its start here).
    constexpr uint32_t kReplayed = 440077;
    AddProbe(kReplayed, kMonsterJob, kPlayerX + 1, kPlayerY);
    // (The dispatcher takes no live packets then: the handler is called as
    // the replay player calls it.)
    ReplayPlaybackFlag = true;
    mode_.RecvSkillScale(kReplayed, 1, 1, 50, 50, 4000);
    ReplayPlaybackFlag = false;
    auto* replayed = dynamic_cast<CWarningPlaneEffect*>(
        InstanceCEffectMgr()->FindEffect(static_cast<int32_t>(kReplayed), CWarningPlaneEffect::kEffectId));
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replayed->m_endTime, clock_.Now() + 4000);
    clock_.Advance(4001);
    EXPECT_FALSE(nine->IsAlive());
    EXPECT_FALSE(empty->IsAlive());
}

TEST_F(SkillEffectsTest, CountedEffectsAndFastMoves) {
    const auto counter = [&](int16_t kind, int16_t count) {
        ByteWriter w;
        w.U16(0x08CF).U32(kHit).I16(kind).I16(count);
        Feed(w.Take());
    };
    // The manager has the counted effects' class: it shows them, told the
    // count; a new kind replaces the old, a count of 0 only removes.
    CEffectMgr& manager = *InstanceCEffectMgr();
    const auto orbs = [&](int32_t effectId) { return dynamic_cast<CEnergyOrbEffect*>(manager.FindEffect(kHit, effectId)); };
    counter(1, 3);
    ASSERT_NE(orbs(737), nullptr);
    EXPECT_EQ(orbs(737)->m_orbCount, 3);
    EXPECT_EQ(Classic(hit_, 737), 0u);
    counter(4, 2);
    EXPECT_FALSE(manager.HasEffect(kHit, 737));
    ASSERT_NE(orbs(736), nullptr);
    EXPECT_EQ(orbs(736)->m_orbCount, 2);
    counter(4, 0);
    EXPECT_FALSE(manager.HasEffect(kHit, 736));

    // Without the class the classic effects stand in, told the count by
    // their aim.
    WithoutClasses({228, 735, 736, 737, 738});
    for (int32_t id : {735, 736, 737, 738}) hit_->LaunchEffect(id, {}, 0.0f);
    counter(1, 0);
    for (int32_t id : {735, 736, 737, 738}) EXPECT_EQ(Classic(hit_, id), 0u) << id;
    counter(1, 3);
    ASSERT_EQ(Classic(hit_, 737), 1u);
    EXPECT_FLOAT_EQ(AimOf(FirstClassic(hit_, 737)).x, 3.0f);
    counter(4, 2);  // the new kind replaces the old
    EXPECT_EQ(Classic(hit_, 737), 0u);
    EXPECT_EQ(Classic(hit_, 736), 1u);

    ByteWriter w;
    w.U16(0x08D2).U32(kMonster).I16(45).I16(47);
    Feed(w.Take());
    EXPECT_EQ(std::pair(monster_->m_serverCellX, monster_->m_serverCellY), std::pair(45, 47));
}

}  // namespace
}  // namespace fighttest
