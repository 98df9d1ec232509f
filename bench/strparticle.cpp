// Effect-file particles: one frame of a 60-layer file (every layer stepped
// through its keys and handed on as a quad), against 60 quads of a plain
// particle drawn; and a particle made ready again when the pool hands it
// out, against a copy of its size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/ez2strparticle.h"
#include "effect/particle.h"
#include "gamemode/gamemode.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"

namespace {

constexpr int kLayers = 60;
constexpr int32_t kFrames = 120;

// A key at `frame` with a 20 x 20 quad about (x, 240) and opaque white.
CEZKeyFrame StrBenchKey(int32_t frame, float x) {
    CEZKeyFrame k;
    k.frame = frame;
    k.kind = 0;
    k.x = x;
    k.y = 240.0f;
    k.us = k.vs = 1.0f;
    const float ax[4] = {-10.0f, 10.0f, 10.0f, -10.0f}, ay[4] = {-10.0f, -10.0f, 10.0f, 10.0f};
    std::memcpy(k.ax, ax, sizeof ax);
    std::memcpy(k.ay, ay, sizeof ay);
    k.crR = k.crG = k.crB = k.crA = 255.0f;
    k.srcalpha = 5;
    k.destalpha = 2;
    return k;
}

// A keyless layer 0 and 59 layers, each moving across in four keys: the
// most layers a file may hold.
std::vector<uint8_t> SixtyLayerFile() {
    std::vector<StrKeyedLayer> layers{{{}, {}}};
    for (int l = 1; l < kLayers; ++l) {
        const float x = 200.0f + static_cast<float>(l) * 4.0f;
        layers.push_back({{"spark"},
                          {StrBenchKey(0, x), StrBenchKey(40, x + 30.0f), StrBenchKey(80, x - 30.0f),
                           StrBenchKey(kFrames - 1, x)}});
    }
    return WriteStrKeys(kFrames, layers);
}

// The game mode with its camera, the effect manager and the particle pools.
struct StrBenchScene {
    CWorld world;
    CGameMode mode;

    StrBenchScene() {
        CModeMgr::CreateInstance();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        CEffectMgr::CreateInstance();
        CEffectMemoryMgr::CreateInstance();
        world.m_gameMode = &mode;
        mode.m_world = &world;
        mode.m_view = std::make_unique<CView>();
        mode.m_view->ResetCamera();
        mode.m_view->SetWorld(&world);
        mode.m_view->BuildViewMatrix();
    }
    ~StrBenchScene() {
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        mode.m_view.reset();
        mode.m_world = nullptr;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        CModeMgr::DestroyInstance();
    }
};

void BM_StrParticleStepAndDraw60Layers(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        StrBenchScene scene;
        CEZeffectRes file;
        const std::vector<uint8_t> bytes = SixtyLayerFile();
        if (!file.LoadFromMemory(bytes)) {
            state.SkipWithError("the 60-layer file did not load");
            return;
        }
        CEZ2STRParticle* particle = AllocEZ2STRParticle(0.0f, -8.0f, 0.0f, 5);
        particle->m_strRes = &file;
        particle->m_loopForever = true;
        particle->Restart();
        const C3dMatrix camera = scene.mode.m_view->m_viewMatrix;
        int64_t frames = 0;
        for (auto _ : state) {
            if (!particle->Step(0.0f, -80.0f, 0.0f)) particle->Restart();
            particle->RenderLayers(camera);
            if (++frames % 64 == 0) g_renderer->ResetLists();
        }
        particle->m_strRes = particle->m_strAnim = nullptr;  // the file is the benchmark's own
        FreeParticle(particle);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrParticleStepAndDraw60Layers);

// The reference: 60 quads of a plain particle.
void BM_SixtyPlainParticleQuads(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        StrBenchScene scene;
        CParticle* quad = AllocParticle(0.0f, -8.0f, 0.0f, 1);
        int64_t frames = 0;
        for (auto _ : state) {
            for (int l = 0; l < kLayers; ++l) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
            if (++frames % 64 == 0) g_renderer->ResetLists();
        }
        FreeParticle(quad);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SixtyPlainParticleQuads);

void BM_StrParticleReset(benchmark::State& state) {
    auto particle = std::make_unique<CEZ2STRParticle>();
    for (auto _ : state) {
        particle->Reset();
        benchmark::DoNotOptimize(static_cast<const CEZ2STRParticle*>(particle.get()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StrParticleReset);

// The reference: a copy of the particle's size.
void BM_CopyStrParticleSize(benchmark::State& state) {
    std::vector<unsigned char> from(sizeof(CEZ2STRParticle), 1), to(sizeof(CEZ2STRParticle));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(static_cast<const unsigned char*>(to.data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyStrParticleSize);

}  // namespace
