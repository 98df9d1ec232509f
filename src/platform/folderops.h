#pragma once
// Folder operations over the disk for the client's paths. Paths are CP949
// byte strings in which "\" and "/" both separate folders, matched to the
// names on disk without regard to letter case (see path.h); names on disk are
// UTF-8, converted here.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FoundEntry {
    std::string name;  // CP949, without the folder
    bool directory = false;
};

// The entries of a folder whose names match a pattern, given as one search
// text: folder and pattern together, e.g. "LuaFiles514\\*.lua". The pattern
// takes "*" and "?" and ignores letter case; "*.*" matches every name. "." and
// ".." are never listed; symbolic links are listed as files. Sorted by name so
// every run sees the same order. An unreadable folder gives nothing.
std::vector<FoundEntry> FindEntries(std::string_view searchText);

// True when the path names an existing file or folder.
bool PathExists(std::string_view path);
// Creates one folder (its parent must exist).
bool MakeFolder(std::string_view path);
// Removes an empty folder.
bool RemoveFolder(std::string_view path);
// Gives the owner write permission on a file.
bool MakeWritable(std::string_view path);
// Deletes a file (or a symbolic link, never what it points at).
bool UnlinkFile(std::string_view path);

// True when `name` matches the wildcard pattern, ignoring ASCII letter case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The running program's file, as a full path (empty when it cannot be found).
std::string ProgramFilePath();

}  // namespace platform
