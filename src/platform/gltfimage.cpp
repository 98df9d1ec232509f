#include "platform/gltfimage.h"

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

bool LoadGltfImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, comp = 0;
    if (size <= 0 || !stbi_info_from_memory(bytes, size, &w, &h, &comp)) {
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
