#pragma once
// A benchmark whose reference runs in the same loop: each iteration times
// one round of the work and then one round of the reference, so both see the
// same machine load, caches and clock. The iteration time is the work's; the
// counters give the reference's mean time and the ratio work / reference.
#include <benchmark/benchmark.h>

#include <chrono>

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

}  // namespace effectbench
