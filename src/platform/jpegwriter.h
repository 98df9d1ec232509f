#pragma once
// JPEG encoding of 24-bit pictures (the screenshots), with the encoder's
// default quality and chroma sampling.
#include <cstdint>
#include <vector>

namespace platform {

// Encodes width x height pixels of three bytes each in the order blue, green,
// red, rows from the top, packed. False (and `out` empty) for an empty picture
// or when the encoder fails.
bool EncodeJpegBgr(const uint8_t* pixels, uint32_t width, uint32_t height, std::vector<uint8_t>* out);

}  // namespace platform
