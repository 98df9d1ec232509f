#pragma once
// The mentoring system. For now only its life cycle.
#include "base/singleton.h"

class CVumalSystemMgr : public CSingleton<CVumalSystemMgr> {
private:
    friend class CSingleton<CVumalSystemMgr>;
    CVumalSystemMgr() = default;
};

inline CVumalSystemMgr* InstanceCVumalSystemMgr() { return CVumalSystemMgr::Instance(); }
