/*
 * Keeps a cache of name cards by actor id and asks the server for those not yet complete. Asking
 * for a card queues its id, the per-frame step moves one queued id at a time to the in-flight list
 * as it sends the request, and the full reply marks the card complete. The cards can also be
 * written to bytes and read back, independently of the request queues.
 */
#include "actor/actornamecard.h"

#include <algorithm>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "network/connection.h"
#include "platform/clock.h"

void CActorNameCard::Clear() {
    name.clear();
    partyName.clear();
    guildName.clear();
    guildPositionName.clear();
    titleName.clear();
    extraName.clear();
    groupId = 0;
}

// The reference may point into the map, so do not keep it: removing the card, clearing, loading or
// adding an unknown id to a full cache destroys what it refers to.
const CActorNameCard& CActorNameCardHolder::GetCard(uint32_t id) {
    const auto it = m_cards.find(id);
    if (it != m_cards.end() && it->second.complete) return it->second;
    if (m_pendingIds.size() < kMaxPendingIds &&
        std::find(m_pendingIds.begin(), m_pendingIds.end(), id) == m_pendingIds.end())
        m_pendingIds.push_back(id);
    static const CActorNameCard emptyCard;
    return emptyCard;
}

// Unlike GetCard this queues no request, and looking up an unknown id inserts a card.
std::string CActorNameCardHolder::GetName(uint32_t id) { return CardOf(id).name; }

// Leaves completeness alone, so GetCard goes on returning the empty card for a new id until
// SetCard runs.
void CActorNameCardHolder::SetName(uint32_t id, const std::string& name) { CardOf(id).name = name; }

void CActorNameCardHolder::SetGuildPositionName(uint32_t id, const std::string& text) {
    CardOf(id).guildPositionName = text;
}

void CActorNameCardHolder::SetTitleName(uint32_t id, const std::string& text) { CardOf(id).titleName = text; }

void CActorNameCardHolder::SetCard(uint32_t id, const std::string& name, const std::string& partyName,
                                   const std::string& guildName, const std::string& guildPositionName,
                                   const std::string& titleName, const std::string& extraName, int32_t groupId) {
    CActorNameCard& card = CardOf(id);
    card.name = name;
    card.partyName = partyName;
    card.guildName = guildName;
    card.guildPositionName = guildPositionName;
    card.titleName = titleName;
    card.extraName = extraName;
    card.groupId = groupId;
    card.complete = 1;
}

// The map is ordered by id, so the first match is the smallest. Incomplete cards take part too.
uint32_t CActorNameCardHolder::FindIdByName(const std::string& name) const {
    for (const auto& [id, card] : m_cards)
        if (card.name == name) return id;
    return 0;
}

void CActorNameCardHolder::Clear() {
    m_cards.clear();
    m_pendingIds.clear();
    // Forgetting the sent requests lets the same ids be asked for again at once.
    m_inFlight.clear();
}

bool CActorNameCardHolder::IsInFlight(uint32_t id) const {
    return std::any_of(m_inFlight.begin(), m_inFlight.end(), [id](const auto& entry) { return entry.first == id; });
}

void CActorNameCardHolder::ProcessRequests() {
    // Entries are appended in the order sent, so the loop can stop at the first recent one. The
    // unsigned difference survives a clock wrap: sent at 0xFFFFFF00 and now 0x100 gives 512 ms.
    const uint32_t now = platform::timeGetTime();
    while (!m_inFlight.empty() && now - m_inFlight.front().second >= kRequestWindowMs) m_inFlight.pop_front();

    uint32_t picked = 0;
    bool found = false;
    // Ids completed since they were queued, or still in flight, are dropped here without using up
    // the frame's request. A later GetCard queues them again if they are still needed.
    while (!m_pendingIds.empty() && !found) {
        const uint32_t id = m_pendingIds.front();
        m_pendingIds.pop_front();
        const auto it = m_cards.find(id);
        const bool complete = it != m_cards.end() && it->second.complete;
        if (!complete && !IsInFlight(id)) {
            picked = id;
            found = true;
        }
    }
    // Id 0 is taken off the queue but never sent.
    if (!found || picked == 0) return;

    // Both numbers go low byte first: packet 0x0368 becomes 68 03, and id 0x00012345 follows as 45
    // 23 01 00.
    uint8_t packet[6] = {static_cast<uint8_t>(kNameRequestPacket & 0xFF), static_cast<uint8_t>(kNameRequestPacket >> 8),
                         static_cast<uint8_t>(picked), static_cast<uint8_t>(picked >> 8),
                         static_cast<uint8_t>(picked >> 16), static_cast<uint8_t>(picked >> 24)};
    SendRequest(packet);
    m_inFlight.emplace_back(picked, now);
}

void CActorNameCardHolder::SendRequest(uint8_t (&packet)[6]) {
    InstanceCTevConnection().SendPacket(static_cast<int>(sizeof packet), packet);
}

namespace {

// The count is in bytes, and no terminator is written.
void WriteNameCardText(ByteWriter& out, const std::string& text) {
    out.I32(static_cast<int32_t>(text.size()));
    out.Bytes(text);
}

// A text of the saved cards: a signed count and that many bytes. False when
// the count is negative or runs past the buffer.
bool ReadNameCardText(ByteReader& in, std::string& text) {
    const int32_t count = in.I32();
    // The sign is checked before the cast below, which would turn -1 into a huge size.
    if (in.Failed() || count < 0) return false;
    const auto bytes = in.Span(static_cast<size_t>(count));
    if (in.Failed()) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

uint32_t CActorNameCardHolder::SaveToBuffer(std::vector<uint8_t>& bytes) const {
    // Without a card the caller's bytes stay as they are (a replay writes
    // no name block then).
    if (m_cards.empty()) return 0;
    ByteWriter out;
    out.U32(static_cast<uint32_t>(m_cards.size()));
    for (const auto& [id, card] : m_cards) {
        out.U32(id);
        WriteNameCardText(out, card.name);
        WriteNameCardText(out, card.partyName);
        WriteNameCardText(out, card.guildName);
        WriteNameCardText(out, card.guildPositionName);
    }
    bytes = out.Take();
    return static_cast<uint32_t>(m_cards.size());
}

// An empty buffer leaves the present cards untouched.
uint32_t CActorNameCardHolder::LoadFromBuffer(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return 0;
    m_cards.clear();
    ByteReader in(bytes.data(), bytes.size());
    const uint32_t count = in.U32();
    // The count comes from the data, so the loop also ends as soon as the reader fails.
    for (uint32_t i = 0; i < count && in.Ok(); ++i) {
        const uint32_t id = in.U32();
        std::string texts[4];
        bool whole = in.Ok();
        for (std::string& text : texts) whole = whole && ReadNameCardText(in, text);
        if (!whole) break;  // the damaged card and everything after it are dropped
        // The card is made only after all four texts were read, so a cut-off record leaves no
        // half-filled card. Completeness is not stored: loaded names are found by GetName and
        // FindIdByName, while GetCard still requests the full card.
        CActorNameCard& card = CardOf(id);
        // An id that occurs twice in the bytes keeps only its later texts.
        card.Clear();
        if (!texts[0].empty()) card.name = texts[0];
        if (!texts[1].empty()) card.partyName = texts[1];
        if (!texts[2].empty()) card.guildName = texts[2];
        if (!texts[3].empty()) card.guildPositionName = texts[3];
    }
    return static_cast<uint32_t>(m_cards.size());
}
