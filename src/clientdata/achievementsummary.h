#pragma once
// The player's achievement standing, as the achievement list and update
// packets report it; the achievement window's top bar shows it.
#include <cstdint>

struct AchievementSummary {
    int32_t totalScore = 0;
    int16_t level = 0;
    int32_t gaugeValue = 0;
    int32_t gaugeMax = 0;
};

// Kept for the whole session: written by the achievement packets only.
extern AchievementSummary g_achievementSummary;
