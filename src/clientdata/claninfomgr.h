#pragma once
// The clan of the player's character, as the server reports it.
#include <cstdint>
#include <list>
#include <string>

#include "base/singleton.h"

class CClanInfoMgr : public CSingleton<CClanInfoMgr> {
public:
    struct Relation {
        int32_t kind = 0;  // 0 the packet's first group, 1 its second
        std::string clanName;
    };

    // Back to no clan: empty texts, zero numbers, no relations.
    void Reset();

    bool m_ok = false;
    std::string m_clanName;
    std::string m_masterName;
    int32_t m_windowCount = 0;
    int32_t m_memberCount1 = 0;
    int32_t m_memberCount2 = 0;
    std::string m_clanMap;
    int32_t m_clanId = 0;
    bool m_hasClan = false;
    std::list<Relation> m_relations;

private:
    friend class CSingleton<CClanInfoMgr>;
    CClanInfoMgr() { m_ok = true; }
};

inline CClanInfoMgr* InstanceCClanInfoMgr() { return CClanInfoMgr::Instance(); }
