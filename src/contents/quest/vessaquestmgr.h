#pragma once
// The quest list. For now only its life cycle.
#include "base/singleton.h"

class CVessaQuestMgr : public CSingleton<CVessaQuestMgr> {
public:
    bool Init() { return true; }

private:
    friend class CSingleton<CVessaQuestMgr>;
    CVessaQuestMgr() = default;
};

inline CVessaQuestMgr* InstanceCVessaQuestMgr() { return CVessaQuestMgr::Instance(); }
