#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

struct Overrides {
    std::mutex mutex;
    std::shared_ptr<std::function<uint32_t()>> time;
    std::shared_ptr<std::function<void(uint32_t)>> sleep;
};

Overrides& overrides() {
    static Overrides o;  // function-local: constructed on first use, never by static init order
    return o;
}

uint64_t steadyNs() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now() - start).count());
}

}  // namespace

uint32_t timeGetTime() {
    std::shared_ptr<std::function<uint32_t()>> fake;
    {
        std::lock_guard lock(overrides().mutex);
        fake = overrides().time;
    }
    if (fake) return (*fake)();
    // Start at an offset so the counter is never 0 on the first frame.
    return static_cast<uint32_t>(steadyNs() / 1000000u + 10000u);
}

uint64_t QueryPerformanceCounterNs() { return steadyNs(); }

void Sleep(uint32_t milliseconds) {
    std::shared_ptr<std::function<void(uint32_t)>> fake;
    {
        std::lock_guard lock(overrides().mutex);
        fake = overrides().sleep;
    }
    if (fake) {
        (*fake)(milliseconds);
        return;
    }
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetTimeSource(std::function<uint32_t()> source) {
    std::lock_guard lock(overrides().mutex);
    overrides().time = source ? std::make_shared<std::function<uint32_t()>>(std::move(source)) : nullptr;
}

void SetSleepFunction(std::function<void(uint32_t)> sleeper) {
    std::lock_guard lock(overrides().mutex);
    overrides().sleep = sleeper ? std::make_shared<std::function<void(uint32_t)>>(std::move(sleeper)) : nullptr;
}

struct ScopedFakeClock::State {
    std::atomic<uint32_t> now;
};

ScopedFakeClock::ScopedFakeClock(uint32_t start) : state_(new State{}) {
    state_->now = start;
    State* s = state_;
    SetTimeSource([s] { return s->now.load(); });
    SetSleepFunction([s](uint32_t ms) { s->now += ms; });
}

ScopedFakeClock::~ScopedFakeClock() {
    SetTimeSource(nullptr);
    SetSleepFunction(nullptr);
    delete state_;
}

void ScopedFakeClock::Set(uint32_t now) { state_->now = now; }
void ScopedFakeClock::Advance(uint32_t milliseconds) { state_->now += milliseconds; }
uint32_t ScopedFakeClock::Now() const { return state_->now; }

}  // namespace platform
