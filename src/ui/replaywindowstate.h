#pragma once
// The window manager's part of a replay's start: a settings record, the
// state of the open windows that carry state, and an empty reserved record,
// each a run of tagged blocks (u16 tag, i32 payload length, payload) between
// a begin and an end block. The readers give the offset past the end block
// they stopped at, or -1 for empty or foreign data.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class UIWindowMgr;

std::vector<uint8_t> WriteReplaySettings(UIWindowMgr& windows);
std::vector<uint8_t> WriteReplayWindowStates(UIWindowMgr& windows);
std::vector<uint8_t> WriteReplayReserved();
int32_t ReadReplaySettings(UIWindowMgr& windows, const std::vector<uint8_t>& record);
int32_t ReadReplayWindowStates(UIWindowMgr& windows, const std::vector<uint8_t>& record);
int32_t ReadReplayReserved(const std::vector<uint8_t>& record);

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
