/*
 * Checks the rules that map job ids to base jobs, groups, alternative forms, scales, mounts and
 * level caps, and then the rebuilding of the inherited skill tree. The first tests call static
 * functions that need no tables. The later ones use a fixture whose client data they fill
 * directly, and the skill tree tests add Lua functions that record how they are called, so that
 * order and arguments can be compared as text.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tables_fixture.h"

namespace {

// The base jobs as the rules list them: "sources to base; ...".
const char* const kBaseJobRules =
    "13, 4199 to 7; 21, 4203 to 14; 4014, 4200 to 4008; 4022, 4204 to 4015; 4036, 4207 to 4030; "
    "4044, 4210 to 4037; 4080, 4088, 4090, 4092, 4094, 4202 to 4054; "
    "4081, 4089, 4091, 4093, 4095 to 4060; 4082, 4201 to 4066; 4083 to 4073; 4084, 4198 to 4056; "
    "4085 to 4062; 4086, 4197 to 4058; 4087 to 4064; 4109, 4209 to 4096; 4110, 4208 to 4102; "
    "4111, 4206 to 4098; 4112, 4205 to 4100; 4114 to 25; 4115 to 24; 4116 to 1; 4117 to 4049; "
    "4118 to 4011; 4119 to 5; 4120 to 4071; 4121 to 4019; 4122 to 3; 4123 to 4047; 4124 to 0; "
    "4125 to 15; 4126 to 4; 4127 to 4070; 4128 to 23; 4129 to 4057; 4130 to 2; 4131 to 16; 4132 to 4067; "
    "4133 to 4055; 4134 to 9; 4135 to 4017; 4136 to 4010; 4137 to 18; 4138 to 10; 4139 to 4016; "
    "4140 to 4059; 4141 to 6; 4142 to 17; 4143 to 4072; 4144 to 4018; 4145 to 12; 4146 to 4013; "
    "4147 to 20; 4148 to 4068; 4149 to 19; 4150 to 4012; 4151 to 4069; 4152 to 4021; 4153 to 4020; "
    "4154 to 11; 4155 to 4046; 4156 to 8; 4157 to 4009; 4158 to 4023; 4159 to 4024; 4160 to 4025; "
    "4161 to 4026; 4162 to 4027; 4163 to 4028; 4164 to 4034; 4165 to 4035; 4166 to 4038; 4167 to 4039; "
    "4168 to 4040; 4169 to 4041; 4170 to 4042; 4171 to 4043; 4172 to 4045; 4173 to 4097; 4174 to 4099; "
    "4175 to 4101; 4176 to 4103; 4177 to 4104; 4178 to 4105; 4179 to 4106; 4180 to 4107; 4181 to 4029; "
    "4182 to 4108; 4183 to 4001; 4184 to 4002; 4185 to 4003; 4186 to 4004; 4187 to 4005; 4188 to 4006; "
    "4189 to 4007; 4192 to 4190; 4193 to 4191; 4194 to 4031; 4195 to 4032; 4196 to 4033; "
    "4213, 4231 to 4211; 4214 to 4212; 4216 to 4215; 4219 to 4218; 4221 to 4220; 4230 to 4222; "
    "4232 to 4224; 4233 to 4225; 4234 to 4226; 4235 to 4227; 4236 to 4228; 4237 to 4229; 4245 to 4239; "
    "4246 to 4240; 4247 to 4241; 4248 to 4242";

// Turns the rule text into a map from source job to base job. For "13, 4199 to 7" it stores 13 to
// 7 and 4199 to 7. Every group must contain " to ", because the position found is used unchecked;
// the blanks left by splitting are skipped by std::stoi.
std::map<int32_t, int32_t> ParseRules(const std::string& rules) {
    std::map<int32_t, int32_t> out;
    std::stringstream groups(rules);
    std::string group;
    while (std::getline(groups, group, ';')) {
        const size_t to = group.find(" to ");
        // The 4 is the length of " to ", so the number after it is parsed.
        const int32_t base = std::stoi(group.substr(to + 4));
        std::stringstream sources(group.substr(0, to));
        std::string source;
        while (std::getline(sources, source, ',')) out[std::stoi(source)] = base;
    }
    return out;
}

TEST(JobRules, BaseJobOfEveryId) {
    const auto rules = ParseRules(kBaseJobRules);
    // A map keeps one entry per source, so a job listed twice or dropped by mistake while editing
    // the list would change this count.
    EXPECT_EQ(rules.size(), 138u);
    // Sweeps well past both ends of the listed ids: a job without a rule must come back unchanged,
    // negative ids included.
    for (int32_t job = -10; job <= 33000; ++job) {
        const auto it = rules.find(job);
        // Stops at the first wrong id, since one broken rule range could otherwise print thousands
        // of failures.
        ASSERT_EQ(CClientData::GetBaseJob(job), it == rules.end() ? job : it->second) << job;
    }
}

TEST(JobRules, GroupsFormsAndScales) {
    // Many rows sit on either side of a range end: player jobs stop at 30 and resume from 4001 to
    // 5999, and NPC jobs run from 45 to 999 and from 10001 to 19998. Others pin down exclusions,
    // such as 6017, which is neither a homunculus nor a mercenary job.
    struct Case {
        bool (*test)(int32_t);
        int32_t job;
        bool expected;
    } cases[] = {
        {CClientData::IsPlayerJob, 30, true},        {CClientData::IsPlayerJob, 4001, true},
        {CClientData::IsPlayerJob, 5999, true},      {CClientData::IsPlayerJob, 31, false},
        {CClientData::IsPlayerJob, 4000, false},     {CClientData::IsPlayerJob, 6000, false},
        {CClientData::IsPlayerJob, -1, false},       {CClientData::IsNpcJob, 44, false},
        {CClientData::IsNpcJob, 45, true},           {CClientData::IsNpcJob, 999, true},
        {CClientData::IsNpcJob, 1000, false},        {CClientData::IsNpcJob, 10000, false},
        {CClientData::IsNpcJob, 10001, true},        {CClientData::IsNpcJob, 19998, true},
        {CClientData::IsNpcJob, 19999, false},       {CClientData::IsLevelCapGroup1Job, 4054, true},
        {CClientData::IsLevelCapGroup1Job, 4113, false}, {CClientData::IsLevelCapGroup1Job, 4209, true},
        {CClientData::IsBabyJob, 4248, true},        {CClientData::IsBabyJob, 4239, false},
        {CClientData::IsUpperJob, 4239, true},       {CClientData::IsUpperJob, 4238, false},
        {CClientData::IsSuperNoviceJob, 4172, true}, {CClientData::IsAnySuperNoviceJob, 4193, true},
        {CClientData::IsHomunJob, 6017, false},      {CClientData::IsHomunSJob, 6048, true},
        {CClientData::IsMercJob, 6017, false},       {CClientData::IsCompanionJob, 6052, true},
        {CClientData::IsGuildMonsterJob, 1286, true}, {CClientData::IsDoramJob, 4222, false},
    };
    // The message prints the job id but not the predicate, so find the failing row by its id and
    // expected value.
    for (const Case& c : cases) EXPECT_EQ(c.test(c.job), c.expected) << c.job;

    // A job without an alternative form is returned as it is.
    EXPECT_EQ(CClientData::GetAltFormJob(13), 13);
    EXPECT_EQ(CClientData::GetAltFormJob(4238), 4234);
    EXPECT_EQ(CClientData::GetAltFormJob(0), 4124);
    EXPECT_EQ(CClientData::GetJobFromAltForm(4186), 4004);
    EXPECT_EQ(CClientData::GetJobFromAltForm(4187), 4005);
    // The two directions are not exact inverses: job 0 becomes 4124 above, yet 4124 is left
    // unchanged on the way back.
    EXPECT_EQ(CClientData::GetJobFromAltForm(4124), 4124);
    EXPECT_FLOAT_EQ(CClientData::GetBodyScale(4220), 0.8f);
    EXPECT_FLOAT_EQ(CClientData::GetBodyScale(4023), 0.75f);
    // 4158 has 4023 as its base job but a scale of its own, so the scale must be looked up by the
    // id given, before any reduction to the base job.
    EXPECT_FLOAT_EQ(CClientData::GetBodyScale(4158), 0.82f);
    EXPECT_FLOAT_EQ(CClientData::GetBodyScale(4001), 1.0f);
    EXPECT_FALSE(CClientData::IsJobSexMismatch(19, 1));
    EXPECT_TRUE(CClientData::IsJobSexMismatch(19, 0));
    // The rule works in both directions: job 19 refuses sex 0, while 4105 refuses sex 1.
    EXPECT_TRUE(CClientData::IsJobSexMismatch(4105, 1));
    EXPECT_FLOAT_EQ(CClientData::GetMotionFactor(5, 0, 0, 0), 5.85f);
    EXPECT_FLOAT_EQ(CClientData::GetMotionFactor(23, 1, 0, 1), 5.85f);
    // Only the third argument differs between these two calls, and it alone halves the factor from
    // 6 to 3.
    EXPECT_FLOAT_EQ(CClientData::GetMotionFactor(4013, 0, 27, 1), 3.0f);
    EXPECT_FLOAT_EQ(CClientData::GetMotionFactor(4013, 0, 24, 1), 6.0f);
}

class JobLookupTest : public TablesTest {};

TEST_F(JobLookupTest, MountedJobsByStateBits) {
    // Each row gives a job, its state bits, the separate mount flag and the job to show. With
    // 0x80000 and 0x800000 both set, 4054 becomes 4080, though 0x800000 alone gives 4088, so the
    // order in which bits are tested matters. 4058 reacts to the mount flag with no bit set.
    struct Case {
        int32_t job;
        uint32_t bits;
        int32_t mountFlag;
        int32_t expected;
    } cases[] = {
        {7, 0x20, 0, 13},           {7, 0, 0, 7},                    {4054, 0x80000 | 0x800000, 0, 4080},
        {4054, 0x800000, 0, 4088},  {4060, 0x4000000, 0, 4095},      {4096, 0x80000, 0, 4109},
        {4098, 0x200000, 0, 4111},  {4058, 0, 1, 4086},              {4058, 0, 0, 4058},
        {4047, 0x8000, 0, 4048},    {4241, 0x8000 | 0x20, 0, 4244},  {4102, 0x20, 0, 4110},
    };
    for (const Case& c : cases) {
        // The fields are written directly because SetPlayerJob would also rebuild the inherited
        // skill tree.
        data->m_playerJob = c.job;
        data->m_effectState = c.bits;
        data->m_mountFlag = c.mountFlag;
        EXPECT_EQ(data->GetPlayerJobWithMount(), c.expected) << c.job << " " << c.bits;
    }
}

TEST_F(JobLookupTest, LevelCapsFromTheGroups) {
    LevelCaps& caps = data->Tables().levelCaps;
    // Filled by position, so inserting or reordering fields in LevelCaps shifts these values and
    // changes the expectations below. Writing through the reference changes the table that the
    // getters read.
    caps = {99, 175, 160, 99, 150, 10, 99, 50, 70, 60, 50, 70, 175, 60};
    EXPECT_EQ(data->GetMaxBaseLevel(4060), 175);  // third job
    EXPECT_EQ(data->GetMaxBaseLevel(4190), 160);  // extended super novice
    EXPECT_EQ(data->GetMaxBaseLevel(4211), 99);
    EXPECT_EQ(data->GetMaxBaseLevel(1), 99);
    EXPECT_EQ(data->GetMaxJobLevel(23), 99);
    EXPECT_EQ(data->GetMaxJobLevel(4008), 70);
    EXPECT_EQ(data->GetMaxJobLevel(0), 10);
    EXPECT_EQ(data->GetMaxJobLevel(4218), 60);
    EXPECT_EQ(data->GetMaxJobLevel(4190), 70);
    EXPECT_EQ(data->GetMaxJobLevel(7), 50);
}

TEST_F(JobLookupTest, InheritedSkillTreeCallsInLevelOrder) {
    // The chain has three levels holding jobs 1, 7 and 4060, and GetInheritJob names 3 as the top.
    // InitSkillTreeView notes each call as "job:kind", and Calls returns the notes in the order
    // they were made.
    Scripts(R"(
        JobInheritTable = { [1] = 1, [2] = 7, [3] = 4060 }
        JOB_INHERIT_LIST2 = { [7] = 4008 }
        calls = {}
        function GetInheritJob(job) return 3 end
        function InitSkillTreeView(job, kind) calls[#calls + 1] = job .. ":" .. kind end
        function Calls() return table.concat(calls, " ") end
    )");
    // Prepares one entry of each sort the rebuild has to drop: a tree skill, a raised level and an
    // extra skill.
    CSkillInfo known{};
    known.id = 5;
    known.level = 1;
    data->m_skillBundle.AddTreeSkill(1, known);
    CSkillInfo raised = known;
    raised.level = 3;
    data->m_skillBundle.RecordLevelRise(raised);
    CSkillInfo outside{};
    outside.id = 2001;
    data->m_skillBundle.AddExtraSkill(outside);
    // Makes sure the level rise was really recorded; otherwise finding none after the rebuild
    // would prove nothing.
    ASSERT_TRUE(data->m_skillBundle.GetLevelRise(5).first);
    data->InitInheritedSkillTree();
    std::string calls;
    ASSERT_TRUE(data->GetLuaBridge()->Call("Calls", ">s", &calls));
    // Level 3 (4060): the level above is missing (-1, not 0), so a third job: 2.
    EXPECT_EQ(calls, "4060:2 4008:1 1:1");
    // The tree, the extra skills and the level rises of the old job are gone.
    EXPECT_TRUE(data->m_skillBundle.Trees().empty());
    EXPECT_TRUE(data->m_skillBundle.ExtraSkills().empty());
    EXPECT_FALSE(data->m_skillBundle.GetLevelRise(5).first);

    // The single look-up applies the same replacement, and a level missing from the table gives
    // -1.
    EXPECT_EQ(data->GetInheritChainJob(2), 4008);
    EXPECT_EQ(data->GetInheritChainJob(1), 1);
    EXPECT_EQ(data->GetInheritChainJob(9), -1);
}

TEST_F(JobLookupTest, InheritedSkillTreeKindZeroAndNoScript) {
    // One skill in the tree is enough to see whether the next call cleared anything.
    data->m_skillBundle.AddTreeSkill(1, CSkillInfo{});
    data->InitInheritedSkillTree();  // no script state: nothing changes
    EXPECT_FALSE(data->m_skillBundle.Trees().empty());

    // Level 3 holds an explicit 0 here, where the test above had no entry, and the two must lead
    // to different kinds. There is no JOB_INHERIT_LIST2, so job 7 is passed on unreplaced.
    Scripts(R"(
        JobInheritTable = { [1] = 4218, [2] = 7, [3] = 0 }
        calls = {}
        function GetInheritJob(job) return 2 end
        function InitSkillTreeView(job, kind) calls[#calls + 1] = job .. ":" .. kind end
        function Calls() return table.concat(calls, " ") end
    )");
    data->InitInheritedSkillTree();
    std::string calls;
    ASSERT_TRUE(data->GetLuaBridge()->Call("Calls", ">s", &calls));
    // Level 2: the level above is 0; level 1: job 4218 always kind 0.
    EXPECT_EQ(calls, "7:0 4218:0");
}

// Shows that SetPlayerJob by itself triggers the rebuild, without a separate call to
// InitInheritedSkillTree.
TEST_F(JobLookupTest, AJobChangeRebuildsTheInheritedSkillTree) {
    // GetInheritJob stores its argument. Both copies of seen start at 0, so reading back 4008
    // proves that the script ran and was given the new job, not the previous one.
    Scripts(R"(
        JobInheritTable = { [1] = 4008 }
        seen = 0
        function GetInheritJob(job) seen = job return 1 end
        function InitSkillTreeView(job, kind) end
        function Seen() return seen end
    )");
    data->m_skillBundle.AddTreeSkill(1, CSkillInfo{});
    data->SetPlayerJob(4008);
    int32_t seen = 0;
    ASSERT_TRUE(data->GetLuaBridge()->Call("Seen", ">d", &seen));
    EXPECT_EQ(seen, 4008);
    // InitSkillTreeView does nothing in this script, so the tree stays empty once the old skill
    // has been removed.
    EXPECT_TRUE(data->m_skillBundle.Trees().empty());
}

}  // namespace
