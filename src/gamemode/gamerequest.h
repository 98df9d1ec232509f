#pragma once
// One request packet of the game mode, built the one way every request is:
// a zero-filled record starting with the 16-bit id, as long as the packet
// length table says (a variable request carries its own length at offset 2
// and is never longer than kMaxVariableRequest bytes).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class GameRequest {
public:
    static constexpr size_t kMaxVariableRequest = 2048;
    // A request up to this long is built in the record itself (on the
    // builder's stack, as every request is built there and sent at once);
    // only a longer list or line takes memory of its own.
    static constexpr size_t kLocalBytes = 1024;

    // A fixed request of the table's length for the id (2 at least).
    explicit GameRequest(uint16_t id);
    // A variable request with `size` bytes in all (id and length included).
    static GameRequest Variable(uint16_t id, size_t size);

    GameRequest& U8(size_t offset, uint8_t value);
    GameRequest& U16(size_t offset, uint16_t value);
    GameRequest& U32(size_t offset, uint32_t value);
    GameRequest& I64(size_t offset, int64_t value);
    // Text into a field of `size` bytes: at most size bytes, the rest zeros.
    GameRequest& Text(size_t offset, std::string_view text, size_t size);

    // Hands the request to the connection; false when it was not sent (a
    // variable request above the limit, or the connection refused it).
    bool Send();
    std::span<const uint8_t> Bytes() const { return {Data(), m_size}; }

private:
    GameRequest() = default;
    void Allocate(size_t size);
    uint8_t* Data() { return m_heap.empty() ? m_local.data() : m_heap.data(); }
    const uint8_t* Data() const { return m_heap.empty() ? m_local.data() : m_heap.data(); }

    std::array<uint8_t, kLocalBytes> m_local;
    std::vector<uint8_t> m_heap;
    size_t m_size = 0;
};
