/*
 * Decodes fields of chat packets by byte offset, each call building its own reader over the span,
 * so no position or state carries over between calls. Texts of variable length are bounded through
 * ChatPacketLength, while scalars and fixed-size fields go by their offset alone and do not
 * consult the length field.
 */
#include "gamemode/packets/chatpacketfields.h"

#include <algorithm>

#include "base/bytereader.h"
#include "gamemode/chatroominfo.h"

namespace {

constexpr size_t kChatPacketNameField = 24;
constexpr size_t kChatPacketNameChars = 23;
// Packet id 2, length 2, owner 4, room id 4, limit 2, users 2 and type 1 make 17; the title starts
// right after.
constexpr size_t kChatRoomPacketHead = 17;
constexpr size_t kChatRoomTitleKept = 60;

template <typename T, T (ByteReader::*Read)()>
T ChatPacketScalar(std::span<const uint8_t> packet, size_t offset) {
    // No Ok() check here, so callers are not told when the packet ends before the value.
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
    // The first test keeps the unsigned subtraction from wrapping. With offset 8 and limit 361,
    // length 369 passes, while 8 and 370 are refused and leave `text` untouched.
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

std::string ChatPacketField(std::span<const uint8_t> packet, size_t offset, size_t size) {
    ByteReader reader(packet);
    reader.Seek(offset);
    return reader.FixedString(size);
}

std::string ChatPacketName(std::span<const uint8_t> packet, size_t offset) {
    std::string name = ChatPacketField(packet, offset, kChatPacketNameField);
    // A field with no zero in its 24 bytes would otherwise give 24 characters.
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

bool ReadChatRoomPacket(std::span<const uint8_t> packet, uint32_t& owner, ChatRoomInfo& room) {
    if (packet.size() < kChatRoomPacketHead) return false;
    ByteReader reader(packet);
    reader.Seek(2);
    const size_t length = reader.U16();
    owner = reader.U32();
    room.roomId = static_cast<int32_t>(reader.U32());
    room.limit = reader.I16();
    room.users = reader.I16();
    room.type = reader.U8();
    // The size check above keeps the clamp's bounds in order. A length of 10 becomes 17, an empty
    // title; 100 in a 100-byte packet leaves 83, cut to 60.
    const size_t titleEnd = std::clamp(length, kChatRoomPacketHead, packet.size());
    room.title = reader.FixedString(std::min(titleEnd - kChatRoomPacketHead, kChatRoomTitleKept));
    return reader.Ok();
}
