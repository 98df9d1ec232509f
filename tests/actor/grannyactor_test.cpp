// 3D model actors and their corpses on the recording renderer, with models
// written as glTF and the fake clock: turning, animations per action, the
// attack speed-up, shading, the guild flag's emblem, the corpse's fade.
#include "actor/grannyactor.h"

#include <zlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "actor/actor_fixture.h"
#include "contents/guild/guildmgr.h"
#include "resource/grannyanimbank.h"
#include "resource/grannymodelres.h"
#include "support/gltf_writer.h"
#include "support/image_writer.h"
#include "support/recording_renderer.h"

namespace {

constexpr float kHalfRoot2 = 0.70710678f;

// Adds a textured triangle at the node with one normal per corner.
void AddLitTriangle(GltfWriter& w, int node, const std::string& name, int material,
                    const std::vector<float>& normals) {
    const int mesh = w.AddRigidMesh(node, name, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, material);
    w.model.meshes[static_cast<size_t>(mesh)].primitives[0].attributes["NORMAL"] =
        w.AddAccessor(normals.data(), normals.size() * 4, 3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
}

// "root" with "arm" one unit up; `meshes` lit triangles on the arm, each
// corner's normal facing up (the height axis points down), sideways and
// half up.
std::string Model(int meshes = 2) {
    GltfWriter w;
    const int root = w.AddNode("root");
    const int arm = w.AddNode("arm", root, {0, 1, 0});
    const int material = w.AddMaterial("skin", w.AddTexture("skin.tga", 1, 1, 4, {200, 100, 50, 255}));
    for (int i = 0; i < meshes; ++i) {
        const int node = i == 0 ? arm : w.AddNode("part" + std::to_string(i), arm);
        AddLitTriangle(w, node, "mesh" + std::to_string(i), material, {0, -1, 0, 1, 0, 0, 0, -0.5f, 0.8660254f});
    }
    return w.ToGlb();
}

// One animation of a second: the arm held a quarter turn.
std::string ArmTurn() {
    GltfWriter w;
    const int root = w.AddNode("root");
    const int arm = w.AddNode("arm", root, {0, 1, 0});
    w.AddChannel(w.AddAnimation("turn"), arm, "rotation", {0.0f, 1.0f},
                 {0, 0, kHalfRoot2, kHalfRoot2, 0, 0, kHalfRoot2, kHalfRoot2});
    return w.ToGlb();
}

std::string Compressed(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

uint32_t Grey(float v, uint8_t alpha = 255) {
    const uint32_t c = static_cast<uint32_t>(v) & 0xFF;
    return static_cast<uint32_t>(alpha) << 24 | c << 16 | c << 8 | c;
}

class GrannyActorTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        g_grannyAnimBank.Clear();
        ASSERT_TRUE(CTexMgr::CreateInstance());
        Put("model/3dmob/hero_3.gr2", Model());
        Put("model/3dmob_bone/3_attack.gr2", ArmTurn());
    }
    void TearDown() override {
        CGuildMgr::DestroyInstance();
        world_.ClearObjects();
        CResMgr::DestroyInstance();
        CTexMgr::DestroyInstance();
        g_grannyAnimBank.Clear();
        ActorTest::TearDown();
    }
    void Put(const std::string& relative, const std::string& bytes) { dir_.Write("data/" + relative, bytes); }
    // The model primitives filed this frame, in filing order.
    std::vector<const RenderPrim*> Prims() const {
        std::vector<const RenderPrim*> out;
        for (size_t i = 0; i < kPrimListCount; ++i)
            for (const KeyedPrim& k : renderer_->GetList(static_cast<RenderList>(i)))
                if (k.prim->vertexCount == 3) out.push_back(k.prim);
        return out;
    }
    std::unique_ptr<C3dGrannyGameActor> MakeActor(const std::string& name, int32_t job) {
        auto actor = std::make_unique<C3dGrannyGameActor>(name);
        actor->SetAID(500);
        actor->m_pos = {0.0f, 0.0f, 100.0f};
        actor->InstantiateModel(job, 0, 0);
        return actor;
    }

    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(GrannyActorTest, NormalModelsAreShadedByTheSun) {
    auto actor = MakeActor("hero_3.gr2", 1002);
    ASSERT_TRUE(actor->HasInstance());
    EXPECT_EQ(actor->GetModelKind(), C3dGrannyGameActor::MODEL_NORMAL);
    actor->Render(C3dMatrix::Identity());
    const auto prims = Prims();
    ASSERT_EQ(prims.size(), 2u);
    // Sun straight up through the identity view: up-facing corners are
    // fully lit, sideways ones at 127, half-up ones at 127 + 64.
    EXPECT_EQ(prims[0]->vertices[0].diffuse, Grey(255));
    EXPECT_EQ(prims[0]->vertices[1].diffuse, Grey(127));
    EXPECT_EQ(prims[0]->vertices[2].diffuse, Grey(191));
    EXPECT_NE(prims[0]->texture, nullptr);
    // The model's alpha goes to every corner.
    renderer_->ResetLists();
    actor->SetModelAlpha(100);
    actor->Render(C3dMatrix::Identity());
    EXPECT_EQ(Prims()[0]->vertices[0].diffuse, Grey(255, 100));

    // Without a server id nothing is drawn.
    renderer_->ResetLists();
    actor->SetAID(-1);
    actor->Render(C3dMatrix::Identity());
    EXPECT_TRUE(Prims().empty());
}

TEST_F(GrannyActorTest, UprightTurnDependsOnTheName) {
    Put("model/3dmob/flag90_3.gr2", Model(1));
    auto plain = MakeActor("hero_3.gr2", 1002);
    auto upright = MakeActor("flag90_3.gr2", 1002);
    plain->Render(C3dMatrix::Identity());
    upright->Render(C3dMatrix::Identity());
    const auto prims = Prims();
    ASSERT_EQ(prims.size(), 3u);
    // Corner 2 is one unit up the model's y (two above the root): a half
    // turn about x keeps it on screen y, a quarter turn sends it into depth.
    const TLVertex& a0 = prims[0]->vertices[0];
    const TLVertex& a2 = prims[0]->vertices[2];
    const TLVertex& b0 = prims[2]->vertices[0];
    const TLVertex& b2 = prims[2]->vertices[2];
    EXPECT_GT(std::fabs(a2.y - a0.y), 1.0f);
    EXPECT_NEAR(a2.rhw, a0.rhw, 1e-7f);
    EXPECT_NEAR(b2.y, b0.y, 1e-3f);
    EXPECT_GT(std::fabs(b2.rhw - b0.rhw), 1e-7f);
}

TEST_F(GrannyActorTest, TheModelTurnsSixDegreesAnUpdateUntilWithinTwelve) {
    auto actor = MakeActor("hero_3.gr2", 1002);
    actor->m_dirAngle = 0.0f;
    actor->OnProcess();
    EXPECT_FLOAT_EQ(actor->GetModelRotation(), 180.0f);  // the first update places it
    actor->m_dirAngle = 340.0f;                           // faces 180 - 340 = -160, i.e. 200
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        actor->OnProcess();
        seen.push_back(actor->GetModelRotation());
    }
    EXPECT_EQ(seen, (std::vector<float>{186, 192, 198, 204, 204}));
    actor->m_dirAngle = 20.0f;  // faces 160
    seen.clear();
    for (int i = 0; i < 7; ++i) {
        actor->OnProcess();
        seen.push_back(actor->GetModelRotation());
    }
    EXPECT_EQ(seen, (std::vector<float>{198, 192, 186, 180, 174, 168, 168}));
    // An angle beyond 360 is taken modulo 360.
    actor->m_dirAngle = 380.5f;
    actor->OnProcess();
    EXPECT_FLOAT_EQ(actor->m_dirAngle, 20.0f);
}

TEST_F(GrannyActorTest, ActionsChooseAnimationsAndSomeHoldTheRestPose) {
    auto actor = MakeActor("hero_3.gr2", 1002);
    struct Case {
        int32_t action, animation, kind;
    };
    for (const Case& c : {Case{24, 5, 5}, Case{32, 11, 11}, Case{40, 12, 12}, Case{64, 3, 3}, Case{8, 1, 1},
                          Case{48, 4, 4}, Case{16, 0, 0}}) {
        actor->UpdateMotionSpeed(c.action, 0, 0);
        EXPECT_EQ(actor->GetAnimation(), c.animation) << c.action;
        EXPECT_EQ(actor->GetMotionKind(), c.kind) << c.action;
        // No file holds these animations: no control, the rest pose.
        for (int32_t i = 0; i < C3dGrannyGameActor::kControlCount; ++i)
            EXPECT_EQ(actor->GetControl(i), nullptr) << c.action;
        // Outside attacks the state logic never waits for the model.
        actor->ProcessMotion();
        EXPECT_EQ(actor->m_motionFinished, 1);
    }
    actor->UpdateMotionSpeed(80, 0, 1);
    ASSERT_NE(actor->GetControl(C3dGrannyGameActor::ANIM_ATTACK), nullptr);
    EXPECT_EQ(platform::GrannyGetControlLoopCount(actor->GetControl(C3dGrannyGameActor::ANIM_ATTACK)), 1);
    actor->ProcessMotion();
    EXPECT_EQ(actor->m_motionFinished, 0);
}

TEST_F(GrannyActorTest, TheStandMotionIsReadUnderTheStandJobsSpriteName) {
    // Model 3 stands with the animation named like job 1000's sprite.
    Put("model/3dmob/hero_rest.gr2", ArmTurn());
    InstanceCClientData()->SetJobName(1000, "hero_rest.gr2");
    auto actor = MakeActor("hero_3.gr2", 1002);
    actor->UpdateMotionSpeed(16, 0, 0);
    EXPECT_EQ(actor->GetAnimation(), C3dGrannyGameActor::ANIM_STAND);
    EXPECT_NE(actor->GetControl(C3dGrannyGameActor::ANIM_STAND), nullptr);
    InstanceCClientData()->SetJobName(1000, "");
}

TEST_F(GrannyActorTest, AFastAttackPlaysAtFourTimesRealTimeThenStands) {
    auto actor = MakeActor("hero_3.gr2", 1002);
    actor->SetAttackMotionSpeed(216);  // factor 0.5
    actor->UpdateMotionSpeed(80, 0, 1);
    clock_.Advance(100);
    actor->ProcessMotion();
    EXPECT_NEAR(actor->GetModelClock(), 0.4f, 1e-4f);
    actor->Render(C3dMatrix::Identity());  // the same instant: no further time
    EXPECT_NEAR(actor->GetModelClock(), 0.4f, 1e-4f);
    EXPECT_EQ(actor->GetAnimation(), C3dGrannyGameActor::ANIM_ATTACK);
    clock_.Advance(100);
    actor->ProcessMotion();
    EXPECT_EQ(actor->GetAnimation(), C3dGrannyGameActor::ANIM_ATTACK);
    clock_.Advance(100);
    actor->ProcessMotion();  // 1.2 s into a 1 s attack
    EXPECT_EQ(actor->GetAnimation(), C3dGrannyGameActor::ANIM_STAND);
    EXPECT_FLOAT_EQ(actor->m_attackSpeedFactor, 1.0f);
    EXPECT_EQ(actor->GetControl(C3dGrannyGameActor::ANIM_ATTACK), nullptr);

    // At the normal speed the drawing runs the model at twice real time and
    // ends the attack there.
    actor->UpdateMotionSpeed(80, 0, 1);
    clock_.Advance(300);
    actor->Render(C3dMatrix::Identity());
    EXPECT_NEAR(actor->GetModelClock(), 0.6f, 1e-4f);
    EXPECT_EQ(actor->GetAnimation(), C3dGrannyGameActor::ANIM_ATTACK);
    clock_.Advance(300);
    actor->Render(C3dMatrix::Identity());
    EXPECT_EQ(actor->GetAnimation(), C3dGrannyGameActor::ANIM_STAND);
}

TEST_F(GrannyActorTest, TheGuildFlagIsLitByTheCameraAndWearsTheEmblem) {
    Put("model/3dmob/guildflag90_1.gr2", Model());
    auto actor = MakeActor("guildflag90_1.gr2", 722);
    EXPECT_EQ(actor->GetModelKind(), C3dGrannyGameActor::MODEL_GUILD_FLAG);
    actor->SetGuildId(42);
    // The camera looks forward and 45 degrees down (the height axis points down).
    mode_.m_view->m_eye = {0.0f, 0.0f, 0.0f};
    mode_.m_view->m_lookAt = {0.0f, 1.0f, 1.0f};
    actor->Render(C3dMatrix::Identity());
    // Without an emblem mesh 1 is not drawn.
    auto prims = Prims();
    ASSERT_EQ(prims.size(), 1u);
    // Up-facing corners face away from this camera; the half-up corner's
    // normal meets its direction at n . l = 0.866 x 0.7071 - 0.5 x 0.7071.
    EXPECT_EQ(prims[0]->vertices[0].diffuse, Grey(155));
    EXPECT_EQ(prims[0]->vertices[1].diffuse, Grey(155));
    EXPECT_EQ(prims[0]->vertices[2].diffuse, Grey(155.0f + 100.0f * (0.8660254f - 0.5f) * kHalfRoot2));

    ASSERT_TRUE(CGuildMgr::CreateInstance());
    g_guildMgr->SetEmblemVersion(42, 3);
    const auto bmp = WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0x336699));
    dir_.Write("_tmpEmblem/" + g_guildMgr->MakeEmblemFileName(42, 3), Compressed(bmp));
    renderer_->ResetLists();
    actor->Render(C3dMatrix::Identity());
    prims = Prims();
    ASSERT_EQ(prims.size(), 2u);
    ASSERT_NE(actor->GetEmblemTexture(), nullptr);
    EXPECT_EQ(prims[1]->texture, actor->GetEmblemTexture());
    // Updated in place afterwards.
    CTexture* made = actor->GetEmblemTexture();
    renderer_->ResetLists();
    actor->Render(C3dMatrix::Identity());
    EXPECT_EQ(actor->GetEmblemTexture(), made);
}

TEST_F(GrannyActorTest, Job1181TrailsEffect373EveryFrameAndPicksAtRadius30) {
    auto actor = MakeActor("hero_3.gr2", 1181);
    EXPECT_EQ(actor->GetModelKind(), C3dGrannyGameActor::MODEL_FIXED_PICK);
    actor->Render(C3dMatrix::Identity());
    actor->Render(C3dMatrix::Identity());
    size_t trails = 0;
    for (const CTevEffect* e : actor->GetAttachedEffects())
        if (e) ++trails;
    EXPECT_EQ(trails, 2u);
    EXPECT_TRUE(actor->HasEffect(373));
    actor->DetachEffects();
}

TEST_F(GrannyActorTest, ModelsBeyondThirtyMeshesDrawTheirFirstThirty) {
    Put("model/3dmob/many_3.gr2", Model(31));
    auto actor = MakeActor("many_3.gr2", 1002);
    actor->Render(C3dMatrix::Identity());
    EXPECT_EQ(Prims().size(), 30u);
}

TEST_F(GrannyActorTest, AnUnreadableModelLeavesAnActorThatDrawsNothingButLives) {
    Put("model/3dmob/real_3.gr2", "not a model this program can read");
    auto actor = MakeActor("real_3.gr2", 1002);
    EXPECT_FALSE(actor->HasInstance());
    actor->UpdateMotionSpeed(80, 0, 1);
    actor->ProcessMotion();
    actor->Render(C3dMatrix::Identity());
    EXPECT_TRUE(Prims().empty());
    EXPECT_EQ(actor->m_screenAnchorX, 320);
    EXPECT_TRUE(actor->OnProcess());
    // Its corpse is placed and simply fades.
    CGameObject* corpse = actor->MakeCorpse();
    ASSERT_NE(corpse, nullptr);
    corpse->Render(C3dMatrix::Identity());
    EXPECT_TRUE(corpse->OnProcess());
}

TEST_F(GrannyActorTest, TheCorpseStaysOpaqueThenFadesAndLeaves) {
    auto actor = MakeActor("hero_3.gr2", 1002);
    actor->m_pos = {5.0f, -1.0f, 100.0f};
    actor->m_dirAngle = 90.0f;
    actor->OnProcess();
    auto* corpse = dynamic_cast<CGrannyCorpse3d*>(actor->MakeCorpse());
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(corpse->HasInstance());
    EXPECT_FLOAT_EQ(corpse->m_pos.x, 5.0f);
    EXPECT_FLOAT_EQ(corpse->m_modelRotation, 90.0f);
    EXPECT_EQ(corpse->GetModelName(), "hero_3.gr2");
    for (int update = 1; update <= 356; ++update) {
        ASSERT_TRUE(corpse->OnProcess());
        ASSERT_EQ(corpse->GetAlpha(), 255) << update;
    }
    EXPECT_TRUE(corpse->OnProcess());  // the 357th
    EXPECT_EQ(corpse->GetAlpha(), 244);
    for (int update = 358; update <= 601; ++update) ASSERT_TRUE(corpse->OnProcess()) << update;
    EXPECT_EQ(corpse->GetAlpha(), 0);
    EXPECT_FALSE(corpse->OnProcess());  // the 602nd

    // Lit from straight above, at its own alpha.
    corpse->Render(C3dMatrix::Identity());
    const auto prims = Prims();
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(prims[0]->vertices[0].diffuse, Grey(255, 0));
    EXPECT_EQ(prims[0]->vertices[1].diffuse, Grey(155, 0));
}

TEST_F(GrannyActorTest, TheGameModeMakesModelActorsForGr2ClassNames) {
    InstanceCClientData()->SetJobName(1950, "hero_3.gr2");
    auto actor = mode_.NewNpcActor(1950);
    auto* model = dynamic_cast<C3dGrannyGameActor*>(actor.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModelName(), "hero_3.gr2");
    EXPECT_EQ(dynamic_cast<C3dGrannyGameActor*>(mode_.NewNpcActor(1002).get()), nullptr);
}

TEST(GrannyClock, SecondsFollowThePlatformClock) {
    platform::ScopedFakeClock clock(5000);
    platform::GrannySystemClock a, b;
    platform::GrannyGetSystemSeconds(&a);
    clock.Advance(250);
    platform::GrannyGetSystemSeconds(&b);
    EXPECT_FLOAT_EQ(platform::GrannyGetSecondsElapsed(&a, &b), 0.25f);
    EXPECT_FLOAT_EQ(platform::GrannyGetSecondsElapsed(&b, &a), -0.25f);
    EXPECT_EQ(platform::GrannyGetControlDurationLeft(nullptr), 0.0f);
}

}  // namespace
