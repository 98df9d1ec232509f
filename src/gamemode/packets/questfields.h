#pragma once
// What the quest packets share: the name of a hunting target (the packet's
// own name for the monsters that carry one, two fixed texts, else the
// monster name table's) and a quest's date in the local calendar.
#include <cstdint>
#include <string>

struct VessaQuestRecord;

std::string QuestTargetName(uint32_t monsterId, const std::string& packetName);
// The date of the seconds since 1970; hour and minute 0 for the time 0.
void SetQuestDate(VessaQuestRecord& quest, uint32_t seconds);
