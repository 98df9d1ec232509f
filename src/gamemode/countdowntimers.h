#pragma once
// The running countdowns the packet handlers keep and the clock primitives
// of the effects show: each a timer id and its end time in ms on the
// multimedia clock (0 and 999999: a timer without end).
#include <cstdint>
#include <vector>

struct CountdownTimer {
    static constexpr uint32_t kNoEnd = 999999;
    int32_t id = 0;
    uint32_t endTime = 0;
};

// The one list, searched by id from its first entry.
std::vector<CountdownTimer>& CountdownTimerList();
