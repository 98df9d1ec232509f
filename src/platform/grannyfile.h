#pragma once
// The content of a read model file: every structure the file information
// lists, owned here.
#include <memory>
#include <vector>

#include "platform/granny.h"

namespace platform {

struct GrannyFile {
    GrannyFileInfo Info;
    std::vector<std::unique_ptr<GrannyTexture>> Textures;
    std::vector<std::unique_ptr<GrannyMaterial>> Materials;
    std::vector<std::unique_ptr<GrannySkeleton>> Skeletons;
    std::vector<std::unique_ptr<GrannyMesh>> Meshes;
    std::vector<std::unique_ptr<GrannyModel>> Models;
    std::vector<std::unique_ptr<GrannyAnimation>> Animations;
};

// Reads glTF 2.0 binary content; null when it cannot.
std::unique_ptr<GrannyFile> ReadGltfBinary(const uint8_t* bytes, uint32_t size);

}  // namespace platform
