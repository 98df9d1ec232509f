#include "base/nasyncwork.h"

#include <utility>

NRecycleObject* NRecycleObjectPoolMgr::Alloc(const std::string& typeName) {
    auto it = pools_.find(typeName);
    return it == pools_.end() ? nullptr : it->second->Alloc();
}

void NRecycleObjectPoolMgr::Free(const std::string& typeName, NRecycleObject* object) {
    auto it = pools_.find(typeName);
    if (it != pools_.end()) it->second->Free(object);
}

bool NRecycleObjectPoolMgr::RegisterPool(const std::string& typeName, NRecycleObjectPoolInter* pool) {
    return pool && pools_.emplace(typeName, pool).second;
}

NAsyncWorkPtr::NAsyncWorkPtr(NRecycleObjectPoolMgr* poolMgr, const std::string& typeName) {
    if (!poolMgr) return;
    NRecycleObject* object = poolMgr->Alloc(typeName);
    // A pool registered under a work type hands out works; anything else is
    // given straight back rather than used as one.
    auto* work = dynamic_cast<NAsyncWork*>(object);
    if (!work) {
        if (object) poolMgr->Free(typeName, object);
        return;
    }
    poolMgr_ = poolMgr;
    work_ = work;
}

NAsyncWorkPtr::NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept
    : poolMgr_(std::exchange(other.poolMgr_, nullptr)), work_(std::exchange(other.work_, nullptr)) {}

NAsyncWorkPtr& NAsyncWorkPtr::operator=(NAsyncWorkPtr&& other) noexcept {
    if (this != &other) {
        Reset();
        poolMgr_ = std::exchange(other.poolMgr_, nullptr);
        work_ = std::exchange(other.work_, nullptr);
    }
    return *this;
}

NAsyncWorkPtr::~NAsyncWorkPtr() { Reset(); }

void NAsyncWorkPtr::Reset() {
    if (work_) poolMgr_->Free(work_->GetTypeName(), work_);
    work_ = nullptr;
    poolMgr_ = nullptr;
}
