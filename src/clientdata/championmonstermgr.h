#pragma once
// The champion monster table. For now only its life cycle.
#include "base/singleton.h"

class CChampionMonsterMgr : public CSingleton<CChampionMonsterMgr> {
public:
    // Loads the table; true while nothing is loaded from it yet.
    bool Load() { return true; }

private:
    friend class CSingleton<CChampionMonsterMgr>;
    CChampionMonsterMgr() = default;
};

inline CChampionMonsterMgr* InstanceCChampionMonsterMgr() { return CChampionMonsterMgr::Instance(); }
