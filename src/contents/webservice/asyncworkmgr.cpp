/*
 * Owns the client's background work manager and turns each web-service request into a pooled work.
 * CreateInstance builds the manager, whose constructor makes one pool for each row of the pool
 * table and counts as failed if one cannot be registered. A request then goes through QueueWork,
 * which takes a work by type name, stores the arguments in it and queues it. Queued works belong
 * to the pools, so the queues must shut down before the pools are freed. The instance pointer is
 * null until CreateInstance succeeds and again after DestroyInstance.
 */
#include "contents/webservice/asyncworkmgr.h"

#include <new>

#include "contents/webservice/emblemdataworks.h"
#include "contents/webservice/otherasyncworks.h"
#include "contents/webservice/webserviceworks.h"

namespace {
// Set only after a manager has been built completely, so a non-null pointer means that its pools
// are registered. Callers test it for null.
CAsyncWorkMgr* g_asyncWorkMgr = nullptr;

// Each work class gets its own plain function, whose address fits the makePool pointer of a
// PoolRow. The pool is returned as its base type, so one table can hold the pools of all classes.
template <class T>
std::unique_ptr<NRecycleObjectPoolInter> MakeWorkPool() {
    return std::make_unique<NRecycleObjectPool<T>>(CAsyncWorkRecycleObjectPoolMgr::kPoolReserve);
}

// Name and maker come from the same class, so a row cannot pair one type's name with another
// type's pool. QueueWork relies on this when it casts the work back.
template <class T>
CAsyncWorkRecycleObjectPoolMgr::PoolRow WorkPoolRow() {
    return {T::kTypeName, &MakeWorkPool<T>};
}

// Takes a work of the type, lets `fill` store the arguments and queues it.
template <class T, class Fill>
bool QueueWork(CAsyncWorkMgr& mgr, Fill&& fill) {
    // The handle owns the work from here on, so the early return below needs no clean-up of its
    // own.
    NAsyncWorkPtr handle = mgr.MakeWork(T::kTypeName);
    // A null pointer casts to null, so the one test covers both a work that could not be had and a
    // pool registered with another class under this name.
    auto* work = dynamic_cast<T*>(handle.Get());
    if (!work) return false;
    // The arguments must be in place before Request, because a background thread may run the work
    // as soon as it is queued. The work pointer must not be used once the handle has been moved
    // away.
    fill(*work);
    mgr.Request(std::move(handle));
    return true;
}
}  // namespace

CAsyncWorkMgr* InstanceCAsyncWorkMgr() { return g_asyncWorkMgr; }

// The table is built on the first call and then kept, so it can serve as a default argument. A new
// work type needs a row here: without one its pool is not made and QueueWork answers false for it.
const std::vector<CAsyncWorkRecycleObjectPoolMgr::PoolRow>& CAsyncWorkRecycleObjectPoolMgr::WorkPoolTable() {
    static const std::vector<PoolRow> rows = {
        WorkPoolRow<CAccountLinkedUserDataLoadAsyncWork>(),
        WorkPoolRow<CAccountLinkedUserDataSaveAsyncWork>(),
        WorkPoolRow<CCharacterLinkedUserDataLoadAsyncWork>(),
        WorkPoolRow<CCharacterLinkedUserDataSaveAsyncWork>(),
        WorkPoolRow<CTwitterDataSendAsyncWork>(),
        WorkPoolRow<CEmblemDataUploadAsyncWork>(),
        WorkPoolRow<CEmblemDataDownloadAsyncWork>(),
        WorkPoolRow<CMCStoreInfoBackupLoadAsyncWork>(),
        WorkPoolRow<CMCStoreInfoBackupSaveAsyncWork>(),
        WorkPoolRow<CLoadPartyListAsyncWork>(),
        WorkPoolRow<CLoadMyPartyAsyncWork>(),
        WorkPoolRow<CRegisterPartyAsyncWork>(),
        WorkPoolRow<CStopRecruitingAsyncWork>(),
        WorkPoolRow<CChangePartyMasterAsyncWork>(),
    };
    return rows;
}

// A constructor has no return value, so the outcome is kept in ok_ and the owner has to ask IsOk.
CAsyncWorkRecycleObjectPoolMgr::CAsyncWorkRecycleObjectPoolMgr(const std::vector<PoolRow>& rows) {
    ok_ = Init(rows);
}

// The base map only refers to the pools; they go with owned_.
CAsyncWorkRecycleObjectPoolMgr::~CAsyncWorkRecycleObjectPoolMgr() { pools_.clear(); }

// The base map gets the plain pointer and owned_ gets the ownership. Registration comes first: if
// the name is refused, the pool is still held by the parameter and is freed on return.
bool CAsyncWorkRecycleObjectPoolMgr::AddPool(const std::string& typeName,
                                             std::unique_ptr<NRecycleObjectPoolInter> pool) {
    if (!pool || !RegisterPool(typeName, pool.get())) return false;
    // Moving the unique_ptr does not move the pool itself, so the registered pointer stays valid,
    // also when the vector grows.
    owned_.push_back(std::move(pool));
    return true;
}

// Stops at the first failure without undoing earlier rows. If the third row fails, the first two
// pools stay registered and are freed with this object.
bool CAsyncWorkRecycleObjectPoolMgr::Init(const std::vector<PoolRow>& rows) {
    for (const PoolRow& row : rows) {
        if (!AddPool(row.typeName, row.makePool())) return false;
    }
    return true;
}

// Uses find because operator[] would add an empty entry for an unknown name and is not available
// in a const method.
NRecycleObjectPoolInter* CAsyncWorkRecycleObjectPoolMgr::FindPool(const std::string& typeName) const {
    auto it = pools_.find(typeName);
    return it == pools_.end() ? nullptr : it->second;
}

// The base is constructed with its thread count before the pools exist. A failure of the pools is
// only recorded here; CreateInstance reads it and deletes the manager.
CAsyncWorkMgr::CAsyncWorkMgr(int32_t threadCount, const std::vector<CAsyncWorkRecycleObjectPoolMgr::PoolRow>& rows)
    : NAsyncWorkMgr(threadCount) {
    poolMgr_.reset(new (std::nothrow) CAsyncWorkRecycleObjectPoolMgr(rows));
    // Only ever lowers ok_, so a failure already recorded by the base is not overwritten.
    if (!poolMgr_ || !poolMgr_->IsOk()) ok_ = false;
}

// Members are destroyed before the base destructor runs. Leaving the shutdown to the base would
// free the pools while works were still queued.
CAsyncWorkMgr::~CAsyncWorkMgr() {
    // The queues give their works back to the pools, so they go first.
    Shutdown();
    poolMgr_.reset();
}

bool CAsyncWorkMgr::CreateInstance(int32_t threadCount) {
    return CreateInstance(threadCount, CAsyncWorkRecycleObjectPoolMgr::WorkPoolTable());
}

bool CAsyncWorkMgr::CreateInstance(int32_t threadCount,
                                   const std::vector<CAsyncWorkRecycleObjectPoolMgr::PoolRow>& rows) {
    // A second call leaves the running manager and its thread count as they are and answers false.
    if (g_asyncWorkMgr) return false;
    CAsyncWorkMgr* mgr = new (std::nothrow) CAsyncWorkMgr(threadCount, rows);
    if (!mgr || !mgr->IsOk()) {
        // Covers both cases of the test, since deleting a null pointer does nothing.
        delete mgr;
        return false;
    }
    g_asyncWorkMgr = mgr;
    return true;
}

void CAsyncWorkMgr::DestroyInstance() {
    // The pointer is still set while the destructor shuts the queues down, and is cleared only
    // afterwards. A repeated call deletes null, which has no effect.
    delete g_asyncWorkMgr;
    g_asyncWorkMgr = nullptr;
}

// Shows the pattern of the requests below. Strings are taken by value and moved into the work,
// which therefore owns its data when it runs later. Capturing the parameters by reference is sound
// because QueueWork calls the lambda before it returns.
bool CAsyncWorkMgr::RequestAccountLinkedUserDataLoad(uint32_t accountId, std::string worldName, std::string url) {
    return QueueWork<CAccountLinkedUserDataLoadAsyncWork>(*this, [&](auto& work) {
        work.Fill(accountId, std::move(worldName), std::move(url));
    });
}

// The JSON arrives as finished text, so the work does not have to read the settings managers for
// its body.
bool CAsyncWorkMgr::RequestAccountLinkedUserDataSave(uint32_t accountId, std::string worldName, std::string url,
                                                     std::string token, std::string json) {
    return QueueWork<CAccountLinkedUserDataSaveAsyncWork>(*this, [&](auto& work) {
        work.Fill(accountId, std::move(worldName), std::move(url), std::move(token), std::move(json));
    });
}

// Unlike the account load, this one also carries a character id and a token.
bool CAsyncWorkMgr::RequestCharacterLinkedUserDataLoad(uint32_t accountId, uint32_t charId, std::string worldName,
                                                       std::string url, std::string token) {
    return QueueWork<CCharacterLinkedUserDataLoadAsyncWork>(*this, [&](auto& work) {
        work.Fill(accountId, charId, std::move(worldName), std::move(url), std::move(token));
    });
}

bool CAsyncWorkMgr::RequestCharacterLinkedUserDataSave(uint32_t accountId, uint32_t charId, std::string worldName,
                                                       std::string url, std::string token, std::string json) {
    return QueueWork<CCharacterLinkedUserDataSaveAsyncWork>(*this, [&](auto& work) {
        work.Fill(accountId, charId, std::move(worldName), std::move(url), std::move(token), std::move(json));
    });
}

bool CAsyncWorkMgr::RequestEmblemDownload(EmblemServiceRequest request, uint32_t version) {
    return QueueWork<CEmblemDataDownloadAsyncWork>(*this,
                                                   [&](auto& work) { work.Fill(std::move(request), version); });
}

// Hands over the path of the image, not its bytes.
bool CAsyncWorkMgr::RequestEmblemUpload(EmblemServiceRequest request, std::string imagePath) {
    return QueueWork<CEmblemDataUploadAsyncWork>(
        *this, [&](auto& work) { work.Fill(std::move(request), std::move(imagePath)); });
}

bool CAsyncWorkMgr::RequestTwitterDataSend(uint32_t accountId, std::string token, std::string url, std::string text,
                                           std::string imagePath) {
    return QueueWork<CTwitterDataSendAsyncWork>(*this, [&](auto& work) {
        work.Fill(accountId, std::move(token), std::move(url), std::move(text), std::move(imagePath));
    });
}

// The address comes first here, unlike in the linked user data requests. The two ids have the same
// type, so swapping them would compile without a complaint.
bool CAsyncWorkMgr::RequestMerchantStoreInformationLoad(std::string url, uint32_t accountId, uint32_t charId,
                                                        std::string worldName, std::string token, int32_t shopKind) {
    return QueueWork<CMCStoreInfoBackupLoadAsyncWork>(*this, [&](auto& work) {
        work.Fill(std::move(url), accountId, charId, std::move(worldName), std::move(token), shopKind);
    });
}

bool CAsyncWorkMgr::RequestMerchantStoreInformationSave(std::string url, uint32_t accountId, uint32_t charId,
                                                        std::string worldName, std::string token, std::string json,
                                                        int32_t shopKind) {
    return QueueWork<CMCStoreInfoBackupSaveAsyncWork>(*this, [&](auto& work) {
        work.Fill(std::move(url), accountId, charId, std::move(worldName), std::move(token), std::move(json),
                  shopKind);
    });
}

bool CAsyncWorkMgr::RequestRegisterParty(uint32_t accountId, uint32_t charId, std::string worldName, std::string url,
                                         std::string token, CAdvenPartyInfo party, std::string charName) {
    return QueueWork<CRegisterPartyAsyncWork>(*this, [&](auto& work) {
        // The braces build the fields shared by the party works, in the order account, character,
        // world, address, token. The last three are all strings, so a wrong order would not be
        // caught by the compiler.
        work.Fill({accountId, charId, std::move(worldName), std::move(url), std::move(token)}, std::move(party),
                  std::move(charName));
    });
}

bool CAsyncWorkMgr::RequestPartyListLoad(uint32_t accountId, uint32_t charId, std::string worldName, std::string url,
                                         std::string token, int32_t searchFlag, CAdvenPartyInfo conditions,
                                         int32_t page) {
    return QueueWork<CLoadPartyListAsyncWork>(*this, [&](auto& work) {
        // Fill takes the conditions before the search flag, the reverse of this method's own
        // parameters.
        work.Fill({accountId, charId, std::move(worldName), std::move(url), std::move(token)}, std::move(conditions),
                  searchFlag, page);
    });
}

bool CAsyncWorkMgr::RequestMyPartyLoad(uint32_t accountId, uint32_t charId, std::string worldName, std::string url,
                                       std::string token) {
    return QueueWork<CLoadMyPartyAsyncWork>(*this, [&](auto& work) {
        work.Fill({accountId, charId, std::move(worldName), std::move(url), std::move(token)});
    });
}

bool CAsyncWorkMgr::RequestStopRecruiting(uint32_t accountId, std::string worldName, std::string url,
                                          std::string token, uint32_t masterAccountId) {
    return QueueWork<CStopRecruitingAsyncWork>(*this, [&](auto& work) {
        // The shared fields include a character id that this request does not receive, so 0 fills
        // the place. The sender's account and masterAccountId stay apart because the entry
        // withdrawn may be that of another account.
        work.Fill({accountId, 0, std::move(worldName), std::move(url), std::move(token)}, masterAccountId);
    });
}

bool CAsyncWorkMgr::RequestChangePartyMaster(uint32_t accountId, uint32_t charId, std::string charName,
                                             uint32_t toAccountId, uint32_t toCharId, std::string toCharName,
                                             std::string worldName, std::string url, std::string token) {
    return QueueWork<CChangePartyMasterAsyncWork>(*this, [&](auto& work) {
        // The present master's ids go into the shared fields and the name follows separately,
        // while the new master's three values are passed together.
        work.Fill({accountId, charId, std::move(worldName), std::move(url), std::move(token)}, std::move(charName),
                  toAccountId, toCharId, std::move(toCharName));
    });
}
