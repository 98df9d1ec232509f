#pragma once
// Settings kept per account on the web service. For now: its life cycle and
// the save requests the shell makes when the program closes.
#include <cstdint>

#include "base/singleton.h"

class CAccountLinkedUserDataMgr : public CSingleton<CAccountLinkedUserDataMgr> {
public:
    void Save() { ++m_saveRequests; }
    // Shutdown waits while a save is under way.
    bool IsSaving() const { return m_saving; }
    int32_t GetSaveRequests() const { return m_saveRequests; }

private:
    friend class CSingleton<CAccountLinkedUserDataMgr>;
    CAccountLinkedUserDataMgr() = default;
    int32_t m_saveRequests = 0;
    bool m_saving = false;
};

inline CAccountLinkedUserDataMgr* InstanceCAccountLinkedUserDataMgr() { return CAccountLinkedUserDataMgr::Instance(); }
