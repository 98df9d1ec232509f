#pragma once
// Reading the texts of the chat and notice packets: the packet's own length
// field bounds every text, a text ends at its first zero, and the callers
// give the longest text they take.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The length field at offset 2, bounded by the bytes the packet holds; 0
// when the packet is too short to hold it.
size_t ChatPacketLength(std::span<const uint8_t> packet);
// The text from `offset` to the packet's end; false (the packet dropped)
// for an empty text or one longer than `limit`.
bool ChatPacketText(std::span<const uint8_t> packet, size_t offset, size_t limit, std::string& text);
// The text from `offset` to the packet's end, cut to `limit` bytes (empty
// when the packet ends before `offset`).
std::string ChatPacketTail(std::span<const uint8_t> packet, size_t offset, size_t limit);
// A 24-byte name field (at most 23 characters of it are kept).
std::string ChatPacketName(std::span<const uint8_t> packet, size_t offset);
uint32_t ChatPacketU32(std::span<const uint8_t> packet, size_t offset);
uint16_t ChatPacketU16(std::span<const uint8_t> packet, size_t offset);
uint8_t ChatPacketU8(std::span<const uint8_t> packet, size_t offset);
