// The navigation manager's life, its graph and the route target.
#include "navigation/navimgr.h"

#include <cstdio>
#include <memory>
#include <new>

#include "3dlib/ground.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "navigation/navi_map.h"
#include "resource/resmgr.h"

namespace {

// The one manager, made with the program's static objects: every caller,
// from the first window on, finds it built.
CNaviMgr g_naviMgr;

// "유저인터페이스\navigation_interface3\navi_grid%d_%d.tga": style, direction.
constexpr const char* kGridTextureFormat =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\navigation_interface3\\navi_grid%d_%d.tga";

}  // namespace

CNaviMgr& InstanceCNaviMgr() { return g_naviMgr; }

void DestroyCNaviMgr() {
    // Destroyed and built again in place: references to it stay good.
    g_naviMgr.~CNaviMgr();
    // The new manager starts with an empty graph, so pointers to maps or links taken from the old
    // one are dead, even though references to the manager hold.
    new (&g_naviMgr) CNaviMgr();
}

CNaviMgr::CNaviMgr() {
    Reset(true);
    m_pathFinder.SetLargeNodeStore(true);
    m_currentMapNode = nullptr;
    LoadGridTextureNames();
    m_targetMarkerFlag = false;
}

CNaviMgr::~CNaviMgr() {
    Reset(true);
    m_currentMapNode = nullptr;
    DestroyGraph();
}

// The style is written into each name, so the names must be built again whenever m_gridStyle
// changes. Style 1 with direction 3 ends in "navi_grid1_3.tga".
void CNaviMgr::LoadGridTextureNames() {
    for (int direction = 0; direction < kGridDirections; ++direction) {
        char name[128];
        std::snprintf(name, sizeof name, kGridTextureFormat, m_gridStyle, direction);
        m_gridTextureNames[static_cast<size_t>(direction)] = name;
    }
}

// The index is the list size before the append, so the first map gets 0 and replaces whatever
// index it was made with. The returned pointer stays good while the list grows, because only the
// owning pointers move. A second map of the same name is in the list, but FindMap keeps giving the
// first.
CNavi_Map* CNaviMgr::AddMap(std::unique_ptr<CNavi_Map> map) {
    if (!map) return nullptr;
    map->SetIndex(static_cast<int32_t>(m_maps.size()));
    m_maps.push_back(std::move(map));
    CNavi_Map* added = m_maps.back().get();
    m_mapIndex.emplace(added->Name(), added);  // an earlier node of the name keeps it
    return added;
}

bool CNaviMgr::AddScrollLink(std::unique_ptr<CNavi_Link> link) {
    if (!link) return false;
    m_scrollLinks.push_back(std::move(link));
    return true;
}

CNavi_Map* CNaviMgr::FindMap(const std::string& name) const {
    const auto it = m_mapIndex.find(name);
    return it == m_mapIndex.end() ? nullptr : it->second;
}

// The name itself goes first; the alias is asked for only when no node has that name.
CNavi_Map* CNaviMgr::FindMapOrAlias(const std::string& name) const {
    if (CNavi_Map* map = FindMap(name)) return map;
    CResMgr* resources = InstanceCResMgr();
    return resources ? FindMap(resources->GetAliasMapName(name)) : nullptr;
}

// The cached node is kept as long as its name equals the player's map, which spares the lookup.
// When there is no such node the cache stays null and each call looks again. Aliases are not tried
// here, unlike in PlayerMapNode, so the two can differ on an aliased map.
CNavi_Map* CNaviMgr::GetCurrentMapNode() {
    const CClientData* data = InstanceCClientData();
    const std::string current = data ? data->m_mapName : std::string();
    if (!m_currentMapNode || !m_currentMapNode->IsNamed(current)) m_currentMapNode = FindMap(current);
    return m_currentMapNode;
}

CNavi_Map* CNaviMgr::PlayerMapNode() const {
    const CClientData* data = InstanceCClientData();
    return data ? FindMapOrAlias(data->m_mapName) : nullptr;
}

CNavi_Link* CNaviMgr::FindScrollLink(int32_t key, bool byId) const { return NaviFindEntry(m_scrollLinks, key, byId); }

void CNaviMgr::ClearGraph() {
    // Nothing may point into the graph once it is gone: the results, the
    // targets and the route go with it.
    Reset(true);
    ClearRouteSearch();
    m_currentMapNode = nullptr;
    // The index holds bare pointers to the nodes that m_maps owns, so it is emptied before them.
    m_mapIndex.clear();
    m_scrollLinks.clear();
    m_maps.clear();
}

// Clearing a vector keeps its memory; the shrink requests ask for it to be given back as well.
void CNaviMgr::DestroyGraph() {
    ClearGraph();
    m_scrollLinks.shrink_to_fit();
    m_maps.shrink_to_fit();
    m_routeSteps.shrink_to_fit();
    m_startLinks.shrink_to_fit();
    m_targetLinks.shrink_to_fit();
}

// ClearRouteSearch by itself leaves the marker flag as it is, so a caller that wants the flag
// lowered too comes through here.
void CNaviMgr::ResetRouteSearch() {
    m_targetMarkerFlag = false;
    ClearRouteSearch();
}

void CNaviMgr::ClearRouteSearch() {
    m_routeTargetMap = nullptr;
    m_routeTargetX = 0;
    m_routeTargetY = 0;
    m_bestCost = kNoRouteCost;
    m_startLinks.clear();
    m_targetLinks.clear();
    m_routeSteps.clear();
}

// A null map leaves the earlier target whole. The cell is stored as given, without a check against
// the size of the map.
bool CNaviMgr::SetRouteTarget(CNavi_Map* map, int32_t x, int32_t y) {
    if (!map) return false;
    m_routeTargetMap = map;
    m_routeTargetX = x;
    m_routeTargetY = y;
    return true;
}

CWorld* CNaviMgr::GameWorld() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game ? game->m_world : nullptr;
}

// On false, x and y are left untouched, so the caller must test the result before using them.
bool CNaviMgr::GetPlayerCell(int32_t& x, int32_t& y) {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    if (!game) return false;
    game->GetPlayerCell(x, y);
    return true;
}

// Both the ground and the attributes are taken only once the world has its attributes. On false
// the earlier ones stay in place, which is why the ground is read through LiveGroundDrawer.
bool CNaviMgr::AttachWorld() {
    CWorld* world = GameWorld();
    if (!world || !world->m_attr) return false;
    m_groundDrawer = world->m_ground.get();
    m_pathFinder.SetAttr(world->m_attr);
    return true;
}

C3dGround* CNaviMgr::LiveGroundDrawer() const {
    // Only compared, never followed, until it proves to be the running
    // world's ground.
    CWorld* world = GameWorld();
    // After a change of world the stored pointer no longer equals the running world's ground, and
    // the answer is null until AttachWorld succeeds again.
    if (!m_groundDrawer || !world || m_groundDrawer != world->m_ground.get()) return nullptr;
    return m_groundDrawer;
}
