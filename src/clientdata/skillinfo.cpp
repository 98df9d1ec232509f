#include "clientdata/skillinfo.h"

void CPlayerSkillBundle::AddSkill(int32_t treeKey, const CSkillInfo& skill) { m_trees[treeKey].push_back(skill); }

CSkillInfo* CPlayerSkillBundle::FindSkillById(int32_t skillId) {
    for (auto& [key, list] : m_trees) {
        for (CSkillInfo& skill : list) {
            if (skill.skillId == skillId) return &skill;
        }
    }
    return nullptr;
}
