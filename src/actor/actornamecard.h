#pragma once
// The names, party, guild and titles of the actors the map server reports by
// number. The holder asks the server for the cards it lacks, at most one
// request a frame and never the same id twice within ten seconds.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CActorNameCard {
public:
    virtual ~CActorNameCard() = default;
    // Empties the six texts and the group; completeness stays.
    void Clear();

    std::string name;
    std::string partyName;
    std::string guildName;
    std::string guildPositionName;
    std::string titleName;
    std::string extraName;
    int32_t groupId = 0;
    uint8_t complete = 0;  // 1 once the server's full reply arrived
};

class CActorNameCardHolder {
public:
    // An id asked for again within this time is not requested again.
    static constexpr uint32_t kRequestWindowMs = 10000;
    static constexpr uint16_t kNameRequestPacket = 0x0368;

    virtual ~CActorNameCardHolder() = default;

    // The complete card of the id; otherwise the id waits for a request and
    // the shared empty card is returned.
    const CActorNameCard& GetCard(uint32_t id);
    // The card's name; an unknown id gets an empty, incomplete card.
    std::string GetName(uint32_t id);
    void SetName(uint32_t id, const std::string& name);
    void SetGuildPositionName(uint32_t id, const std::string& text);
    void SetTitleName(uint32_t id, const std::string& text);
    // A full reply of the server.
    void SetCard(uint32_t id, const std::string& name, const std::string& partyName, const std::string& guildName,
                 const std::string& guildPositionName, const std::string& titleName, const std::string& extraName,
                 int32_t groupId);
    bool HasCard(uint32_t id) const { return m_cards.count(id) != 0; }
    void RemoveCard(uint32_t id) { m_cards.erase(id); }
    // The smallest id whose name equals the text byte for byte; 0 for none.
    uint32_t FindIdByName(const std::string& name) const;
    void Clear();
    // Once per frame: sends at most one name request.
    void ProcessRequests();
    // The cards' ids and first four texts; the array is replaced by exactly
    // the bytes written (left as it was when there is no card). Returns the
    // count.
    uint32_t SaveToBuffer(std::vector<uint8_t>& bytes) const;
    // Replaces the cards by those of the bytes; a damaged buffer keeps the
    // whole cards before the damage. Returns the number of cards held.
    uint32_t LoadFromBuffer(const std::vector<uint8_t>& bytes);

    size_t GetPendingCount() const { return m_pendingIds.size(); }
    size_t GetCardCount() const { return m_cards.size(); }

    // The cards are a cache: at this many an unknown id first empties it
    // (cards still wanted are asked for again), so that actors without end
    // cannot grow it without end.
    static constexpr size_t kMaxCards = 16384;
    // Ids waiting for a request (one leaves a frame); further ones wait
    // until they are asked for again.
    static constexpr size_t kMaxPendingIds = 1024;
    size_t GetInFlightCount() const { return m_inFlight.size(); }

protected:
    // Hands the six request bytes to the connection.
    virtual void SendRequest(uint8_t (&packet)[6]);

private:
    CActorNameCard& CardOf(uint32_t id) {
        if (m_cards.size() >= kMaxCards && !m_cards.contains(id)) m_cards.clear();
        return m_cards[id];
    }
    bool IsInFlight(uint32_t id) const;

    std::map<uint32_t, CActorNameCard> m_cards;
    std::deque<uint32_t> m_pendingIds;
    std::deque<std::pair<uint32_t, uint32_t>> m_inFlight;  // id, time sent
};
