#pragma once
// The records a packet handler hands the user of a skill: the skill aimed at
// an actor (message 37) and the skill cast on a cell (message 38), each by a
// pointer in argument 1.
#include <cstdint>

struct SKILLSTRUCT {
    int32_t skillId = 0;
    int32_t damage = 0;  // the whole damage of the skill
    int32_t attackType = 0;
    int32_t targetId = 0;  // an actor's or a ground skill object's server id
    uint32_t startTime = 0;  // server tick
    int32_t level = 0;  // -2: no casting effect
    int32_t hitCount = 1;
    int32_t hitCellX = -1;  // -1: the target's own position
    int32_t hitCellY = -1;
    int32_t attackMotionTime = 0;
    int32_t hitDelayValue = 0;  // the hit records' motion factor is this / 288
};

struct GROUNDSKILLSTRUCT {
    int32_t skillId = 0;
    uint32_t startTime = 0;  // server tick
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t level = 0;
};
