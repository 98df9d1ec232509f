/*
 * Turns chat calls into messages to the window manager, which is looked up anew on each call, so
 * the output is dropped while there is none. The two line printers share one sender and differ
 * only in the message number.
 */
#include "gamemode/chatoutput.h"

#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kChatRoomWindowId = 28;

// Text and partner travel as raw pointers cast to integers and still belong to the caller, so the
// receiver can count on them only until SendMsg returns. A null partner goes out as 0.
void SendChatMsg(int32_t message, const std::string& text, uint32_t colour, int32_t kind, const char* partner) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(message, reinterpret_cast<intptr_t>(text.c_str()), colour, kind,
                         reinterpret_cast<intptr_t>(partner));
}

}  // namespace

void PrintChatLine(const std::string& text, uint32_t colour, int32_t kind, const char* partner) {
    SendChatMsg(UIWindowMgr::MSG_CHAT_LINE, text, colour, kind, partner);
}

void PrintChatLineAlt(const std::string& text, uint32_t colour, int32_t kind, const char* partner) {
    SendChatMsg(UIWindowMgr::MSG_CHAT_LINE_ALT, text, colour, kind, partner);
}

void ShowChatWindow() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
}

void ShowChatLine(const std::string& text, uint32_t colour, int32_t kind) {
    ShowChatWindow();
    PrintChatLine(text, colour, kind);
}

void PrintChatRoomLine(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_ROOM_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour);
}

bool InChatRoom() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(kChatRoomWindowId);
}
