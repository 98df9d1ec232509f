// The GIF decoder and its LZW decoder over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gifscreen.h"
#include "resource/gifres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    std::vector<uint8_t> out;
    GifLzwDecode(data[0] & 15, std::span<const uint8_t>(data + 1, size - 1), out, 4096);
    if (!GifScreenWithinFuzzLimit(data, size)) return 0;
    CGifRes gif;
    gif.DecodeGif(data, size, false);
    gif.Reset();
    return 0;
}
