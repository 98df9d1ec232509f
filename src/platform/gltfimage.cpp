#include "platform/gltfimage.h"

#include <cstdint>
#include <cstring>

// Images embedded in model files are PNG or JPEG; the size limit keeps a
// forged header from asking for an unbounded picture.
#define STBI_MAX_DIMENSIONS 4096
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
// The writer (included by the wrapper) lets test fixtures embed their pictures.
#define STB_IMAGE_WRITE_IMPLEMENTATION

#define TINYGLTF_IMPLEMENTATION
#include "platform/tinygltf.h"

namespace platform {

namespace {

uint32_t ReadBigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

bool PngChunksFit(const unsigned char* bytes, size_t size) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return true;
    size_t at = sizeof kSignature;
    while (at < size) {
        // length, type, data, checksum
        if (size - at < 12) return false;
        const uint32_t length = ReadBigEndian32(bytes + at);
        if (length > size - at - 12) return false;
        const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += 12 + static_cast<size_t>(length);
        if (end) return true;
    }
    return false;
}

bool LoadGltfImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, comp = 0;
    // The decoder grows its compressed-data buffer to each chunk's declared
    // length before reading it, so a forged length would ask for up to a
    // gigabyte: only pictures whose chunks lie inside the bytes go to it.
    if (size <= 0 || !PngChunksFit(bytes, static_cast<size_t>(size)) ||
        !stbi_info_from_memory(bytes, size, &w, &h, &comp)) {
        if (err) *err += "unreadable image\n";
        return false;
    }
    stbi_uc* data = stbi_load_from_memory(bytes, size, &w, &h, &comp, 0);
    if (!data) {
        if (err) *err += "unreadable image\n";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = comp;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(comp));
    stbi_image_free(data);
    return true;
}

}  // namespace platform
