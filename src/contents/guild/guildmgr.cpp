/*
 * Keeps the emblem version per guild and turns a guild id into an emblem file name, queueing a
 * download when the emblem does not load. GetEmblemName puts requests into reqBundle, and
 * ProcessRequests lets the bundle send them. m_lock guards the guild table, the failed names and
 * the bundle; it is not recursive, so a method that holds it must not call another one that locks.
 * CreateInstance also links the failed names to the emblem loader.
 */
#include "contents/guild/guildmgr.h"

#include <new>

#include "clientdata/clientdata.h"
#include "contents/guild/guildemblemfile.h"
#include "contents/replay/replaymgr.h"
#include "resource/resmgr.h"

CGuildMgr* g_guildMgr = nullptr;

namespace {
// A path without a backslash is returned whole, so a bare file name and a full path to it give the
// same key.
std::string GuildMgrFileNameOf(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The emblem reader's view of the manager; a manager that is gone answers as
// none was ever made.
constexpr EmblemLinks kEmblemLinks{
    [](const std::string& path) { return g_guildMgr && g_guildMgr->IsFailedEmblem(path); },
    [](const std::string& path) {
        if (g_guildMgr) g_guildMgr->AddFailedEmblem(path);
    },
    [] { return g_guildMgr ? g_guildMgr->maxEmblemSize : CGuildMgr::kMaxEmblemSize; },
};
}  // namespace

bool CGuildMgr::CreateInstance() {
    if (g_guildMgr) return false;
    CGuildMgr* mgr = new (std::nothrow) CGuildMgr();
    if (!mgr) return false;
    mgr->maxEmblemSize = kMaxEmblemSize;
    mgr->reqBundle.reset(new (std::nothrow) CGuildEmblemReqBundle());
    mgr->ready = mgr->reqBundle != nullptr;
    if (!mgr->ready) {
        delete mgr;
        return false;
    }
    // Set before the links are handed over, since they reach the manager through this pointer.
    g_guildMgr = mgr;
    CEmblemRes::SetLinks(&kEmblemLinks);
    return true;
}

void CGuildMgr::DestroyInstance() {
    delete g_guildMgr;
    // The links stay registered, and their test of this pointer lets them still answer once the
    // manager is gone.
    g_guildMgr = nullptr;
}

CGuildMgr::~CGuildMgr() = default;

bool CGuildMgr::IsFailedEmblem(const std::string& path) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return failedEmblems.count(GuildMgrFileNameOf(path)) != 0;
}

void CGuildMgr::AddFailedEmblem(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    std::string name = GuildMgrFileNameOf(path);
    // A known name returns early, so the set and the deque hold the same names, once each; the
    // 1025th name pushes out the oldest.
    if (!failedEmblems.insert(name).second) return;
    failedOrder.push_back(std::move(name));
    if (failedOrder.size() > kMaxFailedEmblems) {
        failedEmblems.erase(failedOrder.front());
        failedOrder.pop_front();
    }
}

size_t CGuildMgr::FailedEmblemCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return failedEmblems.size();
}

void CGuildMgr::SetEmblemVersion(int32_t guildId, int32_t version) {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto id = static_cast<uint32_t>(guildId);
    // A full table still takes new versions for the guilds it already has.
    if (guilds.size() >= kMaxGuilds && !guilds.contains(id)) return;
    guilds[id].emblemVersion = version;
}

size_t CGuildMgr::GuildCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return guilds.size();
}

int32_t CGuildMgr::GetEmblemVersion(int32_t guildId) const {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = guilds.find(static_cast<uint32_t>(guildId));
    return found == guilds.end() ? 0 : found->second.emblemVersion;
}

void CGuildMgr::ClearGuilds() {
    std::lock_guard<std::mutex> hold(m_lock);
    guilds.clear();
}

std::string CGuildMgr::MakeEmblemFileName(uint32_t guildId, int32_t version) const {
    const CClientData* data = InstanceCClientData();
    // The version is moved into the unsigned range: the name never shows the
    // plain version.
    const uint32_t shown = static_cast<uint32_t>(version) + 2147483647u;
    // Version 1 is shown as 2147483648, version 2 as 2147483649.
    return GuildEmblemPrefix(data ? data->m_serverName : std::string(), std::to_string(guildId)) +
           std::to_string(shown) + ".ebm";
}

std::string CGuildMgr::GetEmblemName(int32_t guildId) {
    const int32_t version = GetEmblemVersion(guildId);
    if (version <= 0) return {};
    const std::string name = MakeEmblemFileName(static_cast<uint32_t>(guildId), version);
    // The lock is not held here: loading the emblem asks for the failed set.
    CResMgr* resources = InstanceCResMgr();
    const bool loaded = resources && resources->GetFromString(name) != nullptr;
    if (!loaded && !ReplayPlaybackFlag) {
        std::lock_guard<std::mutex> hold(m_lock);
        reqBundle->AddRequest(static_cast<uint32_t>(guildId), version);
    }
    return name;
}

void CGuildMgr::ProcessRequests() {
    std::lock_guard<std::mutex> hold(m_lock);
    // The lock is held while the bundle starts a download, so that call must not come back into a
    // locking method of this class.
    reqBundle->Process();
}

size_t CGuildMgr::PendingRequests() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return reqBundle->PendingCount();
}
