#pragma once
// The private airplane: the maps a flight may start and end on (names with
// ".gat") and the items that pay for it, from
// "System\PrivateAirplane_Pelmor.lub".
#include <cstdint>
#include <set>
#include <string>

#include "clientdata/scriptdatamgr.h"

class CPrivateAirplaneMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CPrivateAirplaneMgr> {
public:
    static constexpr bool kLoadAtCreation = true;
    static constexpr const char* kScriptFile = "System\\PrivateAirplane_Pelmor.lub";
    static constexpr const char* kTitle = "CPrivateAirplaneMgr";

    CPrivateAirplaneMgr() { SetOk(); }
    bool Load();

    // Exact, case-sensitive; the name must end in ".gat".
    bool IsStartableMap(const std::string& mapName) const { return m_startableMaps.count(mapName) != 0; }
    bool IsEndableMap(const std::string& mapName) const { return m_endableMaps.count(mapName) != 0; }
    size_t GetNeedItemCount() const { return m_needItems.size(); }
    // The needed item at a position in ascending id order; 0 for a position
    // outside the list.
    int32_t GetNeedItem(int32_t index) const;

    std::set<std::string> m_startableMaps;
    std::set<std::string> m_endableMaps;
    std::set<int32_t> m_needItems;
};
