#pragma once
// Time as the client reads it: a millisecond counter that wraps at 32 bits like
// the Windows multimedia timer, a nanosecond counter, and Sleep.
// Tests replace the clock and the sleep with their own (see ScopedFakeClock).
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start; wraps after about 49.7 days.
uint32_t timeGetTime();

// Monotonic nanoseconds (the high-resolution counter).
uint64_t QueryPerformanceCounterNs();

// Suspends the calling thread for at least the given milliseconds.
void Sleep(uint32_t milliseconds);

// Test overrides. An empty function restores the real clock / sleep.
// The overrides are process-wide; tests set them before starting threads.
void SetTimeSource(std::function<uint32_t()> source);
void SetSleepFunction(std::function<void(uint32_t)> sleeper);

// A fake clock for tests: timeGetTime answers `now`; Sleep advances it.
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
