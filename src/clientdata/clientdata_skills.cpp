// The skills of the player, the companions and the guild that the client
// data object keeps, and the windows told when they change.
#include <algorithm>

#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"

namespace {
// Returns a pointer into the list, or null if the id isn't listed. List elements don't move when
// others are added, so the pointer holds until that element itself is removed.
CSkillInfo* FindListedSkill(std::list<CSkillInfo>& list, int32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const CSkillInfo& s) { return s.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// A missing id yields a record built from -1 and not an error, so callers must check what they got
// before using it. Being a copy, it can be changed without affecting the list.
CSkillInfo CopyListedSkill(const std::list<CSkillInfo>& list, int32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const CSkillInfo& s) { return s.id == id; });
    return it == list.end() ? CSkillInfo(-1) : *it;
}

CSkillInfo ListedSkillAt(const std::list<CSkillInfo>& list, int32_t n) {
    // The negative test must come first, because the cast would turn -1 into a huge unsigned
    // number.
    if (n < 0 || static_cast<size_t>(n) >= list.size()) return CSkillInfo(-1);
    return *std::next(list.begin(), n);
}

// Replaces the values of a listed skill or appends it; true when appended.
bool AddOrUpdateListedSkill(std::list<CSkillInfo>& list, const CSkillInfo& skill, bool takeType) {
    if (CSkillInfo* listed = FindListedSkill(list, skill.id)) {
        listed->level = skill.level;
        listed->spCost = skill.spCost;
        listed->range = skill.range;
        listed->upgradable = skill.upgradable;
        if (takeType) listed->type = skill.type;
        return false;
    }
    list.push_back(skill);
    return true;
}

bool IsSkillIdInRange(int32_t id, int32_t low, int32_t high) { return id >= low && id <= high; }
}  // namespace

// Both ranges include their ends: 8241 and 8400 count as mercenary skills, 8242 and 8399 do not.
bool CClientData::IsMercSkill(int32_t skillId) {
    return IsSkillIdInRange(skillId, 8200, 8241) || IsSkillIdInRange(skillId, 8400, 8457);
}

bool CClientData::IsGuildSkill(int32_t skillId) { return IsSkillIdInRange(skillId, 10000, 10019); }

// Passing false keeps the type of a guild skill that is already listed. Unlike the companion
// versions, no window is refreshed here, so that is up to the caller.
bool CClientData::AddGuildSkill(const CSkillInfo& skill) { return AddOrUpdateListedSkill(m_guildSkills, skill, false); }

bool CClientData::AddHomunSkill(const CSkillInfo& skill, bool refresh) {
    // The list is updated before the windows are refreshed, so they can draw the new values.
    const bool appended = AddOrUpdateListedSkill(m_homunSkills, skill, true);
    if (refresh) {
        RefreshClientWindow(CDWND_HOMUN_INFO);
        RefreshClientWindow(CDWND_HOMUN_SKILLS);
    }
    return appended;
}

bool CClientData::AddMercSkill(const CSkillInfo& skill, bool refresh) {
    const bool appended = AddOrUpdateListedSkill(m_mercSkills, skill, true);
    if (refresh) {
        RefreshClientWindow(CDWND_MERC_INFO);
        RefreshClientWindow(CDWND_MERC_SKILLS);
    }
    return appended;
}

// Works on two places in the bundle: the tree or extra skill first, then the plain skill entry
// that is looked up by id. A skill outside the tree with kind 0 skips the first place but still
// gets its plain entry.
void CClientData::AddPlayerSkill(const CSkillInfo& skill, bool refresh, int32_t takeType) {
    if (CSkillInfo* grouped = m_skillBundle.FindTreeSkill(skill.id)) {
        // The server's values; the tree's own (icon name, cell, maximum,
        // allowance, prerequisites) come from the tree script and stay.
        grouped->kind = skill.kind;
        grouped->type = skill.type;
        grouped->level = skill.level;
        grouped->spCost = skill.spCost;
        grouped->upgradable = skill.upgradable;
        grouped->range = skill.range;
        grouped->serverValue = skill.serverValue;
    } else if (skill.kind != 0) {
        if (CSkillInfo* extra = m_skillBundle.FindExtraSkill(skill.id)) {
            *extra = skill;
        } else {
            // Outside the tree: no cell, and the skill window may not raise it.
            CSkillInfo added = skill;
            added.treeCell = -1;
            added.learnable = 0;
            m_skillBundle.AddExtraSkill(added);
        }
    }
    CLuaBridge* lua = GetLuaBridge();
    // Level 0 is left out, since there would be no valid use level to store.
    if (lua != nullptr && IsLevelUseSkill(*lua, skill.id) && skill.level != 0) {
        const int32_t useLevel = GetSkillUseLevel(skill.id);
        // Keeps the chosen use level within what the skill has reached. With skill level 5, a
        // stored 3 stays, while 0 or 7 becomes 5.
        if (useLevel < 1 || useLevel > skill.level) m_skillBundle.SetSkillUseLevel(skill.id, skill.level);
    }
    if (CSkillInfo* listed = m_skillBundle.FindSkillEntry(skill.id)) {
        listed->level = skill.level;
        listed->spCost = skill.spCost;
        listed->range = skill.range;
        listed->upgradable = skill.upgradable;
        listed->serverValue = skill.serverValue;
        // Only the exact value 1 replaces the type, which is what AddPlayerSkillWithType passes.
        if (takeType == 1) listed->type = skill.type;
    } else {
        m_skillBundle.AddSkill(skill);
    }
    if (refresh) RefreshSkillWindows();
}

void CClientData::AddPlayerSkillWithType(const CSkillInfo& skill, bool refresh) { AddPlayerSkill(skill, refresh, 1); }

// A skill of the tree is not removed: its level goes back to the stored one, if there is one, and
// its plain entry stays. Other skills leave both the plain entries and the extras.
void CClientData::RemovePlayerSkill(int32_t skillId) {
    if (CSkillInfo* grouped = m_skillBundle.FindTreeSkill(skillId)) {
        const auto [stored, level] = m_skillBundle.GetLevelRise(skillId);
        if (stored) grouped->level = level;
        RefreshSkillWindows();
        return;
    }
    m_skillBundle.RemoveSkill(skillId);
    // The windows are refreshed only if an extra skill was really removed, so an unknown id causes
    // no redraw.
    if (m_skillBundle.RemoveExtraSkill(skillId)) RefreshSkillWindows();
}

// The id range alone picks the owner. An id in a companion or guild range is never looked up among
// the player's skills, even if its own list lacks it.
CSkillInfo CClientData::GetSkillInfo(int32_t skillId) const {
    if (IsHomunSkill(skillId)) return CopyListedSkill(m_homunSkills, skillId);
    if (IsMercSkill(skillId)) return CopyListedSkill(m_mercSkills, skillId);
    if (IsGuildSkill(skillId)) return CopyListedSkill(m_guildSkills, skillId);
    return m_skillBundle.GetSkillInfo(skillId);
}

CSkillInfo CClientData::FindGuildSkillInfo(int32_t skillId) const { return CopyListedSkill(m_guildSkills, skillId); }
CSkillInfo CClientData::FindHomunSkillInfo(int32_t skillId) const { return CopyListedSkill(m_homunSkills, skillId); }
CSkillInfo CClientData::FindMercSkillInfo(int32_t skillId) const { return CopyListedSkill(m_mercSkills, skillId); }
CSkillInfo CClientData::GetGuildSkillAt(int32_t n) const { return ListedSkillAt(m_guildSkills, n); }
CSkillInfo CClientData::GetHomunSkillAt(int32_t n) const { return ListedSkillAt(m_homunSkills, n); }
CSkillInfo CClientData::GetMercSkillAt(int32_t n) const { return ListedSkillAt(m_mercSkills, n); }

// Searches the tree only; skills that AddPlayerSkill stored as extras are not found. Changes made
// through the pointer reach the stored skill directly.
CSkillInfo* CClientData::FindPlayerSkill(int32_t skillId) { return m_skillBundle.FindTreeSkill(skillId); }

// Guild skills have no branch here, unlike in GetSkillInfo, so their use level comes from the
// player's lookup.
int32_t CClientData::GetAnySkillUseLevel(int32_t skillId) const {
    if (IsHomunSkill(skillId)) return GetHomunSkillUseLevel(skillId);
    if (IsMercSkill(skillId)) return GetMercSkillUseLevel(skillId);
    return GetSkillUseLevel(skillId);
}

// Companion and quick-slot windows are included, so a change to a player skill redraws them too.
void CClientData::RefreshSkillWindows() {
    RefreshClientWindow(CDWND_SKILL_LIST);
    RefreshClientWindow(CDWND_HOMUN_SKILLS);
    RefreshClientWindow(CDWND_MERC_SKILLS);
    RefreshClientWindow(CDWND_QUICK_SLOT);
}
