/*
 * Assembles a TinyGLTF model in memory and writes it out as a binary glTF file. Each Add method
 * appends to one of the model's lists and answers the new index, which later calls take to refer
 * to it, so nodes, textures and materials have to be added before whatever uses them. Vertex data,
 * indices, matrices and animation keys all pass through AddAccessor into the single buffer 0.
 * Indices are not checked here, and the public model can be altered between the last Add call and
 * ToGlb.
 */
#include "support/gltf_writer.h"

#include <cstring>
#include <sstream>

// Creates scene 0 and buffer 0 on first use; the other methods address both by the fixed index 0.
// The flag decides, not the model's contents, so a scene that a test removed does not come back.
void GltfWriter::EnsureScene() {
    if (!started_) {
        started_ = true;
        model.scenes.emplace_back();
        model.defaultScene = 0;
        model.asset.version = "2.0";
        model.buffers.emplace_back();
    }
}

int GltfWriter::AddNode(const std::string& name, int parent, Vec3 translation, Quat rotation, Vec3 scale) {
    EnsureScene();
    tinygltf::Node n;
    n.name = name;
    // A transform part equal to the glTF default stays empty and so is not written; readers then
    // assume that same default.
    if (translation != Vec3{0, 0, 0}) n.translation = {translation[0], translation[1], translation[2]};
    if (rotation != Quat{0, 0, 0, 1}) n.rotation = {rotation[0], rotation[1], rotation[2], rotation[3]};
    if (scale != Vec3{1, 1, 1}) n.scale = {scale[0], scale[1], scale[2]};
    const int index = static_cast<int>(model.nodes.size());
    model.nodes.push_back(n);
    // Any negative parent makes a root. Otherwise the parent must already be in the list, so a
    // parent's index is lower than its children's when the tree is built through this method.
    if (parent < 0)
        model.scenes[0].nodes.push_back(index);
    else
        model.nodes[static_cast<size_t>(parent)].children.push_back(index);
    return index;
}

// The caller gives both the byte size and the element count, and nothing compares them: three VEC3
// float positions are 36 bytes and count 3.
int GltfWriter::AddAccessor(const void* data, size_t bytes, size_t count, int componentType, int type, bool normalized) {
    EnsureScene();
    // Zero bytes fill the buffer up to a multiple of 4, because glTF wants component data aligned
    // to its size. Three 16-bit indices end at byte 6, so a following float view starts at byte 8.
    auto& buf = model.buffers[0].data;
    while (buf.size() % 4) buf.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken after the padding and before the bytes go in, so it points at the first new byte.
    view.byteOffset = buf.size();
    view.byteLength = bytes;
    const auto* p = static_cast<const uint8_t*>(data);
    buf.insert(buf.end(), p, p + bytes);
    model.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    a.normalized = normalized;
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size()) - 1;
}

// The pixels are raw 8-bit samples, row after row, width * height * channels bytes in all; the
// size is not checked. TinyGLTF encodes them when the file is written. Every call adds an image of
// its own, even for equal pixels.
int GltfWriter::AddTexture(const std::string& name, int width, int height, int channels,
                           const std::vector<uint8_t>& pixels) {
    EnsureScene();
    tinygltf::Image img;
    img.name = name;
    img.width = width;
    img.height = height;
    img.component = channels;
    img.bits = 8;
    img.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    img.mimeType = "image/png";
    img.image = pixels;
    model.images.push_back(img);
    tinygltf::Texture tex;
    tex.source = static_cast<int>(model.images.size()) - 1;
    model.textures.push_back(tex);
    return static_cast<int>(model.textures.size()) - 1;
}

int GltfWriter::AddMaterial(const std::string& name, int texture) {
    tinygltf::Material m;
    m.name = name;
    // -1 is TinyGLTF's mark for no texture.
    m.pbrMetallicRoughness.baseColorTexture.index = texture;
    model.materials.push_back(m);
    return static_cast<int>(model.materials.size()) - 1;
}

namespace {

// Makes the part that rigid and skinned meshes share: positions, made-up texture coordinates and
// 16-bit triangle indices. Each position is three floats, hence 12 bytes. The index type limits a
// mesh to vertices that 16 bits can number.
tinygltf::Primitive Primitive(GltfWriter& w, const std::vector<GltfWriter::Vec3>& positions,
                              const std::vector<uint16_t>& indices, int material) {
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = material;
    prim.attributes["POSITION"] = w.AddAccessor(positions.data(), positions.size() * 12, positions.size(),
                                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
    std::vector<float> uv;
    for (size_t i = 0; i < positions.size(); ++i) {
        // The coordinates only have to differ between neighbours: vertices 0 to 3 get u 0, 0.25,
        // 0.5 and 0.75, and from vertex 5 on u goes past 1.
        uv.push_back(static_cast<float>(i) * 0.25f);
        uv.push_back(0.5f);
    }
    prim.attributes["TEXCOORD_0"] =
        w.AddAccessor(uv.data(), uv.size() * 4, positions.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2);
    prim.indices = w.AddAccessor(indices.data(), indices.size() * 2, indices.size(),
                                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);
    return prim;
}

}  // namespace

int GltfWriter::AddRigidMesh(int node, const std::string& name, const std::vector<Vec3>& positions,
                             const std::vector<uint16_t>& indices, int material) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    mesh.primitives.push_back(Primitive(*this, positions, indices, material));
    model.meshes.push_back(mesh);
    // A node holds one mesh index, so a second mesh given to the same node takes the first one's
    // place there, while both stay in the model.
    model.nodes[static_cast<size_t>(node)].mesh = static_cast<int>(model.meshes.size()) - 1;
    return model.nodes[static_cast<size_t>(node)].mesh;
}

int GltfWriter::AddSkinnedMesh(int node, const std::string& name, const std::vector<int>& joints,
                               const std::vector<Vec3>& positions,
                               const std::vector<std::array<uint16_t, 4>>& vertexJoints,
                               const std::vector<std::array<float, 4>>& weights, const std::vector<uint16_t>& indices,
                               int material, const std::vector<float>& inverseBind) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    tinygltf::Primitive prim = Primitive(*this, positions, indices, material);
    // Four 16-bit joint numbers make 8 bytes a vertex, and the four float weights below make 16.
    // Both lists need one entry for each position.
    prim.attributes["JOINTS_0"] = AddAccessor(vertexJoints.data(), vertexJoints.size() * 8, vertexJoints.size(),
                                              TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4);
    prim.attributes["WEIGHTS_0"] = AddAccessor(weights.data(), weights.size() * 16, weights.size(),
                                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
    mesh.primitives.push_back(prim);
    model.meshes.push_back(mesh);
    tinygltf::Skin skin;
    skin.joints = joints;
    // Without matrices the skin keeps no accessor. With them, the count comes from the joints, so
    // two joints need 32 floats; a shorter list would declare more matrices than its bytes hold.
    if (!inverseBind.empty())
        skin.inverseBindMatrices = AddAccessor(inverseBind.data(), inverseBind.size() * 4, joints.size(),
                                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4);
    model.skins.push_back(skin);
    auto& n = model.nodes[static_cast<size_t>(node)];
    n.mesh = static_cast<int>(model.meshes.size()) - 1;
    n.skin = static_cast<int>(model.skins.size()) - 1;
    return n.mesh;
}

int GltfWriter::AddAnimation(const std::string& name) {
    tinygltf::Animation a;
    a.name = name;
    model.animations.push_back(a);
    return static_cast<int>(model.animations.size()) - 1;
}

void GltfWriter::AddChannel(int animation, int node, const std::string& path, const std::vector<float>& times,
                            const std::vector<float>& values, const std::string& interpolation) {
    // This reference stays valid through the AddAccessor calls, which grow the buffer, view and
    // accessor lists but not the animations.
    tinygltf::Animation& a = model.animations[static_cast<size_t>(animation)];
    tinygltf::AnimationSampler s;
    s.input = AddAccessor(times.data(), times.size() * 4, times.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                          TINYGLTF_TYPE_SCALAR);
    // Every path but "rotation" is taken as three values a key. Eight values thus make 2 rotation
    // keys, and six make 2 translation keys.
    const int comps = path == "rotation" ? 4 : 3;
    s.output = AddAccessor(values.data(), values.size() * 4, values.size() / static_cast<size_t>(comps),
                           TINYGLTF_COMPONENT_TYPE_FLOAT, comps == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
    s.interpolation = interpolation;
    // The reader needs each input's range.
    model.accessors[static_cast<size_t>(s.input)].minValues = {times.empty() ? 0.0 : times.front()};
    // The range is read from the first and last key, so the times must ascend: {0, 0.5, 1} gives 0
    // to 1. An empty list gives 0 to 0.
    model.accessors[static_cast<size_t>(s.input)].maxValues = {times.empty() ? 0.0 : times.back()};
    a.samplers.push_back(s);
    tinygltf::AnimationChannel ch;
    // A channel's sampler index counts within its own animation, not across the model; each
    // channel gets a sampler of its own.
    ch.sampler = static_cast<int>(a.samplers.size()) - 1;
    ch.target_node = node;
    ch.target_path = path;
    a.channels.push_back(ch);
}

std::string GltfWriter::ToGlb() {
    EnsureScene();
    // An empty buffer is not valid glTF.
    if (!model.buffers.empty() && model.buffers[0].data.empty() && model.bufferViews.empty()) model.buffers.clear();
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    // The two flags turn pretty printing off and the binary form on.
    writer.WriteGltfSceneToStream(&model, out, false, true);
    return out.str();
}
