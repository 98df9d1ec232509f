#pragma once
// The entry queue of the battle grounds. For now only its life cycle.
#include "base/singleton.h"

class CEntryQueueMgr : public CSingleton<CEntryQueueMgr> {
private:
    friend class CSingleton<CEntryQueueMgr>;
    CEntryQueueMgr() = default;
};

inline CEntryQueueMgr* InstanceCEntryQueueMgr() { return CEntryQueueMgr::Instance(); }
