// The guild packets the game mode hands to the guild manager: the parts of
// a guild emblem, whether the map server sent them or the emblem download
// placed them in front of the received bytes.
#include "contents/guild/guildmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

// 0x0B36: part kind, guild id, emblem version and the part's bytes.
void RecvGuildEmblemData(CGameMode&, const GamePacketArgs& args) {
    if (!g_guildMgr) return;
    g_guildMgr->ReceiveEmblemPiece(static_cast<uint16_t>(args[0].value), static_cast<uint32_t>(args[1].value),
                                   static_cast<uint32_t>(args[2].value), args[3].bytes);
}

constexpr GameHandlerRoutine kGuildHandlers[] = {
    {"RecvGuildEmblemData", RecvGuildEmblemData},
};

}  // namespace

std::span<const GameHandlerRoutine> GuildHandlerRoutines() { return kGuildHandlers; }
