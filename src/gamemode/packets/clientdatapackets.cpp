// The packets the game mode hands straight to the client data: the server's
// top-ten ranking, shown once the player-name cache has had a moment to
// learn the ranked names.
#include "clientdata/clientdata.h"
#include "contents/schedule/showrankingscheduler.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

// 0x0AF6: the whole packet goes to the ranking display; while one runs, a
// further request changes nothing. A ranking shorter than its layout is dropped.
void RecvRankingShowRequest(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < CShowRankingScheduler::kRankingSize) return;
    if (CClientData* data = InstanceCClientData()) data->ShowRanking(true, args.packet);
}

constexpr GameHandlerRoutine kClientDataHandlers[] = {
    {"RecvRankingShowRequest", RecvRankingShowRequest},
};

}  // namespace

std::span<const GameHandlerRoutine> ClientDataHandlerRoutines() { return kClientDataHandlers; }
