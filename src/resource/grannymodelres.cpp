/*
 * Loads a skinned model, poses it and hands out its meshes ready to draw. Load reads the file,
 * converts the textures, builds the mesh set and sizes the poses; names, meshes and skeletons
 * remain pointers into the loaded file, so that file must outlive them. For a frame, PlayAnimation
 * attaches a control to the caller's instance, UpdatePose writes the shared world pose, and
 * GetMeshForDraw uses that pose to place rigid meshes or deform skinned ones. Reset takes
 * everything down again in dependency order.
 */
#include "resource/grannymodelres.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "3dlib/texture.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "resource/grannyanimbank.h"

namespace {

constexpr const char* kHairPivotName = "hair_pivot";
constexpr int32_t kMotionCount = 5;
// Indexed by the MOTION_ values of the class, so the order must match that enum; the names become
// part of file names in PlayAnimation.
constexpr const char* kMotionNames[kMotionCount] = {"stand", "move", "attack", "dead", "damage"};
// The job whose sprite name is the stand animation of each model id.
constexpr int32_t kStandJobs[10] = {1288, 722, 1324, 1000, 1000, 1000, 1000, 1286, 1285, 1287};
// The last index of kStandJobs; a higher id has no entry there and gets no animation on demand.
constexpr int32_t kMaxModelIdWithMotions = 9;

// A float edge as the screen test takes it: truncated to a whole number,
// negative values wrapping to large unsigned ones; values no integer holds
// become 0x80000000, as the processor's own conversion gives them.
uint32_t EdgeToUnsigned(float v) {
    // Written as a negated "less than" so that NaN, for which every such comparison is false, also
    // takes this branch.
    if (!(std::fabs(v) < 2147483648.0f)) return 0x80000000u;
    // Converting through the signed type keeps the wrap well defined: -5.7 becomes -5 and then
    // 4294967291.
    return static_cast<uint32_t>(static_cast<int32_t>(v));
}

// A model texture from the texture manager: no palette, the texture-detail
// reduction applied; null without a texture manager.
CTexture* CreateModelTexture(int32_t width, int32_t height, const uint32_t* pixels, bool hasAlpha) {
    if (!g_texMgr) return nullptr;
    return g_texMgr->CreateTexture(width, height, pixels, hasAlpha ? TEXFMT_A4R4G4B4 : TEXFMT_A1R5G5B5, false,
                                   false);
}

}  // namespace

C3dGrannyModelRes::C3dGrannyModelRes() = default;

C3dGrannyModelRes::~C3dGrannyModelRes() {
    // Also after a failed load, which may hold the file without a mesh set.
    Reset();
}

// Collects up to four characters after the underscore, then reads the leading digits among them:
// "body_12.gr2" gives 12, "body_12345.gr2" gives 1234. Text that starts with no digit gives 0, not
// -1. The path must not be null; Load tests that first.
int32_t C3dGrannyModelRes::ModelIdFromPath(const char* path) {
    const char* underscore = std::strchr(path, '_');
    if (!underscore) return -1;
    char digits[5] = {};
    for (int i = 0; i < 4 && underscore[1 + i] && underscore[1 + i] != '.'; ++i) digits[i] = underscore[1 + i];
    int32_t id = 0;
    for (int i = 0; i < 4 && digits[i] >= '0' && digits[i] <= '9'; ++i) id = id * 10 + (digits[i] - '0');
    return id;
}

bool C3dGrannyModelRes::ConvertTexturePixels(const platform::GrannyTexture* texture, std::vector<uint32_t>& pixels) {
    if (!texture || texture->TextureType != platform::GrannyColorMapTextureType || texture->ImageCount != 1)
        return false;
    const int32_t w = texture->Width, h = texture->Height;
    if (w <= 0 || h <= 0) return false;
    // Widened to size_t before multiplying, so the product of two large dimensions does not
    // overflow 32 bits.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (!platform::GrannyCopyTextureImage(texture, 0, 0, platform::GrannyRGBA8888PixelFormat, w, h, w * 4,
                                          rgba.data()))
        return false;
    const bool alpha = platform::GrannyTextureHasAlpha(texture);
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Without an alpha channel the copied fourth byte is ignored and the pixel made opaque:
        // bytes 10 20 30 (hex) become 0xFF102030.
        const uint32_t a = alpha ? p[3] : 255u;
        // Bytes B, G, R, A in memory: one 0xAARRGGBB value.
        pixels[i] = (a << 24) | (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    return true;
}

void C3dGrannyModelRes::ConvertTexture(C3dGrannyTextureEntry& entry, const platform::GrannyTexture* texture) {
    std::vector<uint32_t> pixels;
    if (!ConvertTexturePixels(texture, pixels)) {
        // Repeats the type test to choose the message: only a wrong kind of texture is reported,
        // while a bad size or a failed copy quietly leaves the entry's texture null.
        if (!texture || texture->TextureType != platform::GrannyColorMapTextureType || texture->ImageCount != 1)
            LoadErrorMsg("This sample only works with single-image : ColorMapTextureType textures", 0);
        return;
    }
    entry.texture = CreateModelTexture(texture->Width, texture->Height, pixels.data(),
                                       platform::GrannyTextureHasAlpha(texture));
}

// Expects a model with a skeleton, which Load has checked, and m_textures already filled, because
// the materials keep pointers to its entries. The finished set replaces m_meshSet only at the end.
void C3dGrannyModelRes::BuildMeshSet(platform::GrannyModel* model) {
    const platform::GrannySkeleton* skeleton = model->Skeleton;
    const int32_t bones = static_cast<int32_t>(skeleton->Bones.size());
    // Load sets the count to 0 first, so this becomes the skeleton's bone count; the world pose
    // here and the local pose in Load are both sized by it.
    if (bones > m_boneCount) m_boneCount = bones;
    auto set = std::make_unique<C3dGrannyMeshSet>();
    set->instance.reset(platform::GrannyInstantiateModel(model));
    set->worldPose.reset(platform::GrannyNewWorldPose(m_boneCount));
    const platform::GrannySkeleton* source = platform::GrannyGetSourceSkeleton(set->instance.get());
    set->meshCount = static_cast<int32_t>(model->MeshBindings.size());
    set->meshes.resize(model->MeshBindings.size());
    for (size_t m = 0; m < model->MeshBindings.size(); ++m) {
        C3dGrannyMeshEntry& e = set->meshes[m];
        e.mesh = model->MeshBindings[m];
        // Source and target are the same skeleton, so each mesh starts out bound to its own model;
        // RebindMeshes can change the target later.
        e.binding.reset(platform::GrannyNewMeshBinding(e.mesh, source, source));
        e.indices.resize(static_cast<size_t>(platform::GrannyGetMeshIndexCount(e.mesh)));
        // The 2 is the size of one index in bytes and must agree with the uint16_t elements of the
        // vector.
        platform::GrannyCopyMeshIndices(e.mesh, 2, e.indices.data());
        // Rigid vertices are copied once and drawn from the copy. Skinned ones stay in the file,
        // where GetMeshForDraw reads them as the source of every deformation.
        if (platform::GrannyMeshIsRigid(e.mesh)) {
            e.rigidVertices.resize(static_cast<size_t>(platform::GrannyGetMeshVertexCount(e.mesh)));
            platform::GrannyCopyMeshVertices(e.mesh, platform::GrannyPNT332VertexType, e.rigidVertices.data());
        } else {
            e.deformer.reset(platform::GrannyNewMeshDeformer(platform::GrannyGetMeshVertexType(e.mesh),
                                                             platform::GrannyPNT332VertexType,
                                                             platform::GrannyDeformPositionNormal));
            // The mesh stays in the set without a deformer, so mesh numbers do not shift;
            // GetMeshForDraw answers null for it.
            if (!e.deformer) LoadErrorMsg("Granny didn't find a matching deformer for the vertex format used by mesh", 0);
        }
        e.materialCount = static_cast<int32_t>(e.mesh->MaterialBindings.size());
        e.materialTextures.assign(e.mesh->MaterialBindings.size(), nullptr);
        for (size_t k = 0; k < e.mesh->MaterialBindings.size(); ++k) {
            const platform::GrannyTexture* tex = platform::GrannyGetMaterialTextureByType(
                e.mesh->MaterialBindings[k], platform::GrannyDiffuseColorTexture);
            if (!tex) continue;
            // Textures are matched by file name, and the first match wins, so materials naming the
            // same file share one entry. The stored address holds only while m_textures is not
            // resized.
            for (C3dGrannyTextureEntry& t : m_textures) {
                if (t.name && tex->FromFileName == t.name) {
                    e.materialTextures[k] = &t;
                    break;
                }
            }
        }
    }
    m_meshSet = std::move(set);
}

// Returns true only when the mesh set was built. After unreadable data the file handle may still
// be held, which the next Load or Reset frees.
bool C3dGrannyModelRes::Load(const char* path) {
    if (!GrannyVersionOk()) return false;
    // Needed for a second Load on the same object: the old meshes and textures refer to the old
    // file and must go before m_file is replaced.
    if (m_file || m_meshSet) Reset();
    m_animBank = &g_grannyAnimBank;
    m_textureCount = 0;
    m_boneCount = 0;
    // A path that does not fit the path field is not a model name.
    if (!path || std::strlen(path) >= kPathSize) return false;
    const int32_t id = ModelIdFromPath(path);
    if (id < 0) return false;
    // Set before the file is read, so the id of the new path stays even when the load fails after
    // this point.
    m_modelId = id;

    bool opened = false;
    m_file = ReadGrannyFile(path, &opened);
    bool built = false;
    if (!opened) {
        LoadErrorMsg(std::string("Cannot find File : ") + path, 0);
        return false;
    }
    if (!m_file) {
        LoadErrorMsg("Unable to load file .gr2 (C3dGrannyModelRes :: Load)", 0);
    } else {
        std::snprintf(m_path, sizeof(m_path), "%s", path);
        platform::GrannyFileInfo* info = platform::GrannyGetFileInfo(m_file.get());
        // A file without a model or skeleton has nothing to draw: unreadable data.
        if (!info || info->Models.empty() || info->Skeletons.empty() || !info->Models[0]->Skeleton) {
            LoadErrorMsg("Unable to access file data .gr2", 0);
            FreeCopiedSections(m_file.get());
        } else {
            m_textureCount = static_cast<int32_t>(info->Textures.size());
            m_textures.assign(info->Textures.size(), C3dGrannyTextureEntry{});
            for (size_t i = 0; i < info->Textures.size(); ++i) {
                m_textures[i].texture = nullptr;
                // Points into the string inside the loaded file, so the name is valid only until
                // Reset frees m_file.
                m_textures[i].name = info->Textures[i]->FromFileName.c_str();
                ConvertTexture(m_textures[i], info->Textures[i]);
            }
            BuildMeshSet(info->Models[0]);
            m_firstSkeleton = info->Skeletons[0];
            m_firstModel = info->Models[0];
            // Must follow BuildMeshSet, which finds the bone count this pose is sized by.
            m_localPose.reset(platform::GrannyNewLocalPose(m_boneCount));
            built = true;
            // Comes last because the texture images, indices and rigid vertices freed here are
            // what the steps above copy.
            FreeCopiedSections(m_file.get());
        }
    }
    if (m_meshSet) {
        // Only a message: the load still succeeds. The limit itself passes, so 30000 indices
        // (10000 triangles) are quiet and 30003 are reported.
        for (const C3dGrannyMeshEntry& e : m_meshSet->meshes)
            if (static_cast<int32_t>(e.indices.size()) / 3 > kLargeMeshTriangles) LoadErrorMsg("too many vertex granny model!", 0);
    }
    // A load that gets this far puts the bound back to its defaults, so SetRadii has to be called
    // after Load to have an effect.
    m_centerOffset[0] = m_centerOffset[1] = m_centerOffset[2] = 0.0f;
    m_topRadius = 10.0f;
    m_sideRadius = 10.0f;
    return built;
}

// Frees in order of dependence: bindings and deformers, then instance and poses, and the file they
// were made from after them. The model id, path, hair pivot and deformation target are kept. A
// second call finds nothing left to free.
void C3dGrannyModelRes::Reset() {
    if (m_meshSet) {
        for (C3dGrannyMeshEntry& e : m_meshSet->meshes) {
            e.binding.reset();
            e.deformer.reset();
        }
        // Drops the material pointers before the texture entries they point to are deleted and
        // cleared.
        m_meshSet->meshes.clear();
        m_meshSet->instance.reset();
        m_meshSet->worldPose.reset();
    }
    for (C3dGrannyTextureEntry& t : m_textures) delete t.texture;
    m_textures.clear();
    m_textureCount = 0;
    m_localPose.reset();
    m_file.reset();
    m_meshSet.reset();
    m_firstModel = nullptr;
    m_firstSkeleton = nullptr;
    m_boneCount = 0;
}

// Answers from the table for ids 0 to 9: id 7 gives 1286, id 10 gives -1.
int32_t C3dGrannyModelRes::GetStandJob() const {
    if (m_modelId < 0 || m_modelId > kMaxModelIdWithMotions) return -1;
    return kStandJobs[m_modelId];
}

platform::GrannyControl* C3dGrannyModelRes::PlayAnimation(int32_t motion, platform::GrannyModelInstance* instance,
                                                          platform::GrannyControl* control, int32_t loopCount,
                                                          const char* standSprite) {
    // With a control in hand nothing else is looked at: motion, loop count and sprite name are
    // ignored and the old settings go on.
    if (control) {
        platform::GrannySetControlActive(control, true);
        return control;
    }
    if (!m_animBank) return nullptr;
    platform::GrannyAnimation* animation = m_animBank->GetAnimation(m_modelId, motion);
    if (!animation) {
        // Animations already in the bank are played for any id and motion it holds; only reading
        // one on demand is limited to the ids and the five motions named above.
        if (m_modelId > kMaxModelIdWithMotions || motion < 0 || motion >= kMotionCount) return nullptr;
        std::string path;
        if (motion == MOTION_STAND) {
            path = std::string("model\\3dmob\\") + (standSprite ? standSprite : "");
        } else {
            // Model 3 with MOTION_MOVE gives "model\3dmob_bone\3_move.gr2".
            path = "model\\3dmob_bone\\" + std::to_string(m_modelId) + "_" + kMotionNames[motion] + ".gr2";
        }
        if (path.empty() || !CFile::IsExist(path)) return nullptr;
        // Model id 1 never reads an animation on demand.
        if (m_modelId != 1) m_animBank->LoadAnimation(path, m_modelId, motion);
        // The bank is asked again instead of trusting LoadAnimation's answer, which is also true
        // for a file without animations. For model 1 the slot is still empty, so the result is
        // null.
        animation = m_animBank->GetAnimation(m_modelId, motion);
        if (!animation) return nullptr;
    }
    platform::GrannyControl* played = platform::GrannyPlayControlledAnimation(0.0f, animation, instance);
    if (!played) return nullptr;
    platform::GrannySetControlLoopCount(played, loopCount);
    return played;
}

// The control is freed here, so the caller must drop its pointer and not pass it to PlayAnimation
// again.
void C3dGrannyModelRes::StopAnimation(platform::GrannyControl* control) {
    if (!control) return;
    platform::GrannySetControlActive(control, false);
    platform::GrannyFreeControl(control);
}

// Sets the clock, samples the animations into the local pose and builds the world pose from it, in
// that order. Both poses belong to this object and are overwritten by the next call, so an
// instance has to be drawn before another is posed. The instance's skeleton may not have more
// bones than m_boneCount, which sized them.
platform::GrannyWorldPose* C3dGrannyModelRes::UpdatePose(float clock, platform::GrannyModelInstance* instance) {
    if (!m_meshSet) return nullptr;
    const platform::GrannySkeleton* skeleton = platform::GrannyGetSourceSkeleton(instance);
    // Without a skeleton nothing is sampled and the pose of the previous call is returned as it
    // stands.
    if (!skeleton) return m_meshSet->worldPose.get();
    const int32_t bones = static_cast<int32_t>(skeleton->Bones.size());
    platform::GrannySetModelClock(instance, clock);
    platform::GrannySampleModelAnimations(instance, 0, bones, m_localPose.get());
    platform::GrannyBuildWorldPose(skeleton, 0, bones, m_localPose.get(), nullptr, m_meshSet->worldPose.get());
    // Done after sampling, so a control that has just finished still takes part in this pose.
    platform::GrannyFreeCompletedModelControls(instance);
    return m_meshSet->worldPose.get();
}

// Callers must test the result before using the outputs: a bad mesh number leaves them all
// untouched, and a skinned mesh that cannot be deformed has only its texture set.
platform::GrannyPNT332Vertex* C3dGrannyModelRes::GetMeshForDraw(int32_t mesh, CTexture** texture,
                                                                const uint16_t** indices, int32_t* triangleCount,
                                                                C3dMatrix* matrix,
                                                                const platform::GrannyWorldPose* pose) {
    if (!m_meshSet || mesh < 0 || mesh >= m_meshSet->meshCount) return nullptr;
    C3dGrannyMeshEntry& e = m_meshSet->meshes[static_cast<size_t>(mesh)];
    if (!pose) pose = m_meshSet->worldPose.get();
    const float* composites = platform::GrannyGetWorldPoseComposite4x4Array(pose);
    const int32_t* bones = platform::GrannyGetMeshBindingToBoneIndices(e.binding.get());
    const int32_t vertexCount = platform::GrannyGetMeshVertexCount(e.mesh);

    *texture = nullptr;
    const platform::GrannyTriGroup* groups = platform::GrannyGetMeshTriangleGroups(e.mesh);
    // The whole mesh is drawn with the material of its first triangle group; an index outside the
    // material list leaves the texture null.
    if (groups && groups[0].MaterialIndex >= 0 && groups[0].MaterialIndex < e.materialCount) {
        const C3dGrannyTextureEntry* t = e.materialTextures[static_cast<size_t>(groups[0].MaterialIndex)];
        if (t) *texture = t->texture;
    }

    if (platform::GrannyMeshIsRigid(e.mesh)) {
        const float* c = bones ? platform::GrannyGetWorldPoseComposite4x4(m_meshSet->worldPose.get(), bones[0]) : nullptr;
        if (c) {
            // Keeps the first three values of each row of the 4x4 matrix, with the translation in
            // c[12] to c[14], and drops the fourth column.
            const float elements[12] = {c[0], c[1], c[2], c[4], c[5], c[6], c[8], c[9], c[10], c[12], c[13], c[14]};
            matrix->SetElements(elements);
        } else {
            matrix->MakeIdentity();
        }
        *indices = e.indices.data();
        *triangleCount = static_cast<int32_t>(e.indices.size()) / 3;
        // Any rigid mesh whose name contains the pivot text updates the pivot, so its matrix is as
        // fresh as the last draw of that mesh.
        if (m_hairPivot && e.mesh->Name.find(kHairPivotName) != std::string::npos) m_hairPivot->matrix = *matrix;
        return e.rigidVertices.empty() ? nullptr : e.rigidVertices.data();
    }
    // The deformed vertices must fit the caller's buffer.
    if (!e.deformer || !m_deformTarget || vertexCount > m_deformCapacity) return nullptr;
    platform::GrannyDeformVertices(e.deformer.get(), bones, platform::GrannyGetMeshBindingBoneCount(e.binding.get()),
                                   composites, platform::GrannyGetWorldPoseBoneCount(pose), vertexCount,
                                   platform::GrannyGetMeshVertices(e.mesh), m_deformTarget);
    *indices = e.indices.data();
    *triangleCount = static_cast<int32_t>(e.indices.size()) / 3;
    // Deforming has already moved the vertices by the bone matrices; a placement on top would
    // apply the pose twice.
    matrix->MakeIdentity();
    return m_deformTarget;
}

int32_t C3dGrannyModelRes::GetTriangleCount(int32_t mesh) const {
    if (!m_meshSet || mesh < 0 || mesh >= m_meshSet->meshCount) return 0;
    return static_cast<int32_t>(m_meshSet->meshes[static_cast<size_t>(mesh)].indices.size()) / 3;
}

// Null for a skinned mesh as well, since its vertices are never copied into the entry.
const platform::GrannyPNT332Vertex* C3dGrannyModelRes::GetRigidVertices(int32_t mesh) const {
    if (!m_meshSet || mesh < 0 || mesh >= m_meshSet->meshCount) return nullptr;
    const C3dGrannyMeshEntry& e = m_meshSet->meshes[static_cast<size_t>(mesh)];
    return e.rigidVertices.empty() ? nullptr : e.rigidVertices.data();
}

// Projects a box around the model's centre. The rectangle is filled in whichever answer is given,
// and the view depth must not be zero because every edge is divided by it.
bool C3dGrannyModelRes::GetScreenRect(C3dGrannyScreenRect& rect, const C3dMatrix& first, const C3dMatrix& second,
                                      const C3dVector& eye, const C3dProjection& projection) const {
    C3dMatrix turn;
    // Half a turn about z negates x and y of the centre offset; the zero offset that Load sets is
    // unchanged by it.
    turn.MakeZRotation(3.14159265358979f);
    const C3dVector centre =
        turn.TransformPoint(C3dVector{m_centerOffset[0], m_centerOffset[1], m_centerOffset[2]});
    C3dMatrix both;
    both.MakeProduct(second, first);
    const C3dVector view = both.TransformPoint(centre);

    const C3dVector toCentre = centre - eye;
    const float d = std::sqrt(Dot(toCentre, toCentre));
    // Seen from the centre itself the model counts as seen from above.
    const float t = d > 0.0f ? std::min(1.0f, std::fabs(eye.y - centre.y) / d) : 1.0f;
    // Blends the radii by how steeply the eye looks down: with side 10 and top 4, a level view (t
    // = 0) gives 10, t = 0.5 gives 7 and a view from straight above gives 4.
    const float r = m_sideRadius - t * (m_sideRadius - m_topRadius);
    // Half the side of the square inscribed in a circle of that radius: radius 10 gives about
    // 7.07.
    const float halfW = std::sqrt(m_topRadius * m_topRadius * 0.5f);
    const float halfH = std::sqrt(r * r * 0.5f);

    const float cx = static_cast<float>(projection.centerX), cy = static_cast<float>(projection.centerY);
    // With view.x 0, halfW 7.07, scale 500, depth 100 and screen centre 400, the edges fall at
    // about 364.65 and 435.35.
    rect.left = (view.x - halfW) * projection.scaleX / view.z + cx;
    rect.right = (view.x + halfW) * projection.scaleX / view.z + cx;
    rect.top = (view.y - halfH) * projection.scaleY / view.z + cy;
    rect.bottom = (view.y + halfH) * projection.scaleY / view.z + cy;
    rect.rhw = 1.0f / view.z;

    // As unsigned values one comparison covers both sides of the screen: an edge at -20 becomes
    // 4294967276, which is beyond any usual width.
    const uint32_t l = EdgeToUnsigned(rect.left), rt = EdgeToUnsigned(rect.right);
    const uint32_t tp = EdgeToUnsigned(rect.top), b = EdgeToUnsigned(rect.bottom);
    const bool offX = l > projection.screenWidth && rt > projection.screenWidth;
    const bool offY = tp > projection.screenHeight && b > projection.screenHeight;
    return !(offX && offY);
}

// Replaces only the bindings. Their bone indices then count in the other skeleton's order, so a
// skinned mesh must be drawn with a pose built for that skeleton. A new Load binds the meshes to
// their own skeleton again.
void C3dGrannyModelRes::RebindMeshes(const C3dGrannyModelRes* other) {
    if (!m_meshSet || !other) return;
    for (C3dGrannyMeshEntry& e : m_meshSet->meshes)
        e.binding.reset(platform::GrannyNewMeshBinding(e.mesh, m_firstSkeleton, other->m_firstSkeleton));
}

// Needs SetHairPivot and a successful Load before it. Stores the number of the first mesh whose
// name contains the pivot text; when none does, the stored index keeps its old value.
bool C3dGrannyModelRes::FindHairPivot() {
    if (!m_hairPivot || !m_meshSet) return false;
    for (int32_t i = 0; i < m_meshSet->meshCount; ++i) {
        if (m_meshSet->meshes[static_cast<size_t>(i)].mesh->Name.find(kHairPivotName) != std::string::npos) {
            m_hairPivot->index = i;
            return true;
        }
    }
    return false;
}
