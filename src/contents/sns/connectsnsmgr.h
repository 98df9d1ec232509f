#pragma once
// The social-network link. For now only its life cycle.
#include "base/singleton.h"

class CConnectSnsMgr : public CSingleton<CConnectSnsMgr> {
private:
    friend class CSingleton<CConnectSnsMgr>;
    CConnectSnsMgr() = default;
};

inline CConnectSnsMgr* InstanceCConnectSnsMgr() { return CConnectSnsMgr::Instance(); }
