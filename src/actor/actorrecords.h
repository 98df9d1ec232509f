#pragma once
// The records the packet handlers give the actor with its placement and
// motion messages (a pointer in argument 1). The look fields that only
// character-shaped actors read sit at the end of the stand and walk records.
#include <cstdint>

// A new path for a known actor (message 0).
struct WalkPathRecord {
    uint32_t startTime = 0;  // server time at which the path starts
    int32_t sourceX = 0, sourceY = 0;
    int32_t sourceSubX = 0, sourceSubY = 0;  // sixteenths of a cell, 8 the centre
    int32_t destX = 0, destY = 0;
};

// The looks of character-shaped actors.
struct ActorLookFields {
    int32_t weapon = 0;
    int32_t shield = 0;
    int32_t headgearBottom = 0;
    int32_t headgearTop = 0;
    int32_t headgearMid = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t costume = 0;  // the robe
    int32_t bodyStyle = 0;
};

// An actor standing on a cell (messages 3 and 4).
struct StandRecord {
    int32_t id = 0;
    int32_t job = 0;  // mapped through the option word before use (message 4 writes it back)
    int32_t sex = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t direction = 0;  // 0..7
    int32_t walkSpeed = 0;  // ms per cell
    int32_t head = 0;
    int32_t bodyPose = 0;  // 1 dead, 2 sitting (replay playback only)
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t option = 0;
    int32_t pickGroup = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t bodyState2Value1 = 0, bodyState2Value2 = 0;
    int32_t ownerId = 0;  // actors of object kind 8, 9 and 10
    ActorLookFields looks;
};

// An actor walking (messages 5, 6, 122 and 123).
struct WalkRecord {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    uint32_t startTime = 0;
    int32_t sourceX = 0, sourceY = 0;
    int32_t sourceSubX = 0, sourceSubY = 0;
    int32_t destX = 0, destY = 0;
    int32_t walkSpeed = 0;
    int32_t head = 0;
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t option = 0;
    int32_t pickGroup = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t bodyState2Value1 = 0, bodyState2Value2 = 0;
    int32_t ownerId = 0;
    ActorLookFields looks;
};

// A change of the status words (message 43).
struct StatusRecord {
    int32_t bodyState = 0;
    int32_t option = 0;
    int32_t healthState = 0;
    int32_t pickGroup = 0;
};
