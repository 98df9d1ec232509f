#pragma once
// Runs blocking works on worker threads and hands them back, finished, to the
// main thread. The pools that made the queued works must outlive the manager:
// its destruction gives the works still queued back to them, unrun.
#include <cstdint>
#include <memory>
#include <vector>

class NAsyncWorkPtr;
class NAsyncWorkRequestQueue;
class NAsyncWorkResponseQueue;
class NAsyncWorkThread;

class NAsyncWorkMgr {
public:
    explicit NAsyncWorkMgr(int32_t threadCount);
    // Completes at most `maximum` finished works, oldest first, on the calling
    // (main) thread, and gives each back to its pool. Declared before the
    // destructor: it is the first operation of the manager's table.
    virtual void ProcessResponses(uint32_t maximum);
    virtual ~NAsyncWorkMgr();
    NAsyncWorkMgr(const NAsyncWorkMgr&) = delete;
    NAsyncWorkMgr& operator=(const NAsyncWorkMgr&) = delete;

    bool IsOk() const { return ok_; }
    // Starts the workers in order; false at the first that cannot start.
    bool Start();
    // Stops the workers in order, each finishing the work it runs.
    void Stop();
    // Queues a work; an empty handle is ignored.
    void Request(NAsyncWorkPtr handle);

    // For tests and diagnostics.
    size_t QueuedRequests() const;
    size_t QueuedResponses() const;
    const std::vector<std::unique_ptr<NAsyncWorkThread>>& Workers() const { return workers_; }

protected:
    // Stops and deletes the workers, then the queues (giving the works still
    // queued back to their pools). A derived manager that owns the pools calls
    // it before it deletes them.
    void Shutdown();

    bool ok_ = false;

private:
    int32_t threadCount_;
    std::unique_ptr<NAsyncWorkRequestQueue> requests_;
    std::unique_ptr<NAsyncWorkResponseQueue> responses_;
    std::vector<std::unique_ptr<NAsyncWorkThread>> workers_;
};
