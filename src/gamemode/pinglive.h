#pragma once
// The keep-alive of the game mode against the map server: every few seconds
// it sends 0x0B1C when the client has sent nothing for 10 s, and it ends the
// connection with a notice when the server has been silent for 60 s.
#include <cstdint>

#include "contents/schedule/timescheduler.h"

class CPingLiveSchedule : public CSchedule {
public:
    static constexpr int32_t kInterval = 5;  // seconds; a schedule fires when strictly past it
    static constexpr uint32_t kSendAfter = 10000;
    static constexpr uint32_t kSilenceLimit = 60000;
    static constexpr int32_t kDisconnectedWnd = 332;

    explicit CPingLiveSchedule(int32_t now) : CSchedule(now, kInterval, KIND_FIXED) {}
    void OnTime(int32_t now) override;
};

// The id of the running keep-alive (0: none), for the mode's exit.
extern int32_t g_pingScheduleId;
