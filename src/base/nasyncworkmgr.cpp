#include "base/nasyncworkmgr.h"

#include <new>

#include "base/nasyncworkqueue.h"
#include "base/nasyncworkthread.h"

NAsyncWorkMgr::NAsyncWorkMgr(int32_t threadCount) : threadCount_(threadCount) {
    requests_.reset(new (std::nothrow) NAsyncWorkRequestQueue());
    if (!requests_ || !requests_->IsOk()) {
        requests_.reset();
        return;
    }
    responses_.reset(new (std::nothrow) NAsyncWorkResponseQueue());
    if (!responses_ || !responses_->IsOk()) {
        responses_.reset();
        return;
    }
    for (int32_t i = 0; i < threadCount_; ++i) {
        std::unique_ptr<NAsyncWorkThread> worker(new (std::nothrow) NAsyncWorkThread(requests_.get(), responses_.get()));
        if (!worker || !worker->IsOk()) return;
        workers_.push_back(std::move(worker));
    }
    ok_ = true;
}

NAsyncWorkMgr::~NAsyncWorkMgr() { Shutdown(); }

void NAsyncWorkMgr::Shutdown() {
    Stop();
    workers_.clear();
    requests_.reset();
    responses_.reset();
}

bool NAsyncWorkMgr::Start() {
    for (auto& worker : workers_) {
        if (!worker->Start()) return false;
    }
    return true;
}

void NAsyncWorkMgr::Stop() {
    for (auto& worker : workers_) worker->Stop();
}

void NAsyncWorkMgr::Request(NAsyncWorkPtr handle) {
    if (!handle || !requests_) return;
    requests_->Push(std::move(handle));
}

void NAsyncWorkMgr::ProcessResponses(uint32_t maximum) {
    if (!responses_) return;
    for (uint32_t i = 0; i < maximum; ++i) {
        NAsyncWorkPtr work;
        if (!responses_->Pop(work)) break;
        work->OnComplete();
    }
}

size_t NAsyncWorkMgr::QueuedRequests() const { return requests_ ? requests_->Size() : 0; }
size_t NAsyncWorkMgr::QueuedResponses() const { return responses_ ? responses_->Size() : 0; }
