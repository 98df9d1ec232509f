#pragma once
// The names whose whispers this account refuses, with a counter of the
// changes made since the account-linked settings were loaded.
#include <cstdint>
#include <set>
#include <string>

#include "base/singleton.h"

class CWhisperBlockMgr : public CSingleton<CWhisperBlockMgr> {
public:
    // Each counts one change while tracking is on, even when the set stays.
    void Add(const std::string& name);
    void Remove(const std::string& name);
    void RemoveAll();
    bool IsBlocked(const std::string& name) const { return blockedNames.count(name) != 0; }
    // Empty, not tracking, nothing counted.
    void Reset();

    bool initialised = false;
    bool trackChanges = false;
    int64_t changeCount = 0;
    // Ordered by bytes; std::string compares as unsigned bytes.
    std::set<std::string> blockedNames;

private:
    friend class CSingleton<CWhisperBlockMgr>;
    CWhisperBlockMgr() { initialised = true; }
    virtual ~CWhisperBlockMgr() = default;
};

inline CWhisperBlockMgr* InstanceCWhisperBlockMgr() { return CWhisperBlockMgr::Instance(); }
