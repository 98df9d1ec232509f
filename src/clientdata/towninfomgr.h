#pragma once
// The towns and their places from "System/Towninfo.lub". For now only its life cycle.
#include "base/singleton.h"

class CTownInfoMgr : public CSingleton<CTownInfoMgr> {
public:
    // Loads the town script; true while nothing is loaded from it yet.
    bool Load() { return true; }

private:
    friend class CSingleton<CTownInfoMgr>;
    CTownInfoMgr() = default;
};

inline CTownInfoMgr* InstanceCTownInfoMgr() { return CTownInfoMgr::Instance(); }
