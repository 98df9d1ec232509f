// Two frames of the map weather's heaviest effects, each against a plain
// loop over as many image records in the same run (repetitions interleaved);
// the frame's share of a 60 Hz frame (16.7 ms) is a counter.
// - A frame on a firework map: the weather manager starts the fireworks on
//   the player (301 once, 297 × 160), and the untimed set-up runs them until
//   the rockets are up, so each measured frame moves 160 live rockets of four
//   records each.
// - 522's burst: before each measured frame (untimed) the last burst is ended
//   and removed and a fresh 522 launched on the player, so every measured
//   frame is its first, with the camera shake and its 100 pieces of debris.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/weathermgr.h"
#include "effectbench_scene.h"
#include "interleaved.h"

namespace {

constexpr double kWeatherFrameSeconds = 1.0 / 60.0;
// The rockets wait 300 to 349 frames before they climb.
constexpr int32_t kFramesUntilRocketsFly = 360;
constexpr int32_t kDebrisBurstEffect = 522;

size_t ActiveImages(const CPlayer& player) {
    size_t count = 0;
    for (const CTevEffect* effect : player.GetAttachedEffects())
        for (const CEffectPrim* prim : effect->GetPrimList())
            for (const PrimImage& image : prim->m_images) count += image.active ? 1 : 0;
    return count;
}

void ReportFrameShare(benchmark::State& state, size_t records) {
    const double frameSeconds = state.counters["ratio"].value * state.counters["reference_us"].value / 1e6;
    state.counters["frame_share"] = frameSeconds / kWeatherFrameSeconds;
    state.counters["images"] = static_cast<double>(records);
}

struct FireworkMapBench {
    FireworkMapBench() {
        InitTrigTables();
        CWeatherMgr::CreateInstance();
    }
    ~FireworkMapBench() { CWeatherMgr::DestroyInstance(); }
    FireworkMapBench(const FireworkMapBench&) = delete;
    FireworkMapBench& operator=(const FireworkMapBench&) = delete;

    // The fireworks as map entry starts them, kept running for the whole
    // measurement, and the frames until the rockets are up.
    bool Start() {
        g_weatherMgr->StartFireworks();
        const auto& effects = scene.world.m_player->GetAttachedEffects();
        if (effects.size() != 1 + static_cast<size_t>(CWeatherMgr::kFireworkBursts)) return false;
        for (CTevEffect* effect : effects) effect->SetDuration(CTevEffect::kEndless);
        for (int32_t i = 0; i < kFramesUntilRocketsFly; ++i) Frame();
        return true;
    }
    void Frame() { scene.world.ProcessActors(); }
    void PlainLoop() {
        effectbench::StepImageRecords(records);
        benchmark::DoNotOptimize(records.data());
    }

    effectbench::EffectBenchScene scene;
    std::vector<PrimImage> records;
};

void BM_FireworkMapFrame(benchmark::State& state) {
    FireworkMapBench bench;
    if (!bench.Start()) {
        state.SkipWithError("the fireworks did not start");
        return;
    }
    const size_t images = ActiveImages(*bench.scene.world.m_player);
    if (images == 0) {
        state.SkipWithError("the rockets have no records");
        return;
    }
    bench.records.assign(images, PrimImage{});
    effectbench::RunInterleaved(state, [&] { bench.Frame(); }, [&] { bench.PlainLoop(); });
    ReportFrameShare(state, images);
}
// Ratio: a frame of the firework map's 160 live rockets over a plain loop
// moving and fading as many image records; 1 would say the rockets cost no
// more than that move and fade. frame_share is the frame's share of a 60 Hz
// frame.
BENCHMARK(BM_FireworkMapFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

struct DebrisBurstBench {
    DebrisBurstBench() { InitTrigTables(); }

    // Ends the last burst (the world's pass removes it), then launches a
    // fresh one.
    void Prepare() {
        if (burst) {
            burst->SetDuration(0);
            scene.world.ProcessActors();
        }
        burst = scene.world.m_player->LaunchEffect(kDebrisBurstEffect, C3dVector{}, 0.0f);
        if (burst) burst->SetDuration(CTevEffect::kEndless);
    }
    void Frame() { scene.world.ProcessActors(); }
    size_t Pieces() const { return burst ? burst->GetPrimList().size() : 0; }
    void PlainLoop() {
        effectbench::StepImageRecords(records);
        benchmark::DoNotOptimize(records.data());
    }

    effectbench::EffectBenchScene scene;
    CTevEffect* burst = nullptr;
    std::vector<PrimImage> records;
};

void BM_DebrisBurstFirstFrame(benchmark::State& state) {
    DebrisBurstBench bench;
    bench.Prepare();
    bench.Frame();
    // The pieces are moving primitives without sub-records: one record each.
    const size_t pieces = bench.Pieces();
    if (pieces == 0) {
        state.SkipWithError("the burst launched nothing");
        return;
    }
    bench.records.assign(pieces, PrimImage{});
    effectbench::RunInterleavedPrepared(
        state, [&] { bench.Prepare(); }, [&] { bench.Frame(); }, [&] { bench.PlainLoop(); });
    ReportFrameShare(state, pieces);
}
// Ratio: the first frame of a fresh 522 burst (camera shake, 100 pieces of
// debris) over a plain loop moving and fading as many records; 1 would say
// the burst costs no more than that move and fade.
BENCHMARK(BM_DebrisBurstFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
