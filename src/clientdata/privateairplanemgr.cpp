/*
 * Fills the sets of start maps, end maps and needed items from a Lua script, then answers lookups
 * by position. Load hands three host functions to LoadScript, and each finds the manager again
 * through the Lua state and inserts one row per call. As the manager loads at creation, a failed
 * Load makes CreateInstance destroy it.
 */
#include "clientdata/privateairplanemgr.h"

#include <array>
#include <iterator>

namespace {

// The downcast holds because these host functions are registered only by this class's own Load.
CPrivateAirplaneMgr* PrivateAirplaneMgr(lua_State* L) {
    return static_cast<CPrivateAirplaneMgr*>(CScriptDataMgr::FromState(L));
}

// The member pointer picks the set to fill; "abc" is stored as "abc.gat", and a repeated name
// changes nothing yet still answers "good".
int InsertMap(lua_State* L, std::set<std::string> CPrivateAirplaneMgr::*maps, const char* notString) {
    const ScriptArgs args(L, 1);
    if (!args.IsString(1)) return ScriptReply(L, false, notString);
    CPrivateAirplaneMgr* mgr = PrivateAirplaneMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    (mgr->*maps).insert(args.Text(1) + ".gat");
    return ScriptReplyGood(L);
}

int InsertStartableMap(lua_State* L) {
    return InsertMap(L, &CPrivateAirplaneMgr::m_startableMaps, "[InsertStartableMap] argument 1st is must string");
}

int InsertEndableMap(lua_State* L) {
    return InsertMap(L, &CPrivateAirplaneMgr::m_endableMaps, "[InsertEndableMap] argument 1st is must string");
}

// InsertNeedItem (item id, item text): the text only names the item for the
// script's readers.
int InsertNeedItem(lua_State* L) {
    const ScriptArgs args(L, 2);
    if (!args.IsString(2)) return ScriptReply(L, false, "[InsertNeedItem] argument 1st is must string");
    CPrivateAirplaneMgr* mgr = PrivateAirplaneMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    mgr->m_needItems.insert(args.Int(1));
    return ScriptReplyGood(L);
}

constexpr std::array<ScriptHostFunction, 3> kPrivateAirplaneFunctions = {{
    {"InsertStartableMap", InsertStartableMap},
    {"InsertEndableMap", InsertEndableMap},
    {"InsertNeedItem", InsertNeedItem},
}};

constexpr std::array<const char*, 1> kPrivateAirplaneFiles = {CPrivateAirplaneMgr::kScriptFile};

}  // namespace

bool CPrivateAirplaneMgr::Load() {
    return LoadScript(ScriptDataSettings{kTitle, kPrivateAirplaneFiles, kPrivateAirplaneFunctions, ScriptResultCheck::FormA});
}

// With 700, 500 and 600 inserted, index 0 gives 500 and index 3 gives 0.
int32_t CPrivateAirplaneMgr::GetNeedItem(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_needItems.size()) return 0;
    return *std::next(m_needItems.begin(), index);
}
