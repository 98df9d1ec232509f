// Whispers: a received whisper goes to the sender's whisper window or, as a
// line labelled by the sender's relation to the player, to the chat window;
// the game masters' whispers also show in the announcement balloon; an away
// reply answers once. The server's result of the player's own whisper shows
// the line sent or why it was not delivered.
#include <cstring>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/controls/tagmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

constexpr uint32_t kWhisperWindowColour = 0x222222;
constexpr uint32_t kWhisperOwnWindowColour = 0x7800;
constexpr uint32_t kWhisperLineColour = 0xFFFF;
constexpr int32_t kWhisperKind = 2, kWhisperGmKind = 22;
constexpr int32_t kWhisperLikeFriendMsg = 917, kWhisperLikeGuildMemberMsg = 919;
// The away reply's opening; a whisper that starts with it is itself a reply.
constexpr int32_t kWhisperAwayMsg = 941;
constexpr int32_t kWhisperNotOnlineMsg = 148, kWhisperIgnoredMsg = 149, kWhisperIgnoresAllMsg = 150;
constexpr int32_t kWhisperModeMsg = 11;
// The whole text of a packet is at most what a packet holds.
constexpr size_t kWhisperTextBytes = 0xFFFF;
constexpr const char* kWhisperItemLinkTag = "<ITEML>";

bool WhisperHasItemLink(const std::string& text) { return text.find(kWhisperItemLinkTag) != std::string::npos; }

std::string WhisperChatTags(const std::string& text) {
    return UINewChatWnd::ConvertChatTagsIfOpen(text);
}

std::string WhisperCode(uint32_t id) { return CClientData::MakeDisplayCode(id); }

// 0x0097: a whisper without the sender's id (the flag is 32 bits).
void RecvWhisper(CGameMode& mode, const GamePacketArgs& args) {
    if (ChatPacketLength(args.packet) < 32) return;
    mode.ReceiveWhisper(0, ChatPacketName(args.packet, 4), ChatPacketTail(args.packet, 32, kWhisperTextBytes),
                        ChatPacketU32(args.packet, 28) != 0);
}

// 0x09DE: a whisper with the sender's character id (the flag is a byte).
void RecvWhisperWithId(CGameMode& mode, const GamePacketArgs& args) {
    if (ChatPacketLength(args.packet) < 33) return;
    mode.ReceiveWhisper(ChatPacketU32(args.packet, 4), ChatPacketName(args.packet, 8),
                        ChatPacketTail(args.packet, 33, kWhisperTextBytes), ChatPacketU8(args.packet, 32) != 0);
}

// The away reply: once per whisper that is not itself one.
void WhisperAwayReply(const std::string& name, const std::string& text) {
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows || data->m_autoReply == 0) return;
    const std::string away = MsgStr(kWhisperAwayMsg);
    if (text.compare(0, away.size(), away) == 0) return;
    windows->SetLastChatText(away + data->m_autoReplyText);
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
        mode->SendMsg(kWhisperModeMsg, reinterpret_cast<intptr_t>(name.c_str()));
}

constexpr GameInlineRow kWhisperInlineRows[] = {
    {0x0097, RecvWhisper},
    {0x09DE, RecvWhisperWithId},
};

}  // namespace

void CGameMode::ReceiveWhisper(uint32_t senderId, const std::string& name, const std::string& text, bool gm) {
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows) return;
    const CWhisperBlockMgr* blocks = CWhisperBlockMgr::Instance();
    if (!gm && blocks && blocks->IsBlocked(name)) return;

    const std::string windowLine = name + " : " + text;
    if (windows->OnWhisperReceived(name.c_str(), windowLine.c_str(), kWhisperWindowColour,
                                   static_cast<int32_t>(senderId)) != 0) {
        if (gm) {
            const std::string shown =
                WhisperHasItemLink(text) ? WhisperChatTags(CTagMgr::ReplaceNaviLink(text)) : text;
            ShowAnnouncementBalloon("[ " + name + " ] : " + shown, kWhisperLineColour);
        }
        WhisperAwayReply(name, text);
        return;
    }

    const std::string code = senderId != 0 ? WhisperCode(senderId) : std::string();
    std::string line;
    if (data->IsFriendName(name)) {
        line = "[ Friend " + name + (senderId ? " (" + code + ")" : "") + " ] : " + text;
    } else if (gm) {
        line = "[ " + name + (senderId ? " (" + code + ")" : "") + " ] : " + text;
    } else if (data->IsGuildMemberName(name)) {
        line = "[ Member " + name + (senderId ? " (" + code + ")" : "") + " ] : " + text;
    } else {
        const int32_t warning = data->IsLikeFriendName(name)        ? kWhisperLikeFriendMsg
                                : data->IsLikeGuildMemberName(name) ? kWhisperLikeGuildMemberMsg
                                                                    : 0;
        if (warning != 0) {
            PrintChatLine(MsgStr(warning), kWhisperLineColour, 0);
            PrintChatLineAlt(MsgStr(warning), kWhisperLineColour, 0);
        }
        line = "( From " + name + (senderId ? " [" + code + "]" : "") + " ) : " + text;
    }

    const char* own = data->GetCharName();
    if (name != (own ? own : "")) {
        ShowChatWindow();
        PrintChatLine(line, kWhisperLineColour, gm ? kWhisperGmKind : kWhisperKind, name.c_str());
        windows->AddWhisperName(name.c_str());
        if (gm) {
            const std::string tagged = WhisperHasItemLink(line) ? WhisperChatTags(line) : line;
            ShowAnnouncementBalloon(CTagMgr::ReplaceNaviLink(tagged), kWhisperLineColour);
        }
        if (m_chatAutoSave) WriteChatLog(line);
    }
    WhisperAwayReply(name, text);
}

void CGameMode::RecvWhisperResult(uint8_t result, uint32_t partnerId) {
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows) return;
    const std::string& partner = m_lastWhisperName;
    // A silenced result of 0 or 1 shows nothing and counts the silence down.
    // Only a delivered whisper brings up the chat window; the refusals add
    // their line to it as it stands.
    auto silenced = [this] {
        if (m_silentWhisperCount == 0) return false;
        --m_silentWhisperCount;
        return true;
    };
    const std::string code = WhisperCode(partnerId);
    switch (result) {
        case 0: {
            const char* own = data->GetCharName();
            const std::string windowLine = std::string(own ? own : "") + " : " + m_lastWhisperText;
            if (windows->OnWhisperReceived(partner.c_str(), windowLine.c_str(), kWhisperOwnWindowColour,
                                           static_cast<int32_t>(partnerId)) != 0)
                return;
            const bool known = data->IsFriendName(partner) || data->IsGuildMemberName(partner);
            const std::string line = (known ? "[ To " : "( To ") + partner + " (" + code + (known ? ") ] : " : ") : ") +
                                     m_lastWhisperText;
            if (!silenced()) {
                ShowChatWindow();
                PrintChatLine(line, kWhisperLineColour, kWhisperKind, partner.c_str());
            }
            if (m_chatAutoSave) WriteChatLog(line);
            return;
        }
        case 1:
            if (silenced()) return;
            PrintChatLine("(" + partner + ")" + MsgStr(kWhisperNotOnlineMsg), kWhisperLineColour, kWhisperKind);
            return;
        case 2:
        case 3:
            PrintChatLine("(" + partner + ")" + MsgStr(result == 2 ? kWhisperIgnoredMsg : kWhisperIgnoresAllMsg),
                         kWhisperLineColour, kWhisperKind);
            return;
        default: {
            const std::string line = "(" + partner + ")" + MsgStr(kWhisperNotOnlineMsg);
            PrintChatLine(line, kWhisperLineColour, kWhisperKind);
            if (m_chatAutoSave) WriteChatLog(line);
            return;
        }
    }
}

std::span<const GameInlineRow> WhisperInlineRows() { return kWhisperInlineRows; }
