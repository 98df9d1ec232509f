/*
 * Empties the shared clan record in place; m_ok alone keeps its value.
 */
#include "clientdata/claninfomgr.h"

void CClanInfoMgr::Reset() {
    m_clanName.clear();
    m_masterName.clear();
    m_clanMap.clear();
    m_windowCount = 0;
    m_memberCount1 = 0;
    m_memberCount2 = 0;
    m_clanId = 0;
    m_hasClan = false;
    m_relations.clear();
}
