#pragma once
// The adventurer agency (party recruiting through the web service). For now:
// its life cycle and the stop of recruiting when the program closes.
#include <cstdint>

#include "base/singleton.h"

class CAdventurerAgencyMgr : public CSingleton<CAdventurerAgencyMgr> {
public:
    void StopRecruiting() { ++m_stopRequests; }
    int32_t GetStopRequests() const { return m_stopRequests; }

private:
    friend class CSingleton<CAdventurerAgencyMgr>;
    CAdventurerAgencyMgr() = default;
    int32_t m_stopRequests = 0;
};

inline CAdventurerAgencyMgr* InstanceCAdventurerAgencyMgr() { return CAdventurerAgencyMgr::Instance(); }
