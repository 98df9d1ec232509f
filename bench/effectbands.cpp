// The quad writers of the walls and bands: a strip-texture cell
// (DrawPrimCell) and a rainbow segment (DrawBandQuad), each 250 quads into
// the recording renderer, measured in the same loop as the plain quad writer
// (DrawPrimQuad) drawing as many quads of the same corners.
#include <benchmark/benchmark.h>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "interleaved.h"
#include "support/recording_renderer.h"

namespace {

constexpr int32_t kQuietEffect = 511;  // no step: it launches no primitive of its own
constexpr int32_t kRingWall = 23;
constexpr int kQuads = 250;

struct BandBench {
    BandBench() {
        InitTrigTables();
        CTevEffect* effect = scene.AddStandingActor(100000, C3dVector{})->LaunchEffect(kQuietEffect, C3dVector{}, 0.0f);
        if (effect) effect->SetDuration(CTevEffect::kEndless);
        prim = effect ? effect->LaunchEffectPrim(kRingWall, 0.0f, 0.0f, 0.0f) : nullptr;
        view = scene.ViewMatrix();
    }
    void PlainQuads() {
        int32_t count = 0;
        for (int q = 0; q < kQuads; ++q)
            prim->DrawPrimQuad(&count, 200, p0, p1, p2, p3, &view, 0, 0, false, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f,
                               0);
        g_renderer->ResetLists();
    }
    ScopedRecordingRenderer renderer{1024, 768};
    effectbench::EffectBenchScene scene;
    CEffectPrim* prim = nullptr;
    C3dMatrix view;
    const C3dVector p0{-5.0f, -2.0f, -5.0f}, p1{5.0f, -2.0f, -5.0f}, p2{5.0f, -6.0f, 5.0f}, p3{-5.0f, -6.0f, 5.0f};
};

void BM_DrawPrimCell(benchmark::State& state) {
    BandBench bench;
    if (!bench.prim) {
        state.SkipWithError("no primitive launched");
        return;
    }
    const auto cells = [&] {
        int32_t count = 0;
        for (int q = 0; q < kQuads; ++q)
            bench.prim->DrawPrimCell(&count, q % 21, 200, 200, bench.p0, bench.p1, bench.p2, bench.p3, &bench.view, 0);
        g_renderer->ResetLists();
    };
    effectbench::RunInterleaved(state, cells, [&] { bench.PlainQuads(); });
    state.SetItemsProcessed(state.iterations() * kQuads);
}
// Ratio: 250 strip-texture cells written over 250 plain quads of the same
// corners by the quad writer; 1 would say a cell costs no more than a quad.
BENCHMARK(BM_DrawPrimCell)->UseManualTime();

void BM_DrawBandQuad(benchmark::State& state) {
    BandBench bench;
    if (!bench.prim) {
        state.SkipWithError("no primitive launched");
        return;
    }
    const auto segments = [&] {
        int32_t count = 0;
        for (int q = 0; q < kQuads; ++q)
            bench.prim->DrawBandQuad(&count, q % 21, 200, 200, bench.p0, bench.p1, bench.p2, bench.p3, &bench.view, 0,
                                     255, 126, 0);
        g_renderer->ResetLists();
    };
    effectbench::RunInterleaved(state, segments, [&] { bench.PlainQuads(); });
    state.SetItemsProcessed(state.iterations() * kQuads);
}
// Ratio: 250 rainbow segments written over 250 plain quads of the same
// corners by the quad writer; 1 would say a segment costs no more than a quad.
BENCHMARK(BM_DrawBandQuad)->UseManualTime();

}  // namespace
