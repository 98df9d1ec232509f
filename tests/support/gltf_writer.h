#pragma once
// Builds small glTF 2.0 binary model files for tests: a node tree, rigid and
// skinned meshes, materials with embedded pictures, animations. The model is
// public so a test can break it on purpose before writing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tinygltf.h"

class GltfWriter {
public:
    using Vec3 = std::array<float, 3>;
    using Quat = std::array<float, 4>;  // x, y, z, w

    // A node under the parent (-1: a root of the scene); answers its index.
    int AddNode(const std::string& name, int parent = -1, Vec3 translation = {0, 0, 0}, Quat rotation = {0, 0, 0, 1},
                Vec3 scale = {1, 1, 1});
    // A picture of width * height pixels with 1 to 4 channels; answers the texture index.
    int AddTexture(const std::string& name, int width, int height, int channels, const std::vector<uint8_t>& pixels);
    // Answers the material index; texture -1 for none.
    int AddMaterial(const std::string& name, int texture = -1);
    // A mesh drawn at the node; answers the mesh index.
    int AddRigidMesh(int node, const std::string& name, const std::vector<Vec3>& positions,
                     const std::vector<uint16_t>& indices, int material = -1);
    // A mesh skinned to the joints (node indices); four joints (indices into
    // `joints`) and weights per vertex. Inverse bind matrices come from the
    // nodes' rest places unless given (16 floats per joint, glTF order).
    int AddSkinnedMesh(int node, const std::string& name, const std::vector<int>& joints,
                       const std::vector<Vec3>& positions, const std::vector<std::array<uint16_t, 4>>& vertexJoints,
                       const std::vector<std::array<float, 4>>& weights, const std::vector<uint16_t>& indices,
                       int material = -1, const std::vector<float>& inverseBind = {});
    // Answers the animation index.
    int AddAnimation(const std::string& name);
    // path: "translation", "scale" (3 values a key) or "rotation" (4).
    void AddChannel(int animation, int node, const std::string& path, const std::vector<float>& times,
                    const std::vector<float>& values, const std::string& interpolation = "LINEAR");

    // Appends an accessor over new bytes; answers its index.
    int AddAccessor(const void* data, size_t bytes, size_t count, int componentType, int type, bool normalized = false);

    // The file bytes (glTF binary).
    std::string ToGlb();

    tinygltf::Model model;

private:
    void EnsureScene();
    bool started_ = false;
};
