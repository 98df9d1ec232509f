// Skinned 3D model actors and their corpses: the model instance follows the
// actor's actions and facing, and every mesh is drawn as lit, textured
// triangles.
#include "actor/grannyactor.h"

#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "resource/emblemres.h"
#include "resource/grannymodelres.h"
#include "resource/resmgr.h"

namespace {

// The renderer's projection as a model's screen bound takes it (a renderer exists).
C3dProjection RendererProjection() {
    return {g_renderer->m_xScale,
            g_renderer->m_yScale,
            g_renderer->m_centerX,
            g_renderer->m_centerY,
            static_cast<uint32_t>(g_renderer->m_width),
            static_cast<uint32_t>(g_renderer->m_height)};
}

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// The model runs at twice real time.
constexpr float kModelSpeed = 2.0f;
// Turning: degrees per update, and how near the facing it stops.
constexpr float kTurnStep = 6.0f;
// Twice the turn step, so a turning model lands inside the window instead of swinging back and
// forth across the facing.
constexpr float kTurnTolerance = 12.0f;
// Jobs with their own model rules.
constexpr int32_t kFixedPickJobA = 1181;
constexpr int32_t kFixedPickJobB = 1284;
constexpr int32_t kGuildFlagJob = 722;
constexpr float kFixedPickRadius = 30.0f;
// Job 1181 trails this effect from this vertex of this mesh every frame.
constexpr int32_t kTrailEffect = 373;
// Must stay below GrannyMeshBuffers::kMaxMeshes (30), since Draw walks no further and would not
// find the trail vertex.
constexpr int32_t kTrailMesh = 28;
constexpr int32_t kTrailVertex = 64;
// Normal models stand this far off the actor's position on x and z.
constexpr float kModelShift = 2.0f;
// The corpse is lit from straight above.
const C3dVector kCorpseLight{0.0f, -300.0f, 0.0f};

// Null without a mode manager, and possibly null with one; callers test the result before they use
// it.
CGameMode* GrannyGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

C3dGrannyModelRes* GrannyModelResource(const std::string& name) {
    CResMgr* mgr = InstanceCResMgr();
    // A resource of another type under this name also comes back as null through the cast.
    return mgr ? dynamic_cast<C3dGrannyModelRes*>(mgr->Get(name)) : nullptr;
}

// Loads a model by name into an actor's or a corpse's four model members:
// the shared resource, its own instance, its mesh buffers and a fresh clock.
template <class Instance>
void LoadGrannyModelInto(const std::string& name, C3dGrannyModelRes*& model, Instance& instance,
                         GrannyMeshBuffers& meshes, GrannyModelClock& clock) {
    // The model pointer can be set while the instance stays empty, when the resource holds no
    // model. That is why the callers test both. An instance already held is replaced only on
    // success, so it has to be emptied before the call if it must not survive a failed load.
    model = GrannyModelResource(name);
    const platform::GrannyModel* source = model ? model->GetFirstModel() : nullptr;
    if (source) {
        instance.reset(platform::GrannyInstantiateModel(source));
        meshes.Build(*model);
    }
    // Restarted even when nothing loaded, so the first Advance measures from here and not from an
    // old stamp.
    clock.Restart();
}

C3dVector Normalised(const C3dVector& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated test so that a NaN length gives the zero vector as well as a zero
    // length, and nothing is divided by it.
    if (!(length > 0.0f)) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

// Upright, turned about the vertical axis, then placed.
C3dMatrix ModelMatrix(const std::string& modelName, float rotationDegrees, const C3dVector& position) {
    // The name alone decides how the model is stood up: "90" anywhere in it means a quarter turn
    // about x, otherwise a half turn.
    const bool quarterTurn = modelName.find("90") != std::string::npos;
    C3dMatrix m;
    m.MakeXRotation((quarterTurn ? 90.0f : 180.0f) * kDegreesToRadians);
    // The actor keeps its rotation as 180 minus its direction, so the half turn added here makes
    // the angle 360 minus the direction. Direction 90 gives rotation 90 and an angle of 270.
    m.AppendYRotation((rotationDegrees + 180.0f) * kDegreesToRadians);
    // The translation comes last so that both rotations turn the model about its own origin and
    // not about the world's.
    m.AppendTranslate(position);
    return m;
}

// The light direction a view sees: a world vector taken as a point through
// the view's inverse.
C3dVector LightThroughInverse(const C3dMatrix& viewMatrix, const C3dVector& light) {
    C3dMatrix inverse;
    inverse.MakeInverse(viewMatrix);
    // Unit length matters: Draw uses the dot product with the normal as a brightness factor from 0
    // to 1.
    return Normalised(inverse.TransformPoint(light));
}

C3dVector CameraEye() {
    CGameMode* mode = GrannyGameMode();
    return mode && mode->m_view ? mode->m_view->m_eye : C3dVector{0.0f, 0.0f, 0.0f};
}

}  // namespace

// ---- Mesh buffers ----

struct GrannyMeshBuffers::Slot {
    // Draw hands the renderer the address of this primitive. Slots live on the heap behind
    // unique_ptr, so that address holds until Clear or Build.
    RenderPrim prim;
    // The primitive points into this vector, so it must not be resized once Build has set the
    // pointer.
    std::vector<TLVertex> vertices;
    std::vector<platform::GrannyPNT332Vertex> deformed;
};

// Constructor and destructor are defined here because unique_ptr needs the complete Slot type to
// delete it, and the header only declares it.
GrannyMeshBuffers::GrannyMeshBuffers() = default;
GrannyMeshBuffers::~GrannyMeshBuffers() = default;

void GrannyMeshBuffers::Clear() {
    // Frees the vertices too, so a pointer obtained from GetPrim is dead after this.
    for (auto& slot : m_slots) slot.reset();
    m_meshCount = 0;
}

void GrannyMeshBuffers::Build(const C3dGrannyModelRes& model) {
    Clear();
    const C3dGrannyMeshSet* set = model.GetMeshSet();
    // A model without a mesh set gets no slots, and Draw then has nothing to loop over.
    m_meshCount = set ? std::min(set->meshCount, kMaxMeshes) : 0;
    for (int32_t i = 0; i < m_meshCount; ++i) {
        auto slot = std::make_unique<Slot>();
        // Three separate vertices per triangle, because Draw expands the index list: 12 triangles
        // take 36 entries. A negative count is treated as zero.
        const size_t corners = static_cast<size_t>(std::max(0, model.GetTriangleCount(i))) * 3;
        TLVertex blank;
        blank.diffuse = 0xFF000000u;
        slot->vertices.assign(corners, blank);
        slot->deformed.assign(corners, platform::GrannyPNT332Vertex{});
        // Taken after assign, which allocates the storage. Moving the slot pointer into the array
        // below does not move that storage.
        slot->prim.vertices = slot->vertices.data();
        m_slots[static_cast<size_t>(i)] = std::move(slot);
    }
}

RenderPrim* GrannyMeshBuffers::GetPrim(int32_t mesh) const {
    // Null for a number outside the built meshes, so callers may pass any mesh number.
    if (mesh < 0 || mesh >= m_meshCount || !m_slots[static_cast<size_t>(mesh)]) return nullptr;
    return &m_slots[static_cast<size_t>(mesh)]->prim;
}

bool GrannyMeshBuffers::Draw(C3dGrannyModelRes& model, const platform::GrannyWorldPose* pose,
                             const C3dMatrix& modelMatrix, const C3dMatrix& viewMatrix, const Shade& shade,
                             bool replaceMesh1, CTexture* mesh1Texture, int32_t probeMesh, int32_t probeVertex,
                             C3dVector* probe) {
    const C3dGrannyMeshSet* set = model.GetMeshSet();
    if (!g_renderer || !set) return false;
    bool probed = false;
    for (int32_t i = 0; i < m_meshCount; ++i) {
        Slot* slot = m_slots[static_cast<size_t>(i)].get();
        // A mesh without triangles has an empty deform buffer and is passed over.
        if (!slot || slot->deformed.empty()) continue;
        // The model resource is shared between instances, so its deform target is set just for
        // this one fetch and taken away right after. Left in place, it would keep pointing at this
        // slot's buffer after the slot is freed.
        model.SetDeformTarget(slot->deformed.data(), static_cast<int32_t>(slot->deformed.size()));
        CTexture* texture = nullptr;
        const uint16_t* indices = nullptr;
        int32_t triangles = 0;
        C3dMatrix meshMatrix;
        const platform::GrannyPNT332Vertex* vertices =
            model.GetMeshForDraw(i, &texture, &indices, &triangles, &meshMatrix, pose);
        model.SetDeformTarget(nullptr, 0);
        if (!vertices || !indices) continue;
        const int32_t vertexCount = platform::GrannyGetMeshVertexCount(set->meshes[static_cast<size_t>(i)].mesh);
        // Read before the texture test, so the probe is found even on a mesh that is not drawn.
        // Only the mesh matrix is applied, which leaves the point in model space.
        if (i == probeMesh && probe && probeVertex >= 0 && probeVertex < vertexCount) {
            *probe = meshMatrix.TransformPoint(C3dVector{vertices[probeVertex].Position[0],
                                                         vertices[probeVertex].Position[1],
                                                         vertices[probeVertex].Position[2]});
            probed = true;
        }
        if (i == 1 && replaceMesh1) texture = mesh1Texture;
        if (!texture) continue;
        // Capped by the buffer sized in Build, so a larger triangle count from the model cannot
        // write past it.
        const int32_t corners = std::min(triangles * 3, static_cast<int32_t>(slot->vertices.size()));
        if (corners <= 0) continue;
        C3dMatrix full;
        // Order counts: mesh to model, model to world, then world to view.
        full.MakeProduct(meshMatrix, modelMatrix);
        full.MakeProduct(full, viewMatrix);
        bool valid = true;
        for (int32_t k = 0; k < corners && valid; ++k) {
            const uint16_t index = indices[k];
            // One index beyond the vertex count drops the whole mesh for this frame. The vertices
            // written so far stay in the buffer but are not queued.
            if (index >= vertexCount) {
                valid = false;
                break;
            }
            const platform::GrannyPNT332Vertex& v = vertices[index];
            TLVertex& out = slot->vertices[static_cast<size_t>(k)];
            g_renderer->ProjectVertex(C3dVector{v.Position[0], v.Position[1], v.Position[2]}, full, &out);
            out.u = v.UV[0];
            out.v = v.UV[1];
            const float d = std::clamp(
                v.Normal[0] * shade.light.x + v.Normal[1] * shade.light.y + v.Normal[2] * shade.light.z, 0.0f, 1.0f);
            // With base 127, range 128 and d 0.5 this gives 191, or 0xBF; at alpha 255 the colour
            // word becomes 0xFFBFBFBF.
            const uint32_t c = static_cast<uint32_t>(std::clamp(shade.base + shade.range * d, 0.0f, 255.0f)) & 0xFF;
            out.diffuse = static_cast<uint32_t>(shade.alpha) << 24 | c << 16 | c << 8 | c;
        }
        if (!valid) continue;
        // The primitive is filled in and queued only once every corner has been projected.
        slot->prim.texture = texture;
        slot->prim.vertexCount = corners;
        g_renderer->AddPrimitive(&slot->prim, 0);
    }
    return probed;
}

// ---- Clock ----

void GrannyModelClock::Advance(float speed) {
    platform::GrannySystemClock now;
    platform::GrannyGetSystemSeconds(&now);
    seconds += speed * platform::GrannyGetSecondsElapsed(&last, &now);
    // Each stretch of time is counted once, even when ProcessMotion and Render both advance the
    // clock in one frame: the second call adds only what passed since the first.
    last = now;
}

void GrannyModelClock::Restart() {
    platform::GrannyGetSystemSeconds(&last);
    seconds = 0.0f;
}

// ---- The actor ----

C3dGrannyGameActor::C3dGrannyGameActor(const std::string& modelName) : m_modelName(modelName) {}

C3dGrannyGameActor::~C3dGrannyGameActor() {
    // The controls are raw pointers that no member destructor would stop, so they are stopped
    // here, while the instance they play on still exists.
    StopControls();
    m_meshes.Clear();
    m_instance.reset();
}

platform::GrannyControl* C3dGrannyGameActor::GetControl(int32_t animation) const {
    // Null for a number out of range and for an animation that is not playing.
    if (animation < 0 || animation >= kControlCount) return nullptr;
    return m_controls[static_cast<size_t>(animation)];
}

void C3dGrannyGameActor::StopControls() {
    for (platform::GrannyControl*& control : m_controls) {
        C3dGrannyModelRes::StopAnimation(control);
        // Cleared so that a later Play or the destructor does not stop the same control twice.
        control = nullptr;
    }
}

void C3dGrannyGameActor::Play(int32_t animation, int32_t loopCount) {
    StopControls();
    // Only the seconds go back to zero; the stamp stays, so the next Advance also counts the time
    // since the last step.
    m_clock.seconds = 0.0f;
    // Recorded even if nothing can be played, as for numbers 20 and up or a missing model.
    m_animation = animation;
    if (!m_model || !m_instance || animation < 0 || animation >= kControlCount) return;
    // The stand motion may be read under the sprite name of the model's stand job.
    const char* standSprite = nullptr;
    const CClientData* data = InstanceCClientData();
    if (animation == ANIM_STAND && data && m_model->GetStandJob() >= 0)
        standSprite = data->LookupJobSpriteName(m_model->GetStandJob(), -1);
    m_controls[static_cast<size_t>(animation)] =
        m_model->PlayAnimation(animation, m_instance.get(), nullptr, loopCount, standSprite);
}

void C3dGrannyGameActor::InstantiateModel(int32_t job, int32_t sex, int32_t) {
    SetJob(job);
    SetSex(sex);
    // Controls go before the instance they run on. The instance is emptied before loading because
    // the loader leaves it alone when the new name yields no model.
    StopControls();
    m_meshes.Clear();
    m_instance.reset();
    LoadGrannyModelInto(m_modelName, m_model, m_instance, m_meshes, m_clock);
    if (job == kFixedPickJobA || job == kFixedPickJobB) {
        m_modelKind = MODEL_FIXED_PICK;
        // Set on the shared resource, so the radii apply to every actor that uses this model.
        if (m_model) m_model->SetRadii(kFixedPickRadius, kFixedPickRadius);
    } else if (job == kGuildFlagJob) {
        m_modelKind = MODEL_GUILD_FLAG;
    } else {
        m_modelKind = MODEL_NORMAL;
    }
}

void C3dGrannyGameActor::UpdateMotionSpeed(int32_t action, int32_t, int32_t playMode) {
    int32_t animation = ANIM_STAND;
    int32_t kind = 0;
    switch (action) {
    case 8: animation = ANIM_MOVE; kind = 1; break;
    // The model has no animations for these: it holds its rest pose.
    case 24: animation = 5; kind = 5; break;
    case 32: animation = 11; kind = 11; break;
    case 40: animation = 12; kind = 12; break;
    case 48: animation = ANIM_DAMAGE; kind = 4; break;
    case 64: animation = ANIM_DEAD; kind = 3; break;
    case 80:
    case 88: animation = ANIM_ATTACK; kind = 2; break;
    default: break;
    }
    // The kind is kept apart from the action because ProcessMotion decides by it, and
    // ReturnToStand changes it without touching the action.
    m_motionKind = kind;
    m_baseAction = action;
    m_curAction = action;
    m_curMotion = 0;
    m_playMode = playMode;
    m_motionFinished = 0;
    // Play mode 1 runs the animation once; any other value loops it. Action 80 with mode 1 plays
    // animation 2 a single time.
    Play(animation, playMode == 1 ? 1 : 0);
}

void C3dGrannyGameActor::ReturnToStand() {
    Play(ANIM_STAND, 0);
    m_motionKind = 0;
}

void C3dGrannyGameActor::ProcessMotion() {
    // The state logic waits for no model animation but an attack.
    if (m_motionKind != 2) m_motionFinished = 1;
    // Only a shortened attack is advanced here; at factor 1 or more the clock is left to Render.
    if (m_motionKind != 2 || !(m_attackSpeedFactor < 1.0f)) return;
    const float factor = m_attackSpeedFactor > 0.0f ? m_attackSpeedFactor : 1.0f;
    // Factor 0.5 runs the clock at four times real time up to this point; Render then adds the
    // remaining time at the normal double speed.
    m_clock.Advance(kModelSpeed / factor);
    if (m_model && m_instance) m_model->UpdatePose(m_clock.seconds, m_instance.get());
    if (platform::GrannyGetControlDurationLeft(GetControl(ANIM_ATTACK)) <= 0.0f) {
        ReturnToStand();
        // The speed-up lasts for one attack; later ones run normally unless the factor is set
        // again.
        m_attackSpeedFactor = 1.0f;
    }
}

bool C3dGrannyGameActor::OnProcess() {
    // Runs before ProcessState so that the state logic sees this update's finished flag.
    ProcessMotion();
    RunFrameServices(true);
    const bool alive = ProcessState();

    // The integer modulo drops the fraction: 370.5 becomes 10.
    if (m_dirAngle > 360.0f) m_dirAngle = static_cast<float>(static_cast<int32_t>(m_dirAngle) % 360);
    const float facing = 180.0f - static_cast<float>(static_cast<int32_t>(m_dirAngle));
    if (m_firstTurn) {
        // The first update snaps to the facing, so a new actor does not appear while turning.
        m_modelRotation = 180.0f - m_dirAngle;
        m_firstTurn = 0;
        return alive;
    }
    if (m_modelRotation > 360.0f) m_modelRotation = static_cast<float>(static_cast<int32_t>(m_modelRotation) % 360);
    if (m_modelRotation < 0.0f) m_modelRotation += 360.0f;
    float d = std::fmod(m_modelRotation - facing, 360.0f);
    // fmod keeps the sign of its first argument, so a negative difference is lifted into 0 to 360.
    if (d < 0.0f) d += 360.0f;
    // Turns the shorter way. A difference of 30 goes 24, 18, 12 and stops; 350 goes 356, then 2
    // past the full circle, and stops.
    if (d > kTurnTolerance) m_modelRotation += d < 180.0f ? -kTurnStep : kTurnStep;
    return alive;
}

void C3dGrannyGameActor::RefreshEmblem() {
    if (!g_guildMgr || !g_texMgr) return;
    const std::string name = g_guildMgr->GetEmblemName(m_guildId);
    if (name.empty()) return;
    CResMgr* mgr = InstanceCResMgr();
    const CEmblemRes* emblem = mgr ? dynamic_cast<const CEmblemRes*>(mgr->Get(name)) : nullptr;
    if (!emblem) return;
    const CGifRes& image = emblem->m_image;
    // Larger emblems are cropped to their top left 24 x 24 pixels; smaller ones are refused, as
    // the loop would read outside them. Each early return keeps the texture made before.
    if (image.m_width < kEmblemSize || image.m_height < kEmblemSize) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(kEmblemSize * kEmblemSize));
    for (int32_t y = 0; y < kEmblemSize; ++y)
        for (int32_t x = 0; x < kEmblemSize; ++x)
            pixels[static_cast<size_t>(y * kEmblemSize + x)] = image.GetPixel(x, y);
    // Created once and then overwritten in place, because this runs on every drawn frame of a
    // guild flag.
    if (!m_emblemTexture) {
        m_emblemTexture.reset(g_texMgr->CreateTexture(kEmblemSize, kEmblemSize, pixels.data(), TEXFMT_A8R8G8B8, false, true));
        return;
    }
    m_emblemTexture->Update(0, 0, kEmblemSize, kEmblemSize, pixels.data(), false, 0);
}

void C3dGrannyGameActor::Render(const C3dMatrix& viewMatrix) {
    m_clock.Advance(kModelSpeed);
    const platform::GrannyWorldPose* pose =
        m_model && m_instance ? m_model->UpdatePose(m_clock.seconds, m_instance.get()) : nullptr;
    // The pose was taken before this test, so the frame that ends an attack still shows the
    // attack; the stand motion appears from the next one.
    if (m_animation == ANIM_ATTACK && platform::GrannyGetControlDurationLeft(GetControl(ANIM_ATTACK)) <= 0.0f)
        ReturnToStand();
    // The clock and the end of an attack are handled above, so they go on for an actor that is not
    // drawn.
    if (m_serverId == -1 || !g_renderer) return;

    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &sx, &sy, &rhw);
    if (!m_model || !m_instance) {
        // An actor whose model failed to load still gets its screen position.
        SetScreenAnchor(sx, sy);
        return;
    }
    const bool flag = m_modelKind == MODEL_GUILD_FLAG;
    C3dVector place = m_pos;
    if (!flag) {
        place.x -= kModelShift;
        place.z -= kModelShift;
    }
    const C3dMatrix modelMatrix = ModelMatrix(m_modelName, m_modelRotation, place);

    GrannyMeshBuffers::Shade shade;
    shade.alpha = m_alpha;
    if (flag) {
        C3dVector direction{0.0f, 0.0f, 1.0f};
        CGameMode* mode = GrannyGameMode();
        if (mode && mode->m_view) mode->m_view->GetViewDirection(direction);
        shade.light = Normalised(viewMatrix.TransformPoint(direction));
        shade.base = 155.0f;
        shade.range = 100.0f;
        // Must come before Draw, which skips mesh 1 of a flag while there is no emblem texture.
        RefreshEmblem();
    } else {
        const C3dVector sun = g_weatherMgr ? g_weatherMgr->GetSunDirection() : CWeatherMgr::SunDirection();
        shade.light = LightThroughInverse(viewMatrix, sun);
        // Base plus range is 255 in both branches; this one falls to 127 in the dark and the flag
        // only to 155.
        shade.base = 127.0f;
        shade.range = 128.0f;
    }
    const bool trails = m_job == kFixedPickJobA;
    C3dVector trail{0.0f, 0.0f, 0.0f};
    m_meshes.Draw(*m_model, pose, modelMatrix, viewMatrix, shade, flag, m_emblemTexture.get(),
                  trails ? kTrailMesh : -1, kTrailVertex, &trail);
    // Draw's result is not consulted: if the vertex was not found, the effect is launched with the
    // zero offset.
    if (trails) LaunchEffect(kTrailEffect, trail, -m_modelRotation);

    C3dGrannyScreenRect rect;
    if (g_renderer && m_model->GetScreenRect(rect, modelMatrix, viewMatrix, CameraEye(), RendererProjection())) {
        PickBox box;
        InitPickBox(box, rect.left, rect.top, rect.right, rect.bottom, rect.rhw);
        UpdatePickRect(box, sx, sy);
    } else {
        // Without a screen rectangle only the anchor is updated, and the pick box is not.
        SetScreenAnchor(sx, sy);
    }
}

CGameObject* C3dGrannyGameActor::MakeCorpse() {
    CGameMode* mode = GrannyGameMode();
    return mode ? mode->MakeGrannyCorpse(m_pos.x, m_pos.y, m_pos.z, m_modelRotation, m_modelName) : nullptr;
}

// ---- The corpse ----

CGrannyCorpse3d::CGrannyCorpse3d(const std::string& modelName) : m_modelName(modelName) {
    LoadGrannyModelInto(m_modelName, m_model, m_instance, m_meshes, m_clock);
    // The death motion starts with a loop count of 1, so it does not repeat.
    if (m_model && m_instance)
        m_deathControl = m_model->PlayAnimation(C3dGrannyGameActor::ANIM_DEAD, m_instance.get(), nullptr, 1);
}

CGrannyCorpse3d::~CGrannyCorpse3d() {
    // Stopped before the instance it plays on is released.
    C3dGrannyModelRes::StopAnimation(m_deathControl);
    m_deathControl = nullptr;
    m_meshes.Clear();
    m_instance.reset();
}

bool CGrannyCorpse3d::OnProcess() {
    const int32_t c = m_frameCount;
    // The fade starts at 600 - 356 = 244, a small drop from 255, and loses one per frame until it
    // reaches 0 at frame 600.
    if (c >= kFadeStart) m_alpha = static_cast<uint8_t>(std::clamp(kLastFrame - c, 0, 255));
    ++m_frameCount;
    // Tests the count from before the increment, so frame 600 is still kept and the next call
    // returns false.
    return c <= kLastFrame;
}

void CGrannyCorpse3d::Render(const C3dMatrix& viewMatrix) {
    m_clock.Advance(kModelSpeed);
    if (!m_model || !m_instance) return;
    const platform::GrannyWorldPose* pose = m_model->UpdatePose(m_clock.seconds, m_instance.get());
    GrannyMeshBuffers::Shade shade;
    shade.alpha = m_alpha;
    shade.light = LightThroughInverse(viewMatrix, kCorpseLight);
    shade.base = 155.0f;
    shade.range = 100.0f;
    m_meshes.Draw(*m_model, pose, ModelMatrix(m_modelName, m_modelRotation, m_pos), viewMatrix, shade, false,
                  nullptr);
}
