/*
 * Keeps the character's skills in separate collections: the reported list, the tree by key, the
 * extra skills and the granted skills, beside use levels and level rises. Searches by skill id
 * take the first match; some return a pointer into the collection or null, others a copy or the
 * not-found record. Adding or removing an extra skill also messages the skill tree window. Level
 * rises depend on the tree: RecordLevelRise compares a reported skill with its tree record, and
 * ReconcileLevelRise later settles the stored rise against a newly reported level.
 */
#include "clientdata/skillinfo.h"

#include <algorithm>

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// List is deduced as const or not, so one search serves both kinds of method and the iterator
// follows suit.
template <typename List>
auto FindById(List& list, int32_t id) {
    return std::find_if(list.begin(), list.end(), [id](const CSkillInfo& skill) { return skill.id == id; });
}

}  // namespace

// The argument is ignored. The id stays 0 rather than the one searched for, so kind is what marks
// a miss.
CSkillInfo::CSkillInfo(int) : kind(0), name("Unknown-Skill") {}

CPlayerSkillBundle::CPlayerSkillBundle() = default;

// Repeated ids are not merged: the new record goes to the end and lookups keep finding the older
// one. Growth can move the records, which invalidates pointers from FindSkillEntry.
size_t CPlayerSkillBundle::AddSkill(const CSkillInfo& skill) {
    m_skills.push_back(skill);
    return m_skills.size();
}

CSkillInfo* CPlayerSkillBundle::FindSkillEntry(int32_t id) {
    const auto it = FindById(m_skills, id);
    return it == m_skills.end() ? nullptr : &*it;
}

CSkillInfo CPlayerSkillBundle::GetSkillInfo(int32_t id) const {
    const auto it = FindById(m_skills, id);
    return it == m_skills.end() ? CSkillInfo(-1) : *it;
}

void CPlayerSkillBundle::RemoveSkill(int32_t id) {
    const auto it = FindById(m_skills, id);
    if (it != m_skills.end()) m_skills.erase(it);
}

void CPlayerSkillBundle::AddTreeSkill(int32_t treeKey, const CSkillInfo& skill) { m_trees[treeKey].push_back(skill); }

CSkillInfo* CPlayerSkillBundle::FindTreeSkill(int32_t id) {
    for (auto& [key, list] : m_trees) {
        const auto it = FindById(list, id);
        if (it != list.end()) return &*it;
    }
    return nullptr;
}

std::vector<CSkillInfo> CPlayerSkillBundle::GetTreeSkills(int32_t treeKey) const {
    // Using find leaves the map as it is for an unknown key, where the [] of AddTreeSkill would
    // insert an empty list.
    const auto it = m_trees.find(treeKey);
    return it == m_trees.end() ? std::vector<CSkillInfo>{} : it->second;
}

size_t CPlayerSkillBundle::CountTreeSkills(int32_t treeKey) const {
    const auto it = m_trees.find(treeKey);
    return it == m_trees.end() ? 0 : it->second.size();
}

// A result of 0 means either a level of 0 or a skill that is not in the tree.
int32_t CPlayerSkillBundle::GetTreeSkillLevel(int32_t id) {
    const CSkillInfo* skill = FindTreeSkill(id);
    return skill ? skill->level : 0;
}

bool CPlayerSkillBundle::IsTreeSkillAboveValue(int32_t id) {
    const CSkillInfo* skill = FindTreeSkill(id);
    return skill && skill->serverValue < skill->level;
}

void CPlayerSkillBundle::ForEachSkill(const std::function<bool(const CSkillInfo&)>& visit) const {
    for (const CSkillInfo& skill : m_skills) {
        if (!visit(skill)) return;
    }
}

void CPlayerSkillBundle::ForEachTreeSkill(const std::function<bool(const CSkillInfo&)>& predicate) const {
    for (const auto& [key, list] : m_trees) {
        for (const CSkillInfo& skill : list) {
            // Returning ends the walk over all keys, not just the current list.
            if (!predicate(skill)) return;
        }
    }
}

void CPlayerSkillBundle::NotifySkillTree() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* tree = windows ? windows->GetWindow(kSkillTreeWindow) : nullptr;
    if (tree) tree->SendMsg(nullptr, kExtraSkillsChanged);
}

// Both lists are filled before the message goes out, so the window finds them in step.
void CPlayerSkillBundle::AddExtraSkill(const CSkillInfo& skill) {
    m_extraSkillIds.push_back(skill.id);
    m_extraSkills.push_back(skill);
    NotifySkillTree();
}

CSkillInfo* CPlayerSkillBundle::FindExtraSkill(int32_t id) {
    const auto it = FindById(m_extraSkills, id);
    return it == m_extraSkills.end() ? nullptr : &*it;
}

// Takes one entry from each list, so an id added twice is still there after one call.
bool CPlayerSkillBundle::RemoveExtraSkill(int32_t id) {
    const auto it = FindById(m_extraSkills, id);
    if (it == m_extraSkills.end()) return false;
    m_extraSkills.erase(it);
    const auto idIt = std::find(m_extraSkillIds.begin(), m_extraSkillIds.end(), id);
    if (idIt != m_extraSkillIds.end()) {
        m_extraSkillIds.erase(idIt);
        NotifySkillTree();
    }
    return true;
}

// Unlike adding and removing, this sends the window no message.
void CPlayerSkillBundle::ClearExtraSkills() {
    m_extraSkills.clear();
    m_extraSkillIds.clear();
}

// Cells follow list order from 0. A later removal leaves a gap until this runs again.
void CPlayerSkillBundle::NumberExtraSkills() {
    int32_t cell = 0;
    for (CSkillInfo& skill : m_extraSkills) skill.treeCell = cell++;
}

// Must run before the tree record takes the new level, or no rise is seen. With tree level 3 and
// reported level 5 it stores 3 to 5 and sets the mark.
void CPlayerSkillBundle::RecordLevelRise(const CSkillInfo& reported) {
    if (reported.level == 0) return;
    const CSkillInfo* tree = FindTreeSkill(reported.id);
    if (!tree || tree->level >= reported.level) return;
    lcEXCInfo& rise = m_levelRises[reported.id];
    rise.oldLevel = tree->level;
    rise.newLevel = reported.level;
    m_riseMarks[reported.id] = 1;
}

std::pair<bool, int32_t> CPlayerSkillBundle::GetLevelRise(int32_t id) const {
    const lcEXCInfo* rise = FindLevelRise(id);
    // The flag tells a rise that began at level 0 from no rise at all.
    return {rise != nullptr, rise ? rise->oldLevel : 0};
}

const CPlayerSkillBundle::lcEXCInfo* CPlayerSkillBundle::FindLevelRise(int32_t id) const {
    const auto it = m_levelRises.find(id);
    return it == m_levelRises.end() ? nullptr : &it->second;
}

bool CPlayerSkillBundle::HasRiseMark(int32_t id) const {
    const auto it = m_riseMarks.find(id);
    return it != m_riseMarks.end() && it->second == 1;
}

void CPlayerSkillBundle::ReconcileLevelRise(CSkillInfo& reported) {
    const auto it = m_levelRises.find(reported.id);
    if (it != m_levelRises.end()) {
        lcEXCInfo& rise = it->second;
        const int32_t level = reported.level;
        // For a rise from 3 to 5, a report of 3 or 6 drops it. A report of 4 makes the old level 4
        // and shows 5 in the record. A report of 5, or one below 3, changes nothing.
        if (level == rise.oldLevel || rise.newLevel < level) {
            m_pendingRemovals.push_back(reported.id);
        } else if (rise.oldLevel < level && level < rise.newLevel) {
            rise.oldLevel = level;
            reported.level = rise.newLevel;
        }
    }
    for (const int32_t id : m_pendingRemovals) {
        // Rise and mark go together, which keeps both maps on the same ids.
        m_levelRises.erase(id);
        m_riseMarks.erase(id);
    }
    m_pendingRemovals.clear();
}

void CPlayerSkillBundle::MarkAllLevelRises() {
    for (auto& [id, mark] : m_riseMarks) mark = 1;
}

void CPlayerSkillBundle::ResetFirstLevelRise() {
    // The map is ordered by id, so the first entry is the lowest skill id, not the earliest rise.
    if (!m_levelRises.empty()) m_levelRises.begin()->second.oldLevel = 0;
}

void CPlayerSkillBundle::ClearLevelRises() {
    m_levelRises.clear();
    m_riseMarks.clear();
    m_pendingRemovals.clear();
}

void CPlayerSkillBundle::SetSkillUseLevel(int32_t id, int32_t level) {
    // Id 0 is refused here but readable in GetSkillUseLevel, where it gives 0.
    if (id < 1 || id >= kUseLevelCount) return;
    m_useLevels[static_cast<size_t>(id)] = level;
}

int32_t CPlayerSkillBundle::GetSkillUseLevel(int32_t id) const {
    if (id < 0 || id >= kUseLevelCount) return 0;
    return m_useLevels[static_cast<size_t>(id)];
}

bool CPlayerSkillBundle::AddOrUpdateGrantedSkill(const CSkillInfo& skill) {
    const auto it = FindById(m_grantedSkills, skill.id);
    if (it == m_grantedSkills.end()) {
        m_grantedSkills.push_back(skill);
        return true;
    }
    // Only these fields are refreshed; name, range, maxLevel and the rest stay as first granted.
    it->level = skill.level;
    it->id = skill.id;
    it->spCost = skill.spCost;
    it->upgradable = skill.upgradable;
    return false;
}

CSkillInfo CPlayerSkillBundle::GetGrantedSkill(int32_t id) const {
    const auto it = FindById(m_grantedSkills, id);
    return it == m_grantedSkills.end() ? CSkillInfo(-1) : *it;
}
