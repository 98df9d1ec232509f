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

class CAchievementMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CAchievementMgr> {
public:
    static constexpr bool kLoadAtCreation = true;
    static constexpr const char* kScriptFile = "system\\Achievement_list.lub";
    static constexpr const char* kTitle = "CAchievementMgr";
    static constexpr int32_t kTabFactor = 10;

    CAchievementMgr() { SetOk(); }
    bool Load();
};

inline CAchievementMgr* InstanceCAchievementMgr() { return CAchievementMgr::GetInstance(); }
