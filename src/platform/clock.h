#pragma once
// Time as the client reads it: a millisecond counter that wraps at 32 bits like
// the Windows multimedia timer, a nanosecond counter, and Sleep.
// Tests replace the clock and the sleep with their own (see ScopedFakeClock).
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start; wraps after about 49.7 days.
uint32_t timeGetTime();
// The system's millisecond tick: monotonic, wrapping at 32 bits; subtract
// two ticks as unsigned numbers. It follows the same source as timeGetTime,
// so SetTimeSource and ScopedFakeClock replace it too.
uint32_t GetTickCount();

// Monotonic nanoseconds (the high-resolution counter).
uint64_t QueryPerformanceCounterNs();

// The high-resolution counter as the Windows calls give it: ticks and ticks
// per second. Both answer false when the machine has no such counter.
bool QueryPerformanceFrequency(int64_t* frequency);
bool QueryPerformanceCounter(int64_t* counter);

// Suspends the calling thread for at least the given milliseconds.
void Sleep(uint32_t milliseconds);

// Calendar time: seconds since 1970-01-01 00:00 UTC.
int64_t CalendarTimeNow();
// Replaces the calendar clock; an empty function restores the real one.
void SetCalendarTimeSource(std::function<int64_t()> source);
// Calendar time in milliseconds since 1970-01-01 00:00 UTC, read at once so
// that the seconds and their milliseconds belong together. A replaced
// calendar clock of whole seconds gives its seconds times 1000.
int64_t CalendarTimeNowMs();
// Replaces the millisecond calendar clock; an empty function restores it.
void SetCalendarTimeMsSource(std::function<int64_t()> source);

// Test overrides. An empty function restores the real clock / sleep.
// The overrides are process-wide; tests set them before starting threads.
void SetTimeSource(std::function<uint32_t()> source);
void SetSleepFunction(std::function<void(uint32_t)> sleeper);
// Replaces the nanosecond counter; an empty function restores the real one.
void SetCounterSource(std::function<uint64_t()> source);
// Makes QueryPerformanceFrequency fail, as on a machine without the counter.
void SetPerformanceCounterAvailable(bool available);

// A fake clock for tests: timeGetTime answers `now`, the high-resolution
// counter answers `now` in nanoseconds; Sleep advances it.
class ScopedFakeClock {
public:
    explicit ScopedFakeClock(uint32_t start = 1000);
    ~ScopedFakeClock();
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

    void Set(uint32_t now);
    void Advance(uint32_t milliseconds);
    uint32_t Now() const;

private:
    struct State;
    State* state_;
};

}  // namespace platform
