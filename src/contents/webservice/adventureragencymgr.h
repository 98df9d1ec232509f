#pragma once
// The adventurer agency (party recruiting through the web service). For now:
// its life cycle and the stop of recruiting when the program closes.
#include <cstdint>

#include "base/singleton.h"

class CAdventurerAgencyMgr : public CSingleton<CAdventurerAgencyMgr> {
public:
    void StopRecruiting() { ++m_stopRequests; }
    // The server ended a recruiting party's listing: its recruiting stops.
    void StopRecruitingOf(uint32_t partyId) {
        m_stoppedParty = partyId;
        ++m_stopRequests;
    }
    int32_t GetStopRequests() const { return m_stopRequests; }
    uint32_t GetStoppedParty() const { return m_stoppedParty; }

private:
    friend class CSingleton<CAdventurerAgencyMgr>;
    CAdventurerAgencyMgr() = default;
    int32_t m_stopRequests = 0;
    uint32_t m_stoppedParty = 0;
};

inline CAdventurerAgencyMgr* InstanceCAdventurerAgencyMgr() { return CAdventurerAgencyMgr::Instance(); }
