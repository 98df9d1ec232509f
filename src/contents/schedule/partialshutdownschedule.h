#pragma once
// Counts down to a server maintenance the login server announced and writes
// the warnings into the chat: the hours and minutes left while more than an
// hour remains, then the shutdown time at 30, 15, 10, 5, 3 and 1 minute(s)
// before it (in the game only). It runs in both modes and outlives mode
// changes; it ends at the first run after the last warning.
#include <cstdint>
#include <optional>
#include <string>

#include "contents/schedule/timescheduler.h"

class CPartialShutDownSchedule : public CSchedule {
public:
    // Seconds before the shutdown at which a warning is due, in order.
    static constexpr int32_t kWarningThresholds[] = {1800, 900, 600, 300, 180, 60};
    static constexpr int32_t kWarningCount = 6;

    // The creator passes the server's time, 3600 and 1.
    CPartialShutDownSchedule(int32_t lastTime, int32_t interval, int32_t kind);

    // Stores both times and sets the first interval from what remains.
    void SetTimes(int32_t shutdownTime, int32_t serverTime);
    void OnTime(int32_t now) override;

    std::optional<int32_t> serverTime;
    std::optional<int32_t> shutdownTime;
    int32_t remaining = 0;  // seconds to the shutdown at the last computation
    int32_t warningIndex = 0;

private:
    // The interval up to the next threshold still ahead.
    void AdvanceWarning();
};

// The shutdown time as the warning line and the login box show it.
std::string ShutdownTimeText(int32_t shutdownTime);
