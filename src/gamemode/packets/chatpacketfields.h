#pragma once
// Reading the texts of the chat and notice packets: the packet's own length
// field bounds every text, a text ends at its first zero, and the callers
// give the longest text they take.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct ChatRoomInfo;

// The length field at offset 2, bounded by the bytes the packet holds; 0
// when the packet is too short to hold it.
size_t ChatPacketLength(std::span<const uint8_t> packet);
// The text from `offset` to the packet's end; false (the packet dropped)
// for an empty text or one longer than `limit`.
bool ChatPacketText(std::span<const uint8_t> packet, size_t offset, size_t limit, std::string& text);
// The text from `offset` to the packet's end, cut to `limit` bytes (empty
// when the packet ends before `offset`).
std::string ChatPacketTail(std::span<const uint8_t> packet, size_t offset, size_t limit);
// A text field of `size` bytes (ending at its first zero).
std::string ChatPacketField(std::span<const uint8_t> packet, size_t offset, size_t size);
// A 24-byte name field (at most 23 characters of it are kept).
std::string ChatPacketName(std::span<const uint8_t> packet, size_t offset);
uint32_t ChatPacketU32(std::span<const uint8_t> packet, size_t offset);
uint16_t ChatPacketU16(std::span<const uint8_t> packet, size_t offset);
uint8_t ChatPacketU8(std::span<const uint8_t> packet, size_t offset);

// A room's board (0x00D7, 0x00DF): the owner's id and the room; the title
// runs to the length field, never past the packet, and at most 60 bytes of
// it are kept. False (the packet dropped) when the fixed fields are missing.
bool ReadChatRoomPacket(std::span<const uint8_t> packet, uint32_t& owner, ChatRoomInfo& room);
