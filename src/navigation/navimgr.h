#pragma once
// The navigation manager: the route guidance of the client. It holds the
// navigation graph (map nodes with their NPCs, monsters and warp links, and
// the warp scrolls) loaded from the navigation scripts, searches it by the
// words the player types, finds routes over warp links from the player's map
// to a target, leads the player along them with arrows on the ground, and
// keeps what the navigation windows show: the results, the selected target
// with its preview, the route and the texts of the current step.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "3dlib/pathfinder.h"
#include "3dlib/pathinfo.h"
#include "navigation/navi_object.h"
#include "navigation/navi_searchresult.h"

class C3dGround;
class C3dMatrix;
class CActRes;
class CLuaBridge;
class CNavi_Map;
class CSprRes;
class CTexture;
class CWorld;

// A point of the guidance path on the 126-pixel map picture.
struct NaviScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const NaviScreenPoint&) const = default;
};

// One step of the route search: the link taken, the step it was reached
// from (-1 for a first step) and the distance walked so far.
struct CNavi_RouteStep {
    int32_t parent = -1;
    CNavi_Link* link = nullptr;
    int32_t cost = 0;
};

// One line of the preview text beside the preview picture.
struct NaviTextLine {
    int32_t page = 0;  // 1 a map preview, 2 an NPC or monster preview
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    uint32_t shadowColor = 0;  // drawn first, one pixel right and down
    uint32_t textColor = 0;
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
    // The path finder's arguments: search mode (its start time), the start
    // inside the start cell's centre, the step time and the walker kind. The
    // route search measures with mode 1 and step 10, the on-foot guidance
    // path with mode 0 and step 1.
    static constexpr uint32_t kLocalPathMode = 0;
    static constexpr int kLocalPathSpeed = 1;
    static constexpr uint32_t kMeasureMode = 1;
    static constexpr int kMeasureSpeed = 10;
    static constexpr int kCellCentre = 8;
    static constexpr int kWalkerKind = 14;
    // No route search runs: the best cost rests here; a route that costs this
    // much is no route.
    static constexpr int32_t kNoRouteCost = 50000;
    // The route search looks at most this many links deep.
    static constexpr int32_t kMaxRouteLevels = 99;
    // The map pictures of the preview and the route points are this square.
    static constexpr int32_t kMapPictureSize = 126;
    // Guidance ends this many cells from the target on both axes.
    static constexpr int32_t kArrivalReach = 5;
    // The window of the navigation.
    static constexpr int32_t kNaviWindowId = 203;
    // Chat lines of the guidance.
    static constexpr uint32_t kGuidanceColor = 0x62B0FF;
    // A cell x of this value names the whole map.
    static constexpr int32_t kWholeMapX = 1000;

    // Guidance states.
    enum : int32_t { STATE_IDLE = 0, STATE_SELECTED = 1, STATE_GUIDING = 2 };
    // Guidance results (negative: failures).
    enum : int32_t {
        RESULT_ON_MONSTER_MAP = 2,
        RESULT_ON_TARGET_MAP = 3,
        RESULT_SCROLL_FIRST = 4,
        RESULT_NEXT_WAYPOINT = 5,
        RESULT_REACHED_MAP = 6,
        RESULT_WALK_TO_NPC = 7,
        RESULT_REACHED_MONSTER_MAP = 8,
        RESULT_WALK_TO_CELL = 9,
        RESULT_ALREADY_THERE = 11,
        RESULT_WAYPOINT_TARGET = -92,
        RESULT_MAP_UNKNOWN = -93,
        RESULT_NO_SUCH_TARGET = -94,
        RESULT_NO_GAME = -95,
        RESULT_NO_ROUTE = -96,
        RESULT_NO_TARGET_LINKS = -97,
        RESULT_NO_START_LINKS = -98,
        RESULT_NOT_ON_FOOT = -99,
        RESULT_BAD_CELL = -100,
    };

    CNaviMgr();
    ~CNaviMgr();
    CNaviMgr(const CNaviMgr&) = delete;
    CNaviMgr& operator=(const CNaviMgr&) = delete;

    // ---- The graph ----
    // Builds the graph from the navigation scripts' tables, from nothing (a
    // second call replaces the first). Failed tables are reported in boxes
    // and keep the rows read before. Always true.
    bool LoadLuaData(CLuaBridge& lua);
    // Appends a map node, its index set to its place; null (nothing
    // appended) for null.
    CNavi_Map* AddMap(std::unique_ptr<CNavi_Map> map);
    bool AddScrollLink(std::unique_ptr<CNavi_Link> link);
    size_t GetMapCount() const { return m_maps.size(); }
    // The first node whose name equals the text byte for byte; null when none.
    CNavi_Map* FindMap(const std::string& name) const;
    // The node by the name, else by the name's alias.
    CNavi_Map* FindMapOrAlias(const std::string& name) const;
    // The node of the map the player is on (null when it is not in the graph).
    CNavi_Map* GetCurrentMapNode();
    // By id (byId) or by list position.
    CNavi_Link* FindScrollLink(int32_t key, bool byId) const;
    // Deletes the graph (and the route search that points into it).
    void ClearGraph();
    void DestroyGraph();

    // ---- Route target ----
    void ClearRouteSearch();
    // False for a null map.
    bool SetRouteTarget(CNavi_Map* map, int32_t x, int32_t y);
    CNavi_Map* GetRouteTargetMap() const { return m_routeTargetMap; }
    std::pair<int32_t, int32_t> GetRouteTargetCell() const { return {m_routeTargetX, m_routeTargetY}; }
    CNavi_Map* GetTargetMap() const { return m_routeTargetMap; }
    std::pair<int32_t, int32_t> GetTargetCell() const { return GetRouteTargetCell(); }
    // The player's cell; false, outputs untouched, outside the game.
    static bool GetPlayerCell(int32_t& x, int32_t& y);
    // Takes the running game's world: its ground draws the arrows and its
    // attribute grid is searched. False (nothing changed) without one.
    bool AttachWorld();

    // ---- Search ----
    // Runs a search of the text (kind filter 0..4, others refused) and shows
    // the results unless hide.
    bool Search(const std::string& text, int32_t kindFilter, int32_t hide);
    bool RunSearch();
    bool RefreshSearch();
    // The search proper into the list; false (list untouched) without words.
    bool RunTextSearch(const std::string& text, int32_t filter, std::vector<CNavi_SearchResult>& results);
    // The kind of search the words ask for (0..4); a level range becomes its two bounds.
    int32_t ParseSearchText(std::vector<std::string>& words) const;
    size_t GroupSearchResults();
    size_t GroupSearchResultsFlat();
    int32_t FindResultGroup(int32_t index) const;
    void ClearResultGroups() { m_resultGroups.clear(); }
    void ClearSearchResults();
    size_t GetSearchResultCount() const { return m_searchResults.size(); }
    // A copy, or a reset result outside the list.
    CNavi_SearchResult GetSearchResult(int32_t index) const;
    // The name of the map the result lies on; number: the monster count for a
    // monster, 10000 for an NPC, else 0 (written for a valid index).
    std::string GetSearchResultMapName(int32_t index, int32_t* number) const;
    bool SelectSearchResult(int32_t index);
    bool SelectGroupedResult();
    // A line of a navigation data file: map, cell "x/y", then the label words.
    bool AddTextSearchResult(const std::vector<std::string>& words);
    // "x/y" with both in 0..500; else both -1 and false.
    static bool ParseCellPair(const char* text, int32_t& x, int32_t& y);
    // The results as bytes (the form the replay keeps), and back. Loading a
    // damaged buffer refuses it and keeps the results.
    std::vector<uint8_t> ExportSearchResults() const;
    bool LoadSearchResults(std::span<const uint8_t> bytes);

    // ---- Route search ----
    bool BuildStartLinks();
    bool BuildTargetLinks(int32_t x, int32_t y);
    // Every map link and scroll leading into the map; true when one was found.
    bool CollectLinksInto(const CNavi_Map* map, CNavi_DistanceList& out) const;
    // The cheapest of the routes with the fewest links, into route; its cost
    // (kNoRouteCost with an empty route when every route cost that much), or
    // 0 (route untouched) when none reaches the target.
    int32_t FindRoute(std::vector<CNavi_Link*>& route, bool wholeMap, bool optionA, bool optionB, bool optionC,
                      int32_t direction);
    // The on-foot path on the player's map into the guidance path; with
    // buildPoints also its points on the map picture. True when found.
    bool FindLocalPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool buildPoints);

    // ---- Guidance ----
    // Guidance to a target: kind 0 and 1 a map (0 its cell x, y), 2 the NPC
    // at (x, y), 3 a monster by id. Flag bits are the route options (bit 0 A,
    // bit 1 B, bit 2 C); hide keeps the navigation window closed.
    bool StartNavigation(const std::string& mapName, int32_t kind, int32_t flagBits, int32_t hide, int32_t x,
                         int32_t y, int32_t id);
    // Selects a map (x 1000) or a cell on it as the shown target, without guidance.
    bool StartNavigationToPos(const std::string& mapName, int32_t x, int32_t y);
    int32_t ComputeGuidance(int32_t x, int32_t y);
    int32_t TryLocalRoute(int32_t x, int32_t y);
    int32_t UpdateGuidance();
    bool SelectWaypoint(CNavi_Map* map, int32_t playerX, int32_t playerY);
    bool SelectRouteNode(int32_t index);
    void OnPlayerMove(int32_t x, int32_t y);
    void OnMapLoaded();
    void Arrive();
    void StopGuidance();
    // Ends the guidance; clearResults also drops the search results.
    void Reset(bool clearResults);
    // Forgets the route search: no target marker, no route target.
    void ResetRouteSearch();
    int32_t AdoptSelectedTarget();
    void ClearSelectedTarget();
    bool SetGuidanceState(int32_t state);
    // Mode 0 chat line and box, 1 chat line, 2 box.
    void ShowResultMsg(int32_t code, int32_t mode);
    static int32_t ResultMsgId(int32_t code);

    CNavi_SearchResult GetTarget() const { return m_selectedTarget; }
    int32_t GetTargetKind() const { return m_selectedTarget.kind; }
    std::string GetTargetMapName() const;
    bool IsTargetOnMap(const char* name) const;
    CNavi_SearchResult GetGuidanceTarget() const { return m_guidanceTarget; }
    size_t GetRouteNodeCount() const { return m_route.size(); }
    CNavi_Link* GetRouteNode(int32_t index) const;
    int32_t GetRouteIndex() const { return m_currentWaypoint; }
    int32_t GetRouteCost() const { return m_routeCost; }
    bool IsOnFinalLeg() const { return m_finalLeg; }

    // Texts of the navigation windows.
    std::string GetWaypointText();
    std::string GetWaypointPosText();
    std::string GetWaypointMapTitle();
    std::string GetTargetTitle();
    std::string GetTargetShortText();
    bool FormatGuidanceTarget(char* buffer, size_t size) const;
    // "a/b/c" of three 0/1 digits; outputs untouched when false.
    static bool ParseRouteOptions(const char* text, bool& first, bool& second, bool& third);
    static void SendAirshipRequest(const std::string& mapFileName, int32_t value);

    // ---- Drawing and preview ----
    // Once per frame from the camera's drawing: the arrows of the guidance
    // path near the player and the target marker.
    void RenderPathMarkers(const C3dMatrix& view);
    // Builds the eight arrow texture names for the current grid style.
    void LoadGridTextureNames();
    bool UpdateTargetPreview();
    bool BuildTargetTextLines();
    // "[" + text + "]" cut into lines of 11 characters; the number of lines.
    int32_t AddWrappedTextLines(int32_t page, int32_t x, int32_t y, const std::string& text);
    void ClearTextLines() { m_previewTextLines.clear(); }
    // The scale that fits a width x height map into a square, centred on its shorter side.
    static float FitMapToSquare(int32_t& offsetX, int32_t& offsetY, int32_t width, int32_t height, int32_t size);
    // The pixel of a cell on a square map picture; (-1, -1) for a null node.
    static std::pair<int32_t, int32_t> MapCellToImagePos(const CNavi_Map* map, int32_t x, int32_t y, int32_t size);
    std::pair<int32_t, int32_t> MapCellToImage(const std::string& mapName, int32_t x, int32_t y, int32_t size) const;

    // ---- Replay state record ----
    std::vector<uint8_t> WriteState() const;
    // -1 for empty bytes or a first block that is not the start; else the bytes read.
    int32_t ReadState(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> WriteTargetRecord(const CNavi_SearchResult& target);
    static std::vector<uint8_t> WriteObjectRecord(const CNavi_Object& object);
    static std::vector<uint8_t> WriteLinkRecord(const CNavi_Link& link);
    CNavi_SearchResult ReadTargetRecord(std::span<const uint8_t> bytes) const;
    CNavi_Object* ReadObjectRecord(std::span<const uint8_t> bytes) const;
    CNavi_Link* ReadLinkRecord(std::span<const uint8_t> bytes) const;

    // ---- Members (the navigation windows read and write them) ----
    std::vector<std::unique_ptr<CNavi_Map>> m_maps;
    std::vector<std::unique_ptr<CNavi_Link>> m_scrollLinks;
    // The route target: map (not owned; null when none) and cell (-1, -1: the whole map).
    CNavi_Map* m_routeTargetMap = nullptr;
    int32_t m_routeTargetX = -1;
    int32_t m_routeTargetY = -1;
    int32_t m_bestCost = kNoRouteCost;
    std::vector<CNavi_RouteStep> m_routeSteps;
    CNavi_DistanceList m_startLinks;
    CNavi_DistanceList m_targetLinks;
    // The manager's own path finder; its walks may cross whole maps.
    CPathFinder m_pathFinder;
    std::vector<CNavi_SearchResult> m_searchResults;
    CNavi_SearchResult m_selectedTarget;
    CNavi_SearchResult m_guidanceTarget;
    int32_t m_routeCost = 0;
    std::vector<CNavi_Link*> m_route;
    bool m_finalLeg = false;
    int32_t m_currentWaypoint = -1;
    // The on-foot path on the player's map.
    CPathInfo m_guidancePath;
    bool m_pathMarkerFlag = false;
    std::array<std::string, kGridDirections> m_gridTextureNames;
    // The ground of the world the arrows were attached to; not owned.
    C3dGround* m_groundDrawer = nullptr;
    CNavi_Map* m_currentMapNode = nullptr;
    bool m_hideWindow = false;
    // Kept only for the state record.
    int32_t m_reserved1 = -1;
    int32_t m_reserved2 = -1;
    bool m_smallForm = false;
    int32_t m_guidanceState = STATE_IDLE;
    // Page of the navigation window: 0 search results, 1 route list, 2 target preview.
    int32_t m_windowPage = 0;
    int32_t m_searchKind = 0;
    std::string m_searchText;
    // Route options: A links 202-204, B warp scrolls, C links 205.
    bool m_routeOptionA = false;
    bool m_routeOptionB = false;
    bool m_routeOptionC = false;
    // Which of the link types 203 (1) and 202 (2) option A admits; 0 neither.
    int32_t m_linkDirection = 0;
    // 1 the preview shows a picture, 2 a sprite.
    int32_t m_previewKind = 0;
    CTexture* m_previewPicture = nullptr;
    int32_t m_previewMarkerX = -1;
    int32_t m_previewMarkerY = -1;
    std::vector<NaviScreenPoint> m_pathScreenPoints;
    CActRes* m_previewAction = nullptr;
    CSprRes* m_previewSprite = nullptr;
    std::vector<NaviTextLine> m_previewTextLines;
    bool m_targetMarkerFlag = false;
    std::vector<std::vector<int32_t>> m_resultGroups;
    int32_t m_selectedGroup = -1;
    int32_t m_selectedPosition = -1;
    // The style number in the arrow texture names (the windows change it).
    int32_t m_gridStyle = 1;
    std::string m_waypointMapTitle;
    std::string m_waypointPosText;
    std::string m_targetTitle;
    std::string m_waypointText;
    std::string m_targetShortText;
    // The target marker's animation runs on across guidance runs.
    int32_t m_targetMarkerFrame = 1;
    uint32_t m_targetMarkerTime = 0;

private:
    // The ground drawer while it still belongs to the running world: a
    // map change leaves the old pointer behind until the next attach.
    C3dGround* LiveGroundDrawer() const;
    // The running game's world, or null outside the game mode.
    static CWorld* GameWorld();
    void DrawPathArrows(const C3dMatrix& view);
    void DrawTargetMarker(const C3dMatrix& view);
    // The node of the player's map by its name, else its alias.
    CNavi_Map* PlayerMapNode() const;
    // Measures a path with the route search's arguments; its length in cells, or -1.
    int32_t MeasurePath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    bool IsAdmissible(const CNavi_Link& link, bool optionA, bool optionC, int32_t direction) const;
    // The route search enters a map: plain maps are not entered again.
    void MarkEntered(CNavi_Map* map) const;
    void FillPathScreenPoints();
    void RecordGuidanceStart(const std::string& mapName, int32_t kind, int32_t flagBits, int32_t hide, int32_t x,
                             int32_t y, int32_t id) const;
    // The table loaders of LoadLuaData, in their order.
    void LoadMaps(CLuaBridge& lua);
    void LoadObjects(CLuaBridge& lua, bool mobs);
    void LoadLinks(CLuaBridge& lua);
    void LoadPickValues(CLuaBridge& lua);
    // The distance tables' blocks (a map and its count of entries) and their
    // entries: visit (map, block, entry, the entry's id) for each entry of a
    // known map. A failing block function is reported and ends the table.
    using DistanceEntryVisitor = std::function<void(const CNavi_Map&, int32_t, int32_t, int32_t)>;
    void ForEachDistanceEntry(CLuaBridge& lua, const char* mapFunction, const char* entryFunction, const char* error,
                              const DistanceEntryVisitor& visit);
    void LoadLinkDistances(CLuaBridge& lua);
    void LoadNpcDistances(CLuaBridge& lua);
    void LoadScrolls(CLuaBridge& lua);

    // Map nodes by name; the first node of a name keeps it.
    std::unordered_map<std::string, CNavi_Map*> m_mapIndex;
    // Scratch path of the measurements.
    CPathInfo m_measurePath;
};

// The one navigation manager, made on first use.
CNaviMgr& InstanceCNaviMgr();
// Returns the one manager to its state after construction (shutdown, tests):
// its graph is released and it stays the same object.
void DestroyCNaviMgr();
