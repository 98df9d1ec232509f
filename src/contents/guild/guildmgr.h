#pragma once
// The guild manager, as far as the emblem resource needs it: the largest
// emblem size and the names of emblem files that turned out to be unusable.
#include <cstdint>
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

    uint32_t maxEmblemSize = 51200;

private:
    // Emblems load on the main thread and on the world's loading thread.
    mutable std::mutex m_lock;
    std::set<std::string> failedEmblems;
};

extern CGuildMgr* g_guildMgr;
