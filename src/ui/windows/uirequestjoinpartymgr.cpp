#include "ui/windows/uirequestjoinpartymgr.h"

#include <algorithm>

void UIRequestJoinPartyMgr::AddRequest(uint32_t idB, uint32_t idA, const std::string& name, int32_t level,
                                       int32_t job) {
    if (std::find(m_blocked.begin(), m_blocked.end(), idB) != m_blocked.end()) return;
    m_requests.push_back({idA, idB, name, level, job});
}
