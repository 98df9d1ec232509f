// BMP decoding (8 and 24 bits, and the packed layout of the client's image tool).
#include <cstring>

#include "base/bytereader.h"
#include "platform/debugoutput.h"
#include "resource/bitmapres.h"
#include "resource/packedbmp.h"

namespace {
constexpr uint32_t kBmpHeaderSize = 54;  // file header and a 40-byte information header
// Written to the debugger output (no box) for a bit count other than 8 and 24.
constexpr const char* kUnsupportedDepthText = "Only 16M or 8bit color format supported";

// Packs the bytes as 0xAARRGGBB with full alpha: red 1, green 2, blue 3 give 0xFF010203.
uint32_t Opaque(uint8_t r, uint8_t g, uint8_t b) {
    return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

// Rounds up to the next multiple of 4: 15 bytes (five 24-bit pixels) become 16, and 16 stays 16.
size_t PaddedRow(size_t bytes) { return (bytes + 3) & ~static_cast<size_t>(3); }

// Whether the index rows a header claims are all there: asked before the
// picture is allocated, so a header claiming a huge picture costs nothing.
bool HasIndexRows(const ByteReader& in, int width, int height) {
    // Both callers have already limited width and height to 0..0x7FFF, so neither cast can turn a
    // negative number into a huge one.
    return in.HasRoomFor(static_cast<uint64_t>(height), PaddedRow(static_cast<size_t>(width)));
}

// Index rows, bottom row first, each padded to 4 bytes (HasIndexRows first).
void ReadIndexRows(ByteReader& in, const uint32_t* palette, uint32_t* pixels, int width, int height) {
    const size_t stride = PaddedRow(static_cast<size_t>(width));
    for (int row = height - 1; row >= 0; --row) {
        // The padding bytes are taken with the row but not drawn, so the next span starts on the
        // next row.
        const uint8_t* src = in.Span(stride).data();
        uint32_t* dst = pixels + static_cast<size_t>(row) * width;
        // An index is one byte and the palette has 256 entries, so no index reads outside it.
        for (int x = 0; x < width; ++x) dst[x] = palette[src[x]];
    }
}
}  // namespace

// Starts from an empty image, and each refusal comes before AllocatePixels, so a false answer
// leaves no pixels and a size of 0 x 0.
bool CBitmapRes::DecodeBmp(const uint8_t* bytes, size_t size, bool require24x24) {
    Reset();
    ByteReader in(bytes, size);
    uint32_t palette[256];

    // The packed layout is recognised by its first 12 bytes; anything else is tried as an ordinary
    // BMP. The size test comes first so that the compare stays inside the data.
    if (size >= 12 && std::memcmp(bytes, kPackedBmpSignature, 12) == 0) {
        in.Skip(12);
        uint32_t w = 0, h = 0;
        DecodePackedBmpSize(in.U32(), w, h);
        const uint8_t depth = in.U8();
        if (in.Failed()) return false;
        if (depth > 1) {
            platform::OutputDebugStringA(kUnsupportedDepthText);
            return false;
        }
        if (require24x24 && (w != 24 || h != 24)) return false;
        // The limit keeps the casts to int and the product w * h in range.
        if (w > 0x7FFF || h > 0x7FFF) return false;
        const int width = static_cast<int>(w), height = static_cast<int>(h);
        if (depth == 1) {
            uint32_t n = in.U32();
            // A stored count of 0 stands for a full palette.
            if (n == 0) n = 256;
            if (n > 256 || !in.HasRoomFor(n, 4)) return false;
            // Entries the file does not supply become opaque black, so an index of n or more still
            // gives a defined colour.
            std::fill(palette, palette + 256, 0xFF000000u);
            const uint8_t* planeA = in.Span(2 * n).data();
            const uint8_t* planeB = in.Span(2 * n).data();
            // The palette is split in two planes of n byte pairs, 4 * n bytes together: the first
            // holds blue and green, the second holds red and a byte that is not used.
            for (uint32_t i = 0; i < n; ++i) palette[i] = Opaque(planeB[2 * i], planeA[2 * i + 1], planeA[2 * i]);
            if (!HasIndexRows(in, width, height)) return false;
            ReadIndexRows(in, palette, AllocatePixels(width, height), width, height);
        } else {
            const size_t area = static_cast<size_t>(w) * h;
            // Three bytes a pixel: blue and green pairs for the whole picture, then all the reds.
            // The rows have no padding.
            if (!in.HasRoomFor(area, 3)) return false;
            const uint8_t* planeA = in.Span(area * 2).data();
            const uint8_t* planeB = in.Span(area).data();
            uint32_t* dst = AllocatePixels(width, height);
            // Unlike the index rows, these pixels are stored top row first, so i serves as source
            // and target index alike.
            for (size_t i = 0; i < area; ++i) dst[i] = Opaque(planeB[i], planeA[2 * i + 1], planeA[2 * i]);
        }
        m_hasAlpha = 0;
        return true;
    }

    // 0x4D42 is the letters "BM" read low byte first.
    if (in.U16() != 0x4D42) return false;
    in.Seek(10);
    const uint32_t offset = in.U32();
    in.Seek(18);
    const int32_t width = in.I32();
    const int32_t height = in.I32();
    in.Seek(28);
    const uint16_t bits = in.U16();
    in.Seek(46);
    uint32_t colours = in.U32();
    // The last field read ends at byte 50, so a shorter file stops here, before its size or depth
    // is used.
    if (in.Failed()) return false;
    if (bits != 8 && bits != 24) {
        platform::OutputDebugStringA(kUnsupportedDepthText);
        return false;
    }
    if (require24x24 && (width != 24 || height != 24)) return false;
    // Top-down pictures (negative heights) are refused; an empty one decodes
    // to no pixels.
    if (width < 0 || height < 0 || width > 0x7FFF || height > 0x7FFF) return false;

    if (bits == 8) {
        if (colours == 0) colours = 256;
        if (colours > 256) return false;
        // The pixels may start no later than the end of the palette: with 256 colours, at byte 54
        // + 1024 = 1078. The count is limited first, so the product cannot overflow.
        if (offset > kBmpHeaderSize + 4 * colours) return false;
        in.Seek(kBmpHeaderSize);
        if (!in.HasRoomFor(colours, 4)) return false;
        std::fill(palette, palette + 256, 0xFF000000u);
        for (uint32_t i = 0; i < colours; ++i) {
            const uint8_t* e = in.Span(4).data();
            palette[i] = Opaque(e[2], e[1], e[0]);
        }
        // The rows begin where the header says, which need not be where reading the palette
        // stopped.
        if (!in.Seek(offset)) return false;
        if (!HasIndexRows(in, width, height)) return false;
        ReadIndexRows(in, palette, AllocatePixels(width, height), width, height);
    } else {
        // A 24-bit picture has no palette here, so its pixels may not start after byte 54.
        if (offset > kBmpHeaderSize || !in.Seek(offset)) return false;
        const size_t stride = PaddedRow(static_cast<size_t>(width) * 3);
        if (!in.HasRoomFor(static_cast<uint64_t>(height), stride)) return false;
        uint32_t* pixels = AllocatePixels(width, height);
        for (int row = height - 1; row >= 0; --row) {
            const uint8_t* src = in.Span(stride).data();
            uint32_t* dst = pixels + static_cast<size_t>(row) * width;
            // The file stores blue, green, red. src moves over the pixels only; the next row takes
            // a new span, which steps over the padding.
            for (int x = 0; x < width; ++x, src += 3) dst[x] = Opaque(src[2], src[1], src[0]);
        }
    }
    m_hasAlpha = 0;
    return true;
}
