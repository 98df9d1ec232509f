// Building the navigation graph from the navigation scripts: each table is
// read row by row through a script function, until the function answers
// nil (or its table's own end marker). A table whose function fails is
// reported in a box and keeps the rows read before it.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/luabridge.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"

namespace {

// The row numbers the scripts answer.
constexpr int32_t kMaxMapRows = 9998;
constexpr int32_t kMaxObjectRows = 99998;
constexpr int32_t kMaxPickRows = 9998;
constexpr int32_t kMaxScrollRows = 199;
// Distance tables come in blocks numbered 1, 4, 7, ... below this.
constexpr int32_t kBlockStep = 3;
constexpr int32_t kBlockLimit = 999999;
// A pass table ends at this entry even when the script never answers its
// end marker.
constexpr int32_t kMaxPassEntries = 999;

// The map the player is taken to be on before the client data says otherwise.
constexpr const char* kStartMapName = "zozevedo";

// Box titles and texts of the failed tables.
constexpr const char* kErrorTitle = "Error";
// "Map 루아 읽기 실패 %d"
constexpr const char* kMapError = "Map \xb7\xe7\xbe\xc6 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 %d";
// "Npc 루아 읽기 실패 %d"
constexpr const char* kNpcError = "Npc \xb7\xe7\xbe\xc6 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 %d";
// "몬스터 루아 읽기 실패 %d"
constexpr const char* kMobError = "\xb8\xf3\xbd\xba\xc5\xcd \xb7\xe7\xbe\xc6 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 %d";
// "Link 루아 읽기 실패 %d"
constexpr const char* kLinkError = "Link \xb7\xe7\xbe\xc6 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 %d";
constexpr const char* kPickTitle = "Error queryNavi_PickNpc ";
constexpr const char* kPickError = "Failed to read Link lua %d";
// "워프 길 정보 읽기 실패 %d"
constexpr const char* kDistanceError =
    "\xbf\xf6\xc7\xc1 \xb1\xe6 \xc1\xa4\xba\xb8 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 %d";
// "Npc 워프 길 정보 읽기 실패 %d"
constexpr const char* kNpcDistanceError =
    "Npc \xbf\xf6\xc7\xc1 \xb1\xe6 \xc1\xa4\xba\xb8 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 %d";
// "Scroll 정보 읽기 실패 %d"
constexpr const char* kScrollError = "Scroll \xc1\xa4\xba\xb8 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 %d";

// The kinds of a link's pass entries.
constexpr std::string_view kPassEnd = "NULL";
constexpr std::string_view kPassOnMap = "P";
constexpr std::string_view kPassOnDest = "E";
constexpr const char* kScrollEnd = "NULL";

std::string ScriptText(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

bool CNaviMgr::LoadLuaData(CLuaBridge& lua) {
    ClearGraph();
    LoadMaps(lua);
    LoadObjects(lua, false);
    LoadObjects(lua, true);
    LoadLinks(lua);
    LoadPickValues(lua);
    LoadLinkDistances(lua);
    // The scrolls come before the NPC distances, which name them.
    LoadScrolls(lua);
    LoadNpcDistances(lua);
    m_currentMapNode = FindMap(kStartMapName);
    return true;
}

void CNaviMgr::LoadMaps(CLuaBridge& lua) {
    for (int32_t row = 1; row <= kMaxMapRows; ++row) {
        const char* name = nullptr;
        const char* displayName = nullptr;
        int32_t code = 0, width = 0, height = 0;
        if (!lua.Call("queryNavi_MapInfo", "d>ssddd", row, &name, &displayName, &code, &width, &height)) {
            lua.ShowError(kErrorTitle, kMapError, row);
            return;
        }
        if (!name) return;
        AddMap(std::make_unique<CNavi_Map>(static_cast<int32_t>(m_maps.size()), name, ScriptText(displayName), width,
                                           height, code));
    }
}

void CNaviMgr::LoadObjects(CLuaBridge& lua, bool mobs) {
    const char* function = mobs ? "queryNavi_MobInfo" : "queryNavi_NpcInfo";
    for (int32_t row = 1; row <= kMaxObjectRows; ++row) {
        const char* mapName = nullptr;
        const char* name = nullptr;
        const char* displayName = nullptr;
        int32_t id = 0, type = 0, subId = 0, x = 0, y = 0;
        if (!lua.Call(function, "d>sdddssdd", row, &mapName, &id, &type, &subId, &name, &displayName, &x, &y)) {
            lua.ShowError(kErrorTitle, mobs ? kMobError : kNpcError, row);
            return;
        }
        if (!mapName) return;
        CNavi_Map* map = FindMap(mapName);
        if (!map) continue;
        auto object = std::make_unique<CNavi_Object>(type, static_cast<uint32_t>(subId), name, displayName, x, y, map);
        object->SetId(id);
        if (mobs) map->AddMob(std::move(object));
        else map->AddNpc(std::move(object));
    }
}

void CNaviMgr::LoadLinks(CLuaBridge& lua) {
    for (int32_t row = 1; row <= kMaxObjectRows; ++row) {
        const char* mapName = nullptr;
        const char* name = nullptr;
        const char* displayName = nullptr;
        const char* destName = nullptr;
        int32_t id = 0, type = 0, subId = 0, x = 0, y = 0, destX = 0, destY = 0;
        if (!lua.Call("queryNavi_LinkInfo", "d>sdddssddsdd", row, &mapName, &id, &type, &subId, &name, &displayName,
                      &x, &y, &destName, &destX, &destY)) {
            lua.ShowError(kErrorTitle, kLinkError, row);
            return;
        }
        if (!mapName) return;
        CNavi_Map* source = FindMap(mapName);
        CNavi_Map* dest = destName ? FindMap(destName) : nullptr;
        if (!source || !dest) continue;
        auto link = std::make_unique<CNavi_Link>(type, static_cast<uint32_t>(subId), name, displayName, x, y, source,
                                                 dest, destX, destY);
        link->SetId(id);
        source->AddLink(std::move(link));
    }
}

void CNaviMgr::LoadPickValues(CLuaBridge& lua) {
    for (int32_t row = 1; row <= kMaxPickRows; ++row) {
        const char* mapName = nullptr;
        int32_t x = 0, y = 0;
        std::array<int32_t, CNavi_Object::kPickValueCount> v{};
        if (!lua.Call("queryNavi_PickNpc", "d>sddddddddddd", row, &mapName, &x, &y, &v[0], &v[1], &v[2], &v[3], &v[4],
                      &v[5], &v[6], &v[7], &v[8])) {
            lua.ShowError(kPickTitle, kPickError, row);
            return;
        }
        if (!mapName) return;
        const CNavi_Map* map = FindMap(mapName);
        if (CNavi_Object* npc = map ? map->FindNpcAt(x, y) : nullptr) npc->m_pickValues = v;
    }
}

void CNaviMgr::ForEachDistanceEntry(CLuaBridge& lua, const char* mapFunction, const char* entryFunction,
                                    const char* error, const DistanceEntryVisitor& visit) {
    for (int32_t block = 1; block < kBlockLimit; block += kBlockStep) {
        const char* mapName = nullptr;
        int32_t count = 0;
        if (!lua.Call(mapFunction, "d>sd", block, &mapName, &count)) {
            lua.ShowError(kErrorTitle, error, block);
            return;
        }
        if (!mapName) return;
        const CNavi_Map* map = FindMap(mapName);
        if (!map) continue;
        // A block names links or NPCs of the object table, which holds at most
        // kMaxObjectRows rows; a larger count from the script would keep the
        // start-up calling it for hours.
        count = std::min(count, kMaxObjectRows);
        for (int32_t entry = 1; entry <= count; ++entry) {
            int32_t id = -1;
            if (lua.Call(entryFunction, "dd>d", block, entry, &id)) visit(*map, block, entry, id);
        }
    }
}

void CNaviMgr::LoadLinkDistances(CLuaBridge& lua) {
    ForEachDistanceEntry(
        lua, "queryNavi_Distance_Map", "queryNavi_Distance_Link", kDistanceError,
        [&](const CNavi_Map& map, int32_t block, int32_t entry, int32_t linkId) {
            CNavi_Link* link = map.FindLink(linkId, true);
            if (!link) return;
            const CNavi_Map* dest = link->GetDestMap();
            for (int32_t pass = 1; pass <= kMaxPassEntries; ++pass) {
                const char* kind = nullptr;
                int32_t passId = 0, distance = 0;
                // A failed entry is skipped; the ones after it still count.
                if (!lua.Call("queryNavi_Distance_Pass", "ddd>sdd", block, entry, pass, &kind, &passId, &distance))
                    continue;
                const std::string_view kindText = kind ? std::string_view(kind) : std::string_view();
                if (kindText == kPassEnd) break;
                if (kindText == kPassOnMap) {
                    if (CNavi_Link* other = map.FindLink(passId, true)) link->AddDistance({other, distance});
                } else if (kindText == kPassOnDest && dest) {
                    if (CNavi_Link* other = dest->FindLink(passId, true)) link->AddPass({other, distance});
                }
            }
        });
}

void CNaviMgr::LoadNpcDistances(CLuaBridge& lua) {
    ForEachDistanceEntry(
        lua, "queryNavi_NpcDistance_Map", "queryNavi_NpcDistance_Link", kNpcDistanceError,
        [&](const CNavi_Map& map, int32_t block, int32_t entry, int32_t npcId) {
            CNavi_Object* npc = map.FindNpc(npcId, true);
            if (!npc) return;
            for (int32_t pass = 1; pass <= kMaxPassEntries; ++pass) {
                const char* linkMapName = nullptr;
                int32_t linkId = 0, distance = 0;
                if (!lua.Call("queryNavi_NpcDistance_Pass", "ddd>sdd", block, entry, pass, &linkMapName, &linkId,
                              &distance))
                    continue;
                if (linkId == 0 && distance == 0) break;
                // The links into the NPC's map, or the scrolls when no map is named.
                const CNavi_Map* linkMap = linkMapName ? FindMap(linkMapName) : nullptr;
                CNavi_Link* link = linkMap ? linkMap->FindLink(linkId, true) : FindScrollLink(linkId, true);
                if (link) npc->AddDistance({link, distance});
            }
        });
}

void CNaviMgr::LoadScrolls(CLuaBridge& lua) {
    for (int32_t row = 1; row <= kMaxScrollRows; ++row) {
        const char* name = nullptr;
        const char* destName = nullptr;
        int32_t id = 0, subId = 0, destX = 0, destY = 0;
        if (!lua.Call("queryNavi_Scroll", "d>sddsdd", row, &name, &id, &subId, &destName, &destX, &destY)) {
            lua.ShowError(kErrorTitle, kScrollError, row);
            return;
        }
        const std::string nameText = ScriptText(name), destText = ScriptText(destName);
        if (nameText == kScrollEnd && destText == kScrollEnd) return;
        CNavi_Map* dest = FindMap(destText);
        if (!dest) continue;
        auto scroll = std::make_unique<CNavi_Link>(CNavi_Link::kScrollType, static_cast<uint32_t>(subId), name,
                                                   nullptr, 0, 0, nullptr, dest, destX, destY);
        scroll->SetId(id);
        scroll->ClearPasses();
        for (int32_t pass = 1; pass <= kMaxPassEntries; ++pass) {
            int32_t linkId = 0, distance = 0;
            if (!lua.Call("queryNavi_Scroll_Pass", "dd>dd", row, pass, &linkId, &distance)) continue;
            if (linkId == 0 && distance == 0) break;
            if (CNavi_Link* link = dest->FindLink(linkId, true)) scroll->AddPass({link, distance});
        }
        AddScrollLink(std::move(scroll));
    }
}
