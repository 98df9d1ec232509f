#pragma once
// Requests of other players to join the player's recruiting party: the one
// on show in the join-request window (326), the ones waiting behind it in
// arrival order, and the applicants the player blocked until the program ends.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "base/singleton.h"

struct JOIN_PARTY_REQUEST {
    // The name field holds 24 bytes with its terminator.
    static constexpr size_t kNameField = 24;
    std::string name;
    uint32_t idA = 0, idB = 0;
    int32_t job = 0, level = 0;
};

class UIRequestJoinPartyMgr : public CSingleton<UIRequestJoinPartyMgr> {
public:
    static constexpr int32_t kWindowId = 326;
    // The message that shows a request in the window (lparam-free: wparam the record).
    static constexpr int32_t kShowRequestMsg = 56;
    // Every join request packet would otherwise add one more waiting
    // request, so a server sending them without end would grow the queue
    // without end: past this many (far more than a party can take) the oldest
    // waiting one goes. The block list grows only by the player's own
    // refusals and keeps every applicant blocked until the program ends.
    static constexpr size_t kQueueCap = 64;

    // A request from the server: dropped for a blocked applicant, shown when
    // no request is on show, else queued.
    void AddRequest(uint32_t idB, uint32_t idA, const std::string& name, int32_t level, int32_t job);
    // After an answer: the next unblocked queued request, or the window closes.
    void ShowNext();
    void Block(uint32_t idB);
    bool IsBlocked(uint32_t idB) const;
    const std::deque<JOIN_PARTY_REQUEST>& GetRequests() const { return m_requests; }
    const std::deque<uint32_t>& GetBlocked() const { return m_blocked; }

private:
    friend class CSingleton<UIRequestJoinPartyMgr>;
    UIRequestJoinPartyMgr() = default;
    std::deque<JOIN_PARTY_REQUEST> m_requests;
    std::deque<uint32_t> m_blocked;
};

inline UIRequestJoinPartyMgr* InstanceUIRequestJoinPartyMgr() { return UIRequestJoinPartyMgr::Instance(); }
