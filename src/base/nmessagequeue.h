#pragma once
// A thread's queue of posted messages, counted by a semaphore whose count
// equals the records not yet taken. The owner waits on the semaphore and then
// takes one record with Get, which never waits.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/critsec.h"

namespace platform {
class Semaphore;
}

struct NMessageRecord {
    uint32_t msg = 0;
    uint32_t wparam = 0;
    uint32_t lparam = 0;
};

class NMessageQueue {
public:
    NMessageQueue();
    virtual ~NMessageQueue();
    NMessageQueue(const NMessageQueue&) = delete;
    NMessageQueue& operator=(const NMessageQueue&) = delete;

    bool IsOk() const { return ok_; }
    void Post(uint32_t msg, uint32_t wparam, uint32_t lparam);
    // The front record; valid is false (and the rest 0) when none is queued.
    bool Get(uint32_t& msg, uint32_t& wparam, uint32_t& lparam);
    platform::Semaphore& GetSemaphore() { return *semaphore_; }

private:
    platform::CriticalSection lock_;
    std::deque<NMessageRecord> records_;
    std::unique_ptr<platform::Semaphore> semaphore_;
    bool ok_ = false;
};
