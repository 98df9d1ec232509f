#pragma once
// The two route animations of the world map window, run by its overlay pass
// once a frame: the teleport service's arrows growing from a hovered service
// map to its destinations (with the service NPC standing on the map), and
// the airship flying its fixed journey from a hovered airship stop. The stop
// and destination places are those of the first world of the world-view
// data, whatever world shows.
#include <cstdint>
#include <string>
#include <vector>

#include "navigation/worldviewdata.h"

class UIQoMapWnd;

// A map of a route: its file name, rectangle and value, and the rectangle's
// centre and size in floats.
struct RoutePoint {
    std::string mapName;
    CWorldViewRect rect;
    int32_t value = 0;
    float centreX = 0.0f, centreY = 0.0f, width = 0.0f, height = 0.0f;
};

RoutePoint MakeRoutePoint(const std::string& mapName, const CWorldViewRect& rect, int32_t value);

// The route points of the names that world 0 lists, in order; the others are
// skipped.
std::vector<RoutePoint> MakeRoutePointsInFirstWorld(const std::vector<std::string>& names);

// The teleport service of the hovered map.
class CZovidMoveMapServiceInfo {
public:
    // The seconds an arrow takes to reach its destination.
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr uint32_t kArrowColour = 0xAAFFFFFFu;
    static constexpr float kBodyWidth = 10.0f, kHeadWidth = 20.0f;
    // The destination whose arrow ends on its top edge, 80% across.
    static constexpr const char* kTopEdgeDestination = "ismarre.rsw";

    // Runs the data scripts' two readers once per program run (a reader that
    // fails runs again with the next window).
    CZovidMoveMapServiceInfo();
    virtual ~CZovidMoveMapServiceInfo() = default;

    void Update(const UIQoMapWnd& window, float dt);
    void Draw(UIQoMapWnd& window);
    void BuildDestinations(const std::string& serviceMap);

    const std::vector<RoutePoint>& GetDestinations() const { return m_destinations; }
    const RoutePoint& GetSource() const { return m_source; }
    const std::string& GetCurrentServiceMap() const { return m_currentServiceMap; }
    float GetProgress() const { return m_progress; }

private:
    std::vector<RoutePoint> m_destinations;
    RoutePoint m_source;
    std::string m_currentServiceMap;
    float m_progress = 0.0f;
};

// One of the airship's two journeys.
class CFlyingShipRouteInfo {
public:
    // The airship's speed in pixels a second.
    static constexpr float kSpeed = 200.0f;
    static constexpr float kLineHalfWidth = 2.0f;
    static constexpr float kDashLength = 16.0f, kDashWidth = 16.0f, kShipHalfSize = 20.0f, kSideOffset = 6.0f;
    static constexpr uint32_t kShipColour = 0xFFFFFFFFu;

    CFlyingShipRouteInfo(int32_t routeSet, std::string linePicture, uint32_t colour);
    virtual ~CFlyingShipRouteInfo() = default;

    // Each frame: moves the airship by dt and draws the route; nothing when
    // the hovered map is not a stop of this route.
    static void Process(UIQoMapWnd* window, CFlyingShipRouteInfo& route, float dt);
    bool UpdateForMap(const WorldMapSpot* hovered);
    void BuildPoints(const std::vector<std::string>& names);
    void Draw(UIQoMapWnd& window);

    // The stops flown from a hovered stop of a route set (empty when the map
    // is no stop of the set).
    static std::vector<std::string> StopsFrom(int32_t routeSet, const std::string& mapName);

    const std::vector<RoutePoint>& GetPoints() const { return m_points; }
    int32_t GetLegIndex() const { return m_legIndex; }
    float GetProgress() const { return m_progress; }
    float GetTravelled() const { return m_travelled; }
    bool IsActive() const { return m_active; }
    bool IsBuilt() const { return m_built; }

private:
    void Reset();

    std::vector<RoutePoint> m_points;
    int32_t m_legIndex = 0;
    float m_progress = 0.0f;
    float m_legLength = 0.0f;
    float m_travelled = 0.0f;
    int32_t m_routeSet = 0;
    uint32_t m_colour = 0;
    bool m_active = false;
    bool m_built = false;
    std::string m_linePicture;
};
