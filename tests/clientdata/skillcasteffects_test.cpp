/*
 * Checks the effect and state numbers a skill gets when its cast begins and when it is cast.
 * Built-in mappings come first, with variations by element and job, then script answers that take
 * the place of the built-in effect, and last the per-skill value tables.
 */
#include <gtest/gtest.h>

#include "tables_fixture.h"

namespace {

class CastEffectTest : public TablesTest {
protected:
    // Both outputs start at 0 and come back as one pair, so a -1 in an expected pair was written
    // by the call.
    std::pair<int32_t, int32_t> Cast(int32_t skill, int32_t element = 0, int32_t job = 0) {
        int32_t effect = 0, state = 0;
        data->GetSkillCastEffect(skill, effect, state, element, job);
        return {effect, state};
    }
    std::pair<int32_t, int32_t> Begin(int32_t skill) {
        int32_t effect = 0, state = 0;
        data->GetSkillBeginEffect(skill, effect, state);
        return {effect, state};
    }
    using P = std::pair<int32_t, int32_t>;
};

TEST_F(CastEffectTest, BuiltInMappingsOverridesAndElements) {
    // The element changes only the effect of skill 9: 1 gives 54, 6 gives 58 and 0 gives 12, all
    // with state 8.
    EXPECT_EQ(Cast(9, 1), (P{54, 8}));
    EXPECT_EQ(Cast(9, 6), (P{58, 8}));
    EXPECT_EQ(Cast(9, 0), (P{12, 8}));
    EXPECT_EQ(Begin(9), (P{12, 7}));
    // The same skill depends on the job here: 4015 gives effect 328 and 4016 gives 510.
    EXPECT_EQ(Cast(271, 0, 4015), (P{328, 8}));
    EXPECT_EQ(Cast(271, 0, 4016), (P{510, 8}));
    EXPECT_EQ(Cast(5), (P{16, 2}));
    EXPECT_EQ(Cast(518), (P{441, 42}));
    EXPECT_EQ(Cast(2326), (P{831, -1}));
    EXPECT_EQ(Cast(3006), (P{16, 36}));
    EXPECT_EQ(Cast(3013), (P{16, 37}));
    EXPECT_EQ(Cast(4), (P{16, 8}));
    EXPECT_EQ(Begin(3004), (P{16, 9}));
    EXPECT_EQ(Begin(306), (P{-1, 16}));
    EXPECT_EQ(Begin(2494), (P{911, 7}));
    data->m_minimalEffects = 1;
    EXPECT_EQ(Cast(2222), (P{1430, 7}));
    data->m_minimalEffects = 0;
    EXPECT_EQ(Cast(2229), (P{1260, 7}));
    EXPECT_EQ(Cast(2431), (P{843, 16}));
}

TEST_F(CastEffectTest, ScriptAnswersWin) {
    Scripts(R"(
        function HaveSkillEffectInfo(s) return s == 9 or s == 3006 or s == 10 end
        function GetBeginEffectID(s) if s == 10 then error("broken") end return 500 end
    )");
    // The script replaces the effect and leaves the state: skill 9 with element 1 changes from 54
    // to 500 but keeps state 8.
    EXPECT_EQ(Cast(9, 1), (P{500, 8}));
    EXPECT_EQ(Begin(9), (P{500, 7}));
    EXPECT_EQ(Cast(3006), (P{500, 36}));
    EXPECT_EQ(data->GetScriptBeginEffect(10), -1);  // the second call failed
    // A skill the script does not claim gets the same -1 as one whose script function fails.
    EXPECT_EQ(data->GetScriptBeginEffect(11), -1);
}

TEST_F(CastEffectTest, PerSkillTables) {
    data->InitSkillEffectTables();
    EXPECT_EQ(data->GetSkillEffectValue2(724), 1053);
    EXPECT_EQ(data->GetSkillEffectValue2(725), -1);
    EXPECT_EQ(data->GetSkillEffectValue2(6000), -1);
    EXPECT_EQ(data->GetSkillEffectValue2(762), 454);
    // An answer of 0 is not the same as no entry: id 0 gives 0, while 12 and -1 give -1.
    EXPECT_EQ(data->GetSkillEffectValue1(0), 0);
    EXPECT_EQ(data->GetSkillEffectValue1(7), 17);
    EXPECT_EQ(data->GetSkillEffectValue1(2518), 1);
    EXPECT_EQ(data->GetSkillEffectValue1(722), 1052);
    EXPECT_EQ(data->GetSkillEffectValue1(12), -1);
    EXPECT_EQ(data->GetSkillEffectValue1(-1), -1);
}

}  // namespace
