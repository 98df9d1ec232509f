/*
 * Checks lookups that combine a table, a script function and a built-in answer. The tests write
 * entries straight into the tables of a fresh client data object or give it a script, then compare
 * what the lookups return. Where a script replaces a default, the default is checked first,
 * because the script stays installed for the rest of that test. Blinking depends on a fake clock
 * and the hit sounds on a seeded generator, so both give the same results in each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "platform/clock.h"
#include "tables_fixture.h"

namespace {

class TableLookupTest : public TablesTest {};

TEST_F(TableLookupTest, BlinkAlphaOverThePeriod) {
    platform::ScopedFakeClock clock(0);
    auto& blink = data->m_transparentItems;
    // Alpha climbs from the lower bound to the higher in the first half of the period and falls
    // back in the second: at 250 it is 40 + 160 * 250 / 500 = 120, and again at 750.
    blink[1] = {40, 200, 1000};
    // The order of the bounds does not matter: this one also starts at 40 and reaches 200 at half
    // time.
    blink[2] = {200, 40, 1000};
    blink[3] = {90, 90, 1000};
    blink[5] = {300, 300, 1000};  // equal bounds: the value itself
    // Half of 1 is 0 in whole numbers, which would be a division by zero. Such an entry gives 255,
    // as does an id without an entry.
    blink[4] = {10, 300, 1};  // no half period
    struct Case {
        uint32_t now;
        int32_t id, alpha;
    } cases[] = {
        {0, 1, 40}, {500, 1, 200}, {250, 1, 120}, {750, 1, 120}, {1000, 1, 40}, {500, 2, 200},
        {0, 2, 40}, {123, 3, 90},  {0, 4, 255},   {7, 99, 255}, {0, 5, 300},
    };
    for (const Case& c : cases) {
        clock.Set(c.now);
        EXPECT_EQ(data->GetBlinkAlpha(c.id), c.alpha) << c.now << " " << c.id;
    }
}

TEST_F(TableLookupTest, RadiusScriptThenShadowFactors) {
    data->Tables().shadowFactors[4116] = 2.5f;
    EXPECT_FLOAT_EQ(data->GetNpcLocationRadius(1, true), 2.5f);  // alternate form of 1
    EXPECT_FLOAT_EQ(data->GetNpcLocationRadius(1, false), 1.0f);
    Scripts("function GetNpcLocationRadius(j) if j == 50 then return 2 end return 0 end");
    EXPECT_FLOAT_EQ(data->GetNpcLocationRadius(50, false), 5.0f);
    // The script returns 0 for this job, which counts as no answer, so the shadow factor is used
    // again.
    EXPECT_FLOAT_EQ(data->GetNpcLocationRadius(1, true), 2.5f);
}

TEST_F(TableLookupTest, SmallLookupsAndScriptFallbacks) {
    EXPECT_EQ(CClientData::GetRswName("abcd"), "abcd");
    EXPECT_EQ(CClientData::GetRswName("valmoore.gat"), "valmoore.rsw");
    int32_t kind = 0;
    CClientData::FillDefaultKind(&kind, 3);
    EXPECT_EQ(kind, 4);
    kind = 0;
    CClientData::FillDefaultKind(&kind, 9);
    EXPECT_EQ(kind, 1);
    // A kind that is already set is kept: 3 would give 4, but the 1 from before stays.
    CClientData::FillDefaultKind(&kind, 3);
    EXPECT_EQ(kind, 1);

    data->InitJobNameTable();  // sizes the use-level tables
    // The tables are indexed by the distance from the start of each id range: 10001 - 10000 = 1,
    // 8044 - 8000 = 44 and 8457 - 8200 = 257.
    data->Tables().guildSkillUseLevels[1] = 5;
    data->Tables().homunSkillUseLevels[44] = 3;
    data->Tables().mercSkillUseLevels[257] = 2;
    data->m_skillBundle.SetSkillUseLevel(5389, 9);
    EXPECT_EQ(data->GetSkillUseLevel(10000), 0);
    EXPECT_EQ(data->GetSkillUseLevel(10001), 5);
    EXPECT_EQ(data->GetSkillUseLevel(10020), 0);  // beyond the guild table
    EXPECT_EQ(data->GetSkillUseLevel(8044), 3);
    EXPECT_EQ(data->GetSkillUseLevel(5389), 9);
    // One id below the homunculus range and one above it; both give 0.
    EXPECT_EQ(data->GetHomunSkillUseLevel(7999), 0);
    EXPECT_EQ(data->GetHomunSkillUseLevel(9000), 0);
    EXPECT_EQ(data->GetMercSkillUseLevel(8457), 2);
    EXPECT_EQ(data->GetMercSkillUseLevel(8458), 0);

    EXPECT_EQ(data->GetRealWeaponId(7), 7);
    EXPECT_TRUE(data->DrawOnTop(1, 2, false));
    EXPECT_FALSE(data->IsTopLayer(5));
    EXPECT_EQ(data->GetTitleString(3), "");
    Scripts(R"(
        function GetRealWeaponId(w) return w + 100 end
        function DrawOnTop(c, s, j, a, b) return a > b end
        function _New_DrawOnTop(c, s, j, a, b) return a < b, 1 end
        function IsTopLayer(v) return v == 42 end
        function GetTitleString(t) if t == 1 then return "Hero" end return nil end
    )");
    EXPECT_EQ(data->GetRealWeaponId(7), 107);
    EXPECT_FALSE(data->DrawOnTop(1, 2, false));
    // Switches to _New_DrawOnTop. The two functions compare the same pair in opposite directions,
    // so the changed answer shows which one ran.
    data->m_newDrawOnTop = 1;
    EXPECT_TRUE(data->DrawOnTop(1, 2, false));
    data->m_costumeNumber = 42;
    // The costume number 42 is what the script is asked about here, not the -1 passed in.
    EXPECT_TRUE(data->IsTopLayer(-1));
    EXPECT_EQ(data->GetTitleString(1), "Hero");
    EXPECT_EQ(data->GetTitleString(2), "");
}

TEST_F(TableLookupTest, HitSoundsWithASeededGenerator) {
    ClientSrand(11);
    std::set<std::string> fire;
    for (int i = 0; i < 40; ++i) fire.insert(data->GetElementHitSound(3));
    EXPECT_EQ(fire, (std::set<std::string>{"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"}));
    std::set<std::string> normal;
    for (int i = 0; i < 80; ++i) normal.insert(data->GetElementHitSound(1));
    EXPECT_EQ(normal.size(), 4u);

    // Empty weapon table: no sound unless the real weapon id is -1.
    EXPECT_EQ(data->GetWeaponHitSound(0), nullptr);
    EXPECT_NE(data->GetWeaponHitSound(-1), nullptr);
    // Comparing rfind from position 0 with 0 tests for a prefix, as the number that follows is
    // drawn at random.
    EXPECT_EQ(std::string(data->GetJobHitSound(1001)).rfind("_enemy_hit_normal", 0), 0u);

    data->Tables().weaponHitSounds = {"_hand.wav", "_sword.wav"};
    // Weapon 0 gives a fist sound in place of its table entry. Under job 4046 below, the entry
    // itself is used.
    EXPECT_EQ(std::string(data->GetWeaponHitSound(0)).rfind("_hit_fist", 0), 0u);
    EXPECT_STREQ(data->GetWeaponHitSound(1), "_sword.wav");
    EXPECT_EQ(data->GetWeaponHitSound(2), nullptr);
    data->m_playerJob = 4046;
    EXPECT_STREQ(data->GetWeaponHitSound(0), "_hand.wav");

    data->InitBodyHitSoundTable();
    data->Tables().bodyHitSounds[1000] = "thousand.wav";
    EXPECT_STREQ(data->GetJobHitSound(1000), "thousand.wav");
    EXPECT_STREQ(data->GetJobHitSound(32000), "player_clothes.wav");
    // An id too high for the table gives null, while 32000 still gets the clothes sound.
    EXPECT_EQ(data->GetJobHitSound(40000), nullptr);
}

}  // namespace
