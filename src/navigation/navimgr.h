#pragma once
// The navigation manager: the route guidance state of the client. For now it
// holds the on-foot path on the player's map, draws it on the ground as a
// trail of direction arrows near the player with a pulse running along it,
// and marks the route target cell with an animated marker.
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/pathfinder.h"
#include "3dlib/pathinfo.h"
#include "navigation/navi_searchresult.h"

class C3dGround;
class C3dMatrix;
class CNavi_Map;
class CWorld;
class CLuaBridge;

// A point of the guidance path on the 126-pixel map picture.
struct NaviScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const NaviScreenPoint&) const = default;
};

class CNaviMgr {
public:
    static constexpr int kGridDirections = 8;
    // The arrows are drawn this many cells around the player on each axis.
    static constexpr int32_t kMarkerReach = 10;
    static constexpr uint32_t kBrightArrowColor = 0xEEFFFFFFu;
    static constexpr uint32_t kDimArrowColor = 0x99FFFFFFu;
    // The target marker shows frames 1..4, each for at least this long.
    static constexpr uint32_t kTargetFrameTime = 150;
    static constexpr int32_t kTargetFrames = 4;
    // The path finder's arguments for the on-foot path: search mode (its
    // start time), the start inside the start cell's centre, the step time and
    // the walker kind.
    static constexpr uint32_t kLocalPathMode = 0;
    static constexpr int kLocalPathSpeed = 1;
    static constexpr int kCellCentre = 8;
    static constexpr int kWalkerKind = 14;

    CNaviMgr();
    ~CNaviMgr();
    CNaviMgr(const CNaviMgr&) = delete;
    CNaviMgr& operator=(const CNaviMgr&) = delete;

    // Once per frame from the camera's drawing: the arrows of the guidance
    // path near the player and the target marker.
    void RenderPathMarkers(const C3dMatrix& view);
    // Builds the eight arrow texture names for the current grid style.
    void LoadGridTextureNames();
    // The on-foot path on the player's map into the guidance path; with
    // buildPoints also its points on the map picture. True when found.
    bool FindLocalPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool buildPoints);
    // Takes the running game's world: its ground draws the arrows and its
    // attribute grid is searched. False (nothing changed) without one.
    bool AttachWorld();
    // Ends the guidance; clearResults also drops the search results.
    void Reset(bool clearResults);
    // Forgets the route search: no target marker, no route target.
    void ResetRouteSearch();
    void ClearRouteSearch();
    // Builds the navigation data from the navigation scripts in the client
    // data's script state. Always true.
    bool LoadLuaData(CLuaBridge& lua);
    // How often the navigation data was built (once per start-up).
    int32_t m_luaLoadCount = 0;

    // Guidance to a target: kind 0 and 1 a map, 2 the object at (x, y), 3 a
    // monster by id (4 and above refused, as is an empty map name). The flag
    // bits are the route options (bit 0 A, bit 1 B, bit 2 C); hide keeps the
    // navigation window closed. Until the route finder holds the navigation
    // graph the request is only kept (m_guidanceRequest) and the state set.
    bool StartNavigation(const std::string& mapName, int32_t kind, int32_t flagBits, int32_t hide, int32_t x,
                         int32_t y, int32_t id);
    // Keeps a search text, kind filter (0..4, others refused) and hide flag.
    bool Search(const std::string& text, int32_t kindFilter, int32_t hide);

    // What the last StartNavigation asked for.
    struct GuidanceRequest {
        std::string mapName;
        int32_t kind = 0;
        int32_t x = -1;
        int32_t y = -1;
        int32_t id = 0;
    };
    GuidanceRequest m_guidanceRequest;
    // 0 idle, 1 target selected, 2 guiding.
    int32_t m_guidanceState = 0;
    // The navigation window stays closed while guidance runs.
    bool m_hideWindow = false;
    // The search text (StartNavigation keeps its target's label here) and kind filter.
    std::string m_searchText;
    int32_t m_searchKind = 0;
    // Route options: A links 202-204, B warp scrolls, C links 205.
    bool m_routeOptionA = false;
    bool m_routeOptionB = false;
    bool m_routeOptionC = false;

    // False for a null map.
    bool SetRouteTarget(CNavi_Map* map, int32_t x, int32_t y);
    CNavi_Map* GetRouteTargetMap() const { return m_routeTargetMap; }
    std::pair<int32_t, int32_t> GetRouteTargetCell() const { return {m_routeTargetX, m_routeTargetY}; }
    // The player's cell; false, outputs untouched, outside the game.
    static bool GetPlayerCell(int32_t& x, int32_t& y);

    // The route target: map (not owned; null when none) and cell (-1, -1:
    // the whole map).
    CNavi_Map* m_routeTargetMap = nullptr;
    int32_t m_routeTargetX = -1;
    int32_t m_routeTargetY = -1;
    // The manager's own path finder; its walks may cross whole maps.
    CPathFinder m_pathFinder;
    // The on-foot path on the player's map.
    CPathInfo m_guidancePath;
    bool m_pathMarkerFlag = false;
    std::array<std::string, kGridDirections> m_gridTextureNames;
    // The ground of the world the arrows were attached to; not owned.
    C3dGround* m_groundDrawer = nullptr;
    std::vector<NaviScreenPoint> m_pathScreenPoints;
    bool m_targetMarkerFlag = false;
    // The style number in the arrow texture names (the windows change it).
    int32_t m_gridStyle = 1;
    // The target marker's animation runs on across guidance runs.
    int32_t m_targetMarkerFrame = 1;
    uint32_t m_targetMarkerTime = 0;

    // The map nodes of the navigation graph, in load order (a node's index is
    // its place here).
    std::vector<std::unique_ptr<CNavi_Map>> m_maps;
    // Appends a map node; its index is set to its place.
    CNavi_Map* AddMap(std::unique_ptr<CNavi_Map> map);
    // The first node whose name equals the text byte for byte; null when none.
    CNavi_Map* FindMap(const std::string& name) const;
    // Selects a cell of a map (x 1000: the whole map) as the target shown in
    // the navigation window, without starting guidance. False when the graph
    // holds no such map.
    bool StartNavigationToPos(const std::string& mapName, int32_t x, int32_t y);
    // The target the navigation window shows.
    CNavi_SearchResult m_selectedTarget;
    // Page of the navigation window: 0 search results, 1 route list, 2 target preview.
    int32_t m_windowPage = 0;
    bool m_smallForm = false;

private:
    // The ground drawer while it still belongs to the running world: a
    // map change leaves the old pointer behind until the next attach.
    C3dGround* LiveGroundDrawer() const;
    // The running game's world, or null outside the game mode.
    static CWorld* GameWorld();
    void DrawPathArrows(const C3dMatrix& view);
    void DrawTargetMarker(const C3dMatrix& view);
};

// The one navigation manager, made on first use.
CNaviMgr& InstanceCNaviMgr();
// Destroys it (program exit, tests); the next InstanceCNaviMgr makes a new one.
void DestroyCNaviMgr();
