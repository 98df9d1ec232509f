#pragma once
// The resource manager: a file name becomes a loaded, cached resource of the
// type its extension selects. Each resource is loaded once and shared.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/hashedname.h"
#include "base/shortlock.h"
#include "resource/resloadaccount.h"

class CRes;

// Reports each failing path once: three chat lines, and an "Error" box for
// the first failure of each cause (the file's type and what its loader said
// first) in a run; a failure of a cause already shown goes to the log.
class myResouceGetErrorMessageOutput {
public:
    using ChatLineSink = std::function<void(const std::string& text, uint32_t color)>;
    void Report(const std::string& name, const std::string& path, const std::string& loaderCause = {});
    // The causes shown so far, shared with the loaders' own texts.
    LoadFailureCauses& Causes() { return m_causes; }
    // True once the path failed to load (emblems fail without a box): the
    // manager still tries it again, with the loader's own boxes quiet.
    bool HasReported(const std::string& path);
    // Every path that failed to load so far, in order of their names.
    std::vector<std::string> Reported();
    // The window manager's chat-line message, once a window manager exists.
    void SetChatLineSink(ChatLineSink sink) { m_chat = std::move(sink); }
    void Clear();

private:
    std::mutex m_lock;
    std::set<std::string> m_reported;
    LoadFailureCauses m_causes;
    ChatLineSink m_chat;
};

class CResMgr {
public:
    // Unreferenced resources older than this are dropped by UnloadUnused.
    static constexpr uint32_t kUnusedAge = 15000;
    // Longest name Get looks at; longer ones are cut.
    static constexpr size_t kNameBuffer = 260;

    // The one manager: made by CreateInstance (false when it exists already)
    // and destroyed by DestroyInstance. InstanceCResMgr makes it when missing.
    static bool CreateInstance();
    static void DestroyInstance();

    CResMgr();
    ~CResMgr();
    CResMgr(const CResMgr&) = delete;
    CResMgr& operator=(const CResMgr&) = delete;

    // Appends a type (extension in lower case, no dot; folder "" for none) and
    // returns its index. An extension registered before keeps its index and
    // folder and takes the new prototype.
    int RegisterType(const std::string& extension, const std::string& folder, std::unique_ptr<CRes> prototype);

    CRes* Get(const char* name);
    CRes* Get(const std::string& name) { return GetFromString(name); }
    CRes* GetFromString(const std::string& name);
    bool IsExist(const char* name);
    bool IsExistString(const std::string& name);
    std::string GetAliasMapName(const std::string& mapName);
    void LoadNameTable();
    void UpdateAnimations();

    void Unload(CRes* res);
    void UnloadUnused();
    void UnloadType(const std::string& extension);
    void UnloadUnreferenced();
    void UnloadAll();
    // Counts the resources dropped from the caches so far: a holder of what
    // it read from a resource (not the resource) reads it again when this
    // moved on.
    uint64_t DropCount() const { return m_drops.load(std::memory_order_relaxed); }

    // Look-up steps (also used by the existence test).
    int GetTypeIndex(const char* extension) const;
    std::string ResolveAlias(const std::string& name) const;
    std::string MakePath(const std::string& name, const std::string& folder) const;

    myResouceGetErrorMessageOutput& Reporter() { return m_reporter; }
    size_t GetTypeCount() const { return m_folders.size(); }
    const std::string& GetFolder(int typeIndex) const { return m_folders.at(static_cast<size_t>(typeIndex)); }
    size_t GetCachedCount(int typeIndex) const { return m_caches.at(static_cast<size_t>(typeIndex)).size(); }
    size_t GetAnimatedCount() const { return m_animated.size(); }
    void SetAlias(const std::string& key, const std::string& value);

private:
    using Cache = std::map<const CHashedName*, std::unique_ptr<CRes>, CHashedNamePtrLess>;
    // Beside each cache: its resources by key text (the name's own text), so
    // that a look-up hashes the path once and builds nothing.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return CHashedName::Hash(key); }
    };
    using Index = std::unordered_map<std::string_view, CRes*, KeyHash, std::equal_to<>>;
    // A load running outside the lock; others asking for the name wait for it.
    struct PendingLoad;
    struct NameBuffers;

    // Lower-cased, cut, with its extension's type; -1 when there is none.
    int Prepare(const char* name, NameBuffers& buffers) const;
    // The path of a prepared name and its key; false for a name refused.
    bool ComposePath(int type, NameBuffers& buffers) const;
    std::string_view ResolveAliasView(std::string_view name, char* scratch) const;
    // MakePath into a buffer of kNameBuffer bytes; false when it does not fit.
    static bool MakePathInto(std::string_view name, std::string_view folder, char* out, size_t& length);
    // Under the index lock.
    CRes* FindIndexed(int typeIndex, std::string_view key);
    // The cached resource, its last use set to now; takes the index lock.
    CRes* FindAndTouch(int typeIndex, std::string_view key);
    // Files a loaded resource in its type's index (the manager's lock held).
    void Publish(CRes* res);
    CRes* LoadOutsideLock(const char* name, int type, const NameBuffers& buffers,
                          std::unique_lock<std::recursive_mutex>& lock);
    // Resources and index entries taken out under the locks and freed once
    // they are let go, so that no look-up waits while memory is given back.
    struct Detached {
        std::vector<std::unique_ptr<CRes>> resources;
        std::vector<Index::node_type> entries;
    };
    void Drop(Cache& cache, Cache::iterator it, Detached& detached);
    // Hits set it under the index lock.
    uint32_t LastUse(const CRes* res);
    void ReadNameTable(std::map<std::string, std::string, std::less<>>& alias);
    void DropUnreferenced(size_t typeIndex, bool byAge, uint32_t limit, Detached& detached);
    static void Free(Detached& detached);

    std::map<std::string, int, std::less<>> m_extensions;
    std::vector<std::string> m_folders;
    std::vector<std::unique_ptr<CRes>> m_prototypes;
    std::vector<Cache> m_caches;
    std::vector<Index> m_indexes;
    // Two locks, so that a cache hit never waits for a load or an unload:
    // m_indexLock guards only the indexes, the aliases and the resources'
    // last use, and is held for a look-up or for linking or unlinking one
    // prepared entry (nothing allocated or freed inside). m_lock guards the
    // rest and is taken first; whoever changes an index holds both.
    CShortLock m_indexLock;
    std::recursive_mutex m_lock;
    std::condition_variable_any m_loadDone;
    std::map<std::pair<int, std::string>, std::shared_ptr<PendingLoad>> m_loading;
    std::map<std::string, std::string, std::less<>> m_alias;
    std::vector<CRes*> m_animated;
    std::atomic<uint64_t> m_drops{0};
    myResouceGetErrorMessageOutput m_reporter;
};

// The one manager (made when missing).
CResMgr* InstanceCResMgr();
