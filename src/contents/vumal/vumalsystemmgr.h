#pragma once
// The mentoring system. For now its life cycle and the relations a new
// character selection forgets.
#include <cstdint>
#include <vector>

#include "base/singleton.h"

class CVumalSystemMgr : public CSingleton<CVumalSystemMgr> {
public:
    void Clear() { m_relations.clear(); }
    std::vector<uint32_t> m_relations;  // character ids of mentors and pupils
    // The number the server reports for the player's mail box header (kept
    // across Clear).
    int32_t m_headerCount = 0;

private:
    friend class CSingleton<CVumalSystemMgr>;
    CVumalSystemMgr() = default;
};

inline CVumalSystemMgr* InstanceCVumalSystemMgr() { return CVumalSystemMgr::Instance(); }
