#pragma once
// Integer properties of the maps. For now only its life cycle.
#include "base/singleton.h"

class CMapPropertyMgr : public CSingleton<CMapPropertyMgr> {
private:
    friend class CSingleton<CMapPropertyMgr>;
    CMapPropertyMgr() = default;
};

inline CMapPropertyMgr* InstanceCMapPropertyMgr() { return CMapPropertyMgr::Instance(); }
