#pragma once
// The window manager's part of a replay's start: a settings record, the
// state of the open windows that carry state, and an empty reserved record,
// each a run of tagged blocks (u16 tag, i32 payload length, payload) between
// a begin and an end block. The readers give the offset past the end block
// they stopped at, or -1 for empty or foreign data.
#include <cstdint>
#include <vector>

class UIWindowMgr;

std::vector<uint8_t> WriteReplaySettings(UIWindowMgr& windows);
std::vector<uint8_t> WriteReplayWindowStates(UIWindowMgr& windows);
std::vector<uint8_t> WriteReplayReserved();
int32_t ReadReplaySettings(UIWindowMgr& windows, const std::vector<uint8_t>& record);
int32_t ReadReplayWindowStates(UIWindowMgr& windows, const std::vector<uint8_t>& record);
int32_t ReadReplayReserved(const std::vector<uint8_t>& record);

// Appends one block to a record.
void MakeTlvBlock(std::vector<uint8_t>& record, uint16_t tag, const std::vector<uint8_t>& payload);
