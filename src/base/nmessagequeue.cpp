#include "base/nmessagequeue.h"

#include "base/nsyncobject.h"
#include "platform/thread.h"

NMessageQueue::NMessageQueue() : semaphore_(std::make_unique<platform::Semaphore>(0, 0x7FFFFFFF)) {
    ok_ = semaphore_ != nullptr;
}

NMessageQueue::~NMessageQueue() = default;

void NMessageQueue::Post(uint32_t msg, uint32_t wparam, uint32_t lparam) {
    {
        NSyncObject sync(lock_);
        records_.push_back({msg, wparam, lparam});
    }
    semaphore_->Release(1);
}

bool NMessageQueue::Get(uint32_t& msg, uint32_t& wparam, uint32_t& lparam) {
    NSyncObject sync(lock_);
    if (records_.empty()) {
        msg = wparam = lparam = 0;
        return false;
    }
    const NMessageRecord& r = records_.front();
    msg = r.msg;
    wparam = r.wparam;
    lparam = r.lparam;
    records_.pop_front();
    return true;
}
