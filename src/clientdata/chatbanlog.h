#pragma once
// "ProhibitionLog.gd": the chat bans given on this machine, little-endian,
// a signed count and then the records back to back (name length with the
// zero, name, server-name length, server name, account id, character id,
// minutes, date, time). Shared by the client data's reader and writer.
#include <cstdint>
#include <span>
#include <vector>

struct CHAT_BAN_RECORD;

inline constexpr const char* kChatBanLogFile = "ProhibitionLog.gd";
// The record's text fields (a longer stored length ends the reading).
inline constexpr uint32_t kChatBanTextField = 32;

inline uint32_t PackBanDate(int32_t year, int32_t month, int32_t day) {
    return static_cast<uint32_t>(year) << 16 | static_cast<uint32_t>(month) << 8 | static_cast<uint32_t>(day);
}
inline uint32_t PackBanTime(int32_t hour, int32_t minute, int32_t second) {
    return static_cast<uint32_t>(hour) << 16 | static_cast<uint32_t>(minute) << 8 | static_cast<uint32_t>(second);
}

// The records of a file's bytes; a damaged record ends the reading with the
// records read so far.
std::vector<CHAT_BAN_RECORD> ParseChatBanLog(std::span<const uint8_t> bytes);
// One record in the file's layout.
void AppendChatBanRecord(std::vector<uint8_t>& out, const CHAT_BAN_RECORD& record);
