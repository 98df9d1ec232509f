#pragma once
// The GIF targets leave out pictures whose logical screen is larger than
// 65,536 pixels (256 by 256): each frame of a picture fills and copies a
// canvas of the whole screen, which took most of a run's time even at a
// million pixels, while the decoding does not depend on the screen's size.
// The decoder's own size checks are met by the pictures up to that size.

inline constexpr uint64_t kFuzzGifScreenPixels = 1u << 16;

inline bool GifScreenWithinFuzzLimit(const uint8_t* file, size_t size) {
    if (size < 10) return true;
    const uint64_t width = file[6] | file[7] << 8;
    const uint64_t height = file[8] | file[9] << 8;
    return width * height <= kFuzzGifScreenPixels;
}
