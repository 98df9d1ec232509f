// PNG decoding through libpng. libpng reports errors by a long jump back into
// DecodePngRows, whose frame holds nothing with a destructor.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "resource/bitmapres.h"

namespace {
// Read position over the caller's bytes. pos never exceeds size, so size - pos cannot wrap.
struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// png_error does not return, so the copy runs only when all the requested bytes are there.
void ReadFromMemory(png_structp png, png_bytep dst, png_size_t length) {
    auto* stream = static_cast<MemoryStream*>(png_get_io_ptr(png));
    if (length > stream->size - stream->pos) png_error(png, "read past the end of the data");
    std::memcpy(dst, stream->data + stream->pos, length);
    stream->pos += length;
}

// Replaces libpng's own handler, which would print to stderr; decoding goes on after a warning.
void OnPngWarning(png_structp, png_const_charp) {}
// Errors are not printed: the caller answers false.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Decodes into a malloc'ed block of width x height red-green-blue-alpha pixels.
bool DecodePngRows(const uint8_t* bytes, size_t size, uint8_t** out, png_bytep** rows, int* width,
                   int* height) {
    *out = nullptr;
    *rows = nullptr;
    // Checked before anything is created, so there is nothing to release. The stream still starts
    // at 0, because png_read_info reads the signature itself.
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    if (!info || !endInfo) {
        png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
        return false;
    }
    MemoryStream stream{bytes, size, 0};
    // Every libpng error from here on lands in this branch. The two blocks are reached through the
    // caller's pointers because a local changed after setjmp has no dependable value after the
    // jump. Both start as null, so freeing them is harmless if the error came before the
    // allocations.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        std::free(*rows);
        std::free(*out);
        *rows = nullptr;
        *out = nullptr;
        return false;
    }
    png_set_read_fn(png, &stream, ReadFromMemory);
    png_set_user_limits(png, 16384, 16384);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // Raised as a libpng error so that it takes the same clean-up path.
    if (static_cast<uint64_t>(w) * h > CBitmapRes::kMaxPixels) png_error(png, "picture too large");

    png_set_interlace_handling(png);
    // These steps bring each colour type to four 8-bit channels. An opaque 2-bit grey picture, for
    // example, is widened to 8 bits, gains a filler of 0xFF as alpha, and has its grey spread over
    // red, green and blue.
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_GRAY ||
        colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Must follow the transformations and precede png_get_rowbytes, which otherwise reports the
    // row size as stored in the file.
    png_read_update_info(png, info);
    // The block below is laid out for w * 4 bytes a row; longer rows would be written past its
    // end.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row size");

    *out = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * h * 4));
    *rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    // If just one allocation succeeded, the error branch frees it.
    if (!*out || !*rows) png_error(png, "out of memory");
    // All rows lie in one block: with w = 10, row 2 starts at byte 80.
    for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = *out + static_cast<size_t>(y) * w * 4;
    png_read_image(png, *rows);
    png_destroy_read_struct(&png, &info, &endInfo);
    // Only the row table is freed; the pixel block passes to the caller, who must free it.
    std::free(*rows);
    *rows = nullptr;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}
}  // namespace

bool CBitmapRes::DecodePng(const uint8_t* bytes, size_t size) {
    if (!bytes) return false;
    uint8_t* rgba = nullptr;
    png_bytep* rows = nullptr;
    int width = 0, height = 0;
    // On failure the helper has already released its blocks, and the image has not been touched
    // yet.
    if (!DecodePngRows(bytes, size, &rgba, &rows, &width, &height)) return false;
    // Freed first because AllocatePixels makes the new block before it lets go of the old one.
    FreeOwnPixels();
    uint32_t* dst = AllocatePixels(width, height);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const uint8_t* src = rgba;
    // Turns red, green, blue, alpha bytes into one word: 10 20 30 80 (hex) becomes 0x80102030.
    for (size_t i = 0; i < count; ++i, src += 4)
        dst[i] = static_cast<uint32_t>(src[3]) << 24 | static_cast<uint32_t>(src[0]) << 16 |
                 static_cast<uint32_t>(src[1]) << 8 | src[2];
    std::free(rgba);
    m_hasAlpha = 1;
    return true;
}
