#pragma once
// One entry of the party finder's board: what the party looks for, its
// leader and its note. The same value carries the conditions of a search.
#include <cstdint>
#include <string>

class CAdvenPartyInfo {
public:
    CAdvenPartyInfo() = default;
    CAdvenPartyInfo(const CAdvenPartyInfo&) = default;
    CAdvenPartyInfo& operator=(const CAdvenPartyInfo&) = default;
    virtual ~CAdvenPartyInfo() = default;

    bool Tanker = false;
    bool Healer = false;
    bool Dealer = false;
    bool Assist = false;
    int32_t MinLV = 0;
    int32_t MaxLV = 999;
    int32_t Type = 0;
    std::string Memo;
    uint32_t AID = 0;
    uint32_t GID = 0;
    std::string CharName;
};
