#pragma once
// The registry that maps object ids to their message receivers. Receivers
// register and unregister themselves; it never owns them.
#include <cstdint>
#include <map>

#include "platform/critsec.h"

class NInter;

class NMessageMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();

    virtual ~NMessageMgr() = default;

    // False when the id already has a receiver (it keeps its first one).
    bool Register(int32_t id, NInter* receiver);
    // Removes the entry only when it maps the id to this same receiver.
    void Unregister(int32_t id, NInter* receiver);
    // The receiver registered under the id, or null.
    NInter* Find(int32_t id);

private:
    NMessageMgr() = default;

    platform::CriticalSection lock_;
    bool ok_ = true;
    std::map<int32_t, NInter*> receivers_;
};

extern NMessageMgr* InstanceNMessageMgr;
