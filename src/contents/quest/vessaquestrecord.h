#pragma once
// One quest of the player's quest list: whether it runs, its end date and up
// to three hunting objectives, each with its monster, level range, the count
// hunted so far against the count required, and the monster's name.
#include <cstdint>
#include <string>

struct VessaQuestTarget {
    uint64_t key = 0;  // the hunt id
    int32_t value = 0;
    int32_t monsterId = 0;
    int16_t levelLow = 0, levelHigh = 0;
    int16_t count = 0, requiredCount = 0;
    char name[51] = {};  // zero-filled; may be empty
};

struct VessaQuestRecord {
    std::string title;  // from the quest data; empty when it gives none
    uint8_t active = 0;
    int16_t huntCount = 0;
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    VessaQuestTarget targets[3];
};
