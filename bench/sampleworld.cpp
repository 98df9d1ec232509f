// Idle cost of the real program on the sample world: the main thread's CPU
// time per frame and the frames per second while the login window waits for
// input and while the player stands on the sample map, drawn by OpenGL (run
// under Xvfb with Mesa's software renderer). The reference is the pacing
// alone: frames that do nothing but the modes' 1 ms sleep; and the same road
// with every frame drawn, even one that repeats the last. A main thread
// whose CPU time is far below its wall time leaves the core idle between
// frames (no busy wait). On the map the main thread's CPU a frame is given
// beside the frame interval the pacing reached, with the software
// rasteriser's own threads counted apart.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_all --benchmark_filter="Pacing|IdleAtLogin"
#include <benchmark/benchmark.h>

#include <time.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/client.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "platform/clock.h"
#include "platform/repeatframe.h"
#include "sampleroad.h"
#include "support/client_run.h"

namespace {

constexpr double kSampleSeconds = 3.0;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// The CPU time of the software rasteriser's own threads (Mesa names them
// "llvmpipe-" and a number), from the kernel's per-thread accounts.
double RasteriserCpuSeconds() {
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    double seconds = 0.0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream commFile(task.path() / "comm");
        std::string comm;
        std::getline(commFile, comm);
        if (!comm.starts_with("llvmpipe")) continue;
        std::ifstream statFile(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        // The fields after the name in parentheses: utime and stime are the 12th and 13th.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string field;
        double user = 0, system = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i == 12) user = std::stod(field);
            if (i == 13) system = std::stod(field);
        }
        seconds += (user + system) / ticksPerSecond;
    }
    return seconds;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts the frames (one pump of the window messages each) and the main
// thread's CPU time over a few seconds of wall time.
struct IdleSample {
    // The part of the sample after the first frames: the login window's
    // first frame and its fade-in (255 ms, every frame changes the whole
    // screen) lie before it.
    static constexpr double kSettleSeconds = 0.5;

    bool Tick() {
        if (frames == 0) {
            cpuStart = ThreadCpuSeconds();
            rasteriserStart = RasteriserCpuSeconds();
            processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            wallStart = WallSeconds();
        }
        ++frames;
        const double wall = WallSeconds() - wallStart;
        if (settledWallStart == 0 && wall >= kSettleSeconds) {
            settledCpuStart = ThreadCpuSeconds();
            settledWallStart = WallSeconds();
        }
        if (wall < kSampleSeconds) return false;
        cpuMsPerFrame = (ThreadCpuSeconds() - cpuStart) * 1000.0 / frames;
        rasteriserMsPerFrame = (RasteriserCpuSeconds() - rasteriserStart) * 1000.0 / frames;
        fps = frames / wall;
        busy = (ThreadCpuSeconds() - cpuStart) / wall;
        settledBusy = (ThreadCpuSeconds() - settledCpuStart) / (WallSeconds() - settledWallStart);
        processBusy = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / wall;
        return true;
    }
    int frames = 0;
    double cpuStart = 0, processStart = 0, wallStart = 0;
    double settledCpuStart = 0, settledWallStart = 0;
    double cpuMsPerFrame = 0, fps = 0, busy = 0;
    double rasteriserStart = 0;
    double rasteriserMsPerFrame = 0;  // the software rasteriser's threads, apart from the main thread's
    double settledBusy = 0;  // busy from kSettleSeconds to the end of the sample
    double processBusy = 0;  // every thread of the program (the renderer's too), in cores
};

// The pacing alone, for reference: 1 ms sleeps in a loop.
void BM_PacingAloneReference(benchmark::State& state) {
    for (auto _ : state) {
        IdleSample sample;
        while (!sample.Tick()) platform::Sleep(1);
        state.counters["cpu_ms_per_frame"] = sample.cpuMsPerFrame;
        state.counters["fps"] = sample.fps;
        state.counters["core_busy"] = sample.busy;
    }
}
// The reference of BM_IdleAtLoginAndOnTheSampleMap: no ratio of its own, the
// CPU time of frames that only sleep their 1 ms.
BENCHMARK(BM_PacingAloneReference)->Iterations(1)->Unit(benchmark::kSecond);

// Walks the road from the login window onto the sample map, sampling the
// idle at both; empty when the road ran through, else where it stopped.
std::string IdleRoad(IdleSample& login, IdleSample& map) {
    ClientRun run;
    testsupport::LoginServers servers;
    testsupport::LoopbackServer alternative;
    const int32_t savedPort = g_secondPort;
    g_secondPort = alternative.Port();
    if (!sample::WriteSampleWorld(run.dir.Path(), servers.account.Port())) {
        g_secondPort = savedPort;
        return "cannot write the sample world";
    }
    sampleroad::ScriptSampleServers(servers, alternative);

    ScenarioDriver road(std::chrono::seconds(60));
    road.Then("the login window waits", [] { return sampleroad::LoginWindow() != nullptr; }, [] {});
    road.Then("idle at the login window", [&login] { return login.Tick(); },
              [] { ScenarioDriver::TypeKeys(sample::kAccount); });
    sampleroad::AddStepsFromTypedIdToMap(road);
    road.Then("idle on the map", [&map] { return map.Tick(); }, [] { ScenarioDriver::CloseWindow(); });
    road.Install();
    const int code = RunClient("");
    g_secondPort = savedPort;
    if (code != 0 || !road.Finished()) return "the road stopped at: " + road.Waiting();
    return {};
}

// The road twice per round: every frame drawn (the reference), then frames
// that repeat the last one kept as they are (no window invalidated, nothing
// moving: nothing to draw). Ratios are kept / drawn.
void BM_IdleAtLoginAndOnTheSampleMap(benchmark::State& state) {
    for (auto _ : state) {
        IdleSample drawnLogin, drawnMap, login, map;
        platform::SetRepeatedFramesKept(false);
        std::string stopped = IdleRoad(drawnLogin, drawnMap);
        platform::SetRepeatedFramesKept(true);
        if (stopped.empty()) stopped = IdleRoad(login, map);
        if (!stopped.empty()) {
            state.SkipWithError(stopped.c_str());
            break;
        }
        state.counters["login_cpu_ms_per_frame"] = login.cpuMsPerFrame;
        state.counters["login_fps"] = login.fps;
        state.counters["login_core_busy"] = login.busy;
        state.counters["login_settled_core_busy"] = login.settledBusy;
        state.counters["map_cpu_ms_per_frame"] = map.cpuMsPerFrame;
        state.counters["map_rasteriser_cpu_ms_per_frame"] = map.rasteriserMsPerFrame;
        state.counters["drawn_map_cpu_ms_per_frame"] = drawnMap.cpuMsPerFrame;
        state.counters["drawn_map_rasteriser_cpu_ms_per_frame"] = drawnMap.rasteriserMsPerFrame;
        // The pacing's frame at the rate reached: the CPU a frame beside it.
        if (map.fps > 0) state.counters["map_frame_interval_ms"] = 1000.0 / map.fps;
        state.counters["map_fps"] = map.fps;
        state.counters["map_core_busy"] = map.busy;
        state.counters["login_process_cores"] = login.processBusy;
        state.counters["map_process_cores"] = map.processBusy;
        state.counters["drawn_login_process_cores"] = drawnLogin.processBusy;
        state.counters["drawn_map_process_cores"] = drawnMap.processBusy;
        state.counters["drawn_login_core_busy"] = drawnLogin.busy;
        state.counters["drawn_login_fps"] = drawnLogin.fps;
        state.counters["drawn_map_core_busy"] = drawnMap.busy;
        state.counters["drawn_map_fps"] = drawnMap.fps;
        if (drawnLogin.busy > 0) state.counters["login_busy_ratio"] = login.busy / drawnLogin.busy;
        if (drawnMap.busy > 0) state.counters["map_busy_ratio"] = map.busy / drawnMap.busy;
    }
}
// Ratios: the frames that repeat the last one kept as they are over the same
// road with every frame drawn; 1 would say keeping a frame saves nothing. The
// CPU time per frame reads against BM_PacingAloneReference's.
BENCHMARK(BM_IdleAtLoginAndOnTheSampleMap)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
