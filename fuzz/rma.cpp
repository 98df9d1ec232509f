// Reads fuzzed bytes as an animated-model action list (".rma").
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "resource/rmares.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CRmaRes rma;
    rma.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
