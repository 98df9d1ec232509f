#pragma once
// One party member or friend as the party and friend lists keep it; copied by
// value. An empty record (state 0, empty texts) stands for "none found".
#include <cstdint>
#include <string>

class CPartyMemberInfo {
public:
    int32_t state = 0;       // non-zero while the record describes a real member
    int32_t accountId = 0;   // the member's actor id; the party list's key
    int32_t charId = 0;      // the friend list's key
    std::string charName;
    std::string mapName;     // party members: the map file name with ".rsw"
    int32_t role = 0;        // 0 the party leader, 1 the others
    int32_t offline = 0;     // 0 while online
    uint32_t color = 0;      // ARGB display colour, by position in its list
    uint16_t hp = 0;
    uint16_t maxHp = 0;
    int32_t value = 0;       // a further value the party packets set
    uint16_t jobId = 0;
    uint16_t baseLevel = 0;
    int32_t dead = 0;        // 1 while the member is dead
};
