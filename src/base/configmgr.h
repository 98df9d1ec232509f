#pragma once
// Owner of the high-resolution clock: its frequency (or a microsecond
// fallback made from the millisecond clock on a machine without one) and the
// ticks in a sixtieth of a second.
#include <cstdint>

class CConfigMgr {
public:
    // Frequency of the fallback counter: microseconds.
    static constexpr int64_t kFallbackFrequency = 1000000;

    static bool CreateInstance();
    static void DestroyInstance();

    virtual ~CConfigMgr() = default;

    // Nonzero on success.
    int GetCounter(int64_t* out) const;
    int64_t GetFrequency() const { return frequency_; }
    int64_t GetTicksPerSixtieth() const { return ticksPerSixtieth_; }
    bool HasPerformanceCounter() const { return performanceCounter_; }

private:
    CConfigMgr();

    bool ok_ = false;
    bool performanceCounter_ = false;
    int64_t frequency_ = 0;
    int64_t ticksPerSixtieth_ = 0;
};

extern CConfigMgr* InstanceCConfigMgr;
