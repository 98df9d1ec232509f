#pragma once
// The one place the glTF and image reader libraries are compiled.
#include <cstddef>
#include <string>

namespace tinygltf {
struct Image;
}

namespace platform {

// True unless the bytes are a PNG whose chunks run past the end or that has
// no end chunk; other formats pass.
bool PngChunksFit(const unsigned char* bytes, size_t size);

// Image loader for embedded pictures (PNG or JPEG, at most 4096 pixels a
// side): decoded with their own channel count at 8 bits.
bool LoadGltfImage(tinygltf::Image* image, const int index, std::string* err, std::string* warn, int reqWidth,
                   int reqHeight, const unsigned char* bytes, int size, void* user);

}  // namespace platform
