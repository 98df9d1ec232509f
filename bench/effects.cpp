// The effects' costs: a particle taken from and given back to its pool,
// against malloc and free of the same size; and one particle quad drawn,
// against the four
// vector-matrix products and the 32-byte vertex copy it cannot do without;
// and the launch frame of the heaviest skill rows on 40 casters, against
// the same casters running bare effects for a frame; and the lightning
// effect's 2560 particles stepped and drawn, against as many particle quads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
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
#include "effect/lightningeffect.h"
#include "effect/lightsphereeffect.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "resource/ezeffectres.h"
#include "support/media_writer.h"
#include "interleaved.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

void BM_ParticleAllocFree(benchmark::State& state) {
    CEffectMemoryMgr::CreateInstance();
    for (auto _ : state) {
        CParticle* particle = AllocParticle(1.0f, 2.0f, 3.0f, 1);
        benchmark::DoNotOptimize(static_cast<const CParticle*>(particle));
        FreeParticle(particle);
    }
    CEffectMemoryMgr::DestroyInstance();
}
// Read against BM_MallocFreeParticleSize: this time over its time is a
// particle taken from and given back to its pool in malloc and free of the
// same size; below 1 the pool is the cheaper.
BENCHMARK(BM_ParticleAllocFree);

// The reference: malloc and free of a particle's size.
void BM_MallocFreeParticleSize(benchmark::State& state) {
    for (auto _ : state) {
        void* block = std::malloc(sizeof(CParticle));
        benchmark::DoNotOptimize(static_cast<const void*>(block));
        std::free(block);
    }
}
// The reference of BM_ParticleAllocFree: no ratio of its own, malloc and free
// of a particle's size.
BENCHMARK(BM_MallocFreeParticleSize);

void BM_ParticleRenderQuad(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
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
// Read against BM_FourCornerProductsAndCopy: this time over its time is one
// particle quad queued in the four corner products and the vertex copy it
// cannot do without; 1 would say the quad costs nothing beyond them.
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
// The reference of BM_ParticleRenderQuad: no ratio of its own, four corners
// through a matrix and one vertex copy.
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
        effectbench::RunInterleavedSteady(
            state, [] {},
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
// Ratio: the launch frame of the three heaviest rows on 40 casters (launch,
// the world's pass, the effects and their primitives let go) over the same
// casters launching and letting go as many bare effects that only count
// frames; 1 would say the rows' launches cost nothing beyond an effect's
// bookkeeping. frame_ms is the 60 Hz frame to read the time against.
BENCHMARK(BM_HeaviestSkillRowsLaunchFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The animation layers of classic effects: 200 effects of 20 layers each
// step their keys (a set key, a change key that moves, turns, fades and
// steps the texture frame, and a last key far off) and queue their quads,
// against the same per-layer float arithmetic written plainly over arrays.
constexpr int kLayerEffects = 200;
constexpr int kLayersEach = 20;

std::vector<uint8_t> LayerFile() {
    std::vector<StrKeyedLayer> layers{{{}, {}}};
    for (int i = 1; i < kLayersEach; ++i) {
        CEZKeyFrame set = StrSquareKey(0, 300.0f + static_cast<float>(i), 240.0f, 6.0f);
        CEZKeyFrame change;
        change.kind = 1;
        change.x = 0.25f;
        change.rz = 4.0f;
        change.crA = -0.1f;
        change.anitype = 3;
        change.anidelta = 0.5f;
        CEZKeyFrame last = set;
        last.frame = 100000;
        layers.push_back({{"a", "b", "c", "d"}, {set, change, last}});
    }
    return WriteStrKeys(100001, layers);
}

struct PlainLayer {
    float values[29];
    float corners[8];
};

// The reference: the sums of a change key and the four turned corners,
// scaled about an anchor, for every layer.
void PlainLayerRound(std::vector<PlainLayer>& layers, const float (&delta)[29], float (&out)[8]) {
    for (PlainLayer& layer : layers) {
        for (int v = 0; v < 29; ++v) layer.values[v] += delta[v];
        const float a = layer.values[21] / 2.8444444444444f / 180.0f * 3.141592f;
        const float c = std::cos(a), s = std::sin(a);
        for (int k = 0; k < 4; ++k) {
            const float x = layer.corners[2 * k], y = layer.corners[2 * k + 1];
            out[2 * k] = (x * c - y * s + layer.values[0] - 320.0f) * 1.5f + 400.0f;
            out[2 * k + 1] = (layer.values[1] - 240.0f + x * s + y * c) * 1.5f + 300.0f;
        }
    }
    benchmark::DoNotOptimize(out);
}

void BM_ClassicLayersStepAndDraw(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    CEZeffectRes file;
    const std::vector<uint8_t> bytes = LayerFile();
    if (!file.LoadFromMemory(bytes)) {
        state.SkipWithError("the layer file did not load");
        return;
    }
    {
        effectbench::EffectBenchScene scene;
        std::vector<CTevEffect*> effects;
        for (int i = 0; i < kLayerEffects; ++i) {
            CGameActor* owner = scene.AddStandingActor(300000 + i, {static_cast<float>(i % 20) * 4.0f - 40.0f, 0.0f,
                                                                    static_cast<float>(i / 20) * 4.0f - 20.0f});
            CTevEffect* effect = owner->LaunchEffect(kBareEffect, C3dVector{}, 0.0f);
            if (!effect) continue;
            effect->m_strData = &file;
            effect->RestartStrAnimation();
            effect->SetDuration(CTevEffect::kEndless);
            effects.push_back(effect);
        }
        std::vector<PlainLayer> plain(static_cast<size_t>(kLayerEffects) * (kLayersEach - 1), PlainLayer{});
        float delta[29] = {};
        delta[0] = 0.25f;
        delta[21] = 4.0f;
        delta[25] = -0.1f;
        float corners[8] = {};
        const C3dMatrix& view = scene.ViewMatrix();
        effectbench::RunInterleaved(
            state,
            [&] {
                for (CTevEffect* effect : effects) {
                    effect->UpdateStrAnimation(0.0f, -80.0f, 0.0f);
                    effect->Render(view);
                }
                g_renderer->ResetLists();
            },
            [&] { PlainLayerRound(plain, delta, corners); });
        // The file outlives the effects that point at it.
        for (CTevEffect* effect : effects) effect->m_strData = nullptr;
    }
    state.counters["frame_ms"] = kFrameMs;
}
// Ratio: 200 classic effects stepping the keys of their 20 layers and queueing
// the quads over the same per-layer float arithmetic written plainly over
// arrays; 1 would say the layers cost nothing beyond that arithmetic.
BENCHMARK(BM_ClassicLayersStepAndDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Status marks over heads and ring walls on the ground: 200 effects, half
// venom marks, half readied portals with their rippling rings, one frame
// of the world (each effect's routine and each primitive's update), against
// the same segment arithmetic over plain records and the 16.7 ms frame.
constexpr int kMarkEffects = 200;
constexpr int32_t kVenomMarkEffect = 788;
constexpr int32_t kReadiedPortalEffect = 316;

struct PlainRing {
    int32_t counter = 0;
    int16_t value = 0, alpha = 0;
    float scale = 6.0f;
    float values[21] = {};
};

void PlainRingRound(std::vector<PlainRing>& rings) {
    for (PlainRing& ring : rings) {
        ++ring.counter;
        ring.value = static_cast<int16_t>((ring.value + 4) % 360);
        if (ring.alpha < 180) ring.alpha = static_cast<int16_t>(ring.alpha + 5);
        const float rise = SinTable[ring.counter % 91];
        for (int j = 0; j < 21; ++j) ring.values[j] = ring.scale * SinTable[9 * j % 361] * rise;
    }
    benchmark::DoNotOptimize(rings.data());
}

void BM_StatusMarksAndGroundRingsFrame(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        size_t rings = 0;
        for (int i = 0; i < kMarkEffects; ++i) {
            CGameActor* owner = scene.AddStandingActor(400000 + i, {static_cast<float>(i % 20) * 4.0f - 40.0f, 0.0f,
                                                                    static_cast<float>(i / 20) * 4.0f - 20.0f});
            CTevEffect* effect =
                owner->LaunchEffect(i % 2 == 0 ? kVenomMarkEffect : kReadiedPortalEffect, C3dVector{}, 0.0f);
            if (!effect) continue;
            effect->SetDuration(CTevEffect::kEndless);
            if (i % 2 != 0) rings += 3;
        }
        // The first frame launches the marks and the rings.
        scene.world.ProcessActors();
        std::vector<PlainRing> plain(rings + kMarkEffects / 2, PlainRing{});
        effectbench::RunInterleaved(
            state, [&] { scene.world.ProcessActors(); }, [&] { PlainRingRound(plain); });
    }
    state.counters["frame_ms"] = kFrameMs;
}
// Ratio: one world frame of the 200 marks and portals (each effect's routine
// and each primitive's update) over the same segment arithmetic over plain
// ring records; 1 would say the effects do nothing beyond their rings'
// arithmetic.
BENCHMARK(BM_StatusMarksAndGroundRingsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The reference of the particle effects' frames: one particle's quad, which
// stays in the cache, drawn `times` times.
void RenderCachedQuad(CParticle* quad, size_t times) {
    for (size_t i = 0; i < times; ++i) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
    g_renderer->ResetLists();
}

// The lightning effect at its fullest (2560 particles, 1,728 faces drawn),
// stepped and drawn for a frame, against the spine's particle quad drawn
// 2560 times. The effect is registered under an id of the benchmark's own:
// no id names it.
constexpr int32_t kLightningBenchId = 46;

void BM_ElectricEffectFrameVsParticleRenders(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        testsupport::PlaceEffectClass(*g_effectMgr, kLightningBenchId, [] { return std::make_unique<CElectricEffect>(); });
        auto* bolts = dynamic_cast<CElectricEffect*>(g_effectMgr->CreateEffect(0, kLightningBenchId, 0.0f, 0.0f, 0.0f));
        if (!bolts) return state.SkipWithError("no lightning made");
        // Past the pause and the four frames that send the arcs out.
        for (int i = 0; i <= CElectricEffect::kLastBoltTick; ++i) g_effectMgr->UpdateAll();
        g_renderer->ResetLists();
        CParticle* quad = AllocParticle(0.0f, -8.0f, 0.0f, 1);
        const size_t particles = bolts->m_particles.size();
        effectbench::RunInterleavedPrepared(
            state,
            // The arcs stay in the middle of their life.
            [&] { bolts->m_frameCount = CElectricEffect::kLife / 2; },
            [&] {
                bolts->Update();
                bolts->Render();
                g_renderer->ResetLists();
            },
            [&] { RenderCachedQuad(quad, particles); });
        FreeParticle(quad);
        state.counters["particles"] = static_cast<double>(particles);
    }
}
// Ratio: the lightning's frame (its 2560 particles stepped and drawn) over
// 2560 renders of one particle quad that stays in the cache; 1 would say the
// effect costs no more than its quads.
BENCHMARK(BM_ElectricEffectFrameVsParticleRenders)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr int32_t kSphereBenchId = 47;
constexpr int kBenchSpheres = 40;

// Forty light spheres of 644 particles, taken from a pool whose particles
// came back in a shuffled order as they do in a running game, stepped and
// drawn in the middle of their life, against as many renders of one particle
// quad that stays in the cache: what the spheres pay beyond the arithmetic of
// their quads is mostly the walk over particles scattered through memory.
void BM_LightSpheresFrameVsParticleRenders(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{1024, 768};
    {
        effectbench::EffectBenchScene scene;
        testsupport::PlaceEffectClass(*g_effectMgr, kSphereBenchId, [] { return std::make_unique<CLightSphereEffect>(); });
        std::vector<CParticle*> taken(static_cast<size_t>(kBenchSpheres) * 700);
        for (CParticle*& p : taken) p = AllocParticle(0.0f, 0.0f, 0.0f, 1);
        uint32_t seed = 12345u;
        for (size_t i = taken.size(); i > 1; --i) {
            seed = seed * 1664525u + 1013904223u;
            std::swap(taken[i - 1], taken[(seed >> 8) % i]);
        }
        for (CParticle* p : taken) FreeParticle(p);
        std::vector<CLightSphereEffect*> spheres;
        for (int i = 0; i < kBenchSpheres; ++i) {
            auto* sphere = dynamic_cast<CLightSphereEffect*>(
                g_effectMgr->CreateEffect(0, kSphereBenchId, static_cast<float>(i % 8) * 6.0f - 24.0f, 0.0f,
                                          static_cast<float>(i / 8) * 6.0f - 12.0f));
            if (!sphere) return state.SkipWithError("no light sphere made");
            spheres.push_back(sphere);
        }
        // Rays grown to their full length.
        for (int i = 0; i < 150; ++i)
            for (CLightSphereEffect* sphere : spheres) sphere->Update();
        CParticle* quad = AllocParticle(0.0f, -8.0f, 0.0f, 1);
        const size_t particles = static_cast<size_t>(kBenchSpheres) * 644;
        effectbench::RunInterleavedPrepared(
            state,
            // Ages held in the middle of the spheres' life.
            [&] {
                for (CLightSphereEffect* sphere : spheres)
                    for (const auto* list : {&sphere->m_cores, &sphere->m_rays})
                        for (CParticle* p : *list) p->m_age = 200;
            },
            [&] {
                for (CLightSphereEffect* sphere : spheres) sphere->Update();
                for (CLightSphereEffect* sphere : spheres) sphere->Render();
                g_renderer->ResetLists();
            },
            [&] { RenderCachedQuad(quad, particles); });
        FreeParticle(quad);
        state.counters["particles"] = static_cast<double>(particles);
    }
}
// Ratio: forty light spheres stepped and drawn over as many renders of one
// cached particle quad; 1 would say the spheres pay nothing beyond their
// quads (what they pay is mostly the walk over scattered particles).
BENCHMARK(BM_LightSpheresFrameVsParticleRenders)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
