// Reads model files as glTF 2.0 binary content: the node tree becomes one
// skeleton and one model, each mesh primitive a mesh, each image a texture,
// each animation an animation. Everything in the file is checked before use:
// a file that breaks a rule is not read at all.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "platform/grannyfile.h"
#include "platform/grannymath.h"

#include "platform/gltfimage.h"
#include "platform/tinygltf.h"

namespace platform {
namespace {

// The meshes are drawn with 16-bit indices.
constexpr size_t kMaxMeshVertices = 65536;

// Thrown by the checks in Reader and ReadKeys and caught in Reader::Read, which turns it into a
// null result. It carries no detail, so a caller learns that a file was refused but not why. Code
// that throws it has to run inside Read, because ReadGltfBinary does not catch it.
struct Malformed {};

// No file outside the model file is ever opened.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    if (err) *err += "external files are not read\n";
    return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// One-shot converter from a parsed glTF model to a GrannyFile. The steps share f_, nodeBone_ and
// restWorld_, and later steps rely on earlier ones: materials point to textures, meshes need
// bones, rest matrices and materials, and animations need bones.
class Reader {
public:
    // Keeps only a reference, so the parsed model must outlive the reader.
    explicit Reader(const tinygltf::Model& m) : m_(m) {}
    std::unique_ptr<GrannyFile> Read();

private:
    // Elements of an accessor as floats (normalised integers scaled to 0..1).
    std::vector<float> Floats(int accessor, int type, size_t* count);
    // Elements of an accessor as whole numbers.
    std::vector<uint32_t> Integers(int accessor, int type, size_t* count);
    const uint8_t* Element(const tinygltf::Accessor& a, size_t i, size_t elementSize);
    const tinygltf::Accessor& Accessor(int index, int type, size_t* elementSize, size_t* components);

    void ReadTextures();
    void ReadMaterials();
    void ReadSkeleton();
    void ReadMeshes();
    void ReadMesh(int nodeIndex, const tinygltf::Primitive& prim, const std::string& name);
    void ReadAnimations();

    const tinygltf::Model& m_;
    // Each structure is entered twice: a plain pointer in Info for callers and the owning pointer
    // in the list of the same name. The plain pointers stay good while the lists grow, because the
    // structures themselves do not move.
    std::unique_ptr<GrannyFile> f_ = std::make_unique<GrannyFile>();
    std::vector<int> nodeBone_;  // node index -> bone index, -1 when not in the skeleton
    // Built from the node transforms alone; a skin's inverse bind matrices change the bones but
    // not these.
    std::vector<float> restWorld_;  // 16 per bone
};

// Finds an accessor and proves that all its elements lie inside its buffer, so that Element can do
// plain pointer arithmetic. Sparse accessors and those without a buffer view are refused.
// elementSize is the packed size, such as 12 for three floats, whatever the stride.
const tinygltf::Accessor& Reader::Accessor(int index, int type, size_t* elementSize, size_t* components) {
    if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size()) throw Malformed{};
    const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
    if (a.type != type || a.sparse.isSparse || a.bufferView < 0 ||
        static_cast<size_t>(a.bufferView) >= m_.bufferViews.size())
        throw Malformed{};
    const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (compSize <= 0 || comps <= 0) throw Malformed{};
    *components = static_cast<size_t>(comps);
    *elementSize = static_cast<size_t>(compSize) * static_cast<size_t>(comps);
    const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m_.buffers.size()) throw Malformed{};
    const size_t bufSize = m_.buffers[static_cast<size_t>(v.buffer)].data.size();
    // Written with a subtraction because byteOffset + byteLength could wrap round for huge values;
    // the first test keeps the subtraction from going below zero.
    if (v.byteOffset > bufSize || v.byteLength > bufSize - v.byteOffset) throw Malformed{};
    // A stride of 0 means the elements are packed without gaps.
    const size_t stride = v.byteStride ? v.byteStride : *elementSize;
    if (stride < *elementSize) throw Malformed{};
    // An empty accessor has to leave here, since a.count - 1 below would wrap round to a huge
    // number.
    if (a.count == 0) return a;
    if (a.byteOffset > v.byteLength) throw Malformed{};
    const size_t room = v.byteLength - a.byteOffset;
    // The last element needs only its own size, not a whole stride. With 44 bytes of room, 12-byte
    // elements and a stride of 16, (44 - 12) / 16 is 2, so a count of 3 passes and 4 is refused.
    // Dividing avoids the overflow that count * stride could have.
    if (room < *elementSize || (room - *elementSize) / stride < a.count - 1) throw Malformed{};
    return a;
}

// Checks nothing itself: the accessor must have passed Accessor, and i must be below its count.
const uint8_t* Reader::Element(const tinygltf::Accessor& a, size_t i, size_t elementSize) {
    const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
    const size_t stride = v.byteStride ? v.byteStride : elementSize;
    return m_.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset + i * stride;
}

// The result is packed: gaps from the stride are gone and element i starts at i * comps. count
// receives the number of elements, not of floats. Integers without the normalized flag are
// refused, as are the component types not listed here.
std::vector<float> Reader::Floats(int index, int type, size_t* count) {
    size_t elementSize = 0, comps = 0;
    const tinygltf::Accessor& a = Accessor(index, type, &elementSize, &comps);
    std::vector<float> out;
    out.reserve(a.count * comps);
    for (size_t i = 0; i < a.count; ++i) {
        const uint8_t* p = Element(a, i, elementSize);
        for (size_t c = 0; c < comps; ++c) {
            float value = 0.0f;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied byte by byte because nothing here has checked that the address is
                    // aligned for a float.
                    std::memcpy(&value, p + c * 4, 4);
                    if (!std::isfinite(value)) throw Malformed{};
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    if (!a.normalized) throw Malformed{};
                    // Divides by the largest value of the type, so 255 gives exactly 1 and 51
                    // gives 0.2.
                    value = static_cast<float>(p[c]) / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    if (!a.normalized) throw Malformed{};
                    uint16_t s;
                    std::memcpy(&s, p + c * 2, 2);
                    value = static_cast<float>(s) / 65535.0f;
                    break;
                }
                default:
                    throw Malformed{};
            }
            out.push_back(value);
        }
    }
    *count = a.count;
    return out;
}

// Widens 8, 16 and 32-bit unsigned values to 32 bits and ignores the normalized flag. It knows
// only how the numbers are stored; whether they are valid vertex or joint numbers is checked by
// ReadMesh.
std::vector<uint32_t> Reader::Integers(int index, int type, size_t* count) {
    size_t elementSize = 0, comps = 0;
    const tinygltf::Accessor& a = Accessor(index, type, &elementSize, &comps);
    std::vector<uint32_t> out;
    out.reserve(a.count * comps);
    for (size_t i = 0; i < a.count; ++i) {
        const uint8_t* p = Element(a, i, elementSize);
        for (size_t c = 0; c < comps; ++c) {
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    out.push_back(p[c]);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p + c * 2, 2);
                    out.push_back(s);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, p + c * 4, 4);
                    out.push_back(u);
                    break;
                }
                default:
                    throw Malformed{};
            }
        }
    }
    *count = a.count;
    return out;
}

// Makes one texture per image, even for an image without usable pixels, so that a texture's
// position equals its image index. ReadMaterials looks textures up by that index.
void Reader::ReadTextures() {
    for (size_t i = 0; i < m_.images.size(); ++i) {
        const tinygltf::Image& img = m_.images[i];
        auto t = std::make_unique<GrannyTexture>();
        t->FromFileName = !img.name.empty() ? img.name : !img.uri.empty() ? img.uri : "image" + std::to_string(i);
        const size_t comp = img.component > 0 ? static_cast<size_t>(img.component) : 0;
        // Negative sizes become 0 before the cast, which would otherwise turn them into huge
        // numbers; the pixels > 0 test then rejects them.
        const size_t pixels = static_cast<size_t>(std::max(img.width, 0)) * static_cast<size_t>(std::max(img.height, 0));
        // The exact size match is what lets the loop below index the source without further
        // checks.
        if (img.bits == 8 && comp >= 1 && comp <= 4 && pixels > 0 && img.image.size() == pixels * comp) {
            t->Width = img.width;
            t->Height = img.height;
            t->HasAlpha = comp == 2 || comp == 4;
            t->Pixels.resize(pixels * 4);
            for (size_t p = 0; p < pixels; ++p) {
                const uint8_t* s = &img.image[p * comp];
                uint8_t* d = &t->Pixels[p * 4];
                // One channel is grey, two are grey and alpha; the grey goes to R, G and B. The
                // pair (90, 128) becomes (90, 90, 90, 128), and a lone 90 becomes (90, 90, 90,
                // 255).
                if (comp <= 2) {
                    d[0] = d[1] = d[2] = s[0];
                    d[3] = comp == 2 ? s[1] : 255;
                } else {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    d[3] = comp == 4 ? s[3] : 255;
                }
            }
        } else {
            // Nothing decoded: a texture without an image.
            t->ImageCount = 0;
        }
        f_->Info.Textures.push_back(t.get());
        f_->Textures.push_back(std::move(t));
    }
}

// Takes over only the base colour texture, by two steps: the material names a texture, and the
// texture names an image. Every material gets an entry, with or without a map, so that positions
// match the material indices ReadMesh uses.
void Reader::ReadMaterials() {
    for (size_t i = 0; i < m_.materials.size(); ++i) {
        const tinygltf::Material& mat = m_.materials[i];
        auto out = std::make_unique<GrannyMaterial>();
        out->Name = !mat.name.empty() ? mat.name : "material" + std::to_string(i);
        const int tex = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (tex >= 0) {
            if (static_cast<size_t>(tex) >= m_.textures.size()) throw Malformed{};
            const int source = m_.textures[static_cast<size_t>(tex)].source;
            // A texture that names no image is accepted and leaves the material without a map;
            // only an index out of range refuses the file.
            if (source >= 0) {
                if (static_cast<size_t>(source) >= f_->Textures.size()) throw Malformed{};
                out->Maps.push_back({GrannyDiffuseColorTexture, f_->Textures[static_cast<size_t>(source)].get()});
            }
        }
        f_->Info.Materials.push_back(out.get());
        f_->Materials.push_back(std::move(out));
    }
}

// Turns each node reachable from the roots into a bone, whether or not a skin names it, and fills
// nodeBone_ and restWorld_ on the way. Without nodes or roots no skeleton or model is added, and
// ReadMeshes then adds no meshes.
void Reader::ReadSkeleton() {
    const size_t nodeCount = m_.nodes.size();
    nodeBone_.assign(nodeCount, -1);
    if (nodeCount == 0) return;
    std::vector<int> roots;
    // Takes the default scene, or scene 0 when none is set. If that scene does not exist, the
    // roots are the nodes that no other node lists as a child. Nodes that are not reached keep -1
    // in nodeBone_.
    const int sceneIndex = m_.defaultScene >= 0 ? m_.defaultScene : 0;
    if (static_cast<size_t>(sceneIndex) < m_.scenes.size()) {
        roots = m_.scenes[static_cast<size_t>(sceneIndex)].nodes;
    } else {
        std::vector<bool> isChild(nodeCount, false);
        for (const auto& n : m_.nodes)
            for (int c : n.children)
                if (c >= 0 && static_cast<size_t>(c) < nodeCount) isChild[static_cast<size_t>(c)] = true;
        for (size_t i = 0; i < nodeCount; ++i)
            if (!isChild[i]) roots.push_back(static_cast<int>(i));
    }
    auto skel = std::make_unique<GrannySkeleton>();
    skel->Name = static_cast<size_t>(sceneIndex) < m_.scenes.size() ? m_.scenes[static_cast<size_t>(sceneIndex)].name : "";
    // Depth first, parents before children; a node met twice makes the tree malformed.
    std::vector<std::pair<int, int>> stack;  // node, parent bone
    // Pushed in reverse because the stack gives back the last entry first: roots 4, 7 go in as 7,
    // 4, and 4 is visited first. Children are pushed the same way below, so bones follow the order
    // of the file.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
    while (!stack.empty()) {
        const auto [node, parent] = stack.back();
        stack.pop_back();
        // nodeBone_ also serves as the visited mark. A cycle or a node with two parents arrives
        // here with a bone number already set, which also keeps the loop from running for ever.
        if (node < 0 || static_cast<size_t>(node) >= nodeCount || nodeBone_[static_cast<size_t>(node)] != -1)
            throw Malformed{};
        const tinygltf::Node& n = m_.nodes[static_cast<size_t>(node)];
        GrannyBone bone;
        bone.Name = !n.name.empty() ? n.name : "node" + std::to_string(node);
        bone.ParentIndex = parent;
        // glTF stores matrices column by column for column vectors. That is the same sequence of
        // 16 numbers as row by row for row vectors, with the translation at 12 to 14, so no
        // transposing is needed.
        if (n.matrix.size() == 16) {
            float mtx[16];
            for (int k = 0; k < 16; ++k) mtx[k] = static_cast<float>(n.matrix[static_cast<size_t>(k)]);
            grannymath::MatrixToTransform(mtx, bone.LocalTransform);
        } else {
            if (n.translation.size() == 3)
                for (int k = 0; k < 3; ++k) bone.LocalTransform.Position[k] = static_cast<float>(n.translation[static_cast<size_t>(k)]);
            if (n.rotation.size() == 4)
                for (int k = 0; k < 4; ++k) bone.LocalTransform.Orientation[k] = static_cast<float>(n.rotation[static_cast<size_t>(k)]);
            if (n.scale.size() == 3)
                for (int k = 0; k < 3; ++k) bone.LocalTransform.Scale[k] = static_cast<float>(n.scale[static_cast<size_t>(k)]);
            grannymath::NormalizeQuat(bone.LocalTransform.Orientation);
        }
        float local[16], world[16];
        // Rebuilt from the transform even when the node gave a matrix, so that the rest matrices
        // agree with the LocalTransform stored in the bone.
        grannymath::TransformToMatrix(bone.LocalTransform, local);
        // With row vectors the local matrix stands left of the parent's. The parent's world matrix
        // is already there, because a child is pushed only after its parent has become a bone.
        if (parent >= 0)
            grannymath::Multiply(local, &restWorld_[static_cast<size_t>(parent) * 16], world);
        else
            std::memcpy(world, local, sizeof(world));
        // Finite transforms can still overflow when they are multiplied down a deep tree, so the
        // product is checked and not just the input.
        for (float v : world)
            if (!std::isfinite(v)) throw Malformed{};
        // Grows in step with Bones, so the matrix of bone b starts at b * 16; that of bone 3
        // starts at 48.
        restWorld_.insert(restWorld_.end(), world, world + 16);
        // Holds unless a skin replaces it below.
        grannymath::InverseAffine(world, bone.InverseWorld4x4);
        const int boneIndex = static_cast<int>(skel->Bones.size());
        nodeBone_[static_cast<size_t>(node)] = boneIndex;
        skel->Bones.push_back(std::move(bone));
        for (auto c = n.children.rbegin(); c != n.children.rend(); ++c) stack.push_back({*c, boneIndex});
    }
    if (skel->Bones.empty()) return;
    // A skin's own inverse bind matrices place its joints at rest (the first skin naming a joint wins).
    std::vector<bool> bound(skel->Bones.size(), false);
    // Needs the finished nodeBone_, so it runs after the walk. Skins without matrices leave the
    // inverses computed from the tree. A joint outside the scene is passed over here, but ReadMesh
    // refuses a skinned mesh that uses such a joint.
    for (const tinygltf::Skin& skin : m_.skins) {
        if (skin.inverseBindMatrices < 0) continue;
        size_t count = 0;
        const std::vector<float> ibm = Floats(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, &count);
        // Spare matrices are tolerated; too few would let the copy below read past the end.
        if (count < skin.joints.size()) throw Malformed{};
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            const int joint = skin.joints[j];
            if (joint < 0 || static_cast<size_t>(joint) >= nodeCount) throw Malformed{};
            const int b = nodeBone_[static_cast<size_t>(joint)];
            if (b < 0 || bound[static_cast<size_t>(b)]) continue;
            bound[static_cast<size_t>(b)] = true;
            std::memcpy(skel->Bones[static_cast<size_t>(b)].InverseWorld4x4, &ibm[j * 16], 16 * sizeof(float));
        }
    }
    auto model = std::make_unique<GrannyModel>();
    model->Name = skel->Name;
    // The model only borrows the skeleton. The pointer is taken before skel is moved into the list
    // and stays good, as the move hands over ownership and not the object.
    model->Skeleton = skel.get();
    f_->Info.Skeletons.push_back(skel.get());
    f_->Skeletons.push_back(std::move(skel));
    f_->Info.Models.push_back(model.get());
    f_->Models.push_back(std::move(model));
}

// Converts a mesh once for each node that uses it, since rigid vertices depend on that node's rest
// matrix. Each triangle primitive becomes a mesh of its own, and those from one glTF mesh share
// its name.
void Reader::ReadMeshes() {
    if (f_->Skeletons.empty()) return;
    const GrannySkeleton& skel = *f_->Skeletons[0];
    // Meshes in bone order, so that a file's meshes keep the order of its tree.
    std::vector<int> boneNode(skel.Bones.size(), -1);
    // Turns nodeBone_ round. Each bone came from exactly one node, so no -1 is left in boneNode
    // and the loop below can index with it unchecked.
    for (size_t n = 0; n < nodeBone_.size(); ++n)
        if (nodeBone_[n] >= 0) boneNode[static_cast<size_t>(nodeBone_[n])] = static_cast<int>(n);
    for (int node : boneNode) {
        const tinygltf::Node& n = m_.nodes[static_cast<size_t>(node)];
        if (n.mesh < 0) continue;
        if (static_cast<size_t>(n.mesh) >= m_.meshes.size()) throw Malformed{};
        const tinygltf::Mesh& mesh = m_.meshes[static_cast<size_t>(n.mesh)];
        const std::string name = !mesh.name.empty() ? mesh.name : skel.Bones[static_cast<size_t>(nodeBone_[static_cast<size_t>(node)])].Name;
        for (const tinygltf::Primitive& prim : mesh.primitives)
            if (prim.mode == TINYGLTF_MODE_TRIANGLES || prim.mode == -1) ReadMesh(node, prim, name);
    }
}

// Converts one primitive: read the attributes, settle the triangles, drop unused vertices, build
// the rigid or skinned vertices, then attach the mesh. Each attribute present must have as many
// elements as POSITION, because one index picks from all of them.
void Reader::ReadMesh(int nodeIndex, const tinygltf::Primitive& prim, const std::string& name) {
    const tinygltf::Node& node = m_.nodes[static_cast<size_t>(nodeIndex)];
    const GrannySkeleton& skel = *f_->Skeletons[0];
    const int bone = nodeBone_[static_cast<size_t>(nodeIndex)];
    auto attr = [&](const char* key) {
        auto it = prim.attributes.find(key);
        return it == prim.attributes.end() ? -1 : it->second;
    };
    size_t vcount = 0, n = 0;
    const int posIndex = attr("POSITION");
    if (posIndex < 0) throw Malformed{};
    const std::vector<float> pos = Floats(posIndex, TINYGLTF_TYPE_VEC3, &vcount);
    // Missing normals or texture coordinates stay zero, so the copying below needs no special
    // case.
    std::vector<float> nrm(vcount * 3, 0.0f), uv(vcount * 2, 0.0f);
    if (attr("NORMAL") >= 0) {
        nrm = Floats(attr("NORMAL"), TINYGLTF_TYPE_VEC3, &n);
        if (n != vcount) throw Malformed{};
    }
    if (attr("TEXCOORD_0") >= 0) {
        uv = Floats(attr("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, &n);
        if (n != vcount) throw Malformed{};
    }
    std::vector<uint32_t> indices;
    if (prim.indices >= 0) {
        indices = Integers(prim.indices, TINYGLTF_TYPE_SCALAR, &n);
        // Has to come before the renumbering, which uses each index to address remap.
        for (uint32_t i : indices)
            if (i >= vcount) throw Malformed{};
    } else {
        for (size_t i = 0; i < vcount; ++i) indices.push_back(static_cast<uint32_t>(i));
    }
    // Cuts off an incomplete last triangle: 11 indices become 9. Done before the renumbering, so
    // that vertices used only by the cut part are not kept.
    indices.resize(indices.size() / 3 * 3);

    // Only vertices that a triangle uses are kept, so a mesh never has more
    // vertices than indices (callers size their buffers by the indices).
    std::vector<int64_t> remap(vcount, -1);
    std::vector<uint32_t> kept;
    // Numbers vertices in order of first use. Indices 7, 2, 7 become 0, 1, 0 and kept becomes 7,
    // 2; kept thus maps a new number back to its place in the source arrays.
    for (uint32_t& i : indices) {
        if (remap[i] < 0) {
            remap[i] = static_cast<int64_t>(kept.size());
            kept.push_back(i);
        }
        i = static_cast<uint32_t>(remap[i]);
    }
    // Counted after unused vertices are dropped. At the limit of 65536 the highest index is 65535,
    // which still fits in 16 bits.
    if (kept.size() > kMaxMeshVertices) throw Malformed{};

    auto mesh = std::make_unique<GrannyMesh>();
    mesh->Name = name;
    // If the skin or either attribute is absent, the mesh is treated as rigid and follows its
    // node.
    const bool skinned = node.skin >= 0 && attr("JOINTS_0") >= 0 && attr("WEIGHTS_0") >= 0;
    if (skinned) {
        if (static_cast<size_t>(node.skin) >= m_.skins.size()) throw Malformed{};
        const tinygltf::Skin& skin = m_.skins[static_cast<size_t>(node.skin)];
        if (skin.joints.empty()) throw Malformed{};
        // Bindings are added in the order of the skin's joints, so a number from JOINTS_0 indexes
        // BoneBindings directly: 2 means the third binding.
        for (int joint : skin.joints) {
            if (joint < 0 || static_cast<size_t>(joint) >= nodeBone_.size() || nodeBone_[static_cast<size_t>(joint)] < 0)
                throw Malformed{};
            mesh->BoneBindings.push_back(skel.Bones[static_cast<size_t>(nodeBone_[static_cast<size_t>(joint)])].Name);
        }
        const std::vector<uint32_t> joints = Integers(attr("JOINTS_0"), TINYGLTF_TYPE_VEC4, &n);
        if (n != vcount) throw Malformed{};
        const std::vector<float> weights = Floats(attr("WEIGHTS_0"), TINYGLTF_TYPE_VEC4, &n);
        if (n != vcount) throw Malformed{};
        mesh->Rigid = false;
        for (uint32_t src : kept) {
            GrannyPWNT3432Vertex v{};
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const uint32_t j = joints[src * 4 + static_cast<size_t>(k)];
                const float w = weights[src * 4 + static_cast<size_t>(k)];
                // A joint number must be in range even where its weight is 0, because it is stored
                // all the same.
                if (j >= skin.joints.size() || w < 0.0f) throw Malformed{};
                v.BoneIndices[k] = static_cast<uint16_t>(j);
                v.BoneWeights[k] = w;
                sum += w;
            }
            // Scales the weights to a sum of 1: 0.5 and 0.25 become 2/3 and 1/3. If all four are
            // 0, the vertex goes wholly to its first listed joint, since a blend of nothing but
            // zero weights would pull it to the origin.
            if (sum > 0.0f) {
                for (float& w : v.BoneWeights) w /= sum;
            } else {
                v.BoneWeights[0] = 1.0f;
            }
            // Copied as it stands, without the node's rest matrix that the rigid branch applies.
            std::memcpy(v.Position, &pos[src * 3], sizeof(v.Position));
            std::memcpy(v.Normal, &nrm[src * 3], sizeof(v.Normal));
            std::memcpy(v.UV, &uv[src * 2], sizeof(v.UV));
            mesh->SkinnedVertices.push_back(v);
        }
    } else {
        // A rigid mesh follows its node: its vertices are kept in the model's
        // rest space, as the node's composite matrix expects.
        mesh->BoneBindings.push_back(skel.Bones[static_cast<size_t>(bone)].Name);
        const float* w = &restWorld_[static_cast<size_t>(bone) * 16];
        for (uint32_t src : kept) {
            GrannyPNT332Vertex v{};
            const float* p = &pos[src * 3];
            const float* q = &nrm[src * 3];
            for (int c = 0; c < 3; ++c) {
                // Row vector times matrix, written out; w[12 + c] is the translation, which the
                // normal leaves out. For a matrix that only moves by (0, 5, 0), the position (1,
                // 2, 3) becomes (1, 7, 3) and the normal stays the same.
                v.Position[c] = p[0] * w[c] + p[1] * w[4 + c] + p[2] * w[8 + c] + w[12 + c];
                v.Normal[c] = q[0] * w[c] + q[1] * w[4 + c] + q[2] * w[8 + c];
            }
            const float len = std::sqrt(v.Normal[0] * v.Normal[0] + v.Normal[1] * v.Normal[1] + v.Normal[2] * v.Normal[2]);
            // A zero normal, as when the file has none, stays zero; dividing by its length would
            // give NaN.
            if (len > 0.0f)
                for (float& c : v.Normal) c /= len;
            std::memcpy(v.UV, &uv[src * 2], sizeof(v.UV));
            mesh->RigidVertices.push_back(v);
        }
    }
    if (prim.material >= 0) {
        if (static_cast<size_t>(prim.material) >= f_->Materials.size()) throw Malformed{};
        mesh->MaterialBindings.push_back(f_->Materials[static_cast<size_t>(prim.material)].get());
    }
    mesh->VertexCount = static_cast<int32_t>(kept.size());
    // Both this and the group's triangle count rest on the size taken before indices is moved
    // away.
    mesh->IndexCount = static_cast<int32_t>(indices.size());
    mesh->Indices = std::move(indices);
    mesh->Groups.push_back({0, 0, mesh->IndexCount / 3});
    // Model 0 exists here, because ReadSkeleton adds it together with the skeleton that ReadMeshes
    // tests for.
    f_->Models[0]->MeshBindings.push_back(mesh.get());
    f_->Info.Meshes.push_back(mesh.get());
    f_->Meshes.push_back(std::move(mesh));
}

// Pairs key times with values of N floats each; T has to hold those N floats in its member v. Any
// interpolation other than STEP or CUBICSPLINE is treated as linear.
template <typename T, size_t N>
GrannyKeys<T> ReadKeys(const std::vector<float>& times, const std::vector<float>& values, const std::string& interp) {
    GrannyKeys<T> keys;
    keys.Step = interp == "STEP";
    const bool cubic = interp == "CUBICSPLINE";
    // A cubic spline key holds an in-tangent, the value and an out-tangent:
    // only the value is kept and blended straight.
    const size_t per = cubic ? 3 : 1;
    // Five rotation keys need 20 floats, or 60 for a cubic spline. The match keeps the copy below
    // inside values.
    if (values.size() != times.size() * N * per) throw Malformed{};
    for (size_t i = 0; i < times.size(); ++i) {
        // Two keys at the same time are accepted; negative or falling times are not.
        if (times[i] < 0.0f || (i > 0 && times[i] < times[i - 1])) throw Malformed{};
        T v;
        // For a cubic spline of three-float values, key 2 is read from (2 * 3 + 1) * 3 = 21, just
        // past its in-tangent.
        std::memcpy(v.v, &values[(i * per + (cubic ? 1 : 0)) * N], N * sizeof(float));
        keys.Times.push_back(times[i]);
        keys.Values.push_back(v);
    }
    return keys;
}

// Gathers the channels of each animation into one track per bone. An animation whose channels are
// all passed over is still added, with no tracks and a duration of 0.
void Reader::ReadAnimations() {
    for (size_t a = 0; a < m_.animations.size(); ++a) {
        const tinygltf::Animation& anim = m_.animations[a];
        auto out = std::make_unique<GrannyAnimation>();
        out->Name = !anim.name.empty() ? anim.name : "animation" + std::to_string(a);
        // Holds positions in Tracks and not pointers, since adding a track may move the others.
        std::map<int, size_t> trackOfBone;
        for (const tinygltf::AnimationChannel& ch : anim.channels) {
            if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size()) throw Malformed{};
            if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= nodeBone_.size()) throw Malformed{};
            const int bone = nodeBone_[static_cast<size_t>(ch.target_node)];
            if (bone < 0) continue;  // a node outside the scene moves nothing
            const bool translation = ch.target_path == "translation";
            const bool rotation = ch.target_path == "rotation";
            const bool scale = ch.target_path == "scale";
            // Other targets, such as morph weights, are ignored and do not make the file
            // malformed.
            if (!translation && !rotation && !scale) continue;
            const tinygltf::AnimationSampler& s = anim.samplers[static_cast<size_t>(ch.sampler)];
            size_t n = 0;
            const std::vector<float> times = Floats(s.input, TINYGLTF_TYPE_SCALAR, &n);
            const std::vector<float> values = Floats(s.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, &n);
            // Leaves before a track is created, and before times.back() below, which needs at
            // least one key.
            if (times.empty()) continue;
            auto [it, added] = trackOfBone.emplace(bone, out->Tracks.size());
            if (added) {
                out->Tracks.emplace_back();
                out->Tracks.back().BoneName = f_->Skeletons[0]->Bones[static_cast<size_t>(bone)].Name;
            }
            GrannyTrack& track = out->Tracks[it->second];
            // If several channels drive the same property of one bone, the last one replaces the
            // others.
            if (translation) track.Position = ReadKeys<GrannyVec3, 3>(times, values, s.interpolation);
            if (rotation) {
                track.Orientation = ReadKeys<GrannyQuat, 4>(times, values, s.interpolation);
                // Stored rotations may be slightly off unit length, for instance after rounding to
                // normalised integers.
                for (GrannyQuat& q : track.Orientation.Values) grannymath::NormalizeQuat(q.v);
            }
            if (scale) track.Scale = ReadKeys<GrannyVec3, 3>(times, values, s.interpolation);
            // The duration is the latest last key among the channels used: channels ending at 1.5
            // and 2 give 2. Keys that start later than 0 are not shifted.
            out->Duration = std::max(out->Duration, times.back());
        }
        f_->Info.Animations.push_back(out.get());
        f_->Animations.push_back(std::move(out));
    }
}

// Can be called once, as it gives f_ away. After a failure the partly filled file is freed with
// the reader.
std::unique_ptr<GrannyFile> Reader::Read() {
    try {
        ReadTextures();
        ReadMaterials();
        ReadSkeleton();
        ReadMeshes();
        ReadAnimations();
    } catch (const Malformed&) {
        return nullptr;
    }
    // f_ is a member and not a local variable, so it would not be moved without being asked; a
    // unique_ptr cannot be copied.
    return std::move(f_);
}

}  // namespace

// Tests the length of the 12-byte header and its opening magic before the loader runs. The result
// holds its own copies of pixels, vertices and keys, so neither bytes nor the parsed model is
// needed afterwards.
std::unique_ptr<GrannyFile> ReadGltfBinary(const uint8_t* bytes, uint32_t size) {
    if (!bytes || size < 12 || std::memcmp(bytes, "glTF", 4) != 0) return nullptr;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&LoadGltfImage, nullptr);
    loader.SetPreserveImageChannels(true);
    loader.SetFsCallbacks(tinygltf::FsCallbacks{&NoFileExists, &SamePath, &NoRead, &NoWrite, nullptr});
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    try {
        ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes, size, "");
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) return nullptr;
    return Reader(model).Read();
}

}  // namespace platform
