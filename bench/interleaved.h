#pragma once
// A benchmark whose reference runs in the same loop: each iteration times
// one round of the work and then one round of the reference, so both see the
// same machine load, caches and clock. The iteration time is the work's; the
// counters give the reference's mean time and the ratio work / reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace effectbench {

// With an untimed step before each round of the work, for work that uses up
// what it is given (a removal needs its objects back).
template <class Prepare, class Work, class Reference>
void RunInterleavedPrepared(benchmark::State& state, Prepare&& prepare, Work&& work, Reference&& reference) {
    using Clock = std::chrono::steady_clock;
    // One untimed round each first: the first touch of fresh memory would
    // otherwise weigh on whichever runs first.
    prepare();
    work();
    reference();
    double workSeconds = 0.0, referenceSeconds = 0.0;
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point middle = Clock::now();
        reference();
        const Clock::time_point end = Clock::now();
        const double workTime = std::chrono::duration<double>(middle - start).count();
        workSeconds += workTime;
        referenceSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(workTime);
    }
    const double rounds = static_cast<double>(state.iterations());
    if (rounds > 0.0) state.counters["reference_us"] = referenceSeconds / rounds * 1e6;
    if (referenceSeconds > 0.0) state.counters["ratio"] = workSeconds / referenceSeconds;
}

template <class Work, class Reference>
void RunInterleaved(benchmark::State& state, Work&& work, Reference&& reference) {
    RunInterleavedPrepared(state, [] {}, work, reference);
}

// Untimed rounds of prepare, work and reference until the work's time per
// round has settled, for work whose first rounds pay for what later rounds
// reuse (pools filling, lists growing, caches warming): groups of
// kSteadyGroup rounds, until a group's median time lies within kSteadyShare
// of the group's before it, or kMostWarmSeconds have gone by. Answers the
// rounds run.
inline constexpr int kSteadyGroup = 7;
inline constexpr double kSteadyShare = 0.05;
inline constexpr double kMostWarmSeconds = 4.0;

template <class Prepare, class Work, class Reference>
int WarmUntilSteady(Prepare&& prepare, Work&& work, Reference&& reference) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    double previous = -1.0;
    int rounds = 0;
    std::vector<double> group(kSteadyGroup);
    for (;;) {
        for (double& seconds : group) {
            prepare();
            const Clock::time_point start = Clock::now();
            work();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            reference();
            ++rounds;
        }
        std::nth_element(group.begin(), group.begin() + kSteadyGroup / 2, group.end());
        const double median = group[kSteadyGroup / 2];
        if (previous >= 0.0 && std::abs(median - previous) <= kSteadyShare * previous) break;
        if (std::chrono::duration<double>(Clock::now() - begin).count() > kMostWarmSeconds) break;
        previous = median;
    }
    return rounds;
}

// RunInterleavedPrepared after warming until steady; the warm-up's rounds
// are a counter.
template <class Prepare, class Work, class Reference>
void RunInterleavedSteady(benchmark::State& state, Prepare&& prepare, Work&& work, Reference&& reference) {
    const int warmRounds = WarmUntilSteady(prepare, work, reference);
    RunInterleavedPrepared(state, prepare, work, reference);
    state.counters["warm_rounds"] = warmRounds;
}

// RunInterleavedSteady with a second reference, the floor, timed in the same
// rounds after the first: the least the work could cost by the plain means.
// Its mean time and the ratio work / floor are the counters floor_us and
// floor_ratio, beside reference_us and ratio.
template <class Prepare, class Work, class Reference, class Floor>
void RunInterleavedSteadyWithFloor(benchmark::State& state, Prepare&& prepare, Work&& work, Reference&& reference,
                                   Floor&& floor) {
    using Clock = std::chrono::steady_clock;
    const auto references = [&] {
        reference();
        floor();
    };
    const int warmRounds = WarmUntilSteady(prepare, work, references);
    prepare();
    work();
    references();
    double workSeconds = 0.0, referenceSeconds = 0.0, floorSeconds = 0.0;
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point afterWork = Clock::now();
        reference();
        const Clock::time_point afterReference = Clock::now();
        floor();
        const Clock::time_point end = Clock::now();
        const double workTime = std::chrono::duration<double>(afterWork - start).count();
        workSeconds += workTime;
        referenceSeconds += std::chrono::duration<double>(afterReference - afterWork).count();
        floorSeconds += std::chrono::duration<double>(end - afterReference).count();
        state.SetIterationTime(workTime);
    }
    const double rounds = static_cast<double>(state.iterations());
    if (rounds > 0.0) {
        state.counters["reference_us"] = referenceSeconds / rounds * 1e6;
        state.counters["floor_us"] = floorSeconds / rounds * 1e6;
    }
    if (referenceSeconds > 0.0) state.counters["ratio"] = workSeconds / referenceSeconds;
    if (floorSeconds > 0.0) state.counters["floor_ratio"] = workSeconds / floorSeconds;
    state.counters["warm_rounds"] = warmRounds;
}

}  // namespace effectbench
