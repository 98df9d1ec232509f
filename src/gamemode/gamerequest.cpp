// Building and sending the game mode's requests. Fields past the record
// are never written: a field that does not fit is left out.
#include "gamemode/gamerequest.h"

#include <algorithm>
#include <cstring>

#include "network/connection.h"

GameRequest::GameRequest(uint16_t id) {
    // The floor of 2 leaves room for the id and keeps a negative table length from turning into a
    // huge size_t.
    Allocate(static_cast<size_t>(std::max(2, CTevConnection::GetPacketSize(id))));
    U16(0, id);
}

GameRequest GameRequest::Variable(uint16_t id, size_t size) {
    GameRequest request;
    request.Allocate(std::max<size_t>(size, 4));
    request.U16(0, id);
    // Taken from m_size, so a size of 2, raised to 4 above, is announced as 4.
    request.U16(2, static_cast<uint16_t>(std::min<size_t>(request.m_size, 0xFFFF)));
    return request;
}

void GameRequest::Allocate(size_t size) {
    m_size = size;
    if (size > kLocalBytes) {
        m_heap.assign(size, 0);
    } else {
        // Data() picks the storage by whether m_heap is empty, so a short request must leave it
        // empty.
        m_heap.clear();
        std::fill_n(m_local.begin(), size, uint8_t{0});
    }
}

GameRequest& GameRequest::U8(size_t offset, uint8_t value) {
    // Every setter ends here, so a field across the end is cut bytewise: U32 at offset 4 of 6
    // bytes stores its two low bytes.
    if (offset < m_size) Data()[offset] = value;
    return *this;
}

GameRequest& GameRequest::U16(size_t offset, uint16_t value) {
    // Low byte first on any host: 0x0B69 becomes 69 0B.
    for (size_t i = 0; i < 2; ++i) U8(offset + i, static_cast<uint8_t>(value >> (8 * i)));
    return *this;
}

GameRequest& GameRequest::U32(size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) U8(offset + i, static_cast<uint8_t>(value >> (8 * i)));
    return *this;
}

GameRequest& GameRequest::I64(size_t offset, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    for (size_t i = 0; i < 8; ++i) U8(offset + i, static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
}

GameRequest& GameRequest::Text(size_t offset, std::string_view text, size_t size) {
    const size_t n = std::min(text.size(), size);
    // Text that fills the field gets no closing zero.
    for (size_t i = 0; i < size; ++i) U8(offset + i, i < n ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
}

bool GameRequest::Send() {
    // Exactly 2048 bytes still go out; the limit holds for fixed requests too.
    if (m_size > kMaxVariableRequest) return false;
    return InstanceCTevConnection().SendPacket(static_cast<int>(m_size), Data());
}
