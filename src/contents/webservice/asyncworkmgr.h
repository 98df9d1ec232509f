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
#include "contents/webservice/advenpartyinfo.h"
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
    bool RequestTwitterDataSend(uint32_t accountId, std::string token, std::string url, std::string text,
                                std::string imagePath);
    bool RequestMerchantStoreInformationLoad(std::string url, uint32_t accountId, uint32_t charId,
                                             std::string worldName, std::string token, int32_t shopKind);
    bool RequestMerchantStoreInformationSave(std::string url, uint32_t accountId, uint32_t charId,
                                             std::string worldName, std::string token, std::string json,
                                             int32_t shopKind);
    // The party finder's: the character name of a registration is the
    // player's, taken here on the main thread.
    bool RequestRegisterParty(uint32_t accountId, uint32_t charId, std::string worldName, std::string url,
                              std::string token, CAdvenPartyInfo party, std::string charName);
    bool RequestPartyListLoad(uint32_t accountId, uint32_t charId, std::string worldName, std::string url,
                              std::string token, int32_t searchFlag, CAdvenPartyInfo conditions, int32_t page);
    bool RequestMyPartyLoad(uint32_t accountId, uint32_t charId, std::string worldName, std::string url,
                            std::string token);
    bool RequestStopRecruiting(uint32_t accountId, std::string worldName, std::string url, std::string token,
                               uint32_t masterAccountId);
    bool RequestChangePartyMaster(uint32_t accountId, uint32_t charId, std::string charName, uint32_t toAccountId,
                                  uint32_t toCharId, std::string toCharName, std::string worldName, std::string url,
                                  std::string token);

private:
    CAsyncWorkMgr(int32_t threadCount, const std::vector<CAsyncWorkRecycleObjectPoolMgr::PoolRow>& rows);

    std::unique_ptr<CAsyncWorkRecycleObjectPoolMgr> poolMgr_;
};

CAsyncWorkMgr* InstanceCAsyncWorkMgr();
