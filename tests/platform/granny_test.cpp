/*
 * Builds small glTF models in memory, reads them back through the Granny functions and compares
 * the results with values worked out by hand. Most of the tests share the model from TwoBones(),
 * whose node and mesh order their indices rely on. Data runs from the GLB bytes to a file, from
 * its model to an instance, then from a sampled local pose to a world pose whose matrices deform
 * the vertices. The file owns the models, meshes and textures that the tests point into, so it has
 * to outlive the objects made from them.
 */
#include "platform/granny.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/gltf_writer.h"

using namespace platform;

namespace {

// Sine and cosine of 45 degrees, half the quarter turn, as a quaternion needs them.
constexpr float kHalfRoot2 = 0.70710678f;

struct FileDeleter {
    void operator()(GrannyFile* f) const { GrannyFreeFile(f); }
};
using FilePtr = std::unique_ptr<GrannyFile, FileDeleter>;

// A refused file comes back as a null pointer, which makes the FilePtr false; the tests on
// malformed input rely on that.
FilePtr Read(const std::string& bytes) {
    return FilePtr(GrannyReadEntireFileFromMemory(static_cast<uint32_t>(bytes.size()), bytes.data()));
}

// root at the origin, "arm" one unit up; a skinned triangle over both and a
// rigid quad on the arm.
GltfWriter TwoBones() {
    // Nodes are numbered as they are added: root 0, arm 1, body 2. The body's mesh is added before
    // the hand's, so they are meshes 0 and 1 in the glTF model, while the bindings of the loaded
    // model have the hand first. Tests that edit the glTF model or index the bindings depend on
    // both orders.
    GltfWriter w;
    const int root = w.AddNode("root");
    const int arm = w.AddNode("arm", root, {0, 1, 0});
    const int skin = w.AddNode("body", root);
    // Vertex 0 follows the root alone and vertex 1 the arm alone; vertex 2 is shared half and
    // half, so it shows whether weights are blended.
    w.AddSkinnedMesh(skin, "body", {root, arm}, {{0, 0, 0}, {0, 2, 0}, {1, 1, 0}},
                     {{{0, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0, 1, 0, 0}}},
                     {{{1, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}}}, {0, 1, 2});
    // These positions are relative to the arm, which stands at (0, 1, 0).
    w.AddRigidMesh(arm, "hand", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3});
    return w;
}

void ExpectVec(const float* v, float x, float y, float z) {
    EXPECT_NEAR(v[0], x, 1e-5f);
    EXPECT_NEAR(v[1], y, 1e-5f);
    EXPECT_NEAR(v[2], z, 1e-5f);
}

}  // namespace

TEST(GrannyRuntime, VersionTest) {
    // The two calls differ in the last number alone, and that is enough for a mismatch.
    EXPECT_TRUE(GrannyVersionsMatch_(2, 1, 0, 5));
    EXPECT_FALSE(GrannyVersionsMatch_(2, 1, 0, 4));
}

TEST(GrannyRuntime, ReadsSkeletonModelAndMeshes) {
    FilePtr file = Read(TwoBones().ToGlb());
    ASSERT_TRUE(file);
    GrannyFileInfo* info = GrannyGetFileInfo(file.get());
    ASSERT_EQ(info->Skeletons.size(), 1u);
    ASSERT_EQ(info->Models.size(), 1u);
    const GrannySkeleton* skel = info->Skeletons[0];
    ASSERT_EQ(skel->Bones.size(), 3u);
    EXPECT_EQ(skel->Bones[0].Name, "root");
    EXPECT_EQ(skel->Bones[1].Name, "arm");
    EXPECT_EQ(skel->Bones[1].ParentIndex, 0);
    const GrannyModel* model = info->Models[0];
    ASSERT_EQ(model->MeshBindings.size(), 2u);  // bone order: arm's hand, then body
    EXPECT_EQ(model->MeshBindings[0]->Name, "hand");
    EXPECT_TRUE(GrannyMeshIsRigid(model->MeshBindings[0]));
    EXPECT_FALSE(GrannyMeshIsRigid(model->MeshBindings[1]));
    EXPECT_EQ(GrannyGetMeshIndexCount(model->MeshBindings[0]), 6);
    EXPECT_EQ(GrannyGetMeshVertexType(model->MeshBindings[1]), GrannyPWNT3432VertexType);
    // Rigid vertices are kept where the rest pose puts them.
    std::vector<GrannyPNT332Vertex> v(4);
    ASSERT_TRUE(GrannyCopyMeshVertices(model->MeshBindings[0], GrannyPNT332VertexType, v.data()));
    // Vertex 3 is (1, 1, 0) in the arm's space; the arm's offset (0, 1, 0) makes it (1, 2, 0).
    ExpectVec(v[3].Position, 1, 2, 0);
}

TEST(GrannyRuntime, TwoBoneMeshDeformsToHandComputedPositions) {
    FilePtr file = Read(TwoBones().ToGlb());
    ASSERT_TRUE(file);
    const GrannyModel* model = GrannyGetFileInfo(file.get())->Models[0];
    const GrannySkeleton* skel = model->Skeleton;
    GrannyModelInstance* inst = GrannyInstantiateModel(model);
    GrannyLocalPose* local = GrannyNewLocalPose(3);
    GrannyWorldPose* world = GrannyNewWorldPose(3);
    // Sampling comes first because it fills in the transforms of all three bones. The code below
    // then replaces the arm's orientation and leaves its rest position in place.
    GrannySampleModelAnimations(inst, 0, 3, local);  // no control: the rest pose
    // Turn the arm a quarter about z.
    GrannyTransform* arm = GrannyGetLocalPoseTransform(local, 1);
    // The quaternion is stored x, y, z, w. The rest pose left x and y at 0, so setting z and w
    // gives a pure turn about z.
    arm->Orientation[2] = kHalfRoot2;
    arm->Orientation[3] = kHalfRoot2;
    // The matrices are computed from the local pose here, so the arm has to be turned before this
    // call.
    GrannyBuildWorldPose(skel, 0, 3, local, nullptr, world);

    const GrannyMesh* body = model->MeshBindings[1];
    // With the same skeleton as source and target, the bones of the mesh map to themselves.
    GrannyMeshBinding* binding = GrannyNewMeshBinding(body, skel, skel);
    GrannyMeshDeformer* deformer =
        GrannyNewMeshDeformer(GrannyGetMeshVertexType(body), GrannyPNT332VertexType, GrannyDeformPositionNormal);
    ASSERT_TRUE(deformer);
    std::vector<GrannyPNT332Vertex> out(3);
    GrannyDeformVertices(deformer, GrannyGetMeshBindingToBoneIndices(binding), GrannyGetMeshBindingBoneCount(binding),
                         GrannyGetWorldPoseComposite4x4Array(world), GrannyGetWorldPoseBoneCount(world),
                         GrannyGetMeshVertexCount(body), GrannyGetMeshVertices(body), out.data());
    // Bound to the root, which did not move.
    ExpectVec(out[0].Position, 0, 0, 0);
    // (0, 2) lies one unit above the arm's pivot (0, 1). The quarter turn takes the offset (0, 1)
    // to (-1, 0), which gives (-1, 1).
    ExpectVec(out[1].Position, -1, 1, 0);
    // The root keeps this vertex at (1, 1). The arm turns its offset (1, 0) to (0, 1) and so puts
    // it at (0, 2). Half of each gives (0.5, 1.5).
    ExpectVec(out[2].Position, 0.5f, 1.5f, 0);
    // Texture coordinates have to reach the output too, although the deformer is asked for
    // position and normal.
    EXPECT_FLOAT_EQ(out[1].UV[0], 0.25f);

    // The rigid hand follows its bone's composite: (1, 2) at rest turns about (0, 1) to (-1, 2).
    const float* c = GrannyGetWorldPoseComposite4x4(world, 1);
    ASSERT_TRUE(c);
    const float p[3] = {1, 2, 0};
    float q[3];
    // A row vector times a 4x4 matrix: the bone's axes are in elements 0 to 10 and its translation
    // in 12 to 14. Reading the array the other way round would turn the point in the opposite
    // direction and lose the translation.
    for (int k = 0; k < 3; ++k) q[k] = p[0] * c[k] + p[1] * c[4 + k] + p[2] * c[8 + k] + c[12 + k];
    ExpectVec(q, -1, 2, 0);
    // The pose has bones 0 to 2, so index 3 is the first one outside it and gives null rather than
    // a pointer past the array.
    EXPECT_EQ(GrannyGetWorldPoseComposite4x4(world, 3), nullptr);

    // The file is still alive here: its FilePtr goes at the end of the scope, after the objects
    // made from its mesh, skeleton and model.
    GrannyFreeMeshDeformer(deformer);
    GrannyFreeMeshBinding(binding);
    GrannyFreeWorldPose(world);
    GrannyFreeLocalPose(local);
    GrannyFreeModelInstance(inst);
}

TEST(GrannyRuntime, DeformerOnlyFromSkinnedToPnt) {
    // The first call fails on its source type, the one rigid vertices are copied to. The second
    // uses the pair of types that worked in the deforming test, so the refusal comes from the last
    // argument.
    EXPECT_EQ(GrannyNewMeshDeformer(GrannyPNT332VertexType, GrannyPNT332VertexType, 2), nullptr);
    EXPECT_EQ(GrannyNewMeshDeformer(GrannyPWNT3432VertexType, GrannyPNT332VertexType, 9), nullptr);
}

TEST(GrannyRuntime, BindingByBoneNameToAnotherSkeleton) {
    FilePtr body = Read(TwoBones().ToGlb());
    GltfWriter w;
    const int top = w.AddNode("top");
    // The two skeletons share just this name; their roots are called differently, so the match
    // cannot depend on the parents.
    const int arm = w.AddNode("arm", top);
    w.AddRigidMesh(arm, "glove", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    // The body has no bone called "lost", so this mesh tests the fallback. Its node comes after
    // the arm, which makes it binding 1.
    w.AddRigidMesh(w.AddNode("lost", top), "ring", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    FilePtr part = Read(w.ToGlb());
    ASSERT_TRUE(body && part);
    const GrannyFileInfo* pi = GrannyGetFileInfo(part.get());
    const GrannySkeleton* target = GrannyGetFileInfo(body.get())->Skeletons[0];
    GrannyMeshBinding* glove = GrannyNewMeshBinding(pi->Models[0]->MeshBindings[0], pi->Skeletons[0], target);
    GrannyMeshBinding* ring = GrannyNewMeshBinding(pi->Models[0]->MeshBindings[1], pi->Skeletons[0], target);
    EXPECT_EQ(GrannyGetMeshBindingToBoneIndices(glove)[0], 1);  // "arm" in the body
    // Falling back to bone 0 keeps the index valid for the target's matrices.
    EXPECT_EQ(GrannyGetMeshBindingToBoneIndices(ring)[0], 0);   // missing: the root
    GrannyFreeMeshBinding(glove);
    GrannyFreeMeshBinding(ring);
}

TEST(GrannyRuntime, ControlsSampleLoopAndHold) {
    GltfWriter w = TwoBones();
    const int anim = w.AddAnimation("move");
    // Both channels drive node 1, the arm. Its x runs from 0 to 4 within one second while y stays
    // at the rest height of 1.
    w.AddChannel(anim, 1, "translation", {0.0f, 1.0f}, {0, 1, 0, 4, 1, 0});
    // The keys are no turn and a half turn about z (z = 1, w = 0). With STEP nothing is blended,
    // so z stays 0 until the second key is reached.
    w.AddChannel(anim, 1, "rotation", {0.0f, 1.0f}, {0, 0, 0, 1, 0, 0, 1, 0}, "STEP");
    FilePtr file = Read(w.ToGlb());
    ASSERT_TRUE(file);
    const GrannyFileInfo* info = GrannyGetFileInfo(file.get());
    ASSERT_EQ(info->Animations.size(), 1u);
    EXPECT_FLOAT_EQ(info->Animations[0]->Duration, 1.0f);
    GrannyModelInstance* inst = GrannyInstantiateModel(info->Models[0]);
    GrannyLocalPose* local = GrannyNewLocalPose(3);
    GrannyControl* control = GrannyPlayControlledAnimation(0.0f, info->Animations[0], inst);
    ASSERT_TRUE(control);
    // Two loops of a one-second animation end at clock 2.
    GrannySetControlLoopCount(control, 2);

    // Expected x is 4 times the local time. Clock 0.25 gives 1; clock 1.5 wraps to 0.5 and gives
    // 2; clock 7 is past the end at 2, so the local time stays at 1 and gives 4.
    struct Case {
        float clock;
        float x;
        float rotZ;
    } cases[] = {
        {0.25f, 1.0f, 0.0f},  // linear position, step rotation holds key 0
        {1.5f, 2.0f, 0.0f},   // second loop
        {7.0f, 4.0f, 1.0f},   // two loops done: the last key holds
    };
    for (const Case& c : cases) {
        // The control takes its time from the instance's clock, so the clock is set before
        // sampling.
        GrannySetModelClock(inst, c.clock);
        GrannySampleModelAnimations(inst, 0, 3, local);
        const GrannyTransform* t = GrannyGetLocalPoseTransform(local, 1);
        EXPECT_NEAR(t->Position[0], c.x, 1e-5f) << c.clock;
        // A quaternion and its negative are the same rotation, so the sign of z says nothing here.
        EXPECT_NEAR(std::fabs(t->Orientation[2]), c.rotZ, 1e-5f) << c.clock;
    }
    // Loop count 0 loops for ever.
    GrannySetControlLoopCount(control, 0);
    GrannySetModelClock(inst, 7.5f);
    // 7.5 lies in the eighth loop, half a second after its start.
    EXPECT_NEAR(GrannyGetControlLocalClock(control), 0.5f, 1e-5f);
    // An inactive control leaves the rest pose.
    GrannySetControlActive(control, false);
    GrannySampleModelAnimations(inst, 0, 3, local);
    EXPECT_NEAR(GrannyGetLocalPoseTransform(local, 1)->Position[1], 1.0f, 1e-6f);
    // It is x that tells the cases apart: y is 1 in the animation too, but an active control at
    // local time 0.5 would give x = 2.
    EXPECT_NEAR(GrannyGetLocalPoseTransform(local, 1)->Position[0], 0.0f, 1e-6f);

    // Completed controls are freed only when a completion time was set.
    GrannyFreeCompletedModelControls(inst);
    EXPECT_EQ(GrannyGetModelControlCount(inst), 1);
    // The completion time 7.0 is already behind the clock at 7.5, so the next call frees the
    // control. The pointer must not be used after that.
    GrannyCompleteControlAt(control, 7.0f);
    GrannyFreeCompletedModelControls(inst);
    EXPECT_EQ(GrannyGetModelControlCount(inst), 0);

    GrannyControl* again = GrannyPlayControlledAnimation(0.0f, info->Animations[0], inst);
    // Freeing a control directly also takes it off its instance, so the count falls without a
    // completion time.
    GrannyFreeControl(again);
    EXPECT_EQ(GrannyGetModelControlCount(inst), 0);
    GrannyFreeLocalPose(local);
    GrannyFreeModelInstance(inst);
}

TEST(GrannyRuntime, TexturesAndMaterials) {
    GltfWriter w;
    const int node = w.AddNode("n");
    const int rgba = w.AddTexture("skin.tga", 2, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    const int rgb = w.AddTexture("cloth.bmp", 1, 2, 3, {9, 10, 11, 12, 13, 14});
    // The first material uses the second texture. A lookup that mixed up material and texture
    // order would return Textures[0].
    w.AddRigidMesh(node, "m", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, w.AddMaterial("mat", rgb));
    w.AddMaterial("other", rgba);
    FilePtr file = Read(w.ToGlb());
    ASSERT_TRUE(file);
    const GrannyFileInfo* info = GrannyGetFileInfo(file.get());
    ASSERT_EQ(info->Textures.size(), 2u);
    const GrannyTexture* t0 = info->Textures[0];
    EXPECT_EQ(t0->FromFileName, "skin.tga");
    EXPECT_TRUE(GrannyTextureHasAlpha(t0));
    EXPECT_FALSE(GrannyTextureHasAlpha(info->Textures[1]));
    uint8_t px[8] = {};
    // The row stride is in bytes: 2 pixels of 4 bytes make 8. The second texture is one pixel
    // wide, so its stride is 4.
    ASSERT_TRUE(GrannyCopyTextureImage(t0, 0, 0, GrannyRGBA8888PixelFormat, 2, 1, 8, px));
    EXPECT_EQ(std::vector<uint8_t>(px, px + 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    uint8_t px2[8] = {};
    ASSERT_TRUE(GrannyCopyTextureImage(info->Textures[1], 0, 0, GrannyRGBA8888PixelFormat, 1, 2, 4, px2));
    // Three-channel pixels gain an alpha of 255, that is, fully opaque.
    EXPECT_EQ(std::vector<uint8_t>(px2, px2 + 8), (std::vector<uint8_t>{9, 10, 11, 255, 12, 13, 14, 255}));
    EXPECT_FALSE(GrannyCopyTextureImage(t0, 1, 0, GrannyRGBA8888PixelFormat, 2, 1, 8, px));
    const GrannyMesh* mesh = info->Models[0]->MeshBindings[0];
    ASSERT_EQ(mesh->MaterialBindings.size(), 1u);
    EXPECT_EQ(GrannyGetMaterialTextureByType(mesh->MaterialBindings[0], GrannyDiffuseColorTexture), info->Textures[1]);
    EXPECT_EQ(GrannyGetMaterialTextureByType(mesh->MaterialBindings[0], 3), nullptr);
    // Once the texture section is freed nothing more is copied.
    GrannyFreeFileSection(file.get(), GrannyStandardTextureSection);
    EXPECT_FALSE(GrannyCopyTextureImage(t0, 0, 0, GrannyRGBA8888PixelFormat, 2, 1, 8, px));
}

TEST(GrannyRuntime, FreedSectionsKeepDeformableVertices) {
    FilePtr file = Read(TwoBones().ToGlb());
    ASSERT_TRUE(file);
    const GrannyModel* model = GrannyGetFileInfo(file.get())->Models[0];
    // Mesh 0 is the rigid hand, mesh 1 the skinned body. The body's vertices have to stay because
    // GrannyDeformVertices() reads them as its source whenever the mesh is deformed.
    for (int s : {1, 2, 4, 5}) GrannyFreeFileSection(file.get(), s);
    std::vector<uint16_t> idx(6);
    EXPECT_FALSE(GrannyCopyMeshIndices(model->MeshBindings[0], 2, idx.data()));
    EXPECT_EQ(GrannyGetMeshVertices(model->MeshBindings[0]), nullptr);
    EXPECT_NE(GrannyGetMeshVertices(model->MeshBindings[1]), nullptr);
    // The count outlives the indices themselves, so a caller can still ask for it after the
    // section is gone.
    EXPECT_EQ(GrannyGetMeshIndexCount(model->MeshBindings[0]), 6);
}

TEST(GrannyRuntime, UnusedVerticesAreDropped) {
    GltfWriter w;
    // No index refers to vertex 0. Once it is dropped the others move down by one, and the indices
    // 1, 2, 3 have to become 0, 1, 2.
    w.AddRigidMesh(w.AddNode("n"), "m", {{9, 9, 9}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {1, 2, 3});
    FilePtr file = Read(w.ToGlb());
    ASSERT_TRUE(file);
    const GrannyMesh* m = GrannyGetFileInfo(file.get())->Models[0]->MeshBindings[0];
    EXPECT_EQ(GrannyGetMeshVertexCount(m), 3);
    uint16_t idx[3];
    ASSERT_TRUE(GrannyCopyMeshIndices(m, 2, idx));
    EXPECT_EQ(idx[0], 0);
    EXPECT_EQ(idx[2], 2);
}

// A mesh whose index list is empty copies nothing, with either index size,
// and its (dropped) vertices likewise.
TEST(GrannyRuntime, AMeshWithoutIndicesCopiesNothing) {
    GltfWriter w;
    w.AddRigidMesh(w.AddNode("n"), "m", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
    FilePtr file = Read(w.ToGlb());
    ASSERT_TRUE(file);
    const GrannyMesh* m = GrannyGetFileInfo(file.get())->Models[0]->MeshBindings[0];
    ASSERT_EQ(GrannyGetMeshIndexCount(m), 0);
    // The 7 is a marker: if it is still there after both calls, nothing was written. Both calls
    // report success, since copying zero indices is not an error.
    uint32_t idx[1] = {7};
    EXPECT_TRUE(GrannyCopyMeshIndices(m, 4, idx));
    EXPECT_TRUE(GrannyCopyMeshIndices(m, 2, idx));
    EXPECT_EQ(idx[0], 7u);
    GrannyPNT332Vertex v[1];
    EXPECT_TRUE(GrannyCopyMeshVertices(m, GrannyPNT332VertexType, v));
}

TEST(GrannyRuntime, MalformedFilesAreNotRead) {
    std::string good = TwoBones().ToGlb();
    // Shows that the undamaged model can be read, so the refusals below come from the damage.
    ASSERT_TRUE(Read(good));
    EXPECT_FALSE(Read(""));
    EXPECT_FALSE(Read("glTF"));
    EXPECT_FALSE(Read("not a model file at all, just text"));
    // The cuts fall after the 12-byte GLB header, after the first chunk's 8-byte header, in the
    // middle, and one byte before the end.
    for (size_t cut : {size_t{12}, size_t{20}, good.size() / 2, good.size() - 1})
        EXPECT_FALSE(Read(good.substr(0, cut))) << cut;

    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* what;
        void (*breakIt)(tinygltf::Model&);
    } cases[] = {
        {"index past the vertices",
         [](tinygltf::Model& m) {
             auto& buf = m.buffers[0].data;
             const auto& a = m.accessors[static_cast<size_t>(m.meshes[1].primitives[0].indices)];
             const auto& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
             // The low byte of the hand's first index: 0 becomes 64, and the mesh has 4 vertices.
             buf[v.byteOffset] = 0x40;
         }},
        {"accessor past its view", [](tinygltf::Model& m) { m.accessors[0].count = 1000; }},
        {"view past its buffer", [](tinygltf::Model& m) { m.bufferViews[0].byteLength = 1 << 20; }},
        {"joint outside the skin",
         [](tinygltf::Model& m) {
             const auto& a = m.accessors[static_cast<size_t>(m.meshes[0].primitives[0].attributes.at("JOINTS_0"))];
             // The skin has two joints, so 0 and 1 are the valid values.
             m.buffers[0].data[m.bufferViews[static_cast<size_t>(a.bufferView)].byteOffset] = 7;
         }},
        {"node in two places", [](tinygltf::Model& m) { m.nodes[1].children.push_back(0); }},
        {"buffer outside the file",
         [](tinygltf::Model& m) {
             // This buffer names a path instead of holding bytes. View 0 is pointed at it so that
             // the model depends on it.
             tinygltf::Buffer b;
             b.uri = "/etc/passwd";
             m.buffers.push_back(b);
             m.bufferViews[0].buffer = 1;
         }},
        {"not a number",
         [](tinygltf::Model& m) {
             const auto& a = m.accessors[static_cast<size_t>(m.meshes[0].primitives[0].attributes.at("POSITION"))];
             float nan = std::nanf("");
             // Overwrites the x of the body's first position. The buffer holds plain bytes, hence
             // memcpy.
             std::memcpy(&m.buffers[0].data[m.bufferViews[static_cast<size_t>(a.bufferView)].byteOffset], &nan, 4);
         }},
    };
    for (const Case& c : cases) {
        // A fresh model for each case, so that one kind of damage cannot hide behind an earlier
        // one.
        GltfWriter w = TwoBones();
        c.breakIt(w.model);
        EXPECT_FALSE(Read(w.ToGlb())) << c.what;
    }
}

TEST(GrannyRuntime, FileWithoutNodesHasNoModel) {
    GltfWriter w;
    w.AddMaterial("only a material");
    w.ToGlb();
    w.model.scenes.clear();
    w.model.defaultScene = -1;
    FilePtr file = Read(w.ToGlb());
    // Having no nodes is not an error: the file is read, and its model and skeleton lists are
    // empty.
    ASSERT_TRUE(file);
    EXPECT_TRUE(GrannyGetFileInfo(file.get())->Models.empty());
    EXPECT_TRUE(GrannyGetFileInfo(file.get())->Skeletons.empty());
}
