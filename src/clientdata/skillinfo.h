#pragma once
// One skill as the client holds it, the character's collections of skills,
// the skill questions asked of the main script host and the fixed skill id
// sets of aiming and skill-use effects.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CLuaBridge;

class CSkillInfo {
public:
    // A real skill record: kind 1, no name, every number 0.
    CSkillInfo() = default;
    // The not-found record (callers pass -1): kind 0, name "Unknown-Skill".
    explicit CSkillInfo(int);
    CSkillInfo(const CSkillInfo&) = default;
    CSkillInfo& operator=(const CSkillInfo&) = default;
    virtual ~CSkillInfo() = default;

    // The questions of the free functions below, asked for this record's id.
    std::string GetSkillName(CLuaBridge& lua) const;
    std::string GetSkillIdName(CLuaBridge& lua) const;
    int32_t GetLevelUseSpAmount(CLuaBridge& lua, int32_t level) const;

    int32_t kind = 1;  // 1 a real skill, 0 the not-found record
    int32_t id = 0;
    int32_t type = 0;  // the server's target type
    int32_t level = 0;
    int32_t spCost = 0;
    int32_t upgradable = 0;
    int32_t range = 0;
    // A copy: texts handed out by a script state go away with its garbage.
    std::string name;
    int32_t treeCell = 0;   // -1 for skills outside the tree
    int32_t maxLevel = 0;
    int32_t learnable = 0;  // below 1: the skill window refuses to raise it
    int16_t serverValue = 0;  // the last field of the server's skill entry
    std::vector<std::pair<int32_t, int32_t>> needSkills;  // (skill id, level)
};

class CPlayerSkillBundle {
public:
    // The last level rise a single-skill update reported.
    struct lcEXCInfo {
        virtual ~lcEXCInfo() = default;
        int32_t oldLevel = 0;
        int32_t newLevel = 0;
    };

    // Ids 0 to 5389 have a use level.
    static constexpr int32_t kUseLevelCount = 5390;
    // The skill tree window, told of changes to the extra skills.
    static constexpr int32_t kSkillTreeWindow = 37;
    static constexpr int32_t kExtraSkillsChanged = 161;

    CPlayerSkillBundle();
    virtual ~CPlayerSkillBundle() = default;

    // The skills the server reported, in arrival order.
    size_t AddSkill(const CSkillInfo& skill);
    CSkillInfo* FindSkillEntry(int32_t id);
    CSkillInfo GetSkillInfo(int32_t id) const;
    void RemoveSkill(int32_t id);
    void ClearSkills() { m_skills.clear(); }
    const std::vector<CSkillInfo>& Skills() const { return m_skills; }
    // Every skill the server reported, in order; stops at the first false.
    void ForEachSkill(const std::function<bool(const CSkillInfo&)>& visit) const;

    // The skill tree, per tree key, in script order.
    void AddTreeSkill(int32_t treeKey, const CSkillInfo& skill);
    void ClearTree() { m_trees.clear(); }
    // Searches the keys in ascending order, each list in order.
    CSkillInfo* FindTreeSkill(int32_t id);
    std::vector<CSkillInfo> GetTreeSkills(int32_t treeKey) const;
    size_t CountTreeSkills(int32_t treeKey) const;
    int32_t GetTreeSkillLevel(int32_t id);
    bool IsTreeSkillAboveValue(int32_t id);
    // Stops at the first false.
    void ForEachTreeSkill(const std::function<bool(const CSkillInfo&)>& predicate) const;
    const std::map<int32_t, std::vector<CSkillInfo>>& Trees() const { return m_trees; }

    // Skills of the character outside the tree.
    void AddExtraSkill(const CSkillInfo& skill);
    CSkillInfo* FindExtraSkill(int32_t id);
    bool RemoveExtraSkill(int32_t id);
    void ClearExtraSkills();
    void NumberExtraSkills();
    const std::vector<CSkillInfo>& ExtraSkills() const { return m_extraSkills; }
    const std::vector<int32_t>& ExtraSkillIds() const { return m_extraSkillIds; }

    // Level rises.
    void RecordLevelRise(const CSkillInfo& reported);
    std::pair<bool, int32_t> GetLevelRise(int32_t id) const;
    const lcEXCInfo* FindLevelRise(int32_t id) const;
    bool HasRiseMark(int32_t id) const;
    // Called for every skill of a full skill list: a rise still under way
    // keeps its planned level visible in the reported record; one the list
    // has overtaken or undone is dropped.
    void ReconcileLevelRise(CSkillInfo& reported);
    void MarkAllLevelRises();
    void ResetFirstLevelRise();
    void ClearLevelRises();

    // Use levels (ids 1 to 5389; others are ignored) and single-use skills.
    void SetSkillUseLevel(int32_t id, int32_t level);
    int32_t GetSkillUseLevel(int32_t id) const;
    void ResetSkillUseLevels() { m_useLevels.fill(0); }
    bool AddOrUpdateGrantedSkill(const CSkillInfo& skill);
    CSkillInfo GetGrantedSkill(int32_t id) const;

private:
    void NotifySkillTree();

    std::vector<CSkillInfo> m_skills;
    std::map<int32_t, std::vector<CSkillInfo>> m_trees;
    std::vector<CSkillInfo> m_extraSkills;
    std::vector<int32_t> m_extraSkillIds;
    std::map<int32_t, lcEXCInfo> m_levelRises;
    std::map<int32_t, uint8_t> m_riseMarks;
    std::vector<int32_t> m_pendingRemovals;
    std::array<int32_t, kUseLevelCount> m_useLevels{};
    std::vector<CSkillInfo> m_grantedSkills;
};

// Questions of the main script host; when the script cannot answer they give
// "Unknown-Skill", "Zero Skill", 0 and false.
std::string GetSkillName(CLuaBridge& lua, int32_t id);
std::string GetSkillIdName(CLuaBridge& lua, int32_t id);
int32_t GetLevelUseSpAmount(CLuaBridge& lua, int32_t id, int32_t level);
bool IsLevelUseSkill(CLuaBridge& lua, int32_t id);

// Skills that may aim at other players always, and only while their option is
// on or shift is held; skills whose use shows an effect on the caster.
bool IsPlayerTargetSkill(int32_t id);
bool IsOptionalPlayerTargetSkill(int32_t id);
bool ShowsSkillUseEffect(int32_t id);
