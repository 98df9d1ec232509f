/*
 * Writes small glTF-based models and motions into a temporary data directory, loads them through
 * C3dGrannyModelRes, and checks meshes, textures, animation, posing and message boxes. Models come
 * from Body and motions from ArmTurn, which share node names so that a motion can drive the
 * model's arm. Playing a motion goes through the global g_grannyAnimBank, whose slots are
 * addressed by model id and motion, so the fixture empties it before and after each test. To draw,
 * a test creates a model instance, optionally starts a motion, calls UpdatePose and then asks
 * GetMeshForDraw for vertices and a matrix.
 */
#include "resource/grannymodelres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/filemgr.h"
#include "clientdata/clientdata.h"
#include "platform/granny.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/grannyanimbank.h"
#include "support/gltf_writer.h"
#include "support/recording_renderer.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// The sine and cosine of 45 degrees. A quaternion uses half the angle, so (0, 0, s, c) with this
// value turns by 90 degrees about z.
constexpr float kHalfRoot2 = 0.70710678f;

// "root" at the origin with "arm" one unit up; a skinned triangle over both
// (textured) and a rigid hair pivot on the arm.
GltfWriter Body() {
    GltfWriter w;
    const int root = w.AddNode("root");
    const int arm = w.AddNode("arm", root, {0, 1, 0});
    const int skin = w.AddNode("body", root);
    const int tex = w.AddTexture("body.tga", 1, 1, 4, {10, 20, 30, 40});
    // Joint 0 is the root and joint 1 the arm. The first vertex follows the root, the second the
    // arm, and the third takes half of each, so posing exercises both single and blended weights.
    w.AddSkinnedMesh(skin, "body", {root, arm}, {{0, 0, 0}, {0, 2, 0}, {1, 1, 0}},
                     {{{0, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0, 1, 0, 0}}},
                     {{{1, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}}}, {0, 1, 2}, w.AddMaterial("skin", tex));
    w.AddRigidMesh(arm, "hair_pivot_01", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    return w;
}

// One animation: the arm held a quarter turn about z.
GltfWriter ArmTurn(const std::string& name = "turn") {
    GltfWriter w;
    const int root = w.AddNode("root");
    const int arm = w.AddNode("arm", root, {0, 1, 0});
    // Both keys hold the same rotation, so sampling at 0.5 gives the full quarter turn without
    // depending on interpolation.
    w.AddChannel(w.AddAnimation(name), arm, "rotation", {0.0f, 1.0f},
                 {0, 0, kHalfRoot2, kHalfRoot2, 0, 0, kHalfRoot2, kHalfRoot2});
    return w;
}

// Gives each test an empty data directory, recorded message boxes and reset global state. The file
// manager, path cache, animation bank and client data outlive a test object, so without the resets
// one test's motions or lookups could show up in the next.
class GrannyModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        CFileMgr::Instance().SetReadFolder(false);
        g_grannyAnimBank.Clear();
    }
    void TearDown() override {
        g_grannyAnimBank.Clear();
        CClientData::DestroyInstance();
        platform::ClearPathCache();
    }
    // Tests write with forward slashes below "data/", while resources are loaded by backslash
    // paths without that prefix. The path cache is cleared after the write so that an earlier
    // lookup cannot hide the new file.
    void Put(const std::string& relative, const std::string& bytes) {
        dir.Write("data/" + relative, bytes);
        platform::ClearPathCache();
    }
    // Clears the cache as well, so that a later load cannot succeed through a remembered path.
    void Remove(const std::string& relative) {
        std::filesystem::remove(dir.Path() / "data" / relative);
        platform::ClearPathCache();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& b : boxes.Boxes()) out.push_back(b.text);
        return out;
    }

    TempDir dir;
    // Declared after dir because it uses its path. Members are destroyed in reverse order, so this
    // guard goes before the directory it points to.
    ScopedWorkingDir cwd{dir.Path()};
    RecordingMessageBoxes boxes;
};

// Allows 1e-5 per component, because rotated positions carry rounding from the sine and cosine.
void ExpectVec(const float* v, float x, float y, float z) {
    EXPECT_NEAR(v[0], x, 1e-5f);
    EXPECT_NEAR(v[1], y, 1e-5f);
    EXPECT_NEAR(v[2], z, 1e-5f);
}

}  // namespace

// The id is the number after the first underscore: digits before it, as in "guildflag90_1", do not
// count. At most four digits are taken, so 12345 becomes 1234. An underscore without a number
// after it gives 0, and no underscore at all gives -1.
TEST(GrannyModelId, FromFileNames) {
    struct Case {
        const char* path;
        int32_t id;
    } cases[] = {
        {"model\\3dmob\\guildflag90_1.gr2", 1}, {"model\\3dmob\\a_3.gr2", 3}, {"model\\3dmob\\a_12345.gr2", 1234},
        {"model\\3dmob\\a_.gr2", 0},            {"model\\3dmob\\a_x7.gr2", 0}, {"model\\3dmob\\a_7_9.gr2", 7},
        {"model\\3dmob\\none.gr2", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(C3dGrannyModelRes::ModelIdFromPath(c.path), c.id) << c.path;
}

TEST(GrannyModelTexture, ChannelOrderAndOpaqueAlpha) {
    GltfWriter w;
    w.AddNode("n");
    w.AddTexture("a.tga", 2, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    w.AddTexture("b.bmp", 1, 1, 3, {9, 10, 11});
    const std::string bytes = w.ToGlb();
    GrannyFile* file = GrannyReadEntireFileFromMemory(static_cast<uint32_t>(bytes.size()), bytes.data());
    ASSERT_TRUE(file);
    GrannyFileInfo* info = GrannyGetFileInfo(file);
    std::vector<uint32_t> px;
    ASSERT_TRUE(C3dGrannyModelRes::ConvertTexturePixels(info->Textures[0], px));
    // In memory B, G, R, A.
    EXPECT_EQ(px, (std::vector<uint32_t>{0x04010203u, 0x08050607u}));
    ASSERT_TRUE(C3dGrannyModelRes::ConvertTexturePixels(info->Textures[1], px));
    EXPECT_EQ(px, (std::vector<uint32_t>{0xFF090A0Bu}));
    // Overwrites the type of a texture that just converted, so the refusal can come from the type
    // alone.
    info->Textures[1]->TextureType = GrannyCubeMapTextureType;
    EXPECT_FALSE(C3dGrannyModelRes::ConvertTexturePixels(info->Textures[1], px));
    // Freed last, because info and its textures were obtained from this file.
    GrannyFreeFile(file);
}

TEST_F(GrannyModelTest, LoadsTheFirstModel) {
    Put("model/3dmob/hero_3.gr2", Body().ToGlb());
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\hero_3.gr2"));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(res.GetModelId(), 3);
    // Every node counts as a bone: root, arm and the "body" node that carries the skinned mesh.
    EXPECT_EQ(res.GetBoneCount(), 3);
    EXPECT_EQ(res.GetTextureCount(), 1);
    EXPECT_STREQ(res.GetTextureEntry(0)->name, "body.tga");
    EXPECT_STREQ(res.GetPath(), "model\\3dmob\\hero_3.gr2");
    EXPECT_EQ(res.GetAnimBank(), &g_grannyAnimBank);
    const C3dGrannyMeshSet* set = res.GetMeshSet();
    ASSERT_TRUE(set);
    ASSERT_EQ(set->meshCount, 2);
    // Bone order: the arm's hair pivot first.
    EXPECT_NE(res.GetRigidVertices(0), nullptr);
    // The skinned mesh has no rigid vertices; its positions come from deformation into a target
    // buffer.
    EXPECT_EQ(res.GetRigidVertices(1), nullptr);
    EXPECT_EQ(res.GetTriangleCount(1), 1);
    // A mesh index past the end answers 0 triangles.
    EXPECT_EQ(res.GetTriangleCount(7), 0);
    EXPECT_EQ(set->meshes[1].materialCount, 1);
    // The material points at the resource's own texture entry and not at a copy.
    EXPECT_EQ(set->meshes[1].materialTextures[0], res.GetTextureEntry(0));
    res.Reset();
    EXPECT_EQ(res.GetMeshSet(), nullptr);
    EXPECT_EQ(res.GetTextureCount(), 0);
}

TEST_F(GrannyModelTest, TexturesComeFromTheTextureManager) {
    Put("model/3dmob/hero_3.gr2", Body().ToGlb());
    // Texture objects are made during Load when the manager exists. The inner block below ends the
    // resource's life before DestroyInstance, so its textures are let go while the manager is
    // still there.
    ASSERT_TRUE(CTexMgr::CreateInstance());
    {
        C3dGrannyModelRes res;
        ASSERT_TRUE(res.Load("model\\3dmob\\hero_3.gr2"));
        CTexture* made = res.GetTextureEntry(0)->texture;
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->Surface(), nullptr);
        // Each channel keeps its upper four bits: 40 gives 2, 10 gives 0, 20 and 30 give 1, so A,
        // R, G, B read 0x2011.
        EXPECT_EQ(made->TexelAt(0, 0), 0x2011u);  // R 10, G 20, B 30, A 40 as A4R4G4B4
        // The skinned body draws with it.
        GrannyModelInstance* inst = GrannyInstantiateModel(res.GetFirstModel());
        res.UpdatePose(0.0f, inst);
        // The target needs room for the body's three vertices before GetMeshForDraw can deform
        // into it.
        std::vector<GrannyPNT332Vertex> target(3);
        res.SetDeformTarget(target.data(), 3);
        CTexture* texture = nullptr;
        const uint16_t* indices = nullptr;
        int32_t triangles = 0;
        C3dMatrix matrix;
        ASSERT_NE(res.GetMeshForDraw(1, &texture, &indices, &triangles, &matrix), nullptr);
        EXPECT_EQ(texture, made);
        GrannyFreeModelInstance(inst);
    }
    CTexMgr::DestroyInstance();
}

TEST_F(GrannyModelTest, LoadFailures) {
    Put("model/3dmob/junk_1.gr2", "this is not a model");
    GltfWriter noModel;
    noModel.AddMaterial("m");
    noModel.ToGlb();
    noModel.model.scenes.clear();
    noModel.model.defaultScene = -1;
    Put("model/3dmob/empty_1.gr2", noModel.ToGlb());
    // The content is valid, but a name without an underscore has no id. Such a model is refused
    // without a message, as is the overlong path below.
    Put("model/3dmob/plain.gr2", Body().ToGlb());
    struct Case {
        std::string path;
        std::string message;  // "" for none
    } cases[] = {
        {"model\\3dmob\\missing_1.gr2", "Cannot find File : model\\3dmob\\missing_1.gr2"},
        {"model\\3dmob\\junk_1.gr2", "Unable to load file .gr2 (C3dGrannyModelRes :: Load)"},
        {"model\\3dmob\\empty_1.gr2", "Unable to access file data .gr2"},
        {"model\\3dmob\\plain.gr2", ""},
        {"model\\3dmob\\" + std::string(260, 'x') + "_1.gr2", ""},
    };
    for (const Case& c : cases) {
        // Clears the recorded boxes so that a case is not blamed for the message of the one
        // before.
        boxes.Clear();
        C3dGrannyModelRes res;
        EXPECT_FALSE(res.Load(c.path.c_str())) << c.path;
        EXPECT_EQ(res.GetMeshSet(), nullptr);
        if (c.message.empty())
            EXPECT_TRUE(Texts().empty()) << c.path;
        else
            EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.path;
    }
}

TEST_F(GrannyModelTest, LargeMeshMessageOncePerMesh) {
    GltfWriter w;
    const int n = w.AddNode("n");
    std::vector<uint16_t> idx;
    // The 10001 triangles share three vertices, so it is the number of triangles or indices that
    // sets off the message, not the number of vertices.
    for (int t = 0; t < 10001; ++t) idx.insert(idx.end(), {0, 1, 2});
    w.AddRigidMesh(n, "big", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, idx);
    w.AddRigidMesh(w.AddNode("m"), "small", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    Put("model/3dmob/big_2.gr2", w.ToGlb());
    C3dGrannyModelRes res;
    // The message is a warning: the load still succeeds, and the small mesh adds no second box.
    EXPECT_TRUE(res.Load("model\\3dmob\\big_2.gr2"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"too many vertex granny model!"});
}

TEST_F(GrannyModelTest, MotionFilesAreReadOnceAndShared) {
    Put("model/3dmob/hero_3.gr2", Body().ToGlb());
    // The file name is built from the model id and the motion, so id 3 with MOTION_ATTACK reads
    // "3_attack.gr2".
    Put("model/3dmob_bone/3_attack.gr2", ArmTurn().ToGlb());
    C3dGrannyModelRes a, b;
    ASSERT_TRUE(a.Load("model\\3dmob\\hero_3.gr2"));
    ASSERT_TRUE(b.Load("model\\3dmob\\hero_3.gr2"));
    GrannyModelInstance* ia = GrannyInstantiateModel(a.GetFirstModel());
    GrannyModelInstance* ib = GrannyInstantiateModel(b.GetFirstModel());
    // The last argument is the loop count given to a newly created control.
    GrannyControl* ca = a.PlayAnimation(C3dGrannyModelRes::MOTION_ATTACK, ia, nullptr, 1);
    ASSERT_TRUE(ca);
    EXPECT_EQ(GrannyGetControlLoopCount(ca), 1);
    // Slot (3, 2) is model id 3 with the attack motion. The bank is global, which lets b use what
    // a has loaded.
    EXPECT_NE(g_grannyAnimBank.GetAnimation(3, 2), nullptr);
    // The second actor plays the bank's copy: the file is not needed again.
    Remove("model/3dmob_bone/3_attack.gr2");
    GrannyControl* cb = b.PlayAnimation(C3dGrannyModelRes::MOTION_ATTACK, ib, nullptr, 0);
    ASSERT_TRUE(cb);
    EXPECT_EQ(GrannyGetControlLoopCount(cb), 0);
    // Without a file another motion plays nothing.
    EXPECT_EQ(a.PlayAnimation(C3dGrannyModelRes::MOTION_MOVE, ia, nullptr, 0), nullptr);
    EXPECT_TRUE(Texts().empty());
    GrannyFreeModelInstance(ia);
    GrannyFreeModelInstance(ib);
}

TEST_F(GrannyModelTest, StandMotionUsesTheJobSpriteName) {
    Put("model/3dmob/flag_7.gr2", Body().ToGlb());
    // The stand motion lies beside the models in "model/3dmob", unlike the other motions here,
    // which are in "model/3dmob_bone".
    Put("model/3dmob/stand_of_7.gr2", ArmTurn().ToGlb());
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\flag_7.gr2"));
    EXPECT_EQ(res.GetStandJob(), 1286);
    GrannyModelInstance* inst = GrannyInstantiateModel(res.GetFirstModel());
    // Without the job's sprite name there is no file to read.
    EXPECT_EQ(res.PlayAnimation(C3dGrannyModelRes::MOTION_STAND, inst, nullptr, 0), nullptr);
    EXPECT_EQ(res.PlayAnimation(C3dGrannyModelRes::MOTION_STAND, inst, nullptr, 0, ""), nullptr);
    // The name completes the path, and the loaded animation lands in slot (7, 0), model id 7 with
    // the stand motion.
    EXPECT_NE(res.PlayAnimation(C3dGrannyModelRes::MOTION_STAND, inst, nullptr, 0, "stand_of_7.gr2"), nullptr);
    EXPECT_NE(g_grannyAnimBank.GetAnimation(7, 0), nullptr);
    GrannyFreeModelInstance(inst);
}

TEST_F(GrannyModelTest, IdsAndMotionsOutsideTheBank) {
    Put("model/3dmob/one_1.gr2", Body().ToGlb());
    Put("model/3dmob/far_12.gr2", Body().ToGlb());
    Put("model/3dmob_bone/1_move.gr2", ArmTurn().ToGlb());
    // Both motion files exist, so the null results below come from the rules about ids and not
    // from a missing file.
    Put("model/3dmob_bone/12_move.gr2", ArmTurn().ToGlb());
    C3dGrannyModelRes one, far;
    ASSERT_TRUE(one.Load("model\\3dmob\\one_1.gr2"));
    ASSERT_TRUE(far.Load("model\\3dmob\\far_12.gr2"));
    GrannyModelInstance* inst = GrannyInstantiateModel(one.GetFirstModel());
    // Model id 1 never reads an animation on demand.
    EXPECT_EQ(one.PlayAnimation(C3dGrannyModelRes::MOTION_MOVE, inst, nullptr, 0), nullptr);
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(1, 1), nullptr);
    // Motions run from 0 to 4, so the loop passes one value below and two above. Model id 12 gets
    // null for each of them, model id 1 is tested outside the range.
    for (int motion = -1; motion <= 6; ++motion) {
        EXPECT_EQ(far.PlayAnimation(motion, inst, nullptr, 0), nullptr) << motion;
        if (motion < 0 || motion > 4) {
            EXPECT_EQ(one.PlayAnimation(motion, inst, nullptr, 0), nullptr) << motion;
        }
    }
    // None of the refused calls may leave a control behind on the instance.
    EXPECT_EQ(GrannyGetModelControlCount(inst), 0);
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(12, 1), nullptr);
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(100, 0), nullptr);
    GrannyFreeModelInstance(inst);
}

TEST_F(GrannyModelTest, BankRefusesFilesWithSeveralAnimations) {
    GltfWriter w = ArmTurn("one");
    // Node 1 is the arm. A second named animation makes the file hold two, which the bank refuses
    // whole: slot (4, 3) stays empty and neither is picked.
    w.AddChannel(w.AddAnimation("two"), 1, "translation", {0.0f}, {0, 2, 0});
    Put("model/3dmob_bone/4_dead.gr2", w.ToGlb());
    EXPECT_FALSE(g_grannyAnimBank.LoadAnimation("model\\3dmob_bone\\4_dead.gr2", 4, 3));
    EXPECT_EQ(Texts(), std::vector<std::string>{"This sample only supports single-animation files"});
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(4, 3), nullptr);
    // A file without animations leaves the slot empty and is no failure.
    Put("model/3dmob_bone/4_damage.gr2", Body().ToGlb());
    EXPECT_TRUE(g_grannyAnimBank.LoadAnimation("model\\3dmob_bone\\4_damage.gr2", 4, 4));
    EXPECT_EQ(g_grannyAnimBank.GetAnimation(4, 4), nullptr);
    EXPECT_FALSE(g_grannyAnimBank.LoadAnimation("model\\3dmob_bone\\missing.gr2", 4, 4));
    // The file was just accepted for id 4, so this refusal comes from id 100, which has no slot.
    EXPECT_FALSE(g_grannyAnimBank.LoadAnimation("model\\3dmob_bone\\4_damage.gr2", 100, 0));
}

TEST_F(GrannyModelTest, RunningControlIsReactivatedAndStopFreesIt) {
    Put("model/3dmob/hero_3.gr2", Body().ToGlb());
    Put("model/3dmob_bone/3_move.gr2", ArmTurn().ToGlb());
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\hero_3.gr2"));
    GrannyModelInstance* inst = GrannyInstantiateModel(res.GetFirstModel());
    GrannyControl* c = res.PlayAnimation(C3dGrannyModelRes::MOTION_MOVE, inst, nullptr, 0);
    ASSERT_TRUE(c);
    // Switched off first, so that the active state seen below must have been set by the second
    // PlayAnimation call.
    GrannySetControlActive(c, false);
    // Passing a running control reuses it: the same pointer comes back, the loop count argument of
    // 1 is ignored, and the instance still has one control.
    EXPECT_EQ(res.PlayAnimation(C3dGrannyModelRes::MOTION_MOVE, inst, c, 1), c);
    EXPECT_TRUE(GrannyControlIsActive(c));
    EXPECT_EQ(GrannyGetControlLoopCount(c), 0);  // unchanged
    EXPECT_EQ(GrannyGetModelControlCount(inst), 1);
    C3dGrannyModelRes::StopAnimation(c);
    // Stopping null does nothing, so callers need not check whether a motion is running.
    C3dGrannyModelRes::StopAnimation(nullptr);
    EXPECT_EQ(GrannyGetModelControlCount(inst), 0);
    GrannyFreeModelInstance(inst);
}

TEST_F(GrannyModelTest, PosedMeshesDeformAndRigidMeshesAnswerTheirBone) {
    Put("model/3dmob/hero_3.gr2", Body().ToGlb());
    Put("model/3dmob_bone/3_move.gr2", ArmTurn().ToGlb());
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\hero_3.gr2"));
    GrannyModelInstance* inst = GrannyInstantiateModel(res.GetFirstModel());
    ASSERT_TRUE(res.PlayAnimation(C3dGrannyModelRes::MOTION_MOVE, inst, nullptr, 0));
    // The pose must be updated after the motion starts, because the drawing calls below read the
    // bones it leaves behind.
    ASSERT_NE(res.UpdatePose(0.5f, inst), nullptr);

    // Starts as a non-null dummy that is never dereferenced, so the null expected for the hair
    // mesh must have been written by a call.
    CTexture* texture = reinterpret_cast<CTexture*>(1);
    const uint16_t* indices = nullptr;
    int32_t triangles = 0;
    C3dMatrix matrix;
    // No deformation target yet: a skinned mesh cannot be drawn.
    EXPECT_EQ(res.GetMeshForDraw(1, &texture, &indices, &triangles, &matrix), nullptr);
    std::vector<GrannyPNT332Vertex> target(2);
    res.SetDeformTarget(target.data(), 2);
    // The target offers two vertices and the mesh has three. The whole draw is refused; no partial
    // result is handed out.
    EXPECT_EQ(res.GetMeshForDraw(1, &texture, &indices, &triangles, &matrix), nullptr);  // too small
    target.resize(3);
    res.SetDeformTarget(target.data(), 3);
    ASSERT_EQ(res.GetMeshForDraw(1, &texture, &indices, &triangles, &matrix), target.data());
    EXPECT_EQ(triangles, 1);
    EXPECT_EQ(indices[2], 2);
    // The deformed vertices already contain the bone movement, so the matrix must add nothing to
    // them.
    EXPECT_TRUE(matrix.IsIdentity());
    ExpectVec(target[0].Position, 0, 0, 0);
    // The vertex (0, 2, 0) lies (0, 1, 0) from the arm. The quarter turn makes that (-1, 0, 0),
    // and adding the arm's position gives (-1, 1, 0).
    ExpectVec(target[1].Position, -1, 1, 0);
    // The root leaves (1, 1, 0) in place and the arm moves it to (0, 2, 0). Half of each is (0.5,
    // 1.5, 0).
    ExpectVec(target[2].Position, 0.5f, 1.5f, 0);

    // The hair pivot on the arm: the arm's quarter turn about (0, 1).
    EXPECT_FALSE(res.FindHairPivot());
    C3dGrannyHairPivot pivot;
    res.SetHairPivot(&pivot);
    ASSERT_TRUE(res.FindHairPivot());
    EXPECT_EQ(pivot.index, 0);
    ASSERT_NE(res.GetMeshForDraw(0, &texture, &indices, &triangles, &matrix), nullptr);
    EXPECT_EQ(texture, nullptr);
    // Three rows for the turned axes, then the translation. The turn is about the arm and not the
    // origin, hence (1, 1, 0): the point (0, 1, 0) turns to (-1, 0, 0), and the translation brings
    // it back to (0, 1, 0).
    const float expected[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 1, 0};
    float got[12];
    matrix.GetElements(got);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(got[k], expected[k], 1e-5f) << k;
    // FindHairPivot stores the matrix that GetMeshForDraw gives for the same mesh, so the hair and
    // its pivot move together.
    pivot.matrix.GetElements(got);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(got[k], expected[k], 1e-5f) << k;
    EXPECT_EQ(res.GetMeshForDraw(2, &texture, &indices, &triangles, &matrix), nullptr);
    // The resource keeps a pointer to the caller's object. The pivot was declared after res and is
    // destroyed first, so the pointer is taken back here.
    res.SetHairPivot(nullptr);
    GrannyFreeModelInstance(inst);
}

TEST_F(GrannyModelTest, RebindToAnotherSkeleton) {
    Put("model/3dmob/hero_3.gr2", Body().ToGlb());
    GltfWriter other;
    // The nodes become bones 0 top, 1 spare, 2 arm, 3 root. The names of Body's bones are there
    // under other indices, so keeping the old indices or matching by order would fail.
    const int top = other.AddNode("top");
    other.AddNode("spare", top);
    other.AddNode("arm", top);
    other.AddNode("root", top);
    Put("model/3dmob/frame_3.gr2", other.ToGlb());
    C3dGrannyModelRes part, body;
    ASSERT_TRUE(part.Load("model\\3dmob\\hero_3.gr2"));
    ASSERT_TRUE(body.Load("model\\3dmob\\frame_3.gr2"));
    part.RebindMeshes(&body);
    const C3dGrannyMeshSet* set = part.GetMeshSet();
    EXPECT_EQ(GrannyGetMeshBindingToBoneIndices(set->meshes[0].binding.get())[0], 2);  // hair on "arm"
    // The order of the mesh's own joints stays root, arm; just the bone numbers behind them
    // change, to 3 and 2.
    const int32_t* skinned = GrannyGetMeshBindingToBoneIndices(set->meshes[1].binding.get());
    EXPECT_EQ(skinned[0], 3);
    EXPECT_EQ(skinned[1], 2);
}

TEST(GrannyModelScreenRect, AgainstHandComputedValues) {
    C3dGrannyModelRes res;
    res.SetRadii(10.0f, 30.0f);
    const C3dProjection proj{400.0f, 300.0f, 320, 240, 640, 480};
    C3dMatrix first, second;
    // The second matrix puts the model 100 units deep, so the scales become 400 / 100 = 4 across
    // and 300 / 100 = 3 down, and rhw is 1 / 100.
    second.MakeTranslate(0, 0, 100);
    C3dGrannyScreenRect rect;
    // Eye 45 degrees above the centre: t = 0.7071, r = 30 - 0.7071 * 20 = 15.858.
    ASSERT_TRUE(res.GetScreenRect(rect, first, second, C3dVector{0, 50, -50}, proj));
    EXPECT_NEAR(rect.left, 291.7157f, 1e-3f);   // 320 - 7.0711 * 4
    EXPECT_NEAR(rect.right, 348.2843f, 1e-3f);
    EXPECT_NEAR(rect.top, 206.3604f, 1e-3f);    // 240 - 11.2132 * 3
    EXPECT_NEAR(rect.bottom, 273.6396f, 1e-3f);
    EXPECT_NEAR(rect.rhw, 0.01f, 1e-7f);

    // The cases show that a rectangle is dropped when it misses the screen on both axes. Missing
    // on one axis keeps it, so true does not promise that something is on screen.
    struct Case {
        float x, y;
        bool visible;
    } cases[] = {
        {1000, 1000, false},  // right of and below the screen
        {-1000, -1000, false},  // negative edges wrap to large values
        {1000, 0, true},      // only off to one side
        {0, 1000, true},
    };
    for (const Case& c : cases) {
        // Moves the model sideways or vertically and keeps its depth at 100: x = 1000 shifts the
        // centre by 4000 pixels, far past the width of 640.
        first.MakeTranslate(c.x, c.y, 0);
        EXPECT_EQ(res.GetScreenRect(rect, first, second, C3dVector{0, 50, -50}, proj), c.visible) << c.x << "," << c.y;
    }
}
