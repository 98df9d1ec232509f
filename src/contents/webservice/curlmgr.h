#pragma once
// Transfers of the web services. For now only its life cycle.
#include "base/singleton.h"

class CCURLMgr : public CSingleton<CCURLMgr> {
private:
    friend class CSingleton<CCURLMgr>;
    CCURLMgr() = default;
};

inline CCURLMgr* InstanceCCURLMgr() { return CCURLMgr::Instance(); }
