#pragma once
// The social posting service: its upload ("Upload") and sign-in ("Auth")
// addresses from the data scripts' "TwitterDataUrl" table, read once at
// start-up, and the upload of a post (text and picture file) in the
// background, reported as a chat line.
#include <string>

class CTwitterDataMgr {
public:
    // Makes the one manager; false when it exists already or the scripts lack
    // either address (start-up then stops).
    static bool CreateInstance();
    static void DestroyInstance();
    static CTwitterDataMgr* Instance();

    virtual ~CTwitterDataMgr() = default;
    CTwitterDataMgr(const CTwitterDataMgr&) = delete;
    CTwitterDataMgr& operator=(const CTwitterDataMgr&) = delete;

    // Reads both addresses from the client data's scripts; false when either
    // is missing.
    bool Init();
    const std::string& GetUploadUrl() const { return m_uploadUrl; }
    std::string GetAuthUrl() const { return m_authUrl; }
    // The posting window's name for the sign-in address.
    std::string GetConnectAddress() const { return GetAuthUrl(); }
    // Another pair of addresses (tests).
    void SetAddresses(const std::string& auth, const std::string& upload);

    // Queues the upload of a post; the posting window checked its parts.
    void Send(const std::string& text, const std::string& picturePath);
    // The upload's outcome as a chat line (main thread).
    void OnSent(bool result);

private:
    CTwitterDataMgr();

    bool m_created = false;
    std::string m_uploadUrl;
    std::string m_authUrl;
};

inline CTwitterDataMgr* InstanceCTwitterDataMgr() { return CTwitterDataMgr::Instance(); }
