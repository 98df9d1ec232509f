#pragma once
// Writes a top-ten ranking the server sent into the chat, after giving the
// player-name cache a few seconds to learn the ranked characters' names.
#include <array>
#include <climits>
#include <cstdint>
#include <span>

#include "contents/schedule/timescheduler.h"

class CShowRankingScheduler : public CSchedule {
public:
    static constexpr size_t kRankingSize = 88;

    CShowRankingScheduler(int32_t lastTime, int32_t interval, int32_t kind);

    // Copies the first 88 bytes of the ranking packet (zero-filled when shorter).
    void SetRankingData(std::span<const uint8_t> packet);
    void OnTime(int32_t now) override;
    // The ranking into the chat window.
    void ShowRanking() const;

    std::array<uint8_t, kRankingSize> rankingData = {};
    int32_t timeout = 0;  // seconds the display may wait for names
};
