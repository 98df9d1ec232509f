#pragma once
// The client commands with behaviour of their own (help, the chat log, the
// head and body turns, the greeting, the AI trace, the windows and the camera
// requests); the command processor calls them.
#include <cstdint>
#include <string>

class CGameMode;

namespace commandacts {

// 13: the script's help lines, then a tip.
void ShowHelp();
// 85: the emotion words.
void ListEmotions();
// 101: the chat log on (a new numbered file of the "Chat" folder) or off.
void ToggleChatLog(CGameMode& mode);
// 107: the head turns to the other side; quick nods while seated count.
void NodHead(CGameMode& mode);
// 108 and 109: the player turns one direction to the left or right.
void TurnPlayer(CGameMode& mode, bool left);
// 148: the greeting to friends (the chat input text; empty: cleared).
void SetFriendGreeting(const std::string& argument);
// 159: the companion AI's trace file on or off.
void ToggleAiTrace();
// 22: the vending shop or the chat room set-up window.
void OpenChatRoomSetup(CGameMode& mode);
// Opens the window of the id when closed, closes it when open.
void ToggleWindow(int32_t id);
// 225: the camera's values to the server, one or all of them replaced.
void SendCameraValues(const std::string* args);

// The numbered chat log file: "Chat.txt", else the first free
// "Chat%03d.txt" (1 to 999) in the folder; empty when all are taken.
std::string NextChatLogName(const std::string& folder);

}  // namespace commandacts
