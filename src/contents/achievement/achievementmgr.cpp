#include "contents/achievement/achievementmgr.h"

bool CAchievementMgr::Load() {
    static constexpr const char* kFiles[] = {kScriptFile};
    const ScriptDataSettings settings{kTitle, kFiles, {}, ScriptResultCheck::FormA};
    return LoadScript(settings);
}
