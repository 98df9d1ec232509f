#include "platform/pathrename.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/codepage.h"

namespace platform {

namespace {
std::string DiskPath(std::string_view path) {
    std::string disk = Cp949ToUtf8(path);
    std::replace(disk.begin(), disk.end(), '\\', '/');
    return disk;
}
}  // namespace

bool RenamePath(std::string_view from, std::string_view to) {
    return std::rename(DiskPath(from).c_str(), DiskPath(to).c_str()) == 0;
}

}  // namespace platform
