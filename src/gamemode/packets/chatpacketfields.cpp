#include "gamemode/packets/chatpacketfields.h"

#include <algorithm>

#include "base/bytereader.h"

namespace {

constexpr size_t kChatPacketNameField = 24;
constexpr size_t kChatPacketNameChars = 23;

template <typename T, T (ByteReader::*Read)()>
T ChatPacketScalar(std::span<const uint8_t> packet, size_t offset) {
    ByteReader reader(packet);
    reader.Seek(offset);
    return (reader.*Read)();
}

}  // namespace

size_t ChatPacketLength(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Seek(2);
    const uint16_t length = reader.U16();
    return reader.Ok() ? std::min<size_t>(length, packet.size()) : 0;
}

bool ChatPacketText(std::span<const uint8_t> packet, size_t offset, size_t limit, std::string& text) {
    const size_t length = ChatPacketLength(packet);
    if (length <= offset || length - offset > limit) return false;
    text = ChatPacketTail(packet, offset, limit);
    return true;
}

std::string ChatPacketTail(std::span<const uint8_t> packet, size_t offset, size_t limit) {
    const size_t length = ChatPacketLength(packet);
    if (length <= offset) return std::string();
    ByteReader reader(packet);
    reader.Seek(offset);
    return reader.FixedString(std::min(length - offset, limit));
}

std::string ChatPacketName(std::span<const uint8_t> packet, size_t offset) {
    ByteReader reader(packet);
    reader.Seek(offset);
    std::string name = reader.FixedString(kChatPacketNameField);
    if (name.size() > kChatPacketNameChars) name.resize(kChatPacketNameChars);
    return name;
}

uint32_t ChatPacketU32(std::span<const uint8_t> packet, size_t offset) {
    return ChatPacketScalar<uint32_t, &ByteReader::U32>(packet, offset);
}

uint16_t ChatPacketU16(std::span<const uint8_t> packet, size_t offset) {
    return ChatPacketScalar<uint16_t, &ByteReader::U16>(packet, offset);
}

uint8_t ChatPacketU8(std::span<const uint8_t> packet, size_t offset) {
    return ChatPacketScalar<uint8_t, &ByteReader::U8>(packet, offset);
}
