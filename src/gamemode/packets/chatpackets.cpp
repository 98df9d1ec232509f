// The chat the server echoes or passes on: the player's own public and guild
// lines, other characters' public, group, coloured and clan chat, each into
// the chat window (or the chat room window while the player sits in a room)
// and into the speaker's balloon; and the chat room the player enters.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/controls/uititleboards.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

namespace {

constexpr size_t kChatPktMaxText = 361;
constexpr int32_t kChatPktKindPublic = 1, kChatPktKindGroup = 3, kChatPktKindGuild = 4, kChatPktKindClan = 20;
constexpr uint32_t kChatPktOwnColour = 0x00FF00;
constexpr uint32_t kChatPktOwnRoomColour = 0x007800;
constexpr uint32_t kChatPktRoomColour = 0x222222;
constexpr uint32_t kChatPktGuildColour = 0xB4FFB4;
constexpr uint32_t kChatPktOwnGroupColour = 0x00C8FF, kChatPktGroupColour = 0xC8C8FF;
constexpr uint32_t kChatPktClanColour = 0xB4B4FF;
// Coloured chat is held in a buffer of 256 bytes, clan chat in one of 220.
constexpr size_t kChatPktColorText = 255;
constexpr size_t kChatPktClanText = 220;
constexpr size_t kChatPktClanOffset = 28;
// The chat room window and its messages: clear the members, the room, one member.
constexpr int32_t kChatRoomWnd = 28;
constexpr int32_t kChatRoomMsgClear = 43, kChatRoomMsgRoom = 34, kChatRoomMsgMember = 44;
constexpr size_t kChatRoomMemberSize = 28;
constexpr size_t kChatRoomNameSize = 24;

void ChatPktBalloon(CGameActor* actor, const std::string& text, uint32_t colour = 0) {
    if (actor) actor->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()), colour);
}

bool ChatPktBlocked(uint32_t accountId) {
    const CClientData* data = InstanceCClientData();
    return data && data->IsIgnoredAid(static_cast<int32_t>(accountId));
}

CGameActor* ChatPktActor(CGameMode& mode, uint32_t accountId) {
    return mode.m_world ? mode.m_world->GetGameActorByAID(accountId) : nullptr;
}

void ChatPktLog(CGameMode& mode, const std::string& text) {
    if (mode.m_chatAutoSave) mode.WriteChatLog(text);
}

// 0x008E: the player's own public line as the server passes it on.
void RecvOwnChat(CGameMode& mode, const GamePacketArgs& args) {
    std::string text;
    if (!ChatPacketText(args.packet, 4, kChatPktMaxText, text)) return;
    g_wordFilter.MaskText(text);
    if (InChatRoom()) {
        PrintChatRoomLine(text, kChatPktOwnRoomColour);
    } else {
        PrintChatLine(text, kChatPktOwnColour, kChatPktKindPublic);
        ChatPktBalloon(mode.m_world ? mode.m_world->m_player : nullptr, text);
    }
    ChatPktLog(mode, text);
}

// 0x017F: a line of the player's guild.
void RecvGuildChat(CGameMode& mode, const GamePacketArgs& args) {
    std::string text;
    if (!ChatPacketText(args.packet, 4, kChatPktMaxText, text)) return;
    g_wordFilter.MaskText(text);
    if (mode.m_hideTalk2) return;
    PrintChatLine(text, kChatPktGuildColour, kChatPktKindGuild);
    ChatPktLog(mode, text);
}

uint32_t ChatPktYellowColour() {
    switch (g_serviceType) {
        case 5: return 0xFFFF00;
        case 10: return 0x1D8DFF;
        default: return 0x00FFFF;
    }
}

constexpr GameInlineRow kChatInlineRows[] = {
    {0x008E, RecvOwnChat},
    {0x017F, RecvGuildChat},
};

}  // namespace

// 0x008D: another character's public line.
void CGameMode::RecvActorChat(std::span<const uint8_t> packet) {
    const uint32_t speakerId = ChatPacketU32(packet, 4);
    if (ChatPktBlocked(speakerId)) return;
    std::string text;
    if (!ChatPacketText(packet, 8, kChatPktMaxText, text)) return;
    CGameActor* speaker = ChatPktActor(*this, speakerId);
    // Only a speaker in view whose state allows it is filtered.
    if (speaker && speaker->m_state == 0) g_wordFilter.MaskText(text);
    if (InChatRoom()) {
        PrintChatRoomLine(text, kChatPktRoomColour);
    } else {
        if (IsYellowAid(static_cast<int32_t>(speakerId))) PrintChatLine(text, ChatPktYellowColour(), kChatPktKindPublic);
        else if (!m_hideTalk && !m_hideTalk2) PrintChatLine(text, kChatWhite, kChatPktKindPublic);
        ChatPktBalloon(speaker, text);
    }
    ChatPktLog(*this, text);
}

// 0x0109: a line of the player's party.
void CGameMode::RecvGroupChat(std::span<const uint8_t> packet) {
    const uint32_t speakerId = ChatPacketU32(packet, 4);
    std::string text;
    if (!ChatPacketText(packet, 8, kChatPktMaxText, text)) return;
    g_wordFilter.MaskText(text);
    const CClientData* data = InstanceCClientData();
    if (data && speakerId == data->m_accountId) {
        PrintChatLine(text, kChatPktOwnGroupColour, kChatPktKindGroup);
        ChatPktBalloon(m_world ? m_world->m_player : nullptr, text);
    } else {
        ShowChatLine(text, kChatPktGroupColour, kChatPktKindGroup);
        ChatPktBalloon(ChatPktActor(*this, speakerId), text);
    }
    ChatPktLog(*this, text);
}

// 0x02C1: a line in the speaker's own colour.
void CGameMode::RecvColorChat(std::span<const uint8_t> packet) {
    const uint32_t speakerId = ChatPacketU32(packet, 4);
    const uint32_t colour = ChatPacketU32(packet, 8);
    if (ChatPacketLength(packet) < 12 || ChatPktBlocked(speakerId)) return;
    // A text longer than the line buffer is cut to it.
    const std::string text = ChatPacketTail(packet, 12, kChatPktColorText);
    PrintChatLine(text, colour, 0);
    ChatPktBalloon(ChatPktActor(*this, speakerId), text, colour);
    ChatPktLog(*this, text);
}

// 0x098E: a line of the player's clan.
void CGameMode::RecvClanChat(std::span<const uint8_t> packet) {
    const size_t length = ChatPacketLength(packet);
    if (length < kChatPktClanOffset || length - kChatPktClanOffset > kChatPktClanText) return;
    std::string text = ChatPacketTail(packet, kChatPktClanOffset, kChatPktClanText);
    g_wordFilter.MaskText(text);
    if (!m_hideTalk2) PrintChatLine(text, kChatPktClanColour, kChatPktKindClan);
}

// 0x00DB: the members of the room the player entered; the room is taken
// from the title board over its owner.
void CGameMode::RecvChatRoomMembers(std::span<const uint8_t> packet) {
    m_chatRoomJoinPending = 0;
    const uint32_t roomId = ChatPacketU32(packet, 4);
    const auto owner = m_chatRoomOwners.find(roomId);
    CGameActor* ownerActor = ChatPktActor(*this, owner == m_chatRoomOwners.end() ? 0 : owner->second);
    if (!ownerActor) return;
    ChatRoomInfo room;
    bool joined = false;
    if (ownerActor->m_chatRoomTitle) {
        room = ownerActor->m_chatRoomTitle->GetRoom();
        joined = static_cast<uint32_t>(room.roomId) == roomId;
    }
    ownerActor->SendMsg(nullptr, ACTOR_MSG_HIDE_CHAT_ROOM_TITLE);
    if (!joined) return;
    // The length is read signed: a packet claiming more than 32767 bytes has none.
    ByteReader reader(packet);
    reader.Seek(2);
    const int32_t length = reader.I16();
    const size_t records = length > 8 ? static_cast<size_t>(length - 8) / kChatRoomMemberSize : 0;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* window = windows ? windows->MakeWindow(kChatRoomWnd) : nullptr;
    std::vector<std::pair<std::string, int32_t>> members;
    reader.Seek(8);
    for (size_t i = 0; i < records; ++i) {
        const int32_t role = reader.I32();
        std::string name = reader.FixedString(kChatRoomNameSize);
        if (!reader.Ok()) break;
        members.emplace_back(std::move(name), role);
    }
    room.users = static_cast<int32_t>(members.size());
    if (window) {
        window->SendMsg(nullptr, kChatRoomMsgClear);
        window->SendMsg(nullptr, kChatRoomMsgRoom, reinterpret_cast<intptr_t>(&room));
        for (const auto& [name, role] : members)
            window->SendMsg(nullptr, kChatRoomMsgMember, reinterpret_cast<intptr_t>(name.c_str()), role);
    }
    m_chatRoom = room;
}

// 0x00DA: the room could not be entered.
void CGameMode::RecvChatRoomJoinFailed(std::span<const uint8_t> packet) {
    m_chatRoomJoinPending = 0;
    ByteReader reader(packet);
    reader.Seek(2);
    const uint8_t result = reader.U8();
    if (!reader.Ok()) return;
    static constexpr int32_t kJoinFailedMsgs[] = {67, 7, 68, 0, 55, 432, 433, 434};
    if (result >= std::size(kJoinFailedMsgs) || kJoinFailedMsgs[result] == 0) return;
    ShowChatLine(MsgStr(kJoinFailedMsgs[result]), kChatRed, 0);
}

std::span<const GameInlineRow> ChatInlineRows() { return kChatInlineRows; }
