/*
 * Picks the clock once, when the single instance is made, so each later GetCounter reading is in
 * the units GetFrequency reports.
 */
#include "base/configmgr.h"

#include <new>

#include "platform/clock.h"

CConfigMgr* InstanceCConfigMgr = nullptr;

CConfigMgr::CConfigMgr() {
    performanceCounter_ = platform::QueryPerformanceFrequency(&frequency_) && frequency_ > 0;
    if (!performanceCounter_) frequency_ = kFallbackFrequency;
    // Integer division drops the remainder: the fallback's 1000000 gives 16666 ticks.
    ticksPerSixtieth_ = frequency_ / 60;
    ok_ = true;
}

bool CConfigMgr::CreateInstance() {
    if (InstanceCConfigMgr) return false;
    CConfigMgr* mgr = new (std::nothrow) CConfigMgr();
    if (!mgr || !mgr->ok_) {
        delete mgr;
        return false;
    }
    InstanceCConfigMgr = mgr;
    return true;
}

void CConfigMgr::DestroyInstance() {
    delete InstanceCConfigMgr;
    InstanceCConfigMgr = nullptr;
}

// Milliseconds times 1000 match the fallback frequency of 1000000 a second.
int CConfigMgr::GetCounter(int64_t* out) const {
    if (performanceCounter_) return platform::QueryPerformanceCounter(out) ? 1 : 0;
    *out = static_cast<int64_t>(platform::timeGetTime()) * 1000;
    return 1;
}
