#include "contents/achievement/achievementmgr.h"

bool CAchievementMgr::Load() {
    static constexpr const char* kFiles[] = {kScriptFile};
    const ScriptDataSettings settings{kTitle, kFiles, {}, ScriptResultCheck::FormA};
    return LoadScript(settings);
}

bool CAchievementMgr::GetAchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) const {
    const auto found = m_infos.find(id);
    if (found == m_infos.end()) return false;
    out = found->second;
    return true;
}

int32_t CAchievementMgr::GetRewardTitle(int32_t id) const {
    const auto found = m_infos.find(id);
    return found == m_infos.end() ? -1 : found->second.titleId;
}
