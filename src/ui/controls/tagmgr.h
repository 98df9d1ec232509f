#pragma once
// Text tags of the controls. For now only its life cycle.
#include "base/singleton.h"

class CTagMgr : public CSingleton<CTagMgr> {
private:
    friend class CSingleton<CTagMgr>;
    CTagMgr() = default;
};

inline CTagMgr* InstanceCTagMgr() { return CTagMgr::Instance(); }
