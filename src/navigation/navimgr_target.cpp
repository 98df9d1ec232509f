/*
 * Keeps the navigation maps and turns a map name and a cell into the selected target. The manager
 * owns each map added and finds it by name in the order of adding. Starting a navigation stores
 * the target and resets the page and form state before the window is made, so the window comes up
 * with the new state in place.
 */
#include <memory>
#include <string>

#include "base/msgformat.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// A cell x of this value names the whole map.
constexpr int32_t kNaviWholeMapX = 1000;
constexpr int32_t kNaviWindowId = 203;
constexpr size_t kNaviLabelLimit = 127;
}  // namespace

CNavi_Map* CNaviMgr::AddMap(std::unique_ptr<CNavi_Map> map) {
    if (!map) return nullptr;
    // The index is taken before the push, so it equals the map's position: the first map gets 0.
    map->m_index = static_cast<int32_t>(m_maps.size());
    m_maps.push_back(std::move(map));
    return m_maps.back().get();
}

CNavi_Map* CNaviMgr::FindMap(const std::string& name) const {
    for (const auto& map : m_maps)
        if (map->HasName(name)) return map.get();
    return nullptr;
}

bool CNaviMgr::StartNavigationToPos(const std::string& mapName, int32_t x, int32_t y) {
    CNavi_Map* map = FindMap(mapName);
    // An unknown name leaves the earlier target and the window as they were.
    if (!map) return false;
    m_selectedTarget.object = map;
    if (x == kNaviWholeMapX) {
        m_selectedTarget.kind = 1;
        // For x 1000 the given y is ignored, and -1 in both fields stands for no cell.
        m_selectedTarget.x = m_selectedTarget.y = -1;
        m_selectedTarget.label = FormatMsgCut(kNaviLabelLimit, "%s", mapName);
    } else {
        m_selectedTarget.kind = 0;
        m_selectedTarget.x = x;
        m_selectedTarget.y = y;
        m_selectedTarget.label = FormatMsgCut(kNaviLabelLimit, "%s %d,%d", mapName, x, y);
    }
    m_windowPage = 0;
    m_smallForm = false;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* window = windows->MakeWindow(kNaviWindowId)) {
            window->StartFade(255);
            window->Invalidate();
        }
    return true;
}
