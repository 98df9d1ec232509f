#pragma once
// Renames a file or folder; both paths are CP949 with "\" or "/" separators.
#include <string_view>

namespace platform {
bool RenamePath(std::string_view from, std::string_view to);
}  // namespace platform
