#pragma once
// The social posting service: its sign-in ("Auth") and upload ("Upload")
// addresses from the data scripts' "TwitterDataUrl" table, and the posts
// waiting for their upload.
#include <string>
#include <vector>

#include "base/singleton.h"

class CTwitterDataMgr : public CSingleton<CTwitterDataMgr> {
public:
    struct Post {
        std::string text;
        std::string picturePath;
    };

    // Read from the data scripts at the first use; empty when they give none.
    std::string GetConnectAddress();
    std::string GetUploadAddress();
    // The two addresses as given (the data scripts are not asked then).
    void SetAddresses(const std::string& connect, const std::string& upload);
    // Queues a post (text and picture file) for the upload; the caller does not wait.
    void Send(const std::string& text, const std::string& picturePath);
    const std::vector<Post>& GetQueuedPosts() const { return m_queued; }

private:
    friend class CSingleton<CTwitterDataMgr>;
    CTwitterDataMgr() = default;

    void ReadAddresses();

    bool m_addressesRead = false;
    std::string m_connectAddress;
    std::string m_uploadAddress;
    std::vector<Post> m_queued;
};

inline CTwitterDataMgr* InstanceCTwitterDataMgr() { return CTwitterDataMgr::Instance(); }
