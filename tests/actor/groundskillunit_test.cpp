// A ground skill object on the screen and over time: the pick record that
// lets a click aim at a trap, the balloon text over a unit, and the periods
// of the units that time one effect and launch another.
#include <memory>
#include <string>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/world.h"
#include "actor/attach_fixture.h"
#include "actor/skill.h"
#include "effect/effectdurations.h"
#include "support/recording_renderer.h"
#include "ui/controls/uitransballoontext.h"
#include "actor/skillunit_fixture.h"

namespace {

class GroundSkillUnitTest : public AttachTest {
protected:
    CSkill* AddUnit(uint32_t id, int32_t job) { return AddSetUpSkillUnit(world_, id, job); }
};

TEST_F(GroundSkillUnitTest, APickableUnitOnScreenHasAPickRecordOfKindTwo) {
    ScopedRecordingRenderer renderer(640, 480);
    g_actorPickTree.Build(1, 0, 0, 640, 480);
    CSkill* trap = AddUnit(900, 145);
    CSkill* wall = AddUnit(901, 188);  // not pickable
    for (CSkill* unit : {trap, wall}) {
        unit->m_pos = {0.0f, 0.0f, 100.0f};  // the centre of the screen
        unit->Render(C3dMatrix::Identity());
        EXPECT_EQ(unit->m_screenAnchorX, 320);
        EXPECT_EQ(unit->m_screenAnchorY, 240);
    }
    const ActorPickEntry* entry = g_actorPickTree.Find(320, 240);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->objectId, 900u);
    EXPECT_EQ(entry->classValue, 145);
    EXPECT_EQ(entry->pickCategory, 2);
    EXPECT_EQ(entry->extra, 0);
    // At least 34 pixels wide and high.
    EXPECT_NE(g_actorPickTree.Find(320 + 16, 240 - 16), nullptr);
    EXPECT_EQ(g_actorPickTree.Find(320 + 19, 240), nullptr);
    g_actorPickTree.Clear();
}

TEST_F(GroundSkillUnitTest, TheBalloonBreaksTheTextAtHashMarks) {
    CSkill* unit = AddUnit(902, 141);
    unit->SendMsg(nullptr, CSkill::MSG_BALLOON, reinterpret_cast<intptr_t>(""));
    EXPECT_EQ(unit->m_balloon, nullptr);
    unit->SendMsg(nullptr, CSkill::MSG_BALLOON, reinterpret_cast<intptr_t>("Trap of Oswin#made by a wayfarer"));
    ASSERT_NE(unit->m_balloon, nullptr);
    EXPECT_EQ(unit->m_balloon->GetLines(), (std::vector<std::string>{"Trap of Oswin", "made by a wayfarer"}));
}

TEST_F(GroundSkillUnitTest, UnitsThatTimeOneEffectAndLaunchAnother) {
    struct Case {
        int32_t job;
        bool guildWar;
        int32_t periodEffect, launchedEffect, minus;
    };
    for (const Case& c : {Case{219, false, 857, 1276, 8}, Case{142, true, 95, 1161, 20}}) {
        ASSERT_NE(GetEffectDuration(c.periodEffect), GetEffectDuration(c.launchedEffect)) << c.job;
        world_.m_isGuildWarMap = c.guildWar ? 1 : 0;
        CSkill* unit = AddUnit(903 + static_cast<uint32_t>(c.job), c.job);
        unit->OnProcess();  // the first period starts at once
        ASSERT_EQ(unit->m_counter, 1u) << c.job;
        const auto due = static_cast<uint32_t>(GetEffectDuration(c.periodEffect) - c.minus);
        unit->m_counter = due - 1;
        unit->OnProcess();
        EXPECT_EQ(unit->m_counter, due) << c.job;
        unit->OnProcess();
        EXPECT_EQ(unit->m_counter, 1u) << c.job << ": the period of effect " << c.periodEffect;
    }
    world_.m_isGuildWarMap = 0;
}

}  // namespace
