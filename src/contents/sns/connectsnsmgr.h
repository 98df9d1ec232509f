#pragma once
// The social-network link: while it exists the social posting window and its
// hot key work.
#include <cstdint>

#include "base/singleton.h"

class CConnectSnsMgr : public CSingleton<CConnectSnsMgr> {
public:
    bool IsReady() const { return m_ready != 0; }

private:
    friend class CSingleton<CConnectSnsMgr>;
    CConnectSnsMgr() = default;

    uint8_t m_ready = 1;
};

inline CConnectSnsMgr* InstanceCConnectSnsMgr() { return CConnectSnsMgr::Instance(); }
