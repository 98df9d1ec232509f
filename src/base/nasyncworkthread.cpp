#include "base/nasyncworkthread.h"

#include "base/nasyncworkqueue.h"
#include "base/nmessagemgr.h"
#include "platform/thread.h"

NAsyncWorkThread::NAsyncWorkThread(NAsyncWorkRequestQueue* requests, NAsyncWorkResponseQueue* responses)
    : NThread("AsyncWorkThread"), requests_(requests), responses_(responses) {
    if (InstanceNMessageMgr) InstanceNMessageMgr->Register(GetId(), this);
    ok_ = messages_.IsOk() && requests_ && responses_;
}

NAsyncWorkThread::~NAsyncWorkThread() {
    // Our queue and fields must outlive any body that did not stop in time.
    WaitForLingeringThread();
    if (InstanceNMessageMgr) InstanceNMessageMgr->Unregister(GetId(), this);
}

void NAsyncWorkThread::PostMsg(uint32_t msg, uint32_t wparam, uint32_t lparam) {
    messages_.Post(msg, wparam, lparam);
}

void NAsyncWorkThread::Quit() { messages_.Post(kQuitMessage, 0, 0); }

uint32_t NAsyncWorkThread::Run() {
    // The message queue first: when both are signalled the quit is seen first.
    platform::Semaphore* sources[2] = {&messages_.GetSemaphore(), &requests_->GetSemaphore()};
    for (;;) {
        size_t which = platform::WaitForAny(sources, 2);
        if (which == 0) {
            uint32_t msg, wparam, lparam;
            if (messages_.Get(msg, wparam, lparam) && msg == kQuitMessage) return 0;
            continue;  // other messages are dropped
        }
        if (which != 1) continue;
        NAsyncWorkPtr work = requests_->Pop();
        if (!work) continue;
        uint64_t key = work->Key;
        if (work->Run()) {
            requests_->Retry(std::move(work));
        } else {
            responses_->Push(std::move(work));
        }
        requests_->ReleaseKey(key);
    }
}
