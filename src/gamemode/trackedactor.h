#pragma once
// The one NPC-class actor whose HP and SP the server reports for display
// above it (the actor reads the record when it is told with message 34).
#include <cstdint>

struct TrackedActorRecord {
    int32_t actorId = -1;  // -1: none
    int32_t hp = 0;
    int32_t sp = 0;
    int32_t maxHp = 0;
    int32_t maxSp = 0;
};

extern TrackedActorRecord g_trackedActor;
