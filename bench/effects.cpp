// The effects' share of a frame: a busy scene (300 actors with 2 to 3 drawing
// effects each, and map effects) updated and drawn once, against the 16.7 ms
// frame; a particle taken from and given back to its pool, against malloc and
// free of the same size; and one particle quad drawn, against the four
// vector-matrix products and the 32-byte vertex copy it cannot do without;
// and the launch frame of the heaviest skill rows on 40 casters, against
// the same casters running bare effects for a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "effect/effect.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/particle.h"
#include "support/effect_allocators.h"
#include "support/recording_renderer.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "interleaved.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kActors = 300;
constexpr int32_t kDrawingEffect = 45;  // not registered: the benchmark's own

// Two turning quads around its owner.
struct TwoQuadEffect : CEffect {
    void Init() override {
        for (CParticle*& quad : quads) quad = AllocParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    }
    void Update() override {
        for (CParticle* quad : quads) {
            if (!quad) continue;
            quad->m_angle += 3.0f;
            quad->m_matrix.MakeZRotation(DegreesToRadians(quad->m_angle));
            quad->m_pos = {m_pos.x, m_pos.y - 8.0f, m_pos.z};
        }
    }
    void Render() override {
        for (CParticle* quad : quads)
            if (quad) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
    }
    void ReleaseParticles() override {
        for (CParticle*& quad : quads) {
            FreeParticle(quad);
            quad = nullptr;
        }
    }
    CParticle* quads[2] = {};
};

// The scene with its actors, each owning 2 or 3 drawing effects, and a few
// map effects.
struct EffectScene : effectbench::EffectBenchScene {
    EffectScene() {
        g_effectMgr->RegisterAllocator(kDrawingEffect, testsupport::AllocatorOf<TwoQuadEffect>());
        for (int i = 0; i < kActors; ++i) {
            const C3dVector at{static_cast<float>(i % 20) * 6.0f - 60.0f, 0.0f,
                               static_cast<float>(i / 20) * 6.0f - 45.0f};
            AddStandingActor(100000 + i, at);
            for (int k = 0; k < 2 + i % 2; ++k) g_effectMgr->CreateEffect(100000 + i, kDrawingEffect, at.x, at.y, at.z);
        }
        for (int i = 0; i < 30; ++i)
            g_effectMgr->CreateEffect(0, kDrawingEffect, static_cast<float>(i) * 3.0f, 0.0f, 0.0f);
    }
};

void BM_EffectsBusySceneFrame(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        EffectScene scene;
        for (auto _ : state) {
            g_effectMgr->UpdateAll();
            g_effectMgr->RenderAll();
            g_renderer->ResetLists();
        }
        state.counters["effects"] = static_cast<double>(g_effectMgr->EffectCount());
    }
    state.counters["frame_ms"] = kFrameMs;
}
BENCHMARK(BM_EffectsBusySceneFrame)->Unit(benchmark::kMillisecond);

void BM_ParticleAllocFree(benchmark::State& state) {
    CEffectMemoryMgr::CreateInstance();
    for (auto _ : state) {
        CParticle* particle = AllocParticle(1.0f, 2.0f, 3.0f, 1);
        benchmark::DoNotOptimize(static_cast<const CParticle*>(particle));
        FreeParticle(particle);
    }
    CEffectMemoryMgr::DestroyInstance();
}
BENCHMARK(BM_ParticleAllocFree);

// The reference: malloc and free of a particle's size.
void BM_MallocFreeParticleSize(benchmark::State& state) {
    for (auto _ : state) {
        void* block = std::malloc(sizeof(CParticle));
        benchmark::DoNotOptimize(static_cast<const void*>(block));
        std::free(block);
    }
}
BENCHMARK(BM_MallocFreeParticleSize);

void BM_ParticleRenderQuad(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        EffectScene scene;
        CParticle* quad = AllocParticle(0.0f, -8.0f, 0.0f, 1);
        int64_t queued = 0;
        for (auto _ : state) {
            quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
            if (++queued % 4096 == 0) g_renderer->ResetLists();
        }
        FreeParticle(quad);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParticleRenderQuad);

// The reference: four corners through a matrix and one vertex copy.
void BM_FourCornerProductsAndCopy(benchmark::State& state) {
    C3dMatrix matrix;
    matrix.MakeYRotation(0.3f);
    matrix.AppendTranslate({1.0f, 2.0f, 3.0f});
    TLVertex corners[4];
    MakeUnitQuad(corners);
    TLVertex out[4];
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            const C3dVector p = matrix.TransformPoint({corners[i].x, corners[i].y, corners[i].z});
            out[i].x = p.x;
            out[i].y = p.y;
            out[i].z = p.z;
        }
        std::memcpy(&out[0], &corners[1], sizeof(TLVertex));
        benchmark::DoNotOptimize(static_cast<const TLVertex*>(out));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourCornerProductsAndCopy);

// The frames of the skill rows that launch the most: the heart's twenty
// rings (343), the waterfall and its forty drops (349), and the thirty glows
// and sixteen bursts of 411 at its frame 35; 40 casters cast all three.
constexpr int kCasters = 40;
struct RowLaunch {
    int32_t effectId;
    int32_t frame;
};
constexpr RowLaunch kHeavyRows[] = {{343, 0}, {349, 0}, {411, 35}};
// An id without a step: its effect only counts its frames.
constexpr int32_t kBareEffect = 511;

void LaunchOnAll(const std::vector<CGameActor*>& casters, int32_t effectId, int32_t frame) {
    for (CGameActor* caster : casters) {
        CTevEffect* effect = caster->LaunchEffect(effectId, C3dVector{}, 0.0f);
        if (!effect) continue;
        effect->m_frame = frame;
        // Gone after this frame; its primitives at the next.
        effect->SetDuration(frame + 1);
    }
}

void BM_HeaviestSkillRowsLaunchFrame(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        std::vector<CGameActor*> casters;
        for (int i = 0; i < kCasters; ++i)
            casters.push_back(scene.AddStandingActor(200000 + i, {static_cast<float>(i) * 3.0f - 60.0f, 0.0f, 0.0f}));
        const auto settle = [&] {
            scene.world.ProcessActors();
            scene.world.ProcessActors();
        };
        // Each round launches, runs the frame and lets the effects and
        // their primitives go, the reference likewise with bare effects.
        effectbench::RunInterleaved(
            state,
            [&] {
                for (const RowLaunch& row : kHeavyRows) LaunchOnAll(casters, row.effectId, row.frame);
                scene.world.ProcessActors();
                settle();
            },
            [&] {
                for (int k = 0; k < 3; ++k) LaunchOnAll(casters, kBareEffect, 0);
                scene.world.ProcessActors();
                settle();
            });
    }
    state.counters["frame_ms"] = kFrameMs;
}
BENCHMARK(BM_HeaviestSkillRowsLaunchFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
