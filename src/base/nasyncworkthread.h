#pragma once
// A background worker: waits for its own messages (the quit message) and for
// queued works, runs one work at a time and hands it on to the response queue.
#include <cstdint>

#include "base/nmessagequeue.h"
#include "base/nobject.h"
#include "base/nthread.h"

class NAsyncWorkRequestQueue;
class NAsyncWorkResponseQueue;

class NAsyncWorkThread : public NObject, public NInter, public NThread {
public:
    // The message that ends the worker's loop.
    static constexpr uint32_t kQuitMessage = 0x50000;

    NAsyncWorkThread(NAsyncWorkRequestQueue* requests, NAsyncWorkResponseQueue* responses);
    ~NAsyncWorkThread() override;

    bool IsOk() const { return ok_; }
    void PostMsg(uint32_t msg, uint32_t wparam, uint32_t lparam) override;
    uint32_t Run() override;
    void Quit() override;

private:
    bool ok_ = false;
    NMessageQueue messages_;
    NAsyncWorkRequestQueue* requests_;
    NAsyncWorkResponseQueue* responses_;
};
