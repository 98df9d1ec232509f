#pragma once
// Small records the game mode keeps per map: timed ambient sounds, the skill
// waiting for a target, and the marks of the mini-map.
#include <cstdint>
#include <string>

// A wave played again and again, at an actor's place or at the player's.
struct AmbientSound {
    std::string waveName;
    uint32_t actorId = 0;  // 0: no actor
    uint32_t period = 0;   // ms
    uint32_t nextTime = 0;
};

// The skill being aimed: use kind 0 none, 1 a cell, 2 an actor, 3 blocks
// ground clicks, 4 an actor or the player, 5 a ground skill object.
struct SkillTargetState {
    int32_t useKind = 0;
    int32_t skillId = 0;
    int32_t value = 0;
    int32_t level = 0;
    uint8_t flag = 0;
};

// The NPC a contact (mode message 10) talks to: its id, its kind (45 ends
// the stay on the server) and the byte the talk request carries.
struct NpcContactRecord {
    int32_t npcId = 0;
    int32_t kind = 0;
    uint8_t talkByte = 0;
};

// One skill of a skill list as the list handlers take it: the fields of the
// 15-byte list entry (the older 37-byte entries are read into it).
struct SkillListEntry {
    uint16_t id = 0;
    uint32_t type = 0;
    uint16_t level = 0;
    uint16_t spCost = 0;
    uint16_t range = 0;
    uint8_t upgradable = 0;
    uint16_t secondLevel = 0;
};

// A point drawn on the mini-map: a member's or an NPC's place and colour.
struct MapMarkPoint {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t colour = 0;
    // NPC marks: kept until removed (1) or blinking for 15 s from the time
    // set (0).
    uint8_t keep = 0;
    uint32_t timeSet = 0;
};

// An actor marked on the mini-map: its place and the draws it has left.
struct MinimapActorMark {
    int32_t x = 0;
    int32_t y = 0;
    int32_t remainingDraws = 120;
};

// An arrow of a skill effect, from one point to another; the delay in frames.
struct ArrowEffectShot {
    float from[3] = {};
    float to[3] = {};
    float delay = 0.0f;
};

// A quest or position mark of the mini-map, kept per NPC id: its cell
// (-1, -1 once removed), its icon kind (9999: none) and the icon's value (0:
// not shown on the mini-map window). The NPC shows the same icon over its head.
struct MapMark {
    int32_t x = 0;
    int32_t y = 0;
    int32_t kind = 0;
    uint32_t value = 0;
    std::string text;
};
