#pragma once
// The GIF targets leave out pictures whose logical screen is larger than the
// client's pictures get (a million pixels): each frame of such a picture
// fills a canvas of the whole screen, which takes most of a run's time while
// the decoding does not depend on the screen's size. The size checks of the
// decoder itself are met by the pictures up to that size.
#include <cstddef>
#include <cstdint>

inline constexpr uint64_t kFuzzGifScreenPixels = 1u << 20;

inline bool GifScreenWithinFuzzLimit(const uint8_t* file, size_t size) {
    if (size < 10) return true;
    const uint64_t width = file[6] | file[7] << 8;
    const uint64_t height = file[8] | file[9] << 8;
    return width * height <= kFuzzGifScreenPixels;
}
