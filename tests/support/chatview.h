#pragma once
// What the running client shows of chat: the chat window's history lines and
// the player's own balloon, for tests that drive the real program.
#include <cstdint>
#include <string>
#include <vector>

class UINewChatWnd;

namespace testsupport {

// The open chat window; nullptr before the game screen.
UINewChatWnd* ChatWindow();

// The chat window's first tab holds the line in the colour.
bool ChatWindowShows(const std::string& line, uint32_t colour);

// Every line of the chat window's first tab, oldest first.
std::vector<std::string> ChatWindowLines();

// The player's own balloon text; empty without one.
std::string PlayerBalloonText();

}  // namespace testsupport
