#pragma once
// The contract of background work: pooled objects (NRecycleObject) taken from
// a pool by their type name, works (NAsyncWork) run on a worker thread and
// completed on the main thread, and the owning handle (NAsyncWorkPtr) that
// gives a work back to its pool when it goes.
#include <cstdint>
#include <string>
#include <unordered_map>

class NRecycleObject {
public:
    explicit NRecycleObject(std::string typeName) : typeName_(std::move(typeName)) {}
    // Called by the pool on every object that it hands out.
    virtual void OnAlloc() = 0;
    virtual ~NRecycleObject() = default;
    NRecycleObject(const NRecycleObject&) = delete;
    NRecycleObject& operator=(const NRecycleObject&) = delete;

    // The key of the object's pool.
    const std::string& GetTypeName() const { return typeName_; }

private:
    std::string typeName_;
};

class NAsyncWork : public NRecycleObject {
public:
    using NRecycleObject::NRecycleObject;

    // Runs on a worker thread: true to be run again (next, at the head of the
    // queue), false when finished.
    virtual bool Run() { return false; }
    // Runs on the main thread after Run has answered false.
    virtual void OnComplete() {}

    // Works with equal keys never run at the same time.
    uint64_t Key = 0;
};

class NRecycleObjectPoolInter {
public:
    // Null when no object can be made.
    virtual NRecycleObject* Alloc() = 0;
    virtual void Free(NRecycleObject* object) = 0;
    virtual ~NRecycleObjectPoolInter() = default;
};

// Finds pools by type name. A derived manager registers its pools when it is
// made and deletes them when it goes; this base never deletes a pool.
class NRecycleObjectPoolMgr {
public:
    NRecycleObjectPoolMgr() = default;
    virtual ~NRecycleObjectPoolMgr() = default;
    NRecycleObjectPoolMgr(const NRecycleObjectPoolMgr&) = delete;
    NRecycleObjectPoolMgr& operator=(const NRecycleObjectPoolMgr&) = delete;

    bool IsOk() const { return ok_; }
    // What the named pool's Alloc answers; null when no pool has the name.
    NRecycleObject* Alloc(const std::string& typeName);
    // Hands the object to the named pool; nothing when no pool has the name.
    void Free(const std::string& typeName, NRecycleObject* object);

protected:
    // False when a pool is already registered under the name.
    bool RegisterPool(const std::string& typeName, NRecycleObjectPoolInter* pool);

    bool ok_ = true;
    std::unordered_map<std::string, NRecycleObjectPoolInter*> pools_;
};

// Holds one work or none; moved, never copied. Its destruction gives the work
// back to the pool it came from.
class NAsyncWorkPtr {
public:
    NAsyncWorkPtr() = default;
    // Takes a work of the type from the pool manager; empty when there is no
    // manager, no pool of that name, or the pool has none to give.
    NAsyncWorkPtr(NRecycleObjectPoolMgr* poolMgr, const std::string& typeName);
    NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept;
    NAsyncWorkPtr& operator=(NAsyncWorkPtr&& other) noexcept;
    virtual ~NAsyncWorkPtr();

    NAsyncWork* Get() const { return work_; }
    NAsyncWork* operator->() const { return work_; }
    explicit operator bool() const { return work_ != nullptr; }
    // Gives the work back now; the handle is empty afterwards.
    void Reset();

private:
    NRecycleObjectPoolMgr* poolMgr_ = nullptr;
    NAsyncWork* work_ = nullptr;
};
