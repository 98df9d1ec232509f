#pragma once
// Schedules run at set times. For now only its life cycle.
#include "base/singleton.h"

class CTimeScheduler : public CSingleton<CTimeScheduler> {
private:
    friend class CSingleton<CTimeScheduler>;
    CTimeScheduler() = default;
};

inline CTimeScheduler* InstanceCTimeScheduler() { return CTimeScheduler::Instance(); }
