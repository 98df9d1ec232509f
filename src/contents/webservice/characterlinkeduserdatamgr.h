#pragma once
// Settings kept per character on the web service. For now: its life cycle and
// the save requests the shell makes when the program closes.
#include <cstdint>

#include "base/singleton.h"

class CCharacterLinkedUserDataMgr : public CSingleton<CCharacterLinkedUserDataMgr> {
public:
    void Save() { ++m_saveRequests; }
    int32_t GetSaveRequests() const { return m_saveRequests; }

private:
    friend class CSingleton<CCharacterLinkedUserDataMgr>;
    CCharacterLinkedUserDataMgr() = default;
    int32_t m_saveRequests = 0;
};

inline CCharacterLinkedUserDataMgr* InstanceCCharacterLinkedUserDataMgr() {
    return CCharacterLinkedUserDataMgr::Instance();
}
