#pragma once
// The quest list. For now its life cycle and the list a new character
// selection empties.
#include <cstdint>
#include <vector>

#include "base/singleton.h"

class CVessaQuestMgr : public CSingleton<CVessaQuestMgr> {
public:
    bool Init() { return true; }
    void ClearQuestList() { m_questList.clear(); }
    std::vector<int32_t> m_questList;  // quest ids of the character

private:
    friend class CSingleton<CVessaQuestMgr>;
    CVessaQuestMgr() = default;
};

inline CVessaQuestMgr* InstanceCVessaQuestMgr() { return CVessaQuestMgr::Instance(); }
