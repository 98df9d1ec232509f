#pragma once
// The clans and their information. For now only its life cycle.
#include "base/singleton.h"

class CClanInfoMgr : public CSingleton<CClanInfoMgr> {
private:
    friend class CSingleton<CClanInfoMgr>;
    CClanInfoMgr() = default;
};

inline CClanInfoMgr* InstanceCClanInfoMgr() { return CClanInfoMgr::Instance(); }
