#pragma once
// The quest list. For now its life cycle, the list a new character selection
// empties, and its own serialised form for the replay start state.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/singleton.h"
#include "contents/quest/vessaquestrecord.h"

class CVessaQuestMgr : public CSingleton<CVessaQuestMgr> {
public:
    bool Init() { return true; }
    void ClearQuestList() { m_questList.clear(); }
    // The quest ids as 32-bit little-endian values, in list order.
    std::vector<uint8_t> SaveToBuffer() const;
    // Appends the ids of a saved form; trailing bytes short of a value are ignored.
    void LoadFromBuffer(std::span<const uint8_t> bytes);
    std::vector<int32_t> m_questList;  // quest ids of the character
    // The quests by id, as the quest list packets fill them.
    std::map<int32_t, VessaQuestRecord> m_quests;
    // Sets whether a known quest runs; false when the id is not there.
    bool SetQuestActive(int32_t questId, uint8_t active);
    // Redraws the quest window and has it reload its list.
    void RefreshWindows();
    // Forgets the quest of the id (from the list too).
    void RemoveQuest(int32_t questId);
    // Stores a quest under its id (listed once).
    void SetQuest(int32_t questId, const VessaQuestRecord& quest);
    // The words of a hunt condition: the monster kinds its flag bits name,
    // then the level range (a bound of 0 is open, a negative one shows none).
    static std::string GetConditionText(uint32_t conditionFlags, int32_t minLevel, int32_t maxLevel);
    // The name of a hunting objective whose record carries none: the hunted
    // monster's name.
    static std::string BuildTargetName(const VessaQuestTarget& target);

private:
    friend class CSingleton<CVessaQuestMgr>;
    CVessaQuestMgr() = default;
};

inline CVessaQuestMgr* InstanceCVessaQuestMgr() { return CVessaQuestMgr::Instance(); }
