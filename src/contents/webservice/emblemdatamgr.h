#pragma once
// Guild emblems from the web service. For now only its life cycle.
#include "base/singleton.h"

class CEmblemDataMgr : public CSingleton<CEmblemDataMgr> {
private:
    friend class CSingleton<CEmblemDataMgr>;
    CEmblemDataMgr() = default;
};

inline CEmblemDataMgr* InstanceCEmblemDataMgr() { return CEmblemDataMgr::Instance(); }
