// The chat the server echoes or passes on: the player's own public line and
// another character's, each into the chat window (or the chat room window
// while the player sits in a room) and into the speaker's balloon.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kChatPktRoomWnd = 28;
constexpr size_t kChatPktMaxText = 361;
constexpr int32_t kChatPktKindPublic = 1;
constexpr uint32_t kChatPktOwnColour = 0x00FF00;
constexpr uint32_t kChatPktOwnRoomColour = 0x007800;
constexpr uint32_t kChatPktRoomColour = 0x222222;
constexpr uint32_t kChatPktWhite = 0xFFFFFF;

// The text of a chat packet from `offset` to its end; false (dropped) for
// an empty text or one above the limit.
bool ChatPktText(std::span<const uint8_t> packet, size_t offset, std::string& text) {
    ByteReader reader(packet);
    reader.Seek(2);
    const uint16_t length = reader.U16();
    if (!reader.Ok() || length <= offset || length - offset > kChatPktMaxText) return false;
    reader.Seek(offset);
    // The text ends at its first zero, as a C string would.
    text = reader.FixedString(length - offset);
    return reader.Ok();
}

void ChatPktFilter(std::string& text) {
    if (!g_wordFilter.HasForbiddenWord(text.c_str())) return;
    std::vector<char> masked(text.begin(), text.end());
    masked.push_back('\0');
    std::string unused;
    g_wordFilter.FilterText(masked.data(), unused);
    text = masked.data();
}

void ChatPktLine(const std::string& text, uint32_t colour, int32_t kind) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour, kind);
}

void ChatPktBalloon(CGameActor* actor, const std::string& text) {
    if (actor) actor->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()));
}

bool ChatPktInRoom() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(kChatPktRoomWnd);
}

void ChatPktRoomLine(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_ROOM_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour);
}

// 0x008E: the player's own public line as the server passes it on.
void RecvOwnChat(CGameMode& mode, const GamePacketArgs& args) {
    std::string text;
    if (!ChatPktText(args.packet, 4, text)) return;
    ChatPktFilter(text);
    if (ChatPktInRoom()) {
        ChatPktRoomLine(text, kChatPktOwnRoomColour);
    } else {
        ChatPktLine(text, kChatPktOwnColour, kChatPktKindPublic);
        ChatPktBalloon(mode.m_world ? mode.m_world->m_player : nullptr, text);
    }
    if (mode.m_chatAutoSave) mode.WriteChatLog(text);
}

uint32_t ChatPktYellowColour() {
    switch (g_serviceType) {
        case 5: return 0xFFFF00;
        case 10: return 0x1D8DFF;
        default: return 0x00FFFF;
    }
}

// 0x008D: another character's public line.
void RecvActorChat(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Seek(4);
    const uint32_t speakerId = reader.U32();
    if (!reader.Ok()) return;
    if (const CClientData* data = InstanceCClientData()) {
        const auto& blocked = data->m_blockedActors;
        if (std::find(blocked.begin(), blocked.end(), static_cast<int32_t>(speakerId)) != blocked.end()) return;
    }
    std::string text;
    if (!ChatPktText(args.packet, 8, text)) return;
    CGameActor* speaker = mode.m_world ? mode.m_world->GetGameActorByAID(speakerId) : nullptr;
    if (speaker) ChatPktFilter(text);
    if (ChatPktInRoom()) {
        ChatPktRoomLine(text, kChatPktRoomColour);
    } else {
        if (IsYellowAid(static_cast<int32_t>(speakerId))) ChatPktLine(text, ChatPktYellowColour(), kChatPktKindPublic);
        else if (!mode.m_hideTalk && !mode.m_hideTalk2) ChatPktLine(text, kChatPktWhite, kChatPktKindPublic);
        ChatPktBalloon(speaker, text);
    }
    if (mode.m_chatAutoSave) mode.WriteChatLog(text);
}

constexpr GameHandlerRoutine kChatHandlers[] = {
    {"RecvActorChat", RecvActorChat},
};
constexpr GameInlineRow kChatInlineRows[] = {
    {0x008E, RecvOwnChat},
};

}  // namespace

std::span<const GameHandlerRoutine> ChatHandlerRoutines() { return kChatHandlers; }
std::span<const GameInlineRow> ChatInlineRows() { return kChatInlineRows; }
