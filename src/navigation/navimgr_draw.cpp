// The guidance drawn on the ground: the arrows of the on-foot path near the
// player, with a brighter pulse running along them, and the animated marker
// on the target cell.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "clientdata/clientdata.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"

namespace {

// "유저인터페이스\navigation_interface3\location%d.tga": frame 1..4.
constexpr const char* kTargetMarkerFormat =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\navigation_interface3\\location%d.tga";

constexpr GroundTexCoords kWholeTexture = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// The target marker in opaque white.
constexpr uint32_t kTargetMarkerColor = 0xFFFFFFFFu;

}  // namespace

void CNaviMgr::RenderPathMarkers(const C3dMatrix& view) {
    if (m_pathMarkerFlag) {
        // A path of two cells has no inner cell to mark; then the target
        // marker waits too.
        if (m_guidancePath.cells.size() < 3) return;
        DrawPathArrows(view);
    }
    if (m_targetMarkerFlag && m_routeTargetMap) {
        const CClientData* data = InstanceCClientData();
        if (data && m_routeTargetMap->IsNamed(data->m_mapName)) DrawTargetMarker(view);
    }
}

void CNaviMgr::DrawPathArrows(const C3dMatrix& view) {
    int32_t playerX = 0, playerY = 0;
    GetPlayerCell(playerX, playerY);
    // The pulse moves one tenth of the way along each second.
    const size_t phase = platform::timeGetTime() % 1000 / 100;
    C3dGround* ground = LiveGroundDrawer();
    const size_t count = m_guidancePath.cells.size();
    bool anyNear = false;
    // Every second cell; the first and the last are left out.
    for (size_t i = 1; i < count - 1; i += 2) {
        const PathCell& cell = m_guidancePath.cells[i];
        const uint32_t color = i % 10 == phase ? kBrightArrowColor : kDimArrowColor;
        if (std::llabs(int64_t{cell.x} - playerX) > kMarkerReach || std::llabs(int64_t{cell.y} - playerY) > kMarkerReach)
            continue;
        anyNear = true;
        if (!ground || cell.direction < 0 || cell.direction >= kGridDirections) continue;
        CTexture* texture = C3dGround::LookupTexture(m_gridTextureNames[static_cast<size_t>(cell.direction)].c_str());
        ground->DrawCellTileRaised(view, cell.x, cell.y, color, texture, kWholeTexture);
    }
    // A player who walked off the trail gets a new one to the same end.
    if (!anyNear) {
        const PathCell goal = m_guidancePath.cells.back();
        FindLocalPath(playerX, playerY, goal.x, goal.y, true);
    }
}

void CNaviMgr::DrawTargetMarker(const C3dMatrix& view) {
    const uint32_t now = platform::timeGetTime();
    if (now - m_targetMarkerTime >= kTargetFrameTime) {
        m_targetMarkerFrame = m_targetMarkerFrame % kTargetFrames + 1;
        m_targetMarkerTime = now;
    }
    CWorld* world = GameWorld();
    if (!world || !world->m_ground) return;
    char name[128];
    std::snprintf(name, sizeof name, kTargetMarkerFormat, m_targetMarkerFrame);
    world->m_ground->DrawMarker(view, m_routeTargetX, m_routeTargetY, kTargetMarkerColor,
                                C3dGround::LookupTexture(name));
}
