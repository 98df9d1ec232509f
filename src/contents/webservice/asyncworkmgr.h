#pragma once
// The client's one background work manager, with the pools of the web-service
// works and the request operation of each work type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/nasyncwork.h"
#include "base/nasyncworkmgr.h"
#include "base/nrecycleobjectpool.h"
#include "contents/webservice/emblemdataworks.h"

class CAsyncWorkRecycleObjectPoolMgr : public NRecycleObjectPoolMgr {
public:
    // Free works each pool keeps waiting before it hands one out again.
    static constexpr size_t kPoolReserve = 2;

    // One pool to register: the work type name and the maker of its pool.
    struct PoolRow {
        const char* typeName;
        std::unique_ptr<NRecycleObjectPoolInter> (*makePool)();
    };
    // The pools of every web-service work, in registration order.
    static const std::vector<PoolRow>& WorkPoolTable();

    explicit CAsyncWorkRecycleObjectPoolMgr(const std::vector<PoolRow>& rows = WorkPoolTable());
    ~CAsyncWorkRecycleObjectPoolMgr() override;

    // Makes the pool of one work class under its type name; false when the
    // name has a pool already.
    template <class T>
    bool AddPool(const std::string& typeName) {
        return AddPool(typeName, std::make_unique<NRecycleObjectPool<T>>(kPoolReserve));
    }
    bool AddPool(const std::string& typeName, std::unique_ptr<NRecycleObjectPoolInter> pool);

    // Registers the rows' pools in order; false at the first name registered
    // twice.
    bool Init(const std::vector<PoolRow>& rows);

    NRecycleObjectPoolInter* FindPool(const std::string& typeName) const;

private:
    std::vector<std::unique_ptr<NRecycleObjectPoolInter>> owned_;
};

class CAsyncWorkMgr : public NAsyncWorkMgr {
public:
    static bool CreateInstance(int32_t threadCount);
    // With another pool table (tests).
    static bool CreateInstance(int32_t threadCount, const std::vector<CAsyncWorkRecycleObjectPoolMgr::PoolRow>& rows);
    static void DestroyInstance();

    ~CAsyncWorkMgr() override;

    CAsyncWorkRecycleObjectPoolMgr* GetPoolMgr() { return poolMgr_.get(); }
    // A work of the type from its pool (empty when none); the caller fills it
    // and hands it to Request.
    NAsyncWorkPtr MakeWork(const std::string& typeName) { return NAsyncWorkPtr(poolMgr_.get(), typeName); }

    // The request operations. Each answers whether the work was queued (a
    // work that cannot be had drops the request).
    bool RequestAccountLinkedUserDataLoad(uint32_t accountId, std::string worldName, std::string url);
    bool RequestAccountLinkedUserDataSave(uint32_t accountId, std::string worldName, std::string url,
                                          std::string token, std::string json);
    bool RequestCharacterLinkedUserDataLoad(uint32_t accountId, uint32_t charId, std::string worldName,
                                            std::string url, std::string token);
    bool RequestCharacterLinkedUserDataSave(uint32_t accountId, uint32_t charId, std::string worldName,
                                            std::string url, std::string token, std::string json);
    bool RequestEmblemDownload(EmblemServiceRequest request, uint32_t version);
    bool RequestEmblemUpload(EmblemServiceRequest request, std::string imagePath);

private:
    CAsyncWorkMgr(int32_t threadCount, const std::vector<CAsyncWorkRecycleObjectPoolMgr::PoolRow>& rows);

    std::unique_ptr<CAsyncWorkRecycleObjectPoolMgr> poolMgr_;
};

CAsyncWorkMgr* InstanceCAsyncWorkMgr();
