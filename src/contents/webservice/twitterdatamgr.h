#pragma once
// The social-network link data. For now only its life cycle.
#include "base/singleton.h"

class CTwitterDataMgr : public CSingleton<CTwitterDataMgr> {
private:
    friend class CSingleton<CTwitterDataMgr>;
    CTwitterDataMgr() = default;
};

inline CTwitterDataMgr* InstanceCTwitterDataMgr() { return CTwitterDataMgr::Instance(); }
