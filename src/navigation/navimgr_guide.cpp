// Guidance: leads the player to a target (a map, a cell on a map, an NPC or
// a monster). On the target's map it walks there directly; elsewhere it
// follows a route of warp links from waypoint to waypoint, drawing the path
// to the next link on the ground and choosing the step again after every
// map change, until the player comes near the target.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "navigation/naviwindows.h"
#include "resource/resmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// The replay's records of the navigation's starts: pseudo packet 0x08AE with
// these sub-codes, the map name in a field of 30 bytes.
constexpr uint16_t kReplayUiPacket = 0x08AE;
constexpr uint16_t kRecordGuidanceStart = 910;
constexpr uint16_t kRecordTargetCell = 912;
// Both sizes count the whole record, its three leading 16-bit words included. Here that is 6 + 30
// (name) + 4 (kind) + 2 (two single bytes) + 12 (x, y, id) = 54; the target cell record has 6 + 30
// + 8 = 44. A field added to a record must change its size too.
constexpr uint16_t kGuidanceStartSize = 54;
constexpr uint16_t kTargetCellSize = 44;
constexpr size_t kRecordMapNameSize = 30;
// The guidance's arrival line.
constexpr int32_t kMsgArrived = 2309;

// The difference is taken in 64 bits, so cells at opposite ends of the 32-bit range cannot
// overflow; a larger distance is capped at INT32_MAX.
int32_t GuideCellDistance(int32_t a, int32_t b) {
    const int64_t d = std::llabs(int64_t{a} - int64_t{b});
    return d > INT32_MAX ? INT32_MAX : static_cast<int32_t>(d);
}

bool GuideGameRunning() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetGameMode();
}

// The recorded name keeps a terminator inside its field.
std::string NaviRecordMapName(const std::string& name) { return name.substr(0, kRecordMapNameSize - 1); }

// Does nothing unless the replay is recording at this moment, so callers need not check first.
void NaviRecordUiPacket(const std::vector<uint8_t>& record) {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (replay && replay->GetPlayState() == CReplayMgr::STATE_RECORDING)
        replay->RecordPacketBuffer(record, CReplayMgr::STAMP_NONE);
}

}  // namespace

// The order of the writes is the record's layout. The options and the hide flag are narrowed to
// one byte each.
void CNaviMgr::RecordGuidanceStart(const std::string& mapName, int32_t kind, int32_t flagBits, int32_t hide,
                                   int32_t x, int32_t y, int32_t id) const {
    ByteWriter w;
    w.U16(kReplayUiPacket).U16(kRecordGuidanceStart).U16(kGuidanceStartSize);
    w.FixedString(NaviRecordMapName(mapName), kRecordMapNameSize).I32(kind);
    w.U8(static_cast<uint8_t>(flagBits)).U8(static_cast<uint8_t>(hide)).I32(x).I32(y).I32(id);
    NaviRecordUiPacket(w.Take());
}

bool CNaviMgr::StartNavigation(const std::string& mapName, int32_t kind, int32_t flagBits, int32_t hide, int32_t x,
                               int32_t y, int32_t id) {
    // The cast turns a negative kind into a large unsigned number, so -1 fails the same test as 5.
    // A kind that passes but has no case in the switch is refused by its default.
    if (static_cast<uint32_t>(kind) > 4 || mapName.empty()) return false;
    CNavi_Map* map = FindMapOrAlias(mapName);
    if (!map) return false;
    CNavi_SearchResult target;
    target.kind = kind;
    target.label = map->Name();
    switch (kind) {
        case CNavi_SearchResult::KIND_NPC:
        case CNavi_SearchResult::KIND_MOB: {
            CNavi_Object* object = kind == CNavi_SearchResult::KIND_NPC ? map->FindNpcAt(x, y)
                                                                        : map->FindMobBySubId(static_cast<uint32_t>(id));
            if (!object) {
                ShowResultMsg(RESULT_NO_SUCH_TARGET, 1);
                return false;
            }
            target.label += std::string(" ") + object->GetName();
            target.object = object;
            break;
        }
        case CNavi_SearchResult::KIND_CELL:
        case CNavi_SearchResult::KIND_MAP: target.map = map; break;
        default: return false;
    }
    // ComputeGuidance takes the target and the three options from these members, not as arguments,
    // so they must be set before it is called.
    m_guidanceTarget = target;
    m_selectedTarget = target;
    m_searchText = target.label;
    m_hideWindow = hide != 0;
    // A flagBits of 5 turns on A and C and leaves B off.
    m_routeOptionA = (flagBits & 1) != 0;
    m_routeOptionB = (flagBits & 2) != 0;
    m_routeOptionC = (flagBits & 4) != 0;
    const int32_t code = ComputeGuidance(x, y);
    ShowResultMsg(code, 1);
    // Negative codes are failures. The player has already got the message; the windows stay as
    // they are and nothing is recorded.
    if (code < 0) return false;
    NaviWorldMapShowTarget();
    NaviWorldMapShowResults();
    NaviWorldMapShowRoute();
    m_windowPage = 1;
    // An open window is laid out again and cancels the hide request. A closed one is opened only
    // without that request, and m_hideWindow then also keeps it closed in OnMapLoaded and Arrive.
    if (NaviWindow()) {
        m_hideWindow = false;
        NaviWindowUpdateLayout();
    } else if (!m_hideWindow) {
        NaviWindowMake();
    }
    RecordGuidanceStart(mapName, kind, flagBits, hide, x, y, id);
    return true;
}

// Unlike StartNavigation this looks the map up by its name alone, without the alias, and leaves
// m_guidanceTarget untouched, so a guidance already running keeps its own goal.
bool CNaviMgr::StartNavigationToPos(const std::string& mapName, int32_t x, int32_t y) {
    CNavi_Map* map = FindMap(mapName);
    if (!map) return false;
    ByteWriter record;
    record.U16(kReplayUiPacket).U16(kRecordTargetCell).U16(kTargetCellSize);
    record.FixedString(NaviRecordMapName(mapName), kRecordMapNameSize).I32(x).I32(y);
    NaviRecordUiPacket(record.Take());
    // With x 1000 the y is ignored: the target is the whole map, stored as cell (-1, -1) and
    // labelled with the name alone. With 120 and 80 the label ends in " 120,80".
    if (x == kWholeMapX)
        m_selectedTarget = CNavi_SearchResult::OfMap(CNavi_SearchResult::KIND_MAP, map, -1, -1, FormatMsg("%s", mapName));
    else
        m_selectedTarget =
            CNavi_SearchResult::OfMap(CNavi_SearchResult::KIND_CELL, map, x, y, FormatMsg("%s %d,%d", mapName, x, y));
    m_windowPage = 0;
    m_smallForm = false;
    m_hideWindow = false;
    // A running guidance must keep its state, or OnPlayerMove would no longer notice the arrival.
    if (m_guidanceState != STATE_GUIDING) m_guidanceState = STATE_SELECTED;
    UpdateTargetPreview();
    NaviWindowShowTarget();
    NaviWorldMapShowTarget();
    NaviWorldMapShowResults();
    return true;
}

// Tries the cheapest answer first: already at the target, then a walk on the player's map, then a
// route over links. The x and y matter for a cell target; an NPC target uses the position of its
// object instead.
int32_t CNaviMgr::ComputeGuidance(int32_t x, int32_t y) {
    const CNavi_SearchResult& target = m_guidanceTarget;
    const CNavi_Map* goalMap = nullptr;
    int32_t goalX = x, goalY = y;
    if (target.kind == CNavi_SearchResult::KIND_CELL) {
        goalMap = target.map;
    } else if (target.kind == CNavi_SearchResult::KIND_NPC && target.object) {
        goalMap = target.object->GetMap();
        std::tie(goalX, goalY) = target.object->GetPosition();
    }
    const CClientData* data = InstanceCClientData();
    if (goalMap && data && GuideGameRunning()) {
        CResMgr* resources = InstanceCResMgr();
        const bool here = goalMap->IsNamed(data->m_mapName) ||
                          (resources && goalMap->IsNamed(resources->GetAliasMapName(data->m_mapName)));
        int32_t playerX = 0, playerY = 0;
        GetPlayerCell(playerX, playerY);
        // One cell off on both axes still counts: a player at (50, 50) is already at (51, 49). Map
        // and monster targets leave goalMap null and never get here.
        if (here && GuideCellDistance(playerX, goalX) <= 1 && GuideCellDistance(playerY, goalY) <= 1) return RESULT_ALREADY_THERE;
    }
    const int32_t local = TryLocalRoute(x, y);
    // Another failure than "not on foot" (the player's map unknown, no game,
    // a cell target without a cell) is the answer itself: the step that
    // follows would work from the route and route target of the previous
    // guidance and lead the player along the old route or to the old cell.
    if (local < 0 && local != RESULT_NOT_ON_FOOT) return local;
    // After a local success the route target is set, and UpdateGuidance searches the path again,
    // this time with the points for the map picture, and picks the final code.
    if (local != RESULT_NOT_ON_FOOT) return UpdateGuidance();
    if (!BuildTargetLinks(x, y)) return RESULT_NO_TARGET_LINKS;
    if (!BuildStartLinks()) return RESULT_NO_START_LINKS;
    // A map or monster target is met by entering its map; a cell or an NPC also needs the walk to
    // its position.
    const bool wholeMap = target.kind != CNavi_SearchResult::KIND_CELL && target.kind != CNavi_SearchResult::KIND_NPC;
    m_routeCost = FindRoute(m_route, wholeMap, m_routeOptionA, m_routeOptionB, m_routeOptionC, m_linkDirection);
    // Only 0 is caught here. When every route cost kNoRouteCost the route comes back empty,
    // SelectWaypoint refuses it, and UpdateGuidance answers RESULT_NO_ROUTE as well.
    if (m_routeCost == 0) return RESULT_NO_ROUTE;
    return UpdateGuidance();
}

// Checks whether the target can be had without any link. RESULT_NOT_ON_FOOT tells ComputeGuidance
// to go on with the route search; other negative codes end the guidance attempt.
int32_t CNaviMgr::TryLocalRoute(int32_t x, int32_t y) {
    m_currentWaypoint = -1;
    CNavi_Map* playerMap = PlayerMapNode();
    if (!playerMap) return RESULT_MAP_UNKNOWN;
    const CNavi_SearchResult& target = m_guidanceTarget;
    CNavi_Map* goalMap = nullptr;
    int32_t goalX = x, goalY = y;
    switch (target.kind) {
        case CNavi_SearchResult::KIND_MOB:
        case CNavi_SearchResult::KIND_MAP: {
            const CNavi_Map* targetMap = target.GetMapNode();
            if (targetMap != playerMap) return RESULT_NOT_ON_FOOT;
            // The player stands on the target's map: the route target is this
            // map, so the guidance step that follows answers the arrival.
            SetRouteTarget(playerMap, -1, -1);
            return target.kind == CNavi_SearchResult::KIND_MOB ? RESULT_ON_MONSTER_MAP : RESULT_ON_TARGET_MAP;
        }
        case CNavi_SearchResult::KIND_CELL:
            if (x < 0 || y < 0) return RESULT_NO_TARGET_LINKS;
            goalMap = target.map;
            break;
        case CNavi_SearchResult::KIND_NPC:
            if (!target.object) return RESULT_NOT_ON_FOOT;
            goalMap = target.object->GetMap();
            std::tie(goalX, goalY) = target.object->GetPosition();
            break;
        default: return RESULT_NOT_ON_FOOT;
    }
    if (goalMap != playerMap) return RESULT_NOT_ON_FOOT;
    if (!GuideGameRunning()) return RESULT_NO_GAME;
    // FindLocalPath searches the attribute grid of the attached world, so attaching has to come
    // first.
    AttachWorld();
    int32_t playerX = 0, playerY = 0;
    GetPlayerCell(playerX, playerY);
    // Being on the right map is not enough: when no walk joins the two cells, the route search may
    // still find a way round over links.
    if (!FindLocalPath(playerX, playerY, goalX, goalY, false)) return RESULT_NOT_ON_FOOT;
    SetRouteTarget(goalMap, goalX, goalY);
    m_pathMarkerFlag = m_finalLeg = m_targetMarkerFlag = true;
    m_guidanceState = STATE_GUIDING;
    return RESULT_WALK_TO_CELL;
}

// Chooses the current step afresh from the player's map and cell. It runs after the target was
// computed and again after each map load, so it relies only on the stored route, route target and
// guidance target.
int32_t CNaviMgr::UpdateGuidance() {
    CNavi_Map* playerMap = PlayerMapNode();
    // Cleared up front so that a step that fails leaves no arrows or marker on; the branches that
    // succeed turn on what they need.
    m_pathMarkerFlag = m_finalLeg = m_targetMarkerFlag = false;
    if (!playerMap) return RESULT_MAP_UNKNOWN;
    int32_t code = RESULT_NO_ROUTE;
    int32_t playerX = 0, playerY = 0;
    GetPlayerCell(playerX, playerY);
    // Kept as a copy because Arrive resets m_guidanceTarget; for the same reason the code is
    // chosen before Arrive is called.
    const int32_t kind = m_guidanceTarget.kind;
    if (m_routeTargetMap == playerMap) {
        if (kind != CNavi_SearchResult::KIND_CELL && kind != CNavi_SearchResult::KIND_NPC) {
            code = kind == CNavi_SearchResult::KIND_MAP   ? RESULT_REACHED_MAP
                   : kind == CNavi_SearchResult::KIND_MOB ? RESULT_REACHED_MONSTER_MAP
                                                          : RESULT_NO_ROUTE;
            Arrive();
            return code;
        }
        // On the target's map the remaining links are of no use, so the route is dropped. If no
        // path is found, the route is kept and its links on this map are tried below.
        if (FindLocalPath(playerX, playerY, m_routeTargetX, m_routeTargetY, true)) {
            m_route.clear();
            m_currentWaypoint = -1;
            // The cost of the last leg is the sum of both axis distances, not the length of the
            // path: from (100, 100) to (110, 95) it is 15.
            const int64_t walk = int64_t{GuideCellDistance(playerX, m_routeTargetX)} + GuideCellDistance(playerY, m_routeTargetY);
            m_routeCost = walk > INT32_MAX ? INT32_MAX : static_cast<int32_t>(walk);
            m_selectedTarget = m_guidanceTarget;
            UpdateTargetPreview();
            m_pathMarkerFlag = m_finalLeg = m_targetMarkerFlag = true;
            m_guidanceState = STATE_GUIDING;
            return kind == CNavi_SearchResult::KIND_CELL ? RESULT_WALK_TO_CELL : RESULT_WALK_TO_NPC;
        }
    }
    if (SelectWaypoint(playerMap, playerX, playerY)) {
        code = m_currentWaypoint == 0 && !m_route.empty() && m_route.front()->IsScroll() ? RESULT_SCROLL_FIRST
                                                                                         : RESULT_NEXT_WAYPOINT;
        m_guidanceState = STATE_GUIDING;
    }
    return code;
}

// Picks the route link to walk to from the player's map, in this order: a link whose predecessor
// arrives on the player's cell, the first link, then the other links on this map from the last to
// the first. With links 1 and 3 on the map and the player on the arrival cell of link 0, link 3 is
// put aside and link 1 is tried first.
bool CNaviMgr::SelectWaypoint(CNavi_Map* map, int32_t playerX, int32_t playerY) {
    if (m_route.empty() || !map) return false;
    AttachWorld();
    const auto select = [&](int32_t index) {
        m_currentWaypoint = index;
        SelectRouteNode(index);
        m_pathMarkerFlag = true;
        return true;
    };
    // A scroll is read where the player stands: there is no cell to walk to.
    const auto pathTo = [&](const CNavi_Link* link) {
        return !link->IsScroll() && FindLocalPath(playerX, playerY, link->X(), link->Y(), true);
    };
    std::vector<int32_t> candidates;
    // Stops at 1 because link 0 has no link before it to compare with; it gets its own test after
    // the loop.
    for (int32_t i = static_cast<int32_t>(m_route.size()) - 1; i >= 1; --i) {
        const CNavi_Link* link = m_route[static_cast<size_t>(i)];
        if (link->GetMap() != map) continue;
        // A player on the arrival cell of the link before prefers this one.
        if (m_route[static_cast<size_t>(i - 1)]->GetDestPosition() == std::pair{playerX, playerY}) {
            if (pathTo(link)) return select(i);
        } else {
            candidates.push_back(i);
        }
    }
    if (m_route.front()->GetMap() == map && pathTo(m_route.front())) return select(0);
    for (int32_t i : candidates)
        if (pathTo(m_route[static_cast<size_t>(i)])) return select(i);
    // No link can be walked to. A route that begins with a scroll still has a usable step, shown
    // without arrows; otherwise there is none.
    m_pathMarkerFlag = false;
    if (m_route.front()->IsScroll()) {
        m_currentWaypoint = 0;
        SelectRouteNode(0);
        return true;
    }
    return false;
}

// Starts from the guidance target and lays the link over it, so an index outside the route, such
// as -1, shows the final target again. The selected target then points at the link held by the
// route without owning it.
bool CNaviMgr::SelectRouteNode(int32_t index) {
    m_selectedTarget = m_guidanceTarget;
    if (index >= 0 && static_cast<size_t>(index) < m_route.size()) {
        m_selectedTarget.kind = CNavi_SearchResult::KIND_WAYPOINT;
        m_selectedTarget.map = nullptr;
        m_selectedTarget.object = m_route[static_cast<size_t>(index)];
    }
    return UpdateTargetPreview();
}

void CNaviMgr::OnPlayerMove(int32_t x, int32_t y) {
    if (m_guidanceState != STATE_GUIDING) return;
    NaviWindowInvalidate();
    // Both axes must be in reach: with the target at (100, 100), a player at (105, 96) arrives and
    // one at (106, 100) does not. Before the final leg the distance is ignored, since the cell may
    // belong to another map.
    if (m_finalLeg && GuideCellDistance(m_routeTargetX, x) <= kArrivalReach && GuideCellDistance(m_routeTargetY, y) <= kArrivalReach)
        Arrive();
}

// An idle manager does nothing here. A guiding one must choose its step again, because the path it
// holds belongs to the map just left.
void CNaviMgr::OnMapLoaded() {
    if (m_guidanceState == STATE_SELECTED) {
        UpdateTargetPreview();
        NaviWindowMake();
    } else if (m_guidanceState == STATE_GUIDING) {
        ShowResultMsg(UpdateGuidance(), 1);
        if (!m_hideWindow) NaviWindowMake();
    }
}

void CNaviMgr::Arrive() {
    // Reset sets the idle state, so it has to run before the state is raised to selected. With the
    // window hidden the manager stays idle.
    Reset(false);
    m_windowPage = 0;
    if (!m_hideWindow) {
        m_guidanceState = STATE_SELECTED;
        NaviWindowUpdateLayout();
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kMsgArrived)), kGuidanceColor);
}

// Milder than Reset: the selected target, the search and the preview stay, so the windows can go
// on showing them, and the state falls back to selected instead of idle.
void CNaviMgr::StopGuidance() {
    m_guidanceTarget.Reset();
    m_finalLeg = false;
    m_routeCost = 0;
    m_route.clear();
    m_currentWaypoint = -1;
    // The cells stay until the next path search.
    m_guidancePath.ResetStep();
    m_pathMarkerFlag = false;
    m_groundDrawer = nullptr;
    m_pathScreenPoints.clear();
    m_guidanceState = STATE_SELECTED;
}

// The route options, the hide flag, the route target and m_targetMarkerFlag are not touched here.
// The preview picture, action and sprite are only forgotten, not deleted.
void CNaviMgr::Reset(bool clearResults) {
    if (clearResults) {
        m_resultGroups.clear();
        m_selectedGroup = m_selectedPosition = -1;
        m_searchResults.clear();
    }
    m_guidanceTarget.Reset();
    m_selectedTarget.Reset();
    m_routeCost = 0;
    m_route.clear();
    m_finalLeg = false;
    m_currentWaypoint = -1;
    m_guidancePath.ResetStep();
    m_pathMarkerFlag = false;
    m_groundDrawer = nullptr;
    m_guidanceState = STATE_IDLE;
    m_searchKind = 0;
    m_searchText.clear();
    m_linkDirection = 0;
    m_previewKind = 0;
    m_previewPicture = nullptr;
    m_previewMarkerX = m_previewMarkerY = -1;
    m_pathScreenPoints.clear();
    m_previewAction = nullptr;
    m_previewSprite = nullptr;
    m_previewTextLines.clear();
}

// Makes the shown target the guidance target and returns 0; it does not start the guidance. A
// waypoint is refused because it is a step put there by SelectRouteNode, and adopting it would
// replace the real goal.
int32_t CNaviMgr::AdoptSelectedTarget() {
    const int32_t kind = m_selectedTarget.kind;
    if (kind == CNavi_SearchResult::KIND_WAYPOINT) return RESULT_WAYPOINT_TARGET;
    if (kind >= CNavi_SearchResult::KIND_CELL && kind <= CNavi_SearchResult::KIND_MOB && m_selectedTarget.HasObject()) {
        m_guidanceTarget = m_selectedTarget;
        return 0;
    }
    return RESULT_NO_TARGET_LINKS;
}

void CNaviMgr::ClearSelectedTarget() {
    m_selectedTarget.Reset();
    UpdateTargetPreview();
    // Comes last so that no line remains, whatever the preview update did.
    ClearTextLines();
}

// Changes the number alone: path, markers and targets stay as they are. A value outside 0 to 2 is
// refused and the old state kept.
bool CNaviMgr::SetGuidanceState(int32_t state) {
    if (state < STATE_IDLE || state > STATE_GUIDING) return false;
    m_guidanceState = state;
    return true;
}
