/*
 * Feeds a small script to the champion monster manager, then checks the sizes it answers and where
 * a job's effects end up. An effect whose class is placed in the effect manager is made there,
 * while the others go to the actor's LaunchEffect, which is overridden here to list them.
 * Destroying the effect manager halfway through sends the same job's effects to the actor alone.
 */
#include "clientdata/championmonstermgr.h"

#include <vector>

#include "actor/renderobject.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "scriptmgr_fixture.h"
#include "support/effect_allocators.h"

using ChampionMonsterTest = ScriptMgrTest;

namespace {

constexpr const char* kScript =
    "function main()\n"
    "  AddEffect(1002, 5)\n"  // before the job's row: not kept
    "  AddItem(1002, 1.5)\n"
    "  AddItem(1002, 3.0)\n"  // the first size stays
    "  AddEffect(1002, 10)\n"
    "  AddEffect(1002, 77)\n"
    "  AddEffect(1002, 10)\n"  // repeats start twice
    "  AddItem(1003, 2.0)\n"   // a job with no effects
    "  return true, 'good'\n"
    "end\n";

// An actor that records the classic effects launched on it.
struct RecordingActor : CAbleToMakeEffect {
    std::vector<int32_t> launched;
    // The checks run on every launch, so the actor's m_pos must be set before the manager is
    // called: the offset handed in has to carry the actor's own x, with angle 0.
    CTevEffect* LaunchEffect(int32_t effectId, const C3dVector& offset, float angle) override {
        EXPECT_EQ(offset.x, m_pos.x);
        EXPECT_EQ(angle, 0.0f);
        launched.push_back(effectId);
        return nullptr;
    }
};

}  // namespace

TEST_P(ChampionMonsterTest, SizesAndEffectsThroughTheManagerOrTheActor) {
    CChampionMonsterMgr mgr;
    ASSERT_TRUE(Run(mgr, kScript));
    EXPECT_EQ(mgr.GetSize(1002), 1.5f);
    EXPECT_EQ(mgr.GetSize(4000), 0.0f);
    EXPECT_TRUE(mgr.HasMonster(1003));

    ASSERT_TRUE(CEffectMgr::CreateInstance());
    // Of job 1002's list 10, 77, 10 only id 10 gets a class, so both tens are made in the manager
    // and 77 alone reaches the actor.
    testsupport::PlaceEffectClass(*g_effectMgr, 10, [] { return std::make_unique<CEffect>(); });
    RecordingActor actor;
    actor.m_pos = {4.0f, -2.0f, 9.0f};
    EXPECT_EQ(mgr.LaunchMonsterEffects(1002, &actor, 150000), -1);
    EXPECT_EQ(actor.launched, (std::vector<int32_t>{77}));
    EXPECT_EQ(g_effectMgr->EffectCount(), 2u);  // 10 is the manager's, twice

    actor.launched.clear();
    EXPECT_EQ(mgr.LaunchMonsterEffects(1003, &actor, 150000), -1);
    EXPECT_EQ(mgr.LaunchMonsterEffects(4000, &actor, 150000), -1);
    EXPECT_TRUE(actor.launched.empty());
    CEffectMgr::DestroyInstance();

    // Without an effect manager every effect is the actor's own.
    EXPECT_EQ(mgr.LaunchMonsterEffects(1002, &actor, 150000), -1);
    EXPECT_EQ(actor.launched, (std::vector<int32_t>{10, 77, 10}));
}

TEST_P(ChampionMonsterTest, ArgumentChecks) {
    CChampionMonsterMgr mgr;
    EXPECT_EQ(Answer(mgr, "AddItem(1, 'x')"), "false 2nd argment is must number");
    EXPECT_EQ(Answer(mgr, "AddEffect('x', 2)"), "false 1st argment is must number");
}

// Bool() runs each test twice, with the parameter false and then true.
INSTANTIATE_TEST_SUITE_P(TextAndCompiled, ChampionMonsterTest, ::testing::Bool());
