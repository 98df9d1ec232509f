#pragma once
// A thread object with a fixed start and stop protocol and a name that the
// debugger shows. The subclass gives the body (Run) and a way to ask a
// running body to return (Quit).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Thread;
}

class NThread {
public:
    enum State : int32_t { kIdle = 0, kRunning = 1, kFinished = 2 };

    // How long Stop waits for a running body after asking it to quit.
    static constexpr uint32_t kStopWaitMs = 3000;

    explicit NThread(std::string name);
    // Owners call Stop first (Quit of the subclass is gone by now); this only
    // makes sure no body still runs on the object.
    virtual ~NThread();
    NThread(const NThread&) = delete;
    NThread& operator=(const NThread&) = delete;

    virtual uint32_t Run() = 0;
    virtual void Quit() = 0;

    // Starts the body on a new thread; false when this object already has one
    // (or one that did not stop still runs), or the system cannot make one.
    bool Start();
    // Idle: nothing. Running: Quit, then wait up to the stop wait. Finished:
    // only closes the handle. The object is idle afterwards.
    void Stop();

    State GetState() const { return state_.load(); }
    uint32_t GetThreadId() const { return threadId_; }
    bool IsOk() const { return ok_; }
    const std::string& GetName() const { return name_; }
    // True while a body that did not stop in time still runs.
    bool HasLingeringThread() const;

    // Tests shorten the stop wait.
    void SetStopWaitMs(uint32_t ms) { stopWaitMs_ = ms; }

protected:
    // Waits, without a time limit, for a body that did not stop in time.
    // Subclasses call it first in their destructors, before their own fields go.
    void WaitForLingeringThread();

private:
    static uint32_t ThreadProc(NThread* self);

    uint32_t threadId_ = 0;
    bool ok_ = true;
    std::atomic<State> state_{kIdle};
    std::unique_ptr<platform::Thread> handle_;
    // A thread that ignored Quit for the whole stop wait. The object is treated
    // as stopped, but it must outlive this thread.
    std::unique_ptr<platform::Thread> lingering_;
    std::string name_;
    uint32_t stopWaitMs_ = kStopWaitMs;
};

// Names the thread in debuggers and process listings.
void SetThreadNameForDebugger(uint32_t threadId, const std::string& name);
