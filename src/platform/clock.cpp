/*
 * Supplies the program's clocks and sleep, with each source replaceable at run time. A reader
 * copies the shared pointer to its replacement under the mutex, releases the lock and then calls
 * it, falling back to the real source when none is set. ScopedFakeClock drives the millisecond
 * clock, the counter and Sleep from one number, so a fake sleep moves time forward without
 * waiting.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Shared pointers let a reader finish calling a function that a setter replaces meanwhile. Null
// means the real source.
struct Overrides {
    std::mutex mutex;
    std::shared_ptr<std::function<uint32_t()>> time;
    // Whether `time` is set: the real clock is read without taking the mutex
    // (the resource cache reads it on every hit).
    std::atomic<bool> timeReplaced{false};
    std::shared_ptr<std::function<void(uint32_t)>> sleep;
    std::shared_ptr<std::function<uint64_t()>> counter;
    bool counterAvailable = true;
    std::shared_ptr<std::function<int64_t()>> calendar;
    std::shared_ptr<std::function<int64_t()>> calendarMs;
};

Overrides& overrides() {
    static Overrides o;  // function-local: constructed on first use, never by static init order
    return o;
}

uint64_t steadyNs() {
    using namespace std::chrono;
    // Set on the first call, so elapsed time counts from then and not from system start.
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now() - start).count());
}

}  // namespace

uint32_t GetTickCount() { return timeGetTime(); }

// The 32-bit millisecond count wraps after about 49.7 days, so intervals need unsigned
// subtraction.
uint32_t timeGetTime() {
    // Start at an offset so the counter is never 0 on the first frame.
    const auto real = [] { return static_cast<uint32_t>(steadyNs() / 1000000u + 10000u); };
    if (!overrides().timeReplaced.load(std::memory_order_acquire)) return real();
    std::shared_ptr<std::function<uint32_t()>> fake;
    {
        std::lock_guard lock(overrides().mutex);
        fake = overrides().time;
    }
    // The source may have been removed between the flag check and the lock, so null still has to
    // be handled.
    return fake ? (*fake)() : real();
}

uint64_t QueryPerformanceCounterNs() {
    std::shared_ptr<std::function<uint64_t()>> fake;
    {
        std::lock_guard lock(overrides().mutex);
        fake = overrides().counter;
    }
    // Lacks the start offset that QueryPerformanceCounter adds, so real readings of the two lie
    // ten seconds apart.
    return fake ? (*fake)() : steadyNs();
}

bool QueryPerformanceFrequency(int64_t* frequency) {
    {
        std::lock_guard lock(overrides().mutex);
        // Availability affects only this call; QueryPerformanceCounter goes on answering.
        if (!overrides().counterAvailable) return false;
    }
    if (frequency) *frequency = 1000000000;  // the counter counts nanoseconds
    return true;
}

bool QueryPerformanceCounter(int64_t* counter) {
    if (!counter) return false;
    std::shared_ptr<std::function<uint64_t()>> fake;
    {
        std::lock_guard lock(overrides().mutex);
        fake = overrides().counter;
    }
    // Like the millisecond clock, the real counter starts well above 0 so that
    // a first interval measured from 0 is long.
    *counter = static_cast<int64_t>(fake ? (*fake)() : steadyNs() + 10000000000ull);
    return true;
}

int64_t CalendarTimeNow() {
    std::shared_ptr<std::function<int64_t()>> fake;
    {
        std::lock_guard lock(overrides().mutex);
        fake = overrides().calendar;
    }
    if (fake) return (*fake)();
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t CalendarTimeNowMs() {
    std::shared_ptr<std::function<int64_t()>> fakeMs, fake;
    {
        std::lock_guard lock(overrides().mutex);
        fakeMs = overrides().calendarMs;
        fake = overrides().calendar;
    }
    if (fakeMs) return (*fakeMs)();
    // A replacement in whole seconds also governs this clock unless a millisecond source is set:
    // 12 gives 12000.
    if (fake) return (*fake)() * 1000;
    using namespace std::chrono;
    return static_cast<int64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void SetCalendarTimeMsSource(std::function<int64_t()> source) {
    std::lock_guard lock(overrides().mutex);
    // An empty function is stored as null, which restores the fallback; a shared pointer to an
    // empty function would throw when called.
    overrides().calendarMs = source ? std::make_shared<std::function<int64_t()>>(std::move(source)) : nullptr;
}

void SetCalendarTimeSource(std::function<int64_t()> source) {
    std::lock_guard lock(overrides().mutex);
    overrides().calendar = source ? std::make_shared<std::function<int64_t()>>(std::move(source)) : nullptr;
}

void SetCounterSource(std::function<uint64_t()> source) {
    std::lock_guard lock(overrides().mutex);
    overrides().counter = source ? std::make_shared<std::function<uint64_t()>>(std::move(source)) : nullptr;
}

void SetPerformanceCounterAvailable(bool available) {
    std::lock_guard lock(overrides().mutex);
    overrides().counterAvailable = available;
}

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
    // Stored after the pointer and under the same mutex, so flag and source change together for
    // readers that take the lock.
    overrides().timeReplaced.store(overrides().time != nullptr, std::memory_order_release);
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
    // The lambdas hold the raw state pointer, so they must be uninstalled before the state is
    // deleted.
    SetTimeSource([s] { return s->now.load(); });
    SetSleepFunction([s](uint32_t ms) { s->now += ms; });
    // Milliseconds to nanoseconds in 64 bits: 5000 gives 5000000000, which would not fit in 32.
    SetCounterSource([s] { return uint64_t{s->now.load()} * 1000000u; });
}

ScopedFakeClock::~ScopedFakeClock() {
    // Goes back to the real sources, not to replacements set before this object, so the end of a
    // nested fake clock ends the outer one's effect too.
    SetTimeSource(nullptr);
    SetSleepFunction(nullptr);
    SetCounterSource(nullptr);
    delete state_;
}

void ScopedFakeClock::Set(uint32_t now) { state_->now = now; }
void ScopedFakeClock::Advance(uint32_t milliseconds) { state_->now += milliseconds; }
uint32_t ScopedFakeClock::Now() const { return state_->now; }

}  // namespace platform
