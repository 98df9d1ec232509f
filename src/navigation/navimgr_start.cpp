/*
 * Both methods check a request and store it in the manager's fields without searching or routing
 * themselves; a refused call changes nothing.
 */
#include <string>

#include "navigation/navimgr.h"

bool CNaviMgr::StartNavigation(const std::string& mapName, int32_t kind, int32_t flagBits, int32_t hide, int32_t x,
                               int32_t y, int32_t id) {
    // The cast turns a negative kind into a huge number, so one comparison refuses everything
    // outside 0..3.
    if (static_cast<uint32_t>(kind) > 3 || mapName.empty()) return false;
    m_guidanceRequest = {mapName, kind, x, y, id};
    m_searchText = mapName;
    m_hideWindow = hide != 0;
    m_routeOptionA = (flagBits & 1) != 0;
    m_routeOptionB = (flagBits & 2) != 0;
    m_routeOptionC = (flagBits & 4) != 0;
    m_guidanceState = 1;
    return true;
}

bool CNaviMgr::Search(const std::string& text, int32_t kindFilter, int32_t hide) {
    if (static_cast<uint32_t>(kindFilter) > 4) return false;
    m_searchText = text;
    m_searchKind = kindFilter;
    m_hideWindow = hide != 0;
    return true;
}
