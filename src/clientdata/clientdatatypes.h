#pragma once
// Small records the client data object keeps in its lists and tables.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/filetime.h"

// One shortcut slot: type (0 empty), an item or skill id, a count or level.
#pragma pack(push, 1)
struct SHORTCUT_SLOT {
    uint8_t type = 0;
    uint32_t id = 0;
    uint16_t count = 0;
};
#pragma pack(pop)
static_assert(sizeof(SHORTCUT_SLOT) == 7);

// One mini party window slot: flag 1 for a real entry, the member's account
// id as the key, the place of its window.
struct MINI_PARTY_SLOT {
    int32_t flag = 0;
    int32_t key = 0;
    int32_t slot = 0;
};

// One logged chat ban (84 bytes as stored in memory).
struct CHAT_BAN_RECORD {
    int32_t targetAid = 0;
    int32_t targetGid = 0;
    uint32_t minutes = 0;
    uint32_t date = 0;  // year << 16 | month << 8 | day
    uint32_t time = 0;  // hour << 16 | minute << 8 | second
    char targetName[32] = {};
    char serverName[32] = {};
};
static_assert(sizeof(CHAT_BAN_RECORD) == 84);

// A skill held back until a tick; skill 577 holds back every skill.
struct SKILL_DELAY {
    int32_t skillId = 0;
    uint32_t readyTick = 0;
};

// One achievement as the server reports it.
struct ACHIEVEMENT_RECORD {
    uint8_t kind = 0;
    uint8_t completed = 0;
    std::array<int32_t, 8> progress = {};
    int64_t value = 0;
    int32_t completionTime = 0;
    uint8_t flag = 0;
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
};

// One objective line of a traced achievement, ready to draw.
struct CTracedAchievementLine {
    std::string text;
    uint8_t done = 0;
    bool operator==(const CTracedAchievementLine&) const = default;
};

// One achievement traced on screen, with its ready-made objective lines.
struct CTracedAchievement {
    uint8_t expanded = 0;  // the lines shown, or only their count
    uint8_t completed = 0;
    int32_t id = 0;
    std::string title;
    std::vector<CTracedAchievementLine> lines;
};

// A companion's status (homunculus or mercenary) and its actor state.
struct COMPANION_STATE {
    int32_t actorId = 0;
    std::string name;
    int32_t hp = 0, maxHp = 0, sp = 0, maxSp = 0;
    int32_t value1 = 0, value2 = 0;  // the two further values the resets clear
    std::vector<int32_t> values;     // the rest of the status record
    int32_t x = 0, y = 0;
};

// What the homunculus and mercenary packets tell beyond the companion's
// state: the values their windows show, kept as sent.
struct HOMUN_VALUES {
    int32_t job = 0;
    int32_t present = 0;
    uint8_t flag = 0;
    int32_t level = 0, fullness = 0, intimacy = 0;
    int32_t appearance = 0;  // 0: the job's own appearance
    std::array<int16_t, 8> values = {};
    int32_t skillPoints = 0, h1 = 0;
    int32_t warnedFullness = 0;  // the last fullness warned about
    int32_t feedingMark = 0;
};

struct MERC_VALUES {
    int32_t exists = 0;
    int32_t job = 0;
    std::array<int16_t, 8> values = {};
    int32_t level = 0;
    uint32_t expiry = 0;
    int16_t r1 = 0, r4 = 0;
    uint32_t r2 = 0, r3 = 0;
};

// An actor's skill override duration (see SetActorOverrideDuration).
struct ACTOR_OVERRIDE_DURATION {
    int32_t actorId = 0;
    int32_t milliseconds = 0;
};

// Two accounts the server relates to the player, with their names and a
// date (month 0: none); the status window shows them.
struct RELATION_INFO {
    uint32_t firstId = 0;
    uint32_t secondId = 0;
    std::string firstName;
    std::string secondName;
    CalendarTime date;
};
