// Ground cells drawn per millisecond: a 100 x 100 map seen from above, every
// cell with its top surface and water, queued with the renderer each frame,
// for the three ways the lightmaps are drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/displayoptions.h"
#include "3dlib/ground.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "resource/gndres.h"
#include "resource/resmgr.h"
#include "support/groundscene.h"
#include "support/recording_renderer.h"

namespace {

constexpr int kSide = 100;

void BM_GroundCells(benchmark::State& state) {
    InitTrigTables();
    CTexMgr::CreateInstance();
    {
        ScopedRecordingRenderer renderer{1024, 768, 0};
        g_lightmapOption = state.range(0) > 0 ? 1 : 0;
        g_modulateAlphaAddColor = state.range(0) > 1 ? 1 : 0;

        GndFixture f = GndFixture::Grid(kSide, kSide, 7);
        f.rawLightmaps.resize(1);
        GiveEachCubeItsSurface(f);
        for (size_t i = 0; i < f.cubes.size(); ++i)
            for (int k = 0; k < 4; ++k) f.cubes[i].height[k] = static_cast<float>((i * 7 + k) % 5);
        auto res = ParseGround(f);
        C3dGround15 ground;
        ground.Create(*res, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, {0.3f, 0.3f, 0.3f});
        ground.SetWater(2.0f, 0, 3, 50, 2, 1.0f);
        // From 1400 units the whole map fits the screen, none of it clipped.
        const C3dMatrix view = TopDownView(1400.0f);
        for (auto _ : state) {
            ++renderer->m_frameCounter;
            renderer->ResetLists();
            ground.RenderCells(view, {0, 0, kSide - 1, kSide - 1}, true);
            benchmark::DoNotOptimize(renderer->GetList(RenderList::GroundBase).data());
        }
        const double cells = static_cast<double>(state.iterations()) * kSide * kSide;
        // Shown as thousands "per second": the same number as cells per millisecond.
        state.counters["cells_per_ms"] = benchmark::Counter(cells / 1000.0, benchmark::Counter::kIsRate);
    }
    CTexMgr::DestroyInstance();
    CResMgr::DestroyInstance();
}
// 0: lightmaps off; 1: lightmap and base quads; 2: one two-texture quad.
// No reference: the cells queued per millisecond for each way of drawing the
// lightmaps; the three arguments compare with one another.
BENCHMARK(BM_GroundCells)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
