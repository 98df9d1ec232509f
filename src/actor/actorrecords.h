#pragma once
// The records the packet handlers give the actor with its placement and
// motion messages (a pointer in argument 1). Every generation of the
// appearance packets is decoded into one of the two entry records; a field a
// generation does not carry stays 0.
#include <cstdint>

// A new path for a known actor (message 0).
struct WalkPathRecord {
    uint32_t startTime = 0;  // server time at which the path starts
    int32_t sourceX = 0, sourceY = 0;
    int32_t sourceSubX = 0, sourceSubY = 0;  // sixteenths of a cell, 8 the centre
    int32_t destX = 0, destY = 0;
};

// An actor standing on a cell (messages 3, 4, 121 and 124): 31 words in the
// order of the appearance packets' stand record.
struct ACTOR_ENTRY {
    int32_t id = 0;
    int32_t job = 0;  // mapped through the option word before use (messages 4 and 121 write it back)
    int32_t sex = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t direction = 0;  // as sent; the actor faces (direction + 4) x 45 degrees
    int32_t walkSpeed = 0;  // ms per cell
    int32_t xSize = 0, ySize = 0;
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t shield = 0;
    int32_t accessoryBottom = 0;
    int32_t bodyPose = 0;  // 1 dead, 2 sitting
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t option = 0;
    int32_t pickGroup = 0;   // the mode flag
    int32_t shieldView = 0;  // the oldest generation's shield for player-shaped actors
    int32_t accessoryTop = 0;
    int32_t accessoryMid = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDirection = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t bodyState2Value1 = 0;  // the emotion mark
    int32_t bodyState2Value2 = 0;  // the effect-state word
    int32_t robe = 0;
    int32_t ownerId = 0;  // the character id (kept by actors of object kind 8, 9 and 10)
    int32_t bodyStyle = 0;
};
static_assert(sizeof(ACTOR_ENTRY) == 31 * sizeof(int32_t));

// An actor walking (messages 5, 6, 122 and 123): 32 words in the order of
// the appearance packets' move record.
struct ACTOR_MOVE_ENTRY {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    uint32_t startTime = 0;  // the server tick at which the walk started
    int32_t sourceX = 0, sourceY = 0;
    int32_t sourceSubX = 0, sourceSubY = 0;
    int32_t destX = 0, destY = 0;
    int32_t walkSpeed = 0;
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t shield = 0;
    int32_t accessoryBottom = 0;
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t option = 0;
    int32_t pickGroup = 0;
    int32_t shieldView = 0;
    int32_t accessoryTop = 0;
    int32_t accessoryMid = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDirection = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t bodyState2Value1 = 0;
    int32_t bodyState2Value2 = 0;
    int32_t robe = 0;
    int32_t ownerId = 0;
    int32_t bodyStyle = 0;
};
static_assert(sizeof(ACTOR_MOVE_ENTRY) == 32 * sizeof(int32_t));

// The looks of character-shaped actors, as both entries carry them.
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

template <typename Entry>
ActorLookFields LookFieldsOf(const Entry& entry) {
    return {entry.weapon,      entry.shield,      entry.accessoryBottom, entry.accessoryTop, entry.accessoryMid,
            entry.headPalette, entry.bodyPalette, entry.robe,            entry.bodyStyle};
}

// A change of the status words (message 43).
struct StatusRecord {
    int32_t bodyState = 0;
    int32_t option = 0;
    int32_t healthState = 0;
    int32_t pickGroup = 0;
};
