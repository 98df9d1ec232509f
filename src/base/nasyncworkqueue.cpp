#include "base/nasyncworkqueue.h"

#include <algorithm>

#include "base/nsyncobject.h"
#include "platform/thread.h"

NAsyncWorkRequestQueue::NAsyncWorkRequestQueue()
    : semaphore_(std::make_unique<platform::Semaphore>(0, 0x7FFFFFFF)) {
    ok_ = semaphore_ != nullptr;
}

// The works still queued go back to their pools as their handles go.
NAsyncWorkRequestQueue::~NAsyncWorkRequestQueue() = default;

void NAsyncWorkRequestQueue::Push(NAsyncWorkPtr handle) {
    {
        NSyncObject sync(lock_);
        works_.push_back(std::move(handle));
    }
    semaphore_->Release(1);
}

void NAsyncWorkRequestQueue::Retry(NAsyncWorkPtr handle) {
    {
        NSyncObject sync(lock_);
        works_.push_front(std::move(handle));
    }
    semaphore_->Release(1);
}

NAsyncWorkPtr NAsyncWorkRequestQueue::Pop() {
    NSyncObject sync(lock_);
    if (works_.empty()) return {};
    size_t look = std::min(works_.size(), kPopLookAhead);
    for (size_t i = 0; i < look; ++i) {
        uint64_t key = works_[i]->Key;
        if (std::find(busyKeys_.begin(), busyKeys_.end(), key) != busyKeys_.end()) continue;
        busyKeys_.push_back(key);
        NAsyncWorkPtr taken = std::move(works_[i]);
        works_.erase(works_.begin() + static_cast<std::ptrdiff_t>(i));
        return taken;
    }
    // Every work looked at waits for a busy key: the release of a key wakes a
    // worker again for each of these misses.
    ++missedWakeUps_;
    return {};
}

void NAsyncWorkRequestQueue::ReleaseKey(uint64_t key) {
    bool wake = false;
    {
        NSyncObject sync(lock_);
        auto it = std::find(busyKeys_.begin(), busyKeys_.end(), key);
        if (it != busyKeys_.end()) busyKeys_.erase(it);
        if (missedWakeUps_ > 0) {
            --missedWakeUps_;
            wake = true;
        }
    }
    if (wake) semaphore_->Release(1);
}

size_t NAsyncWorkRequestQueue::Size() {
    NSyncObject sync(lock_);
    return works_.size();
}

void NAsyncWorkResponseQueue::Push(NAsyncWorkPtr handle) {
    NSyncObject sync(lock_);
    works_.push_back(std::move(handle));
}

bool NAsyncWorkResponseQueue::Pop(NAsyncWorkPtr& handle) {
    NSyncObject sync(lock_);
    if (works_.empty()) {
        handle = NAsyncWorkPtr();
        return false;
    }
    handle = std::move(works_.front());
    works_.pop_front();
    return true;
}

size_t NAsyncWorkResponseQueue::Size() {
    NSyncObject sync(lock_);
    return works_.size();
}
