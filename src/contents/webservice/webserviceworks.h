#pragma once
// The works of the web services that carry the login-time settings, and the
// pieces every web-service work shares. Run runs on a worker thread on the
// work's own copies; OnComplete hands the outcome to the feature's manager on
// the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "base/nasyncwork.h"
#include "contents/webservice/curlposthander.h"

class CClientData;

namespace webservice {
// The work key of a request made now: (request time in ms, 0).
uint64_t RequestKey();
// An id as the form fields carry it: unsigned decimal.
std::string IdField(uint32_t id);
// A number as the party finder's forms carry it: signed decimal in a
// 10-byte buffer, so at most its first 9 characters.
std::string ShortNumberField(int32_t value);
// The 16 bytes of the client data's web authentication token (empty without
// client data).
std::string WebAuthToken(const CClientData* data);

// One field of a posted form: a text, or the path of a file sent as a file part.
struct FormField {
    const char* name;
    std::string value;
    CCURLPostHander::FieldKind kind = CCURLPostHander::kFieldText;
};
// What one post gave: whether the transfer completed (the library's result
// 0), the HTTP status and the reply's raw bytes.
struct PostedForm {
    bool completed = false;
    long status = 0;
    std::string reply;
};
// Posts the fields in order as one multipart form (worker thread).
PostedForm PostForm(const std::string& url, const std::vector<FormField>& fields);
}  // namespace webservice

// What the works that load and save a player's data on the services carry
// (the account- and character-linked settings, the merchant-store backup):
// the player's ids (no character for the account's settings), the world, the
// service's address and the web token (none for the account's load), the
// text a save sends, the reply, and the outcome.
class CUserDataAsyncWork : public NAsyncWork {
public:
    using NAsyncWork::NAsyncWork;
    void OnAlloc() override {}

    uint32_t m_accountId = 0;
    uint32_t m_charId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_token;
    std::string m_json;
    std::string m_reply;
    bool m_result = false;

protected:
    // Takes a new request's values; the reply and the outcome start empty.
    void FillRequest(uint32_t accountId, uint32_t charId, std::string worldName, std::string url, std::string token,
                     std::string json);
};

class CAccountLinkedUserDataLoadAsyncWork : public CUserDataAsyncWork {
public:
    static constexpr const char* kTypeName = "AccountLinkedUserData_Load";
    CAccountLinkedUserDataLoadAsyncWork() : CUserDataAsyncWork(kTypeName) {}
    void Fill(uint32_t accountId, std::string worldName, std::string url);
    bool Run() override;
    void OnComplete() override;
};

class CAccountLinkedUserDataSaveAsyncWork : public CUserDataAsyncWork {
public:
    static constexpr const char* kTypeName = "AccountLinkedUserData_Save";
    CAccountLinkedUserDataSaveAsyncWork() : CUserDataAsyncWork(kTypeName) {}
    void Fill(uint32_t accountId, std::string worldName, std::string url, std::string token, std::string json);
    bool Run() override;
    void OnComplete() override;
};

class CCharacterLinkedUserDataLoadAsyncWork : public CUserDataAsyncWork {
public:
    static constexpr const char* kTypeName = "CharacterLinkedUserData_Load";
    CCharacterLinkedUserDataLoadAsyncWork() : CUserDataAsyncWork(kTypeName) {}
    void Fill(uint32_t accountId, uint32_t charId, std::string worldName, std::string url, std::string token);
    bool Run() override;
    void OnComplete() override;
};

class CCharacterLinkedUserDataSaveAsyncWork : public CUserDataAsyncWork {
public:
    static constexpr const char* kTypeName = "CharacterLinkedUserData_Save";
    CCharacterLinkedUserDataSaveAsyncWork() : CUserDataAsyncWork(kTypeName) {}
    void Fill(uint32_t accountId, uint32_t charId, std::string worldName, std::string url, std::string token,
              std::string json);
    bool Run() override;
    void OnComplete() override;
};
