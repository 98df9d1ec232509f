#include "contents/playername/playernamedictionary.h"

#include <algorithm>
#include <new>

#include "base/msgstringtable.h"
#include "platform/clock.h"

namespace {
constexpr int32_t kPlaceholderMsg = 581;
CPlayerNameDictionary* g_playerNameDictionary = nullptr;
}  // namespace

bool CPlayerNameDictionary::CreateInstance() {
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
    PlayerNameEntry& entry = names[id];
    entry.name = name;
    entry.updateTime = platform::timeGetTime();
    const auto sent = std::find_if(sentRequests.begin(), sentRequests.end(),
                                   [id](const auto& request) { return request.first == id; });
    if (sent != sentRequests.end()) sentRequests.erase(sent);
}

void CPlayerNameDictionary::RequestName(uint32_t id) {
    if (std::find(pendingIds.begin(), pendingIds.end(), id) == pendingIds.end()) pendingIds.push_back(id);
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
