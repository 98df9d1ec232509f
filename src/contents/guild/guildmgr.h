#pragma once
// The guild manager, as far as the emblem resource needs it: the largest
// emblem size and the names of emblem files that turned out to be unusable.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

class CGuildMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();

    // The file-name part of the path (after its last backslash) is in the set.
    bool IsFailedEmblem(const std::string& path) const;
    void AddFailedEmblem(const std::string& path);

    // The emblem version last recorded for a guild (0 when none).
    void SetEmblemVersion(int32_t guildId, int32_t version);
    int32_t GetEmblemVersion(int32_t guildId) const;
    // Forgets every guild heard of (a new log-in starts with none).
    void ClearGuilds();
    // The emblem resource name of a guild ("<guild id>_<version>.ebm"), empty
    // while no version is known.
    std::string GetEmblemName(int32_t guildId) const;

    uint32_t maxEmblemSize = 51200;

private:
    // Emblems load on the main thread and on the world's loading thread.
    mutable std::mutex m_lock;
    std::set<std::string> failedEmblems;
    std::map<int32_t, int32_t> emblemVersions;
};

extern CGuildMgr* g_guildMgr;
