/*
 * Plays skeletal animation on models read from binary glTF data and skins their vertices on the
 * CPU. A model instance owns a list of controls, one per playing animation, which take their time
 * from the instance's single clock. For a frame, the caller sets that clock, samples the controls
 * into a local pose, builds a world pose from it and passes the composite matrices, with a mesh
 * binding, to the deformer. Files, instances, bindings, deformers and poses are heap objects that
 * the caller must hand back to the matching free function. Controls belong to their instance and
 * die with it.
 */
#include "platform/granny.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <memory>

#include "platform/clock.h"
#include "platform/grannyfile.h"
#include "platform/grannymath.h"

namespace platform {

// Translates a mesh's own bone numbering into that of a skeleton. Entry i is the skeleton bone for
// the mesh's i-th bone binding, so a vertex's bone index can be used directly as a subscript.
struct GrannyMeshBinding {
    std::vector<int32_t> ToBoneIndices;
};

// Records an accepted conversion. From and To are checked once at creation, so deforming reads
// only Mode, which decides how normals are treated.
struct GrannyMeshDeformer {
    GrannyVertexType From;
    GrannyVertexType To;
    int32_t Mode;
};

struct GrannyLocalPose {
    std::vector<GrannyTransform> Transforms;
};

struct GrannyWorldPose {
    std::vector<float> World;      // 16 per bone
    std::vector<float> Composite;  // 16 per bone
};

// One playback of an animation on one instance. Both pointers are borrowed, so the animation must
// outlive the control.
struct GrannyControl {
    GrannyModelInstance* Instance = nullptr;
    const GrannyAnimation* Animation = nullptr;
    float StartTime = 0.0f;
    // Zero means loop without end; a positive count holds the final frame once the loops are used
    // up.
    int32_t LoopCount = 1;
    bool Active = true;
    // Until this is set, CompletionClock has no meaning and the control is kept, even after its
    // last loop has ended.
    bool Completable = false;
    float CompletionClock = 0.0f;
    // Track of each bone of the instance's skeleton, -1 for none.
    std::vector<int32_t> TrackOfBone;
};

// The model is borrowed and must outlive the instance. Its skeleton is known to be non-null,
// because creation refuses a model without one, so later code dereferences it unchecked.
struct GrannyModelInstance {
    const GrannyModel* Model = nullptr;
    float Clock = 0.0f;
    // Each control has its own allocation, so the raw pointers given to callers stay valid while
    // other controls are added or removed.
    std::list<std::unique_ptr<GrannyControl>> Controls;
};

// All four numbers must be equal; a newer build does not count as compatible with an older one.
bool GrannyVersionsMatch_(int32_t major, int32_t minor, int32_t customization, int32_t build) {
    return major == GrannyProductMajorVersion && minor == GrannyProductMinorVersion &&
           customization == GrannyProductCustomization && build == GrannyProductBuildNumber;
}

// ---- Files ----

GrannyFile* GrannyReadEntireFileFromMemory(uint32_t size, const void* bytes) {
    // Ownership passes to the caller, who ends it with GrannyFreeFile.
    return ReadGltfBinary(static_cast<const uint8_t*>(bytes), size).release();
}

// The result points inside the file object, so it must not be used after the file is freed.
GrannyFileInfo* GrannyGetFileInfo(GrannyFile* file) { return file ? &file->Info : nullptr; }

// Drops bulk data, for instance once it has been copied elsewhere, while the objects and their
// counts remain. A mesh then still reports its old vertex and index counts, and the copy functions
// notice the mismatch with the emptied arrays and return false.
void GrannyFreeFileSection(GrannyFile* file, int32_t section) {
    if (!file) return;
    for (auto& mesh : file->Meshes) {
        switch (section) {
            case GrannyStandardRigidVertexSection:
                // Swapping with an empty temporary releases the memory; clear() would keep the
                // capacity allocated.
                if (mesh->Rigid) std::vector<GrannyPNT332Vertex>().swap(mesh->RigidVertices);
                break;
            case GrannyStandardRigidIndexSection:
                if (mesh->Rigid) std::vector<uint32_t>().swap(mesh->Indices);
                break;
            case GrannyStandardDeformableVertexSection:
                if (!mesh->Rigid) std::vector<GrannyPWNT3432Vertex>().swap(mesh->SkinnedVertices);
                break;
            case GrannyStandardDeformableIndexSection:
                if (!mesh->Rigid) std::vector<uint32_t>().swap(mesh->Indices);
                break;
            default:
                break;
        }
    }
    if (section == GrannyStandardTextureSection)
        for (auto& t : file->Textures) std::vector<uint8_t>().swap(t->Pixels);
}

void GrannyFreeFile(GrannyFile* file) { delete file; }

// ---- Textures and materials ----

bool GrannyCopyTextureImage(const GrannyTexture* texture, int32_t image, int32_t mip, int32_t format,
                            int32_t width, int32_t height, int32_t stride, void* pixels) {
    // The request must name the one stored picture at its exact size, as nothing is scaled or
    // converted here. With image already known to be 0, the ImageCount test rejects a texture that
    // holds no image.
    if (!texture || !pixels || image != 0 || mip != 0 || format != GrannyRGBA8888PixelFormat ||
        image >= texture->ImageCount || width != texture->Width || height != texture->Height || width <= 0 ||
        height <= 0 || stride < width * 4)
        return false;
    const size_t row = static_cast<size_t>(width) * 4;
    // Also catches pixels already released with the texture section, which would otherwise be read
    // past their end.
    if (texture->Pixels.size() != row * static_cast<size_t>(height)) return false;
    auto* out = static_cast<uint8_t*>(pixels);
    // Rows are copied singly because the destination may be wider than the picture. At width 3 and
    // stride 16, each row writes 12 bytes and leaves the other 4 untouched.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * static_cast<size_t>(stride), &texture->Pixels[static_cast<size_t>(y) * row], row);
    return true;
}

bool GrannyTextureHasAlpha(const GrannyTexture* texture) { return texture && texture->HasAlpha; }

GrannyTexture* GrannyGetMaterialTextureByType(const GrannyMaterial* material, int32_t type) {
    if (!material) return nullptr;
    // With several maps of the same type, the first one wins, and its texture pointer is returned
    // as stored.
    for (const GrannyMaterialMap& map : material->Maps)
        if (map.Type == type) return map.Texture;
    return nullptr;
}

// ---- Meshes ----

bool GrannyMeshIsRigid(const GrannyMesh* mesh) { return mesh && mesh->Rigid; }
int32_t GrannyGetMeshVertexCount(const GrannyMesh* mesh) { return mesh ? mesh->VertexCount : 0; }
int32_t GrannyGetMeshIndexCount(const GrannyMesh* mesh) { return mesh ? mesh->IndexCount : 0; }
int32_t GrannyGetMeshTriangleGroupCount(const GrannyMesh* mesh) {
    return mesh ? static_cast<int32_t>(mesh->Groups.size()) : 0;
}
const GrannyTriGroup* GrannyGetMeshTriangleGroups(const GrannyMesh* mesh) {
    return mesh && !mesh->Groups.empty() ? mesh->Groups.data() : nullptr;
}
// A null mesh reports the rigid type, so this result alone does not prove that there is a mesh.
GrannyVertexType GrannyGetMeshVertexType(const GrannyMesh* mesh) {
    return mesh && !mesh->Rigid ? GrannyPWNT3432VertexType : GrannyPNT332VertexType;
}
// The layout behind the pointer is the one GrannyGetMeshVertexType names. The result is null once
// the vertices are freed, even though the vertex count is still non-zero.
const void* GrannyGetMeshVertices(const GrannyMesh* mesh) {
    if (!mesh) return nullptr;
    if (mesh->Rigid) return mesh->RigidVertices.empty() ? nullptr : mesh->RigidVertices.data();
    return mesh->SkinnedVertices.empty() ? nullptr : mesh->SkinnedVertices.data();
}

// The destination needs room for IndexCount entries of the chosen size. Sizes other than 2 and 4
// are refused with nothing written.
bool GrannyCopyMeshIndices(const GrannyMesh* mesh, int32_t bytesPerIndex, void* dest) {
    if (!mesh || !dest || mesh->Indices.size() != static_cast<size_t>(mesh->IndexCount)) return false;
    if (bytesPerIndex == 2) {
        auto* out = static_cast<uint16_t*>(dest);
        // Keeps only the low 16 bits, so 65536 would become 0. Callers should ask for 2 bytes only
        // when every index is below 65536.
        for (size_t i = 0; i < mesh->Indices.size(); ++i) out[i] = static_cast<uint16_t>(mesh->Indices[i]);
        return true;
    }
    if (bytesPerIndex == 4) {
        // An empty vector's data() may be null, and memcpy may not be handed one.
        if (!mesh->Indices.empty()) std::memcpy(dest, mesh->Indices.data(), mesh->Indices.size() * 4);
        return true;
    }
    return false;
}

// Delivers the plain vertex layout for both kinds of mesh. Skinned vertices lose their weights and
// bone indices and come out undeformed.
bool GrannyCopyMeshVertices(const GrannyMesh* mesh, GrannyVertexType type, void* dest) {
    if (!mesh || !dest || type != GrannyPNT332VertexType) return false;
    auto* out = static_cast<GrannyPNT332Vertex*>(dest);
    if (mesh->Rigid) {
        if (mesh->RigidVertices.size() != static_cast<size_t>(mesh->VertexCount)) return false;
        if (!mesh->RigidVertices.empty())
            std::memcpy(out, mesh->RigidVertices.data(), mesh->RigidVertices.size() * sizeof(GrannyPNT332Vertex));
        return true;
    }
    if (mesh->SkinnedVertices.size() != static_cast<size_t>(mesh->VertexCount)) return false;
    // The two layouts differ in size, so a skinned mesh is copied field by field instead of in one
    // block.
    for (size_t i = 0; i < mesh->SkinnedVertices.size(); ++i) {
        const GrannyPWNT3432Vertex& s = mesh->SkinnedVertices[i];
        std::memcpy(out[i].Position, s.Position, sizeof(s.Position));
        std::memcpy(out[i].Normal, s.Normal, sizeof(s.Normal));
        std::memcpy(out[i].UV, s.UV, sizeof(s.UV));
    }
    return true;
}

// ---- Bindings and deformers ----

GrannyMeshBinding* GrannyNewMeshBinding(const GrannyMesh* mesh, const GrannySkeleton* from, const GrannySkeleton* to) {
    // The target needs at least one bone because unmatched names fall back to bone 0. The source
    // skeleton is only checked for null.
    if (!mesh || !from || !to || to->Bones.empty()) return nullptr;
    auto binding = std::make_unique<GrannyMeshBinding>();
    for (const std::string& name : mesh->BoneBindings) {
        // A name the skeleton lacks keeps index 0. An entry is still pushed for it, since skipping
        // one would shift the later entries away from the indices stored in the vertices.
        int32_t index = 0;
        for (size_t b = 0; b < to->Bones.size(); ++b) {
            if (to->Bones[b].Name == name) {
                index = static_cast<int32_t>(b);
                break;
            }
        }
        binding->ToBoneIndices.push_back(index);
    }
    return binding.release();
}

void GrannyFreeMeshBinding(GrannyMeshBinding* binding) { delete binding; }

const int32_t* GrannyGetMeshBindingToBoneIndices(const GrannyMeshBinding* binding) {
    return binding && !binding->ToBoneIndices.empty() ? binding->ToBoneIndices.data() : nullptr;
}

int32_t GrannyGetMeshBindingBoneCount(const GrannyMeshBinding* binding) {
    return binding ? static_cast<int32_t>(binding->ToBoneIndices.size()) : 0;
}

// Skinned to plain is the one supported conversion. Anything else, including an unknown mode,
// yields null, which GrannyDeformVertices treats as nothing to do.
GrannyMeshDeformer* GrannyNewMeshDeformer(GrannyVertexType from, GrannyVertexType to, int32_t mode) {
    if (from != GrannyPWNT3432VertexType || to != GrannyPNT332VertexType ||
        (mode != GrannyDeformPosition && mode != GrannyDeformPositionNormal))
        return nullptr;
    return new GrannyMeshDeformer{from, to, mode};
}

void GrannyFreeMeshDeformer(GrannyMeshDeformer* deformer) { delete deformer; }

// Blends each vertex over up to four bones, going from the vertex's bone index through boneIndices
// to a 16-float matrix in composites. Weights are used as given and are expected to sum to 1; a
// vertex whose weights are all zero lands at the origin.
void GrannyDeformVertices(const GrannyMeshDeformer* deformer, const int32_t* boneIndices, int32_t boneIndexCount,
                          const float* composites, int32_t compositeCount, int32_t vertexCount, const void* source,
                          void* dest) {
    if (!deformer || !source || !dest || vertexCount <= 0) return;
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const auto* in = static_cast<const GrannyPWNT3432Vertex*>(source);
    auto* out = static_cast<GrannyPNT332Vertex*>(dest);
    for (int32_t i = 0; i < vertexCount; ++i) {
        const GrannyPWNT3432Vertex& v = in[i];
        float p[3] = {0, 0, 0}, n[3] = {0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const float w = v.BoneWeights[k];
            if (w == 0.0f) continue;
            // An influence with no usable matrix keeps its share at the undeformed position.
            // Dropping it would lose that weight and pull the vertex towards the origin.
            const float* m = kIdentity;
            if (boneIndices && v.BoneIndices[k] < boneIndexCount) {
                const int32_t bone = boneIndices[v.BoneIndices[k]];
                if (composites && bone >= 0 && bone < compositeCount) m = composites + static_cast<size_t>(bone) * 16;
            }
            for (int c = 0; c < 3; ++c) {
                // Row vector times matrix, with the translation in elements 12 to 14. For x = 1,
                // half weight on an unmoved bone and half on one shifted by 2 gives 0.5 * 1 + 0.5
                // * 3 = 2.
                p[c] += w * (v.Position[0] * m[c] + v.Position[1] * m[4 + c] + v.Position[2] * m[8 + c] + m[12 + c]);
                // Normals are directions, so the translation row is left out.
                n[c] += w * (v.Normal[0] * m[c] + v.Normal[1] * m[4 + c] + v.Normal[2] * m[8 + c]);
            }
        }
        std::memcpy(out[i].Position, p, sizeof(p));
        if (deformer->Mode == GrannyDeformPositionNormal) {
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // Blending and scaling change the length. Opposed normals can cancel to zero, and that
            // result is stored as it is to avoid dividing by zero.
            if (len > 0.0f)
                for (float& c : n) c /= len;
            std::memcpy(out[i].Normal, n, sizeof(n));
        } else {
            std::memcpy(out[i].Normal, v.Normal, sizeof(v.Normal));
        }
        std::memcpy(out[i].UV, v.UV, sizeof(v.UV));
    }
}

// ---- Poses ----

GrannyLocalPose* GrannyNewLocalPose(int32_t boneCount) {
    // A negative count gives an empty pose, not null.
    auto pose = std::make_unique<GrannyLocalPose>();
    pose->Transforms.resize(static_cast<size_t>(std::max(boneCount, 0)));
    return pose.release();
}

void GrannyFreeLocalPose(GrannyLocalPose* pose) { delete pose; }

int32_t GrannyGetLocalPoseBoneCount(const GrannyLocalPose* pose) {
    return pose ? static_cast<int32_t>(pose->Transforms.size()) : 0;
}

// The pointer leads into the pose itself, so writing through it edits the pose. It stays valid
// until the pose is freed.
GrannyTransform* GrannyGetLocalPoseTransform(GrannyLocalPose* pose, int32_t bone) {
    if (!pose || bone < 0 || static_cast<size_t>(bone) >= pose->Transforms.size()) return nullptr;
    return &pose->Transforms[static_cast<size_t>(bone)];
}

GrannyWorldPose* GrannyNewWorldPose(int32_t boneCount) {
    auto pose = std::make_unique<GrannyWorldPose>();
    const size_t n = static_cast<size_t>(std::max(boneCount, 0));
    pose->World.assign(n * 16, 0.0f);
    pose->Composite.assign(n * 16, 0.0f);
    // Steps of 5 hit elements 0, 5, 10 and 15, the diagonal, so every bone starts as identity.
    for (size_t b = 0; b < n; ++b)
        for (size_t k = 0; k < 4; ++k) pose->World[b * 16 + k * 5] = pose->Composite[b * 16 + k * 5] = 1.0f;
    return pose.release();
}

void GrannyFreeWorldPose(GrannyWorldPose* pose) { delete pose; }

int32_t GrannyGetWorldPoseBoneCount(const GrannyWorldPose* pose) {
    return pose ? static_cast<int32_t>(pose->World.size() / 16) : 0;
}

const float* GrannyGetWorldPose4x4(const GrannyWorldPose* pose, int32_t bone) {
    // No separate null test is needed: a null pose counts 0 bones, so any index is out of range.
    if (bone < 0 || bone >= GrannyGetWorldPoseBoneCount(pose)) return nullptr;
    return &pose->World[static_cast<size_t>(bone) * 16];
}

const float* GrannyGetWorldPoseComposite4x4(const GrannyWorldPose* pose, int32_t bone) {
    if (bone < 0 || bone >= GrannyGetWorldPoseBoneCount(pose)) return nullptr;
    return &pose->Composite[static_cast<size_t>(bone) * 16];
}

const float* GrannyGetWorldPoseComposite4x4Array(const GrannyWorldPose* pose) {
    return GrannyGetWorldPoseBoneCount(pose) > 0 ? pose->Composite.data() : nullptr;
}

// Turns bone-relative transforms into world matrices and skinning composites for the given range.
// Parents must come before their children. When first is above 0, parents below it are read as an
// earlier call left them in the world pose.
void GrannyBuildWorldPose(const GrannySkeleton* skeleton, int32_t first, int32_t count, const GrannyLocalPose* local,
                          const float* offset4x4, GrannyWorldPose* world) {
    if (!skeleton || !local || !world || first < 0 || count <= 0) return;
    // Added in 64 bits so that a huge count, such as the largest int32_t used to mean the rest,
    // cannot overflow.
    const int64_t limit = std::min<int64_t>({static_cast<int64_t>(first) + count, static_cast<int64_t>(skeleton->Bones.size()),
                                             static_cast<int64_t>(local->Transforms.size()),
                                             static_cast<int64_t>(GrannyGetWorldPoseBoneCount(world))});
    for (int64_t b = first; b < limit; ++b) {
        const GrannyBone& bone = skeleton->Bones[static_cast<size_t>(b)];
        float m[16];
        grannymath::TransformToMatrix(local->Transforms[static_cast<size_t>(b)], m);
        float* w = &world->World[static_cast<size_t>(b) * 16];
        // Only a parent with a smaller index has its matrix ready. Any other bone is handled as a
        // root, and the offset is applied to roots alone because children inherit it through their
        // parent.
        if (bone.ParentIndex >= 0 && bone.ParentIndex < b)
            grannymath::Multiply(m, &world->World[static_cast<size_t>(bone.ParentIndex) * 16], w);
        else if (offset4x4)
            grannymath::Multiply(m, offset4x4, w);
        else
            std::memcpy(w, m, sizeof(m));
        // The inverse bind matrix takes a vertex into the bone's space and the world matrix
        // carries it out to the posed place. For a bone standing in its bind pose the two cancel.
        grannymath::Multiply(bone.InverseWorld4x4, w, &world->Composite[static_cast<size_t>(b) * 16]);
    }
}

// ---- Instances and controls ----

GrannyModelInstance* GrannyInstantiateModel(const GrannyModel* model) {
    if (!model || !model->Skeleton) return nullptr;
    auto instance = std::make_unique<GrannyModelInstance>();
    instance->Model = model;
    return instance.release();
}

// Destroys the remaining controls too, so control pointers held by the caller become invalid.
void GrannyFreeModelInstance(GrannyModelInstance* instance) { delete instance; }

const GrannySkeleton* GrannyGetSourceSkeleton(const GrannyModelInstance* instance) {
    return instance ? instance->Model->Skeleton : nullptr;
}

const GrannyModel* GrannyGetSourceModel(const GrannyModelInstance* instance) {
    return instance ? instance->Model : nullptr;
}

// Only stores the time. Poses change at the next sampling, and finished controls go when
// GrannyFreeCompletedModelControls is called.
void GrannySetModelClock(GrannyModelInstance* instance, float clock) {
    if (instance) instance->Clock = clock;
}

namespace {

// The index of the last key at or before t (0 when t is before the first).
size_t KeyAt(const std::vector<float>& times, float t) {
    // upper_bound finds the first key after t, so the one before it is wanted. With keys at 0, 1
    // and 2, t = 1.5 gives 1, and t = 1 also gives 1. Times must be sorted.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

// Blend factor between key i and i + 1 at t; 0 at or past the ends.
float Between(const std::vector<float>& times, size_t i, float t, bool step) {
    if (step || i + 1 >= times.size()) return 0.0f;
    const float span = times[i + 1] - times[i];
    // Two keys at the same time give a zero span, which must not be divided by. The second test
    // covers t before the first key, where the first value is held.
    if (span <= 0.0f || t <= times[i]) return 0.0f;
    // For keys at 0 and 2, t = 0.5 gives 0.25.
    return std::min((t - times[i]) / span, 1.0f);
}

// Returns false and leaves out untouched when there are no keys, which lets the caller keep the
// bone's rest value. Values must have an entry for each time.
bool SampleVec3(const GrannyKeys<GrannyVec3>& keys, float t, float* out) {
    if (keys.Times.empty()) return false;
    const size_t i = KeyAt(keys.Times, t);
    const float f = Between(keys.Times, i, t, keys.Step);
    const float* a = keys.Values[i].v;
    // Key i + 1 is touched only when the factor is positive, since at the last key it does not
    // exist.
    const float* b = f > 0.0f ? keys.Values[i + 1].v : a;
    for (int c = 0; c < 3; ++c) out[c] = a[c] + (b[c] - a[c]) * f;
    return true;
}

// Follows SampleVec3 but blends along the arc, because mixing the components linearly would not
// keep unit length.
bool SampleQuat(const GrannyKeys<GrannyQuat>& keys, float t, float* out) {
    if (keys.Times.empty()) return false;
    const size_t i = KeyAt(keys.Times, t);
    const float f = Between(keys.Times, i, t, keys.Step);
    if (f > 0.0f)
        grannymath::SlerpQuat(keys.Values[i].v, keys.Values[i + 1].v, f, out);
    else
        std::memcpy(out, keys.Values[i].v, 4 * sizeof(float));
    return true;
}

}  // namespace

// Maps the instance clock to a time within the animation, from 0 to its duration.
float GrannyGetControlLocalClock(const GrannyControl* control) {
    if (!control || !control->Animation) return 0.0f;
    const float duration = control->Animation->Duration;
    const float elapsed = control->Instance->Clock - control->StartTime;
    // Written as negated comparisons so that a NaN also ends up here and returns 0.
    if (!(elapsed > 0.0f) || !(duration > 0.0f)) return 0.0f;
    // With duration 2 and 3 loops, elapsed 5 wraps to 1, but elapsed 6 stays at 2. Without this
    // test fmod would return 0 and the finished animation would jump back to its first frame.
    if (control->LoopCount > 0 && elapsed >= duration * static_cast<float>(control->LoopCount)) return duration;
    return std::fmod(elapsed, duration);
}

// Averages the active controls with equal weight, separately for position, scale and orientation.
// A bone's part that no control animates keeps its rest value.
void GrannySampleModelAnimations(GrannyModelInstance* instance, int32_t first, int32_t count, GrannyLocalPose* pose) {
    if (!instance || !pose || first < 0 || count <= 0) return;
    const GrannySkeleton& skel = *instance->Model->Skeleton;
    const int64_t limit = std::min<int64_t>({static_cast<int64_t>(first) + count, static_cast<int64_t>(skel.Bones.size()),
                                             static_cast<int64_t>(pose->Transforms.size())});
    for (int64_t b = first; b < limit; ++b) {
        GrannyTransform& out = pose->Transforms[static_cast<size_t>(b)];
        out = skel.Bones[static_cast<size_t>(b)].LocalTransform;
        // Sums over the controls that animate each part of the bone.
        float pos[3] = {0, 0, 0}, scale[3] = {0, 0, 0}, rot[4] = {0, 0, 0, 0};
        int posCount = 0, scaleCount = 0, rotCount = 0;
        for (const auto& c : instance->Controls) {
            if (!c->Active) continue;
            // The table was sized when the control was made, so the skeleton must not gain bones
            // while a control exists.
            const int32_t track = c->TrackOfBone[static_cast<size_t>(b)];
            if (track < 0) continue;
            const GrannyTrack& tr = c->Animation->Tracks[static_cast<size_t>(track)];
            const float t = GrannyGetControlLocalClock(c.get());
            float v[4];
            // Counted per part, as a track may have keys for only some of them. Positions 2 and 4
            // from two controls average to 3, and a third control without position keys does not
            // alter that.
            if (SampleVec3(tr.Position, t, v)) {
                for (int k = 0; k < 3; ++k) pos[k] += v[k];
                ++posCount;
            }
            if (SampleVec3(tr.Scale, t, v)) {
                for (int k = 0; k < 3; ++k) scale[k] += v[k];
                ++scaleCount;
            }
            if (SampleQuat(tr.Orientation, t, v)) {
                // Keep every rotation on the same side as the first one.
                const float dot = rot[0] * v[0] + rot[1] * v[1] + rot[2] * v[2] + rot[3] * v[3];
                // A quaternion and its negative are the same rotation, and adding them unflipped
                // would cancel to zero. The first one meets an empty sum, so its dot is 0 and its
                // sign is kept.
                const float sign = dot < 0.0f ? -1.0f : 1.0f;
                for (int k = 0; k < 4; ++k) rot[k] += sign * v[k];
                ++rotCount;
            }
        }
        if (posCount)
            for (int k = 0; k < 3; ++k) out.Position[k] = pos[k] / static_cast<float>(posCount);
        if (scaleCount)
            for (int k = 0; k < 3; ++k) out.Scale[k] = scale[k] / static_cast<float>(scaleCount);
        if (rotCount) {
            // Rescaling the sum to unit length takes the place of dividing by the count.
            grannymath::NormalizeQuat(rot);
            std::memcpy(out.Orientation, rot, sizeof(rot));
        }
    }
}

// Removes just the controls marked through GrannyCompleteControlAt whose time has come. Pointers
// to them must not be used afterwards.
void GrannyFreeCompletedModelControls(GrannyModelInstance* instance) {
    if (!instance) return;
    instance->Controls.remove_if(
        [&](const std::unique_ptr<GrannyControl>& c) { return c->Completable && instance->Clock >= c->CompletionClock; });
}

int32_t GrannyGetModelControlCount(const GrannyModelInstance* instance) {
    return instance ? static_cast<int32_t>(instance->Controls.size()) : 0;
}

// Starts with one loop, active, and returns a pointer the instance owns. Tracks are matched to
// bones by name here, once, so that sampling needs no string comparisons. The first track with a
// matching name is used.
GrannyControl* GrannyPlayControlledAnimation(float startTime, const GrannyAnimation* animation,
                                             GrannyModelInstance* instance) {
    if (!animation || !instance) return nullptr;
    auto control = std::make_unique<GrannyControl>();
    control->Instance = instance;
    control->Animation = animation;
    control->StartTime = startTime;
    const GrannySkeleton& skel = *instance->Model->Skeleton;
    control->TrackOfBone.assign(skel.Bones.size(), -1);
    for (size_t b = 0; b < skel.Bones.size(); ++b) {
        for (size_t t = 0; t < animation->Tracks.size(); ++t) {
            if (animation->Tracks[t].BoneName == skel.Bones[b].Name) {
                control->TrackOfBone[b] = static_cast<int32_t>(t);
                break;
            }
        }
    }
    // Taken before the move, which leaves the local pointer empty.
    GrannyControl* raw = control.get();
    instance->Controls.push_back(std::move(control));
    return raw;
}

void GrannySetControlLoopCount(GrannyControl* control, int32_t loopCount) {
    // Negative counts become 0, which loops forever.
    if (control) control->LoopCount = std::max(loopCount, 0);
}

int32_t GrannyGetControlLoopCount(const GrannyControl* control) { return control ? control->LoopCount : 0; }

void GrannySetControlActive(GrannyControl* control, bool active) {
    if (control) control->Active = active;
}

bool GrannyControlIsActive(const GrannyControl* control) { return control && control->Active; }

// Marks the control without removing it; it keeps playing until a later
// GrannyFreeCompletedModelControls finds the instance clock at or past this time.
void GrannyCompleteControlAt(GrannyControl* control, float clock) {
    if (!control) return;
    control->Completable = true;
    control->CompletionClock = clock;
}

void GrannyFreeControl(GrannyControl* control) {
    if (!control) return;
    // Erasing the list entry is what destroys the control, so it must not be deleted directly as
    // well.
    control->Instance->Controls.remove_if([&](const std::unique_ptr<GrannyControl>& c) { return c.get() == control; });
}

float GrannyGetControlDurationLeft(const GrannyControl* control) {
    if (!control || !control->Animation || !control->Instance) return 0.0f;
    // Endless loops report the largest float, so comparisons with a remaining time still work.
    if (control->LoopCount <= 0) return std::numeric_limits<float>::max();
    const float total = control->Animation->Duration * static_cast<float>(control->LoopCount);
    // Duration 2, 3 loops, start 1 and clock 4 leave 6 - 3 = 3. The result turns negative once the
    // end has passed.
    return total - (control->Instance->Clock - control->StartTime);
}

void GrannyGetSystemSeconds(GrannySystemClock* result) {
    if (result) result->Nanoseconds = QueryPerformanceCounterNs();
}

float GrannyGetSecondsElapsed(const GrannySystemClock* start, const GrannySystemClock* end) {
    if (!start || !end) return 0.0f;
    // A signed difference, so an end before the start gives negative seconds. Subtracting the
    // whole nanoseconds first keeps precision that a float could not hold for large clock values.
    const int64_t delta = static_cast<int64_t>(end->Nanoseconds - start->Nanoseconds);
    return static_cast<float>(static_cast<double>(delta) / 1e9);
}

}  // namespace platform
