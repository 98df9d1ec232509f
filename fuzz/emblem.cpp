// Decodes fuzzed bytes as a guild emblem file and steps its animation. The
// bytes are read twice: as the file (a compressed stream, which a changed
// byte almost always breaks) and, compressed here, as the picture inside it,
// so that the changes reach the picture decoders.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <zlib.h>

#include "resource/emblemres.h"
#include "silentboxes.h"

namespace {

void LoadEmblem(std::span<const uint8_t> file) {
    CEmblemRes emblem;
    emblem.LoadFromMemory("fuzz.ebm", file);
    for (int i = 0; i < 4 && emblem.IsAnimated(); ++i) emblem.UpdateAnimation();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    if (size > 1 << 17) return 0;
    LoadEmblem(std::span<const uint8_t>(data, size));
    uLongf length = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> file(length);
    if (compress(file.data(), &length, data, static_cast<uLong>(size)) == Z_OK)
        LoadEmblem(std::span<const uint8_t>(file.data(), length));
    return 0;
}
