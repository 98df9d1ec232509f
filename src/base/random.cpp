#include "base/random.h"

#include <atomic>

namespace {
// A linear congruential sequence; its top 15 bits are the value.
std::atomic<uint32_t> g_randState{1};
}  // namespace

int ClientRand() {
    uint32_t current = g_randState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = current * 214013u + 2531011u;
    } while (!g_randState.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void ClientSrand(uint32_t seed) { g_randState.store(seed, std::memory_order_relaxed); }
