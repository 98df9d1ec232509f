/*
 * Feeds pet evolution and auto-feeding scripts to CPetEvolutionMgr and checks both its stored data
 * and the answers the scripts get. The first test fills a manager from one script's main function
 * and then queries it directly; the second checks single calls and their exact reply texts. Every
 * test runs once for each value of a boolean parameter.
 */
#include "clientdata/petevolutionmgr.h"

#include "scriptmgr_fixture.h"

using PetEvolutionTest = ScriptMgrTest;

TEST_P(PetEvolutionTest, RecipesAndAutoFeeding) {
    CPetEvolutionMgr mgr;
    std::string box;
    // The third recipe shows the number handling: the strings '9001' and '4' are accepted as
    // numbers, and 503.9 is stored as item 503.
    ASSERT_TRUE(Run(mgr,
                    "function main()\n"
                    "  InsertEvolutionRecipeLGU(9001, 9200, 501, 2)\n"
                    "  InsertEvolutionRecipeLGU(9001, 9100, 502, 1)\n"
                    "  InsertEvolutionRecipeLGU('9001', 9200, 503.9, '4')\n"
                    "  InsertPetAutoFeeding(9499)\n"
                    "  InsertPetAutoFeeding(9001)\n"
                    "  local ok, text = InsertPetAutoFeeding(9499)\n"  // a repeat is taken quietly
                    "  if not ok then return false, text end\n"
                    "  return true, text\n"
                    "end\n",
                    &box))
        << box;
    // Targets keep the order in which they were first inserted, so 9200 comes before 9100, and it
    // is listed once although two recipes name it. The flag in front tells an unknown egg from a
    // known one.
    EXPECT_EQ(mgr.GetEvolutionTargets(9001), std::make_pair(true, std::vector<int32_t>{9200, 9100}));
    EXPECT_EQ(mgr.GetEvolutionTargets(9002), std::make_pair(false, std::vector<int32_t>{}));
    const auto [found, materials] = mgr.GetEvolutionMaterials(9001, 9200);
    EXPECT_TRUE(found);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[1].itemId, 503);
    EXPECT_EQ(materials[1].count, 4);
    // The egg is known here but the target is not, and the flag is false for that too.
    EXPECT_FALSE(mgr.GetEvolutionMaterials(9001, 9300).first);
    EXPECT_TRUE(mgr.GetEvolutionMaterials(9001, 9300).second.empty());
    EXPECT_TRUE(mgr.IsAutoFeedingPet(9499));
    EXPECT_FALSE(mgr.IsAutoFeedingPet(9002));

    // A repeated material is refused and the first count stays.
    EXPECT_EQ(mgr.AddEvolutionRecipe(9001, 9200, 501, 7), std::make_pair(false, std::string("duplicate material ITID")));
    EXPECT_EQ(mgr.GetEvolutionMaterials(9001, 9200).second[0].count, 2);
}

TEST_P(PetEvolutionTest, ArgumentChecks) {
    // Each row pairs a Lua expression with its two results joined by a space, compared letter by
    // letter. Eggs 9001 and 9499 are taken while 9000 and 9500 are refused, and a count of 0 is an
    // error. The duplicate case needs two calls, so it wraps them in a function.
    ExpectAnswers<CPetEvolutionMgr>({
        {"InsertEvolutionRecipeLGU({}, 9001, 1, 1)", "false argment 1st is must number"},
        {"InsertEvolutionRecipeLGU(9001, 'x', 1, 1)", "false argment 2nd is must number"},
        {"InsertEvolutionRecipeLGU(9001, 9002, nil, 1)", "false argment 3th is must number"},
        {"InsertEvolutionRecipeLGU(9001, 9002, 1, {})", "false argment 4th is must number"},
        {"InsertEvolutionRecipeLGU(9000, 9002, 1, 1)", "false PetEgg Item 9000 not found or not petegg"},
        {"InsertEvolutionRecipeLGU(9500, 9002, 1, 1)", "false PetEgg Item 9500 not found or not petegg"},
        {"InsertEvolutionRecipeLGU(9001, 9500, 1, 1)", "false Revolutuion PetEgg Item 9500 not found or not petegg"},
        {"InsertEvolutionRecipeLGU(9001, 9499, 1, 0)", "false Material Item Cnt 0 Error"},
        {"(function() InsertEvolutionRecipeLGU(9001, 9499, 1, 1) return InsertEvolutionRecipeLGU(9001, 9499, 1, 3) end)()",
         "false InsertRecipe : duplicate material ITID"},
        {"InsertEvolutionRecipeLGU(9499, 9001, 5, 1)", "true good"},
        {"InsertPetAutoFeeding('egg')", "false argment 1st is must number"},
        {"InsertPetAutoFeeding(9000)", "false PetEgg Item 9000 not found or not petegg"},
        {"InsertPetAutoFeeding(9001)", "true good"},
    });
}

// Bool() supplies false and true. Without this line the parameterised tests above would have no
// values to run with.
INSTANTIATE_TEST_SUITE_P(TextAndCompiled, PetEvolutionTest, ::testing::Bool());
