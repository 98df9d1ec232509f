// A frame of 500 walking actors: each one's state step (path look-up,
// movement, facing, walking frame), against the bare path look-ups of the
// same actors at the same times.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "3dlib/pathinfo.h"
#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "platform/clock.h"

namespace {

constexpr int kActors = 500;
constexpr int kCells = 20;
// Long steps: the walkers stay on their paths for the whole run.
constexpr uint32_t kStepMs = 100000;
constexpr uint32_t kStart = 10000;

class Walker : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};

CPathInfo MakePath(int index) {
    CPathInfo path;
    for (int c = 0; c < kCells; ++c)
        path.cells.push_back({index % 40 + c, index / 40 + (c & 1), 0, kStart + static_cast<uint32_t>(c) * kStepMs});
    return path;
}

void BM_WalkingActorsProcessState(benchmark::State& state) {
    InitTrigTables();
    uint32_t now = kStart;
    platform::SetTimeSource([&now] { return now; });
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int i = 0; i < kActors; ++i) {
        auto walker = std::make_unique<Walker>();
        walker->m_path = MakePath(i);
        walker->m_lastUpdateServerTime = now;
        walker->SetState(1, 1);
        walkers.push_back(std::move(walker));
    }
    for (auto _ : state) {
        now += 16;
        for (auto& walker : walkers) benchmark::DoNotOptimize(walker->ProcessState());
    }
    walkers.clear();
    platform::SetTimeSource({});
    state.SetItemsProcessed(state.iterations() * kActors);
}
// Read against BM_BarePathLookups: this time over its time is the whole
// state step of a walker in bare path look-ups of the same actors at the same
// times; 1 would say the step does nothing beyond finding the position.
BENCHMARK(BM_WalkingActorsProcessState)->Unit(benchmark::kMicrosecond);

// The reference: only the path look-ups.
void BM_BarePathLookups(benchmark::State& state) {
    std::vector<CPathInfo> paths;
    for (int i = 0; i < kActors; ++i) paths.push_back(MakePath(i));
    uint32_t now = kStart;
    for (auto _ : state) {
        now += 16;
        for (auto& path : paths) {
            float x = 0.0f, y = 0.0f;
            int direction = 0;
            benchmark::DoNotOptimize(path.GetPosition(now, x, y, direction));
        }
    }
    state.SetItemsProcessed(state.iterations() * kActors);
}
// The reference of BM_WalkingActorsProcessState: no ratio of its own, the
// time of the 500 path look-ups alone.
BENCHMARK(BM_BarePathLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
