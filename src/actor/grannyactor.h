#pragma once
// Actors drawn as skinned 3D models instead of sprite layers: monsters and
// NPCs whose class names a ".gr2" model, and the corpse that plays such a
// model's death once, fades and leaves.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor/gameactor.h"
#include "platform/granny.h"
#include "resource/grannyfileread.h"

class C3dGrannyModelRes;
class CTexture;
struct RenderPrim;
struct TLVertex;

// The per-mesh buffers of one model instance: the screen vertices each mesh
// is drawn with and the buffer the model deforms the mesh into. Built once per
// model, rewritten every frame.
class GrannyMeshBuffers {
public:
    // A model has at most this many meshes drawn; further meshes are left out.
    static constexpr int32_t kMaxMeshes = 30;

    GrannyMeshBuffers();
    ~GrannyMeshBuffers();
    GrannyMeshBuffers(const GrannyMeshBuffers&) = delete;
    GrannyMeshBuffers& operator=(const GrannyMeshBuffers&) = delete;

    // One primitive and one deform buffer per mesh, sized by its triangles.
    void Build(const C3dGrannyModelRes& model);
    void Clear();
    int32_t GetMeshCount() const { return m_meshCount; }
    RenderPrim* GetPrim(int32_t mesh) const;

    // How the vertices are lit: v = base + range x (n . light clamped to
    // 0..1) in red, green and blue, the alpha byte given.
    struct Shade {
        C3dVector light;
        float base = 0.0f;
        float range = 0.0f;
        uint8_t alpha = 255;
    };
    // Poses nothing: draws each mesh of the posed model through the model
    // matrix and the view; mesh 1 takes `mesh1Texture` when `replaceMesh1`
    // (not drawn while it is null). Meshes without vertices or texture are
    // skipped. The model-space position of vertex `probeVertex` of mesh
    // `probeMesh` goes to `probe` when that vertex exists (true).
    bool Draw(C3dGrannyModelRes& model, const platform::GrannyWorldPose* pose, const C3dMatrix& modelMatrix,
              const C3dMatrix& viewMatrix, const Shade& shade, bool replaceMesh1, CTexture* mesh1Texture,
              int32_t probeMesh = -1, int32_t probeVertex = 0, C3dVector* probe = nullptr);

private:
    struct Slot;
    std::array<std::unique_ptr<Slot>, kMaxMeshes> m_slots;
    int32_t m_meshCount = 0;
};

// The model's running time: the system stamp of the last step and the model
// clock in seconds.
struct GrannyModelClock {
    platform::GrannySystemClock last;
    float seconds = 0.0f;
    // Takes a stamp and adds `speed` x the seconds since the last one.
    void Advance(float speed);
    void Restart();
};

class C3dGrannyGameActor : public CGameActor {
public:
    // Animation numbers of the model (the model resource's motions).
    enum : int32_t { ANIM_STAND = 0, ANIM_MOVE = 1, ANIM_ATTACK = 2, ANIM_DEAD = 3, ANIM_DAMAGE = 4 };
    static constexpr int32_t kControlCount = 20;
    // Model kinds.
    enum : int32_t { MODEL_NORMAL = 0, MODEL_FIXED_PICK = 1, MODEL_GUILD_FLAG = 2 };
    static constexpr int32_t kEmblemSize = 24;

    explicit C3dGrannyGameActor(const std::string& modelName);
    ~C3dGrannyGameActor() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
    void UpdateMotionSpeed(int32_t action, int32_t unused, int32_t playMode) override;
    void ProcessMotion() override;
    void InstantiateModel(int32_t job, int32_t sex, int32_t flag) override;
    void UpdateWalkFrame() override {}
    int32_t FindAttackFrame() override { return 0; }
    CGameObject* MakeCorpse() override;

    const std::string& GetModelName() const { return m_modelName; }
    C3dGrannyModelRes* GetModel() const { return m_model; }
    bool HasInstance() const { return m_instance != nullptr; }
    platform::GrannyControl* GetControl(int32_t animation) const;
    int32_t GetAnimation() const { return m_animation; }
    float GetModelRotation() const { return m_modelRotation; }
    float GetModelClock() const { return m_clock.seconds; }
    int32_t GetModelKind() const { return m_modelKind; }
    int32_t GetMotionKind() const { return m_motionKind; }
    CTexture* GetEmblemTexture() const { return m_emblemTexture.get(); }
    void SetModelAlpha(uint8_t alpha) { m_alpha = alpha; }

private:
    void StopControls();
    void Play(int32_t animation, int32_t loopCount);
    // The stand animation, endless, after an attack.
    void ReturnToStand();
    // Copies the guild's emblem into the emblem texture (made on first use).
    void RefreshEmblem();

    std::unique_ptr<CTexture> m_emblemTexture;
    C3dGrannyModelRes* m_model = nullptr;
    std::unique_ptr<platform::GrannyModelInstance, GrannyFreeWith<&platform::GrannyFreeModelInstance>> m_instance;
    GrannyMeshBuffers m_meshes;
    GrannyModelClock m_clock;
    float m_modelRotation = 0.0f;
    uint8_t m_alpha = 255;
    int32_t m_animation = 0;
    std::string m_modelName;
    std::array<platform::GrannyControl*, kControlCount> m_controls{};
    uint8_t m_firstTurn = 1;
    int32_t m_modelKind = MODEL_NORMAL;
    // What the running animation is (0 stand, 1 move, 2 attack, 3 dead,
    // 4 damage; 5, 11, 12 the poses without animation).
    int32_t m_motionKind = 0;
};

class CGrannyCorpse3d : public CGameObject {
public:
    // The frame from which the corpse fades, and the last frame it lives.
    static constexpr int32_t kFadeStart = 356;
    static constexpr int32_t kLastFrame = 600;

    explicit CGrannyCorpse3d(const std::string& modelName);
    ~CGrannyCorpse3d() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;

    C3dVector m_pos;
    float m_modelRotation = 0.0f;

    uint8_t GetAlpha() const { return m_alpha; }
    int32_t GetFrameCount() const { return m_frameCount; }
    bool HasInstance() const { return m_instance != nullptr; }
    const std::string& GetModelName() const { return m_modelName; }

private:
    C3dGrannyModelRes* m_model = nullptr;
    std::unique_ptr<platform::GrannyModelInstance, GrannyFreeWith<&platform::GrannyFreeModelInstance>> m_instance;
    GrannyMeshBuffers m_meshes;
    platform::GrannyControl* m_deathControl = nullptr;
    GrannyModelClock m_clock;
    int32_t m_frameCount = 0;
    uint8_t m_alpha = 255;
    std::string m_modelName;
};
