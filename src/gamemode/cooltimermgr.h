#pragma once
// Cool-down timers of skills and items. For now only its life cycle.
#include "base/singleton.h"

class CCooltimerMgr : public CSingleton<CCooltimerMgr> {
private:
    friend class CSingleton<CCooltimerMgr>;
    CCooltimerMgr() = default;
};

inline CCooltimerMgr* InstanceCCooltimerMgr() { return CCooltimerMgr::Instance(); }
