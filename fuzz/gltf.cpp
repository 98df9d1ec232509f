// Reads fuzzed bytes as a skinned glTF model and copies out what the model
// loader copies: meshes, indices, vertices, bindings and texture pictures.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/granny.h"

// Walks the meshes, models and textures of one parsed file, all reached through its info, so the
// file is freed only after the last of them is read. Input that yields no file ends the run at
// once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    GrannyFile* file = GrannyReadEntireFileFromMemory(static_cast<uint32_t>(size), data);
    if (!file) return 0;
    if (GrannyFileInfo* info = GrannyGetFileInfo(file)) {
        for (GrannyMesh* mesh : info->Meshes) {
            const int32_t vertices = GrannyGetMeshVertexCount(mesh);
            const int32_t indices = GrannyGetMeshIndexCount(mesh);
            // The counts come from the input: the cap of 4,194,304 indices holds the copy below to
            // about 16 MB, and a negative count never reaches the cast to size_t.
            if (vertices < 0 || indices < 0 || vertices > 1 << 20 || indices > 1 << 22) continue;
            // The extra element keeps the buffer non-empty for a mesh with no indices.
            std::vector<uint32_t> index(static_cast<size_t>(indices) + 1);
            GrannyCopyMeshIndices(mesh, 4, index.data());
            GrannyGetMeshTriangleGroups(mesh);
            GrannyGetMeshVertices(mesh);
        }
        for (GrannyModel* model : info->Models) {
            if (!model || !model->Skeleton) continue;
            for (GrannyMesh* mesh : model->MeshBindings) {
                // The model's skeleton serves as both source and target; a binding that is made is
                // freed before the next.
                if (GrannyMeshBinding* binding = GrannyNewMeshBinding(mesh, model->Skeleton, model->Skeleton)) {
                    GrannyGetMeshBindingToBoneIndices(binding);
                    GrannyFreeMeshBinding(binding);
                }
            }
        }
        for (GrannyTexture* texture : info->Textures) GrannyTextureHasAlpha(texture);
    }
    GrannyFreeFile(file);
    return 0;
}
