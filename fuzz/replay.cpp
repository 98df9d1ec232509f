// Reads fuzzed bytes as a replay file the way a playback does: the info items,
// every state chunk into the client data, the game mode and the windows, then
// the records through the game mode's dispatcher.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>

#include "app/loginshared.h"
#include "contents/replay/replayformat.h"
#include "contents/replay/replaymgr.h"
#include "contents/replay/replaystartstate.h"
#include "gamemode/gamemode.h"
#include "gamemodesetup.h"
#include "navigation/navimgr.h"
#include "network/connection.h"
#include "ui/replaywindowstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstantBoxWindows& windows = SetUpGameModeManagers();
    replay::Info info;
    replay::ReadInfo(std::span<const uint8_t>(data, size), &info);
    {
        std::ofstream out("fuzzed.qrf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The one player the program has: its keep table is made once.
    CReplayMgr& player = *InstanceCReplayMgr();
    if (!player.OpenForReading("fuzzed.qrf")) return 0;
    ResetLoginShared();
    {
        CGameMode mode;
        player.SetPlayState(CReplayMgr::STATE_PAUSED);
        CClientData& clientData = *InstanceCClientData();
        clientData.ReadReplayCharacterState(player.ReadChunk(3));
        RestoreClientDataStartState(player, clientData);
        mode.RestoreStatusChunk(player.ReadChunk(17));
        mode.RestoreReplayChunks(player);
        InstanceCNaviMgr().ReadState(player.ReadChunk(replay::kNavigationChunk));
        windows.ReadReplaySettings(player.ReadChunk(19));
        windows.ReadReplayWindowStates(player.ReadChunk(18));
        windows.ReadReplayReserved(player.ReadChunk(20));
        player.StartPlayback();
        player.SetPlayState(CReplayMgr::STATE_PLAYING);
        // Half the duration by the seek, the rest as the clock reaches it.
        player.Seek(player.GetTotalTime() / 2);
        player.SetSeekTarget(player.GetTotalTime() / 2);
        mode.ProcessPackets();
        player.SetSeekTarget(UINT32_MAX);
        for (int frame = 0; frame < 3; ++frame) mode.ProcessPackets();
        player.SetPlayState(CReplayMgr::STATE_IDLE);
    }
    player.Close();
    ResetRunConnection();
    CloseRunWindows(windows);
    return 0;
}
