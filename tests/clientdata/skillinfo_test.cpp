/*
 * Checks the player's skill lists and the script queries about skills. One bundle object holds
 * separate collections for plain, granted, tree and extra skills, along with level rises and use
 * levels, and most tests fill a fresh bundle and read it back. Level rises depend on the tree,
 * since a rise is recorded only for a skill found there. The last test asks a Lua state for names
 * and costs and checks the fallback answers.
 */
#include "clientdata/skillinfo.h"

#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <memory>
#include <string>

#include "base/luabridge.h"
#include "platform/messagebox.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// The other fields keep the values of the default constructor, such as a server value of 0.
CSkillInfo Skill(int32_t id, int32_t level) {
    CSkillInfo skill;
    skill.id = id;
    skill.level = level;
    return skill;
}

}  // namespace

TEST(SkillInfo, RecordsAndTheNotFoundRecord) {
    const CSkillInfo real;
    EXPECT_EQ(real.kind, 1);
    EXPECT_TRUE(real.name.empty());
    // The kind tells the two records apart: 1 for a default record, 0 for the one that stands for
    // a missing skill.
    const CSkillInfo missing(-1);
    EXPECT_EQ(missing.kind, 0);
    EXPECT_EQ(missing.name, "Unknown-Skill");
    EXPECT_EQ(missing.level, 0);

    CPlayerSkillBundle bundle;
    // The return value is the new length of the list. Equal ids are not merged, so the third call
    // gives 3.
    EXPECT_EQ(bundle.AddSkill(Skill(5, 1)), 1u);
    EXPECT_EQ(bundle.AddSkill(Skill(6, 2)), 2u);
    EXPECT_EQ(bundle.AddSkill(Skill(5, 9)), 3u);
    EXPECT_EQ(bundle.FindSkillEntry(5)->level, 1);  // the first with the id
    EXPECT_EQ(bundle.GetSkillInfo(7).name, "Unknown-Skill");
    // Only the first record with the id goes, so the later one with level 9 is found next.
    bundle.RemoveSkill(5);
    EXPECT_EQ(bundle.GetSkillInfo(5).level, 9);
    // Removing an unknown id changes nothing.
    bundle.RemoveSkill(42);
    EXPECT_EQ(bundle.Skills().size(), 2u);

    // True means the skill was added and false that an existing record was updated.
    EXPECT_TRUE(bundle.AddOrUpdateGrantedSkill(Skill(30, 1)));
    CSkillInfo update = Skill(30, 4);
    update.spCost = 12;
    update.range = 9;
    EXPECT_FALSE(bundle.AddOrUpdateGrantedSkill(update));
    const CSkillInfo granted = bundle.GetGrantedSkill(30);
    EXPECT_EQ(granted.level, 4);
    EXPECT_EQ(granted.spCost, 12);
    EXPECT_EQ(granted.range, 0);  // not one of the replaced fields
    EXPECT_EQ(bundle.GetGrantedSkill(31).kind, 0);
}

TEST(SkillInfo, TreeSearchOrderAndQueries) {
    CPlayerSkillBundle bundle;
    CSkillInfo high = Skill(10, 2);
    high.serverValue = 1;
    bundle.AddTreeSkill(7, high);
    bundle.AddTreeSkill(3, Skill(10, 5));  // a lower key is searched first
    bundle.AddTreeSkill(3, Skill(11, 1));
    EXPECT_EQ(bundle.FindTreeSkill(10)->level, 5);
    EXPECT_EQ(bundle.GetTreeSkillLevel(11), 1);
    // A missing skill reads as level 0, so the level alone cannot tell it from a skill at level 0.
    EXPECT_EQ(bundle.GetTreeSkillLevel(12), 0);
    EXPECT_EQ(bundle.CountTreeSkills(3), 2u);
    EXPECT_EQ(bundle.CountTreeSkills(4), 0u);
    EXPECT_TRUE(bundle.GetTreeSkills(4).empty());
    EXPECT_TRUE(bundle.IsTreeSkillAboveValue(11));  // value 0 below level 1
    EXPECT_FALSE(bundle.IsTreeSkillAboveValue(12));

    std::vector<int32_t> seen;
    // The callback returns false to stop. Each skill is noted as id * 10 + level, so the walk
    // gives 105 and 111 and ends before the record under key 7, which would give 102.
    bundle.ForEachTreeSkill([&](const CSkillInfo& skill) {
        seen.push_back(skill.id * 10 + skill.level);
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{105, 111}));
    bundle.ClearTree();
    EXPECT_EQ(bundle.FindTreeSkill(10), nullptr);
}

// The skill tree window hears of every change to the extra skills.
TEST(SkillInfo, ExtraSkillsTellTheSkillTreeWindow) {
    struct TreeWindow : UIWindow {
        intptr_t SendMsg(UIWindow*, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
            messages.push_back(message);
            return 0;
        }
        std::vector<int32_t> messages;
    };
    struct Windows : UIWindowMgr {
        // Only the skill tree's id yields a window, so a message sent to another one would not be
        // recorded.
        UIWindow* GetWindow(int32_t id) override { return id == CPlayerSkillBundle::kSkillTreeWindow ? &tree : nullptr; }
        TreeWindow tree;
    };
    Windows windows;
    // The previous manager is put back at the end, because `windows` is a local object and the
    // global pointer must not outlive it.
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    TreeWindow* window = &windows.tree;

    CPlayerSkillBundle bundle;
    bundle.AddExtraSkill(Skill(40, 1));
    bundle.AddExtraSkill(Skill(41, 1));
    bundle.NumberExtraSkills();
    // Cells follow the order of adding, so the second skill gets cell 1.
    EXPECT_EQ(bundle.FindExtraSkill(41)->treeCell, 1);
    EXPECT_TRUE(bundle.RemoveExtraSkill(40));
    EXPECT_FALSE(bundle.RemoveExtraSkill(40));
    EXPECT_EQ(bundle.ExtraSkillIds(), (std::vector<int32_t>{41}));
    // Two additions and one removal make three messages. The numbering and the failed removal send
    // none.
    EXPECT_EQ(window->messages, (std::vector<int32_t>(3, CPlayerSkillBundle::kExtraSkillsChanged)));
    bundle.ClearExtraSkills();
    EXPECT_EQ(bundle.FindExtraSkill(41), nullptr);
    EXPECT_TRUE(bundle.ExtraSkillIds().empty());
    UIWindowMgr::ReplaceInstance(previous);
}

TEST(SkillInfo, LevelRises) {
    CPlayerSkillBundle bundle;
    bundle.AddTreeSkill(0, Skill(20, 3));
    bundle.RecordLevelRise(Skill(20, 0));  // level 0: nothing
    bundle.RecordLevelRise(Skill(99, 5));  // not a tree skill
    bundle.RecordLevelRise(Skill(20, 3));  // no rise
    EXPECT_FALSE(bundle.GetLevelRise(20).first);
    EXPECT_EQ(bundle.FindLevelRise(99), nullptr);

    // The old level comes from the tree, where the skill stands at 3, and the new one from the
    // argument.
    bundle.RecordLevelRise(Skill(20, 5));
    ASSERT_NE(bundle.FindLevelRise(20), nullptr);
    EXPECT_EQ(bundle.FindLevelRise(20)->oldLevel, 3);
    EXPECT_EQ(bundle.FindLevelRise(20)->newLevel, 5);
    EXPECT_TRUE(bundle.HasRiseMark(20));

    // A full list between the two levels keeps the planned level visible.
    CSkillInfo listed = Skill(20, 4);
    // The listed level 4 lies between 3 and 5, so the record passed in is raised to 5 and the old
    // level of the rise moves up to 4.
    bundle.ReconcileLevelRise(listed);
    EXPECT_EQ(listed.level, 5);
    EXPECT_EQ(bundle.GetLevelRise(20), std::make_pair(true, 4));
    CSkillInfo reached = Skill(20, 5);  // reaching the new level changes nothing
    bundle.ReconcileLevelRise(reached);
    EXPECT_EQ(reached.level, 5);
    EXPECT_EQ(bundle.GetLevelRise(20), std::make_pair(true, 4));

    struct Case {
        int32_t listedLevel;
        bool kept;
    };
    // Each rise goes from 4 to 5. A listed level equal to the old one (4) or above the new one (6)
    // ends the rise and its mark, while one below the old level (3) keeps both. The listed level
    // itself is not changed in any of the three.
    for (const Case c : {Case{4, false}, Case{6, false}, Case{3, true}}) {
        SCOPED_TRACE(c.listedLevel);
        CPlayerSkillBundle rises;
        rises.AddTreeSkill(0, Skill(20, 4));
        rises.RecordLevelRise(Skill(20, 5));
        CSkillInfo again = Skill(20, c.listedLevel);
        rises.ReconcileLevelRise(again);
        EXPECT_EQ(rises.GetLevelRise(20).first, c.kept);
        EXPECT_EQ(rises.HasRiseMark(20), c.kept);
        EXPECT_EQ(again.level, c.listedLevel);
    }

    bundle.AddTreeSkill(0, Skill(8, 1));
    bundle.RecordLevelRise(Skill(8, 2));
    // Skill 8 was recorded after skill 20 but has the lower id, so its old level becomes 0 and the
    // rise of skill 20 stays as it was.
    bundle.ResetFirstLevelRise();  // the lowest id
    EXPECT_EQ(bundle.GetLevelRise(8), std::make_pair(true, 0));
    EXPECT_EQ(bundle.GetLevelRise(20), std::make_pair(true, 4));
    // The marks are cleared together with the rises.
    bundle.ClearLevelRises();
    EXPECT_FALSE(bundle.GetLevelRise(20).first);
    EXPECT_FALSE(bundle.HasRiseMark(8));
}

TEST(SkillInfo, UseLevelsKeepTheirIdRange) {
    CPlayerSkillBundle bundle;
    // Valid ids run from 1 to 5389. Storing under these three ids is ignored, and reading 0 or
    // 5390 gives 0.
    for (const int32_t id : {0, 5390, -1}) bundle.SetSkillUseLevel(id, 7);
    EXPECT_EQ(bundle.GetSkillUseLevel(0), 0);
    EXPECT_EQ(bundle.GetSkillUseLevel(5390), 0);
    bundle.SetSkillUseLevel(1, 3);
    bundle.SetSkillUseLevel(5389, 4);
    EXPECT_EQ(bundle.GetSkillUseLevel(1), 3);
    EXPECT_EQ(bundle.GetSkillUseLevel(5389), 4);
    bundle.ResetSkillUseLevels();
    EXPECT_EQ(bundle.GetSkillUseLevel(5389), 0);
}

TEST(SkillInfo, FixedIdSets) {
    struct Case {
        int32_t id;
        bool player, optional, effect;
    };
    // The three answers are independent: 28 is in both target sets, 30 only in the optional one.
    // Neighbours such as 459 and 460 or 8240 and 8241 pin the edges of a set. The effect is shown
    // even for 0 and -5, so it is the ids without one that are picked out.
    const Case cases[] = {
        {4, true, false, true},       {28, true, true, true},      {29, true, true, false},
        {30, false, true, false},     {459, false, false, true},   {460, true, false, true},
        {466, false, true, true},     {2535, false, false, true},  {2536, false, false, false},
        {5004, false, false, false},  {8240, true, false, true},   {8241, false, false, true},
        {8221, false, true, true},    {0, false, false, true},     {-5, false, false, true},
        {11, false, false, false},    {21, false, false, false},   {22, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlayerTargetSkill(c.id), c.player) << c.id;
        EXPECT_EQ(IsOptionalPlayerTargetSkill(c.id), c.optional) << c.id;
        EXPECT_EQ(ShowsSkillUseEffect(c.id), c.effect) << c.id;
    }
}

class SkillQueryTest : public ::testing::Test {
protected:
    void SetUp() override { lua.Init(); }
    void Run(const char* code) {
        // On failure Lua leaves its message on top of the stack, where the streamed text reads it.
        // Clearing the stack afterwards drops whatever the code returned.
        ASSERT_EQ(luaL_dostring(lua.GetState(), code), 0) << lua_tostring(lua.GetState(), -1);
        lua_settop(lua.GetState(), 0);
    }
    // Declared before the bridge, so the recorder is there for the bridge's whole life, including
    // its destruction.
    platform::RecordingMessageBoxes boxes;
    CLuaBridge lua;
};

TEST_F(SkillQueryTest, AnswersAndFallbacks) {
    // No script function is defined yet, so every query gives its fallback.
    EXPECT_EQ(GetSkillName(lua, 1), "Unknown-Skill");
    EXPECT_EQ(GetSkillIdName(lua, 1), "Zero Skill");
    EXPECT_EQ(GetLevelUseSpAmount(lua, 1, 2), 0);
    EXPECT_FALSE(IsLevelUseSkill(lua, 1));

    Run(R"(
        local names = { [5028] = "Old", [5036] = "Older", [7] = "Seven" }
        function GetSkillName(id) return names[id] end
        function GetSkillIdName(id) if id == 3 then return {} end return "ID_" .. id end
        function GetLevelUseSpAmount(id, level) return id * 100 + level end
        function IsLevelUseSkill(id) if id == 9 then error("broken") end return id == 7 end
    )");
    // The two ids are not shifted by one common offset: 5042 is asked as 14 less and 5043 as 7
    // less.
    EXPECT_EQ(GetSkillName(lua, 5042), "Old");  // asked as 5028
    EXPECT_EQ(GetSkillName(lua, 5043), "Older");
    EXPECT_EQ(GetSkillName(lua, 6), "Unknown-Skill");  // nil answer
    EXPECT_EQ(GetSkillIdName(lua, 12), "ID_12");
    EXPECT_EQ(GetSkillIdName(lua, 3), "Zero Skill");  // a table is no text
    CSkillInfo skill;
    skill.id = 7;
    // The member functions pass the record's own id, so the cost is 7 * 100 + 3 = 703.
    EXPECT_EQ(skill.GetSkillName(lua), "Seven");
    EXPECT_EQ(skill.GetLevelUseSpAmount(lua, 3), 703);
    EXPECT_TRUE(IsLevelUseSkill(lua, 7));
    // An error inside the script counts as a plain no.
    EXPECT_FALSE(IsLevelUseSkill(lua, 9));

    // The name is a copy: the script's text may be collected.
    const std::string name = GetSkillIdName(lua, 44);
    // The text was built by joining strings in the call, so no script variable holds it and a
    // collection may free it. The second collection runs after the function itself is gone.
    lua_gc(lua.GetState(), LUA_GCCOLLECT, 0);
    Run("GetSkillIdName = nil");
    lua_gc(lua.GetState(), LUA_GCCOLLECT, 0);
    EXPECT_EQ(name, "ID_44");
}
