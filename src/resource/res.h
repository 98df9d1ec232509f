#pragma once
// The base of every file-based resource. The resource manager loads each one
// through its type's prototype (Clone, then Load) and caches it by its path.
#include <cstdint>
#include <memory>
#include <string>

#include "base/hashedname.h"

class CResMgr;
class ResourceLoadAccount;

class CRes {
public:
    CRes() = default;
    virtual ~CRes() = default;
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    virtual bool LoadFromBuffer(const char* name, const uint8_t* data, uint32_t size) { return false; }
    virtual void UpdateAnimation() {}
    virtual bool IsAnimated() { return false; }
    // A new, empty object of the same class (never a copy of loaded data).
    virtual std::unique_ptr<CRes> Clone() = 0;
    // Reads the file at the full path through CFile; true on success.
    virtual bool Load(const char* path) = 0;
    // Frees the loaded data.
    virtual void Reset() {}
    virtual void OnLoadError(const char* path) {}

    // Holders count themselves; the count never deletes a cached resource.
    // A resource the manager dropped while it was held is deleted by its
    // last Release.
    int AddRef() { return ++m_refCount; }
    int Release();

    const char* GetName() const { return m_name.GetText(); }
    const CHashedName& GetHashedName() const { return m_name; }
    int GetRefCount() const { return m_refCount; }
    uint32_t GetLastUse() const { return m_lastUse; }
    int GetTypeIndex() const { return m_typeIndex; }

protected:
    // The loaders' own error boxes. The manager tries a failed path again each
    // time it is asked for (the file may appear later), so a path that failed
    // before loads quietly: its boxes were shown the first time. Showing them
    // again on every retry would open a modal box on every frame for a file
    // asked for each frame (the cursor), and the client could not be used.
    // Under the manager a text whose cause was shown before goes to the log.
    void LoadErrorMsg(const std::string& text, uint32_t type = 0) const;

private:
    friend class CResMgr;

    int32_t m_refCount = 0;
    uint32_t m_lastUse = 0;
    int32_t m_typeIndex = 0;
    CHashedName m_name;
    // Dropped from the cache while still held: the last Release deletes it.
    bool m_orphaned = false;
    bool m_quietLoad = false;
    // The manager's account of the load in progress; null outside its loads.
    ResourceLoadAccount* m_loadAccount = nullptr;
};

// Convenience for prototypes: Clone as a new default-constructed T.
template <typename T>
class CResOf : public CRes {
public:
    std::unique_ptr<CRes> Clone() override { return std::make_unique<T>(); }
};
