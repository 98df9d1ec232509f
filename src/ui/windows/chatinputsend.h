#pragma once
// What the chat inputs of the chat room and whisper windows do with a typed
// line: refuse typed link tags and, for the ASCII-only service, other bytes;
// send the line to a partner as a whisper; or read it as a chat command and
// hand that to the game mode.
#include <cstdint>
#include <string>

class UIChatEditCtrl;
class UIWindow;

namespace chatinput {

// The input line along the bottom of a window w x h: 70 bytes at most, a
// light grey back, the id given; added to the window.
UIChatEditCtrl* AddInputLine(UIWindow& window, int32_t w, int32_t h, int32_t id);

// True (the reason printed in red, the line emptied when `empty` is set)
// when the typed line may not be sent: link tags typed as text, or bytes
// above ASCII on the ASCII-only service.
// The same for the item-link tags alone ("<ITEML>", "</ITEML>"): the
// whisper line sends navigation tags typed as text.
bool RefuseItemLinkTags(UIChatEditCtrl& line);
bool RefuseLinkTags(UIChatEditCtrl& line);
bool RefuseNonAscii(const std::string& text);
// The text to send: the link form when the line holds navigation links, the
// encoded form (its item links then spent) when it holds item links.
std::string TextToSend(UIChatEditCtrl& line);
// The text becomes the last chat text and the mode whispers it to the partner.
void SendWhisper(const std::string& text, const std::string& partner);

// A typed line read as a chat command: its kind (-1: nothing to send, an
// emotion word) and three arguments; the chat text after the command word
// became the last chat text.
struct Command {
    int32_t kind = -1;
    std::string args[3];
};
Command ReadCommand(const std::string& text);
// Mode message 42 with the kind and the arguments.
void SendCommand(const Command& command);

}  // namespace chatinput
