#pragma once
// The local player's active statuses and running skill delays, in order of
// arrival. The packet handlers keep them; the status icons, the shortcut and
// quick slot bars, map and zone changes read them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamemode/cooltimer.h"

// The time a status or delay has already run (its total minus what remains),
// as the server's 32-bit clock counts it: the words come from the network, so
// the difference wraps instead of overflowing.
inline int32_t ElapsedOfTimer(int32_t totalMs, int32_t remainingMs) {
    return static_cast<int32_t>(static_cast<uint32_t>(totalMs) - static_cast<uint32_t>(remainingMs));
}

struct StatusIconEntry {
    int32_t id = 0;
    uint32_t endTime = 0;  // game clock ms; kNoEnd: none
    int32_t value = 0;
    int32_t totalTime = 0;      // ms, as the server sent it
    int32_t remainingTime = 0;  // ms at arrival
    static constexpr uint32_t kNoEnd = 999999;
};

struct SkillDelayEntry {
    int32_t id = 0;  // a skill id, or the group ids 577 and 9999
    uint32_t endTime = 0;
    int32_t totalTime = 0;
    std::vector<CCooltimer> shortcutClocks;   // one per icon key of the shortcut bar
    std::vector<CCooltimer> quickSlotClocks;  // and of the quick slot bar
};

// Where a bar shows a skill icon (its key and place); the shortcut bar and
// the quick slot bar refill their lists when they draw, and the skill delays
// make their clocks for these icons.
struct SkillIconPlace {
    int32_t skillId = 0;
    int32_t key = 0;
    int32_t x = 0, y = 0;
};

extern std::vector<StatusIconEntry> g_statusIconList;
extern std::vector<SkillIconPlace> g_shortcutSkillIcons;
extern std::vector<SkillIconPlace> g_quickSlotSkillIcons;
extern std::vector<SkillDelayEntry> g_skillDelayList;

// The most entries the status icon list and the skill delay list keep: far
// more than a player ever has at once, so that packets adding one more each
// (the delay list takes an id twice) cannot grow them without end. Entries
// past it are not kept.
inline constexpr size_t kMaxStatusIcons = 1024;
inline constexpr size_t kMaxSkillDelays = 1024;
// Append to those lists unless they are full.
void AddStatusIcon(const StatusIconEntry& entry);
void AddSkillDelay(SkillDelayEntry entry);

// The clock end times are taken from: the replay's while one is played back,
// else timeGetTime.
uint32_t GameClockNow();

// Whether the status list holds the id.
bool StatusListHolds(int32_t statusId);
// Whether the player has a status on: any id of the list but 40 and 42.
bool IsActiveStatus(int32_t statusId);
