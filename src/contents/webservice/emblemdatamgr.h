#pragma once
// Guild emblems from the web service: the addresses of the upload and
// download services, refreshed each time the login window is reached, and
// the download of a missing emblem, whose answer is handed to the received
// bytes of the game connection as emblem packets (0x0B36), so that every
// emblem is stored by the one packet handler; and the upload of a guild's new
// emblem, one at a time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/singleton.h"

class CEmblemDataMgr : public CSingleton<CEmblemDataMgr> {
public:
    // Packet 0x0B36 as the download makes it: at most 1024 bytes, of which
    // 14 are the header, so at most 1010 emblem bytes per data part.
    static constexpr size_t kEmblemPacketSize = 1024;
    static constexpr size_t kEmblemPacketHeader = 14;
    static constexpr size_t kEmblemPieceBytes = kEmblemPacketSize - kEmblemPacketHeader;

    // Reads both addresses from the scripts; an address the scripts cannot
    // give stays as it was.
    void Init();

    // Requests the emblem of (guild id, version) from the download service.
    void Download(uint32_t guildId, uint32_t version);
    // The download's completion (main thread): a completed transfer with
    // status 200 goes in front of the receive queue as a start part, the data
    // parts and an end part; anything else is dropped.
    void OnDownloaded(bool result, int32_t status, const std::string& reply, uint32_t guildId, uint32_t version);

    // Sends the guild's new emblem image (a path relative to the client's
    // folder) to the upload service; false while another upload is under way.
    bool Upload(uint32_t guildId, const std::string& imagePath);
    // The upload's completion (main thread): an accepted emblem's new version
    // goes to the map server (0x0B46), a refusal shows message string 3586.
    void OnUploaded(bool result, const std::string& reply, uint32_t guildId);
    bool IsUploading() const { return m_busy; }

    const std::string& GetUploadUrl() const { return m_uploadUrl; }
    const std::string& GetDownloadUrl() const { return m_downloadUrl; }

private:
    friend class CSingleton<CEmblemDataMgr>;
    CEmblemDataMgr() = default;

    std::string m_uploadUrl;
    std::string m_downloadUrl;
    bool m_busy = false;
};

inline CEmblemDataMgr* InstanceCEmblemDataMgr() { return CEmblemDataMgr::Instance(); }
