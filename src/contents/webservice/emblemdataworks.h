#pragma once
// The works of the guild emblem service. Run posts the form on a worker
// thread; OnComplete hands the outcome to the emblem manager on the main
// thread.
#include <cstdint>
#include <string>

#include "base/nasyncwork.h"

// What every emblem request carries: the service's address, the account with
// its web token, the world and the guild.
struct EmblemServiceRequest {
    std::string url;
    uint32_t accountId = 0;
    std::string token;
    std::string worldName;
    uint32_t guildId = 0;
};

class CEmblemDataDownloadAsyncWork : public NAsyncWork {
public:
    static constexpr const char* kTypeName = "Emblem_Download";
    CEmblemDataDownloadAsyncWork() : NAsyncWork(kTypeName) {}
    void OnAlloc() override {}
    void Fill(EmblemServiceRequest request, uint32_t version);
    bool Run() override;
    void OnComplete() override;

    EmblemServiceRequest m_request;
    uint32_t m_version = 0;
    // The emblem file as the service sent it, byte for byte.
    std::string m_reply;
    int32_t m_status = 0;
    bool m_result = false;
};

class CEmblemDataUploadAsyncWork : public NAsyncWork {
public:
    static constexpr const char* kTypeName = "Emblem_Upload";
    CEmblemDataUploadAsyncWork() : NAsyncWork(kTypeName) {}
    void OnAlloc() override {}
    // `imagePath` is the client's path of the image; the file that Run sends
    // is looked up on disk here, on the main thread.
    void Fill(EmblemServiceRequest request, std::string imagePath);
    bool Run() override;
    void OnComplete() override;

    EmblemServiceRequest m_request;
    std::string m_imagePath;
    // Where the image is on disk (empty when it is not found).
    std::string m_hostPath;
    std::string m_reply;
    bool m_result = false;
};
