#include "contents/webservice/asyncworkmgr.h"

#include <new>

namespace {
CAsyncWorkMgr* g_asyncWorkMgr = nullptr;
}  // namespace

CAsyncWorkMgr* InstanceCAsyncWorkMgr() { return g_asyncWorkMgr; }

CAsyncWorkRecycleObjectPoolMgr::CAsyncWorkRecycleObjectPoolMgr() { ok_ = Init(); }

// The base map only refers to the pools; they go with owned_.
CAsyncWorkRecycleObjectPoolMgr::~CAsyncWorkRecycleObjectPoolMgr() { pools_.clear(); }

bool CAsyncWorkRecycleObjectPoolMgr::Init() {
    // Each web-service work adds its pool here as AddPool<Work>("TypeName").
    return true;
}

CAsyncWorkMgr::CAsyncWorkMgr(int32_t threadCount) : NAsyncWorkMgr(threadCount) {
    poolMgr_.reset(new (std::nothrow) CAsyncWorkRecycleObjectPoolMgr());
    if (!poolMgr_ || !poolMgr_->IsOk()) ok_ = false;
}

CAsyncWorkMgr::~CAsyncWorkMgr() {
    // The queues give their works back to the pools, so they go first.
    Shutdown();
    poolMgr_.reset();
}

bool CAsyncWorkMgr::CreateInstance(int32_t threadCount) {
    if (g_asyncWorkMgr) return false;
    CAsyncWorkMgr* mgr = new (std::nothrow) CAsyncWorkMgr(threadCount);
    if (!mgr || !mgr->IsOk()) {
        delete mgr;
        return false;
    }
    g_asyncWorkMgr = mgr;
    return true;
}

void CAsyncWorkMgr::DestroyInstance() {
    delete g_asyncWorkMgr;
    g_asyncWorkMgr = nullptr;
}
