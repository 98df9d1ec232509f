#pragma once
// The social-network link: while it exists the social posting window and its
// hot key work.
#include <cstdint>

#include "base/singleton.h"
#include "ui/uiwindowmgr.h"

class CConnectSnsMgr : public CSingleton<CConnectSnsMgr> {
public:
    bool IsReady() const { return m_ready != 0; }
    // True while the social posting window (282) is not open.
    bool IsPostWindowClosed() const {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        return !windows || !windows->GetWindow(kPostWindowId);
    }

private:
    static constexpr int32_t kPostWindowId = 282;
    friend class CSingleton<CConnectSnsMgr>;
    CConnectSnsMgr() = default;

    uint8_t m_ready = 1;
};

inline CConnectSnsMgr* InstanceCConnectSnsMgr() { return CConnectSnsMgr::Instance(); }
