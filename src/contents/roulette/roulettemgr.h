#pragma once
// The roulette game. For now only its life cycle.
#include "base/singleton.h"

class CRoulletteMgr : public CSingleton<CRoulletteMgr> {
private:
    friend class CSingleton<CRoulletteMgr>;
    CRoulletteMgr() = default;
};

inline CRoulletteMgr* InstanceCRoulletteMgr() { return CRoulletteMgr::Instance(); }
