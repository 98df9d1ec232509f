/*
 * Caches character names by id and fetches missing or aged ones over the connection, at most one
 * request per Process call. GetName answers at once and queues ids, Process moves an id from the
 * pending queue to the sent list, and SetName stores a name and takes its id off that list.
 */
#include "contents/playername/playernamedictionary.h"

#include <algorithm>
#include <new>

#include "base/msgstringtable.h"
#include "network/connection.h"
#include "platform/clock.h"

namespace {
constexpr int32_t kPlaceholderMsg = 581;
// A request counts as outstanding this long (ms).
constexpr uint32_t kNameRequestLife = 10000;
constexpr uint16_t kNameRequestId = 0x0369;
CPlayerNameDictionary* g_playerNameDictionary = nullptr;
}  // namespace

bool CPlayerNameDictionary::CreateInstance() {
    // A second call answers false and leaves the existing dictionary untouched.
    if (g_playerNameDictionary) return false;
    g_playerNameDictionary = new (std::nothrow) CPlayerNameDictionary();
    if (g_playerNameDictionary && !g_playerNameDictionary->initialised) DestroyInstance();
    return g_playerNameDictionary != nullptr;
}

void CPlayerNameDictionary::DestroyInstance() {
    delete g_playerNameDictionary;
    g_playerNameDictionary = nullptr;
}

CPlayerNameDictionary* CPlayerNameDictionary::GetInstance() { return g_playerNameDictionary; }

std::string CPlayerNameDictionary::GetName(uint32_t id) {
    const auto it = names.find(id);
    if (it == names.end()) {
        RequestName(id);
        return MsgStr(kPlaceholderMsg);
    }
    if (it->second.updateTime + kRefreshAge < platform::timeGetTime()) RequestName(id);
    return it->second.name;
}

void CPlayerNameDictionary::SetName(uint32_t id, const std::string& name) {
    // Renaming a held id does not grow the map, so it never empties the cache.
    if (names.size() >= kMaxNames && !names.contains(id)) names.clear();
    PlayerNameEntry& entry = names[id];
    entry.name = name;
    entry.updateTime = platform::timeGetTime();
    const auto sent = std::find_if(sentRequests.begin(), sentRequests.end(),
                                   [id](const auto& request) { return request.first == id; });
    if (sent != sentRequests.end()) sentRequests.erase(sent);
}

void CPlayerNameDictionary::RequestName(uint32_t id) {
    if (pendingIds.size() >= kMaxPendingIds) return;
    if (std::find(pendingIds.begin(), pendingIds.end(), id) == pendingIds.end()) pendingIds.push_back(id);
}

void CPlayerNameDictionary::Process() {
    // Requests are appended in send order, so the expired ones sit in front: one sent at 5000 is
    // dropped once the clock reads 15000.
    const uint32_t now = platform::timeGetTime();
    while (!sentRequests.empty() && now >= sentRequests.front().second + kNameRequestLife) sentRequests.pop_front();
    while (!pendingIds.empty()) {
        const uint32_t id = pendingIds.front();
        pendingIds.pop_front();
        const auto held = names.find(id);
        // A name may have arrived while its id was queued. Such an id is dropped and the loop
        // tries the next, so it does not use up this call's request.
        if (held != names.end() && held->second.updateTime + kRefreshAge >= now) continue;
        if (std::any_of(sentRequests.begin(), sentRequests.end(), [id](const auto& sent) { return sent.first == id; }))
            continue;
        // Id 0 names nobody: dropped without a request.
        if (id == 0) return;
        // Little-endian, packet id first: character id 0x00012345 gives the bytes 69 03 45 23 01
        // 00.
        uint8_t request[6] = {static_cast<uint8_t>(kNameRequestId & 0xFF), static_cast<uint8_t>(kNameRequestId >> 8),
                              static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
                              static_cast<uint8_t>(id >> 24)};
        InstanceCTevConnection().SendPacket(sizeof request, request);
        sentRequests.emplace_back(id, platform::timeGetTime());
        return;
    }
}

bool CPlayerNameDictionary::HasName(uint32_t id) const { return names.count(id) != 0; }

void CPlayerNameDictionary::Clear() {
    names.clear();
    pendingIds.clear();
    sentRequests.clear();
}

std::string GetPlayerName(uint32_t id) {
    CPlayerNameDictionary* dictionary = CPlayerNameDictionary::GetInstance();
    return dictionary ? dictionary->GetName(id) : std::string(MsgStr(kPlaceholderMsg));
}
