#include "resource/resmgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/errormsg.h"
#include "base/file.h"
#include "platform/clock.h"
#include "resource/res.h"

namespace {

// The manager is made and destroyed on the main thread at start-up and
// shutdown; the lock guards the lazy creation by InstanceCResMgr.
std::mutex g_instanceLock;
CResMgr* g_instance = nullptr;

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A to Z only; both bytes of a double-byte character stay as they are.
void LowerSkippingTrailBytes(std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x81 && c <= 0xFE) {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c - 'A' + 'a');
    }
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// --- load-failure reporter ---

void myResouceGetErrorMessageOutput::Report(const std::string& name, const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && LowerAscii(path.substr(dot)) == ".ebm") return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_reported.insert(path).second) return;
    }
    char text[1024];
    std::snprintf(text, sizeof(text), "Resource File Loading fail\n%s\n%s", name.c_str(), path.c_str());
    ErrorMsg(text, 0);
    if (m_chat) {
        m_chat("Resource File Loading fail", 0xFF);
        m_chat(name, 0xFF);
        m_chat(path, 0xFF);
    }
}

void myResouceGetErrorMessageOutput::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_reported.clear();
}

// --- the manager ---

bool CResMgr::CreateInstance() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    if (g_instance) return false;
    g_instance = new CResMgr();
    return true;
}

void CResMgr::DestroyInstance() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    delete g_instance;
    g_instance = nullptr;
}

CResMgr* InstanceCResMgr() {
    {
        std::lock_guard<std::mutex> guard(g_instanceLock);
        if (g_instance) return g_instance;
    }
    CResMgr::CreateInstance();
    std::lock_guard<std::mutex> guard(g_instanceLock);
    return g_instance;
}

CResMgr::CResMgr() = default;

CResMgr::~CResMgr() { UnloadAll(); }

int CResMgr::RegisterType(const std::string& extension, const std::string& folder, std::unique_ptr<CRes> prototype) {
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
    return index;
}

int CResMgr::GetTypeIndex(const char* extension) const {
    if (!extension) return -1;
    auto it = m_extensions.find(extension);
    return it == m_extensions.end() ? -1 : it->second;
}

int CResMgr::Prepare(const char* name, std::string& lowered) const {
    lowered.assign(name, strnlen(name, kNameBuffer - 1));
    LowerSkippingTrailBytes(lowered);
    size_t dot = lowered.rfind('.');
    if (dot == std::string::npos) return -1;
    return GetTypeIndex(lowered.c_str() + dot + 1);
}

std::string CResMgr::ResolveAlias(const std::string& name) const {
    auto it = m_alias.find(name);
    if (it != m_alias.end()) return it->second;
    size_t at = name.rfind('@');
    if (at != std::string::npos && at >= 4) {
        std::string shortened = name;
        shortened.erase(at - 4, 3);
        it = m_alias.find(shortened);
        if (it != m_alias.end()) return it->second;
    }
    return name;
}

std::string CResMgr::MakePath(const std::string& name, const std::string& folder) const {
    // Folders compare without regard to case: names arrive lower-cased, and a
    // folder written with capitals must not be put in front twice.
    if (folder.empty() || StartsWith(LowerAscii(name.substr(0, folder.size())), LowerAscii(folder))) return name;
    return folder + name;
}

CRes* CResMgr::FindCached(int typeIndex, const std::string& path) {
    if (typeIndex < 0 || static_cast<size_t>(typeIndex) >= m_caches.size()) return nullptr;
    const CHashedName key(path);
    Cache& cache = m_caches[static_cast<size_t>(typeIndex)];
    auto it = cache.find(&key);
    return it == cache.end() ? nullptr : it->second.get();
}

CRes* CResMgr::GetFromString(const std::string& name) {
    if (name.empty()) return nullptr;
    return Get(name.c_str());
}

CRes* CResMgr::Get(const char* name) {
    if (!name) return nullptr;
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    std::string lowered;
    const int type = Prepare(name, lowered);
    if (type < 0) return nullptr;
    const std::string& folder = m_folders[static_cast<size_t>(type)];
    const std::string resolved = ResolveAlias(lowered);
    const std::string path = MakePath(resolved, folder);
    // Names come from data files and the network: one that leaves the data
    // folder (a drive, a root, "..") is refused, but for the skin folders,
    // as is one too long to key.
    const std::string own = path.substr(folder.size() <= path.size() ? folder.size() : 0);
    if (!CFile::IsSafeResourceName(own) || !CHashedName::Fits(path)) return nullptr;

    if (CRes* cached = FindCached(type, path)) {
        cached->m_lastUse = platform::timeGetTime();
        return cached;
    }
    CRes* prototype = m_prototypes[static_cast<size_t>(type)].get();
    std::unique_ptr<CRes> res = prototype ? prototype->Clone() : nullptr;
    if (!res) return nullptr;
    if (!res->Load(path.c_str())) {
        res.reset();
        lock.unlock();
        m_reporter.Report(name, path);
        return nullptr;
    }
    res->m_name.Set(path);
    res->m_typeIndex = type;
    res->m_lastUse = platform::timeGetTime();
    CRes* raw = res.get();
    if (raw->IsAnimated()) m_animated.push_back(raw);
    m_caches[static_cast<size_t>(type)].emplace(&raw->m_name, std::move(res));
    return raw;
}

bool CResMgr::IsExistString(const std::string& name) {
    if (name.empty()) return false;
    return IsExist(name.c_str());
}

bool CResMgr::IsExist(const char* name) {
    if (!name) return false;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::string lowered;
    const int type = Prepare(name, lowered);
    if (type < 0) return false;
    const std::string& folder = m_folders[static_cast<size_t>(type)];
    const std::string path = MakePath(lowered, folder);
    const std::string own = path.substr(folder.size() <= path.size() ? folder.size() : 0);
    if (!CFile::IsSafeResourceName(own)) return false;
    if (CRes* cached = FindCached(type, path)) {
        cached->m_lastUse = platform::timeGetTime();
        return true;
    }
    return CFile::IsExist(path, false);
}

std::string CResMgr::GetAliasMapName(const std::string& mapName) {
    const std::string resolved = ResolveAlias(mapName + ".gat");
    size_t gat = resolved.find(".gat");
    // An alias without ".gat" names the map as it is.
    return gat == std::string::npos ? resolved : resolved.substr(0, gat);
}

void CResMgr::LoadNameTable() {
    m_alias.clear();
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
                m_alias.emplace(key, token);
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
    for (CRes* res : m_animated) res->UpdateAnimation();
}

void CResMgr::Drop(Cache& cache, Cache::iterator it) {
    CRes* res = it->second.get();
    auto animated = std::find(m_animated.begin(), m_animated.end(), res);
    if (animated != m_animated.end()) m_animated.erase(animated);
    std::unique_ptr<CRes> owned = std::move(it->second);
    cache.erase(it);
    if (owned->m_refCount > 0) {
        // Still held: its holders keep using it, and their last Release deletes it.
        owned->m_orphaned = true;
        owned.release();
        return;
    }
    owned->Reset();
}

void CResMgr::DropUnreferenced(size_t typeIndex, bool byAge, uint32_t limit) {
    Cache& cache = m_caches[typeIndex];
    for (auto it = cache.begin(); it != cache.end();) {
        auto next = std::next(it);
        CRes* res = it->second.get();
        if (res->m_refCount == 0 && (!byAge || res->m_lastUse < limit)) Drop(cache, it);
        it = next;
    }
}

void CResMgr::Unload(CRes* res) {
    if (!res) return;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const int type = res->m_typeIndex;
    if (type < 0 || static_cast<size_t>(type) >= m_caches.size()) return;
    Cache& cache = m_caches[static_cast<size_t>(type)];
    auto it = cache.find(&res->m_name);
    // Only a resource this manager holds is dropped.
    if (it == cache.end() || it->second.get() != res) return;
    Drop(cache, it);
}

void CResMgr::UnloadUnused() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const uint32_t limit = platform::timeGetTime() - kUnusedAge;
    for (size_t i = 0; i < m_caches.size(); ++i) DropUnreferenced(i, true, limit);
}

void CResMgr::UnloadType(const std::string& extension) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const int type = GetTypeIndex(extension.c_str());
    if (type < 0) return;
    DropUnreferenced(static_cast<size_t>(type), false, 0);
}

void CResMgr::UnloadUnreferenced() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (size_t i = 0; i < m_caches.size(); ++i) DropUnreferenced(i, false, 0);
}

void CResMgr::UnloadAll() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_animated.clear();
    for (Cache& cache : m_caches)
        while (!cache.empty()) Drop(cache, cache.begin());
}
