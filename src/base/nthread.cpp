#include "base/nthread.h"

#include "platform/thread.h"

NThread::NThread(std::string name) : name_(std::move(name)) {}

NThread::~NThread() {
    // The subclass part is already gone: a body still running here could only
    // be a caller's mistake, but it must never run on a freed object.
    if (handle_ && state_ == kRunning) handle_->Wait(platform::INFINITE);
    handle_.reset();
    WaitForLingeringThread();
}

bool NThread::Start() {
    if (handle_ || state_ != kIdle) return false;
    if (lingering_ && !lingering_->HasEnded()) return false;
    lingering_.reset();
    auto thread = platform::Thread::CreateSuspended([this] { return ThreadProc(this); });
    if (!thread) return false;
    threadId_ = thread->Id();
    handle_ = std::move(thread);
    state_ = kRunning;
    handle_->Resume();
    SetThreadNameForDebugger(threadId_, name_);
    return true;
}

uint32_t NThread::ThreadProc(NThread* self) {
    uint32_t result = self->Run();
    // Only a body that is still the object's running one marks it finished: a
    // body that outlived Stop must not touch the state of an idle object.
    State running = kRunning;
    self->state_.compare_exchange_strong(running, kFinished);
    return result;
}

void NThread::Stop() {
    switch (state_.load()) {
        case kIdle:
            return;
        case kRunning:
            Quit();
            if (!handle_->Wait(stopWaitMs_)) lingering_ = std::move(handle_);
            break;
        case kFinished:
            break;
    }
    handle_.reset();
    state_ = kIdle;
}

bool NThread::HasLingeringThread() const { return lingering_ && !lingering_->HasEnded(); }

void NThread::WaitForLingeringThread() {
    if (lingering_) lingering_->Wait(platform::INFINITE);
    lingering_.reset();
}

void SetThreadNameForDebugger(uint32_t threadId, const std::string& name) {
    platform::SetThreadName(threadId, name);
}
