// Reads fuzzed bytes as a palette (".pal") file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/sprres.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CPaletteRes palette;
    palette.LoadFromMemory(std::span<const uint8_t>(data, size));
    return 0;
}
