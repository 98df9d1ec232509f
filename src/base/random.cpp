#include "base/random.h"

#include "base/drawworker.h"

#include <atomic>

namespace {
// A linear congruential sequence; its top 15 bits are the value.
std::atomic<uint32_t> g_randState{1};

// The sequence's step taken n times, as one step: x -> multiplier x + increment
// (mod 2^32). Squared bit by bit of n, so a jump of any length costs at most
// 64 squarings.
struct Jump {
    uint32_t multiplier = 1, increment = 0;
    uint32_t Apply(uint32_t state) const { return state * multiplier + increment; }
};

Jump JumpOf(uint64_t n) {
    Jump result;
    uint32_t a = ClientRandRun::kMultiplier, c = ClientRandRun::kIncrement;  // the step taken 2^bit times
    for (; n != 0; n >>= 1) {
        if (n & 1) {
            result.multiplier *= a;
            result.increment = result.increment * a + c;
        }
        c = c * a + c;
        a *= a;
    }
    return result;
}
}  // namespace

int ClientRand() {
    // The drawing pass draws no random numbers. A draw on a worker that asks
    // for one gets none: its pass is drawn again on the main thread, in
    // order, so the sequence stays the one a single thread draws.
    if (draw_worker::Refuse()) return 0;
    uint32_t current = g_randState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = current * ClientRandRun::kMultiplier + ClientRandRun::kIncrement;
    } while (!g_randState.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void ClientSrand(uint32_t seed) { g_randState.store(seed, std::memory_order_relaxed); }

ClientRandRun ClientRandRun::From(size_t k) const {
    if (k >= size_) return ClientRandRun(state_, 0, mask_);
    return ClientRandRun(JumpOf(k).Apply(state_), size_ - k, mask_);
}

ClientRandRun TakeClientRands(size_t count) {
    if (draw_worker::Refuse()) return ClientRandRun(0, count, 0);
    const Jump jump = JumpOf(count);
    uint32_t current = g_randState.load(std::memory_order_relaxed);
    while (!g_randState.compare_exchange_weak(current, jump.Apply(current), std::memory_order_relaxed)) {
    }
    return ClientRandRun(current, count, 0x7FFF);
}
