#pragma once
// Requests to join a party. For now only its life cycle.
#include "base/singleton.h"

class UIRequestJoinPartyMgr : public CSingleton<UIRequestJoinPartyMgr> {
private:
    friend class CSingleton<UIRequestJoinPartyMgr>;
    UIRequestJoinPartyMgr() = default;
};

inline UIRequestJoinPartyMgr* InstanceUIRequestJoinPartyMgr() { return UIRequestJoinPartyMgr::Instance(); }
