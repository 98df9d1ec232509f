// TGA decoding: true colour, uncompressed (type 2) or run-length (type 10).
#include "base/bytereader.h"
#include "resource/bitmapres.h"

bool CBitmapRes::DecodeTga(const uint8_t* bytes, size_t size) {
    ByteReader in(bytes, size);
    const uint8_t idLength = in.U8();
    const uint8_t mapType = in.U8();
    const uint8_t imageType = in.U8();
    in.Seek(12);
    const int width = in.U16();
    const int height = in.U16();
    const uint8_t depth = in.U8();
    in.Skip(1 + idLength);
    if (in.Failed() || mapType != 0 || (imageType != 2 && imageType != 10)) return false;
    const size_t bpp = depth == 32 ? 4 : 3;
    const uint64_t area = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // Uncompressed data must be all there; a packet of 1 + bpp bytes gives at
    // most 128 pixels, which bounds what run-length data can describe.
    if (imageType == 2 ? !in.HasRoomFor(area, bpp) : area > in.Remaining() * 128 / (1 + bpp) + 128)
        return false;
    if (area > kMaxPixels) return false;

    FreeOwnPixels();
    uint32_t* pixels = AllocatePixels(width, height);
    auto readPixel = [&](const uint8_t* p) {
        const uint32_t alpha = bpp == 4 ? p[3] : 0xFF;
        return alpha << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    };
    // The first stored row is the bottom row, whatever the descriptor says.
    for (int row = height - 1; row >= 0; --row) {
        uint32_t* dst = pixels + static_cast<size_t>(row) * width;
        if (imageType == 2) {
            const uint8_t* src = in.Span(static_cast<size_t>(width) * bpp).data();
            for (int x = 0; x < width; ++x, src += bpp) dst[x] = readPixel(src);
            continue;
        }
        // Every row starts with a new packet; a packet running past the row's
        // end means the data is damaged.
        int x = 0;
        while (x < width) {
            const uint8_t header = in.U8();
            const int count = (header & 0x7F) + 1;
            if (in.Failed() || count > width - x) return false;
            if (header & 0x80) {
                const auto p = in.Span(bpp);
                if (p.empty()) return false;
                const uint32_t value = readPixel(p.data());
                for (int i = 0; i < count; ++i) dst[x++] = value;
            } else {
                const auto p = in.Span(bpp * static_cast<size_t>(count));
                if (p.empty()) return false;
                for (int i = 0; i < count; ++i) dst[x++] = readPixel(p.data() + bpp * i);
            }
        }
    }
    m_hasAlpha = 1;
    return true;
}
