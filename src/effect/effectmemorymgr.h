#pragma once
// Recycled memory of the effects. For now only its life cycle.
#include "base/singleton.h"

class CEffectMemoryMgr : public CSingleton<CEffectMemoryMgr> {
private:
    friend class CSingleton<CEffectMemoryMgr>;
    CEffectMemoryMgr() = default;
};

inline CEffectMemoryMgr* InstanceCEffectMemoryMgr() { return CEffectMemoryMgr::Instance(); }
