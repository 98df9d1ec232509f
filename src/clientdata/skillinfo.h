#pragma once
// One skill of the player's skill collections, and the collections the skill
// tree scripts fill.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct CSkillInfo {
    int32_t kind = 0;  // 1 a real skill, 0 the not-found record
    int32_t skillId = 0;
    int16_t level = 0;
    std::string name;
    int32_t position = 0;  // place in the skill tree
    int32_t maxLevel = 0;
    int32_t learnable = 0;  // below 1: the skill tree refuses the skill
    std::vector<std::pair<int32_t, int32_t>> needSkills;  // (skill id, level)
};

class CPlayerSkillBundle {
public:
    // Appends a copy of the skill to the list kept under the tree key,
    // creating the list when the key is new.
    void AddSkill(int32_t treeKey, const CSkillInfo& skill);
    // The first skill with the id over all tree lists, in key and list order.
    CSkillInfo* FindSkillById(int32_t skillId);
    const std::map<int32_t, std::vector<CSkillInfo>>& Trees() const { return m_trees; }
    void ClearTree() { m_trees.clear(); }

private:
    std::map<int32_t, std::vector<CSkillInfo>> m_trees;
};
