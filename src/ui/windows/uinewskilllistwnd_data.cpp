// The skill window's data: which skills each tab shows, the plan of raises
// against the remaining points, the prerequisite highlights, applying and
// discarding the plan, the chosen use levels and the tabs.
#include <algorithm>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewskilllistwnd.h"

namespace {

constexpr int32_t kSkillDataMsgCannotRaise = 3531;
constexpr uint32_t kSkillDataChatRed = 0x0000FF;
constexpr int32_t kSkillDataExtraTabName = 1093;
constexpr int32_t kSkillDataOtherTabColour = 0xE1E7FC;
// The client data's user value of changed use levels.
constexpr int32_t kSkillDataUserValueUseLevels = 7;

// Lets GetTabList return a reference even when it has no list to give. The vector is static, so
// the reference stays valid after the call, and it stays empty.
const std::vector<CSkillInfo>& SkillDataNoSkills() {
    static const std::vector<CSkillInfo> none;
    return none;
}

CLuaBridge* SkillDataSkillLua() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// Sends one message per level, not one message with a count: a raise of 3 levels sends
// kModeMsgLevelUp three times with the same id. Without a current mode, or with times at 0 or
// below, the loop body is not entered.
void SkillDataSendModeLevelUp(int32_t id, int32_t times) {
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    for (int32_t i = 0; mode && i < times; ++i) mode->SendMsg(UINewSkillListWnd::kModeMsgLevelUp, id);
}

// A row with fewer than six job ids has its remaining slots filled with 0, so 0 in jobs means an
// unused slot and TabNameJob passes over it.
struct SkillDataJobTabRow {
    int32_t key;
    int32_t jobs[6];
};
// Job ids that share the tab names of a first job.
constexpr SkillDataJobTabRow kSkillDataJobTabRows[] = {
    {0, {4001, 4023}},
    {1, {4002, 4024}},
    {2, {4003, 4025}},
    {3, {4004, 4026}},
    {4, {4005, 4027}},
    {5, {4006, 4028}},
    {6, {4007, 4029}},
    {7, {4008, 4030, 4054, 4060, 4096}},
    {8, {4009, 4031, 4057, 4063, 4099}},
    {9, {4010, 4032, 4055, 4061, 4097}},
    {10, {4011, 4033, 4058, 4064, 4100}},
    {11, {4012, 4034, 4056, 4062, 4098}},
    {12, {4013, 4035, 4059, 4065, 4101}},
    {14, {4015, 4037, 4066, 4073, 4102}},
    {15, {4016, 4038, 4070, 4077, 4106}},
    {16, {4017, 4039, 4067, 4074, 4103}},
    {17, {4018, 4040, 4072, 4079, 4108}},
    {18, {4019, 4041, 4071, 4078, 4107}},
    {19, {4020, 4042, 4068, 4075, 4104}},
    {20, {4021, 4043, 4069, 4076, 4105}},
    {23, {4045, 4190, 4191}},
    {24, {4215, 4228, 4229}},
    {25, {4211, 4212, 4222, 4223, 4224}},
    {4046, {4225}},
    {4047, {4226, 4239, 4241}},
    {4049, {4227, 4240, 4242}},
};

}  // namespace

// The result points into the client data and is not owned here. It is null while there is no
// client data, so callers test it before use.
CPlayerSkillBundle* UINewSkillListWnd::Bundle() const {
    CClientData* data = InstanceCClientData();
    return data ? &data->m_skillBundle : nullptr;
}

// Sorts a skill id into tree number 0, 1 or 2 by fixed ranges, both ends included. Id 142 gives 0
// and id 2000 gives 2, while an id outside the ranges, such as 55, falls through to 1.
// BuildHighlights compares the result with m_tabNumbers, so these are tree numbers and not tab
// positions.
int32_t UINewSkillListWnd::SkillTabOf(int32_t id) {
    if ((id >= 1 && id <= 54) || (id >= 142 && id <= 157) || (id >= 411 && id <= 444) || (id >= 500 && id <= 544))
        return 0;
    if (id >= 2000 && id <= 2532) return 2;
    return 1;
}

// Maps a listed job to the key of its row: 4054 gives 7. A job found in no row comes back
// unchanged, so first jobs need no entry of their own.
int32_t UINewSkillListWnd::TabNameJob(int32_t job) {
    for (const SkillDataJobTabRow& row : kSkillDataJobTabRows)
        for (int32_t j : row.jobs)
            if (j != 0 && j == job) return row.key;
    return job;
}

// Relies on BuildTabs adding the extra tab last. Without a tab control the count is 0, and then
// only tab -1 compares equal.
bool UINewSkillListWnd::IsExtraTab(int32_t tab) const {
    const int32_t count = m_tabControl ? m_tabControl->GetTabCount() : 0;
    return tab == count - 1;
}

// With fromBundle false this is the window's own copy, which carries planned levels in the simple
// list; with true it is the bundle's data. The result is a reference, so it follows later changes
// to that list.
const std::vector<CSkillInfo>& UINewSkillListWnd::GetTabList(int32_t tab, bool fromBundle) const {
    const CPlayerSkillBundle* bundle = Bundle();
    if (IsExtraTab(tab)) return fromBundle ? (bundle ? bundle->ExtraSkills() : SkillDataNoSkills()) : m_extraSkills;
    if (tab < 0 || static_cast<size_t>(tab) >= m_tabNumbers.size()) return SkillDataNoSkills();
    // Trees without skills get no tab, so a tab position is not a tree number. If only trees 0 and
    // 2 have skills, tab 1 maps to number 2.
    const int32_t number = m_tabNumbers[static_cast<size_t>(tab)];
    if (!fromBundle) return m_tabSkills[number];
    if (!bundle) return SkillDataNoSkills();
    const auto found = bundle->Trees().find(number);
    return found == bundle->Trees().end() ? SkillDataNoSkills() : found->second;
}

// In the simple list a cell is an index into the tab's list; in the tree it is matched against
// each skill's treeCell, since list order says nothing about position there. A CSkillInfo built
// with -1 means that nothing was found.
CSkillInfo UINewSkillListWnd::GetSkillAtCell(int32_t cell, bool fromBundle) const {
    const std::vector<CSkillInfo>& list = GetTabList(m_currentTab, fromBundle);
    if (IsSimple()) {
        if (cell >= 0 && static_cast<size_t>(cell) < list.size()) return list[static_cast<size_t>(cell)];
        return CSkillInfo(-1);
    }
    for (const CSkillInfo& skill : list)
        if (skill.treeCell == cell) return skill;
    return CSkillInfo(-1);
}

CSkillInfo UINewSkillListWnd::GetSkillInRow(int32_t row) const {
    const std::vector<CSkillInfo>& list = GetTabList(m_currentTab, false);
    const int32_t index = m_scrollRow + row;
    // The row is tested apart from the index because scrolling could hide a negative one: row -1
    // at scroll row 3 would give the valid index 2.
    if (row < 0 || index < 0 || static_cast<size_t>(index) >= list.size()) return CSkillInfo(-1);
    return list[static_cast<size_t>(index)];
}

// The plan stores target levels, not increases. A skill that is not in the plan gives 0, so
// callers compare or take the maximum with the learned level.
int32_t UINewSkillListWnd::GetPendingLevel(int32_t id) const {
    for (const auto& [skill, level] : m_pending)
        if (skill == id) return level;
    return 0;
}

// Replaces an existing entry in place, which keeps one entry per skill. New skills go to the end,
// and ApplyPlan sends the raises in that order.
void UINewSkillListWnd::SetPendingLevel(int32_t id, int32_t level) {
    for (auto& [skill, planned] : m_pending)
        if (skill == id) {
            planned = level;
            return;
        }
    m_pending.emplace_back(id, level);
}

int32_t UINewSkillListWnd::GetPendingIncrease(int32_t id) const {
    CPlayerSkillBundle* bundle = Bundle();
    const CSkillInfo* skill = bundle ? bundle->FindTreeSkill(id) : nullptr;
    if (!skill) return 0;
    // A target of 5 over a server value of 3 gives 2. An unplanned skill has target 0 and would
    // give a negative number, hence the floor at 0.
    return std::max(0, GetPendingLevel(id) - skill->serverValue);
}

// The hovered skill is stored with level 0 by BuildHighlights and so gets an empty text; a
// prerequisite gets its needed level as digits.
std::string UINewSkillListWnd::GetRequiredLevelText(int32_t id) const {
    for (const auto& [skill, level] : m_highlights)
        if (skill == id) return level >= 1 ? std::to_string(level) : std::string();
    return {};
}

bool UINewSkillListWnd::IsHighlighted(int32_t id) const {
    return std::any_of(m_highlights.begin(), m_highlights.end(), [id](const auto& h) { return h.first == id; });
}

// Goes through the tabs in display order, the extra tab last, and the first match wins when an id
// occurs in more than one list.
CSkillInfo UINewSkillListWnd::FindSkillAnyTab(int32_t id, bool fromBundle) const {
    const int32_t count = m_tabControl ? m_tabControl->GetTabCount() : 0;
    for (int32_t tab = 0; tab < count; ++tab)
        for (const CSkillInfo& skill : GetTabList(tab, fromBundle))
            if (skill.id == id) return skill;
    return CSkillInfo(-1);
}

// Changes only the window's copies, and only the first entry with this id: trees 0 to 2 are
// searched before the extra skills. The bundle keeps its level.
void UINewSkillListWnd::SetSkillLevelAnyTab(int32_t id, int32_t level) {
    for (std::vector<CSkillInfo>* list : {&m_tabSkills[0], &m_tabSkills[1], &m_tabSkills[2], &m_extraSkills})
        for (CSkillInfo& skill : *list)
            if (skill.id == id) {
                skill.level = level;
                return;
            }
}

bool UINewSkillListWnd::IsLearnedInTab(int32_t id) const {
    for (const CSkillInfo& skill : GetTabList(m_currentTab, true))
        if (skill.id == id) return skill.level != 0;
    return false;
}

// Drops the plan by copying points and skills from the client data again, so levels raised in the
// window's lists are lost. The pending targets must go with them, because they were counted
// against the old points.
void UINewSkillListWnd::ResetPlan() {
    m_hasPending = false;
    CClientData* data = InstanceCClientData();
    m_pointsLeft = data ? data->m_skillPoints : 0;
    CPlayerSkillBundle* bundle = Bundle();
    for (int32_t n = 0; n < 3; ++n) m_tabSkills[n] = bundle ? bundle->GetTreeSkills(n) : std::vector<CSkillInfo>();
    m_extraSkills = bundle ? bundle->ExtraSkills() : std::vector<CSkillInfo>();
    m_pending.clear();
    if (bundle) bundle->MarkAllLevelRises();
}

// Plans a raise without sending it; ApplyPlan does the sending. The simple list raises the one
// skill in the window's copy, while the tree stores targets in m_pending. The tree works from
// m_highlights, so BuildHighlights must have run for the clicked skill: that list holds the skill
// together with its prerequisites.
bool UINewSkillListWnd::RaiseSkill(int32_t id) {
    if (m_pointsLeft < 1 || m_pinned) return false;
    if (IsSimple()) {
        if (IsExtraTab(m_currentTab)) {
            // Extra skills are not raised with points here.
            return false;
        }
        // With fromBundle false the reference leads to the window's own m_tabSkills, so the write
        // through the cast leaves the bundle alone. The fallback list is empty, and the loop does
        // not touch it.
        std::vector<CSkillInfo>& list = const_cast<std::vector<CSkillInfo>&>(GetTabList(m_currentTab, false));
        for (CSkillInfo& skill : list) {
            if (skill.id != id) continue;
            if (skill.level >= skill.maxLevel) return false;
            ++skill.level;
            --m_pointsLeft;
            return true;
        }
        return false;
    }
    CPlayerSkillBundle* bundle = Bundle();
    if (!bundle) return true;
    for (const auto& [skillId, required] : m_highlights) {
        if (m_pointsLeft <= 0) break;
        const CSkillInfo* info = bundle->FindTreeSkill(skillId);
        if (!info || info->kind == 0) continue;
        const bool clicked = skillId == id;
        const int32_t learned = info->serverValue;
        // Counting starts from whichever is higher, the learned level or the plan. With 2 learned
        // and 4 planned, a click aims at 5; a prerequisite that needs 3 is already covered and is
        // passed over below.
        const int32_t current = std::max<int32_t>(learned, GetPendingLevel(skillId));
        const int32_t target = clicked ? current + 1 : required;
        // A clicked skill already learned to its maximum stops the walk. One that is only planned
        // up to the maximum gets a target above maxLevel and is skipped by the next line instead.
        if (clicked && learned >= info->maxLevel) return false;
        if (target > info->maxLevel || current >= target) continue;
        // One skill that cannot be learned ends the walk with a chat line. Targets set by earlier
        // passes of this loop stay in the plan, with their points taken.
        if (info->learnable < 1) {
            if (CLuaBridge* lua = SkillDataSkillLua()) {
                const std::string line = FormatMsg(MsgStr(kSkillDataMsgCannotRaise), info->GetSkillName(*lua));
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    windows->SendMsg(1, reinterpret_cast<intptr_t>(line.c_str()), kSkillDataChatRed);
            }
            return false;
        }
        // Takes as many levels as the points allow: from 1 towards 5 with 2 points left, n is 2,
        // the plan becomes 3 and the next pass stops at zero points.
        const int32_t n = std::min(target - current, m_pointsLeft);
        m_pointsLeft -= n;
        SetPendingLevel(skillId, current + n);
    }
    // True here means that the walk was not refused; it does not prove that a point was spent.
    return true;
}

// Turns the plan into level-up messages. The tree sends all of m_pending, whichever tab is open;
// the simple list compares the current tab with the bundle and sends the differences. The window's
// copied levels are not reset here, ResetPlan does that.
void UINewSkillListWnd::ApplyPlan() {
    CPlayerSkillBundle* bundle = Bundle();
    if (!IsSimple()) {
        for (const auto& [id, target] : m_pending) {
            const CSkillInfo* skill = bundle ? bundle->FindTreeSkill(id) : nullptr;
            // Only the difference is sent: a target of 5 over a server value of 3 gives two
            // messages. A target that the server value has already reached sends nothing.
            if (skill && skill->kind != 0 && target >= skill->serverValue + 1) SkillDataSendModeLevelUp(id, target - skill->serverValue);
        }
        m_pending.clear();
    } else if (!IsExtraTab(m_currentTab)) {
        const std::vector<CSkillInfo>& server = GetTabList(m_currentTab, true);
        const std::vector<CSkillInfo>& planned = GetTabList(m_currentTab, false);
        // The two lists are paired by position. The id comparison and the double bound keep a
        // level from being charged to another skill if the lists differ in order or length.
        for (size_t i = 0; i < server.size() && i < planned.size(); ++i)
            if (server[i].kind != 0 && server[i].id == planned[i].id && server[i].level < planned[i].level)
                SkillDataSendModeLevelUp(server[i].id, planned[i].level - server[i].level);
    }
    m_hasPending = false;
    PlaceControls();
}

// Rebuilds the highlights for the skill under the pointer: first that skill with level 0, then its
// direct prerequisites with the levels they need. Tab colours are reset first, and with no skill
// in the hovered cell the list stays empty.
void UINewSkillListWnd::BuildHighlights() {
    m_highlights.clear();
    if (m_tabControl)
        for (int32_t tab = 0; tab < m_tabControl->GetTabCount(); ++tab) m_tabControl->SetTabColor(tab, -1);
    std::vector<CSkillInfo>& list = const_cast<std::vector<CSkillInfo>&>(GetTabList(m_currentTab, false));
    for (CSkillInfo& skill : list) {
        // m_hoverCell counts from the top of the whole tree, not of the visible part, so it is
        // compared with treeCell directly. A treeCell of -1 means the skill has no place in the
        // tree.
        if (skill.treeCell == -1 || skill.treeCell < m_scrollRow * m_columns || skill.treeCell != m_hoverCell) continue;
        m_highlights.emplace_back(skill.id, 0);
        for (auto& [need, level] : skill.needSkills) {
            const int32_t needTab = SkillTabOf(need);
            // The tab that holds a prerequisite elsewhere shows it.
            for (size_t t = 0; m_tabControl && t < m_tabNumbers.size(); ++t)
                if (m_tabNumbers[t] == needTab && static_cast<int32_t>(t) != m_currentTab)
                    m_tabControl->SetTabColor(static_cast<int32_t>(t), kSkillDataOtherTabColour);
            const auto seen = std::find_if(m_highlights.begin(), m_highlights.end(),
                                           [id = need](const auto& h) { return h.first == id; });
            if (seen != m_highlights.end()) {
                // A repeated skill keeps the higher level: 3 needed after 5 stays 5. The old entry
                // is read before erase makes the iterator invalid, and it is removed so that
                // lookups by id find one entry.
                level = std::max(level, seen->second);
                m_highlights.erase(seen);
            }
            m_highlights.emplace_back(need, level);
        }
        break;
    }
}

void UINewSkillListWnd::BuildTabs() {
    if (!m_tabControl) return;
    std::string defaults[3], names[3];
    if (CLuaBridge* lua = SkillDataSkillLua()) {
        // Job 0 supplies the fallback names. A tab whose own name comes back empty from the second
        // call uses the fallback for the same tree.
        lua->Call("JobSkillTab_GetTabName", "d>sss", 0, &defaults[0], &defaults[1], &defaults[2]);
        const CClientData* data = InstanceCClientData();
        const int32_t job = TabNameJob(CClientData::GetBaseJob(data ? data->GetPlayerJobWithMount() : 0));
        lua->Call("JobSkillTab_GetTabName", "d>sss", job, &names[0], &names[1], &names[2]);
    }
    // Rebuilt whole, so a job change shows its new tabs in tab-number order.
    m_tabControl->RemoveAllTabs();
    m_tabNumbers.clear();
    CPlayerSkillBundle* bundle = Bundle();
    // Each tree that has skills adds a tab and moves m_currentTab to it, so the last such tree
    // ends up selected. With trees 0 and 1 filled, m_tabNumbers is {0, 1} and m_currentTab is 1.
    for (int32_t n = 0; n < 3; ++n) {
        if (!bundle || bundle->CountTreeSkills(n) == 0) continue;
        m_tabControl->AddTab((names[n].empty() ? defaults[n] : names[n]).c_str());
        m_tabNumbers.push_back(n);
        m_currentTab = static_cast<int32_t>(m_tabNumbers.size()) - 1;
    }
    // Added after the trees and without an entry in m_tabNumbers; IsExtraTab recognises it by its
    // last position.
    m_tabControl->AddTab(MsgStr(kSkillDataExtraTabName));
    // When no tree has skills, m_currentTab still holds its earlier value, which may lie past the
    // single tab that is left.
    if (m_currentTab >= m_tabControl->GetTabCount()) m_currentTab = 0;
    m_tabControl->SetTabFlag(m_tabControl->GetTabCount() - 1, bundle && !bundle->ExtraSkillIds().empty());
    SelectTabIndex(m_currentTab);
}

void UINewSkillListWnd::ChangeUseLevel(int32_t controlId) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->SetUserValue(kSkillDataUserValueUseLevels, 1);
    // Control ids below kTreeCells are the lowering arrows, and the raising arrows follow in the
    // same cell order. Id 3 lowers the fourth visible cell and id kTreeCells + 3 raises it; the
    // scrolled rows are then added.
    const bool up = controlId >= kTreeCells && controlId <= ID_LAST_ARROW;
    const int32_t cell = m_columns * m_scrollRow + (up ? controlId - kTreeCells : controlId);
    const CSkillInfo skill = GetSkillAtCell(cell, false);
    if (skill.kind == 0) return;
    int32_t use = data->GetSkillUseLevel(skill.id) + (up ? 1 : -1);
    // The floor comes before the ceiling: at level 5, going up from 5 gives 6 and then 5, going
    // down from 1 gives 0 and then 1. At level 0 the ceiling wins and the result is 0.
    if (use <= 0) use = 1;
    if (use > skill.level) use = skill.level;
    data->m_skillBundle.SetSkillUseLevel(skill.id, use);
    Redraw();
}
