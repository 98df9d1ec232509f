/*
 * Collects the facilities of each map from a Lua script and hands them out by map name and index.
 * AddTownInfo checks the argument types and passes the row to AddTownInfoEntry, which resolves the
 * icon and appends to the map's list, so indexes follow the order of the script's calls.
 */
#include "clientdata/towninfomgr.h"

#include <array>
#include <utility>

#include "base/msgstringtable.h"

namespace {

CTownInfoMgr* TownInfoMgr(lua_State* L) { return static_cast<CTownInfoMgr*>(CScriptDataMgr::FromState(L)); }

// AddTownInfo (map name, facility name, x, y, kind), tested from the last
// argument to the first.
int AddTownInfo(lua_State* L) {
    const ScriptArgs args(L, 5);
    if (!args.IsNumber(5)) return ScriptReply(L, false, "5th argment is must number");
    if (!args.IsNumber(4)) return ScriptReply(L, false, "4th argment is must number");
    if (!args.IsNumber(3)) return ScriptReply(L, false, "3th argment is must number");
    if (!args.IsString(2)) return ScriptReply(L, false, "2nd argment is must string");
    if (!args.IsString(1)) return ScriptReply(L, false, "1st argment is must string");
    CTownInfoMgr* mgr = TownInfoMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    mgr->AddTownInfoEntry(args.Text(1), args.Text(2), args.Int(3), args.Int(4), args.Int(5));
    return ScriptReplyGood(L);
}

constexpr std::array<ScriptHostFunction, 1> kTownInfoFunctions = {{{"AddTownInfo", AddTownInfo}}};
constexpr std::array<const char*, 1> kTownInfoFiles = {CTownInfoMgr::kScriptFile};

// Below the user-interface folder.
constexpr std::array<const char*, CTownInfoMgr::kKindCount> kIcons = {
    "Information\\Store.bmp", "Information\\Weaponshop.bmp", "Information\\ArmorShops.bmp",
    "Information\\Smithy.bmp", "Information\\Guide.bmp",      "Information\\Inn.bmp",
    "Information\\zovid.bmp", "Information\\style.bmp",      "Information\\warp.bmp",
    "minimap\\Quest.bmp",
};

}  // namespace

bool CTownInfoMgr::Load() {
    return LoadScript(ScriptDataSettings{kTitle, kTownInfoFiles, kTownInfoFunctions, ScriptResultCheck::FormB});
}

std::string CTownInfoMgr::GetIconPath(int32_t kind) {
    // The range test guards the array index below; 9 is the last kind with an icon.
    if (kind < 0 || kind >= kKindCount) return {};
    return std::string(kUIFolder) + kIcons[static_cast<size_t>(kind)];
}

void CTownInfoMgr::AddTownInfoEntry(const std::string& mapName, const std::string& name, int32_t x, int32_t y,
                                    int32_t kind) {
    std::string icon = GetIconPath(kind);
    // Leaving before m_towns is touched keeps a refused row from creating an empty list for its
    // map.
    if (icon.empty()) return;
    // The name is stored uncut while GetTownInfo cuts its own, so the script must give map names
    // without a '.'.
    m_towns[mapName].push_back(CTownInfo{kind, name, x, y, std::move(icon)});
}

CTownInfo CTownInfoMgr::GetTownInfo(const std::string& mapName, int32_t index) const {
    // "town.rsw" is looked up as "town"; without a '.' find returns npos and substr keeps the
    // whole name.
    const auto it = m_towns.find(mapName.substr(0, mapName.find('.')));
    // The unsigned cast turns a negative index into a huge one, so one comparison covers both
    // ends.
    if (it == m_towns.end() || static_cast<uint32_t>(index) >= it->second.size()) return CTownInfo{};
    return it->second[static_cast<size_t>(index)];
}
