#pragma once
// The roulette game. For now only its life cycle.
#include "base/singleton.h"

class CRoulletteMgr : public CSingleton<CRoulletteMgr> {
public:
    // Forgets the game in progress (the roulette window closed). Nothing is
    // held yet: the spin state comes with the roulette window.
    void Reset() {}

private:
    friend class CSingleton<CRoulletteMgr>;
    CRoulletteMgr() = default;
};

inline CRoulletteMgr* InstanceCRoulletteMgr() { return CRoulletteMgr::Instance(); }
