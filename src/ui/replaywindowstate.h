#pragma once
// The tagged blocks of replay start records (u16 tag, i32 payload length,
// payload) between a begin and an end block: the window manager's settings,
// window-state and reserved records (its Write/ReadReplay operations) and the
// state records of the windows that keep state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The message that gives a recreated window its recorded state (wparam the
// address of the bytes, lparam their count). A window that keeps state writes
// it as such a run of blocks from its GetReplayState and reads it back here.
constexpr int32_t kRestoreStateMsg = 123;
// A text block is read into a buffer of this many bytes with its terminator.
constexpr size_t kTlvTextLimit = 259;

// Appends one block to a record: bytes, a text without terminator, an i32.
void MakeTlvBlock(std::vector<uint8_t>& record, uint16_t tag, const std::vector<uint8_t>& payload);
void MakeTlvTextBlock(std::vector<uint8_t>& record, uint16_t tag, std::string_view text);
void MakeTlvI32Block(std::vector<uint8_t>& record, uint16_t tag, int32_t value);

// Hands each block after the begin block to onBlock until the end tag; -1 when
// the first block is not the begin block. A length below zero or past the
// data ends the walk there. Gives the offset it stopped at.
int32_t WalkTlvBlocks(std::span<const uint8_t> record, uint16_t begin, uint16_t end,
                      const std::function<void(uint16_t, const uint8_t*, size_t)>& onBlock);

// The same walk; reachedEnd tells whether it stopped at the end block.
int32_t WalkTlvBlocks(std::span<const uint8_t> record, uint16_t begin, uint16_t end,
                      const std::function<void(uint16_t, const uint8_t*, size_t)>& onBlock, bool& reachedEnd);

// A text block's text: up to its first zero byte, at most kTlvTextLimit bytes.
std::string TlvText(const uint8_t* payload, size_t size);

// The bytes a restore message points at; none for a null address or a
// count below one.
inline std::span<const uint8_t> RestoreStateBytes(intptr_t address, intptr_t count) {
    if (!address || count <= 0) return {};
    return {reinterpret_cast<const uint8_t*>(address), static_cast<size_t>(count)};
}
