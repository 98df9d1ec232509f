// Effect-file particles: one frame of a 60-layer file (every layer stepped
// through its keys and handed on as a quad), against 60 quads of a plain
// particle drawn; and a particle made ready again when the pool hands it
// out, against a copy of its size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/trig.h"
#include "effect/ez2strparticle.h"
#include "effect/particle.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"
#include "effectbench_scene.h"

namespace {

constexpr int kLayers = 60;
constexpr int32_t kFrames = 120;

// A keyless layer 0 and 59 layers, each moving across in four keys: the
// most layers a file may hold.
std::vector<uint8_t> SixtyLayerFile() {
    std::vector<StrKeyedLayer> layers{{{}, {}}};
    for (int l = 1; l < kLayers; ++l) {
        const float x = 200.0f + static_cast<float>(l) * 4.0f;
        layers.push_back({{"spark"},
                          {StrSquareKey(0, x, 240.0f, 10.0f), StrSquareKey(40, x + 30.0f, 240.0f, 10.0f),
                           StrSquareKey(80, x - 30.0f, 240.0f, 10.0f), StrSquareKey(kFrames - 1, x, 240.0f, 10.0f)}});
    }
    return WriteStrKeys(kFrames, layers);
}

void BM_StrParticleStepAndDraw60Layers(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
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
        const C3dMatrix camera = scene.ViewMatrix();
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
// Read against BM_SixtyPlainParticleQuads: this time over its time is one
// frame of a 60-layer effect file in 60 quads of a plain particle; 1 would
// say stepping the layers' keys costs nothing beyond their quads.
BENCHMARK(BM_StrParticleStepAndDraw60Layers);

// The reference: 60 quads of a plain particle.
void BM_SixtyPlainParticleQuads(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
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
// The reference of BM_StrParticleStepAndDraw60Layers: no ratio of its own,
// 60 quads of a plain particle drawn.
BENCHMARK(BM_SixtyPlainParticleQuads);

void BM_StrParticleReset(benchmark::State& state) {
    auto particle = std::make_unique<CEZ2STRParticle>();
    for (auto _ : state) {
        particle->Reset();
        benchmark::DoNotOptimize(static_cast<const CEZ2STRParticle*>(particle.get()));
        benchmark::ClobberMemory();
    }
}
// Read against BM_CopyStrParticleSize: this time over its time is making a
// particle ready again in a copy of its size; 1 would say the reset costs no
// more than the copy.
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
// The reference of BM_StrParticleReset: no ratio of its own, a copy of the
// particle's size.
BENCHMARK(BM_CopyStrParticleSize);

}  // namespace
