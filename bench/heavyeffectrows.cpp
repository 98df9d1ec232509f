// A frame of the heaviest classic effect rows: 229 and 882 call their routines
// 40 times a frame and 515 eighty times, each call launching its primitives.
// Before each measured frame (untimed) the last round's effects are ended and
// removed and a fresh set of the three is launched on the player, so every
// measured pass is the rows' first frame with all its launches. The reference,
// in the same loop, is a plain loop over as many image records as the frame
// launched, doing the least a piece needs (a move and a fade); the frame's
// share of a 60 Hz frame (16.7 ms) is a counter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effectbench_scene.h"
#include "interleaved.h"

namespace {

constexpr int32_t kHeavyRows[] = {229, 515, 882};
constexpr double kHeavyRowsFrameSeconds = 1.0 / 60.0;

struct HeavyRowsBench {
    HeavyRowsBench() { InitTrigTables(); }

    // Ends the last round's effects (the world's pass removes them), then
    // launches the three again.
    void Prepare() {
        for (CTevEffect* effect : effects) effect->SetDuration(0);
        if (!effects.empty()) scene.world.ProcessActors();
        effects.clear();
        CPlayer* player = scene.world.m_player;
        for (const int32_t id : kHeavyRows)
            if (CTevEffect* effect = player->LaunchEffect(id, C3dVector{}, 0.0f)) {
                effect->SetDuration(CTevEffect::kEndless);
                effects.push_back(effect);
            }
    }
    void Frame() { scene.world.ProcessActors(); }
    size_t LaunchedImages() const {
        size_t count = 0;
        for (const CTevEffect* effect : effects)
            for (const CEffectPrim* prim : effect->GetPrimList())
                for (const PrimImage& image : prim->m_images) count += image.active ? 1 : 0;
        return count;
    }
    void PlainLoop() {
        effectbench::StepImageRecords(records);
        benchmark::DoNotOptimize(records.data());
    }

    effectbench::EffectBenchScene scene;
    std::vector<CTevEffect*> effects;
    std::vector<PrimImage> records;
};

void BM_HeaviestEffectRowsFirstFrame(benchmark::State& state) {
    HeavyRowsBench bench;
    bench.Prepare();
    bench.Frame();
    const size_t images = bench.LaunchedImages();
    if (bench.effects.size() != std::size(kHeavyRows) || images == 0) {
        state.SkipWithError("the rows launched nothing");
        return;
    }
    bench.records.assign(images, PrimImage{});
    effectbench::RunInterleavedSteady(
        state, [&] { bench.Prepare(); }, [&] { bench.Frame(); }, [&] { bench.PlainLoop(); });
    const double frameSeconds = state.counters["ratio"].value * state.counters["reference_us"].value / 1e6;
    state.counters["frame_share"] = frameSeconds / kHeavyRowsFrameSeconds;
    state.counters["images"] = static_cast<double>(images);
}
// Ratio: the first frame of the three heaviest rows with all their launches
// over a plain loop moving and fading as many image records as the frame
// launched; 1 would say the launches cost no more than that move and fade.
// frame_share is the frame's share of a 60 Hz frame.
BENCHMARK(BM_HeaviestEffectRowsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
