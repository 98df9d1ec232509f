// JPEG decoding through libjpeg. The library reports errors by a long jump
// back into DecodeJpegPixels, whose frame holds nothing with a destructor.
#include <algorithm>
#include <csetjmp>
#include <memory>
#include <new>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "resource/bitmapres.h"

namespace {
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}
void OnJpegMessage(j_common_ptr) {}  // warnings are not shown

// Where the decoded rows go: the image's own pixel block and a scratch of
// ScratchRows rows (plus kScratchSlack words), made once the size is known. The scratch belongs to the caller's frame: the library's long jump
// would skip a destructor in DecodeJpegPixels' own.
constexpr size_t kScratchSlack = 4;
// Rows of the scratch: a batch, and never more than the picture has, so that
// the scratch is never larger than the picture.
size_t ScratchRows(size_t height) { return std::min<size_t>(CBitmapRes::kJpegRowsPerRead, height); }
struct PixelTarget {
    CBitmapRes* image;
    std::unique_ptr<uint32_t[]>* scratch;
    uint32_t* (*allocate)(CBitmapRes* image, std::unique_ptr<uint32_t[]>& scratch, int width, int height);
};

// Magenta is the colour key of pictures without an alpha channel: red and
// blue of 254 or more have their top seven bits set, green of 3 or less its
// top six clear, so one mask and one compare test a 0x??RRGGBB word, and the
// compiler runs the test over several pixels at a time.
constexpr uint32_t kKeyMask = 0x00FEFCFEu;
constexpr uint32_t kKeyBits = 0x00FE00FEu;
constexpr uint32_t kKeyedPixel = 0x000A0A0Au;
bool IsKeyColour(uint32_t pixel) { return (pixel & kKeyMask) == kKeyBits; }

// Copies decoded pixels into the block, keying them on the way; the library
// wrote alpha 0xFF, so a pixel that is not keyed stays as it is.
void CopyKeyed(const uint32_t* from, uint32_t* to, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = from[i];
        to[i] = IsKeyColour(p) ? kKeyedPixel : p;
    }
}

// Reads every row, a batch at a time, into a scratch that stays in the
// cache, and keys each batch into the pixel block from there. The library
// writes rows that start on a 16-byte boundary past the cache, so keying them
// in place would read every pixel back from memory: the scratch starts one
// word past such a boundary.
void ReadKeyedRows(jpeg_decompress_struct& info, uint32_t* pixels, uint32_t* scratch) {
    const size_t width = info.output_width;
    const size_t scratchRows = ScratchRows(info.output_height);
    const uintptr_t base = reinterpret_cast<uintptr_t>(scratch);
    uint32_t* const rowsAt = scratch + ((16 - base % 16) % 16) / 4 + 1;
    JSAMPROW rows[CBitmapRes::kJpegRowsPerRead];
    for (size_t i = 0; i < scratchRows; ++i) rows[i] = reinterpret_cast<JSAMPROW>(rowsAt + i * width);
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const auto batch = static_cast<JDIMENSION>(std::min<size_t>(scratchRows, info.output_height - first));
        const JDIMENSION done = jpeg_read_scanlines(&info, rows, batch);
        CopyKeyed(rowsAt, pixels + first * width, done * width);
    }
}

// Decodes into the pixel block, as 0xAARRGGBB words (blue first in memory,
// alpha filled with 0xFF by the library), keying each batch of rows as it
// arrives. Answers false on any error; the block may then be half written.
bool DecodeJpegPixels(const uint8_t* bytes, size_t size, const PixelTarget& target) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = OnJpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    if (static_cast<uint64_t>(info.image_width) * info.image_height > CBitmapRes::kMaxPixels ||
        info.image_width == 0 || info.image_height == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    uint32_t* pixels = target.allocate(target.image, *target.scratch, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    ReadKeyedRows(info, pixels, target.scratch->get());
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
}  // namespace

uint32_t CBitmapRes::KeyedJpegPixel(uint8_t red, uint8_t green, uint8_t blue) {
    const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
    return IsKeyColour(pixel) ? kKeyedPixel : pixel;
}

bool CBitmapRes::DecodeJpg(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0) return false;
    // A failed decode leaves the size of the image before it.
    const int oldWidth = m_width, oldHeight = m_height;
    std::unique_ptr<uint32_t[]> scratch;
    const auto allocate = [](CBitmapRes* image, std::unique_ptr<uint32_t[]>& rows, int width,
                             int height) -> uint32_t* {
        image->FreeOwnPixels();
        try {
            rows = std::make_unique_for_overwrite<uint32_t[]>(
                ScratchRows(static_cast<size_t>(height)) * static_cast<size_t>(width) + kScratchSlack);
            return image->AllocatePixels(width, height);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    };
    const PixelTarget target{this, &scratch, allocate};
    if (!DecodeJpegPixels(bytes, size, target)) {
        FreeOwnPixels();
        m_pixels = nullptr;
        m_width = oldWidth;
        m_height = oldHeight;
        return false;
    }
    m_hasAlpha = 0;
    return true;
}
