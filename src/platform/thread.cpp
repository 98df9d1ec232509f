/*
 * Builds counting semaphores and suspended threads from mutexes and condition variables. A release
 * raises the count, wakes blocked acquirers and then each registered waiter, and WaitForAny scans
 * its semaphores again after a wake. A thread's state is shared between its owner and the running
 * function: creation waits until the id is stored, the body starts once the thread is resumed, and
 * its end is published under the same mutex. Priorities become nice levels of the calling thread
 * alone.
 */
#include "platform/thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/crashsignal.h"
#include "platform/plainfile.h"

namespace platform {

// A thread blocked in WaitForAny: every semaphore it waits on wakes it.
struct Semaphore::Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    // Stays set until WaitForAny clears it, so a wake that comes before the wait is not lost.
    bool signalled = false;

    void Wake() {
        std::lock_guard lock(mutex);
        signalled = true;
        cv.notify_one();
    }
};

struct Semaphore::State {
    mutable std::mutex mutex;
    std::condition_variable cv;
    int32_t count = 0;
    int32_t maximum = 0;
    std::vector<Waiter*> waiters;
};

Semaphore::Semaphore(int32_t initialCount, int32_t maximumCount) : state_(std::make_unique<State>()) {
    state_->maximum = std::max(maximumCount, 1);
    // The count starts within 0 and the maximum: 5 with a maximum of 3 becomes 3.
    state_->count = std::clamp(initialCount, 0, state_->maximum);
}

Semaphore::~Semaphore() = default;

bool Semaphore::Release(int32_t count) {
    if (count <= 0) return false;
    std::lock_guard lock(state_->mutex);
    // Subtracting avoids the overflow that adding to the count could cause. With a maximum of 10
    // and a count of 8, releasing 3 is refused whole, as only 2 fit.
    if (count > state_->maximum - state_->count) return false;
    state_->count += count;
    state_->cv.notify_all();
    // Lock order: the semaphore's mutex, then a waiter's.
    for (Waiter* waiter : state_->waiters) waiter->Wake();
    return true;
}

bool Semaphore::TryAcquire() {
    std::lock_guard lock(state_->mutex);
    if (state_->count == 0) return false;
    --state_->count;
    return true;
}

bool Semaphore::Acquire(uint32_t timeoutMs) {
    std::unique_lock lock(state_->mutex);
    auto ready = [this] { return state_->count > 0; };
    if (timeoutMs == INFINITE) {
        state_->cv.wait(lock, ready);
    } else if (!state_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        return false;
    }
    --state_->count;
    return true;
}

int32_t Semaphore::Count() const {
    std::lock_guard lock(state_->mutex);
    return state_->count;
}

void Semaphore::AddWaiter(Waiter* waiter) {
    std::lock_guard lock(state_->mutex);
    state_->waiters.push_back(waiter);
}

// Release wakes waiters while holding this mutex, so once this returns no wake from this semaphore
// can reach the waiter, which lives on WaitForAny's stack.
void Semaphore::RemoveWaiter(Waiter* waiter) {
    std::lock_guard lock(state_->mutex);
    std::erase(state_->waiters, waiter);
}

// Needs at least one semaphore: with a count of 0 nothing could ever wake it.
size_t WaitForAny(Semaphore* const* semaphores, size_t count) {
    Semaphore::Waiter waiter;
    // Registered before the first look, so a release between a look and the
    // wait still wakes us.
    for (size_t i = 0; i < count; ++i) semaphores[i]->AddWaiter(&waiter);
    size_t taken = count;
    while (taken == count) {
        for (size_t i = 0; i < count && taken == count; ++i) {
            if (semaphores[i]->TryAcquire()) taken = i;
        }
        // Another thread may take the count between the wake and the scan; then nothing is taken
        // here and the loop waits again.
        if (taken != count) break;
        std::unique_lock lock(waiter.mutex);
        waiter.cv.wait(lock, [&] { return waiter.signalled; });
        // Cleared before the next scan, so a release during that scan sets it again and the
        // following wait returns at once.
        waiter.signalled = false;
    }
    for (size_t i = 0; i < count; ++i) semaphores[i]->RemoveWaiter(&waiter);
    return taken;
}

uint32_t GetCurrentThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

namespace {
thread_local int32_t t_priority = THREAD_PRIORITY_NORMAL;
// The nice level the thread had before its priority was first set: normal
// priority is that level again, not nice 0.
thread_local bool t_baseKnown = false;
thread_local int t_baseNice = 0;
constexpr int kNicePerStep = 5;
}  // namespace

bool SetCurrentThreadPriority(int32_t priority) {
    // On Linux a thread id names the thread alone to get- and setpriority.
    const auto self = static_cast<id_t>(GetCurrentThreadId());
    if (!t_baseKnown) {
        // A nice level of -1 is a valid answer as well as the error value, so only errno tells
        // them apart.
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, self);
        t_baseNice = errno == 0 ? nice : 0;
        t_baseKnown = true;
    }
    t_priority = priority;
    // A higher priority means a lower nice level: from a base of 0, priority 2 gives -10 and -1
    // gives 5, while 15 gives -75, held at -20.
    const int nice = std::clamp(t_baseNice - std::clamp(priority, -15, 15) * kNicePerStep, -20, 19);
    return ::setpriority(PRIO_PROCESS, self, nice) == 0;
}

int32_t GetCurrentThreadPriority() { return t_priority; }

void SetThreadName(uint32_t threadId, const std::string& name) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%u/comm", threadId);
    WritePlainFile(path, std::string_view(name).substr(0, 15), PlainWrite::kReplace);
}

struct Thread::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool resumed = false;
    bool cancelled = false;  // destroyed before it was resumed: the body never runs
    bool idKnown = false;
    bool ended = false;
    uint32_t id = 0;
    uint32_t exitCode = 0;
    std::function<uint32_t()> body;
    std::thread thread;
};

Thread::Thread() : state_(std::make_shared<State>()) {}

std::unique_ptr<Thread> Thread::CreateSuspended(std::function<uint32_t()> body) {
    std::unique_ptr<Thread> thread(new Thread());
    // The running function keeps its own reference to the state.
    auto state = thread->state_;
    state->body = std::move(body);
    try {
        state->thread = std::thread([state] {
            {
                std::unique_lock lock(state->mutex);
                state->id = GetCurrentThreadId();
                state->idKnown = true;
                // One condition variable serves the id, the resume and the end, so each change
                // notifies all and each waiter tests its own flag.
                state->cv.notify_all();
                state->cv.wait(lock, [&] { return state->resumed; });
            }
            CrashAltStack altStack;  // a stack overflow on this thread is reported too
            // The body runs without the mutex, so HasEnded and a timed Wait can answer meanwhile.
            // Reading cancelled unlocked works because the destructor sets it only while resumed
            // is still false, so it is final by now.
            uint32_t code = state->cancelled ? 0 : state->body();
            std::lock_guard lock(state->mutex);
            state->exitCode = code;
            state->ended = true;
            state->cv.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread was started, so the destructor finds nothing to join.
        return nullptr;
    }
    std::unique_lock lock(state->mutex);
    state->cv.wait(lock, [&] { return state->idKnown; });
    return thread;
}

Thread::~Thread() {
    {
        // A thread never resumed still has to end before its state goes.
        std::lock_guard lock(state_->mutex);
        if (!state_->resumed) state_->cancelled = true;
        state_->resumed = true;
        state_->cv.notify_all();
    }
    // Joined after the mutex is let go, as the thread needs it to wake and to record its end.
    if (state_->thread.joinable()) state_->thread.join();
}

void Thread::Resume() {
    std::lock_guard lock(state_->mutex);
    state_->resumed = true;
    state_->cv.notify_all();
}

bool Thread::Wait(uint32_t timeoutMs) {
    std::unique_lock lock(state_->mutex);
    auto ended = [this] { return state_->ended; };
    if (timeoutMs == INFINITE) {
        state_->cv.wait(lock, ended);
        return true;
    }
    return state_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended);
}

bool Thread::HasEnded() const {
    std::lock_guard lock(state_->mutex);
    return state_->ended;
}

// Gives 0 until the body has ended, so 0 alone does not show that it has.
uint32_t Thread::ExitCode() const {
    std::lock_guard lock(state_->mutex);
    return state_->exitCode;
}

// Needs no lock: the id was stored before CreateSuspended returned and does not change afterwards.
uint32_t Thread::Id() const { return state_->id; }

}  // namespace platform
