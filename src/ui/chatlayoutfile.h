#pragma once
// The chat window's tab layout in the player's layout file: the drag-lock
// flag, then one table per tab (the chat window's tabs first, then the
// torn-off ones with their window's place and size). The file is read back
// as a script, so every name is written as a string literal that cannot end
// early: a name can come from the player and must stay text.
#include <string>

class ChatSubWndList;

namespace chatlayout {

inline constexpr const char* kUserFile = "SaveData\\ChatWndInfo_U.lua";

std::string Format(bool canDrag, const ChatSubWndList& tabs, const ChatSubWndList& tornOff);
// Writes the text beside the file and renames it over, so a failed write
// leaves the old layout; false when it failed.
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace chatlayout
