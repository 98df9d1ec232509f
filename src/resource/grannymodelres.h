#pragma once
// Skinned 3D models ("gr2" files): the model's first model instantiated with
// its meshes bound, indexed and ready to deform, its textures converted, and
// animations taken from the program-wide animation bank by model id.
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/matrix.h"
#include "platform/granny.h"
#include "resource/grannyfileread.h"
#include "resource/res.h"

class C3dGrannyAnimBank;
class CTexture;

// A texture of the file: its name (inside the loaded file) and the texture
// made from it (null when it did not convert), owned by the model.
struct C3dGrannyTextureEntry {
    const char* name = nullptr;
    CTexture* texture = nullptr;
};

struct C3dGrannyMeshEntry {
    platform::GrannyMesh* mesh = nullptr;
    std::unique_ptr<platform::GrannyMeshBinding, GrannyFreeWith<&platform::GrannyFreeMeshBinding>> binding;
    // Null for a rigid mesh.
    std::unique_ptr<platform::GrannyMeshDeformer, GrannyFreeWith<&platform::GrannyFreeMeshDeformer>> deformer;
    std::vector<uint16_t> indices;
    // Rigid meshes only.
    std::vector<platform::GrannyPNT332Vertex> rigidVertices;
    int32_t materialCount = 0;
    // Per material, the model's texture entry of its diffuse map (or null).
    std::vector<C3dGrannyTextureEntry*> materialTextures;
};

struct C3dGrannyMeshSet {
    std::unique_ptr<platform::GrannyModelInstance, GrannyFreeWith<&platform::GrannyFreeModelInstance>> instance;
    std::unique_ptr<platform::GrannyWorldPose, GrannyFreeWith<&platform::GrannyFreeWorldPose>> worldPose;
    int32_t meshCount = 0;
    std::vector<C3dGrannyMeshEntry> meshes;
};

// Kept by a player character for its body model: where the hair hangs.
struct C3dGrannyHairPivot {
    int32_t found = 0;
    int32_t index = 0;
    C3dMatrix matrix;
};

// The screen rectangle of a model and 1/z of its centre.
struct C3dGrannyScreenRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float rhw = 0.0f;
};

// The renderer's projection as the screen rectangle needs it.
struct C3dProjection {
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    int32_t centerX = 0;
    int32_t centerY = 0;
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
};

class C3dGrannyModelRes : public CResOf<C3dGrannyModelRes> {
public:
    // Motions of PlayAnimation.
    enum { MOTION_STAND = 0, MOTION_MOVE = 1, MOTION_ATTACK = 2, MOTION_DEAD = 3, MOTION_DAMAGE = 4 };
    // A mesh above this many triangles gets the large-mesh message.
    static constexpr int32_t kLargeMeshTriangles = 10000;
    static constexpr size_t kPathSize = 260;

    C3dGrannyModelRes();
    ~C3dGrannyModelRes() override;

    bool Load(const char* path) override;
    void Reset() override;

    // The control that plays the motion on the caller's instance: the given
    // control reactivated, or a new one with the loop count; null when the
    // motion has no animation. A stand motion missing from the bank is read
    // from "model\3dmob\" + `standSprite`: the sprite name of GetStandJob()
    // as the caller's job table knows it (null or empty when it has none).
    platform::GrannyControl* PlayAnimation(int32_t motion, platform::GrannyModelInstance* instance,
                                           platform::GrannyControl* control, int32_t loopCount,
                                           const char* standSprite = nullptr);
    // The job whose sprite name names this model's stand animation; -1 for a
    // model without on-demand motions.
    int32_t GetStandJob() const;
    static void StopAnimation(platform::GrannyControl* control);
    // Poses the caller's instance at the clock; the mesh set's world pose, or
    // null without a mesh set.
    platform::GrannyWorldPose* UpdatePose(float clock, platform::GrannyModelInstance* instance);
    // The vertices to draw a mesh with (32 bytes each), its texture, indices,
    // triangle count and placement; null when the mesh cannot be drawn. A
    // skinned mesh is deformed into the deformation target.
    platform::GrannyPNT332Vertex* GetMeshForDraw(int32_t mesh, CTexture** texture, const uint16_t** indices,
                                                 int32_t* triangleCount, C3dMatrix* matrix,
                                                 const platform::GrannyWorldPose* pose = nullptr);
    int32_t GetTriangleCount(int32_t mesh) const;
    const platform::GrannyPNT332Vertex* GetRigidVertices(int32_t mesh) const;
    // Whether the model's screen bound may be on screen under the projection.
    bool GetScreenRect(C3dGrannyScreenRect& rect, const C3dMatrix& first, const C3dMatrix& second,
                       const C3dVector& eye, const C3dProjection& projection) const;
    // Binds every mesh to the other model's first skeleton (a part to its body).
    void RebindMeshes(const C3dGrannyModelRes* other);
    bool FindHairPivot();

    // Where deformed vertices go: set before every GetMeshForDraw, with room
    // for `capacity` vertices (a skinned mesh with more is not drawn).
    void SetDeformTarget(platform::GrannyPNT332Vertex* target, int32_t capacity) {
        m_deformTarget = target;
        m_deformCapacity = capacity;
    }
    void SetHairPivot(C3dGrannyHairPivot* pivot) { m_hairPivot = pivot; }
    void SetRadii(float top, float side) {
        m_topRadius = top;
        m_sideRadius = side;
    }

    // The model id in a path: the digits after the first "_" (at most four,
    // up to the next "."); -1 without a "_".
    static int32_t ModelIdFromPath(const char* path);
    // Pixels of a texture as the texture manager takes them (B, G, R, A
    // bytes; alpha 255 when the texture has none); false for a texture that
    // is not a single-image colour map, or whose image cannot be copied.
    static bool ConvertTexturePixels(const platform::GrannyTexture* texture, std::vector<uint32_t>& pixels);

    int32_t GetModelId() const { return m_modelId; }
    int32_t GetTextureCount() const { return m_textureCount; }
    const C3dGrannyTextureEntry* GetTextureEntry(int32_t i) const { return &m_textures.at(static_cast<size_t>(i)); }
    const C3dGrannyMeshSet* GetMeshSet() const { return m_meshSet.get(); }
    int32_t GetBoneCount() const { return m_boneCount; }
    const platform::GrannyModel* GetFirstModel() const { return m_firstModel; }
    const platform::GrannySkeleton* GetFirstSkeleton() const { return m_firstSkeleton; }
    const char* GetPath() const { return m_path; }
    C3dGrannyAnimBank* GetAnimBank() const { return m_animBank; }

private:
    void ConvertTexture(C3dGrannyTextureEntry& entry, const platform::GrannyTexture* texture);
    void BuildMeshSet(platform::GrannyModel* model);

    GrannyFileHandle m_file;
    int32_t m_textureCount = 0;
    std::vector<C3dGrannyTextureEntry> m_textures;
    std::unique_ptr<C3dGrannyMeshSet> m_meshSet;
    int32_t m_boneCount = 0;
    std::unique_ptr<platform::GrannyLocalPose, GrannyFreeWith<&platform::GrannyFreeLocalPose>> m_localPose;
    platform::GrannyPNT332Vertex* m_deformTarget = nullptr;
    int32_t m_deformCapacity = 0;
    char m_path[kPathSize] = {};
    platform::GrannyModel* m_firstModel = nullptr;
    float m_centerOffset[3] = {0.0f, 0.0f, 0.0f};
    float m_topRadius = 10.0f;
    float m_sideRadius = 10.0f;
    C3dGrannyAnimBank* m_animBank = nullptr;
    int32_t m_modelId = 0;
    C3dGrannyHairPivot* m_hairPivot = nullptr;
    platform::GrannySkeleton* m_firstSkeleton = nullptr;
};
