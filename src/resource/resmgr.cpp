#include "resource/resmgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "base/drawworker.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "base/resourcequery.h"
#include "platform/clock.h"
#include "resource/res.h"

namespace {

// The manager is made and destroyed on the main thread at start-up and
// shutdown; the lock guards the lazy creation by InstanceCResMgr.
std::mutex g_instanceLock;
CResMgr* g_resMgr = nullptr;

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A to Z only; both bytes of a double-byte character stay as they are.
void LowerSkippingTrailBytes(char* s, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x81 && c <= 0xFE) {
            ++i;
            continue;
        }
        s[i] = LowerByte(s[i]);
    }
}

// Folders compare without regard to case: names arrive lower-cased, and a
// folder written with capitals must not be put in front twice.
bool HasFolderPrefix(std::string_view name, std::string_view folder) {
    if (name.size() < folder.size()) return false;
    for (size_t i = 0; i < folder.size(); ++i)
        if (LowerByte(name[i]) != LowerByte(folder[i])) return false;
    return true;
}

// Index entries each type's index holds before it first grows.
constexpr size_t kReservedIndexEntries = 256;

// The cache key of a path: every A to Z folded, up to the first zero byte,
// cut to what a hashed name holds. `out` holds kMaxLength + 1 bytes.
std::string_view KeyOf(std::string_view path, char* out) {
    size_t n = 0;
    while (n < path.size() && n < CHashedName::kMaxLength && path[n] != '\0') {
        out[n] = LowerByte(path[n]);
        ++n;
    }
    return std::string_view(out, n);
}

}  // namespace

// --- load-failure reporter ---

void myResouceGetErrorMessageOutput::Report(const std::string& name, const std::string& path,
                                            const std::string& loaderCause) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_reported.insert(path).second) return;
    }
    size_t dot = path.rfind('.');
    const std::string extension = dot != std::string::npos ? LowerAscii(path.substr(dot)) : std::string();
    if (extension == ".ebm") return;
    char text[1024];
    std::snprintf(text, sizeof(text), "Resource File Loading fail\n%s\n%s", name.c_str(), path.c_str());
    // One box a cause: a look out of range or a folder of cut pictures failed
    // hundreds of files at once, each with a modal box to click through.
    if (m_causes.First("report\n" + extension + "\n" + loaderCause))
        ErrorMsg(text, 0);
    else
        LogResourceText(text);
    if (m_chat) {
        m_chat("Resource File Loading fail", 0xFF);
        m_chat(name, 0xFF);
        m_chat(path, 0xFF);
    }
}

bool myResouceGetErrorMessageOutput::HasReported(const std::string& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_reported.count(path) != 0;
}

std::vector<std::string> myResouceGetErrorMessageOutput::Reported() {
    std::lock_guard<std::mutex> guard(m_lock);
    return std::vector<std::string>(m_reported.begin(), m_reported.end());
}

void myResouceGetErrorMessageOutput::Clear() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_reported.clear();
    }
    m_causes.Clear();
}

// --- the manager ---

bool CResMgr::CreateInstance() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    if (g_resMgr) return false;
    g_resMgr = new CResMgr();
    // The configuration and the user-interface paths ask the one manager.
    SetResourceExistsQuery([](const std::string& name) {
        CResMgr* manager = InstanceCResMgr();
        return manager && manager->IsExistString(name);
    });
    return true;
}

void CResMgr::DestroyInstance() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    delete g_resMgr;
    g_resMgr = nullptr;
}

CResMgr* InstanceCResMgr() {
    {
        std::lock_guard<std::mutex> guard(g_instanceLock);
        if (g_resMgr) return g_resMgr;
    }
    CResMgr::CreateInstance();
    std::lock_guard<std::mutex> guard(g_instanceLock);
    return g_resMgr;
}

// The texts a look-up works on, on the stack: no look-up allocates.
struct CResMgr::NameBuffers {
    char lowered[kNameBuffer];
    size_t loweredLength = 0;
    char scratch[kNameBuffer];
    char path[kNameBuffer];
    size_t pathLength = 0;
    char key[CHashedName::kMaxLength + 1];
    size_t keyLength = 0;

    std::string_view Lowered() const { return std::string_view(lowered, loweredLength); }
    std::string_view Path() const { return std::string_view(path, pathLength); }
    std::string_view Key() const { return std::string_view(key, keyLength); }
};

struct CResMgr::PendingLoad {
    std::thread::id thread;
    bool finished = false;
};

CResMgr::CResMgr() = default;

CResMgr::~CResMgr() { UnloadAll(); }

int CResMgr::RegisterType(const std::string& extension, const std::string& folder, std::unique_ptr<CRes> prototype) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::lock_guard<CShortLock> indexLock(m_indexLock);
    auto it = m_extensions.find(extension);
    if (it != m_extensions.end()) {
        m_prototypes[static_cast<size_t>(it->second)] = std::move(prototype);
        return it->second;
    }
    const int index = static_cast<int>(m_folders.size());
    m_extensions.emplace(extension, index);
    m_folders.push_back(folder);
    m_prototypes.push_back(std::move(prototype));
    m_caches.emplace_back();
    m_indexes.emplace_back().reserve(kReservedIndexEntries);
    return index;
}

int CResMgr::GetTypeIndex(const char* extension) const {
    if (!extension) return -1;
    auto it = m_extensions.find(extension);
    return it == m_extensions.end() ? -1 : it->second;
}

int CResMgr::Prepare(const char* name, NameBuffers& buffers) const {
    buffers.loweredLength = strnlen(name, kNameBuffer - 1);
    std::memcpy(buffers.lowered, name, buffers.loweredLength);
    LowerSkippingTrailBytes(buffers.lowered, buffers.loweredLength);
    const std::string_view lowered = buffers.Lowered();
    const size_t dot = lowered.rfind('.');
    if (dot == std::string_view::npos) return -1;
    auto it = m_extensions.find(lowered.substr(dot + 1));
    return it == m_extensions.end() ? -1 : it->second;
}

std::string_view CResMgr::ResolveAliasView(std::string_view name, char* scratch) const {
    if (m_alias.empty()) return name;
    auto it = m_alias.find(name);
    if (it != m_alias.end()) return it->second;
    size_t at = name.rfind('@');
    if (at != std::string_view::npos && at >= 4) {
        // The three characters before the one in front of "@" are cut.
        std::memcpy(scratch, name.data(), at - 4);
        std::memcpy(scratch + at - 4, name.data() + at - 1, name.size() - at + 1);
        it = m_alias.find(std::string_view(scratch, name.size() - 3));
        if (it != m_alias.end()) return it->second;
    }
    return name;
}

std::string CResMgr::ResolveAlias(const std::string& name) const {
    std::string scratch(name.size(), '\0');
    return std::string(ResolveAliasView(name, scratch.data()));
}

bool CResMgr::MakePathInto(std::string_view name, std::string_view folder, char* out, size_t& length) {
    const bool prefixed = folder.empty() || HasFolderPrefix(name, folder);
    length = (prefixed ? 0 : folder.size()) + name.size();
    if (length >= kNameBuffer) return false;
    if (!prefixed) std::memcpy(out, folder.data(), folder.size());
    std::memcpy(out + (prefixed ? 0 : folder.size()), name.data(), name.size());
    return true;
}

std::string CResMgr::MakePath(const std::string& name, const std::string& folder) const {
    if (folder.empty() || HasFolderPrefix(name, folder)) return name;
    return folder + name;
}

bool CResMgr::ComposePath(int type, NameBuffers& b) const {
    const std::string& folder = m_folders[static_cast<size_t>(type)];
    const std::string_view resolved = ResolveAliasView(b.Lowered(), b.scratch);
    // A path too long for the buffer is far too long for a key as well.
    if (!MakePathInto(resolved, folder, b.path, b.pathLength)) return false;
    const std::string_view path = b.Path();
    // Names come from data files and the network: one that leaves the data
    // folder (a drive, a root, "..") is refused, but for the skin folders,
    // as is one too long to key.
    const std::string_view own = path.substr(folder.size() <= path.size() ? folder.size() : 0);
    if (!CFile::IsSafeResourceName(own)) return false;
    b.keyLength = KeyOf(path, b.key).size();
    // The key stops at a zero byte or at the longest name a key holds: a
    // path that was cut does not fit.
    return b.keyLength < CHashedName::kMaxLength || b.keyLength == path.size() || path[b.keyLength] == '\0';
}

CRes* CResMgr::FindIndexed(int typeIndex, std::string_view key) {
    if (typeIndex < 0 || static_cast<size_t>(typeIndex) >= m_indexes.size()) return nullptr;
    const Index& index = m_indexes[static_cast<size_t>(typeIndex)];
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

CRes* CResMgr::FindAndTouch(int typeIndex, std::string_view key) {
    const uint32_t now = platform::timeGetTime();
    std::lock_guard<CShortLock> indexLock(m_indexLock);
    CRes* cached = FindIndexed(typeIndex, key);
    if (cached) cached->m_lastUse = now;
    return cached;
}

CRes* CResMgr::GetFromString(const std::string& name) {
    if (name.empty()) return nullptr;
    return Get(name.c_str());
}

CRes* CResMgr::Get(const char* name) {
    if (!name) return nullptr;
    NameBuffers buffers;
    const uint32_t now = platform::timeGetTime();
    int type = -1;
    {
        // A hit takes the index lock only: it never waits for a load's file
        // work nor for the manager's lock.
        std::lock_guard<CShortLock> indexLock(m_indexLock);
        type = Prepare(name, buffers);
        if (type < 0 || !ComposePath(type, buffers)) return nullptr;
        if (CRes* cached = FindIndexed(type, buffers.Key())) {
            cached->m_lastUse = now;
            return cached;
        }
    }
    // A drawing worker reads no file: the pass is drawn again on the main
    // thread, which loads it.
    if (draw_worker::Refuse()) return nullptr;
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    return LoadOutsideLock(name, type, buffers, lock);
}

CRes* CResMgr::LoadOutsideLock(const char* name, int type, const NameBuffers& buffers,
                               std::unique_lock<std::recursive_mutex>& lock) {
    // Each name is loaded once: a thread asking for a name another thread is
    // loading waits for that load instead of reading the file again. A load
    // asking for its own name again (on its own thread) loads it again.
    // Another thread may have cached it since the look-up.
    if (CRes* cached = FindAndTouch(type, buffers.Key())) return cached;
    const auto loadKey = std::make_pair(type, std::string(buffers.Key()));
    const auto self = std::this_thread::get_id();
    std::shared_ptr<PendingLoad> mine;
    for (;;) {
        auto it = m_loading.find(loadKey);
        if (it == m_loading.end()) {
            mine = std::make_shared<PendingLoad>();
            mine->thread = self;
            m_loading.emplace(loadKey, mine);
            break;
        }
        if (it->second->thread == self) break;
        const std::shared_ptr<PendingLoad> pending = it->second;
        m_loadDone.wait(lock, [&] { return pending->finished; });
        if (CRes* cached = FindAndTouch(type, buffers.Key())) return cached;
    }
    // Whatever happens to the load, its waiters are woken.
    struct Finish {
        CResMgr& mgr;
        std::unique_lock<std::recursive_mutex>& lock;
        const std::pair<int, std::string>& key;
        std::shared_ptr<PendingLoad>& pending;
        ~Finish() {
            if (!pending) return;
            if (!lock.owns_lock()) lock.lock();
            mgr.m_loading.erase(key);
            pending->finished = true;
            mgr.m_loadDone.notify_all();
        }
    } finish{*this, lock, loadKey, mine};

    const std::string path(buffers.Path());
    CRes* prototype = m_prototypes[static_cast<size_t>(type)].get();
    std::unique_ptr<CRes> res = prototype ? prototype->Clone() : nullptr;
    if (!res) return nullptr;
    // The load runs under the manager's lock, so two loads never run at once
    // and no reader has to be safe for two threads; cache hits take only the
    // index lock and do not wait for it.
    res->m_quietLoad = m_reporter.HasReported(path);
    ResourceLoadAccount account(m_reporter.Causes(), path);
    res->m_loadAccount = &account;
    const bool loaded = res->Load(path.c_str());
    res->m_loadAccount = nullptr;
    if (!loaded) {
        lock.unlock();
        res.reset();
        m_reporter.Report(name, path, account.Cause());
        return nullptr;
    }
    // A load that asked for its own name may have cached it meanwhile.
    if (CRes* cached = FindAndTouch(type, buffers.Key())) return cached;
    res->m_name.Set(path);
    res->m_typeIndex = type;
    res->m_lastUse = platform::timeGetTime();
    CRes* raw = res.get();
    if (raw->IsAnimated()) m_animated.push_back(raw);
    m_caches[static_cast<size_t>(type)].emplace(&raw->m_name, std::move(res));
    Publish(raw);
    return raw;
}

void CResMgr::Publish(CRes* res) {
    Index& index = m_indexes[static_cast<size_t>(res->m_typeIndex)];
    // The entry is made before the index lock is taken, so that linking it
    // in allocates nothing.
    Index staging;
    Index::node_type entry = staging.extract(staging.emplace(res->m_name.View(), res).first);
    const bool grows = static_cast<float>(index.size() + 1) > index.max_load_factor() * index.bucket_count();
    if (!grows) {
        std::lock_guard<CShortLock> indexLock(m_indexLock);
        index.insert(std::move(entry));
        return;
    }
    // Growing moves every entry into new buckets: that is done on a copy
    // (only holders of the manager's lock change an index, so it can be read
    // here), which takes the index's place in one swap; the old buckets are
    // freed after the lock is let go.
    Index grown;
    grown.reserve(2 * (index.size() + 1));
    grown.insert(index.begin(), index.end());
    grown.insert(std::move(entry));
    std::lock_guard<CShortLock> indexLock(m_indexLock);
    index.swap(grown);
}

bool CResMgr::IsExistString(const std::string& name) {
    if (name.empty()) return false;
    return IsExist(name.c_str());
}

bool CResMgr::IsExist(const char* name) {
    if (!name) return false;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    NameBuffers buffers;
    const int type = Prepare(name, buffers);
    if (type < 0) return false;
    const std::string& folder = m_folders[static_cast<size_t>(type)];
    const std::string path = MakePath(std::string(buffers.Lowered()), folder);
    const std::string own = path.substr(folder.size() <= path.size() ? folder.size() : 0);
    if (!CFile::IsSafeResourceName(own)) return false;
    char key[CHashedName::kMaxLength + 1];
    if (FindAndTouch(type, KeyOf(path, key))) return true;
    return CFile::IsExist(path, false);
}

std::string CResMgr::GetAliasMapName(const std::string& mapName) {
    const std::string resolved = ResolveAlias(mapName + ".gat");
    size_t gat = resolved.find(".gat");
    // An alias without ".gat" names the map as it is.
    return gat == std::string::npos ? resolved : resolved.substr(0, gat);
}

void CResMgr::SetAlias(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::lock_guard<CShortLock> indexLock(m_indexLock);
    m_alias.emplace(key, value);
}

void CResMgr::LoadNameTable() {
    // Read aside and swapped in: look-ups resolve names under the index lock.
    std::map<std::string, std::string, std::less<>> alias;
    ReadNameTable(alias);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    {
        std::lock_guard<CShortLock> indexLock(m_indexLock);
        m_alias.swap(alias);
    }
}

void CResMgr::ReadNameTable(std::map<std::string, std::string, std::less<>>& alias) {
    CFile file;
    if (!file.Open("ResNameTable.txt", CFile::MODE_READ)) return;
    const char* bytes = reinterpret_cast<const char*>(file.GetBuffer());
    const uint32_t size = file.GetSize();
    std::string token, key;
    bool haveKey = false;
    for (uint32_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        // The file is read as a zero-terminated text.
        if (c == '\0') break;
        if (c == '\n' || c == '\r') {
            token.clear();
        } else if (c == '#') {
            if (!haveKey) {
                if (!token.empty()) {
                    key = token;
                    haveKey = true;
                }
            } else {
                alias.emplace(key, token);
                key.clear();
                haveKey = false;
            }
            token.clear();
        } else {
            token.push_back(c);
        }
    }
}

void CResMgr::UpdateAnimations() {
    // Loader threads add to the list.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (CRes* res : m_animated) res->UpdateAnimation();
}

void CResMgr::Drop(Cache& cache, Cache::iterator it, Detached& detached) {
    CRes* res = it->second.get();
    Index::node_type entry;
    {
        std::lock_guard<CShortLock> indexLock(m_indexLock);
        Index& index = m_indexes[static_cast<size_t>(res->m_typeIndex)];
        if (auto found = index.find(res->m_name.View()); found != index.end()) entry = index.extract(found);
    }
    if (entry) detached.entries.push_back(std::move(entry));
    auto animated = std::find(m_animated.begin(), m_animated.end(), res);
    if (animated != m_animated.end()) m_animated.erase(animated);
    std::unique_ptr<CRes> owned = std::move(it->second);
    cache.erase(it);
    m_drops.fetch_add(1, std::memory_order_relaxed);
    if (owned->m_refCount > 0) {
        // Still held: its holders keep using it, and their last Release deletes it.
        owned->m_orphaned = true;
        owned.release();
        return;
    }
    detached.resources.push_back(std::move(owned));
}

void CResMgr::Free(Detached& detached) {
    // The entries first: their keys are the resources' own names.
    detached.entries.clear();
    for (std::unique_ptr<CRes>& res : detached.resources) {
        res->Reset();
        res.reset();
    }
    detached.resources.clear();
}

void CResMgr::DropUnreferenced(size_t typeIndex, bool byAge, uint32_t limit, Detached& detached) {
    Cache& cache = m_caches[typeIndex];
    for (auto it = cache.begin(); it != cache.end();) {
        auto next = std::next(it);
        CRes* res = it->second.get();
        if (res->m_refCount == 0 && (!byAge || LastUse(res) < limit)) Drop(cache, it, detached);
        it = next;
    }
}

uint32_t CResMgr::LastUse(const CRes* res) {
    std::lock_guard<CShortLock> indexLock(m_indexLock);
    return res->m_lastUse;
}

void CResMgr::Unload(CRes* res) {
    if (!res) return;
    Detached detached;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        const int type = res->m_typeIndex;
        if (type < 0 || static_cast<size_t>(type) >= m_caches.size()) return;
        Cache& cache = m_caches[static_cast<size_t>(type)];
        auto it = cache.find(&res->m_name);
        // Only a resource this manager holds is dropped.
        if (it == cache.end() || it->second.get() != res) return;
        Drop(cache, it, detached);
    }
    Free(detached);
}

void CResMgr::UnloadUnused() {
    Detached detached;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        const uint32_t limit = platform::timeGetTime() - kUnusedAge;
        for (size_t i = 0; i < m_caches.size(); ++i) DropUnreferenced(i, true, limit, detached);
    }
    Free(detached);
}

void CResMgr::UnloadType(const std::string& extension) {
    Detached detached;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        const int type = GetTypeIndex(extension.c_str());
        if (type < 0) return;
        DropUnreferenced(static_cast<size_t>(type), false, 0, detached);
    }
    Free(detached);
}

void CResMgr::UnloadUnreferenced() {
    Detached detached;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (size_t i = 0; i < m_caches.size(); ++i) DropUnreferenced(i, false, 0, detached);
    }
    Free(detached);
}

void CResMgr::UnloadAll() {
    Detached detached;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_animated.clear();
        for (Cache& cache : m_caches)
            while (!cache.empty()) Drop(cache, cache.begin(), detached);
    }
    Free(detached);
}
