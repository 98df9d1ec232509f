// The effects a map places: emitters and their particles, the animated
// emitter, the magic floor with its rings, the floor discs, the evil's paw,
// the demon ground laid on the ground's cells and the chain rings; made by
// the manager and stepped and drawn through the view as the game mode does.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <vector>

#include "3dlib/texture.h"
#include "base/random.h"
#include "effect/emittereffect.h"
#include "effect/flooreffects.h"
#include "effect/multitexparticle.h"
#include "effect/ribboneffects.h"
#include "effect_fixture.h"
#include "support/image_writer.h"

namespace effecttest {
namespace {

class MapEffectClassTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        ClientSrand(68);
    }
    template <class T>
    T* Make(int32_t effectId, const C3dVector& at, int32_t param = -1) {
        auto* effect = dynamic_cast<T*>(g_effectMgr->CreateEffect(0, effectId, at.x, at.y, at.z, 0, param));
        EXPECT_NE(effect, nullptr) << effectId;
        return effect;
    }
    CEmitterEffect* Emitter(float rate, float life) {
        auto* emitter = Make<CEmitterEffect>(CEmitterEffect::kEffectId, PlayerPos());
        if (!emitter) return nullptr;
        emitter->m_rateMin = emitter->m_rateMax = rate;
        emitter->m_lifeMin = emitter->m_lifeMax = life;
        return emitter;
    }
    size_t Active(const CEmitterEffect& emitter) const { return emitter.GetActivity().ActiveCount(); }
};

TEST_F(MapEffectClassTest, AnEmitterEmitsAtItsRateCarriesFractionsAndNeverStealsAParticle) {
    // 30 a second at 60 updates a second: one particle on every second update,
    // the first on the third (the carry reaches exactly one on the second,
    // and a carry of one waits).
    CEmitterEffect* half = Emitter(30.0f, 5.0f);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetParticles().size(), 40u);
    EXPECT_EQ(Active(*half), 0u);
    std::vector<size_t> counts;
    for (int i = 0; i < 6; ++i) {
        half->Update();
        counts.push_back(Active(*half));
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 1, 1, 2, 2}));

    // A carry of exactly one stays a carry until it grows beyond one.
    half->m_emitCarry = 1.0f;
    half->m_rateMin = half->m_rateMax = 0.0f;
    half->Update();
    EXPECT_EQ(Active(*half), 2u);
    EXPECT_EQ(half->m_emitCarry, 1.0f);

    // Far more than the particles: all 40 fly, the rest of the emission is lost.
    CEmitterEffect* flood = Emitter(6000.0f, 0.0f);
    ASSERT_NE(flood, nullptr);
    const std::vector<CParticle*> before = flood->GetParticles();
    for (int i = 0; i < 3; ++i) flood->Update();
    EXPECT_EQ(Active(*flood), 40u);
    EXPECT_EQ(flood->GetParticles(), before);
    // A rate that is not a number emits nothing and breaks nothing.
    CEmitterEffect* odd = Emitter(std::nanf(""), 5.0f);
    ASSERT_NE(odd, nullptr);
    odd->Update();
    EXPECT_EQ(Active(*odd), 0u);
}

TEST_F(MapEffectClassTest, AParticleFadesInThenOutOverItsLastSecondAndDiesAtTheEndOfItsLife) {
    CEmitterEffect* emitter = Emitter(60.0f, 5.0f);
    ASSERT_NE(emitter, nullptr);
    emitter->SetParticleCount(1);
    ASSERT_EQ(emitter->GetParticles().size(), 1u);
    CParticle* p = emitter->GetParticles()[0];
    // The update at age k is the (k + 1)-th: the first sends it out.
    std::vector<int32_t> alphaAtAge;
    for (int update = 0; update <= 300; ++update) {
        emitter->Update();
        ASSERT_EQ(p->m_age, update + 1);
        alphaAtAge.push_back(p->m_alpha);
    }
    EXPECT_EQ(alphaAtAge[0], 4);
    EXPECT_EQ(alphaAtAge[63], 255);
    EXPECT_EQ(alphaAtAge[240], 255);
    EXPECT_EQ(alphaAtAge[241], 250);  // the last second: down by 5 an update
    EXPECT_EQ(alphaAtAge[242], 245);
    // The update at age 300 ends its life: it no longer moves.
    EXPECT_EQ(alphaAtAge[300], alphaAtAge[299]);
    EXPECT_FALSE(emitter->GetActivity().IsActive(p));
    // The next update sends it out again.
    emitter->Update();
    EXPECT_TRUE(emitter->GetActivity().IsActive(p));
    EXPECT_EQ(p->m_age, 1);

    // A life of 0 never ends.
    CEmitterEffect* endless = Emitter(60.0f, 0.0f);
    ASSERT_NE(endless, nullptr);
    endless->SetParticleCount(1);
    for (int i = 0; i < 500; ++i) endless->Update();
    EXPECT_TRUE(endless->GetActivity().IsActive(endless->GetParticles()[0]));
}

TEST_F(MapEffectClassTest, TheEmittersColourIsSetOnEveryMoveAndMinusOneKeepsAChannel) {
    struct Case {
        int32_t asked;
        int16_t shown;  // the particle held 77 before the move
    } cases[] = {{200, 200}, {-1, 77}, {0, 0}, {300, 255}, {-5, 0}};
    for (const Case& c : cases) {
        CEmitterEffect* emitter = Emitter(60.0f, 5.0f);
        ASSERT_NE(emitter, nullptr);
        emitter->SetParticleCount(1);
        ASSERT_EQ(emitter->GetParticles().size(), 1u);
        CParticle* p = emitter->GetParticles()[0];
        p->m_r = p->m_g = p->m_b = 77;
        emitter->m_color = {c.asked, c.asked, c.asked, 255};
        emitter->Update();
        ASSERT_TRUE(emitter->GetActivity().IsActive(p));
        EXPECT_EQ(p->m_r, c.shown) << c.asked;
        EXPECT_EQ(p->m_g, c.shown) << c.asked;
        EXPECT_EQ(p->m_b, c.shown) << c.asked;
    }
}

TEST_F(MapEffectClassTest, TheParticleCountTheFrameLimitAndTheOwnerDecide) {
    CEmitterEffect* emitter = Emitter(20.0f, 5.0f);
    ASSERT_NE(emitter, nullptr);
    const std::vector<CParticle*> taken = emitter->GetParticles();
    const size_t others = g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_PARTICLE) - taken.size();
    emitter->SetParticleCount(40);
    EXPECT_EQ(emitter->GetParticles(), taken);
    struct CountCase {
        int32_t asked;
        size_t owned;
    };
    for (const CountCase& c : {CountCase{12, 12}, CountCase{-5, 0}, CountCase{1 << 30, 1000}}) {
        emitter->SetParticleCount(c.asked);
        EXPECT_EQ(emitter->GetParticles().size(), c.owned) << c.asked;
        EXPECT_EQ(g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_PARTICLE), others + c.owned) << c.asked;
    }
    emitter->SetSpeed(2.5f);
    EXPECT_TRUE(std::all_of(emitter->GetParticles().begin(), emitter->GetParticles().end(),
                            [](const CParticle* p) { return p->m_speed == 2.5f; }));

    struct LifeCase {
        int32_t lifeFrames, frameCount;
        bool alive;
    };
    for (const LifeCase& c : {LifeCase{1250, 1250, true}, LifeCase{1250, 1251, false}, LifeCase{-1, 90000, true},
                              LifeCase{0, 90000, true}}) {
        emitter->m_lifeFrames = c.lifeFrames;
        emitter->m_frameCount = c.frameCount;
        EXPECT_EQ(emitter->IsAlive(), c.alive) << c.lifeFrames << " " << c.frameCount;
    }
}

TEST_F(MapEffectClassTest, AFarEmitterStopsEmittingAndPausesOnceItsParticlesHaveLanded) {
    CEmitterEffect* emitter = Emitter(60.0f, 1.0f);
    ASSERT_NE(emitter, nullptr);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(Active(*emitter), 5u);
    const int32_t frames = emitter->m_frameCount;
    // The player walks 200 units away.
    mode_.m_world->m_player->m_pos.x += 200.0f;
    Tick();
    EXPECT_TRUE(emitter->m_outOfRange);
    EXPECT_FALSE(emitter->m_isFar);  // the particles in the air finish their flight
    EXPECT_LE(Active(*emitter), 5u);
    for (int i = 0; i < 70; ++i) Tick();
    EXPECT_EQ(Active(*emitter), 0u);
    EXPECT_TRUE(emitter->m_isFar);
    const int32_t paused = emitter->m_frameCount;
    Tick();
    EXPECT_EQ(emitter->m_frameCount, paused);
    EXPECT_GT(paused, frames);
    // Back near: it emits again.
    mode_.m_world->m_player->m_pos.x -= 200.0f;
    Tick();
    Tick();
    EXPECT_FALSE(emitter->m_isFar);
    EXPECT_GT(Active(*emitter), 0u);
}

TEST_F(MapEffectClassTest, EmitterParticlesAreDrawnThroughTheView) {
    CEmitterEffect* emitter = Emitter(60.0f, 5.0f);
    ASSERT_NE(emitter, nullptr);
    for (int i = 0; i < 20; ++i) Tick();
    MarkQuads(emitter->GetParticles());
    DrawPass();
    size_t drawn = 0;
    for (const CParticle* p : emitter->GetParticles()) drawn += WasQueued(p) ? 1 : 0;
    EXPECT_GE(drawn, 20u);
    // A live particle rises from 10 units above the emitter (up is negative y).
    const CParticle* first = emitter->GetParticles()[0];
    EXPECT_LT(first->m_pos.y, emitter->m_pos.y - 5.0f);
    EXPECT_GT(first->m_alpha, 0);
    EndFrame();
}

TEST_F(MapEffectClassTest, AnAnimatedEmitterTurnsItsPicturesEveryEightUpdates) {
    auto* animated = Make<CAnimatedEmitterEffect>(CAnimatedEmitterEffect::kEffectId, PlayerPos());
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->GetParticles().size(), 4u);
    EXPECT_EQ(animated->m_velocityMin, (C3dVector{-3.0f, -1.0f, -3.0f}));
    EXPECT_EQ(animated->m_velocityMax, (C3dVector{3.0f, 1.0f, 3.0f}));
    EXPECT_EQ(animated->m_accel, (C3dVector{}));
    for (const auto& list : animated->m_frameTextures) {
        for (const std::string& name : list) {
            std::string path = "data/texture/" + name;
            std::replace(path.begin(), path.end(), '\\', '/');
            std::transform(path.begin(), path.end(), path.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
            const auto bmp = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x404040u + static_cast<uint32_t>(path.size())));
            dir_.Write(path, std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
        }
    }
    platform::ClearPathCache();
    ASSERT_NE(g_texMgr->GetTexture(animated->m_frameTextures[0][0].c_str(), false, false),
              g_texMgr->GetTexture(animated->m_frameTextures[0][1].c_str(), false, false));
    CParticle* p = animated->GetParticles()[0];
    const auto& list = animated->m_frameTextures[static_cast<size_t>(p->m_work[3].i)];
    for (int32_t age = 0; age < 48; ++age) {
        ASSERT_EQ(p->m_age, age);
        animated->UpdateParticle(p);
        const std::string& expected = list[static_cast<size_t>(age / 8 % 5)];
        ASSERT_EQ(p->m_texture, g_texMgr->GetTexture(expected.c_str(), false, false)) << "age " << age;
    }
    // A new count builds the lists afresh.
    animated->SetParticleCount(6);
    EXPECT_EQ(animated->m_frameTextures[0].size(), 5u);
    EXPECT_EQ(animated->GetParticles().size(), 6u);
}

TEST_F(MapEffectClassTest, TheMagicFloorsRibbonsShareEdgesSpreadAndPulse) {
    auto* floor = Make<CMagicFloorEffect>(CMagicFloorEffect::kEffectId, PlayerPos());
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->GetCircle().size(), 6u);
    ASSERT_EQ(floor->GetRibbons().size(), 2u * 4u * 21u);
    CParticle* seg0 = floor->GetRibbons()[0];
    CParticle* seg1 = floor->GetRibbons()[1];
    CParticle* seg2 = floor->GetRibbons()[2];
    floor->Update();
    // Spread 33: segments 1 degree apart, each sharing the edge before it.
    EXPECT_EQ(seg1->m_work[2].i, 33);
    EXPECT_EQ(seg0->m_alpha, 51);
    const int32_t a = static_cast<int32_t>(seg2->m_angle);
    const float radius = seg2->m_size;
    EXPECT_NEAR(seg2->m_corners[3].x, radius * CosDeg((a + 2) % 360), 1e-4f);
    EXPECT_NEAR(seg2->m_corners[3].z, radius * SinDeg((a + 2) % 360), 1e-4f);
    EXPECT_FLOAT_EQ(seg2->m_corners[3].y, -48.0f);
    for (int c : {0, 2}) {
        EXPECT_EQ(seg2->m_corners[c].x, seg1->m_corners[c + 1].x);
        EXPECT_EQ(seg2->m_corners[c].z, seg1->m_corners[c + 1].z);
    }
    std::vector<int32_t> alphas{seg0->m_alpha};
    for (int i = 1; i < 110; ++i) {
        floor->Update();
        alphas.push_back(seg0->m_alpha);
    }
    EXPECT_EQ(alphas[11], 62);   // after the update at age 11
    EXPECT_EQ(alphas[100], 62);  // held until age 100
    EXPECT_EQ(alphas[101], 61);
    EXPECT_EQ(seg1->m_work[2].i, 180);  // the spread stops at 180 degrees

    // The circle's quads wrap once into 0..359.
    floor->GetCircle()[2]->m_angle = 359.0f;  // +2 an update
    floor->GetCircle()[4]->m_angle = 0.0f;    // -1 an update
    floor->Update();
    EXPECT_EQ(floor->GetCircle()[2]->m_angle, 1.0f);
    EXPECT_EQ(floor->GetCircle()[4]->m_angle, 359.0f);

    // Segment 0 of a ring is never drawn; the others and the circle are.
    MarkQuads(floor->GetRibbons());
    DrawPass();
    EXPECT_FALSE(WasQueued(seg0));
    EXPECT_TRUE(WasQueued(seg1));
    EndFrame();
}

TEST_F(MapEffectClassTest, TheFloorDiscsTurnSixDegreesAnUpdateWrappingOnceWhileTheirOwnerIsThere) {
    constexpr uint32_t kDiscOwner = 440091;
    ASSERT_NE(AddMonster(kDiscOwner, PlayerPos()), nullptr);
    const C3dVector at = PlayerPos() + C3dVector{3.0f, 0.0f, 0.0f};
    auto* discs = dynamic_cast<CCommonFloorEffect*>(
        g_effectMgr->CreateEffect(kDiscOwner, CCommonFloorEffect::kEffectId, at.x, at.y, at.z));
    ASSERT_NE(discs, nullptr);
    ASSERT_EQ(discs->GetParticles().size(), 2u);
    CParticle* first = discs->GetParticles()[0];
    CParticle* second = discs->GetParticles()[1];
    EXPECT_EQ(first->m_angle, 0.0f);
    EXPECT_EQ(second->m_angle, 180.0f);
    EXPECT_EQ(first->m_alpha, 90);
    EXPECT_EQ(first->m_size, 5.0f);
    discs->Update();
    EXPECT_EQ(first->m_angle, 6.0f);
    EXPECT_EQ(second->m_angle, 186.0f);
    EXPECT_EQ(first->m_pos, discs->m_pos);
    EXPECT_EQ(first->m_age, 1);
    // Past 359 the angle wraps once; a fraction is cut before the wrap.
    first->m_angle = 357.0f;
    second->m_angle = 353.9f;
    discs->Update();
    EXPECT_EQ(first->m_angle, 3.0f);
    EXPECT_EQ(second->m_angle, 359.0f);
    // Colour and picture go to both discs; both are drawn.
    discs->SetColor(10, 20, 30);
    EXPECT_EQ(first->m_r, 10);
    EXPECT_EQ(second->m_b, 30);
    MarkQuads(discs->GetParticles());
    DrawPass();
    EXPECT_TRUE(WasQueued(first));
    EXPECT_TRUE(WasQueued(second));
    EndFrame();
    EXPECT_TRUE(discs->IsAlive());
    auto* orphan = dynamic_cast<CCommonFloorEffect*>(
        g_effectMgr->CreateEffect(kDiscOwner + 1, CCommonFloorEffect::kEffectId, at.x, at.y, at.z));
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->IsAlive()) << "no owner in the world";
}

TEST_F(MapEffectClassTest, TheEvilsPawShowsEachOfItsTwentyPicturesForItsDelay) {
    auto* paw = Make<CEvilsPawEffect>(CEvilsPawEffect::kEffectId, PlayerPos());
    ASSERT_NE(paw, nullptr);
    ASSERT_EQ(paw->GetTextureNames().size(), 20u);
    EXPECT_EQ(paw->GetTextureNames()[0], "effect\\1-1.tga");
    EXPECT_EQ(paw->GetTextureNames()[19], "effect\\2-10.tga");
    for (int update = 0; update < 240; ++update) {
        ASSERT_EQ(paw->GetTextureIndex(), update / 6 % 20) << update;
        paw->Update();
    }
    ASSERT_EQ(paw->GetParticles().size(), 1u);
    const CParticle* quad = paw->GetParticles()[0];
    EXPECT_EQ(quad->m_pos, (paw->m_pos + C3dVector{0.0f, -40.0f, 0.0f}));
    paw->m_frameCount = 1 << 30;
    EXPECT_TRUE(paw->IsAlive());
}

TEST_F(MapEffectClassTest, DemonGroundCoversTheCellsAroundItsOwnCell) {
    ASSERT_NE(mode_.m_world->m_ground, nullptr);
    struct Case {
        int32_t param, cellX, cellY;
        size_t cells, drawn;  // drawn: the cells inside the 80 x 80 map
    };
    const Case cases[] = {
        {5, 2, 2, 25, 25},   // cells 0..4
        {5, 1, 1, 25, 16},   // cells -1..3: a row and a column lie outside
        {5, 78, 77, 25, 20}, // x 76..80: one column outside; y 75..79
        {4, 10, 10, 16, 16}, // cells 8..11
        {-1, 10, 10, 0, 0},  // made without a size: nothing
        {40, 40, 40, 40 * 40, 40 * 40},       // a unit of range 20: the whole patch
        {254, 40, 40, 254 * 254, 80 * 80},    // range 127, the most a unit can have
        {1 << 20, 40, 40, 254 * 254, 80 * 80},  // no more than that
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        C3dVector at;
        mode_.CellToWorld(c.cellX, c.cellY, at.x, at.z);
        // The camera looks at the patch.
        mode_.m_world->m_player->m_pos = at;
        for (int i = 0; i < 60; ++i) mode_.m_view->BuildViewMatrix();
        auto* land = Make<CEvilLandEffect>(CEvilLandEffect::kEffectId, at, c.param);
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(land->GetCells().size(), c.cells);
        land->Update();
        const size_t before = g_renderer->GetMultiTexList(RenderList::MultiTex).size();
        land->Render();
        const size_t drawn = g_renderer->GetMultiTexList(RenderList::MultiTex).size() - before;
        EXPECT_EQ(drawn, c.drawn);
        EndFrame();
        g_effectMgr->DeleteEffect(land);
        g_effectMgr->FlushDeleted();
    }
    EXPECT_EQ(g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_MULTITEX), 0u);
}

TEST_F(MapEffectClassTest, TheChainRingsTurnInTheWorldAndTheirSecondLayerPulses) {
    auto* chain = Make<CMapChainEffect>(CMapChainEffect::kEffectId, PlayerPos());
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->GetParticles().size(), 1260u);
    std::set<std::pair<int32_t, int32_t>> arcStarts;  // (group, start angle)
    for (const CParticle* p : chain->GetParticles()) arcStarts.insert({p->m_group, static_cast<int32_t>(p->m_angle)});
    EXPECT_EQ(arcStarts.size(), 12u);
    EXPECT_TRUE(arcStarts.count({11, 300}));
    // A second-layer arc: bright up to age 250, dark from 335 to 599, bright
    // again within 85 frames of the next cycle.
    const CParticle* outer = nullptr;
    for (const CParticle* p : chain->GetParticles())
        if (p->m_group == 6 && p->m_index == 3) outer = p;
    ASSERT_NE(outer, nullptr);
    std::vector<int32_t> alpha;
    for (int i = 0; i < 700; ++i) {
        chain->Update();
        alpha.push_back(outer->m_alpha);
    }
    EXPECT_EQ(alpha[250], 255);
    EXPECT_EQ(alpha[300], 255 - 3 * 50);
    EXPECT_EQ(alpha[335], 0);
    EXPECT_EQ(alpha[599], 0);
    EXPECT_EQ(alpha[684], 255);
    MarkQuads(chain->GetParticles());
    DrawPass();
    size_t first = 0, others = 0;
    for (const CParticle* p : chain->GetParticles()) (p->m_index == 0 ? first : others) += WasQueued(p) ? 1 : 0;
    EXPECT_EQ(first, 0u);
    EXPECT_GT(others, 0u);
    EndFrame();
}

}  // namespace
}  // namespace effecttest
