// Reads fuzzed bytes as a replay file's header block.
#include <cstddef>
#include <cstdint>
#include <span>

#include "contents/replay/replayformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    replay::Info info;
    replay::ReadInfo(std::span<const uint8_t>(data, size), &info);
    return 0;
}
