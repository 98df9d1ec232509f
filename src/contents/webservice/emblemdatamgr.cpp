/*
 * Moves guild emblems between the web service and the game connection. Init reads the two
 * addresses, and Download and Upload queue works whose completions come back to OnDownloaded and
 * OnUploaded. A downloaded file is cut into packets placed before the received bytes, as if the
 * server had sent them. An accepted upload is reported to the server with its new version. The
 * busy flag spans an upload from its request to its completion.
 */
#include "contents/webservice/emblemdatamgr.h"

#include <json/value.h>

#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/webservicejson.h"
#include "contents/webservice/webserviceworks.h"
#include "network/connection.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint16_t kEmblemDataPacketId = 0x0B36;
constexpr uint16_t kEmblemVersionPacketId = 0x0B46;
// "The emblem could not be registered", and its box.
constexpr int32_t kEmblemRefusedMsg = 3586;
constexpr int32_t kEmblemRefusedBoxW = 280, kEmblemRefusedBoxH = 120;

void ReadEmblemUrl(const char* entry, std::string& url) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const char* text = nullptr;
    // The address is overwritten just when the call succeeds and gives a text, and it is copied
    // into the string at once.
    if (lua && lua->Call("GetTableStringValueForC", "ss>s", "EmblemDataUrl", entry, &text) && text) url = text;
}

// Places one 0x0B36 part in front of the received bytes.
void InjectEmblemPiece(uint16_t kind, uint32_t guildId, uint32_t version, const char* bytes, size_t count) {
    ByteWriter packet;
    // The header is 2 + 2 + 2 + 4 + 4 = 14 bytes, which must match kEmblemPacketHeader, as the
    // length field is reckoned from it. A full part gives 14 + 1010 = 1024; start and end parts
    // carry no bytes and give 14.
    packet.U16(kEmblemDataPacketId)
        .U16(static_cast<uint16_t>(CEmblemDataMgr::kEmblemPacketHeader + count))
        .U16(kind)
        .U32(guildId)
        .U32(version)
        .Bytes(bytes, count);
    const auto& written = packet.Data();
    InstanceCTevConnection().InjectRecv(static_cast<int>(written.size()), written.data());
}

// A request to the emblem service for the player's account on this world.
EmblemServiceRequest EmblemRequest(const std::string& url, uint32_t guildId) {
    // The request holds its own copies, so the worker thread need not read the client data while
    // that changes.
    const CClientData* data = InstanceCClientData();
    EmblemServiceRequest request;
    request.url = url;
    request.accountId = data ? data->m_accountId : 0;
    request.token = webservice::WebAuthToken(data);
    request.worldName = data ? data->m_serverName : std::string();
    request.guildId = guildId;
    return request;
}

}  // namespace

void CEmblemDataMgr::Init() {
    ReadEmblemUrl("Upload", m_uploadUrl);
    ReadEmblemUrl("Download", m_downloadUrl);
}

void CEmblemDataMgr::Download(uint32_t guildId, uint32_t version) {
    CAsyncWorkMgr* work = InstanceCAsyncWorkMgr();
    if (!work) return;
    work->RequestEmblemDownload(EmblemRequest(m_downloadUrl, guildId), version);
}

void CEmblemDataMgr::OnDownloaded(bool result, int32_t status, const std::string& reply, uint32_t guildId,
                                  uint32_t version) {
    // An error page also completes its transfer, so the status is checked as well, or its text
    // would be stored as an emblem.
    if (!result || status != 200) return;
    // Each part goes in front of those placed before it, so they are placed
    // last first: the end, the data parts from the last bytes back (the first
    // part carries the remainder), then the start.
    InjectEmblemPiece(CGuildMgr::kPieceEnd, guildId, version, nullptr, 0);
    // A reply of 2500 bytes gives 2500 % 1010 = 480. The loop places bytes 1490 to 2499, then 480
    // to 1489, and the line after it places 0 to 479. The receiver thus reads start, 480, 1010,
    // 1010, end. An exact multiple has no short part, and an empty reply gives just start and end.
    const size_t first = reply.size() % kEmblemPieceBytes;
    size_t end = reply.size();
    while (end > first) {
        end -= kEmblemPieceBytes;
        InjectEmblemPiece(CGuildMgr::kPieceData, guildId, version, reply.data() + end, kEmblemPieceBytes);
    }
    if (first != 0) InjectEmblemPiece(CGuildMgr::kPieceData, guildId, version, reply.data(), first);
    InjectEmblemPiece(CGuildMgr::kPieceStart, guildId, version, nullptr, 0);
}

bool CEmblemDataMgr::Upload(uint32_t guildId, const std::string& imagePath) {
    if (m_busy) return false;
    // Set before queueing, and taken back below when there is no work manager or the request is
    // refused; otherwise OnUploaded clears it.
    m_busy = true;
    CAsyncWorkMgr* work = InstanceCAsyncWorkMgr();
    // A work that cannot be queued never completes: the upload is not under way.
    if (!work || !work->RequestEmblemUpload(EmblemRequest(m_uploadUrl, guildId), imagePath)) m_busy = false;
    return true;
}

void CEmblemDataMgr::OnUploaded(bool result, const std::string& reply, uint32_t guildId) {
    // Cleared before the checks, so that a failed transfer or an unreadable reply does not block
    // later uploads.
    m_busy = false;
    Json::Value root;
    if (!result || !webservice::ParseReply(reply, root)) return;
    // A missing "Type" reads as 0, which matches neither branch, so nothing is sent or shown.
    const int32_t type = webservice::MemberInt(root, "Type", 0);
    if (type == 1) {
        ByteWriter packet;
        packet.U16(kEmblemVersionPacketId)
            .U32(guildId)
            .U32(static_cast<uint32_t>(webservice::MemberInt(root, "version", 0)));
        std::vector<uint8_t> bytes = packet.Take();
        // The fields above take 2 + 4 + 4 = 10 bytes; the packet is brought to the length the
        // connection has for this id, and bytes added by that are zero.
        bytes.resize(static_cast<size_t>(CTevConnection::GetPacketSize(kEmblemVersionPacketId)));
        InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
    } else if (type >= 2 && type <= 4) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->ShowModalMessageBox(MsgStr(kEmblemRefusedMsg), 0, 1, 0, 0, std::string(), kEmblemRefusedBoxW,
                                         kEmblemRefusedBoxH, 0);
    }
}
