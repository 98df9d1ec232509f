/*
 * Holds the steps that take a typed chat line to the current mode: refusing it, choosing the text
 * to send, and sending it as a whisper or a chat command. The refusals return true after asking
 * for a red notice, so a caller can stop there. Whispers and commands leave their text as the
 * window manager's last chat text, because the mode message itself carries only the partner, or
 * the command's kind and arguments.
 */
#include "ui/windows/chatinputsend.h"

#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/uiwindowmgr.h"

namespace chatinput {
namespace {

constexpr uint32_t kChatInputRed = 0x0000FF;
constexpr int32_t kChatInputTypedTagMsg = 3042, kChatInputNotAsciiMsg = 190;
constexpr int32_t kChatInputAsciiService = 1;
constexpr int32_t kChatInputWhisperMsg = 11, kChatInputCommandMsg = 42;
constexpr int32_t kChatInputMaxBytes = 70, kChatInputGrey = 242;

void ChatInputRed(int32_t message) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), kChatInputRed, 0);
}

void ChatInputModeMsg(int32_t message, intptr_t a, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, a, b, c, d);
}

}  // namespace

// The line spans the window less 30 pixels and sits 18 above its bottom: a 280 x 120 window gets
// one 250 wide at (3, 102).
UIChatEditCtrl* AddInputLine(UIWindow& window, int32_t w, int32_t h, int32_t id) {
    auto input = std::make_unique<UIChatEditCtrl>();
    input->Create(w - 30, 16);
    input->Move(3, h - 18);
    input->m_maxLength = kChatInputMaxBytes;
    input->SetBackColor(kChatInputGrey, kChatInputGrey, kChatInputGrey);
    input->SetId(static_cast<uint32_t>(id));
    // Taken before the move, which empties the unique_ptr; the window owns the control from then
    // on and the caller only borrows it.
    UIChatEditCtrl* raw = input.get();
    window.AddChild(std::move(input));
    return raw;
}

bool RefuseLinkTags(UIChatEditCtrl& line) {
    if (!CTagMgr::HasLinkTag(line.GetText().c_str())) return false;
    line.SetText("");
    ChatInputRed(kChatInputTypedTagMsg);
    return true;
}

bool RefuseItemLinkTags(UIChatEditCtrl& line) {
    const std::string text = line.GetText();
    if (text.find("<ITEML>") == std::string::npos && text.find("</ITEML>") == std::string::npos) return false;
    line.SetText("");
    ChatInputRed(kChatInputTypedTagMsg);
    return true;
}

// Works on the text alone, so unlike the tag refusals it leaves the typed line in place.
bool RefuseNonAscii(const std::string& text) {
    if (g_serviceType != kChatInputAsciiService || CClientData::IsAsciiOnly(text)) return false;
    ChatInputRed(kChatInputNotAsciiMsg);
    return true;
}

std::string TextToSend(UIChatEditCtrl& line) {
    const std::string link = line.GetLinkText();
    if (!link.empty()) return link;
    // Inserted item links go out in their encoded form, so the receivers get
    // links and not bare names; the links are spent with the line.
    if (UIItemTagOnChat* tag = line.GetItemTagCtrl(); tag && !tag->GetStoredText().empty()) {
        // Copied out first, since the next call clears the stored text.
        std::string stored = tag->GetStoredText();
        tag->ClearStoredText();
        tag->ClearLinks();
        return stored;
    }
    return line.GetText();
}

void SendWhisper(const std::string& text, const std::string& partner) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetLastChatText(text);
    ChatInputModeMsg(kChatInputWhisperMsg, reinterpret_cast<intptr_t>(partner.c_str()));
}

Command ReadCommand(const std::string& text) {
    Command command;
    CClientData* data = InstanceCClientData();
    if (!data || data->IsEmotionMsg(text.c_str())) return command;
    int32_t kind = 0;
    const int32_t start = data->ProcessChatCommand(text.c_str(), kind, command.args[0], command.args[1], command.args[2]);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A start equal to the length is allowed and gives an empty text; a greater one would make
    // substr throw. With "abc def" and start 4, "def" becomes the last chat text.
    if (windows && start >= 0 && static_cast<size_t>(start) <= text.size())
        windows->SetLastChatText(text.substr(static_cast<size_t>(start)));
    command.kind = kind;
    return command;
}

void SendCommand(const Command& command) {
    // A default Command has kind -1 and stops here; kind 0 is still sent.
    if (command.kind < 0) return;
    ChatInputModeMsg(kChatInputCommandMsg, command.kind, reinterpret_cast<intptr_t>(command.args[0].c_str()),
                     reinterpret_cast<intptr_t>(command.args[1].c_str()),
                     reinterpret_cast<intptr_t>(command.args[2].c_str()));
}

}  // namespace chatinput
