// Cutting the received byte stream into packets, and sizing requests, by the
// packet length table.
#include "network/connection.h"
#include "network/packetlengthtable.h"

namespace {
// Requests that are not in the table but go out with a fixed size.
constexpr int kFixedRequest02BF = 0x02BF;
constexpr int kFixedRequest02C0 = 0x02C0;
// Id and length field of a variable-length packet.
constexpr int kVariableHeaderSize = 4;
}  // namespace

uint16_t GetPacketId(const void* packet) {
    const auto* p = static_cast<const uint8_t*>(packet);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int CTevConnection::GetPacketSize(int id) {
    if (id == kFixedRequest02BF) return 12;
    if (id == kFixedRequest02C0) return 4;
    const int size = PacketLengthTable().GetLength(id).second;
    return size <= 2 ? 2 : size;
}

bool CTevConnection::RecvPacket(std::span<uint8_t, kPacketBufferSize> buffer, uint16_t* length) {
    uint8_t header[kVariableHeaderSize];
    if (!recvQueue_.Peek(2, header)) return false;
    const uint16_t id = GetPacketId(header);
    uint16_t size;
    if (PacketLengthTable().GetLength(id).first == CPacketLengthTable::kFixed) {
        size = static_cast<uint16_t>(GetPacketSize(id));
    } else {
        if (!recvQueue_.Peek(kVariableHeaderSize, header)) return false;
        size = static_cast<uint16_t>(header[2] | (header[3] << 8));
        if (size < kVariableHeaderSize) {
            // Shorter than its own header: taking it would consume too little
            // (nothing at all for 0) and frame the same bytes again forever.
            BreakStream();
            return false;
        }
    }
    if (!recvQueue_.Pop(size, buffer.data())) return false;
    if (length != nullptr) *length = size;
    return true;
}
