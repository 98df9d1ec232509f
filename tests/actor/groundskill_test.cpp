// Ground skill objects: the hits a unit deals, the hidden trap, the periodic
// and scattered effects, the graffiti layout and the target marker's size.
#include <memory>
#include <string>

#include "actor/actor_fixture.h"
#include "actor/dummyeffectlauncher.h"
#include "actor/hitrecord.h"
#include "actor/skill.h"
#include "base/random.h"
#include "actor/skillunit_fixture.h"

namespace {

// Processing does nothing here, so what the tests find in the hit list was put there by the unit's
// message and by nothing else.
class StillTarget : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

class GroundSkillTest : public ActorTest {
protected:
    // The defaults make a visible unit with no range and a parameter of 0, so a test names just
    // the value it is about.
    CSkill* AddUnit(uint32_t id, int32_t job, uint8_t visible = 1, int32_t range = 0, int32_t parameter = 0) {
        return AddSetUpSkillUnit(world_, id, job, visible, range, parameter);
    }
};

// The unit finds its target by id, so the target must be in the world under 700 before the message
// goes out. The record travels as an address inside an integer and has to stay alive during the
// call.
TEST_F(GroundSkillTest, HitsComeOneOrNTwoHundredMillisecondsApart) {
    auto* target = static_cast<StillTarget*>(world_.AddActor(std::make_unique<StillTarget>()));
    target->SetAID(700);
    CSkill* unit = AddUnit(800, 127);
    SkillUnitHitRecord record;
    record.skillId = 18;
    record.totalDamage = 90;
    record.targetId = 700;
    // A count of 0 still gives one hit, with the whole damage.
    record.hitCount = 0;
    unit->SendMsg(nullptr, CSkill::MSG_HITS, reinterpret_cast<intptr_t>(&record));
    ASSERT_EQ(target->GetPendingHitCount(), 1u);
    EXPECT_EQ(target->GetPendingHits().At(0).record.damage, 90);
    EXPECT_EQ(target->GetPendingHits().At(0).record.hitEffect, 49);
    // Without this the hit from the first message would stay in the list and the next count would
    // be 4.
    target->m_hitList.Clear();
    record.hitCount = 3;
    unit->SendMsg(nullptr, CSkill::MSG_HITS, reinterpret_cast<intptr_t>(&record));
    ASSERT_EQ(target->GetPendingHitCount(), 3u);
    const PendingHitList& hits = target->GetPendingHits();
    EXPECT_EQ(hits.At(1).record.dueTime - hits.At(0).record.dueTime, 200u);
    // The damage is not split: each of three hits would carry 30 if it were, but the last one has
    // the full 90.
    EXPECT_EQ(hits.At(2).record.damage, 90);
    EXPECT_EQ(hits.At(0).record.attackerId, 800);
    // A count from the server is capped.
    target->m_hitList.Clear();
    record.hitCount = 100000;
    unit->SendMsg(nullptr, CSkill::MSG_HITS, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(target->GetPendingHitCount(), static_cast<size_t>(CSkill::kMaxHits));
}

TEST_F(GroundSkillTest, AHiddenTrapGetsItsModelWhenRevealed) {
    CSkill* trap = AddUnit(801, 145, 0);
    EXPECT_EQ(trap->m_hasModel, 0);
    // A hidden trap can be picked although it has no model yet.
    EXPECT_EQ(trap->m_pickable, 1);
    trap->SendMsg(nullptr, CSkill::MSG_REVEAL);
    EXPECT_EQ(trap->m_isVisible, 1);
    EXPECT_EQ(trap->m_hasModel, 1);
    EXPECT_STRNE(CSkill::TrapModelName(145), "");
    EXPECT_STREQ(CSkill::TrapModelName(146), "");
}

TEST_F(GroundSkillTest, StoredEffectsAndUnknownJobs) {
    CSkill* none = AddUnit(802, 268, 1, 0, 6);
    EXPECT_EQ(none->m_storedEffect, -1);
    // With parameter 6 the effect is chosen on the first process call, which attaches nothing yet.
    // With parameter 3 it is already there after set-up.
    EXPECT_TRUE(none->OnProcess());
    EXPECT_TRUE(none->GetAttachedEffects().empty());
    EXPECT_EQ(none->m_storedEffect, 1312);
    EXPECT_EQ(AddUnit(803, 268, 1, 0, 3)->m_storedEffect, 1604);
    CSkill* odd = AddUnit(804, 4000);
    EXPECT_TRUE(odd->OnProcess());
    // A job the unit does not know is counted, and the unit stays alive.
    EXPECT_EQ(odd->m_unknownJobs, 1);
    // A periodic unit launches at once (the counter starts full), then waits.
    CSkill* fire = AddUnit(805, 127);
    fire->OnProcess();
    EXPECT_TRUE(fire->HasEffect(25));
    // The counter starts again at the launch and this same call counts once, hence 1.
    EXPECT_EQ(fire->m_counter, 1u);
}

TEST_F(GroundSkillTest, ScatteredEffectsFillAGrid) {
    // A fixed seed makes the random numbers the same on each run.
    ClientSrand(7);
    CSkill* unit = AddUnit(806, 245, 1, 1);
    unit->OnProcess();
    int launchers = 0;
    for (const auto& object : world_.m_gameObjectList) {
        auto* launcher = dynamic_cast<CDummyEffectLauncher*>(object.get());
        // The world's list holds the unit itself as well, so objects of other types are passed
        // over.
        if (!launcher) continue;
        ++launchers;
        EXPECT_LE(std::abs(launcher->m_pos.x - unit->m_pos.x), 7.0f);
        EXPECT_LE(std::abs(launcher->m_pos.z - unit->m_pos.z), 7.0f);
    }
    // Range 1 reaches one cell to each side: 2 * 1 + 1 = 3, and 3 * 3 = 9 launchers.
    EXPECT_EQ(launchers, 9);
    // The range from the server is capped.
    CSkill* wide = AddUnit(807, 246, 1, 1000000);
    wide->OnProcess();
    launchers = 0;
    for (const auto& object : world_.m_gameObjectList)
        launchers += dynamic_cast<CDummyEffectLauncher*>(object.get()) != nullptr;
    // The nine launchers of the first unit are still in the list. A side of 21 is 2 * 10 + 1, so
    // the huge range was cut to 10.
    EXPECT_EQ(launchers, 9 + 21 * 21);
}

TEST_F(GroundSkillTest, GraffitiLayout) {
    auto* graffiti = static_cast<CGraffiSkill*>(world_.AddSkill(std::make_unique<CGraffiSkill>()));
    // The message carries only the address of the characters, and the string behind it may be a
    // temporary that ends with the call. The last two arguments are the centre, x first.
    auto write = [&](const std::string& text) {
        graffiti->SendMsg(nullptr, CGraffiSkill::MSG_WRITE, reinterpret_cast<intptr_t>(text.c_str()), 3, 4);
    };
    write(std::string(144, 'a'));
    ASSERT_FALSE(graffiti->m_glyphs.empty());
    EXPECT_EQ(graffiti->m_glyphs.front().y, 0);
    write("");
    // The starting row depends on the text: 144 letters put the first glyph at 0, while an empty
    // text leaves the pen at 216.
    EXPECT_EQ(graffiti->m_penY, 216);
    EXPECT_EQ(CGraffiSkill::GlyphOf('!'), (std::pair<int32_t, int32_t>{54, 16}));
    EXPECT_EQ(CGraffiSkill::GlyphOf('0'), (std::pair<int32_t, int32_t>{54, 32}));
    // The second number is how far the pen moves on. A character with no glyph gives -1 but still
    // takes 16.
    EXPECT_EQ(CGraffiSkill::GlyphOf('#'), (std::pair<int32_t, int32_t>{-1, 16}));
    write("Ab!#0");
    ASSERT_EQ(graffiti->m_glyphs.size(), 5u);
    // The pen has passed A (32), b (32) and the exclamation mark (16), so the hash mark sits at
    // 80. It keeps an entry of its own, and the 0 after it lands at 96.
    EXPECT_EQ(graffiti->m_glyphs[3].x, 32 + 32 + 16);
    EXPECT_EQ(graffiti->m_glyphs[4].x, 32 + 32 + 16 + 16);
    // Long and foreign texts stay bounded.
    write(std::string(1000, '\xB0'));
    // The byte 0xB0 is negative where char is signed, so this text tries the glyph lookup outside
    // plain ASCII as well as the length limit.
    EXPECT_EQ(graffiti->m_text.size(), CGraffiSkill::kMaxText);
    EXPECT_EQ(graffiti->m_centreX, 3);
}

TEST_F(GroundSkillTest, TheTargetMarkerSize) {
    CGroundScope scope;
    scope.SendMsg(nullptr, CGroundScope::MSG_SKILL, 736);
    EXPECT_EQ(scope.m_size, 0);
    scope.SendMsg(nullptr, CGroundScope::MSG_SKILL, 99999);
    // A skill number without a size of its own falls back to 2, which differs from the real size 0
    // of skill 736.
    EXPECT_EQ(scope.m_size, 2);
    scope.SendMsg(nullptr, CGroundScope::MSG_SKILL, 85);
    EXPECT_EQ(scope.m_size, 13);
    scope.SendMsg(nullptr, CGroundScope::MSG_END_TIME, clock_.Now() + 10);
    EXPECT_TRUE(scope.OnProcess());
    // One millisecond past the end time, after which processing returns false.
    clock_.Advance(11);
    EXPECT_FALSE(scope.OnProcess());
}

}  // namespace
