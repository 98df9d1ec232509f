#pragma once
// The works of the web services that carry the login-time settings, and the
// pieces every web-service work shares. Run runs on a worker thread on the
// work's own copies; OnComplete hands the outcome to the feature's manager on
// the main thread.
#include <cstdint>
#include <string>

#include "base/nasyncwork.h"

namespace webservice {
// The work key of a request made now: (request time in ms, 0).
uint64_t RequestKey();
// An id as the form fields carry it: unsigned decimal.
std::string IdField(uint32_t id);
}  // namespace webservice

class CAccountLinkedUserDataLoadAsyncWork : public NAsyncWork {
public:
    static constexpr const char* kTypeName = "AccountLinkedUserData_Load";
    CAccountLinkedUserDataLoadAsyncWork() : NAsyncWork(kTypeName) {}
    void OnAlloc() override {}
    void Fill(uint32_t accountId, std::string worldName, std::string url);
    bool Run() override;
    void OnComplete() override;

    uint32_t m_accountId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_reply;
    bool m_result = false;
};

class CAccountLinkedUserDataSaveAsyncWork : public NAsyncWork {
public:
    static constexpr const char* kTypeName = "AccountLinkedUserData_Save";
    CAccountLinkedUserDataSaveAsyncWork() : NAsyncWork(kTypeName) {}
    void OnAlloc() override {}
    void Fill(uint32_t accountId, std::string worldName, std::string url, std::string token, std::string json);
    bool Run() override;
    void OnComplete() override;

    uint32_t m_accountId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_json;
    std::string m_token;
    bool m_result = false;
};

class CCharacterLinkedUserDataLoadAsyncWork : public NAsyncWork {
public:
    static constexpr const char* kTypeName = "CharacterLinkedUserData_Load";
    CCharacterLinkedUserDataLoadAsyncWork() : NAsyncWork(kTypeName) {}
    void OnAlloc() override {}
    void Fill(uint32_t accountId, uint32_t charId, std::string worldName, std::string url, std::string token);
    bool Run() override;
    void OnComplete() override;

    uint32_t m_accountId = 0;
    uint32_t m_charId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_token;
    std::string m_reply;
    bool m_result = false;
};

class CCharacterLinkedUserDataSaveAsyncWork : public NAsyncWork {
public:
    static constexpr const char* kTypeName = "CharacterLinkedUserData_Save";
    CCharacterLinkedUserDataSaveAsyncWork() : NAsyncWork(kTypeName) {}
    void OnAlloc() override {}
    void Fill(uint32_t accountId, uint32_t charId, std::string worldName, std::string url, std::string token,
              std::string json);
    bool Run() override;
    void OnComplete() override;

    uint32_t m_accountId = 0;
    uint32_t m_charId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_json;
    std::string m_token;
    bool m_result = false;
};
