#include "base/random.h"

#include "base/drawworker.h"

#include <atomic>

namespace {
// A linear congruential sequence; its top 15 bits are the value.
std::atomic<uint32_t> g_randState{1};
}  // namespace

int ClientRand() {
    // The drawing pass draws no random numbers. A draw on a worker that asks
    // for one gets none: its pass is drawn again on the main thread, in
    // order, so the sequence stays the one a single thread draws.
    if (draw_worker::Refuse()) return 0;
    uint32_t current = g_randState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = current * 214013u + 2531011u;
    } while (!g_randState.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void ClientSrand(uint32_t seed) { g_randState.store(seed, std::memory_order_relaxed); }
