#pragma once
// The queues between the main thread and the background workers. The request
// queue never hands out a work whose key belongs to a work still running.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/nasyncwork.h"
#include "platform/critsec.h"

namespace platform {
class Semaphore;
}

class NAsyncWorkRequestQueue {
public:
    // Pop looks at no more than this many queued works.
    static constexpr size_t kPopLookAhead = 40;

    NAsyncWorkRequestQueue();
    virtual ~NAsyncWorkRequestQueue();
    NAsyncWorkRequestQueue(const NAsyncWorkRequestQueue&) = delete;
    NAsyncWorkRequestQueue& operator=(const NAsyncWorkRequestQueue&) = delete;

    bool IsOk() const { return ok_; }
    // At the tail.
    void Push(NAsyncWorkPtr handle);
    // At the head: the work runs next.
    void Retry(NAsyncWorkPtr handle);
    // The first of the front works whose key is not busy, its key then busy;
    // empty when nothing can run.
    NAsyncWorkPtr Pop();
    // The work of this key has finished running.
    void ReleaseKey(uint64_t key);

    platform::Semaphore& GetSemaphore() { return *semaphore_; }
    size_t Size();

private:
    std::deque<NAsyncWorkPtr> works_;
    std::vector<uint64_t> busyKeys_;  // one entry per taken work
    int32_t missedWakeUps_ = 0;
    std::unique_ptr<platform::Semaphore> semaphore_;
    platform::CriticalSection lock_;
    bool ok_ = false;
};

// Finished works waiting for the main thread, which polls it.
class NAsyncWorkResponseQueue {
public:
    NAsyncWorkResponseQueue() = default;
    virtual ~NAsyncWorkResponseQueue() = default;
    NAsyncWorkResponseQueue(const NAsyncWorkResponseQueue&) = delete;
    NAsyncWorkResponseQueue& operator=(const NAsyncWorkResponseQueue&) = delete;

    bool IsOk() const { return ok_; }
    void Push(NAsyncWorkPtr handle);
    // The oldest finished work; false (and an empty handle) when there is none.
    bool Pop(NAsyncWorkPtr& handle);
    size_t Size();

private:
    std::deque<NAsyncWorkPtr> works_;
    platform::CriticalSection lock_;
    bool ok_ = true;
};
