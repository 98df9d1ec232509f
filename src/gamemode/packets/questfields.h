#pragma once
// What the quest packets share: the name of a hunting target (the packet's
// own name for the monsters that carry one, two fixed texts, else the
// monster name table's) and a quest's date in the local calendar.
#include <cstdint>
#include <span>
#include <string>

struct COngoingQuestInfo;
struct QuestHuntSlot;

std::string QuestTargetName(uint32_t monsterId, const std::string& packetName);
// The date of the seconds since 1970; hour and minute 0 for the time 0.
void SetQuestDate(COngoingQuestInfo& quest, uint32_t seconds);
// One hunting target of a quest packet: the key 64 bits wide or a
// sign-extended 32-bit one, then the value, the monster, two or three 16-bit
// values (`withRequired`: level range, count and required count) and the name.
// A hunt target as the hunt count balloon shows it: its name and the count
// hunted against the goal (or "done"); empty for an index outside the slots.
std::string FormatQuestObjective(const COngoingQuestInfo& quest, int32_t index);
void ReadQuestTarget(std::span<const uint8_t> entry, bool wideKey, bool withRequired, QuestHuntSlot& target);
