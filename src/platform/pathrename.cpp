#include "platform/pathrename.h"

#include <cstdio>
#include <string>

#include "platform/path.h"

namespace platform {

// Both ends go through the same case-blind matching as every open, so a file
// written under "savedata" is renamed there even when the data names the
// folder "SaveData": the rename lands on the file the next read finds.
bool RenamePath(std::string_view from, std::string_view to) {
    const std::string source = ResolveDataPath(from);
    if (source.empty()) return false;
    const std::string target = ResolveDataPathForWrite(to);
    if (target.empty()) return false;
    return std::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace platform
