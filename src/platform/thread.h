#pragma once
// Threads and semaphores as the client code expects of the Windows ones: a
// thread created suspended and waited on with a time limit, counting
// semaphores, and a wait for whichever of several semaphores is signalled first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Wait without a time limit.
constexpr uint32_t INFINITE = 0xFFFFFFFFu;

class Semaphore {
public:
    Semaphore(int32_t initialCount, int32_t maximumCount);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Adds to the count; false (and no change) when that would pass the maximum.
    bool Release(int32_t count = 1);
    // Takes one count when there is one; never waits.
    bool TryAcquire();
    // Waits for a count and takes it; false when the time ran out.
    bool Acquire(uint32_t timeoutMs = INFINITE);
    int32_t Count() const;

private:
    friend size_t WaitForAny(Semaphore* const* semaphores, size_t count);
    struct Waiter;
    void AddWaiter(Waiter* waiter);
    void RemoveWaiter(Waiter* waiter);

    struct State;
    std::unique_ptr<State> state_;
};

// Waits without a time limit until one of the semaphores has a count, takes
// that count and returns the semaphore's index. When several have one, the
// first in the array wins.
size_t WaitForAny(Semaphore* const* semaphores, size_t count);

// A thread of the system. Made suspended: the body runs only after Resume, so
// the creator can store the handle and id first. Destroying the object waits
// for the body to end, however long it takes: a body never outlives the
// objects it runs on.
class Thread {
public:
    // Starts a suspended thread; null when the system cannot make one.
    static std::unique_ptr<Thread> CreateSuspended(std::function<uint32_t()> body);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Resume();
    // Waits up to timeoutMs for the body to end; true when it has ended.
    bool Wait(uint32_t timeoutMs);
    bool HasEnded() const;
    uint32_t ExitCode() const;
    // The system's id of the thread (as debuggers and /proc show it).
    uint32_t Id() const;

private:
    Thread();
    struct State;
    std::shared_ptr<State> state_;
};

// The calling thread's system id.
uint32_t GetCurrentThreadId();

// Thread priorities as the Windows calls take them (above normal is faster).
constexpr int32_t THREAD_PRIORITY_NORMAL = 0;
constexpr int32_t THREAD_PRIORITY_HIGHEST = 2;

// Sets the calling thread's priority: the system is asked for the matching
// scheduling weight (each step five nice levels). Raising it needs a
// privilege the system may refuse; then the scheduling stays as it was and
// the call answers false. The priority reads back as asked either way.
bool SetCurrentThreadPriority(int32_t priority);
int32_t GetCurrentThreadPriority();

// Names a thread for debuggers and process listings (names are cut to the
// system's 15 characters).
void SetThreadName(uint32_t threadId, const std::string& name);

}  // namespace platform
