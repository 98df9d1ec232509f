#include "platform/path.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"

namespace platform {
namespace {

struct PathCache {
    std::mutex lock;
    std::unordered_map<std::string, std::string> found;  // folded data path -> host path
};

PathCache& Cache() {
    static PathCache cache;
    return cache;
}

// UTF-8 multi-byte sequences use only bytes of 0x80 and above, so folding
// A to Z never touches them.
std::string FoldAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool Exists(const std::string& hostPath) {
    struct stat st;
    return !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A data path split into its root ("" for relative, "/" for absolute or drive
// paths) and its parts (empty parts dropped).
struct SplitPath {
    std::string root;
    std::vector<std::string> parts;
};

SplitPath Split(std::string_view path) {
    SplitPath out;
    // A drive ("c:") names the host's root: there are no drives here.
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'))) {
        out.root = "/";
        path.remove_prefix(2);
    }
    if (!path.empty() && IsSeparator(path[0])) out.root = "/";
    size_t i = 0;
    while (i < path.size()) {
        size_t j = i;
        // A trail byte may be "\" (0x5C) in CP949: step over double-byte characters.
        while (j < path.size() && !IsSeparator(path[j])) {
            if (IsCp949LeadByte(static_cast<unsigned char>(path[j])) && j + 1 < path.size())
                j += 2;
            else
                j += 1;
        }
        if (j > path.size()) j = path.size();
        if (j > i) {
            std::string_view part = path.substr(i, j - i);
            // "." and "x\.." are resolved by the text, as Windows does:
            // "data\..\x" needs no data folder.
            if (part == "..") {
                if (!out.parts.empty() && out.parts.back() != "..")
                    out.parts.pop_back();
                else if (out.root.empty())
                    out.parts.emplace_back(part);
            } else if (part != ".") {
                out.parts.emplace_back(part);
            }
        }
        i = j + 1;
    }
    return out;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The entry of `dir` whose name matches `part` without regard to case, or "".
std::string FindInFolder(const std::string& dir, const std::string& part) {
    const std::string wantUtf8 = FoldAscii(Cp949ToUtf8(part));
    const std::string wantRaw = FoldCp949Case(part);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::string();
    std::string match;
    while (dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        if (FoldAscii(name) == wantUtf8 || FoldCp949Case(name) == wantRaw) {
            match.assign(name);
            break;
        }
    }
    ::closedir(d);
    return match;
}

std::string CacheKey(std::string_view dataPath) {
    std::string key = FoldCp949Case(dataPath);
    for (char& c : key)
        if (c == '\\') c = '/';
    return key;
}

// Walks the folders of `split`, matching each part; the last `leaveOut`
// parts are not looked up. Empty when a folder is missing.
bool WalkFolders(const SplitPath& split, size_t leaveOut, std::string& host) {
    host = split.root;
    for (size_t i = 0; i + leaveOut < split.parts.size(); ++i) {
        const std::string& part = split.parts[i];
        if (part == "..") {
            host = Join(host, part);
            continue;
        }
        std::string exact = Join(host, Cp949ToUtf8(part));
        if (Exists(exact)) {
            host = exact;
            continue;
        }
        std::string found = FindInFolder(host, part);
        if (found.empty()) return false;
        host = Join(host, found);
    }
    if (host.empty()) host = ".";
    return true;
}

}  // namespace

std::string FoldCp949Case(std::string_view cp949) {
    std::string out(cp949);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsCp949LeadByte(c)) {
            ++i;  // the trail byte may look like a letter; it is not one
            continue;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string ResolveDataPath(std::string_view dataPath) {
    if (dataPath.empty()) return std::string();
    const std::string key = CacheKey(dataPath);
    PathCache& cache = Cache();
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        auto it = cache.found.find(key);
        if (it != cache.found.end()) {
            if (Exists(it->second)) return it->second;
            cache.found.erase(it);
        }
    }
    SplitPath split = Split(dataPath);
    std::string host;
    if (!WalkFolders(split, 0, host) || !Exists(host)) return std::string();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.found[key] = host;
    return host;
}

std::string ResolveDataPathForWrite(std::string_view dataPath) {
    SplitPath split = Split(dataPath);
    if (split.parts.empty()) return std::string();
    std::string existing = ResolveDataPath(dataPath);
    if (!existing.empty()) return existing;
    std::string host;
    if (!WalkFolders(split, 1, host)) return std::string();
    return Join(host == "." && split.root.empty() ? std::string() : host,
                Cp949ToUtf8(split.parts.back()));
}

bool DataPathMatchesAny(std::string_view dataPathPattern) {
    SplitPath split = Split(dataPathPattern);
    if (split.parts.empty()) return !split.root.empty();
    const std::string& last = split.parts.back();
    if (last.find_first_of("*?") == std::string::npos) return !ResolveDataPath(dataPathPattern).empty();
    std::string host;
    if (!WalkFolders(split, 1, host)) return false;
    const std::string patternUtf8 = Cp949ToUtf8(last);
    DIR* d = ::opendir(host.c_str());
    if (!d) return false;
    bool any = false;
    while (dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        if (::fnmatch(patternUtf8.c_str(), e->d_name, FNM_CASEFOLD) == 0 ||
            ::fnmatch(last.c_str(), e->d_name, FNM_CASEFOLD) == 0) {
            any = true;
            break;
        }
    }
    ::closedir(d);
    return any;
}

void ClearPathCache() {
    PathCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.found.clear();
}

}  // namespace platform
