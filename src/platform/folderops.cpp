/*
 * Turns the client's CP949 paths into host paths and runs POSIX calls on them. Calls that need an
 * existing entry go through ToDisk, while MakeFolder uses ToDiskForWrite because its last name may
 * not exist yet. FindEntries splits its search text, filters the folder's UTF-8 names with
 * MatchesWildcard and converts the hits back to CP949. Failures come back as false or an empty
 * result, and no state is kept between calls.
 */
#include "platform/folderops.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/codepage.h"
#include "platform/path.h"

namespace platform {
namespace {

// The host path as written: separators made "/", names converted.
std::string Converted(std::string_view path) {
    std::string disk = Cp949ToUtf8(path);
    // Replacing bytes after the conversion is sound because no multi-byte UTF-8 character contains
    // the backslash byte.
    std::replace(disk.begin(), disk.end(), '\\', '/');
    return disk;
}

// An existing file or folder, matched without regard to letter case.
std::string ToDisk(std::string_view path) {
    std::string host = ResolveDataPath(path);
    return host.empty() ? Converted(path) : host;
}

// A file or folder about to be made: existing folders matched without regard
// to letter case, the new name as written.
std::string ToDiskForWrite(std::string_view path) {
    std::string host = ResolveDataPathForWrite(path);
    return host.empty() ? Converted(path) : host;
}

// Bytes from 0x80 up pass unchanged, so the parts of a UTF-8 character must match exactly.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;  // every name, with or without a dot
    // Iterative match with backtracking to the last "*".
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last "*" swallows one more byte and matching resumes behind it.
            // "*ab" on "aab" first fails at the second "a", restarts with n = 1 and then succeeds.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<FoundEntry> FindEntries(std::string_view searchText) {
    std::vector<FoundEntry> found;
    size_t cut = searchText.find_last_of("\\/");
    std::string_view folder = cut == std::string_view::npos ? std::string_view(".") : searchText.substr(0, cut);
    std::string_view pattern = cut == std::string_view::npos ? searchText : searchText.substr(cut + 1);
    // A separator at position 0 leaves no folder text: "\*.lua" searches the root, not ".".
    if (folder.empty()) folder = "/";
    std::string diskFolder = ToDisk(folder);
    std::string patternUtf8 = Cp949ToUtf8(pattern);

    DIR* dir = opendir(diskFolder.c_str());
    if (!dir) return found;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!MatchesWildcard(patternUtf8, name)) continue;
        struct stat st {};
        std::string full = diskFolder + "/" + std::string(name);
        // lstat does not follow links, so a link to a folder counts as a file; an entry it cannot
        // read is still listed, as a file.
        bool directory = lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        found.push_back({Utf8ToCp949(name), directory});
    }
    closedir(dir);
    std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return found;
}

bool PathExists(std::string_view path) { return access(ToDisk(path).c_str(), F_OK) == 0; }

bool MakeFolder(std::string_view path) { return mkdir(ToDiskForWrite(path).c_str(), 0777) == 0; }

bool RemoveFolder(std::string_view path) { return rmdir(ToDisk(path).c_str()) == 0; }

bool MakeWritable(std::string_view path) {
    std::string disk = ToDisk(path);
    struct stat st {};
    if (lstat(disk.c_str(), &st) != 0) return false;
    // chmod would follow the link and change its target.
    if (S_ISLNK(st.st_mode)) return true;  // a link has no permissions of its own
    return chmod(disk.c_str(), st.st_mode | S_IWUSR) == 0;
}

bool UnlinkFile(std::string_view path) { return unlink(ToDisk(path).c_str()) == 0; }

std::string ProgramFilePath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path silently, so a full buffer counts as failure; it adds no
    // terminator either, hence the explicit length below.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
    return Utf8ToCp949(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace platform
