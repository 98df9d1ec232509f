// Frame pacing jitter: how far frames paced by CFrameCtrl at 60 frames per
// second stray from the target frame time, on the real clock.
#include <benchmark/benchmark.h>

#include <cmath>

#include "base/configmgr.h"
#include "base/framectrl.h"
#include "platform/clock.h"

static void BM_FramePacingJitter(benchmark::State& state) {
    CConfigMgr::CreateInstance();
    CFrameCtrl frames;
    frames.Reset();
    const double target = frames.GetTargetFrameTime();
    double sumAbs = 0, worst = 0;
    int64_t count = 0;
    uint64_t last = platform::QueryPerformanceCounterNs();
    for (auto _ : state) {
        frames.BeginFrame();
        platform::Sleep(1);  // the modes' own sleep, counted in the frame
        frames.EndFrame();
        uint64_t now = platform::QueryPerformanceCounterNs();
        double ms = static_cast<double>(now - last) / 1e6;
        last = now;
        double dev = std::fabs(ms - target);
        sumAbs += dev;
        worst = std::max(worst, dev);
        ++count;
    }
    state.counters["mean_abs_jitter_ms"] = count ? sumAbs / static_cast<double>(count) : 0;
    state.counters["worst_jitter_ms"] = worst;
    CConfigMgr::DestroyInstance();
}
// No reference: the counters give how far paced frames stray from the target
// frame time; 0 would be a perfect pace.
BENCHMARK(BM_FramePacingJitter)->Iterations(120)->Unit(benchmark::kMillisecond);
