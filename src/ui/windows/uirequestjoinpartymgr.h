#pragma once
// Requests of other players to join the player's recruiting party, waiting
// in arrival order to be answered one at a time, and the applicants the
// player blocked until the program ends.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/singleton.h"

struct JOIN_PARTY_REQUEST {
    uint32_t idA = 0, idB = 0;
    std::string name;
    int32_t level = 0, job = 0;
};

class UIRequestJoinPartyMgr : public CSingleton<UIRequestJoinPartyMgr> {
public:
    // Queues a request; an applicant the player blocked is dropped.
    void AddRequest(uint32_t idB, uint32_t idA, const std::string& name, int32_t level, int32_t job);
    void Block(uint32_t idB) { m_blocked.push_back(idB); }
    const std::deque<JOIN_PARTY_REQUEST>& GetRequests() const { return m_requests; }

private:
    friend class CSingleton<UIRequestJoinPartyMgr>;
    UIRequestJoinPartyMgr() = default;
    std::deque<JOIN_PARTY_REQUEST> m_requests;
    std::vector<uint32_t> m_blocked;
};

inline UIRequestJoinPartyMgr* InstanceUIRequestJoinPartyMgr() { return UIRequestJoinPartyMgr::Instance(); }
