#pragma once
// Interface resources shared by the windows. For now only its life cycle.
#include "base/singleton.h"

class CUIResourceMgr : public CSingleton<CUIResourceMgr> {
private:
    friend class CSingleton<CUIResourceMgr>;
    CUIResourceMgr() = default;
};

inline CUIResourceMgr* InstanceCUIResourceMgr() { return CUIResourceMgr::Instance(); }
