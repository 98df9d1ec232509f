// Effects from end to end on the handler bench: a status packet files an
// effect under its actor, the view's pass draws its quads, the actor's removal
// retires it on the next tick and the frame's end gives its particles back;
// and a busy scene (.str hats and state effects among its effects) that runs
// for seconds without a bad vertex or a lost particle.
#include <algorithm>
#include <cmath>

#include "base/bytewriter.h"
#include "3dlib/texture.h"
#include "base/random.h"
#include "effect/effectprim_billboards.h"
#include "effect/effectregistry.h"
#include "effect/orbitingeffects.h"
#include "effect_fixture.h"
#include "gamemode/actorappearlayouts.h"
#include "support/image_writer.h"
#include "support/media_writer.h"

namespace effecttest {
namespace {

using testsupport::Bytes;

constexpr uint32_t kMonster = 330003;
// Status 756 on an actor: the manager's effect 1139 at the actor.
constexpr int16_t kManagerStatus = 756;
constexpr int32_t kManagerStatusEffect = 1139;

Bytes StatusChange(uint32_t aid, int16_t status, uint8_t on) {
    ByteWriter w;
    w.U16(0x0983).I16(status).U32(aid).U8(on).I32(0).I32(0).I32(0).I32(0).I32(0);
    return w.Take();
}

Bytes Vanish(uint32_t id) {
    ByteWriter w;
    w.U16(0x0080).U32(id).U8(0);
    return w.Take();
}

// Counts the effects of the class alive.
struct CountedEffect : QuadAndBallEffect {
    explicit CountedEffect(int* alive) : alive_(alive) { ++*alive_; }
    ~CountedEffect() override { --*alive_; }
    int* alive_;
};

class EffectSceneTest : public EffectBench {};

TEST_F(EffectSceneTest, AStatusEffectIsDrawnWithItsActorAndGoesWithIt) {
    int alive = 0;
    g_effectMgr->ReplaceAllocator(kManagerStatusEffect,
                                  testsupport::AllocatorOf([&alive] { return std::make_unique<CountedEffect>(&alive); }));
    ActorAppearFields mob;
    mob.objectType = 5;
    mob.actorId = kMonster;
    mob.job = 1002;
    mob.position[0] = 41 >> 2;
    mob.position[1] = static_cast<uint8_t>((41 & 3) << 6 | (42 >> 4));
    mob.position[2] = static_cast<uint8_t>((42 & 15) << 4);
    Feed({testsupport::BuildAppearPacket(0x09FF, mob), StatusChange(kMonster, kManagerStatus, 1)});
    CGameActor* monster = Actor(kMonster);
    ASSERT_NE(monster, nullptr);
    auto* effect = dynamic_cast<CountedEffect*>(g_effectMgr->FindEffect(kMonster, kManagerStatusEffect));
    ASSERT_NE(effect, nullptr) << "filed under the actor's id";
    ASSERT_TRUE(effect->quad && effect->ball);
    const size_t particlesFree = g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_PARTICLE);
    const size_t spritesFree = g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_SPRITE);

    EndFrame();
    Tick();
    DrawPass();
    EXPECT_FLOAT_EQ(effect->m_pos.x, monster->m_pos.x) << "the effect follows its actor";
    EXPECT_EQ(QueuedWithColour(kQuadColour), 1u) << "the billboard quad";
    EXPECT_EQ(QueuedWithColour(kBallColour), 1u) << "the ball's one layer";
    const auto& blended = g_renderer->GetList(CRenderer::SelectList(1, 1));
    EXPECT_TRUE(std::any_of(blended.begin(), blended.end(),
                            [&](const KeyedPrim& k) { return k.prim == &effect->quad->m_prim; }));
    EndFrame();

    Feed(Vanish(kMonster));
    ASSERT_EQ(Actor(kMonster), nullptr);
    EXPECT_TRUE(g_effectMgr->HasEffect(kMonster, kManagerStatusEffect)) << "retired only on the next tick";
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kMonster, kManagerStatusEffect));
    EXPECT_EQ(alive, 1) << "kept until the frame has been drawn";
    DrawPass();
    EXPECT_EQ(QueuedWithColour(kQuadColour), 0u) << "a retired effect draws no more";
    EndFrame();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_PARTICLE), particlesFree + 1);
    EXPECT_EQ(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_SPRITE), spritesFree + 1);
}

TEST_F(EffectSceneTest, ABusySceneDrawsOnlySoundVerticesAndGivesEveryParticleBack) {
    constexpr int32_t kDrawingId = 45;  // not registered: the test's own class
    int alive = 0;
    ASSERT_TRUE(g_effectMgr->RegisterAllocator(
        kDrawingId, testsupport::AllocatorOf([&alive] { return std::make_unique<CountedEffect>(&alive); })));
    // Every class of the registry takes part, with the drawing class, a hat
    // (1012) and a state effect (1139) that play a .str file of one layer.
    std::vector<int32_t> ids{kDrawingId, 1012, 1139};
    for (const EffectClassEntry& entry : EffectClassTable()) ids.push_back(entry.ids.front().first);
    const auto bmp = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x808080));
    dir_.Write("data/texture/effect/scene_spark.bmp",
               std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    CEZKeyFrame key;
    key.kind = 0;
    key.x = 320.0f;
    key.y = 240.0f;
    key.us = key.vs = 1.0f;
    const float ax[4] = {-6.0f, 6.0f, 6.0f, -6.0f}, ay[4] = {-6.0f, -6.0f, 6.0f, 6.0f};
    std::copy(ax, ax + 4, key.ax);
    std::copy(ay, ay + 4, key.ay);
    key.crR = key.crG = key.crB = key.crA = 255.0f;
    const std::vector<uint8_t> str = WriteStrKeys(8, {{{}, {}}, {{"scene_spark"}, {key}}});
    for (const char* name : {"data/texture/effect/cloudh.str", "data/texture/effect/RL_h_mine/mine.str"})
        dir_.Write(name, std::string_view(reinterpret_cast<const char*>(str.data()), str.size()));
    platform::ClearPathCache();

    const C3dVector centre = PlayerPos();
    for (uint32_t i = 0; i < 300; ++i) {
        const float angle = static_cast<float>(i) * 0.7f;
        const float radius = 5.0f + static_cast<float>(i % 40) * 3.0f;
        const uint32_t id = 500000 + i;
        AddMonster(id, {centre.x + radius * std::cos(angle), centre.y, centre.z + radius * std::sin(angle)});
        const int count = 2 + static_cast<int>(i % 2);
        for (int k = 0; k < count; ++k) {
            const int32_t effectId = k == 0 ? kDrawingId : ids[static_cast<size_t>(ClientRand()) % ids.size()];
            g_effectMgr->CreateEffect(static_cast<int32_t>(id), effectId, 0, 0, 0);
        }
    }
    for (int i = 0; i < 40; ++i)
        g_effectMgr->CreateEffect(0, ids[static_cast<size_t>(i) % ids.size()], centre.x + static_cast<float>(i), centre.y,
                                  centre.z - static_cast<float>(i));
    ASSERT_GE(alive, 300);
    const int drawing = alive;  // each holds one quad and one ball
    // A sprite mark in a colour of its own, a coin thrown at a monster and
    // the fire walls.
    constexpr uint32_t kMarkColour = 0xFF123456u;
    ActClip markClip;
    markClip.r = 0x12;
    markClip.g = 0x34;
    markClip.b = 0x56;
    WriteBall(2, "\xC0\xCC\xC6\xD1\xC6\xAE\\crow_aura\\crow_aura", markClip);  // 이팩트\crow_aura
    g_effectMgr->CreateEffect(0, 1184, centre.x - 4.0f, centre.y, centre.z);
    g_effectMgr->CreateEffect(0, 616, centre.x, centre.y, centre.z + 4.0f, 500001);
    g_effectMgr->CreateEffect(0, 1088, centre.x + 6.0f, centre.y, centre.z);
    // Ring walls on the monster that stays.
    mode_.m_world->GetGameActorByAID(500001)->LaunchEffect(200, C3dVector{}, 0.0f);
    const std::vector<std::string> throwAndWall{"effect\\coin_a.bmp", "effect\\ring_yellow.tga",
                                                "effect\\ring_blue.tga"};
    std::vector<size_t> throwAndWallDrawn(throwAndWall.size());
    size_t marksDrawn = 0;
    // Fog orbs, motes and a light sphere on the map by the player.
    if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->CreateEffect(0, 1005, centre.x, centre.y, centre.z)))
        orbs->SetOrbCount(10);
    for (int32_t id : {1013, 976, 977, 1197}) g_effectMgr->CreateEffect(0, id, centre.x, centre.y, centre.z);
    // Motes, a pulsing billboard, thrown sparks and a homing bolt on a
    // monster that stays, the bolt aimed at one that leaves mid-scene.
    std::vector<CEffectPrim*> billboards;
    CTevEffect* carrier = mode_.m_world->GetGameActorByAID(500001)->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(carrier, nullptr);
    carrier->SetDuration(1000);
    for (const auto& [primId, texture] : {std::pair{29, "mote"}, std::pair{33, "glow"}, std::pair{45, "throw"},
                                          std::pair{122, "bolt"}}) {
        dir_.Write(std::string("data/texture/effect/scene_") + texture + ".bmp",
                   std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
        platform::ClearPathCache();
        CEffectPrim* prim = carrier->LaunchEffectPrim(primId, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(prim, nullptr);
        prim->m_lifeFrames = 1000;
        prim->SetPrimTexture((std::string("effect\\scene_") + texture + ".bmp").c_str());
        for (PrimImage& image : prim->m_images) {
            image.active = 1;
            image.alpha = 200;
            image.reach = 3.0f;
            image.scale = 0.2f;
            image.value = 400;
            image.values[1] = 1.0f;
            image.values[7] = 1.0f;
            image.marks[2] = 7;
            image.points[0] = primId == 29 ? C3dVector{0.0f, -5.0f, 0.0f} : prim->m_pos;
        }
        prim->m_offset = prim->m_pos + C3dVector{40.0f, 0.0f, 0.0f};
        billboards.push_back(prim);
    }
    CEffectPrim* bolt = billboards.back();
    billboard::SetTargetId(bolt->m_offset.y, bolt->m_images[0].targetId, 500000);
    const std::vector<std::string> orbMoteSphere{
        "effect\\fog1.tga",        "effect\\cherry_circle.bmp", "effect\\whitelight.tga",
        "effect\\freezing_circle.bmp", "effect\\white02.bmp",       "effect\\scene_mote.bmp",
        "effect\\scene_glow.bmp",  "effect\\scene_throw.bmp"};
    std::vector<size_t> orbMoteSphereDrawn(orbMoteSphere.size());

    size_t drawn = 0, strLayers = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Tick();
        for (CEffectPrim* prim : billboards) prim->OnProcess();
        mode_.m_view->m_rotation = static_cast<float>(frame * 2 % 360);
        DrawPass();
        for (const RenderPrim* prim : Queued()) {
            for (int v = 0; v < prim->vertexCount; ++v) {
                const TLVertex& vertex = prim->vertices[v];
                ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z) &&
                            std::isfinite(vertex.rhw))
                    << "frame " << frame;
            }
        }
        drawn += QueuedWithColour(kQuadColour);
        marksDrawn += QueuedWithColour(kMarkColour);
        for (const RenderPrim* prim : Queued())
            for (size_t k = 0; k < throwAndWall.size(); ++k)
                if (prim->texture && prim->texture->m_name == throwAndWall[k]) ++throwAndWallDrawn[k];
        for (const RenderPrim* prim : Queued())
            if (prim->texture && prim->texture->m_name == "effect\\scene_spark.bmp") ++strLayers;
        for (const RenderPrim* prim : Queued())
            for (size_t k = 0; k < orbMoteSphere.size(); ++k)
                if (prim->texture && prim->texture->m_name == orbMoteSphere[k]) ++orbMoteSphereDrawn[k];
        EndFrame();
        if (frame == 60) {
            // Half the actors leave mid-scene.
            for (uint32_t i = 0; i < 300; i += 2) mode_.m_world->RemoveActor(500000 + i);
        }
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_GT(strLayers, 0u) << "the hats and state effects drew their layers";
    EXPECT_GT(marksDrawn, 0u) << "the sprite mark";
    for (size_t k = 0; k < throwAndWall.size(); ++k) EXPECT_GT(throwAndWallDrawn[k], 0u) << throwAndWall[k];
    for (size_t k = 0; k < orbMoteSphere.size(); ++k) EXPECT_GT(orbMoteSphereDrawn[k], 0u) << orbMoteSphere[k];
    EXPECT_EQ(bolt->m_images[0].marks[1], 10) << "the bolt lost its monster and fades";
    g_effectMgr->Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
    // Every quad and ball that was handed out waits in its pool again (the
    // registered classes and the map effects take quads and sprites of their own besides the drawing ones).
    EXPECT_GE(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_PARTICLE), static_cast<size_t>(drawing));
    EXPECT_GE(g_effectMemoryMgr->FreeCount(CEffectMemoryMgr::POOL_SPRITE), static_cast<size_t>(drawing));
    for (int32_t pool = 0; pool < CEffectMemoryMgr::POOL_COUNT; ++pool)
        EXPECT_EQ(g_effectMemoryMgr->InUseCount(pool), 0u) << "pool " << pool;
}

}  // namespace
}  // namespace effecttest
