// What a thread costs the process's address space once start-up has set the
// limits: a stack of the set size whatever the main thread's limit, and
// allocating threads sharing a few arenas instead of reserving one each.
#include <gtest/gtest.h>

#include <pthread.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <latch>
#include <memory>
#include <string>
#include <vector>

#include "platform/reservations.h"
#include "platform/thread.h"

namespace {

// The process's reserved address space in KiB, as /proc shows it.
uint64_t ReservedKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            uint64_t kib = 0;
            status >> kib;
            return kib;
        }
        std::getline(status, key);
    }
    return 0;
}

size_t OwnStackBytes() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    size_t stack = 0;
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    return stack;
}

}  // namespace

TEST(ThreadReservations, ThreadsThatAllocateReserveASmallStackAndShareTheArenas) {
    platform::LimitThreadReservations();
    EXPECT_LE(platform::DefaultThreadStackBytes(), platform::kThreadStackBytes);

    constexpr int kThreads = 32;
    std::array<std::atomic<size_t>, kThreads> stacks{};
    std::latch started(kThreads), release(1);
    const uint64_t before = ReservedKiB();
    std::vector<std::unique_ptr<platform::Thread>> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.push_back(platform::Thread::CreateSuspended([&, i]() -> uint32_t {
            // Small blocks, as the client's threads allocate: each comes from
            // the thread's arena.
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int block = 0; block < 64; ++block) blocks.push_back(std::make_unique<char[]>(1024));
            stacks[static_cast<size_t>(i)] = OwnStackBytes();
            started.count_down();
            release.wait();
            return 0;
        }));
        ASSERT_NE(threads.back(), nullptr);
        threads.back()->Resume();
    }
    started.wait();
    const uint64_t grown = ReservedKiB() - before;
    release.count_down();
    threads.clear();

    for (const std::atomic<size_t>& stack : stacks) EXPECT_LE(stack.load(), platform::kThreadStackBytes);
    // A stack each, a new arena of 64 MiB for at most the arenas allowed, and
    // room for what the system keeps a thread besides.
    constexpr uint64_t kArenaKiB = 64 * 1024;
    const uint64_t most = kThreads * (platform::kThreadStackBytes / 1024 + 512) +
                          static_cast<uint64_t>(platform::kMostAllocatorArenas) * kArenaKiB;
    EXPECT_LE(grown, most) << "KiB reserved by " << kThreads << " threads";
}
