#pragma once
// Paths as the client's data writes them: CP949 bytes, "\" or "/" between
// folders, any letter case. The layer finds the real file on disk by a
// case-insensitive match of each folder and file name (letters A to Z only;
// the second byte of a double-byte character is never folded) and caches
// what it found. Names on disk are UTF-8; raw CP949 names on disk match too.
#include <string>
#include <string_view>

namespace platform {

// The host path (relative when the data path is) of an existing file or
// folder, or the empty text when nothing on disk matches.
std::string ResolveDataPath(std::string_view dataPath);

// The host path at which a file may be created or replaced: the folders must
// exist (matched without regard to case); an existing file of the same name in
// any case is reused, else the name is converted as written. Empty when a
// folder is missing.
std::string ResolveDataPathForWrite(std::string_view dataPath);

// Whether any file or folder matches the data path, whose last part may hold
// the wildcards "*" and "?" (matched without regard to case).
bool DataPathMatchesAny(std::string_view dataPathPattern);

// Forgets every cached match (tests; after files are renamed).
void ClearPathCache();

// Lower-cases A to Z in a CP949 text, leaving the second byte of every
// double-byte character as it is.
std::string FoldCp949Case(std::string_view cp949);

}  // namespace platform
