// Reads fuzzed bytes as a wave sound file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resource/wave.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CWave wave;
    wave.LoadFromMemory(std::vector<uint8_t>(data, data + size));
    return 0;
}
