#pragma once
// The rows of the sprite data manager's built-in tables. The build writes
// them from spritedatatables.txt beside this header (see
// tools/tablegen/spritetablegen.cpp), keys as CP949 bytes.
#include <cstdint>
#include <span>
#include <string_view>

namespace spritedata {

// An action file name (name and extension, no folder) and its list, one
// value per action index.
struct FrameCountRow {
    std::string_view file;
    std::span<const int32_t> counts;
};
struct FrameDelayRow {
    std::string_view file;
    std::span<const float> delays;
};

// In the order the builders offer them; a name offered twice keeps its first
// row.
std::span<const FrameCountRow> FrameCountRows();
std::span<const FrameDelayRow> FrameDelayRows();

}  // namespace spritedata
