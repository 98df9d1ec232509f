#include "navigation/navimgr.h"

#include <cstdio>
#include <memory>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "navigation/navi_map.h"

namespace {

std::unique_ptr<CNaviMgr> g_naviMgr;

// "유저인터페이스\navigation_interface3\navi_grid%d_%d.tga": style, direction.
constexpr const char* kGridTextureFormat =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\navigation_interface3\\navi_grid%d_%d.tga";

}  // namespace

CNaviMgr& InstanceCNaviMgr() {
    if (!g_naviMgr) g_naviMgr = std::make_unique<CNaviMgr>();
    return *g_naviMgr;
}

void DestroyCNaviMgr() { g_naviMgr.reset(); }

CNaviMgr::CNaviMgr() {
    Reset(true);
    m_pathFinder.SetLargeNodeStore(true);
    LoadGridTextureNames();
    m_targetMarkerFlag = false;
}

CNaviMgr::~CNaviMgr() { Reset(true); }

void CNaviMgr::LoadGridTextureNames() {
    for (int direction = 0; direction < kGridDirections; ++direction) {
        char name[128];
        std::snprintf(name, sizeof name, kGridTextureFormat, m_gridStyle, direction);
        m_gridTextureNames[static_cast<size_t>(direction)] = name;
    }
}

// The search results that clearResults empties arrive with the navigation
// graph; until then both forms clear the same.
void CNaviMgr::Reset(bool /*clearResults*/) {
    // The cells stay until the next path search.
    m_guidancePath.ResetStep();
    m_pathMarkerFlag = false;
    m_groundDrawer = nullptr;
    m_pathScreenPoints.clear();
}

void CNaviMgr::ResetRouteSearch() {
    m_targetMarkerFlag = false;
    ClearRouteSearch();
}

void CNaviMgr::ClearRouteSearch() {
    m_routeTargetMap = nullptr;
    m_routeTargetX = 0;
    m_routeTargetY = 0;
}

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

bool CNaviMgr::GetPlayerCell(int32_t& x, int32_t& y) {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    if (!game) return false;
    game->GetPlayerCell(x, y);
    return true;
}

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
    if (!m_groundDrawer || !world || m_groundDrawer != world->m_ground.get()) return nullptr;
    return m_groundDrawer;
}

bool CNaviMgr::FindLocalPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool buildPoints) {
    // The walk is on the player's map: a grid attached for an earlier map may
    // be gone with that map.
    CWorld* world = GameWorld();
    m_pathFinder.SetAttr(world ? world->m_attr : nullptr);
    m_guidancePath.ClearCells();
    m_guidancePath.ResetStep();
    const bool found = m_pathFinder.FindPath(kLocalPathMode, startX, startY, kCellCentre, kCellCentre, goalX, goalY,
                                             kLocalPathSpeed, m_guidancePath, kWalkerKind);
    m_pathFinder.Reset();
    if (buildPoints) {
        m_pathScreenPoints.clear();
        // The points are placed on the 126-pixel picture of the player's map
        // node, and there are no map nodes until the navigation data is
        // loaded: the list stays empty until then.
    }
    return found;
}

bool CNaviMgr::LoadLuaData(CLuaBridge& /*lua*/) {
    // The graph is built again from nothing on every call; the tables it
    // reads come with the route search.
    ++m_luaLoadCount;
    return true;
}
