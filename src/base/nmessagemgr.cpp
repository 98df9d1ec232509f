#include "base/nmessagemgr.h"

#include <new>

#include "base/nsyncobject.h"

NMessageMgr* InstanceNMessageMgr = nullptr;

bool NMessageMgr::CreateInstance() {
    if (InstanceNMessageMgr) return false;
    NMessageMgr* mgr = new (std::nothrow) NMessageMgr();
    if (!mgr || !mgr->ok_) {
        delete mgr;
        return false;
    }
    InstanceNMessageMgr = mgr;
    return true;
}

void NMessageMgr::DestroyInstance() {
    delete InstanceNMessageMgr;
    InstanceNMessageMgr = nullptr;
}

bool NMessageMgr::Register(int32_t id, NInter* receiver) {
    NSyncObject sync(lock_);
    return receivers_.emplace(id, receiver).second;
}

void NMessageMgr::Unregister(int32_t id, NInter* receiver) {
    NSyncObject sync(lock_);
    auto it = receivers_.find(id);
    if (it != receivers_.end() && it->second == receiver) receivers_.erase(it);
}

NInter* NMessageMgr::Find(int32_t id) {
    NSyncObject sync(lock_);
    auto it = receivers_.find(id);
    return it == receivers_.end() ? nullptr : it->second;
}
