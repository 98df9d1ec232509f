// The handler operations of chat, whispers, broadcasts and name replies,
// joined to the packet id table by the names its rows give them.
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

template <void (CGameMode::*Handler)(std::span<const uint8_t>)>
void ChatPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    (mode.*Handler)(args.packet);
}

// 0x09DF: the result byte and the partner's id, as the row reads them.
void WhisperResultRoutine(CGameMode& mode, const GamePacketArgs& a) {
    mode.RecvWhisperResult(static_cast<uint8_t>(a[0].value), static_cast<uint32_t>(a[1].value));
}

constexpr GameHandlerRoutine kChatHandlers[] = {
    // Chat of others and the chat room.
    {"RecvActorChat", ChatPacketRoutine<&CGameMode::RecvActorChat>},
    {"RecvGroupChat", ChatPacketRoutine<&CGameMode::RecvGroupChat>},
    {"RecvColorChat", ChatPacketRoutine<&CGameMode::RecvColorChat>},
    {"RecvClanChat", ChatPacketRoutine<&CGameMode::RecvClanChat>},
    {"RecvChatRoomMembers", ChatPacketRoutine<&CGameMode::RecvChatRoomMembers>},
    {"RecvChatRoomJoinFailed", ChatPacketRoutine<&CGameMode::RecvChatRoomJoinFailed>},
    // Whispers.
    {"RecvWhisperResult", WhisperResultRoutine},
    // Broadcasts and server notices.
    {"RecvBroadcast", ChatPacketRoutine<&CGameMode::RecvBroadcast>},
    {"RecvBroadcastColored", ChatPacketRoutine<&CGameMode::RecvBroadcastColored>},
    {"RecvTextLine", ChatPacketRoutine<&CGameMode::RecvTextLine>},
    {"RecvItemObtainNotice", ChatPacketRoutine<&CGameMode::RecvItemObtainNotice>},
    {"RecvTrackedTargetInfo", ChatPacketRoutine<&CGameMode::RecvTrackedTargetInfo>},
    {"RecvActorChat2", ChatPacketRoutine<&CGameMode::RecvActorChat2>},
    {"RecvFormattedValues", ChatPacketRoutine<&CGameMode::RecvFormattedValues>},
    {"RecvStatInfo", ChatPacketRoutine<&CGameMode::RecvStatInfo>},
    {"RecvBillingInfo", ChatPacketRoutine<&CGameMode::RecvBillingInfo>},
    // Name replies.
    {"RecvCharNameReply", ChatPacketRoutine<&CGameMode::RecvCharNameReply>},
    {"RecvActorNameFull", ChatPacketRoutine<&CGameMode::RecvActorNameFull>},
    {"RecvActorNameWithTitle", ChatPacketRoutine<&CGameMode::RecvActorNameWithTitle>},
};

}  // namespace

std::span<const GameHandlerRoutine> ChatHandlerRoutines() { return kChatHandlers; }
