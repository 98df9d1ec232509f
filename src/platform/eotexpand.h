#pragma once
// The compressed (MicroType Express) form of embedded font files, expanded
// in memory to the TrueType font it holds.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// The font of a whole compressed EOT file (header included); false, with
// `font` empty, when the file does not expand.
bool ExpandCompressedEot(std::span<const uint8_t> eot, std::vector<uint8_t>& font);

}  // namespace platform
