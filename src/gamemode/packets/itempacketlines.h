#pragma once
// What the item packets share: their chat lines (failures in red, gains in
// cyan) and the full name of an item as the lines show it.
#include <cstdint>
#include <string>

struct ITEM_RECORD;

namespace itempackets {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;

// A chat line (window manager message 1); `openChat` brings the chat window
// up first (message 3).
void ChatLine(const std::string& text, uint32_t colour, int32_t kind, bool openChat = false);
// The same with a message string as it stands.
void ChatLineMsg(int32_t msgId, uint32_t colour, int32_t kind, bool openChat = false);
std::string FullName(const ITEM_RECORD& item);

}  // namespace itempackets
