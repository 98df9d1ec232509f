// What a thread costs the process's address space once start-up has set the
// limits: a stack of the set size whatever the main thread's limit, and
// allocating threads sharing a few arenas instead of reserving one each.
#include <gtest/gtest.h>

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

constexpr uint64_t kArenasMadeKiB = static_cast<uint64_t>(platform::kMostAllocatorArenas) * 64 * 1024;

}  // namespace

TEST(ThreadReservations, ThreadsThatAllocateReserveASmallStackAndShareTheArenas) {
    platform::LimitThreadReservations();
    EXPECT_LE(platform::DefaultThreadStackBytes(), platform::kThreadStackBytes);
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves room of its own for every thread (its
    // allocator's caches, and the fake stacks of detect_stack_use_after_return
    // as scripts/test asks for them) and keeps no arenas of the system's kind:
    // what a thread adds measures the sanitizer, not the client. The build
    // without sanitizers measures it.
    GTEST_SKIP() << "the address space a thread adds is the sanitizer's here";
#endif

    constexpr int kThreads = 32;
    std::latch started(kThreads), release(1);
    const uint64_t before = ReservedKiB();
    std::vector<std::unique_ptr<platform::Thread>> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.push_back(platform::Thread::CreateSuspended([&]() -> uint32_t {
            // Small blocks, as the client's threads allocate: each comes from
            // the thread's arena.
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int block = 0; block < 64; ++block) blocks.push_back(std::make_unique<char[]>(1024));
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

    // A stack each (or less: a stack the system kept from an ended thread is
    // used again), a new arena of 64 MiB for at most the arenas allowed, and
    // room for what the system keeps a thread besides.
    const uint64_t most = kThreads * (platform::kThreadStackBytes / 1024 + 512) + kArenasMadeKiB;
    EXPECT_LE(grown, most) << "KiB reserved by " << kThreads << " threads";
}
