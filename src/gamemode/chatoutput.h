#pragma once
// How game-mode code prints into the chat: a line of the chat window (with
// its colour, kind and partner name), the same line for the second list,
// the chat window brought up, a line of the chat room window. Each does
// nothing while there is no window manager.
#include <cstdint>
#include <string>

// Chat colours the chat code shares (0x00BBGGRR).
inline constexpr uint32_t kChatRed = 0x0000FF;
inline constexpr uint32_t kChatYellow = 0x00FFFF;
inline constexpr uint32_t kChatCyan = 0xFFFF00;
inline constexpr uint32_t kChatWhite = 0xFFFFFF;

void PrintChatLine(const std::string& text, uint32_t colour, int32_t kind = 0, const char* partner = nullptr);
void PrintChatLineAlt(const std::string& text, uint32_t colour, int32_t kind = 0, const char* partner = nullptr);
void ShowChatWindow();
// The chat window brought up, then the line.
void ShowChatLine(const std::string& text, uint32_t colour, int32_t kind = 0);
void PrintChatRoomLine(const std::string& text, uint32_t colour);
// The player sits in a chat room while its window is open.
bool InChatRoom();
