// Decodes fuzzed bytes as a guild emblem file and steps its animation.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/emblemres.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CEmblemRes emblem;
    emblem.LoadFromMemory("fuzz.ebm", std::span<const uint8_t>(data, size));
    for (int i = 0; i < 4 && emblem.IsAnimated(); ++i) emblem.UpdateAnimation();
    return 0;
}
