#pragma once
// The town facilities the mini-map marks with an icon, per map, from
// "System/Towninfo.lub".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clientdata/scriptdatamgr.h"

struct CTownInfo {
    int32_t kind = -1;  // 0 to 9; -1 in the empty entry
    std::string name;
    int32_t x = -1;
    int32_t y = -1;
    std::string icon;  // empty in the empty entry: the end of a map's list
};

class CTownInfoMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CTownInfoMgr> {
public:
    static constexpr bool kLoadAtCreation = false;
    static constexpr const char* kScriptFile = "System/Towninfo.lub";
    static constexpr const char* kTitle = "CTownInfoMgr";
    static constexpr int32_t kKindCount = 10;

    CTownInfoMgr() { SetOk(); }
    bool Load();

    // The icon of a facility kind; empty outside 0 to 9.
    static std::string GetIconPath(int32_t kind);

    // A row whose kind has no icon is left out: an entry without an icon
    // would end the callers' walk through the map's list.
    void AddTownInfoEntry(const std::string& mapName, const std::string& name, int32_t x, int32_t y, int32_t kind);
    // The index-th facility of a map; the map name is cut before its first
    // '.'. The empty entry when there is none.
    CTownInfo GetTownInfo(const std::string& mapName, int32_t index) const;

private:
    std::map<std::string, std::vector<CTownInfo>> m_towns;
};

inline CTownInfoMgr* InstanceCTownInfoMgr() { return CTownInfoMgr::GetInstance(); }
