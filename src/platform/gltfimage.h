#pragma once
// The one place the glTF and image reader libraries are compiled.
#include <string>

namespace tinygltf {
struct Image;
}

namespace platform {

// Image loader for embedded pictures (PNG or JPEG, at most 4096 pixels a
// side): decoded with their own channel count at 8 bits.
bool LoadGltfImage(tinygltf::Image* image, const int index, std::string* err, std::string* warn, int reqWidth,
                   int reqHeight, const unsigned char* bytes, int size, void* user);

}  // namespace platform
