#pragma once
// The player's achievement standing, as the achievement list and update
// packets report it; the achievement window's top bar shows it.
#include <cstddef>
#include <cstdint>

struct ACHIEVEMENT_RECORD;

struct AchievementSummary {
    int32_t totalScore = 0;
    uint16_t level = 0;
    int32_t gaugeValue = 0;
    int32_t gaugeMax = 0;
};

// Kept for the whole session: written by the achievement packets only.
extern AchievementSummary g_achievementSummary;

// Progress counter k (0 to 9) of an achievement's objective line k: the
// first eight are the record's counters, the last two the words of its value
// (low word first); 0 past the tenth.
int32_t AchievementProgress(const ACHIEVEMENT_RECORD& record, size_t index);
