#pragma once
// The client's one background work manager, with the pools of the web-service
// works.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/nasyncwork.h"
#include "base/nasyncworkmgr.h"
#include "base/nrecycleobjectpool.h"

class CAsyncWorkRecycleObjectPoolMgr : public NRecycleObjectPoolMgr {
public:
    // Free works each pool keeps waiting before it hands one out again.
    static constexpr size_t kPoolReserve = 2;

    CAsyncWorkRecycleObjectPoolMgr();
    ~CAsyncWorkRecycleObjectPoolMgr() override;

    // Makes the pool of one work class under its type name; false when the
    // name has a pool already.
    template <class T>
    bool AddPool(const std::string& typeName) {
        auto pool = std::make_unique<NRecycleObjectPool<T>>(kPoolReserve);
        if (!RegisterPool(typeName, pool.get())) return false;
        owned_.push_back(std::move(pool));
        return true;
    }

private:
    // Makes the pools of the web-service works that exist.
    bool Init();

    std::vector<std::unique_ptr<NRecycleObjectPoolInter>> owned_;
};

class CAsyncWorkMgr : public NAsyncWorkMgr {
public:
    static bool CreateInstance(int32_t threadCount);
    static void DestroyInstance();

    ~CAsyncWorkMgr() override;

    CAsyncWorkRecycleObjectPoolMgr* GetPoolMgr() { return poolMgr_.get(); }
    // A work of the type from its pool (empty when none); the caller fills it
    // and hands it to Request.
    NAsyncWorkPtr MakeWork(const std::string& typeName) { return NAsyncWorkPtr(poolMgr_.get(), typeName); }

private:
    explicit CAsyncWorkMgr(int32_t threadCount);

    std::unique_ptr<CAsyncWorkRecycleObjectPoolMgr> poolMgr_;
};

CAsyncWorkMgr* InstanceCAsyncWorkMgr();
