#include "contents/guild/guildmgr.h"

CGuildMgr* g_guildMgr = nullptr;

namespace {
std::string EmblemFileName(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool CGuildMgr::CreateInstance() {
    if (g_guildMgr) return false;
    g_guildMgr = new CGuildMgr();
    return true;
}

void CGuildMgr::DestroyInstance() {
    delete g_guildMgr;
    g_guildMgr = nullptr;
}

bool CGuildMgr::IsFailedEmblem(const std::string& path) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return failedEmblems.count(EmblemFileName(path)) != 0;
}

void CGuildMgr::AddFailedEmblem(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    failedEmblems.insert(EmblemFileName(path));
}

void CGuildMgr::SetEmblemVersion(int32_t guildId, int32_t version) {
    std::lock_guard<std::mutex> hold(m_lock);
    emblemVersions[guildId] = version;
}

int32_t CGuildMgr::GetEmblemVersion(int32_t guildId) const {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = emblemVersions.find(guildId);
    return found == emblemVersions.end() ? 0 : found->second;
}

void CGuildMgr::ClearGuilds() {
    std::lock_guard<std::mutex> hold(m_lock);
    emblemVersions.clear();
}

std::string CGuildMgr::GetEmblemName(int32_t guildId) const {
    const int32_t version = GetEmblemVersion(guildId);
    if (version == 0) return {};
    return std::to_string(guildId) + "_" + std::to_string(version) + ".ebm";
}
