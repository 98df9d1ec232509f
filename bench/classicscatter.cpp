// A frame of the classic effects that scatter many pieces around the player:
// the ambience's 160 clouds (40 primitives of four), the petals' 150 sprites
// and the 320 scattered items (80 primitives of four), all live, updated by
// one pass of the world, measured in the same loop as a plain loop over the
// same image records doing the least a piece needs (a move and a fade),
// with the frame's share of a 60 Hz frame (16.7 ms) as a counter.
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

constexpr int32_t kAmbience = 229;
constexpr int32_t kPetals = 163;
constexpr int32_t kScatteredItems = 573;
constexpr int32_t kPetalFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct ScatterBench {
    ScatterBench() {
        InitTrigTables();
        CPlayer* player = scene.world.m_player;
        for (const int32_t id : {kAmbience, kPetals, kScatteredItems})
            if (CTevEffect* effect = player->LaunchEffect(id, C3dVector{}, 0.0f)) {
                effect->SetDuration(CTevEffect::kEndless);
                effects.push_back(effect);
            }
        // The petals fall over their first 300 frames.
        for (int32_t f = 0; f < kPetalFrames; ++f) scene.world.ProcessActors();
        for (const CTevEffect* effect : effects)
            for (const CEffectPrim* prim : effect->GetPrimList())
                for (const PrimImage& image : prim->m_images)
                    if (image.active) records.push_back(image);
    }
    void Frame() { scene.world.ProcessActors(); }
    // The plain loop: each record moves along its angle and fades.
    void PlainLoop() {
        effectbench::StepImageRecords(records);
        benchmark::DoNotOptimize(records.data());
    }

    effectbench::EffectBenchScene scene;
    std::vector<CTevEffect*> effects;
    std::vector<PrimImage> records;
};

void BM_ScatteredPiecesFrame(benchmark::State& state) {
    ScatterBench bench;
    if (bench.effects.size() != 3 || bench.records.empty()) {
        state.SkipWithError("the effects did not launch");
        return;
    }
    effectbench::RunInterleaved(state, [&] { bench.Frame(); }, [&] { bench.PlainLoop(); });
    const double frameSeconds = state.counters["ratio"].value * state.counters["reference_us"].value / 1e6;
    state.counters["frame_share"] = frameSeconds / kFrameSeconds;
    state.counters["pieces"] = static_cast<double>(bench.records.size());
}
// Ratio: one world pass of the three scattering effects over a plain loop
// that moves and fades the same image records; 1 would say the effects do no
// more per piece than that move and fade. frame_share is the pass's share of
// a 60 Hz frame.
BENCHMARK(BM_ScatteredPiecesFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
