#pragma once
// The achievement definitions, read once at start from
// "system\Achievement_list.lub" (beside the program, never from the archives)
// in a Lua state of the manager's own. Made by the client data object's
// constructor, destroyed by its destructor; a script that fails to load
// leaves no manager.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clientdata/scriptdatamgr.h"

// One achievement's definition: its name, how its objectives are shown
// (kind 0 by name, 1 counted against a target), the objectives and the title
// it grants (-1 none).
struct ACHIEVEMENT_INFO {
    struct Objective {
        std::string name;
        int32_t target = 0;
    };
    std::string name;
    int32_t kind = 0;
    std::vector<Objective> objectives;
    int32_t titleId = -1;
};

class CAchievementMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CAchievementMgr> {
public:
    static constexpr bool kLoadAtCreation = true;
    static constexpr const char* kScriptFile = "system\\Achievement_list.lub";
    static constexpr const char* kTitle = "CAchievementMgr";
    static constexpr int32_t kTabFactor = 10;

    CAchievementMgr() { SetOk(); }
    bool Load();

    // The definition of an achievement; false when it is unknown.
    bool GetAchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) const;
    // The title an achievement grants, -1 when the achievement is unknown.
    int32_t GetRewardTitle(int32_t id) const;
    void SetAchievementInfo(int32_t id, const ACHIEVEMENT_INFO& info) { m_infos[id] = info; }

private:
    std::map<int32_t, ACHIEVEMENT_INFO> m_infos;
};

inline CAchievementMgr* InstanceCAchievementMgr() { return CAchievementMgr::GetInstance(); }
