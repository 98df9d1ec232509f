#include "3dlib/drawworkers.h"

#include <algorithm>
#include <system_error>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "base/drawworker.h"
#include "platform/processors.h"

namespace {

// A round packs its sequence number (above) and the threads taking part
// besides the caller (the low bits), so a thread reads both at once: one
// that woke late must not take the count of a later round for its own.
constexpr uint32_t kThreadBits = 8;
constexpr uint32_t kThreadMask = (1u << kThreadBits) - 1;
static_assert(kMostDrawWorkers <= static_cast<int>(kThreadMask));

// About 50 microseconds of asking before sleeping: the runs of one pass
// follow each other closer than that, and a thread woken by the kernel
// costs tens of microseconds a round.
constexpr int kSpins = 4096;

void Pause(int spin) {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
    // A machine with fewer cores than threads lets the thread that has the
    // work run.
    if (spin % 64 == 63) std::this_thread::yield();
}

// Waits until value is no longer old and returns what it is.
uint32_t WaitWhile(const std::atomic<uint32_t>& value, uint32_t old) {
    for (int spin = 0; spin < kSpins; ++spin) {
        const uint32_t now = value.load(std::memory_order_acquire);
        if (now != old) return now;
        Pause(spin);
    }
    for (;;) {
        value.wait(old, std::memory_order_acquire);
        const uint32_t now = value.load(std::memory_order_acquire);
        if (now != old) return now;
    }
}

}  // namespace

// The cores the program may run on, not the machine's: workers beyond them
// would only take turns on the same cores with the main thread.
int DefaultDrawWorkers() {
    const int cores = platform::UsableProcessorCount();
    return std::clamp(cores - 1, 1, kMostDrawWorkers);
}

bool DrawWorkerPool::StartThread(std::thread& thread, std::function<void()> body) {
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

DrawWorkerPool::~DrawWorkerPool() {
    JoinBackground();
    stopping_.store(true, std::memory_order_release);
    // A new round with no threads in it wakes every thread to see the stop.
    round_.fetch_add(1u << kThreadBits, std::memory_order_acq_rel);
    round_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void DrawWorkerPool::Run(int workers, int shares, const std::function<void(int share)>& task) {
    workers = std::clamp(workers, 1, kMostDrawWorkers);
    shares = std::min(shares, draw_worker::kMostWorkers);
    if (shares <= 0) return;
    // This thread takes a share at once: one thread fewer is woken.
    Begin(workers, shares, shares - 1, false, task);
    Join();
}

void DrawWorkerPool::Open(int workers, const std::function<void(int share)>& task) {
    workers = std::clamp(workers, 1, kMostDrawWorkers);
    Begin(workers, 0, workers - 1, true, task);
}

void DrawWorkerPool::Publish(int shares) {
    if (!task_) return;
    shares = std::min(shares, draw_worker::kMostWorkers);
    if (shares <= shares_.load(std::memory_order_relaxed)) return;
    shares_.store(shares, std::memory_order_release);
    Hand();
}

void DrawWorkerPool::Hand() {
    handed_.fetch_add(1, std::memory_order_release);
    handed_.notify_all();
}

void DrawWorkerPool::Start(int workers, int shares, const std::function<void(int share)>& task) {
    workers = std::clamp(workers, 1, kMostDrawWorkers);
    shares = std::min(shares, draw_worker::kMostWorkers);
    if (shares <= 0) return;
    Begin(workers, shares, shares, false, task);
}

void DrawWorkerPool::StartBackground(int workers, int shares, const std::function<void(int share)>& task,
                                     std::function<void()> join) {
    JoinBackground();
    Start(workers, shares, task);
    // No shares: nothing runs, and the join is at once.
    if (!task_) {
        if (join) join();
        return;
    }
    joinBackground_ = std::move(join);
    // A round with nothing to call at its join is still one to join.
    if (!joinBackground_) joinBackground_ = [] {};
}

void DrawWorkerPool::JoinBackground() {
    if (!joinBackground_) return;
    // Taken out first: what join calls may begin another round.
    std::function<void()> join = std::move(joinBackground_);
    joinBackground_ = nullptr;
    Join();
    join();
}

void DrawWorkerPool::Finish() {
    if (joinBackground_) {
        JoinBackground();
        return;
    }
    Join();
}

void DrawWorkerPool::Join() {
    if (!task_) return;
    // Every share is published: a thread that sees the round closed sees them.
    if (open_.load(std::memory_order_relaxed)) {
        open_.store(false, std::memory_order_release);
        Hand();
    }
    TakeShares();
    for (uint32_t left = running_.load(std::memory_order_acquire); left != 0;) left = WaitWhile(running_, left);
    task_ = nullptr;
}

void DrawWorkerPool::Begin(int workers, int shares, int wanted, bool open,
                           const std::function<void(int share)>& task) {
    // One round at a time: one left running in the background ends first.
    JoinBackground();
    // A thread the system refuses (an address-space limit, a thread limit)
    // used to end the program with an uncaught error: the pass is drawn with
    // the threads there are.
    while (!refused_ && static_cast<int>(threads_.size()) < workers - 1) {
        const int thread = static_cast<int>(threads_.size()) + 1;
        // The thread starts from the rounds so far: the one about to be
        // counted is its first, however late it starts.
        const uint32_t seen = round_.load(std::memory_order_relaxed);
        std::thread made;
        if (!starter_(made, [this, thread, seen] { Loop(thread, seen); })) {
            refused_ = true;
            break;
        }
        threads_.push_back(std::move(made));
    }
    const auto threaded = static_cast<uint32_t>(std::min({workers - 1, wanted, static_cast<int>(threads_.size())}));
    task_ = &task;
    shares_.store(shares, std::memory_order_relaxed);
    open_.store(open, std::memory_order_relaxed);
    next_share_.store(0, std::memory_order_relaxed);
    running_.store(threaded, std::memory_order_relaxed);
    if (threaded > 0) {
        const uint32_t round = (round_.load(std::memory_order_relaxed) & ~kThreadMask) + (1u << kThreadBits);
        round_.store(round | threaded, std::memory_order_release);
        round_.notify_all();
    }
}

void DrawWorkerPool::TakeShares() {
    for (int spin = 0;;) {
        // Read first: a share published or a close after it moves it.
        const uint32_t handed = handed_.load(std::memory_order_acquire);
        int share = next_share_.load(std::memory_order_relaxed);
        // Whether the round is open is read before its shares: a round seen
        // closed has all its shares published.
        const bool open = open_.load(std::memory_order_acquire);
        if (share < shares_.load(std::memory_order_acquire)) {
            // Taken by this thread unless another took it first.
            if (!next_share_.compare_exchange_weak(share, share + 1, std::memory_order_relaxed)) continue;
            draw_worker::Bind(share);
            (*task_)(share);
            draw_worker::Bind(-1);
            spin = 0;
            continue;
        }
        if (!open) return;
        if (spin < kSpins)
            Pause(spin++);
        else
            handed_.wait(handed, std::memory_order_acquire);
    }
}

namespace {

// Bounds [1, shares) of items [0, count) by costs: share s - 1 ends where
// the sum of costs crosses unitsBefore(s) of `units` parts of the total,
// before the item that crosses it or after, whichever leaves it nearer.
template <class UnitsBefore>
void BoundsByCost(size_t count, const uint32_t* costs, size_t shares, uint64_t units, UnitsBefore unitsBefore,
                  size_t* bounds) {
    uint64_t total = 0;
    for (size_t i = 0; i < count; ++i) total += costs[i];
    uint64_t sum = 0;
    size_t s = 1;
    for (size_t i = 0; i < count && s < shares; ++i) {
        const uint64_t before = sum;
        sum += costs[i];
        while (s < shares && sum * units >= total * unitsBefore(s)) {
            const uint64_t target = total * unitsBefore(s);
            bounds[s++] = target - before * units < sum * units - target ? i : i + 1;
        }
    }
    for (; s < shares; ++s) bounds[s] = count;
}

}  // namespace

void SplitBounds(size_t count, const uint32_t* costs, size_t shares, size_t* bounds) {
    bounds[0] = 0;
    if (shares == 0) return;
    for (size_t s = 1; s <= shares; ++s) bounds[s] = count * s / shares;
    if (!costs) return;
    BoundsByCost(count, costs, shares, shares, [](uint64_t s) { return s; }, bounds);
}

void TaperedSplitBounds(size_t count, const uint32_t* costs, size_t shares, size_t* bounds) {
    bounds[0] = 0;
    if (shares == 0) return;
    bounds[shares] = count;
    // Share s of n takes 2n - s parts: shares [0, s) end at
    // s (4n - s + 1) / 2 parts of n (3n + 1) / 2.
    const uint64_t n = shares;
    BoundsByCost(count, costs, shares, n * (3 * n + 1), [n](uint64_t s) { return s * (4 * n - s + 1); }, bounds);
}

void DrawWorkerPool::Loop(int thread, uint32_t seen) {
    for (;;) {
        seen = WaitWhile(round_, seen);
        if (stopping_.load(std::memory_order_acquire)) return;
        // A round of fewer threads goes on without this one.
        if (static_cast<uint32_t>(thread) > (seen & kThreadMask)) continue;
        TakeShares();
        if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) running_.notify_one();
    }
}
