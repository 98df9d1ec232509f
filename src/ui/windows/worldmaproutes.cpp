/*
 * Turns the map under the mouse into moving route pictures on the world map window, through two
 * independent classes. Both turn map names into RoutePoints through MakeRoutePointsInFirstWorld,
 * keep them as members between frames, and hand centres, rectangles and a progress fraction to the
 * window's drawing calls. For the teleport arrows, Update has to come before Draw in a frame,
 * while the airship's Process does both steps itself. Time enters only as dt, so a route restarts
 * by resetting its members.
 */
#include "ui/windows/worldmaproutes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "ui/mapservicelist.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

// "유저인터페이스\worldview_interface\"
constexpr const char* kRouteWorldViewFolder =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\worldview_interface\\";

// The airship's journeys: from each stop of a set, the stops in flying order.
struct AirshipRoute {
    int32_t set;
    const char* from;
    // Shorter journeys are padded with nullptr, which StopsFrom skips.
    std::array<const char*, 7> stops;
};
// Every row begins and ends with its own start, so the airship can wrap from the last leg to the
// first without a jump. The names stand without the ".rsw" that hovered map names carry. A stop
// may belong to both sets, as yrelle does, so a row is found by set and start together.
constexpr AirshipRoute kAirshipRoutes[] = {
    {1, "ebrenholt", {"ebrenholt", "lisselmark", "ebrenholt", "yrelle", "hovenna", "yrelle", "ebrenholt"}},
    {1, "lisselmark", {"lisselmark", "ebrenholt", "yrelle", "hovenna", "yrelle", "ebrenholt", "lisselmark"}},
    {1, "hovenna", {"hovenna", "yrelle", "ebrenholt", "lisselmark", "ebrenholt", "yrelle", "hovenna"}},
    {1, "yrelle", {"yrelle", "ebrenholt", "lisselmark", "ebrenholt", "yrelle", "hovenna", "yrelle"}},
    {0, "ismarre", {"ismarre", "yrelle", "ra_fild12", "ismarre", nullptr, nullptr, nullptr}},
    {0, "ra_fild12", {"ra_fild12", "ismarre", "yrelle", "ra_fild12", nullptr, nullptr, nullptr}},
    {0, "yrelle", {"yrelle", "ra_fild12", "ismarre", "yrelle", nullptr, nullptr, nullptr}},
};

// Each reader runs until it has run once without failing: the list callback
// appends, so a second run would list every destination twice.
bool g_serviceListRead = false;
bool g_miniMapPosRead = false;

// With no client or no script bridge both flags stay false, and the next constructed object tries
// again. The flags are separate so that one reader's failure doesn't make the other run twice.
void RunServiceReaders() {
    CClientData* client = InstanceCClientData();
    CLuaBridge* lua = client ? client->GetLuaBridge() : nullptr;
    if (!lua) return;
    if (!g_serviceListRead) g_serviceListRead = lua->Call("ReadZovidMoveMapServiceInfo", "");
    if (!g_miniMapPosRead) g_miniMapPosRead = lua->Call("ReadZovidMiniMapPosInfo", "");
}

float Distance(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }

// The labels of the distinct destinations, in name order, leaving out the
// hovered map's own rectangle.
void DrawLabels(UIQoMapWnd& window, const std::map<std::string, const RoutePoint*>& labels) {
    for (const auto& [name, point] : labels) window.DrawDestinationLabel(*point, true);
}

}  // namespace

RoutePoint MakeRoutePoint(const std::string& mapName, const CWorldViewRect& rect, int32_t value) {
    RoutePoint point;
    point.mapName = mapName;
    point.rect = rect;
    point.value = value;
    // Edges become floats before the arithmetic, so centres keep half pixels: left 100 and right
    // 151 give width 51 and centre 125.5.
    point.width = static_cast<float>(rect.right) - static_cast<float>(rect.left);
    point.height = static_cast<float>(rect.bottom) - static_cast<float>(rect.top);
    point.centreX = static_cast<float>(rect.left) + point.width / 2;
    point.centreY = static_cast<float>(rect.top) + point.height / 2;
    return point;
}

// A name given twice yields two points, which the airship needs because its journeys pass the same
// stop more than once.
std::vector<RoutePoint> MakeRoutePointsInFirstWorld(const std::vector<std::string>& names) {
    std::vector<RoutePoint> points;
    const CWorldViewData& data = InstanceCWorldViewData();
    if (data.m_worlds.empty()) return points;
    const CWorldViewWorldInfo& first = *data.m_worlds.front();
    for (const std::string& name : names)
        if (const CWorldViewMapInfo* map = first.FindMap(name)) points.push_back(MakeRoutePoint(map->name, map->rect, 0));
    return points;
}

// ---------------------------------------------------------------------------
// Teleport service

CZovidMoveMapServiceInfo::CZovidMoveMapServiceInfo() { RunServiceReaders(); }

void CZovidMoveMapServiceInfo::Update(const UIQoMapWnd& window, float dt) {
    const WorldMapSpot* hovered = window.GetHoveredMap();
    if (!hovered || !ServiceMapList().contains(hovered->mapName)) {
        // Forgetting the name makes a return to the same map count as new, so its arrows grow from
        // the start again. m_source may stay stale, since Draw leaves before reading it when there
        // are no destinations.
        m_currentServiceMap.clear();
        m_destinations.clear();
        return;
    }
    if (hovered->mapName == m_currentServiceMap) {
        m_progress += dt;
    } else {
        m_currentServiceMap = hovered->mapName;
        BuildDestinations(m_currentServiceMap);
        m_source = MakeRoutePoint(hovered->mapName, hovered->mapRect, hovered->mapValue);
        m_progress = dt;
    }
    // Progress stops at the full second, so finished arrows stay drawn at full length: 0.98 plus a
    // dt of 0.05 is held at 1.0.
    m_progress = std::min(m_progress, kGrowSeconds);
}

void CZovidMoveMapServiceInfo::BuildDestinations(const std::string& serviceMap) {
    // The list is indexed without a check here; Update has already made sure that it contains the
    // map.
    m_destinations = MakeRoutePointsInFirstWorld(ServiceMapList()[serviceMap]);
}

void CZovidMoveMapServiceInfo::Draw(UIQoMapWnd& window) {
    // The sprite rectangle is reset before the early return, so that a frame without destinations
    // clears it too.
    window.SetSpriteRect(CWorldViewRect{});
    if (m_destinations.empty()) return;
    const std::string folder = kRouteWorldViewFolder;
    std::map<std::string, const RoutePoint*> labels;
    for (const RoutePoint& destination : m_destinations) {
        float ax = m_source.centreX, ay = m_source.centreY;
        float cx = destination.centreX, cy = destination.centreY;
        // This arrow starts at the source's right edge instead of its centre. With a source ending
        // at x 150 and a destination from 200 to 250, it runs from x 150 to x 240.
        if (destination.mapName == kTopEdgeDestination) {
            ax = static_cast<float>(m_source.rect.right);
            cx = static_cast<float>(destination.rect.left) + destination.width * 0.8f;
            cy = static_cast<float>(destination.rect.top);
        }
        window.DrawRouteArrow(ax, ay, cx, cy, m_source.rect, destination.rect, kBodyWidth, "mapArrow_body.bmp",
                              kHeadWidth, "mapArrow_head.bmp", m_progress / kGrowSeconds, kArrowColour);
        // A repeated destination keeps its first entry. The pointers lead into m_destinations,
        // which must not change before the labels are drawn.
        labels.emplace(destination.mapName, &destination);
    }
    window.DrawZovidSprite(static_cast<float>(m_source.rect.right), static_cast<float>(m_source.rect.top));
    DrawLabels(window, labels);
}

// ---------------------------------------------------------------------------
// Airship

CFlyingShipRouteInfo::CFlyingShipRouteInfo(int32_t routeSet, std::string linePicture, uint32_t colour)
    : m_routeSet(routeSet), m_colour(colour), m_linePicture(std::move(linePicture)) {}

std::vector<std::string> CFlyingShipRouteInfo::StopsFrom(int32_t routeSet, const std::string& mapName) {
    std::vector<std::string> names;
    for (const AirshipRoute& route : kAirshipRoutes) {
        if (route.set != routeSet || mapName != std::string(route.from) + ".rsw") continue;
        for (const char* stop : route.stops)
            if (stop) names.push_back(std::string(stop) + ".rsw");
        break;
    }
    return names;
}

// m_points, m_legLength and m_progress can keep old values: clearing m_built forces new points,
// and zero travel makes Process measure the leg again.
void CFlyingShipRouteInfo::Reset() {
    if (!m_active) return;
    m_legIndex = 0;
    m_travelled = 0.0f;
    m_active = false;
    m_built = false;
}

// A null map, an unknown route set and a map that is no stop all end as an empty list, which
// resets the journey and tells Process to draw nothing.
bool CFlyingShipRouteInfo::UpdateForMap(const WorldMapSpot* hovered) {
    const std::vector<std::string> stops =
        hovered && (m_routeSet == 0 || m_routeSet == 1) ? StopsFrom(m_routeSet, hovered->mapName)
                                                        : std::vector<std::string>{};
    if (stops.empty()) {
        Reset();
        return false;
    }
    if (!m_built) BuildPoints(stops);
    return true;
}

void CFlyingShipRouteInfo::BuildPoints(const std::vector<std::string>& names) {
    m_points = MakeRoutePointsInFirstWorld(names);
    m_built = true;
}

void CFlyingShipRouteInfo::Process(UIQoMapWnd* window, CFlyingShipRouteInfo& route, float dt) {
    if (!window || !route.UpdateForMap(window->GetHoveredMap())) return;
    if (route.m_points.size() >= 2) {
        const int32_t legs = static_cast<int32_t>(route.m_points.size()) - 1;
        route.m_active = true;
        // The leg changes one frame after the airship passes its end, and the overshoot is
        // dropped. On a 90 pixel leg with dt 0.1 it moves 20 a frame, reaches 100 in the fifth
        // (progress 1.11), and stands 20 into the next leg in the sixth.
        if (route.m_travelled > route.m_legLength) {
            if (route.m_legIndex >= legs - 1) {
                window->Invalidate();
                route.m_legIndex = 0;
            } else {
                ++route.m_legIndex;
            }
            route.m_travelled = 0.0f;
        }
        const RoutePoint& from = route.m_points[static_cast<size_t>(route.m_legIndex)];
        const RoutePoint& to = route.m_points[static_cast<size_t>(route.m_legIndex) + 1];
        // Exactly zero marks the first frame of a leg, the moment its length has to be measured.
        if (route.m_travelled == 0.0f) route.m_legLength = Distance(from.centreX, from.centreY, to.centreX, to.centreY);
        route.m_travelled += dt * kSpeed;
        // Two stops on one spot make a leg of no length: it is flown at once.
        route.m_progress = route.m_legLength > 0.0f ? route.m_travelled / route.m_legLength : 1.0f;
    }
    route.Draw(*window);
}

void CFlyingShipRouteInfo::Draw(UIQoMapWnd& window) {
    // Without a line picture the airship and labels are left out as well, though Process still
    // advances the journey.
    if (m_linePicture.empty() || m_points.size() < 2) return;
    std::map<std::string, const RoutePoint*> labels;
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        const RoutePoint& a = m_points[i];
        const RoutePoint& b = m_points[i + 1];
        window.DrawRouteLine(a.centreX, a.centreY, b.centreX, b.centreY, kLineHalfWidth, m_linePicture, m_colour);
        // Labelling only the leg ends is enough, because a full journey comes back to its first
        // stop. The six legs from ebrenholt give four labels.
        labels.emplace(b.mapName, &b);
    }
    // The leg is clamped so that leg + 1 is still a point: seven points allow 0 to 5. The
    // subtraction can't wrap below zero, as fewer than two points have returned above.
    const size_t leg = std::min(static_cast<size_t>(std::max(m_legIndex, 0)), m_points.size() - 2);
    const RoutePoint& from = m_points[leg];
    const RoutePoint& to = m_points[leg + 1];
    const std::string folder = kRouteWorldViewFolder;
    window.DrawFlyingShip(from.centreX, from.centreY, to.centreX, to.centreY, kDashLength, kDashWidth,
                          folder + "wv_Airf.bmp", kShipHalfSize, folder + "wv_airplen32.bmp", m_progress, kShipColour,
                          kSideOffset);
    DrawLabels(window, labels);
}
