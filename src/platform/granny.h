#pragma once
// The skinned-model runtime the model code was written for: files with their
// textures, skeletons, models, meshes and animations; model instances with
// animation controls; local and world poses with 4x4 composite matrices;
// mesh bindings and vertex deformers.
//
// Matrices are 16 floats, row after row, for row vectors (v' = v * M): rows
// 0 to 2 are the images of the x, y and z axes, row 3 the translation. A
// bone's composite matrix maps a point of the model at rest to where the
// bone's current pose puts it (inverse rest world matrix times world matrix).
//
// Model files are read as glTF 2.0 binary content, whatever their name; the
// runtime's own proprietary encoding is not read. A file that cannot be read
// gives null. Everything named here runs on one thread at a time.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The runtime version the model code tests against.
constexpr int32_t GrannyProductMajorVersion = 2;
constexpr int32_t GrannyProductMinorVersion = 1;
constexpr int32_t GrannyProductCustomization = 0;
constexpr int32_t GrannyProductBuildNumber = 5;
bool GrannyVersionsMatch_(int32_t major, int32_t minor, int32_t customization, int32_t build);

// Texture types and the material texture type of a diffuse colour map.
constexpr int32_t GrannyColorMapTextureType = 0;
constexpr int32_t GrannyCubeMapTextureType = 1;
constexpr int32_t GrannyDiffuseColorTexture = 2;
// The one pixel format copies are made in: bytes R, G, B, A.
constexpr int32_t GrannyRGBA8888PixelFormat = 0;

// Vertex layouts.
enum GrannyVertexType : int32_t {
    // Position, normal, texture coordinates: 32 bytes.
    GrannyPNT332VertexType = 1,
    // Position, four bone weights, four bone indices (into the mesh's bone
    // bindings), normal, texture coordinates.
    GrannyPWNT3432VertexType = 2,
};
struct GrannyPNT332Vertex {
    float Position[3];
    float Normal[3];
    float UV[2];
};
static_assert(sizeof(GrannyPNT332Vertex) == 32);
struct GrannyPWNT3432Vertex {
    float Position[3];
    float BoneWeights[4];
    uint16_t BoneIndices[4];
    float Normal[3];
    float UV[2];
};

// Deformation modes.
constexpr int32_t GrannyDeformPosition = 1;
constexpr int32_t GrannyDeformPositionNormal = 2;

// File sections: the main section (0) holds the structures and the
// deformable vertices (3) stay for deformation; the others may be freed once
// copied.
enum GrannySection : int32_t {
    GrannyStandardMainSection = 0,
    GrannyStandardRigidVertexSection = 1,
    GrannyStandardRigidIndexSection = 2,
    GrannyStandardDeformableVertexSection = 3,
    GrannyStandardDeformableIndexSection = 4,
    GrannyStandardTextureSection = 5,
};

struct GrannyTexture {
    std::string FromFileName;
    int32_t TextureType = GrannyColorMapTextureType;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t ImageCount = 1;
    bool HasAlpha = false;
    // R, G, B, A bytes, Width * Height * 4 of them; empty once the texture
    // section is freed.
    std::vector<uint8_t> Pixels;
};

struct GrannyMaterialMap {
    int32_t Type = 0;
    GrannyTexture* Texture = nullptr;
};
struct GrannyMaterial {
    std::string Name;
    std::vector<GrannyMaterialMap> Maps;
};

struct GrannyTransform {
    float Position[3] = {0, 0, 0};
    float Orientation[4] = {0, 0, 0, 1};  // quaternion x, y, z, w
    float Scale[3] = {1, 1, 1};
};

struct GrannyBone {
    std::string Name;
    int32_t ParentIndex = -1;  // always below the bone's own index
    GrannyTransform LocalTransform;
    float InverseWorld4x4[16];
};
struct GrannySkeleton {
    std::string Name;
    std::vector<GrannyBone> Bones;
};

struct GrannyTriGroup {
    int32_t MaterialIndex = 0;
    int32_t TriFirst = 0;
    int32_t TriCount = 0;
};

struct GrannyMesh {
    std::string Name;
    // Names of the bones the vertices refer to; a rigid mesh has one.
    std::vector<std::string> BoneBindings;
    std::vector<GrannyMaterial*> MaterialBindings;
    std::vector<GrannyTriGroup> Groups;
    bool Rigid = true;
    int32_t VertexCount = 0;
    int32_t IndexCount = 0;
    // Rigid meshes: vertices in the model's rest space; skinned meshes:
    // weighted vertices. Empty once their section is freed. Every vertex is
    // used by some triangle, so there are never more vertices than indices.
    std::vector<GrannyPNT332Vertex> RigidVertices;
    std::vector<GrannyPWNT3432Vertex> SkinnedVertices;
    std::vector<uint32_t> Indices;
};

struct GrannyModel {
    std::string Name;
    GrannySkeleton* Skeleton = nullptr;
    std::vector<GrannyMesh*> MeshBindings;
};

template <typename T>
struct GrannyKeys {
    std::vector<float> Times;  // ascending
    std::vector<T> Values;
    bool Step = false;  // hold each key until the next instead of blending
};
struct GrannyVec3 {
    float v[3];
};
struct GrannyQuat {
    float v[4];
};
struct GrannyTrack {
    std::string BoneName;
    GrannyKeys<GrannyVec3> Position;
    GrannyKeys<GrannyQuat> Orientation;
    GrannyKeys<GrannyVec3> Scale;
};
struct GrannyAnimation {
    std::string Name;
    float Duration = 0.0f;
    std::vector<GrannyTrack> Tracks;
};

struct GrannyFileInfo {
    std::vector<GrannyTexture*> Textures;
    std::vector<GrannyMaterial*> Materials;
    std::vector<GrannySkeleton*> Skeletons;
    std::vector<GrannyMesh*> Meshes;
    std::vector<GrannyModel*> Models;
    std::vector<GrannyAnimation*> Animations;
};

struct GrannyFile;
struct GrannyModelInstance;
struct GrannyControl;
struct GrannyLocalPose;
struct GrannyWorldPose;
struct GrannyMeshBinding;
struct GrannyMeshDeformer;

// Files. Null when the bytes are not a readable model file.
GrannyFile* GrannyReadEntireFileFromMemory(uint32_t size, const void* bytes);
GrannyFileInfo* GrannyGetFileInfo(GrannyFile* file);
void GrannyFreeFileSection(GrannyFile* file, int32_t section);
void GrannyFreeFile(GrannyFile* file);

// Textures. The copy converts image 0, mip level 0 to the pixel format; false
// when the texture has no such image (or its pixels were freed) or the size
// differs from the texture's.
bool GrannyCopyTextureImage(const GrannyTexture* texture, int32_t image, int32_t mip, int32_t format,
                            int32_t width, int32_t height, int32_t stride, void* pixels);
bool GrannyTextureHasAlpha(const GrannyTexture* texture);
GrannyTexture* GrannyGetMaterialTextureByType(const GrannyMaterial* material, int32_t type);

// Meshes. Copies write nothing and answer false once the data's section is freed.
bool GrannyMeshIsRigid(const GrannyMesh* mesh);
int32_t GrannyGetMeshVertexCount(const GrannyMesh* mesh);
int32_t GrannyGetMeshIndexCount(const GrannyMesh* mesh);
int32_t GrannyGetMeshTriangleGroupCount(const GrannyMesh* mesh);
const GrannyTriGroup* GrannyGetMeshTriangleGroups(const GrannyMesh* mesh);
GrannyVertexType GrannyGetMeshVertexType(const GrannyMesh* mesh);
const void* GrannyGetMeshVertices(const GrannyMesh* mesh);
bool GrannyCopyMeshIndices(const GrannyMesh* mesh, int32_t bytesPerIndex, void* dest);
bool GrannyCopyMeshVertices(const GrannyMesh* mesh, GrannyVertexType type, void* dest);

// Bindings of a mesh's bones to a skeleton, by bone name; a bone the skeleton
// lacks binds to bone 0. Null when a skeleton is missing or empty.
GrannyMeshBinding* GrannyNewMeshBinding(const GrannyMesh* mesh, const GrannySkeleton* from,
                                        const GrannySkeleton* to);
void GrannyFreeMeshBinding(GrannyMeshBinding* binding);
const int32_t* GrannyGetMeshBindingToBoneIndices(const GrannyMeshBinding* binding);
int32_t GrannyGetMeshBindingBoneCount(const GrannyMeshBinding* binding);

// Deformers: null when no deformer converts between the two layouts.
GrannyMeshDeformer* GrannyNewMeshDeformer(GrannyVertexType from, GrannyVertexType to, int32_t mode);
void GrannyFreeMeshDeformer(GrannyMeshDeformer* deformer);
// Blends each vertex by its bone weights over the composite matrices of the
// bones its indices pick (through boneIndices); an index outside either array
// counts as the identity.
void GrannyDeformVertices(const GrannyMeshDeformer* deformer, const int32_t* boneIndices, int32_t boneIndexCount,
                          const float* composites, int32_t compositeCount, int32_t vertexCount,
                          const void* source, void* dest);

// Poses.
GrannyLocalPose* GrannyNewLocalPose(int32_t boneCount);
void GrannyFreeLocalPose(GrannyLocalPose* pose);
int32_t GrannyGetLocalPoseBoneCount(const GrannyLocalPose* pose);
GrannyTransform* GrannyGetLocalPoseTransform(GrannyLocalPose* pose, int32_t bone);
GrannyWorldPose* GrannyNewWorldPose(int32_t boneCount);
void GrannyFreeWorldPose(GrannyWorldPose* pose);
int32_t GrannyGetWorldPoseBoneCount(const GrannyWorldPose* pose);
// Null for a bone outside the pose.
const float* GrannyGetWorldPose4x4(const GrannyWorldPose* pose, int32_t bone);
const float* GrannyGetWorldPoseComposite4x4(const GrannyWorldPose* pose, int32_t bone);
const float* GrannyGetWorldPoseComposite4x4Array(const GrannyWorldPose* pose);
// Bones first to first + count - 1 (cut to what skeleton and poses hold); a
// root bone is placed by the offset matrix, or by nothing when it is null.
void GrannyBuildWorldPose(const GrannySkeleton* skeleton, int32_t first, int32_t count,
                          const GrannyLocalPose* local, const float* offset4x4, GrannyWorldPose* world);

// Model instances and animation controls. An instance owns its controls:
// freeing it frees them.
GrannyModelInstance* GrannyInstantiateModel(const GrannyModel* model);
void GrannyFreeModelInstance(GrannyModelInstance* instance);
const GrannySkeleton* GrannyGetSourceSkeleton(const GrannyModelInstance* instance);
const GrannyModel* GrannyGetSourceModel(const GrannyModelInstance* instance);
void GrannySetModelClock(GrannyModelInstance* instance, float clock);
// The rest pose, overlaid by every active control's animation (equal weights
// where several animate one bone).
void GrannySampleModelAnimations(GrannyModelInstance* instance, int32_t first, int32_t count, GrannyLocalPose* pose);
// Frees the controls whose completion time (GrannyCompleteControlAt) has
// passed; other controls stay, whatever their loop count.
void GrannyFreeCompletedModelControls(GrannyModelInstance* instance);
int32_t GrannyGetModelControlCount(const GrannyModelInstance* instance);

// A control plays from the instance clock value startTime on; null without an
// animation or instance.
GrannyControl* GrannyPlayControlledAnimation(float startTime, const GrannyAnimation* animation,
                                             GrannyModelInstance* instance);
// 0 loops for ever; n plays n times and then holds the last pose.
void GrannySetControlLoopCount(GrannyControl* control, int32_t loopCount);
int32_t GrannyGetControlLoopCount(const GrannyControl* control);
void GrannySetControlActive(GrannyControl* control, bool active);
bool GrannyControlIsActive(const GrannyControl* control);
void GrannyCompleteControlAt(GrannyControl* control, float clock);
// The time in the animation that the control plays at the instance's clock.
float GrannyGetControlLocalClock(const GrannyControl* control);
void GrannyFreeControl(GrannyControl* control);
// Seconds the control still plays at the instance's clock: what is left of
// its loops (0 or less once they are played); an endless control answers the
// largest float. 0 for null.
float GrannyGetControlDurationLeft(const GrannyControl* control);

// A stamp of the system's high-resolution clock (the platform clock, which
// tests replace).
struct GrannySystemClock {
    uint64_t Nanoseconds = 0;
};
void GrannyGetSystemSeconds(GrannySystemClock* result);
// Seconds from one stamp to a later one (negative when it is earlier).
float GrannyGetSecondsElapsed(const GrannySystemClock* start, const GrannySystemClock* end);

}  // namespace platform
