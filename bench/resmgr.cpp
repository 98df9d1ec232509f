// The resource manager's cache hit, alone and while another thread loads a
// large model through the same manager, over and over (the world's loader
// thread, and the cursor asked for every frame). Under load the hits come
// 20 microseconds apart, as a frame's would, so that they fall anywhere in
// the loads and unloads; each is timed alone and only the hits count as
// time. The 50th, 99th and 99.9th percentiles and the worst hit are reported
// in nanoseconds, beside the same figures of a reference look-up timed right
// after each hit, and how many of each took longer than 50 microseconds: a
// reference that did is the machine pausing the thread, not the manager.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "resource/modelresv1.h"
#include "resource/res.h"
#include "resource/resmgr.h"
#include "support/modelfiles.h"
#include "support/temp_dir.h"

namespace {

class CBenchRes : public CResOf<CBenchRes> {
public:
    bool Load(const char*) override { return true; }
};

void FillCache(CResMgr* mgr) {
    mgr->RegisterType("spr", "sprite\\", std::make_unique<CBenchRes>());
    for (int i = 0; i < 5000; ++i) mgr->Get(("monster" + std::to_string(i) + ".spr").c_str());
}

void BM_ResMgrGetHit(benchmark::State& state) {
    CResMgr::CreateInstance();
    CResMgr* mgr = InstanceCResMgr();
    FillCache(mgr);
    for (auto _ : state) benchmark::DoNotOptimize(mgr->Get("Monster777.SPR"));
    CResMgr::DestroyInstance();
}
// No reference: one cache hit of the resource manager with no other thread
// at work, the floor of BM_ResMgrGetHitWhileLoading's hits.
BENCHMARK(BM_ResMgrGetHit);

// A model of eight nodes of 8,000 faces each over a grid of points.
std::vector<uint8_t> LargeModel() {
    RsmFixture model = RsmFixture::Triangle();
    model.nodes.clear();
    model.textures.clear();  // nothing else to load
    constexpr int kSide = 64;
    for (int n = 0; n < 8; ++n) {
        RsmFixtureNode node;
        node.name = n == 0 ? "node" : "node" + std::to_string(n);
        if (n > 0) node.parent = "node";
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                node.points.push_back({static_cast<float>(x), static_cast<float>((x * y) % 7), static_cast<float>(y)});
        node.tverts.resize(1);
        for (int i = 0; i < 8000; ++i) {
            const int cell = i / 2 % ((kSide - 1) * (kSide - 1));
            const auto a = static_cast<uint16_t>(cell / (kSide - 1) * kSide + cell % (kSide - 1));
            ModelFixtureFace face;
            face.vertex[0] = a;
            face.vertex[1] = static_cast<uint16_t>(i % 2 ? a + 1 : a + kSide);
            face.vertex[2] = static_cast<uint16_t>(i % 2 ? a + kSide : a + 1);
            face.groups = {1};
            node.faces.push_back(face);
        }
        model.nodes.push_back(std::move(node));
    }
    return model.Build();
}

void BM_ResMgrGetHitWhileLoading(benchmark::State& state) {
    TempDir dir;
    const std::vector<uint8_t> model = LargeModel();
    dir.Write("data/model/large.rsm", std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
    ScopedWorkingDir working(dir.Path());
    CResMgr::CreateInstance();
    CResMgr* mgr = InstanceCResMgr();
    FillCache(mgr);
    mgr->RegisterType("rsm", "model\\", std::make_unique<C3dModelResV1>());
    std::atomic<bool> stop{false};
    std::atomic<int64_t> loads{0};
    std::thread loader([&] {
        while (!stop.load()) {
            CRes* res = mgr->Get("large.rsm");
            if (res) loads.fetch_add(1);
            mgr->Unload(res);
        }
    });
    while (loads.load() == 0) std::this_thread::yield();

    // The reference, timed right after each hit: a look-up under a lock of
    // its own that no other thread takes. Its tail is what the machine's
    // own pauses (interrupts, being scheduled out) give any short step.
    std::mutex referenceLock;
    std::unordered_map<std::string, int> reference;
    for (int i = 0; i < 5000; ++i) reference.emplace("sprite\\monster" + std::to_string(i) + ".spr", i);
    const std::string referenceKey = "sprite\\monster777.spr";

    std::vector<int64_t> times, referenceTimes;
    times.reserve(static_cast<size_t>(state.max_iterations));
    referenceTimes.reserve(static_cast<size_t>(state.max_iterations));
    using Clock = std::chrono::steady_clock;
    const auto nanoseconds = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    };
    for (auto _ : state) {
        const auto begin = Clock::now();
        benchmark::DoNotOptimize(mgr->Get("Monster777.SPR"));
        const auto middle = Clock::now();
        {
            std::lock_guard<std::mutex> guard(referenceLock);
            benchmark::DoNotOptimize(reference.find(referenceKey));
        }
        const auto end = Clock::now();
        times.push_back(nanoseconds(middle - begin));
        referenceTimes.push_back(nanoseconds(end - middle));
        state.SetIterationTime(std::chrono::duration<double>(middle - begin).count());
        while (Clock::now() - end < std::chrono::microseconds(20)) {
        }
    }
    stop.store(true);
    loader.join();
    CResMgr::DestroyInstance();

    const auto report = [&](std::vector<int64_t>& samples, const std::string& prefix) {
        std::sort(samples.begin(), samples.end());
        const auto percentile = [&](double p) {
            return samples.empty() ? 0.0
                                   : static_cast<double>(samples[static_cast<size_t>(p * (samples.size() - 1))]);
        };
        state.counters[prefix + "p50_ns"] = percentile(0.50);
        state.counters[prefix + "p99_ns"] = percentile(0.99);
        state.counters[prefix + "p99.9_ns"] = percentile(0.999);
        state.counters[prefix + "max_ns"] = samples.empty() ? 0.0 : static_cast<double>(samples.back());
        constexpr int64_t kLongNs = 50'000;
        state.counters[prefix + "over_50us"] = static_cast<double>(
            samples.end() - std::upper_bound(samples.begin(), samples.end(), kLongNs));
    };
    report(times, "");
    report(referenceTimes, "reference_");
    state.counters["loads"] = static_cast<double>(loads.load());
}
// No ratio: the hits' percentiles beside those of a reference look-up under
// a lock no other thread takes, timed right after each hit; equal tails would
// say the loader thread never makes a hit wait.
BENCHMARK(BM_ResMgrGetHitWhileLoading)->Iterations(50000)->UseManualTime();

}  // namespace
