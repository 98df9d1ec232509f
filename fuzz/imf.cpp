// Reads fuzzed bytes as a sprite-layer motion (".imf") file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/imfres.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CImfRes imf;
    imf.LoadFromMemory(std::span<const uint8_t>(data, size));
    return 0;
}
