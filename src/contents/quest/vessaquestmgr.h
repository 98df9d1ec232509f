#pragma once
// The quest list. For now its life cycle, the list a new character selection
// empties, and its own serialised form for the replay start state.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/singleton.h"

struct VessaQuestTarget;

class CVessaQuestMgr : public CSingleton<CVessaQuestMgr> {
public:
    bool Init() { return true; }
    void ClearQuestList() { m_questList.clear(); }
    // The quest ids as 32-bit little-endian values, in list order.
    std::vector<uint8_t> SaveToBuffer() const;
    // Appends the ids of a saved form; trailing bytes short of a value are ignored.
    void LoadFromBuffer(std::span<const uint8_t> bytes);
    std::vector<int32_t> m_questList;  // quest ids of the character
    // The name of a hunting objective whose record carries none: the hunted
    // monster's name.
    static std::string BuildTargetName(const VessaQuestTarget& target);

private:
    friend class CSingleton<CVessaQuestMgr>;
    CVessaQuestMgr() = default;
};

inline CVessaQuestMgr* InstanceCVessaQuestMgr() { return CVessaQuestMgr::Instance(); }
