#pragma once
// Guild emblems from the web service: the addresses of the upload and
// download services, refreshed each time the login window is reached.
#include <string>

#include "base/singleton.h"

class CEmblemDataMgr : public CSingleton<CEmblemDataMgr> {
public:
    // Reads both addresses from the scripts; an address the scripts cannot
    // give stays as it was.
    void Init();

    const std::string& GetUploadUrl() const { return m_uploadUrl; }
    const std::string& GetDownloadUrl() const { return m_downloadUrl; }

private:
    friend class CSingleton<CEmblemDataMgr>;
    CEmblemDataMgr() = default;

    std::string m_uploadUrl;
    std::string m_downloadUrl;
};

inline CEmblemDataMgr* InstanceCEmblemDataMgr() { return CEmblemDataMgr::Instance(); }
