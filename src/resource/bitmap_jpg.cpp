// JPEG decoding through libjpeg. The library reports errors by a long jump
// back into DecodeJpegSamples, whose frame holds nothing with a destructor.
#include <csetjmp>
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

// Decodes into a malloc'ed buffer of red-green-blue rows (3 x width bytes each).
// Answers false and frees everything on any error.
bool DecodeJpegSamples(const uint8_t* bytes, size_t size, uint8_t** out, int* width, int* height) {
    jpeg_decompress_struct info;
    JpegError err;
    *out = nullptr;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = OnJpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    if (static_cast<uint64_t>(info.image_width) * info.image_height > CBitmapRes::kMaxPixels ||
        info.image_width == 0 || info.image_height == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    *out = static_cast<uint8_t*>(std::malloc(stride * info.output_height));
    if (!*out || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = *out + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
}  // namespace

uint32_t CBitmapRes::KeyedJpegPixel(uint8_t red, uint8_t green, uint8_t blue) {
    // Magenta is the colour key of pictures without an alpha channel.
    if (red >= 254 && green <= 3 && blue >= 254) return 0x000A0A0Au;
    return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

bool CBitmapRes::DecodeJpg(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0) return false;
    uint8_t* samples = nullptr;
    int width = 0, height = 0;
    if (!DecodeJpegSamples(bytes, size, &samples, &width, &height)) {
        m_pixels = nullptr;
        return false;
    }
    FreeOwnPixels();
    uint32_t* dst = AllocatePixels(width, height);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const uint8_t* src = samples;
    for (size_t i = 0; i < count; ++i, src += 3) {
        dst[i] = KeyedJpegPixel(src[0], src[1], src[2]);
    }
    std::free(samples);
    m_hasAlpha = 0;
    return true;
}
