// Reads fuzzed bytes as an effect animation (".str") file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/ezeffectres.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CEZeffectRes effect;
    effect.LoadFromMemory(std::span<const uint8_t>(data, size));
    return 0;
}
