// The log of the chat bans the player has given: kept in the client data and
// added to "ProhibitionLog.gd", which is never shortened by the client.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/file.h"
#include "clientdata/chatbanlog.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

namespace {

// "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다."
constexpr const char* kBanRemoveNoRecord =
    "\xc3\xa4\xc6\xc3 \xb7\xce\xb1\xd7 \xbb\xe8\xc1\xa6 \xbd\xc7\xc6\xd0 : \xc3\xa4\xc6\xc3 \xb1\xdd\xc1\xf6\xb8\xa6 "
    "\xc1\xd8 \xb1\xe2\xb7\xcf\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.";
// "채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 시간보다 짧습니다."
constexpr const char* kBanRemoveShorter =
    "\xc3\xa4\xc6\xc3 \xb7\xce\xb1\xd7 \xbb\xe8\xc1\xa6 \xbe\xc8\xc7\xd4 : \xb8\xb6\xc0\xcc\xb3\xca\xbd\xba \xb5\xc8 "
    "\xbd\xc3\xb0\xa3\xc0\xcc \xb1\xe2\xc1\xb8\xc0\xc7 \xc3\xa4\xc6\xc3 \xb1\xdd\xc1\xf6 \xbd\xc3\xb0\xa3\xba\xb8\xb4\xd9 "
    "\xc2\xaa\xbd\xc0\xb4\xcf\xb4\xd9.";
// "채팅 로그 삭제 성공"
constexpr const char* kBanRemoveDone = "\xc3\xa4\xc6\xc3 \xb7\xce\xb1\xd7 \xbb\xe8\xc1\xa6 \xbc\xba\xb0\xf8";
// "메시지"
constexpr const char* kBanMessageCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

CGameActor* BanTargetActor(int32_t accountId) {
    CModeMgr* modes = CModeMgr::Instance();
    CGameMode* game = modes != nullptr ? modes->GetGameMode() : nullptr;
    CWorld* world = game != nullptr ? game->m_world : nullptr;
    return world != nullptr ? world->GetGameActorByAID(static_cast<uint32_t>(accountId)) : nullptr;
}

// A stored text of `length` bytes (its zero included) into a 32-byte field.
bool ReadBanText(ByteReader& reader, char (&field)[kChatBanTextField]) {
    const uint32_t length = reader.U32();
    if (reader.Failed() || length > kChatBanTextField) return false;
    if (!reader.Bytes(field, length)) return false;
    field[kChatBanTextField - 1] = '\0';
    return true;
}

void CopyBanText(char (&field)[kChatBanTextField], const std::string& text) {
    const size_t length = std::min(text.size(), size_t{kChatBanTextField - 1});
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

void ShowBanMessage(const char* text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->ShowModalMessageBox(text, 1, 1, 0, 0, kBanMessageCaption, 280, 120, 0);
}

std::vector<uint8_t> ReadWholeBanLog(bool& found) {
    CFile file;
    found = file.Open(kChatBanLogFile, CFile::MODE_READ, false, true);
    if (!found) return {};
    std::vector<uint8_t> bytes(file.GetBuffer(), file.GetBuffer() + file.GetSize());
    file.Close();
    return bytes;
}

}  // namespace

std::vector<CHAT_BAN_RECORD> ParseChatBanLog(std::span<const uint8_t> bytes) {
    std::vector<CHAT_BAN_RECORD> records;
    ByteReader reader(bytes);
    const int32_t count = reader.I32();
    for (int32_t i = 0; reader.Ok() && i < count; ++i) {
        CHAT_BAN_RECORD record;
        if (!ReadBanText(reader, record.targetName) || !ReadBanText(reader, record.serverName)) break;
        record.targetAid = reader.I32();
        record.targetGid = reader.I32();
        record.minutes = reader.U32();
        record.date = reader.U32();
        record.time = reader.U32();
        if (reader.Failed()) break;
        records.push_back(record);
    }
    return records;
}

void AppendChatBanRecord(std::vector<uint8_t>& out, const CHAT_BAN_RECORD& record) {
    ByteWriter writer;
    const size_t nameLength = strnlen(record.targetName, kChatBanTextField - 1);
    const size_t serverLength = strnlen(record.serverName, kChatBanTextField - 1);
    writer.U32(static_cast<uint32_t>(nameLength + 1)).Bytes(record.targetName, nameLength).U8(0);
    writer.U32(static_cast<uint32_t>(serverLength + 1)).Bytes(record.serverName, serverLength).U8(0);
    writer.I32(record.targetAid).I32(record.targetGid).U32(record.minutes).U32(record.date).U32(record.time);
    out.insert(out.end(), writer.Data().begin(), writer.Data().end());
}

void CClientData::LoadChatBanLog() {
    bool found = false;
    const std::vector<uint8_t> bytes = ReadWholeBanLog(found);
    if (!found) return;
    for (const CHAT_BAN_RECORD& record : ParseChatBanLog(bytes)) m_chatBanLog.push_back(record);
}

int32_t CClientData::AddChatBanLog(int32_t accountId, uint32_t minutes) {
    CGameActor* actor = BanTargetActor(accountId);
    if (actor == nullptr) return 0;
    CHAT_BAN_RECORD record;
    record.targetAid = accountId;
    record.targetGid = actor->m_gid;
    record.minutes = minutes;
    std::string name;
    if (CGameMode* game = CModeMgr::Instance()->GetGameMode()) game->GetActorName(accountId, name);
    CopyBanText(record.targetName, name);
    CopyBanText(record.serverName, m_serverName);
    const time_t now = static_cast<time_t>(platform::CalendarTimeNow());
    std::tm local{};
    localtime_r(&now, &local);
    record.date = PackBanDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    record.time = PackBanTime(local.tm_hour, local.tm_min, local.tm_sec);
    m_chatBanLog.push_back(record);

    // The file keeps its earlier records byte for byte; only the count grows.
    bool found = false;
    const std::vector<uint8_t> old = ReadWholeBanLog(found);
    uint32_t count = 0;
    std::vector<uint8_t> bytes(4, 0);
    if (old.size() >= 4) {
        count = ByteReader(old).U32();
        bytes.insert(bytes.end(), old.begin() + 4, old.end());
    }
    const uint32_t newCount = count + 1;  // wraps as the 32-bit count does
    std::memcpy(bytes.data(), &newCount, sizeof newCount);
    AppendChatBanRecord(bytes, record);
    // Made anew; when it cannot be, the file service's box names it and the
    // in-memory record stays.
    CFile file;
    if (!file.Open(kChatBanLogFile, CFile::MODE_WRITE, false, true)) return 1;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Close();
    return 1;
}

void CClientData::RemoveChatBanLog(int32_t accountId, uint32_t minutes) {
    auto last = m_chatBanLog.end();
    for (auto it = m_chatBanLog.begin(); it != m_chatBanLog.end(); ++it)
        if (it->targetAid == accountId) last = it;
    if (last == m_chatBanLog.end()) {
        ShowBanMessage(kBanRemoveNoRecord);
    } else if (last->minutes > minutes) {
        ShowBanMessage(kBanRemoveShorter);
    } else {
        m_chatBanLog.erase(last);
        ShowBanMessage(kBanRemoveDone);
    }
}

int32_t CClientData::CountChatBanLogs(int32_t accountId) {
    CGameActor* actor = BanTargetActor(accountId);
    if (actor == nullptr) return -1;
    m_lastChatBanQueryGid = actor->m_gid;
    const int32_t gid = actor->m_gid;
    // The log keeps at most 31 bytes of the server name: a longer current
    // name is compared by those bytes, else no ban given on that server
    // would ever be counted.
    const std::string server = m_serverName.substr(0, kChatBanTextField - 1);
    return static_cast<int32_t>(std::count_if(m_chatBanLog.begin(), m_chatBanLog.end(), [&](const CHAT_BAN_RECORD& r) {
        return r.targetGid == gid && server == r.serverName;
    }));
}
