#pragma once
// Shop sign boards. For now only its life cycle.
#include "base/singleton.h"

class CSignBoardMgr : public CSingleton<CSignBoardMgr> {
public:
    // Loads the sign board list; true while nothing is loaded from it yet.
    bool LoadList() { return true; }

private:
    friend class CSingleton<CSignBoardMgr>;
    CSignBoardMgr() = default;
};

inline CSignBoardMgr* InstanceCSignBoardMgr() { return CSignBoardMgr::Instance(); }
