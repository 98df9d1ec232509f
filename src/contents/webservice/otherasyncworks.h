#pragma once
// The works of the merchant-store, social-post and party-finder services.
// Fill stores the request's arguments on the main thread, Run posts the form
// on a worker thread from those copies, and OnComplete hands the outcome to
// the feature's manager on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "base/nasyncwork.h"
#include "contents/webservice/advenpartyinfo.h"
#include "contents/webservice/webserviceworks.h"

// ---- social posting ----

class CTwitterDataSendAsyncWork : public NAsyncWork {
public:
    static constexpr const char* kTypeName = "TwitterData_Send";
    CTwitterDataSendAsyncWork() : NAsyncWork(kTypeName) {}
    void OnAlloc() override {}
    void Fill(uint32_t accountId, std::string token, std::string url, std::string text, std::string imagePath);
    bool Run() override;
    void OnComplete() override;

    uint32_t m_accountId = 0;
    std::string m_url;
    std::string m_text;
    std::string m_imagePath;
    std::string m_hostPath;
    std::string m_token;
    bool m_result = false;
};

// ---- merchant-store backup ----

// What the store backup's load and save both send and hear back: a player
// data request that names the kind of shop.
class CMCStoreInfoBackupAsyncWork : public CUserDataAsyncWork {
public:
    using CUserDataAsyncWork::CUserDataAsyncWork;

    int32_t m_shopKind = 0;
};

class CMCStoreInfoBackupLoadAsyncWork : public CMCStoreInfoBackupAsyncWork {
public:
    static constexpr const char* kTypeName = "MerchantStoreInformation_Load";
    CMCStoreInfoBackupLoadAsyncWork() : CMCStoreInfoBackupAsyncWork(kTypeName) {}
    void Fill(std::string url, uint32_t accountId, uint32_t charId, std::string worldName, std::string token,
              int32_t shopKind);
    bool Run() override;
    void OnComplete() override;
};

class CMCStoreInfoBackupSaveAsyncWork : public CMCStoreInfoBackupAsyncWork {
public:
    static constexpr const char* kTypeName = "MerchantStoreInformation_Save";
    CMCStoreInfoBackupSaveAsyncWork() : CMCStoreInfoBackupAsyncWork(kTypeName) {}
    void Fill(std::string url, uint32_t accountId, uint32_t charId, std::string worldName, std::string token,
              std::string json, int32_t shopKind);
    bool Run() override;
    void OnComplete() override;
};

// ---- party finder ----

// What every party-finder request carries: the player's ids, the world, the
// address of the operation and the web token.
struct AgencyRequest {
    uint32_t accountId = 0;
    uint32_t charId = 0;
    std::string worldName;
    std::string url;
    std::string token;
};

// The finder's works share the reply handling: the reply is kept only for a
// completed transfer.
class CAgencyAsyncWork : public NAsyncWork {
public:
    using NAsyncWork::NAsyncWork;
    void OnAlloc() override {}

    AgencyRequest m_request;
    std::string m_reply;
    bool m_result = false;

protected:
    void Start(AgencyRequest request);
    // Posts the fields to the request's address and keeps the outcome.
    void PostFields(const std::vector<webservice::FormField>& fields);
};

class CRegisterPartyAsyncWork : public CAgencyAsyncWork {
public:
    static constexpr const char* kTypeName = "Register_Party";
    CRegisterPartyAsyncWork() : CAgencyAsyncWork(kTypeName) {}
    // The character name is taken on the main thread when the request is made.
    void Fill(AgencyRequest request, CAdvenPartyInfo party, std::string charName);
    bool Run() override;
    void OnComplete() override;

    CAdvenPartyInfo m_party;
    std::string m_charName;
};

class CLoadPartyListAsyncWork : public CAgencyAsyncWork {
public:
    static constexpr const char* kTypeName = "PartyList_Load";
    CLoadPartyListAsyncWork() : CAgencyAsyncWork(kTypeName) {}
    void Fill(AgencyRequest request, CAdvenPartyInfo conditions, int32_t searchFlag, int32_t page);
    bool Run() override;
    void OnComplete() override;

    CAdvenPartyInfo m_conditions;
    int32_t m_searchFlag = 0;
    int32_t m_page = 0;
};

class CLoadMyPartyAsyncWork : public CAgencyAsyncWork {
public:
    static constexpr const char* kTypeName = "MyParty_Load";
    CLoadMyPartyAsyncWork() : CAgencyAsyncWork(kTypeName) {}
    void Fill(AgencyRequest request);
    bool Run() override;
    void OnComplete() override;
};

class CStopRecruitingAsyncWork : public CAgencyAsyncWork {
public:
    static constexpr const char* kTypeName = "Stop_Recruiting";
    CStopRecruitingAsyncWork() : CAgencyAsyncWork(kTypeName) {}
    void Fill(AgencyRequest request, uint32_t masterAccountId);
    bool Run() override;
    void OnComplete() override;

    uint32_t m_masterAccountId = 0;
};

class CChangePartyMasterAsyncWork : public CAgencyAsyncWork {
public:
    static constexpr const char* kTypeName = "Change_PartyMaster";
    CChangePartyMasterAsyncWork() : CAgencyAsyncWork(kTypeName) {}
    void Fill(AgencyRequest request, std::string charName, uint32_t toAccountId, uint32_t toCharId,
              std::string toCharName);
    bool Run() override;
    void OnComplete() override;

    std::string m_charName;
    uint32_t m_toAccountId = 0;
    uint32_t m_toCharId = 0;
    std::string m_toCharName;
};
