#pragma once
// Files the client writes itself (ban log, mini party places): written under
// a temporary name and renamed over the old one, so a crash while writing
// keeps the old file whole.
#include <cstdint>
#include <span>
#include <string>

// False when the file could not be written (the old one, if any, stays).
// With reportFailure the file service's error box names the file.
bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes, bool reportFailure);
