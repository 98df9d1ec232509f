/*
 * Compresses packed rows with libjpeg into memory the library allocates, then copies the result
 * into the caller's vector. A fatal libjpeg error must not return to the library, so its handler
 * jumps back into the encoding function, which frees everything and answers false.
 */
#include "platform/jpegwriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace platform {

namespace {

struct ErrorJump {
    // `mgr` must stay the first member: OnError gets only a pointer to it and casts that to the
    // whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

}  // namespace

bool EncodeJpegBgr(const uint8_t* pixels, uint32_t width, uint32_t height, std::vector<uint8_t>* out) {
    if (!out) return false;
    out->clear();
    if (!pixels || width == 0 || height == 0 || width > 65500 || height > 65500) return false;
    jpeg_compress_struct info{};
    ErrorJump err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    // The encoder's memory destination, written through pointers so that it
    // is still valid after an error jumps back; freed on every path below.
    struct Dest {
        unsigned char* data = nullptr;
        unsigned long size = 0;
    };
    const auto dest = std::make_unique<Dest>();
    // Zero on the first pass, 1 when OnError jumps here. It must be armed before
    // jpeg_create_compress, which can already fail.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(dest->data);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &dest->data, &dest->size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last bytes and settles `data` and `size`, so both are read only afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out->assign(dest->data, dest->data + dest->size);
    std::free(dest->data);
    return true;
}

}  // namespace platform
