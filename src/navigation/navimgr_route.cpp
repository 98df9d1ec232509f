// The route search: which warp links (and scrolls) take the player from the
// map they stand on to the target's map, and how far they walk. The path
// finder measures the walks on the player's map to its links (the start
// links) and from the links into the target's map to the target (the target
// links); the search goes over the links level by level and keeps the
// cheapest route of the first level that reaches the target.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>
#include <unordered_set>

#include "3dlib/world.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "gamemode/gamemode.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "navigation/naviwindows.h"
#include "resource/attr.h"
#include "resource/resmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// Link types with their own admission rules.
constexpr int32_t kLinkTypeDirection2 = 202;
constexpr int32_t kLinkTypeDirection1 = 203;
constexpr int32_t kLinkTypeOptionA = 204;
constexpr int32_t kLinkTypeOptionC = 205;
// The player's map is not in the navigation data.
constexpr int32_t kMsgMapNotInData = 2293;
// "메시지"
constexpr const char* kRouteBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kRouteBoxWidth = 280;
constexpr int32_t kRouteBoxHeight = 120;

int32_t RouteAddCost(int32_t a, int32_t b) {
    // Distances come from the scripts: a sum beyond an int stays at its end.
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool RouteGameRunning() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetGameMode();
}

}  // namespace

int32_t CNaviMgr::MeasurePath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    const bool found = m_pathFinder.FindPath(kMeasureMode, fromX, fromY, kCellCentre, kCellCentre, toX, toY,
                                             kMeasureSpeed, m_measurePath, kWalkerKind);
    m_pathFinder.Reset();
    return found ? static_cast<int32_t>(m_measurePath.cells.size()) : -1;
}

bool CNaviMgr::BuildStartLinks() {
    CNavi_Map* map = PlayerMapNode();
    if (!map) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->ShowModalMessageBox(MsgStr(kMsgMapNotInData), 0, 1, 0, 0, kRouteBoxTitle, kRouteBoxWidth, kRouteBoxHeight, 0);
        return false;
    }
    if (map->GetLinkCount() == 0 || !RouteGameRunning()) return false;
    int32_t playerX = 0, playerY = 0;
    GetPlayerCell(playerX, playerY);
    AttachWorld();
    m_startLinks.clear();
    for (auto link = map->GetLinkBegin(); link != map->GetLinkEnd(); ++link) {
        const int32_t length = MeasurePath(playerX, playerY, (*link)->X(), (*link)->Y());
        if (length >= 0) m_startLinks.push_back({link->get(), length});
    }
    return !m_startLinks.empty();
}

bool CNaviMgr::BuildTargetLinks(int32_t x, int32_t y) {
    const CNavi_SearchResult& target = m_guidanceTarget;
    if (!target.HasObject()) return false;
    m_targetLinks.clear();
    int32_t cellX = -1, cellY = -1;
    CNavi_Map* map = nullptr;
    switch (target.kind) {
        case CNavi_SearchResult::KIND_NPC: {
            if (!target.object || target.object->GetDistanceCount() == 0) return false;
            map = target.object->GetMap();
            std::tie(cellX, cellY) = target.object->GetPosition();
            m_targetLinks = target.object->CopyDistances();
            if (m_targetLinks.empty()) return false;
            return SetRouteTarget(map, cellX, cellY);
        }
        case CNavi_SearchResult::KIND_MOB:
            map = target.object ? target.object->GetMap() : nullptr;
            break;
        case CNavi_SearchResult::KIND_MAP: map = target.map; break;
        case CNavi_SearchResult::KIND_CELL: {
            map = target.map;
            if (!map) return false;
            cellX = x;
            cellY = y;
            // The walks to the cell are measured on the target's map.
            CResMgr* resources = InstanceCResMgr();
            m_pathFinder.SetMap(resources ? resources->GetAliasMapName(map->Name()) : map->Name());
            const C3dAttr* attr = m_pathFinder.GetAttr();
            if (!attr || attr->width <= 0 || !m_pathFinder.IsWalkable(x, y)) return false;
            break;
        }
        default: return false;
    }
    if (!map) return false;
    CNavi_DistanceList collected;
    if (!CollectLinksInto(map, collected)) return false;
    for (const CNavi_LinkDistance& entry : collected) {
        if (target.kind != CNavi_SearchResult::KIND_CELL) {
            m_targetLinks.push_back({entry.object, 0});
            continue;
        }
        const auto* link = static_cast<const CNavi_Link*>(entry.object);
        const auto [arrivalX, arrivalY] = link->GetDestPosition();
        if (arrivalX == cellX && arrivalY == cellY) {
            m_targetLinks.push_back({entry.object, 1});
            continue;
        }
        const int32_t length = MeasurePath(arrivalX, arrivalY, cellX, cellY);
        if (length >= 0) m_targetLinks.push_back({entry.object, length});
    }
    if (m_targetLinks.empty()) return false;
    return SetRouteTarget(map, cellX, cellY);
}

bool CNaviMgr::CollectLinksInto(const CNavi_Map* map, CNavi_DistanceList& out) const {
    out.clear();
    for (const auto& node : m_maps)
        for (const auto& link : node->Links())
            if (link->GetDestMap() == map) out.push_back({link.get(), 0});
    for (const auto& scroll : m_scrollLinks)
        if (scroll->GetDestMap() == map) out.push_back({scroll.get(), 0});
    return !out.empty();
}

bool CNaviMgr::IsAdmissible(const CNavi_Link& link, bool optionA, bool optionC, int32_t direction) const {
    const CNavi_Map* dest = link.GetDestMap();
    switch (link.GetType()) {
        case kLinkTypeDirection2: return optionA && direction == 2;
        case kLinkTypeDirection1: return optionA && direction == 1;
        case kLinkTypeOptionA: return optionA && dest && !dest->IsVisited();
        case kLinkTypeOptionC: return optionC && dest && !dest->IsVisited();
        default: return dest && !dest->IsVisited();
    }
}

void CNaviMgr::MarkEntered(CNavi_Map* map) const {
    // The target's map is marked as any other: a plain target map is
    // entered by the first link that reaches it, a map of another code by
    // every link of the level, whose costs then compete. Links of types 202
    // and 203 are admitted without a destination test: one may lead nowhere.
    if (map) map->SetVisited(true);
}

int32_t CNaviMgr::FindRoute(std::vector<CNavi_Link*>& route, bool wholeMap, bool optionA, bool optionB, bool optionC,
                            int32_t direction) {
    m_routeSteps.clear();
    for (const auto& map : m_maps) map->SetVisited(false);
    if (m_startLinks.empty()) return 0;
    if (CNavi_Map* start = m_startLinks.front().object->GetMap()) start->SetVisited(true);
    if (optionB) {
        // Scrolls are read anywhere: they all start the search at cost 1.
        for (const auto& scroll : m_scrollLinks) {
            scroll->SetRouteStep(1);
            m_routeSteps.push_back({-1, scroll.get(), 1});
        }
    }
    for (const CNavi_LinkDistance& entry : m_startLinks) {
        auto* link = static_cast<CNavi_Link*>(entry.object);
        if (!IsAdmissible(*link, optionA, optionC, direction)) continue;
        MarkEntered(link->GetDestMap());
        link->SetRouteStep(1);
        m_routeSteps.push_back({-1, link, entry.distance});
    }

    int32_t level = 1;
    size_t first = 0, count = m_routeSteps.size();
    bool found = false;
    int32_t best = -1;
    while (!found) {
        for (size_t i = first; i < count; ++i) {
            const CNavi_RouteStep step = m_routeSteps[i];
            const CNavi_Map* dest = step.link->GetDestMap();
            bool reaches = false;
            int32_t cost = 0;
            if (dest && dest == m_routeTargetMap) {
                if (wholeMap) {
                    reaches = true;
                    cost = step.cost;
                } else {
                    const auto entry = std::find_if(m_targetLinks.begin(), m_targetLinks.end(),
                                                    [&](const CNavi_LinkDistance& e) { return e.object == step.link; });
                    if (entry != m_targetLinks.end()) {
                        reaches = true;
                        cost = RouteAddCost(entry->distance, step.cost);
                    }
                }
            }
            if (reaches) {
                found = true;
                // Equal costs keep the earlier step.
                if (cost < m_bestCost) {
                    m_bestCost = cost;
                    best = static_cast<int32_t>(i);
                }
                continue;
            }
            if (found) continue;
            for (const CNavi_LinkDistance& pass : step.link->Passes()) {
                auto* next = dynamic_cast<CNavi_Link*>(pass.object);
                if (!next || !IsAdmissible(*next, optionA, optionC, direction) || next->GetRouteStep() != 0) continue;
                MarkEntered(next->GetDestMap());
                next->SetRouteStep(level + 1);
                m_routeSteps.push_back({static_cast<int32_t>(i), next, RouteAddCost(step.cost, pass.distance)});
            }
        }
        first = count;
        if (m_routeSteps.size() == count) break;
        count = m_routeSteps.size();
        if (++level > kMaxRouteLevels) break;
    }

    int32_t result = 0;
    if (found) {
        result = m_bestCost;
        route.clear();
        for (int32_t at = best; at >= 0; at = m_routeSteps[static_cast<size_t>(at)].parent)
            route.push_back(m_routeSteps[static_cast<size_t>(at)].link);
        std::reverse(route.begin(), route.end());
    }
    m_bestCost = kNoRouteCost;
    m_routeSteps.clear();
    for (const auto& map : m_maps)
        for (const auto& link : map->Links()) link->SetRouteStep(0);
    return result;
}

bool CNaviMgr::FindLocalPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool buildPoints) {
    // The walk is on the player's map: a grid attached for another map may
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
        if (found) FillPathScreenPoints();
        NaviWindowInvalidate();
    }
    return found;
}

void CNaviMgr::FillPathScreenPoints() {
    const CNavi_Map* map = PlayerMapNode();
    if (!map) return;
    std::unordered_set<uint64_t> seen;
    for (const PathCell& cell : m_guidancePath.cells) {
        const auto [x, y] = MapCellToImagePos(map, cell.x, cell.y, kMapPictureSize);
        const uint64_t key = (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
        if (seen.insert(key).second) m_pathScreenPoints.push_back({x, y});
    }
}
